// The player view end to end for the benchmark player: the filter clause, the
// match query through the database layer, the row model with the boards'
// counts and its move onto the main grid; against the bare query run directly
// through the SQLite C API.

#include "bench/bench_data.h"
#include "browser/match_query.h"
#include "browser/match_rows.h"
#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The same rows as the player view of the reset filter (every season).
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
        for (int j = 0; j < model.Rows.size(); ++j)
            grid.SetRowTexts(j + 1, model.Rows[j]);
        rows = int(model.Rows.size());
        won = model.AllTime[bpAll].Won;
        benchmark::DoNotOptimize(won);
    }
    state.counters["rows"] = rows;
    state.counters["won"] = won;
}

void BM_PlayerViewBareSqlite(benchmark::State& state) {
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

BENCHMARK(BM_PlayerViewEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The grid is a widget; it needs an application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
