#pragma once
// The record of a player against one of the user's player categories: the
// player's matches whose other player is marked in that category.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TADOConnection;

// The category number (1 to 30) of the first name equal to `name`; 0 for none.
int CategoryNumber(const std::array<QString, 30>& names, const QString& name);

// One match of the list: seven cells, winner, loser, date (the tournament's when
// the match has none) + category digit, round, surface, score, tournament; and
// the winner's and loser's ids.
struct TCategoryMatchRow {
    QStringList Cells;
    int WinnerId = 0;
    int LoserId = 0;
};
// The matches newest first (by tournament start, round and date). The player's
// own marking plays no part. Database errors reach the caller.
std::vector<TCategoryMatchRow> CategoryMatchRows(TADOConnection& db, const QString& tourSuffix,
                                                 int playerId, int category);
