/*
 * Checks a TStringGrid from outside, through its setters, its handlers and Qt events sent to it.
 * The fixture builds a new grid of 300 by 200 pixels for each of its tests, so no cell text, size
 * or selection passes from one test to the next. Geometry is read back through CellRect and
 * MouseToCell, and drawing through a RecordingCanvas that keeps the calls made on it, or through a
 * grabbed image where pixels matter. Inside a test the steps build on each other: the current
 * cell, the scroll position and the event log carry over to the next check.
 */
#include "platform/ui/color.h"
#include "platform/ui/string_grid.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown grid without frame or scroll bars, so its drawing area is its size.
class StringGridTest : public ::testing::Test {
protected:
    // The application object comes first, because Qt cannot build a widget without one. The frame
    // and scroll bars go before the resize, and the tests count on the drawing area being 300 by
    // 200: the strip right of cells that end at x 82, for example, is expected to be 218 wide.
    void SetUp() override {
        TestApplication();
        grid = std::make_unique<TStringGrid>();
        grid->setObjectName("Grid");
        grid->setFrameStyle(QFrame::NoFrame);
        grid->SetScrollBars(ssNone);
        grid->resize(300, 200);
        grid->show();
    }

    // Records every OnSelectCell and OnClick as text, with the row the grid
    // reported at that moment.
    void recordEvents() {
        // Row() is read inside the handler, so the text shows whether the grid asked before or
        // after it moved.
        grid->OnSelectCell = [this](TStringGrid* sender, int col, int row, bool& canSelect) {
            events << QString("select %1,%2 from row %3").arg(col).arg(row).arg(sender->Row());
            // The answer goes back through the reference; a row listed in refused is turned down.
            canSelect = !refused.contains(row);
        };
        grid->OnClick = [this](TStringGrid* sender) {
            events << QString("click row %1").arg(sender->Row());
        };
    }

    std::unique_ptr<TStringGrid> grid;
    // The log of recordEvents in the order of the calls; tests clear it between steps to look at
    // one move alone.
    QStringList events;
    // Rows that the OnSelectCell handler of recordEvents turns down. It is read at each call, so a
    // test can add rows after recordEvents.
    QList<int> refused;
};

// The other tests work out pixels from these defaults. A column of 64 and a row of 24 each take
// one more pixel for their line, so column 1 starts at x 65 and row 1 at y 25.
TEST_F(StringGridTest, StartsWithTheClassicLayout) {
    EXPECT_EQ(grid->objectName(), "Grid");
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->ColWidths(3), 64);
    EXPECT_EQ(grid->RowHeights(3), 24);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->DefaultDrawing);
}

TEST_F(StringGridTest, CellsKeepTheirTextsUntilTheGridShrinksPastThem) {
    grid->SetCell(2, 3, "Clay");
    // The grid has 5 rows here, so row 40 lies outside it. The text must be kept all the same, for
    // callers that fill cells before they set the count.
    grid->SetCell(1, 40, "written before the rows exist");
    EXPECT_EQ(grid->Cells(2, 3), "Clay");
    EXPECT_EQ(grid->Cells(4, 4), "");
    // An index below zero reads as an empty text and does not fail.
    EXPECT_EQ(grid->Cells(-1, 0), "");
    EXPECT_EQ(grid->Cells(1, 40), "written before the rows exist");

    grid->SetRowCount(50);
    EXPECT_EQ(grid->Cells(1, 40), "written before the rows exist");

    // Row 40 and row 3 both lie past the new count of 3, and column 2 past the new count of 2.
    // Growing again afterwards tells a text that was dropped from one that was merely out of
    // range.
    grid->SetRowCount(3);
    grid->SetColCount(2);
    grid->SetRowCount(50);
    grid->SetColCount(5);
    EXPECT_EQ(grid->Cells(1, 40), "");
    EXPECT_EQ(grid->Cells(2, 3), "");

    grid->SetRowTexts(1, {"a", "b"});
    // The row is read back at the full column count of 5, with empty texts for the cells that the
    // shorter list did not reach.
    EXPECT_EQ(grid->RowTexts(1), QStringList({"a", "b", "", "", ""}));
    grid->ClearCells();
    EXPECT_EQ(grid->Cells(0, 1), "");
}

