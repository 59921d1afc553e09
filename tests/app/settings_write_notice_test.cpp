// A change of the settings that cannot be written is told over the main
// window once, from the event loop, and the window goes on; after a change
// that was written, a new failure is told again.

#include "app/main_form.h"
#include "app/startup.h"
#include "platform/settings/file_for_writing.h"
#include "tests/app/shell_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class SettingsWriteNotice : public ShellFixture {
protected:
    void TearDown() override {
        FailFileWritesAfterForTesting(-1);
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
};

TEST_F(SettingsWriteNotice, AFailedSettingsWriteIsToldOverTheWindowOnce) {
    CreateLongLivedWindows({}, 10);
    ASSERT_TRUE(MainForm);
    messages.clear();
    FailFileWritesAfterForTesting(0);
    // Window places are saved on every move; none of them can be written.
    for (int x = 1; x <= 3; ++x)
        MainForm->SavePosition(QStringLiteral("Games"), x, 20);
    EXPECT_TRUE(messages.isEmpty()) << "told from the event loop, not inside the handler";
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The settings could not be saved: ")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("No space left on device")));
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(MainForm->isVisible());

    FailFileWritesAfterForTesting(-1);
    MainForm->SavePosition(QStringLiteral("Games"), 4, 20);
    FailFileWritesAfterForTesting(0);
    MainForm->SavePosition(QStringLiteral("Games"), 5, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.size(), 2);
}

} // namespace
