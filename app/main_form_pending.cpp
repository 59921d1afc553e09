// Handlers of the main window whose windows and views belong to other parts of
// the program: the match browser's views and view toolbar, the pickers, today's
// matches and the update window.
// Each keeps its place in the shell (toolbar, tray menu, shortcuts) and does
// nothing until its window exists; the part that brings the window replaces
// the body here.

#include "app/main_form.h"

#include "today/odds_form.h"

#include <QCoreApplication>

void TMainForm::TodaySpeedButtonClick(QObject*) {
    ModalDialogOpen = true;
    if (OddsForm)
        OddsForm->hide();
    // Today's matches window opens here.
    ModalDialogOpen = false;
    QCoreApplication::processEvents();
    if (!Docs && TodayCompare && TourSuffix != QStringLiteral("mxt")) {
        Detail2ButtonClick(nullptr);
        return;
    }
    if (!Docs)
        EventTourId = 0;
}


void TMainForm::C1ImageClick(QObject*) {}
