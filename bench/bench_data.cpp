#include "bench/bench_data.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <random>
#include <stdexcept>

namespace {

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

class Insert {
public:
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert& i(int pos, long long v) {
        sqlite3_bind_int64(m_stmt, pos, v);
        return *this;
    }
    Insert& d(int pos, double v) {
        sqlite3_bind_double(m_stmt, pos, v);
        return *this;
    }
    Insert& t(int pos, const std::string& v) {
        sqlite3_bind_text(m_stmt, pos, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void run() {
        sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

const char* const kScores[] = {"6-4 6-3", "7-6(5) 6-4", "6-2 3-6 6-4", "6-1 6-1", "7-5 6-7(3) 7-6(8)",
                               "6-3 6-4 6-2", "4-6 6-3 6-1", "6-4 2-1 ret.", "w/o", "6-0 6-2"};
const char* const kCountries[] = {"ESP", "FRA", "USA", "ARG", "GER", "ITA", "RUS", "SRB", "GBR", "AUS"};

void fill(sqlite3* db);

void generate(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    {
        TADOConnection schema(QStringLiteral("Data Source=") + path);
        CreateTennisSchema(schema);
    }
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "PRAGMA journal_mode=DELETE; BEGIN");
    fill(db);
    exec(db, "COMMIT; ANALYZE");
    sqlite3_close(db);
}

void fill(sqlite3* db) {
    std::mt19937 rng(20261213);
    const int players = 50000, tours = 60000, matches = 1000000;

    Insert player(db, "INSERT INTO players_atp (id_p, name_p, date_p, country_p, rank_p) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (int id = 1; id <= players; ++id)
        player.i(1, id)
            .t(2, "Player " + std::to_string(id))
            .d(3, 28000 + double(rng() % 9000))
            .t(4, kCountries[rng() % 10])
            .i(5, id <= 2000 ? id : 0)
            .run();
    Insert tour(db, "INSERT INTO tours_atp (id_t, name_t, date_t, rank_t, id_c_t, country_t, "
                    "link_t) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (int id = 1; id <= tours; ++id)
        tour.i(1, id)
            .t(2, "Open " + std::to_string(id % 900))
            .d(3, 33000 + double(id) * 0.2)
            .i(4, rng() % 7)
            .i(5, 1 + rng() % 6)
            .t(6, kCountries[rng() % 10])
            .i(7, id > 900 ? id - 900 : 0)
            .run();
    Insert game(db, "INSERT INTO games_atp VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Insert seed(db, "INSERT INTO seed_atp (id_t_s, id_p_s, seeding) VALUES (?1, ?2, ?3)");
    Insert odds(db, "INSERT INTO odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, k2) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (int n = 0; n < matches; ++n) {
        int a = 2 + int(rng() % (players - 1));
        int b = 2 + int(rng() % (players - 1));
        if (n % 660 == 0)
            a = kBenchPlayer; // about 1,500 matches of the benchmark player
        if (a == b)
            b = b == players ? 2 : b + 1;
        if (rng() % 3 == 0)
            std::swap(a, b);
        const int t = 1 + int(n % tours);
        const int round = 4 + int(rng() % 9);
        game.i(1, a).i(2, b).i(3, t).i(4, round).t(5, kScores[rng() % 10])
            .d(6, 33000 + double(t) * 0.2 + double(rng() % 7))
            .run();
        if (n % 4 == 0)
            seed.i(1, t).i(2, a).t(3, std::to_string(1 + rng() % 32)).run();
        if (n % 2 == 0) {
            const bool reversed = rng() % 2;
            odds.i(1, reversed ? b : a).i(2, reversed ? a : b).i(3, t).i(4, round)
                .i(5, 1 + int(rng() % 2)).d(6, 1.2 + (rng() % 300) / 100.0)
                .d(7, 1.2 + (rng() % 300) / 100.0).run();
        }
    }
}

} // namespace

QString BenchDatabase() {
    const QString dir = qEnvironmentVariableIsSet("VANTERO_BENCH_DIR")
                            ? qEnvironmentVariable("VANTERO_BENCH_DIR")
                            : QDir::current().filePath(QStringLiteral("bench-data"));
    const QString path = QDir(dir).filePath(QStringLiteral("match_bench.mdb"));
    if (!QFile::exists(path)) {
        const QString partial = path + QStringLiteral(".partial");
        QFile::remove(partial);
        generate(partial);
        QFile::rename(partial, path);
    }
    return path;
}
