// The facts window's statistics mode on a full season, hard courts and all
// surfaces: the surface chosen in the open window, the players' list with each
// player's wins, losses, aces, double faults, serve and break-point sums read,
// the grid filled, its columns widened to their texts and the window repainted;
// against one hand-written grouped statement computing the same list, order
// and sums, run directly through the SQLite C API with every row read. Both
// sides open their connection once and run on the same file: the full
// database, and the small one, so that the figures show the cost following the
// season's rows. The program's list is compared with the statement's rows,
// every figure of every player, and the window shows as many players.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "stats/facts_form.h"
#include "stats/match_facts.h"
#include "stats/stats_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

constexpr int kSeason = 2023;

// The benchmarks' second argument: 0 the full database, 1 the small one.
QString database(const benchmark::State& state) {
    return state.range(1) == 0 ? BenchDatabase() : BenchSmallDatabase();
}

// The season's statistics rows and the whole table's, as counters.
void countRows(benchmark::State& state, const QString& path) {
    sqlite3* db = OpenDatabaseDirect(path);
    const double first = DateToDayNumber(QDate(kSeason, 1, 1));
    const double next = DateToDayNumber(QDate(kSeason + 1, 1, 1));
    state.counters["season_rows"] =
        DirectFirstNumber(db,
                          "select count(*) from stat_atp s join tours_atp t on t.id_t=s.id_t where "
                          "t.date_t>=?1 and t.date_t<?2",
                          {first, next});
    state.counters["table_rows"] = DirectFirstNumber(db, "select count(*) from stat_atp", {});
    sqlite3_close(db);
}

// The window on the season, switched to its own figures; `surface` 0 is all
// surfaces, 1 hard courts.
void BM_FactsStatisticsWindow(benchmark::State& state) {
    const QString path = database(state);
    countRows(state, path);
    statsServices().ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
    TFactsForm form(nullptr);
    form.show();
    form.findChild<QRadioButton*>(QStringLiteral("Radio%1").arg(kSeason))->setChecked(true);
    form.RadioButton2->click();
    QApplication::processEvents();
    const int surface = int(state.range(0));
    for (auto _ : state) {
        form.ComboBox1->setCurrentIndex(surface);
        form.ComboBox1Change();
        QApplication::processEvents();
    }
    state.counters["players"] = form.Grid->RowCount() - 1;
    TADOConnection db(QStringLiteral("Data Source=") + path);
    db.Open();
    if (form.Grid->RowCount() - 1 !=
        int(MatchFactsList(db, QStringLiteral("atp"), kSeason, surface).size()))
        state.SkipWithError("the window shows another number of players than the list");
}

// The list alone through the database layer, without the window.
void BM_FactsStatisticsData(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + database(state));
    db.Open();
    int players = 0;
    for (auto _ : state)
        players =
            int(MatchFactsList(db, QStringLiteral("atp"), kSeason, int(state.range(0))).size());
    state.counters["players"] = players;
}

// Every row of a side with the figures of its own player and the opponent's
// break points, whether the match is one that lists the player, summed by
// player, then his name, rank and country joined: the same list, order and
// figures. "@" stands for the surface's condition.
const char* const kDirect =
    "select p.id_p, p.name_p, p.rank_p, p.country_p, w, m - w, m, a, d, fs, fsof, w1, w1of, w2, "
    "w2of, bp, bpof, obp, obpof from (select id, sum(won) as w, count(*) as m, max(listed) as "
    "listed, sum(a) as a, sum(d) as d, sum(fs) as fs, sum(fsof) as fsof, sum(w1) as w1, sum(w1of) "
    "as w1of, sum(w2) as w2, sum(w2of) as w2of, sum(bp) as bp, sum(bpof) as bpof, sum(obp) as "
    "obp, sum(obpof) as obpof from ("
    "select s.id1 as id, 1 as won, s.aces_1 as a, s.df_1 as d, s.fs_1 as fs, s.fsof_1 as fsof, "
    "s.w1s_1 as w1, s.w1sof_1 as w1of, s.w2s_1 as w2, s.w2sof_1 as w2of, s.bp_1 as bp, "
    "s.bpof_1 as bpof, s.bp_2 as obp, s.bpof_2 as obpof, t.rank_t<>6 as listed "
    "from stat_atp s join tours_atp t on t.id_t=s.id_t "
    "where t.date_t>=?1 and t.date_t<?2 @ "
    "union all "
    "select s.id2, 0, s.aces_2, s.df_2, s.fs_2, s.fsof_2, s.w1s_2, s.w1sof_2, s.w2s_2, "
    "s.w2sof_2, s.bp_2, s.bpof_2, s.bp_1, s.bpof_1, t.rank_t<>6 "
    "from stat_atp s join tours_atp t on t.id_t=s.id_t "
    "where t.date_t>=?1 and t.date_t<?2 @ and s.id1<>s.id2"
    ") group by id) join players_atp p on p.id_p=id where listed and p.name_p not like '%/%' "
    "order by ifnull(p.rank_p, 0)=0, p.rank_p, p.id_p";

