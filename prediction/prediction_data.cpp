/*
 * Gathers the figures a prediction is computed from, by two routes meant to give the same inputs.
 * ReadPredictionInputs runs one statement after another for a single pair of players;
 * TPredictionBatch reads the matches of many players in its constructor, and Inputs then answers
 * each request from memory. Both sort matches into levels and periods through addMatches and count
 * games through gamesOf, so a change there reaches both. The joins, null handling and order of the
 * single statements are repeated in the batch's own code, so a change to one of those has to be
 * made twice.
 */
#include "prediction/prediction_data.h"

#include "core/player_age.h"
#include "core/score_text.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "tournament/tour_det_data.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Hands the ids to `part` a few hundred at a time, for readings that list them
// as parameters: SQLite looks each numbered parameter up among those before it
// while preparing, so a reading's preparation grows with the square of its
// parameters.
void ForEachPart(const std::vector<int>& ids,
                 const std::function<void(const QVariantList&)>& part) {
    // With 600 ids the parts hold 250, 250 and 100; an empty list makes no call at all.
    constexpr size_t kPart = 250;
    for (size_t first = 0; first < ids.size(); first += kPart) {
        QVariantList values;
        for (size_t at = first; at < ids.size() && at < first + kPart; ++at)
            values << ids[at];
        part(values);
    }
}

// A data set on the connection with its parameters bound in order of appearance.
class Query {
public:
    Query(TADOConnection& db, const QString& sql, const QVariantList& params) {
        m_set.Connection = &db;
        m_set.SetCommandText(sql);
        for (int i = 0; i < params.size(); ++i) {
            TParameter& parameter = m_set.Parameters()[i];
            // Dates are bound as day numbers, the form the batch also compares them in. A value
            // used twice in a statement has to be listed twice, because each mark takes the next
            // value of the list.
            if (params[i].typeId() == QMetaType::QDate)
                parameter.SetAsDateTime(DateToDayNumber(params[i].toDate()));
            else
                parameter.Value = params[i];
        }
        m_set.Open();
    }
    TADODataSet* operator->() { return &m_set; }
    TADODataSet& operator*() { return m_set; }
    int Int(const char* field) {
        return m_set.FieldByName(QString::fromLatin1(field))->AsInteger();
    }
    bool IsNull(const char* field) {
        return m_set.FieldByName(QString::fromLatin1(field))->IsNull();
    }

private:
    TADODataSet m_set;
};

int countOf(TADOConnection& db, const QString& sql, const QVariantList& params) {
    Query q(db, sql, params);
    // The count is the first column of the first row, and a reading without rows counts as 0.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void addTo(TLevelRecord& record, bool won, bool main, int count) {
    if (won)
        (main ? record.MainWins : record.LowerWins) += count;
    else
        (main ? record.MainLosses : record.LowerLosses) += count;
}

// Counts matches of one tournament category, outcome, period and court in
// the records; categories that are no level count nowhere.
void addMatches(TPlayerRecords& records, int rank, bool won, bool recent, bool sinceDate2,
                bool onCourt, int count, const TPredictParams& params) {
    // Categories from 2 up are the main level and 1 is the lower one; 0 joins the lower level only
    // when log1 is set, and a negative category is dropped.
    const bool main = rank > 1;
    const bool lower = rank == 1 || (params.log1 && rank == 0);
    if (!main && !lower)
        return;
    // The third period is everything before date2, whatever the first flag says. With k1time 100
    // and k2time 300, matches 50, 200 and 400 days old fall in the first, second and third period.
    // With k1time 300 and k2time 100, a match 200 days old is both recent and before date2, so it
    // counts in the first and the third.
    const bool inPeriod[3] = {recent, sinceDate2 && !recent, !sinceDate2};
    for (size_t period = 0; period < 3; ++period) {
        if (!inPeriod[period])
            continue;
        addTo(records.AllCourts[period], won, main, count);
        if (onCourt)
            addTo(records.OnCourt[period], won, main, count);
    }
}

// The games of a score; one the reader cannot read adds none.
int gamesOf(const QString& score) {
    try {
        return GamesPlayed(score);
    } catch (const EConvertError&) {
        return 0;
    }
}

bool isRetirement(const QString& score) {
    // The mark may stand anywhere in the text, so a score such as 6-4 2-1 ret. counts; the
    // comparison is case-sensitive.
    return score.contains(QLatin1String("ret.")) || score.contains(QLatin1String("w/o"));
}

