/*
 * Runs the ranking lookups against a small database that the fixture fills afresh for each test. A
 * surface rank is a player's place by points in the player table; a weekly rank is the place in a
 * dated list, looked up by name, by id or by a list row. The weekly search starts at the Monday of
 * the given date, or of the tournament's date when none is given, and goes back week by week until
 * a list is long enough: 500 rows are, 499 are not. The search's callback feeds a counter, which
 * shows how far a search went.
 */
#include "core/rank_services.h"

#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Gives the day number as text because the fixture passes several values to one arg() call, and
// that form of arg() takes strings only.
QString day(int year, int month, int dayOfMonth) {
    return QString::number(DateToDayNumber(QDate(year, month, dayOfMonth)));
}

// Players 1 (ESP) and 2 (FRA), one tournament, and weekly lists: a full week on
// Monday 2 May 2022 with player 1 at the 17th place and player 2 missing, a week
// of 499 rows after it, and a full week on 30 December 2002.
class RankServicesTest : public ::testing::Test {
protected:
    // Filler rows get the id 1000 + place, so they cannot collide with players 1 to 5. Player 1
    // stands at a different place in each list (17, 3 and 5), so the rank alone tells which week
    // was read. Tournament 7 starts on 12 May 2022 at noon, the .5 being half a day.
    void SetUp() override {
        db.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        db.ExecuteNative(
            QStringLiteral(
                "CREATE TABLE players_atp (id_p INTEGER, name_p TEXT COLLATE NOCASE, "
                "country_p TEXT COLLATE NOCASE, hardpoint_p NUMERIC, hardtour_p INTEGER, "
                "claypoint_p NUMERIC, claytour_p INTEGER, ihardpoint_p NUMERIC, ihardtour_p "
                "INTEGER, "
                "carpetpoint_p NUMERIC, carpettour_p INTEGER, grasspoint_p NUMERIC, "
                "grasstour_p INTEGER);"
                "INSERT INTO players_atp VALUES "
                "(1, 'Abel Corder', 'ESP', 800, 4, 1234, 9, 0, 0, NULL, NULL, 50, 2),"
                "(2, 'Dario Espen', 'FRA', 700, 3, 2000, 12, 0, 0, NULL, NULL, 60, 3),"
                "(3, 'Ed Fol', 'GER', 0, 0, 1500, 10, 30, 1, NULL, NULL, NULL, NULL),"
                "(4, 'Twin Name', 'ITA', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
                "(5, 'Twin Name', 'ITA', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);"
                "CREATE TABLE tours_atp (id_t INTEGER, date_t DATETIME REAL);"
                "INSERT INTO tours_atp VALUES (7, %1 + 0.5);"
                "CREATE TABLE ratings_atp (id_p_r INTEGER, date_r DATETIME REAL, pos_r INTEGER);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO ratings_atp SELECT CASE WHEN i = 17 THEN 1 ELSE 1000 + i END, %2, i "
                "FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                "INSERT INTO ratings_atp SELECT CASE WHEN i = 3 THEN 1 ELSE 1000 + i END, %3, i "
                "FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO ratings_atp SELECT CASE WHEN i = 5 THEN 1 ELSE 1000 + i END, %4, i "
                "FROM n;")
                .arg(day(2022, 5, 12), day(2022, 5, 2), day(2022, 5, 9), day(2002, 12, 30)));
    }

    // Fixes the tour and the title, and counts the callback's calls. The count adds up over the
    // searches of one test, so a test that checks it after an earlier search has to set it back to
    // 0 first.
    QString rank(const QString& name, const QString& tourId, const QString& date, bool verbose) {
        return RankAtDate(db, QStringLiteral("atp"), name, tourId, date, verbose,
                          QStringLiteral("Ranking"), [this] { ++pumps; });
    }

    // Declared before the database because members are destroyed in reverse order: the connection
    // goes first, the folder after it.
    TempProgramFolder folder;
    TADOConnection db;
    int pumps = 0;
};

// Clay shows the counting: 2000 and 1500 points lie above player 1's 1234, so the place is 3. On
// grass only 60 lies above 50, which gives 2.
TEST_F(RankServicesTest, SurfaceRanksCountPlacesAmongPlayersWithPoints) {
    EXPECT_EQ(
        SurfaceRankTexts(db, QStringLiteral("atp"), 1),
        QStringList({QStringLiteral("Hard: 1 (800 pnt, 4 trn)"),
                     QStringLiteral("Clay: 3 (1234 pnt, 9 trn)"), QStringLiteral("I.hard: NR"),
                     QStringLiteral("Carpet: NR"), QStringLiteral("Grass: 2 (50 pnt, 2 trn)")}));
    // Player 3 alone has indoor points. The zeros of the others do not count as places, and for
    // player 1 the same zero reads NR.
    EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), 3)[2],
              QStringLiteral("I.hard: 1 (30 pnt, 1 trn)"));
    // An id that is not in the table is reported like a player without points, not as an error.
    EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), 99)[0], QStringLiteral("Hard: NR"));
}

