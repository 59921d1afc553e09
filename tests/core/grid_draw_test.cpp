/*
 * Checks how the Grand Slam, titles and match list grids are sized, coloured and painted. The look
 * functions turn a cell's text, position and selection into a TGridCellLook, and the painters turn
 * such looks into canvas calls. Most tests check the looks directly, while the painter tests use a
 * RecordingCanvas and read back the calls, their order and their coordinates. Colours come from
 * one shared set in which no two settings are equal, so a cell drawn with the wrong setting is
 * caught.
 */
#include "core/grid_draw.h"
#include "platform/ui/color.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Every colour setting different, so a wrong setting shows.
TColorSettings distinctColors() {
    TColorSettings colors;
    int value = 0x101010;
    // Counts up from 0x101010 through the field list, so a setting added to the list gets its own
    // value without a change here. The values also stay clear of black, white and the fixed
    // colours expected below.
    for (const TColorSettingField& field : ColorSettingFields())
        colors.*field.Member = value++;
    return colors;
}

const TColorSettings kColors = distinctColors();
constexpr int kWhite = 0xFFFFFF;

// One cell and its expected look: text, col and row go in, background and drawn should come out.
// The drawn text can be shorter than the cell's text.
struct LookCase {
    QString text;
    int col;
    int row;
    int background;
    QString drawn;
};

class GridDrawTest : public ::testing::Test {
protected:
    // The grids are widgets, and Qt needs an application object before a widget is built.
    void SetUp() override { TestApplication(); }
};

TEST_F(GridDrawTest, GrandSlamGridRunsFromTheCurrentYearDownTo1986) {
    TStringGrid grid;
    InitGrandSlamGrid(grid, 0, 2022);
    // One header row plus one row for each year from 2022 down to 1986: 1 + 37 = 38.
    EXPECT_EQ(grid.RowCount(), 38);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Cells(0, 1), "2022");
    EXPECT_EQ(grid.Cells(0, 37), "1986");
    EXPECT_EQ(grid.Cells(0, 0), "");
    EXPECT_EQ(grid.RowTexts(0),
              QStringList({"", "Australian Open", "Roland Garros", "Wimbledon", "US Open"}));
    EXPECT_EQ(grid.ColWidths(0), 28);
    EXPECT_EQ(grid.ColWidths(4), 72);

    // The same grid is set up again with another year and the wider layout, so the row count,
    // years and widths of the first call must all be replaced.
    InitGrandSlamGrid(grid, 1, 2026);
    EXPECT_EQ(grid.RowCount(), 42);
    EXPECT_EQ(grid.Cells(0, 1), "2026");
    EXPECT_EQ(grid.Cells(0, 41), "1986");
    // The current year sits in row 1, so 2019 is at 2026 - 2019 + 1 = 8. A year before 1986 gives
    // 0, the header row, which stands for "not in the grid".
    EXPECT_EQ(GrandSlamYearRow(2019, 2026), 8);
    EXPECT_EQ(GrandSlamYearRow(1985, 2026), 0);
    const int expected[] = {40, 101, 102, 90, 92};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.ColWidths(col), expected[col]) << col;
}

TEST_F(GridDrawTest, TitlesGridWidensItsFirstColumnWhenNoScrollBarShows) {
    TStringGrid grid;
    grid.resize(300, 150);
    grid.SetColCount(3);
    grid.SetRowCount(9);
    SizeTitlesGrid(grid, 9, 0);
    // Nine rows fit the limit of 9, so the first column takes the scroll bar's room: 300 - 125 +
    // 16 = 191.
    EXPECT_EQ(grid.ColWidths(0), 300 - 125 + 16);
    EXPECT_EQ(grid.ColWidths(1), 62);
    EXPECT_EQ(grid.ColWidths(2), 40);
    grid.SetRowCount(10);
    SizeTitlesGrid(grid, 9, 1);
    // The tenth row exceeds the limit and the column shrinks to 300 - 125 - 17 = 158, leaving room
    // for the bar.
    EXPECT_EQ(grid.ColWidths(0), 300 - 125 - 17);
    EXPECT_EQ(grid.ColWidths(1), 70);
}

TEST_F(GridDrawTest, MatchListWidthsGrowWithLargeFonts) {
    TStringGrid grid;
    grid.SetColCount(10);
    SizeMatchListGrid(grid, 0);
    const int normal[] = {140, 140, 60, 52, 40, 113, 25, 25, 25, 343};
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(grid.ColWidths(col), normal[col]) << col;
    SizeMatchListGrid(grid, 1);
    // Columns 6 to 8 stay at 25 with large fonts, while the others grow.
    const int large[] = {180, 180, 70, 64, 50, 153, 25, 25, 25, 431};
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(grid.ColWidths(col), large[col]) << col;
}

