// The player view end to end for the benchmark player: the filter clause, the
// match query through the database layer, the row model with the boards'
// counts and its move onto the main grid; against the bare query run directly
// through the SQLite C API, whose rows the view's must be (every column of every
// row compared). Also the first view of a window that opens its own
// connection while the main window's is open.

#include "bench/bench_data.h"
#include "browser/match_query.h"
#include "browser/match_rows.h"
#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// One player view as the main window shows it: the reset filter's rows (every
// season) read into the data set, the row model built and moved onto the grid.
// Returns the rows shown.
int ShowPlayerView(TADOConnection& db, TADODataSet& matches, TStringGrid& grid) {
    const TMatchFilter filter = ResetMatchFilter();
    TMatchRowContext context;
    context.ReferenceIds = PlayerViewIds(filter, kBenchPlayer);
    matches.Close();
    matches.Connection = &db;
    matches.SetCommandText(PlayerViewCommandText(filter, kBenchPlayer, QStringLiteral("1"),
                                                 QStringLiteral("SUI"), QStringLiteral("atp"), 1));
    const QList<double> dates = PlayerFilterParameters(filter);
    for (int i = 0; i < dates.size(); ++i)
        matches.Parameters()[i].SetAsDateTime(dates[i]);
    matches.Open();
    const TMatchRows model = BuildMatchRows(matches, context);
    grid.SetRowCount(int(model.Rows.size()) + 1);
    grid.SetRowsTexts(1, model.Rows);
    benchmark::DoNotOptimize(model.AllTime[bpAll].Won);
    return int(model.Rows.size());
}

// The view again and again on the main window's connection: warm.
void BM_PlayerViewEndToEnd(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    // The main window keeps one data set and one grid from view to view.
    TADODataSet matches;
    TStringGrid grid;
    grid.SetColCount(kMatchGridColumns);
    int rows = 0;
    for (auto _ : state)
        rows = ShowPlayerView(db, matches, grid);
    // The view's rows are the yardstick's: every column of every row, in order.
    sqlite3* direct = OpenBenchDatabaseDirect();
    quint64 directSum = 0;
    const int directRows = RunDirectPlayerQuery(direct, kBenchPlayer, &directSum);
    sqlite3_close(direct);
    if (rows != directRows || DataSetChecksum(matches) != directSum)
        state.SkipWithError("the view's rows differ from the bare query's");
    state.counters["rows"] = rows;
}

// The first view of a window that opens a connection of its own while the main
// window's connection is open (as every window after the start does).
void BM_PlayerViewOnANewConnection(benchmark::State& state) {
    const QString source = QStringLiteral("Data Source=") + BenchDatabase();
    TADOConnection main(source);
    TADODataSet mainMatches;
    TStringGrid grid;
    grid.SetColCount(kMatchGridColumns);
    ShowPlayerView(main, mainMatches, grid);
    int rows = 0;
    for (auto _ : state) {
        TADOConnection window(source);
        TADODataSet matches;
        rows = ShowPlayerView(window, matches, grid);
    }
    state.counters["rows"] = rows;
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
BENCHMARK(BM_PlayerViewOnANewConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