// Counts the paint events of the grid's drawing area.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the drawing area, so counting does not stop the painting.
        return false;
    }
};

TEST_F(StringGridTest, RowListsAreWrittenAsOneChangeAndRepaintOnlyWhenTextsChange) {
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetCell(2, 2, "kept");
    // Paints still waiting from showing and filling the grid are done before the counter is
    // attached; otherwise they would be counted with the change under test.
    QApplication::processEvents();
    PaintCounter counter;
    grid->viewport()->installEventFilter(&counter);

    // The lists go to rows 1 to 3. The second one is shorter than the three columns, so cell 2,2
    // must keep its text, while the empty texts of the third are written as they stand.
    const QList<QStringList> rows = {{"a", "b", "c"}, {"d", "e"}, {"", "", ""}};
    grid->SetRowsTexts(1, rows);
    QApplication::processEvents();
    // Three changed rows end in a single paint.
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(grid->RowTexts(1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(grid->RowTexts(2), QStringList({"d", "e", "kept"}));
    EXPECT_EQ(grid->RowTexts(3), QStringList({"", "", ""}));

    // The same texts again change nothing, so nothing repaints.
    grid->SetRowsTexts(1, rows);
    // The short list matches columns 0 and 1 and leaves "kept" alone, so this too counts as no
    // change.
    grid->SetRowTexts(2, {"d", "e"});
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // The counter is a local that goes before the grid does, so it is detached first.
    grid->viewport()->removeEventFilter(&counter);
}

// The fixed count is held to at most one less than the total. With one row left that is 0, so the
// fixed row gives way, and asking for 5 fixed rows still gives 0. A column count of 0 is raised to
// 1.
TEST_F(StringGridTest, CountsKeepOneRowAndColumnThatIsNotFixed) {
    grid->SetFixedRows(1);
    grid->SetRowCount(1);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0);
    grid->SetColCount(0);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    grid->SetFixedRows(5);
    EXPECT_EQ(grid->FixedRows(), 0);
}

TEST_F(StringGridTest, DefaultsResetEveryWidthAndHeight) {
    grid->SetColWidths(2, 10);
    grid->SetRowHeights(2, 40);
    // A new default overwrites heights set one by one, here 40 by 16, but leaves the column widths
    // alone. Callers must therefore set the default first and the exceptions after it.
    grid->SetDefaultRowHeight(16);
    EXPECT_EQ(grid->RowHeights(2), 16);
    EXPECT_EQ(grid->ColWidths(2), 10);
    grid->SetDefaultColWidth(50);
    EXPECT_EQ(grid->ColWidths(2), 50);
    grid->SetColCount(7);
    // Columns added later start with the current default, not with the 64 the grid began with.
    EXPECT_EQ(grid->ColWidths(6), 50);
}

TEST_F(StringGridTest, CellRectanglesLeaveRoomForGridLinesAndSkipHiddenColumns) {
    grid->SetColCount(4);
    grid->SetColWidths(0, 30);
    grid->SetColWidths(1, 0); // hidden
    grid->SetColWidths(2, 50);
    grid->SetDefaultRowHeight(16);
    grid->SetRowHeights(0, 20);

    EXPECT_EQ(grid->CellRect(0, 0), QRect(0, 0, 30, 20));
    // Column 0 covers x 0 to 29 and its line x 30. The hidden column 1 takes neither width nor a
    // line, so column 2 starts at 31.
    EXPECT_EQ(grid->CellRect(2, 0), QRect(31, 0, 50, 20));
    // Column 2 ends at x 80 with its line at 81, which puts column 3 at 82. Down the side, row 0
    // takes 20 + 1 and row 1 takes 16 + 1, so row 2 starts at y 38.
    EXPECT_EQ(grid->CellRect(3, 2), QRect(82, 38, 64, 16));
    EXPECT_TRUE(grid->CellRect(1, 1).isEmpty());

    struct {
        QPoint point;
        int col, row;
    } const cases[] = {
        {{0, 0}, 0, 0},      {{30, 5}, 0, 0},    // a cell's grid line belongs to it
        {{31, 21}, 2, 1},    {{81, 37}, 2, 1},   //
        {{82, 38}, 3, 2},    {{299, 5}, -1, -1}, // right of the last column
        {{10, 199}, -1, -1}, {{-1, 5}, -1, -1},  // below the last row, left of the grid
    };
    // A miss in one direction clears both results: at 299,5 the y lies in row 0, yet the row comes
    // back as -1 too.
    for (const auto& c : cases) {
        int col = 0, row = 0;
        grid->MouseToCell(c.point.x(), c.point.y(), col, row);
        EXPECT_EQ(col, c.col) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(row, c.row) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(StringGridTest, MovingTheCurrentRowAsksSelectCellThenClicks) {
    recordEvents();
    grid->SetRow(3);
    // The question comes while the grid is still on row 1, the click once it is on row 3. Handlers
    // that read Row() depend on this order.
    EXPECT_EQ(events, QStringList({"select 1,3 from row 1", "click row 3"}));
    EXPECT_EQ(grid->Row(), 3);

    events.clear();
    grid->SetRow(3); // already there
    EXPECT_TRUE(events.isEmpty());

    refused << 4;
    grid->SetRow(4);
    // A refused move is asked about but brings no click, and the current row stays.
    EXPECT_EQ(events, QStringList({"select 1,4 from row 3"}));
    EXPECT_EQ(grid->Row(), 3);

    events.clear();
    // Row 0 is fixed and row 9 is past the 5 rows. Neither gets as far as OnSelectCell, so a
    // handler need not expect such rows.
    grid->SetRow(0); // a fixed row is never current
    grid->SetRow(9);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(StringGridTest, RowSelectionSpansTheRowAndKeepsTheFirstColumn) {
    grid->SetOptions(grid->Options() | goRowSelect);
    // Under goRowSelect the column cannot be moved; it stays on the first one that is not fixed.
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 1);
    grid->SetRow(2);
    // The order is left, top, right, bottom: row 2 from column 1 to the last column, 4.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 2}));

    grid->SetOptions(grid->Options() & ~TGridOptions(goRowSelect));
    grid->SetCol(3);
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 2, 3, 2}));
    grid->SetSelection({2, 4, 2, 4});
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(StringGridTest, SettingFixedRowsMovesTheCurrentCellToTheFirstFreeCell) {
    grid->SetRowCount(10);
    grid->SetRow(6);
    // Row 6 would still be a valid row, but changing the fixed counts starts the current cell
    // afresh at the first free one.
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->TopRow(), 0);
}