TEST_F(GridDrawTest, GrandSlamCellColours) {
    // The header cells take the surface colour of their event, so the Australian Open and the US
    // Open share HardCol. The corner, the year column and WON have fixed colours that no setting
    // changes. Robin and Bronze stay white here, although the match list colours them.
    const LookCase cases[] = {
        {"", 0, 0, 0xD1CE00, ""},
        {"Australian Open", 1, 0, kColors.HardCol, "Australian Open"},
        {"Roland Garros", 2, 0, kColors.ClayCol, "Roland Garros"},
        {"Wimbledon", 3, 0, kColors.GrassCol, "Wimbledon"},
        {"US Open", 4, 0, kColors.HardCol, "US Open"},
        {"2021", 0, 2, 0xFFFF00, "2021"},
        {"q-First", 1, 3, kColors.Q1Col, "q-First"},
        {"Qualifying", 1, 3, kColors.QCol, "Qualifying"},
        {"Fourth", 2, 3, kColors.FourthCol, "Fourth"},
        {"1/4", 3, 3, kColors.F4Col, "1/4"},
        {"1/2", 3, 3, kColors.F2Col, "1/2"},
        {"Final", 4, 3, kColors.FCol, "Final"},
        {"Robin", 4, 3, kWhite, "Robin"},
        {"Bronze", 4, 3, kWhite, "Bronze"},
        {"Pre-q", 4, 3, kWhite, "Pre-q"},
        {"Rubber 1", 4, 3, kWhite, "Rubber 1"},
        {"-", 4, 3, kWhite, "-"},
        {"WON", 1, 3, 0x3C14DC, "WON"},
    };
    for (const LookCase& c : cases) {
        const TGridCellLook look = GrandSlamCellLook(c.text, c.col, c.row, false, kColors);
        EXPECT_EQ(look.Background, c.background) << c.text.toStdString();
        // Fill is what gets painted and Background is the cell's own colour. In this look the two
        // agree.
        EXPECT_EQ(look.Fill, c.background) << c.text.toStdString();
        EXPECT_EQ(look.Text, c.drawn) << c.text.toStdString();
        EXPECT_EQ(look.Bold, c.text == "WON") << c.text.toStdString();
        // Black text would be hard to read on the dark WON colour, so that cell turns white and
        // bold.
        EXPECT_EQ(look.TextColor, c.text == "WON" ? kWhite : 0) << c.text.toStdString();
        EXPECT_FALSE(look.Frame);
    }
    EXPECT_TRUE(GrandSlamCellLook("First", 1, 3, true, kColors).Frame);
}

TEST_F(GridDrawTest, TitlesCellDropsTheLastCharacterOfTheTournamentAndColoursByDigit) {
    // The tournament column carries its category as a last character, 0 to 6, which picks the
    // colour and is cut off before drawing. The cut does not look at the character: "Cup7" loses
    // its 7 and stays white, and "Halle" without a digit becomes "Hall". Column 1 keeps its full
    // text, as the last case shows.
    const LookCase cases[] = {
        {"Halle3", 0, 1, kColors.Rang3Col, "Halle"},
        {"Basel0", 0, 1, kColors.Rang0Col, "Basel"},
        {"Paris6", 0, 1, kColors.Rang6Col, "Paris"},
        {"Cup7", 0, 1, kWhite, "Cup"},
        {"Halle", 0, 1, kWhite, "Hall"},
        {"", 0, 1, kWhite, ""},
        {"Clay", 2, 1, kColors.ClayCol, "Clay"},
        {"I.hard", 2, 1, kColors.IhardCol, "I.hard"},
        {"Acrylic", 2, 1, kColors.AcrylicCol, "Acrylic"},
        {"Clay", 1, 1, kWhite, "Clay"}, // surfaces only in their column
        {"Final", 2, 1, kWhite, "Final"},
        {"12.06.20233", 1, 1, kWhite, "12.06.20233"},
    };
    for (const LookCase& c : cases) {
        const TGridCellLook look = TitlesCellLook(c.text, c.col, false, false, kColors);
        EXPECT_EQ(look.Background, c.background) << c.text.toStdString();
        EXPECT_EQ(look.Text, c.drawn) << c.text.toStdString();
    }
}

