/*
 * Checks the drawing of the statistics picture without a database or a window. matchWith builds a
 * row from a few figures, viewOf wraps it with the panel's player, record position and font size,
 * and DrawStatsPicture draws that view on a RecordingCanvas. The tests then compare the recorded
 * rectangles, lines and texts, partly by their order, so a change in drawing order shows up here
 * as well. The last tests cover the column list and the ratio texts directly.
 */
#include "panels/stats_picture.h"
#include "tests/support/recording_canvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A shown row with the given figures; every other figure is NULL.
StatsMatch matchWith(const std::map<QString, QString>& figures, int firstPlayer = 7) {
    StatsMatch match;
    // The default 7 equals the default player of viewOf, so a plain view counts as a match won by
    // the panel's player.
    match.FirstPlayerId = firstPlayer;
    match.Player1 = "Alpha A.";
    match.Player2 = "Beta B.";
    match.TourName = "Halle";
    match.SurfaceName = "Grass";
    match.TourDate = "12.06.2023";
    match.MatchDate = "16.06.2023";
    match.Result = "6-4 7-6(5)";
    match.RoundName = "1/4";
    // Every column is entered first with an empty text, which stands for NULL, so that the loop
    // below only overwrites the figures a test cares about.
    for (const QString& column : StatFigureColumns())
        match.Figures.insert(column, {});
    // Keeps the text beside its number. An empty or non-numeric text gives 0 from toInt, so only
    // the text can tell a blank from a real zero.
    for (const auto& [column, text] : figures)
        match.Figures[column] = StatFigure{text, text.toInt()};
    return match;
}

StatsView viewOf(const StatsMatch& match, int playerId = 7, int k = 0) {
    StatsView view;
    // k is 0 for normal and 1 for large fonts, and widens the columns of the picture.
    view.LargeFonts = k;
    view.PlayerId = playerId;
    view.Match = match;
    view.RecordNumber = 3;
    view.RecordCount = 25;
    return view;
}

// Both value texts of a row (1-based) as drawn, left to right; "" for a value not drawn.
std::array<QString, 2> drawnValues(const RecordingCanvas& canvas, int row, int k = 0) {
    std::array<QString, 2> values;
    for (const CanvasCall& call : canvas.texts()) {
        // Row labels are drawn at x 5 on the same height as the values, so they are skipped by
        // that position.
        if (call.from.y() != StatsRowTop(row) || call.from.x() == 5)
            continue;
        // The divider between the two value columns stands at 260, or 320 with large fonts, and a
        // text belongs to the side where it starts. A right value so wide that it begins before
        // the divider would be counted as left; the longest one used here, with 15 characters of 7
        // pixels, fits its cell.
        const int side = call.from.x() < 260 + 60 * k ? 0 : 1;
        values[size_t(side)] = call.text;
    }
    return values;
}