TEST_F(StringGridTest, DrawHandlerGetsEveryShownCellWithItsRectangleAndState) {
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(18);
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->SetRow(2);
    grid->SetCell(1, 2, "Hard");
    struct Drawn {
        int col, row;
        QRect rect;
        TGridDrawState state;
        QString text;
    };
    QList<Drawn> drawn;
    grid->OnDrawCell = [&](TStringGrid* sender, Canvas&, int col, int row, const QRect& rect,
                           TGridDrawState state) {
        drawn.append({col, row, rect, state, sender->Cells(col, row)});
    };
    // Without the keyboard focus no cell may carry gdFocused, which the loop below checks.
    grid->clearFocus();
    RecordingCanvas canvas;
    grid->PaintGrid(canvas);

    ASSERT_EQ(drawn.size(), 12);
    EXPECT_EQ(drawn[0].rect, QRect(0, 0, 40, 18));
    EXPECT_EQ(drawn[0].state, TGridDrawState(gdFixed));
    // Cells arrive row by row, so column 1 of row 2 in a grid of 3 columns is entry 2 * 3 + 1 = 7.
    // The reference points into the list, so nothing may repaint the grid while it is in use: the
    // handler would append.
    const Drawn& cell = drawn[2 * 3 + 1];
    EXPECT_EQ(cell.col, 1);
    EXPECT_EQ(cell.row, 2);
    // One column before it gives x 40 + 1 = 41, and two rows above it give y 2 * (18 + 1) = 38.
    EXPECT_EQ(cell.rect, QRect(41, 38, 40, 18));
    EXPECT_EQ(cell.text, "Hard");
    for (const Drawn& d : drawn) {
        const bool fixed = d.col == 0 || d.row == 0;
        EXPECT_EQ(d.state.testFlag(gdFixed), fixed) << d.col << "," << d.row;
        EXPECT_EQ(d.state.testFlag(gdSelected), !fixed && d.row == 2) << d.col << "," << d.row;
        EXPECT_FALSE(d.state.testFlag(gdFocused)); // the grid has no keyboard focus
    }

    grid->activateWindow();
    grid->setFocus();
    QApplication::processEvents();
    // Whether the window gets the focus depends on the platform, so these checks run only when it
    // did. The whole row is selected, but just one cell of it is focused.
    if (grid->hasFocus()) {
        EXPECT_EQ(grid->CellState(1, 2), gdSelected | gdFocused);
        EXPECT_EQ(grid->CellState(2, 2), TGridDrawState(gdSelected));
    }
}

