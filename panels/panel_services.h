#pragma once
// What the panels of this folder take from the main window: language-table texts,
// the hint setting and the statistics windows their buttons open.
// The main window fills these once at start-up; until then texts are empty, hints
// are shown and the statistics button does nothing.

#include <QString>

#include <functional>

struct PanelServices {
    std::function<QString(int)> LangText;   // language-table entry by number
    bool ShowHints = true;                  // the setting `ShowHints`
    std::function<void()> OpenPlayStatForm; // one-player statistics window, modal
    std::function<void()> OpenStatsForm;    // two-player statistics window, modal

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
};

// The one set of services the panels use.
PanelServices& panelServices();