// Column 0 holds the winner and column 1 the loser, so the same subject gets WinCol on the left
// and LoseCol on the right. The date column uses the trailing category character as the titles
// grid does: "12.03.20204" draws "12.03.2020" in Rang4Col, and an "x" in that place is cut too but
// leaves the cell white.
TEST_F(GridDrawTest, MatchListColoursTheSubjectsCellBySide) {
    // The subject's cell is told by the caller from the row's ids; the text
    // never decides, whether it holds his name, a namesake's or a longer one.
    const struct {
        QString text;
        int col;
        bool subject;
        int background;
        QString drawn;
    } cases[] = {
        {"(4) Abel Corder", 0, true, kColors.WinCol, "(4) Abel Corder"},
        {"(4) Abel Corder", 1, true, kColors.LoseCol, "(4) Abel Corder"},
        {"Abel Corder/Dario Espen", 0, true, kColors.WinCol, "Abel Corder/Dario Espen"},
        {"Dario Espen/Abel Corder", 1, true, kColors.LoseCol, "Dario Espen/Abel Corder"},
        {"A. Corder/D. Espen", 0, true, kColors.WinCol, "A. Corder/D. Espen"},
        // A pair as the subject, in its short form.
        {"(2) A. Corder/D. Espen", 1, true, kColors.LoseCol, "(2) A. Corder/D. Espen"},
        // Another player: a longer name that holds or begins with his, a
        // namesake, a pair of another, anyone else.
        {"Alan Corders", 0, false, kWhite, "Alan Corders"},
        {"Abel Corders", 1, false, kWhite, "Abel Corders"},
        {"Abel Corder", 0, false, kWhite, "Abel Corder"},
        {"Abel Corder", 1, false, kWhite, "Abel Corder"},
        {"Abel Cordero/Dario Espen", 0, false, kWhite, "Abel Cordero/Dario Espen"},
        {"A. Corders/D. Espen", 0, false, kWhite, "A. Corders/D. Espen"},
        {"Abel Corder/Dario Espenson", 1, false, kWhite, "Abel Corder/Dario Espenson"},
        {"Dario Espen", 0, false, kWhite, "Dario Espen"},
        // Only the name columns take the sides' colours.
        {"Abel Corder", 9, true, kWhite, "Abel Corder"},
        {"Hard", 4, false, kColors.HardCol, "Hard"},
        {"Carpet", 4, false, kColors.CarpetCol, "Carpet"},
        {"q-Second", 3, false, kColors.Q2Col, "q-Second"},
        {"Robin", 3, false, kColors.RobinCol, "Robin"},
        {"Bronze", 3, false, kColors.BronzeCol, "Bronze"},
        {"Final", 3, false, kColors.FCol, "Final"},
        {"Pre-q", 3, false, kWhite, "Pre-q"},
        {"12.03.20204", 2, false, kColors.Rang4Col, "12.03.2020"},
        {"12.03.2020x", 2, false, kWhite, "12.03.2020"},
        {"6-4 6-3", 5, false, kWhite, "6-4 6-3"},
    };
    for (const auto& c : cases) {
        const TGridCellLook look =
            MatchListCellLook(c.text, c.col, false, false, c.subject, kColors);
        EXPECT_EQ(look.Background, c.background) << c.text.toStdString() << " col " << c.col;
        EXPECT_EQ(look.Text, c.drawn) << c.text.toStdString();
    }
}

