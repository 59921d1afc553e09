// The wait window, the filter panel and the odds window exist only once
// something needs them: the start makes none of them, and the load or the
// control that shows one makes it, placed and filled as the person left it.

#include "app/games_form.h"
#include "app/main_form.h"
#include "app/startup.h"
#include "core/wait_form.h"
#include "online/live_res_form.h"
#include "platform/format/date_format.h"
#include "tests/app/shell_fixture.h"
#include "today/odds_form.h"
#include "today/play_form.h"
#include "today/today_form.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class OnDemandWindows : public ShellFixture {
protected:
    void TearDown() override {
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }

    // Starts the program with a player of three matches in its database.
    void StartWithMatches(const std::function<void(TSettingsValues&)>& change = {}) {
        StartProgram(change);
        TADOConnection& db = MainForm->ADOConnection1;
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                                  "(1, 'Abel Corder', 'FRA'), (2, 'Bo Dane', 'ESP')"));
        const struct {
            int Id;
            const char* Name;
            int Court; // 2: clay
        } tours[] = {{1, "Paris", 1}, {2, "Tokyo", 2}, {3, "Miami", 1}};
        for (const auto& t : tours) {
            const double day = DateToDayNumber(QDate(2024, t.Id + 1, 1));
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, 3, :4)"),
                       {t.Id, QString::fromLatin1(t.Name), day, t.Court});
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g, date_g) values (1, 2, :1, 12, '6-4 6-3', :2)"),
                       {t.Id, day + 2});
        }
    }

    void ShowPlayerView() {
        MainForm->PlayerName = QStringLiteral("Abel Corder");
        MainForm->ViewTour = MainForm->TourSuffix;
        MainForm->SelectRow = 1;
        MainForm->ShowPlayer(true);
    }
};

TEST_F(OnDemandWindows, StartMakesNoneOfThem) {
    StartProgram();
    ASSERT_TRUE(MainForm && MainForm->isVisible());
    EXPECT_FALSE(WaitForm);
    EXPECT_FALSE(GamesForm);
    EXPECT_FALSE(OddsForm);
    EXPECT_FALSE(PlayForm);
    EXPECT_FALSE(LiveResForm);
}

TEST_F(OnDemandWindows, FirstLongLoadMakesTheWaitWindowWithItsProgressRange) {
    StartWithMatches();
    ShowPlayerView();
    ASSERT_EQ(MainForm->Grid->Cells(1, 3).isEmpty(), false);
    ASSERT_TRUE(WaitForm);
    EXPECT_FALSE(WaitForm->isVisible()); // the load is over
    // Its progress ran over the rows loaded.
    EXPECT_EQ(WaitForm->Progress->maximum(), 3);
}

TEST_F(OnDemandWindows, FiltersButtonMakesThePanelAtItsStoredPlace) {
    StartWithMatches([](TSettingsValues& v) { v.Save_WP = true; });
    {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        reg.WriteInteger(QStringLiteral("GamesX0"), 123);
        reg.WriteInteger(QStringLiteral("GamesY0"), 45);
    }
    ShowPlayerView();
    EXPECT_FALSE(GamesForm);
    QTest::mouseClick(MainForm->FiltersButton, Qt::LeftButton);
    ASSERT_TRUE(GamesForm);
    EXPECT_TRUE(GamesForm->isVisible());
    EXPECT_EQ(GamesForm->pos(), QPoint(123, 45));
    EXPECT_EQ(GamesForm->windowTitle(), MainForm->LangTable[400]);
    EXPECT_TRUE(GamesForm->Panel1->isVisibleTo(GamesForm)); // the player view's filter

    // Apply works on the panel made late: Tokyo's clay match drops out.
    ASSERT_EQ(MainForm->ADODataSet1.RecordCount(), 3);
    GamesForm->ClayCourt->setChecked(false);
    QTest::mouseClick(GamesForm->Button1, Qt::LeftButton);
    EXPECT_EQ(MainForm->ADODataSet1.RecordCount(), 2);
    EXPECT_FALSE(MainForm->MatchFilter.Surfaces[4]);
}

TEST_F(OnDemandWindows, OddsPictureMakesTheOddsWindowAndTodayHidesIt) {
    StartWithMatches();
    ShowPlayerView();
    EXPECT_FALSE(OddsForm);
    QTest::mouseClick(MainForm->OImage, Qt::LeftButton);
    ASSERT_TRUE(OddsForm);
    EXPECT_TRUE(OddsForm->isVisible());
    EXPECT_EQ(OddsForm->windowTitle(), MainForm->LangTable[787]);
    EXPECT_EQ(OddsForm->Label1->text(), QStringLiteral("Abel Corder"));
    EXPECT_EQ(OddsForm->Label2->text(), QStringLiteral("Bo Dane"));
    EXPECT_FALSE(PlayForm);

    // Today's matches open over the main window with the odds window put away.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(TodayForm);
        shown = true;
        EXPECT_FALSE(OddsForm->isVisible());
        TodayForm->reject();
    });
    MainForm->TodaySpeedButton->click();
    EXPECT_TRUE(shown);
}

// The workbook's point lines follow the odds window's "point by point" box; until
// the window is made, they follow the switch it would start with, read as the
// window reads it (stored values in their order, the first missing one ends the
// reading).
TEST_F(OnDemandWindows, PointByPointSwitchIsTheSameBeforeAndAfterTheOddsWindowIsMade) {
    const struct {
        const char* Name;
        bool StoredSize;
        bool Stored;
        bool Expected;
    } cases[] = {{"no stored size: the switch is never read", false, true, false},
                 {"stored on", true, true, true},
                 {"stored off", true, false, false}};
    bool first = true;
    for (const auto& c : cases) {
        if (first)
            StartWithMatches();
        else
            StartProgram();
        first = false;
        {
            TRegistry reg;
            reg.OpenKey(MainForm->LangTable[LangKeySlot], true);
            if (c.StoredSize) {
                // A place and a size the tests' screen holds.
                reg.WriteInteger(QStringLiteral("OddsX0"), 10);
                reg.WriteInteger(QStringLiteral("OddsY0"), 40);
                reg.WriteInteger(QStringLiteral("OddsX"), 780);
                reg.WriteInteger(QStringLiteral("OddsY"), 564);
            }
            reg.WriteBool(QStringLiteral("AutoDownload"), false);
            reg.WriteBool(QStringLiteral("PointByPoint"), c.Stored);
        }
        ASSERT_FALSE(OddsForm) << c.Name;
        EXPECT_EQ(OddsPointByPoint(), c.Expected) << c.Name;
        ShowPlayerView();
        QTest::mouseClick(MainForm->OImage, Qt::LeftButton);
        ASSERT_TRUE(OddsForm) << c.Name;
        EXPECT_EQ(OddsForm->CheckBox2->isChecked(), c.Expected) << c.Name;
        if (c.StoredSize) {
            EXPECT_EQ(OddsForm->pos(), QPoint(10, 40)) << c.Name;
            EXPECT_EQ(OddsForm->size(), QSize(780, 564)) << c.Name;
        }
        // Once made, the box is what counts.
        OddsForm->CheckBox2->click();
        EXPECT_EQ(OddsPointByPoint(), !c.Expected) << c.Name;
        DestroyLongLivedWindows();
    }
}

} // namespace
