#include "headtohead/head_career.h"

#include "app/player_names.h"
#include "app/score_text.h"
#include "browser/match_query.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <algorithm>

int SeasonSlotCount(int lastYear) {
    return std::max(1, lastYear - kFirstCareerSeason + 1);
}

int SeasonSlot(int season) {
    return std::max(0, season - kFirstCareerSeason);
}

QString CareerQueryText(const QString& tourSuffix) {
    // The main window's join of a match row; the bookmaker is a parameter here.
    QString from = MatchSelectText(tourSuffix, 0);
    from = from.mid(from.indexOf(QLatin1String(" from ")));
    from.replace(QLatin1String("odds1.id_b_o=0"), QLatin1String("odds1.id_b_o=:1"));
    from.replace(QLatin1String("odds2.id_b_o=0"), QLatin1String("odds2.id_b_o=:2"));
    return QStringLiteral("select player1.name_p, player2.name_p, player1.id_p, player2.id_p, "
                          "tour.name_t, tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, "
                          "courts.name_c, courts.id_c, game.id_r_g, game.result_g, game.date_g, "
                          "odds1.k1, odds1.k2, odds2.k1, odds2.k2") +
           from +
           QStringLiteral("date_t not like '%1900%' and (game.id1_g=:3 or game.id2_g=:4) "
                          "order by tour.date_t, rounds.id_r, game.date_g");
}

std::vector<THeadCareerMatch> ReadCareerMatches(TCustomADODataSet& data) {
    std::vector<THeadCareerMatch> matches;
    matches.reserve(size_t(std::max(0, data.RecordCount())));
    TField* const winnerName = data.FieldByName(QStringLiteral("player1.name_p"));
    TField* const loserName = data.FieldByName(QStringLiteral("player2.name_p"));
    TField* const winnerId = data.FieldByName(QStringLiteral("player1.id_p"));
    TField* const loserId = data.FieldByName(QStringLiteral("player2.id_p"));
    TField* const tourName = data.FieldByName(QStringLiteral("tour.name_t"));
    TField* const tourDate = data.FieldByName(QStringLiteral("tour.date_t"));
    TField* const tourRank = data.FieldByName(QStringLiteral("tour.rank_t"));
    TField* const roundName = data.FieldByName(QStringLiteral("rounds.name_r"));
    TField* const courtName = data.FieldByName(QStringLiteral("courts.name_c"));
    TField* const courtId = data.FieldByName(QStringLiteral("courts.id_c"));
    TField* const roundId = data.FieldByName(QStringLiteral("game.id_r_g"));
    TField* const result = data.FieldByName(QStringLiteral("game.result_g"));
    TField* const matchDate = data.FieldByName(QStringLiteral("game.date_g"));
    TField* const odds1k1 = data.FieldByName(QStringLiteral("odds1.k1"));
    TField* const odds1k2 = data.FieldByName(QStringLiteral("odds1.k2"));
    TField* const odds2k1 = data.FieldByName(QStringLiteral("odds2.k1"));
    TField* const odds2k2 = data.FieldByName(QStringLiteral("odds2.k2"));
    for (data.First(); !data.Eof(); data.Next()) {
        THeadCareerMatch m;
        m.WinnerName = winnerName->AsString();
        m.LoserName = loserName->AsString();
        m.WinnerId = winnerId->AsInteger();
        m.LoserId = loserId->AsInteger();
        m.TourName = tourName->AsString();
        m.TourDate = tourDate->AsString();
        m.TourYear = tourDate->IsNull() ? 0 : DayNumberToDate(tourDate->AsDateTime()).year();
        m.TourRank = tourRank->AsInteger();
        m.RoundName = roundName->AsString();
        m.CourtName = courtName->AsString();
        m.CourtId = courtId->AsInteger();
        m.RoundId = roundId->AsInteger();
        m.Result = result->AsString();
        m.MatchDate = matchDate->AsString();
        m.Odds1K1 = odds1k1->AsFloat();
        m.Odds1K2 = odds1k2->AsFloat();
        m.Odds2K1 = odds2k1->AsFloat();
        m.Odds2K2 = odds2k2->AsFloat();
        m.HasReversed = !odds2k1->IsNull() && !odds2k1->AsString().isEmpty();
        matches.push_back(std::move(m));
    }
    return matches;
}

int GrandSlamEvent(const QString& name) {
    // Main draws carry " -" and the event's part after it; the exact name is
    // the event itself; the Australian Open's qualifying has its own name.
    if (name.contains(QLatin1String("Australian Open -")) ||
        name.contains(QLatin1String("Australian Open Qualifying")) ||
        name == QLatin1String("Australian Open"))
        return 0;
    if (name.contains(QLatin1String("French Open -")) || name == QLatin1String("French Open"))
        return 1;
    if (name.contains(QLatin1String("Wimbledon -")) || name == QLatin1String("Wimbledon"))
        return 2;
    if (name.contains(QLatin1String("U.S. Open -")) || name == QLatin1String("U.S. Open"))
        return 3;
    return -1;
}

