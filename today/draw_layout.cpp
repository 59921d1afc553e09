/*
 * Turns a draw's rows into bands, frame strips, connector lines and boxes, and paints such a
 * picture on a canvas. LayoutDrawPicture checks the rows and hands them to the main-draw or the
 * qualifying layout, which fill a TDrawPicture with pixel positions; PaintDrawPicture then works
 * from that picture alone. Boxes and connectors share the geometry of DrawRowY, and in a main draw
 * that of DrawColumnX, so a change to one of these moves both. Current draws are placed by the
 * numbers in their rows, past ones by their position in the rebuilt columns.
 */
#include "today/draw_layout.h"

#include "core/code_tables.h"
#include "core/player_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "today/draw_score.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr QChar kEllipsis = QChar(0x2026);

// A rectangle from its corners, the right and bottom edges outside it.
QRect cornerRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// Main-draw connectors from the box of place n in column c to the next round.
// Current draws: the lines of a pair meet between the two rows of the next box,
// a tick marking the upper one. Past draws: the line runs into the row of the
// next box where the match's winner stands.
void addConnector(std::vector<QLine>& lines, int column, int n, bool doubles, bool current) {
    const int d = doubles ? 1 : 0;
    const int x = DrawColumnX(column, doubles);
    const int y = DrawRowY(column, n);
    // Makes up for the wider boxes of the first column. In singles x = 28 gives xs = 152, the
    // right edge of a box 124 wide, and xe = 245, the left border of the next box, whose x is 248.
    const int v = column == 0 ? 30 + 38 * d : 0;
    const int xs = x + v + 40 * d + 94;
    const int xv = x + v + 40 * d + 181;
    const int xe = x + v + 38 * d + 187;
    lines.emplace_back(xs, y + 15, xv, y + 15);
    int target;
    if (current) {
        // Both matches of a pair, such as n = 2 and 3, get the same next place, here 1. 15 below
        // its y lies the gap between its two rows.
        target = DrawRowY(column + 1, n / 2) + 15;
    } else {
        const int e = 21 * (1 << column) - 9;
        target = n % 2 == 0 ? y + 15 + e : y + 15 - e;
    }
    lines.emplace_back(xv, y + 15, xv, target);
    lines.emplace_back(xv, target, xe, target);
    if (current && n % 2 == 0)
        lines.emplace_back(xe, target - 2, xe, target + 2);
}

// Works like addConnector, but the caller gives the next box's position, since qualifying columns
// are spaced differently. The ends 15, 6 and 24 below nextY are again the gap, the upper row and
// the lower row.
void addQualifyingConnector(std::vector<QLine>& lines, int x, int y, int nextX, int nextY,
                            int width, bool upper, bool current) {
    const int xs = x + width + 1;
    const int xv = nextX - 9;
    const int xe = nextX - 3;
    const int target = current ? nextY + 15 : upper ? nextY + 6 : nextY + 24;
    lines.emplace_back(xs, y + 15, xv, y + 15);
    lines.emplace_back(xv, y + 15, xv, target);
    lines.emplace_back(xv, target, xe, target);
    if (current && upper)
        lines.emplace_back(xe, target - 2, xe, target + 2);
}

// One colour per round from the first to the final. layoutMainDraw reads entries 0 to R - 1, so
// each list must be as long as its case says.
std::vector<int> roundColours(int rounds, const TColorSettings& c) {
    switch (rounds) {
    case 4:
        return {c.FirstCol, c.F4Col, c.F2Col, c.FCol};
    case 5:
        return {c.FirstCol, c.SecondCol, c.F4Col, c.F2Col, c.FCol};
    case 6:
        return {c.FirstCol, c.SecondCol, c.ThirdCol, c.F4Col, c.F2Col, c.FCol};
    default:
        return {c.FirstCol, c.SecondCol, c.ThirdCol, c.FourthCol, c.F4Col, c.F2Col, c.FCol};
    }
}

