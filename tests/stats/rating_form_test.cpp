#include "stats/rating_form.h"
#include "tests/stats/stats_window_fixture.h"
#include "tests/support/keyboard_check.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

class RatingFormTest : public StatsWindowTest {
protected:
    // The window after its first load.
    std::unique_ptr<TRatingForm> open() {
        auto form = std::make_unique<TRatingForm>(nullptr);
        form->Timer1->stop();
        form->Timer1Timer();
        return form;
    }
    static QString week(const TRatingForm& form) {
        return form.DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    template <class W> static W* child(QWidget* form, const char* name) {
        W* w = form->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QAbstractButton* button) { button->click(); }
};

} // namespace

int FillIndex(const ExcelWorksheet& sheet, int row, int col);

TEST_F(RatingFormTest, OpensOnTheLatestWeekWithItsMovesAndChanges) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("T560 ATP"));
    EXPECT_EQ(week(*form), QStringLiteral("22.01.2024"));
    EXPECT_TRUE(form->Grid->isVisibleTo(form.get()));
    EXPECT_EQ(form->Grid->RowCount(), 17);
    EXPECT_EQ(form->Grid->RowTexts(2), (QStringList{"2", "Player 16", "FRA", "1845", "+14", "5"}));
    EXPECT_EQ(form->Grid->Cells(4, 15), QStringLiteral("?"));
    EXPECT_EQ(form->NewGrid->RowTexts(1), (QStringList{"15", "Player 17", "ESP", "1835"}));
    EXPECT_EQ(form->NewGrid->RowCount(), 6); // five rows at least
    EXPECT_EQ(form->OutGrid->RowTexts(1), (QStringList{"15", "Player 15", "ESP", "1850"}));
    EXPECT_EQ(form->UpGrid->RowTexts(1)[3], QStringLiteral("+14"));
    EXPECT_EQ(form->DownGrid->RowTexts(1)[3], QStringLiteral("-13"));
    EXPECT_EQ(form->ChampGrid->Cells(0, 4), QStringLiteral("2"));
    EXPECT_EQ(form->MoneyGrid->Cells(2, 1), QStringLiteral("N/A"));
}

TEST_F(RatingFormTest, WeekButtonsStepOverGapsAndStopAtBothEnds) {
    auto form = open();
    const char* const back[] = {"08.01.2024", "01.01.2024", "01.01.2024"};
    for (const char* expected : back) {
        click(form->SpeedButton3);
        EXPECT_EQ(week(*form), QLatin1String(expected));
    }
    // The earliest week has nothing to compare with.
    EXPECT_FALSE(form->PreviousDate);
    EXPECT_EQ(form->Grid->Cells(4, 1), QString());
    EXPECT_EQ(form->NewGrid->Cells(1, 1), QString());
    const char* const forward[] = {"08.01.2024", "22.01.2024", "22.01.2024"};
    for (const char* expected : forward) {
        click(form->SpeedButton4);
        EXPECT_EQ(week(*form), QLatin1String(expected));
    }
    // A Wednesday of the week without a ranking shows the week before.
    form->DateTimePicker1->setDate(QDate(2024, 1, 17));
    form->DateTimePicker1CloseUp();
    EXPECT_EQ(week(*form), QStringLiteral("08.01.2024"));
    EXPECT_EQ(form->Grid->Cells(4, 2), QStringLiteral("0"));
}

