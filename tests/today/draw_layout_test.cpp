// The draw window's picture: the match box's names and score, and the bracket's
// geometry for current and past main draws and for qualifying draws, checked
// through the recording canvas and the laid-out picture.

#include "core/code_tables.h"
#include "platform/ui/color.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"
#include "tests/today/draw_fixture.h"
#include "today/draw_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Green for the upper row and red for the lower, so a test can tell the two rows of a box by their
// fill. Tests that need doubles or large fonts change their own copy.
TDrawBoxStyle singlesStyle() {
    TDrawBoxStyle style;
    style.WinCol = Qt::green;
    style.LoseCol = Qt::red;
    return style;
}

// The score marks as "dx,dy,text" with "*" after a tie-break's points.
QString marksText(const QString& result) {
    // Marks are joined in the order MatchBoxScore returns them, so the expected strings pin that
    // order as well as the offsets: both figures of a set first, then both tie-break points.
    QStringList parts;
    for (const TScoreMark& mark : MatchBoxScore(result))
        parts << QStringLiteral("%1,%2,%3%4")
                     .arg(mark.Dx)
                     .arg(mark.Dy)
                     .arg(mark.Text, mark.TieBreak ? QStringLiteral("*") : QString());
    return parts.join(u' ');
}

// Matches a box's position exactly, with no tolerance. The pointer goes into picture.Boxes, so the
// picture must be a named object that outlives it; nullptr when no box stands there.
const TDrawBox* boxAt(const TDrawPicture& picture, int x, int y) {
    for (const TDrawBox& box : picture.Boxes)
        if (box.X == x && box.Y == y)
            return &box;
    return nullptr;
}

// QLine compares its end points in order, so a line stored from the other end does not match.
// Expected lines must be written in the direction the layout draws them.
bool hasLine(const TDrawPicture& picture, QLine line) {
    return std::find(picture.Lines.begin(), picture.Lines.end(), line) != picture.Lines.end();
}

} // namespace

