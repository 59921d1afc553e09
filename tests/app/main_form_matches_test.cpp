// The main window's match list: the player view's query on the window's own
// data set, the filling of the grid and the boards, and the grid's painting.

#include "app/main_form.h"
#include "browser/main_grid.h"
#include "browser/match_query.h"
#include "core/wait_form.h"
#include "panels/display_board.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/recording_canvas.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Counts the keys a control receives.
struct KeyCounter : QObject {
    int Keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        Keys += event->type() == QEvent::KeyPress;
        return false;
    }
};

class MainFormMatches : public BrowserDbTest {
protected:
    void SetUp() override {
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << caption + u'|' + text;
            return QMessageBox::Ok;
        });
        form = std::make_unique<TMainForm>();
        form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        form->ADOConnection1.Open();
        form->TourSuffix = QStringLiteral("atp");
        form->Bookie = 1;
        form->ViewMode = 1;
        form->PlayerName = QStringLiteral("Abel Corder");
        form->MatchFilter = ResetMatchFilter(2025);
        for (int entry = 40; entry <= 46; ++entry)
            form->LangTable[size_t(entry)] = QStringLiteral("H%1").arg(entry);
        form->LangTable[1] = QStringLiteral("Error");
        form->LangTable[105] = QStringLiteral("Row failed");
        AddScoreBoards(*form);
    }
    void TearDown() override {
        form.reset();
        SetMessageBoxHandler(nullptr);
    }

    // Loads the player view's rows for the live filter and fills the grid.
    void Load() {
        form->MatchQuery();
        form->SetPlayerViewQuery(1, QStringLiteral("57"), QStringLiteral("FRA"));
        form->ADODataSet1.Open();
        form->FillMatchRows();
    }

    std::unique_ptr<TMainForm> form;
    QStringList messages;
};

TEST_F(MainFormMatches, PlayerViewFillsTheGridAndTheBoards) {
    form->SelectRow = 3;
    Load();
    TStringGrid* grid = form->Grid;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), QStringLiteral("Grid"));
    EXPECT_TRUE(grid->isVisibleTo(form.get()));
    EXPECT_EQ(grid->ColCount(), 12);
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->RowTexts(0).mid(0, 9),
              QStringList({"H40", "H41", "H42", "H43", "H44", "H45", "H46", "K1", "K2"}));
    EXPECT_EQ(
        grid->RowTexts(1),
        QStringList({"(4) Abel Corder", "(1) Bo Dane", "Paris3", "03.11.2024g", "Final", "I.hard",
                     "7-6(5) 6-7(3) 7-6(4)", "1,5", "2,6", "1", "Abel Corder", "Bo Dane"}));
    EXPECT_EQ(grid->Cells(9, 7), QStringLiteral("6"));
    EXPECT_EQ(grid->ColWidths(9), 0);
    EXPECT_EQ(grid->ColWidths(11), 0);
    // The remembered row is selected and described.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(form->IndicatorRow, 3);
    EXPECT_TRUE(form->ExcelButton->isEnabled());
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{4, 3}));
    EXPECT_EQ(form->AllBoard->Hint(), QStringLiteral("57% - 43%"));
    EXPECT_EQ(form->Set3Board->Hint(), QStringLiteral("60% - 40%"));
    EXPECT_EQ(form->Set5Board->Hint(), QString());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form->GridSearchText.isEmpty());

    // The current season's counts on request.
    form->CSImageClick();
    EXPECT_FALSE(form->ShowAllTime);
    EXPECT_EQ(form->AllBoard->Display1->Cells(), DisplayNumberCells(form->SeasonRecord[0].Won, 3));
    form->ATImageClick();
    EXPECT_EQ(form->AllBoard->Hint(), QStringLiteral("57% - 43%"));
}

