/*
 * Checks the list of players' season figures on two levels. The FactsList tests call the functions
 * for the sort clause, the prize text, the worksheet and the seasons directly, while the
 * FactsFormTest ones open the window over the fixture's database. Changes to db or tour are made
 * before open(), so that the window's first load sees them. The tests then work the window's
 * controls or call its handlers, and read the result from the grid, the legend labels, the
 * workbooks or the collected messages. Grid row 0 holds the heads, so players start at row 1.
 */
#include "platform/excel/excel.h"
#include "platform/ui/canvas.h"
#include "stats/facts_form.h"
#include "stats/facts_list.h"
#include "stats/match_facts.h"
#include "tests/stats/stats_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

TEST(FactsList, EveryFigureSortsFromTheHighestDownTiesByPrize) {
    // An empty clause stands for a column that does not sort.
    EXPECT_EQ(FactsOrderClause(0), QString());
    EXPECT_EQ(FactsOrderClause(2), QString());
    EXPECT_EQ(FactsOrderClause(3), QStringLiteral(" order by tmw_f desc, prize_f desc"));
    // An average sorts by the quotient of two stored fields, not by the total: 200 aces in 20
    // matches count as 10 and rank below a player with 15 a match.
    EXPECT_EQ(FactsOrderClause(9), QStringLiteral(" order by aces_f/mf_f desc, prize_f desc"));
    EXPECT_EQ(FactsOrderClause(11), QStringLiteral(" order by df_f/mf_f desc, prize_f desc"));
    EXPECT_EQ(FactsOrderClause(20), QStringLiteral(" order by rgw_f desc, prize_f desc"));
    // Prize money is the sort key itself here, so it is not added a second time as the
    // tie-breaker.
    EXPECT_EQ(FactsOrderClause(21), QStringLiteral(" order by prize_f desc"));
}

TEST(FactsList, PrizeMoneyIsGroupedByThousands) {
    EXPECT_EQ(FactsPrizeText(1234567, u'.'), QStringLiteral("$1,234,567"));
    // The grouping sign depends on the decimal sign: with a decimal comma the thousands are parted
    // by blanks, so a comma never has two meanings.
    EXPECT_EQ(FactsPrizeText(1234567, u','), QStringLiteral("$1 234 567"));
    EXPECT_EQ(FactsPrizeText(0, u'.'), QStringLiteral("$0"));
}

// The workbook's prize money adds up in a spreadsheet: numbers in a currency
// format under the head, the other figures as the list shows them.
TEST(FactsList, WorkbookWritesPrizeMoneyAsNumbers) {
    QList<QStringList> rows{FactsHeads()};
    // The two prizes are written in different groupings, so the sheet writer has to read both "$1
    // 234 567" and "$0" back into numbers.
    for (const QString& prize : {FactsPrizeText(1234567, u','), FactsPrizeText(0, u'.')}) {
        QStringList row(FactsHeads().size(), QStringLiteral("7"));
        row[FactsPrizeColumn] = prize;
        rows << row;
    }
    ExcelWorkbook book(1);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    WriteFactsSheet(sheet, rows, int(FactsHeads().size()));
    // Sheet rows and columns count from 1 and the list's columns from 0, hence the + 1. Sheet row
    // 1 has the heads and row 2 the first player.
    EXPECT_EQ(sheet.Value(1, FactsPrizeColumn + 1), QVariant(QStringLiteral("Prize money")));
    EXPECT_EQ(sheet.Value(2, FactsPrizeColumn + 1), QVariant(1234567.0));
    EXPECT_EQ(sheet.Value(3, FactsPrizeColumn + 1), QVariant(0.0));
    // The dollar sign and the grouping come from the cell's format, while the value stays a plain
    // number that can be summed.
    EXPECT_EQ(sheet.EffectiveFormat(2, FactsPrizeColumn + 1).NumberFormat,
              QStringLiteral("\"$\"#,##0"));
    // The other figures stay texts: the value is the string "7", not the number 7.
    EXPECT_EQ(sheet.Value(2, 4), QVariant(QStringLiteral("7")));
}

