// The two-player and one-player statistics windows, driven through their
// controls over the fixture of stat_figures_fixture.h.

#include "pickers/radio_group.h"
#include "platform/ui/string_grid.h"
#include "stats/play_stat_form.h"
#include "stats/stats_form.h"
#include "tests/stats/stat_figures_fixture.h"
#include "tests/stats/stats_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

// Opens the windows over the fixture's matches and reads the figures back as displayed text. In
// the two-player grids column 0 holds the first player's figure, column 1 the caption and column 2
// the second player's. Captions read like "T916" because the language service of the window
// fixture returns the entry number.
class StatsFormTest : public StatMatchesFixture<StatsWindowTest> {
protected:
    // The event is captured by value and set before the window is built, since the period items
    // are checked right after opening. Zero gives the list without an item for the event. A later
    // call replaces the service for windows that are still open too.
    std::unique_ptr<TStatsForm> open(int event = 0) {
        statsServices().EventTourId = [event] { return event; };
        return std::make_unique<TStatsForm>(nullptr, 1, 2, "Player 01", "Player 02");
    }
    static void choose(TRadioGroup* group, int index) { group->Button(index)->click(); }
    // Column comes before row here, as in Cells; the workbook's Value takes the row first and
    // counts from 1.
    static QString cell(TStatsForm& form, int grid, int col, int row) {
        return form.Grids.Stats[size_t(grid)]->Cells(col, row);
    }
};

// The filters add up and stay chosen between recomputations, so each step below starts from the
// settings the previous one left. Shares are rounded and use a decimal comma: 5 of 9 gives "55,6%"
// and 14/45 = 0.311 gives "0,31".
TEST_F(StatsFormTest, OpensFilledAndRecomputesWithTheChosenFilters) {
    auto form = open();
    // One year back from today holds none of the fixture's matches.
    EXPECT_EQ(cell(*form, 0, 0, 0), "0% (0-0)");
    EXPECT_EQ(form->Grid1->Cells(0, 0), "Player 01");
    EXPECT_EQ(form->Grids.Stats[1]->Cells(1, 0), "T916");
    choose(form->RadioGroup1, 11);
    form->Button1->click();
    EXPECT_EQ(cell(*form, 0, 0, 0), "50% (2-2)");
    EXPECT_EQ(cell(*form, 0, 0, 1), "55,6% (5-4)");
    EXPECT_EQ(cell(*form, 1, 0, 0), "0,31 (14/45)");
    EXPECT_EQ(cell(*form, 0, 2, 0), "50% (1-1)");
    choose(form->RadioGroup2, 1); // hard courts: only the pair's match at 500
    form->Button1->click();
    EXPECT_EQ(cell(*form, 0, 0, 0), "100% (1-0)");
    EXPECT_EQ(cell(*form, 0, 2, 0), "0% (0-1)");
    // Back to the first surface item, or the category filter would be combined with hard courts.
    // The period stays at item 11 throughout.
    choose(form->RadioGroup2, 0);
    form->ComboBox1->setCurrentIndex(5); // opponents in category 5: player 3 only
    form->Button1->click();
    EXPECT_EQ(cell(*form, 0, 0, 0), "100% (1-0)");
    // Nothing is left to count for player 2, and an empty record shows as 0% instead of dividing
    // by zero.
    EXPECT_EQ(cell(*form, 0, 2, 0), "0% (0-0)");
}

// With an event the period list grows from 13 items to 14, and the additional one is the last,
// index 13. The tour is read through the service when asked, so changing the member before opening
// the third window is enough to switch its texts.
TEST_F(StatsFormTest, PeriodAndLevelItemsFollowTheEventAndTour) {
    auto form = open();
    EXPECT_EQ(form->RadioGroup1->Count(), 13);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 10);
    EXPECT_EQ(form->RadioGroup3->Button(3)->text(), "Davis Cup");
    auto withEvent = open(500);
    ASSERT_EQ(withEvent->RadioGroup1->Count(), 14);
    choose(withEvent->RadioGroup1, 13);
    withEvent->Button1->click();
    EXPECT_EQ(cell(*withEvent, 0, 0, 0), "50% (1-1)");
    tour = "wta";
    auto women = open();
    EXPECT_EQ(women->RadioGroup3->Button(3)->text(), "Fed Cup");
}