// The yardstick's statement for the surface (0 all).
std::string directStatement(int surface) {
    std::string sql = kDirect;
    for (size_t at; (at = sql.find('@')) != std::string::npos;)
        sql.replace(at, 1, surface ? " and t.id_c_t=" + std::to_string(surface) : "");
    return sql;
}

// Every figure of every player of the list, in order: the id, name, rank,
// country and the fifteen sums (a missing rank or sum as 0, a missing country
// as an empty text, as the list holds them).
quint64 listChecksum(const QList<MatchFactsPlayer>& list) {
    RowChecksum sum;
    for (const MatchFactsPlayer& p : list) {
        sum.AddNumber(p.Id);
        sum.AddText(p.Name.toUtf8());
        sum.AddNumber(p.Rank);
        sum.AddText(p.Country.toUtf8());
        const MatchFactsSums& f = p.Sums;
        for (int figure : {f.W, f.L, f.M, f.A, f.D, f.FS, f.FSOF, f.W1, f.W1OF, f.W2, f.W2OF, f.BP,
                           f.BPOF, f.OBP, f.OBPOF})
            sum.AddNumber(figure);
        sum.EndRow();
    }
    return sum.Value();
}

// The same checksum over the yardstick's rows.
quint64 directChecksum(sqlite3* db, const std::string& sql, double first, double next) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, first);
    sqlite3_bind_double(stmt, 2, next);
    RowChecksum sum;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (c == 1 || c == 3)
                sum.AddText(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                       sqlite3_column_bytes(stmt, c)));
            else
                sum.AddNumber(sqlite3_column_int(stmt, c));
        }
        sum.EndRow();
    }
    sqlite3_finalize(stmt);
    return sum.Value();
}

void BM_FactsStatisticsDirect(benchmark::State& state) {
    const QString path = database(state);
    countRows(state, path);
    sqlite3* db = OpenDatabaseDirect(path);
    const double first = DateToDayNumber(QDate(kSeason, 1, 1));
    const double next = DateToDayNumber(QDate(kSeason + 1, 1, 1));
    const int surface = int(state.range(0));
    const std::string sql = directStatement(surface);
    int players = 0;
    for (auto _ : state)
        players = DrainDirect(db, sql, {first, next});
    // The program's list is the yardstick's: every figure of every player.
    TADOConnection program(QStringLiteral("Data Source=") + path);
    program.Open();
    if (listChecksum(MatchFactsList(program, QStringLiteral("atp"), kSeason, surface)) !=
        directChecksum(db, sql, first, next))
        state.SkipWithError("the program's list differs from the yardstick's rows");
    state.counters["players"] = players;
    sqlite3_close(db);
}

} // namespace

// Hard courts and all surfaces, on the full database and on the small one.
void surfacesAndSizes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FactsStatisticsWindow)->Apply(surfacesAndSizes);
BENCHMARK(BM_FactsStatisticsData)->Apply(surfacesAndSizes);
BENCHMARK(BM_FactsStatisticsDirect)->Apply(surfacesAndSizes);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
