// The player view end to end for the benchmark player: the filter clause, the
// match query through the database layer, the row model with the boards'
// counts and its move onto the main grid; against the bare query run directly
// through the SQLite C API.

#include "bench/bench_data.h"
#include "browser/match_query.h"
#include "browser/match_rows.h"
#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"


#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The same rows as the player view of the reset filter (every season).
void BM_PlayerViewEndToEnd(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const TMatchFilter filter = ResetMatchFilter();
    TMatchRowContext context;
    context.ViewMode = 1;
    {
        TADODataSet name;
        name.Connection = &db;
        name.SetCommandText(QStringLiteral("select name_p from players_atp where id_p = :1"));
        name.Parameters()[0].Value = kBenchPlayer;
        name.Open();
        context.PlayerName = name.Fields(0)->AsString();
    }
    // The main window keeps one data set and one grid from view to view.
    TADODataSet matches;
    matches.Connection = &db;
    TStringGrid grid;
    grid.SetColCount(kMatchGridColumns);
    int rows = 0;
    int won = 0;
    for (auto _ : state) {
        matches.Close();
        matches.SetCommandText(PlayerViewCommandText(filter, kBenchPlayer, QStringLiteral("1"),
                                                     QStringLiteral("SUI"), QStringLiteral("atp"),
                                                     1));
        const QList<double> dates = PlayerFilterParameters(filter);
        for (int i = 0; i < dates.size(); ++i)
            matches.Parameters()[i].SetAsDateTime(dates[i]);
        matches.Open();
        const TMatchRows model = BuildMatchRows(matches, context);
        grid.SetRowCount(int(model.Rows.size()) + 1);
        grid.SetRowsTexts(1, model.Rows);
        rows = int(model.Rows.size());
        won = model.AllTime[bpAll].Won;
        benchmark::DoNotOptimize(won);
    }
    state.counters["rows"] = rows;
    state.counters["won"] = won;
}

void BM_PlayerViewBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = RunDirectPlayerQuery(db, kBenchPlayer);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_PlayerViewEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
