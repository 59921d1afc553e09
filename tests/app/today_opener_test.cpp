// The Today button opens today's matches over the main window, modally, and
// a Compare chosen there opens the head-to-head window next.

#include "app/main_form.h"
#include "app/startup.h"
#include "tests/app/shell_fixture.h"
#include "today/today_form.h"

#include <QTimer>
#include <QToolButton>

namespace {

class TodayOpener : public StartedShellFixture {};

TEST_F(TodayOpener, TodayButtonOpensTodaysMatchesModallyOverTheMainWindow) {
    MainForm->EventTourId = 7;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(TodayForm);
        shown = true;
        EXPECT_FALSE(MainForm->isEnabled()); // the windows shown meanwhile wait
        EXPECT_EQ(TodayForm->parentWidget(), MainForm);
        EXPECT_TRUE(MainForm->ModalDialogOpen);
        TodayForm->reject();
    });
    MainForm->TodaySpeedButton->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(TodayForm, nullptr);
    EXPECT_FALSE(MainForm->ModalDialogOpen);
    EXPECT_EQ(MainForm->EventTourId, 0);
}

} // namespace
