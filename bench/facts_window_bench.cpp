// The facts window's statistics mode on one surface of a full season (the
// players' list, each player's wins, losses, aces, double faults, serve and
// break-point sums, names, ranks and countries), through the database layer as
// the window reads it, against one hand-written grouped statement computing the
// same list and sums, run directly through the SQLite C API. Both sides open
// their connection once and run on the same file.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "stats/match_facts.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kSeason = 2023;
constexpr int kSurface = 1; // hard courts

void BM_FactsStatisticsMode(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    int players = 0;
    for (auto _ : state)
        players = int(MatchFactsList(db, QStringLiteral("atp"), kSeason, kSurface).size());
    state.counters["players"] = players;
}

// Every row of a side with the figures of its own player and the opponent's
// break points, whether the match is one that lists the player, then the sums
// by player with his name, rank and country: the same list, order and figures.
const char* const kDirect =
    "select p.id_p, p.name_p, p.rank_p, p.country_p, sum(won), count(*) - sum(won), count(*), "
    "sum(a), sum(d), sum(fs), sum(fsof), sum(w1), sum(w1of), sum(w2), sum(w2of), sum(bp), "
    "sum(bpof), sum(obp), sum(obpof) from ("
    "select s.id1 as id, 1 as won, s.aces_1 as a, s.df_1 as d, s.fs_1 as fs, s.fsof_1 as fsof, "
    "s.w1s_1 as w1, s.w1sof_1 as w1of, s.w2s_1 as w2, s.w2sof_1 as w2of, s.bp_1 as bp, "
    "s.bpof_1 as bpof, s.bp_2 as obp, s.bpof_2 as obpof, t.rank_t<>6 as listed "
    "from stat_atp s join tours_atp t on t.id_t=s.id_t "
    "where t.date_t>=?1 and t.date_t<?2 and t.id_c_t=?3 "
    "union all "
    "select s.id2, 0, s.aces_2, s.df_2, s.fs_2, s.fsof_2, s.w1s_2, s.w1sof_2, s.w2s_2, "
    "s.w2sof_2, s.bp_2, s.bpof_2, s.bp_1, s.bpof_1, t.rank_t<>6 "
    "from stat_atp s join tours_atp t on t.id_t=s.id_t "
    "where t.date_t>=?1 and t.date_t<?2 and t.id_c_t=?3 and s.id1<>s.id2"
    ") join players_atp p on p.id_p=id where p.name_p not like '%/%' "
    "group by p.id_p having max(listed) order by p.rank_p=0, p.rank_p";

void BM_FactsStatisticsModeDirect(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const double first = DateToDayNumber(QDate(kSeason, 1, 1));
    const double next = DateToDayNumber(QDate(kSeason + 1, 1, 1));
    int players = 0;
    for (auto _ : state)
        players = DrainDirect(db, kDirect, {first, next, double(kSurface)});
    state.counters["players"] = players;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_FactsStatisticsMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactsStatisticsModeDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv);
}