void layoutMainDraw(const TDrawData& data, const TColorSettings& colors, TDrawPicture& picture) {
    const int R = picture.Rounds;
    const int d = data.Doubles ? 1 : 0;
    // First-round places, two to a match, at 21 pixels each. With R = 4 a singles picture is 830
    // wide and 16 * 21 + 41 = 377 high, frame included.
    const int P = 1 << R;
    picture.Size = QSize(190 * R + 70 + d * (38 * R + 38), 21 * P + 41);
    // Left edge of band k; border(R) is the right edge of the last one. The first band is wider
    // than the others: singles edges run 20, 240, 430 and doubles edges 20, 318, 546.
    auto border = [&](int k) {
        return k == 0 ? 20 : 240 + 190 * (k - 1) + d * (78 + 38 * (k - 1));
    };
    const std::vector<int> bandColours = roundColours(R, colors);
    for (int k = 0; k < R; ++k)
        picture.Bands.push_back({cornerRect(border(k), 20, border(k + 1), 21 * P + 21),
                                 ColorFromTColor(bandColours[size_t(k)])});
    const int W = border(R);
    picture.Frame = {cornerRect(0, 0, W, 20), cornerRect(0, 21 * P + 21, W, 21 * P + 41),
                     cornerRect(0, 0, 20, 21 * P + 30), cornerRect(W, 0, W + 20, 21 * P + 41)};

    if (data.FromToday) {
        for (const TDrawRow& row : data.Rows) {
            const int c = MainDrawColumn(row.Round, R);
            // Draw counts from 1, n from 0. With R = 5, column 1 has places 0 to 7, so a row with
            // Draw 0 or 9 is left out instead of being drawn outside its column.
            const int n = row.Draw - 1;
            if (c < 0 || n < 0 || n >= (1 << (R - 1 - c)))
                continue;
            picture.Boxes.push_back(
                {DrawColumnX(c, data.Doubles), DrawRowY(c, n), DrawMatchOf(row)});
            if (c < R - 1)
                addConnector(picture.Lines, c, n, data.Doubles, true);
        }
        return;
    }
    // Present is not tested here, unlike in qualifying: a match without data still gets its box
    // and connector, so the bracket keeps its full shape.
    const auto columns = RebuildPastMainDraw(data, R);
    for (int c = R - 1; c >= 0; --c)
        for (size_t n = 0; n < columns[size_t(c)].size(); ++n) {
            picture.Boxes.push_back(
                {DrawColumnX(c, data.Doubles), DrawRowY(c, int(n)), columns[size_t(c)][n]});
            if (c < R - 1)
                addConnector(picture.Lines, c, int(n), data.Doubles, false);
        }
}

// Columns follow the rounds that have rows, so the first such round stands at the left with the
// row spacing of column 0, whatever its code is.
void layoutQualifying(const TDrawData& data, const TColorSettings& colors, TDrawPicture& picture) {
    const int d = data.Doubles ? 1 : 0;
    const int band = 220 + 78 * d;
    const TQualifyingDraw draw = QualifyingDraw(data);
    const std::vector<std::vector<TDrawMatch>>& columns = draw.Columns;
    const std::vector<int>& codes = draw.Codes;
    if (columns.empty()) {
        picture.Valid = false;
        return;
    }
    // The longest column sets the height at 42 pixels a match: 16 matches give H = 693.
    size_t M = 0;
    for (const auto& column : columns)
        M = std::max(M, column.size());
    const int H = 42 * int(M) + 21;
    const int W = band * int(columns.size());
    picture.Size = QSize(W + 40, H + 20);
    // Indexed by code - 1, so codes must stay within 1 to 3. The colour belongs to the round and
    // not to the column: with codes 2 and 3 alone, column 0 gets Q2Col.
    const int codeColours[] = {colors.Q1Col, colors.Q2Col, colors.QCol};
    for (size_t k = 0; k < codes.size(); ++k)
        picture.Bands.push_back({cornerRect(20 + band * int(k), 20, 20 + band * int(k + 1), H),
                                 ColorFromTColor(codeColours[codes[k] - 1])});
    picture.Frame = {cornerRect(0, 0, W + 20, 20), cornerRect(0, H, W + 20, H + 21),
                     cornerRect(0, 0, 20, H + 21), cornerRect(W + 20, 0, W + 40, H + 21)};
    const int width = MatchBoxWidth(28, false, data.Doubles);
    for (size_t c = 0; c < columns.size(); ++c) {
        const int x = 28 + band * int(c);
        for (size_t k = 0; k < columns[c].size(); ++k) {
            const TDrawMatch& match = columns[c][k];
            // Skipping here also leaves out the connector that would start at the missing box.
            if (!match.Present)
                continue;
            const int y = DrawRowY(int(c), int(k));
            picture.Boxes.push_back({x, y, match});
            if (c + 1 < columns.size())
                addQualifyingConnector(picture.Lines, x, y, x + band,
                                       DrawRowY(int(c) + 1, int(k) / 2), width, k % 2 == 0,
                                       data.FromToday);
        }
    }
}

} // namespace

