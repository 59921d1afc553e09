// The view area's pictures reach their handlers when clicked.

#include "app/main_form.h"
#include "app/startup.h"
#include "tests/app/shell_fixture.h"

#include <QFrame>
#include <QTest>

namespace {

class ViewControls : public ShellFixture {
protected:
    // Windows made during a test are destroyed before the base fixture's own teardown, while what
    // that fixture set up still stands.
    void TearDown() override {
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
};

// Each picture is clicked while another tour is current (atp to wta, then mxt, then back to atp),
// so a click that does nothing fails its expectation.
TEST_F(ViewControls, TourPicturesSwitchTheTourWhenClicked) {
    CreateLongLivedWindows({}, 10);
    ASSERT_TRUE(MainForm);
    ASSERT_EQ(MainForm->TourSuffix, QStringLiteral("atp"));
    QTest::mouseClick(MainForm->WTAPanel, Qt::LeftButton);
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("wta"));
    QTest::mouseClick(MainForm->MxtPanel, Qt::LeftButton);
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("mxt"));
    QTest::mouseClick(MainForm->ATPPanel, Qt::LeftButton);
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("atp"));
}

} // namespace
