/*
 * Turns a list of matches between two players into table rows, win, set and game sums, and a
 * histogram of total games. SummarizeH2H takes the list and the id of player 1 and reports each
 * figure from that player's side, whoever won. H2HChartBars works on the same list but counts only
 * matches that fit the chosen format. Retirements and unreadable scores go through both, because
 * they are treated differently in each.
 */
#include "headtohead/h2h_summary.h"

#include <gtest/gtest.h>

namespace {

// The score is written from the winner's side. An empty date makes the summary fall back on
// TourDate, and TourRank ends up behind the tournament name as in Open3.
THeadPairMatch match(int winner, const QString& score, const QString& date = "01.02.2024") {
    THeadPairMatch m;
    m.WinnerId = winner;
    m.LoserId = winner == 1 ? 2 : 1;
    m.WinnerName = winner == 1 ? "Ana" : "Bea";
    m.LoserName = winner == 1 ? "Bea" : "Ana";
    m.TourRank = 3;
    m.TourName = "Open";
    m.MatchDate = date;
    m.TourDate = "29.01.2024";
    m.RoundName = "First";
    m.CourtName = "Hard";
    m.Result = score;
    return m;
}

TEST(H2HSummary, TableAndBoardsFromPlayerOnesSide) {
    const std::vector<THeadPairMatch> matches = {
        match(2, "6-4 3-6 6-3"),         // player 1 lost 4-6 6-3 3-6
        match(1, "6-4 3-6 6-3", ""),     // the same score won, without a match date
        match(1, "6-3 2-1 ret."),        // a retirement: sets and games up to it
        match(2, "6-4 6-4 3-6 4-6 7-5"), // best of five, 3-2
        match(1, "6-x"),                 // unreadable: shown as stored
    };
    const TH2HSummary s = SummarizeH2H(matches, 1);
    ASSERT_EQ(s.Rows.size(), 5u);
    // The g marks a match's own date, a t the tournament's. From player 1's side the score is 13
    // games to 15, so the handicap is 15 - 13 = 2 and the total 28.
    EXPECT_EQ(s.Rows[0], (QStringList{"Bea", "Ana", "Open3", "01.02.2024g", "First", "Hard",
                                      "6-4 3-6 6-3", "1-2", "2", "28"}));
    EXPECT_EQ(s.Rows[1].mid(3, 1), QStringList{"29.01.2024t"});
    EXPECT_EQ(s.Rows[1].mid(7), (QStringList{"2-1", "-2", "28"}));
    // A retirement shows no set score, handicap or total, though its sets and games still enter
    // the sums below.
    EXPECT_EQ(s.Rows[2].mid(7), (QStringList{"", "", ""}));
    EXPECT_EQ(s.Rows[4][6], "6-x");
    // The winner's id alone decides, so the retirement and the unreadable score are wins for
    // player 1.
    EXPECT_EQ(s.Wins, (std::array<int, 2>{3, 2}));
    // Sets: 1 + 2 + 2 (6-3 and the unfinished 2-1) + 2 for player 1, 2 + 1 + 0 + 3
    // for player 2.
    EXPECT_EQ(s.Sets, (std::array<int, 2>{7, 6}));
    // Games: 13 + 15 + 8 + 25 and 15 + 13 + 4 + 26.
    EXPECT_EQ(s.Games, (std::array<int, 2>{61, 58}));
    // Index 1 stands for 2-1 and index 4 for 3-2. The retirement, two sets to none when it
    // stopped, is not added to the 2-0 at index 0.
    EXPECT_EQ(s.SetScoreWins[0], (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(s.SetScoreWins[1], (std::array<int, 5>{0, 1, 0, 0, 1}));
}

TEST(H2HSummary, DoublesTeamsGetShortPairNames) {
    THeadPairMatch m = match(1, "6-4 6-4");
    m.WinnerName = "Ana Maria Alpha/Bea Beta";
    m.LoserName = "Solo";
    const TH2HSummary s = SummarizeH2H({m}, 1, true);
    EXPECT_EQ(s.Rows[0][0], "A. M. Alpha/B. Beta");
    EXPECT_EQ(s.Rows[0][1], "Solo");
}

TEST(H2HSummary, EmptyListAndColumnWidths) {
    const TH2HSummary s = SummarizeH2H({}, 1);
    EXPECT_TRUE(s.Rows.empty());
    EXPECT_EQ(s.Wins, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(H2HTableColumnWidth(2, 7, 0), H2HTableColumnWidth(2, 8, 0) + 16);
    EXPECT_EQ(H2HTableColumnWidth(6, 8, 1), 176);
}

TEST(H2HChart, EveryTotalFallsInOneBar) {
    const struct {
        bool bestOfThree;
        const char* score;
        int bar; // -1: left out
    } cases[] = {
        {true, "6-0 6-0", 0},      {true, "6-4 6-2", 2},      {true, "7-6 6-4", 4},
        {true, "6-7 7-6 7-6", 9},  {true, "6-4 3-6 6-4", 7},  {true, "6-3 2-1 ret.", -1},
        {true, "6-4 6-4 6-4", -1}, {false, "6-4 6-4 7-6", 3}, {false, "6-4 6-4 7-5", 3},
        {false, "6-4 7-6 7-6", 5}, {false, "6-0 6-0 6-0", 0}, {false, "7-6 6-7 7-6 6-7 9-7", 9},
        {false, "6-4 6-4", -1},    {true, "6-", -1},
    };
    // Between the open ends a bar spans two totals. Best of three starts below 16, so 18 games
    // fall in bar 2; best of five starts below 28, so 33 fall in bar 3. A score that does not
    // complete the chosen format is left out.
    for (const auto& c : cases) {
        const auto bars = H2HChartBars({match(1, c.score)}, c.bestOfThree);
        // The total catches a match counted twice, and hit tells which bar took it.
        int total = 0, hit = -1;
        for (int i = 0; i < H2HChartBarCount; ++i) {
            total += bars[size_t(i)].Count;
            if (bars[size_t(i)].Count)
                hit = i;
        }
        EXPECT_EQ(total, c.bar < 0 ? 0 : 1) << c.score;
        EXPECT_EQ(hit, c.bar) << c.score;
    }
    const auto three = H2HChartBars({}, true);
    const auto five = H2HChartBars({}, false);
    EXPECT_EQ(three[0].Label, "<16");
    EXPECT_EQ(three[8].Label, "30-31");
    EXPECT_EQ(three[9].Label, ">31");
    EXPECT_EQ(five[4].Label, "34-35");
    EXPECT_EQ(five[9].Label, ">43");
    EXPECT_EQ(five[0].Color, 0x0000FF);
}

} // namespace
