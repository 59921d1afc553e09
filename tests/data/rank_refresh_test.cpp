// The ranking refresh: rank, progress and points from the two newest ranking
// weeks, the stamp that makes a second call cheap, and the ends of the weekly
// series (a gap, one week only, no week).

#include "data/rank_refresh.h"
#include "platform/format/date_format.h"

#include "tests/data/tennis_db_fixture.h"
#include "tests/support/bounded_child.h"

#include <QDate>

namespace {

const double week0 = DateToDayNumber(QDate(2024, 1, 1));
const double week1 = week0 + 7;
const double week2 = week0 + 14;

class RankRefreshTest : public TennisDbTest {
protected:
    void player(int id, const QString& name, const QString& tour = "atp") {
        exec("insert into players_" + tour + " (id_p, name_p, country_p) values (:1, :2, 'ESP')",
             {id, name});
    }
    void ranking(double week, int id, int position, int points, const QString& tour = "atp") {
        exec("insert into ratings_" + tour + " values (:1, :2, :3, :4)",
             {id, week, position, points});
    }
    // "id|rank|progress|points" of every player by id.
    QStringList fields(const QString& tour = "atp") {
        return rows("select id_p, rank_p, progress_p, point_p from players_" + tour +
                    " order by id_p");
    }
    QString stamp(const QString& tour = "atp") {
        return rows("select " + tour + " from version").value(0);
    }
};

TEST_F(RankRefreshTest, RankProgressAndPointsFromTheTwoNewestWeeks) {
    // Last week players 1 to 12 in order; this week 9 and 12 have changed places,
    // 13 is new and 5 has dropped out.
    for (int id = 1; id <= 13; ++id)
        player(id, QStringLiteral("Player %1").arg(QChar(u'A' + id)));
    for (int id = 1; id <= 12; ++id)
        ranking(week0, id, id, 1000 - id);
    int position = 1;
    for (int id : {1, 2, 3, 4, 6, 7, 8, 12, 10, 11, 9, 13})
        ranking(week1, id, position++, 2000 - id);

    EXPECT_TRUE(RefreshRanks(db, "atp"));
    const QStringList expected = {"1|1|0|1999",       "2|2|0|1998",  "3|3|0|1997",   "4|4|0|1996",
                                  "5|NULL|NULL|NULL", "6|5|1|1994",  "7|6|1|1993",   "8|7|1|1992",
                                  "9|11|-2|1991",     "10|9|1|1990", "11|10|1|1989", "12|8|4|1988",
                                  "13|12|-1000|1987"};
    EXPECT_EQ(fields(), expected);
    EXPECT_EQ(stamp(), "08.01.2024");
}

TEST_F(RankRefreshTest, PlayerMovingThreePlacesUpAndDown) {
    for (int id = 1; id <= 12; ++id) {
        player(id, QStringLiteral("Name%1").arg(id, 2, 10, QChar(u'0')));
        ranking(week0, id, id, 100);
    }
    // 12th to 9th and 9th to 12th.
    for (int id = 1; id <= 12; ++id)
        ranking(week1, id, id == 12 ? 9 : id == 9 ? 12 : id, 100);
    RefreshRanks(db, "atp");
    EXPECT_EQ(fields()[11], "12|9|3|100");
    EXPECT_EQ(fields()[8], "9|12|-3|100");
}

TEST_F(RankRefreshTest, SecondCallWithoutANewWeekChangesNothing) {
    player(1, "Ruiz");
    ranking(week0, 1, 1, 10);
    ranking(week1, 1, 1, 20);
    EXPECT_TRUE(RefreshRanks(db, "atp"));
    exec("update players_atp set rank_p=99");
    EXPECT_FALSE(RefreshRanks(db, "atp"));
    EXPECT_EQ(fields(), QStringList({"1|99|0|20"}));

    ranking(week2, 1, 2, 30); // a new week arrives
    EXPECT_TRUE(RefreshRanks(db, "atp"));
    EXPECT_EQ(fields(), QStringList({"1|1|0|30"})); // the place in the list, not pos_r
    EXPECT_EQ(stamp(), "15.01.2024");
}

TEST_F(RankRefreshTest, GapInTheSeriesTakesTheNearestEarlierWeek) {
    player(1, "Ruiz");
    player(2, "Ott");
    ranking(week0, 1, 1, 10);
    ranking(week0, 2, 2, 10);
    ranking(week2, 2, 1, 10); // no ranking in week1
    ranking(week2, 1, 2, 10);
    RefreshRanks(db, "atp");
    EXPECT_EQ(fields(), QStringList({"1|2|-1|10", "2|1|1|10"}));
}

TEST_F(RankRefreshTest, OneWeekOnlyMakesEveryPlayerNew) {
    player(1, "Ruiz");
    player(2, "Ott");
    ranking(week1, 2, 1, 10);
    ranking(week1, 1, 2, 5);
    EXPECT_TRUE(RefreshRanks(db, "atp"));
    EXPECT_EQ(fields(), QStringList({"1|2|-1000|5", "2|1|-1000|10"}));
    EXPECT_EQ(stamp(), "08.01.2024");
}

TEST_F(RankRefreshTest, NoWeekAtAllLeavesEverythingAsItWas) {
    player(1, "Ruiz");
    exec("update players_atp set rank_p=7, progress_p=1, point_p=70");
    EXPECT_FALSE(RefreshRanks(db, "atp"));
    EXPECT_EQ(fields(), QStringList({"1|7|1|70"}));
    EXPECT_EQ(stamp(), "");
}

TEST_F(RankRefreshTest, PreviousPlaceIsThePlayersOwnByHisId) {
    // Last week Bo Danek stood first and Bo Dane third; this week Bo Dane is
    // second: he moved one place up, whatever names begin with his. "bo dane"
    // is another player, new in the list.
    player(1, "Bo Danek");
    player(2, "Al Berg");
    player(3, "Bo Dane");
    player(4, "bo dane");
    player(5, "Cy Evers");
    ranking(week0, 1, 1, 10);
    ranking(week0, 2, 2, 10);
    ranking(week0, 3, 3, 10);
    ranking(week0, 5, 4, 10);
    ranking(week1, 1, 1, 10);
    ranking(week1, 3, 2, 10);
    ranking(week1, 2, 3, 10);
    ranking(week1, 4, 4, 10);
    ranking(week1, 5, 5, 10);
    RefreshRanks(db, "atp");
    EXPECT_EQ(fields(),
              QStringList({"1|1|0|10", "2|3|-1|10", "3|2|1|10", "4|4|-1000|10", "5|5|-1|10"}));
}

TEST_F(RankRefreshTest, EqualPositionsGetConsecutiveRanks) {
    player(1, "Ruiz");
    player(2, "Ott");
    ranking(week1, 1, 4, 10);
    ranking(week1, 2, 4, 10);
    RefreshRanks(db, "atp");
    const QStringList f = fields();
    QStringList ranks = {f[0].section(u'|', 1, 1), f[1].section(u'|', 1, 1)};
    ranks.sort();
    EXPECT_EQ(ranks, QStringList({"1", "2"}));
}

TEST_F(RankRefreshTest, WomensPointsAreHeldTimesHundred) {
    player(1, "Lee", "wta");
    player(1, "Ruiz", "atp");
    ranking(week1, 1, 1, 123456, "wta");
    ranking(week1, 1, 1, 123456, "atp");
    RefreshRanks(db, "wta");
    RefreshRanks(db, "atp");
    EXPECT_EQ(fields("wta"), QStringList({"1|1|-1000|1234"}));
    EXPECT_EQ(fields("atp"), QStringList({"1|1|-1000|123456"}));
    EXPECT_EQ(stamp("wta"), "08.01.2024");
}

// Ranking rows with far dates, stored by a program that did not refuse them,
// neither make the newest week nor a walk toward it: the refresh takes the
// weeks of the plausible years and ends at once. It runs in a child, so a walk
// that does not end fails the test instead of holding it.
TEST_F(RankRefreshTest, FarDatesStoredEarlierAreLeftOutAndMakeNoWalk) {
    player(1, "Ruiz");
    player(2, "Ott");
    ranking(week0, 1, 1, 10);
    ranking(week0, 2, 2, 10);
    ranking(week0 + 3, 1, 1, 10); // no whole number of weeks before the newest
    ranking(week2, 2, 1, 10);
    ranking(week2, 1, 2, 10);
    for (const QString& check :
         rows("select name from sqlite_master where type='trigger' and tbl_name='ratings_atp'"))
        db.ExecuteNative("drop trigger " + check);
    for (double far : {99999999.0, 3e6, -700000.0})
        ranking(far, 1, 1, 99);
    const ChildOutcome outcome = RunBoundedChild(
        [this] {
            return RefreshRanks(db, "atp") && fields() == QStringList({"1|2|-1|10", "2|1|1|10"}) &&
                   stamp() == "15.01.2024";
        },
        200, 20000);
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(outcome.Succeeded);
}

TEST_F(RankRefreshTest, MixedDoublesHasNoRanking) {
    EXPECT_THROW(RefreshRanks(db, "mxt"), EDatabaseError);
}

} // namespace