TEST(FactsList, SeasonsRunToTheCurrentYear) {
    const QList<int> seasons = FactsSeasons(2026);
    EXPECT_EQ(seasons.first(), 2014);
    EXPECT_EQ(seasons.last(), 2026);
    // Both ends count: 2014 to 2026 makes 13 seasons.
    EXPECT_EQ(seasons.size(), 13);
}

namespace {

// Adds to the shared window fixture what these tests repeat: opening the window with a fixed
// decimal sign, reading the listed names and double-clicking a head.
class FactsFormTest : public StatsWindowTest {
protected:
    std::unique_ptr<TFactsForm> open() {
        // The sign is fixed before the window is built, so that expected texts such as "10.0" and
        // "$1,234,567" do not depend on the machine's locale.
        statsServices().DecimalSeparator = [] { return QChar(u'.'); };
        return std::make_unique<TFactsForm>(nullptr);
    }
    // Gives the names in the order shown, from row 1 down. A list without players gives one empty
    // name, for its blank row.
    static QStringList names(const TFactsForm& form) {
        QStringList list;
        for (int r = 1; r < form.Grid->RowCount(); ++r)
            list << form.Grid->Cells(1, r);
        return list;
    }
    // A double click on a head cell, as the mouse gives it.
    static void doubleClickHead(TFactsForm& form, int col) {
        const QPoint at = form.Grid->CellRect(col, 0).center();
        QTest::mouseMove(form.Grid->viewport(), at);
        // GridDblClick is given no position, so the move handler has to run first to tell the form
        // which cell the mouse is on.
        form.GridMouseMove(form.Grid, {}, at.x(), at.y());
        form.GridDblClick(form.Grid);
    }
};

} // namespace

TEST_F(FactsFormTest, ListsTheNewestSeasonWithItsFigures) {
    auto form = open();
    // The season buttons are found by object name, "Radio" and the year.
    EXPECT_TRUE(form->findChild<QRadioButton*>("Radio2023")->isChecked());
    EXPECT_EQ(form->Season(), 2023);
    EXPECT_EQ(form->Grid->ColCount(), 22);
    ASSERT_EQ(form->Grid->RowCount(), 4); // player 4 has no matches with figures
    const QStringList row = form->Grid->RowTexts(1);
    // The averages follow from their neighbours: 200 aces over 20 matches read 10.0, and 40 over
    // the same 20 read 2.0.
    EXPECT_EQ(row.mid(0, 12), (QStringList{"1", "Player 01", "ESP", "40", "10", "8", "4", "20",
                                           "200", "10.0", "40", "2.0"}));
    EXPECT_EQ(row.mid(12), (QStringList{"60%", "70%", "50%", "80%", "60%", "30%", "50%", "40%",
                                        "20%", "$1,234,567"}));
    EXPECT_EQ(form->Grid->Cells(21, 2), QStringLiteral("$0"));
    // The legend starts at grid column 3, so Labels[6] explains column 9 and carries the number 7.
    EXPECT_EQ(form->Labels[6]->text(), QStringLiteral("7 - Aces / Match avg"));
}

// A column reads with one number of decimals: a stored 61.5% beside a whole
// 60% is written whole too, and the prize money in the money format.
TEST_F(FactsFormTest, AColumnHasOneNumberOfDecimals) {
    // The row is changed before the window opens, so the first load already has the fraction.
    db.Execute(QStringLiteral("update facts_atp set srv1_f=61.5, prize_f=64282600 where "
                              "id_p_f=2 and year_f=2023"));
    auto form = open();
    QStringList served;
    for (int r = 1; r < form->Grid->RowCount(); ++r) {
        served << form->Grid->Cells(12, r);
        EXPECT_FALSE(served.back().contains(u'.')) << served.back().toStdString();
    }
    // 61.5 is rounded up to 62.
    EXPECT_TRUE(served.contains(QStringLiteral("62%"))) << served.join(u' ').toStdString();
    // The index counts from 0 and the grid's players from row 1. A missing name gives -1 + 1 = 0,
    // the head row, which the next check refuses.
    const int second = int(names(*form).indexOf(QStringLiteral("Player 02"))) + 1;
    ASSERT_GT(second, 0);
    EXPECT_EQ(form->Grid->Cells(21, second), QStringLiteral("$64,282,600"));
}

