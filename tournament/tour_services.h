#pragma once
// What the tournament details window and the world map take from the main
// window: language-table texts, the current tour, the tennis database, the
// program folder, the settings, names and flags of countries, the main window's
// player name, address opening, the match-list grid's looks and the windows
// they open. The main window fills these once at start-up; until then texts are
// empty, the tour is "atp", the database is "Vantero.mdb" and the settings are
// the defaults.

#include "core/settings_values.h"

#include <QString>

#include <functional>

class QWidget;

struct TourServices {
    std::function<QString(int)> LangText;      // language-table entry by number
    std::function<QString()> TourSuffix;       // "atp", "wta" or "mxt"
    std::function<QString()> ConnectionString; // the tennis database
    std::function<QString()> ProgramDir;       // ends with "/"
    std::function<const TSettingsValues&()> Settings;
    std::function<int()> LargeFonts;         // 0 or 1
    std::function<QChar()> DecimalSeparator; // the program's, while it runs
    std::function<QString(const QString&)> CountryName;
    std::function<QString()> PlayerName; // the main window's player name
    std::function<void(const QString&)> SetPlayerName;
    std::function<void(const QString& url, bool rewrite)> OpenURL;
    // The notes editor on a note key, modal over `owner`; empty until that
    // window exists in the program.
    std::function<void(QWidget* owner, int noteKey, const QString& title)> OpenNotes;
    // The one-player statistics window over a player's record at the
    // tournament; empty until that window exists.
    std::function<void(QWidget* owner, int playerId)> OpenPlayStat;

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QString Tour() const { return TourSuffix ? TourSuffix() : QStringLiteral("atp"); }
    QString Connection() const;
    QString Folder() const;
    const TSettingsValues& Values() const;
    int Large() const { return LargeFonts ? LargeFonts() : 0; }
    QChar Decimal() const { return DecimalSeparator ? DecimalSeparator() : u','; }
    QString Country(const QString& code) const;
};

// The one set of services of the tournament windows.
TourServices& tourServices();
