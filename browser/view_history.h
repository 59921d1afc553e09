#pragma once
// The main window's navigation history: a recorded view is a copy of the view
// state (names, tournament, head-to-head surface, the live filter, the
// tournament view's options, the selected grid row, the season and the tour to
// reload it in). Back and Forward each keep twenty entries, newest first; an
// entry whose view mode is 0 is an empty slot.

#include "core/match_filter.h"

#include <QString>

#include <array>

struct THistoryEntry {
    int ViewMode = 0; // 0: empty slot
    QString PlayerName;
    QString H2HName1;
    QString H2HName2;
    int PlayerNameId = 0; // the ids the names stood for, 0 when unknown
    int H2HNameId1 = 0;
    int H2HNameId2 = 0;
    int H2HSurface = 0;
    int TourId = 0;
    TMatchFilter Filter;
    bool TourDoubles = false;
    bool TourSingles = false;
    bool TourQualifying = false;
    int TourCourtFilter = 0;
    int TourCategoryFilter = 0;
    int GridRow = 0;
    int Season = 0;
    QString Tour; // "atp", "wta" or "mxt": the tour the view is reloaded in
};

inline constexpr int kHistorySize = 20;
using THistoryList = std::array<THistoryEntry, kHistorySize>;

// Puts the entry first; every other moves one place down and the last is lost.
void PushHistoryEntry(THistoryList& list, const THistoryEntry& entry);
// Takes the first entry off; the others move up and the last slot becomes empty.
THistoryEntry TakeHistoryEntry(THistoryList& list);
// The tour a pushed view is recorded under, on either list: the tour the view
// was chosen in, or the current tour when none is known. A view hidden by a tour
// switch is thus reloaded in its own tour, whichever way the user steps.
QString HistoryTour(const QString& viewTour, const QString& tourSuffix);
