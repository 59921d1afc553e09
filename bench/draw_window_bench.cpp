// Opening the draw of a 128-place singles tournament of the generated full-size
// database in the draw window: its own connection, the draw query through the
// database layer, the bracket rebuilt from its final and laid out, the picture
// painted (the window built, not shown); against the same rows read directly through the SQLite C
// API on a connection of their own, the same bracket laid out and painted in
// plain code with QPainter (same boxes, names, scores, bands and connectors).
// After the runs every box's texts as the window paints them (names with seed
// marks, short names, cut to the box; score figures and tie-break points, each
// at its place in the box) are compared with the plain picture's.

#include "bench/bench_data.h"
#include "core/color_settings.h"
#include "platform/ui/canvas.h"
#include "today/draw_layout.h"
#include "today/grid_form.h"
#include "today/today_services.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <vector>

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

// The draw both sides open, found once a process: the search groups every men's
// match, and a benchmark's body runs several times (warm-up, then the runs that
// settle its iterations), so searching each time would spend the round on it.
int benchTour() {
    static const int tour = [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        const int found = bigDrawTour(db);
        sqlite3_close(db);
        return found;
    }();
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

// The texts of one box as painted, each as "dx,dy text" from the box's origin
// (the top-left point of its upper name), in painting order.
struct ShownBox {
    int X = 0, Y = 0;
    QStringList Texts;
};

QString placedText(int dx, int dy, const QString& text) {
    return QString::number(dx) + u',' + QString::number(dy) + u' ' + text;
}

// Boxes in the order of their places, left to right, then top to bottom.
void sortByPlace(std::vector<ShownBox>& boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const ShownBox& a, const ShownBox& b) {
        return std::pair(a.X, a.Y) < std::pair(b.X, b.Y);
    });
}

// A canvas that keeps the texts drawn on it and measures them as the window's
// painter does; everything else it drops.
class TextCanvas : public Canvas {
public:
    QStringList Texts;
    QPoint Origin;

    void fillRect(const QRect&, const QColor&) override {}
    void drawRect(const QRect&, const QColor&, const QColor&) override {}
    void frameRect(const QRect&, const QColor&) override {}
    void drawLine(const QPoint&, const QPoint&, const QColor&) override {}
    void drawText(const QPoint& topLeft, const QString& text, const QFont&,
                  const QColor&) override {
        if (!text.isEmpty())
            Texts << placedText(topLeft.x() - Origin.x(), topLeft.y() - Origin.y(), text);
    }
    int textWidth(const QString& text, const QFont& font) override {
        return QFontMetrics(font).horizontalAdvance(text);
    }
    void drawPixmap(const QPoint&, const QPixmap&) override {}
};

// Every box of the window's bracket that shows a text, painted as the window
// paints it.
std::vector<ShownBox> windowBoxes(const TGridForm& form) {
    TDrawBoxStyle style;
    style.Doubles = form.Doubles;
    style.LargeFonts = todayServices().LargeFontFlag();
    std::vector<ShownBox> boxes;
    for (const TDrawBox& box : form.Layout.Boxes) {
        TextCanvas canvas;
        canvas.Origin = QPoint(box.X, box.Y);
        DrawMatch(canvas, box.X, box.Y, box.Match.Name1, box.Match.Name2, box.Match.Result,
                  box.Match.Seed1, box.Match.Seed2, form.Layout.MainDraw, style);
        if (!canvas.Texts.isEmpty())
            boxes.push_back({box.X, box.Y, canvas.Texts});
    }
    sortByPlace(boxes);
    return boxes;
}

// One past match as the plain side keeps it.
struct PlainMatch {
    int Round = 0, Winner = 0, Loser = 0;
    QString Names[2], Seeds[2], Score;
};

// "First Middle Last" as "F. M. Last".
QString plainShortName(const QString& name) {
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    QString text;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        text += words[i].left(1) + QStringLiteral(". ");
    return text + (words.isEmpty() ? QString() : words.last());
}

