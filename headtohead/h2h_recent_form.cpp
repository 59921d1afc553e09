/*
 * Condenses a player's latest matches into recent-form figures and formats them for display.
 * FormMatchesOf turns the career list into newest-first matches with prices by winner and loser.
 * RecentForm then filters them by period, court and format, and adds the remaining ones to the set
 * scores, game totals, handicaps and odds balance. The small functions after it supply texts,
 * histogram rows and column widths.
 */
#include "headtohead/h2h_recent_form.h"

#include "core/score_text.h"
#include "headtohead/head_career.h"
#include "platform/format/number_format.h"

#include <QtMath>

#include <algorithm>

namespace {

// A match cut short: the markers the match lists treat as retirement, walkover
// or default.
bool endedEarly(const QString& score) {
    return score.contains(QLatin1String("ret")) || score.contains(QLatin1String("w/o")) ||
           score.contains(QLatin1String("def"));
}

} // namespace

std::vector<TFormMatch> FormMatchesOf(const std::vector<THeadCareerMatch>& career) {
    std::vector<TFormMatch> matches;
    const size_t n = std::min<size_t>(career.size(), kCareerListRows);
    matches.reserve(n);
    // The career is oldest first, so reading from its end yields the newest matches first.
    for (auto it = career.rbegin(); it != career.rbegin() + qsizetype(n); ++it) {
        const THeadCareerMatch& c = *it;
        TFormMatch m;
        m.WinnerId = c.Match.WinnerId;
        m.LoserId = c.Match.LoserId;
        m.Date = c.Match.MatchDate.isValid() ? c.Match.MatchDate : c.Match.TourDate;
        m.CourtId = c.Match.Surface;
        m.Score = c.Match.Score;
        // In a reversed price row the second price belongs to the winner.
        m.WinnerOdds = c.HasReversed ? c.Odds2K2 : c.Odds1K1;
        m.LoserOdds = c.HasReversed ? c.Odds2K1 : c.Odds1K2;
        matches.push_back(m);
    }
    return matches;
}

QStringList FormSetScoreLabels() {
    return {"2-0", "2-1", "1-2", "0-2", "3-0",     "3-1",
            "3-2", "2-3", "1-3", "0-3", "ret&w/o", "ret&w/o op."};
}

int FormMatchCount(int period) {
    static constexpr int counts[] = {5, 10, 25, 50};
    return period >= 0 && period < 4 ? counts[period] : 100;
}

