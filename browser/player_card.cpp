/*
 * Turns ranking strings and a match score into the short texts and numbers of the player cards.
 * Both ranking functions share one test for an unranked player. The board values are read in the
 * order of the score first and turned round afterwards when the other side is shown.
 */
#include "browser/player_card.h"

#include "core/score_text.h"

namespace {

bool Unranked(const QString& rank) {
    return rank.isEmpty() || rank == QLatin1String("0");
}

} // namespace

QString SinglesRankText(const QString& rank, const QString& progress, bool showBest,
                        const QString& best) {
    QString change;
    // "-1000" stands for no recorded change. A negative change already carries its minus, so a
    // sign is added to gains alone: rank "12" with "5" gives "12 (+5)".
    if (progress == QLatin1String("-1000"))
        change = QStringLiteral("?");
    else
        change = (progress.toInt() > 0 ? QStringLiteral("+") : QString()) + progress;
    QString text =
        Unranked(rank) ? QStringLiteral(">900") : rank + QStringLiteral(" (") + change + u')';
    if (showBest)
        text += QStringLiteral(" [") + best + u']';
    return text;
}

QString DoublesRankText(const QString& rank, const QString& progress) {
    if (Unranked(rank))
        return QStringLiteral(">900");
    const QString sign = progress.toInt() > 0 ? QStringLiteral("+") : QString();
    return rank + QStringLiteral(" (") + sign +
           (progress.isEmpty() ? QStringLiteral("?") : progress) + u')';
}

TSmallBoardValues SmallBoardValues(const QString& score, bool otherSide) {
    TSmallBoardValues values;
    for (const char* mark : {"def.", "ret.", "w/o", "disq", "n/p"})
        if (score.contains(QLatin1String(mark)))
            return values;
    if (score.trimmed().isEmpty())
        return values;
    values.TotalGames = TotalGames(score);
    values.Sets = SetScore(score);
    int first = 0, second = 0;
    CountGames(score, first, second);
    // Both swaps come before the difference is taken: games 12 and 8 give -4 for the first side
    // and 4 for the other, while "2-1" becomes "1-2".
    if (otherSide) {
        if (values.Sets.size() == 3)
            std::swap(values.Sets[0], values.Sets[2]);
        std::swap(first, second);
    }
    values.GamesDiff = second - first;
    values.Shown = true;
    return values;
}

int RecentListIndex(const QString& tour) {
    if (tour == QLatin1String("wta"))
        return 1;
    if (tour == QLatin1String("mxt"))
        return 2;
    return 0;
}
