// The main window's Today button, tray item and shortcut: today's matches
// window, shown modally; a Compare chosen there opens the head-to-head window
// next.

#include "app/main_form.h"

#include "platform/ui/message_box.h"
#include "today/odds_form.h"
#include "today/today_form.h"

#include <QCoreApplication>

void TMainForm::TodaySpeedButtonClick(QObject*) {
    if (OddsForm)
        OddsForm->hide();
    try {
        OpenModal(TodayForm, new TTodayForm(this), this);
    } catch (const std::exception& error) {
        ModalDialogOpen = false;
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
        return;
    }
    QCoreApplication::processEvents();
    if (!Docs && TodayCompare && TourSuffix != QStringLiteral("mxt")) {
        Detail2ButtonClick(nullptr);
        return;
    }
    if (!Docs)
        EventTourId = 0;
}
