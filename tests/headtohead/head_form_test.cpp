// The head-to-head window on a small database: both profiles (a name with a
// quote, a duplicate name), both match lists with prices of either bookmaker
// stored either way round, titles and Grand Slam cells, notes, the coming
// match's tournament found in the current draws and given back on close,
// a doubles pair, a failing step, and the window's place.

#include "core/color_settings.h"
#include "core/language_table.h"
#include "core/settings_values.h"
#include "data/notes_store.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "headtohead/contenders_form.h"
#include "headtohead/h2h_categories.h"
#include "headtohead/head_career.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "panels/stats_panel.h"
#include "platform/chart/chart.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"
#include "tests/support/window_check.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <numeric>

namespace {

// Stands in for the language table: entry 863 becomes "E863". A caption check therefore proves
// which entry was used and not just that some text is there.
QString Lang(int entry) {
    return QStringLiteral("E%1").arg(entry);
}

// Turns a calendar date into the day number in which the tables store their dates.
double Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Players: 1 "Ann O'Neil" (no points, no prize, born 15.06.1990, categories 2
// and 5), 2 "Bo Kim" (1234 points, $5000, category 3) and 3, another "Bo Kim";
// 4 "Cy Dow" (doubles rank 12, 1500 points), 5 "Ed Fox" ($3400), 6 "Fay Gu";
// teams 10 "Ann O'Neil/Cy Dow" and 11 "Ed Fox/Fay Gu".
// Matches: 1 d. 2 in the Australian Open final 2020 "6-4 6-4" (bookmaker 1
// stored reversed: 2.5 for Bo, 1.6 for Ann; bookmaker 2 in order: 1.7, 2.2);
// 2 d. 1 at Open X 2021 "6-3 2-1 ret." (bookmaker 1 in order: 1.9, 1.95);
// 1 d. 6 at a tournament of 1900; team 10 d. team 11 at a cup 2022.
class HeadWindow : public ::testing::Test {
protected:
    // Prepares a database, notes and services before any window is built, because THeadForm loads
    // its data in its constructor. Whatever a test wants to change must be changed before it
    // creates the form, unless the form reads it later, on a click or a mouse move.
    void SetUp() override {
        TestApplication();
        // Settings go to a file in a temporary folder, so that a stored window place of the user
        // neither changes the results nor is overwritten.
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        // The same data source is handed to the window through services.ConnectionString below, so
        // the test and the window work on one file.
        db.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        // Zero stands for an unknown value. Points and prize are stored as 0, while a birth date
        // of 0 is stored as null by the insert below.
        const struct {
            int Id;
            const char* Name;
            int Points;
            double Prize;
            int DoublesRank;
            double DoublesPoints;
            double Born;
        } players[] = {{1, "Ann O'Neil", 0, 0, 0, 0, Day(1990, 6, 15)},
                       {2, "Bo Kim", 1234, 5000, 0, 0, 0},
                       {3, "Bo Kim", 99, 0, 0, 0, 0},
                       {4, "Cy Dow", 0, 0, 12, 1500, 0},
                       {5, "Ed Fox", 0, 3400, 0, 0, 0},
                       {6, "Fay Gu", 0, 0, 0, 0, 0},
                       {10, "Ann O'Neil/Cy Dow", 0, 0, 0, 0, 0},
                       {11, "Ed Fox/Fay Gu", 0, 0, 0, 0, 0}};
        for (const auto& p : players)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, point_p, prize_p, "
                                      "dr_p, do_p, date_p) values (:1, :2, :3, :4, :5, :6, :7)"),
                       {p.Id, QString::fromUtf8(p.Name), p.Points, p.Prize, p.DoublesRank,
                        p.DoublesPoints, p.Born ? QVariant(p.Born) : QVariant()});
        // The columns count from 1 and the names from 0, so cat2 and cat5 appear as "C1" and "C4",
        // and cat3 of the next insert as "C2".
        db.Execute(
            QStringLiteral("insert into categories_atp (id_p, cat2, cat5) values (1, 1, 1)"));
        db.Execute(QStringLiteral("insert into categories_atp (id_p, cat3) values (2, 1)"));
        // Court 1 is hard and 2 is clay. The rank is the digit that the lists append to dates and
        // titles. The year 1900 stands for a tournament without a date: its match is listed, but
        // last and in no season. Tournaments 103 and 104 have no matches and serve as coming
        // events.
        const struct {
            int Id;
            const char* Name;
            double Date;
            int Rank, Court;
        } tours[] = {{100, "Australian Open - Men", Day(2020, 1, 20), 4, 1},
                     {101, "Open X", Day(2021, 3, 1), 2, 2},
                     {102, "Old Open", Day(1900, 5, 1), 2, 1},
                     {103, "Open Y", Day(2025, 6, 2), 2, 5},
                     {104, "Open Z", Day(2025, 6, 2), 1, 1},
                     {105, "Cup", Day(2022, 4, 1), 2, 1}};
        for (const auto& t : tours)
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, :4, :5)"),
                       {t.Id, QString::fromLatin1(t.Name), t.Date, t.Rank, t.Court});
        // The winner comes first. Round 12 is the final; the score is written from the winner's
        // side.
        const struct {
            int Winner, Loser, Tour, Round;
            const char* Score;
        } games[] = {{1, 2, 100, 12, "6-4 6-4"},
                     {2, 1, 101, 4, "6-3 2-1 ret."},
                     {1, 6, 102, 4, "6-0 6-0"},
                     {10, 11, 105, 4, "6-2 6-2"}};
        for (const auto& g : games)
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g) values (:1, :2, :3, :4, :5)"),
                       {g.Winner, g.Loser, g.Tour, g.Round, QString::fromLatin1(g.Score)});
        // K1 is the price of the player named First, and a row belongs to a game by players,
        // tournament and round. Bookmaker 2 has no row for Open X, which is why his prices for
        // that match are expected to be empty.
        const struct {
            int First, Second, Tour, Round, Bookie;
            double K1, K2;
        } odds[] = {{2, 1, 100, 12, 1, 2.5, 1.6},
                    {1, 2, 100, 12, 2, 1.7, 2.2},
                    {2, 1, 101, 4, 1, 1.9, 1.95}};
        for (const auto& o : odds)
            db.Execute(QStringLiteral("insert into odds_atp (id1_o, id2_o, id_t_o, id_r_o, "
                                      "id_b_o, k1, k2) values (:1, :2, :3, :4, :5, :6, :7)"),
                       {o.First, o.Second, o.Tour, o.Round, o.Bookie, o.K1, o.K2});
        {
            // The connection lives in this block alone, so it is gone before a test opens a window
            // that reads the same notes.
            TADOConnection notes;
            OpenNotesDatabase(notes, folder.Path(), TNoteKey::Person(1, QStringLiteral("atp")));
            WriteNote(notes, TNoteKey::Person(1, QStringLiteral("atp")),
                      QStringLiteral("Strong return, see https://example.org"));
        }
        // The services are one global object. It is reset first, so that nothing set by an earlier
        // test stays behind, and then gets just the callbacks these tests need; single tests add
        // more.
        HeadServices& services = headServices();
        services = HeadServices();
        services.LangText = Lang;
        services.TourSuffix = [] { return QStringLiteral("atp"); };
        services.ProgramDir = [this] { return folder.Path() + u'/'; };
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        // Read through the fixture, so a test picks the bookmaker by setting the member before it
        // builds the form.
        services.Bookie = [this] { return bookie; };
        // These two callbacks share one variable with the tests. The window may store the
        // tournament it finds here, and the tests read the same variable to see what other windows
        // would get.
        services.EventTourId = [this] { return eventTourId; };
        services.SetEventTourId = [this](int id) { eventTourId = id; };
        services.CategoryNames = [] {
            std::array<QString, 30> names;
            for (int i = 0; i < 30; ++i)
                names[size_t(i)] = QStringLiteral("C%1").arg(i);
            return names;
        };
        // Message boxes are recorded instead of shown; a real one would wait for a click and stop
        // the run.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
    }
    // The callbacks hold a pointer to this fixture, which is destroyed right after, so they must
    // be dropped here. The store path is put back as well, since its folder goes too.
    void TearDown() override {
        headServices() = HeadServices();
        SetMessageBoxHandler({});
        TRegistry::SetStorePath(QString());
    }

    // What the opener of the window hands over for Ann against Bo. Texts such as the country and
    // rank are passed ready-made, while points, prize and matches are read from the database by
    // id. Tests for teams or namesakes change a copy of it.
    static THeadSubject Singles() {
        THeadSubject s;
        s.Tour = QStringLiteral("atp");
        s.H2HName1 = QStringLiteral("Ann O'Neil");
        s.H2HName2 = QStringLiteral("Bo Kim");
        s.H2HId1 = 1;
        s.H2HId2 = 2;
        s.Label2 = s.H2HName1;
        s.Label3 = QStringLiteral("15.06.1990");
        s.Label5 = QStringLiteral("IRL");
        s.Label6 = Lang(36);
        s.RankLabel1 = Lang(190);
        s.RankLabel2 = QStringLiteral("12  (+1)  |  >900");
        s.Label8 = s.H2HName2;
        s.Label9 = QStringLiteral("N/A");
        s.Label11 = QStringLiteral("KOR");
        s.RankLabel3 = Lang(190);
        s.RankLabel4 = QStringLiteral("30 (0)  |  >900");
        return s;
    }

    // Puts each player in a draw against 3700, an id that no player of the fixture has. Rows are
    // added to those already there, so a test that calls it repeatedly has to empty the table in
    // between.
    void SetDraws(std::initializer_list<std::pair<int, int>> draws) {
        for (auto [tour, player] : draws)
            db.Execute(
                QStringLiteral("insert into today_atp (tour, id1, id2) values (:1, :2, 3700)"),
                QVariantList{tour, player});
    }

    // Declared before the connection on purpose: members are destroyed in reverse order, so the
    // database is closed before its folder goes.
    TempProgramFolder folder;
    QTemporaryDir config;
    TADOConnection db;
    int bookie = 1;
    // Zero means that no coming tournament is known, which is what makes the window look for one
    // in the draws.
    int eventTourId = 0;
    QStringList messages;
};

