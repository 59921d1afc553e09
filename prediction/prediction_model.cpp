/*
 * Turns the figures read for two players into the first player's chance of winning and lays the
 * result out as a grid of text. ComputePrediction starts from the win-loss records and then moves
 * one running chance through a fixed series of corrections, storing each partial figure in the
 * result. The chance always belongs to player 0; player 1 has the complement. PredictionGridCells
 * computes no chance itself: it formats those stored figures together with the same inputs and
 * parameters, so it has to run after ComputePrediction and be given what that was given.
 */
#include "prediction/prediction_model.h"

#include "core/score_text.h"
#include "platform/format/number_format.h"

#include <algorithm>

namespace {

// Keeps a chance within [0, 1]; a value that is not a number becomes 0.
float clamped(float chance) {
    if (chance > 1)
        chance = 1;
    // The comparison is negated because NaN fails every comparison: a plain test for less than 0
    // would let it through.
    if (!(chance >= 0))
        chance = 0;
    return chance;
}

float notBelowZero(float value) {
    return value >= 0 ? value : 0;
}

// Rank 0 means no rank. Left as it is, it would compare as better than first place in the
// differences taken by rankScore and ComputePrediction.
int placeOf(int rank) {
    return rank == 0 ? UnrankedPlace : rank;
}

// The head-to-head figures of one match: its set score and each side's games.
// A score the readers cannot read counts like a retirement: not at all.
struct TMatchGames {
    bool Counted = false;
    QString SetScore;
    int WinnerGames = 0;
    int LoserGames = 0;
};

// TotalGames, SetScore and CountGames can throw EConvertError on a score. Counted is set only
// after all of them succeed, so the caller must test it before using the other fields, which may
// be half filled.
TMatchGames matchGames(const QString& score) {
    TMatchGames games;
    try {
        if (TotalGames(score) == 0)
            return games;
        games.SetScore = SetScore(score);
        CountGames(score, games.WinnerGames, games.LoserGames);
        games.Counted = true;
    } catch (const EConvertError&) {
        games.Counted = false;
    }
    return games;
}

// The set score is read from the winner's side. Any other set score weighs 0, yet the match still
// adds its games and its win in headToHead.
long double setScoreWeight(const QString& setScore, const TPredictParams& p) {
    if (setScore == QLatin1String("3-0"))
        return p.kf30;
    if (setScore == QLatin1String("3-1"))
        return p.kf31;
    if (setScore == QLatin1String("3-2"))
        return p.kf32;
    if (setScore == QLatin1String("2-0"))
        return p.kf20;
    if (setScore == QLatin1String("2-1"))
        return p.kf21;
    return 0;
}

int roundPoints(int round, const TPredictParams& p) {
    switch (round) {
    case RoundFirst:
        return p.kfir;
    case RoundSecond:
        return p.ksec;
    case RoundThird:
        return p.kthr;
    case RoundFourth:
        return p.kfor;
    case RoundQuarter:
        return p.kqtr;
    case RoundSemi:
        return p.ksem;
    case RoundFinal:
        return p.kwin;
    default:
        return 0;
    }
}

// Adds up weighted points from the meetings. The list has to be newest first, because a match's
// place in it decides its weight. Points are gathered in local floats and stored at the end, while
// the wins and games shown in the grid are plain unweighted counts.
void headToHead(const TPredictionInputs& in, const TPredictParams& p, TPredictionResult& r) {
    float sp[2] = {0, 0};
    float gp[2] = {0, 0};
    for (size_t j = 0; j < in.HeadToHead.size(); ++j) {
        const THeadToHeadMatch& match = in.HeadToHead[j];
        const TMatchGames games = matchGames(match.Score);
        if (!games.Counted)
            continue; // the match still takes its place in the list
        // Each place further back costs kfos. With kfos 0.25 the newest match weighs 1, the third
        // 0.5 and the fifth 0; from the sixth on the weight is negative and the match is skipped,
        // out of the shown counts too. A weight of exactly 0 adds no points but is still counted.
        const float w = float(1 - (long double)j * p.kfos);
        if (w < 0)
            continue;
        const long double c = match.CourtId == in.CourtId ? p.kfsur : 1.0L;
        // Any winner id other than the first player's is taken as the second player, so the list
        // must hold only matches between these two.
        const int winner = match.WinnerId == in.Players[0].Id ? 0 : 1;
        const int loser = 1 - winner;
        sp[winner] = float(setScoreWeight(games.SetScore, p) * w * c + sp[winner]);
        gp[winner] = float(games.WinnerGames * w * c * p.kfgam + gp[winner]);
        gp[loser] = float(games.LoserGames * w * c * p.kfgam + gp[loser]);
        r.HeadToHeadWins[size_t(winner)] += 1;
        r.HeadToHeadGames[size_t(winner)] += games.WinnerGames;
        r.HeadToHeadGames[size_t(loser)] += games.LoserGames;
    }
    for (int i = 0; i < 2; ++i) {
        r.SetScorePoints[size_t(i)] = notBelowZero(sp[i]);
        r.GamesPoints[size_t(i)] = notBelowZero(gp[i]);
    }
}

// Sums signed points over the latest knum matches, or over all of them when knum is 0 or less. The
// matches must be newest first for the cut to keep the latest.
int rankScore(const std::vector<TRecentMatch>& matches, int playerId, const TPredictParams& p) {
    int score = 0;
    const size_t count = p.knum > 0 ? std::min(matches.size(), size_t(p.knum)) : matches.size();
    for (size_t i = 0; i < count; ++i) {
        const TRecentMatch& m = matches[i];
        // A positive difference means the winner was ranked worse. With k12p 20, a 50th beating a
        // 10th gives 40 and 3 points, a gap of exactly 20 either way gives 2, and a 10th beating a
        // 50th gives 1. The loser is charged the same number, so losing to a much lower ranked
        // player costs most.
        const int d = placeOf(m.WinnerRank) - placeOf(m.LoserRank);
        const int points = d > p.k12p ? 3 : d >= -p.k12p ? 2 : 1;
        score += m.WinnerId == playerId ? points : -points;
    }
    return score;
}

// Points and participations at the tournament's editions. An entry is a match
// in the first round, or one in the second round that no first-round match of
// the player precedes (a bye).
void editionRecord(const std::vector<TEditionMatch>& matches, int playerId, const TPredictParams& p,
                   int& points, int& participations) {
    points = 0;
    participations = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        const int round = matches[i].RoundId;
        // The list is newest first, so the next entry is the older match. Rounds third, second,
        // first make one participation, counted at the first round; a second round with no first
        // round right after it counts by itself.
        const bool olderFirst = i + 1 < matches.size() && matches[i + 1].RoundId == RoundFirst;
        if (round == RoundFirst || (round == RoundSecond && !olderFirst))
            ++participations;
        if (matches[i].WinnerId == playerId)
            points += roundPoints(round, p);
    }
}

} // namespace

