// The tournament picker: its seasons, the list narrowed by name, season, court
// and category, the winners of the highlighted tournament, the preselected
// row, the hand-back of OK (a tournament or a period), the filters kept in the
// settings key, and the opener.

#include "pickers/interval_form.h"
#include "pickers/radio_group.h"
#include "pickers/tour_form.h"
#include "pickers/tour_list.h"
#include "platform/settings/registry.h"
#include "tests/pickers/picker_fixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// ---- Plain functions ----------------------------------------------------------------

TEST(TourSeasons, RunFromThirtiethOfDecemberAndAreOfferedUpToTodaysSeason) {
    // The season is the calendar year except on the last two days of December, which already count
    // for the next one: 29.12.2020 gives 2020, 30.12.2020 gives 2021. The table holds both sides
    // of that edge, a day in mid-year and a 1 January.
    const struct {
        QDate Day;
        int Season;
    } days[] = {
        {{2020, 12, 29}, 2020}, {{2020, 12, 30}, 2021}, {{2021, 6, 1}, 2021},
        {{2021, 12, 31}, 2022}, {{2031, 1, 1}, 2031},
    };
    for (const auto& d : days)
        EXPECT_EQ(TourSeasonOf(d.Day), d.Season) << d.Day.toString().toStdString();

    // The function takes today as an argument, so these checks don't depend on the clock. The list
    // rises by one from 1990 to today's season, both ends included: for 2031 that is 42 entries.
    const QList<int> years = TourSeasonYears({2031, 6, 1});
    // A failed ASSERT ends the test here, before front() and back() are called on an empty list,
    // which is undefined.
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years.front(), 1990);
    EXPECT_EQ(years.back(), 2031);
    EXPECT_EQ(years.size(), 2031 - 1990 + 1);
    // The last entry follows the season, not the calendar year, so on 30 December the next season
    // is already on offer.
    EXPECT_EQ(TourSeasonYears({2031, 12, 30}).back(), 2032);
}

TEST(TourList, CategoryChoicesGiveTheirClausesAndTheToursWording) {
    // The position in this array is the choice number, which is not the rank: choice 1 filters on
    // rank 4, choice 6 on rank 0. Each clause starts with " and" because it is appended to a
    // condition. The last one needs its parentheses: "and" binds tighter than "or", so without
    // them ranks 3 and 4 would escape the other conditions.
    const char* clauses[] = {"",
                             " and rank_t=4",
                             " and rank_t=3",
                             " and rank_t=2",
                             " and rank_t=5",
                             " and rank_t=1",
                             " and rank_t=0",
                             " and rank_t=6",
                             " and (rank_t=2 or rank_t=3 or rank_t=4)"};
    for (int choice = 0; choice < 9; ++choice)
        EXPECT_EQ(TourCategoryClause(choice), QString::fromLatin1(clauses[choice])) << choice;
    // An index below the choices filters nothing, just as choice 0 does.
    EXPECT_EQ(TourCategoryClause(-1), QString());
    EXPECT_EQ(TourCourtClause(0), QString());
    // Unlike the category, the court choice goes into the clause as its own number.
    EXPECT_EQ(TourCourtClause(5), QStringLiteral(" and id_c_t=5"));

    // Captions and clauses share one index, so there must be nine of each. An entry moved in one
    // list alone would put a caption over another category's filter.
    const QStringList men = TourCategoryCaptions(QStringLiteral("atp"));
    ASSERT_EQ(men.size(), 9);
    EXPECT_EQ(men[0], QStringLiteral("All tournaments"));
    EXPECT_EQ(men[1], QStringLiteral("Grand slam"));
    EXPECT_EQ(men[2], QStringLiteral("Masters"));
    EXPECT_EQ(men[6], QStringLiteral("Futures/Satellites"));
    EXPECT_EQ(men[7], QStringLiteral("Non ATP Events ")); // cut after the blank before " +"
    EXPECT_EQ(men[8], QStringLiteral("Main Tour"));
    const QStringList women = TourCategoryCaptions(QStringLiteral("wta"));
    EXPECT_EQ(women[2], QStringLiteral("Premier"));
    EXPECT_EQ(women[7], QStringLiteral("Non WTA Events "));
}

