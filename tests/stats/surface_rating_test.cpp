#include "core/rank_services.h"
#include "stats/surface_rating.h"
#include "tests/stats/stats_fixture.h"

namespace {

// Every result earns a distinct power of two, so sums show which results counted.
const TPointValues Values{/*Win*/ 1,         /*Final*/ 2,  /*Semi*/ 4,    /*Quarter*/ 8,
                          /*Fourth*/ 16,     /*Third*/ 32, /*Second*/ 64, /*First*/ 128,
                          /*Qualified*/ 256, /*Q3*/ 512,   /*Q2*/ 1024,   /*Q1*/ 2048};
const std::map<int, TPointValues> Points{{1, Values}, {21, Values}};

TRatedMatch match(int tour, int round, bool won, int surface = 1, int rating = 1) {
    return {tour, surface, rating, round, won};
}

} // namespace

TEST(SurfaceRating, EachRoundEarnsItsResult) {
    const struct {
        int round;
        bool won;
        int rating;
        double points;
    } cases[] = {
        {3, true, 1, 256},  {12, true, 1, 1},  {1, false, 1, 2048}, {2, false, 1, 1024},
        {3, false, 1, 512}, {4, true, 1, 0},   {4, false, 1, 128},  {6, false, 1, 32},
        {7, false, 1, 16},  {9, false, 1, 8},  {10, false, 1, 4},   {10, true, 1, 0},
        {10, true, 21, 2},  {12, false, 1, 2}, {8, true, 1, 256},   {8, false, 1, 0},
        {0, false, 1, 0},   {11, true, 1, 0},  {11, false, 1, 0},   {13, true, 1, 0},
        {17, false, 1, 0},  {9, true, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchPoints(match(5, c.round, c.won, 1, c.rating), Values, false), c.points)
            << c.round << (c.won ? " won" : " lost") << " rating " << c.rating;
    EXPECT_EQ(MatchPoints(match(5, 5, false), Values, false), 128); // entered in round 2
    EXPECT_EQ(MatchPoints(match(5, 5, false), Values, true), 64);
}

TEST(SurfaceRating, TotalsPerSurfaceAndTournament) {
    const struct {
        const char* what;
        std::vector<TRatedMatch> matches;
        double hard;
        int hardTours;
    } cases[] = {
        {"second-round entrant", {match(1, 5, false)}, 128, 1},
        {"first-round win, then out", {match(1, 4, true), match(1, 5, false)}, 64, 1},
        {"qualifier out in round 1", {match(1, 3, true), match(1, 4, false)}, 256 + 128, 1},
        {"three round-robin wins",
         {match(1, 8, true), match(1, 8, true), match(1, 8, true), match(1, 8, false)},
         768,
         1},
        {"semifinal win at row 21, final won",
         {match(1, 10, true, 1, 21), match(1, 12, true, 1, 21)},
         2 + 1,
         1},
        {"the flag ends with its tournament", {match(1, 4, true), match(2, 5, false)}, 128, 2},
        {"bronze and acrylic add nothing", {match(1, 11, true), match(2, 12, true, 6)}, 0, 1},
        {"a tournament without its points row adds nothing", {match(1, 12, true, 1, 99)}, 0, 0},
    };
    for (const auto& c : cases) {
        const TSurfaceTotals totals = SurfaceTotals(c.matches, Points);
        EXPECT_EQ(totals.Points[0], c.hard) << c.what;
        EXPECT_EQ(totals.Tournaments[0], c.hardTours) << c.what;
    }
    const TSurfaceTotals mixed = SurfaceTotals(
        {match(1, 12, true, 2), match(2, 4, false, 5), match(3, 4, false, 5)}, Points);
    EXPECT_EQ(mixed.Points, (std::array<double, 5>{0, 1, 0, 0, 256}));
    EXPECT_EQ(mixed.Tournaments, (std::array<int, 5>{0, 1, 0, 0, 2}));
}

TEST(SurfaceRating, StoredFiguresAreTruncatedSums) {
    TSurfaceTotals totals;
    totals.Points = {12.9, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        totals.Points[1] += 0.1; // one point, whatever binary fractions lose
    totals.Tournaments = {3, 10, 0, 0, 0};
    const TSurfaceRating rating = StoredRating(7, totals);
    EXPECT_EQ(rating.Points, (std::array<int, 5>{12, 1, 0, 0, 0}));
    EXPECT_EQ(rating.Tournaments, (std::array<int, 5>{3, 10, 0, 0, 0}));
}

class SurfaceRatingDb : public StatsDbTest {
protected:
    void SetUp() override {
        db.Execute(
            QStringLiteral("insert into points (id_pnt, win_pnt, fin_pnt, sem_pnt, qtr_pnt, "
                           "for_pnt, thr_pnt, sec_pnt, fir_pnt, qlf_pnt, q3_pnt, q2_pnt, "
                           "q1_pnt) values (1, 250, 150, 90, 45, 20, 20, 20, 10.5, 12, 0, 0, 0)"));
        // id, surface, points row
        const int tours[][3] = {{100, 1, 1}, {101, 2, 1}, {102, 6, 1}, {103, 1, 0}};
        for (const auto& t : tours)
            db.Execute(
                QStringLiteral("insert into tours_atp (id_t, name_t, id_c_t, rating_t) values "
                               "(:1, 'T', :2, :3)"),
                {t[0], t[1], t[2]});
        // winner, loser, tournament, round
        const int games[][4] = {{1, 2, 100, 12}, {2, 3, 100, 5},  {1, 3, 101, 4}, {4, 1, 101, 5},
                                {1, 2, 102, 12}, {1, 2, 103, 12}, {18, 1, 100, 4}};
        for (const auto& g : games)
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g) values (:1, :2, :3, :4, '6-4 6-4')"),
                       {g[0], g[1], g[2], g[3]});
    }

    QVariantList stored(int id) {
        TADOQuery q;
        q.Connection = &db;
        q.SQL.SetText(QStringLiteral("select hardpoint_p, hardtour_p, claypoint_p, claytour_p, "
                                     "grasspoint_p from players_atp where id_p=:1"));
        q.Parameters()[0].Value = id;
        q.Open();
        QVariantList values;
        for (int i = 0; i < 5; ++i)
            values << (q.Fields(i)->IsNull() ? QVariant() : QVariant(q.Fields(i)->AsInteger()));
        return values;
    }
};

