// The date-interval dialog: it opens on the last 30 days and stores the dates
// shown whenever it closes, OK or not; OK refuses a start after the end.

#include "pickers/interval_form.h"
#include "platform/ui/message_box.h"
#include "tests/pickers/picker_fixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using IntervalDialog = PickerFixture;

TEST_F(IntervalDialog, EveryWayOfClosingStoresTheDatesShown) {
    const double today = DateToDayNumber(QDate::currentDate());
    enum class Close { Ok, CloseBox, Escape };
    for (Close how : {Close::Ok, Close::CloseBox, Close::Escape}) {
        // Reset on each pass, so the values stored by the previous way of closing cannot satisfy
        // the checks below.
        form->IntervalFrom = form->IntervalTo = -1;
        TIntervalForm dialog;
        EXPECT_EQ(dialog.Label1->text(), form->LangTable[160]);
        EXPECT_EQ(dialog.windowTitle(), form->LangTable[722]);
        // The dialog has to be shown first; otherwise isHidden would already be true and prove
        // nothing about the closing.
        dialog.show();
        switch (how) {
        case Close::Ok:
            dialog.Button1->click();
            break;
        case Close::CloseBox:
            dialog.close();
            break;
        case Close::Escape:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(form->IntervalFrom, today - 30) << int(how);
        EXPECT_EQ(form->IntervalTo, today) << int(how);
    }
}

TEST_F(IntervalDialog, OkRefusesAStartAfterTheEndAndOtherClosesKeepTheOrder) {
    QList<QWidget*> owners;
    QStringList texts;
    SetMessageBoxHandler([&](QWidget* owner, const QString& text, const QString&, QMessageBox::Icon,
                             QMessageBox::StandardButtons) {
        owners << owner;
        texts << text;
        return QMessageBox::Ok;
    });
    bool ran = false;
    // RunIntervalDialog blocks until the dialog closes, so the steps are queued beforehand and run
    // inside its event loop, where IntervalForm points to the open dialog.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(IntervalForm);
        EXPECT_TRUE(form->ModalDialogOpen);
        IntervalForm->MonthCalendar1->setSelectedDate({2022, 3, 9});
        IntervalForm->MonthCalendar2->setSelectedDate({2021, 12, 31});
        IntervalForm->Button1->click();
        // Refused, over the dialog, which stays open for a correction.
        EXPECT_EQ(texts, QStringList(form->LangTable[164]));
        EXPECT_EQ(owners, QList<QWidget*>({IntervalForm}));
        EXPECT_TRUE(IntervalForm->isVisible());
        IntervalForm->MonthCalendar2->setSelectedDate({2022, 3, 9}); // one day is fine
        IntervalForm->Button1->click();
        // A failed ASSERT leaves only this lambda and not the test, so the flag proves that the
        // steps ran to their end.
        ran = true;
    });
    EXPECT_TRUE(RunIntervalDialog(*form, form.get()));
    EXPECT_TRUE(ran);
    // Still one message: the second OK, with equal dates, was accepted without a complaint.
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(IntervalForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->IntervalFrom, DateToDayNumber({2022, 3, 9}));
    EXPECT_EQ(form->IntervalTo, DateToDayNumber({2022, 3, 9}));

    // The close box is no OK; reversed dates are stored in order.
    QTimer::singleShot(0, [] {
        // The same reversed dates that OK refused. Closing shows no message and swaps them, so 31
        // December 2021 becomes the start.
        IntervalForm->MonthCalendar1->setSelectedDate({2022, 3, 9});
        IntervalForm->MonthCalendar2->setSelectedDate({2021, 12, 31});
        IntervalForm->close();
    });
    EXPECT_FALSE(RunIntervalDialog(*form, form.get()));
    EXPECT_EQ(form->IntervalFrom, DateToDayNumber({2021, 12, 31}));
    EXPECT_EQ(form->IntervalTo, DateToDayNumber({2022, 3, 9}));
    // The handler refers to the local lists owners and texts, so it must not stay installed after
    // the test.
    SetMessageBoxHandler(nullptr);
}

} // namespace
