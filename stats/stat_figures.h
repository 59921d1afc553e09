#pragma once
// The statistics figures of the two-player and one-player statistics windows:
// a player's sums over the stored match statistics (his side of each `stat_`
// row as his own figures, the other side as his opponents'), the filters of
// the two-player window, and the 26 figure texts shown in five grids.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TADOConnection;

// One side's figures of a `stat_` row, or their sum over several rows.
struct StatSide {
    int Tpw = 0, Aces = 0, Df = 0, Fs = 0, Fsof = 0, W1s = 0, W1sof = 0, W2s = 0, W2sof = 0, Bp = 0,
        Bpof = 0;
};

// A player's sums: matches, sets, games and tie-breaks won and lost, his own
// figures and his opponents' ("o").
struct StatSums {
    int W = 0, L = 0, SW = 0, SL = 0, GW = 0, GL = 0, TBW = 0, TBL = 0;
    StatSide Own, Opp;
};

// Adds `count` matches with the same score (written from the winner's side), all
// won or all lost by the player; `own` and `opp` are the figures summed over them.
void AddMatches(StatSums& sums, bool won, const QString& score, int count, const StatSide& own,
                const StatSide& opp);

// Rows of the five statistic grids.
inline constexpr std::array<int, 5> StatGridRows = {6, 6, 4, 6, 4};
inline constexpr int StatFigureCount = 26;

// The 26 figure texts in grid order. With `withCounts` (the two-player window)
// the per-game and per-set rows carry their counts, "0.56 (7/12)"; without, the
// number alone. A row whose divisor is 0 shows "0% (0-0)", "0%" or "0".
QStringList StatFigureTexts(const StatSums& sums, bool withCounts, QChar decimal);

// The two-player window's filters, by the index of each control.
struct StatsFilter {
    int Period = 10;     // 0 "Last match" ... 12 "Select period", 13 "This event"
    int Surface = 0;     // 0 all, 1..5 surface codes
    int Level = 0;       // 0 all ... 5
    int Draw = 0;        // 0 all, 1 main draw, 2 qualifying
    int Opponents = 0;   // 0 all players, 1 the two players' matches only
    int Category = 0;    // 0 any, 1..30 the opponent in the user's category k
    QDate From, To;      // the period, whole days
    QList<int> EventIds; // "This event": the event and its previous editions
};

// Items of the period and level groups; "This event" only with an event chosen.
QStringList StatsPeriodItems(bool withEvent);
QStringList StatsLevelItems(const QString& tourSuffix);

// The period's first day, seen from `today`; 12 ("Select period") has none of
// its own and gives an invalid date.
QDate StatsPeriodStart(int period, const QDate& today);
// How many of the newest matches the period takes; 0 for all.
int StatsRowLimit(int period);

// A player id of the window's tour without the tour's id offset.
int StatsPlayerId(int idWithOffset, const QString& tourSuffix);

// The event and its previous editions, newest first, following `link_t` until a
// link is 0 or names no tournament.
QList<int> StatsEventChain(TADOConnection& db, const QString& tourSuffix, int eventTourId);

// The player's sums over his matches with statistics that pass the filter; with
// the opponents filter on, only the matches against `other`. One grouped query.
StatSums PlayerStatSums(TADOConnection& db, const QString& tourSuffix, const StatsFilter& filter,
                        int player, int other);

// One match of a list another window holds.
struct StatMatch {
    int Id1 = 0, Id2 = 0, IdT = 0, IdR = 0; // winner, loser, tournament, round
    QString Score;                          // from the winner's side
};

// The player's stored name (empty for an unknown id).
QString StatPlayerName(TADOConnection& db, const QString& tourSuffix, int player);
// The player's sums over the listed matches: a match counts when it has exactly
// one `stat_` row. The player's statistics rows are read with one query.
StatSums ListStatSums(TADOConnection& db, const QString& tourSuffix, const QList<StatMatch>& list,
                      int player);
