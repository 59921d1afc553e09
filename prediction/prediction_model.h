#pragma once
// The match prediction: player 1's chance to beat player 2, from both players'
// records in three periods (on all courts and on one court), corrected in turn by
// their head-to-head record, ranking places, the home country, the record
// against each other's compatriots, recent results against ranks, recent load by
// age, recent losses by retirement or walkover and the record at the coming
// tournament's editions. The head-to-head window and the workbook exporter both
// read their inputs into TPredictionInputs (prediction_data.h) and call
// ComputePrediction; the window shows the figures through PredictionGridCells.
//
// Figures are single-precision floats computed in extended precision; the
// chance is kept within [0, 1] after every correction. A division whose divisor
// is zero never happens: an empty period weighs 0.5, period weights that add up
// to 0 and a ranking step of 0 leave their figure undefined (shown "N/A") and
// change nothing.

#include "prediction/predict_params.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Round codes of the tournament record.
inline constexpr int RoundFirst = 4;
inline constexpr int RoundSecond = 5;
inline constexpr int RoundThird = 6;
inline constexpr int RoundFourth = 7;
inline constexpr int RoundQuarter = 9;
inline constexpr int RoundSemi = 10;
inline constexpr int RoundFinal = 12;

// An unranked player's place wherever ranks are compared.
inline constexpr int UnrankedPlace = 901;

// A player's matches in one period: tournament categories above 1 are the main
// levels, category 1 (and 0 with log1) the lower ones.
struct TLevelRecord {
    int MainWins = 0;
    int LowerWins = 0;
    int MainLosses = 0;
    int LowerLosses = 0;
    int Wins() const { return MainWins + LowerWins; }
    int Losses() const { return MainLosses + LowerLosses; }
    bool Empty() const { return Wins() + Losses() == 0; }
    // "W-L (lower wins-lower losses)", for example 35-12 (4-1).
    QString Text() const;
    friend bool operator==(const TLevelRecord&, const TLevelRecord&) = default;
};

struct TPredictPlayer {
    int Id = 0;
    int Rank = 0; // 0 when unranked
    QString Country;
    std::optional<int> Age; // whole years; nothing when the birth date is unknown
};

// A match between the two players, newest first.
struct THeadToHeadMatch {
    QString Score; // the winner's games first
    int CourtId = 0;
    int WinnerId = 0;
};

// One of a player's latest matches, newest first, with both players' current ranks.
struct TRecentMatch {
    int WinnerId = 0;
    int WinnerRank = 0; // 0 when unranked
    int LoserRank = 0;
};

// One of a player's matches at the coming tournament's editions, newest first.
struct TEditionMatch {
    int RoundId = 0;
    int WinnerId = 0;
};

struct TPredictionInputs {
    std::array<TPredictPlayer, 2> Players;
    int CourtId = 0;      // the chosen court, 1 to 5; 0 when none
    QString EventCountry; // the coming tournament's country; empty when none
    // [period 0..2][player 0..1]: period 1 from date 1 on, period 2 from date 2
    // up to date 1, period 3 before date 2.
    std::array<std::array<TLevelRecord, 2>, 3> AllCourts{};
    std::array<std::array<TLevelRecord, 2>, 3> OnCourt{};
    std::vector<THeadToHeadMatch> HeadToHead;
    std::array<int, 2> CompatriotWins{}; // against the opponent's compatriots
    std::array<int, 2> CompatriotLosses{};
    std::array<std::vector<TRecentMatch>, 2> Recent; // the knum latest (all when knum <= 0)
    std::array<int, 2> RecentGames{};                // games played in the last kust days
    std::array<int, 2> RetirementLosses{};           // losses with "ret." or "w/o", last kotk days
    // Nothing when there is no coming tournament.
    std::optional<std::array<std::vector<TEditionMatch>, 2>> Editions;
};

struct TPredictionResult {
    // Rows 1 to 9: the records' combination.
    std::optional<float> AllCourtChance; // nothing when k1 + k2 + k3 is 0
    std::optional<float> CourtChance;
    float BaseChance = 0.5f;
    // Head-to-head.
    std::array<float, 2> SetScorePoints{};
    std::array<float, 2> GamesPoints{};
    std::array<int, 2> HeadToHeadWins{};
    std::array<int, 2> HeadToHeadGames{};
    float AfterHeadToHead = 0.5f;
    // Ranking: the ranks compared (0 read as 901); nothing when kdifr is 0 and
    // the ranks differ.
    std::array<int, 2> Ranks{};
    std::optional<std::array<float, 2>> RankingPercent;
    std::array<float, 2> HomePercent{};
    std::array<int, 2> CompatriotWins{};
    std::array<int, 2> CompatriotLosses{};
    std::array<float, 2> CompatriotPercent{};
    // Recent results against ranks.
    std::array<int, 2> RankScore{};
    std::array<float, 2> RankScorePercent{};
    // Recent load; the penalties are 0 when an age is unknown.
    bool LoadKnown = false;
    std::array<int, 2> Load{}; // age x games, at least 1
    std::array<float, 2> LoadPenalty{};
    // Retirements and walkovers.
    std::array<float, 2> RetirementPercent{};
    // Record at the coming tournament; not computed without one.
    bool EditionsKnown = false;
    std::array<int, 2> EditionPoints{};
    std::array<int, 2> Participations{};
    std::array<float, 2> PointsPerParticipation{};
    std::array<float, 2> TournamentShare{};
    // Player 1's final chance; player 2's is 1 minus it.
    float Chance = 0.5f;
    // A player with no match in some period on all courts or on the court.
    std::array<bool, 2> EmptyRecord{};
    bool Warning() const { return EmptyRecord[0] || EmptyRecord[1]; }
};

// The steps, each usable on its own (the exporter and the tests call them).
// Player 1's share of the weighted matches of a period; 0.5 when none weigh.
float PeriodRatio(const std::array<TLevelRecord, 2>& period, long double kfchal);
// The three periods' ratios combined by k1, k2, k3; nothing when they add up to 0.
std::optional<float> CombinedChance(const std::array<std::array<TLevelRecord, 2>, 3>& periods,
                                    const TPredictParams& params);
// Adds a correction (percent for player 1, percent for player 2) and keeps the
// chance within [0, 1].
float Corrected(float chance, long double percent1, long double percent2);

TPredictionResult ComputePrediction(const TPredictionInputs& inputs, const TPredictParams& params);

// ---- The grid ------------------------------------------------------------------

inline constexpr int PredictGridRows = 21;
inline constexpr int PredictGridCols = 3;
using TPredictGridCells = std::array<std::array<QString, PredictGridCols>, PredictGridRows>;

// What the grid's labels need besides the figures.
struct TPredictGridTexts {
    std::function<QString(int)> Text; // language-table entry
    std::array<QString, 2> Names;     // the heads of columns 1 and 2
    QString CourtName;                // the chosen court's name, empty for none
    QChar DecimalSeparator = u',';    // of every figure shown
};

// Every cell of the prediction grid, [row][column]; row 0 is the heading.
TPredictGridCells PredictionGridCells(const TPredictionInputs& inputs,
                                      const TPredictionResult& result, const TPredictParams& params,
                                      const TPredictGridTexts& texts);