// A day clicked in the calendar pop-up loads its week at once: the Monday of
// that week, or the latest earlier Monday with a ranking.
TEST_F(RatingFormTest, DayClickedInTheCalendarLoadsItsWeek) {
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QDateEdit* picker = form->DateTimePicker1;
    QStyleOptionComboBox frame;
    frame.initFrom(picker);
    frame.editable = true;
    frame.subControls = QStyle::SC_All;
    const QRect arrow = picker->style()->subControlRect(QStyle::CC_ComboBox, &frame,
                                                        QStyle::SC_ComboBoxArrow, picker);
    const struct {
        int day;
        const char* week;
        const char* movement; // the second row's movement column
    } picks[] = {{17, "08.01.2024", "0"}, {3, "01.01.2024", ""}, {24, "22.01.2024", "+14"}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.day);
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.center());
        QCalendarWidget* calendar = picker->calendarWidget();
        ASSERT_TRUE(calendar);
        QWidget* popup = calendar->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        auto* days = calendar->findChild<QTableView*>();
        ASSERT_TRUE(days);
        // The page shows January 2024; days of the months around it fill the
        // first and the last rows.
        QModelIndex cell;
        const QAbstractItemModel* model = days->model();
        for (int row = 1; row < model->rowCount() && !cell.isValid(); ++row)
            for (int col = 0; col < model->columnCount(); ++col)
                if (model->index(row, col).data().toString() == QString::number(pick.day) &&
                    !(pick.day > 20 && row < 3) && !(pick.day < 8 && row > 3)) {
                    cell = model->index(row, col);
                    break;
                }
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
        QApplication::processEvents();
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(week(*form), QLatin1String(pick.week));
        EXPECT_EQ(form->Grid->Cells(4, 2), QLatin1String(pick.movement));
    }
}

// Closing the window while its date box holds the focus and shows a week not
// yet loaded: the box's "editing finished" comes while the window is taken
// down, and nothing of the window runs from it any more.
TEST_F(RatingFormTest, ClosingWithTheDateBoxFocusedRunsNoLoad) {
    auto form = open();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->DateTimePicker1->setFocus();
    ASSERT_TRUE(form->DateTimePicker1->hasFocus());
    form->DateTimePicker1->setDate(QDate(2024, 1, 3));
    bool closing = false;
    int asked = 0;
    statsServices().TourSuffix = [&] {
        asked += closing ? 1 : 0;
        return tour;
    };
    closing = true;
    form.reset();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RatingFormTest, DoublesDisableTheWeekAndSinglesComeBack) {
    auto form = open();
    click(form->SpeedButton3);
    click(form->DoublesRadioButton);
    EXPECT_EQ(form->Grid->ColCount(), 5);
    EXPECT_EQ(form->Grid->RowCount(), 4); // every ranked team, no empty padding
    EXPECT_EQ(form->Grid->RowTexts(1), (QStringList{"1", "Player 02", "FRA", "700", "2"}));
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    EXPECT_FALSE(form->SpeedButton4->isEnabled());
    EXPECT_FALSE(form->DateTimePicker1->isVisibleTo(form.get()));
    click(form->SinglesRadioButton);
    EXPECT_EQ(form->Grid->ColCount(), 6);
    EXPECT_EQ(week(*form), QStringLiteral("08.01.2024"));
    EXPECT_EQ(form->Grid->Cells(1, 16), QStringLiteral("Player 16"));
}

TEST_F(RatingFormTest, SearchSelectsTheNameInEveryListAndClearGoesBackToTheTop) {
    // Surface points for the surface list: hard for players 3 and 1.
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=50 where id_p=3"));
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=40 where id_p=1"));
    auto form = open();
    QTest::keyClicks(form->Edit1, QStringLiteral("AYER 01"));
    EXPECT_EQ(form->Grid->Row(), 1);
    EXPECT_EQ(form->SurGrid->Row(), 2);
    EXPECT_EQ(form->MoneyGrid->Row(), 2);
    EXPECT_EQ(form->ChampGrid->Row(), 1);
    form->Edit1->setText(QStringLiteral("player 16"));
    EXPECT_EQ(form->Grid->Row(), 2);
    EXPECT_EQ(form->MoneyGrid->Row(), 2); // no match keeps the selection
    click(form->SpeedButton1);
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(form->Grid->Row(), 1);
}

