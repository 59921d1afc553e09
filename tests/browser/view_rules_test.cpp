// The plain rules of the views' surroundings: the history lists, the view
// toolbar's order, the grid's layout, the card texts and the small boards.

#include "browser/player_card.h"
#include "browser/view_history.h"
#include "browser/view_layout.h"
#include "tests/browser/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules around the views that need no database: the history list, the toolbar order,
// the grid's measures, the ranking texts and the small boards. Each test calls a plain function
// with fixed values and compares what it returns. Two helpers shorten the cases: Entry makes a
// history entry from a view mode and a name, and Names reduces a toolbar layout to its button
// names in order.
THistoryEntry Entry(int mode, const char* name) {
    THistoryEntry entry;
    entry.ViewMode = mode;
    entry.PlayerName = QString::fromLatin1(name);
    return entry;
}

TEST(ViewHistory, KeepsTwentyEntriesNewestFirst) {
    THistoryList list;
    // The list has a fixed 20 places, so the 21st push drives out entry 1.
    for (int n = 1; n <= 21; ++n)
        PushHistoryEntry(list, Entry(1, QString::number(n).toLatin1().constData()));
    EXPECT_EQ(list.front().PlayerName, QStringLiteral("21"));
    EXPECT_EQ(list.back().PlayerName, QStringLiteral("2")); // the first view is lost
    for (int n = 21; n >= 2; --n)
        EXPECT_EQ(TakeHistoryEntry(list).PlayerName, QString::number(n));
    // Twenty takes have used up the list; view mode 0 marks an empty place.
    EXPECT_EQ(list.front().ViewMode, 0);
}

TEST(ViewHistory, TakingEmptiesTheLastSlot) {
    THistoryList list;
    // The last place is filled by hand as if the list were full. The push drives "old" off the
    // end, and the take that follows moves the rest forward again, which must leave the last place
    // empty and not bring "old" back.
    list.back() = Entry(1, "old");
    PushHistoryEntry(list, Entry(3, "a"));
    EXPECT_EQ(TakeHistoryEntry(list).ViewMode, 3);
    EXPECT_EQ(list.back().ViewMode, 0);
}

TEST(ViewHistory, RecordsTheTourTheViewWasChosenIn) {
    // The tour stored with the view wins; the second one is used only when the first is empty.
    EXPECT_EQ(HistoryTour(QStringLiteral("wta"), QStringLiteral("atp")), QStringLiteral("wta"));
    EXPECT_EQ(HistoryTour(QString(), QStringLiteral("mxt")), QStringLiteral("mxt"));
}

QStringList Names(const TToolbarLayout& layout) {
    QStringList names;
    for (const TToolPlace& place : layout.Places)
        names << place.Name;
    return names;
}