TEST_F(SurfaceRatingDb, RankedPlayersAreComputedAndStoredTogether) {
    db.Execute(QStringLiteral("update players_atp set grasspoint_p=99 where id_p=18"));
    const auto ratings = ComputeSurfaceRatings(db, "atp");
    ASSERT_TRUE(ratings);
    EXPECT_EQ(int(ratings->size()), 17); // the ranked players 1 to 17
    SaveSurfaceRatings(db, "atp", *ratings);
    // Player 1 at 100 (hard): a first-round loss to the unranked 18 (10.5) and
    // the title (250), one tournament; at 101 (clay): first round won, second
    // lost (20); the acrylic and the unrated events count nothing.
    EXPECT_EQ(stored(1), (QVariantList{260, 1, 20, 1, 0}));
    // Player 3 lost in round 2 of 100 without a first-round match: 10.5 -> 10.
    EXPECT_EQ(stored(3), (QVariantList{10, 1, 10, 1, 0}));
    // A ranked player without a rated match gets zeros; an unranked one is cleared.
    EXPECT_EQ(stored(9), (QVariantList{0, 0, 0, 0, 0}));
    EXPECT_EQ(stored(18),
              (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));

    const QList<QStringList> hard = ReadSurfaceList(db, "atp", 1);
    ASSERT_EQ(hard.size(), 3);
    EXPECT_EQ(hard[0], (QStringList{"1", "1", "Player 01", "ESP", "260", "1990", "1"}));
    EXPECT_EQ(hard[1][2], QStringLiteral("Player 02"));
    EXPECT_TRUE(ReadSurfaceList(db, "atp", 5).isEmpty());
}

