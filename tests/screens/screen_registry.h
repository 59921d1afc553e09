#pragma once
// The windows the screenshot test renders. A window registers itself with one
// line in a file of this folder:
//
//   const ScreenRegistrar aboutScreen("about-box", [] { return Owned(new TAboutBox()); });
//
// The maker runs with the program started on the demo database a person starts
// with, its two busiest men renamed to long accented names (MainForm and the
// long-lived windows exist, the men's tour is current); it returns the
// window to render and how to dispose of it. Each registered window is shown at
// its default size and at its minimum size, saved as build/screens/<name>.png
// and <name>-min.png, and checked for clipped and overlapping texts.

#include <QString>

#include <functional>
#include <vector>

class QWidget;

struct ScreenShot {
    QWidget* Window = nullptr;
    std::function<void()> Dispose; // runs after rendering; may be empty
    // Layout faults are reported as failures; a window whose known faults are
    // still open may say so here (the pictures are made either way).
    bool CheckLayout = true;
    // Also no two visible controls side by side overlap (the main window,
    // whose controls stand at computed places).
    bool CheckOverlaps = false;
};

using ScreenMaker = std::function<ScreenShot()>;

struct ScreenEntry {
    QString Name;
    ScreenMaker Make;
};

std::vector<ScreenEntry>& ScreenList();

struct ScreenRegistrar {
    ScreenRegistrar(const char* name, ScreenMaker make) {
        ScreenList().push_back({QString::fromLatin1(name), std::move(make)});
    }
};

// A window the test created and deletes afterwards.
template <class W> ScreenShot Owned(W* window) {
    return {window, [window] { delete window; }};
}

// The same shot with its layout faults not yet failing the test (they are
// still printed by the layout check when the window is fixed and turned back on).
inline ScreenShot WithOpenFaults(ScreenShot shot) {
    shot.CheckLayout = false;
    return shot;
}

// The name of a player of the current tour with many matches (for views and pickers).
QString DemoPlayerName(int rank = 1);
// The id of a tournament of the current tour with a full draw.
int DemoTourId();
