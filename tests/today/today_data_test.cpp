// What today's matches list: the week and category conditions, the tournaments
// under the filters, the open matches of a tournament in their order with odds,
// and the texts and colours of the grid's cells.

#include "core/color_settings.h"
#include "platform/ui/color.h"
#include "tests/today/today_fixture.h"
#include "today/today_data.h"

#include <QDate>

namespace {

// Joins the name and the id because two fixture tournaments are both called Alpha Open; by name
// alone a swap of 100 and 104 would go unnoticed.
QStringList names(const QList<TTodayTour>& tours) {
    QStringList list;
    for (const TTodayTour& t : tours)
        list << QStringLiteral("%1 %2").arg(t.Name).arg(t.Id);
    return list;
}

} // namespace

TEST(TodayWeek, MondayOfThisAndNextWeek) {
    // The offset counts from the real Monday, before the year-end substitution. For 31 December
    // 2025 that Monday is 29 December, and seven days on is 5 January; counting from the
    // substituted 1 January would give 8 January. 28 December 2025 is a Sunday, so its week still
    // begins on 22 December and is not touched.
    const struct {
        QDate Today;
        int Offset;
        QDate Expected;
    } cases[] = {
        {QDate(2021, 3, 14), 0, QDate(2021, 3, 8)},  // Sunday: six days back
        {QDate(2021, 3, 8), 0, QDate(2021, 3, 8)},   // Monday itself
        {QDate(2021, 3, 14), 1, QDate(2021, 3, 15)}, // next week
        {QDate(2025, 12, 31), 0, QDate(2026, 1, 1)}, // Monday 29 December counts as 1 January
        {QDate(2025, 12, 31), 1, QDate(2026, 1, 5)},
        {QDate(2025, 12, 24), 1, QDate(2026, 1, 1)}, // next Monday is 29 December
        {QDate(2025, 12, 28), 0, QDate(2025, 12, 22)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TodayWeekMonday(c.Today, c.Offset), c.Expected)
            << c.Today.toString().toStdString() << " +" << c.Offset;
}

TEST(TodayWeek, CategoryCondition) {
    // Others keeps its default, which is on, and still none of the expected conditions names rank
    // 6.
    const auto filter = [](bool main, bool challengers, bool cups, bool futures) {
        TTodayFilter f;
        f.MainTour = main;
        f.Challengers = challengers;
        f.Cups = cups;
        f.Futures = futures;
        return f;
    };
    // The text starts with " and " so that it can follow a condition already in a query. MainTour
    // alone stands for three ranks, 2, 3 and 4, while the other boxes give one each.
    EXPECT_EQ(TodayCategoryCondition(filter(false, true, false, false)), " and (rank_t=1)");
    EXPECT_EQ(TodayCategoryCondition(filter(false, true, true, false)),
              " and (rank_t=1 or rank_t=5)");
    EXPECT_EQ(TodayCategoryCondition(filter(true, false, false, true)),
              " and (rank_t=2 or rank_t=3 or rank_t=4 or rank_t=0)");
    // An empty text restricts nothing by itself, yet the list test below expects only the category
    // 6 tournament when these four are off. A caller therefore cannot read the empty text as "show
    // everything".
    EXPECT_EQ(TodayCategoryCondition(filter(false, false, false, false)), "");
}

class TodayListTest : public TodayDbTest {};

TEST_F(TodayListTest, TournamentsByCategoryThenCategorySixLast) {
    TTodayFilter all;
    // The categories run downwards, 5, 4, 4, 1, 0, and 6 comes after 0 although it is the highest
    // number. The two Alpha Opens, equal in name and category, are expected with 100 before 104.
    EXPECT_EQ(names(LoadTodayTournaments(db, "atp", all, QDate::currentDate())),
              QStringList({"Gamma Cup 102", "Alpha Open 100", "Alpha Open 104",
                           "Beta Challenger 101", "Delta Futures 105", "Zeta Juniors 103"}));

    // Works because Others is on by default: switching the four named groups off leaves only
    // category 6.
    TTodayFilter othersOnly;
    othersOnly.MainTour = othersOnly.Challengers = othersOnly.Cups = othersOnly.Futures = false;
    EXPECT_EQ(names(LoadTodayTournaments(db, "atp", othersOnly, QDate::currentDate())),
              QStringList({"Zeta Juniors 103"}));

    TTodayFilter none = othersOnly;
    none.Others = false;
    EXPECT_TRUE(LoadTodayTournaments(db, "atp", none, QDate::currentDate()).isEmpty());
}

TEST_F(TodayListTest, WeekFilter) {
    TTodayFilter week;
    // Week 2 is next week, where the fixture puts tournament 101 alone. Week 1 is this week and
    // gives the other five; the default filter takes both.
    week.Week = 2;
    EXPECT_EQ(names(LoadTodayTournaments(db, "atp", week, QDate::currentDate())),
              QStringList({"Beta Challenger 101"}));
    week.Week = 1;
    EXPECT_EQ(LoadTodayTournaments(db, "atp", week, QDate::currentDate()).size(), 5);
}

TEST_F(TodayListTest, EveryTournamentOfTheWeekIsListed) {
    // Forty tournaments on top of the fixture's six make 46, so a limit on the length of the list
    // would show here.
    for (int id = 200; id < 240; ++id) {
        AddTour(id, QStringLiteral("Open %1").arg(id), 2, ThisMonday());
        AddSlot(id, 4, 1, 1, 2);
    }
    EXPECT_EQ(LoadTodayTournaments(db, "atp", TTodayFilter(), QDate::currentDate()).size(), 46);
}

TEST_F(TodayListTest, CategoryPlayers) {
    const TCategoryPlayers players = LoadCategoryPlayers(db, "atp", 2);
    // Names and Ids run in parallel. Both are needed: pairs are matched by the names of their
    // halves, single players by id.
    EXPECT_EQ(players.Names, QStringList({"Carl Evans"}));
    EXPECT_EQ(players.Ids, QList<int>({3}));
    EXPECT_TRUE(LoadCategoryPlayers(db, "atp", 31).isEmpty());
}

class TodayMatchesTest : public TodayDbTest {
protected:
    // Runs the query and the row reader together, as a caller must: OpenTodayMatches fills the
    // data set and ReadTodayMatch takes its current row. The same odds flag goes to both so that
    // they agree on whether there are odds to read.
    QList<TTodayMatch> Load(int tourId, bool doubles = false, int bookie = 1, bool odds = true) {
        TADODataSet data;
        data.Connection = &db;
        OpenTodayMatches(data, "atp", odds, doubles, tourId, bookie);
        QList<TTodayMatch> matches;
        for (data.First(); !data.Eof(); data.Next())
            matches << ReadTodayMatch(data, true, odds);
        return matches;
    }
};

TEST_F(TodayMatchesTest, TimedFirstByTimeThenUntimedOpenSlotsAndPlayedLeftOut) {
    const QList<TTodayMatch> matches = Load(100);
    // Tournament 100 has nine rows in the fixture. One has a result, four have the open-slot
    // player 3700 on a side and one is a doubles match, which leaves three.
    ASSERT_EQ(matches.size(), 3);
    EXPECT_EQ(matches[0].Id1, 3); // 12:00
    EXPECT_EQ(matches[1].Id1, 1); // 18:00
    EXPECT_EQ(matches[2].Id1, 5); // no time
    EXPECT_TRUE(matches[0].Start.has_value());
    EXPECT_FALSE(matches[2].Start.has_value());
    // The seed comes back with its stored spaces; they are trimmed only when TodayNamesText builds
    // the text.
    EXPECT_EQ(matches[1].Seed1, " 1 ");
    EXPECT_EQ(matches[1].Draw, 1);
    EXPECT_EQ(matches[1].Round, 4);

    const QList<TTodayMatch> doubles = Load(100, true);
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0].Name1, "Abel Corder/Bruno Dane");
}