// The bracket laid out and painted in plain code: the rounds' columns rebuilt
// from the final through each player's win in the round before (one hash
// lookup a box), the picture's bands, frame and connectors, then each box's two
// frames, its names (seed marks, short names right of the first column, cut
// to the box with an ellipsis) and its score figures set by set, tie-break
// points in small blue figures beside their set. Returns the boxes drawn;
// with `shown` their texts are kept there too.
int plainPicture(const std::vector<PlainMatch>& rows, QPixmap& picture,
                 std::vector<ShownBox>* shown = nullptr) {
    const int rounds = 7;                   // a 128-place draw
    QHash<quint64, const PlainMatch*> wins; // by round and winner
    const PlainMatch* final = nullptr;
    for (const PlainMatch& m : rows) {
        wins.insert(quint64(m.Round) << 32 | quint32(m.Winner), &m);
        if (m.Round == 12)
            final = &m;
    }
    if (!final)
        return 0;
    std::vector<std::vector<const PlainMatch*>> columns(rounds);
    columns[rounds - 1] = {final};
    for (int c = rounds - 2; c >= 0; --c) {
        const int code = c == rounds - 2 ? 10 : c == rounds - 3 ? 9 : 4 + c;
        for (const PlainMatch* later : columns[size_t(c + 1)])
            for (int p = 0; p < 2; ++p) {
                const int id = later ? (p == 0 ? later->Winner : later->Loser) : 0;
                columns[size_t(c)].push_back(wins.value(quint64(code) << 32 | quint32(id)));
            }
    }
    const int places = 1 << rounds;
    picture = QPixmap(190 * rounds + 70, 21 * places + 41);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::white);
    const QColor bands[] = {QColor(0xF0FFF0), QColor(0xDDFBDD), QColor(0xBBFFBB), QColor(0x90FF90),
                            QColor(0xF0F0FF), QColor(0xDDDDFF), QColor(0xBBBBFF)};
    const auto border = [](int k) { return k == 0 ? 20 : 240 + 190 * (k - 1); };
    for (int k = 0; k < rounds; ++k)
        painter.fillRect(QRect(border(k), 20, border(k + 1) - border(k), 21 * places + 1),
                         bands[k]);
    const int width = border(rounds);
    const QColor frame(0x90C0FF);
    painter.fillRect(QRect(0, 0, width, 20), frame);
    painter.fillRect(QRect(0, 21 * places + 21, width, 20), frame);
    painter.fillRect(QRect(0, 0, 20, 21 * places + 30), frame);
    painter.fillRect(QRect(width, 0, 20, 21 * places + 41), frame);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(9);
    const QFontMetrics metrics(font);
    int boxes = 0;
    for (int c = 0; c < rounds; ++c) {
        const int x = 28 + 190 * c + (c > 0 ? 30 : 0);
        const int w = c > 0 ? 94 : 124;
        for (size_t n = 0; n < columns[size_t(c)].size(); ++n) {
            const PlainMatch* m = columns[size_t(c)][n];
            const int y = 21 * (1 << c) * (2 * int(n) + 1) + 5;
            painter.setPen(Qt::black);
            if (c < rounds - 1) {
                const int xs = x + (c == 0 ? 30 : 0) + 94, xv = xs + 87, xe = xs + 93;
                const int target = 21 * (2 << c) * (2 * int(n / 2) + 1) + 5 + 15;
                painter.drawLine(xs, y + 15, xv, y + 15);
                painter.drawLine(xv, y + 15, xv, target);
                painter.drawLine(xv, target, xe, target);
            }
            if (!m)
                continue;
            ++boxes;
            ShownBox* texts = shown ? &shown->emplace_back(ShownBox{x, y, {}}) : nullptr;
            const auto keep = [texts](int dx, int dy, const QString& text) {
                if (texts && !text.isEmpty())
                    texts->Texts << placedText(dx, dy, text);
            };
            painter.setBrush(Qt::white);
            painter.drawRect(x - 3, y - 3, w + 3, 16);
            painter.drawRect(x - 3, y + 17, w + 3, 16);
            painter.setFont(font);
            for (int p = 0; p < 2; ++p) {
                QString name = c > 0 ? plainShortName(m->Names[p])
                               : m->Seeds[p].isEmpty()
                                   ? m->Names[p]
                                   : u'(' + m->Seeds[p] + QStringLiteral(") ") + m->Names[p];
                // Narrower than the box less 2 as it is, else the longest start
                // that is not wider with an ellipsis.
                if (metrics.horizontalAdvance(name) >= w - 2) {
                    while (!name.isEmpty() &&
                           metrics.horizontalAdvance(name + QChar(0x2026)) > w - 2)
                        name.chop(1);
                    name += QChar(0x2026);
                }
                painter.drawText(QPoint(x, y - 1 + 20 * p + metrics.ascent()), name);
                keep(0, 20 * p - 1, name);
            }
            int dx = 0;
            for (const QString& set : m->Score.split(u' ', Qt::SkipEmptyParts)) {
                const qsizetype dash = set.indexOf(u'-');
                const qsizetype bracket = set.indexOf(u'(');
                painter.setFont(font);
                painter.setPen(Qt::black);
                if (dash < 0) {
                    painter.drawText(QPoint(x + w + 2 + dx, y + metrics.ascent()), set);
                    keep(w + 2 + dx, 0, set);
                    break;
                }
                const QString upper = set.left(dash);
                const QString lower = set.mid(dash + 1, bracket < 0 ? -1 : bracket - dash - 1);
                painter.drawText(QPoint(x + w + 2 + dx, y + metrics.ascent()), upper);
                painter.drawText(QPoint(x + w + 2 + dx, y + 18 + metrics.ascent()), lower);
                keep(w + 2 + dx, 0, upper);
                keep(w + 2 + dx, 18, lower);
                // A set won by one game (7-6, 6-5, 5-4) with the tie-break loser's
                // points in brackets: both sides' points 8 pixels on, the winner's
                // the loser's plus 2, at least 7.
                const int games = upper.toInt() - lower.toInt();
                const int most = std::max(upper.toInt(), lower.toInt());
                if (bracket >= 0 && (games == 1 || games == -1) && most >= 5 && most <= 7) {
                    painter.setFont(small);
                    painter.setPen(Qt::blue);
                    const QString lost = set.mid(bracket + 1).chopped(1);
                    const QString won = QString::number(std::max(7, lost.toInt() + 2));
                    const QString& first = games > 0 ? won : lost;
                    const QString& second = games > 0 ? lost : won;
                    painter.drawText(QPoint(x + w + 10 + dx, y - 2 + metrics.ascent()), first);
                    painter.drawText(QPoint(x + w + 10 + dx, y + 16 + metrics.ascent()), second);
                    keep(w + 10 + dx, -2, first);
                    keep(w + 10 + dx, 16, second);
                    dx += 8;
                }
                dx += 12;
            }
        }
    }
    return boxes;
}