TFormFigures RecentForm(const std::vector<TFormMatch>& matches, int playerId,
                        const TFormOptions& options) {
    TFormFigures f;
    const QStringList labels = FormSetScoreLabels();
    // The limit applies before the filters, so a skipped match is not replaced by an older one: of
    // the last 5 with two on a skipped court, 3 are counted.
    const int n = std::min<int>(FormMatchCount(options.Period), int(matches.size()));
    QDate since;
    if (options.Period == 5)
        since = options.Today.addDays(-28);
    else if (options.Period == 6)
        since = options.Today.addDays(-364);
    for (int i = 0; i < n; ++i) {
        const TFormMatch& m = matches[size_t(i)];
        // Without a dated period since stays invalid and this test passes everything. Otherwise
        // undated matches drop out, while one exactly on the limit day stays.
        if (since.isValid() && (!m.Date.isValid() || m.Date < since))
            continue;
        // The range test also keeps the code within SkipCourt; matches with other codes are kept.
        if (m.CourtId >= 1 && m.CourtId <= 6 && options.SkipCourt[size_t(m.CourtId)])
            continue;
        const bool won = m.WinnerId == playerId;
        const bool lost = !won && m.LoserId == playerId;
        // Set score, handicap and total from the player's side; none for a match
        // that was not completed or whose score cannot be read.
        QString setScore;
        int handicap = 0, total = 0;
        try {
            total = TotalGames(m.Score);
            if (total != 0) {
                int first = 0, second = 0;
                CountGames(m.Score, first, second);
                setScore = SetScore(m.Score);
                // Scores are stored winner first, so a loser's "2-1" becomes "1-2". For 6-4 6-3
                // the games are 12 and 7: the handicap is -5 for the winner and 5 for the loser.
                if (lost) {
                    const qsizetype dash = setScore.indexOf(u'-');
                    setScore = setScore.mid(dash + 1) + u'-' + setScore.left(dash);
                    std::swap(first, second);
                }
                handicap = second - first;
            }
        } catch (const EConvertError&) {
            // The error may come after total was set, so both are reset to keep the match out of
            // the counts below.
            total = 0;
            setScore.clear();
        }
        // Set scores 0 to 3 of the labels are best of three, 4 to 9 best of five.
        const qsizetype slot = labels.indexOf(setScore);
        if (slot >= 0 && slot < 4 && options.SkipBestOfThree)
            continue;
        if (slot >= 4 && slot < 10 && options.SkipBestOfFive)
            continue;

        // Odds: a match counts only with both prices and a favourite.
        const float w = float(m.WinnerOdds), l = float(m.LoserOdds);
        if (w > 0 && l > 0 && w != l) {
            if (won) {
                // The lower price marks the favourite. A win at 1.5 against 2.5 adds 150 - 100 =
                // 50; a win at 3.0 as underdog adds 150 - 50 = 100.
                if (w < l) {
                    f.Balance += w * 100 - 100;
                    ++f.FavouriteWins;
                } else {
                    f.Balance += w * 50 - 50;
                    ++f.UnderdogWins;
                }
            } else if (lost) {
                // Here the winner was the favourite, so the player lost as underdog and forfeits
                // the smaller stake.
                if (w < l) {
                    f.Balance -= 50;
                    ++f.UnderdogLosses;
                } else {
                    f.Balance -= 100;
                    ++f.FavouriteLosses;
                }
            }
        }
        if (slot >= 0 && slot < 10)
            ++f.SetScores[size_t(slot)];
        if (endedEarly(m.Score))
            ++f.SetScores[lost ? 10 : 11];
        if (total != 0) {
            ++f.Totals[total];
            // A line such as 21.5 cannot be equalled; a whole one such as 22 can.
            if (total > options.Line)
                ++f.Over;
            else if (total < options.Line)
                ++f.Under;
            else
                ++f.Equal;
            ++f.Handicaps[handicap];
        }
    }
    return f;
}

double FormGamesLine(int position) {
    return position / 10.0;
}

// Position 215 with a comma gives "21,5" and 220 gives "22".
QString FormGamesLineText(int position, QChar decimalSeparator) {
    QString text = QString::number(position / 10);
    if (position % 10 != 0)
        text += decimalSeparator + QString::number(position % 10);
    return text;
}

// The sign comes from the unrounded balance: 0.4 gives "+" alone and -0.4 an empty text.
QString FormBalanceText(float balance) {
    const int whole = qRound(balance);
    QString text = whole == 0 ? QString() : QString::number(whole);
    if (balance > 0)
        text.prepend(u'+');
    return text;
}

int FormBalanceSign(float balance) {
    return balance > 0 ? 1 : balance < 0 ? -1 : 0;
}

// The map is ordered by key, which gives the ascending rows.
std::vector<std::pair<int, int>> FormHistogramRows(const std::map<int, int>& counts) {
    std::vector<std::pair<int, int>> rows;
    for (const auto& [value, count] : counts)
        if (count != 0)
            rows.emplace_back(value, count);
    return rows;
}

int FormSetGridColumnWidth(int col, int largeFonts) {
    return col == 0 ? 60 + 10 * largeFonts : 20 + 10 * largeFonts;
}

// The division is whole: with normal fonts column 0 is 48 wide below 16 rows, 40 from 16, 32 from
// 32 and 28 from 48 on.
int FormHistogramColumnWidth(int col, int rows, int largeFonts) {
    const int base = col == 0 ? 48 + 11 * largeFonts : 48 + 12 * largeFonts;
    // Narrower as the rows need the scroll bar, but never too narrow for "-18".
    return std::max(base - 8 * (rows / 16), 28 + 8 * largeFonts);
}
