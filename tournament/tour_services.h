#pragma once
// What the tournament details window and the world map take from the main
// window: language-table texts, the current tour, the tennis database, the
// program folder, the settings, names and flags of countries, the main window's
// player name, address opening, the match-list grid's looks and the windows
// they open. The main window fills these once at start-up; until then texts are
// empty, the tour is "atp", the database is "Vantero.mdb" and the settings are
// the defaults.

#include "core/program_context.h"
#include "core/settings_values.h"

#include <QString>

#include <functional>

class QWidget;

struct TourServices : ProgramContext {
    std::function<QString(const QString&)> CountryName;
    std::function<QString()> PlayerName; // the main window's player name
    std::function<void(const QString&)> SetPlayerName;
    // The notes editor on a note key, modal over `owner`; empty until that
    // window exists in the program.
    std::function<void(QWidget* owner, int noteKey, const QString& title)> OpenNotes;
    // The one-player statistics window over a player's record at the
    // tournament; empty until that window exists.
    std::function<void(QWidget* owner, int playerId)> OpenPlayStat;

    QString Connection() const;
    QString Folder() const;
    QString Country(const QString& code) const;
};

// The one set of services of the tournament windows.
TourServices& tourServices();