TEST_F(MainFormMatches, EmptyViewKeepsOneEmptyRowAndZeroBoards) {
    Load(); // a full list first, so the empty one has something to clear
    form->MatchFilter.Round = 11;
    form->SelectRow = 5;
    Load();
    TStringGrid* grid = form->Grid;
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Row(), 1);
    for (int col = 0; col <= 8; ++col)
        EXPECT_EQ(grid->Cells(col, 1), QString()) << col;
    EXPECT_FALSE(form->ExcelButton->isEnabled());
    EXPECT_EQ(form->AllTimeRecord, TBoardRecord{});
    EXPECT_EQ(form->AllBoard->Hint(), QString());
    EXPECT_EQ(form->AllBoard->Display1->Cells(), DisplayNumberCells(0, 3));
}

TEST_F(MainFormMatches, RowOutsideTheListSelectsTheFirstAndSeasonBoardsStay) {
    form->SelectRow = 8;
    form->ShowAllTime = false;
    Load();
    EXPECT_EQ(form->Grid->Row(), 1);
    EXPECT_FALSE(form->ShowAllTime);
    // The boards show the current season's counts.
    EXPECT_EQ(form->AllBoard->Display1->Cells(),
              DisplayNumberCells(form->SeasonRecord[bpAll].Won, 3));
}

TEST_F(MainFormMatches, FailingRowShowsItsMessageOnce) {
    AddGame(1, 5, 1, 4, QStringLiteral("6-x 6-2"), Day(2024, 11, 2));
    AddGame(1, 2, 2, 4, QStringLiteral("6-1 y-2"), Day(2024, 10, 2));
    Load();
    EXPECT_EQ(messages, QStringList({"Error|Row failed", "Error|Row failed"}));
    EXPECT_EQ(form->Grid->RowCount(), 10);
    EXPECT_EQ(form->Grid->Cells(6, 2), QStringLiteral("6-x 6-2"));
}

TEST_F(MainFormMatches, LongListShowsRowsAsTheyArriveAndCancelKeepsThem) {
    db.BeginTrans();
    for (int k = 0; k < 30000; ++k)
        AddGame(1, 2 + k % 4, 1 + k % 5, 4 + k % 6, QStringLiteral("6-4 7-6(16-14)"),
                Day(2020, 1, 1) + k % 700);
    db.CommitTrans();
    form->ListProgressAfterMs = 0;
    // A probe on the event loop: it runs while the list loads, sees rows in
    // the grid before the last has come, and cancels from the wait window.
    int ticks = 0;
    int rowsBeforeTheEnd = 0;
    int keysSent = 0;
    KeyCounter keysReceived;
    bool cancelled = false;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++ticks;
        if (!form->ADODataSet1.Opening() || !form->Grid)
            return;
        rowsBeforeTheEnd = std::max(rowsBeforeTheEnd, form->Grid->RowCount() - 1);
        // Keys for the list are held until it is whole: End would start
        // moving the selection (and the row's panels) while rows still arrive.
        if (rowsBeforeTheEnd > 1 && keysSent < 3) {
            ++keysSent;
            QTest::keyClick(form->Grid, Qt::Key_End);
        }
        if (!cancelled && rowsBeforeTheEnd > 1 && WaitForm && WaitForm->isVisible() &&
            WaitForm->CancelButton->isVisible()) {
            cancelled = true;
            QTest::mouseClick(WaitForm->CancelButton, Qt::LeftButton);
        }
    });
    probe.start();
    form->CreateGrid();
    form->Grid->installEventFilter(&keysReceived);
    form->MatchQuery();
    form->SetPlayerViewQuery(1, QStringLiteral("57"), QStringLiteral("FRA"));
    form->OpenViewRows();
    form->FillMatchRows();
    probe.stop();

    EXPECT_GT(ticks, 0);
    EXPECT_GT(rowsBeforeTheEnd, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(form->ADODataSet1.Opening());
    EXPECT_FALSE(WaitForm->isVisible());
    EXPECT_FALSE(WaitForm->CancelButton->isVisible());
    // Nothing is left blocking the windows, and the next wait window is modeless.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_EQ(WaitForm->windowModality(), Qt::NonModal);
    // The rows read before the cancel are shown whole, each with its texts.
    const int rows = form->Grid->RowCount() - 1;
    EXPECT_EQ(rows, form->ADODataSet1.RecordCount());
    EXPECT_GE(rows, rowsBeforeTheEnd);
    EXPECT_GT(keysSent, 0);
    EXPECT_EQ(keysReceived.Keys, 0);
    QTest::keyClick(form->Grid, Qt::Key_End);
    EXPECT_EQ(keysReceived.Keys, 1);
    EXPECT_EQ(form->Grid->Cells(6, rows), QStringLiteral("6-4 7-6(16-14)"));
    EXPECT_EQ(form->AllTimeRecord[bpAll].Won + form->AllTimeRecord[bpAll].Lost, rows);
    EXPECT_TRUE(messages.isEmpty());

    // The next view gives the long list's memory back.
    const size_t longList = form->ADODataSet1.HeldBytes();
    form->MatchFilter.Round = 11;
    Load();
    EXPECT_LT(form->ADODataSet1.HeldBytes(), longList / 20);
    EXPECT_EQ(form->Grid->RowCount(), 2);
}