namespace {

// The set score and game difference from the player's side, and the total
// games; all empty for a score that is not complete (a retirement, walkover,
// default, an empty or unreadable score).
struct ScoreColumns {
    QString Sets, Difference, Total;
};

ScoreColumns scoreColumns(const QString& result, bool playerLost) {
    ScoreColumns columns;
    try {
        const int total = TotalGames(result);
        if (total == 0)
            return columns;
        QString sets = SetScore(result);
        int first = 0, second = 0;
        CountGames(result, first, second);
        if (playerLost) {
            const qsizetype dash = sets.indexOf(u'-');
            if (dash > 0)
                sets = sets.mid(dash + 1) + u'-' + sets.left(dash);
            std::swap(first, second);
        }
        columns.Total = QString::number(total);
        columns.Sets = sets;
        columns.Difference = QString::number(second - first);
    } catch (const std::exception&) {
        // A malformed score is listed as it stands, without figures.
        columns = {};
    }
    return columns;
}

enum class Streak { None, Won, Lost };

} // namespace

THeadCareer BuildHeadCareer(const std::vector<THeadCareerMatch>& matches, int playerId,
                            bool doubles, int lastYear, QChar decimalSeparator) {
    THeadCareer career;
    career.YearWins.assign(size_t(SeasonSlotCount(lastYear)), 0);
    career.YearLosses.assign(size_t(SeasonSlotCount(lastYear)), 0);
    Streak state = Streak::None;
    int winRun = 0, loseRun = 0;
    bool currentShown = false;
    const auto name = [doubles](const QString& stored) {
        return doubles ? ShortPairName(stored) : stored;
    };
    const auto price = [decimalSeparator](double value) {
        return FormatFloat(QStringLiteral("###.###"), value, decimalSeparator);
    };
    // Newest first.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const THeadCareerMatch& m = *it;
        const bool won = m.WinnerId == playerId;
        const bool lost = !won && m.LoserId == playerId;
        const int season = std::max(m.TourYear, kFirstCareerSeason);

        const int event = GrandSlamEvent(m.TourName);
        if (event >= 0) {
            auto [cells, added] = career.GrandSlams.try_emplace(season);
            if (added)
                cells->second.fill(QStringLiteral("-"));
            QString& cell = cells->second[size_t(event)];
            if (cell == u"-")
                cell = m.RoundId == 12 && won ? QStringLiteral("WON") : m.RoundName;
        }
        if (m.RoundId == 12 && won && m.TourRank != 5)
            career.TitleRows.push_back(
                {m.TourName + QString::number(m.TourRank), m.TourDate, m.CourtName});
        if (m.CourtId >= 1 && m.CourtId <= 5)
            ++career.BySurface[size_t(m.CourtId - 1)];
        const size_t slot = size_t(SeasonSlot(m.TourYear));
        if (slot >= career.YearWins.size()) {
            career.YearWins.resize(slot + 1, 0);
            career.YearLosses.resize(slot + 1, 0);
        }
        ++(won ? career.YearWins : career.YearLosses)[slot];

        QStringList row = {name(m.WinnerName),
                           name(m.LoserName),
                           (m.MatchDate.isEmpty() ? m.TourDate : m.MatchDate) +
                               QString::number(m.TourRank),
                           m.RoundName,
                           m.CourtName,
                           m.Result,
                           m.TourName};
        const ScoreColumns score = scoreColumns(m.Result, lost);
        row << score.Sets << score.Difference << score.Total;
        if (m.HasReversed)
            row << price(m.Odds2K2) << price(m.Odds2K1);
        else
            row << price(m.Odds1K1) << price(m.Odds1K2);
        if (int(career.ListRows.size()) < kCareerListRows)
            career.ListRows.push_back(row);

        if (won) {
            if (state == Streak::Lost) {
                career.LongestLoss = std::max(career.LongestLoss, loseRun);
                if (!currentShown) {
                    career.CurrentStreak = QString::number(loseRun) + QStringLiteral(" lose");
                    currentShown = true;
                }
                winRun = 1;
                loseRun = 0;
            } else {
                ++winRun;
            }
            state = Streak::Won;
        } else if (lost) {
            if (state == Streak::Won) {
                career.LongestWin = std::max(career.LongestWin, winRun);
                if (!currentShown) {
                    career.CurrentStreak = QString::number(winRun) + QStringLiteral(" win");
                    currentShown = true;
                }
                loseRun = 1;
                winRun = 0;
            } else {
                ++loseRun;
            }
            state = Streak::Lost;
        }

        if (lost &&
            (m.Result.contains(QLatin1String("ret")) || m.Result.contains(QLatin1String("w/o")) ||
             m.Result.contains(QLatin1String("def"))))
            career.RetirementRows.push_back(row.mid(0, 7));
    }
    career.LongestLoss = std::max(career.LongestLoss, loseRun);
    career.LongestWin = std::max(career.LongestWin, winRun);
    if (!currentShown) {
        if (career.LongestWin != 0)
            career.CurrentStreak = QString::number(career.LongestWin) + QStringLiteral(" win");
        if (career.LongestLoss != 0)
            career.CurrentStreak = QString::number(career.LongestLoss) + QStringLiteral(" lose");
    }
    return career;
}

int CareerColumnWidth(int col, int largeFonts) {
    static constexpr int base[12] = {98, 98, 62, 50, 36, 217, 0, 30, 30, 30, 32, 32};
    static constexpr int step[12] = {25, 25, 8, 11, 11, 0, 0, 0, 0, 0, 0, 0};
    if (col < 0 || col >= 12)
        return 0;
    return base[col] + step[col] * largeFonts;
}
