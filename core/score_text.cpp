#include "core/score_text.h"

#include "platform/format/number_format.h"

#include <algorithm>
#include <limits>

namespace {

// The letters that mark a match ended early.
constexpr char16_t kMarkerLetters[] = u"rdwn";

bool holdsAnyOf(QStringView text, QStringView letters) {
    for (const QChar letter : letters)
        if (text.contains(letter))
            return true;
    return false;
}

// Token test: the token begins with one of the marker letters.
bool isMarkerToken(QStringView token) {
    return !token.isEmpty() && QStringView(kMarkerLetters).contains(token.front());
}

// One part of a set token as an integer. Plain digits are read in place; any
// other text goes through the platform's conversion, which accepts what it
// accepts (leading blanks, a sign) and raises EConvertError for the rest. A
// number beyond the bound of games or points is no score either, so no sum of
// them can run past the range of an int.
int gamesOf(QStringView part) {
    int value = 0;
    bool digits = !part.isEmpty();
    for (const QChar c : part) {
        if (c < u'0' || c > u'9') {
            digits = false;
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > kMostScoreNumber)
            break;
    }
    if (!digits)
        value = StrToInt(part.toString());
    if (value > kMostScoreNumber || value < -kMostScoreNumber)
        throw EConvertError(QStringLiteral("'%1' is not a number of games").arg(part));
    return value;
}

// Adds games to a running sum, held at the ends of an int's range however long
// the text.
void addGames(int& sum, qint64 games) {
    sum = int(std::clamp<qint64>(sum + games, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()));
}

QStringView cutAtParenthesis(QStringView token) {
    const qsizetype open = token.indexOf(u'(');
    return open < 0 ? token : token.left(open);
}

// Walks the set tokens up to the first marker token and hands each set's games
// to visit.
template <typename Visit> void forEachSetBeforeMarker(const QString& score, Visit visit) {
    ForEachScoreToken(score, [&](QStringView token) {
        const QStringView set = cutAtParenthesis(token);
        if (isMarkerToken(set))
            return false;
        visit(ReadSetToken(set));
        return true;
    });
}

// Walks every set token (the text test has already excluded marker tokens).
template <typename Visit> void forEachSet(QStringView score, Visit visit) {
    ForEachScoreToken(score, [&](QStringView token) {
        visit(ReadSetToken(token));
        return true;
    });
}

} // namespace

bool IsMatchTiebreakToken(QStringView token) {
    return token.startsWith(u'[');
}

TSetGames ReadMatchTiebreakPoints(QStringView token) {
    token = token.mid(1);
    const qsizetype close = token.indexOf(u']');
    if (close >= 0)
        token = token.left(close);
    const qsizetype dash = token.indexOf(u'-');
    TSetGames points;
    points.First = gamesOf(dash < 0 ? token : token.left(dash));
    points.Second = gamesOf(dash < 0 ? QStringView() : token.mid(dash + 1));
    return points;
}

TSetGames ReadSetToken(QStringView token) {
    if (IsMatchTiebreakToken(token)) {
        const TSetGames points = ReadMatchTiebreakPoints(token);
        return {points.First > points.Second ? 1 : 0, points.First < points.Second ? 1 : 0};
    }
    token = cutAtParenthesis(token);
    const qsizetype dash = token.indexOf(u'-');
    // A token without "-" is read as games without a second part, which the
    // conversion rejects.
    const QStringView first = dash < 0 ? token : token.left(dash);
    const QStringView second = dash < 0 ? QStringView() : token.mid(dash + 1);
    TSetGames games;
    games.First = gamesOf(first);
    games.Second = gamesOf(second);
    return games;
}

bool SetsWon(const QString& score, int& first, int& second) {
    first = 0;
    second = 0;
    if (holdsAnyOf(score, kMarkerLetters))
        return false;
    forEachSet(score, [&](TSetGames set) { ++(set.First > set.Second ? first : second); });
    return true;
}

