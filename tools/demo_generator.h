#pragma once
// The demo and benchmark data: a deterministic, plausible tennis world for the
// men's ("atp"), women's ("wta") and mixed-doubles ("mxt") tours, simulated week
// by week and written as numbered update scripts. The database is then built from
// the scripts by the program's own local import.
//
// The world: players with names, birth dates and countries, careers and a
// playing strength; a calendar of tournaments of every category and surface
// (Grand Slams, Masters, tour events, challengers, futures, the year-end finals
// with its round robin, the nations' cup with its rubbers, the Olympics with a
// bronze match, exhibitions), each edition linked to the one before; draws of 32,
// 64 and 128 with seeds, wild cards, qualifiers and lucky losers; matches with
// scores, statistics and odds; weekly rankings from the points of the last 52
// weeks; injuries, yearly facts, social addresses; and the current week's draws
// with their played and open places.

#include "data/local_import.h"

#include <QDate>
#include <QString>

enum class DemoSize {
    Tiny,  // a couple of months, for the tests
    Small, // five seasons, about a thousand players a tour: the demo database
    Full   // 25 seasons, about 60,000 players and a million matches a tour
};

// Reads "tiny", "small" or "full".
bool ParseDemoSize(const QString& text, DemoSize& size);

struct DemoOptions {
    quint64 Seed = 1;
    DemoSize Size = DemoSize::Small;
    // The day the data reaches: the weeks up to it are played, its week's draws go
    // to today_. The same seed, size and day give byte-identical scripts.
    QDate Today;
    // Weeks of play per update script.
    int WeeksPerScript = 4;
};

struct DemoTourSummary {
    int Players = 0; // player rows, teams included
    int Tournaments = 0;
    qint64 Matches = 0;
    qint64 RankingRows = 0;
};

struct DemoSummary {
    int Scripts = 0;
    qint64 Lines = 0;
    DemoTourSummary Atp, Wta, Mxt;
};

// The player of the men's tour with the longest career: about 1,500 to 2,000
// matches in the full size.
inline constexpr int DemoStarPlayer = 1;

// Writes the scripts "up000001.vdb", ... into the folder (created when missing;
// files of an earlier run are overwritten).
DemoSummary WriteDemoScripts(const DemoOptions& options, const QString& folder);

// Creates the tennis database file when missing and applies every script of the
// folder newer than its version through the local import, then refreshes the
// ranking fields.
LocalImport::Result BuildDemoDatabase(const QString& scriptFolder, const QString& databaseFile);