TEST_F(HeadWindow, ProfilesOfBothPlayersByTheirIds) {
    // The form is not shown: its constructor has already loaded everything that is checked here.
    THeadForm form(nullptr, Singles());
    // Each loading step that fails leaves a text in StepFailures, and the texts are printed so
    // that a broken query can be recognised from the test's output.
    EXPECT_TRUE(form.StepFailures.isEmpty()) << form.StepFailures.join(u'\n').toStdString();
    EXPECT_EQ(form.Panel1Caption->text(), QStringLiteral("Ann O'Neil"));
    EXPECT_EQ(form.Player1Id, 1);
    EXPECT_EQ(form.Player2Id, 2); // not the other "Bo Kim"
    // Ann's stored 0 points read as "N/A", while a prize of 0 hides its label altogether.
    EXPECT_EQ(form.PointValue1Label->text(), QStringLiteral("N/A"));
    EXPECT_EQ(form.PointValue2Label->text(), QStringLiteral("1234"));
    // isVisibleTo asks whether the label would be seen if the form were shown; isVisible would be
    // false for all labels of a form not yet shown.
    EXPECT_FALSE(form.PrizeValue1Label->isVisibleTo(&form));
    EXPECT_TRUE(form.PrizeValue2Label->isVisibleTo(&form));
    EXPECT_EQ(form.PrizeValue2Label->text(), QStringLiteral("$5 000"));
    EXPECT_EQ(form.Country1->text(), QStringLiteral("IRL"));
    EXPECT_EQ(form.Rank2->text(), QStringLiteral("30 (0)  |  >900"));
    // Age shown for the known birthday only.
    EXPECT_TRUE(form.Age1->isVisibleTo(&form));
    EXPECT_FALSE(form.Age2->isVisibleTo(&form));
    EXPECT_EQ(form.Cat1Label->text(), QStringLiteral("C1\nC4\n"));
    // Each side's choice offers the opponent's categories.
    EXPECT_EQ(form.Cat2ComboBox->count(), 2);
    EXPECT_EQ(form.Cat2ComboBox->itemText(1), QStringLiteral("C4"));
    EXPECT_EQ(form.Cat1ComboBox->count(), 1);
    // The fixture has no surface rating: the ranks say it was never computed.
    EXPECT_EQ(form.HardPanel1->text(), QStringLiteral("Hard: not computed"));
    EXPECT_TRUE(form.HardPanel1->toolTip().contains(QStringLiteral("Compute the rating")));
    // Notes: the user's own, none shipped.
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().contains(QStringLiteral("Strong return")));
    EXPECT_TRUE(form.DBRichEdit2->toPlainText().isEmpty());
    EXPECT_TRUE(form.DBRichEdit3->toPlainText().isEmpty());
    // Singles tabs.
    QTabWidget* tabs = form.PageControl1;
    // Tabs 8 and 4 are for single players and tab 11 for teams. Tab 3 belongs to the coming
    // tournament and stays hidden because the draws are empty.
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(form.TabSheet8)));
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(form.TabSheet4)));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(form.TabSheet11)));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(form.TabSheet3)));
    EXPECT_EQ(tabs->currentWidget(), form.TabSheet1);
}

