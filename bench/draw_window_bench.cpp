// Opening the draw of a 128-place singles tournament of the generated full-size
// database in the draw window: its own connection, the draw query through the
// database layer, the bracket rebuilt from its final and laid out, the picture
// painted and shown; against the same rows read directly through the SQLite C
// API on a connection of their own, plus the same layout and painting.

#include "core/color_settings.h"
#include "bench/bench_data.h"
#include "platform/ui/canvas.h"
#include "today/draw_layout.h"
#include "today/grid_form.h"
#include "today/today_services.h"

#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The latest men's tournament with a full 128-place singles main draw.
int bigDrawTour(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT g.id_t_g FROM games_atp g JOIN tours_atp t ON t.id_t = g.id_t_g "
                       "JOIN players_atp p ON p.id_p = g.id1_g WHERE g.id_r_g > 3 AND "
                       "p.name_p NOT LIKE '%/%' GROUP BY g.id_t_g HAVING count(*) >= 127 "
                       "ORDER BY max(t.date_t) DESC LIMIT 1",
                       -1, &stmt, nullptr);
    const int tour = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return tour;
}

const char* const kDirectDrawSql =
    "SELECT player1.name_p, player2.name_p, tour.id_t, tour.name_t, tour.prize_t, tour.date_t, "
    "tour.rank_t, tour.id_c_t, tour.country_t, courts.id_c, courts.name_c, rounds.name_r, "
    "game.id1_g, game.id2_g, game.id_r_g, game.result_g, game.date_g, seed1.seeding, "
    "seed2.seeding FROM games_atp AS game "
    "JOIN players_atp AS player1 ON game.id1_g = player1.id_p "
    "JOIN players_atp AS player2 ON game.id2_g = player2.id_p "
    "LEFT JOIN seed_atp AS seed1 ON game.id_t_g = seed1.id_t_s AND game.id1_g = seed1.id_p_s "
    "LEFT JOIN seed_atp AS seed2 ON game.id_t_g = seed2.id_t_s AND game.id2_g = seed2.id_p_s "
    "JOIN rounds ON game.id_r_g = rounds.id_r "
    "JOIN tours_atp AS tour ON game.id_t_g = tour.id_t "
    "JOIN courts ON courts.id_c = tour.id_c_t "
    "WHERE game.id_t_g = ?1 AND game.id_r_g > 3 AND player1.name_p NOT LIKE '%/%' "
    "ORDER BY tour.date_t, rounds.id_r DESC, game.date_g DESC";

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

void BM_DrawWindowOpen(benchmark::State& state) {
    sqlite3* direct = OpenBenchDatabaseDirect();
    const int tour = bigDrawTour(direct);
    sqlite3_close(direct);
    todayServices().ConnectionString = [] {
        return QStringLiteral("Data Source=") + BenchDatabase();
    };
    todayServices().Colors = [] { return DefaultColorSettings(); };
    int boxes = 0;
    for (auto _ : state) {
        TGridForm form(nullptr, tour, false, false, false);
        form.Timer1Timer();
        boxes = int(form.Layout.Boxes.size());
        benchmark::DoNotOptimize(form.Picture.cacheKey());
    }
    state.counters["tour"] = tour;
    state.counters["boxes"] = boxes;
}

void BM_DrawBareQueryPlusPicture(benchmark::State& state) {
    sqlite3* first = OpenBenchDatabaseDirect();
    const int tour = bigDrawTour(first);
    sqlite3_close(first);
    const TColorSettings colors = DefaultColorSettings();
    int boxes = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kDirectDrawSql, -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, tour);
        TDrawData data;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TDrawRow row;
            row.Name1 = columnText(stmt, 0);
            row.Name2 = columnText(stmt, 1);
            row.Id1 = sqlite3_column_int(stmt, 12);
            row.Id2 = sqlite3_column_int(stmt, 13);
            row.Round = sqlite3_column_int(stmt, 14);
            row.Result = columnText(stmt, 15);
            row.Seed1 = columnText(stmt, 17).trimmed();
            row.Seed2 = columnText(stmt, 18).trimmed();
            if (data.Rows.empty()) {
                data.Name = columnText(stmt, 3);
                data.Prize = columnText(stmt, 4);
                data.Date = sqlite3_column_double(stmt, 5);
                data.Surface = sqlite3_column_int(stmt, 7);
                data.Country = columnText(stmt, 8);
            }
            data.Rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        const TDrawPicture layout = LayoutDrawPicture(data, colors);
        QPixmap picture(layout.Size);
        {
            QPainter painter(&picture);
            PainterCanvas canvas(painter);
            PaintDrawPicture(layout, canvas, TDrawBoxStyle(), QString());
        }
        boxes = int(layout.Boxes.size());
        benchmark::DoNotOptimize(picture.cacheKey());
    }
    state.counters["tour"] = tour;
    state.counters["boxes"] = boxes;
}

} // namespace

BENCHMARK(BM_DrawWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBareQueryPlusPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