// With a whole-row selection, Left and Right move the focused cell along the
// row (past hidden columns, into view), and the focused cell is marked after
// the owner's drawing, in two tones, only while the grid has the keys.
TEST_F(StringGridTest, RowSelectKeysMoveTheFocusedCellWhichIsMarkedOverTheOwnersDrawing) {
    grid->SetColCount(6);
    grid->SetRowCount(5);
    // The default width has to be set before column 2 is hidden, because it resets the width of
    // every column.
    grid->SetDefaultColWidth(60);
    grid->SetColWidths(2, 0); // a column that carries data only
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->DefaultDrawing = false;
    grid->OnDrawCell = [](TStringGrid*, Canvas& canvas, int, int, const QRect& rect,
                          TGridDrawState) { canvas.fillRect(rect, Qt::darkBlue); };
    grid->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    ASSERT_TRUE(grid->hasFocus());

    // Draws one cell on a fresh canvas and looks for the two frames of the mark, white and then
    // black. The black one is set in by 2 pixels on each side: 60 by 18 becomes 56 by 14 at 2,2.
    // The handler only fills, so it adds no frames.
    const auto marked = [&](int col, int row) {
        RecordingCanvas canvas;
        grid->DrawCell(canvas, col, row, QRect(0, 0, 60, 18), grid->CellState(col, row));
        const QList<CanvasCall> frames = canvas.calls(CanvasCall::Frame);
        return frames.size() == 2 && frames[0].pen == QColor(Qt::white) &&
               frames[1].pen == QColor(Qt::black) && frames[1].rect == QRect(2, 2, 56, 14);
    };
    // Each key starts from where the one before it left the grid. With 61 pixels a column and
    // column 2 hidden, column 5 would cover x 244 to 303 and so pass the edge at 300. Scrolling
    // column 1 away, to a LeftCol of 2, brings it into view, and going back to column 4 needs no
    // scrolling.
    struct {
        Qt::Key key;
        int focusCol, row, leftCol;
    } const cases[] = {
        {Qt::Key_Right, 3, 1, 1}, // column 2 is hidden
        {Qt::Key_Down, 3, 2, 1},  // the row moves, the focused cell stays in its column
        {Qt::Key_Right, 4, 2, 1}, {Qt::Key_Right, 5, 2, 2}, // scrolled into view
        {Qt::Key_Right, 5, 2, 2},                           // the last column
        {Qt::Key_Left, 4, 2, 2},
    };
    for (const auto& c : cases) {
        QTest::keyClick(grid.get(), c.key);
        EXPECT_EQ(grid->FocusCol(), c.focusCol) << c.key;
        EXPECT_EQ(grid->Row(), c.row) << c.key;
        EXPECT_EQ(grid->LeftCol(), c.leftCol) << c.key;
        EXPECT_EQ(grid->Col(), 1) << c.key; // a whole-row selection keeps its column
        EXPECT_TRUE(marked(c.focusCol, c.row)) << c.key;
        // Column 1 is still Col(), so this tells the focused cell apart from the current column.
        EXPECT_FALSE(marked(1, c.row)) << c.key;
    }
    // A click focuses the clicked cell of the row it selects.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 3).center());
    EXPECT_EQ(grid->FocusCol(), 3);
    EXPECT_EQ(grid->Row(), 3);
    grid->clearFocus();
    EXPECT_FALSE(marked(3, 3));
}

