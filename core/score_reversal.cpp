/*
 * Swaps the two sides of a line: one that starts with "[" is handled as text, anything else is
 * read token by token through the score readers and written anew.
 */
#include "core/score_reversal.h"

#include "core/score_text.h"

namespace {

QString reverseGamePoints(const QString& line) {
    const qsizetype dash = line.indexOf(u'-');
    if (dash < 0)
        return line;
    QString left = line.left(dash);
    QString right = line.mid(dash + 1);
    // For [40*-15] the halves become "40" with a mark and "15" without; each mark is taken off
    // first so that it can be put back on the outer side.
    left.remove(u'[');
    right.remove(u']');
    const QString leftMark = left.contains(u'*') ? QStringLiteral("*") : QString();
    const QString rightMark = right.contains(u'*') ? QStringLiteral("*") : QString();
    left.remove(u'*');
    right.remove(u'*');
    return u'[' + rightMark + right + u'-' + left + leftMark + u']';
}

bool endsReading(QStringView token) {
    return !token.isEmpty() && QStringView(u"rdwnb").contains(token.front());
}

} // namespace

QString ReverseScore(const QString& line) {
    if (line.startsWith(u'['))
        return reverseGamePoints(line);
    QString reversed;
    ForEachScoreToken(line, [&](QStringView token) {
        // Tested before the blank is added, so a line cut short here has none at its end.
        if (endsReading(token))
            return false;
        if (!reversed.isEmpty())
            reversed += u' ';
        // Has to come before ReadSetToken, which would turn [10-7] into a set of 1-0 and lose the
        // points; here it becomes [7-10].
        if (IsMatchTiebreakToken(token)) {
            const TSetGames points = ReadMatchTiebreakPoints(token);
            reversed +=
                u'[' + QString::number(points.Second) + u'-' + QString::number(points.First) + u']';
            return true;
        }
        const TSetGames set = ReadSetToken(token);
        reversed += QString::number(set.Second) + u'-' + QString::number(set.First);
        return true;
    });
    return reversed;
}