TEST_F(FactsFormTest, HeadDoubleClicksSortAndOtherCellsDoNot) {
    auto form = open();
    form->show();
    // The head cells are hit by their pixel position, so the window has to be on screen with its
    // final layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const struct {
        int col;
        QStringList order;
    } cases[] = {
        {8, {"Player 03", "Player 01", "Player 02"}},  // aces
        {9, {"Player 02", "Player 01", "Player 03"}},  // aces a match: 15, 10, 10 (prize)
        {21, {"Player 01", "Player 03", "Player 02"}}, // prize money
        {1, {"Player 01", "Player 03", "Player 02"}},  // the name does not sort
    };
    // The cases run on one window and build on each other. The last one expects the prize order of
    // the case before it, which shows that the name column changed nothing.
    for (const auto& c : cases) {
        doubleClickHead(*form, c.col);
        EXPECT_EQ(names(*form), c.order) << c.col;
    }
    // The legend marks the column under the mouse.
    EXPECT_FALSE(form->Labels[5]->font().bold());
    // The mouse was last on the name column, so the label of the aces column was plain. Moving to
    // column 8 makes Labels[5] bold.
    doubleClickHead(*form, 8);
    EXPECT_TRUE(form->Labels[5]->font().bold());
    // A body cell does not sort.
    const QPoint body = form->Grid->CellRect(3, 1).center();
    // The cell lies in a column of figures, so a sort by it would be possible. The order has to
    // stay that of the aces, set by the last head double click.
    form->GridMouseMove(form->Grid, {}, body.x(), body.y());
    form->GridDblClick(form->Grid);
    EXPECT_EQ(names(*form), (QStringList{"Player 03", "Player 01", "Player 02"}));
}

TEST_F(FactsFormTest, ASeasonWithoutFiguresShowsOneEmptyRow) {
    auto form = open();
    QRadioButton* y2014 = form->findChild<QRadioButton*>("Radio2014");
    ASSERT_TRUE(y2014);
    y2014->click();
    // The head row and one blank row remain, so the grid still has a body row.
    EXPECT_EQ(form->Grid->RowCount(), 2);
    EXPECT_EQ(form->Grid->Cells(1, 1), QString());
    EXPECT_EQ(form->Grid->ColWidths(1), 146);
}

TEST_F(FactsFormTest, LettersAndTypingFindAPlayer) {
    auto form = open();
    // The keys are numbered from 0 for "a", which makes "e" 4 and "r" 17. The blank follows the 26
    // letters as number 26.
    for (int key : {4, 17, 26}) // "e", "r", a blank
        form->LetterButtons[size_t(key)]->click();
    QTest::keyClicks(form->SearchEdit, QStringLiteral("03"));
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("er 03"));
    // The search matches inside the name, not just at its start: "er 03" is found in "Player 03".
    EXPECT_EQ(form->Grid->Row(), 3);
    // This button takes off the last character. "er 0" fits all three players, so the selection
    // goes back to the first.
    form->SpeedButton4->click();
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("er 0"));
    EXPECT_EQ(form->Grid->Row(), 1);
    form->SpeedButton3->click();
    EXPECT_EQ(form->SearchEdit->text(), QString());
    // The own figures and the workbook are offered.
    EXPECT_TRUE(form->RadioButton2->isEnabled());
    EXPECT_TRUE(form->ExcelSpeedButton->isEnabled());
}

