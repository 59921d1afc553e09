#pragma once
// The main window's match query and the player view's filter clause, as plain
// functions of the view state so tests build and run them without a window.
//
// The query joins every column of a match row: both players, both seedings,
// the tournament with its court, the round, both players' categories and the
// chosen bookmaker's odds row stored either way round. A view appends its
// condition after the query's closing " where ". The player view's condition is
// built term by term from the live filter (dates, player, courts, categories,
// odds, round, results, opponents, place, first set, order).
//
// Every text that comes from outside the program (country codes, the card's
// country, the ranking text, the pairs' id list) enters the clause as a quoted
// literal or as numbers read from it, never spliced as it is.

#include "core/match_filter.h"

#include <QDate>
#include <QList>
#include <QString>

// The text form of a date that LIKE compares in the database layer.
inline constexpr const char* kDateLikeFormat = "dd.MM.yyyy";

// The match query up to and including its final " where ", for a tour suffix
// ("atp", "wta", "mxt") and a bookmaker (1 or 2).
QString MatchSelectText(const QString& tourSuffix, int bookie);

// The condition of one opponent code for the player playerId (without tour
// offset). playerRank is the player's ranking position as text; an empty or
// unreadable text stands for 900. negate turns the condition round. Empty for
// "ALL" and for every code the rules do not know.
QString BuildMatchFilter(const QString& code, int playerId, const QString& playerRank, bool negate);

// " '" + pattern + "'": the LIKE pattern of one season in the given short date
// format (day and month parts as "%%", the year written out); empty when the
// season is not four digits long.
QString YearPattern(int season, const QString& shortDateFormat = QLatin1String(kDateLikeFormat));

// The ids inside a doubles id list ("game.id1_g in (12,34) or game.id2_g in
// (12,34)"): the text after its first 15 characters up to the first ")", read
// as comma-separated integers; texts that are no integers are left out.
QList<int> DoublesIdList(const QString& doublesIds);

// The ids whose matches the player view's condition lists: the player's own,
// his pairs' (those of the doubles id list), or both, as PlayerFilterClause
// chooses them. A listed match is the reference side's win when its winner is
// one of them.
QList<int> PlayerViewIds(const TMatchFilter& filter, int playerId);

// The player view's condition, appended to MatchSelectText. playerId is the
// shown row's id_p, rankText the ranking text for the ranking codes, and
// cardCountry the country text of the player card (place code "MTA"). A match
// at a tournament without a date is listed whatever seasons are chosen; only
// a date range leaves it out.
QString PlayerFilterClause(const TMatchFilter& filter, int playerId, const QString& rankText,
                           const QString& cardCountry);

// MatchSelectText followed by PlayerFilterClause: the whole command text of
// the player view.
QString PlayerViewCommandText(const TMatchFilter& filter, int playerId, const QString& rankText,
                              const QString& cardCountry, const QString& tourSuffix, int bookie);

// The date parameters of the player view's clause in order (day numbers): none
// without a date range; the range's first day and the day after its last (so
// the last day counts) as from, end, from, end; with every year, the same four
// for each of the ten seasons ending in today's, the stored month and day
// carried into each season (29 February becomes 28 February in a season
// without it).
QList<double> PlayerFilterParameters(const TMatchFilter& filter,
                                     const QDate& today = QDate::currentDate());