// The grid's menu opens by a right click where it was clicked, and by the Menu
// key (a context menu event from the keyboard) and Shift+F10 below the focused
// cell, on its first item; the window hears first, and how it was asked.
TEST_F(StringGridTest, MenuKeyShiftF10AndRightClickOpenTheGridsMenu) {
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() | goRowSelect);
    QMenu menu;
    // The hidden entry stands before the others, so the item made active has to be the first
    // visible one, not simply the first in the list.
    QAction* hidden = menu.addAction("hidden");
    hidden->setVisible(false);
    QAction* first = menu.addAction("first");
    menu.addAction("second");
    grid->PopupMenu = &menu;
    QList<bool> asked;
    grid->OnContextPopup = [&](TStringGrid*, bool fromKeyboard) { asked << fromKeyboard; };
    grid->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    grid->SetRow(3);

    // Row selection keeps the focused cell in column 1, so the menu belongs under cell 1,3. The
    // checks allow 2 pixels, as bottomLeft is still the last line inside the cell.
    const QPoint below = grid->viewport()->mapToGlobal(grid->CellRect(1, 3).bottomLeft());
    // The event carries no useful position, so the grid has to find the place from its focused
    // cell.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(grid.get(), &menuKey);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.activeAction(), first);
    EXPECT_NEAR(menu.pos().y(), below.y(), 2);
    // The menu is hidden after each step, so that finding it visible again proves that the next
    // request opened it.
    menu.hide();

    QTest::keyClick(grid.get(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.activeAction(), first);
    menu.hide();

    const QPoint at = grid->CellRect(2, 1).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    // The mouse event goes to the drawing area, where a real click lands, while the keyboard one
    // went to the grid itself. No item is active after it, unlike with the keys.
    QApplication::sendEvent(grid->viewport(), &click);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.activeAction(), nullptr);
    EXPECT_NEAR(menu.pos().y(), grid->viewport()->mapToGlobal(at).y(), 2);
    menu.hide();
    EXPECT_EQ(asked, (QList<bool>{true, true, false}));

    // A grid without a menu lets F10 go on to the window.
    grid->PopupMenu = nullptr;
    // The event is built by hand because its accepted flag is read afterwards. Key events start
    // out accepted, so false means that the key was passed on.
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(grid.get(), &f10);
    EXPECT_FALSE(f10.isAccepted());
}

