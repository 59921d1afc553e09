#pragma once
// Readers of score texts ("6-4 3-6 7-6(5)", "6-4 3-1 ret."): blank-separated set
// tokens of the first-named side's games, "-", the second side's games, and an
// optional tie-break part in parentheses (the points of the set's loser). The
// texts that end a match early ("ret.", "def.", "disq", "w/o", "n/p") are known by
// their first lower-case letter only, in one of two ways:
//  - text test: the letter occurs anywhere in the text; the reader returns
//    before it reads any token;
//  - token test: reading stops at the first token that begins with the letter;
//    the sets before it count.
// A bracketed token ("[10-7]", a match tie-break played as the deciding set)
// counts as a set of one game: 1-0 for the side with more points, as the
// readers count a deciding tie-break written 1-0(8); its points are both sides'
// own (10 and 7).
// A set token whose games are not decimal integers (an empty token left by two
// blanks in a row, "RET", "6-", "x-2", a lone "6") raises EConvertError; the
// readers have no handler of their own and callers rely on that error. So does
// a number of games or points beyond kMostScoreNumber either way.

#include <QString>

// The largest number of games or tie-break points a score text can hold.
constexpr int kMostScoreNumber = 999;

// Sets won as "2-1"; "0" under the text test on r, d, w, n. A set counts for the
// first side when its games are more, otherwise (equal games too) for the second.
QString SetScore(const QString& score);
// The two numbers of SetScore; false, with both 0, under the text test.
bool SetsWon(const QString& score, int& first, int& second);
// Games of both sides over all sets; 0 under the text test on r, d, w, n.
int TotalGames(const QString& score);
// Games actually played: 0 under the text test on w, n; otherwise the text is cut
// at its first "r" (without one, at its first "d") and the rest is read.
int GamesPlayed(const QString& score);
// One letter a set, "w" when the first side has more games, else "l"; "0" under
// the text test on r, d, w, n.
QString SetSequence(const QString& score);
// Token test. Sets read 7-6 add to won, 6-7 to lost.
void CountTiebreaks(const QString& score, int& won, int& lost);
// Token test. Each set's games added to first and second.
void CountGames(const QString& score, int& first, int& second);
// Token test. One set for the side with more games, none on equal games.
void CountSets(const QString& score, int& first, int& second);
// Token test. For a set with tie-break points n (the loser's): the winner scored
// n + 2 when n is above 5, else 7; in a deciding match tie-break written 1-0(n)
// or 0-1(n), the larger of 10 and n + 2. Sets 7-6, 6-5, 5-4, 1-0 give the winner's points
// to first and n to second, 6-7, 5-6, 4-5, 0-1 the other way round. A bracketed
// match tie-break gives each side its own points.
void CountTiebreakPoints(const QString& score, int& first, int& second);

// One set token read as the readers read it: the token cut at its first "(",
// split at its first "-", both parts converted (EConvertError when not integers);
// a bracketed match tie-break reads as 1-0 or 0-1.
// Exposed for the score reversal, which reads set lines the same way.
struct TSetGames {
    int First = 0;
    int Second = 0;
};
TSetGames ReadSetToken(QStringView token);
// True for a bracketed match tie-break token ("[10-7]").
bool IsMatchTiebreakToken(QStringView token);
// The points of a bracketed match tie-break, first side's first ("[10-7]" gives
// 10 and 7); EConvertError when they are not integers.
TSetGames ReadMatchTiebreakPoints(QStringView token);
// Calls visit for each token of the score as the readers split it: one blank
// ends a token, the end of the text ends the last one, a blank at the very end
// ends the reading. visit returns false to stop.
template <typename Visit> void ForEachScoreToken(QStringView score, Visit visit) {
    while (!score.isEmpty()) {
        const qsizetype blank = score.indexOf(u' ');
        const QStringView token = blank < 0 ? score : score.left(blank);
        score = blank < 0 ? QStringView() : score.mid(blank + 1);
        if (!visit(token))
            return;
    }
}
