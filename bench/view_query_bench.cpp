// The match views' queries as the main window runs them (Jet text through the
// database layer, every row held in memory) against a hand-written SQLite query
// that returns the same columns and rows, categories joined as well, run
// directly through the SQLite C API. Both run in turn in each iteration, the
// first of them taking turns, so the ratio holds on a busy machine; "ratio" is
// the layer's time over the direct one. After the runs both sides' rows are
// compared, every column of every row.

#include "bench/bench_data.h"
#include "browser/head_to_head_view.h"
#include "browser/match_query.h"
#include "browser/tour_view.h"
#include "core/match_filter.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

// The season the benchmark database ends in.
constexpr int kBenchSeason = 2024;

int day(int year) {
    return int(DateToDayNumber(QDate(year, 1, 1)));
}

int scalar(sqlite3* db, const char* sql, int value) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, value);
    const int result = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return result;
}

// The benchmark player's most frequent opponent and the tournament of his most
// recent match.
int opponent(sqlite3* db) {
    return scalar(db,
                  "SELECT other FROM (SELECT CASE WHEN id1_g = ?1 THEN id2_g ELSE id1_g END AS "
                  "other FROM games_atp WHERE id1_g = ?1 OR id2_g = ?1) GROUP BY other "
                  "ORDER BY count(*) DESC LIMIT 1",
                  kBenchPlayer);
}

int latestTournament(sqlite3* db) {
    return scalar(db,
                  "SELECT id_t FROM games_atp JOIN tours_atp ON id_t_g = id_t "
                  "WHERE id1_g = ?1 OR id2_g = ?1 ORDER BY date_t DESC LIMIT 1",
                  kBenchPlayer);
}

void runView(benchmark::State& state, const QString& layerText, const std::string& directSql,
             std::initializer_list<int> values) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    sqlite3* direct = OpenBenchDatabaseDirect();
    TADODataSet matches;
    matches.Connection = &db;
    // One unmeasured run of each: the pages come into the cache, the statement
    // into the layer's.
    matches.SetCommandText(layerText);
    matches.Open();
    RunDirectQuery(direct, directSql.c_str(), values);
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, directTime{};
    int layerRows = 0, directRows = 0;
    bool layerFirst = true;
    for (auto _ : state) {
        // The first of the two takes turns, so neither always finds the
        // other's pages in the cache.
        for (const bool layer : {layerFirst, !layerFirst}) {
            const Clock::time_point start = Clock::now();
            if (layer) {
                matches.Close();
                matches.SetCommandText(layerText);
                matches.Open();
                layerRows = matches.RecordCount();
                layerTime += Clock::now() - start;
            } else {
                directRows = RunDirectQuery(direct, directSql.c_str(), values);
                directTime += Clock::now() - start;
            }
        }
        layerFirst = !layerFirst;
    }
    // Both give the same rows: every column of every row, in order.
    quint64 directSum = 0;
    RunDirectQuery(direct, directSql.c_str(), values, &directSum);
    sqlite3_close(direct);
    if (layerRows != directRows || DataSetChecksum(matches) != directSum)
        state.SkipWithError("the two queries return different rows");
    const double iterations = double(state.iterations());
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / iterations;
    };
    state.counters["rows"] = layerRows;
    state.counters["layer_ms"] = ms(layerTime);
    state.counters["direct_ms"] = ms(directTime);
    state.counters["ratio"] = ms(layerTime) / ms(directTime);
}

const std::string kPlayerOrder =
    " ORDER BY tour.date_t DESC, tour.rank_t, game.date_g DESC, rounds.id_r DESC";
const std::string kPlayerWhere = std::string(kDirectMatchSelect) +
                                 "WHERE (game.id1_g = ?1 OR game.id2_g = ?1) AND NOT "
                                 "(tour.date_t >= 2 AND tour.date_t < 367)";

// The player view after a reset of its filter: every season.
void BM_PlayerViewResetFilter(benchmark::State& state) {
    runView(state,
            PlayerViewCommandText(ResetMatchFilter(kBenchSeason), kBenchPlayer, QStringLiteral("1"),
                                  QStringLiteral("SUI"), QStringLiteral("atp"), 1),
            kPlayerWhere + kPlayerOrder, {kBenchPlayer});
}

// The player view as the program starts: the seasons 1990 to 2014 left out.
void BM_PlayerViewStartupFilter(benchmark::State& state) {
    runView(state,
            PlayerViewCommandText(StartupMatchFilter(kBenchSeason), kBenchPlayer,
                                  QStringLiteral("1"), QStringLiteral("SUI"), QStringLiteral("atp"),
                                  1),
            kPlayerWhere + " AND NOT (tour.date_t >= " + std::to_string(day(1990)) +
                " AND tour.date_t < " + std::to_string(day(2015)) + ")" + kPlayerOrder,
            {kBenchPlayer});
}

void BM_TournamentView(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const int tour = latestTournament(db);
    sqlite3_close(db);
    TTourViewOptions options;
    options.TourId = tour;
    runView(state,
            MatchSelectText(QStringLiteral("atp"), 1) +
                TourViewQuery(options, QDate(kBenchSeason, 7, 3)).Condition,
            std::string(kDirectMatchSelect) +
                "WHERE game.id_t_g = ?1 ORDER BY tour.date_t, rounds.id_r DESC, game.date_g DESC",
            {tour});
}

void BM_HeadToHeadView(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const int other = opponent(db);
    sqlite3_close(db);
    runView(state, MatchSelectText(QStringLiteral("atp"), 1) + H2HCondition(kBenchPlayer, other, 0),
            std::string(kDirectMatchSelect) +
                "WHERE (game.id1_g = ?1 AND game.id2_g = ?2) OR (game.id1_g = ?2 AND "
                "game.id2_g = ?1) ORDER BY tour.date_t DESC, rounds.id_r DESC",
            {kBenchPlayer, other});
}

} // namespace

BENCHMARK(BM_PlayerViewResetFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewStartupFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TournamentView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadToHeadView)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
