#pragma once
// Entering the result of one match of the current draws: the score text as
// typed, pasted or seen from the loser's side, its checks, and the save that
// adds the match to games_, records the result in today_ with the winner named
// first and moves the winner into the next round's open place, all in one
// transaction.

#include <QString>

class TADOConnection;

// The match being decided, as today's draws hold it.
struct TResultMatch {
    int RowId1 = 0, RowId2 = 0; // the today_ row's two sides
    int TourId = 0, Round = 0, Draw = 0;
    bool Doubles = false;
};

// A pasted score: trimmed, lower case, normalised, "(" joined to its set and
// ":" read as "-".
QString PastedScore(const QString& clipboard);
// The score seen from the other side: every a-b token becomes b-a, a tie-break
// part stays behind its set, a match tie-break "[10-8]" keeps its brackets,
// tokens without "-" stay as they are.
QString MirrorScore(const QString& score);
// The language entry that says why the score cannot be saved with the first
// named side as winner, 0 when it can: 811 empty, 812 a retirement not written
// "ret.", 815 not readable, 813 the winner lost, 814 not a finished match.
int ResultScoreError(const QString& score);

// Saves the result with `winner` first. Throws (and leaves both tables as they
// were) when a statement fails or the draw no longer holds the match open.
void SaveResult(TADOConnection& db, const QString& tour, const TResultMatch& match, int winner,
                int loser, const QString& score, double date);