TEST_F(StringGridTest, DefaultDrawingFillsAndWritesBeforeTheHandler) {
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetCell(1, 1, "Final");
    grid->clearFocus();
    grid->OnDrawCell = [](TStringGrid*, Canvas& canvas, int, int, const QRect& rect,
                          TGridDrawState) { canvas.frameRect(rect, Qt::red); };

    RecordingCanvas canvas;
    grid->DrawCell(canvas, 1, 1, grid->CellRect(1, 1), grid->CellState(1, 1));
    // The order matters to handlers: the fill and the text, set in by 2 pixels from the corner,
    // are there before the handler draws, so it can draw over them.
    ASSERT_EQ(canvas.Calls.size(), 3);
    EXPECT_EQ(canvas.Calls[0].kind, CanvasCall::Fill);
    EXPECT_EQ(canvas.Calls[1].kind, CanvasCall::Text);
    EXPECT_EQ(canvas.Calls[1].text, "Final");
    EXPECT_EQ(canvas.Calls[1].from, grid->CellRect(1, 1).topLeft() + QPoint(2, 2));
    EXPECT_EQ(canvas.Calls[2].kind, CanvasCall::Frame);

    // With default drawing off the handler's frame is the only call left, so the handler has to
    // fill the cell and write its text itself.
    grid->DefaultDrawing = false;
    canvas.clear();
    grid->DrawCell(canvas, 1, 1, grid->CellRect(1, 1), grid->CellState(1, 1));
    ASSERT_EQ(canvas.Calls.size(), 1);
    EXPECT_EQ(canvas.Calls[0].kind, CanvasCall::Frame);
}

TEST_F(StringGridTest, ScreenPaintingClipsEachCellToItsRectangleAndLines) {
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(20);
    grid->OnDrawCell = [](TStringGrid*, Canvas& canvas, int col, int row, const QRect& rect,
                          TGridDrawState) {
        if (col == 0 && row == 0)
            canvas.fillRect(rect.adjusted(0, 0, 30, 30), Qt::red); // spills over its neighbours
    };
    // Grabbing paints the grid through its real paint event. Cell 0,0 covers 40 by 20 pixels and
    // its lines lie at x 40 and y 20, so the red fill of 70 by 50 may reach pixel 40,20 but not
    // 45,5 in the next column or 5,25 in the next row.
    const QImage image = grid->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(39, 19), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(40, 20), QColor(Qt::red)); // its own grid lines
    EXPECT_NE(image.pixelColor(45, 5), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(5, 25), QColor(Qt::red));
}

TEST_F(StringGridTest, PaintingLeavesCellsToThemselvesAndFillsTheRest) {
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(20);
    // Default drawing is off and no handler is set, so the cells add no fills and the six counted
    // below come from the grid alone.
    grid->DefaultDrawing = false;
    RecordingCanvas canvas;
    grid->PaintGrid(canvas);
    const QList<CanvasCall> fills = canvas.calls(CanvasCall::Fill);
    // The empty area right of and below the cells, then two row and two column lines.
    ASSERT_EQ(fills.size(), 6);
    // Two columns of 41 end at x 82 and two rows of 21 at y 42. The right strip takes the full
    // height and the lower one only the 82 pixels under the cells, so the two do not overlap.
    EXPECT_EQ(fills[0].rect, QRect(82, 0, 218, 200));
    EXPECT_EQ(fills[1].rect, QRect(0, 42, 82, 158));
    EXPECT_EQ(fills[2].rect, QRect(0, 20, 82, 1));
    EXPECT_EQ(fills[4].rect, QRect(40, 0, 1, 42));
}

TEST_F(StringGridTest, MovingBelowTheShownRowsScrollsThem) {
    grid->SetDefaultRowHeight(19); // 20 pixels a row with its line: the header and 9 rows
    grid->SetRowCount(30);
    EXPECT_EQ(grid->VisibleRowCount(), 9);
    grid->SetRow(15);
    // Nine rows fit below the header, so with row 15 as the last one shown the top row is 15 - 9 +
    // 1 = 7.
    EXPECT_EQ(grid->TopRow(), 7);
    EXPECT_FALSE(grid->CellRect(1, 15).isEmpty());
    EXPECT_TRUE(grid->CellRect(1, 6).isEmpty());
    EXPECT_EQ(grid->CellRect(1, 0), QRect(65, 0, 64, 19)); // the header stays
    grid->SetRow(3);
    // Row 3 lies above the shown rows, so the grid scrolls just far enough to make it the top one.
    EXPECT_EQ(grid->TopRow(), 3);
    grid->SetTopRow(100);
    // The top row is held to 30 - 9 = 21.
    EXPECT_EQ(grid->TopRow(), 21); // the last rows fill the area

    grid->SetRowCount(200000); // long lists jump to their end at once
    grid->SetRow(199999);
    // The same rule at the end of a long list: 200000 - 9 = 199991.
    EXPECT_EQ(grid->TopRow(), 199991);
}

