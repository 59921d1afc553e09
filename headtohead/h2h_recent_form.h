#pragma once
// The recent-form figures of the head-to-head window: over a player's latest
// matches, how the sets ended, how many games were played and by how many games
// he won or lost, how often the match went over or under a games line, and his
// record as favourite and as underdog by the bookmaker's odds with the balance
// of fixed stakes (100 on the favourite, 50 on the underdog). Computed from the
// match data, not from the texts of the match-list grids.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

// One match of a player's list, newest first.
struct TFormMatch {
    int WinnerId = 0;
    int LoserId = 0;
    QDate Date;            // the match date, or the tournament's start date when it has none
    int CourtId = 0;       // id_c
    QString Score;         // result_g, the winner's games first
    double WinnerOdds = 0; // 0 when the database holds none
    double LoserOdds = 0;
};

struct THeadCareerMatch;
// A player's career matches (oldest first, as read) as the recent form reads
// them: the newest 100, newest first, each with the winner's and the loser's
// price (a row stored reversed wins over one in the match's order).
std::vector<TFormMatch> FormMatchesOf(const std::vector<THeadCareerMatch>& career);

// What to look at: the choice of the period box (0 to 6: the last 5, 10, 25, 50
// or 100 matches, or the last 100 within 28 or 364 days), the games line, the
// courts left out (by code 1 to 6) and the formats left out.
struct TFormOptions {
    int Period = 1;
    QDate Today = QDate::currentDate();
    double Line = 21.5;
    std::array<bool, 7> SkipCourt{}; // index = court code
    bool SkipBestOfThree = false;
    bool SkipBestOfFive = false;
};

// Row labels of the set-score counts, in order.
QStringList FormSetScoreLabels();
inline constexpr int FormSetScoreRows = 12;

struct TFormFigures {
    // "2-0" ... "0-3" from the player's side, then his own retirements, walkovers
    // and defaults, then his opponents'.
    std::array<int, FormSetScoreRows> SetScores{};
    std::map<int, int> Totals;    // total games -> matches
    std::map<int, int> Handicaps; // opponent's games minus the player's -> matches
    int Over = 0;
    int Under = 0;
    int Equal = 0;
    int FavouriteWins = 0;
    int FavouriteLosses = 0;
    int UnderdogWins = 0;
    int UnderdogLosses = 0;
    float Balance = 0;
};

// The figures of the player `playerId` over his list (newest first).
TFormFigures RecentForm(const std::vector<TFormMatch>& matches, int playerId,
                        const TFormOptions& options);

// The number of matches a period choice looks at (5, 10, 25, 50, 100).
int FormMatchCount(int period);
// The games line of the up-down position (120 to 520): position / 10.
double FormGamesLine(int position);
// The games line as the line box shows it ("21,5", "22") with the separator.
QString FormGamesLineText(int position, QChar decimalSeparator);
// The balance as a whole number with "+" in front when positive: empty when it
// rounds to 0 ("+" alone when positive); sign: 1 green, -1 red, 0 unchanged.
QString FormBalanceText(float balance);
int FormBalanceSign(float balance);
// The histogram rows in ascending order: (value, count).
std::vector<std::pair<int, int>> FormHistogramRows(const std::map<int, int>& counts);
// Column widths of the set-score grids and of the histogram grids with R rows.
int FormSetGridColumnWidth(int col, int largeFonts);
int FormHistogramColumnWidth(int col, int rows, int largeFonts);