// Before the surface rating was first computed every player's columns are
// empty: the ranks say so instead of "NR" (not ranked) for everyone, and the
// labels' hint names the command that computes them. Once computed, a player
// without points on a surface is not ranked there.
TEST_F(RankServicesTest, SurfaceRanksSayWhenTheRatingWasNeverComputed) {
    // Zeros go as well as points: a stored 0 means computed without result, and only NULL means
    // not computed.
    db.ExecuteNative(QStringLiteral(
        "UPDATE players_atp SET hardpoint_p=NULL, hardtour_p=NULL, claypoint_p=NULL, "
        "claytour_p=NULL, ihardpoint_p=NULL, ihardtour_p=NULL, carpetpoint_p=NULL, "
        "carpettour_p=NULL, grasspoint_p=NULL, grasstour_p=NULL"));
    const QStringList never = {
        QStringLiteral("Hard: not computed"), QStringLiteral("Clay: not computed"),
        QStringLiteral("I.hard: not computed"), QStringLiteral("Carpet: not computed"),
        QStringLiteral("Grass: not computed")};
    // Player 4 had zeros before the update and player 99 does not exist, yet both get the same
    // texts: the answer depends on the table as a whole, not on the player asked for.
    for (const int player : {1, 4, 99})
        EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), player), never) << player;
    // Qt widgets need the application object, so this call has to come before the labels.
    TestApplication();
    QLabel hard, clay, indoorHard, carpet, grass;
    ShowSurfaceRanks(db, QStringLiteral("atp"), 1, &hard, &clay, &indoorHard, &carpet, &grass);
    EXPECT_EQ(grass.text(), never[4]);
    for (const QLabel* label : {&hard, &clay, &indoorHard, &carpet, &grass})
        EXPECT_TRUE(label->toolTip().contains(QStringLiteral("Compute the rating")));

    // One player rated on grass alone: the rating exists, the others are not ranked.
    db.ExecuteNative(
        QStringLiteral("UPDATE players_atp SET grasspoint_p=5, grasstour_p=1 WHERE id_p=3"));
    // One filled grass column of another player is enough to turn the hard text from "not
    // computed" into NR.
    EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), 1)[0], QStringLiteral("Hard: NR"));
    EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), 3)[4],
              QStringLiteral("Grass: 1 (5 pnt, 1 trn)"));
}

// Players with as many points keep one order, the smaller id first.
TEST_F(RankServicesTest, SurfaceRanksOfEqualPointsFollowTheId) {
    // Ids 0 and 6 lie on both sides of player 1 and are inserted after him, so an order by
    // insertion would give other places than the order by id.
    db.ExecuteNative(QStringLiteral("INSERT INTO players_atp VALUES (0, 'Al Bo', 'ESP', 800, 6, 0, "
                                    "0, 0, 0, NULL, NULL, 0, 0), (6, 'Gil Hart', 'ESP', 800, 5, "
                                    "0, 0, 0, 0, NULL, NULL, 0, 0)"));
    // The tournament counts of the three equal players run 6, 4, 5, so they cannot be what orders
    // them. Player 2 comes fourth because three players have more points.
    const struct {
        int player;
        QString hard;
    } cases[] = {{0, "Hard: 1 (800 pnt, 6 trn)"},
                 {1, "Hard: 2 (800 pnt, 4 trn)"},
                 {6, "Hard: 3 (800 pnt, 5 trn)"},
                 {2, "Hard: 4 (700 pnt, 3 trn)"}};
    for (const auto& c : cases)
        EXPECT_EQ(SurfaceRankTexts(db, QStringLiteral("atp"), c.player)[0], c.hard) << c.player;
}

TEST_F(RankServicesTest, WeeksShortOfAFullListStepBackToTheWeekBefore) {
    // 11 May is a Wednesday: its Monday's list has 499 rows, the week before 500.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("11.05.2022"), false),
              QStringLiteral("17"));
    // The long form names the date of the list that was used, 2 May, not the date asked for.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("11.05.2022"), true),
              QStringLiteral("ESP, Ranking 02.05.2022: 17"));
    // "Not" means that a full list was found and the player is not in it. The search does not go
    // on to older weeks for his sake.
    EXPECT_EQ(rank(QStringLiteral("Dario Espen"), {}, QStringLiteral("02.05.2022"), true),
              QStringLiteral("FRA, Ranking 02.05.2022: Not"));
    // 8 May is a Sunday and still belongs to the week that began on Monday 2 May.
    EXPECT_EQ(rank(QStringLiteral("Dario Espen"), {}, QStringLiteral("08.05.2022"), false),
              QStringLiteral("Not"));
}

TEST_F(RankServicesTest, WithoutADateTheTournamentsWeekIsUsed) {
    // Tournament 7 starts on a Thursday. Its Monday, 9 May, has the short list, so the rank comes
    // from 2 May.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), QStringLiteral("7"), {}, false),
              QStringLiteral("17"));
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), QStringLiteral("8"), {}, false), QString());
    // An id that is no number raises the conversion error, while the number of an unknown
    // tournament, 8 above, gives an empty text.
    EXPECT_THROW(rank(QStringLiteral("Abel Corder"), QStringLiteral("x"), {}, false),
                 EConvertError);
}

