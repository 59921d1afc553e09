// The statistics sums and figure texts over the fixture of stat_figures_fixture.h.

#include "tests/stats/stat_figures_fixture.h"

namespace {

using StatFiguresTest = StatMatchesFixture<StatsDbTest>;

// A filter by its control indexes, with an interval or event where given.
StatsFilter Filter(int period, int surface = 0, int level = 0, int draw = 0, int opponents = 0,
                   int category = 0, QDate from = {}, QDate to = {}, QList<int> events = {}) {
    // Dates left at their default are invalid here; the fixture's figures() then widens them to
    // 1990 through 2026, so only the interval cases bound the dates.
    StatsFilter f;
    f.Period = period;
    f.Surface = surface;
    f.Level = level;
    f.Draw = draw;
    f.Opponents = opponents;
    f.Category = category;
    f.From = from;
    f.To = to;
    f.EventIds = events;
    return f;
}

// Player 1 has four matches with statistics, two won and two lost. Ratios per game divide by half
// of all games: 47+44 is 91, so 14 aces over 45.5 give 0.31, while the text shows the whole number
// 45. The empty tpw of m5's winner adds nothing to the opponents' 140 points, yet player 1's own
// 40 there still count, hence 200 of 340, or 58.8%.
TEST_F(StatFiguresTest, AllFiguresOfAPlayerOverAllTime) {
    const QStringList expected = {
        "50% (2-2)",    "55.6% (5-4)", "51.6% (47-44)", "58.8%", "66.7% (2-1)",  "0.33 (3/9)",
        "0.31 (14/45)", "0.18 (8/45)", "55%",           "63.6%", "44.4%",        "55%",
        "0.18 (8/45)",  "0.4 (18/45)", "44.4%",         "78%",   "0.31 (14/45)", "0.18 (8/45)",
        "55%",          "36.4%",       "55.6%",         "45%",   "0.22 (10/45)", "0.4 (18/45)",
        "55.6%",        "78%"};
    EXPECT_EQ(figures(Filter(11)), expected);
}

TEST_F(StatFiguresTest, FiltersChooseTheMatches) {
    struct Case {
        const char* what;
        StatsFilter filter;
        int player;
        const char* record; // matches won and lost
    };
    // For player 1 the newest event is 300, where the round 4 loss (m5) comes after the round 2
    // win (m3). The draw cases split by round: m3 in round 2 is qualifying, while rounds 4, 5 and
    // 10 are main draw.
    const Case cases[] = {
        {"last match is the later round of the newest event", Filter(0), 1, "0% (0-1)"},
        {"last three", Filter(1), 1, "66.7% (2-1)"},
        {"hard courts", Filter(11, 1), 1, "100% (1-0)"},
        {"grand slams", Filter(11, 0, 1), 1, "0% (0-1)"},
        {"challengers", Filter(11, 0, 4), 1, "50% (1-1)"},
        {"main draw", Filter(11, 0, 0, 1), 1, "33.3% (1-2)"},
        {"qualifying", Filter(11, 0, 0, 2), 1, "100% (1-0)"},
        {"the pair's matches only", Filter(11, 0, 0, 0, 1), 1, "50% (1-1)"},
        {"the pair's matches for the other player", Filter(11, 0, 0, 0, 1), 2, "50% (1-1)"},
        {"opponent in category 5", Filter(11, 0, 0, 0, 0, 5), 1, "100% (1-0)"},
        {"this event and its previous edition", Filter(13, 0, 0, 0, 0, 0, {}, {}, {500, 480}), 1,
         "50% (1-1)"},
        {"an event with no editions selects nothing", Filter(13), 1, "0% (0-0)"},
        {"a backwards interval selects nothing",
         Filter(12, 0, 0, 0, 0, 0, QDate(2025, 1, 1), QDate(2020, 1, 1)), 1, "0% (0-0)"},
        {"2024 only", Filter(12, 0, 0, 0, 0, 0, QDate(2024, 1, 1), QDate(2024, 12, 31)), 1,
         "66.7% (2-1)"},
        {"a player without categories is counted", Filter(11), 4, "100% (1-0)"},
    };
    // The second player matters for the pair cases, so it must differ from the first: 2 for player
    // 1, and 1 for anyone else.
    for (const Case& c : cases)
        EXPECT_EQ(figures(c.filter, c.player, c.player == 1 ? 2 : 1).value(0), c.record) << c.what;
}

// The fixture's list holds all six matches. Counting m4, a win without statistics, would make the
// record 3-2 instead of 2-2.
TEST_F(StatFiguresTest, ListSumsCountMatchesWithExactlyOneStatisticsRow) {
    // m4 has no statistics: only m1, m2, m3 and m5 count.
    const QStringList texts = StatFigureTexts(ListStatSums(db, "atp", list, 1), false, u'.');
    EXPECT_EQ(texts.value(0), "50% (2-2)");
    EXPECT_EQ(texts.value(6), "0.31"); // the number alone
    EXPECT_EQ(StatFigureTexts(ListStatSums(db, "atp", list, 1), true, u'.'), figures(Filter(11)));
    EXPECT_EQ(StatFigureTexts(ListStatSums(db, "atp", {}, 1), false, u'.').value(0), "0% (0-0)");
    // m6 has two statistics rows: the list leaves it out, the filtered query does not.
    EXPECT_EQ(StatFigureTexts(ListStatSums(db, "atp", list, 5), false, u'.').value(0), "0% (0-0)");
    // Each statistics row of m6 counts as a match here, so one win reads as 2-0.
    EXPECT_EQ(figures(Filter(11), 5, 6).value(0), "100% (2-0)");
}

// Event 480 has link 0, which ends the chain without being added to it.
TEST_F(StatFiguresTest, EventChainFollowsLinksAndStopsOnALoop) {
    EXPECT_EQ(StatsEventChain(db, "atp", 500), QList<int>({500, 480}));
    EXPECT_EQ(StatsEventChain(db, "atp", 999), QList<int>({999})); // no row ends the chain
    // Now 480 points back to 500, so the walk has to notice an id it already holds or it would
    // never end.
    db.Execute(QStringLiteral("update tours_atp set link_t=500 where id_t=480"));
    EXPECT_EQ(StatsEventChain(db, "atp", 500), QList<int>({500, 480}));
}

} // namespace

