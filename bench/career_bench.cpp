// The details window's career load for the generator's busiest man: his
// singles matches, his doubles pairs and their matches read and summed up
// (titles, Grand Slam grid, streaks, surfaces, tie-breaks, retirements)
// through the database layer, against the same three queries run bare through
// the SQLite C API with every column of every row read.

#include "bench/bench_data.h"
#include "details/career.h"
#include "platform/db/ado.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString g_name;

const char* const kCareerSql =
    "SELECT p1.name_p, p2.name_p, p1.id_p, p2.id_p, t.name_t, t.id_t, t.date_t, t.rank_t, "
    "r.name_r, c.name_c, c.id_c, g.id_r_g, g.result_g, g.date_g FROM games_atp g "
    "JOIN players_atp p1 ON p1.id_p = g.id1_g JOIN players_atp p2 ON p2.id_p = g.id2_g "
    "JOIN tours_atp t ON t.id_t = g.id_t_g JOIN rounds r ON r.id_r = g.id_r_g "
    "JOIN courts c ON c.id_c = t.id_c_t WHERE g.id1_g IN (SELECT value FROM json_each(?1)) OR "
    "g.id2_g IN (SELECT value FROM json_each(?1)) ORDER BY t.date_t, r.id_r, g.date_g";

int Bare(sqlite3* db, const QList<int>& ids, QList<int>* pairs = nullptr) {
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    const QByteArray list = (u'[' + texts.join(u',') + u']').toUtf8();
    sqlite3_stmt* st = nullptr;
    // The pairs as the program finds them: a range of the name index for the
    // pairs that open with the name, a scan for those that end with it.
    const char* sql = pairs ? "SELECT id_p, name_p FROM players_atp WHERE name_p >= ?1 AND "
                              "name_p < ?2 UNION ALL SELECT id_p, name_p FROM players_atp WHERE "
                              "name_p LIKE ?3 ESCAPE '\\'"
                            : kCareerSql;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    QByteArray from, to, second;
    if (pairs) {
        from = (g_name + u'/').toUtf8();
        to = (g_name + u'0').toUtf8();
        second = ("%/" + g_name + u'%').toUtf8();
        sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, second.constData(), int(second.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_text(st, 1, list.constData(), int(list.size()), SQLITE_STATIC);
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        if (pairs)
            pairs->append(sqlite3_column_int(st, 0));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

void BM_CareerLoad(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const QString atp = QStringLiteral("atp");
    size_t matches = 0;
    for (auto _ : state) {
        const TCareer singles = LoadCareer(db, atp, {kBenchPlayer}, TCareerKind::Singles);
        const QList<int> pairs = DoublesPairIds(db, atp, g_name);
        const TCareer doubles = LoadCareer(db, atp, pairs, TCareerKind::Doubles);
        matches = singles.Matches.size() + doubles.Matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}

void BM_CareerBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state) {
        rows = Bare(db, {kBenchPlayer});
        QList<int> pairs;
        Bare(db, {}, &pairs);
        rows += Bare(db, pairs);
    }
    sqlite3_close(db);
    state.counters["matches"] = rows;
}

} // namespace

BENCHMARK(BM_CareerLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CareerBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name_p FROM players_atp WHERE id_p = ?1", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kBenchPlayer);
        if (sqlite3_step(st) == SQLITE_ROW)
            g_name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
}