TEST(StatsPicture, EmptyListDrawsFrameLinesAndLabelsOnly) {
    RecordingCanvas canvas;
    // A default view has no records. The function reports that by returning false but still draws
    // the empty form.
    EXPECT_FALSE(DrawStatsPicture(canvas, StatsView{}));

    const QList<CanvasCall> rects = canvas.calls(CanvasCall::Rect);
    ASSERT_EQ(rects.size(), 5);
    EXPECT_EQ(rects[0].rect, QRect(0, 0, 150, 321));
    EXPECT_EQ(rects[0].fill, QColor(0, 139, 139));
    // Starts on the last pixel column of the left area (149), so the two outlines share one
    // column; 149 + 221 gives the full width of 370.
    EXPECT_EQ(rects[1].rect, QRect(149, 0, 221, 321));
    EXPECT_EQ(rects[1].fill, QColor(64, 224, 208));
    EXPECT_EQ(rects[2].rect, QRect(0, 0, 370, 40));
    EXPECT_EQ(rects[2].fill, QColor(47, 79, 79));
    EXPECT_EQ(rects[3].rect, QRect(0, 291, 370, 30));
    EXPECT_EQ(rects[3].fill, QColor(255, 0, 0));
    EXPECT_EQ(rects[4].rect, QRect(140, 291, 90, 16));
    EXPECT_EQ(rects[4].fill, QColor(255, 255, 0));
    for (const CanvasCall& rect : rects)
        EXPECT_EQ(rect.pen, QColor(0, 0, 0));

    const QList<CanvasCall> lines = canvas.calls(CanvasCall::Line);
    // Two red frame lines come first, then the divider between the value columns, then the 13
    // lines that separate 14 rows. The indexes below rely on this order.
    ASSERT_EQ(lines.size(), 2 + 1 + 13);
    EXPECT_EQ(lines[0].pen, QColor(255, 0, 0));
    EXPECT_EQ(lines[2].from, QPoint(260, 40));
    EXPECT_EQ(lines[2].to, QPoint(260, 291));
    for (int i = 0; i <= 12; ++i) {
        // Rows are 18 pixels high. Row 1 has its text at 41 and its line at 57, and the last line,
        // for i = 12, is at 273, above the footer at 291.
        EXPECT_EQ(lines[3 + i].from, QPoint(0, 57 + 18 * i));
        EXPECT_EQ(lines[3 + i].to, QPoint(370, 57 + 18 * i));
    }

    const QList<CanvasCall> texts = canvas.texts();
    const QStringList labels = {"1st Serve %",
                                "Aces",
                                "Double Faults",
                                "Unforced Errors",
                                "Winning % on 1st Serve",
                                "Winning % on 2nd Serve",
                                "Winners (Includ. Service)",
                                "Break Point Conversions",
                                "Receiving Points Won",
                                "Net Approaches",
                                "Total Points Won",
                                "Fastest Serve",
                                "Average 1st Serve Speed",
                                "Average 2nd Serve Speed"};
    // Exactly 14 texts also proves that no caption, record count, time or value was drawn.
    ASSERT_EQ(texts.size(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(texts[i].text, labels[i]);
        EXPECT_EQ(texts[i].from, QPoint(5, 41 + 18 * i));
        EXPECT_EQ(texts[i].pen, QColor(0, 0, 0));
        EXPECT_EQ(texts[i].font.pointSize(), 9);
        EXPECT_FALSE(texts[i].font.bold());
    }
}

TEST(StatsPicture, GrandSlamsGetTheirColourSchemes) {
    struct Case {
        QString name;
        StatsScheme scheme;
    };
    // Cyprus Open and Citrus Open both contain "us Open", so a plain search that ignores case
    // would take them for the US Open; they must get the default colours, the same as Halle.
    const Case cases[] = {
        {"Halle", {QColor(0, 139, 139), QColor(64, 224, 208), QColor(47, 79, 79)}},
        {"Wimbledon", {QColor(173, 194, 173), QColor(226, 240, 197), QColor(92, 133, 92)}},
        {"Australian Open - Melbourne",
         {QColor(255, 153, 0), QColor(255, 204, 51), QColor(0, 153, 255)}},
        {"U.S. Open - New York",
         {QColor(153, 153, 153), QColor(204, 204, 204), QColor(51, 51, 51)}},
        {"French Open - Paris", {QColor(255, 204, 102), QColor(255, 255, 255), QColor(153, 51, 0)}},
        // The events under their other spellings, as public results name them.
        {"Roland Garros", {QColor(255, 204, 102), QColor(255, 255, 255), QColor(153, 51, 0)}},
        {"US Open", {QColor(153, 153, 153), QColor(204, 204, 204), QColor(51, 51, 51)}},
        {"Wimbledon - London", {QColor(173, 194, 173), QColor(226, 240, 197), QColor(92, 133, 92)}},
        // A spelling inside another word is another tournament.
        {"Cyprus Open - Nicosia", {QColor(0, 139, 139), QColor(64, 224, 208), QColor(47, 79, 79)}},
        {"Citrus Open - Tampa", {QColor(0, 139, 139), QColor(64, 224, 208), QColor(47, 79, 79)}},
    };
    for (const Case& c : cases) {
        StatsMatch match = matchWith({});
        match.TourName = c.name;
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawStatsPicture(canvas, viewOf(match)));
        const QList<CanvasCall> rects = canvas.calls(CanvasCall::Rect);
        // The first three rectangles are the left area, the right area and the caption band, in
        // that order.
        EXPECT_EQ(rects[0].fill, c.scheme.Left) << c.name.toStdString();
        EXPECT_EQ(rects[1].fill, c.scheme.Right) << c.name.toStdString();
        EXPECT_EQ(rects[2].fill, c.scheme.Band) << c.name.toStdString();
    }
}