TEST_F(StringGridTest, ScrollBarFollowsTheTopRow) {
    grid->SetScrollBars(ssVertical);
    grid->SetRowCount(60);
    QApplication::processEvents();
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    grid->SetRow(40);
    // The bar counts in rows, not pixels. The link works both ways: moving the row sets the bar,
    // and setting the bar moves the top row.
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->TopRow());
    grid->verticalScrollBar()->setValue(5);
    EXPECT_EQ(grid->TopRow(), 5);
}

TEST_F(StringGridTest, ClickSelectsTheCellUnderThePointerButNotAFixedOne) {
    recordEvents();
    QList<QPoint> downs;
    grid->OnMouseDown = [&](TStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        downs << QPoint(x, y);
    };
    const QPoint inCell = grid->CellRect(2, 3).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, inCell);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(events, QStringList({"select 2,3 from row 1", "click row 3"}));
    // The handler gets the position in the drawing area, the same one that CellRect works in.
    EXPECT_EQ(downs, QList<QPoint>({inCell}));

    events.clear();
    // A left click on the header and a right click on a free cell both leave the selection alone,
    // without even asking OnSelectCell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 0).center());
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->CellRect(1, 1).center());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(StringGridTest, DoubleClickAndMouseMoveReachTheirHandlers) {
    int doubleClicks = 0;
    QList<QPoint> moves;
    grid->OnDblClick = [&](TStringGrid*) { ++doubleClicks; };
    grid->OnMouseMove = [&](TStringGrid*, Qt::KeyboardModifiers, int x, int y) {
        moves << QPoint(x, y);
    };
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 2).center());
    EXPECT_EQ(doubleClicks, 1);
    QTest::mouseMove(grid->viewport(), QPoint(70, 30));
    // The number of moves reported is left open; what counts is that the last one has the right
    // position.
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), QPoint(70, 30));
}

TEST_F(StringGridTest, KeysMoveTheCurrentCellAndLeaveOthersToTheWindow) {
    grid->SetRowCount(20);
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->setFocus();
    // Each key starts from the row the one before it reached. Home stops at row 1 because row 0 is
    // fixed, and Down on the last row stays there. Rows of 25 pixels leave 7 below the header, so
    // Page Down goes from 1 to 8.
    struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } const cases[] = {
        {Qt::Key_Down, {}, 2},  {Qt::Key_Down, {}, 3},
        {Qt::Key_Up, {}, 2},    {Qt::Key_End, {}, 19},
        {Qt::Key_Down, {}, 19}, {Qt::Key_Home, {}, 1},
        {Qt::Key_Up, {}, 1},    {Qt::Key_PageDown, {}, 1 + grid->VisibleRowCount()},
    };
    for (const auto& c : cases) {
        QTest::keyClick(grid.get(), c.key, c.modifiers);
        EXPECT_EQ(grid->Row(), c.row) << c.key;
    }

    // A key the grid has no use for must stay unaccepted, so that the window can still act on it.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(grid.get(), &letter);
    EXPECT_FALSE(letter.isAccepted());

    // The handler gets the key by reference and before the grid acts on it; setting it to 0
    // swallows it, and the row stays.
    grid->OnKeyDown = [](TStringGrid*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = 0;
    };
    const int row = grid->Row();
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), row);
}

TEST_F(StringGridTest, ColumnsAreWidenedByDraggingTheirLineInTheFixedRows) {
    grid->SetOptions(grid->Options() | goColSizing);
    // Column 1 covers x 65 to 128, so its line lies at 129.
    const int line = grid->CellRect(1, 0).right() + 1;
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(line, 5));
    // The move is built by hand so that it names the left button as held, as in a drag. The 20
    // pixels are added to the width: 64 + 20 = 84.
    QMouseEvent drag(QEvent::MouseMove, QPointF(line + 20, 5), QPointF(line + 20, 5), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drag);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(line + 20, 5));
    EXPECT_EQ(grid->ColWidths(1), 84);

    // The same line among the other rows selects instead.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(line - 10, 60));
    EXPECT_EQ(grid->ColWidths(1), 84);
    // Rows take 25 pixels with their line, so y 60 falls in row 2, which starts at y 50.
    EXPECT_EQ(grid->Row(), 2);
}

