// Opening today's matches window on the generated full-size database and
// choosing its busiest tournament: the window's own connection, the tournament
// list, the first tournament's matches and card, then the busiest one's, all
// through the database layer and onto the controls; against the same queries
// run directly through the SQLite C API on a connection of their own with every
// row read.

#include "bench/bench_data.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "today/today_form.h"
#include "today/today_services.h"

#include <QListWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

int busiestTour(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT tour FROM today_atp GROUP BY tour ORDER BY count(*) DESC LIMIT 1",
                       -1, &stmt, nullptr);
    const int tour = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return tour;
}

const char* const kDirectListSql =
    "SELECT DISTINCT name_t, id_t, rank_t FROM today_atp JOIN tours_atp ON tour = id_t "
    "WHERE rank_t <> 6 AND rank_t IN (2, 3, 4, 1, 5, 0) ORDER BY rank_t DESC, name_t, id_t";
const char* const kDirectOthersSql =
    "SELECT DISTINCT name_t, id_t, rank_t FROM today_atp JOIN tours_atp ON tour = id_t "
    "WHERE rank_t = 6 ORDER BY rank_t DESC, name_t, id_t";
const char* const kDirectMatchSql =
    "SELECT p1.id_p, p2.id_p, p1.name_p, p2.name_p, p1.country_p, p2.country_p, s1.seeding, "
    "s2.seeding, t.tour, t.round, t.draw, o1.k1, o1.k2, o2.k1, o2.k2, t.date_game "
    "FROM today_atp t JOIN players_atp p1 ON t.id1 = p1.id_p JOIN players_atp p2 ON t.id2 = "
    "p2.id_p LEFT JOIN seed_atp s1 ON t.id1 = s1.id_p_s AND t.tour = s1.id_t_s "
    "LEFT JOIN seed_atp s2 ON t.id2 = s2.id_p_s AND t.tour = s2.id_t_s "
    "LEFT JOIN odds_atp o1 ON t.tour = o1.id_t_o AND t.round = o1.id_r_o AND t.id2 = o1.id2_o "
    "AND t.id1 = o1.id1_o AND o1.id_b_o = ?1 "
    "LEFT JOIN odds_atp o2 ON t.id2 = o2.id1_o AND t.id1 = o2.id2_o AND t.round = o2.id_r_o "
    "AND t.tour = o2.id_t_o AND o2.id_b_o = ?2 "
    "WHERE t.tour = ?3 AND t.id1 <> 3700 AND t.id2 <> 3700 AND t.id1 <> 3699 AND t.id2 <> 3699 "
    "AND t.result = '' AND p1.name_p NOT LIKE '%/%' "
    "ORDER BY t.date_game IS NULL, t.date_game, t.round, t.draw";
const char* const kDirectCardSql = "SELECT * FROM tours_atp WHERE id_t = ?1";

void useTodayDatabase() {
    todayServices().ConnectionString = [] {
        return QStringLiteral("Data Source=") + BenchDatabase();
    };
}

void BM_TodayWindowOpen(benchmark::State& state) {
    sqlite3* direct = OpenBenchDatabaseDirect();
    const int tour = busiestTour(direct);
    sqlite3_close(direct);
    useTodayDatabase();
    int matches = 0;
    for (auto _ : state) {
        TTodayForm form(nullptr);
        for (int i = 0; i < form.Tours.size(); ++i)
            if (form.Tours[i].Id == tour)
                form.ListBox1->setCurrentRow(i);
        matches = int(form.Matches.size());
        benchmark::DoNotOptimize(matches);
    }
    state.counters["tour"] = tour;
    state.counters["matches"] = matches;
}

void BM_TodayBareQueries(benchmark::State& state) {
    sqlite3* first = OpenBenchDatabaseDirect();
    const int tour = busiestTour(first);
    sqlite3_close(first);
    int matches = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        int firstTour = 0;
        {
            // The list, its first entry kept.
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, kDirectListSql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                if (!firstTour)
                    firstTour = sqlite3_column_int(stmt, 1);
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            }
            sqlite3_finalize(stmt);
        }
        RunDirectQuery(db, kDirectOthersSql, {});
        // The busiest one is loaded only when it is not the first: choosing the
        // entry already shown loads nothing again in the window either.
        const int chosen[] = {firstTour, tour};
        for (int i = 0; i < (tour == firstTour ? 1 : 2); ++i) {
            matches = RunDirectQuery(db, kDirectMatchSql, {1, 1, chosen[i]});
            RunDirectQuery(db, kDirectCardSql, {chosen[i]});
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["tour"] = tour;
    state.counters["matches"] = matches;
}

// What opening a connection of the database layer costs on the full database
// (every window opens its own), for reading the figures above.
void BM_TodayConnectionOpen(benchmark::State& state) {
    for (auto _ : state) {
        TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
        db.Open();
        benchmark::DoNotOptimize(TableRowCount(db, QStringLiteral("tours_atp"), "id_t=1"));
    }
}

} // namespace

BENCHMARK(BM_TodayConnectionOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayBareQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