TEST(StatsPicture, RowsShowFiguresRatiosAndSpeeds) {
    // Figures missing from this list stay blank, which lets one drawing cover filled, half-filled
    // and empty rows.
    const StatsMatch match = matchWith({
        {"fs_1", "45"},   {"fsof_1", "70"}, {"fs_2", "30"},  {"fsof_2", "0"},   {"aces_1", "12"},
        {"aces_2", "3"},  {"df_1", "2"},    {"ue_2", "17"},  {"w1s_1", "35"},   {"w1sof_1", "45"},
        {"bp_1", "4"},    {"bpof_1", "9"},  {"rpw_1", "25"}, {"rpwof_1", "60"}, {"na_2", "11"},
        {"naof_2", "14"}, {"tpw_1", "88"},  {"tpw_2", "71"}, {"fast_1", "221"}, {"fast_2", "205"},
        {"a1s_1", "198"}, {"a2s_2", "160"},
    });
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawStatsPicture(canvas, viewOf(match)));
    using Row = std::array<QString, 2>;
    // Percentages are cut off and not rounded: 35 of 45 is 77.8 and shows 77, 25 of 60 is 41.7 and
    // shows 41. A zero or blank total gives 0 % instead of a division by zero. Speeds keep their
    // unit even when the figure is blank, as in row 13 on the right.
    const Row expected[14] = {
        {"45 of 70 = 64 %", "30 of 0 = 0 %"},
        {"12", "3"},
        {"2", ""},
        {"", "17"},
        {"35 of 45 = 77 %", " of  = 0 %"},
        {" of  = 0 %", " of  = 0 %"},
        {"", ""},
        {"4 of 9 = 44 %", " of  = 0 %"}, // blank break points stay
        {"25 of 60 = 41 %", ""},         // blank receiving points are left out
        {"", "11 of 14 = 78 %"},         // and so are blank net approaches
        {"88", "71"},
        {"221 KPH", "205 KPH"},
        {"198 KPH", " KPH"},
        {" KPH", "160 KPH"},
    };
    for (int row = 1; row <= 14; ++row) {
        EXPECT_EQ(drawnValues(canvas, row)[0], expected[row - 1][0]) << "row " << row;
        EXPECT_EQ(drawnValues(canvas, row)[1], expected[row - 1][1]) << "row " << row;
    }
    // Values are centred in their 110-pixel cells.
    const CanvasCall* ratio = canvas.findText("45 of 70 = 64 %");
    ASSERT_NE(ratio, nullptr);
    // The recording canvas counts 7 pixels per character. Fifteen characters take 105 of the 110
    // pixels, and (110 - 105) / 2 is 2, so the text starts at 152.
    EXPECT_EQ(ratio->from, QPoint(150 + (110 - 7 * 15) / 2, 41));
    const CanvasCall* tpw = canvas.findText("71");
    ASSERT_NE(tpw, nullptr);
    EXPECT_EQ(tpw->from, QPoint(260 + (110 - 14) / 2, StatsRowTop(11)));
}