TEST_F(GridDrawTest, SubjectCellsAreTheNameCellsOfTheSubjectsIds) {
    // Player 2 beat his namesake 8, lost to 8, and a row the list holds no
    // ids for; the doubles subject is two pairs.
    const TMatchListRowIds rows = {{2, 8}, {8, 2}, {0, 0}};
    const struct {
        int col, row;
        QList<int> subject;
        // An id of 0 means no player, so a subject of 0 must not match the {0, 0} row. Rows and
        // columns outside the list give false instead of reading past it, and for a subject with
        // several ids one match is enough.
        bool expected;
    } cases[] = {
        {0, 0, {2}, true},  {1, 0, {2}, false}, {0, 1, {2}, false},  {1, 1, {2}, true},
        {0, 0, {8}, false}, {1, 0, {8}, true},  {2, 0, {2}, false},  {-1, 0, {2}, false},
        {0, 2, {0}, false}, {0, 3, {2}, false}, {0, -1, {2}, false}, {1, 1, {5, 2}, true},
        {0, 1, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSubjectCell(rows, c.col, c.row, c.subject), c.expected)
            << c.col << "," << c.row;
}

TEST_F(GridDrawTest, SelectionIsOutlinedAndFilledOnlyWithContrastCursor) {
    // Both cursor styles run through the same checks: the frame appears either way, while the fill
    // and text colour depend on the style.
    for (bool contr : {false, true}) {
        const TGridCellLook titles = TitlesCellLook("Grass", 2, true, contr, kColors);
        const TGridCellLook list =
            MatchListCellLook("(1) Abel Corder", 0, true, contr, true, kColors);
        // Selection leaves Background alone, so the cell's own colour is still known when
        // CursorCol covers it.
        EXPECT_EQ(titles.Background, kColors.GrassCol);
        EXPECT_EQ(list.Background, kColors.WinCol);
        EXPECT_EQ(titles.Fill, contr ? kColors.CursorCol : kColors.GrassCol);
        EXPECT_EQ(list.Fill, contr ? kColors.CursorCol : kColors.WinCol);
        EXPECT_EQ(titles.TextColor, contr ? kWhite : 0);
        EXPECT_TRUE(titles.Frame);
        EXPECT_TRUE(list.Frame);
    }
    // The contrast style must not touch cells outside the selection, even when it is switched on.
    EXPECT_FALSE(TitlesCellLook("Grass", 2, false, true, kColors).Frame);
    EXPECT_EQ(TitlesCellLook("Grass", 2, false, true, kColors).Fill, kColors.GrassCol);
}

TEST_F(GridDrawTest, GrandSlamPainterCentresTheTextInTheColumn) {
    TStringGrid grid;
    InitGrandSlamGrid(grid, 0, 2022);
    grid.SetCell(1, 5, "WON");
    // Five characters measure 35 on the recording canvas, against a column of 28, which drives the
    // centring below zero.
    grid.SetCell(0, 5, "12345"); // wider than its column
    RecordingCanvas canvas;

    const QRect won(29, 100, 86, 16);
    DrawGrandSlamCell(&grid, canvas, 1, 5, won, gdSelected, kColors);
    // An ASSERT ends the test here on a wrong count, before the indexing below could read outside
    // the list.
    ASSERT_EQ(canvas.Calls.size(), 3);
    EXPECT_EQ(canvas.Calls[0].kind, CanvasCall::Fill);
    // The colour 0x3C14DC keeps red in its lowest byte: DC is 220, 14 is 20 and 3C is 60. Reading
    // it as RGB would swap red and blue.
    EXPECT_EQ(canvas.Calls[0].fill, QColor(220, 20, 60));
    EXPECT_EQ(canvas.Calls[1].kind, CanvasCall::Frame);
    EXPECT_EQ(canvas.Calls[1].pen, ColorFromTColor(kColors.CursorCol));
    const CanvasCall& text = canvas.Calls[2];
    EXPECT_EQ(text.text, "WON");
    // WON measures 21, so the text starts at 29 + (86 - 21) / 2 = 29 + 32 = 61, two pixels below
    // the cell's top.
    EXPECT_EQ(text.from, QPoint(29 + (86 - 21) / 2, 102));
    EXPECT_EQ(text.pen, QColor(Qt::white));
    EXPECT_TRUE(text.font.bold());

    // Clears the first cell's calls, since the recorder would otherwise keep them and the count of
    // texts would be wrong.
    canvas.clear();
    DrawGrandSlamCell(&grid, canvas, 0, 5, QRect(0, 100, 28, 16), {}, kColors);
    ASSERT_EQ(canvas.texts().size(), 1);
    EXPECT_EQ(canvas.texts()[0].from.x(), -3); // (28 - 35) / 2 rounds toward zero
    EXPECT_FALSE(canvas.texts()[0].font.bold());
}

TEST_F(GridDrawTest, ListPainterDrawsABoldLookInBold) {
    TStringGrid grid;
    RecordingCanvas canvas;
    for (const bool bold : {true, false}) {
        // The look is built by hand, so this tests the painter apart from the rules that choose
        // looks.
        TGridCellLook look;
        look.Text = QStringLiteral("Ana Alpha");
        look.Bold = bold;
        canvas.clear();
        DrawGridCellLook(&grid, canvas, QRect(0, 17, 120, 16), look, kColors);
        ASSERT_EQ(canvas.texts().size(), 1);
        EXPECT_EQ(canvas.texts()[0].font.bold(), bold);
    }
}

TEST_F(GridDrawTest, ListPaintersWriteOutlineAndDrawTheRightEdge) {
    TStringGrid grid;
    grid.SetColCount(10);
    // The trailing 1 is the category, so the cell should fill with Rang1Col and draw the date
    // without it.
    grid.SetCell(2, 1, "12.03.20201");
    RecordingCanvas canvas;
    const QRect rect(281, 17, 60, 16);
    DrawMatchListCell(&grid, canvas, 2, 1, rect, gdSelected, kColors, false, false);

    // The list painter fills, writes, outlines and then draws the edge. The Grand Slam painter
    // outlines before it writes, so the two orders are pinned separately.
    ASSERT_EQ(canvas.Calls.size(), 4);
    EXPECT_EQ(canvas.Calls[0].kind, CanvasCall::Fill);
    EXPECT_EQ(canvas.Calls[0].rect, rect);
    EXPECT_EQ(canvas.Calls[0].fill, ColorFromTColor(kColors.Rang1Col));
    EXPECT_EQ(canvas.Calls[1].kind, CanvasCall::Text);
    EXPECT_EQ(canvas.Calls[1].text, "12.03.2020");
    // The text starts two pixels in from the left and top: 281 + 2 and 17 + 2. It is not centred
    // as in the Grand Slam grid.
    EXPECT_EQ(canvas.Calls[1].from, QPoint(283, 19));
    EXPECT_EQ(canvas.Calls[1].pen, QColor(Qt::black));
    EXPECT_EQ(canvas.Calls[2].kind, CanvasCall::Frame);
    EXPECT_EQ(canvas.Calls[2].rect, rect);
    EXPECT_EQ(canvas.Calls[3].kind, CanvasCall::Line);
    // The edge runs at x = 281 + 60 = 341, one pixel past the cell's last column of pixels, from
    // the top 17 down to 17 + 16 = 33. It lies outside the filled rectangle, so filling this cell
    // cannot cover it.
    EXPECT_EQ(canvas.Calls[3].from, QPoint(341, 17));
    EXPECT_EQ(canvas.Calls[3].to, QPoint(341, 33));
    // The literal does not fit a signed int, hence the cast. This colour is fixed and does not
    // come from the settings.
    EXPECT_EQ(canvas.Calls[3].pen, ColorFromTColor(int(0x8000000F)));
}

TEST_F(GridDrawTest, TitlesPainterServesAGridAsItsDrawHandler) {
    TStringGrid grid;
    grid.resize(300, 120);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    // Without fixed rows or columns, row 0 is already data and goes through the handler like the
    // rest.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetDefaultRowHeight(18);
    // Row selection marks all cells of the current row as selected, which the frame count at the
    // end relies on.
    grid.SetOptions(grid.Options() | goRowSelect);
    // The handler fills and writes the cells itself, so the grid's own drawing is turned off.
    grid.DefaultDrawing = false;
    SizeTitlesGrid(grid, 9, 0);
    grid.SetRowTexts(0, {"Halle3", "12.06.2023", "Grass"});
    grid.SetRowTexts(1, {"Basel2", "23.10.2023", "I.hard"});
    // The handler captures nothing: it gets the grid and canvas as arguments and reads kColors,
    // which outlives the grid. The final true asks for the contrast cursor.
    grid.OnDrawCell = [](TStringGrid* sender, Canvas& canvas, int col, int row, const QRect& rect,
                         TGridDrawState state) {
        DrawTitlesCell(sender, canvas, col, row, rect, state, kColors, true);
    };
    grid.show();
    grid.SetRow(1);

    RecordingCanvas canvas;
    // Paints through the grid's own path into the recorder, so the test covers the cell rectangles
    // and states the grid passes to the handler.
    grid.PaintGrid(canvas);
    const CanvasCall* halle = canvas.findText("Halle");
    // findText gives a pointer that is null when the text was not drawn, so it is checked before
    // use. Finding "Halle" also shows that the category digit was cut.
    ASSERT_NE(halle, nullptr);
    EXPECT_EQ(halle->pen, QColor(Qt::black));
    const CanvasCall* basel = canvas.findText("Basel");
    ASSERT_NE(basel, nullptr);
    EXPECT_EQ(basel->pen, QColor(Qt::white)); // the selected row, contrasted
    bool grassFilled = false;
    // Searches all fills instead of one index, so the test does not depend on the order of cells.
    // Rectangle and colour must match in the same call, which ties GrassCol to the surface cell of
    // the unselected row 0.
    for (const CanvasCall& fill : canvas.calls(CanvasCall::Fill))
        grassFilled |=
            fill.rect == grid.CellRect(2, 0) && fill.fill == ColorFromTColor(kColors.GrassCol);
    EXPECT_TRUE(grassFilled);
    EXPECT_EQ(canvas.calls(CanvasCall::Frame).size(), 3); // every cell of the selected row
}

} // namespace