TEST(TourList, PeriodChoicesHandBackTheirCodeInsteadOfTheTournament) {
    // Period 0 means "no period": the tournament id is passed through, and 0, nothing highlighted,
    // stays 0.
    EXPECT_EQ(PickedTourIdFor(0, 42), 42);
    EXPECT_EQ(PickedTourIdFor(0, 0), 0);
    // With a period chosen the tournament id has no influence. Period 3 gives 1000003, so a caller
    // can tell a period from a tournament by the value alone.
    for (int period = 1; period <= 5; ++period)
        EXPECT_EQ(PickedTourIdFor(period, 42), 1000000 + period);
}

TEST(TourList, PreselectsTheLastChoiceElseThisWeeksTournament) {
    EXPECT_EQ(WeekMonday({2024, 3, 4}), QDate(2024, 3, 4));  // a Monday
    EXPECT_EQ(WeekMonday({2024, 3, 10}), QDate(2024, 3, 4)); // the Sunday after
    // The third text is the start date and the last one the id. Rows returned by the function
    // count from 1, since grid row 0 is the header: id 8 is the second entry here and gives 2.
    const QList<TTourRow> rows = {
        {"A2", "", "26.02.2024", "Hard", "", "7"},
        {"B2", "", "04.03.2024", "Clay", "", "8"},
        {"C2", "", "11.03.2024", "Clay", "", "9"},
    };
    // The Monday of this week is 11.03.2024, the date of the third entry. An id of 0 therefore
    // finds row 3, while the unknown id 99 falls back to row 1 and does not try the week.
    const QDate wednesday(2024, 3, 13);
    EXPECT_EQ(PreselectedTourRow(rows, 8, wednesday), 2);
    EXPECT_EQ(PreselectedTourRow(rows, 99, wednesday), 1); // not listed
    EXPECT_EQ(PreselectedTourRow(rows, 0, wednesday), 3);  // this week's Monday
    EXPECT_EQ(PreselectedTourRow(rows, 0, {2024, 3, 6}), 2);
    EXPECT_EQ(PreselectedTourRow(rows, 0, {2030, 3, 6}), 1); // any year, nothing that week
    // An empty list also gives 1, which is a valid row because the grid keeps one empty row below
    // its header.
    EXPECT_EQ(PreselectedTourRow({}, 0, wednesday), 1);
}

TEST(TourList, CellsTakeSurfaceCategoryHeaderAndCursorColours) {
    // Three settings get colours that differ from one another, so each expected fill below can be
    // traced to a single setting.
    TColorSettings colors = DefaultColorSettings();
    colors.ClayCol = 0x0000AA;
    colors.Rang4Col = 0x00BB00;
    colors.CursorCol = 0xCC0000;
    // The cases fix which rule wins. A surface name in column 3 takes its colour even in row 0,
    // ahead of the header fill. The last character of a name in column 0 is its category: "4"
    // picks Rang4Col, a blank leaves white, and both are cut from the shown text. Selection alone
    // adds a frame; only with contrast does it also change the fill and the text colour. Column 5
    // is written white on white, so the id can't be seen.
    const struct {
        const char* Text;
        int Col, Row;
        bool Selected, Contrast;
        int Fill, TextColor;
        const char* Shown;
        bool Frame;
    } cases[] = {
        {"Tournament", 0, 0, false, false, 0xD1CE00, 0, "Tournament", false},
        {"Clay", 3, 0, false, false, 0x0000AA, 0, "Clay", false},
        {"Clay", 3, 4, false, false, 0x0000AA, 0, "Clay", false},
        {"Roland Garros4", 0, 2, false, false, 0x00BB00, 0, "Roland Garros", false},
        {"Odd Event ", 0, 2, false, false, 0xFFFFFF, 0, "Odd Event", false},
        {"FRA", 1, 2, true, false, 0xFFFFFF, 0, "FRA", true},
        {"FRA", 1, 2, true, true, 0xCC0000, 0xFFFFFF, "FRA", true},
        {"2", 5, 2, false, false, 0xFFFFFF, 0xFFFFFF, "2", false},
    };
    for (const auto& c : cases) {
        const TTourCellLook look =
            TourCellLook(QString::fromLatin1(c.Text), c.Col, c.Row, c.Selected, c.Contrast, colors);
        EXPECT_EQ(look.Fill, c.Fill) << c.Text;
        EXPECT_EQ(look.TextColor, c.TextColor) << c.Text;
        EXPECT_EQ(look.Text, QString::fromLatin1(c.Shown)) << c.Text;
        EXPECT_EQ(look.Frame, c.Frame) << c.Text;
    }
}