// Players with equal points follow their ids in the rankings window's list, as
// their places in the other windows do, whatever way the points index is walked.
TEST_F(SurfaceRatingDb, TheSurfaceListsEqualPointsByIdAsThePlacesDo) {
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=NULL"));
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=50 where id_p in (2, 5, 7)"));
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=60 where id_p=9"));
    QStringList names;
    for (const QStringList& row : ReadSurfaceList(db, "atp", 1))
        names << row[0] + u' ' + row[2];
    EXPECT_EQ(names, (QStringList{"1 Player 09", "2 Player 02", "3 Player 05", "4 Player 07"}));
    const int ids[] = {9, 2, 5, 7};
    for (int place = 1; place <= 4; ++place)
        EXPECT_TRUE(SurfaceRankTexts(db, "atp", ids[place - 1])[0].startsWith(
            QStringLiteral("Hard: %1 (").arg(place)))
            << ids[place - 1];
}

TEST_F(SurfaceRatingDb, AStopLeavesTheStoredRatings) {
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=77, hardtour_p=7"));
    int calls = 0;
    const auto ratings = ComputeSurfaceRatings(db, "atp", [&](int done, int total) {
        EXPECT_EQ(done, calls); // a first report with none done, then one a player
        ++calls;
        EXPECT_EQ(total, 17);
        return done < 10;
    });
    EXPECT_FALSE(ratings);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(stored(1)[0], 77);
    EXPECT_EQ(stored(12)[1], 7);
}

// The first report comes before any match is read: a stop there reads nothing,
// and a match stored meanwhile counts.
TEST_F(SurfaceRatingDb, TheFirstReportComesBeforeAnyMatchIsRead) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        db.Execute(QStringLiteral("delete from games_atp where id1_g=9"));
        int calls = 0;
        const auto ratings = ComputeSurfaceRatings(db, "atp", [&](int done, int total) {
            if (calls++ == 0) {
                EXPECT_EQ(done, 0);
                EXPECT_EQ(total, 17);
                db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                          "result_g) values (9, 10, 101, 12, '6-4 6-4')"));
            }
            return !stop;
        });
        if (stop) {
            EXPECT_FALSE(ratings);
            EXPECT_EQ(calls, 1);
            continue;
        }
        ASSERT_TRUE(ratings);
        EXPECT_EQ(calls, 18);
        const TSurfaceRating& player9 = (*ratings)[8];
        EXPECT_EQ(player9.PlayerId, 9);
        EXPECT_EQ(player9.Points, (std::array<int, 5>{0, 250, 0, 0, 0}));
        EXPECT_EQ((*ratings)[9].Points, (std::array<int, 5>{0, 150, 0, 0, 0}));
    }
}

