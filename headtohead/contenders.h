#pragma once
// The common opponents of a pair: every player whom both have met in
// tournaments that began after a given day, and under each of them the matches
// of player 1 against him, then those of player 2, with the statistics of
// stat_. Plain functions of the database, so the window and tests share them.
//
// A match row has 17 cells: 0 winner, 1 loser, 2 tournament + category digit,
// 3 date + "g" (the match's date) or "t" (the tournament's), 4 round, 5 surface,
// 6 score, 7 to 16 first serves in, first-serve attempts, aces, double faults
// and points won of the winner, then of the loser.

#include "core/grid_draw.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class ExcelApplication;
class TADOConnection;

inline constexpr int kContendersColumns = 17;
inline constexpr int kMaxContenders = 100;
inline constexpr int kContendersRows = 35; // the grid's rows before a search

// Days of the five periods ("3 months" ... "3 years"); 365 for no choice.
int ContendersPeriodDays(int periodIndex);
QStringList ContendersPeriodCaptions();
// Row 0 of the grid: the seven column heads, then the statistics' heads.
QStringList ContendersHeads(const QStringList& visibleHeads);

// The opponents in the order player 1's matches meet them, without repeats, at
// most `cap`. A match between the two players themselves makes neither an
// opponent. Database errors reach the caller.
std::vector<int> CommonOpponents(TADOConnection& db, const QString& tourSuffix, int id1, int id2,
                                 double fromDay, int cap = kMaxContenders);

struct TContenderBlock {
    int OpponentId = 0;
    QString Name; // as stored
    bool Doubles = false;
    // Match rows of player 1 and of player 2 against him, by tournament start,
    // round and date; a doubles block shows shortened team names.
    std::vector<QStringList> Matches1, Matches2;
    // The winner's and loser's ids of each match row, in step with the rows:
    // two players can share a name.
    std::vector<std::array<int, 2>> Ids1, Ids2;
};

// The blocks of the given opponents, in their order: one name query and one
// match query per player for all of them. pump runs between the queries.
std::vector<TContenderBlock> ContenderBlocks(TADOConnection& db, const QString& tourSuffix, int id1,
                                             int id2, const std::vector<int>& opponents,
                                             double fromDay,
                                             const std::function<void()>& pump = {});

// How a cell of the grid is painted: surfaces, rounds and the pair's own name
// cells in their colours (side: 1 or 2 for a cell of player 1 or 2 as the row's
// ids tell, else 0; see PairListCellLook); the heading row in 0xD1CE00; an empty
// separator row of height 3 in lime, of height 10 in green; an opponent row's
// name in bold.
TGridCellLook ContendersCellLook(const QStringList& rowTexts, int col, int row, int rowHeight,
                                 int side, const TColorSettings& colors);

// The export: every grid row whose first cell is not empty goes to sheet row
// gridRow + 1, the markers of columns 2 and 3 cut below the heading row, every
// cell framed; rounds and scores kept as text.
void WriteContendersWorkbook(ExcelApplication& excel, const std::vector<QStringList>& gridRows);
