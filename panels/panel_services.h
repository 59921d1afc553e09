#pragma once
// What the panels of this folder and the match statistics window take from the
// main window: language-table texts, settings, the current tour, the tennis
// database, the program folder and the statistics windows their buttons open.
// The main window fills these once at start-up; until then texts are empty, hints
// are shown, the tour is "atp", the database is "Vantero.mdb" and the program
// folder is the database folder.

#include <QString>

#include <functional>

struct PanelServices {
    std::function<QString(int)> LangText;      // language-table entry by number
    bool ShowHints = true;                     // the setting `ShowHints`
    std::function<void()> OpenPlayStatForm;    // one-player statistics window, modal
    std::function<void()> OpenStatsForm;       // two-player statistics window, modal
    std::function<QString()> TourSuffix;       // the main window's current tour suffix
    std::function<QString()> ConnectionString; // the tennis database's connection string
    std::function<QString()> ProgramDir;       // the program folder, ending with "/"
    std::function<bool()> SaveWindowPlaces;    // the setting `Save_WP`
    // The maker's addresses that receive the statistics file.
    QString StatsMailTo = QStringLiteral("info@vantero.example");
    QString StatsMailCc = QStringLiteral("support@vantero.example");

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QString Tour() const;
    QString Connection() const;
    QString Folder() const;
    bool SavePlaces() const { return SaveWindowPlaces && SaveWindowPlaces(); }
};

// The one set of services the panels use.
PanelServices& panelServices();