// A player from the current row of a players_ reading.
TPredictPlayer playerOf(TCustomADODataSet& row, int playerId, const QDate& today) {
    TPredictPlayer player;
    player.Id = playerId;
    player.Rank = row.FieldByName(QStringLiteral("rank_p"))->AsInteger();
    player.Country = row.FieldByName(QStringLiteral("country_p"))->AsString();
    const std::optional<TAgeFigures> age =
        AgeFigures(row.FieldByName(QStringLiteral("date_p"))->AsString(), today);
    bool known = false;
    // The age arrives as text. When there are no figures, or the text is not a whole number, the
    // player keeps the default Age instead of a false 0.
    const int years = age ? age->Age.toInt(&known) : 0;
    if (known)
        player.Age = years;
    return player;
}

} // namespace

TPredictPlayer ReadPredictPlayer(TADOConnection& db, const QString& tour, int playerId,
                                 const QDate& today) {
    // A table name cannot be a bound parameter, so the tour is joined into the statement here and
    // in the other readings; it has to be the suffix of existing tables.
    Query q(db, "select rank_p, country_p, date_p from players_" + tour + " where id_p=:1",
            {playerId});
    // A missing player raises an error rather than giving an empty one, and RunPrediction shows
    // its message.
    if (q->IsEmpty())
        throw EPredictionError(
            QStringLiteral("The player with the id %1 is not in the database.").arg(playerId));
    return playerOf(*q, playerId, today);
}

TPlayerRecords ReadPlayerRecords(TADOConnection& db, const QString& tour, int playerId, int courtId,
                                 const QDate& today, const TPredictParams& params) {
    // One grouped count by side, category, period bounds and court; the periods
    // are put together from the bounds, so overlapping periods count in both.
    const QDate date1 = today.addDays(-params.k1time);
    const QDate date2 = today.addDays(-params.k2time);
    // The comparisons in the select list come back as 1 or 0, so one row carries a whole group,
    // for instance 12 wins of category 2 that are recent and on the court. The player is bound
    // three times: once to tell wins from losses, twice to find matches on either side. A
    // tournament without a court gives a null oncourt, which is read as not on this court.
    Query q(db,
            "select id1_g=:1 as won, rank_t, date_t>=:2 as recent, date_t>=:3 as middle,"
            " id_c_t=:4 as oncourt, count(*) as n from games_" +
                tour + ", tours_" + tour +
                " where (id1_g=:5 or id2_g=:6) and id_t=id_t_g and date_t is not null"
                " and rank_t is not null group by won, rank_t, recent, middle, oncourt",
            {playerId, date1, date2, courtId, playerId, playerId});
    TPlayerRecords records;
    for (q->First(); !q->Eof(); q->Next())
        addMatches(records, q.Int("rank_t"), q.Int("won") != 0, q.Int("recent") != 0,
                   q.Int("middle") != 0, !q.IsNull("oncourt") && q.Int("oncourt") != 0, q.Int("n"),
                   params);
    return records;
}

std::vector<THeadToHeadMatch> ReadHeadToHead(TADOConnection& db, const QString& tour, int id1,
                                             int id2) {
    // The pair is bound in both orders, since either player may be the winner in id1_g. The joins
    // to rounds and courts add no condition of their own, but they drop a match whose round or
    // court code has no row there.
    Query q(db,
            "select game.id1_g, game.result_g, tour.id_c_t from games_" + tour +
                " as game, tours_" + tour +
                " as tour, rounds, courts where tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g"
                " and courts.id_c=tour.id_c_t and ((game.id1_g=:1 and game.id2_g=:2) or"
                " (game.id1_g=:3 and game.id2_g=:4)) order by tour.date_t desc, rounds.id_r desc",
            {id1, id2, id2, id1});
    std::vector<THeadToHeadMatch> matches;
    for (q->First(); !q->Eof(); q->Next())
        matches.push_back({q->FieldByName(QStringLiteral("result_g"))->AsString(), q.Int("id_c_t"),
                           q.Int("id1_g")});
    return matches;
}

