/*
 * Turns stored match results into points per surface. ComputeSurfaceRatings loads the points rows
 * once, then reads the matches of a step of ranked players at a time; SurfaceTotals walks each
 * player's list and adds what MatchPoints gives, and StoredRating cuts the sums to whole numbers.
 * SaveSurfaceRatings writes them in one transaction, and ReadSurfaceList reads one surface back.
 * The sums depend on the order set in readStepMatches, because the walk carries the current
 * tournament and its first-round win from match to match.
 */
#include "stats/surface_rating.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Round codes.
enum : int {
    // Matches are sorted by these numbers, so a first-round win (4) comes before a second-round
    // loss (5). Code 11 has no case in MatchPoints and earns 0.
    QFirst = 1,
    QSecond = 2,
    Qualifying = 3,
    First = 4,
    Second = 5,
    Third = 6,
    Fourth = 7,
    Robin = 8,
    Quarter = 9,
    Semi = 10,
    Final = 12
};

// The points row that earns a semifinal win the finalist's points.
constexpr int SemifinalPointsRow = 21;

// The selected columns stand in the order of the TPointValues fields, which are filled by
// position: v(1) is win_pnt for Win, v(12) is q1_pnt for Q1. Changing one order without the other
// would give results the wrong points with no error.
std::map<int, TPointValues> readPoints(TADOConnection& db) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral(
        "select id_pnt, win_pnt, fin_pnt, sem_pnt, qtr_pnt, for_pnt, thr_pnt, sec_pnt, fir_pnt, "
        "qlf_pnt, q3_pnt, q2_pnt, q1_pnt from points"));
    query.Open();
    std::map<int, TPointValues> points;
    for (query.First(); !query.Eof(); query.Next()) {
        const auto v = [&](int i) { return query.Fields(i)->AsFloat(); };
        points.emplace(query.Fields(0)->AsInteger(),
                       TPointValues{v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10),
                                    v(11), v(12)});
    }
    return points;
}

// The ranked players whose matches are read together: a step short enough
// for the window to answer between two of them on the largest databases.
constexpr int PlayersPerStep = 64;

// The rated matches of one step's players, each player's in tournament order
// and by round within a tournament, his wins before his losses in a round.
QHash<int, std::vector<TRatedMatch>> readStepMatches(TADOConnection& db, const QString& tourSuffix,
                                                     std::span<const int> players) {
    QHash<int, std::vector<TRatedMatch>> matches;
    QVariantList ids;
    for (const int id : players) {
        // Each player gets his list before the reading starts, as the row handler only appends to
        // lists it finds and drops other rows.
        matches.insert(id, {});
        ids << id;
    }
    // Hundreds of rows a step, taken as they come.
    for (const bool won : {true, false})
        db.ForEachRow(RatedMatchesStatement(tourSuffix, won, int(players.size())), ids,
                      [&](const TRowReader& row) {
                          const auto list = matches.find(int(row.Int(0)));
                          if (list != matches.end())
                              list->push_back({int(row.Int(1)), int(row.Int(2)), int(row.Int(3)),
                                               int(row.Int(4)), won});
                      });
    // Won is not compared: the wins were read first, and the stable sort keeps that order where
    // tournament and round are equal.
    for (std::vector<TRatedMatch>& list : matches)
        std::stable_sort(list.begin(), list.end(), [](const TRatedMatch& a, const TRatedMatch& b) {
            return a.TourId != b.TourId ? a.TourId < b.TourId : a.Round < b.Round;
        });
    return matches;
}

// Truncates a sum toward zero, forgiving the last bits that adding fractions
// in binary loses (ten times 0.1 stays 1).
int truncated(double sum) {
    // Ten times 0.1 adds up to just under 1, which trunc alone would make 0. The nudge follows the
    // sign, so a sum just above -1 becomes -1, while 12.7 still gives 12.
    return int(std::trunc(sum + (sum >= 0 ? 1e-7 : -1e-7)));
}

} // namespace

// The flag picks both the player whose id is returned and the game column that is filtered, and
// the two must name the same side. The tour suffix is joined into the text because table names
// cannot be bound; the ids are bound, exactly `count` of them.
QString RatedMatchesStatement(const QString& t, bool won, int count) {
    const QString me = won ? QStringLiteral("player1") : QStringLiteral("player2");
    return QStringLiteral("select ") + me +
           QStringLiteral(
               ".id_p, tour.id_t, courts.id_c, tour.rating_t, game.id_r_g from players_") +
           t + QStringLiteral(" as player1, players_") + t + QStringLiteral(" as player2, tours_") +
           t + QStringLiteral(" as tour, rounds, courts, games_") + t +
           QStringLiteral(" as game where player1.id_p=game.id1_g and player2.id_p=game.id2_g and "
                          "tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and "
                          "courts.id_c=tour.id_c_t and tour.rating_t>0 and ") +
           QLatin1String(WideMatchIndexCondition) + QStringLiteral(" and game.") +
           (won ? QStringLiteral("id1_g") : QStringLiteral("id2_g")) + QStringLiteral(" in (") +
           ParameterMarks(1, count) + u')';
}