// ---- The window ------------------------------------------------------------------------

class TourPicker : public PickerFixture {
protected:
    // The timer's work is called directly, so the window is ready when this returns, without an
    // event loop. Stopping the timer first keeps it from firing on its own later, when a test does
    // run a loop.
    std::unique_ptr<TTourForm> Open() {
        auto dialog = std::make_unique<TTourForm>();
        dialog->Timer1->stop();
        dialog->Timer1Timer();
        return dialog;
    }

    // The listed names without their category digits.
    static QStringList Names(const TTourForm& dialog) {
        QStringList names;
        for (int row = 1; row < dialog.Grid->RowCount(); ++row)
            names.append(dialog.Grid->Cells(0, row).chopped(1));
        if (names == QStringList{QString()})
            names.clear(); // the one empty row of an empty list
        return names;
    }

    // Finds a tournament by the id text in the hidden column 5, starting below the header. Returns
    // -1 when the current filters don't list it.
    static int RowOf(const TTourForm& dialog, int tourId) {
        for (int row = 1; row < dialog.Grid->RowCount(); ++row)
            if (dialog.Grid->Cells(5, row) == QString::number(tourId))
                return row;
        return -1;
    }

    // Moving the grid's row is enough to change the selection; callers read SelectedTourId and the
    // winner labels right after. The ASSERT leaves only this helper, so the calling test goes on
    // with the old row.
    static void Highlight(TTourForm& dialog, int tourId) {
        const int row = RowOf(dialog, tourId);
        ASSERT_GE(row, 1) << tourId;
        dialog.Grid->SetRow(row);
    }

    static bool StoredValueExists(const char* name) {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        return reg.ValueExists(QString::fromLatin1(name));
    }
};