TEST_F(TodayMatchesTest, OddsOfTheChosenBookmakerEitherWayRound) {
    const QList<TTodayMatch> one = Load(100, false, 1);
    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(TodayOddsText(one[1], u','), "1,85 - 2,05"); // stored in the match's order
    // The row is stored for 4-3 as 3.5 and 1.3, so the two prices change places to follow the
    // match 3-4.
    EXPECT_EQ(TodayOddsText(one[0], u','), "1,3 - 3,5");   // stored reversed
    // The row stored for 5-6 would give 1.5 - 2.5. The one for 6-5 holds 1.4 and 2.9 and, turned
    // round, gives the expected text.
    EXPECT_EQ(TodayOddsText(one[2], u'.'), "2.9 - 1.4");   // both: the reversed row wins
    const QList<TTodayMatch> two = Load(100, false, 2);
    EXPECT_EQ(TodayOddsText(two[1], u','), "1,9 - 1,95");
    // Bookmaker 2 has no row for 3-4 in either order; the match stays in the list with an empty
    // odds text.
    EXPECT_EQ(TodayOddsText(two[0], u','), "");
    const QList<TTodayMatch> without = Load(100, false, 1, false);
    EXPECT_FALSE(without[1].Odds1K1.has_value());
}

TEST(TodayRows, NamesOddsAndCategoryMark) {
    TTodayMatch singles;
    singles.Name1 = "Alpha A.";
    singles.Name2 = "Beta B.";
    singles.Country1 = "ESP";
    singles.Country2 = "FRA";
    singles.Seed1 = " 2 ";
    singles.Round = 10;
    // An empty seed or country leaves no brackets behind, as the second player's seed here and the
    // countries of the pair below show.
    EXPECT_EQ(TodayNamesText(singles), "(2) Alpha A. (ESP) - Beta B. (FRA)");

    TTodayMatch pair;
    pair.Name1 = "Abel Corder/Bruno Dane";
    pair.Name2 = "Carl Evans/Dan Fox";
    pair.Seed2 = "WC";
    EXPECT_EQ(TodayNamesText(pair), "Abel Corder/Bruno Dane - (WC) Carl Evans/Dan Fox");

    // A half of a pair by the name, case aside; a singles player by his id,
    // never by a namesake's name.
    singles.Id1 = 1;
    singles.Id2 = 2;
    EXPECT_TRUE(InPlayerCategory(pair, {{}, {"dan fox"}}));
    EXPECT_FALSE(InPlayerCategory(pair, {{}, {"Carl Evans/Dan Fox"}}));
    EXPECT_TRUE(InPlayerCategory(singles, {{2}, {"Beta B."}}));
    EXPECT_FALSE(InPlayerCategory(singles, {{7}, {"Beta B."}}));
    EXPECT_FALSE(InPlayerCategory(singles, {}));

    // Start is not set, so the time cell is empty and the callback's "t" must not appear. The
    // cells are time, names, round, odds and the category mark, the order the colour and clipboard
    // functions also rely on.
    const QStringList cells = TodayRowCells(singles, true, u',', {{2}, {"Beta B."}},
                                            [](double) { return QStringLiteral("t"); });
    EXPECT_EQ(cells, QStringList({"", TodayNamesText(singles), "1/2", "", "1"}));
}

