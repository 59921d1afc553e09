// Handlers of the main window whose windows and views belong to other parts of
// the program: the match browser's views and view toolbar, the pickers, the
// update window and the rankings window.
// Each keeps its place in the shell (toolbar, tray menu, shortcuts) and does
// nothing until its window exists; the part that brings the window replaces
// the body here.

#include "app/main_form.h"

void TMainForm::RatingsSpeedButtonClick(QObject*) {
    if (TourSuffix == QStringLiteral("mxt"))
        return;
    // The rankings window opens here.
}

void TMainForm::Detail2ButtonClick(QObject*) {}
void TMainForm::C1ImageClick(QObject*) {}
