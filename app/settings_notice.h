#pragma once
// The one notice about the settings file over the main window.

#include <QString>

class QWidget;

// Shows `message` (the file, why, and what to do) over `window` from the event
// loop, so it may be asked for from inside any handler, even one that goes on
// or closes its own window, and while the settings are locked.
void ShowSettingsNotice(QWidget* window, const QString& message);
