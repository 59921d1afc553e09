/*
 * Runs the statistics panel TStats against a real tennis database that the fixture fills before
 * each test. The tests click the panel's own buttons, then read the cursor position of its
 * DataSet, the enabled state of its button groups and the texts and lines it draws on a
 * RecordingCanvas. Match number n is stored with n aces for its winner, so the aces of the shown
 * row tell which match the panel stands on. The language texts and window openers live in the
 * shared panelServices(), which SetUp saves before changing and TearDown puts back. The last test
 * checks pixel sizes on a screen with ratio two.
 */
#include "core/command_pictures.h"
#include "data/tennis_schema.h"
#include "panels/panel_services.h"
#include "panels/stats_panel.h"
#include "panels/stats_picture.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString connectionString = "Data Source=Vantero.mdb";

// Players and their numbers of recorded matches: player 1 has 25 (5 of them against
// player 2, one of those lost), players 10 .. 16 have the counts of the jump table.
class StatsPanelTest : public ::testing::Test {
protected:
    // Row counts on both sides of the points where behaviour changes: 0 and 1 have nothing to step
    // to, 9 and 10 and then 19 and 20 lie around the multiples of ten that decide the jump step.
    // SetUp and the first test index this array in parallel with players 10 to 16.
    static constexpr int jumpCounts[7] = {0, 1, 9, 10, 19, 20, 25};

    void SetUp() override {
        EnsureTennisDatabase(connectionString);
        db = std::make_unique<TADOConnection>(connectionString);
        db->Open();
        db->BeginTrans();
        addPlayer(1, "Alpha A.");
        addPlayer(2, "Beta B.");
        addPlayer(3, "Gamma C.");
        addPlayer(99, "Omega Z.");
        // Player 1's list, oldest first: matches 0, 5, 10, 15 and 20 against player 2,
        // match 10 lost.
        for (int i = 0; i < 25; ++i) {
            // i % 5 == 0 picks matches 0, 5, 10, 15 and 20 for player 2. Only match 10 swaps
            // winner and loser, so the head-to-head list must find the pair in both orders to
            // reach five rows.
            const int opponent = i % 5 == 0 ? 2 : 3;
            if (i == 10)
                addMatch(opponent, 1, i, true);
            else
                addMatch(1, opponent, i, true);
        }
        addMatch(1, 2, 30, false); // no statistics: not listed
        addMatch(2, 3, 31, true);  // not one of player 1's
        for (int p = 0; p < 7; ++p) {
            addPlayer(10 + p, "Player " + QString::number(p));
            // Each player gets a block of 30 match numbers from 100 + 30 * p. The largest count is
            // 25, so blocks never overlap and tour ids stay unique; player 16 uses 280 to 304, and
            // player 1's matches all lie below 100.
            for (int i = 0; i < jumpCounts[p]; ++i)
                addMatch(10 + p, 99, 100 + 30 * p + i, true);
        }
        // Panels receive the connection string and not db, so the rows are committed before a test
        // creates one.
        db->CommitTrans();

        PanelServices& services = panelServices();
        // The copy has to be taken before LangText is replaced, or TearDown would restore the
        // test's version. The replacement turns entry 941 into "T941", which lets tooltips be
        // checked by entry number without a language file.
        saved = services;
        services.LangText = [](int entry) { return "T" + QString::number(entry); };
        parent.resize(900, 400);
    }

    // Also drops openers set by a single test, whose lambdas refer to local variables of that test
    // and must not outlive it.
    void TearDown() override { panelServices() = saved; }

    void addPlayer(int id, const QString& name) {
        db->Execute("insert into players_atp (id_p, name_p) values (:1, :2)", {id, name});
    }

