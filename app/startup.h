#pragma once
// The program's start: the main window, which lives for the whole run (its
// start-up runs first), the windows made on first use that go with it, and the
// entry point's run.

#include <QStringList>

class QApplication;
class QWidget;

// Creates MainForm (running its start-up), then shows it. The wait window,
// the filter panel, the odds, replay and live-score windows are made the first
// time they are needed (EnsureWaitForm, EnsureGamesForm, ...), never here. When
// the start-up failed (MainForm->StartupFailed, the person was told why) only
// MainForm exists and nothing is shown.
void CreateLongLivedWindows(const QStringList& arguments, int splashInterval = 3000);
// Deletes those of the windows made on first use that exist; the main window
// does this as it goes, so none outlives it.
void DestroyOnDemandWindows();
// Deletes the windows made on first use, then the main window (tests; the
// program's end).
void DestroyLongLivedWindows();
// The entry point's work: single-instance guard, windows, message loop.
int RunVantero(QApplication& app);

// What every workbook export says once its files are written: where they went,
// whether they were handed to the spreadsheet program, and each note on a line
// of its own. Installed while the main window lives.
void ShowWrittenWorkbooks(QWidget* parent, const QStringList& files, bool opened,
                          const QStringList& notes);
// The text of that message.
QString WrittenWorkbooksText(const QStringList& files, bool opened, const QStringList& notes);
