/*
 * Builds the head-to-head view's texts from plain values: the ranking line of a card, the list of
 * recent names, the tour of a pair's member and the query condition. Only AddRecentPair changes
 * what it is given.
 */
#include "browser/head_to_head_view.h"

#include <algorithm>

QString H2HRankingLine(const TH2HRankFields& f, bool showBest, const QString& bestRank,
                       bool firstCard) {
    // Progress: "+n" for a climb, "?" for the mark of an unknown change.
    const int progress = f.Progress.trimmed().toInt();
    // "3" becomes "+3", "-2" keeps its own sign, and -1000 shows as "?".
    QString sign = progress > 0 ? QStringLiteral("+") : QString();
    if (progress == -1000)
        sign = QStringLiteral("?");
    else
        sign += f.Progress;
    const QString best = bestRank.isEmpty() ? QStringLiteral(">500") : bestRank;
    const QString open = firstCard ? QStringLiteral("  (") : QStringLiteral(" (");
    QString singles;
    if (f.Rank.isEmpty())
        singles = showBest ? QStringLiteral(">900 [") + best + u']' : QStringLiteral(">900");
    else
        singles = f.Rank + open + sign + u')' +
                  (showBest ? QStringLiteral(" [") + best + u']' : QString());

    // Rank 12 with progress 3 gives "12 (+3)"; with both empty the text is " (?)", which becomes
    // ">900" below.
    const QString grow = f.DoublesProgress.trimmed().toInt() > 0 ? QStringLiteral("+") : QString();
    const QString unknown = f.DoublesProgress.isEmpty() ? QStringLiteral("?") : QString();
    QString doubles =
        f.DoublesRank + QStringLiteral(" (") + grow + unknown + f.DoublesProgress + u')';
    if (doubles == u" ()" || doubles == u" (?)")
        doubles = QStringLiteral(">900");
    return singles + QStringLiteral("  |  ") + doubles;
}

void AddRecentPair(std::array<QString, 8>& recent, const QString& name1, const QString& name2) {
    // Both names are looked up before either goes in. A known name keeps its place and is not
    // moved to the front.
    const bool known1 = std::find(recent.begin(), recent.end(), name1) != recent.end();
    const bool known2 = std::find(recent.begin(), recent.end(), name2) != recent.end();
    for (auto [known, name] : {std::pair{known1, &name1}, std::pair{known2, &name2}}) {
        if (known)
            continue;
        // The shift drops the last entry. With two new names name2 ends up first and name1 second.
        std::move_backward(recent.begin(), recent.end() - 1, recent.end());
        recent[0] = *name;
    }
}

QString PairMemberTour(const QString& tourSuffix, bool secondMember) {
    if (tourSuffix == u"mxt")
        return secondMember ? QStringLiteral("wta") : QStringLiteral("atp");
    return tourSuffix;
}

QString H2HCondition(int id1, int id2, int surface) {
    // The outer brackets hold the two orders of the players together, so the surface test applies
    // to both. The text ends in its order by, so no further condition can be appended.
    QString text = QStringLiteral("((game.id1_g=%1 and game.id2_g=%2) or (game.id2_g=%1 and "
                                  "game.id1_g=%2))")
                       .arg(id1)
                       .arg(id2);
    if (surface > 0)
        text += QStringLiteral(" and id_c_t=") + QString::number(surface);
    return text + QStringLiteral(" order by tour.date_t desc, rounds.id_r desc");
}
