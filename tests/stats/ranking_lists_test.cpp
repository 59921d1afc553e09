/*
 * Checks how two weeks of rankings become a table and four change lists, how movements turn into
 * fill numbers and colours, and how weeks and other lists are read from the database. The first
 * tests build both weeks in memory, so that places, points and names are exactly known; the
 * RankingDb tests then pass stored weeks through the same BuildWeekLists. Table rows hold place,
 * name, country, points, movement in places and change in points, and the expectations index them
 * in that order.
 */
#include "stats/ranking_lists.h"
#include "tests/stats/stats_fixture.h"

namespace {

// An entry has no field for its place: the position in the list is the place, so the order of the
// ids alone decides who stands where. With the default points a test differs between weeks only in
// places.
QList<TRankingEntry> entries(const QList<int>& ids, double points = 1000) {
    QList<TRankingEntry> list;
    for (int id : ids)
        list.append({id, QStringLiteral("P%1").arg(id), QStringLiteral("ESP"), points});
    return list;
}

// Ids 1 .. n in order.
QList<int> range(int n) {
    QList<int> ids;
    for (int i = 1; i <= n; ++i)
        ids << i;
    return ids;
}

} // namespace

TEST(RankingLists, MovesOfMoreThanTwelvePlacesMakeClimbersAndFallersLargestFirst) {
    // 20 players: 14 climbs 13 (14 -> 1) and 15 climbs 12 (15 -> 3); 1 falls
    // 19 (1 -> 20), 6 falls 13 (6 -> 19) and 2 falls 12 (2 -> 14).
    const QList<int> before = range(20);
    // Before, each id stood at the place of its own number, so a movement is the id minus its
    // position here: 14 at position 1 gives +13, 1 at position 20 gives -19.
    const QList<int> now = {14, 3, 15, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16, 2, 17, 18, 19, 20, 6, 1};
    const TWeekLists lists = BuildWeekLists(entries(now), entries(before), false, u',');
    EXPECT_EQ(lists.Up, (QList<QStringList>{{"1", "P14", "ESP", "+13"}}));
    // By place, P6 (19) would come before P1 (20); the expected order shows that the size of the
    // fall decides.
    EXPECT_EQ(lists.Down,
              (QList<QStringList>{{"20", "P1", "ESP", "-19"}, {"19", "P6", "ESP", "-13"}}));
    // Exactly 12 places either way is in neither list.
    EXPECT_EQ(lists.Ranking[2][4], QStringLiteral("+12"));
    EXPECT_EQ(lists.Ranking[13][4], QStringLiteral("-12"));
    EXPECT_TRUE(lists.New.isEmpty());
    EXPECT_TRUE(lists.Out.isEmpty());
}

TEST(RankingLists, EqualMovesKeepPlaceOrderAfterLargerOnes) {
    // Players 17, 15 and 16 climb 16, 13 and 13 places.
    const QList<int> before = range(17);
    // 15 rises to 2 and 16 to 3, both by 13. The other 14 ids follow and drop 3 places each, too
    // little for the Down list.
    QList<int> now = {17, 15, 16};
    for (int id = 1; id <= 14; ++id)
        now << id;
    const TWeekLists lists = BuildWeekLists(entries(now), entries(before), false, u',');
    QStringList order;
    for (const QStringList& row : lists.Up)
        order << row[1] + row[3];
    EXPECT_EQ(order, (QStringList{"P17+16", "P15+13", "P16+13"}));
}

TEST(RankingLists, PlayersAreMatchedByIdNotByName) {
    // Two players named alike: id 7 leaves, id 8 comes in with the same name.
    QList<TRankingEntry> before = entries({1, 7});
    QList<TRankingEntry> now = entries({1, 8});
    before[1].Name = now[1].Name = QStringLiteral("Sam Lee");
    const TWeekLists lists = BuildWeekLists(now, before, false, u',');
    // A newcomer has no earlier place or points to subtract, so both cells show "?". Matching by
    // name would pair ids 7 and 8 and leave New and Out empty.
    EXPECT_EQ(lists.Ranking[1][4], QStringLiteral("?"));
    EXPECT_EQ(lists.Ranking[1][5], QStringLiteral("?"));
    ASSERT_EQ(lists.New.size(), 1);
    EXPECT_EQ(lists.New[0], (QStringList{"2", "Sam Lee", "ESP", "1000"}));
    ASSERT_EQ(lists.Out.size(), 1);
    // Whoever left has no place now, so the row carries the place and points of the earlier week.
    EXPECT_EQ(lists.Out[0], (QStringList{"2", "Sam Lee", "ESP", "1000"}));
}

