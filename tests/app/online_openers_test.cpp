// The places that open the online windows and the correction tool: each opens
// its window over itself, modally, and the main window knows a dialog is open.

#include "app/about_box.h"
#include "app/main_form.h"
#include "app/options_form.h"
#include "app/startup.h"
#include "data/edit_form.h"
#include "online/contact_form.h"
#include "online/links_form.h"
#include "online/online_services.h"
#include "tests/app/shell_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Opens dialogs through their real handlers and checks them from inside their own modal event
// loops. A zero-delay timer is queued before each modal opener is called, because the call returns
// only once the dialog has closed; the callback checks the window, sets a flag and closes it.
// Where one dialog opens another, the callback queues a second timer in the same way. After the
// call the flag shows that the callback really ran.
class OnlineOpeners : public StartedShellFixture {};

TEST_F(OnlineOpeners, AboutBoxLinkOpensTheFeedbackFormForAMessage) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(AboutBox);
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(ContactForm);
            shown = true;
            EXPECT_EQ(ContactForm->parentWidget(), AboutBox);
            EXPECT_EQ(ContactForm->Mode(), 1);
            EXPECT_EQ(ContactForm->Edit1->text(), QStringLiteral("@"));
            EXPECT_EQ(ContactForm->windowTitle(), MainForm->LangTable[835]);
            ContactForm->reject();
        });
        AboutBox->Label8Click(nullptr);
        EXPECT_EQ(ContactForm, nullptr);
        // The About box has the keys again: Esc closes it.
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // Without the focus inside the About box the Esc below would not reach it and the modal
        // call would not return, so this branch closes the box itself and reports a failure
        // instead of hanging.
        if (!focus || focus->window() != AboutBox) {
            ADD_FAILURE() << "the focus is on "
                          << (focus ? qPrintable(focus->objectName()) : "none");
            AboutBox->accept();
            return;
        }
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    MainForm->AboutSpeedButtonClick(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_FALSE(MainForm->ModalDialogOpen);
}

TEST_F(OnlineOpeners, SettingsButtonOpensTheCorrectionTool) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(OptionsForm);
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(EditForm);
            shown = true;
            EXPECT_EQ(EditForm->parentWidget(), OptionsForm);
            EXPECT_TRUE(EditForm->isVisible());
            EditForm->reject();
        });
        OptionsForm->EditButton->click();
        EXPECT_EQ(EditForm, nullptr);
        OptionsForm->Button2Click();
    });
    MainForm->OptionsSpeedButtonClick(nullptr);
    EXPECT_TRUE(shown);
}

TEST_F(OnlineOpeners, ToolbarOpensTheLinksAndLiveWindows) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(LinksForm);
        shown = true;
        EXPECT_EQ(LinksForm->parentWidget(), MainForm);
        EXPECT_TRUE(MainForm->ModalDialogOpen);
        LinksForm->reject();
    });
    MainForm->LinksSpeedButtonClick(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(LinksForm, nullptr);
    EXPECT_FALSE(MainForm->ModalDialogOpen);

    QList<QWidget*> liveOpeners;
    // The hook takes the place of a real live window: it only records who asked, so no timer is
    // needed here.
    onlineServices().ShowLiveWindow = [&](QWidget* opener) { liveOpeners << opener; };
    MainForm->LiveSpeedButtonClick(nullptr);
    EXPECT_EQ(liveOpeners, QList<QWidget*>{MainForm});
    // The hook refers to the local list, so it must be cleared before the list goes out of scope.
    onlineServices().ShowLiveWindow = nullptr;
}

} // namespace