// A block is a row of names, a row with the heading and then the figures, so grid row 0 lands in
// sheet row 3. The last caption is in row 32 and row 33 stays empty.
TEST_F(StatsFormTest, WorkbookHoldsOneBlockOfNamesHeadingsAndFigures) {
    auto form = open();
    choose(form->RadioGroup1, 11);
    form->Button1->click();
    form->ExcelSpeedButton->click();
    form->ExcelSpeedButton->click();
    ASSERT_EQ(books.size(), 2u); // each press a workbook of its own
    const ExcelWorksheet& sheet = books[0].Worksheets().Item(1);
    EXPECT_EQ(sheet.Name(), "Vantero");
    EXPECT_EQ(sheet.Value(1, 1).toString(), "Player 01");
    EXPECT_EQ(sheet.Value(1, 3).toString(), "Player 02");
    EXPECT_EQ(sheet.Value(2, 2).toString(), "T901");
    EXPECT_EQ(sheet.Value(3, 1).toString(), "50% (2-2)");
    EXPECT_EQ(sheet.Value(3, 2).toString(), "T910");
    EXPECT_EQ(sheet.Value(28, 2).toString(), "T905");
    EXPECT_EQ(sheet.Value(32, 2).toString(), "T935");
    EXPECT_FALSE(sheet.Value(33, 2).isValid());
}

// Four draw rows go in and two blocks come out: the played match and the one with the placeholder
// are left out. Blocks start 33 rows apart, so the second has its names in row 34 and its first
// figures in row 36.
TEST_F(StatsFormTest, BatchRunWritesABlockForEachUnplayedSinglesMatch) {
    const auto draw = [&](int id1, int id2, int position, const char* result) {
        db.Execute(QStringLiteral("insert into today_atp (tour, id1, id2, round, draw, result) "
                                  "values (500, :1, :2, 10, :3, :4)"),
                   {id1, id2, position, QString::fromLatin1(result)});
    };
    draw(1, 2, 1, "");
    draw(3, 4, 2, "");
    draw(5, 6, 3, "6-1 6-1"); // played
    // Gives the placeholder a row and a name, so its missing block cannot be put down to an
    // unknown player.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (3700, 'Qualifier')"));
    draw(3700, 7, 4, ""); // a placeholder
    auto form = open();
    // The batch uses the chosen period: block one shows the same 2-2 as the single export.
    choose(form->RadioGroup1, 11);
    form->SpeedButton1->click();
    ASSERT_EQ(books.size(), 1u);
    const ExcelWorksheet& sheet = books[0].Worksheets().Item(1);
    EXPECT_EQ(sheet.Value(1, 1).toString(), "Player 01");
    EXPECT_EQ(sheet.Value(3, 1).toString(), "50% (2-2)");
    EXPECT_EQ(sheet.Value(34, 1).toString(), "Player 03");
    EXPECT_EQ(sheet.Value(36, 3).toString(), "100% (1-0)"); // player 4 has no categories row
    // A third block would start here, at 1 + 2 * 33.
    EXPECT_FALSE(sheet.Value(67, 1).isValid());
    EXPECT_EQ(form->ExportBlock, 2);
    // Back to idle.
    EXPECT_EQ(form->Button1->text(), "T1538");
    // isHidden tells whether the widget itself was hidden; isVisible would also be false for a
    // child of a window that is not shown.
    EXPECT_FALSE(form->Tool->isHidden());
    EXPECT_TRUE(form->ProgressBar1->isHidden());
}

TEST_F(StatsFormTest, OnePlayerWindowSumsItsCopyOfTheListAndNamesItsPlayer) {
    TPlayStatForm form(nullptr, 1, true, list);
    EXPECT_EQ(form.Grids.Stats[0]->Cells(0, 0), QString()); // filled by the timer
    // Called directly, so the test needs no event loop to wait for the timer.
    form.Timer1Timer();
    EXPECT_EQ(form.PlayerLabel->text(), "Player 01");
    EXPECT_EQ(form.windowTitle(), "T901 - Player 01");
    EXPECT_EQ(form.Grids.Stats[0]->Cells(0, 0), "50% (2-2)");
    EXPECT_EQ(form.Grids.Stats[1]->Cells(0, 0), "0,31");
    EXPECT_EQ(form.Grids.Stats[0]->Cells(1, 0), "T910");
    EXPECT_TRUE(form.ProgressBar1->isHidden());
}

// The copy must hold all six rows although the cursor stands on record 3, so it cannot simply read
// on from there, and it must put the cursor back afterwards.
TEST_F(StatsFormTest, CopyingAListKeepsItsCurrentRow) {
    TADODataSet games;
    games.Connection = &db;
    games.SetCommandText("select * from games_atp order by date_g");
    games.Open();
    games.SetRecNo(3);
    const QList<StatMatch> copy = CopyStatMatches(games, "id_t_g");
    EXPECT_EQ(copy.size(), 6);
    EXPECT_EQ(games.RecNo(), 3);
    TPlayStatForm form(nullptr, 4, false, copy);
    form.Timer1Timer();
    EXPECT_EQ(form.Grids.Stats[0]->Cells(0, 0), "100% (1-0)");
}

} // namespace