TEST_F(RankServicesTest, UnresolvedCasesGiveAnEmptyText) {
    EXPECT_EQ(rank(QString(), {}, QStringLiteral("02.05.2022"), false), QString());
    EXPECT_EQ(rank(QStringLiteral("Nobody"), {}, QStringLiteral("02.05.2022"), false), QString());
    // Two players bear this name, and the lookup picks neither of them.
    EXPECT_EQ(rank(QStringLiteral("Twin Name"), {}, QStringLiteral("02.05.2022"), false),
              QString());
    // Quote marks in a name are part of the text looked for. No player is called that, so the
    // result is the same as for Nobody.
    EXPECT_EQ(rank(QStringLiteral("Abel\" or \"1\"=\"1"), {}, QStringLiteral("02.05.2022"), false),
              QString());
    EXPECT_THROW(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("31.02.2022"), false),
                 EConvertError);
}

// Two players of one name: the name alone tells neither, each id its own.
TEST_F(RankServicesTest, PlayersSharingANameAreRankedByTheirIds) {
    // Replaces the filler id at place 40 instead of adding a row, so the list keeps its 500 rows
    // and still counts as full.
    db.ExecuteNative(QStringLiteral("UPDATE ratings_atp SET id_p_r = 5 WHERE pos_r = 40 AND "
                                    "date_r = %1")
                         .arg(day(2022, 5, 2)));
    EXPECT_EQ(rank(QStringLiteral("Twin Name"), {}, QStringLiteral("02.05.2022"), true), QString());
    const auto byId = [this](int id, const QString& tourId, const QString& date) {
        return RankAtDateOfId(db, QStringLiteral("atp"), id, tourId, date, true,
                              QStringLiteral("Ranking"));
    };
    EXPECT_EQ(byId(5, {}, QStringLiteral("04.05.2022")),
              QStringLiteral("ITA, Ranking 02.05.2022: 40"));
    // A known player outside the list gives "Not" with his country; the unknown id 99 below gives
    // an empty text.
    EXPECT_EQ(byId(4, {}, QStringLiteral("04.05.2022")),
              QStringLiteral("ITA, Ranking 02.05.2022: Not"));
    EXPECT_EQ(byId(5, QStringLiteral("7"), {}), QStringLiteral("ITA, Ranking 02.05.2022: 40"));
    EXPECT_EQ(byId(1, {}, QStringLiteral("04.05.2022")),
              QStringLiteral("ESP, Ranking 02.05.2022: 17"));
    EXPECT_EQ(byId(99, {}, QStringLiteral("04.05.2022")), QString());
    EXPECT_THROW(byId(5, {}, QStringLiteral("31.02.2022")), EConvertError);

    // A list row: by its id where the list keeps one, else by the cell's name.
    const struct {
        // An id of 0 stands for a row without one, and the cell's name decides. The number in
        // parentheses and the trailing blank do not keep "(3) Abel Corder " from finding player 1.
        int Id;
        const char* Cell;
        const char* Rank;
    } rows[] = {{5, "Twin Name", "ITA, Ranking 02.05.2022: 40"},
                {4, "Twin Name", "ITA, Ranking 02.05.2022: Not"},
                {0, "Twin Name", ""},
                {0, "(3) Abel Corder ", "ESP, Ranking 02.05.2022: 17"}};
    for (const auto& row : rows)
        EXPECT_EQ(RankAtDateOfRow(db, QStringLiteral("atp"), row.Id, QString::fromLatin1(row.Cell),
                                  QStringLiteral("04.05.2022"), true, QStringLiteral("Ranking")),
                  QString::fromLatin1(row.Rank))
            << row.Id << ' ' << row.Cell;
}

TEST_F(RankServicesTest, TheSearchGoesBackAtMost25Weeks) {
    // The full week lies 24 weeks before 17 October and 25 before 24 October.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("17.10.2022"), false),
              QStringLiteral("17"));
    // The search above has already counted its own calls.
    pumps = 0;
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("24.10.2022"), false),
              QString());
    EXPECT_EQ(pumps, 50); // before each of the 25 queries and after each step back
}

TEST_F(RankServicesTest, TheSearchNeverStepsBackTo2003) {
    // From 13 January 2003 the full week of 30 December 2002 is out of reach ...
    pumps = 0;
    // The four calls are two queries, for 13 and 6 January, each followed by a step back. The
    // second step reaches 30 December 2002, and the search ends without reading that list.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("15.01.2003"), false),
              QString());
    EXPECT_EQ(pumps, 4);
    // ... but a date in that week reads it.
    EXPECT_EQ(rank(QStringLiteral("Abel Corder"), {}, QStringLiteral("01.01.2003"), false),
              QStringLiteral("5"));
}

} // namespace