std::pair<int, int> ReadCompatriotRecord(TADOConnection& db, const QString& tour, int playerId,
                                         const QString& country) {
    const QString tables = "games_" + tour + ", players_" + tour + ", tours_" + tour;
    // Wins have the player in id1_g and the opponent in id2_g; the second count swaps the sides.
    // The opponent's row in the players table supplies the country, so opponents without a row
    // count on neither side.
    const int wins = countOf(db,
                             "select count(*) from " + tables +
                                 " where id1_g=:1 and id_t=id_t_g and id2_g=id_p and country_p=:2",
                             {playerId, country});
    const int losses =
        countOf(db,
                "select count(*) from " + tables +
                    " where id2_g=:1 and id_t=id_t_g and id1_g=id_p and country_p=:2",
                {playerId, country});
    return {wins, losses};
}

std::vector<TRecentMatch> ReadRecentMatches(TADOConnection& db, const QString& tour, int playerId,
                                            int count) {
    // A count of 0 or less leaves out the limit and reads every match. With a limit, matches that
    // tie with the last one on all the order columns come too, so the list may be longer than the
    // count; Inputs reproduces this.
    const QString top = count > 0 ? QStringLiteral("top %1 ").arg(count) : QString();
    Query q(db,
            "select " + top + "game.id1_g, player1.rank_p, player2.rank_p from players_" + tour +
                " as player1, players_" + tour + " as player2, tours_" + tour +
                " as tour, rounds, courts, games_" + tour +
                " as game where player1.id_p=game.id1_g and player2.id_p=game.id2_g"
                " and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t"
                " and (game.id1_g=:1 or game.id2_g=:2)"
                " order by tour.date_t desc, rounds.id_r desc, game.date_g desc",
            {playerId, playerId});
    std::vector<TRecentMatch> matches;
    // Both players' columns are called rank_p, so the alias has to stay in the field name to tell
    // the winner's rank from the loser's.
    for (q->First(); !q->Eof(); q->Next())
        matches.push_back({q.Int("id1_g"), q.Int("player1.rank_p"), q.Int("player2.rank_p")});
    return matches;
}

int ReadGamesSince(TADOConnection& db, const QString& tour, int playerId, const QDate& since) {
    // Either date is enough: a match without a date of its own still counts when its tournament is
    // dated on the day or later. The day is bound twice, once for each comparison.
    Query q(db,
            "select result_g from games_" + tour + ", tours_" + tour +
                " where (id1_g=:1 or id2_g=:2) and (date_g>=:3 or date_t>=:4) and id_t=id_t_g",
            {playerId, playerId, since, since});
    int games = 0;
    for (q->First(); !q->Eof(); q->Next())
        games += gamesOf(q->FieldByName(QStringLiteral("result_g"))->AsString());
    return games;
}

int ReadRetirementsSince(TADOConnection& db, const QString& tour, int playerId,
                         const QDate& since) {
    // Only the loser's side is searched, so a match the player won because the opponent retired is
    // not counted.
    Query q(db,
            "select result_g from games_" + tour + ", tours_" + tour +
                " where id2_g=:1 and (date_g>=:2 or date_t>=:3) and id_t=id_t_g",
            {playerId, since, since});
    int count = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        if (isRetirement(q->FieldByName(QStringLiteral("result_g"))->AsString()))
            ++count;
    }
    return count;
}

std::vector<int> ReadEditionChain(TADOConnection& db, const QString& tour, int tourId) {
    std::vector<int> ids;
    // The order of the chain is kept; only the ids are needed to find the matches.
    for (const TEdition& edition : EditionChain(db, tour, tourId))
        ids.push_back(edition.Id);
    return ids;
}

TPredictionEvent ReadPredictionEvent(TADOConnection& db, const QString& tour, int tourId) {
    TPredictionEvent event;
    {
        Query q(db, "select country_t from tours_" + tour + " where id_t=:1", {tourId});
        // An id without a row leaves the country at its default, and the chain is still read.
        if (!q->IsEmpty())
            event.Country = q->FieldByName(QStringLiteral("country_t"))->AsString();
    }
    event.Chain = ReadEditionChain(db, tour, tourId);
    return event;
}