// Cells takes the column first and then the row. The form is built anew for each bookmaker, as the
// prices are read while it loads.
TEST_F(HeadWindow, MatchListsWithTheChosenBookmakersPrices) {
    const struct {
        int Bookie;
        const char* Winner; // player 1's final: his price, then his opponent's
        const char* Loser;
        const char* RetWinner; // the retirement at Open X
    } cases[] = {{1, "1,6", "2,5", "1,9"}, {2, "1,7", "2,2", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bookie);
        bookie = c.Bookie;
        THeadForm form(nullptr, Singles());
        // Newest first: the retirement, the final, then the match at the
        // tournament without a date.
        EXPECT_EQ(form.Grid1->Cells(5, 0), QStringLiteral("6-3 2-1 ret."));
        // A match ended by retirement has no set count, although its score is listed.
        EXPECT_EQ(form.Grid1->Cells(7, 0), QString());
        EXPECT_EQ(form.Grid1->Cells(10, 0), QLatin1String(c.RetWinner));
        EXPECT_EQ(form.Grid1->Cells(0, 1), QStringLiteral("Ann O'Neil"));
        EXPECT_EQ(form.Grid1->Cells(3, 1), QStringLiteral("Final"));
        EXPECT_EQ(form.Grid1->Cells(6, 1), QStringLiteral("Australian Open - Men"));
        // Ann won 12 games and Bo 8: sets 2-0, difference 8 - 12 = -4, total 20. On Bo's side the
        // same match gives 0-2 and 4.
        EXPECT_EQ(form.Grid1->Cells(7, 1), QStringLiteral("2-0"));
        EXPECT_EQ(form.Grid1->Cells(8, 1), QStringLiteral("-4"));
        EXPECT_EQ(form.Grid1->Cells(9, 1), QStringLiteral("20"));
        EXPECT_EQ(form.Grid1->Cells(10, 1), QLatin1String(c.Winner));
        EXPECT_EQ(form.Grid1->Cells(11, 1), QLatin1String(c.Loser));
        EXPECT_EQ(form.Grid1->Cells(5, 2), QStringLiteral("6-0 6-0"));
        // The row after the third match is empty: Ann has exactly three singles matches, and the
        // team's match is not among them.
        EXPECT_EQ(form.Grid1->Cells(5, 3), QString());
        // The same final from Bo Kim's side.
        EXPECT_EQ(form.Grid2->Cells(7, 1), QStringLiteral("0-2"));
        EXPECT_EQ(form.Grid2->Cells(8, 1), QStringLiteral("4"));
        // The price columns go by winner and loser and not by whose list it is, so Ann's price
        // comes first in Bo's list too.
        EXPECT_EQ(form.Grid2->Cells(10, 1), QLatin1String(c.Winner));
        // The tournament's name is kept in a column of width 0: it is not seen in the list, but
        // its text can still be read from the cell.
        EXPECT_EQ(form.Grid1->ColWidths(6), 0);
    }
}

TEST_F(HeadWindow, TitlesGrandSlamsStreaksAndSeasons) {
    THeadForm form(nullptr, Singles());
    EXPECT_EQ(form.Titles1Grid->RowCount(), 1);
    EXPECT_EQ(form.Titles1Grid->Cells(0, 0), QStringLiteral("Australian Open - Men4"));
    EXPECT_EQ(form.Total1Value->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Total2Value->text(), QStringLiteral("0"));
    const int year = QDate::currentDate().year();
    // The seasons run downwards from the current year in row 1, so in 2026 the season 2020 stands
    // in row 7. The row is worked out from the clock because the window uses the current year too.
    const int row2020 = year - 2020 + 1;
    EXPECT_EQ(form.Grand1Grid->Cells(0, row2020), QStringLiteral("2020"));
    EXPECT_EQ(form.Grand1Grid->Cells(1, row2020), QStringLiteral("WON"));
    // Both sides read the same final: the winner's cell says "WON", the loser's names the round.
    EXPECT_EQ(form.Grand2Grid->Cells(1, row2020), QStringLiteral("Final"));
    EXPECT_EQ(form.Grand1Grid->Cells(2, row2020), QStringLiteral("-"));
    EXPECT_EQ(form.Ret1Grid->Cells(5, 0), QStringLiteral("6-3 2-1 ret."));
    EXPECT_EQ(form.Ret2Grid->Cells(5, 0), QString()); // won by retirement: not listed
    // Ann's newest match is the retirement against Bo in 2021, so her current run is one loss.
    EXPECT_EQ(form.Current1Panel->text(), QStringLiteral("1 lose"));
    // The undated win and the 2020 final in a row; the undated one in no season.
    EXPECT_EQ(form.Win1Panel->text(), QStringLiteral("2"));
    EXPECT_EQ(form.YearWins1[size_t(SeasonSlot(2020))], 1);
    EXPECT_EQ(form.YearLosses1[size_t(SeasonSlot(2021))], 1);
    EXPECT_EQ(int(form.YearWins1.size()), SeasonSlotCount(year));
    // Ann has two wins, but the season counts add up to 1, since the win at the tournament of 1900
    // belongs to no season.
    EXPECT_EQ(std::accumulate(form.YearWins1.begin(), form.YearWins1.end(), 0), 1);
    // Two surfaces appear in Ann's matches: tournaments 100 and 102 are on hard, 101 is on clay.
    EXPECT_EQ(form.PieSeries1->Count(), 2); // hard and clay
}

TEST_F(HeadWindow, RetirementListHoldsEveryRowWithinReach) {
    // Six more retirements and walkovers lost by Ann, seven in all.
    for (int k = 0; k < 6; ++k) {
        // Ids 110 to 115 keep clear of the fixture's tournaments. They are dated 2010 to 2015, all
        // before Open X, so "Cup 0" is the oldest of the seven and must stand in the last row.
        const int tour = 110 + k;
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                                  "values (:1, :2, :3, 2, 1)"),
                   {tour, QStringLiteral("Cup %1").arg(k), Day(2010 + k, 4, 1)});
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                  "result_g) values (5, 1, :1, 4, :2)"),
                   {tour, k % 2 ? QStringLiteral("w/o") : QStringLiteral("6-1 1-0 ret.")});
    }
    THeadForm form(nullptr, Singles());
    form.show();
    // The number of rows in view and the scroll bar depend on a real layout, so the test waits
    // until the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TStringGrid* list = form.Ret1Grid;
    ASSERT_EQ(list->RowCount(), 7);
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(list->Cells(5, row).isEmpty()) << row;
    EXPECT_EQ(list->Cells(6, 6), QStringLiteral("Cup 0")); // the oldest, last
    // Four rows in view and a scroll bar to the others.
    EXPECT_LT(list->VisibleRowCount(), 7);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // The top row plus the rows in view reaching 7 means that row 6, the last, can be seen once
    // the list is scrolled to its end.
    EXPECT_GE(list->TopRow() + list->VisibleRowCount(), 7);
    // The keys reach the last row too.
    list->setFocus();
    // Six presses from row 0 lead to row 6, and the list must scroll along, so the view is checked
    // again.
    list->SetRow(0);
    for (int k = 0; k < 6; ++k)
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->Row(), 6);
    EXPECT_GE(list->TopRow() + list->VisibleRowCount(), 7);
    form.reject();
}

