// The player view's match query through the database layer (Jet text, translation,
// binding, rows held in memory) against the best hand-written SQLite form of the
// same query run directly through the SQLite C API.

#include "bench/bench_data.h"
#include "platform/db/ado.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString matchSelect(const QString& t, int bookie) {
    const QString b = QString::number(bookie);
    return QStringLiteral("select player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, "
                          "seed1.seeding, seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 "
                          "from (odds_") + t +
           QStringLiteral(" as odds1 right join ((((((((games_") + t +
           QStringLiteral(" as game inner join players_") + t +
           QStringLiteral(" as player1 on game.id1_g = player1.id_p) inner join players_") + t +
           QStringLiteral(" as player2 on game.id2_g = player2.id_p) left join seed_") + t +
           QStringLiteral(" as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = "
                          "seed1.id_t_s)) left join seed_") + t +
           QStringLiteral(" as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = "
                          "seed2.id_t_s))") +
           QStringLiteral(" inner join rounds on game.id_r_g = rounds.id_r) inner join (courts "
                          "inner join tours_") + t +
           QStringLiteral(" as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) "
                          "left join categories_") + t +
           QStringLiteral(" as cat1 on player1.id_p = cat1.id_p) left join categories_") + t +
           QStringLiteral(" as cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = "
                          "game.id_r_g) and (odds1.id_t_o = game.id_t_g) and (odds1.id2_o = "
                          "game.id2_g) and (odds1.id1_o = game.id1_g)) and (odds1.id_b_o=") + b +
           QStringLiteral("))) left join odds_") + t +
           QStringLiteral(" as odds2 on (((game.id1_g = odds2.id2_o) and (game.id2_g = "
                          "odds2.id1_o) and (game.id_r_g = odds2.id_r_o) and (game.id_t_g = "
                          "odds2.id_t_o)) and (odds2.id_b_o=") + b +
           QStringLiteral(")) where ");
}

QString playerViewText(int player) {
    const QString p = QString::number(player);
    return matchSelect(QStringLiteral("atp"), 1) +
           QStringLiteral("date_t not like '%1900%' and (game.id1_g=") + p +
           QStringLiteral(" or game.id2_g=") + p +
           QStringLiteral(") order by tour.date_t desc, rank_t, game.date_g desc, "
                          "rounds.id_r desc");
}

const char* const kDirectSql =
    "SELECT player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, seed1.seeding, "
    "seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 "
    "FROM games_atp AS game "
    "JOIN players_atp AS player1 ON game.id1_g = player1.id_p "
    "JOIN players_atp AS player2 ON game.id2_g = player2.id_p "
    "LEFT JOIN seed_atp AS seed1 ON game.id1_g = seed1.id_p_s AND game.id_t_g = seed1.id_t_s "
    "LEFT JOIN seed_atp AS seed2 ON game.id2_g = seed2.id_p_s AND game.id_t_g = seed2.id_t_s "
    "JOIN rounds ON game.id_r_g = rounds.id_r "
    "JOIN tours_atp AS tour ON game.id_t_g = tour.id_t "
    "JOIN courts ON courts.id_c = tour.id_c_t "
    "LEFT JOIN odds_atp AS odds1 ON odds1.id1_o = game.id1_g AND odds1.id2_o = game.id2_g "
    "  AND odds1.id_t_o = game.id_t_g AND odds1.id_r_o = game.id_r_g AND odds1.id_b_o = 1 "
    "LEFT JOIN odds_atp AS odds2 ON odds2.id1_o = game.id2_g AND odds2.id2_o = game.id1_g "
    "  AND odds2.id_t_o = game.id_t_g AND odds2.id_r_o = game.id_r_g AND odds2.id_b_o = 1 "
    "WHERE (game.id1_g = ?1 OR game.id2_g = ?1) AND NOT (tour.date_t >= 2 AND tour.date_t < 367) "
    "ORDER BY tour.date_t DESC, tour.rank_t, game.date_g DESC, rounds.id_r DESC";

void BM_PlayerViewThroughLayer(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const QString text = playerViewText(kBenchPlayer);
    // One long-lived data set, closed and reopened as the main window does it.
    TADODataSet ds;
    ds.Connection = &db;
    int rows = 0;
    for (auto _ : state) {
        ds.Close();
        ds.SetCommandText(text);
        ds.Open();
        rows = ds.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_PlayerViewDirectSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(BenchDatabase()).constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536", nullptr, nullptr,
                 nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kDirectSql, -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, kBenchPlayer);
        rows = 0;
        long long sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sink += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    sink += (long long)sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                    sink += sqlite3_column_bytes(stmt, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_PlayerViewThroughLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewDirectSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