TEST_F(TourPicker, ListsOneSeasonNarrowedByNameCourtAndCategory) {
    // The names are compared as lists, so their order counts too. "o'connell" and "OPEN" check
    // that case is ignored and that a quote doesn't break the query. Category 8, the three ranks
    // together, drops the O'Connell Cup, which category 5 finds.
    const struct {
        const char* Search;
        int Season;
        int Court;
        int Category;
        QStringList Names;
    } cases[] = {
        {"",
         2021,
         0,
         0,
         {"Brisbane Classic", "Auckland Open", "O'Connell Cup", "Monte Carlo Masters",
          "Roland Garros", "Wimbledon"}},
        {"", 2020, 0, 0, {"Old Event"}},
        {"", 2022, 0, 0, {"Future Cup"}},
        {"o'connell", 2021, 0, 0, {"O'Connell Cup"}},
        {"OPEN", 2021, 0, 0, {"Auckland Open"}},
        {"", 2021, 2, 0, {"Monte Carlo Masters", "Roland Garros"}},
        {"", 2021, 2, 1, {"Roland Garros"}},
        {"", 2021, 0, 5, {"O'Connell Cup"}},
        {"",
         2021,
         0,
         8,
         {"Brisbane Classic", "Auckland Open", "Monte Carlo Masters", "Roland Garros",
          "Wimbledon"}},
        {"", 2021, 6, 0, {}},
        {"%", 2021, 0, 0, {}}, // typed characters are matched as they are
    };
    // One window serves all cases, so each case sets all four filters; one left out would carry
    // over from the case before.
    auto dialog = Open();
    for (const auto& c : cases) {
        dialog->SearchEdit->setText(QString::fromUtf8(c.Search));
        dialog->SeasonRadio(c.Season)->click();
        dialog->Group->Button(c.Court)->click();
        dialog->TourRadio->Button(c.Category)->click();
        EXPECT_EQ(dialog->ListYear, c.Season);
        EXPECT_EQ(Names(*dialog), c.Names) << c.Search << ' ' << c.Season << ' ' << c.Court;
        EXPECT_EQ(dialog->Label2->text(), QString::number(c.Names.size())) << c.Search;
    }
    EXPECT_TRUE(messages.isEmpty());

    // A row's cells as the grid holds them.
    dialog->SearchEdit->setText(QStringLiteral("garros"));
    dialog->Group->Button(0)->click();
    dialog->TourRadio->Button(0)->click();
    dialog->SeasonRadio(2021)->click();
    // The first cell keeps the category digit that painting cuts off: Roland Garros carries the 4
    // that category choice 1 filters on.
    EXPECT_EQ(dialog->Grid->RowTexts(1),
              (QStringList{"Roland Garros4", "FRA", "31.05.2021", "Clay", "$34 000 000", "2"}));
    // The prize, in the program's money format, is not cut: its column is as
    // wide as its longest text (the column's fixed width held seven digits).
    for (int col = 1; col <= 4; ++col)
        for (int row = 0; row < dialog->Grid->RowCount(); ++row)
            EXPECT_GT(dialog->Grid->ColWidths(col),
                      dialog->Grid->TextWidth(dialog->Grid->Cells(col, row)))
                << col << ' ' << row;
    EXPECT_EQ(dialog->Grid->Cells(0, 0), QStringLiteral("Tournament"));
    // Zero width hides the id from the user while its text stays readable in the cell, which is
    // how a row is matched to its tournament.
    EXPECT_EQ(dialog->Grid->ColWidths(5), 0);
    EXPECT_FALSE(dialog->Grid->isHidden());
}

TEST_F(TourPicker, ShowsTheWinnersOfTheHighlightedTournamentsFinal) {
    const struct {
        int TourId;
        bool Shown;
        const char* Singles;
        const char* Doubles;
    } cases[] = {
        {2, true, "Abel Corder", "A. Corder/D. Espen"},
        {1, true, "Abel Corder", ""},
        {3, false, "", ""}, // not played
        {5, false, "", ""}, // three final rows
    };
    auto dialog = Open();
    for (const auto& c : cases) {
        Highlight(*dialog, c.TourId);
        EXPECT_EQ(dialog->SelectedTourId, c.TourId);
        // isHidden() is used because this window is never shown: isVisible() would be false for
        // every label, whatever the code had set.
        EXPECT_EQ(!dialog->WinnerLabel->isHidden(), c.Shown) << c.TourId;
        EXPECT_EQ(!dialog->FIOLabel->isHidden(), c.Shown) << c.TourId;
        // The test on the first character tells an empty text from a filled one. Tournament 1 has
        // a singles winner only, so its doubles label must be hidden while the other two show.
        EXPECT_EQ(!dialog->DFIOLabel->isHidden(), *c.Doubles != 0) << c.TourId;
        if (c.Shown) {
            EXPECT_EQ(dialog->FIOLabel->text(), QString::fromLatin1(c.Singles));
            EXPECT_EQ(dialog->DFIOLabel->text(), QString::fromLatin1(c.Doubles));
        }
    }
}

TEST_F(TourPicker, ASearchThatMatchesNothingLeavesOneEmptyRowAndNothingToHandBack) {
    auto dialog = Open();
    // A tournament is highlighted first, so that the search has an old selection and old winners
    // to clear. Without this step the 0 at the end would prove little.
    Highlight(*dialog, 2);
    dialog->SearchEdit->setText(QStringLiteral("no such event"));
    // Two rows are the header and the one empty row, whose six cells are checked next.
    EXPECT_EQ(dialog->Grid->RowCount(), 2);
    EXPECT_EQ(dialog->Grid->RowTexts(1), QStringList(6, QString()));
    EXPECT_EQ(dialog->Label2->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->WinnerLabel->isHidden());
    EXPECT_TRUE(dialog->FIOLabel->isHidden());
    EXPECT_TRUE(dialog->DFIOLabel->isHidden());
    dialog->Button1Click();
    EXPECT_EQ(form->PickedTourId, 0);
}