// Set in pixels because the box widths and text offsets are pixel counts too.
QFont DrawNameFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QFont DrawTieBreakFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    return font;
}

// x stands for the column here: the first one is at 28, the second at 248 or 324. The report
// passes its own x values to MatchBoxName, which has the same bound, so moved columns must stay on
// their side of 80.
int MatchBoxWidth(int x, bool mainDraw, bool doubles) {
    if (mainDraw && x > 80)
        return doubles ? 132 : 94;
    return doubles ? 202 : 124;
}

QString MatchBoxName(const QString& name, const QString& seed, int x, bool mainDraw) {
    if (name.isEmpty())
        return name;
    if (mainDraw && x > 80)
        return name.contains(u'/') ? ShortPairName(name) : ShortName(name);
    // Compared as text: an empty seed and "0" add nothing, while "5" puts "(5) " before the name.
    if (seed.compare(QLatin1StringView("0")) > 0)
        return QStringLiteral("(") + seed + QStringLiteral(") ") + name;
    return name;
}

QString FitMatchBoxName(Canvas& canvas, const QString& name, const QFont& font, int width) {
    if (canvas.textWidth(name, font) < width - 2)
        return name;
    QString text = name + kEllipsis;
    // Each pass removes the ellipsis and the character before it, then adds a new ellipsis, so
    // "Abcd…" becomes "Abc…". The size test ends the loop at a lone ellipsis, even if that is
    // still too wide.
    while (text.size() > 1 && canvas.textWidth(text, font) > width - 2)
        text = text.chopped(std::min<qsizetype>(2, text.size())) + kEllipsis;
    return text;
}

QList<TScoreMark> MatchBoxScore(const QString& result) {
    QList<TScoreMark> marks;
    int k = 0, t = 0;
    for (const TDrawScoreToken& token : DrawScoreTokens(result)) {
        const int X = 12 * k + 8 * t;
        marks.push_back({X, 0, token.Games1, false});
        if (token.Type == TDrawScoreToken::Set)
            marks.push_back({X, 18, token.Games2, false});
        if (token.TieBreakSide != 0) {
            // Raised before tbX is taken, which puts the points 8 to the right of the games, and
            // kept for the sets that follow. With a tie-break in the first set only, its games are
            // at 0, its points at 8, and the next sets at 20 and 32.
            ++t;
            const int tbX = 12 * k + 8 * t;
            const QString winner = QString::number(token.WinnerPoints);
            const QString loser = QString::number(token.LoserPoints);
            const bool upperWon = token.TieBreakSide == 1;
            marks.push_back({tbX, -2, upperWon ? winner : loser, true});
            marks.push_back({tbX, 16, upperWon ? loser : winner, true});
        }
        ++k;
    }
    return marks;
}