TEST_F(FactsFormTest, OwnFiguresShowForEverySurfaceThenTheChosenOneAndGoToTheWorkbook) {
    // The tournament is played in June 2023 with court 3. The season buttons and the surface box
    // are checked against these two values below.
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                              "values (1, 'T1', :1, 2, 3)"),
               {Day(2023, 6, 5)});
    // One row holds the figures of both players of a match: the fields ending in _1 belong to
    // player 2 and those ending in _2 to player 1.
    db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r, aces_1, fs_1, fsof_1, "
                              "bp_2, bpof_2) values (2, 1, 1, 4, 9, 0, 0, 1, 4)"));
    auto form = open();
    form->findChild<QRadioButton*>(QStringLiteral("Radio2023"))->click();
    form->RadioButton2->click();
    // The figures of every surface show at once and follow the season.
    EXPECT_FALSE(form->ComboBox1->isHidden());
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->Grid->ColCount(), 15);
    // The heads and the two players of the single match.
    ASSERT_EQ(form->Grid->RowCount(), 3);
    EXPECT_EQ(form->Grid->Cells(1, 2), QStringLiteral("Player 02"));
    EXPECT_EQ(form->Grid->Cells(6, 2), QStringLiteral("9"));
    form->findChild<QRadioButton*>(QStringLiteral("Radio2022"))->click();
    // The match is from 2023, so 2022 leaves the blank row.
    EXPECT_EQ(form->Grid->Cells(1, 1), QString());
    form->findChild<QRadioButton*>(QStringLiteral("Radio2023"))->click();
    EXPECT_EQ(form->Grid->Cells(1, 1), QStringLiteral("Player 01"));

    form->ComboBox1->setCurrentIndex(3);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a person's choice, so the
    // test emits it itself.
    emit form->ComboBox1->activated(3);
    ASSERT_EQ(form->Grid->RowCount(), 3);
    EXPECT_EQ(form->Grid->Cells(1, 0), QStringLiteral("Player")); // the heads stay
    EXPECT_EQ(form->Grid->Cells(14, 0), QStringLiteral("12"));
    EXPECT_EQ(form->Grid->Cells(1, 1), QStringLiteral("Player 01"));
    EXPECT_EQ(form->Grid->Cells(1, 2), QStringLiteral("Player 02"));
    EXPECT_EQ(form->Grid->Cells(6, 2), QStringLiteral("9"));
    EXPECT_EQ(form->Grid->Cells(10, 2), QStringLiteral("0%"));
    // Player 1 has 1 of 4 in bp_2 and bpof_2, so player 2 kept the other three: 3 / 4 = 75%.
    EXPECT_EQ(form->Grid->Cells(13, 2), QStringLiteral("75%"));
    EXPECT_TRUE(form->RadioButton1->isEnabled());
    EXPECT_TRUE(form->ComboBox1->isEnabled());
    // Double clicks do not sort the own figures.
    doubleClickHead(*form, 6);
    // Sorted by column 6 from the highest down, Player 02 with nine aces would come first. Player
    // 01 on top shows that nothing was sorted.
    EXPECT_EQ(form->Grid->Cells(1, 1), QStringLiteral("Player 01"));

    form->ExcelSpeedButton->click();
    ASSERT_EQ(books.size(), 1u);
    const ExcelWorksheet& sheet = books.back().Worksheets().Item(1);
    EXPECT_EQ(sheet.Name(), QStringLiteral("Matchfacts"));
    // Sheet row 3 is grid row 2, and sheet column 2 is grid column 1, as the sheet counts from 1.
    // In the same way the 75% of grid column 13 is in sheet column 14.
    EXPECT_EQ(sheet.Value(3, 2).toString(), QStringLiteral("Player 02"));
    EXPECT_EQ(sheet.Value(3, 14).toString(), QStringLiteral("75%"));

    // Another surface has none; back to the facts table gives 22 columns.
    form->ComboBox1->setCurrentIndex(1);
    emit form->ComboBox1->activated(1);
    EXPECT_EQ(form->Grid->RowCount(), 2);
    EXPECT_EQ(form->Grid->Cells(1, 1), QString());
    form->RadioButton1->click();
    EXPECT_EQ(form->Grid->ColCount(), 22);
    EXPECT_TRUE(form->ComboBox1->isHidden());
}