TEST_F(TourPicker, OkHandsBackTheTournamentAndOptionsAndTheNextOpeningRestoresThem) {
    // A leftover id from an earlier pick, there to show that opening clears it; otherwise a
    // cancelled window would seem to hand back 77.
    form->PickedTourId = 77;
    auto dialog = Open();
    EXPECT_EQ(form->PickedTourId, 0); // cleared when the window opens
    dialog->Group->Button(2)->click();
    dialog->TourRadio->Button(1)->click();
    Highlight(*dialog, 2);
    dialog->DRadio->setChecked(true);
    dialog->CheckBox2->setChecked(false);
    dialog->Button1->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(form->PickedTourId, 2);
    // Two ids are kept apart: PickedTourId is the result and is cleared at each opening, while
    // TourDialogTourId stays and selects the row next time.
    EXPECT_EQ(form->TourDialogTourId, 2);
    EXPECT_EQ(form->TourDialogYear, 2021);
    EXPECT_EQ(form->PickedTourYear, 2021);
    EXPECT_TRUE(form->PickedTourDoubles);
    EXPECT_FALSE(form->PickedTourSingles);
    EXPECT_FALSE(form->PickedTourQualifying);
    EXPECT_EQ(form->PickedTourCourt, 2);
    EXPECT_EQ(form->PickedTourCategory, 1);
    // Ends the first window before the next is built; the assignment alone would run Open() while
    // the old one still exists.
    dialog.reset();

    // Another season chosen last time opens on that season and tournament.
    form->TourDialogYear = 2020;
    form->TourDialogTourId = 7;
    dialog = Open();
    EXPECT_TRUE(dialog->SeasonRadio(2020)->isChecked());
    EXPECT_EQ(dialog->Group->ItemIndex(), 2);
    EXPECT_EQ(dialog->TourRadio->ItemIndex(), 1);
    EXPECT_TRUE(dialog->DRadio->isChecked());
    EXPECT_FALSE(dialog->SRadio->isChecked());
    EXPECT_FALSE(dialog->CheckBox2->isChecked());
    // Season 2020 holds no clay Grand Slam event.
    EXPECT_EQ(Names(*dialog), QStringList());
    dialog->Group->Button(0)->click();
    dialog->TourRadio->Button(0)->click();
    EXPECT_EQ(dialog->SelectedTourId, 7);
    dialog.reset();

    form->TourDialogYear = 2021;
    form->TourDialogTourId = 2;
    dialog = Open();
    EXPECT_EQ(dialog->Grid->Cells(5, dialog->Grid->Row()), QStringLiteral("2"));
    EXPECT_EQ(dialog->SelectedTourId, 2);
}

