// The places that open the rankings window (toolbar, tray item, Ctrl+R) and
// its hand-over of a player to the main window's player view.

#include "app/main_form.h"
#include "app/startup.h"
#include "platform/format/date_format.h"
#include "stats/rating_form.h"
#include "tests/app/shell_fixture.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

namespace {

// Seeds one player and that player's ranking in the men's tables before each test, so the rankings
// window has a row to show and to hand over.
class RankingsOpener : public StartedShellFixture {
protected:
    void SetUp() override {
        StartedShellFixture::SetUp();
        TADOConnection& db = MainForm->ADOConnection1;
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p, rank_p) "
                                  "values (1, 'Ann Ek', 'SWE', 1)"));
        db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, date_r, pos_r, point_r) "
                                  "values (1, :1, 1, 900)"),
                   {DateToDayNumber(QDate(2024, 3, 4))});
    }
    // Runs the opener; the window is checked and closed once it shows.
    bool opens(const std::function<void()>& opener) {
        bool shown = false;
        // The timer is queued before the opener runs, because the opener returns only after the
        // modal window has closed. The check therefore runs inside the window's own event loop,
        // and its reject() is what lets the opener return.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(RatingForm);
            shown = true;
            EXPECT_EQ(RatingForm->parentWidget(), MainForm);
            EXPECT_TRUE(RatingForm->isVisible());
            EXPECT_TRUE(MainForm->ModalDialogOpen);
            RatingForm->reject();
        });
        opener();
        EXPECT_EQ(RatingForm, nullptr);
        EXPECT_FALSE(MainForm->ModalDialogOpen);
        return shown;
    }
};

} // namespace

TEST_F(RankingsOpener, ToolbarTrayAndShortcutOpenTheWindowOverTheMainWindow) {
    EXPECT_TRUE(opens([] { MainForm->RatingsSpeedButton->click(); }));
    EXPECT_TRUE(opens([] { MainForm->N10->trigger(); }));
    EXPECT_TRUE(opens([] {
        // FormKeyDown takes the key by reference, so it needs a variable and not the constant.
        int key = Qt::Key_R;
        MainForm->FormKeyDown(key, Qt::ControlModifier);
    }));
}

TEST_F(RankingsOpener, ADoubleClickedPlayerOpensInThePlayerView) {
    // Starts from another view, so the 1 expected below can only come from the hand-over.
    MainForm->ViewMode = 0;
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(RatingForm);
        // The timer is stopped and its handler called directly, so the test does not wait for the
        // interval.
        RatingForm->Timer1->stop();
        RatingForm->Timer1Timer();
        RatingForm->Grid->SetRow(1);
        RatingForm->GridDblClick(RatingForm->Grid);
    });
    // Nothing in the timer above rejects the window, so this click returns only if the double
    // click closed it.
    MainForm->RatingsSpeedButton->click();
    EXPECT_EQ(RatingForm, nullptr);
    EXPECT_EQ(MainForm->ViewMode, 1);
    EXPECT_EQ(MainForm->PlayerName, QStringLiteral("Ann Ek"));
    EXPECT_EQ(MainForm->ViewTour, QStringLiteral("atp"));
}