// The window looks the tournament up in its constructor, passes it on through SetEventTourId, and
// takes it back when it closes. It clears only what it found itself: a number that was there
// before the window opened is left alone.
TEST_F(HeadWindow, ComingTournamentFromTheCurrentDrawsIsTheWindowsOwn) {
    const struct {
        std::initializer_list<std::pair<int, int>> Slots;
        int Found;
    } cases[] = {
        {{{103, 1}, {103, 2}}, 103}, // both
        {{{103, 1}}, 103},           // only player 1
        {{{103, 1}, {104, 2}}, 0},   // each elsewhere
        {{}, 0},                     // none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Found);
        // Draws and the shared number are cleared for each case, because a number left from the
        // case before would count as given and stop the search.
        db.Execute(QStringLiteral("delete from today_atp"));
        SetDraws(c.Slots);
        eventTourId = 0;
        THeadForm form(nullptr, Singles());
        EXPECT_EQ(form.EventTourId, c.Found);
        EXPECT_EQ(eventTourId, c.Found); // seen by windows opened meanwhile
        // The tournament's tab and button depend on the same number: both are there when one was
        // found and hidden when it is 0.
        EXPECT_EQ(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet3)),
                  c.Found != 0);
        EXPECT_EQ(form.Button1->isVisibleTo(&form), c.Found != 0);
        form.reject();
        EXPECT_EQ(eventTourId, 0);
    }
    // Opened for a coming match: nothing is looked up and nothing cleared.
    eventTourId = 104;
    THeadForm form(nullptr, Singles());
    EXPECT_EQ(form.EventTourId, 104);
    form.reject();
    EXPECT_EQ(eventTourId, 104);
}

TEST_F(HeadWindow, DoublesTeams) {
    // Starts from the singles subject and replaces what differs for teams. The ids are those of
    // the teams; the members are found as players of their own, whose values are then joined.
    THeadSubject s = Singles();
    s.H2HName1 = QStringLiteral("Ann O'Neil/Cy Dow");
    s.H2HName2 = QStringLiteral("Ed Fox/Fay Gu");
    s.H2HId1 = 10;
    s.H2HId2 = 11;
    s.Label2 = QStringLiteral("A. O'Neil/C. Dow");
    s.Label8 = QStringLiteral("E. Fox/F. Gu");
    s.Label3 = QStringLiteral("15.06.1990");
    s.Label5 = QStringLiteral("N/A");
    s.RankLabel1 = Lang(36);
    s.RankLabel2 = QStringLiteral("IRL/USA");
    THeadForm form(nullptr, s);
    EXPECT_TRUE(form.StepFailures.isEmpty()) << form.StepFailures.join(u'\n').toStdString();
    QTabWidget* tabs = form.PageControl1;
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(form.TabSheet8)));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(form.TabSheet4)));
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(form.TabSheet11)));
    EXPECT_FALSE(form.DBRichEdit3->isVisibleTo(&form));
    EXPECT_FALSE(form.RBSGroupBox1->isVisibleTo(&form));
    // The caller passes Ann's birth date alone; the window adds "N/A" for Cy, who has none stored.
    EXPECT_EQ(form.Birthdate1->text(), QStringLiteral("15.06.1990/N/A"));
    // For a team the countries come in RankLabel2, where RankLabel1 bears entry 36, and not in
    // Label5.
    EXPECT_EQ(form.Country1->text(), QStringLiteral("IRL/USA"));
    // Each figure joins both members in the order of the team's name. Ann has no doubles rank and
    // Cy is 12th, which gives ">900/12"; for atp Cy's 1500 points are shown undivided.
    EXPECT_EQ(form.Rank1->text(), QStringLiteral(">900/12"));
    EXPECT_EQ(form.PointValue1Label->text(), QStringLiteral("N/A/1500"));
    EXPECT_EQ(form.PrizeValue2Label->text(), QStringLiteral("$3 400/N/A"));
    EXPECT_EQ(form.P1D1Label->text(), QStringLiteral("Ann O'Neil:"));
    EXPECT_EQ(form.CatGroupBox2->title(), QStringLiteral("Fay Gu:"));
    // The lists use the short team names, while the captions above name each member in full.
    EXPECT_EQ(form.Grid1->Cells(0, 0), QStringLiteral("A. O'Neil/C. Dow"));
    EXPECT_EQ(form.Grid2->Cells(1, 0), QStringLiteral("E. Fox/F. Gu"));
}

// Two teams of one short name: a second "A. O'Neil/C. Dow" (12) also beat
// team 11. The hint over each row's team names the team of that row's id.
TEST_F(HeadWindow, TeamHintsNameTheRowsTeamWhereTwoShareAShortName) {
    // The doubled quote is SQL's way to write an apostrophe inside a text. "Al" and "Ann" shorten
    // to the same "A.", which makes the two teams alike in the list.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (12, 'Al "
                              "O''Neil/Cy Dow')"));
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (12, 11, 105, 5, '7-5 7-5')"));
    THeadSubject s = Singles();
    s.H2HName1 = QStringLiteral("Ann O'Neil/Cy Dow");
    s.H2HName2 = QStringLiteral("Ed Fox/Fay Gu");
    s.H2HId1 = 10;
    s.H2HId2 = 11;
    s.Label2 = QStringLiteral("A. O'Neil/C. Dow");
    s.Label8 = QStringLiteral("E. Fox/F. Gu");
    THeadForm form(nullptr, s);
    // A wide, shown and laid-out form is needed, since the mouse positions below are taken from
    // the cells' rectangles.
    form.resize(1600, 900);
    form.show();
    QCoreApplication::processEvents();
    QStringList hints;
    for (int row = 0; row < form.Grid2->RowCount(); ++row)
        if (!form.Grid2->Cells(5, row).isEmpty()) {
            const QPoint at = form.Grid2->CellRect(0, row).center();
            // The handler is called directly with the centre of the winner's cell; the hint it
            // picks is left as the tooltip of the grid's viewport.
            form.Grid1MouseMove(form.Grid2, Qt::NoModifier, at.x(), at.y());
            hints << form.Grid2->Cells(5, row) + u' ' + form.Grid2->viewport()->toolTip();
        }
    // Both matches belong to one tournament, so the hints are sorted and the test does not depend
    // on the order of the two rows.
    hints.sort();
    EXPECT_EQ(hints, (QStringList{"6-2 6-2 Ann O'Neil/Cy Dow", "7-5 7-5 Al O'Neil/Cy Dow"}));
    form.reject();
}