TEST_F(TourPicker, EachPeriodHandsBackItsCodeAndKeepsTheHighlightedTournament) {
    // The period replaces only the result. The highlighted tournament is still remembered for the
    // next opening, and the season is handed back as usual.
    for (int period = 1; period <= 4; ++period) {
        auto dialog = Open();
        Highlight(*dialog, 1);
        dialog->ComboBox1->setCurrentIndex(period);
        dialog->Button1Click();
        EXPECT_EQ(form->PickedTourId, 1000000 + period);
        EXPECT_EQ(form->TourDialogTourId, 1);
        EXPECT_EQ(form->PickedTourYear, 2021);
    }
    // Only period 5 asks for dates, so none of the four runs above may leave an interval window
    // behind.
    EXPECT_EQ(IntervalForm, nullptr);

    // The own interval asks for the dates before the window closes.
    auto dialog = Open();
    // Six entries: index 0 for the tournament itself and the five periods, so the own interval is
    // the last.
    ASSERT_EQ(dialog->ComboBox1->count(), 6);
    EXPECT_EQ(dialog->ComboBox1->itemText(5), form->LangTable[613]);
    dialog->ComboBox1->setCurrentIndex(5);
    bool asked = false;
    // Queued before the click because Button1Click doesn't return until the interval dialog
    // closes. The timer fires in that dialog's event loop, sets both dates and presses its OK;
    // queued afterwards, it would never get to run.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(IntervalForm);
        IntervalForm->MonthCalendar1->setSelectedDate({2021, 2, 1});
        IntervalForm->MonthCalendar2->setSelectedDate({2021, 2, 28});
        IntervalForm->Button1->click();
        asked = true;
    });
    dialog->Button1Click();
    // Shows that the lambda ran to its end. An ASSERT failing inside it leaves only the lambda,
    // and asked would stay false.
    EXPECT_TRUE(asked);
    EXPECT_EQ(form->PickedTourId, 1000005);
    EXPECT_EQ(form->IntervalFrom, DateToDayNumber({2021, 2, 1}));
    EXPECT_EQ(form->IntervalTo, DateToDayNumber({2021, 2, 28}));
    EXPECT_EQ(IntervalForm, nullptr);
}

TEST_F(TourPicker, ClosingWithoutOkHandsBackNothingAndKeepsOnlyThePlace) {
    auto dialog = Open();
    dialog->show();
    Highlight(*dialog, 2);
    dialog->Group->Button(3)->click();
    dialog->reject();
    EXPECT_EQ(form->PickedTourId, 0);
    EXPECT_EQ(form->TourDialogTourId, 0);
    // Without OK no filter is written, though the court was changed. The position values are, as
    // they belong to the window and not to the choice.
    EXPECT_FALSE(StoredValueExists("TourCourt"));
    EXPECT_FALSE(StoredValueExists("TourQ"));
    EXPECT_TRUE(StoredValueExists("TourX"));
    EXPECT_TRUE(StoredValueExists("TourY0"));
}

TEST_F(TourPicker, AMissingStoredFilterLeavesTheRestAtTheirFirstValues) {
    {
        // The inner block destroys this registry object before the window opens and reads the same
        // key.
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        reg.WriteInteger(QStringLiteral("TourCourt"), 5);
        reg.WriteInteger(QStringLiteral("TourTour"), 3);
        // One missing value drops the stored ones that go with it: doubles and TourQ are both
        // ignored, leaving singles and the check box on, while court 5 and category 3 are still
        // taken.
        reg.WriteBool(QStringLiteral("TourDoubles"), true); // TourSingles is missing
        reg.WriteBool(QStringLiteral("TourQ"), false);
    }
    auto dialog = Open();
    EXPECT_EQ(dialog->Group->ItemIndex(), 5);
    EXPECT_EQ(dialog->TourRadio->ItemIndex(), 3);
    EXPECT_TRUE(dialog->SRadio->isChecked());
    EXPECT_TRUE(dialog->CheckBox2->isChecked());
    // With no stored size the window opens at 540 by 551, or larger in a direction where its
    // minimum size asks for more.
    EXPECT_EQ(dialog->size(), dialog->minimumSize().expandedTo({540, 551}));
}

TEST_F(TourPicker, ThisWeeksTournamentIsPreselectedInItsSeason) {
    // The season is taken from the week's Monday, not from today, because the two can differ at
    // the turn of the year: on Wednesday 31.12.2025 today's season is 2026, but Monday 29.12.2025
    // still belongs to 2025.
    const QDate monday = WeekMonday(QDate::currentDate());
    form->TourDialogYear = TourSeasonOf(monday);
    auto dialog = Open();
    EXPECT_EQ(dialog->Grid->Cells(5, dialog->Grid->Row()), QStringLiteral("20"));
    EXPECT_EQ(dialog->SelectedTourId, 20);

    // Another season starts on its first row.
    dialog->SeasonRadio(2021)->click();
    // Tournament 20 is not in this season, so the selection falls to row 1, which is id 6 here.
    EXPECT_EQ(dialog->Grid->Row(), 1);
    EXPECT_EQ(dialog->SelectedTourId, 6);
}

