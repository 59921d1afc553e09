/*
 * Turns a side's match rows into career figures and display texts. Rows are selected oldest first,
 * read through a set of field pointers and reversed, and the summary then walks them newest first.
 * That order is a precondition: the current streak and the furthest round at a Grand Slam event
 * both come from the first match seen. The same id list both selects the matches and decides which
 * were won. Scores are stored from the winner's side, so the figures of a lost match are swapped
 * to the side's view.
 */
#include "details/career.h"

#include "core/grand_slams.h"
#include "core/player_names.h"
#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QSet>

#include <algorithm>

namespace {

// A null field becomes an invalid QDate, which IsUndatedTournament and CareerMatchRow test for.
QDate dateOf(TField* field) {
    return field->IsNull() ? QDate() : DayNumberToDate(field->AsDateTime());
}

} // namespace

// The text stops after "and ", so a caller must append a condition before CareerMatchOrder. The
// suffix is put into the table names because a bound parameter cannot stand for one. The joins are
// inner: a match whose player, tournament, round or court row is missing does not appear.
QString CareerMatchSelect(const QString& tourSuffix) {
    const QString& t = tourSuffix;
    return QStringLiteral(
               "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, tour.name_t, "
               "tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, courts.name_c, courts.id_c, "
               "game.id_r_g, game.result_g, game.date_g from players_%1 as player1, players_%1 as "
               "player2, tours_%1 as tour, rounds, courts, games_%1 as game where "
               "player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
               "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and ")
        .arg(t);
}

// Within a tournament the round id rises, so once the list is reversed the furthest round comes
// first. The Grand Slam grid in SummarizeCareer depends on this.
QString CareerMatchOrder() {
    return QStringLiteral(" order by tour.date_t, rounds.id_r, game.date_g");
}

namespace {

// The fields of a career row, found once for a whole data set.
struct CareerFields {
    // The two id columns are looked up with FindField and may be absent, in which case read()
    // leaves their ids at 0. The struct holds only pointers into the data set and must not outlive
    // its fields.
    explicit CareerFields(TCustomADODataSet& row)
        : winner(row.FieldByName(QStringLiteral("player1.name_p"))),
          loser(row.FieldByName(QStringLiteral("player2.name_p"))),
          winnerId(row.FindField(QStringLiteral("player1.id_p"))),
          loserId(row.FindField(QStringLiteral("player2.id_p"))),
          tourName(row.FieldByName(QStringLiteral("tour.name_t"))),
          tourId(row.FieldByName(QStringLiteral("tour.id_t"))),
          tourDate(row.FieldByName(QStringLiteral("tour.date_t"))),
          category(row.FieldByName(QStringLiteral("tour.rank_t"))),
          roundName(row.FieldByName(QStringLiteral("rounds.name_r"))),
          surfaceName(row.FieldByName(QStringLiteral("courts.name_c"))),
          surface(row.FieldByName(QStringLiteral("courts.id_c"))),
          round(row.FieldByName(QStringLiteral("game.id_r_g"))),
          score(row.FieldByName(QStringLiteral("game.result_g"))),
          matchDate(row.FieldByName(QStringLiteral("game.date_g"))) {}

    TCareerMatch read() const {
        TCareerMatch match;
        match.WinnerName = winner->AsString();
        match.LoserName = loser->AsString();
        match.WinnerId = winnerId ? winnerId->AsInteger() : 0;
        match.LoserId = loserId ? loserId->AsInteger() : 0;
        match.TourName = tourName->AsString();
        match.TourId = tourId->AsInteger();
        match.TourDate = dateOf(tourDate);
        match.Category = category->AsInteger();
        match.RoundName = roundName->AsString();
        match.SurfaceName = surfaceName->AsString();
        match.Surface = surface->AsInteger();
        match.Round = round->AsInteger();
        match.Score = score->AsString();
        match.MatchDate = dateOf(matchDate);
        return match;
    }

    TField *winner, *loser, *winnerId, *loserId, *tourName, *tourId, *tourDate, *category,
        *roundName, *surfaceName, *surface, *round, *score, *matchDate;
};

} // namespace