std::vector<TEditionMatch> ReadEditionMatches(TADOConnection& db, const QString& tour,
                                              const std::vector<int>& tourIds, int playerId) {
    std::vector<TEditionMatch> matches;
    // Without ids the list in the statement would be empty, so no reading is made.
    if (tourIds.empty())
        return matches;
    QStringList ids;
    for (int id : tourIds)
        ids << QString::number(id); // integers of the database, written by us
    Query q(db,
            "select game.id1_g, game.id_r_g from games_" + tour + " as game, tours_" + tour +
                " as tour, rounds, courts where game.id_t_g in (" + ids.join(u',') +
                ") and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g"
                " and courts.id_c=tour.id_c_t and (game.id1_g=:1 or game.id2_g=:2)"
                " order by tour.date_t desc, rounds.id_r desc, game.date_g desc",
            {playerId, playerId});
    // A match is reduced to its round and its winner, which is enough to see how far the player
    // came and whether he won.
    for (q->First(); !q->Eof(); q->Next())
        matches.push_back({q.Int("id_r_g"), q.Int("id1_g")});
    return matches;
}

TPredictionInputs ReadPredictionInputs(TADOConnection& db, const TPredictionRequest& request,
                                       const TPredictParams& params) {
    // The caller may leave the progress function unset. The positions below are fixed marks that
    // rise from 2 to 98 as the readings finish, not measured times.
    const auto progress = [&](int position) {
        if (request.Progress)
            request.Progress(position);
    };
    const QString& tour = request.Tour;
    TPredictionInputs in;
    in.CourtId = request.CourtId;
    // Both players are read first: a missing one raises an error before the longer readings start,
    // and the compatriot record below needs both countries.
    for (size_t i = 0; i < 2; ++i)
        in.Players[i] = ReadPredictPlayer(db, tour, request.PlayerIds[i], request.Today);
    progress(2);

    for (size_t i = 0; i < 2; ++i) {
        const TPlayerRecords records =
            ReadPlayerRecords(db, tour, in.Players[i].Id, request.CourtId, request.Today, params);
        for (size_t period = 0; period < 3; ++period) {
            in.AllCourts[period][i] = records.AllCourts[period];
            in.OnCourt[period][i] = records.OnCourt[period];
        }
        progress(i == 0 ? 27 : 51);
    }

    // A list handed in by the caller takes the place of the reading, even when it is empty.
    in.HeadToHead = request.HeadToHead
                        ? *request.HeadToHead
                        : ReadHeadToHead(db, tour, in.Players[0].Id, in.Players[1].Id);
    std::optional<TPredictionEvent> event = request.Event;
    // An event in the request spares this reading. After this step a tournament id that is not 0
    // guarantees that event holds a value, which the editions at the end rely on.
    if (request.EventTourId != 0 && !event)
        event = ReadPredictionEvent(db, tour, request.EventTourId);
    if (event)
        in.EventCountry = event->Country;
    progress(63);

    for (size_t i = 0; i < 2; ++i) {
        // The index 1 - i is the other player, so each one's record is taken against players from
        // the opponent's country.
        const auto [wins, losses] =
            ReadCompatriotRecord(db, tour, in.Players[i].Id, in.Players[1 - i].Country);
        in.CompatriotWins[i] = wins;
        in.CompatriotLosses[i] = losses;
    }
    progress(75);

    for (size_t i = 0; i < 2; ++i)
        in.Recent[i] = ReadRecentMatches(db, tour, in.Players[i].Id, params.knum);
    progress(87);

    for (size_t i = 0; i < 2; ++i) {
        in.RecentGames[i] =
            ReadGamesSince(db, tour, in.Players[i].Id, request.Today.addDays(-params.kust));
        in.RetirementLosses[i] =
            ReadRetirementsSince(db, tour, in.Players[i].Id, request.Today.addDays(-params.kotk));
    }
    progress(98);

    // Editions stays unset when no tournament was asked for, which differs from two empty lists
    // for a tournament where neither player has played.
    if (request.EventTourId != 0) {
        std::array<std::vector<TEditionMatch>, 2> editions;
        for (size_t i = 0; i < 2; ++i)
            editions[i] = ReadEditionMatches(db, tour, event->Chain, in.Players[i].Id);
        in.Editions = editions;
    }
    return in;
}

namespace {

// The date conditions of the recent-load and retirement windows: the match or
// its tournament dated on the day or later.
bool since(const std::optional<double>& matchDate, const std::optional<double>& tourDate,
           double day) {
    // A missing date fails only its own half, as a null does in the statements of ReadGamesSince
    // and ReadRetirementsSince.
    return (matchDate && *matchDate >= day) || (tourDate && *tourDate >= day);
}

} // namespace