    // Match number n is played in its own tournament in week n of 2020, in the final.
    void addMatch(int winner, int loser, int n, bool withStats) {
        // Match n belongs to the tournament starting 7 * n days after 6 January 2020, so a higher
        // number means a newer match. The match itself is dated six days after that start.
        const double tourDate = DateToDayNumber(QDate(2020, 1, 6).addDays(7 * n));
        // Tour ids are n + 1, so match 5 is found under tour 6. The fixed 2 in the last column is
        // what the panel later shows as "Clay".
        db->Execute("insert into tours_atp (id_t, name_t, date_t, id_c_t) values (:1, :2, :3, 2)",
                    {n + 1, "Tour " + QString::number(n), tourDate});
        db->Execute("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) "
                    "values (:1, :2, :3, 12, :4, :5)",
                    {winner, loser, n + 1, "6-" + QString::number(n % 5), tourDate + 6});
        // A match without this row exists in games_atp but has no statistics, which is how the
        // tests get a match the panel must leave out.
        if (withStats)
            db->Execute("insert into stat_atp (id1, id2, id_t, id_r, aces_1, aces_2, mt) "
                        "values (:1, :2, :3, 12, :4, 1, '01:30:00')",
                        {winner, loser, n + 1, n});
    }

    // Opponent 0 means no opponent. The returned panel is a child of parent but owned by the
    // caller; it dies at the end of the test, before the fixture's parent, and Qt then removes it
    // from the parent's children.
    std::unique_ptr<TStats> listPanel(int player, int opponent, bool single = false, int dpi = 96) {
        return std::make_unique<TStats>(&parent, 6, 2, player, opponent, "atp", connectionString,
                                        dpi, single);
    }

    static bool backEnabled(const TStats& s) {
        return s.SBack->isEnabled() && s.S10Back->isEnabled() && s.SEnd->isEnabled();
    }
    // Not the negation of backEnabled: a group with mixed states fails both checks, so a button
    // that was forgotten shows up.
    static bool backDisabled(const TStats& s) {
        return !s.SBack->isEnabled() && !s.S10Back->isEnabled() && !s.SEnd->isEnabled();
    }
    // SStart belongs to the forward group because it jumps to the newest row, the last one; SEnd
    // jumps to the oldest, row 1.
    static bool forwardEnabled(const TStats& s) {
        return s.SForw->isEnabled() && s.S10Forw->isEnabled() && s.SStart->isEnabled();
    }
    static bool forwardDisabled(const TStats& s) {
        return !s.SForw->isEnabled() && !s.S10Forw->isEnabled() && !s.SStart->isEnabled();
    }

    // The aces the shown match recorded for its winner: the match's number.
    static QString shownAces(TStats& s) { return s.DataSet.FieldByName("aces_1")->AsString(); }

    // Members are built in this order and destroyed in reverse. The application must exist before
    // the QWidget below is built, and the connection is closed before the folder object goes away.
    QApplication& app = TestApplication();
    TempProgramFolder folder;
    std::unique_ptr<TADOConnection> db;
    PanelServices saved;
    QWidget parent;
};

TEST_F(StatsPanelTest, ListLoadsOnTheNewestMatchWithItsJumpStep) {
    // The expected steps agree with a tenth of the row count, rounded down but at least 1: 19 rows
    // give 1, 20 and 25 give 2.
    const int steps[7] = {1, 1, 1, 1, 1, 2, 2};
    for (int p = 0; p < 7; ++p) {
        const int count = jumpCounts[p];
        auto stats = listPanel(10 + p, 0);
        EXPECT_EQ(stats->DataSet.RecordCount(), count);
        // The list opens on its last row, which is the newest match; an empty list reports record
        // number 0.
        EXPECT_EQ(stats->DataSet.RecNo(), count == 0 ? 0 : count);
        EXPECT_EQ(stats->JumpStep, steps[p]) << count << " rows";
        EXPECT_EQ(backEnabled(*stats), count >= 2) << count << " rows";
        // Needed beside the line above, because a false backEnabled alone would also accept a
        // group that is only partly disabled.
        EXPECT_TRUE(count >= 2 || backDisabled(*stats)) << count << " rows";
        EXPECT_TRUE(forwardDisabled(*stats));
        const QString step = " (" + QString::number(steps[p]) + ")";
        EXPECT_EQ(stats->S10Back->toolTip(), "T941" + step);
        EXPECT_EQ(stats->S10Forw->toolTip(), "T940" + step);
        RecordingCanvas canvas;
        EXPECT_EQ(stats->Print(canvas), count > 0);
    }
}