// Looks up the fields again on each call. ReadCareerMatches keeps one CareerFields for its whole
// loop instead.
TCareerMatch CareerMatchFromRow(TCustomADODataSet& row) {
    return CareerFields(row).read();
}

std::vector<TCareerMatch> ReadCareerMatches(TADOConnection& db, const QString& tourSuffix,
                                            const QList<int>& ids,
                                            const std::function<void()>& pump) {
    std::vector<TCareerMatch> matches;
    // Without this return the condition would hold an empty "in ()" list.
    if (ids.isEmpty())
        return matches;
    TADOQuery query;
    query.Connection = &db;
    const int n = int(ids.size());
    query.SQL.SetText(CareerMatchSelect(tourSuffix) +
                      QStringLiteral("(game.id1_g in (%1) or game.id2_g in (%2))")
                          .arg(ParameterMarks(1, n), ParameterMarks(n + 1, n)) +
                      CareerMatchOrder());
    // Each id is bound twice, once per "in" list. With two ids, values 0 and 1 are compared with
    // the winner and values 2 and 3 with the loser.
    for (int i = 0; i < n; ++i) {
        query.Parameters()[i].Value = ids[i];
        query.Parameters()[n + i].Value = ids[i];
    }
    query.Open();
    if (pump)
        pump();
    matches.reserve(size_t(query.RecordCount()));
    // Built after Open, once for the loop; the same pointers then give the values of whichever row
    // is current.
    const CareerFields fields(query);
    for (query.First(); !query.Eof(); query.Next())
        matches.push_back(fields.read());
    std::reverse(matches.begin(), matches.end()); // newest first
    return matches;
}

