#pragma once
// Opening the "Live" window. Its web views need Qt WebEngine, which is large and
// slow to load, so the window lives in a library of its own beside the program,
// loaded when the window first opens. When the engine cannot start, the person
// is told so in words and the program carries on.

#include <QString>

class QWidget;

// The function the window's library exports: shows the window (or brings the
// open one to the front) over the opener.
inline constexpr const char* LiveWindowEntry = "VanteroShowLiveWindow";
using LiveWindowEntryFunction = void (*)(QWidget* opener);

// The window's library: the program folder's "libvantero_live_window.so" unless
// another file was set (tests). An empty file restores the default.
QString LiveWindowLibrary();
void SetLiveWindowLibrary(const QString& file);

// The web engine's sandbox cannot run for the superuser, and the engine then
// ends the whole process. For the superuser it is switched off the way Qt
// provides (its environment setting), unless that setting is already given.
void PrepareWebEngineSandbox(bool superuser);

// Loads the library on first use and shows the window; a library that cannot be
// loaded, or a window that fails, is told in the shared message box over the
// opener.
void OpenLiveWindow(QWidget* opener);