QString SetScore(const QString& score) {
    int first = 0, second = 0;
    if (!SetsWon(score, first, second))
        return QStringLiteral("0");
    return QString::number(first) + u'-' + QString::number(second);
}

int TotalGames(const QString& score) {
    if (holdsAnyOf(score, kMarkerLetters))
        return 0;
    int games = 0;
    forEachSet(score, [&](TSetGames set) { addGames(games, qint64(set.First) + set.Second); });
    return games;
}

int GamesPlayed(const QString& score) {
    if (holdsAnyOf(score, u"wn"))
        return 0;
    QStringView played(score);
    qsizetype cut = played.indexOf(u'r');
    if (cut < 0)
        cut = played.indexOf(u'd');
    if (cut >= 0)
        played = played.left(cut);
    int games = 0;
    forEachSet(played, [&](TSetGames set) { addGames(games, qint64(set.First) + set.Second); });
    return games;
}

QString SetSequence(const QString& score) {
    if (holdsAnyOf(score, kMarkerLetters))
        return QStringLiteral("0");
    QString sequence;
    forEachSet(score, [&](TSetGames set) { sequence += set.First > set.Second ? u'w' : u'l'; });
    return sequence;
}

void CountTiebreaks(const QString& score, int& won, int& lost) {
    won = 0;
    lost = 0;
    forEachSetBeforeMarker(score, [&](TSetGames set) {
        if (set.First == 7 && set.Second == 6)
            ++won;
        else if (set.First == 6 && set.Second == 7)
            ++lost;
    });
}

void CountGames(const QString& score, int& first, int& second) {
    first = 0;
    second = 0;
    forEachSetBeforeMarker(score, [&](TSetGames set) {
        addGames(first, set.First);
        addGames(second, set.Second);
    });
}

void CountSets(const QString& score, int& first, int& second) {
    first = 0;
    second = 0;
    forEachSetBeforeMarker(score, [&](TSetGames set) {
        if (set.First > set.Second)
            ++first;
        else if (set.First < set.Second)
            ++second;
    });
}

void CountTiebreakPoints(const QString& score, int& first, int& second) {
    first = 0;
    second = 0;
    ForEachScoreToken(score, [&](QStringView token) {
        if (IsMatchTiebreakToken(token)) {
            const TSetGames points = ReadMatchTiebreakPoints(token);
            addGames(first, points.First);
            addGames(second, points.Second);
            return true;
        }
        // The loser's tie-break points between "(" and the first ")" after it; a
        // part left open runs to the end of the token.
        bool hasPoints = false;
        int loserPoints = 0;
        const qsizetype open = token.indexOf(u'(');
        if (open >= 0) {
            const qsizetype close = token.indexOf(u')', open + 1);
            const QStringView points =
                close < 0 ? token.mid(open + 1) : token.mid(open + 1, close - open - 1);
            loserPoints = gamesOf(points);
            hasPoints = true;
            token = token.left(open);
        }
        if (isMarkerToken(token))
            return false;
        const TSetGames set = ReadSetToken(token);
        if (!hasPoints)
            return true;
        const auto is = [&](int a, int b) { return set.First == a && set.Second == b; };
        // A set's tie-break is won with at least 7 points, a deciding match
        // tie-break (written 1-0 or 0-1) with at least 10; beyond that by two.
        const int leastWinning = is(1, 0) || is(0, 1) ? 10 : 7;
        const int winnerPoints = std::max(leastWinning, loserPoints + 2);
        if (is(7, 6) || is(6, 5) || is(5, 4) || is(1, 0)) {
            addGames(first, winnerPoints);
            addGames(second, loserPoints);
        } else if (is(6, 7) || is(5, 6) || is(4, 5) || is(0, 1)) {
            addGames(first, loserPoints);
            addGames(second, winnerPoints);
        }
        return true;
    });
}