QString TLevelRecord::Text() const {
    return QStringLiteral("%1-%2 (%3-%4)")
        .arg(Wins())
        .arg(Losses())
        .arg(LowerWins)
        .arg(LowerLosses);
}

// The first player's share of both players' results in a period: his wins and the opponent's
// losses speak for him. Lower-level matches weigh kfchal each. With main records 6-2 and 3-5, two
// lower wins for the first player and kfchal 0.5, that is (6 + 5 + 1) / 17, about 0.71.
float PeriodRatio(const std::array<TLevelRecord, 2>& period, long double kfchal) {
    const TLevelRecord& a = period[0];
    const TLevelRecord& b = period[1];
    const int main = a.MainWins + b.MainWins + a.MainLosses + b.MainLosses;
    const float total = float(main + a.LowerWins * kfchal + b.LowerWins * kfchal +
                              a.LowerLosses * kfchal + b.LowerLosses * kfchal);
    // Nothing to weigh, so the period is even; this also avoids dividing by zero.
    if (total == 0)
        return 0.5f;
    return float(((a.MainWins + b.MainLosses) + a.LowerWins * kfchal + b.LowerLosses * kfchal) /
                 total);
}

// Weighted mean of the three period ratios. A period without matches keeps its weight and enters
// as 0.5, pulling the result towards even. When the weights sum to 0 there is no mean, and the
// empty result is shown as N/A in the grid.
std::optional<float> CombinedChance(const std::array<std::array<TLevelRecord, 2>, 3>& periods,
                                    const TPredictParams& p) {
    const long double weights = p.k1 + p.k2 + p.k3;
    if (weights == 0)
        return std::nullopt;
    const float r1 = PeriodRatio(periods[0], p.kfchal);
    const float r2 = PeriodRatio(periods[1], p.kfchal);
    const float r3 = PeriodRatio(periods[2], p.kfchal);
    return float((p.k1 * r1 + p.k2 * r2 + p.k3 * r3) / weights);
}

