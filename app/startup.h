#pragma once
// The program's start: the six windows that live for the whole run, created in
// order (the main window's start-up runs first), and the entry point's run.

#include <QStringList>

class QApplication;

// Creates MainForm (running its start-up), WaitForm, GamesForm, OddsForm,
// PlayForm and LiveResForm, then shows the main window. When the start-up
// failed (MainForm->StartupFailed, the person was told why) only MainForm
// exists and nothing is shown.
void CreateLongLivedWindows(const QStringList& arguments, int splashInterval = 3000);
// Deletes the six windows (tests; the program's end).
void DestroyLongLivedWindows();
// The entry point's work: single-instance guard, windows, message loop.
int RunVantero(QApplication& app);