// The index is the code less one, so 2 gives "clay". The range test must come first, as it keeps
// other codes from reading outside the array.
QString SurfaceColumnStem(int surface) {
    static const char* const stems[] = {"hard", "clay", "ihard", "carpet", "grass"};
    if (surface < 1 || surface > RatedSurfaces)
        return {};
    return QString::fromLatin1(stems[surface - 1]);
}

// Points are added over all matches of a tournament, so most wins earn 0 and the last match pays:
// wins in rounds 4 and 5 and a loss in round 6 give 0 + 0 + v.Third.
double MatchPoints(const TRatedMatch& match, const TPointValues& v, bool firstRoundWon) {
    if (match.Won) {
        switch (match.Round) {
        case Qualifying:
        case Robin:
            return v.Qualified;
        case Final:
            return v.Win;
        case Semi:
            // With any other points row the final alone brings these points: v.Win when won,
            // v.Final when lost.
            return match.Rating == SemifinalPointsRow ? v.Final : 0;
        default:
            return 0;
        }
    }
    switch (match.Round) {
    case QFirst:
        return v.Q1;
    case QSecond:
        return v.Q2;
    case Qualifying:
        return v.Q3;
    case First:
        return v.First;
    case Second:
        // After a win in round 4 this loss pays v.Second; without one, as after a bye, it pays
        // v.First.
        return firstRoundWon ? v.Second : v.First;
    case Third:
        return v.Third;
    case Fourth:
        return v.Fourth;
    case Quarter:
        return v.Quarter;
    case Semi:
        return v.Semi;
    case Final:
        return v.Final;
    default:
        return 0;
    }
}

TSurfaceTotals SurfaceTotals(const std::vector<TRatedMatch>& matches,
                             const std::map<int, TPointValues>& points) {
    TSurfaceTotals totals;
    int previousTour = 0;
    bool firstRoundWon = false;
    for (const TRatedMatch& m : matches) {
        const auto values = points.find(m.Rating);
        // Skipping here, before the tournament is counted, means that such a match neither adds a
        // tournament nor touches the first-round flag. It also keeps the array index within 0 to
        // 4.
        if (values == points.end() || m.Surface < 1 || m.Surface > RatedSurfaces)
            continue;
        const size_t s = size_t(m.Surface - 1);
        // Only the match before is compared, so a tournament's matches must stand together: ids 7,
        // 9, 7 would count three tournaments and forget a first-round win in 7.
        if (m.TourId != previousTour) {
            ++totals.Tournaments[s];
            previousTour = m.TourId;
            firstRoundWon = false;
        }
        if (m.Won && m.Round == First)
            firstRoundWon = true;
        totals.Points[s] += MatchPoints(m, values->second, firstRoundWon);
    }
    return totals;
}

TSurfaceRating StoredRating(int playerId, const TSurfaceTotals& totals) {
    TSurfaceRating rating;
    rating.PlayerId = playerId;
    for (size_t s = 0; s < RatedSurfaces; ++s) {
        // Truncating after the adding keeps fractions that build up: three results of 0.5 are
        // stored as 1, where cutting each one would store 0.
        rating.Points[s] = truncated(totals.Points[s]);
        rating.Tournaments[s] = totals.Tournaments[s];
    }
    return rating;
}

// An empty optional means that the caller stopped the work. A tour without ranked players gives an
// empty vector instead, after a single progress(0, 0).
std::optional<std::vector<TSurfaceRating>>
ComputeSurfaceRatings(TADOConnection& db, const QString& tourSuffix,
                      const std::function<bool(int, int)>& progress) {
    const std::map<int, TPointValues> points = readPoints(db);

    // Every ranked player, in id order; those without a rated match get zeros.
    std::vector<int> ids;
    db.ForEachRow(QStringLiteral("select id_p from players_") + tourSuffix +
                      QStringLiteral(" where rank_p>0 order by id_p"),
                  {}, [&](const TRowReader& row) { ids.push_back(int(row.Int(0))); });
    const int total = int(ids.size());
    if (progress && !progress(0, total))
        return std::nullopt;

    // The matches are read a step of players at a time, so that the caller
    // hears of the work from its start and between the steps.
    std::vector<TSurfaceRating> ratings;
    ratings.reserve(ids.size());
    for (int first = 0; first < total; first += PlayersPerStep) {
        // With 150 players the steps hold 64, 64 and 22; the minimum keeps the last span inside
        // the ids.
        const std::span<const int> step(ids.data() + first,
                                        size_t(std::min(PlayersPerStep, total - first)));
        const QHash<int, std::vector<TRatedMatch>> matches = readStepMatches(db, tourSuffix, step);
        for (const int id : step) {
            // A player without matches has an empty list here and so gets a row of zeros. His
            // rating is added before progress is called, so the count reported includes him.
            ratings.push_back(StoredRating(id, SurfaceTotals(matches.value(id), points)));
            if (progress && !progress(int(ratings.size()), total))
                return std::nullopt;
        }
    }
    return ratings;
}