bool TPredictionBatch::samePlace(const Row& a, const Row& b) {
    // These have to be the same three keys that listNewestFirst sorts by, so that tied rows stand
    // next to each other. Two missing dates count as equal.
    return a.TourDate == b.TourDate && a.Round == b.Round && a.MatchDate == b.MatchDate;
}

QString BatchMatchesStatement(const QString& tour, int players) {
    // The winners' matches, then the losers' that the first part did not
    // read, each from the index of its side that holds every column (the
    // condition lets the statement read those indexes).
    const QString columns = "select id1_g, id2_g, result_g, date_g, id_r_g, id_t_g from games_" +
                            tour + " where " + QLatin1String(WideMatchIndexCondition);
    // The marks are numbered through all three lists: for 2 players they start at 1, 3 and 5, so
    // the caller binds the ids three times. A match between two listed players is read by the
    // first part only. The null test is needed because a null id1_g makes the not in condition
    // null, which would drop the loser's match.
    return columns + " and id1_g in (" + ParameterMarks(1, players) + ") union all " + columns +
           " and id2_g in (" + ParameterMarks(players + 1, players) + ") and (id1_g is null or " +
           "id1_g not in (" + ParameterMarks(2 * players + 1, players) + "))";
}

QString BatchTournamentsStatement(const QString& tour, int count) {
    // The caller reads these columns by position, so their order has to match the Tournament
    // fields filled in readMatches.
    return "select id_t, date_t, rank_t, id_c_t from tours_" + tour + " where id_t in (" +
           ParameterMarks(1, count) + ")";
}

// The steps depend on their order: the players' entries have to exist before listNewestFirst can
// attach rows to them, and the rows have to be read before they can be sorted.
TPredictionBatch::TPredictionBatch(TADOConnection& db, const QString& tour,
                                   const std::vector<TPredictionRequest>& requests,
                                   const TPredictParams& params)
    : m_tour(tour), m_params(params) {
    std::vector<int> ids;
    for (const TPredictionRequest& request : requests) {
        // One batch holds one day, that of the last request; Inputs gives nothing for a request
        // with another day.
        m_today = request.Today;
        // Each id is kept once, in the order first met: the pairs 5, 9 and 9, 7 give 5, 9, 7.
        for (int id : request.PlayerIds)
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    }
    // Without requests no statement is run, and Inputs finds no player and gives nothing.
    if (ids.empty())
        return;
    QVariantList values;
    for (int id : ids)
        values << id;
    {
        Query q(db,
                "select id_p, rank_p, country_p, date_p from players_" + tour + " where id_p in (" +
                    ParameterMarks(1, int(ids.size())) + ")",
                values);
        for (q->First(); !q->Eof(); q->Next()) {
            const int id = q.Int("id_p");
            // Only ids found in the table get an entry, so a missing player shows in Inputs as an
            // absent key, not as an error.
            m_players[id].Player = playerOf(*q, id, m_today);
        }
    }
    readMatches(db, values);
    listNewestFirst();
}