TEST_F(TourPicker, SeasonsAreOfferedUpToTodaysSeason) {
    auto dialog = Open();
    const int last = TourSeasonOf(QDate::currentDate());
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("Radio1990")));
    // The season buttons are found by object name, "Radio" followed by the year; the next check
    // makes sure the list stops at today's season.
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("Radio") + QString::number(last)));
    EXPECT_FALSE(
        dialog->findChild<QRadioButton*>(QStringLiteral("Radio") + QString::number(last + 1)));
    EXPECT_EQ(dialog->SeasonRadios.size(), last - 1990 + 1);

    // A season no longer offered opens on the latest one.
    form->TourDialogYear = 1980;
    dialog = Open();
    EXPECT_EQ(dialog->CheckedSeason(), last);
}

TEST_F(TourPicker, TheMixedTourForcesDoublesAndTheOtherToursKeepTheirChoice) {
    // The temporary window lives until the end of this statement, so singles is stored and the
    // window gone before the tour changes.
    Open()->Button1Click(); // the men's tour, singles, stored
    form->TourSuffix = QStringLiteral("mxt");
    auto dialog = Open();
    EXPECT_TRUE(dialog->DRadio->isChecked());
    EXPECT_FALSE(dialog->SRadio->isEnabled());
    EXPECT_FALSE(dialog->SDRadio->isEnabled());
    EXPECT_TRUE(dialog->CheckBox2->isHidden());
    dialog->Button1Click();
    EXPECT_TRUE(form->PickedTourDoubles);
    // The hidden check box still counts: it stays checked, so qualifying is handed back as true.
    EXPECT_TRUE(form->PickedTourQualifying);
    TRegistry reg;
    reg.OpenKey(SettingsKeyPath(), true);
    // The doubles forced by the mixed tour is handed back but not stored. The settings keep the
    // singles chosen before, which is what the men's tour finds again below.
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("TourDoubles")));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("TourSingles")));

    // Back in the men's tour the picker is on singles again.
    form->TourSuffix = QStringLiteral("atp");
    dialog = Open();
    EXPECT_TRUE(dialog->SRadio->isChecked());
    EXPECT_TRUE(dialog->SRadio->isEnabled());
    EXPECT_FALSE(dialog->CheckBox2->isHidden());
}

TEST_F(TourPicker, TheOpenerRunsThePickerModallyAndTheIntervalDialogInsideIt) {
    bool ran = false;
    // RunTourPicker blocks until the picker closes, so the steps are queued first and run inside
    // its event loop. The inner timer follows the same pattern: it is queued before the click on
    // OK, which in turn blocks in the interval dialog.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(TourForm);
        EXPECT_TRUE(form->ModalDialogOpen);
        TourForm->ComboBox1->setCurrentIndex(5);
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(IntervalForm);
            IntervalForm->close(); // the close box stores the dates shown
            ran = true;
        });
        TourForm->Button1->click();
        // The inner dialog has ended by now, but the picker has not. The flag must survive the
        // nested run and drop only when the outer one returns.
        EXPECT_TRUE(form->ModalDialogOpen); // still inside the picker's run
    });
    EXPECT_TRUE(RunTourPicker(*form));
    EXPECT_TRUE(ran);
    EXPECT_EQ(TourForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->PickedTourId, 1000005);
    // The dates were left untouched, so these are the interval dialog's first values: from 30 days
    // ago to today.
    EXPECT_EQ(form->IntervalFrom, DateToDayNumber(QDate::currentDate().addDays(-30)));
    EXPECT_EQ(form->IntervalTo, DateToDayNumber(QDate::currentDate()));

    // A cancelled run returns false and leaves 0, not the 1000005 of the run before, because
    // opening clears the result.
    QTimer::singleShot(0, [] { TourForm->reject(); });
    EXPECT_FALSE(RunTourPicker(*form));
    EXPECT_EQ(form->PickedTourId, 0);
}

} // namespace