// A tour without a ranked player reports once, none of none, and its saving
// clears every figure.
TEST_F(SurfaceRatingDb, ATourWithoutRankedPlayersReportsOnceAndClears) {
    db.Execute(QStringLiteral("update players_atp set rank_p=0, hardpoint_p=77"));
    QList<std::pair<int, int>> reports;
    const auto ratings = ComputeSurfaceRatings(db, "atp", [&](int done, int total) {
        reports.append({done, total});
        return true;
    });
    ASSERT_TRUE(ratings);
    EXPECT_TRUE(ratings->empty());
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(SaveSurfaceRatings(db, "atp", *ratings, [] { return false; }));
    EXPECT_EQ(stored(1),
              (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
}

// The matches are read a few dozen players at a time: a match between two
// players read in different steps counts for both, and every player is
// reported once, in order.
TEST_F(SurfaceRatingDb, AMatchBetweenPlayersOfDifferentStepsCountsForBoth) {
    // Players 21 to 170 ranked; each wins the final of a hard tournament of
    // his own against the next.
    const int first = 21, last = 170;
    db.BeginTrans();
    for (int id = first; id <= last; ++id) {
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, rank_p) values "
                                  "(:1, 'P', :2)"),
                   {id, id});
        if (id == last)
            continue;
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, id_c_t, rating_t) values "
                                  "(:1, 'T', 1, 1)"),
                   {1000 + id});
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                                  "values (:1, :2, :3, 12, '6-4 6-4')"),
                   {id, id + 1, 1000 + id});
    }
    db.CommitTrans();
    int reported = 0;
    const auto ratings = ComputeSurfaceRatings(db, "atp", [&](int done, int total) {
        EXPECT_EQ(done, reported++);
        EXPECT_EQ(total, 17 + last - first + 1);
        return true;
    });
    ASSERT_TRUE(ratings);
    ASSERT_EQ(int(ratings->size()), 17 + last - first + 1);
    EXPECT_EQ(reported, int(ratings->size()) + 1);
    for (int at = 17; at < int(ratings->size()); ++at) {
        const TSurfaceRating& r = (*ratings)[size_t(at)];
        const int id = first + at - 17;
        ASSERT_EQ(r.PlayerId, id);
        const int won = id < last ? 1 : 0, lost = id > first ? 1 : 0;
        EXPECT_EQ(r.Points[0], 250 * won + 150 * lost) << id;
        EXPECT_EQ(r.Tournaments[0], won + lost) << id;
    }
}

// A figure in any one of the ten columns of a player no longer ranked is
// cleared by the saving.
TEST_F(SurfaceRatingDb, EachColumnOfAnUnrankedPlayerIsCleared) {
    const auto ratings = ComputeSurfaceRatings(db, "atp");
    ASSERT_TRUE(ratings);
    for (int s = 1; s <= RatedSurfaces; ++s)
        for (const char* kind : {"point_p", "tour_p"}) {
            const QString column = SurfaceColumnStem(s) + QLatin1String(kind);
            SCOPED_TRACE(column.toStdString());
            db.Execute(QStringLiteral("update players_atp set ") + column +
                       QStringLiteral("=5 where id_p=18"));
            EXPECT_TRUE(SaveSurfaceRatings(db, "atp", *ratings));
            TADOQuery q;
            q.Connection = &db;
            q.SQL.SetText(QStringLiteral("select count(*) from players_atp where ") + column +
                          QStringLiteral(" is not null and rank_p=0"));
            q.Open();
            EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
        }
}

// A saving stopped between its steps is rolled back whole: the clearing too.
TEST_F(SurfaceRatingDb, AStoppedSaveLeavesTheStoredRatings) {
    db.Execute(QStringLiteral("update players_atp set hardpoint_p=77, hardtour_p=7"));
    // More players than one step holds; the first ones are in the fixture.
    std::vector<TSurfaceRating> ratings;
    for (int id = 1; id <= 100; ++id)
        ratings.push_back({id, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}});
    for (const int stopAt : {1, 2}) {
        SCOPED_TRACE(stopAt);
        int asked = 0;
        EXPECT_FALSE(SaveSurfaceRatings(db, "atp", ratings, [&] { return ++asked < stopAt; }));
        EXPECT_EQ(asked, stopAt);
        EXPECT_FALSE(db.InTransaction());
        for (const int id : {1, 18, 20})
            EXPECT_EQ(stored(id), (QVariantList{77, 7, QVariant(), QVariant(), QVariant()})) << id;
    }
    int asked = 0;
    EXPECT_TRUE(SaveSurfaceRatings(db, "atp", ratings, [&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 2); // before each step of the 100 players
    EXPECT_EQ(stored(20), (QVariantList{1, 1, 2, 1, 5}));
    EXPECT_EQ(stored(18), (QVariantList{1, 1, 2, 1, 5}));
}