TEST_F(FactsFormTest, TheWomensTourOffersOnlyTheOwnFigures) {
    // The tour is set before open(), because the window settles on its kind of figures while it is
    // built.
    tour = QStringLiteral("wta");
    auto form = open();
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton1->isEnabled());
    EXPECT_FALSE(form->RadioButton2->isEnabled());
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->Grid->ColCount(), 15);
    form->ComboBox1->setCurrentIndex(1);
    emit form->ComboBox1->activated(1);
    // Loading another surface must not switch the facts button on, while the surface box has to
    // stay usable.
    EXPECT_FALSE(form->RadioButton1->isEnabled());
    EXPECT_TRUE(form->ComboBox1->isEnabled());
}

// A facts table that fails while the window is open: sorting, the season and
// the kind of figures each show the database's message, and the window goes on.
TEST_F(FactsFormTest, AFailingTableIsShownAndTheWindowGoesOn) {
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The tables are dropped after the window has loaded, so opening succeeds and the failures
    // start with the handlers below.
    form->ADOConnection1.ExecuteNative(QStringLiteral("drop table facts_atp"));
    form->ADOConnection1.ExecuteNative(QStringLiteral("drop table stat_atp"));
    // The order matters: sorting and the season are tried on the facts table, then the window
    // changes to the own figures, takes a surface there and goes back.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"sort", [&] { doubleClickHead(*form, 8); }},
        {"season", [&] { form->findChild<QRadioButton*>(QStringLiteral("Radio2022"))->click(); }},
        {"own figures", [&] { form->RadioButton2->click(); }},
        {"own figures on a surface",
         [&] {
             form->ComboBox1->setCurrentIndex(1);
             emit form->ComboBox1->activated(1); // as a person's choice
         }},
        {"back to the facts", [&] { form->RadioButton1->click(); }},
    };
    for (const auto& [name, handler] : handlers) {
        // Cleared before each handler, so the count of one proves that this handler reported its
        // failure exactly once.
        messages.clear();
        handler();
        ASSERT_EQ(messages.size(), 1) << name;
        // The text has to name a table, and both dropped names contain "_atp".
        EXPECT_TRUE(messages[0].contains(QStringLiteral("_atp"))) << name;
        EXPECT_TRUE(form->isEnabled()) << name;
        // A load that switches the controls off has to switch them on again when it fails, or the
        // window could no longer be used.
        for (QWidget* control :
             {static_cast<QWidget*>(form->RadioButton1), static_cast<QWidget*>(form->RadioButton2),
              static_cast<QWidget*>(form->ComboBox1)})
            EXPECT_TRUE(control->isEnabled()) << name;
    }
}

// The window's painter paints each cell whole, fill and text, in both kinds of
// figures and on the current row: the grid's own writing of the texts, which
// the window leaves out, would change no pixel under it.
TEST_F(FactsFormTest, TheWindowsPainterAloneGivesTheSamePicture) {
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                              "values (1, 'T1', :1, 2, 3)"),
               {Day(2023, 6, 5)});
    db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r, aces_1, fs_1, fsof_1, "
                              "bp_2, bpof_2) values (18, 1, 1, 4, 9, 3, 4, 1, 4)"));
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Paints the grid into an image of the viewport's size, with or without the grid's own
    // writing. The fixed black ground gives pixels that nobody paints the same colour in both
    // pictures. DefaultDrawing keeps the value passed in, so the caller has to put it back.
    const auto picture = [&](bool gridWritesToo) {
        form->Grid->DefaultDrawing = gridWritesToo;
        QImage image(form->Grid->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        form->Grid->PaintGrid(canvas, &painter);
        return image;
    };
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own figures" : "facts table");
        if (own)
            form->RadioButton2->click();
        // Row 2 is made the current row, so its highlighted cells are compared as well.
        form->Grid->SetRow(2);
        // Without a text in the row, two equal pictures would prove nothing about the writing.
        ASSERT_FALSE(form->Grid->Cells(1, 2).isEmpty());
        EXPECT_FALSE(form->Grid->DefaultDrawing);
        const QImage alone = picture(false);
        EXPECT_TRUE(picture(true) == alone);
        // The last picture left the flag on. It is turned off again so that the check in the
        // second pass does not fail because of this test's own change.
        form->Grid->DefaultDrawing = false;
    }
}
