// The two-player statistics figures for the generator's two busiest men over
// all seasons: the window's grouped queries through the database layer (both
// players), against one hand-written grouped statement a player run directly
// through the SQLite C API; after the runs both players' sums are compared with
// the statement's.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "stats/stat_figures.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

namespace {

int g_player1 = 0, g_player2 = 0;

void FindPair() {
    sqlite3* db = OpenBenchDatabaseDirect();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "select p, count(*) as n from (select id1 as p from stat_atp union all "
                       "select id2 from stat_atp) group by p order by n desc, p limit 2",
                       -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        g_player1 = sqlite3_column_int(stmt, 0);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        g_player2 = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

StatsFilter AllTime() {
    StatsFilter f;
    f.Period = 11;
    f.From = QDate(1990, 1, 1);
    f.To = QDate::currentDate();
    return f;
}

// The same sums by hand: one grouped statement a player, its rows found through
// the index of each side.
const char* const kDirect =
    "select s.id1=?1 as won, g.result_g, count(*), sum(tpw_1), sum(aces_1), sum(df_1), "
    "sum(fs_1), sum(fsof_1), sum(w1s_1), sum(w1sof_1), sum(w2s_1), sum(w2sof_1), sum(bp_1), "
    "sum(bpof_1), sum(tpw_2), sum(aces_2), sum(df_2), sum(fs_2), sum(fsof_2), sum(w1s_2), "
    "sum(w1sof_2), sum(w2s_2), sum(w2sof_2), sum(bp_2), sum(bpof_2) from stat_atp s join "
    "games_atp g on g.id1_g=s.id1 and g.id2_g=s.id2 and g.id_t_g=s.id_t and g.id_r_g=s.id_r "
    "join tours_atp t on t.id_t=g.id_t_g where s.rowid in (select rowid from stat_atp where "
    "id1=?1 union all select rowid from stat_atp where id2=?1) and "
    "coalesce(g.date_g, t.date_t)>=?2 group by won, g.result_g";

// The sums from the direct statement's rows: each group's matches, won or
// lost, with its score, the player's figures and his opponents'. The scores are
// read by the program's own reader, which the comparison trusts.
StatSums directSums(sqlite3* db, int player) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kDirect, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, player);
    sqlite3_bind_int(stmt, 2, 32874);
    StatSums sums;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const bool won = sqlite3_column_int(stmt, 0) != 0;
        int figures[2][11];
        for (int side = 0; side < 2; ++side)
            for (int f = 0; f < 11; ++f)
                figures[side][f] = sqlite3_column_int(stmt, 3 + side * 11 + f);
        const auto sideOf = [](const int* f) {
            return StatSide{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
        };
        AddMatches(sums, won,
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                   sqlite3_column_int(stmt, 2), sideOf(figures[won ? 0 : 1]),
                   sideOf(figures[won ? 1 : 0]));
    }
    sqlite3_finalize(stmt);
    return sums;
}

// Every sum as one list of numbers, to compare.
std::vector<int> numbers(const StatSums& s) {
    std::vector<int> all{s.W, s.L, s.SW, s.SL, s.GW, s.GL, s.TBW, s.TBL};
    for (const StatSide* side : {&s.Own, &s.Opp})
        all.insert(all.end(), {side->Tpw, side->Aces, side->Df, side->Fs, side->Fsof, side->W1s,
                               side->W1sof, side->W2s, side->W2sof, side->Bp, side->Bpof});
    return all;
}

void BM_StatsFigures(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    const StatsFilter filter = AllTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerStatSums(db, "atp", filter, g_player1, g_player2));
        benchmark::DoNotOptimize(PlayerStatSums(db, "atp", filter, g_player2, g_player1));
    }
    // Both players' sums are the direct statement's.
    sqlite3* direct = OpenBenchDatabaseDirect();
    for (const auto& [player, other] : {std::pair(g_player1, g_player2), {g_player2, g_player1}})
        if (numbers(PlayerStatSums(db, "atp", filter, player, other)) !=
            numbers(directSums(direct, player)))
            state.SkipWithError("the program's sums differ from the direct statement's");
    sqlite3_close(direct);
    const StatSums first = PlayerStatSums(db, "atp", filter, g_player1, g_player2);
    state.counters["matches"] = first.W + first.L;
}

void BM_StatsFiguresDirect(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunDirectQuery(db, kDirect, {g_player1, 32874}));
        benchmark::DoNotOptimize(RunDirectQuery(db, kDirect, {g_player2, 32874}));
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_StatsFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsFiguresDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { FindPair(); });
}
