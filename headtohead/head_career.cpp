/*
 * Reads a player's matches with a bookmaker's prices and condenses them into the lists, streaks
 * and per-season counts of a career. CareerQueryText supplies the query, ReadHeadCareerMatches
 * copies its open result into plain structures, and BuildHeadCareer works on those alone, without
 * the database. The query's order matters: rows arrive oldest first, and the builder reverses them
 * because its summary and lists run newest first.
 */
#include "headtohead/head_career.h"

#include "browser/match_query.h"
#include "core/player_names.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <algorithm>

// The year 2020 gives 2020 - 1986 + 1 = 35 slots. The lower limit of 1 keeps slot 0 there even for
// a year before 1986.
int SeasonSlotCount(int lastYear) {
    return std::max(1, lastYear - kFirstCareerSeason + 1);
}

int SeasonSlot(int season) {
    return std::max(0, season - kFirstCareerSeason);
}

QString CareerQueryText(const QString& tourSuffix) {
    // The main window's join of a match row; the bookmaker is a parameter here.
    QString from = MatchSelectText(tourSuffix, 0);
    // Only the joins and conditions are kept, since the select list below names its own columns.
    // What is kept must end so that the player condition can be appended directly.
    from = from.mid(from.indexOf(QLatin1String(" from ")));
    // Both replacements need the bookmaker condition written exactly like this, with the 0 passed
    // above. If the wording of MatchSelectText changes, :1 and :2 vanish from the text and the
    // callers' four parameters no longer fit.
    from.replace(QLatin1String("odds1.id_b_o=0"), QLatin1String("odds1.id_b_o=:1"));
    from.replace(QLatin1String("odds2.id_b_o=0"), QLatin1String("odds2.id_b_o=:2"));
    return QStringLiteral("select player1.name_p, player2.name_p, player1.id_p, player2.id_p, "
                          "tour.name_t, tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, "
                          "courts.name_c, courts.id_c, game.id_r_g, game.result_g, game.date_g, "
                          "odds1.k1, odds1.k2, odds2.k1, odds2.k2") +
           from +
           QStringLiteral("(game.id1_g=:3 or game.id2_g=:4) "
                          "order by tour.date_t, rounds.id_r, game.date_g");
}

std::vector<THeadCareerMatch> ReadHeadCareerMatches(TCustomADODataSet& data) {
    std::vector<THeadCareerMatch> matches;
    matches.reserve(size_t(std::max(0, data.RecordCount())));
    // The price fields are looked up once, before the loop, and then read for each current row.
    TField* const odds1k1 = data.FieldByName(QStringLiteral("odds1.k1"));
    TField* const odds1k2 = data.FieldByName(QStringLiteral("odds1.k2"));
    TField* const odds2k1 = data.FieldByName(QStringLiteral("odds2.k1"));
    TField* const odds2k2 = data.FieldByName(QStringLiteral("odds2.k2"));
    for (data.First(); !data.Eof(); data.Next()) {
        THeadCareerMatch m;
        m.Match = CareerMatchFromRow(data);
        m.Odds1K1 = odds1k1->AsFloat();
        m.Odds1K2 = odds1k2->AsFloat();
        m.Odds2K1 = odds2k1->AsFloat();
        m.Odds2K2 = odds2k2->AsFloat();
        // Presence is tested on the field itself, because a price of 0 in Odds2K1 could not be
        // told from a missing one.
        m.HasReversed = !odds2k1->IsNull() && !odds2k1->AsString().isEmpty();
        matches.push_back(std::move(m));
    }
    return matches;
}