// Both percentages are in percentage points: 0.60 with 5 for the first player and 2 for the second
// gives 0.63. Clamping happens at every call, so what goes past 0 or 1 is lost to later steps:
// 0.98 plus 5 and then minus 5 ends at 0.95.
float Corrected(float chance, long double percent1, long double percent2) {
    return clamped(float(0.01L * percent1 + chance - 0.01L * percent2));
}

// The order of the corrections is part of the result, since each one clamps the chance before the
// next. A correction that lacks its data is skipped or adds nothing, so a chance is returned even
// with sparse inputs.
TPredictionResult ComputePrediction(const TPredictionInputs& in, const TPredictParams& p) {
    TPredictionResult r;
    const TPredictPlayer& p1 = in.Players[0];
    const TPredictPlayer& p2 = in.Players[1];

    // Base chance: all courts and the chosen court, blended by kfsum. Without
    // period weights neither says anything and the chance starts even.
    r.AllCourtChance = CombinedChance(in.AllCourts, p);
    r.CourtChance = CombinedChance(in.OnCourt, p);
    // Both chances depend on the same period weights, so they are present or absent together. With
    // kfsum 0.25, 0.60 on all courts and 0.80 on the court give 0.65.
    if (r.AllCourtChance && r.CourtChance)
        r.BaseChance = float((1 - p.kfsum) * *r.AllCourtChance + p.kfsum * *r.CourtChance);
    float chance = r.BaseChance;

    // Head-to-head.
    headToHead(in, p, r);
    // Set and game points are applied in one step and clamped once: 12 against 7 set points and 3
    // against 4 game points add 0.05 - 0.01 = 0.04.
    chance = clamped(float(chance + (0.01L * r.SetScorePoints[0] - 0.01L * r.SetScorePoints[1]) +
                           (0.01L * r.GamesPoints[0] - 0.01L * r.GamesPoints[1])));
    r.AfterHeadToHead = chance;

    // Ranking: the better ranked player gains kpntr per full kdifr places.
    r.Ranks = {placeOf(p1.Rank), placeOf(p2.Rank)};
    // A kdifr of 0 would be divided by below, except when the places are equal and neither branch
    // runs. When the step is skipped, RankingPercent stays unset and the grid shows N/A. Ranks 10
    // and 47 with kdifr 10 hold three full steps, worth 3 * kpntr to the first player.
    if (p.kdifr != 0 || r.Ranks[0] == r.Ranks[1]) {
        std::array<float, 2> ra{0, 0};
        if (r.Ranks[0] < r.Ranks[1])
            ra[0] = float(((r.Ranks[1] - r.Ranks[0]) / p.kdifr) * p.kpntr);
        else if (r.Ranks[1] < r.Ranks[0])
            ra[1] = float(((r.Ranks[0] - r.Ranks[1]) / p.kdifr) * p.kpntr);
        r.RankingPercent = ra;
        chance = Corrected(chance, ra[0], ra[1]);
    }

    // Home country of the coming tournament.
    for (size_t i = 0; i < 2; ++i)
        r.HomePercent[i] = !in.EventCountry.isEmpty() && in.Players[i].Country == in.EventCountry
                               ? float(p.khome)
                               : 0.0f;
    chance = Corrected(chance, r.HomePercent[0], r.HomePercent[1]);

    // Records against the opponent's compatriots; none when a country is unknown.
    const bool countriesKnown =
        p1.Country != QLatin1String("N/A") && p2.Country != QLatin1String("N/A");
    for (size_t i = 0; i < 2; ++i) {
        r.CompatriotWins[i] = countriesKnown ? in.CompatriotWins[i] : 0;
        r.CompatriotLosses[i] = countriesKnown ? in.CompatriotLosses[i] : 0;
        r.CompatriotPercent[i] = float((r.CompatriotWins[i] - r.CompatriotLosses[i]) * p.knat);
    }
    chance = Corrected(chance, r.CompatriotPercent[0], r.CompatriotPercent[1]);

    // Recent results against the opponents' ranks.
    for (size_t i = 0; i < 2; ++i) {
        r.RankScore[i] = rankScore(in.Recent[i], in.Players[i].Id, p);
        r.RankScorePercent[i] = float(r.RankScore[i] * p.kcf);
    }
    chance = Corrected(chance, r.RankScore[0] * p.kcf, r.RankScore[1] * p.kcf);

    // Recent load by age: the more loaded player pays the larger part of kuoc.
    r.LoadKnown = p1.Age.has_value() && p2.Age.has_value();
    // Load is age times recent games, raised to at least 1 so that the ratio never divides by
    // zero.
    if (r.LoadKnown) {
        for (size_t i = 0; i < 2; ++i)
            r.Load[i] = std::max(1, *in.Players[i].Age * in.RecentGames[i]);
        const float ratio = r.Load[0] == r.Load[1]
                                ? 1.0f
                                : float((long double)std::min(r.Load[0], r.Load[1]) /
                                        std::max(r.Load[0], r.Load[1]));
        // The two penalties add up to kuoc. Loads of 1000 and 600 give a ratio of 0.6; with kuoc 4
        // the lighter player pays 4 * 0.5 * 0.6 = 1.2 and the heavier 2.8. Equal loads pay 2 each
        // and cancel out.
        const float half = float(p.kuoc * 0.5L * ratio);
        const size_t lighter = r.Load[0] > r.Load[1] ? 1 : 0;
        r.LoadPenalty[lighter] = half;
        r.LoadPenalty[1 - lighter] = float(p.kuoc - half);
    }
    // The arguments are crossed because these are positive penalties: the opponent's counts for
    // the first player and his own against him.
    chance = Corrected(chance, r.LoadPenalty[1], r.LoadPenalty[0]);

    // Recent losses by retirement or walkover.
    for (size_t i = 0; i < 2; ++i)
        r.RetirementPercent[i] =
            in.RetirementLosses[i] != 0 ? float(-(in.RetirementLosses[i] * p.kooc)) : 0.0f;
    // These figures are already zero or negated, so they go in the players' own order, unlike the
    // load penalties.
    chance = Corrected(chance, r.RetirementPercent[0], r.RetirementPercent[1]);

    // Record at the coming tournament's editions.
    r.EditionsKnown = in.Editions.has_value();
    if (r.EditionsKnown) {
        for (size_t i = 0; i < 2; ++i) {
            editionRecord((*in.Editions)[i], in.Players[i].Id, p, r.EditionPoints[i],
                          r.Participations[i]);
            r.PointsPerParticipation[i] =
                r.Participations[i] > 0
                    ? float((long double)r.EditionPoints[i] / r.Participations[i])
                    : 0.0f;
        }
        // ktur is split by points per participation: 10 against 5 with ktur 6 gives 4 and 2, so
        // the first player gains 2 points. When neither has any, both get half and the chance
        // stays put.
        const long double sum =
            (long double)r.PointsPerParticipation[0] + r.PointsPerParticipation[1];
        const float share = sum != 0 ? float(r.PointsPerParticipation[0] / sum) : 0.5f;
        r.TournamentShare[0] = float(p.ktur * share);
        r.TournamentShare[1] = float(p.ktur - r.TournamentShare[0]);
        chance = Corrected(chance, r.TournamentShare[0], r.TournamentShare[1]);
    }

    r.Chance = chance;
    // One empty record out of a player's six is enough to set his flag; the chance itself is not
    // changed by it.
    for (size_t i = 0; i < 2; ++i)
        for (size_t period = 0; period < 3; ++period)
            if (in.AllCourts[period][i].Empty() || in.OnCourt[period][i].Empty())
                r.EmptyRecord[i] = true;
    return r;
}