TEST_F(HeadWindow, PartnerGridsMarkNoRowUntilTheirPartnerIsFound) {
    THeadSubject s = Singles();
    s.H2HName1 = s.Label2 = QStringLiteral("Ann O'Neil/Cy Dow");
    s.H2HName2 = s.Label8 = QStringLiteral("Ed Fox/Fay Gu");
    s.H2HId1 = 10;
    s.H2HId2 = 11;
    // Each member's teams; only Ann's partner Cy is among them.
    headServices().FillPartnerGrid = [](const QString& player, TStringGrid* grid,
                                        const QString& partner) {
        grid->SetRowCount(3);
        grid->SetRowTexts(0, {"Partner", "Hard", "Clay", "I.hard", "Carpet", "Grass", "Total"});
        grid->SetRowTexts(1, {"Zed", "1-0", "", "", "", "", "1-0"});
        grid->SetRowTexts(2,
                          {player == "Ann O'Neil" ? partner : "Yul", "2-1", "", "", "", "", "2-1"});
        if (grid->Cells(0, 2) == partner)
            grid->Tag = 2;
    };
    THeadForm form(nullptr, s);
    form.PageControl1->setCurrentWidget(form.TabSheet11);
    form.show();
    const QColor partnerRow = ColorFromTColor(0xB5E4FF);
    const QColor heading = ColorFromTColor(0xD1CE00);
    // The colour each row of a grid is painted in (its first cell's).
    const auto rowColors = [](TStringGrid* grid) {
        RecordingCanvas canvas;
        grid->PaintGrid(canvas);
        QList<QColor> colors;
        for (int row = 0; row < grid->RowCount(); ++row) {
            const QPoint inside = grid->CellRect(0, row).center();
            QColor color;
            for (const CanvasCall& call : canvas.calls(CanvasCall::Fill))
                if (call.rect.contains(inside))
                    color = call.fill;
            colors << color;
        }
        return colors;
    };
    // Before the button is pressed the grids have not been filled, and an unset Tag must not pass
    // for a partner's row.
    for (TStringGrid* grid : {form.P1D1Grid, form.P2D1Grid, form.P1D2Grid, form.P2D2Grid})
        EXPECT_FALSE(rowColors(grid).contains(partnerRow)) << grid->objectName().toStdString();

    // The button fills all four grids through the callback above. Ann's grid alone may then show
    // the marked row.
    form.Button4->click();
    const struct {
        TStringGrid* grid;
        QList<QColor> rows;
    } cases[] = {{form.P1D1Grid, {heading, Qt::white, partnerRow}},
                 {form.P2D1Grid, {heading, Qt::white, Qt::white}},
                 {form.P1D2Grid, {heading, Qt::white, Qt::white}},
                 {form.P2D2Grid, {heading, Qt::white, Qt::white}}};
    for (const auto& c : cases)
        EXPECT_EQ(rowColors(c.grid), c.rows) << c.grid->objectName().toStdString();
    form.hide();
}

TEST_F(HeadWindow, NameHintsReadEachRankOnce) {
    headServices().RatingInHint = [] { return true; };
    THeadForm form(nullptr, Singles());
    int lookups = 0;
    // Replaces the rank lookup with one that counts its calls and returns its arguments, so the
    // hint shows which name and date were asked for.
    form.RankLookup = [&lookups](const QString& name, const QString& date) {
        ++lookups;
        return name + u'@' + date;
    };
    form.resize(1600, 900);
    form.show();
    QCoreApplication::processEvents();
    const QRect cell = form.Grid1->CellRect(0, 1); // Ann's final, her name
    // Three different points in one cell: the mouse moves each time, but the name and date stay
    // the same, so the rank must be looked up once.
    for (QPoint at : {cell.topLeft() + QPoint(2, 2), cell.center(), cell.topLeft() + QPoint(5, 3)})
        form.Grid1MouseMove(form.Grid1, Qt::NoModifier, at.x(), at.y());
    EXPECT_EQ(lookups, 1);
    // The date cell reads "20.01.2020" with the category digit 4 behind it; chopped(1) takes the
    // digit off, since the lookup gets the bare date.
    EXPECT_EQ(form.Grid1->viewport()->toolTip(),
              QStringLiteral("Ann O'Neil, Ann O'Neil@") + form.Grid1->Cells(2, 1).chopped(1));
    // Over the score: the score and the tournament.
    const QRect score = form.Grid1->CellRect(5, 1);
    form.Grid1MouseMove(form.Grid1, Qt::NoModifier, score.center().x(), score.center().y());
    EXPECT_EQ(form.Grid1->viewport()->toolTip(),
              QStringLiteral("6-4 6-4  (Australian Open - Men)"));
    form.reject();
}

// The fixture's two "Bo Kim" (2 and 3) in one week's ranking, 7th and 9th,
// and Ann beat both at the Australian Open: each name hint over a match list
// ranks that row's Bo Kim by his id.
TEST_F(HeadWindow, NameHintsRankTheRowsPlayerWhereTwoShareAName) {
    // Round 11 puts this match just before the final of the same tournament, so in Ann's list it
    // comes right below it.
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (1, 3, 100, 11, '6-1 6-1')"));
    // Fills one week's ranking with positions 1 to 500. Position 4 goes to Ann, 7 to the Bo Kim of
    // id 2 and 9 to the one of id 3; the others get ids from 1001 upwards, which no fixture player
    // has.
    db.ExecuteNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 500) INSERT INTO ratings_atp (id_p_r, "
                                    "date_r, pos_r) SELECT CASE i WHEN 4 THEN 1 WHEN 7 THEN 2 "
                                    "WHEN 9 THEN 3 ELSE 1000 + i END, %1, i FROM n")
                         .arg(Day(2020, 1, 20)));
    headServices().RatingInHint = [] { return true; };
    THeadSubject subject = Singles();
    // The pair's own list is not read from the database: its matches come with the subject, so the
    // final has to be given here for Grid3 to have a row.
    THeadPairMatch final;
    final.WinnerName = QStringLiteral("Ann O'Neil");
    final.LoserName = QStringLiteral("Bo Kim");
    final.WinnerId = 1;
    final.LoserId = 2;
    final.TourId = 100;
    final.TourName = QStringLiteral("Australian Open - Men");
    final.TourDate = QStringLiteral("20.01.2020");
    final.TourRank = 4;
    final.RoundId = 12;
    final.Result = QStringLiteral("6-4 6-4");
    subject.PairMatches = {final};
    THeadForm form(nullptr, subject);
    form.resize(1600, 900);
    form.show();
    QCoreApplication::processEvents();
    // The hint over each name of the Australian Open's rows, by score.
    const auto hints = [&form](TStringGrid* grid, int scoreCol) {
        QStringList found;
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->Cells(2, row).startsWith(u"Australian") ||
                grid->Cells(2, row).startsWith(u"20.01.2020"))
                for (int col : {0, 1}) {
                    const QPoint at = grid->CellRect(col, row).center();
                    if (grid == form.Grid3)
                        form.Grid3MouseMove(grid, Qt::NoModifier, at.x(), at.y());
                    else
                        form.Grid1MouseMove(grid, Qt::NoModifier, at.x(), at.y());
                    found << grid->Cells(scoreCol, row) + u' ' + grid->viewport()->toolTip();
                }
        return found;
    };
    // A hint reads name, country, then rank with its date. The country is empty here, hence the
    // two commas, and E181 is the language entry before the date. The name "Bo Kim" gives 7 in one
    // row and 9 in the other.
    EXPECT_EQ(hints(form.Grid1, 5), (QStringList{"6-4 6-4 Ann O'Neil, , E181 20.01.2020: 4",
                                                 "6-4 6-4 Bo Kim, , E181 20.01.2020: 7",
                                                 "6-1 6-1 Ann O'Neil, , E181 20.01.2020: 4",
                                                 "6-1 6-1 Bo Kim, , E181 20.01.2020: 9"}));
    EXPECT_EQ(hints(form.Grid2, 5), (QStringList{"6-4 6-4 Ann O'Neil, , E181 20.01.2020: 4",
                                                 "6-4 6-4 Bo Kim, , E181 20.01.2020: 7"}));
    // Grid3 lies on another tab, which must be the current one before its cells have usable
    // positions.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QCoreApplication::processEvents();
    EXPECT_EQ(hints(form.Grid3, 6), (QStringList{"6-4 6-4 Ann O'Neil, , E181 20.01.2020: 4",
                                                 "6-4 6-4 Bo Kim, , E181 20.01.2020: 7"}));
    form.reject();
}