// Every match of the players once, with both its players' places in m_people.
void TPredictionBatch::readMatches(TADOConnection& db, const QVariantList& ids) {
    // How many rows the rounds and courts tables hold for each code: the
    // readings join them, so a match counts once for each.
    std::map<int, int> roundCounts, courtCounts;
    for (auto [table, counts] :
         {std::pair("rounds", &roundCounts), std::pair("courts", &courtCounts)}) {
        const QString id = table == QLatin1String("rounds") ? "id_r" : "id_c";
        db.ForEachRow(
            "select " + id + ", count(*) from " + table + " where " + id +
                " is not null group by " + id,
            {}, [counts](const TRowReader& row) { (*counts)[int(row.Int(0))] = int(row.Int(1)); });
    }
    const auto count = [](const std::map<int, int>& counts, const std::optional<int>& code) {
        const auto found = code ? counts.find(*code) : counts.end();
        // A null code, or one without a row, counts 0, just as a join on it would yield no row.
        return found == counts.end() ? 0 : found->second;
    };
    const auto optionalNumber = [](const TRowReader& row, int column) {
        return row.IsNull(column) ? std::nullopt : std::optional<double>(row.Float(column));
    };
    const auto optionalInt = [](const TRowReader& row, int column) {
        return row.IsNull(column) ? std::nullopt : std::optional<int>(int(row.Int(column)));
    };
    // The matches first, each with its tournament's id; then the tournaments
    // they name, by id, each read once: the matches are joined to them here, by
    // a look-up in memory, instead of each match looking its tournament up in
    // the table, and no tournament the players never played is read.
    Rows read;
    std::vector<int> tourIds;
    std::unordered_set<int> named;
    // These are column positions in BatchMatchesStatement and have to follow its select list.
    enum { Id1, Id2, Score, MatchDate, Round, TourId };
    // The ids are bound three times, once for each list of marks in the statement.
    db.ForEachRow(BatchMatchesStatement(m_tour, int(ids.size())), ids + ids + ids,
                  [&](const TRowReader& reader) {
                      // A match without a tournament id can join no tournament, so it is left out
                      // at once.
                      if (reader.IsNull(TourId))
                          return;
                      Row row;
                      row.Id1 = int(reader.Int(Id1));
                      row.Id2 = int(reader.Int(Id2));
                      const std::string_view score = reader.Utf8(Score);
                      // All scores share one string, and a row keeps only the start and size in
                      // bytes. A first score of 6-4 6-3 takes start 0 and size 7, and the next one
                      // starts at 7.
                      row.ScoreStart = quint32(m_scores.size());
                      row.ScoreSize = quint32(score.size());
                      m_scores += score;
                      row.MatchDate = optionalNumber(reader, MatchDate);
                      row.Round = int(reader.Int(Round));
                      row.TourId = int(reader.Int(TourId));
                      // For now this holds the round's share only; the court's share is multiplied
                      // in once the tournament is known. A null round gives 0, which keeps the
                      // match out of the lists that join rounds but not out of the other counts.
                      row.Listed = count(roundCounts, optionalInt(reader, Round));
                      // The insert reports true only the first time, so a tournament shared by
                      // many matches is asked for once.
                      if (named.insert(row.TourId).second)
                          tourIds.push_back(row.TourId);
                      read.push_back(row);
                  });
    // A match joins every tournament row of its id, none when there is none, as
    // the readings' joins do.
    struct Tournament {
        std::optional<double> Date;
        std::optional<int> Category, Court;
    };
    std::unordered_multimap<int, Tournament> tournaments;
    ForEachPart(tourIds, [&](const QVariantList& part) {
        db.ForEachRow(BatchTournamentsStatement(m_tour, int(part.size())), part,
                      [&](const TRowReader& row) {
                          tournaments.emplace(int(row.Int(0)),
                                              Tournament{optionalNumber(row, 1),
                                                         optionalInt(row, 2), optionalInt(row, 3)});
                      });
    });
    std::unordered_map<int, int> places;     // id → place in m_people
    places.reserve(size_t(ids.size()) * 32); // a few dozen opponents a player
    const auto place = [&](int id) {
        // A new id takes the number of ids so far, so places run 0, 1, 2 without gaps; a known id
        // keeps the place it has.
        const auto [found, added] = places.try_emplace(id, int(places.size()));
        return found->second;
    };
    for (size_t at = 0; at < read.size(); ++at) {
        Row row = read[at];
        const auto [first, end] = tournaments.equal_range(row.TourId);
        // The match is dropped before its players get places, so nobody is looked up for it.
        if (first == end)
            continue;
        row.Person1 = place(row.Id1);
        row.Person2 = place(row.Id2);
        // The round's share is saved because Listed is overwritten for each tournament row. One
        // round row and one court row give 1; a court without a row gives 0.
        const int rounds = row.Listed;
        for (auto tournament = first; tournament != end; ++tournament) {
            row.TourDate = tournament->second.Date;
            row.Category = tournament->second.Category;
            row.Court = tournament->second.Court;
            row.Listed = rounds * count(courtCounts, row.Court);
            m_rows.push_back(row);
        }
    }
    // The map is turned round into a list by place, so that Person1 and Person2 are valid
    // positions in m_people once readPeople has filled it.
    std::vector<int> people(places.size());
    for (const auto& [id, at] : places)
        people[size_t(at)] = id;
    readPeople(db, people);
}

