/*
 * Splits a result text at blanks and turns each piece into a token for the draw, keeping their
 * order. Points in parentheses are cut off first, so the later tests see only the games or the
 * word. The first word ends the reading.
 */
#include "today/draw_score.h"

#include "core/score_text.h"

#include <QStringList>

std::vector<TDrawScoreToken> DrawScoreTokens(const QString& result) {
    std::vector<TDrawScoreToken> tokens;
    for (QString text : result.split(u' ', Qt::SkipEmptyParts)) {
        TDrawScoreToken token;
        int points = -1;
        const qsizetype open = text.indexOf(u'(');
        if (open >= 0) {
            const qsizetype close = text.indexOf(u')', open);
            bool ok = false;
            // Without a closing parenthesis the rest of the piece is read, as length -1 means up
            // to the end.
            const int value = text.mid(open + 1, close < 0 ? -1 : close - open - 1).toInt(&ok);
            if (ok && value >= 0 && value <= kMostScoreNumber)
                points = value;
            text = text.left(open);
        }
        const qsizetype dash = text.indexOf(u'-');
        // A piece such as "(5)" is empty by now, so the emptiness test must come before at(0).
        if (!text.isEmpty() && QStringView(u"rdwbn").contains(text.at(0))) {
            token.Type = TDrawScoreToken::Word;
            token.Games1 = dash < 0 ? text : text.left(dash);
            tokens.push_back(token);
            break;
        }
        if (dash < 0) {
            token.Type = TDrawScoreToken::Plain;
            token.Games1 = text;
            tokens.push_back(token);
            continue;
        }
        token.Games1 = text.left(dash);
        token.Games2 = text.mid(dash + 1);
        bool ok1 = false, ok2 = false;
        const int a = token.Games1.toInt(&ok1), b = token.Games2.toInt(&ok2);
        if (ok1 && ok2) {
            token.Games1 = QString::number(a);
            token.Games2 = QString::number(b);
        }
        if (points >= 0 && ok1 && ok2) {
            if ((a == 7 && b == 6) || (a == 6 && b == 5) || (a == 5 && b == 4))
                token.TieBreakSide = 1;
            else if ((a == 6 && b == 7) || (a == 5 && b == 6) || (a == 4 && b == 5))
                token.TieBreakSide = 2;
            token.LoserPoints = points;
            // "7-6(5)" gives side 1 with 5 and 7 points, "6-7(8)" gives side 2 with 8 and 10.
            token.WinnerPoints = points > 5 ? points + 2 : 7;
        }
        tokens.push_back(token);
    }
    return tokens;
}
