#pragma once
// A score text as the draw's boxes and report blocks show it: blank-separated
// tokens read from the upper side, a set "games-games" with the tie-break
// loser's points in parentheses ("7-6(5)"), a word that ends the score early
// ("ret.", "w/o", "def.", "bye", "n/p": its first letter r, d, w, b or n).
// Nothing here fails: a token without "-" is kept as it is, games that are
// not numbers (a bracketed match tie-break "[10-8]") are shown as written.

#include <QString>

#include <vector>

struct TDrawScoreToken {
    enum Kind { Set, Word, Plain };
    Kind Type = Set;
    QString Games1, Games2; // a set's two sides; the text of a word or plain token
    // A tie-break mark: 1 the upper side won it (7-6, 6-5, 5-4), 2 the lower
    // side (6-7, 5-6, 4-5), 0 none (no points given, or any other set).
    int TieBreakSide = 0;
    int LoserPoints = 0;
    int WinnerPoints = 0; // the loser's points + 2 above 5, else 7
};

// The tokens up to and including the first word; empty tokens are skipped.
std::vector<TDrawScoreToken> DrawScoreTokens(const QString& result);