// Both players' rank and country of every row, a few hundred players a
// reading.
void TPredictionBatch::readPeople(TADOConnection& db, const std::vector<int>& ids) {
    // Every place gets an entry with the default Person, and Known is set only for ids that have a
    // row. Inputs uses it where the single statements join the players table.
    m_people.assign(ids.size(), Person{});
    std::unordered_map<int, size_t> places;
    places.reserve(ids.size());
    for (size_t at = 0; at < ids.size(); ++at)
        places.emplace(ids[at], at);
    ForEachPart(ids, [&](const QVariantList& part) {
        db.ForEachRow("select id_p, rank_p, country_p from players_" + m_tour + " where id_p in (" +
                          ParameterMarks(1, int(part.size())) + ")",
                      part, [&](const TRowReader& reader) {
                          Person& person = m_people[places.at(int(reader.Int(0)))];
                          person.Known = true;
                          person.Rank = int(reader.Int(1));
                          // A null country stays empty, so it equals no opponent's country, not
                          // even an empty text.
                          person.Country =
                              reader.IsNull(2) ? std::nullopt : std::optional(reader.Text(2));
                      });
    });
}

namespace {

// The newest-first order of the single readings: tournament date, round and
// match date, each falling, a missing date after every dated one.
bool newer(const std::optional<double>& a, const std::optional<double>& b) {
    // A missing date is never newer, and equal dates are not newer than each other, which keeps
    // the order strict as the sort requires.
    return a && (!b || *a > *b);
}

} // namespace