TEST_F(RatingFormTest, DoubleClickHandsThePlayerToTheMainWindowAndCloses) {
    auto form = open();
    form->show();
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The head row does nothing.
    form->OutGrid->SetRow(1);
    const QRect head = form->OutGrid->CellRect(1, 0);
    QTest::mouseDClick(form->OutGrid->viewport(), Qt::LeftButton, {}, head.center());
    EXPECT_TRUE(shownPlayers.isEmpty());
    const QRect cell = form->OutGrid->CellRect(1, 1);
    QTest::mouseClick(form->OutGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(form->OutGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(shownPlayers, QStringList{"Player 15"});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Two players of one name in every list: a double click hands over the id of
// the row's player, so the main window opens that one and not the first of
// the name.
TEST_F(RatingFormTest, DoubleClickHandsOverTheRowsPlayerWhereTwoShareAName) {
    // Players 16 (climbs) and 17 (new) share the name; so do 19 and 20, unranked,
    // in the titles, prize-money, surface and doubles lists, the second of the
    // name ahead of the first.
    db.Execute(QStringLiteral("update players_atp set name_p='Sam Lee' where id_p in (16, 17)"));
    db.Execute(QStringLiteral("update players_atp set ch_p=4, prize_p=2000, hardpoint_p=50, "
                              "dr_p=4 where id_p=20"));
    db.Execute(QStringLiteral("update players_atp set ch_p=2, prize_p=100, hardpoint_p=10 "
                              "where id_p=19"));
    const auto idsOfSamLee = [this](TRatingForm& form, TStringGrid* grid, int nameCol) {
        QList<int> ids;
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->Cells(nameCol, row) == u"Sam Lee") {
                shownIds.clear();
                grid->SetRow(row);
                form.GridDblClick(grid);
                ids << (shownIds.size() == 1 ? shownIds.front() : -1);
            }
        return ids;
    };
    auto form = open();
    const struct {
        const char* Grid;
        TStringGrid* TRatingForm::*Member;
        int NameCol;
        QList<int> Ids;
    } lists[] = {
        {"Grid", &TRatingForm::Grid, 1, {16, 17}},
        {"NewGrid", &TRatingForm::NewGrid, 1, {17}},
        {"UpGrid", &TRatingForm::UpGrid, 1, {16}},
        {"ChampGrid", &TRatingForm::ChampGrid, 1, {20, 19}},
        {"MoneyGrid", &TRatingForm::MoneyGrid, 1, {20, 19}},
        {"SurGrid", &TRatingForm::SurGrid, 2, {20, 19}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Grid);
        EXPECT_EQ(idsOfSamLee(*form, (*form).*list.Member, list.NameCol), list.Ids);
    }
    // The doubles ranking, and the week before, whose lists hold other rows.
    click(form->DoublesRadioButton);
    EXPECT_EQ(idsOfSamLee(*form, form->Grid, 1), QList<int>{20});
    click(form->SinglesRadioButton);
    click(form->SpeedButton3);
    EXPECT_EQ(idsOfSamLee(*form, form->Grid, 1), QList<int>{16});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RatingFormTest, AnEmptyRankingOpensWithAPlainMessage) {
    db.Execute(QStringLiteral("delete from ratings_atp"));
    auto form = open();
    EXPECT_EQ(form->Label4->text(), QStringLiteral("T1327"));
    EXPECT_FALSE(form->Grid->isVisibleTo(form.get()));
    click(form->SpeedButton3);
    click(form->SpeedButton4);
    EXPECT_EQ(form->MoneyGrid->RowCount(), 4); // the other lists still show
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RatingFormTest, TheSurfaceRatingIsComputedStoredAndListed) {
    db.Execute(
        QStringLiteral("insert into points (id_pnt, win_pnt, fin_pnt) values (1, 250, 150)"));
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, id_c_t, rating_t) values "
                              "(100, 'T', 2, 1)"));
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (5, 2, 100, 12, '6-1 6-1')"));
    auto form = open();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    form->ComboBox1->setCurrentIndex(1); // clay
    EXPECT_EQ(form->SurGrid->Cells(2, 1), QString());
    click(form->Button1);
    EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Button2->isVisibleTo(form.get()));
    EXPECT_EQ(form->SurGrid->RowTexts(1),
              (QStringList{"1", "5", "Player 05", "ESP", "250", "1950", "1"}));
    EXPECT_EQ(form->SurGrid->RowTexts(2)[4], QStringLiteral("150"));
    EXPECT_TRUE(messages.isEmpty());

    // A stop keeps what was stored and says so.
    db.Execute(QStringLiteral("update games_atp set id1_g=7"));
    statsServices().SetWaitProgress = [&](int, int) { click(form->Button2); };
    click(form->Button1);
    EXPECT_EQ(messages, QStringList{"T1318"});
    EXPECT_EQ(form->SurGrid->Cells(2, 1), QStringLiteral("Player 05"));
}