namespace {

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

// Reverses the matches, lets SummarizeCareer judge them, then walks them once more for the season
// counts and list rows. summary.Won is read with the same index as newest, so the order of newest
// must not change in between.
THeadCareer BuildHeadCareer(const std::vector<THeadCareerMatch>& matches, int playerId,
                            bool doubles, int lastYear, QChar decimalSeparator) {
    // Newest first, as the career functions and the lists take them.
    std::vector<TCareerMatch> newest;
    newest.reserve(matches.size());
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        newest.push_back(it->Match);
    const TCareer summary = SummarizeCareer(newest, {playerId}, lastYear);

    THeadCareer career;
    career.GrandSlams = summary.GrandSlams;
    for (const TCareerTitle& title : summary.Titles)
        career.TitleRows.push_back({title.TourName + QString::number(title.Category),
                                    dateText(title.TourDate), title.SurfaceName});
    // Surface codes run from 1 to 5 while BySurface starts at 0, so code 1 goes to element 0.
    for (int code = 1; code <= 5; ++code)
        career.BySurface[size_t(code - 1)] = summary.MatchesBySurface[size_t(code)];
    career.LongestWin = summary.Streaks.LongestWin;
    career.LongestLoss = summary.Streaks.LongestLose;
    career.CurrentStreak = summary.Streaks.CurrentText();

    career.YearWins.assign(size_t(SeasonSlotCount(lastYear)), 0);
    career.YearLosses.assign(size_t(SeasonSlotCount(lastYear)), 0);
    const auto name = [doubles](const QString& stored) {
        return doubles ? ShortPairName(stored) : stored;
    };
    const auto price = [decimalSeparator](double value) {
        return FormatFloat(QStringLiteral("###.###"), value, decimalSeparator);
    };
    for (size_t i = 0; i < newest.size(); ++i) {
        // Finds the priced match behind newest[i] by counting from the end: of five matches, i = 0
        // takes matches[4].
        const THeadCareerMatch& priced = matches[matches.size() - 1 - i];
        const TCareerMatch& m = priced.Match;
        const bool won = summary.Won[i];
        // A date past the plausible years counts in no season, so one stray
        // date never makes the seasons as many as the years up to it; a
        // tournament without a date counts in none either.
        if (!IsUndatedTournament(m.TourDate) && m.TourDate.year() <= LatestPlausibleYear()) {
            const size_t slot = size_t(SeasonSlot(m.TourDate.year()));
            // Both vectors grow together, so a slot that is valid for wins is valid for losses
            // too.
            if (slot >= career.YearWins.size()) {
                career.YearWins.resize(slot + 1, 0);
                career.YearLosses.resize(slot + 1, 0);
            }
            ++(won ? career.YearWins : career.YearLosses)[slot];
        }

        // These seven columns run from the names to the tournament. The category digit is glued to
        // the end of the date text, which a painter has to cut off again.
        QStringList row = {name(m.WinnerName),
                           name(m.LoserName),
                           dateText(m.MatchDate.isValid() ? m.MatchDate : m.TourDate) +
                               QString::number(m.Category),
                           m.RoundName,
                           m.SurfaceName,
                           m.Score,
                           m.TourName};
        // A score that is not counted still adds three empty texts, so the prices stay in columns
        // 10 and 11.
        const TMatchFigures figures = MatchFigures(m.Score, won);
        if (figures.Counted)
            row << figures.SetScore << QString::number(figures.GameDifference)
                << QString::number(figures.TotalGames);
        else
            row << QString() << QString() << QString();
        // A row stored reversed wins over one in the match's order; the
        // winner's price comes first either way.
        if (priced.HasReversed)
            row << price(priced.Odds2K2) << price(priced.Odds2K1);
        else
            row << price(priced.Odds1K1) << price(priced.Odds1K2);
        // The limit ends only the list. The loop goes on through older matches for the season
        // counts and the retirements.
        if (int(career.ListRows.size()) < kCareerListRows) {
            career.ListRows.push_back(row);
            career.ListIds.push_back({m.WinnerId, m.LoserId});
        }
        if (!won && m.LoserId == playerId && IsRetirementScore(m.Score)) {
            // The first seven columns are enough here; set score, handicap, total and prices are
            // dropped.
            career.RetirementRows.push_back(row.mid(0, 7));
            career.RetirementIds.push_back({m.WinnerId, m.LoserId});
        }
    }
    return career;
}

// Base width plus a step for large fonts: column 2 is 62 wide, or 70 with largeFonts 1. A column
// outside 0 to 11 gets 0.
int CareerColumnWidth(int col, int largeFonts) {
    static constexpr int base[12] = {98, 98, 62, 50, 36, 217, 0, 30, 30, 30, 32, 32};
    static constexpr int step[12] = {25, 25, 8, 11, 11, 0, 0, 0, 0, 0, 0, 0};
    if (col < 0 || col >= 12)
        return 0;
    return base[col] + step[col] * largeFonts;
}
