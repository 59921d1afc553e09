#pragma once
// Real-looking match details for the demo data: score texts from the winner's
// side, the statistics of one match and bookmakers' odds.

#include "tools/demo_random.h"

#include <QString>
#include <QStringList>

enum class DemoEnding { Completed, Retired, Walkover, Default };

struct DemoScoreRules {
    int BestOf = 3;                 // 3 or 5 sets
    bool MatchTiebreak = false;     // a deciding set played as a match tie-break ("1-0(8)")
    bool AdvantageFinalSet = false; // a deciding set may run past 7-6 ("11-9")
};

struct DemoScore {
    QString Text; // from the winner's side: "6-4 3-6 7-6(5)", "6-3 2-1 ret.", "w/o"
    int WinnerGames = 0;
    int LoserGames = 0;
    int Sets = 0; // sets begun, the unfinished one included
};

// A score of a match the first side won. setChance is the winner's chance of
// taking a set (0.5 to 1). The text never exceeds 39 characters.
DemoScore MakeDemoScore(DemoRandom& random, const DemoScoreRules& rules, double setChance,
                        DemoEnding ending);

// The values of one stat_ row after its four key columns (winner first), as SQL
// value texts: 36 figures, the four return figures and the match time. Some rows
// carry only part of the figures (NULL for the rest), as older matches do.
QStringList MakeDemoStatValues(DemoRandom& random, const DemoScore& score, bool women);

// The values of one odds_ row after its five key columns: k1, k2 (odds on the
// first and the second named side), total, ktm, ktb, f1, kf1, f2, kf2, the four
// best-of-three set odds and the six best-of-five ones (NULL for the format not
// played). firstChance is the first named side's chance to win; margin the
// bookmaker's margin (1.04 to 1.09).
QStringList MakeDemoOddsValues(DemoRandom& random, double firstChance, int bestOf, double margin);