// The bar shows with none done before the matches are read, and the stop
// button is heard there: nothing is read or stored, and the window says so.
TEST_F(RatingFormTest, TheRatingsBarStartsAtNoneDoneAndStopsThere) {
    db.Execute(QStringLiteral("update players_atp set claypoint_p=30, claytour_p=1 where id_p=4"));
    auto form = open();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    form->ComboBox1->setCurrentIndex(1); // clay
    QList<std::pair<int, int>> shown;
    statsServices().SetWaitProgress = [&](int maximum, int position) {
        shown.append({maximum, position});
        if (shown.size() == 1) {
            EXPECT_TRUE(form->Button2->isVisibleTo(form.get()));
            click(form->Button2);
        }
    };
    click(form->Button1);
    EXPECT_EQ(shown, (QList<std::pair<int, int>>{{17, 0}}));
    EXPECT_EQ(messages, QStringList{"T1318"});
    EXPECT_EQ(form->SurGrid->RowTexts(1),
              (QStringList{"1", "4", "Player 04", "FRA", "30", "1960", "1"}));
    EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
    EXPECT_TRUE(form->ComboBox1->isEnabled());
}

TEST_F(RatingFormTest, EachTabGoesToAWorkbookInTheWindowsColours) {
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=50, hardtour_p=2 where id_p=3"));
    auto form = open();
    const struct {
        QWidget* page;
        int row, col;
        const char* value;
        int fill;
        int headRow;
    } cases[] = {
        {form->TabSheet1, 3, 1, "2", 3, 1},          // Player 16: +14 is the band 11 to 15
        {form->TabSheet2, 3, 2, "Player 17", 17, 2}, // the new players under their caption
        {form->TabSheet3, 2, 5, "50", 21, 1},        // hard points in the hard colour
        {form->TabSheet4, 3, 2, "Player 02", 14, 1}, {form->TabSheet5, 2, 3, "N/A", 15, 1},
    };
    for (const auto& c : cases) {
        form->PageControl1->setCurrentWidget(c.page);
        click(form->ExcelSpeedButton);
        ASSERT_FALSE(books.empty());
        const ExcelWorkbook& book = books.back();
        const ExcelWorksheet& sheet = book.Worksheets().Item(1);
        EXPECT_EQ(sheet.Name(), QStringLiteral("Vantero"));
        EXPECT_EQ(sheet.Value(c.row, c.col).toString(), QLatin1String(c.value));
        EXPECT_EQ(FillIndex(sheet, c.row, c.col), c.fill) << c.value;
        EXPECT_EQ(FillIndex(sheet, c.headRow, 1), 12);
    }
    EXPECT_EQ(books.size(), 5u);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RatingFormTest, F1OpensTheHelpPageAndTheWomensFactsAreOffered) {
    int topic = 0;
    statsServices().ShowHelp = [&](int t) { topic = t; };
    auto form = open();
    EXPECT_TRUE(form->FactsSpeedButton->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(topic, 15);
    tour = QStringLiteral("wta");
    auto women = open();
    EXPECT_EQ(women->windowTitle(), QStringLiteral("T560 WTA"));
    EXPECT_TRUE(women->FactsSpeedButton->isEnabled());
    EXPECT_EQ(women->Label4->text(), QStringLiteral("T1327")); // no women's ranking stored
}

// A rankings table that fails (dropped while the window is open): each handler
// that reads it shows the database's message, the week and the grid shown stay
// as they were, and the window goes on answering.
TEST_F(RatingFormTest, AFailingTableIsShownAndTheWindowGoesOn) {
    auto form = open();
    click(form->SpeedButton3);
    ASSERT_EQ(week(*form), QStringLiteral("08.01.2024"));
    const QStringList shownRow = form->Grid->RowTexts(1);
    form->ADOConnection1.ExecuteNative(QStringLiteral("drop table ratings_atp"));
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"week back", [&] { click(form->SpeedButton3); }},
        {"week forward", [&] { click(form->SpeedButton4); }},
        {"picked date",
         [&] {
             form->DateTimePicker1->setDate(QDate(2024, 1, 24));
             form->DateTimePicker1CloseUp();
             form->DateTimePicker1->setDate(QDate(2024, 1, 8));
         }},
    };
    for (const auto& [name, handler] : handlers) {
        messages.clear();
        handler();
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(messages[0].contains(QStringLiteral("ratings_atp"))) << name;
        EXPECT_EQ(week(*form), QStringLiteral("08.01.2024")) << name;
        EXPECT_TRUE(form->Grid->isVisibleTo(form.get())) << name;
        EXPECT_FALSE(form->Label4->isVisibleTo(form.get())) << name;
        EXPECT_EQ(form->Grid->RowTexts(1), shownRow) << name;
    }
    // The doubles ranking has no table of its own to lose; back to the singles
    // the lists are read again, and fail the same way.
    click(form->DoublesRadioButton);
    messages.clear();
    click(form->SinglesRadioButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(form->Grid->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label4->isVisibleTo(form.get()));
    // The doubles list still shown keeps its choice.
    EXPECT_TRUE(form->DoublesRadioButton->isChecked());
    EXPECT_EQ(form->Grid->ColCount(), 5);
    click(form->SpeedButton1); // the search's clear still answers
    // The surface list reads the players' table.
    form->ADOConnection1.ExecuteNative(QStringLiteral("drop table players_atp"));
    messages.clear();
    form->ComboBox1->setCurrentIndex(2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("players_atp")));
    // Searching needs no database and still works.
    form->Edit1->setText(QStringLiteral("Player 02"));
    EXPECT_EQ(form->Grid->Cells(1, form->Grid->Row()), QStringLiteral("Player 02"));
}