TEST_F(StatsPanelTest, NavigationMovesAndSetsTheButtonGroups) {
    // With 25 rows the jump step is 2, and row r shows match r - 1. The clicks below therefore go
    // 25, 23, 1, 2, 1, 3, 25, 24, 25, 24, 25.
    auto stats = listPanel(1, 0, true);
    ASSERT_EQ(stats->DataSet.RecordCount(), 25);
    EXPECT_EQ(shownAces(*stats), "24");

    stats->S10Back->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 23);
    EXPECT_TRUE(backEnabled(*stats));
    EXPECT_TRUE(forwardEnabled(*stats));

    stats->SEnd->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 1);
    EXPECT_EQ(shownAces(*stats), "0");
    EXPECT_TRUE(backDisabled(*stats));
    EXPECT_TRUE(forwardEnabled(*stats));

    stats->SForw->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 2);
    EXPECT_TRUE(backEnabled(*stats));
    stats->S10Back->click(); // from row 2 it stops at the first row
    EXPECT_EQ(stats->DataSet.RecNo(), 1);
    EXPECT_TRUE(backDisabled(*stats));

    stats->S10Forw->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 3);
    stats->SStart->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 25);
    EXPECT_TRUE(forwardDisabled(*stats));
    EXPECT_TRUE(backEnabled(*stats));

    stats->SBack->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 24);
    EXPECT_TRUE(forwardEnabled(*stats));
    stats->S10Forw->click(); // one row left: stops at the last row
    EXPECT_EQ(stats->DataSet.RecNo(), 25);
    EXPECT_TRUE(forwardDisabled(*stats));

    // Reaching the last row by a single step has to disable the forward group just as the jump and
    // SStart do.
    stats->SBack->click();
    stats->SForw->click();
    EXPECT_EQ(stats->DataSet.RecNo(), 25);
    EXPECT_TRUE(forwardDisabled(*stats));
}

TEST_F(StatsPanelTest, HeadToHeadToggleSwitchesTheList) {
    auto stats = listPanel(1, 2);
    EXPECT_FALSE(stats->SH2H->isHidden());
    EXPECT_EQ(stats->DataSet.RecordCount(), 25);

    // Moves off the last row first, so that standing on the newest row after the toggle is the
    // work of the reload and not a leftover position.
    stats->S10Back->click();
    stats->SH2H->click();
    EXPECT_TRUE(stats->SH2H->isChecked());
    EXPECT_EQ(stats->DataSet.RecordCount(), 5); // both orders of the pair
    EXPECT_EQ(stats->DataSet.RecNo(), 5);
    // Match 20 is the newest of the pair with statistics. Match 30 is newer but has none, so it
    // must not appear here.
    EXPECT_EQ(shownAces(*stats), "20");
    EXPECT_TRUE(backEnabled(*stats));
    EXPECT_TRUE(forwardDisabled(*stats));
    EXPECT_EQ(stats->JumpStep, 1);

    stats->SH2H->click();
    EXPECT_FALSE(stats->SH2H->isChecked());
    EXPECT_EQ(stats->DataSet.RecordCount(), 25);
    EXPECT_EQ(stats->DataSet.RecNo(), 25);
    EXPECT_TRUE(backEnabled(*stats));
    EXPECT_TRUE(forwardDisabled(*stats));
    // The step is worked out again on each reload: 1 for the five rows, 2 for the 25.
    EXPECT_EQ(stats->JumpStep, 2);
}

