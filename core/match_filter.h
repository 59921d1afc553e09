#pragma once
// The live filter of the main match list: which surfaces, seasons, kinds of
// tournament, results and opponents the player view shows. Start-up sets its
// first state, a reset of the player view sets another; the player picker, the
// filter panel and the navigation history copy it field for field.

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// Seasons before this one are shown together by the first entry of Years.
inline constexpr int FirstSeparateSeason = 2015;

struct TMatchFilter {
    // Courts in this order: Hard (court 1), Carpet (4), I.hard (3), Grass (5),
    // Clay (2), Acrylic (6).
    std::array<bool, 6> Surfaces{};
    // Seasons shown without a date range: entry 0 every season before 2015
    // together, entry n the season 2014 + n. The list reaches the current
    // season, so no match date falls past its end.
    QList<bool> Years;
    // Challenger (category 1), Grand slam (4), Masters (3), World Tour (2),
    // Davis Cup (5), qualifying rounds (rounds 0 to 3), Futures (0), other (6).
    std::array<bool, 8> Categories{};
    bool OrOpponents = false; // opponent conditions joined by OR (else AND)
    double DateFrom = 0;      // day numbers; DateFrom 0 means no range
    double DateTo = 0;
    bool ResultWin = false;
    bool ResultLoss = false;
    bool ResultRetired = false;
    bool ResultAll = true;
    bool Doubles = false;
    bool Mixed = false;
    bool EveryYear = false; // the date range's days in each of the last ten seasons
    QString Opponent1Code = QStringLiteral("ALL");
    QString Opponent2Code = QStringLiteral("ALL");
    QString PlaceCode = QStringLiteral("ALL");
    QString DoublesIds; // empty for singles, else the pairs' condition text
    bool NotOpponent1 = false;
    bool NotOpponent2 = false;
    float OddsAbove = 0; // 0: no bound
    float OddsBelow = 0;
    int Round = 0;    // 0 all rounds, else one round code
    int FirstSet = 0; // 0 all, 1 won, 2 lost, 3..16 one first-set score

    bool operator==(const TMatchFilter&) const = default;
};

// Number of entries of TMatchFilter::Years for seasons up to `lastSeason`
// (at least the nine entries that reach 2022).
inline int MatchFilterYearCount(int lastSeason = QDate::currentDate().year()) {
    return 1 + qMax(lastSeason, 2022) - FirstSeparateSeason + 1;
}

// Index in Years of the season a match date falls in.
inline int MatchFilterYearIndex(int season) {
    return season < FirstSeparateSeason ? 0 : season - FirstSeparateSeason + 1;
}

// The filter as start-up leaves it: everything shown except the seasons
// before 2015.
inline TMatchFilter StartupMatchFilter(int lastSeason = QDate::currentDate().year()) {
    TMatchFilter filter;
    filter.Surfaces.fill(true);
    filter.Categories.fill(true);
    filter.Years = QList<bool>(MatchFilterYearCount(lastSeason), true);
    filter.Years[0] = false;
    return filter;
}

// The filter after a reset of the player view: every season shown as well.
inline TMatchFilter ResetMatchFilter(int lastSeason = QDate::currentDate().year()) {
    TMatchFilter filter = StartupMatchFilter(lastSeason);
    filter.Years[0] = true;
    return filter;
}