// Every list of every tab is a Tab stop that shows it has the keys and moves
// its row by the arrows, PgUp/PgDn and Home/End.
TEST_F(RatingFormTest, EveryListIsATabStopThatShowsItsFocusAndMovesByKeys) {
    auto form = open();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int page = 0; page < form->PageControl1->count(); ++page) {
        form->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        const QList<QWidget*> stops = TabStops(form.get());
        for (TStringGrid* grid : form->PageControl1->widget(page)->findChildren<TStringGrid*>()) {
            if (!grid->isVisible())
                continue;
            SCOPED_TRACE(grid->objectName().toStdString());
            EXPECT_TRUE(stops.contains(grid)) << StopNames(stops).join(u' ').toStdString();
            EXPECT_TRUE(ShowsFocus(grid));
            grid->setFocus(Qt::TabFocusReason);
            const int first = grid->FixedRows(), last = grid->RowCount() - 1;
            const struct {
                Qt::Key key;
                int row;
            } moves[] = {{Qt::Key_End, last},
                         {Qt::Key_Home, first},
                         {Qt::Key_Down, std::min(first + 1, last)},
                         {Qt::Key_Up, first},
                         {Qt::Key_PageDown, std::min(first + grid->VisibleRowCount(), last)},
                         {Qt::Key_PageUp, first}};
            for (const auto& move : moves) {
                QTest::keyClick(QApplication::focusWidget(), move.key);
                EXPECT_EQ(grid->Row(), move.row) << move.key;
            }
        }
    }
}