TEST(StatFigureTexts, RatiosPercentagesAndEmptyDivisors) {
    StatSums s;
    s.W = 2;
    s.L = 1;
    s.GW = 13;
    s.GL = 12;
    s.Own.Aces = 7;
    s.SW = 9;
    s.SL = 3;
    s.TBW = 2;
    s.TBL = 1;
    const QStringList with = StatFigureTexts(s, true, u',');
    EXPECT_EQ(with.value(0), "66,7% (2-1)");
    EXPECT_EQ(with.value(5), "0,25 (3/12)");
    // The 25 games halve to 12.5 for the division, giving 0,56; the fraction prints 12, and 7/12
    // itself would give 0,58.
    EXPECT_EQ(with.value(6), "0,56 (7/12)");
    EXPECT_EQ(StatFigureTexts(s, false, u',').value(6), "0,56");
    // A whole percentage drops its decimals, so no "50,0%" appears.
    s.W = s.L = 1;
    EXPECT_EQ(StatFigureTexts(s, true, u',').value(0), "50% (1-1)");

    const QStringList empty = StatFigureTexts(StatSums{}, true, u'.');
    // The size must hold before the loop, which indexes every figure up to StatFigureCount.
    ASSERT_EQ(empty.size(), StatFigureCount);
    for (int i = 0; i < StatFigureCount; ++i) {
        const QString& text = empty[i];
        EXPECT_TRUE(text == "0% (0-0)" || text == "0%" || text == "0")
            << i << " " << text.toStdString();
    }
}

TEST(StatsPeriod, StartsAndRowLimits) {
    struct Case {
        int period;
        QDate today, start;
    };
    // Period 7 goes back 30 days, not a calendar month: 1 March 2024 gives 31 January. Periods 0
    // and 11 share the 1990 start, since period 0 is narrowed by its row limit instead.
    const Case cases[] = {
        {4, QDate(2024, 5, 19), QDate(2024, 5, 13)}, // Sunday: the Monday six days before
        {4, QDate(2024, 5, 13), QDate(2024, 5, 13)}, // Monday: today
        {9, QDate(2024, 5, 15), QDate(2024, 1, 1)},
        {10, QDate(2024, 3, 1), QDate(2023, 3, 2)}, // 365 days, across the leap day
        {7, QDate(2024, 3, 1), QDate(2024, 1, 31)},
        {0, QDate(2024, 3, 1), QDate(1990, 1, 1)},
        {11, QDate(2024, 3, 1), QDate(1990, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsPeriodStart(c.period, c.today), c.start) << c.period;
    EXPECT_EQ(StatsRowLimit(0), 1);
    EXPECT_EQ(StatsRowLimit(3), 50);
    // Zero stands for no row limit, as period 4 is bounded by its start date.
    EXPECT_EQ(StatsRowLimit(4), 0);
    // These are indexes 0 to 12; the event choice used as period 13 above comes after them.
    EXPECT_EQ(StatsPeriodItems(false).size(), 13);
    EXPECT_EQ(StatsPeriodItems(true).last(), "This event");
    EXPECT_EQ(StatsLevelItems("wta").last(), "ITF $10-15K");
    EXPECT_EQ(StatsLevelItems("atp").last(), "Futures");
    // The tour's offset is taken off the id: 100042 and 300042 both lead to player 42.
    EXPECT_EQ(StatsPlayerId(100042, "wta"), 42);
    EXPECT_EQ(StatsPlayerId(300042, "mxt"), 42);
}