TEST_F(HeadWindow, AFailingStepIsShownAndTheRestLoads) {
    // Removes the table of the current draws, so the search for the coming tournament fails while
    // profiles and matches can still be read.
    ASSERT_EQ(sqlite3_exec(db.Handle(), "drop table today_atp", nullptr, nullptr, nullptr),
              SQLITE_OK);
    THeadForm form(nullptr, Singles());
    // One failure and no more: a failed step must not stop or spoil the steps after it.
    ASSERT_EQ(form.StepFailures.size(), 1);
    EXPECT_EQ(form.PointValue2Label->text(), QStringLiteral("1234"));
    EXPECT_EQ(form.Grid1->Cells(3, 1), QStringLiteral("Final"));
    form.show();
    // The failures are told once the window is shown and events run, not in the constructor, so
    // they must be processed before the message is looked for.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("today_atp")));
    form.reject();
}

// Damage that a step's query finds is the file's: it is told alone, in the
// words every window uses, and so only once a run however many windows fail on
// it; it never comes back inside the window's list of failed steps.
TEST_F(HeadWindow, DamageFoundByAStepIsToldAloneAndOnce) {
    for (int i = 0; i < 200; ++i)
        db.Execute(QStringLiteral("insert into today_atp (tour, id1, id2) values (3700, :1, :2)"),
                   {i, i + 1});
    // Moves everything from the write-ahead log into the database file and empties the log.
    // Otherwise readers could take good pages from the log and miss the damage written to the
    // file.
    db.ExecuteNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The first page of the table and of each of its indexes turned to rubbish.
    TADODataSet look;
    look.Connection = &db;
    // Tables and indexes each have a root page; entries without one, such as views, have 0 and are
    // left out.
    look.SetCommandText(QStringLiteral("select rootpage from sqlite_schema where tbl_name = "
                                       "'today_atp' and rootpage > 0"));
    look.Open();
    QList<qint64> roots;
    for (look.First(); !look.Eof(); look.Next())
        roots << look.Fields(0)->AsInteger();
    look.Close();
    {
        QFile file(folder.FilePath("Vantero.mdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The page size stands in bytes 16 and 17 of the file's header, high byte first: 16 and 0
        // give 16 * 256 = 4096. Pages count from 1, so with that size page 5 begins at 4 * 4096 =
        // 16384.
        const QByteArray header = file.read(100);
        const qint64 pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
        for (const qint64 root : roots) {
            ASSERT_TRUE(file.seek((root - 1) * pageSize));
            file.write(QByteArray(pageSize, '\x7f'));
        }
    }
    QString damage;
    {
        // Reads the table through a new connection, since the open one may still hold good pages
        // in memory. The text of the error it gets is what the window is expected to report.
        TADOConnection other(QStringLiteral("Data Source=Vantero.mdb"));
        TADODataSet rows;
        rows.Connection = &other;
        rows.SetCommandText(QStringLiteral("select * from today_atp"));
        try {
            rows.Open();
        } catch (const EDatabaseError& e) {
            damage = e.Message;
        }
    }
    // If the read had succeeded, the text would be empty and the test would end here instead of
    // comparing empty texts below.
    ASSERT_TRUE(damage.contains(QStringLiteral("is damaged"))) << damage.toStdString();

    // Two windows meet the same damage. Each keeps it in StepDamage and out of StepFailures, but
    // the user is told by the first one alone.
    for (int window = 0; window < 2; ++window) {
        THeadForm form(nullptr, Singles());
        EXPECT_EQ(form.StepDamage, damage);
        EXPECT_TRUE(form.StepFailures.isEmpty()) << form.StepFailures.join(u'\n').toStdString();
        EXPECT_EQ(form.PointValue2Label->text(), QStringLiteral("1234")); // the rest loads
        form.show();
        QCoreApplication::processEvents();
        form.reject();
    }
    // Told alone, once; a later failure on the same damage tells nothing new.
    ShowMessageBox(nullptr, damage, QStringLiteral("Vantero"), QMessageBox::Critical);
    EXPECT_EQ(messages, QStringList{damage});
}

TEST_F(HeadWindow, PlaceAndSizeFromTheSettings) {
    // Places are kept only while this setting is on, so it is switched on before the first form is
    // built.
    headServices().SaveWindowPlaces = [] { return true; };
    SavePosition(QStringLiteral("Head"), 30, 40); // no size stored
    {
        THeadForm form(nullptr, Singles());
        // The stored top; the left as near the stored one as the screen lets
        // a window this wide stand.
        EXPECT_EQ(form.y(), 40);
        EXPECT_LE(form.x(), 30);
        // With no stored size the window opens at least at these measures.
        EXPECT_GE(form.width(), 790);
        EXPECT_GE(form.height(), 584);
        form.resize(1100, 700);
        // Closing the window is what stores its new size; the block then destroys it before the
        // settings are read back.
        form.reject();
    }
    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Head"), true, true);
    ASSERT_TRUE(place.Size.has_value());
    EXPECT_EQ(*place.Size, QSize(1100, 700));
    // Wider than the tests' screen: the window takes the screen's width and
    // keeps its stored height.
    THeadForm form(nullptr, Singles());
    form.show();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(form.frameGeometry().width(), area.width());
    EXPECT_EQ(form.height(), 700);
    EXPECT_TRUE(area.contains(form.frameGeometry().topLeft()));
    form.reject();
}

} // namespace

namespace {

// A head-to-head of the two Bo Kims (3 beat 2 by retirement at Open X): in
// each one's lists and in the pair's list each cell takes the colour of its
// side, though both bear one name.
TEST_F(HeadWindow, NameCellsAreColouredByTheSideNotByTheName) {
    // Tournament 101 in round 5, beside the fixture's round 4 match there. Being a retirement, it
    // also appears among the losses in Ret2Grid.
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (3, 2, 101, 5, '6-1 2-0 ret.')"));
    TColorSettings colors = DefaultColorSettings();
    colors.WinCol = 0x00AA00;
    colors.LoseCol = 0x0000AA;
    colors.Pla1Col = 0x111111;
    colors.Pla2Col = 0x222222;
    // The colours are captured by value, so the callback keeps its own copy. They differ from one
    // another, so that each expected fill belongs to one role.
    headServices().Colors = [colors] { return colors; };
    THeadSubject subject = Singles();
    subject.H2HName1 = subject.Label2 = QStringLiteral("Bo Kim");
    // Only the first id changes: player 2 is already the Bo Kim of id 2, so the ids are all that
    // tells the sides apart.
    subject.H2HId1 = 3;
    THeadPairMatch match;
    match.WinnerName = match.LoserName = QStringLiteral("Bo Kim");
    match.WinnerId = 3;
    match.LoserId = 2;
    match.TourId = 101;
    match.TourName = QStringLiteral("Open X");
    match.TourDate = QStringLiteral("01.03.2021");
    match.TourRank = 2;
    match.RoundId = 5;
    match.Result = QStringLiteral("6-1 2-0 ret.");
    subject.PairMatches = {match};
    THeadForm form(nullptr, subject);
    ASSERT_EQ(form.Player1Id, 3);
    // Draws a single cell on a recording canvas and returns the last fill, the one that stays
    // visible. There must be at least one fill, as back() is called on the list.
    const auto fillOf = [](TStringGrid* grid, int col, int row) {
        RecordingCanvas canvas;
        grid->DrawCell(canvas, col, row, QRect(0, 0, 100, 20), {});
        return canvas.calls(CanvasCall::Fill).back().fill; // the painter draws over the default
    };
    // Finds the match by its score, because the names cannot tell the rows apart. It gives -1 when
    // there is none, which the assertion below catches before the row is used.
    const auto rowOf = [](TStringGrid* grid, int scoreCol) {
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->Cells(scoreCol, row) == u"6-1 2-0 ret.")
                return row;
        return -1;
    };
    // Grid1 is the winner's own list, so his cell has the winning colour and the other stays
    // white. In Grid2 and Ret2Grid the loser's cell is coloured instead. Grid3 belongs to the pair
    // and gives each side its own colour.
    const struct {
        TStringGrid* Grid;
        int ScoreCol;
        int Winner, Loser;
    } lists[] = {{form.Grid1, 5, colors.WinCol, 0xFFFFFF},
                 {form.Grid2, 5, 0xFFFFFF, colors.LoseCol},
                 {form.Ret2Grid, 5, 0xFFFFFF, colors.LoseCol},
                 {form.Grid3, 6, colors.Pla1Col, colors.Pla2Col}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Grid->objectName().toStdString());
        const int row = rowOf(list.Grid, list.ScoreCol);
        ASSERT_GE(row, 0);
        // Both cells must hold the same text, or a colour chosen by name could pass as well.
        ASSERT_EQ(list.Grid->Cells(0, row), list.Grid->Cells(1, row));
        EXPECT_EQ(fillOf(list.Grid, 0, row), ColorFromTColor(list.Winner));
        EXPECT_EQ(fillOf(list.Grid, 1, row), ColorFromTColor(list.Loser));
    }
}