// Columns fit the texts their cells draw: the draw handler's marker dropped,
// its bold font measured; a hidden row does not count and no column narrows.
TEST_F(StringGridTest, ColumnsFitTheTextsTheirCellsDraw) {
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetColWidths(0, 20);
    grid->SetColWidths(1, 20);
    grid->SetColWidths(2, 300);
    QFont bold = grid->font();
    bold.setBold(true);
    grid->OnDrawCell = [&](TStringGrid* g, Canvas& canvas, int col, int row, const QRect& rect,
                           TGridDrawState) {
        canvas.fillRect(rect, Qt::white);
        QString text = g->Cells(col, row);
        // Cells without a text reach the handler too; chopping an empty text leaves it empty, so
        // no check is needed.
        text.chop(1); // the last character is a marker
        canvas.drawText(rect.topLeft() + QPoint(2, 2), text, row == 1 ? bold : g->font(),
                        Qt::black);
    };
    grid->SetCell(0, 1, QStringLiteral("Núñez-Álvarez#"));
    grid->SetCell(0, 2, QStringLiteral("Ann#"));
    grid->SetCell(1, 1, QStringLiteral("x#"));
    grid->SetCell(1, 3, QStringLiteral("A much longer hidden text#"));
    grid->SetRowHeights(3, 0);
    grid->SetCell(2, 1, QStringLiteral("short#"));
    // The widths follow what the handler draws, not the stored texts: the marker must not count,
    // and the font is the one passed to drawText, bold in row 1 and the grid's own elsewhere.
    grid->FitColsToTexts({0, 1, 2});
    // The text starts 2 pixels into the cell and 4 are left free after it. The long name in row 1
    // decides, not the shorter one below it.
    EXPECT_EQ(grid->ColWidths(0),
              2 + QFontMetrics(bold).horizontalAdvance(QStringLiteral("Núñez-Álvarez")) + 4);
    EXPECT_EQ(grid->ColWidths(1), 20); // "x" fits; the hidden row's text is not shown
    EXPECT_EQ(grid->ColWidths(2), 300);
}

} // namespace

// The grid's own cells are white and its fixed cells the light face, as the
// windows' black texts on them expect: their texts read on any palette.
TEST(StringGridColours, CellsReadOnTheirFillsUnderADarkPalette) {
    TestApplication();
    // Declared before the grid, so the palette is in place when the grid is made and outlives it.
    const DarkPalette dark;
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    const struct {
        int Col, Row;
        QColor Fill;
    } cases[] = {{1, 1, Qt::white}, {0, 0, QColor(0xF0, 0xF0, 0xF0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Col);
        grid.SetCell(c.Col, c.Row, QStringLiteral("6-4 6-3"));
        RecordingCanvas canvas;
        grid.DrawCell(canvas, c.Col, c.Row, grid.CellRect(c.Col, c.Row),
                      c.Row == 0 ? gdFixed : TGridDrawState());
        const CanvasCall* text = canvas.findText(QStringLiteral("6-4 6-3"));
        ASSERT_TRUE(text);
        // Taking the first entry with value() does not crash if nothing was filled.
        const QColor fill = canvas.calls(CanvasCall::Fill).value(0).fill;
        EXPECT_EQ(fill, c.Fill);
        // This is the grid's own text colour; black is checked apart from it, since handlers may
        // write in black on the same fill.
        EXPECT_GE(ContrastRatio(text->pen, fill), ReadableContrast);
        EXPECT_GE(ContrastRatio(Qt::black, fill), ReadableContrast);
    }
}