// The draw's rows through the SQLite C API on a connection of their own.
std::vector<PlainMatch> plainRows(int tour) {
    sqlite3* db = OpenBenchDatabaseDirect();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kDirectDrawSql, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, tour);
    std::vector<PlainMatch> rows;
    QString name, prize, country;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        PlainMatch row;
        row.Names[0] = columnText(stmt, 0);
        row.Names[1] = columnText(stmt, 1);
        row.Winner = sqlite3_column_int(stmt, 12);
        row.Loser = sqlite3_column_int(stmt, 13);
        row.Round = sqlite3_column_int(stmt, 14);
        row.Score = columnText(stmt, 15);
        row.Seeds[0] = columnText(stmt, 17).trimmed();
        row.Seeds[1] = columnText(stmt, 18).trimmed();
        if (rows.empty()) {
            name = columnText(stmt, 3);
            prize = columnText(stmt, 4);
            country = columnText(stmt, 8);
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void BM_DrawWindowOpen(benchmark::State& state) {
    const int tour = benchTour();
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
    // Every box's texts as the window paints them are the plain picture's.
    TGridForm form(nullptr, tour, false, false, false);
    form.Timer1Timer();
    const std::vector<ShownBox> program = windowBoxes(form);
    std::vector<ShownBox> plain;
    QPixmap picture;
    plainPicture(plainRows(tour), picture, &plain);
    sortByPlace(plain);
    FirstDifference diff;
    diff.Same("boxes with texts", double(program.size()), double(plain.size()));
    for (size_t i = 0; i < program.size() && i < plain.size(); ++i) {
        const std::string box = "the box at (" + std::to_string(program[i].X) + ", " +
                                std::to_string(program[i].Y) + ")";
        diff.Same(box + ", the plain box's place",
                  QString::number(program[i].X) + u',' + QString::number(program[i].Y),
                  QString::number(plain[i].X) + u',' + QString::number(plain[i].Y));
        diff.Same(box + ", its texts", program[i].Texts.join(QStringLiteral(" | ")),
                  plain[i].Texts.join(QStringLiteral(" | ")));
    }
    diff.Report(state);
}

// The yardstick: the same rows through the SQLite C API on a connection of
// their own, the bracket laid out and painted in plain code.
void BM_DrawBareQueryPlusPicture(benchmark::State& state) {
    const int tour = benchTour();
    int boxes = 0;
    for (auto _ : state) {
        QPixmap picture;
        boxes = plainPicture(plainRows(tour), picture);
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
