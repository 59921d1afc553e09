#pragma once
// What the panels of this folder and the match statistics window take from the
// main window: language-table texts, settings, the current tour, the tennis
// database, the program folder and the statistics windows their buttons open.
// The main window fills these once at start-up; until then texts are empty, hints
// are shown, the tour is "atp", the database is "Vantero.mdb" and the program
// folder is the database folder.

#include "core/program_context.h"

#include <QString>

#include <functional>

struct PanelServices : ProgramContext {
    bool ShowHints = true;                     // the setting `ShowHints`
    std::function<void()> OpenPlayStatForm;    // one-player statistics window, modal
    std::function<void()> OpenStatsForm;       // two-player statistics window, modal
    // The maker's addresses that receive the statistics file.
    QString StatsMailTo = QStringLiteral("info@vantero.example");
    QString StatsMailCc = QStringLiteral("support@vantero.example");

    QString Connection() const;
    QString Folder() const;
};

// The one set of services the panels use.
PanelServices& panelServices();