TEST(TodayRows, CellColours) {
    TColorSettings colors = DefaultColorSettings();
    // Three settings get colours found nowhere else in the table, so a wrong choice of setting
    // cannot match by chance.
    colors.Q1Col = TColorFromRgb(1, 2, 3);
    colors.FCol = TColorFromRgb(4, 5, 6);
    colors.Rang5Col = TColorFromRgb(7, 8, 9);
    const QStringList match = {"14.03 18:30", "A - B", "Final", "", ""};
    const QStringList marked = {"", "A - B", "q-First", "", "1"};
    const QStringList blank = {"", "", "", "", ""};
    // Text is passed apart from Row and decides the colour in columns 0 and 2: "15.03 18:30" is
    // judged as another day although its row says 14.03. The row supplies the rest, the mark in
    // its last cell for column 1, and whether an empty time belongs to a match or to a blank row.
    const struct {
        int Col;
        QString Text;
        QStringList Row;
        QColor Expected;
    } cases[] = {
        {2, "Final", match, QColor(4, 5, 6)},
        {2, "q-First", marked, QColor(1, 2, 3)},
        {2, "Rubber 3", match, QColor(7, 8, 9)},
        {2, "Pre-q", match, Qt::white},
        {1, "A - B", marked, QColor(0, 255, 158)},
        {1, "A - B", match, Qt::white},
        {0, "14.03 18:30", match, QColor(240, 255, 240)},
        {0, "15.03 18:30", match, QColor(255, 228, 225)},
        {0, "", marked, QColor(224, 255, 255)},
        {0, "", blank, Qt::white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TodayCellColor(c.Col, c.Text, c.Row, "14.03", colors), c.Expected)
            << c.Col << " " << c.Text.toStdString();
}

TEST(TodayRows, SearchAndClipboardTexts) {
    const QStringList cells = {"Abel Corder (ESP) - Bruno Dane (FRA)",
                               "Carl Evans/Dan Fox - Abel Corder/Bruno Dane", "", ""};
    // "bruno" occurs in both rows and the first one wins. An empty search finds nothing, -1,
    // rather than row 0.
    EXPECT_EQ(TodaySearchRow(cells, "bruno"), 0);
    EXPECT_EQ(TodaySearchRow(cells, "/"), 1);
    EXPECT_EQ(TodaySearchRow(cells, ""), -1);
    EXPECT_EQ(TodaySearchRow(cells, "zed"), -1);

    EXPECT_EQ(TodayRowClipboardText({"t", "A - B", "Final", "1,5 - 2", ""}, true),
              "A - B, Final, 1,5 - 2");
    // Empty cells keep their separators, so a blank row gives two commas. With the flag off only
    // the names are copied.
    EXPECT_EQ(TodayRowClipboardText({"", "", "", "", ""}, true), ", , ");
    EXPECT_EQ(TodayRowClipboardText({"t", "A - B", "Final", "", ""}, false), "A - B");
    // Blank rows are skipped, and no line break follows the last name.
    EXPECT_EQ(TodayAllNamesText(cells), cells[0] + "\n" + cells[1]);
}