TEST_F(StatsPanelTest, WithoutOpponentTheToggleIsHiddenAndIgnored) {
    auto stats = listPanel(1, 0);
    EXPECT_TRUE(stats->SH2H->isHidden());
    EXPECT_TRUE(stats->SStats->isHidden());
    // setChecked does not emit clicked, so the handler is called directly. Even with the toggle
    // checked, the list must stay at all 25 matches when there is no opponent.
    stats->SH2H->setChecked(true);
    stats->SH2HClick(nullptr);
    EXPECT_EQ(stats->DataSet.RecordCount(), 25);
}

TEST_F(StatsPanelTest, ButtonsFollowTheCreatingWindow) {
    struct Case {
        int opponent;
        bool single;
        bool h2hShown;
        bool statsShown;
        QString statsHint;
    };
    const Case cases[] = {
        {0, true, false, true, "T901"}, // player details
        {2, false, true, true, "T900"}, // head-to-head
        {0, false, false, false, "T900"},
    };
    for (const Case& c : cases) {
        auto stats = listPanel(1, c.opponent, c.single);
        // isHidden is asked rather than isVisible, since the parent is never shown and isVisible
        // would be false for every button.
        EXPECT_EQ(!stats->SH2H->isHidden(), c.h2hShown);
        EXPECT_EQ(!stats->SStats->isHidden(), c.statsShown);
        EXPECT_EQ(stats->SStats->toolTip(), c.statsHint);
        EXPECT_EQ(stats->SBack->toolTip(), "T798");
        EXPECT_EQ(stats->SForw->toolTip(), "T799");
        EXPECT_EQ(stats->SEnd->toolTip(), "T800");
        EXPECT_EQ(stats->SStart->toolTip(), "T801");
        EXPECT_EQ(stats->SExcel->toolTip(), "T802");
        EXPECT_EQ(stats->SExAll->toolTip(), "T803");
        EXPECT_EQ(stats->SH2H->toolTip(), "T942");
    }
}

// The exports and the head-to-head switch show the pictures these commands
// have in every other window; the two exports differ from each other.
TEST_F(StatsPanelTest, CommandButtonsShowTheProgramsPictures) {
    auto stats = listPanel(1, 2, false);
    // The one-match constructor takes both players, then tour 6 and round 12, which is match 5.
    TStats one(&parent, 18, 15, 1, 2, 6, 12, "atp", connectionString, 96);
    const struct {
        QToolButton* Button;
        ProgramCommand Command;
    } cases[] = {{stats->SExcel, ProgramCommand::ExportWorkbook},
                 {stats->SExAll, ProgramCommand::ExportAllToWorkbook},
                 {stats->SH2H, ProgramCommand::HeadToHead},
                 {one.SExcel, ProgramCommand::ExportWorkbook}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        EXPECT_EQ(c.Button->icon().name(), CommandPictureName(c.Command));
        EXPECT_TRUE(c.Button->text().isEmpty());
    }
    EXPECT_NE(stats->SExcel->icon().name(), stats->SExAll->icon().name());
}

TEST_F(StatsPanelTest, GeometryFollowsPixelsPerInch) {
    struct Case {
        int dpi;
        int width;
        int forwLeft;
    };
    // Going from 96 to 120 dpi adds 80 pixels of width and no height. SForw and SH2H keep their
    // distance to the right edge (370 - 27 = 343, 450 - 27 = 423), while SBack and SExAll stay at
    // fixed left positions.
    for (const Case& c : {Case{96, 370, 343}, Case{120, 450, 423}}) {
        auto stats = listPanel(1, 2, false, c.dpi);
        EXPECT_EQ(stats->geometry(), QRect(6, 2, c.width, 321));
        EXPECT_EQ(stats->Image->geometry(), QRect(0, 0, c.width, 321));
        EXPECT_EQ(stats->SForw->geometry(), QRect(c.forwLeft, 295, 23, 22));
        EXPECT_EQ(stats->SBack->geometry(), QRect(3, 295, 23, 22));
        EXPECT_EQ(stats->SH2H->geometry().left(), c.width - 135);
        EXPECT_EQ(stats->SExAll->geometry().left(), 111);
    }
}

