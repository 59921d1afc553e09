// Opening the head-to-head window for the generator's two busiest men: the
// window built end to end (the pair's draw, both profiles with their surface
// places, both careers with the bookmaker's prices, both statistics panels with
// their connections, every control filled), against the same queries run bare
// through the SQLite C API on one connection opened for each run, with every
// column of every row read.

#include "bench/bench_data.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

struct Pair {
    int Player1 = 0;
    int Player2 = 0;
    QString Name1, Name2;
};

QString nameOf(sqlite3* db, int id) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select name_p from players_atp where id_p=?1", -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, id);
    QString name;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return name;
}

Pair g_pair;

// Binds the id to every parameter and reads every column of every row; returns
// the rows.
int drain(sqlite3* db, const char* sql, int id) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_int(stmt, i, id);
    return ReadEveryRow(stmt);
}

const char* const kCareer =
    "select p1.name_p, p2.name_p, p1.id_p, p2.id_p, t.name_t, t.id_t, t.date_t, t.rank_t, "
    "r.name_r, c.name_c, c.id_c, g.id_r_g, g.result_g, g.date_g, o1.k1, o1.k2, o2.k1, o2.k2 "
    "from games_atp g join players_atp p1 on p1.id_p = g.id1_g join players_atp p2 on "
    "p2.id_p = g.id2_g left join seed_atp s1 on s1.id_p_s = g.id1_g and s1.id_t_s = g.id_t_g "
    "left join seed_atp s2 on s2.id_p_s = g.id2_g and s2.id_t_s = g.id_t_g join rounds r on "
    "r.id_r = g.id_r_g join tours_atp t on t.id_t = g.id_t_g join courts c on c.id_c = t.id_c_t "
    "left join odds_atp o1 on o1.id1_o = g.id1_g and o1.id2_o = g.id2_g and o1.id_t_o = "
    "g.id_t_g and o1.id_r_o = g.id_r_g and o1.id_b_o = 1 left join odds_atp o2 on o2.id1_o = "
    "g.id2_g and o2.id2_o = g.id1_g and o2.id_t_o = g.id_t_g and o2.id_r_o = g.id_r_g and "
    "o2.id_b_o = 1 where not (t.date_t >= 2 and t.date_t < 368) and (g.id1_g = ?1 or g.id2_g = "
    "?1) order by t.date_t, r.id_r, g.date_g";

const char* const kSurfacePoints =
    "select hardpoint_p, hardtour_p, claypoint_p, claytour_p, ihardpoint_p, ihardtour_p, "
    "carpetpoint_p, carpettour_p, grasspoint_p, grasstour_p from players_atp where id_p = ?1";

std::vector<double> surfacePoints(sqlite3* db, int id) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kSurfacePoints, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, id);
    std::vector<double> points(5, 0.0);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < 5; ++i)
            points[size_t(i)] = sqlite3_column_double(stmt, 2 * i);
    sqlite3_finalize(stmt);
    return points;
}

const char* const kSurfacePlaces =
    "select sum(hardpoint_p > ?1 or (hardpoint_p = ?2 and id_p < ?3)), "
    "sum(claypoint_p > ?4 or (claypoint_p = ?5 and id_p < ?6)), "
    "sum(ihardpoint_p > ?7 or (ihardpoint_p = ?8 and id_p < ?9)), "
    "sum(carpetpoint_p > ?10 or (carpetpoint_p = ?11 and id_p < ?12)), "
    "sum(grasspoint_p > ?13 or (grasspoint_p = ?14 and id_p < ?15)) from players_atp";

const char* const kStatsPanel =
    "select p1.id_p, p1.name_p, p2.name_p, t.id_c_t, t.name_t, t.date_t, g.result_g, g.date_g, "
    "s.*, r.name_r from stat_atp s join players_atp p2 on s.id2 = p2.id_p join players_atp p1 "
    "on s.id1 = p1.id_p join tours_atp t on s.id_t = t.id_t join games_atp g on s.id_r = "
    "g.id_r_g and s.id_t = g.id_t_g and s.id2 = g.id2_g and s.id1 = g.id1_g join rounds r on "
    "s.id_r = r.id_r where s.rowid in (select rowid from stat_atp where id1 = ?1 union all "
    "select rowid from stat_atp where id2 = ?1) order by t.date_t, s.id_t, s.id_r, g.date_g";

int bareQueries(sqlite3* db) {
    int rows = 0;
    for (int id : {g_pair.Player1, g_pair.Player2})
        rows += drain(db,
                      "select distinct tour.id_t from tours_atp tour, today_atp today where "
                      "tour.id_t = today.tour and (today.id1 = ?1 or today.id2 = ?1)",
                      id);
    for (int id : {g_pair.Player1, g_pair.Player2}) {
        rows += drain(db,
                      "select player.*, cat.* from players_atp player left join categories_atp "
                      "cat on cat.id_p = player.id_p where player.id_p = ?1",
                      id);
        // The surface places: the player's points, then one pass counting those
        // placed before him on each surface.
        rows += drain(db, kSurfacePoints, id);
        std::vector<double> binds;
        for (double points : surfacePoints(db, id))
            binds.insert(binds.end(), {points, points, double(id)});
        rows += DrainDirect(db, kSurfacePlaces, binds);
    }
    for (int id : {g_pair.Player1, g_pair.Player2})
        rows += drain(db, kCareer, id);
    // The statistics tab: each player's panel with his matches' statistics.
    for (int id : {g_pair.Player1, g_pair.Player2})
        rows += drain(db, kStatsPanel, id);
    return rows;
}

void BM_HeadWindow(benchmark::State& state) {
    const QString path = BenchDatabase();
    headServices().ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
    THeadSubject subject;
    subject.Tour = QStringLiteral("atp");
    subject.H2HName1 = subject.Label2 = g_pair.Name1;
    subject.H2HName2 = subject.Label8 = g_pair.Name2;
    subject.H2HId1 = g_pair.Player1;
    subject.H2HId2 = g_pair.Player2;
    int rows = 0;
    for (auto _ : state) {
        THeadForm form(nullptr, subject);
        rows = form.Grid1->RowCount();
        benchmark::DoNotOptimize(rows);
        if (!form.StepFailures.isEmpty())
            state.SkipWithError(form.StepFailures.join(u'\n').toUtf8().constData());
    }
}

void BM_HeadWindowBareSqlite(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        rows = bareQueries(db);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_HeadWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadWindowBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        const BusiestPair busiest = BusiestMen(db);
        g_pair.Player1 = busiest.Player1;
        g_pair.Player2 = busiest.Player2;
        g_pair.Name1 = nameOf(db, g_pair.Player1);
        g_pair.Name2 = nameOf(db, g_pair.Player2);
        sqlite3_close(db);
    });
}