void DrawMatch(Canvas& canvas, int x, int y, const QString& name1, const QString& name2,
               const QString& result, const QString& seed1, const QString& seed2, bool mainDraw,
               const TDrawBoxStyle& style) {
    const int w = MatchBoxWidth(x, mainDraw, style.Doubles);
    const int lf = style.LargeFonts;
    const QFont font = DrawNameFont();
    const QString upper = FitMatchBoxName(canvas, MatchBoxName(name1, seed1, x, mainDraw), font, w);
    const QString lower = FitMatchBoxName(canvas, MatchBoxName(name2, seed2, x, mainDraw), font, w);
    canvas.drawRect(cornerRect(x - 3, y - 3, x + w + 1, y + 14), style.WinCol, Qt::black);
    if (!upper.isEmpty())
        canvas.drawText(QPoint(x, y - 1 - 2 * lf), upper, font, Qt::black);
    canvas.drawRect(cornerRect(x - 3, y + 17, x + w + 1, y + 34), style.LoseCol, Qt::black);
    // Bridges the 3-pixel gap between the two rows at their right edge, where the connector to the
    // next round starts.
    canvas.drawLine(QPoint(x + w, y - 3), QPoint(x + w, y + 34), Qt::black);
    if (!lower.isEmpty())
        canvas.drawText(QPoint(x, y + 19 - 2 * lf), lower, font, Qt::black);
    // Large fonts lift the names, so both outlines are drawn once more on top of the text. Line
    // ends are inclusive: y + 13 is the last pixel row of the rectangle that cornerRect ends at y
    // + 14.
    if (lf) {
        const QPoint upperRing[] = {
            {x - 3, y - 3}, {x + w, y - 3}, {x + w, y + 13}, {x - 3, y + 13}, {x - 3, y - 3}};
        const QPoint lowerRing[] = {
            {x - 3, y + 17}, {x + w, y + 17}, {x + w, y + 33}, {x - 3, y + 33}, {x - 3, y + 17}};
        for (int i = 0; i < 4; ++i) {
            canvas.drawLine(upperRing[i], upperRing[i + 1], Qt::black);
            canvas.drawLine(lowerRing[i], lowerRing[i + 1], Qt::black);
        }
    }
    const QFont tieBreakFont = DrawTieBreakFont();
    const int x0 = x + w + 2, y0 = y - lf;
    for (const TScoreMark& mark : MatchBoxScore(result))
        canvas.drawText(QPoint(x0 + mark.Dx, y0 + mark.Dy), mark.Text,
                        mark.TieBreak ? tieBreakFont : font, mark.TieBreak ? Qt::blue : Qt::black);
}

// The extra 30 or 68 after column 0 allows for its wider boxes. Columns start at 28, 248, 438 in
// singles and at 28, 324, 552 in doubles.
int DrawColumnX(int column, bool doubles) {
    const int d = doubles ? 1 : 0;
    return 28 + 190 * column + 38 * column * d + (column > 0 ? 30 + 38 * d : 0);
}

// Puts a box midway between the two that lead to it: places 0 and 1 of column 0 are at 26 and 68,
// place 0 of column 1 at 47. The connectors count on this.
int DrawRowY(int column, int place) {
    return 21 * (1 << column) * (2 * place + 1) + 5;
}

TDrawPicture LayoutDrawPicture(const TDrawData& data, const TColorSettings& colors) {
    TDrawPicture picture;
    picture.MainDraw = !data.Qualifying;
    // Valid is still false at this point, so a draw with too few rows comes back as an invalid
    // picture.
    if (int(data.Rows.size()) < kMinDrawRows)
        return picture;
    picture.Valid = true;
    picture.FrameColor = ColorFromTColor(SurfaceColor(data.Surface, colors));
    if (data.Qualifying) {
        layoutQualifying(data, colors, picture);
        return picture;
    }
    picture.Rounds = DrawRounds(data);
    // Must be ruled out before layoutMainDraw, which shifts by R - 1 and needs at least one round.
    if (picture.Rounds == 0) {
        picture.Valid = false;
        return picture;
    }
    layoutMainDraw(data, colors, picture);
    return picture;
}

void PaintDrawPicture(const TDrawPicture& picture, Canvas& canvas, const TDrawBoxStyle& style,
                      const QString& footer) {
    // Later items cover earlier ones: the ground first, then bands and frame, the lines over them
    // and the boxes last.
    canvas.fillRect(QRect(QPoint(0, 0), picture.Size), Qt::white);
    for (const TDrawBand& band : picture.Bands)
        canvas.fillRect(band.Rect, band.Color);
    for (const QRect& rect : picture.Frame)
        canvas.fillRect(rect, picture.FrameColor);
    for (const QLine& line : picture.Lines)
        canvas.drawLine(line.p1(), line.p2(), Qt::black);
    for (const TDrawBox& box : picture.Boxes)
        DrawMatch(canvas, box.X, box.Y, box.Match.Name1, box.Match.Name2, box.Match.Result,
                  box.Match.Seed1, box.Match.Seed2, picture.MainDraw, style);
    const QFont font = DrawNameFont();
    // The footer starts 3 pixels into the bottom frame strip, 17 above the picture's lower edge.
    // One as wide as the picture or wider is left out.
    const int width = canvas.textWidth(footer, font);
    if (!footer.isEmpty() && width < picture.Size.width())
        canvas.drawText(QPoint((picture.Size.width() - width) / 2, picture.Size.height() - 17),
                        footer, font, Qt::black);
}