// ---- The grid ------------------------------------------------------------------

namespace {

// True when a figure's text has no digit but zeros.
bool showsZero(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// A figure in fixed notation with the program's decimal separator, as every
// other number the program shows; one that rounds to zero has no sign.
QString fixed(const char* format, double value, QChar separator) {
    // The sign is judged on the formatted text, not the value: -0.004 is not zero but prints as
    // -0.00 with two decimals, and becomes 0.00 here.
    QString text = FormatC(format, value);
    if (text.startsWith(u'-') && showsZero(text))
        text.remove(0, 1);
    return text.replace(u'.', separator);
}

// A chance of 0.6321 reads 63.21% for player 0 and 36.79% for player 1.
QString chanceCell(const std::optional<float>& chance, int player, QChar separator) {
    if (!chance)
        return QStringLiteral("N/A");
    return fixed("%2.2f", double(player == 0 ? *chance : 1 - *chance) * 100, separator) + u'%';
}

} // namespace

// Row 0 is the heading, column 0 holds the labels, and columns 1 and 2 the players. Row numbers
// are tied to the label texts, so a row cannot be moved without its text number.
TPredictGridCells PredictionGridCells(const TPredictionInputs& in, const TPredictionResult& r,
                                      const TPredictParams& p, const TPredictGridTexts& texts) {
    // Calling an empty std::function would throw, so without a text source the labels are empty
    // strings.
    const auto t = [&](int entry) { return texts.Text ? texts.Text(entry) : QString(); };
    const auto n = [](long long value) { return QString::number(value); };
    const QChar separator = texts.DecimalSeparator;
    const auto f = [separator](const char* format, double value) {
        return fixed(format, value, separator);
    };
    TPredictGridCells g;

    // The labels must be in place before the lines below append their parameters and counts to
    // them.
    for (int row = 1; row < PredictGridRows; ++row)
        g[size_t(row)][0] = t(417 + row);
    g[0] = {t(470), texts.Names[0], texts.Names[1]};
    g[1][0] += " (" + t(453) + ' ' + n(p.k1time) + ' ' + t(454) + ')';
    g[2][0] +=
        " (" + t(453) + ' ' + n(p.k2time) + ' ' + t(454) + ' ' + t(455) + ' ' + n(p.k1time) + ')';
    g[3][0] += " (" + t(456) + ' ' + t(455) + ' ' + n(p.k2time) + ' ' + t(454) + ')';
    g[5][0] += " (" + texts.CourtName + ')';
    g[10][0] += " (" + n(r.HeadToHeadWins[0]) + '-' + n(r.HeadToHeadWins[1]) + ')';
    g[11][0] += " (" + n(r.HeadToHeadGames[0]) + '-' + n(r.HeadToHeadGames[1]) + ')';
    if (!in.EventCountry.isEmpty())
        g[14][0] += " (" + in.EventCountry + ')';
    g[16][0] += " (" + t(453) + ' ' + n(p.knum) + ' ' + t(480) + ')';
    g[17][0] +=
        " (" + t(494) + ' ' + t(453) + ' ' + n(p.kust) + ' ' + t(454) + " * " + t(493) + ')';
    g[18][0] += ' ' + t(495);
    g[19][0] += " (" + t(453) + ' ' + n(p.kotk) + ' ' + t(454) + ')';

    // BaseChance always holds a number, so the all-court chance decides whether it came from
    // records or the cell has to read N/A.
    const std::optional<float> base =
        r.AllCourtChance ? std::optional<float>(r.BaseChance) : std::nullopt;
    for (int i = 0; i < 2; ++i) {
        const size_t c = size_t(i) + 1;
        const size_t s = size_t(i);
        for (int period = 0; period < 3; ++period) {
            g[size_t(1 + period)][c] = in.AllCourts[size_t(period)][s].Text();
            g[size_t(5 + period)][c] = in.OnCourt[size_t(period)][s].Text();
        }
        g[4][c] = chanceCell(r.AllCourtChance, i, separator);
        g[8][c] = chanceCell(r.CourtChance, i, separator);
        g[9][c] = chanceCell(base, i, separator);
        g[10][c] = f("%2.2f", r.SetScorePoints[s]) + u'%';
        g[11][c] = f("%2.2f", r.GamesPoints[s]) + u'%';
        g[12][c] = chanceCell(r.AfterHeadToHead, i, separator);

        // An unranked player's figure carries no percent sign.
        const bool unranked = r.Ranks[s] == UnrankedPlace;
        const QString rankText = unranked ? QStringLiteral(" (>900)") : " (" + n(r.Ranks[s]) + ')';
        if (r.RankingPercent)
            g[13][c] = f("%2.1f", (*r.RankingPercent)[s]) + (unranked ? "" : "%") + rankText;
        else
            g[13][c] = QStringLiteral("N/A") + rankText;
        g[14][c] = f("%2.1f", r.HomePercent[s]) + u'%';

        const int balance = r.CompatriotWins[s] - r.CompatriotLosses[s];
        // Five wins and two losses with knat 0.5 read "+3 (5-2) = 1.5%"; a negative balance brings
        // its own minus.
        g[15][c] = (balance > 0 ? QStringLiteral("+") : QString()) + n(balance) + " (" +
                   n(r.CompatriotWins[s]) + '-' + n(r.CompatriotLosses[s]) +
                   ") = " + f("%2.1f", r.CompatriotPercent[s]) + u'%';

        g[16][c] = n(r.RankScore[s]) + " * " + FloatToStr(double(p.kcf), texts.DecimalSeparator) +
                   " = " + f("%2.1f", r.RankScorePercent[s]) + u'%';

        const QString age = in.Players[s].Age ? n(*in.Players[s].Age) : QStringLiteral("N/A");
        g[17][c] = n(in.RecentGames[s]) + " (" + age + ')';
        if (r.LoadKnown) {
            // The penalty is taken off: a minus before it, none before nothing.
            const QString penalty = f("%2.2f", r.LoadPenalty[s]);
            // A load of 1 is the floor set in ComputePrediction, so it is shown as 0.
            g[17][c] += " = " + n(r.Load[s] == 1 ? 0 : r.Load[s]) + "     " +
                        (showsZero(penalty) ? "" : "-") + penalty + u'%';
        }

        g[18][c] = r.EditionsKnown ? n(r.EditionPoints[s]) + " (" + n(r.Participations[s]) +
                                         ") = " + f("%2.2f", r.PointsPerParticipation[s]) + "   " +
                                         f("%2.2f", r.TournamentShare[s]) + u'%'
                                   : QStringLiteral("-");
        g[19][c] = f("%2.1f", r.RetirementPercent[s]) + "% (" + n(in.RetirementLosses[s]) + ')';
        g[20][c] = chanceCell(r.Chance, i, separator);
    }
    return g;
}