QList<int> DoublesPairIds(TADOConnection& db, const QString& tourSuffix,
                          const QString& playerName) {
    QList<int> ids;
    const QString name = playerName.trimmed();
    // A name with a slash is already a pair, not a member of one.
    if (name.isEmpty() || name.contains(u'/'))
        return ids;
    // Pairs that open with the name are one range of the name index: from
    // "name/" up to "name0" ('0' follows '/'), compared as the column compares
    // names. Pairs that end with it take a scan of the names.
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select id_p, name_p from players_%1 where name_p >= :1 and "
                                     "name_p < :2 union all select id_p, name_p from players_%1 "
                                     "where name_p like :3 escape '\\'")
                          .arg(tourSuffix));
    query.Parameters()[0].Value = name + u'/';
    query.Parameters()[1].Value = name + u'0';
    // The pattern is deliberately wide: the last % also admits longer names and trailing spaces.
    // The comparison in the loop then keeps only whole sides.
    query.Parameters()[2].Value = QStringLiteral("%/") + LikeLiteral(name) + u'%';
    query.Open();
    TField* const id = query.FieldByName(QStringLiteral("id_p"));
    TField* const pairName = query.FieldByName(QStringLiteral("name_p"));
    for (query.First(); !query.Eof(); query.Next()) {
        QString first, second;
        if (!SplitPair(pairName->AsString(), first, second))
            continue;
        // A member is a whole side of the pair: "Ana Bell" is no member of
        // "Ana Bellis/Cy Dorn".
        if (first.trimmed().compare(name, Qt::CaseInsensitive) == 0 ||
            second.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            ids << id->AsInteger();
    }
    // One pair with the name on both sides comes from both halves.
    std::sort(ids.begin(), ids.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first; it also
    // gives the promised id order.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QString TGrandSlamResults::Cell(int year, int event) const {
    if (year < FirstYear || year > LastYear || event < 0 || event > 3)
        return QStringLiteral("-");
    return Years[size_t(year - FirstYear)][size_t(event)];
}

QString TCareerStreaks::CurrentText() const {
    if (Current == 0)
        return {};
    return QString::number(Current) +
           (CurrentWon ? QStringLiteral(" win") : QStringLiteral(" lose"));
}

// A case-sensitive search anywhere in the text, so "6-4 2-1 ret" qualifies although it starts with
// games.
bool IsRetirementScore(const QString& score) {
    return score.contains(QLatin1String("ret")) || score.contains(QLatin1String("w/o")) ||
           score.contains(QLatin1String("def"));
}

// Reads the score as the winner's and turns it round for a lost match. For "6-4 6-3" the games are
// 12 and 7: the winner gets a difference of 7 - 12 = -5, the loser 12 - 7 = 5, and both a total of
// 19.
TMatchFigures MatchFigures(const QString& score, bool won) {
    TMatchFigures figures;
    try {
        figures.TotalGames = TotalGames(score);
        // A fresh result leaves Counted false, which CareerMatchRow shows as three empty texts.
        if (figures.TotalGames == 0)
            return {};
        QString sets = SetScore(score);
        int first = 0, second = 0;
        CountGames(score, first, second);
        if (!won) {
            // Swaps the halves around the dash, so "2-1" becomes "1-2".
            const qsizetype dash = sets.indexOf(u'-');
            if (dash > 0)
                sets = sets.mid(dash + 1) + u'-' + sets.left(dash);
            std::swap(first, second);
        }
        figures.SetScore = sets;
        figures.GameDifference = second - first;
        figures.Counted = true;
    } catch (const EConvertError&) {
        // A score the readers cannot read is shown as it is, without figures.
        return {};
    }
    return figures;
}

bool IsUndatedTournament(const QDate& tourDate) {
    // An invalid date needs its own test because its year() is 0, not 1900.
    return !tourDate.isValid() || tourDate.year() == 1900;
}

TCareer SummarizeCareer(std::vector<TCareerMatch> matches, const QList<int>& sideIds,
                        int lastYear) {
    TCareer career;
    career.Matches = std::move(matches);
    const QSet<int> side(sideIds.begin(), sideIds.end());

    TGrandSlamResults& slams = career.GrandSlams;
    // A lastYear before 1986 is raised to it, so the grid has at least one row.
    slams.LastYear = std::max(lastYear, TGrandSlamResults::FirstYear);
    // Singles and doubles name their events alike. The grid runs to the newest
    // event's year, never past the plausible years: one stray date must not
    // make it as long as the years up to it.
    // Read once: today's date asks the system for its time zone each time.
    const int latestYear = LatestPlausibleYear();
    // Each match's event in the grid, -1 for none.
    std::vector<int> events;
    events.reserve(career.Matches.size());
    for (const TCareerMatch& match : career.Matches) {
        const bool dated =
            !IsUndatedTournament(match.TourDate) && match.TourDate.year() <= latestYear;
        events.push_back(dated ? GrandSlamEvent(match.TourName) : -1);
        // The first pass settles the newest year before the grid is allocated. With lastYear 2024
        // and an event in 2025 it gets 2025 - 1986 + 1 = 40 rows.
        if (events.back() >= 0)
            slams.LastYear = std::max(slams.LastYear, match.TourDate.year());
    }
    std::array<QString, 4> empty;
    // The dash also marks a cell as not yet filled, which the second pass tests before writing.
    empty.fill(QStringLiteral("-"));
    slams.Years.assign(size_t(slams.LastYear - TGrandSlamResults::FirstYear + 1), empty);

    TCareerStreaks& streaks = career.Streaks;
    int run = 0;
    bool runWon = false;
    bool currentKnown = false;
    career.Won.reserve(career.Matches.size());
    for (size_t i = 0; i < career.Matches.size(); ++i) {
        const TCareerMatch& match = career.Matches[i];
        // Only the winner's id is looked at, so a match with one of the side's ids on both sides
        // counts as won.
        const bool won = side.contains(match.WinnerId);
        career.Won.push_back(won);
        const bool surfaceKnown = match.Surface >= 1 && match.Surface <= 6;
        // A negative code would wrap to a huge index here; the value is used only where
        // surfaceKnown holds.
        const size_t surface = size_t(match.Surface);

        int first = 0, second = 0;
        try {
            CountTiebreakPoints(match.Score, first, second);
        } catch (const EConvertError&) {
            first = second = 0; // an unreadable score counts no tie-breaks
        }
        if (surfaceKnown) {
            // The first count belongs to the match winner. If the side lost a tie-break match with
            // 7 points against 5, it adds 5 to TieWon and 7 to TieLost.
            career.TieWon[surface] += won ? first : second;
            career.TieLost[surface] += won ? second : first;
            ++career.MatchesBySurface[surface];
            if (won)
                ++career.WinsBySurface[surface];
        }

        if (!won && IsRetirementScore(match.Score))
            career.Retirements.push_back({match.WinnerName, match.TourDate, match.Score});

        const int event = events[i];
        if (event >= 0) {
            // Years before 1986 share row 0, where the newest of their matches at an event fills
            // the cell.
            const int year = std::max(match.TourDate.year(), int(TGrandSlamResults::FirstYear));
            QString& cell = slams.Years[size_t(year - TGrandSlamResults::FirstYear)][size_t(event)];
            // Rows come newest first: the first one seen is the furthest round.
            if (cell == QLatin1String("-"))
                cell = match.Round == kFinalRound && won ? QStringLiteral("WON") : match.RoundName;
        }

        if (match.Round == kFinalRound && won && match.Category != kTeamCategory)
            career.Titles.push_back(
                {match.TourName, match.Category, match.TourDate, match.SurfaceName});

        // Streaks: runs of equal outcomes; the first run is the current one.
        if (run > 0 && won != runWon) {
            (runWon ? streaks.LongestWin : streaks.LongestLose) =
                std::max(runWon ? streaks.LongestWin : streaks.LongestLose, run);
            // Later changes close older runs, which must not replace the current one.
            if (!currentKnown) {
                streaks.Current = run;
                streaks.CurrentWon = runWon;
                currentKnown = true;
            }
            run = 0;
        }
        runWon = won;
        ++run;
    }
    // No change of outcome follows the oldest run, so it is closed here. If all five matches were
    // won, this alone sets both the longest win and the current streak to 5.
    if (run > 0) {
        int& longest = runWon ? streaks.LongestWin : streaks.LongestLose;
        longest = std::max(longest, run);
        if (!currentKnown) {
            streaks.Current = run;
            streaks.CurrentWon = runWon;
        }
    }
    return career;
}

TCareer LoadCareer(TADOConnection& db, const QString& tourSuffix, const QList<int>& sideIds,
                   const std::function<void()>& pump) {
    // With no ids the result has no matches, but its grid still exists and is filled with dashes.
    return SummarizeCareer(ReadCareerMatches(db, tourSuffix, sideIds, pump), sideIds);
}

QStringList CareerMatchRow(const TCareerMatch& match, bool won, TCareerKind kind) {
    const bool doubles = kind == TCareerKind::Doubles;
    const QDate date = match.MatchDate.isValid() ? match.MatchDate : match.TourDate;
    const TMatchFigures figures = MatchFigures(match.Score, won);
    // The order of the ten texts is fixed for callers. In the third the category follows the date
    // without a separator: 05.07.2019 in category 4 gives "05.07.20194". With no valid date it is
    // the category alone.
    return {doubles ? ShortPairName(match.WinnerName) : match.WinnerName,
            doubles ? ShortPairName(match.LoserName) : match.LoserName,
            date.toString(QStringLiteral("dd.MM.yyyy")) + QString::number(match.Category),
            match.RoundName,
            match.SurfaceName,
            match.Score,
            figures.Counted ? figures.SetScore : QString(),
            figures.Counted ? QString::number(figures.GameDifference) : QString(),
            figures.Counted ? QString::number(figures.TotalGames) : QString(),
            match.TourName};
}

std::vector<TYearRecord> RecordByYear(const TCareer& career, int firstYear, int lastYear) {
    // An inverted range gives an empty vector, and the test below then rejects each year, so
    // nothing is indexed.
    std::vector<TYearRecord> years(size_t(std::max(0, lastYear - firstYear + 1)));
    for (size_t i = 0; i < career.Matches.size(); ++i) {
        const int year = career.Matches[i].TourDate.year();
        if (year < firstYear || year > lastYear)
            continue;
        TYearRecord& record = years[size_t(year - firstYear)];
        // Won runs parallel to Matches, so both must keep the same length and order.
        ++(career.Won[i] ? record.Wins : record.Losses);
    }
    return years;
}
