#pragma once
// The tournament view's decisions as plain functions: the note key of a
// tournament, the clauses that narrow its list, the command text of one
// tournament or of a period list with its date parameters, the kinds of match
// the SI and DO pictures mark, and when the draw buttons are offered.

#include "core/code_tables.h"

#include <QDate>
#include <QList>
#include <QString>

class TCustomADODataSet;

// Period lists: the picker's period index + 1000000.
inline constexpr int kRecentMatchesList = 1000001; // yesterday, today and later
inline constexpr int kThisWeekList = 1000002;      // from this week's Monday on
inline constexpr int kLastWeekList = 1000003;      // Monday to Sunday of the week before
inline constexpr int kSeasonList = 1000004;        // one year's tournaments
inline constexpr int kIntervalList = 1000005;      // the user's own date interval

inline bool IsTourPeriodList(int tourId) {
    return tourId > 1000000;
}
// The language entry of a period list's caption (609 to 613).
inline int TourPeriodCaptionEntry(int tourId) {
    return tourId - kRecentMatchesList + 609;
}

// The caption of a period list: the entry's text; the user's own interval
// shows its dates instead ("01.05.2026 - 31.05.2026").
QString TourPeriodCaption(int tourId, const QString& entryText, double dateFrom, double dateTo);

// The last Sunday strictly before the day (seven days back on a Sunday).
QDate LastSundayBefore(const QDate& today);

// The view's own options (the live match filter does not narrow this view).
struct TTourViewOptions {
    int TourId = 0;
    bool Singles = false;
    bool Doubles = false;
    bool Qualifying = true;
    int Court = 0;       // period lists only
    int Category = 0;    // period lists only, the picker's choice 0 to 8
    int Year = 0;        // the season list
    double DateFrom = 0; // the interval list, day numbers
    double DateTo = 0;
};

// The qualifying, doubles and singles clauses, in this order.
QString TourKindClauses(bool qualifying, bool doubles, bool singles);

// The condition and order that follow the match query's " where ", and the
// date values of its parameters :1 to :4 in order.
struct TTourViewQuery {
    QString Condition;
    QList<double> Dates;
};
TTourViewQuery TourViewQuery(const TTourViewOptions& options, const QDate& today);

// Which kinds the list holds: both flags off lists singles and doubles.
inline bool TourListsSingles(bool singles, bool doubles) {
    return singles || !doubles;
}
inline bool TourListsDoubles(bool singles, bool doubles) {
    return doubles || !singles;
}

// The draw is offered for a tournament of more than 12 matches with exactly
// one final, the qualifying draw for more than 3 matches of the last
// qualifying round; neither for a period list.
struct TTourDrawButtons {
    bool Draw = false;
    bool Qualifying = false;
};
TTourDrawButtons TourDrawButtons(int records, int finals, int lastQualifyingRound, bool periodList);
// Counts the rounds of the open match list (from its first record; it is left
// after its last).
TTourDrawButtons CountTourDrawButtons(TCustomADODataSet& matches, bool periodList);

// The SI and DO pictures of the tournament view: SI takes the singles out of a
// list of both kinds or puts them back into a doubles list, DO the same for the
// doubles. They return false when nothing changes.
bool ToggleTourSingles(bool& singles, bool& doubles);
bool ToggleTourDoubles(bool& singles, bool& doubles);