TEST_F(MainFormMatches, GridPaintsThroughTheMainWindow) {
    form->Colors.WinCol = 0x00AA00;
    form->Colors.LoseCol = 0x0000AA;
    form->Colors.CursorCol = 0x123456;
    Load();
    TStringGrid* grid = form->Grid;
    RecordingCanvas canvas;
    const QRect rect(0, 0, 100, 20);
    grid->DrawCell(canvas, 0, 1, rect, {}); // the player won in Paris
    grid->DrawCell(canvas, 1, 2, rect, {}); // and lost in Tokyo
    grid->DrawCell(canvas, 2, 1, rect, gdSelected);
    const auto fills = canvas.calls(CanvasCall::Fill);
    ASSERT_EQ(fills.size(), 3);
    EXPECT_EQ(fills[0].fill, ColorFromTColor(0x00AA00));
    EXPECT_EQ(fills[1].fill, ColorFromTColor(0x0000AA));
    ASSERT_NE(canvas.findText(QStringLiteral("Paris")), nullptr);
    const auto frames = canvas.calls(CanvasCall::Frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].pen, ColorFromTColor(0x123456));
}

TEST_F(MainFormMatches, NameCellsAreColouredByTheSideNotByTheName) {
    // Another "Abel Corder" (id 8) beat the shown one, and lost to "Abel Cordero".
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                              "(8, 'Abel Corder', 'BEL'), (9, 'Abel Cordero', 'CHI')"));
    AddGame(8, 1, 2, 4, QStringLiteral("6-3 6-3"), Day(2024, 12, 1));
    AddGame(9, 8, 2, 5, QStringLiteral("6-2 4-1 ret."), Day(2024, 12, 2));
    form->Colors.WinCol = 0x00AA00;
    form->Colors.LoseCol = 0x0000AA;
    form->Colors.RetCol = 0x0A0A0A;
    form->Colors.Pla1Col = 0x111111;
    form->Colors.Pla2Col = 0x222222;
    const auto fillOf = [&](int col, int row) {
        RecordingCanvas canvas;
        form->Grid->DrawCell(canvas, col, row, QRect(0, 0, 100, 20), {});
        return canvas.calls(CanvasCall::Fill).at(0).fill;
    };
    const auto rowOf = [&](int winner) {
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            if (form->MatchList->SideIds(row - 1).first == winner)
                return row;
        return -1;
    };
    const QColor white = ColorFromTColor(kMainGridWhite);
    // The player view of player 1: he lost to his namesake, only his cell
    // takes the colour of a loss.
    Load();
    const int lost = rowOf(8);
    ASSERT_GT(lost, 0);
    EXPECT_EQ(fillOf(0, lost), white);
    EXPECT_EQ(fillOf(1, lost), ColorFromTColor(0x0000AA));
    // The player view of player 8: his win over his namesake, and his loss by
    // retirement to a longer name that holds his.
    form->SetPlayerViewQuery(8, QString(), QStringLiteral("BEL"));
    form->ADODataSet1.Open();
    form->FillMatchRows();
    const int won = rowOf(8);
    const int retired = rowOf(9);
    ASSERT_GT(won, 0);
    ASSERT_GT(retired, 0);
    EXPECT_EQ(fillOf(0, won), ColorFromTColor(0x00AA00));
    EXPECT_EQ(fillOf(1, won), white);
    EXPECT_EQ(fillOf(0, retired), white);
    EXPECT_EQ(fillOf(1, retired), ColorFromTColor(0x0000AA));
    EXPECT_EQ(fillOf(6, retired), ColorFromTColor(0x0A0A0A));
    // A head-to-head of the two namesakes: each side its own colour.
    form->ViewMode = 3;
    form->ReferenceIds = {1};
    form->SecondSideIds = {8};
    form->H2HName1 = form->H2HName2 = QStringLiteral("Abel Corder");
    EXPECT_EQ(fillOf(0, won), ColorFromTColor(0x222222));
    EXPECT_EQ(fillOf(1, won), ColorFromTColor(0x111111));
}