TEST(RankingLists, PointsAndChangesByTour) {
    // With hundredths set, the points count hundredths: 123456 shows as 1234,56, and the change
    // 123456 - 123706 = -250 shows as -2,5 without the trailing zero.
    const struct {
        bool hundredths;
        double before, now;
        const char* points;
        const char* change;
    } cases[] = {
        {true, 123706, 123456, "1234,56", "-2,5"},
        {false, 1500, 1200, "1200", "-300"},
        {false, 1200, 1500, "1500", "300"}, // no "+" on a points change
    };
    for (const auto& c : cases) {
        QList<TRankingEntry> before = entries({1}, c.before);
        QList<TRankingEntry> now = entries({1}, c.now);
        const TWeekLists lists = BuildWeekLists(now, before, c.hundredths, u',');
        EXPECT_EQ(lists.Ranking[0][3], QLatin1String(c.points));
        EXPECT_EQ(lists.Ranking[0][4], QStringLiteral("0"));
        EXPECT_EQ(lists.Ranking[0][5], QLatin1String(c.change));
    }
}

TEST(RankingLists, TheEarliestWeekHasNoMovementsAndNoChangeLists) {
    // No earlier week is passed as nullopt. The last two cells then stay blank instead of "?", and
    // nobody counts as new although nobody can be matched.
    const TWeekLists lists = BuildWeekLists(entries({1, 2}), std::nullopt, false, u',');
    EXPECT_EQ(lists.Ranking[1], (QStringList{"2", "P2", "ESP", "1000", "", ""}));
    EXPECT_TRUE(lists.New.isEmpty() && lists.Out.isEmpty() && lists.Up.isEmpty() &&
                lists.Down.isEmpty());
}