// At x 28 a main draw shows the seed and the full name; from x 248 on, the seed is dropped and
// first names shrink to initials. A qualifying draw keeps the full form at 248 too. A seed of "0"
// counts as none, and an empty name stays empty even with a seed.
TEST(DrawMatchBox, NamesCarrySeedsInTheFirstColumnAndShortNamesFurtherRight) {
    TestApplication();
    const struct {
        int X;
        bool MainDraw, Doubles;
        const char *Name, *Seed, *Shown;
        int Width;
    } cases[] = {
        {28, true, false, "Abel Corder", "1", "(1) Abel Corder", 124},
        {28, true, false, "Abel Corder", "WC", "(WC) Abel Corder", 124},
        {28, true, false, "Abel Corder", "0", "Abel Corder", 124},
        {28, true, false, "Abel Corder", "", "Abel Corder", 124},
        {28, true, false, "", "3", "", 124},
        {248, true, false, "Abel Bruno Corder", "1", "A. B. Corder", 94},
        {324, true, true, "Abel Corder/Bo Dane", "2", "A. Corder/B. Dane", 132},
        {28, true, true, "Abel Corder/Bo Dane", "2", "(2) Abel Corder/Bo Dane", 202},
        {248, false, false, "Abel Corder", "q", "(q) Abel Corder", 124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        RecordingCanvas canvas;
        TDrawBoxStyle style = singlesStyle();
        style.Doubles = c.Doubles;
        DrawMatch(canvas, c.X, 26, QString::fromUtf8(c.Name), QStringLiteral("Bo Dane"), QString(),
                  QLatin1StringView(c.Seed), QString(), c.MainDraw, style);
        const QList<CanvasCall> rects = canvas.calls(CanvasCall::Rect);
        ASSERT_EQ(rects.size(), 2);
        // The box is asked for at y 26 and its rows start 3 pixels up and left, 4 wider than the
        // box width, the second row 20 lower. At x 28 with width 124 that is 128 pixels from x 25.
        EXPECT_EQ(rects[0].rect, QRect(c.X - 3, 23, c.Width + 4, 17));
        EXPECT_EQ(rects[0].fill, QColor(Qt::green));
        EXPECT_EQ(rects[1].rect, QRect(c.X - 3, 43, c.Width + 4, 17));
        EXPECT_EQ(rects[1].fill, QColor(Qt::red));
        EXPECT_EQ(canvas.textsAt(25).value(0),
                  QString::fromUtf8(c.Shown).isEmpty() ? QString() : QString::fromUtf8(c.Shown));
    }
}

TEST(DrawMatchBox, LongNameEndsInTheEllipsisWithinTheBox) {
    TestApplication();
    RecordingCanvas canvas; // 7 pixels a character
    DrawMatch(canvas, 28, 26, QStringLiteral("Abelardo Bartholomew Corderoso"), QString(),
              QString(), QString(), QString(), true, singlesStyle());
    const QString shown = canvas.textsAt(25).value(0);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // The text has 2 pixels less than the box: 122 pixels hold 17 characters of 7 (119), so 16
    // letters and the ellipsis remain; an 18th character would need 126.
    EXPECT_LE(shown.size() * 7, 124 - 2);
    EXPECT_EQ(shown, QStringLiteral("Abelardo Barthol") + QChar(0x2026));
    // A name narrower than the box stays whole.
    canvas.clear();
    // 13 characters take 91 of the 122 pixels. The canvas has to be cleared first, or value(0)
    // would still be the shortened name.
    DrawMatch(canvas, 28, 26, QStringLiteral("Abel Corderos"), QString(), QString(), QString(),
              QString(), true, singlesStyle());
    EXPECT_EQ(canvas.textsAt(25).value(0), QStringLiteral("Abel Corderos"));
}

// A plain set or a word takes 12 pixels, a tie-break set 20. Only the loser's tie-break points are
// in the text; the winner's are 7, or two more than the loser's when that is higher: (5) gives 7
// and 5, (10) gives 12 and 10. Brackets after a set that is not 7-6 are ignored, a missing closing
// bracket is tolerated, and a bracketed match tie-break stands as one set with its brackets kept.
TEST(DrawMatchBox, ScoreStandsSetBesideSetWithTieBreakPoints) {
    const struct {
        const char *Result, *Marks;
    } cases[] = {
        {"7-6(5) 6-7(10) 6-4",
         "0,0,7 0,18,6 8,-2,7* 8,16,5* 20,0,6 20,18,7 28,-2,10* 28,16,12* 40,0,6 40,18,4"},
        {"6-3 2-1 ret.", "0,0,6 0,18,3 12,0,2 12,18,1 24,0,ret."},
        {"7-6 6-4(3)", "0,0,7 0,18,6 12,0,6 12,18,4"},
        {"", ""},
        {"w/o", "0,0,w/o"},
        {"6-4 3-6 [10-8]", "0,0,6 0,18,4 12,0,3 12,18,6 24,0,[10 24,18,8]"},
        {"6-4  RET 6-1", "0,0,6 0,18,4 12,0,RET 24,0,6 24,18,1"},
        {"6-7(4 6-0", "0,0,6 0,18,7 8,-2,4* 8,16,7* 20,0,6 20,18,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marksText(QLatin1StringView(c.Result)), QLatin1StringView(c.Marks)) << c.Result;
}

TEST(DrawMatchBox, ScoreStandsRightOfTheBoxAndLargeFontsLiftTheTexts) {
    TestApplication();
    RecordingCanvas canvas;
    TDrawBoxStyle style = singlesStyle();
    style.LargeFonts = 1;
    DrawMatch(canvas, 248, 47, QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane"),
              QStringLiteral("7-6(5) 6-4"), QString(), QString(), true, style);
    // Names 2 pixels and score figures 1 pixel higher; the score from x + w + 2.
    EXPECT_EQ(canvas.textsAt(47 - 1 - 2).value(0), QStringLiteral("A. Corder"));
    EXPECT_EQ(canvas.textsAt(47 + 19 - 2).value(0), QStringLiteral("B. Dane"));
    const CanvasCall* seven = canvas.findText(QStringLiteral("7"));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->from, QPoint(248 + 94 + 2, 46));
    EXPECT_EQ(seven->pen, QColor(Qt::black));
    // The list is kept in a local so that begin and end belong to the same one. Blue marks
    // tie-break points, and the first blue text is the upper row's 7.
    const QList<CanvasCall> texts = canvas.texts();
    const auto tieBreak = std::find_if(texts.begin(), texts.end(), [](const CanvasCall& call) {
        return call.pen == QColor(Qt::blue);
    });
    ASSERT_NE(tieBreak, texts.end());
    // The mark's offset is 8 right and 2 up, so it stands at 47 - 2, and the large font lifts it
    // one more pixel to 44.
    EXPECT_EQ(tieBreak->from, QPoint(248 + 94 + 2 + 8, 44));
    // Both row outlines are drawn again as lines.
    EXPECT_EQ(canvas.calls(CanvasCall::Line).size(), 1 + 8);
}

TEST(DrawBracket, TooFewRowsOrNoSizeGiveNoBracket) {
    TDrawData data = FixtureCurrentDraw(16, 4);
    // The full draw has 8 + 4 + 2 + 1 = 15 rows; seven are too few for a bracket.
    data.Rows.resize(7);
    EXPECT_FALSE(LayoutDrawPicture(data, DefaultColorSettings()).Valid);
    // Eight first-round places: a doubles draw of 16, no singles bracket.
    TDrawData doubles = FixtureCurrentDraw(16, 4, true);
    // The same eight first-round places count as four rounds in doubles and as none in singles.
    EXPECT_EQ(DrawRounds(doubles), 4);
    TDrawData singles = FixtureCurrentDraw(16, 4);
    EXPECT_EQ(DrawRounds(singles), 0);
    EXPECT_FALSE(LayoutDrawPicture(singles, DefaultColorSettings()).Valid);
    const struct { int Highest, Rounds; } current[] = {{15, 5}, {16, 5}, {31, 6}, {63, 7}, {12, 4}};
    for (const auto& c : current) {
        TDrawData sized = FixtureCurrentDraw(16, 4);
        // The front row belongs to the first round and the other places go no higher than 8, so
        // this one number sets the highest place. It need not be a full power of two: 15 gives
        // five rounds just as 16 does.
        sized.Rows.front().Draw = c.Highest;
        EXPECT_EQ(DrawRounds(sized), c.Rounds) << c.Highest;
    }
    const struct { int Matches, Rounds; } past[] = {{94, 7}, {93, 6}, {10, 0}, {16, 5}};
    for (const auto& c : past) {
        TDrawData sized = FixturePastDraw(128, 7);
        // Past rows carry no place, so here only the number of rows differs. They run latest round
        // first, so the cut takes first-round matches before others: 94 rows keep all 63 later
        // matches and 31 of the 64 first-round ones.
        sized.Rows.resize(size_t(c.Matches));
        EXPECT_EQ(DrawRounds(sized), c.Rounds) << c.Matches;
    }
}

TEST(DrawBracket, CurrentDrawOf32StandsInItsRoundBandsWithConnectors) {
    const TColorSettings colors = DefaultColorSettings();
    const TDrawPicture picture = LayoutDrawPicture(FixtureCurrentDraw(32, 5), colors);
    ASSERT_TRUE(picture.Valid);
    EXPECT_EQ(picture.Rounds, 5);
    EXPECT_EQ(picture.Size, QSize(190 * 5 + 70, 21 * 32 + 41));
    ASSERT_EQ(picture.Bands.size(), 5u);
    // QRect built from two points includes both, so the first band is 220 pixels wide, from 20 to
    // 239. The later bands are 190 wide, and right() is the last pixel inside, hence the - 1 for
    // the fifth.
    EXPECT_EQ(picture.Bands[0].Rect, QRect(QPoint(20, 20), QPoint(239, 692)));
    EXPECT_EQ(picture.Bands[1].Rect.left(), 240);
    EXPECT_EQ(picture.Bands[4].Rect.right(), 240 + 190 * 4 - 1);
    EXPECT_EQ(picture.Boxes.size(), 31u);
    // Every round's first and last box: first round, second round, 1/4, 1/2, final.
    const QPoint places[] = {{28, 26},  {28, 42 * 16 - 16}, {248, 47},  {248, 84 * 8 - 37},
                             {438, 89}, {628, 173},         {628, 509}, {818, 341}};
    for (const QPoint& p : places)
        EXPECT_NE(boxAt(picture, p.x(), p.y()), nullptr) << p.x() << "," << p.y();
    EXPECT_EQ(boxAt(picture, 28, 26)->Match.Name1, FixtureName(1));
    // The first pair's lines meet between the rows of the next box, with a tick
    // at the upper one's end.
    EXPECT_TRUE(hasLine(picture, QLine(152, 41, 239, 41)));
    // The first box ends at 28 + 124 = 152 and its line leaves 15 below its y of 26, at 41. The
    // second box's leaves at 83, and both turn at the band's last pixel, 239, to meet at 62.
    EXPECT_TRUE(hasLine(picture, QLine(239, 41, 239, 62)));
    EXPECT_TRUE(hasLine(picture, QLine(239, 62, 245, 62)));
    EXPECT_TRUE(hasLine(picture, QLine(245, 60, 245, 64)));
    EXPECT_TRUE(hasLine(picture, QLine(239, 83, 239, 62)));
    // Open places are empty rows; the final has no connector.
    EXPECT_TRUE(boxAt(picture, 818, 341)->Match.Name1.isEmpty());
    // 818 is the left edge of the final's boxes, so a connector leaving the final would have to
    // start at or beyond it.
    for (const QLine& line : picture.Lines)
        EXPECT_LT(line.x1(), 818);

    TestApplication();
    RecordingCanvas canvas;
    PaintDrawPicture(picture, canvas, singlesStyle(), QStringLiteral("Footer"));
    // Rows of the open rounds still carry the placeholder's id, and the id must not bring its name
    // into the picture.
    EXPECT_EQ(canvas.findText(QStringLiteral("TBA")), nullptr);
    EXPECT_NE(canvas.findText(QStringLiteral("(1) ") + FixtureName(1)), nullptr);
    const CanvasCall* footer = canvas.findText(QStringLiteral("Footer"));
    ASSERT_NE(footer, nullptr);
    // Six characters of 7 pixels make the footer 42 wide, centred in the picture's 1020; 713 is
    // the picture's height.
    EXPECT_EQ(footer->from, QPoint((1020 - 42) / 2, 713 - 17));
    const QList<CanvasCall> fills = canvas.calls(CanvasCall::Fill);
    // These indices depend on the painting order: fill 1 has the first round's colour and, after
    // five bands, fill 6 that of surface 2, which the fixture sets.
    EXPECT_EQ(fills[1].fill, ColorFromTColor(colors.FirstCol));
    EXPECT_EQ(fills[6].fill, ColorFromTColor(SurfaceColor(2, colors)));
}

// A draw of 32 uses the round codes 4, 5, 9, 10 and 12. Codes 8 and 11 belong to no column, so the
// two added rows must not add boxes to the 31.
TEST(DrawBracket, RoundsOutsideAKnockOutDrawAreLeftOut) {
    TDrawData data = FixtureCurrentDraw(32, 5);
    TDrawRow robin = data.Rows.front();
    robin.Round = 8;
    TDrawRow bronze = data.Rows.front();
    bronze.Round = 11;
    data.Rows.push_back(robin);
    data.Rows.push_back(bronze);
    EXPECT_EQ(LayoutDrawPicture(data, DefaultColorSettings()).Boxes.size(), 31u);
}

// The 60 pixels leave room for the score beside the box; the fixture's longest scores start their
// last set 40 pixels in.
TEST(DrawBracket, DoublesDrawOf128KeepsItsColumnsApart) {
    const TDrawPicture picture =
        LayoutDrawPicture(FixtureCurrentDraw(128, 7, true), DefaultColorSettings());
    ASSERT_EQ(picture.Rounds, 7);
    EXPECT_EQ(picture.Boxes.size(), 127u);
    // Each column's boxes and scores end before the next column begins.
    for (int c = 0; c + 1 < 7; ++c)
        EXPECT_LT(DrawColumnX(c, true) + MatchBoxWidth(DrawColumnX(c, true), true, true) + 60,
                  DrawColumnX(c + 1, true))
            << c;
    // The last column has no neighbour to run into, so its boxes are held against the picture's
    // edge instead.
    for (const TDrawBox& box : picture.Boxes)
        EXPECT_LT(box.X + MatchBoxWidth(box.X, true, true), picture.Size.width());
}

TEST(DrawBracket, PastDrawOf128IsRebuiltFromItsFinalByIds) {
    const TDrawData data = FixturePastDraw(128, 7);
    const TDrawPicture picture = LayoutDrawPicture(data, DefaultColorSettings());
    ASSERT_EQ(picture.Rounds, 7);
    EXPECT_EQ(picture.Size, QSize(190 * 7 + 70, 21 * 128 + 41));
    EXPECT_EQ(picture.Boxes.size(), 127u);
    const TDrawBox* final = boxAt(picture, 190 * 7 - 132, 21 * 64 + 5);
    ASSERT_NE(final, nullptr);
    // Past rows are sorted latest round first with the winner in Id1, so the front row is the
    // final and names the champion.
    EXPECT_EQ(final->Match.Id1, data.Rows.front().Id1);
    // Every box shows its winner above, who appears in a box of the next round.
    for (const TDrawBox& box : picture.Boxes) {
        // All 127 matches are in the data, so an empty name or a bye here would mean that the way
        // back from the final lost a player.
        EXPECT_FALSE(box.Match.Name1.isEmpty());
        EXPECT_NE(box.Match.Result, QStringLiteral("bye"));
    }
    // Players 3 and 5 share a name: the second-round box of player 5 (first
    // round 5 d. 6) is followed by id.
    const auto columns = RebuildPastMainDraw(data, 7);
    EXPECT_EQ(columns[0][2].Id1, 5);
    EXPECT_EQ(columns[0][2].Id2, 6);
    EXPECT_EQ(columns[0][1].Id1, 3);
    // Elbows run into the row where the winner stands in the next round.
    EXPECT_TRUE(hasLine(picture, QLine(152, 41, 239, 41)));
    // The next box stands at y 47, its rows covering 44 to 60 and 64 to 80. The upper match's line
    // ends in the first row at 53 and the lower one's in the second at 71, where a current draw
    // joins both at 62.
    EXPECT_TRUE(hasLine(picture, QLine(239, 41, 239, 53)));
    EXPECT_TRUE(hasLine(picture, QLine(239, 53, 245, 53)));
    EXPECT_TRUE(hasLine(picture, QLine(239, 71, 245, 71)));
}

TEST(DrawBracket, PastFirstRoundPlayerWithoutAMatchHasABye) {
    TDrawData data = FixturePastDraw(32, 5);
    // Player 1's first-round match (1 d. 2) is missing.
    data.Rows.erase(
        std::remove_if(data.Rows.begin(), data.Rows.end(),
                       [](const TDrawRow& row) { return row.Round == 4 && row.Id1 == 1; }),
        data.Rows.end());
    // With that row gone, player 1 is known only from the second round, and the name and seed of
    // the bye come from there.
    const auto columns = RebuildPastMainDraw(data, 5);
    EXPECT_EQ(columns[0][0].Name1, FixtureName(1));
    EXPECT_EQ(columns[0][0].Seed1, QStringLiteral("1"));
    EXPECT_TRUE(columns[0][0].Name2.isEmpty());
    EXPECT_EQ(columns[0][0].Result, QStringLiteral("bye"));
    // A later match that is missing leaves its branch empty.
    data.Rows.erase(std::remove_if(data.Rows.begin(), data.Rows.end(),
                                   [](const TDrawRow& row) { return row.Round == 9; }),
                    data.Rows.end());
    // Player 1's second-round row is still in the data, yet its box is empty: the rebuild works
    // back from the final and cannot get past the missing round 9. The first column still says bye
    // at the end of that branch.
    const auto gaps = RebuildPastMainDraw(data, 5);
    EXPECT_TRUE(gaps[2][0].Name1.isEmpty());
    EXPECT_TRUE(gaps[1][0].Name1.isEmpty());
    EXPECT_EQ(gaps[0][0].Result, QStringLiteral("bye"));
}

TEST(DrawBracket, QualifyingDrawsTakeTheirRoundsInColumns) {
    const TColorSettings colors = DefaultColorSettings();
    TDrawData current = FixtureCurrentDraw(128, 3);
    current.Qualifying = true;
    for (TDrawRow& row : current.Rows) // rounds 9, 10, 12 become 1, 2, 3
        row.Round = row.Round == 9 ? 1 : row.Round == 10 ? 2 : 3;
    // A round-0 row is in no column.
    TDrawRow early = current.Rows.front();
    // Placed at the front, so the layout cannot take its first row for a first-round match.
    early.Round = 0;
    current.Rows.insert(current.Rows.begin(), early);
    const TDrawPicture picture = LayoutDrawPicture(current, colors);
    ASSERT_TRUE(picture.Valid);
    // Three columns of 220 pixels and 20 on each side; unlike the main draw, the later columns are
    // not narrower, so the boxes start at 28, 248 and 468.
    EXPECT_EQ(picture.Size, QSize(660 + 40, 42 * 64 + 21 + 20));
    ASSERT_EQ(picture.Bands.size(), 3u);
    EXPECT_EQ(picture.Bands[2].Color, ColorFromTColor(colors.QCol));
    EXPECT_EQ(picture.Boxes.size(), 64u + 32u + 16u);
    EXPECT_NE(boxAt(picture, 28, 26), nullptr);
    EXPECT_NE(boxAt(picture, 248, 47), nullptr);
    EXPECT_NE(boxAt(picture, 468, 89), nullptr);
    EXPECT_TRUE(hasLine(picture, QLine(153, 41, 239, 41)));
    EXPECT_TRUE(hasLine(picture, QLine(239, 62, 245, 62)));
    // The second column's connector leaves at 248 + 125, one pixel further from the box's x than
    // in a main draw, and ends at its band's last pixel, 20 + 440 - 1.
    EXPECT_TRUE(hasLine(picture, QLine(373, 62, 459, 62)));

    // The past draw: from its last round, winners above, second round found by id.
    const TDrawData past = FixturePastDraw(128, 3, true);
    const TDrawPicture rebuilt = LayoutDrawPicture(past, colors);
    EXPECT_EQ(rebuilt.Boxes.size(), 64u + 32u + 16u);
    const TDrawBox* last = boxAt(rebuilt, 468, 89);
    ASSERT_NE(last, nullptr);
    // The fixture's stable sort keeps match order within a round, so the front row is the last
    // round's first match and belongs in the top box.
    EXPECT_EQ(last->Match.Id1, past.Rows.front().Id1);
    // The fixture's rows do carry seeds for ids 1 to 9; the rebuilt qualifying draw leaves them
    // out.
    for (const TDrawBox& box : rebuilt.Boxes)
        EXPECT_TRUE(box.Match.Seed1.isEmpty() && box.Match.Seed2.isEmpty());
    // Without the second round the last round stands in the second column.
    TDrawData noSecond = past;
    noSecond.Rows.erase(std::remove_if(noSecond.Rows.begin(), noSecond.Rows.end(),
                                       [](const TDrawRow& row) { return row.Round == 2; }),
                        noSecond.Rows.end());
    const TDrawPicture two = LayoutDrawPicture(noSecond, colors);
    EXPECT_EQ(two.Bands.size(), 2u);
    EXPECT_NE(boxAt(two, 248, 47), nullptr);
}
