#pragma once
// The head-to-head summary of a pair: the table of their matches against each
// other with the set score, game handicap and total games from player 1's side,
// the counters of the summary boards (matches, sets, games and wins by set
// score), and the distribution of the completed matches by total games that the
// head-to-head chart shows. Plain functions of the match rows, so the window only
// moves their results onto its table, boards and chart.

#include "headtohead/head_subject.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

inline constexpr int H2HTableColumns = 10;
// The five set scores the boards count, in board order.
inline const std::array<const char*, 5> H2HSetScores = {"2-0", "2-1", "3-0", "3-1", "3-2"};

struct TH2HSummary {
    std::vector<QStringList> Rows;          // the table's rows, 10 texts each
    std::vector<std::array<int, 2>> RowIds; // each row's winner and loser ids
    std::array<int, 2> Wins{};              // [0] player 1, [1] player 2
    std::array<int, 2> Sets{};
    std::array<int, 2> Games{};
    // Wins of each player by set score, in the order of H2HSetScores.
    std::array<std::array<int, 5>, 2> SetScoreWins{};
};

// The table and counters of the pair's matches. A match belongs to player 1
// when its winner's id is player1Id; every other match to player 2. Doubles
// teams are named by their short pair names. Column 2
// ends in the category digit, column 3 in "g" (match date) or "t" (tournament
// date), markers the table's painter draws by and cuts off. Columns 7 to 9 (set
// score and handicap from player 1's side, total games) stay empty for a match
// that was not completed; its sets and games count as far as the score goes.
TH2HSummary SummarizeH2H(const std::vector<THeadPairMatch>& matches, int player1Id,
                         bool doubles = false);

// Widths of the table's ten columns; column 2 is 16 wider below 8 rows.
int H2HTableColumnWidth(int col, int rowCount, int largeFonts);

// ---- Distribution chart ----------------------------------------------------------------

inline constexpr int H2HChartBarCount = 10;
struct TH2HChartBar {
    QString Label;
    int Color = 0; // colour value 0x00BBGGRR
    int Count = 0;
};
// Completed matches by total games, in ten bars of two totals each between an
// open first and last bar: best of three ("2-0", "2-1") from "<16" to ">31", best
// of five ("3-0", "3-1", "3-2") from "<28" to ">43". Every total falls in exactly
// one bar. Retired, defaulted and walkover matches are left out; a score the
// readers cannot read is left out too.
std::array<TH2HChartBar, H2HChartBarCount> H2HChartBars(const std::vector<THeadPairMatch>& matches,
                                                        bool bestOfThree);
