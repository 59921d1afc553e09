// The player view's match query through the database layer (Jet text, translation,
// binding, rows held in memory) against the best hand-written SQLite form of the
// same query run directly through the SQLite C API; the layer's rows are
// compared with the direct query's, every column of every row.

#include "bench/bench_data.h"
#include "platform/db/ado.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString matchSelect(const QString& t, int bookie) {
    const QString b = QString::number(bookie);
    return QStringLiteral("select player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, "
                          "seed1.seeding, seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 "
                          "from (odds_") +
           t + QStringLiteral(" as odds1 right join ((((((((games_") + t +
           QStringLiteral(" as game inner join players_") + t +
           QStringLiteral(" as player1 on game.id1_g = player1.id_p) inner join players_") + t +
           QStringLiteral(" as player2 on game.id2_g = player2.id_p) left join seed_") + t +
           QStringLiteral(" as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = "
                          "seed1.id_t_s)) left join seed_") +
           t +
           QStringLiteral(" as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = "
                          "seed2.id_t_s))") +
           QStringLiteral(" inner join rounds on game.id_r_g = rounds.id_r) inner join (courts "
                          "inner join tours_") +
           t +
           QStringLiteral(" as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) "
                          "left join categories_") +
           t + QStringLiteral(" as cat1 on player1.id_p = cat1.id_p) left join categories_") + t +
           QStringLiteral(" as cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = "
                          "game.id_r_g) and (odds1.id_t_o = game.id_t_g) and (odds1.id2_o = "
                          "game.id2_g) and (odds1.id1_o = game.id1_g)) and (odds1.id_b_o=") +
           b + QStringLiteral("))) left join odds_") + t +
           QStringLiteral(" as odds2 on (((game.id1_g = odds2.id2_o) and (game.id2_g = "
                          "odds2.id1_o) and (game.id_r_g = odds2.id_r_o) and (game.id_t_g = "
                          "odds2.id_t_o)) and (odds2.id_b_o=") +
           b + QStringLiteral(")) where ");
}

QString playerViewText(int player) {
    const QString p = QString::number(player);
    return matchSelect(QStringLiteral("atp"), 1) + QStringLiteral("(game.id1_g=") + p +
           QStringLiteral(" or game.id2_g=") + p +
           QStringLiteral(") order by tour.date_t desc, rank_t, game.date_g desc, "
                          "rounds.id_r desc");
}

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
    // The rows are the yardstick's: every column of every row, in order.
    sqlite3* direct = OpenBenchDatabaseDirect();
    quint64 directSum = 0;
    const int directRows = RunDirectPlayerQuery(direct, kBenchPlayer, &directSum);
    sqlite3_close(direct);
    if (rows != directRows || DataSetChecksum(ds) != directSum)
        state.SkipWithError("the layer's rows differ from the direct query's");
    state.counters["rows"] = rows;
}

void BM_PlayerViewDirectSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = RunDirectPlayerQuery(db, kBenchPlayer);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_PlayerViewThroughLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewDirectSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
