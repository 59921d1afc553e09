#include "prediction/prediction_data.h"

#include "core/player_age.h"
#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "tournament/tour_det_data.h"

namespace {

// A data set on the connection with its parameters bound in order of appearance.
class Query {
public:
    Query(TADOConnection& db, const QString& sql, const QVariantList& params) {
        m_set.Connection = &db;
        m_set.SetCommandText(sql);
        for (int i = 0; i < params.size(); ++i) {
            TParameter& parameter = m_set.Parameters()[i];
            if (params[i].typeId() == QMetaType::QDate)
                parameter.SetAsDateTime(DateToDayNumber(params[i].toDate()));
            else
                parameter.Value = params[i];
        }
        m_set.Open();
    }
    TADODataSet* operator->() { return &m_set; }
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
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void addTo(TLevelRecord& record, bool won, bool main, int count) {
    if (won)
        (main ? record.MainWins : record.LowerWins) += count;
    else
        (main ? record.MainLosses : record.LowerLosses) += count;
}

} // namespace

TPredictPlayer ReadPredictPlayer(TADOConnection& db, const QString& tour, int playerId,
                                 const QDate& today) {
    Query q(db, "select rank_p, country_p, date_p from players_" + tour + " where id_p=:1",
            {playerId});
    if (q->IsEmpty())
        throw EPredictionError(
            QStringLiteral("The player with the id %1 is not in the database.").arg(playerId));
    TPredictPlayer player;
    player.Id = playerId;
    player.Rank = q.Int("rank_p");
    player.Country = q->FieldByName(QStringLiteral("country_p"))->AsString();
    const std::optional<TAgeFigures> age =
        AgeFigures(q->FieldByName(QStringLiteral("date_p"))->AsString(), today);
    bool known = false;
    const int years = age ? age->Age.toInt(&known) : 0;
    if (known)
        player.Age = years;
    return player;
}

TPlayerRecords ReadPlayerRecords(TADOConnection& db, const QString& tour, int playerId, int courtId,
                                 const QDate& today, const TPredictParams& params) {
    // One grouped count by side, category, period bounds and court; the periods
    // are put together from the bounds, so overlapping periods count in both.
    const QDate date1 = today.addDays(-params.k1time);
    const QDate date2 = today.addDays(-params.k2time);
    Query q(db,
            "select id1_g=:1 as won, rank_t, date_t>=:2 as recent, date_t>=:3 as middle,"
            " id_c_t=:4 as oncourt, count(*) as n from games_" +
                tour + ", tours_" + tour +
                " where (id1_g=:5 or id2_g=:6) and id_t=id_t_g and date_t is not null"
                " and rank_t is not null group by won, rank_t, recent, middle, oncourt",
            {playerId, date1, date2, courtId, playerId, playerId});
    TPlayerRecords records;
    for (q->First(); !q->Eof(); q->Next()) {
        const int rank = q.Int("rank_t");
        const bool main = rank > 1;
        const bool lower = rank == 1 || (params.log1 && rank == 0);
        if (!main && !lower)
            continue;
        const bool won = q.Int("won") != 0;
        const bool recent = q.Int("recent") != 0;
        const bool sinceDate2 = q.Int("middle") != 0;
        const bool onCourt = !q.IsNull("oncourt") && q.Int("oncourt") != 0;
        const int count = q.Int("n");
        const bool inPeriod[3] = {recent, sinceDate2 && !recent, !sinceDate2};
        for (size_t period = 0; period < 3; ++period) {
            if (!inPeriod[period])
                continue;
            addTo(records.AllCourts[period], won, main, count);
            if (onCourt)
                addTo(records.OnCourt[period], won, main, count);
        }
    }
    return records;
}

std::vector<THeadToHeadMatch> ReadHeadToHead(TADOConnection& db, const QString& tour, int id1,
                                             int id2) {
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
    for (q->First(); !q->Eof(); q->Next())
        matches.push_back({q.Int("id1_g"), q.Int("player1.rank_p"), q.Int("player2.rank_p")});
    return matches;
}

int ReadGamesSince(TADOConnection& db, const QString& tour, int playerId, const QDate& since) {
    Query q(db,
            "select result_g from games_" + tour + ", tours_" + tour +
                " where (id1_g=:1 or id2_g=:2) and (date_g>=:3 or date_t>=:4) and id_t=id_t_g",
            {playerId, playerId, since, since});
    int games = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        try {
            games += GamesPlayed(q->FieldByName(QStringLiteral("result_g"))->AsString());
        } catch (const EConvertError&) {
            // A score the reader cannot read adds no games.
        }
    }
    return games;
}

int ReadRetirementsSince(TADOConnection& db, const QString& tour, int playerId,
                         const QDate& since) {
    Query q(db,
            "select result_g from games_" + tour + ", tours_" + tour +
                " where id2_g=:1 and (date_g>=:2 or date_t>=:3) and id_t=id_t_g",
            {playerId, since, since});
    int count = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString score = q->FieldByName(QStringLiteral("result_g"))->AsString();
        if (score.contains(QLatin1String("ret.")) || score.contains(QLatin1String("w/o")))
            ++count;
    }
    return count;
}

std::vector<int> ReadEditionChain(TADOConnection& db, const QString& tour, int tourId) {
    std::vector<int> ids;
    for (const TEdition& edition : EditionChain(db, tour, tourId))
        ids.push_back(edition.Id);
    return ids;
}

TPredictionEvent ReadPredictionEvent(TADOConnection& db, const QString& tour, int tourId) {
    TPredictionEvent event;
    {
        Query q(db, "select country_t from tours_" + tour + " where id_t=:1", {tourId});
        if (!q->IsEmpty())
            event.Country = q->FieldByName(QStringLiteral("country_t"))->AsString();
    }
    event.Chain = ReadEditionChain(db, tour, tourId);
    return event;
}

std::vector<TEditionMatch> ReadEditionMatches(TADOConnection& db, const QString& tour,
                                              const std::vector<int>& tourIds, int playerId) {
    std::vector<TEditionMatch> matches;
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
    for (q->First(); !q->Eof(); q->Next())
        matches.push_back({q.Int("id_r_g"), q.Int("id1_g")});
    return matches;
}

TPredictionInputs ReadPredictionInputs(TADOConnection& db, const TPredictionRequest& request,
                                       const TPredictParams& params) {
    const auto progress = [&](int position) {
        if (request.Progress)
            request.Progress(position);
    };
    const QString& tour = request.Tour;
    TPredictionInputs in;
    in.CourtId = request.CourtId;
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

    in.HeadToHead = request.HeadToHead
                        ? *request.HeadToHead
                        : ReadHeadToHead(db, tour, in.Players[0].Id, in.Players[1].Id);
    std::optional<TPredictionEvent> event = request.Event;
    if (request.EventTourId != 0 && !event)
        event = ReadPredictionEvent(db, tour, request.EventTourId);
    if (event)
        in.EventCountry = event->Country;
    progress(63);

    for (size_t i = 0; i < 2; ++i) {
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

    if (request.EventTourId != 0) {
        std::array<std::vector<TEditionMatch>, 2> editions;
        for (size_t i = 0; i < 2; ++i)
            editions[i] = ReadEditionMatches(db, tour, event->Chain, in.Players[i].Id);
        in.Editions = editions;
    }
    return in;
}
