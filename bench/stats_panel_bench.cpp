// The statistics panel of the busiest man (every match of his with statistics,
// newest shown and drawn), opened beside an open main connection as the windows
// open it, against its statement run directly through the SQLite C API on an
// open connection: the player's rows found by two lookups, one through the index
// of each side, joined to the players, tournament, match and round, every column
// of every row read; the panel's rows are compared with them, every column.

#include "bench/bench_data.h"
#include "panels/stats_panel.h"
#include "platform/db/ado.h"

#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

int g_player = 0;

const char* const kTwoLookups =
    "select p1.id_p, p1.name_p, p2.name_p, t.id_c_t, t.name_t, t.date_t, g.result_g, g.date_g, "
    "s.*, r.name_r from stat_atp s join players_atp p2 on s.id2 = p2.id_p join players_atp p1 "
    "on s.id1 = p1.id_p join tours_atp t on s.id_t = t.id_t join games_atp g on s.id_r = "
    "g.id_r_g and s.id_t = g.id_t_g and s.id2 = g.id2_g and s.id1 = g.id1_g join rounds r on "
    "s.id_r = r.id_r where s.rowid in (select rowid from stat_atp where id1 = ?1 union all "
    "select rowid from stat_atp where id2 = ?1) order by t.date_t, s.id_t, s.id_r, g.date_g";

void BM_StatsPanel(benchmark::State& state) {
    const QString source = QStringLiteral("Data Source=") + BenchDatabase();
    TADOConnection main(source);
    main.Open();
    QWidget parent;
    int rows = 0;
    quint64 sum = 0;
    for (auto _ : state) {
        TStats panel(&parent, 6, 2, g_player, 0, QStringLiteral("atp"), source, 96, false);
        rows = panel.DataSet.RecordCount();
        state.PauseTiming();
        sum = DataSetChecksum(panel.DataSet);
        state.ResumeTiming();
    }
    // The panel's rows are the yardstick's: every column of every row, in order.
    sqlite3* direct = OpenBenchDatabaseDirect();
    quint64 directSum = 0;
    const int directRows = RunDirectQuery(direct, kTwoLookups, {g_player}, &directSum);
    sqlite3_close(direct);
    if (rows != directRows || sum != directSum)
        state.SkipWithError("the panel's rows differ from the two lookups'");
    state.counters["rows"] = rows;
}

void BM_StatsPanelTwoLookups(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = RunDirectQuery(db, kTwoLookups, {g_player});
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_StatsPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsPanelTwoLookups)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        g_player = DirectFirstInt(db, "select p from (select id1 as p from stat_atp union all "
                                      "select id2 from stat_atp) group by p order by count(*) "
                                      "desc");
        sqlite3_close(db);
    });
}