TEST(StatsPicture, SpeedRowsNeedTheFirstPlayersFastestServe) {
    // fast_1 is left blank while the other speeds are set. That one figure decides for rows 12 to
    // 14 on both sides, so even the second player's 205 is not drawn.
    const StatsMatch match =
        matchWith({{"fast_2", "205"}, {"a1s_1", "190"}, {"a1s_2", "180"}, {"a2s_2", "150"}});
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawStatsPicture(canvas, viewOf(match)));
    for (int row = 12; row <= 14; ++row) {
        EXPECT_EQ(drawnValues(canvas, row)[0], "") << row;
        EXPECT_EQ(drawnValues(canvas, row)[1], "") << row;
    }
}

TEST(StatsPicture, CaptionFooterAndTime) {
    struct Case {
        QString matchDate;
        QString matchTime;
        QString dateShown;
        QString timeShown;
    };
    // A blank match date falls back to the tournament's date, 12.06.2023. A blank time draws no
    // time line at all, and a time stored with a date in front is shown without the date.
    const Case cases[] = {
        {"16.06.2023", "01:42:10", "16.06.2023", "Time: 01:42:10"},
        {"", "", "12.06.2023", ""},
        {"16.06.2023", "30.12.1899 02:05:00", "16.06.2023", "Time: 02:05:00"},
    };
    for (const Case& c : cases) {
        StatsMatch match = matchWith({});
        match.MatchDate = c.matchDate;
        match.MatchTime = c.matchTime;
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawStatsPicture(canvas, viewOf(match)));
        EXPECT_EQ(canvas.textsAt(1), QStringList{"Alpha A. - Beta B."});
        EXPECT_EQ(canvas.textsAt(13), QStringList{"6-4 7-6(5)     1/4     " + c.dateShown});
        EXPECT_EQ(canvas.textsAt(25), QStringList{"Halle (Grass)"});
        EXPECT_EQ(canvas.textsAt(321 - 14), QStringList{"Match 3 of 25"});
        EXPECT_EQ(canvas.textsAt(321 - 29),
                  c.timeShown.isEmpty() ? QStringList() : QStringList{c.timeShown});

        const CanvasCall* title = canvas.findText("Alpha A. - Beta B.");
        ASSERT_NE(title, nullptr);
        // Eighteen characters of 7 pixels are 126 wide, so the centred title starts at (370 - 126)
        // / 2 = 122.
        EXPECT_EQ(title->from.x(), (370 - 7 * 18) / 2);
        EXPECT_EQ(title->pen, QColor(255, 255, 255));
        EXPECT_TRUE(title->font.bold());
        EXPECT_EQ(title->font.pointSize(), 8);
        if (!c.timeShown.isEmpty()) {
            const CanvasCall* time = canvas.findText(c.timeShown);
            EXPECT_EQ(time->pen, QColor(0, 0, 0));
            EXPECT_FALSE(time->font.bold());
        }
    }
}

TEST(StatsPicture, RedLinesFrameThePanelsPlayer) {
    struct Case {
        int playerId;
        int k;
        int left, right;
    };
    // The row's first player is 7: a won match frames the left values.
    const Case cases[] = {
        {7, 0, 151, 258}, {9, 0, 262, 367},
        {0, 0, 262, 367}, // the one-match panel has no player of its own
        {7, 1, 191, 318}, {9, 1, 322, 447},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawStatsPicture(canvas, viewOf(matchWith({}), c.playerId, c.k)));
        const QList<CanvasCall> lines = canvas.calls(CanvasCall::Line);
        EXPECT_EQ(lines[0].from, QPoint(c.left, 0));
        EXPECT_EQ(lines[0].to, QPoint(c.left, 321));
        EXPECT_EQ(lines[1].from, QPoint(c.right, 0));
        EXPECT_EQ(lines[0].pen, QColor(255, 0, 0));
        EXPECT_EQ(lines[1].pen, QColor(255, 0, 0));
    }
}

