// The main window worked with keys only: the match list takes the keys when a
// view loads, marks its focused cell, Enter does on that cell what a double
// click does, and the Menu key and Shift+F10 open the menu of the current row;
// the menu bar opens by its access keys and by F10.

#include "app/main_form.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/recording_canvas.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

class MainGridKeys : public MainWindowOnTestDb {
protected:
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        if (form && form->PopupMenu3)
            form->PopupMenu3->hide();
        MainWindowOnTestDb::TearDown();
    }

    void Show(const QString& name) {
        form->PlayerName = name;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowPlayer(true);
        // The wait window that showed while the rows were read gives the
        // activation back, as the window manager does.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->Grid, key, modifiers);
        QApplication::processEvents();
    }
    // The frames drawn inside a cell of the grid as it paints itself now.
    QList<CanvasCall> FramesIn(int col, int row) {
        RecordingCanvas canvas;
        form->Grid->PaintGrid(canvas);
        const QRect cell = form->Grid->CellRect(col, row);
        QList<CanvasCall> frames;
        for (const CanvasCall& call : canvas.calls(CanvasCall::Frame))
            if (cell.contains(call.rect) && call.rect != cell)
                frames << call;
        return frames;
    }
};

TEST_F(MainGridKeys, AViewLoadGivesTheGridTheKeysAndMarksItsFocusedCell) {
    Show(QStringLiteral("Abel Corder"));
    ASSERT_TRUE(form->Grid);
    EXPECT_EQ(QApplication::focusWidget(), form->Grid);

    // Down moves the row, Right the focused cell along it (past nothing hidden).
    Press(Qt::Key_Down);
    EXPECT_EQ(form->Grid->Row(), 2);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    const QList<CanvasCall> marks = FramesIn(2, 2);
    ASSERT_EQ(marks.size(), 2);
    // Two tones, so that one shows on the darkest and on the lightest fill.
    EXPECT_EQ(marks[0].pen, QColor(Qt::white));
    EXPECT_EQ(marks[1].pen, QColor(Qt::black));
    EXPECT_TRUE(FramesIn(0, 2).isEmpty()); // the rest of the row is only selected
    EXPECT_TRUE(FramesIn(2, 1).isEmpty());

    // Without the keys, no mark.
    form->Grid->clearFocus();
    EXPECT_TRUE(FramesIn(2, 2).isEmpty());
}

// Enter on the focused cell opens what a double click on that cell opens.
TEST_F(MainGridKeys, EnterDoesOnTheFocusedCellWhatADoubleClickDoes) {
    struct Case {
        int rights; // Right presses from the first column; -1: to the opponent's name
        int viewMode;
    } const cases[] = {
        {2, 2},  // the tournament
        {6, 3},  // the score: the two players' matches
        {-1, 1}, // the opponent's matches
    };
    const QString player = QStringLiteral("Abel Corder");
    QString lastOpponent;
    const auto opponentShown = [&] { return lastOpponent; };
    for (const Case& c : cases) {
        Show(player);
        ASSERT_EQ(QApplication::focusWidget(), form->Grid);
        Press(Qt::Key_Down);
        const QString tour = form->Grid->Cells(9, 2);
        const bool won = form->FullName(form->Grid->Cells(10, 2)) == player;
        const QString opponent = form->FullName(form->Grid->Cells(won ? 11 : 10, 2));
        const int rights = c.rights >= 0 ? c.rights : won ? 1 : 0;
        for (int i = 0; i < rights; ++i)
            Press(Qt::Key_Right);
        Press(Qt::Key_Return);
        EXPECT_EQ(form->ViewMode, c.viewMode) << c.rights;
        if (c.viewMode == 2) {
            EXPECT_EQ(QString::number(form->TourId), tour);
        } else if (c.viewMode == 1) {
            EXPECT_EQ(form->PlayerName, opponent);
            lastOpponent = opponent;
        }
        // The new view has the keys again.
        EXPECT_EQ(form->focusWidget(), form->Grid) << c.rights;
    }
    // With a view to go back to, the window leaves the arrows to the list
    // that has the keys; elsewhere they go back and forward.
    ASSERT_TRUE(form->BackButton->isVisibleTo(form.get()) && form->BackButton->isEnabled());
    int key = Qt::Key_Left;
    EXPECT_FALSE(form->FormKeyDown(key, Qt::NoModifier));
    EXPECT_EQ(form->PlayerName, opponentShown());
    form->BackButton->setFocus();
    key = Qt::Key_Left;
    EXPECT_TRUE(form->FormKeyDown(key, Qt::NoModifier));
    EXPECT_EQ(form->PlayerName, player);
}

