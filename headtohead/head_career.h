#pragma once
// A player's whole career as the head-to-head window shows it, as a plain
// function of the player's matches: the match list with the chosen
// bookmaker's prices, the losses by retirement, walkover or default, the
// titles, the Grand Slam results by year, the streaks, the matches by surface
// and the wins and losses of every season.

#include "details/career.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TCustomADODataSet;

// The first season of the per-season counts; earlier seasons count in slot 0.
inline constexpr int kFirstCareerSeason = 1986;
// Slots of the per-season counts up to and including the season lastYear.
int SeasonSlotCount(int lastYear);
// The slot of a season: season - 1986, 0 before 1986.
int SeasonSlot(int season);

// The match list keeps the newest matches only.
inline constexpr int kCareerListRows = 100;

// One match of the player's query: the match as the career functions of the
// details window read it, and the bookmaker's prices.
struct THeadCareerMatch {
    TCareerMatch Match;
    // Prices: odds1 stored in the match's order, odds2 stored reversed; 0 when
    // missing. HasReversed: odds2.k1 holds a value.
    double Odds1K1 = 0, Odds1K2 = 0, Odds2K1 = 0, Odds2K2 = 0;
    bool HasReversed = false;
};

// The player's matches with the career columns and the bookmaker's prices
// either way round, oldest first; the bookmaker twice and the player's id
// twice as parameters :1 to :4. Tournaments without a date are listed too.
QString CareerQueryText(const QString& tourSuffix);
// Reads every row of an open data set of CareerQueryText.
std::vector<THeadCareerMatch> ReadHeadCareerMatches(TCustomADODataSet& data);

struct THeadCareer {
    std::vector<QStringList> ListRows;             // 12 columns, newest first, at most 100
    std::vector<std::array<int, 2>> ListIds;       // each list row's winner and loser ids
    std::vector<QStringList> RetirementRows;       // 7 columns, newest first, all of them
    std::vector<std::array<int, 2>> RetirementIds; // each retirement row's winner and loser ids
    std::vector<QStringList> TitleRows;            // 3 columns, newest first
    TGrandSlamResults GrandSlams;
    std::array<int, 5> BySurface{}; // matches on surfaces 1 to 5
    std::vector<int> YearWins, YearLosses;
    int LongestWin = 0, LongestLoss = 0;
    QString CurrentStreak; // "3 win", "2 lose" or empty without matches
};

// matches oldest first (the query's order); playerId the player's (or team's)
// id; doubles writes the names short; lastYear sizes the per-season counts
// (they grow when a later season turns up). Prices use the decimal separator.
// The Grand Slam cells know the events' bare names and the Australian Open's
// qualifying for teams too.
THeadCareer BuildHeadCareer(const std::vector<THeadCareerMatch>& matches, int playerId,
                            bool doubles, int lastYear, QChar decimalSeparator = u',');

// Widths of the twelve columns of the match list (the tournament's is 0).
int CareerColumnWidth(int col, int largeFonts);
