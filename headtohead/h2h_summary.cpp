/*
 * Turns the stored matches of a pair into display texts and counters, and into a histogram of
 * total games. SummarizeH2H and H2HChartBars each walk the match rows once and share no state.
 * Both get their numbers from the score readers, whose EConvertError marks a score text that
 * cannot be read. The scores count the winner's games and sets first, so the summary has to turn
 * them round for a match that player 1 did not win.
 */
#include "headtohead/h2h_summary.h"

#include "core/player_names.h"
#include "core/score_text.h"
#include "platform/format/number_format.h"

namespace {

// A pair name that ShortPairName turns into nothing is shown as stored, so a name cell is not
// blanked by the shortening.
QString shownName(const QString& name, bool doubles) {
    if (!doubles)
        return name;
    const QString pair = ShortPairName(name);
    return pair.isEmpty() ? name : pair;
}

// "2-1" seen from the other side: "1-2".
QString turned(const QString& setScore) {
    const qsizetype dash = setScore.indexOf(u'-');
    // A text without a dash has no two sides to swap and comes back unchanged.
    if (dash < 0)
        return setScore;
    return setScore.mid(dash + 1) + u'-' + setScore.left(dash);
}

} // namespace

TH2HSummary SummarizeH2H(const std::vector<THeadPairMatch>& matches, int player1Id, bool doubles) {
    TH2HSummary s;
    s.Rows.reserve(matches.size());
    for (const THeadPairMatch& m : matches) {
        QStringList row(H2HTableColumns);
        row[0] = shownName(m.WinnerName, doubles);
        row[1] = shownName(m.LoserName, doubles);
        row[2] = m.TourName + QString::number(m.TourRank);
        row[3] = m.MatchDate.isEmpty() ? m.TourDate + u't' : m.MatchDate + u'g';
        row[4] = m.RoundName;
        row[5] = m.CourtName;
        row[6] = m.Result;
        const bool first = m.WinnerId == player1Id;
        const size_t winner = first ? 0 : 1;
        const size_t loser = 1 - winner;
        ++s.Wins[winner];
        // A score the readers cannot read is shown as stored and counts only as
        // its winner's match.
        try {
            // The readers run before the row or a further counter is touched, so a score that
            // throws leaves no half-counted match behind.
            const int total = TotalGames(m.Result);
            int games1 = 0, games2 = 0, sets1 = 0, sets2 = 0;
            CountGames(m.Result, games1, games2);
            CountSets(m.Result, sets1, sets2);
            const QString setScore = SetScore(m.Result);
            if (total != 0) {
                row[7] = first ? setScore : turned(setScore);
                // The handicap is the opponent's games minus player 1's. With 12 games to 8 for
                // the winner it is 8 - 12 = -4 when player 1 won, and 12 - 8 = 4 when player 2
                // won.
                row[8] = QString::number(first ? games2 - games1 : games1 - games2);
                row[9] = QString::number(total);
            }
            // These sums stand outside the test for a zero total, so an uncompleted match still
            // adds what its score holds.
            s.Games[winner] += games1;
            s.Games[loser] += games2;
            s.Sets[winner] += sets1;
            s.Sets[loser] += sets2;
            for (size_t k = 0; k < H2HSetScores.size(); ++k)
                if (setScore == QLatin1String(H2HSetScores[k]))
                    ++s.SetScoreWins[winner][k];
        } catch (const EConvertError&) {
        }
        // Rows and RowIds grow together, so one index finds a row's texts and its ids.
        s.Rows.push_back(std::move(row));
        s.RowIds.push_back({m.WinnerId, m.LoserId});
    }
    return s;
}

int H2HTableColumnWidth(int col, int rowCount, int largeFonts) {
    const int L = largeFonts;
    switch (col) {
    case 0:
    case 1:
        return 103 + 30 * L;
    case 2:
        return 165 + 50 * L + (rowCount < 8 ? 16 : 0);
    case 3:
        return 62 + 8 * L;
    case 4:
        return 50 + 8 * L;
    case 5:
        return 36 + 8 * L;
    case 6:
        return 136 + 40 * L;
    default:
        return 23;
    }
}

std::array<TH2HChartBar, H2HChartBarCount> H2HChartBars(const std::vector<THeadPairMatch>& matches,
                                                        bool bestOfThree) {
    static constexpr std::array<int, H2HChartBarCount> colors = {
        0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFFFF00,
        0xFFFFFF, 0xFF00FF, 0x808000, 0x808080, 0x008080};
    // Bar 0 holds the totals below `low`; bar i (1 to 8) the two totals from
    // low + 2(i - 1); bar 9 everything above.
    const int low = bestOfThree ? 16 : 28;
    std::array<TH2HChartBar, H2HChartBarCount> bars;
    for (int i = 0; i < H2HChartBarCount; ++i) {
        TH2HChartBar& bar = bars[size_t(i)];
        bar.Color = colors[size_t(i)];
        if (i == 0)
            bar.Label = u'<' + QString::number(low);
        else if (i == H2HChartBarCount - 1)
            bar.Label = u'>' + QString::number(low + 2 * (H2HChartBarCount - 2) - 1);
        else
            bar.Label =
                QString::number(low + 2 * (i - 1)) + u'-' + QString::number(low + 2 * (i - 1) + 1);
    }
    const QStringList formats =
        bestOfThree ? QStringList{"2-0", "2-1"} : QStringList{"3-0", "3-1", "3-2"};
    for (const THeadPairMatch& m : matches) {
        int total = 0;
        QString setScore;
        try {
            total = TotalGames(m.Result);
            setScore = SetScore(m.Result);
        } catch (const EConvertError&) {
            continue;
        }
        // The set score must also fit the chosen format: with bestOfThree a "3-1" match is left
        // out.
        if (total == 0 || !formats.contains(setScore))
            continue;
        // In best of three a total of 21 gives 1 + (21 - 16) / 2 = 3, the bar labelled "20-21". A
        // total of 40 gives 13, which the upper limit brings back to the last bar, 9.
        const int bar = total < low ? 0 : std::min(1 + (total - low) / 2, H2HChartBarCount - 1);
        ++bars[size_t(bar)].Count;
    }
    return bars;
}