TEST(RankingLists, MovementFillsFollowTheBands) {
    // Climbs use fills 1 to 4 and falls 5 to 8, by growing size. The ends differ: +600 still gets
    // 4, while -500 and beyond get 0. A climb may lack its plus sign, but text that is not a whole
    // number gets 0.
    const struct {
        const char* text;
        int fill;
    } cases[] = {{"?", 10},   {"0", 9},   {"+1", 1},  {"+5", 1},   {"+7", 2},
                 {"+15", 3},  {"+16", 4}, {"300", 4}, {"+600", 4}, {"-1", 5},
                 {"-6", 6},   {"-12", 7}, {"-16", 8}, {"-499", 8}, {"-500", 0},
                 {"-600", 0}, {"", 0},    {"abc", 0}, {"+-3", 0},  {"1.5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MovementFill(QLatin1String(c.text)), c.fill) << c.text;
    // The fill number is the link between the two functions: "+7" gives 2, which gives this
    // colour, and 0 (no fill) gives white.
    EXPECT_EQ(RankingColor(MovementFill("+7"), {}), 0xDDFBDD);
    EXPECT_EQ(RankingColor(MovementFill("-16"), {}), 0x9090FF);
    EXPECT_EQ(RankingColor(MovementFill("0"), {}), 0xE0FFFF);
    EXPECT_EQ(RankingColor(MovementFill(""), {}), 0xFFFFFF);
}

TEST(RankingLists, SurfacePlaceAgainstOfficialRank) {
    // The place comes first, the rank second. The result reuses movement fills: 3 for a place
    // better than the rank, 7 for a worse one, 9 for equal.
    EXPECT_EQ(PlaceAgainstRankFill("3", "5"), 3);
    EXPECT_EQ(PlaceAgainstRankFill("5", "3"), 7);
    EXPECT_EQ(PlaceAgainstRankFill("4", "4"), 9);
    EXPECT_EQ(PlaceAgainstRankFill("4", ""), 0);
    // Unlike a blank, "0" is compared as a number: place 1 is behind 0, hence 7.
    EXPECT_EQ(PlaceAgainstRankFill("1", "0"), 7);
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class RankingDb : public StatsDbTest {};

TEST_F(RankingDb, WeekListsComeFromTheStoredWeeks) {
    const QList<TRankingEntry> week = ReadRankingWeek(db, "atp", Day(2024, 1, 22));
    ASSERT_EQ(week.size(), 16);
    EXPECT_EQ(week[1].Name, QStringLiteral("Player 16"));
    EXPECT_EQ(week[15].Id, 3);
    const TWeekLists lists =
        BuildWeekLists(week, ReadRankingWeek(db, "atp", Day(2024, 1, 8)), false, u',');
    // Player 16 stood at 16, so reaching 2 is +14; the change of 5 means 1840 points in the
    // earlier week.
    EXPECT_EQ(lists.Ranking[1], (QStringList{"2", "Player 16", "FRA", "1845", "+14", "5"}));
    EXPECT_EQ(lists.New, (QList<QStringList>{{"15", "Player 17", "ESP", "1835"}}));
    EXPECT_EQ(lists.Out, (QList<QStringList>{{"15", "Player 15", "ESP", "1850"}}));
    EXPECT_EQ(lists.Up, (QList<QStringList>{{"2", "Player 16", "FRA", "+14"}}));
    EXPECT_EQ(lists.Down, (QList<QStringList>{{"16", "Player 03", "ESP", "-13"}}));
}

TEST_F(RankingDb, WeekStepsStopAtTheStoredEndsAndSkipGaps) {
    EXPECT_EQ(EarliestRankingWeek(db, "atp"), Day(2024, 1, 1));
    EXPECT_EQ(LatestRankingWeek(db, "atp"), Day(2024, 1, 22));
    // Steps go from one stored week to the next, not by seven days: 15 January has no ranking, so
    // the step back lands on the 8th.
    EXPECT_EQ(PreviousRankingWeek(db, "atp", Day(2024, 1, 22)), Day(2024, 1, 8));
    EXPECT_EQ(PreviousRankingWeek(db, "atp", Day(2024, 1, 1)), std::nullopt);
    EXPECT_EQ(NextRankingWeek(db, "atp", Day(2024, 1, 8)), Day(2024, 1, 22));
    EXPECT_EQ(NextRankingWeek(db, "atp", Day(2024, 1, 22)), std::nullopt);
    // Nearness does not count: 17 January is closer to the 22nd than to the 8th, yet the 8th is
    // shown. A later week is taken only when no earlier one exists.
    const struct {
        double picked, shown;
    } picks[] = {
        {Day(2024, 1, 10), Day(2024, 1, 8)}, // a Wednesday: its Monday
        {Day(2024, 1, 17), Day(2024, 1, 8)}, // a week without a ranking: the one before
        {Day(2023, 6, 1), Day(2024, 1, 1)},  // before the first week: the first
        {Day(2025, 3, 5), Day(2024, 1, 22)}, // after the last: the last
        {Day(2024, 1, 22), Day(2024, 1, 22)},
    };
    for (const auto& p : picks)
        EXPECT_EQ(RankingWeekOfDate(db, "atp", p.picked), p.shown)
            << DateText(p.picked).toStdString();
    // This must come last, as the checks above read the stored weeks. With none left there is no
    // first or last week to fall back on.
    db.Execute(QStringLiteral("delete from ratings_atp"));
    EXPECT_EQ(LatestRankingWeek(db, "atp"), std::nullopt);
    EXPECT_EQ(RankingWeekOfDate(db, "atp", Day(2024, 1, 10)), std::nullopt);
}

TEST_F(RankingDb, DoublesTitlesAndPrizeMoneyLists) {
    EXPECT_EQ(ReadDoublesRanking(db, "atp", u','),
              (QList<QStringList>{{"1", "Player 02", "FRA", "700", "2"},
                                  {"2", "Player 05", "ESP", "600", "-1"},
                                  {"3", "Player 01", "ESP", "500", ""}}));
    const QList<QStringList> titles = ReadTitlesList(db, "atp");
    QStringList places;
    for (const QStringList& row : titles)
        places << row[0];
    // Players level with each other share a place and the next one counts everybody ahead: after
    // one first and three seconds comes 5, not 3.
    EXPECT_EQ(places, (QStringList{"1", "2", "2", "2", "5"}));
    EXPECT_EQ(titles[0], (QStringList{"1", "Player 01", "ESP", "5"}));
    // A missing birth date reads "N/A", and thousands are set apart by a blank.
    EXPECT_EQ(ReadMoneyList(db, "atp"),
              (QList<QStringList>{{"1", "Player 02", "N/A", "FRA", "$1 500"},
                                  {"2", "Player 01", "01.01.1990", "ESP", "$900"},
                                  {"3", "Player 03", "03.01.1990", "ESP", "$300"}}));
}