TEST_F(StatsPanelTest, PrintDrawsTheShownMatchAndFramesThePlayer) {
    auto stats = listPanel(1, 0);
    RecordingCanvas canvas;
    ASSERT_TRUE(stats->Print(canvas));
    // The winner is named first. The numbers given to textsAt are the y positions of the lines of
    // text.
    EXPECT_EQ(canvas.textsAt(1), QStringList{"Alpha A. - Gamma C."});
    EXPECT_EQ(
        canvas.textsAt(13),
        QStringList{"6-4     Final     " + DateText(DateToDayNumber(QDate(2020, 1, 12)) + 7 * 24)});
    EXPECT_EQ(canvas.textsAt(25), QStringList{"Tour 24 (Clay)"});
    EXPECT_EQ(canvas.textsAt(307), QStringList{"Match 25 of 25"});
    EXPECT_EQ(canvas.textsAt(292), QStringList{"Time: 01:30:00"});
    EXPECT_EQ(canvas.calls(CanvasCall::Line)[0].from.x(), 151); // a won match

    // Match 10 was lost: the red lines move to the right column.
    stats->SEnd->click();
    // From row 1, ten steps forward reach row 11, which shows match 10.
    for (int i = 0; i < 10; ++i)
        stats->SForw->click();
    ASSERT_EQ(shownAces(*stats), "10");
    // Without clearing, the calls of the first drawing would still be in the recording and the
    // checks would read them.
    canvas.clear();
    ASSERT_TRUE(stats->Print(canvas));
    EXPECT_EQ(canvas.textsAt(1), QStringList{"Beta B. - Alpha A."});
    EXPECT_EQ(canvas.calls(CanvasCall::Line)[0].from.x(), 262);
    EXPECT_EQ(canvas.textsAt(307), QStringList{"Match 11 of 25"});
}

TEST_F(StatsPanelTest, PrintPaintsThePictureOntoTheImage) {
    auto stats = listPanel(1, 0);
    ASSERT_TRUE(stats->Print());
    const QImage picture = stats->Image->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(370, 321));
    EXPECT_EQ(picture.pixelColor(0, 100), QColor(0, 0, 0));       // outline of the left column
    EXPECT_EQ(picture.pixelColor(2, 100), QColor(0, 139, 139));   // the left column
    EXPECT_EQ(picture.pixelColor(365, 50), QColor(64, 224, 208)); // the right area
    EXPECT_EQ(picture.pixelColor(151, 100), QColor(255, 0, 0));   // the player's frame
    EXPECT_EQ(picture.pixelColor(142, 293), QColor(255, 255, 0)); // the footer
}

TEST_F(StatsPanelTest, OneMatchPanelShowsOneMatchWithOnlyTheExcelButton) {
    TStats stats(&parent, 18, 15, 1, 2, 6, 12, "atp", connectionString, 96);
    EXPECT_EQ(stats.geometry(), QRect(18, 15, 370, 321));
    ASSERT_NE(stats.SExcel, nullptr);
    EXPECT_EQ(stats.SExcel->geometry(), QRect(80, 295, 23, 22));
    EXPECT_TRUE(stats.SExcel->isEnabled());
    EXPECT_EQ(stats.SBack, nullptr);
    EXPECT_EQ(stats.SH2H, nullptr);
    EXPECT_EQ(stats.findChildren<QToolButton*>().size(), 1);
    // The panel has no player of its own here, so the red lines go to the right column at x 262
    // although player 1 won.
    EXPECT_EQ(stats.PlayerId, 0);
    EXPECT_EQ(stats.Tour, "");
    EXPECT_EQ(stats.DataSet.RecordCount(), 1);

    RecordingCanvas canvas;
    ASSERT_TRUE(stats.Print(canvas));
    EXPECT_EQ(canvas.textsAt(1), QStringList{"Alpha A. - Beta B."});
    EXPECT_EQ(canvas.calls(CanvasCall::Line)[0].from.x(), 262);

    // Tour 31 holds match 30, which was stored without statistics, so the panel finds no row.
    TStats missing(&parent, 18, 15, 1, 2, 31, 12, "atp", connectionString, 96);
    EXPECT_FALSE(missing.SExcel->isEnabled());
    EXPECT_FALSE(missing.Print());
}