TEST(StatsPicture, LargeFontsWidenThePicture) {
    RecordingCanvas canvas;
    ASSERT_TRUE(
        DrawStatsPicture(canvas, viewOf(matchWith({{"aces_1", "12"}, {"aces_2", "3"}}), 7, 1)));
    const QList<CanvasCall> rects = canvas.calls(CanvasCall::Rect);
    EXPECT_EQ(rects[0].rect, QRect(0, 0, 190, 321));
    // The shared pixel column stays with large fonts: 189 + 261 is the new full width of 450.
    EXPECT_EQ(rects[1].rect, QRect(189, 0, 261, 321));
    EXPECT_EQ(rects[2].rect.width(), 450);
    EXPECT_EQ(rects[4].rect, QRect(140, 291, 170, 16));
    EXPECT_EQ(canvas.calls(CanvasCall::Line)[2].from, QPoint(320, 40));
    // The cells stay 110 pixels wide but start at 200 and 330 instead of 150 and 260. "12" starts
    // at 200 + 48 = 248, and "3" at 330 + 51 = 381, since 103 / 2 is cut off.
    EXPECT_EQ(canvas.findText("12")->from, QPoint(200 + (110 - 14) / 2, StatsRowTop(2)));
    EXPECT_EQ(canvas.findText("3")->from, QPoint(330 + (110 - 7) / 2, StatsRowTop(2)));
    // The record count sits one pixel higher than with normal fonts, at 306 instead of 307.
    EXPECT_EQ(canvas.textsAt(321 - 14 - 1), QStringList{"Match 3 of 25"});
}

TEST(StatsPicture, ValueWiderThanItsCellMovesLeft) {
    // Half of the missing space is taken from the left: (110 - 140) / 2 is -15, so 150 becomes
    // 135. At width 111 the division of -1 by 2 gives 0, and the value stays at the cell's start,
    // 260.
    EXPECT_EQ(StatsValueLeft(1, 0, 140), 135);
    EXPECT_EQ(StatsValueLeft(2, 0, 111), 260);
    EXPECT_EQ(StatsValueLeft(2, 0, 10), 310);
}

TEST(StatRow, ColumnsKeepTheirTableOrder) {
    const QStringList& columns = StatColumnNames();
    ASSERT_EQ(columns.size(), StatColumnCount);
    EXPECT_EQ(columns.mid(0, 6), QStringList({"id1", "id2", "id_t", "id_r", "fs_1", "fsof_1"}));
    // Four key columns come first, then 18 figures of the first player (4 to 21) and 18 of the
    // second (22 to 39). The receiving points of both players and mt follow after these blocks,
    // not inside them.
    EXPECT_EQ(columns[21], "a2s_1");
    EXPECT_EQ(columns[22], "fs_2");
    EXPECT_EQ(columns[39], "a2s_2");
    EXPECT_EQ(columns.mid(40), QStringList({"rpw_1", "rpwof_1", "rpw_2", "rpwof_2", "mt"}));
}

TEST(StatRow, RatioTexts) {
    EXPECT_EQ(StatRatioText({"45", 45}, {"70", 70}), "45 of 70 = 64 %");
    // A blank total leaves its place empty, hence the two spaces before the equals sign, while a
    // stored zero is written out as in the next line.
    EXPECT_EQ(StatRatioText({"45", 45}, {"", 0}), "45 of  = 0 %");
    EXPECT_EQ(StatRatioText({"3", 3}, {"0", 0}), "3 of 0 = 0 %");
    EXPECT_EQ(BlankStatRatio(), " of  = 0 %");
    EXPECT_EQ(StatLabel(39013), "Receiving Points Won");
    // A number past the last label gives an empty text instead of failing.
    EXPECT_EQ(StatLabel(39014), "");
}

} // namespace