TEST(ViewToolbar, OrdersTheButtonsOfEachView) {
    const struct {
        int View;
        QStringList Names;
    } cases[] = {
        {1,
         {"BackButton", "ForwButton", "ToolBevel1", "DetailButton", "NoteButton", "FiltersButton",
          "SearchButton", "ToolBevel2", "OtherButton", "TourButton", "HistoryButton", "ToolBevel3",
          "ExcelButton"}},
        {2,
         {"BackButton", "ForwButton", "ToolBevel1", "Player1Button", "Player2Button",
          "HistoryButton", "ToolBevel2", "NoteButton", "TourDetButton", "PrevButton", "QButton",
          "DrawButton", "ToolBevel3", "ExcelButton"}},
        {3,
         {"BackButton", "ForwButton", "ToolBevel1", "Detail2Button", "ToolBevel2", "Player1Button",
          "Player2Button", "TourButton", "ToolBevel3", "ExcelButton"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(ToolbarLayout(c.View)), c.Names) << c.View;
    // A mode without a view gets an empty layout.
    EXPECT_TRUE(ToolbarLayout(0).Places.isEmpty());
}

TEST(ViewToolbar, PlacesButtonsAfterEachOtherAndBesideTheBevels) {
    const TToolbarLayout layout = ToolbarLayout(3);
    // Back 2, Forward 40, bevel at 78 + 2, Detail2 at the bevel's left + 4 ...
    const QList<int> lefts = {2, 40, 80, 84, 124, 128, 166, 204, 244, 248};
    QList<int> got;
    for (const TToolPlace& place : layout.Places)
        got << place.Left;
    EXPECT_EQ(got, lefts);
    // The last button's left edge, its 38 and one more pixel.
    EXPECT_EQ(layout.Width, 248 + 38 + 1);
    EXPECT_EQ(ToolbarLayout(3, 1, 1).Width, layout.Width + 4);
}

TEST(MainGridLayout, SizesColumnsAndLeavesRoomForTheScrollBar) {
    const TMainGridLayout wide = MainGridLayout(1016, 700, 0, 0, true, 25, 1, 100, 18);
    EXPECT_EQ(wide.GridWidth, 979);
    EXPECT_EQ(wide.ColWidths[0], 184); // 200 * 0.3 + 124
    EXPECT_EQ(wide.ColWidths[2], 244);
    EXPECT_EQ(wide.ColWidths[9], 0);
    EXPECT_EQ(wide.GridHeight, 435);
    EXPECT_EQ(wide.IndicatorLeft, 984);
    EXPECT_EQ(wide.BoardLeft, 136);
    EXPECT_EQ(wide.BoardTop, 586);
    // Few rows: no scroll bar, column 2 takes its width; no panel: a wider grid.
    EXPECT_EQ(MainGridLayout(1016, 700, 0, 0, true, 25, 1, 3, 18).ColWidths[2], 261);
    EXPECT_EQ(MainGridLayout(1016, 700, 0, 0, false, 25, 1, 100, 18).GridWidth, 979 + 19);
    EXPECT_EQ(MainGridLayout(1016, 700, 0, 0, true, 25, 2, 100, 18).GridHeight, 435 + 85);
    EXPECT_EQ(MainFormMinWidth(1, 0), 972);
    EXPECT_EQ(MainFormMinHeight(0), 575);
}

TEST(ViewLayout, AtTheWidthForBoardsBesideTheIndicatorPanelTheyStandApart) {
    const struct {
        int Large, Win, BoardWidth, IndicatorWidth;
    } cases[] = {{0, 0, 65, 28}, {1, 0, 80, 28}, {0, 0, 65, 61}, {1, 2, 90, 70}};
    for (const auto& c : cases) {
        // The checks are the same for every case, so the trace names the one that failed.
        SCOPED_TRACE(testing::Message()
                     << c.Large << " " << c.Win << " " << c.BoardWidth << " " << c.IndicatorWidth);
        const int width =
            BoardsBesideIndicatorWidth(c.Large, c.Win, c.BoardWidth, c.IndicatorWidth);
        const auto gap = [&](int w) {
            const TMainGridLayout layout =
                MainGridLayout(w, 700, c.Large, c.Win, true, c.IndicatorWidth, 1, 100, 18);
            // The right edge of the last board: the boards' start, the last offset and one board's
            // width.
            const int boardsRight = layout.BoardLeft + kBoardOffsets.back() + c.BoardWidth;
            return 8 + layout.IndicatorLeft - boardsRight;
        };
        // The returned width has to be the smallest that works: there and one pixel wider the gap
        // is at least 4, and one pixel narrower it is less.
        EXPECT_GE(gap(width), 4);
        EXPECT_GE(gap(width + 1), 4);
        EXPECT_LT(gap(width - 1), 4);
    }
}

TEST(PlayerCard, RankingTexts) {
    const struct {
        // A positive progress gets a plus sign, a negative one keeps its own and 0 has none, while
        // -1000 shows as a question mark. An empty or zero rank gives ">900" and drops the
        // progress, but the best rank in brackets is still added when Best is set.
        const char *Rank, *Progress;
        bool Best;
        const char* Expected;
    } singles[] = {{"57", "3", true, "57 (+3) [12]"}, {"57", "-4", false, "57 (-4)"},
                   {"57", "-1000", false, "57 (?)"},  {"57", "0", false, "57 (0)"},
                   {"", "", true, ">900 [12]"},       {"0", "", false, ">900"}};
    for (const auto& c : singles)
        EXPECT_EQ(SinglesRankText(QString::fromLatin1(c.Rank), QString::fromLatin1(c.Progress),
                                  c.Best, QStringLiteral("12")),
                  QString::fromLatin1(c.Expected))
            << c.Rank << ' ' << c.Progress;
    EXPECT_EQ(DoublesRankText(QStringLiteral("30"), QStringLiteral("2")),
              QStringLiteral("30 (+2)"));
    // With a rank but no progress the question mark appears; without a rank the progress is left
    // out altogether.
    EXPECT_EQ(DoublesRankText(QStringLiteral("30"), QString()), QStringLiteral("30 (?)"));
    EXPECT_EQ(DoublesRankText(QString(), QString()), QStringLiteral(">900"));
}

TEST(PlayerCard, SmallBoardsFollowTheShownSide) {
    // The sets add up to 10, 13 and 13 games, 36 in all. The winner took 19 and the loser 17, and
    // the difference is the other side's games minus the shown side's: -2 for the winner, 2 for
    // the loser. The total does not depend on the side.
    const TSmallBoardValues winner = SmallBoardValues(QStringLiteral("6-4 6-7(5) 7-6(3)"), false);
    EXPECT_TRUE(winner.Shown);
    EXPECT_EQ(winner.TotalGames, 36);
    EXPECT_EQ(winner.Sets, QStringLiteral("2-1"));
    EXPECT_EQ(winner.GamesDiff, -2);
    const TSmallBoardValues loser = SmallBoardValues(QStringLiteral("6-4 6-7(5) 7-6(3)"), true);
    EXPECT_EQ(loser.Sets, QStringLiteral("1-2"));
    EXPECT_EQ(loser.GamesDiff, 2);
    // The boards need a match played to its end. Even "6-3 def.", which has a complete set, hides
    // them, and so does an empty score.
    for (const char* hidden : {"6-1 3-1 ret.", "w/o", "", "6-3 def.", "n/p"})
        EXPECT_FALSE(SmallBoardValues(QString::fromLatin1(hidden), false).Shown) << hidden;
}

TEST(PlayerCard, RecentListOfEachTour) {
    // The number picks the recent list of the tour, so the order atp, wta, mxt has to stay fixed.
    EXPECT_EQ(RecentListIndex(QStringLiteral("atp")), 0);
    EXPECT_EQ(RecentListIndex(QStringLiteral("wta")), 1);
    EXPECT_EQ(RecentListIndex(QStringLiteral("mxt")), 2);
}

} // namespace