TEST_F(MainFormMatches, HintShowsWhatDoesNotFitItsColumn) {
    form->RatingInHint = false;
    Load();
    TStringGrid* grid = form->Grid;
    form->show();
    grid->resize(900, 300);
    for (int col = 0; col <= 8; ++col)
        grid->SetColWidths(col, 60);
    grid->SetColWidths(2, 30); // too narrow for "Paris"
    grid->SetColWidths(6, 300);
    const auto hintAt = [&](int col, int row) {
        const QRect cell = grid->CellRect(col, row);
        form->GridMouseMove(grid, {}, cell.center().x(), cell.center().y());
        return grid->viewport()->toolTip();
    };
    EXPECT_EQ(hintAt(2, 1), QStringLiteral("Paris")); // without the category digit
    EXPECT_EQ(hintAt(6, 1), QString());               // the score fits
    grid->SetColWidths(3, 10);
    EXPECT_EQ(hintAt(3, 1), QString()); // never over the date
    grid->SetColWidths(7, 5);
    EXPECT_EQ(hintAt(7, 1), QString()); // nor over the winner's price
    grid->SetColWidths(8, 5);
    EXPECT_EQ(hintAt(8, 1), QStringLiteral("2,6"));
    EXPECT_EQ(form->GridMouseX, grid->CellRect(8, 1).center().x());
    // The same position again does nothing, not even hide the hint.
    grid->viewport()->setToolTip(QStringLiteral("kept"));
    EXPECT_EQ(hintAt(8, 1), QStringLiteral("kept"));
}

TEST_F(MainFormMatches, MatchQueryFollowsTourAndBookmaker) {
    form->TourSuffix = QStringLiteral("wta");
    form->Bookie = 2;
    form->MatchQuery();
    EXPECT_EQ(form->MatchSelect, MatchSelectText(QStringLiteral("wta"), 2));
    EXPECT_EQ(form->YearPattern(2019), QStringLiteral(" '%%.%%.2019'"));
    EXPECT_EQ(form->BuildMatchFilter(QStringLiteral("TP9"), 5, QString(), false),
              BuildMatchFilter(QStringLiteral("TP9"), 5, QString(), false));
}

TEST_F(MainFormMatches, EveryYearRangeBindsTenSeasons) {
    form->MatchFilter.DateFrom = Day(2001, 3, 1);
    form->MatchFilter.DateTo = Day(2001, 4, 1);
    form->MatchFilter.EveryYear = true;
    form->MatchQuery();
    form->SetPlayerViewQuery(1, QString(), QString());
    EXPECT_EQ(form->ADODataSet1.Parameters().Count(), 40);
    form->ADODataSet1.Open();
    // Miami 2023 lies in March of one of the last ten seasons.
    bool miami = false;
    for (form->ADODataSet1.First(); !form->ADODataSet1.Eof(); form->ADODataSet1.Next())
        miami |= form->ADODataSet1.FieldByName(QStringLiteral("id_t"))->AsInteger() == 3;
    EXPECT_TRUE(miami);
}

} // namespace