bool SaveSurfaceRatings(TADOConnection& db, const QString& tourSuffix,
                        const std::vector<TSurfaceRating>& ratings,
                        const std::function<bool()>& goOn) {
    // Only the rows that hold a figure are cleared: writing NULL over the NULLs
    // of every unranked player would leave the figures as they are at many
    // times the cost, all in one statement.
    QString clear = QStringLiteral("update players_") + tourSuffix + QStringLiteral(" set ");
    QString held;
    QString update = clear;
    for (int s = 1; s <= RatedSurfaces; ++s) {
        const QString stem = SurfaceColumnStem(s);
        const QString sep = s > 1 ? QStringLiteral(", ") : QString();
        clear +=
            sep + stem + QStringLiteral("point_p=NULL, ") + stem + QStringLiteral("tour_p=NULL");
        held += (s > 1 ? QStringLiteral(" or ") : QString()) + stem +
                QStringLiteral("point_p is not null or ") + stem +
                QStringLiteral("tour_p is not null");
        // Each surface takes two parameters: 1 uses :1 and :2, 5 uses :9 and :10, which leaves :11
        // for the id. The values are bound below in the same order.
        update += sep + stem + QStringLiteral("point_p=:") + QString::number(2 * s - 1) + u',' +
                  u' ' + stem + QStringLiteral("tour_p=:") + QString::number(2 * s);
    }
    clear += QStringLiteral(" where ") + held;
    update += QStringLiteral(" where id_p=:11");
    bool stopped = false;
    db.BeginTrans();
    try {
        // Clearing inside the transaction lets a stop or an error bring the old figures back. It
        // also removes the figures of players who are no longer ranked and get no new ones.
        db.Execute(clear);
        // The caller is asked at i = 0, 64, 128 and so on. With no ratings he is not asked at all,
        // and the clearing alone is committed.
        for (size_t i = 0; i < ratings.size(); ++i) {
            // Between two steps the caller may answer its events, or stop.
            if (i % PlayersPerStep == 0 && goOn && !goOn()) {
                stopped = true;
                break;
            }
            const TSurfaceRating& r = ratings[i];
            QVariantList values;
            for (size_t s = 0; s < RatedSurfaces; ++s)
                values << r.Points[s] << r.Tournaments[s];
            values << r.PlayerId;
            db.Execute(update, values);
        }
        if (stopped)
            db.RollbackTrans();
        else
            db.CommitTrans();
    } catch (...) {
        // This also covers an exception thrown by goOn, not just database errors.
        db.RollbackTrans();
        throw;
    }
    return !stopped;
}

QList<QStringList> ReadSurfaceList(TADOConnection& db, const QString& tourSuffix, int surface,
                                   QList<int>* ids) {
    const QString stem = SurfaceColumnStem(surface);
    // An unknown code must end here: with an empty stem the statement would filter and sort by
    // point_p, the ranking points.
    if (stem.isEmpty())
        return {};
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select name_p, country_p, rank_p, point_p, ") + stem +
                      QStringLiteral("point_p, ") + stem +
                      QStringLiteral("tour_p, id_p from players_") + tourSuffix +
                      QStringLiteral(" where ") + stem + QStringLiteral("point_p>0 order by ") +
                      stem + QStringLiteral("point_p desc, id_p"));
    query.Open();
    QList<QStringList> rows;
    rows.reserve(query.RecordCount());
    for (query.First(); !query.Eof(); query.Next()) {
        // The cells stand in another order than the selected columns, hence the mixed field
        // numbers. The place is taken before the row is added, so the first row gets 1, and
        // players with equal points get different places.
        rows.append({QString::number(rows.size() + 1), query.Fields(2)->AsString(),
                     query.Fields(0)->AsString(), query.Fields(1)->AsString(),
                     query.Fields(4)->AsString(), query.Fields(3)->AsString(),
                     query.Fields(5)->AsString()});
        // Ids are appended and the list is not cleared, so it must come in empty to match the rows
        // by index.
        if (ids)
            ids->append(query.Fields(6)->AsInteger());
    }
    return rows;
}
