/*
 * Turns the current row of a statistics data set into the picture of one match. ReadStatsMatch
 * copies the row into a StatsMatch, the caller adds the surface name and wraps the match with its
 * place in the list in a StatsView, and DrawStatsPicture paints that view. The other functions
 * work out colours, texts and x positions, and of them only drawCentred touches the canvas. The
 * columns, frame lines and value cells are separate formulas in the same step k, so a change to
 * one has to be matched in the others.
 */
#include "panels/stats_picture.h"

#include "core/grand_slams.h"
#include "platform/db/ado.h"
#include "platform/ui/canvas.h"

#include <QFont>

namespace {

QFont statsFont(int size, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

// A rectangle from its corners, the right and bottom edges outside it.
QRect cornerRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// Centres by the measured width: a text 100 wide on a panel of 370 starts at 135. A text wider
// than the panel gets a negative start and runs over both edges.
void drawCentred(Canvas& canvas, int width, int y, const QString& text, const QFont& font,
                 const QColor& color) {
    if (text.isEmpty())
        return;
    canvas.drawText(QPoint((width - canvas.textWidth(text, font)) / 2, y), text, font, color);
}

} // namespace

// With k 0 the cells start at 150 and 260, with k 1 at 200 and 330. A text 40 wide on side 1 at k
// 0 lands at 150 + 35 = 185.
int StatsValueLeft(int side, int largeFonts, int textWidth) {
    const int cell = side == 1 ? 150 + 50 * largeFonts : 260 + 70 * largeFonts;
    return cell + (110 - textWidth) / 2;
}

// The inner lines keep two pixels from the black divider at 260 + 60 * k. With k 0 the pairs are
// 151 and 258, or 262 and 367; with k 1 they are 191 and 318, or 322 and 447.
std::array<int, 2> StatsFrameLines(bool firstColumn, int largeFonts) {
    if (firstColumn)
        return {151 + 40 * largeFonts, 258 + 60 * largeFonts};
    return {262 + 60 * largeFonts, StatsPanelWidth(largeFonts) - 3};
}

StatsScheme StatsSchemeFor(const QString& tourName) {
    // By event: Australian Open, French Open, Wimbledon, US Open.
    static const StatsScheme slams[] = {
        {QColor(255, 153, 0), QColor(255, 204, 51), QColor(0, 153, 255)},
        {QColor(255, 204, 102), QColor(255, 255, 255), QColor(153, 51, 0)},
        {QColor(173, 194, 173), QColor(226, 240, 197), QColor(92, 133, 92)},
        {QColor(153, 153, 153), QColor(204, 204, 204), QColor(51, 51, 51)},
    };
    // The result is used directly as the index into slams, so the table has to keep the order of
    // GrandSlamEvent's numbering. A negative result means no Grand Slam.
    const int event = GrandSlamEvent(tourName);
    if (event >= 0)
        return slams[event];
    return {QColor(0, 139, 139), QColor(64, 224, 208), QColor(47, 79, 79)};
}

std::array<QString, 3> StatsCaptionLines(const StatsMatch& match) {
    const QString gap(5, u' ');
    // The tournament's date stands in when the match has none of its own.
    const QString date = match.MatchDate.isEmpty() ? match.TourDate : match.MatchDate;
    return {match.Player1 + " - " + match.Player2,
            match.Result + gap + match.RoundName + gap + date,
            match.TourName + " (" + match.SurfaceName + ")"};
}

QString StatsTimeText(const QString& matchTime) {
    if (matchTime.isEmpty())
        return QString();
    const qsizetype blank = matchTime.indexOf(u' ');
    return "Time: " + (blank < 0 ? matchTime : matchTime.mid(blank + 1));
}

QString StatsFooterText(int recordNumber, int recordCount) {
    return QStringLiteral("Match %1 of %2").arg(recordNumber).arg(recordCount);
}

std::array<QString, 2> StatsRowValues(const StatsMatch& match, const StatRowSpec& row) {
    std::array<QString, 2> values;
    // Speeds are shown only for matches that recorded the first player's fastest serve.
    if (row.Kind == StatRowKind::Speed && match.Figure("fast_1").Text.isEmpty())
        return values;
    for (int side = 1; side <= 2; ++side) {
        const QString suffix = "_" + QString::number(side);
        // The column is the row's stem plus the side: "fs" gives "fs_1" and "fs_2".
        const StatFigure won = match.Figure(row.Won + suffix);
        QString text;
        switch (row.Kind) {
        case StatRowKind::Plain:
            text = won.Text;
            break;
        case StatRowKind::Speed:
            text = won.Text + " KPH";
            break;
        case StatRowKind::Ratio:
            text = StatRatioText(won, match.Figure(row.Of + suffix));
            // DrawStatsPicture skips empty texts, so the cell stays bare; rows without HideBlank
            // show the blank ratio as it is.
            if (row.HideBlank && text == BlankStatRatio())
                text.clear();
            break;
        }
        values[size_t(side - 1)] = text;
    }
    return values;
}

// The painting order matters: the red frame lines run the full height, and the caption band and
// footer drawn after them cover their ends.
bool DrawStatsPicture(Canvas& canvas, const StatsView& view) {
    const int k = view.LargeFonts;
    const int w = StatsPanelWidth(k);
    const int h = StatsPanelHeight;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    const StatsScheme scheme = StatsSchemeFor(view.Match ? view.Match->TourName : QString());

    canvas.drawRect(cornerRect(0, 0, 150 + 40 * k, h), scheme.Left, black);
    // Starts one pixel inside the left area, whose last column is 149 + 40 * k, so the two leave
    // no gap.
    canvas.drawRect(cornerRect(149 + 40 * k, 0, w, h), scheme.Right, black);

    // The one-match panel has no player of its own, so it frames the second column.
    const bool firstColumn = view.Match && view.Match->FirstPlayerId == view.PlayerId;
    for (int x : StatsFrameLines(firstColumn, k))
        canvas.drawLine(QPoint(x, 0), QPoint(x, h), red);

    canvas.drawRect(cornerRect(0, 0, w, 40), scheme.Band, black);
    canvas.drawRect(cornerRect(0, h - 30, w, h), red, black);
    canvas.drawRect(cornerRect(140, h - 30, w - 140, h - 14), QColor(255, 255, 0), black);
    canvas.drawLine(QPoint(260 + 60 * k, 40), QPoint(260 + 60 * k, h - 30), black);
    // Thirteen lines, from 57 to 273, part the fourteen rows: row 1 has its top at 41, row 2 at 59
    // and row 14 at 275, just above the footer at 291. Another row would need another line and a
    // taller panel.
    for (int i = 0; i <= 12; ++i)
        canvas.drawLine(QPoint(0, 57 + 18 * i), QPoint(w, 57 + 18 * i), black);

    const QFont labelFont = statsFont(9, false);
    const QList<StatRowSpec>& rows = StatRows();
    for (int i = 0; i < rows.size(); ++i)
        canvas.drawText(QPoint(5, StatsRowTop(i + 1)), StatLabel(rows[i].LabelId), labelFont,
                        black);

    if (!view.Match)
        return false;
    const StatsMatch& match = *view.Match;

    const QFont captionFont = statsFont(8, true);
    const std::array<QString, 3> caption = StatsCaptionLines(match);
    drawCentred(canvas, w, 1, caption[0], captionFont, white);
    drawCentred(canvas, w, 13, caption[1], captionFont, white);
    drawCentred(canvas, w, 25, caption[2], captionFont, white);
    drawCentred(canvas, w, h - 14 - k, StatsFooterText(view.RecordNumber, view.RecordCount),
                captionFont, white);
    drawCentred(canvas, w, h - 29 - k, StatsTimeText(match.MatchTime), statsFont(8, false), black);

    const QFont valueFont = statsFont(9, false);
    for (int i = 0; i < rows.size(); ++i) {
        const std::array<QString, 2> values = StatsRowValues(match, rows[i]);
        for (int side = 1; side <= 2; ++side) {
            const QString& text = values[size_t(side - 1)];
            if (text.isEmpty())
                continue;
            const int x = StatsValueLeft(side, k, canvas.textWidth(text, valueFont));
            canvas.drawText(QPoint(x, StatsRowTop(i + 1)), text, valueFont, black);
        }
    }
    return true;
}

StatsMatch ReadStatsMatch(TCustomADODataSet& dataSet) {
    auto text = [&](const QString& name) { return dataSet.FieldByName(name)->AsString(); };
    auto integer = [&](const QString& name) {
        // The lookup stays outside the try, so a missing column still raises; only a failed
        // conversion becomes 0.
        TField* field = dataSet.FieldByName(name);
        try {
            return field->AsInteger();
        } catch (const EDatabaseError&) {
            return 0; // a figure that is not a number counts as none
        }
    };
    StatsMatch match;
    match.FirstPlayerId = integer("ID_P");
    match.Player1 = text("Player1.NAME_P");
    match.Player2 = text("Player2.NAME_P");
    match.TourName = text("name_t");
    match.SurfaceCode = integer("id_c_t");
    match.TourDate = text("date_t");
    match.MatchDate = text("date_g");
    match.Result = text("result_g");
    match.RoundName = text("name_r");
    match.MatchTime = text("mt");
    // The text is kept beside the number because an unrecorded figure and a recorded 0 can have
    // the same number.
    for (const QString& column : StatFigureColumns())
        match.Figures.insert(column, StatFigure{text(column), integer(column)});
    return match;
}
