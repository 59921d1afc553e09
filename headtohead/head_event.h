#pragma once
// The tournament of the current draws that a pair compared without a coming
// match is taken to play: one both stand in, or the one of the only player
// who stands in any.

#include <QList>

// first and second: the distinct tournaments of each player's draw slots, in
// the order the database gave them. A player found in none, or in three or
// more, counts as found nowhere. The first rule that holds decides:
// player 1's first tournament when player 2 plays it too, then player 1's
// second; player 1's first when player 2 is found nowhere; player 2's first
// when player 1 is found nowhere. 0 when no rule holds.
int ChooseEventTournament(const QList<int>& first, const QList<int>& second);
