/*
 * Invents the score, statistics and odds of one tennis match, drawing each choice from the
 * caller's DemoRandom. MakeDemoScore first draws who wins which set, lets playSet draw the games
 * and setText write them, and repeats until the text is short enough. Its text and game totals
 * feed MakeDemoStatValues, which scales serve points and match time by them; MakeDemoOddsValues
 * works from a win chance and needs no score. Both return SQL value texts in column order. Adding,
 * dropping or reordering a draw shifts what is drawn later from the same generator.
 */
#include "tools/demo_scores.h"

#include "platform/db/ado.h"

#include <algorithm>
#include <cmath>

namespace {

// The sides are those of the match, not of the set, so a set the match winner lost has a below b.
struct SetResult {
    int a = 0, b = 0;  // games of the match winner and of the loser
    int tiebreak = -1; // points of the side that lost the tie-break, -1 when none
    bool matchTiebreak = false;
};

// The number in brackets is the tie-break loser's points whichever side won the set: a=6, b=7,
// tiebreak=5 gives "6-7(5)".
QString setText(const SetResult& s) {
    if (s.matchTiebreak)
        return QStringLiteral("%1-%2(%3)").arg(s.a).arg(s.b).arg(s.tiebreak);
    QString text = QStringLiteral("%1-%2").arg(s.a).arg(s.b);
    if (s.tiebreak >= 0)
        text += QStringLiteral("(%1)").arg(s.tiebreak);
    return text;
}

// Points of the side losing a tie-break: mostly 0 to 5, sometimes a long one.
int tiebreakLoserPoints(DemoRandom& random) {
    // The index is the number of points. The weights add up to 85 and 0 to 5 points take 65 of
    // them, about 76 percent; 11 is the highest result.
    static const int weights[] = {4, 8, 12, 14, 14, 13, 8, 5, 3, 2, 1, 1};
    return random.Weighted(weights);
}

// One set won by the side `winnerTakes` says, games from the match winner's side.
SetResult playSet(DemoRandom& random, bool winnerTakes, bool deciding,
                  const DemoScoreRules& rules) {
    SetResult s;
    // The match tie-break counts as a set of one game, so it adds 1 to the set winner's game total
    // and nothing to the other side's.
    if (deciding && rules.MatchTiebreak) {
        s.matchTiebreak = true;
        s.a = winnerTakes ? 1 : 0;
        s.b = winnerTakes ? 0 : 1;
        s.tiebreak = random.Chance(0.7) ? random.Between(2, 8) : random.Between(9, 14);
        return s;
    }
    static const int weights[] = {3, 8, 14, 18, 20, 16, 14}; // 6-0 .. 6-4, 7-5, 7-6
    int high = 6, low = 0, tiebreak = -1;
    // The index picks the set: 0 to 4 are the games of the set's loser against 6, 5 is 7-5, and 6
    // is a set that reached 6-6.
    const int kind = random.Weighted(weights);
    if (kind <= 4) {
        low = kind;
    } else if (kind == 5) {
        high = 7;
        low = 5;
    } else if (deciding && rules.AdvantageFinalSet && random.Chance(0.6)) {
        // A long final set ends two games apart, from 8-6 to 12-10, and keeps tiebreak at -1 so
        // that no brackets are written.
        low = random.Between(6, 10);
        high = low + 2;
    } else {
        high = 7;
        low = 6;
        tiebreak = tiebreakLoserPoints(random);
    }
    // Up to here high belongs to the winner of the set; this turns the pair to the match winner's
    // side.
    s.a = winnerTakes ? high : low;
    s.b = winnerTakes ? low : high;
    s.tiebreak = tiebreak;
    return s;
}

QString formatNumber(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The price is the inverse of the chance raised by the margin: 0.5 at margin 1.05 gives 1 / 0.525,
// written "1.90". The limits keep tiny or near-certain chances between 1.01 and 41.00.
QString odd(double chance, double margin) {
    const double value = std::clamp(1.0 / (chance * margin), 1.01, 41.0);
    return formatNumber(value, 2);
}

} // namespace

DemoScore MakeDemoScore(DemoRandom& random, const DemoScoreRules& rules, double setChance,
                        DemoEnding ending) {
    DemoScore score;
    if (ending == DemoEnding::Walkover) {
        score.Text = QStringLiteral("w/o");
        return score;
    }
    // Sets needed to win: 2 for best of three, 3 for best of five.
    const int need = rules.BestOf / 2 + 1;
    for (;;) {
        // The sets in order; the match winner takes the last one.
        std::vector<bool> winnerSets;
        int won = 0, lost = 0;
        while (won < need && lost < need) {
            const bool w = random.Chance(setChance);
            winnerSets.push_back(w);
            (w ? won : lost)++;
        }
        // When the wrong side got there first, swapping all sets makes it the match winner's score
        // without a new draw: lost, won, lost becomes won, lost, won.
        if (lost == need)
            for (size_t i = 0; i < winnerSets.size(); ++i)
                winnerSets[i] = !winnerSets[i];
        std::vector<SetResult> sets;
        // Only the set at index BestOf - 1 is the deciding one, so a match over in fewer sets
        // never uses the final-set rules.
        for (size_t i = 0; i < winnerSets.size(); ++i)
            sets.push_back(playSet(random, winnerSets[i], int(i) == rules.BestOf - 1, rules));

        QStringList tokens;
        // Reset on each pass, since a rejected text has already added its games.
        score.WinnerGames = score.LoserGames = 0;
        size_t played = sets.size();
        QString marker;
        if (ending == DemoEnding::Retired || ending == DemoEnding::Default) {
            // The loser stops during a set: the sets before it stand, the
            // unfinished one shows its games so far.
            played = size_t(random.Below(int(sets.size())));
            marker =
                ending == DemoEnding::Retired ? QStringLiteral("ret.") : QStringLiteral("def.");
        }
        for (size_t i = 0; i < played; ++i) {
            tokens << setText(sets[i]);
            score.WinnerGames += sets[i].a;
            score.LoserGames += sets[i].b;
        }
        if (!marker.isEmpty()) {
            // At most 5 games a side, so the broken-off set can't look like a finished one.
            const int a = random.Between(0, 5), b = random.Between(0, 5);
            tokens << QStringLiteral("%1-%2").arg(a).arg(b) << marker;
            score.WinnerGames += a;
            score.LoserGames += b;
        }
        score.Sets = int(played) + (marker.isEmpty() ? 0 : 1);
        score.Text = tokens.join(u' ');
        // Five sets of seven characters such as "7-6(10)" fit exactly with four blanks: 39. Four
        // of them plus "5-5 ret." make 40, and the whole score is drawn again.
        if (score.Text.size() <= 39)
            return score;
    }
}

QStringList MakeDemoStatValues(DemoRandom& random, const DemoScore& score, bool women) {
    // A walkover has no games; counting one keeps the figures below above zero.
    const int games = std::max(1, score.WinnerGames + score.LoserGames);
    // Drawn once for the match, so both sides have the same columns filled.
    const int kind = random.Below(20); // 0..13 full, 14..18 basic, 19 time only
    QStringList values;
    int servicePoints[2], firstIn[2], firstWon[2], secondWon[2];
    // Serving is worked out for both sides before anything is written, because each side's return
    // figures come from the other side's serve.
    for (int side = 0; side < 2; ++side) {
        const double perGame = 5.6 + random.Unit() * 1.4;
        servicePoints[side] = std::max(4, int(std::lround(games / 2.0 * perGame)));
        firstIn[side] = int(servicePoints[side] * (0.52 + random.Unit() * 0.18));
        // Side 0 is the match winner and gets the slightly better serve.
        const double edge = side == 0 ? 0.04 : -0.04;
        firstWon[side] =
            int(firstIn[side] * std::clamp(0.68 + edge + random.Normal() * 0.05, 0.4, 0.9));
        secondWon[side] = int((servicePoints[side] - firstIn[side]) *
                              std::clamp(0.5 + edge + random.Normal() * 0.05, 0.25, 0.75));
    }
    const QString null = QStringLiteral("NULL");
    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        const int sp = servicePoints[side];
        const int aces = int(sp * (women ? 0.03 : 0.075) * (0.3 + random.Unit() * 1.4));
        const int doubleFaults = int(sp * 0.03 * (0.3 + random.Unit() * 1.4));
        // Points the opponent served and did not win. With 60 served, 30 won on first and 10 on
        // second serves, this is 20, which gives 4 break chances and, for the winner, 2 or 3
        // breaks.
        const int returnWon = servicePoints[other] - firstWon[other] - secondWon[other];
        const int breakChances = std::max(0, int(returnWon / 4.5));
        const int breaks = std::min(breakChances, int(breakChances * (0.3 + random.Unit() * 0.4)) +
                                                      (side == 0 ? 1 : 0));
        const int approaches = random.Between(5, 35);
        const int fastest = women ? random.Between(165, 198) : random.Between(198, 232);
        const bool full = kind < 14;
        if (kind == 19) {
            for (int i = 0; i < 18; ++i)
                values << null;
            continue;
        }
        // Eighteen values a side, and their order is the column order. A basic row puts NULL in
        // the places of the full-only figures so that the later ones keep their columns.
        values << QString::number(firstIn[side]) << QString::number(sp) << QString::number(aces)
               << QString::number(doubleFaults)
               << (full ? QString::number(random.Between(8, 45)) : null)
               << QString::number(firstWon[side]) << QString::number(firstIn[side])
               << QString::number(secondWon[side]) << QString::number(sp - firstIn[side])
               << (full ? QString::number(random.Between(8, 50)) : null) << QString::number(breaks)
               << QString::number(breakChances)
               << (full ? QString::number(int(approaches * (0.55 + random.Unit() * 0.25))) : null)
               << (full ? QString::number(approaches) : null)
               << QString::number(firstWon[side] + secondWon[side] + returnWon)
               << (full ? QString::number(fastest) : null)
               << (full ? QString::number(fastest - random.Between(18, 30)) : null)
               << (full ? QString::number(fastest - random.Between(45, 65)) : null);
    }
    if (kind == 19) {
        for (int i = 0; i < 4; ++i)
            values << null;
    } else {
        for (int side = 0; side < 2; ++side) {
            const int other = 1 - side;
            values << QString::number(servicePoints[other] - firstWon[other] - secondWon[other])
                   << QString::number(servicePoints[other]);
        }
    }
    // Must match the text MakeDemoScore writes for a walkover; other rows get a time, even those
    // without figures.
    if (score.Text == QLatin1StringView("w/o")) {
        values << null;
    } else {
        // Between 190 and 250 seconds a game: 20 games at 200 seconds are 4000 seconds, written
        // 01:06:40. The fixed leading 0 relies on matches under ten hours.
        const int seconds = int(games * (190 + random.Unit() * 60));
        values << QuotedSql(QStringLiteral("0%1:%2:%3")
                                .arg(seconds / 3600)
                                .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }
    return values;
}

QStringList MakeDemoOddsValues(DemoRandom& random, double firstChance, int bestOf, double margin) {
    const double p = std::clamp(firstChance, 0.03, 0.97);
    QStringList values;
    values << odd(p, margin) << odd(1 - p, margin);
    const double expectedGames = bestOf == 5 ? 37.5 : 22.5;
    // Rounding down and adding a half means no whole number of games can equal the line. Best of
    // three with p = 0.75 and a draw of 0 gives 20.5.
    const double total =
        std::floor(expectedGames - std::abs(p - 0.5) * 8 + random.Between(-2, 2)) + 0.5;
    const double overChance = 0.45 + random.Unit() * 0.1;
    values << formatNumber(total, 1) << odd(1 - overChance, margin) << odd(overChance, margin);
    // Positive when the first side is the favourite, which then gets the minus sign: p = 0.75 in
    // best of three gives -2.5 and 2.5, p = 0.25 the reverse.
    const double spread = std::floor((p - 0.5) * (bestOf == 5 ? 16 : 10)) + 0.5;
    const double handicapChance = 0.45 + random.Unit() * 0.1;
    values << formatNumber(-spread, 1) << odd(handicapChance, margin) << formatNumber(spread, 1)
           << odd(1 - handicapChance, margin);
    // Set scores: the favourite's straight-sets win is the likeliest outcome.
    const QString null = QStringLiteral("NULL");
    if (bestOf == 3) {
        const double s = std::sqrt(p) * 0.95;
        const double twoNil = p * p * 0.6 / std::max(0.2, s);
        // For p = 0.75 the four chances are about 0.41, 0.34, 0.11 and 0.14. The 0.2 limit keeps
        // the divisor from getting small when p is low.
        const double twoOne = std::max(0.02, p - twoNil);
        const double oneTwo = std::max(0.02, (1 - p) * 0.45);
        const double nilTwo = std::max(0.02, 1 - p - oneTwo);
        values << odd(twoNil, margin) << odd(twoOne, margin) << odd(oneTwo, margin)
               << odd(nilTwo, margin);
        for (int i = 0; i < 6; ++i)
            values << null;
    } else {
        for (int i = 0; i < 4; ++i)
            values << null;
        const double shares[] = {0.45, 0.33, 0.22};
        for (double share : shares)
            values << odd(std::max(0.02, p * share), margin);
        // Runs backwards so that the second side's shares mirror the first side's: 0.22, 0.33,
        // 0.45.
        for (int i = 2; i >= 0; --i)
            values << odd(std::max(0.02, (1 - p) * shares[i]), margin);
    }
    return values;
}