TEST_F(MainGridKeys, MenuKeyAndShiftF10OpenTheMenuOfTheCurrentRowBelowIt) {
    Show(QStringLiteral("Abel Corder"));
    ASSERT_TRUE(form->PopupMenu3);
    const auto openWith = [&](const std::function<void()>& keys, int row) {
        form->Grid->SetRow(row);
        keys();
        QApplication::processEvents();
        ASSERT_TRUE(form->PopupMenu3->isVisible()) << row;
        // The items name the players of that row, and the first is ready for Enter.
        form->MoveToGridRecord();
        const QString winner =
            form->ADODataSet1.FieldByName(QStringLiteral("player1.name_p"))->AsString();
        EXPECT_EQ(form->A1->text(), form->LangTable[644] + u' ' + winner);
        EXPECT_EQ(form->PopupMenu3->activeAction(), form->A1);
        const QRect cell = form->Grid->CellRect(0, row);
        const QPoint below = form->Grid->viewport()->mapToGlobal(cell.bottomLeft());
        EXPECT_NEAR(form->PopupMenu3->pos().y(), below.y(), 2);
        form->PopupMenu3->hide();
    };
    // The Menu key reaches the focused widget as a context menu event from the keyboard.
    openWith(
        [&] {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(form->Grid, &menu);
        },
        3);
    openWith([&] { Press(Qt::Key_F10, Qt::ShiftModifier); }, 2);
}

// The menu bar's titles and items carry access keys made from the language's
// texts; Alt with a title's key and F10 open its menu.
TEST_F(MainGridKeys, MenuBarOpensByItsAccessKeysAndF10) {
    form->LangTable[311] = QStringLiteral("Database");
    form->LangTable[60] = QStringLiteral("About Vantero");
    form->LangTable[312] = QStringLiteral("Get the update by mail");
    form->LangTable[27] = QStringLiteral("Choose the local update folder...");
    form->LangTable[313] = QStringLiteral("Add updates from the local folder (F5)");
    form->SetMenuTexts();
    QApplication::processEvents();
    EXPECT_EQ(form->PopupMenu1->title(), QStringLiteral("&Database"));
    EXPECT_EQ(form->SystemAboutItem->text(), QStringLiteral("&About Vantero"));
    EXPECT_EQ(form->GetPopup->text(), QStringLiteral("&Get the update by mail"));
    EXPECT_EQ(form->LocalPath->text(), QStringLiteral("&Choose the local update folder..."));
    EXPECT_EQ(form->AddPopup->text(), QStringLiteral("&Add updates from the local folder (F5)"));

    QWidget* focus = form->focusWidget() ? form->focusWidget() : form.get();
    const auto opens = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        const bool open = form->PopupMenu1->isVisible() &&
                          form->menuBar()->activeAction() == form->PopupMenu1->menuAction();
        form->PopupMenu1->hide();
        QApplication::processEvents();
        return open;
    };
    EXPECT_TRUE(opens(Qt::Key_D, Qt::AltModifier));
    EXPECT_TRUE(opens(Qt::Key_F10, Qt::NoModifier));

}

} // namespace