TEST_F(StatsPanelTest, EmptyListDisablesNavigation) {
    // Player 10 is the one with a jump count of 0.
    auto stats = listPanel(10, 0);
    EXPECT_EQ(stats->DataSet.RecordCount(), 0);
    EXPECT_TRUE(backDisabled(*stats));
    EXPECT_TRUE(forwardDisabled(*stats));
    EXPECT_FALSE(stats->Print());
    stats->SExcel->click(); // does nothing, and does not fail
    stats->SExAll->click();
}

TEST_F(StatsPanelTest, StatisticsButtonOpensTheWindowOfItsKind) {
    QStringList opened;
    panelServices().OpenPlayStatForm = [&] { opened << "one player"; };
    panelServices().OpenStatsForm = [&] { opened << "two players"; };
    // With single set, the button opens the one-player window; with an opponent, the two-player
    // window. The order of the clicks gives the order of the strings.
    auto single = listPanel(1, 0, true);
    single->SStats->click();
    auto pair = listPanel(1, 2, false);
    pair->SStats->click();
    EXPECT_EQ(opened, QStringList({"one player", "two players"}));
}

TEST_F(StatsPanelTest, FailingReloadShowsAnErrorInsteadOfLeavingTheHandler) {
    auto stats = listPanel(1, 2);
    QStringList shown;
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString& caption,
                             QMessageBox::Icon icon, QMessageBox::StandardButtons) {
        EXPECT_EQ(icon, QMessageBox::Critical);
        shown << caption + ": " + text;
        return QMessageBox::Ok;
    });
    // Removing the table after the panel has loaded makes the next reload fail, and the toggle
    // triggers that reload.
    db->ExecuteNative("drop table stat_atp");
    stats->SH2H->click();
    // The handler refers to local variables, so it is removed before the ASSERT below, which may
    // leave the test early.
    SetMessageBoxHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("T1: ")) << shown[0].toStdString();
}

TEST_F(StatsPanelTest, TourSuffixMustBeAPlainWord) {
    // The tables end in this word, as in stat_atp, so the constructor must throw on a suffix
    // holding a semicolon and a blank.
    EXPECT_THROW(TStats(&parent, 0, 0, 1, 0, "atp; drop", connectionString, 96, true),
                 EDatabaseError);
}

} // namespace

// At 200 % the panel's picture and its buttons' glyphs have twice the pixels.
TEST_F(StatsPanelTest, PictureAndGlyphsArePaintedAtTheScreensRatio) {
    // Unless the screen ratio is two, the test ends here without checking anything.
    if (!AtScreenRatioTwo())
        return;
    auto stats = listPanel(1, 0);
    ASSERT_TRUE(stats->Print());
    const QPixmap picture = stats->Image->pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), QSize(740, 642));
    const QImage image = picture.toImage();
    // Pixels of the image are counted in device pixels, so the frame at logical x 151, y 100 is
    // found at 302, 200.
    EXPECT_EQ(image.pixelColor(2 * 151, 2 * 100), QColor(255, 0, 0)); // the player's frame
    for (QToolButton* button : stats->findChildren<QToolButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QPixmap glyph = button->icon().pixmap(button->iconSize(), 2.0);
        EXPECT_EQ(glyph.size(), button->iconSize() * 2);
    }
}