TEST_F(HeadWindow, CategoryListsShowMatchesAgainstTheOtherPlayersCategory) {
    THeadForm form(nullptr, Singles());
    // Bo Kim is in category 3 ("C2"), Ann O'Neil in 2 ("C1") and 5 ("C4").
    ASSERT_EQ(form.Cat1ComboBox->count(), 1);
    EXPECT_EQ(form.Cat1ComboBox->itemText(0), "C2");
    form.Cat1ComboBox->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends when the user picks an entry, so the
    // test emits it itself.
    emit form.Cat1ComboBox->activated(0);
    // Two matches are found, yet the grid has seven rows; the rest stay empty, as row 2 shows.
    // Ann's win over Fay Gu is left out because Fay is in no category.
    ASSERT_EQ(form.CatGrid1->RowCount(), 7);
    EXPECT_EQ(form.CatGrid1->RowTexts(0).mid(0, 7),
              (QStringList{"Bo Kim", "Ann O'Neil", "01.03.20212", "First", "Clay", "6-3 2-1 ret.",
                           "Open X"}));
    EXPECT_EQ(form.CatGrid1->Cells(0, 1), "Ann O'Neil");
    EXPECT_EQ(form.CatGrid1->Cells(0, 2), "");
    ASSERT_EQ(form.Cat2ComboBox->count(), 2);
    // Entry 1 is "C4", Ann's category 5. Both of Bo's matches were against Ann, so both are
    // listed, the newer first.
    form.Cat2ComboBox->setCurrentIndex(1);
    emit form.Cat2ComboBox->activated(1);
    EXPECT_EQ(form.CatGrid2->Cells(6, 0), "Open X");
    EXPECT_EQ(form.CatGrid2->Cells(6, 1), "Australian Open - Men");
    // Player 1's own marking plays no part: Ann is not against category 5.
    EXPECT_TRUE(CategoryMatchRows(db, "atp", 1, 5).empty());
    // Gives the position counted from 1 of the first name that fits, so the second "A" is passed
    // over; 0 means that the name is not in the list.
    EXPECT_EQ(CategoryNumber({"A", "B", "A"}, "A"), 1);
    EXPECT_EQ(CategoryNumber({"A"}, "Z"), 0);
}

TEST_F(HeadWindow, DoubleClickEditsTheOwnNoteByKeyAndShowsItAgain) {
    std::vector<int> keys;
    QStringList titles;
    // Plays the note editor: it records the key and title it was given and writes a new text. The
    // window has to read the note again after this returns, or the old text would stay on view.
    headServices().OpenNotes = [&](QWidget* opener, const QString& title, const TNoteKey& key) {
        EXPECT_NE(opener, nullptr);
        keys.push_back(key.Id);
        titles << title;
        TADOConnection notes;
        OpenNotesDatabase(notes, folder.Path(), key);
        WriteNote(notes, key, QStringLiteral("Edited note"));
    };
    THeadForm form(nullptr, Singles());
    // The click goes to the viewport, which is the part of a scrolling text field that receives
    // the mouse.
    QTest::mouseDClick(form.DBRichEdit2->viewport(), Qt::LeftButton);
    ASSERT_EQ(keys, std::vector<int>{2});
    EXPECT_EQ(titles, QStringList{"Bo Kim"});
    EXPECT_TRUE(form.DBRichEdit2->toPlainText().contains("Edited note"));
    // The other player's note must stay as the fixture wrote it, which shows that the key picked
    // one note.
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().contains("Strong return"));
}

