#pragma once
// The figures of the details window's charts: a player's singles matches per
// week of a season with the week's tournament, where a season begins, and the
// player's weekly ranking position through a year. Each comes from one or two
// grouped queries rather than a query per week.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class TADOConnection;

// The Monday on or before the year's first tournament; std::nullopt for a
// year without tournaments.
std::optional<QDate> FirstTournamentMonday(TADOConnection& db, const QString& tourSuffix, int year);

// The weeks of a season from its start up to 1 January of the year after the
// start's season year (seasonYear), so the last days of December are shown.
int SeasonWeekCount(const QDate& start, int seasonYear);

struct TSeasonWeek {
    int Matches = 0;
    QString Tournament; // the first match's tournament; empty without matches
};
// Week w covers start + 7w up to start + 7w + 7 (exclusive); a match counts in
// the week of its tournament's date. Database errors reach the caller.
std::vector<TSeasonWeek> SeasonWeeks(TADOConnection& db, const QString& tourSuffix, int playerId,
                                     const QDate& start, int weeks);

// A ranking list counts for a week when it holds this many players.
inline constexpr int kFullRankingList = 500;

struct TRankingWeek {
    QDate Monday;
    // The player's position in the week's list (1 for the top); 0 when the
    // player is missing from it or no full list was found (the week is shown
    // empty).
    int Position = 0;
};
// The Mondays of a year from its first Monday, at most 52 and none after
// today. A week without a full list of its own takes the latest full list of
// up to 24 weeks before it, never one from before 2003.
std::vector<TRankingWeek> RankingWeeks(TADOConnection& db, const QString& tourSuffix, int playerId,
                                       int year, const QDate& today);
