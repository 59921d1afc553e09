#include "headtohead/h2h_summary.h"

#include "app/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

namespace {

QString fieldText(TCustomADODataSet& set, const char* name) {
    TField* field = set.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

int fieldInt(TCustomADODataSet& set, const char* name) {
    TField* field = set.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

// "2-1" seen from the other side: "1-2".
QString turned(const QString& setScore) {
    const qsizetype dash = setScore.indexOf(u'-');
    if (dash < 0)
        return setScore;
    return setScore.mid(dash + 1) + u'-' + setScore.left(dash);
}

} // namespace

std::vector<TH2HMatch> ReadH2HMatches(TCustomADODataSet& list,
                                      QString (*shortName)(const QString&)) {
    std::vector<TH2HMatch> matches;
    if (!list.Active())
        return matches;
    const int kept = list.RecNo();
    matches.reserve(size_t(list.RecordCount()));
    for (list.First(); !list.Eof(); list.Next()) {
        TH2HMatch m;
        m.WinnerId = fieldInt(list, "player1.id_p");
        m.LoserId = fieldInt(list, "player2.id_p");
        m.Winner = fieldText(list, "player1.name_p");
        m.Loser = fieldText(list, "player2.name_p");
        if (shortName) {
            m.Winner = shortName(m.Winner);
            m.Loser = shortName(m.Loser);
        }
        m.Category = fieldInt(list, "rank_t");
        m.TourName = fieldText(list, "name_t");
        m.MatchDate = fieldText(list, "date_g");
        m.TourDate = fieldText(list, "date_t");
        m.Round = fieldText(list, "name_r");
        m.Court = fieldText(list, "name_c");
        m.Score = fieldText(list, "result_g");
        matches.push_back(std::move(m));
    }
    if (kept > 0)
        list.SetRecNo(kept);
    return matches;
}

TH2HSummary SummarizeH2H(const std::vector<TH2HMatch>& matches, int player1Id) {
    TH2HSummary s;
    s.Rows.reserve(matches.size());
    for (const TH2HMatch& m : matches) {
        QStringList row(H2HTableColumns);
        row[0] = m.Winner;
        row[1] = m.Loser;
        row[2] = m.TourName + QString::number(m.Category);
        row[3] = m.MatchDate.isEmpty() ? m.TourDate + u't' : m.MatchDate + u'g';
        row[4] = m.Round;
        row[5] = m.Court;
        row[6] = m.Score;
        const bool first = m.WinnerId == player1Id;
        const size_t winner = first ? 0 : 1;
        const size_t loser = 1 - winner;
        ++s.Wins[winner];
        // A score the readers cannot read is shown as stored and counts only as
        // its winner's match.
        try {
            const int total = TotalGames(m.Score);
            int games1 = 0, games2 = 0, sets1 = 0, sets2 = 0;
            CountGames(m.Score, games1, games2);
            CountSets(m.Score, sets1, sets2);
            const QString setScore = SetScore(m.Score);
            if (total != 0) {
                row[7] = first ? setScore : turned(setScore);
                row[8] = QString::number(first ? games2 - games1 : games1 - games2);
                row[9] = QString::number(total);
            }
            s.Games[winner] += games1;
            s.Games[loser] += games2;
            s.Sets[winner] += sets1;
            s.Sets[loser] += sets2;
            for (size_t k = 0; k < H2HSetScores.size(); ++k)
                if (setScore == QLatin1String(H2HSetScores[k]))
                    ++s.SetScoreWins[winner][k];
        } catch (const EConvertError&) {
        }
        s.Rows.push_back(std::move(row));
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

std::array<TH2HChartBar, H2HChartBarCount> H2HChartBars(const std::vector<TH2HMatch>& matches,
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
    for (const TH2HMatch& m : matches) {
        int total = 0;
        QString setScore;
        try {
            total = TotalGames(m.Score);
            setScore = SetScore(m.Score);
        } catch (const EConvertError&) {
            continue;
        }
        if (total == 0 || !formats.contains(setScore))
            continue;
        const int bar = total < low ? 0 : std::min(1 + (total - low) / 2, H2HChartBarCount - 1);
        ++bars[size_t(bar)].Count;
    }
    return bars;
}