TEST_F(HeadWindow, LinksAndPagesOpenThroughTheAddressOpener) {
    QList<std::pair<QString, bool>> opened;
    headServices().OpenURL = [&](const QString& url, bool rewrite) {
        opened.append({url, rewrite});
    };
    // Offers an address in row 0 alone. Which row is asked for depends on the language code, so
    // this tells the two cases apart.
    headServices().MatchLinkURL = [](int row) {
        return row == 0 ? QStringLiteral("https://ru.example") : QStringLiteral("");
    };
    THeadForm form(nullptr, Singles());
    // The fixture's language code is not "r", so another row is asked for and gives an empty
    // address. The single entry recorded afterwards comes from the credit label.
    form.Button1Click(); // an empty address opens nothing
    form.CopyrightLabel1Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, "https://www.atptour.com/");
    EXPECT_FALSE(opened[0].second);
    // Changed while the form is open: the language is read at the click, so the same button now
    // opens row 0.
    headServices().LangText = [](int entry) {
        return entry == LangCodeSlot ? QStringLiteral("r") : Lang(entry);
    };
    form.Button1Click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].first, "https://ru.example");
}

TEST_F(HeadWindow, CommonOpponentsButtonOpensTheWindowOverTheHeadToHeadWindow) {
    THeadForm form(nullptr, Singles());
    form.show();
    EXPECT_EQ(form.Button5->text(), Lang(863));
    TContendersForm* seen = nullptr;
    QWidget* parent = nullptr;
    // The click below does not return while the opened window is up, so the checks are queued
    // first and run from that window's own event loop. Its reject() is what lets the click return.
    QTimer::singleShot(0, [&] {
        seen = ContendersForm;
        if (seen) {
            parent = seen->parentWidget();
            EXPECT_EQ(seen->Pair.Name1, "Ann O'Neil");
            EXPECT_EQ(seen->Pair.Id2, 2);
            seen->reject();
        }
    });
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(parent, &form);
    // The global pointer is set just while that window is open and must be null again once it has
    // closed.
    EXPECT_EQ(ContendersForm, nullptr);
}

TEST_F(HeadWindow, ClosingPhaseFillsPeriodsSetRowsAndBothStatisticsPanels) {
    THeadForm form(nullptr, Singles());
    // Seven periods are expected before the last is read at index 6; the second is the one chosen
    // at the start.
    ASSERT_EQ(form.ComboBox1->count(), 7);
    EXPECT_EQ(form.ComboBox1->itemText(0), Lang(831));
    EXPECT_EQ(form.ComboBox1->itemText(6), Lang(995));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(form.Set1Grid->Cells(0, 0), "2-0");
    EXPECT_EQ(form.Set2Grid->Cells(0, 11), "ret&w/o op.");
    // Both panels are made by the form and must exist before their parent is asked for.
    ASSERT_NE(form.Stats1, nullptr);
    ASSERT_NE(form.Stats2, nullptr);
    EXPECT_EQ(form.Stats1->parentWidget(), form.StatsPanel);
    // Without photos the credit lines stay hidden but carry the text.
    EXPECT_FALSE(form.CopyrightLabel1->isVisibleTo(&form));
}

TEST_F(HeadWindow, ClosingPhaseShowsZodiacSignsAndFixedCaptions) {
    THeadForm form(nullptr, Singles());
    // Ann, born 15 June, is a Gemini; Bo's birth date is not known.
    EXPECT_EQ(form.Zodiac1, 4);
    EXPECT_EQ(form.NameZodiak1->text(), Lang(252));
    EXPECT_EQ(form.DateZodiak1->text(), "21.05-21.06");
    EXPECT_FALSE(form.ZodiakImage1->pixmap().isNull());
    EXPECT_EQ(form.Zodiac2, -1);
    EXPECT_TRUE(form.ZodiakImage2->pixmap().isNull());

    // Labels from several parts of the window, each tied to its language entry. Since Lang() gives
    // each number a text of its own, two swapped captions would be noticed.
    const struct {
        QLabel* Label;
        int Entry;
    } captions[] = {{form.ZodiakLabel2, 247}, {form.SpecLabel1, 238}, {form.SeriesLabel2, 215},
                    {form.Win1Label, 209},    {form.Lose2Label, 210}, {form.Current1Label, 211},
                    {form.TotalLabel, 291},   {form.ExtraLabel2, 369}};
    for (const auto& c : captions)
        EXPECT_EQ(c.Label->text(), Lang(c.Entry)) << c.Label->objectName().toStdString();
    EXPECT_EQ(form.RadioButton2->text(), Lang(293));
    EXPECT_EQ(form.Fav2Panel->toolTip(), Lang(790));
    EXPECT_EQ(form.Dog1Panel->toolTip(), Lang(791));
    EXPECT_EQ(form.BR1Panel->toolTip(), Lang(943));
    const TColorSettings colors = DefaultColorSettings();
    // The fixture sets no colours of its own, so the panels are compared with the default
    // settings.
    EXPECT_EQ(form.Win2Panel->palette().color(QPalette::Window), ColorFromTColor(colors.WinCol));
    EXPECT_EQ(form.Dog2Panel->palette().color(QPalette::Window), ColorFromTColor(colors.LoseCol));
    // The retirement lists take the match list's columns, the first two wider.
    EXPECT_EQ(form.Ret1Grid->ColWidths(0), form.Grid1->ColWidths(0) + 10);
    EXPECT_EQ(form.Ret2Grid->ColWidths(2), form.Grid1->ColWidths(2));
}

TEST_F(HeadWindow, BiorhythmHeadingsHaveTheirOwnEntry) {
    // Entry 348 is followed by a colon that the form adds itself, so the language text must come
    // without one.
    THeadForm form(nullptr, Singles());
    EXPECT_EQ(form.Bio1Label->text(), Lang(348) + u':');
    EXPECT_EQ(form.Bio2Label->text(), Lang(348) + u':');
}

TEST_F(HeadWindow, EveryTabLaysOutWholeAtDefaultAndMinimumSize) {
    THeadForm form(nullptr, Singles());
    // Both sizes are noted before the first check, so that laying the form out at one size cannot
    // alter the other.
    const QSize sizes[] = {form.size(), form.minimumSize()};
    QTabWidget* tabs = form.PageControl1;
    for (const QSize& size : sizes)
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Tabs hidden for this pair are skipped: the one for teams, and the coming
            // tournament's, as there are no draws.
            if (!tabs->isTabVisible(tab))
                continue;
            // A page has to be the current one to be laid out, so each tab is brought to the front
            // before its faults are collected.
            tabs->setCurrentIndex(tab);
            const QStringList faults = LayoutFaultsAtSize(&form, size.width(), size.height());
            EXPECT_TRUE(faults.isEmpty())
                << tabs->widget(tab)->objectName().toStdString() << " at " << size.width() << "x"
                << size.height() << ": " << faults.join(u'\n').toStdString();
        }
    form.hide();
}

} // namespace
