#pragma once
// The program's application object. Every event and every slot it runs goes
// through notify(): an exception that a handler lets out ends there, its
// message is shown in the shared message box over the window concerned and the
// event loop carries on, so no failure can end the program or leave Qt's loop
// in an undefined state. Handlers that must restore their own state (controls,
// a wait window, a transaction) still catch locally.

#include <QApplication>

#include <functional>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error that reached the application's guard over the receiver's
// window (or the active one), under the application's name.
void ShowEscapedError(QObject* receiver, const QString& message);

// Runs a handler's work that reads or writes a database, a file or the
// network. A failure first puts the window back in order (`restore`), then its
// message is shown over the owner under the caption; false then.
bool RunShowingFailure(QWidget* owner, const QString& caption, const std::function<void()>& work,
                       const std::function<void()>& restore = {});