// Each read player's rows, newest first as the readings of recent and earlier
// matches order them; the rows are put in that order here rather than by the
// statement, which would copy every row into a sorter.
void TPredictionBatch::listNewestFirst() {
    std::vector<quint32> order(m_rows.size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = quint32(index);
    // The sort moves row numbers, not rows, and being stable it leaves full ties in the order they
    // were read.
    std::stable_sort(order.begin(), order.end(), [this](quint32 a, quint32 b) {
        const Row& x = m_rows[a];
        const Row& y = m_rows[b];
        if (x.TourDate != y.TourDate)
            return newer(x.TourDate, y.TourDate);
        if (x.Round != y.Round)
            return x.Round > y.Round;
        return newer(x.MatchDate, y.MatchDate);
    });
    for (const quint32 index : order) {
        const Row& row = m_rows[index];
        // A row goes to both of its players when both are in the batch; opponents outside it are
        // skipped. Comparing with the last number added keeps a row that names the same player on
        // both sides from being listed twice.
        for (int id : {row.Id1, row.Id2}) {
            const auto player = m_players.find(id);
            if (player != m_players.end() &&
                (player->second.Rows.empty() || player->second.Rows.back() != index))
                player->second.Rows.push_back(index);
        }
    }
}

QString TPredictionBatch::score(const Row& row) const {
    return QString::fromUtf8(m_scores.data() + row.ScoreStart, qsizetype(row.ScoreSize));
}

TPlayerRecords TPredictionBatch::records(const Player& player, int courtId) const {
    // The bounds are worked out as in ReadPlayerRecords, but as day numbers, to compare with the
    // dates kept in the rows.
    const double date1 = DateToDayNumber(m_today.addDays(-m_params.k1time));
    const double date2 = DateToDayNumber(m_today.addDays(-m_params.k2time));
    TPlayerRecords records;
    for (const quint32 index : player.Rows) {
        const Row& row = m_rows[index];
        // ReadPlayerRecords requires both values to be non-null, so rows lacking either are passed
        // over here.
        if (!row.TourDate || !row.Category)
            continue;
        // Each row counts as 1, where the statement hands over whole groups. Listed is not
        // applied, because that statement joins neither rounds nor courts.
        addMatches(records, *row.Category, row.Id1 == player.Player.Id, *row.TourDate >= date1,
                   *row.TourDate >= date2, row.Court && *row.Court == courtId, 1, m_params);
    }
    return records;
}

std::optional<TPredictionInputs> TPredictionBatch::Inputs(const TPredictionRequest& request) const {
    // The batch answers only what it holds: its own tour and day, and a tournament only when the
    // request brings the event along, since no edition chain is read here.
    if (request.Tour != m_tour || request.Today != m_today ||
        (request.EventTourId != 0 && !request.Event))
        return std::nullopt;
    std::array<const Player*, 2> players{};
    for (size_t i = 0; i < 2; ++i) {
        const auto found = m_players.find(request.PlayerIds[i]);
        if (found == m_players.end() || found->second.Player.Id == 0)
            return std::nullopt;
        players[i] = &found->second;
    }
    TPredictionInputs in;
    in.CourtId = request.CourtId;
    for (size_t i = 0; i < 2; ++i) {
        in.Players[i] = players[i]->Player;
        const TPlayerRecords records = this->records(*players[i], request.CourtId);
        for (size_t period = 0; period < 3; ++period) {
            in.AllCourts[period][i] = records.AllCourts[period];
            in.OnCourt[period][i] = records.OnCourt[period];
        }
    }
    const int id1 = in.Players[0].Id;
    const int id2 = in.Players[1].Id;
    if (request.HeadToHead) {
        in.HeadToHead = *request.HeadToHead;
    } else {
        // A match between the two is in both players' lists, so the first player's is enough, and
        // it is already newest first.
        for (const quint32 index : players[0]->Rows) {
            const Row& row = m_rows[index];
            if ((row.Id1 == id1 && row.Id2 == id2) || (row.Id1 == id2 && row.Id2 == id1))
                for (int copy = 0; copy < row.Listed; ++copy)
                    in.HeadToHead.push_back({score(row), row.Court.value_or(0), row.Id1});
        }
    }
    if (request.Event)
        in.EventCountry = request.Event->Country;

    const double load = DateToDayNumber(m_today.addDays(-m_params.kust));
    const double retirements = DateToDayNumber(m_today.addDays(-m_params.kotk));
    for (size_t i = 0; i < 2; ++i) {
        const int id = in.Players[i].Id;
        const QString& country = in.Players[1 - i].Country;
        std::vector<TEditionMatch> editions;
        // The latest knum matches as their own reading takes them: with those
        // that share the place of the last one (same tournament date, round and
        // match date).
        int place = 0;
        const Row* previous = nullptr;
        // One pass over the player's rows fills all the remaining figures. Each test below stands
        // for the joins and conditions of one single reading, so they differ on purpose in whether
        // they look at Known or Listed.
        for (const quint32 index : players[i]->Rows) {
            const Row& row = m_rows[index];
            const Person& winner = m_people[size_t(row.Person1)];
            const Person& loser = m_people[size_t(row.Person2)];
            // Only the opponent has to be known, as in ReadCompatriotRecord, and the match counts
            // once whatever Listed says.
            if (row.Id1 == id && loser.Known && loser.Country == country)
                ++in.CompatriotWins[i];
            if (row.Id2 == id && winner.Known && winner.Country == country)
                ++in.CompatriotLosses[i];
            // ReadRecentMatches joins both players, the round and the court, so a match lacking
            // one of them takes no place in the list.
            if (winner.Known && loser.Known && row.Listed > 0) {
                // Tied matches share a place. With knum 2 and matches A, B, C, D, where B and C
                // tie, the places are 1, 2, 2 and 4, so A, B and C are taken and D is not.
                if (!previous || !samePlace(*previous, row))
                    place = int(in.Recent[i].size()) + 1;
                previous = &row;
                if (m_params.knum <= 0 || place <= m_params.knum)
                    for (int copy = 0; copy < row.Listed; ++copy)
                        in.Recent[i].push_back({row.Id1, winner.Rank, loser.Rank});
            }
            // Wins and losses both add to the load, with no need for a known opponent or a listed
            // round.
            if (since(row.MatchDate, row.TourDate, load))
                in.RecentGames[i] += gamesOf(score(row));
            if (row.Id2 == id && since(row.MatchDate, row.TourDate, retirements) &&
                isRetirement(score(row)))
                ++in.RetirementLosses[i];
            // The check at the top has made sure that the event is there whenever the tournament
            // id is not 0.
            if (request.EventTourId != 0 &&
                std::find(request.Event->Chain.begin(), request.Event->Chain.end(), row.TourId) !=
                    request.Event->Chain.end())
                for (int copy = 0; copy < row.Listed; ++copy)
                    editions.push_back({row.Round, row.Id1});
        }
        if (request.EventTourId != 0) {
            // The first player's turn creates the pair of lists and the second's fills the other
            // half, so both exist even when no match was found.
            if (!in.Editions)
                in.Editions.emplace();
            (*in.Editions)[i] = std::move(editions);
        }
    }
    return in;
}
