#pragma once
// The texts of the player card and the opponent card, and what the three
// small boards show for a selected match.

#include <QString>

// A player's singles ranking: position, last change ("?" when none is on
// record) and, with `showBest`, the best position in brackets; ">900" for an
// unranked player (empty or 0).
QString SinglesRankText(const QString& rank, const QString& progress, bool showBest,
                        const QString& best);
// A player's doubles ranking: position and change; ">900" without either.
QString DoublesRankText(const QString& rank, const QString& progress);

// The three small boards for a score seen from one side.
struct TSmallBoardValues {
    bool Shown = false; // false for walkovers, retirements and the like
    QString Sets;       // "2-1" from the shown side
    int GamesDiff = 0;  // the other side's games minus the shown side's
    int TotalGames = 0;
};
// `otherSide`: the shown player is the loser of the match (player 2).
TSmallBoardValues SmallBoardValues(const QString& score, bool otherSide);

// The recent-players list of a tour: 0 "atp", 1 "wta", 2 "mxt".
int RecentListIndex(const QString& tour);
