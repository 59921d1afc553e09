// The head-to-head window's plain logic: a player's career from his matches
// (list rows with prices either way round, score figures, retirements,
// titles, Grand Slam cells, streaks, seasons), the tournament of the current
// draws a pair is taken to play, and the match grids' colours and hints.

#include "core/color_settings.h"
#include "headtohead/head_career.h"
#include "headtohead/head_event.h"
#include "headtohead/head_grid_look.h"
#include "headtohead/head_profile.h"

#include <gtest/gtest.h>

namespace {

// Two distinct ids: match() puts P on the winner's or the loser's side, and the tests here pass P
// to BuildHeadCareer as the player whose career is built. All opponents share O.
constexpr int P = 7; // the player
constexpr int O = 9; // his opponents

// Builds one match won or lost by P. The score is written from the winner's side whoever that is,
// so a lost "6-4 6-4" means P won eight games. The tournament date is 1 March of the year; the
// match's own date and all prices keep their defaults unless a test sets them.
THeadCareerMatch match(int year, bool won, const char* result, const char* tour = "Open X",
                       int round = 4, int court = 1, int rank = 2) {
    THeadCareerMatch priced;
    TCareerMatch& m = priced.Match;
    m.WinnerName = won ? QStringLiteral("Ann Lee") : QStringLiteral("Bo Kim");
    m.LoserName = won ? QStringLiteral("Bo Kim") : QStringLiteral("Ann Lee");
    m.WinnerId = won ? P : O;
    m.LoserId = won ? O : P;
    m.TourName = QString::fromLatin1(tour);
    m.TourDate = QDate(year, 3, 1);
    m.Category = rank;
    m.Round = round;
    // Round 12 is the one round named "Final"; any other number, such as 5 or 10, reads "First".
    // The Grand Slam cells show this text, so the expectations below depend on it.
    m.RoundName = round == 12 ? QStringLiteral("Final") : QStringLiteral("First");
    m.Surface = court;
    // The name stays "Hard" whatever court is passed, so a test of BySurface shows that the counts
    // follow the number and not the name.
    m.SurfaceName = QStringLiteral("Hard");
    m.Score = QString::fromLatin1(result);
    return priced;
}

// Columns 5, 7, 8 and 9 hold the score, the sets, the game difference and the total of games. Sets
// and difference are turned to the player's side, while the score keeps the winner's.
TEST(HeadCareer, ListRowsCarryScoreFiguresFromThePlayersSide) {
    // The difference is the opponent's games less the player's. A won 6-4 6-4 gives 8 - 12 = -4 of
    // 20 games. In the lost 6-4 3-6 7-5 the winner has 16 games and the player 15, so 1 of 31.
    // With 7-6(5) both have 16, so 0 of 32: the tie-break points in brackets do not count. An
    // unfinished or unplayed match leaves all three figures empty.
    const struct {
        bool Won;
        const char* Result;
        const char* Sets;
        const char* Difference;
        const char* Total;
    } cases[] = {
        {true, "6-4 6-4", "2-0", "-4", "20"},
        {false, "6-4 6-4", "0-2", "4", "20"},
        {false, "6-4 3-6 7-5", "1-2", "1", "31"},
        {false, "6-4 3-6 7-6(5)", "1-2", "0", "32"},
        {true, "6-4 2-1 ret.", "", "", ""},
        {true, "w/o", "", "", ""},
        {true, "", "", "", ""},
        {true, "6-4 RET", "", "", ""}, // malformed: listed as it stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        // The arguments after the matches are the player's id, whether the lists are for doubles
        // teams, and the current year, fixed here so that the result does not depend on the day of
        // the run.
        const THeadCareer career = BuildHeadCareer({match(2020, c.Won, c.Result)}, P, false, 2024);
        // Asserted rather than expected, because the next lines index into the row and would read
        // past the end of an empty list.
        ASSERT_EQ(career.ListRows.size(), 1u);
        const QStringList& row = career.ListRows[0];
        ASSERT_EQ(row.size(), 12);
        EXPECT_EQ(row[5], QLatin1String(c.Result));
        EXPECT_EQ(row[7], QLatin1String(c.Sets));
        EXPECT_EQ(row[8], QLatin1String(c.Difference));
        EXPECT_EQ(row[9], QLatin1String(c.Total));
    }
}

// Columns 10 and 11 show the winner's price and then the loser's. In the second pair of prices the
// players stand the other way round, so its K2 belongs to the winner: 2.62 and 1.5 come out as
// "1,5" and "2,62". A zero price becomes an empty cell, and the decimal sign is a comma.
TEST(HeadCareer, PricesComeFromEitherStoredOrderWithTheReversedRowFirst) {
    const struct {
        double O1K1, O1K2, O2K1, O2K2;
        bool Reversed;
        const char* Winner;
        const char* Loser;
    } cases[] = {
        {1.5, 2.62, 0, 0, false, "1,5", "2,62"},    // stored in the match's order
        {0, 0, 2.62, 1.5, true, "1,5", "2,62"},     // stored reversed
        {1.4, 3.0, 2.8, 1.45, true, "1,45", "2,8"}, // both: the reversed row wins
        {0, 0, 0, 0, false, "", ""},                // none, or the other bookmaker's only
    };
    for (const auto& c : cases) {
        THeadCareerMatch m = match(2021, true, "6-1 6-1");
        m.Odds1K1 = c.O1K1;
        m.Odds1K2 = c.O1K2;
        m.Odds2K1 = c.O2K1;
        m.Odds2K2 = c.O2K2;
        // Set in step with the second pair of prices: in each case it is true exactly when O2K1
        // and O2K2 are filled.
        m.HasReversed = c.Reversed;
        const THeadCareer career = BuildHeadCareer({m}, P, false, 2024);
        EXPECT_EQ(career.ListRows[0][10], QLatin1String(c.Winner));
        EXPECT_EQ(career.ListRows[0][11], QLatin1String(c.Loser));
    }
}

TEST(HeadCareer, NewestFirstWithDateMarkerAndTheListCapped) {
    std::vector<THeadCareerMatch> matches;
    // Five matches a year from 1990 to 2015, handed over oldest first. The number must stay above
    // kCareerListRows, or the cap would not come into play.
    for (int i = 0; i < 130; ++i)
        matches.push_back(match(1990 + i / 5, i % 3 != 0, "6-3 6-3"));
    // The last match alone gets a date of its own, four days after its tournament's 1 March. The
    // first list row must show this date, while the row below falls back on the tournament's.
    matches.back().Match.MatchDate = QDate(2015, 3, 5);
    matches.back().Match.Category = 4;
    const THeadCareer career = BuildHeadCareer(matches, P, false, 2024);
    ASSERT_EQ(career.ListRows.size(), size_t(kCareerListRows));
    // The newest match first: its own date, then the category digit.
    EXPECT_EQ(career.ListRows[0][2], QStringLiteral("05.03.20154"));
    EXPECT_EQ(career.ListRows[1][2], QStringLiteral("01.03.20152"));
    // The counts cover every match, not only the listed ones.
    int wins = 0, losses = 0;
    // One index walks both vectors, so wins and losses must have the same number of season slots.
    for (size_t i = 0; i < career.YearWins.size(); ++i) {
        wins += career.YearWins[i];
        losses += career.YearLosses[i];
    }
    EXPECT_EQ(wins + losses, 130);
    // The first five matches, i from 0 to 4, fall in 1990 because i / 5 is 0 for them.
    EXPECT_EQ(
        career.YearWins[size_t(SeasonSlot(1990))] + career.YearLosses[size_t(SeasonSlot(1990))], 5);
    EXPECT_EQ(career.BySurface[0], 130);
}

// All these matches bear the same date, so the order of the rows comes from the input alone: the
// last loss given stands in row 0 and the first in row 4. The rows are the match list's first
// seven columns, without figures and prices.
TEST(HeadCareer, RetirementListHoldsEveryLossByRetirementWalkoverOrDefault) {
    std::vector<THeadCareerMatch> matches;
    for (const char* r : {"6-1 ret.", "w/o", "3-1 def.", "2-0 ret.", "6-4 1-0 ret."})
        matches.push_back(match(2019, false, r));
    matches.push_back(match(2019, true, "5-2 ret.")); // won that way: not listed
    matches.push_back(match(2019, false, "6-4 6-4"));
    const THeadCareer career = BuildHeadCareer(matches, P, false, 2024);
    ASSERT_EQ(career.RetirementRows.size(), 5u);
    EXPECT_EQ(career.RetirementRows[0].size(), 7);
    EXPECT_EQ(career.RetirementRows[0][5], QStringLiteral("6-4 1-0 ret."));
    EXPECT_EQ(career.RetirementRows[4][5], QStringLiteral("6-1 ret."));
}

TEST(HeadCareer, GrandSlamCellsTitlesAndSeasonsBeforeTheFirst) {
    // Grand Slam cells are asked for by year and event: 0 Australian, 1 French, 2 Wimbledon, 3
    // U.S. Open. A won final gives "WON", a lost one the round's name, and an event without a
    // match "-".
    const std::vector<THeadCareerMatch> matches = {
        // Oldest first, as the query gives them.
        match(1983, true, "6-1 6-1", "Wimbledon", 12, 5, 4),           // counts for 1986
        match(2010, true, "6-1 6-1", "Australian Open Qualifying", 1), // earlier round
        match(2010, true, "6-1 6-1", "Australian Open - Men", 5),      // later: kept
        match(2010, false, "6-1 6-1", "French Open - Men", 12, 2, 4),  // lost final
        match(2010, true, "6-1 6-1", "U.S. Open - Men", 12, 1, 4),     // won final
        match(2011, true, "6-1 6-1", "Australian Open Qualifying", 1), // qualifying only
        match(2011, true, "6-1 6-1", "Wimbledon Qualifying", 3),       // not the event
        match(2012, true, "6-1 6-1", "Davis Cup", 12, 1, 5),           // no title
        match(2012, true, "6-1 6-1", "Open X", 12, 6, 2),              // acrylic title
    };
    const THeadCareer career = BuildHeadCareer(matches, P, false, 2024);
    const TGrandSlamResults& slams = career.GrandSlams;
    EXPECT_EQ(slams.Cell(2010, 0), QStringLiteral("First"));
    EXPECT_EQ(slams.Cell(2010, 1), QStringLiteral("Final"));
    EXPECT_EQ(slams.Cell(2010, 2), QStringLiteral("-"));
    EXPECT_EQ(slams.Cell(2010, 3), QStringLiteral("WON"));
    // Qualifying is treated differently by event: the Australian qualifying match fills its cell,
    // while "Wimbledon Qualifying" in the same year leaves the Wimbledon cell at "-".
    EXPECT_EQ(slams.Cell(2011, 0), QStringLiteral("First"));
    EXPECT_EQ(slams.Cell(2011, 2), QStringLiteral("-"));
    // Slot 0 stands for 1986, and the 1983 final is moved there both in the Grand Slam cell and in
    // the season's wins.
    EXPECT_EQ(slams.Cell(1986, 2), QStringLiteral("WON"));
    EXPECT_EQ(career.YearWins[0], 1);
    // Titles newest first, the category digit after the name; team finals are none.
    ASSERT_EQ(career.TitleRows.size(), 3u);
    EXPECT_EQ(career.TitleRows[0][0], QStringLiteral("Open X2"));
    EXPECT_EQ(career.TitleRows[1][0], QStringLiteral("U.S. Open - Men4"));
    // The title keeps its true date, although the same match is counted in the season of 1986.
    EXPECT_EQ(career.TitleRows[2][1], QStringLiteral("01.03.1983"));
    // Acrylic counts in the list but in no pie slice.
    EXPECT_EQ(career.BySurface[0] + career.BySurface[1] + career.BySurface[4], 8);
}

// The longest runs are looked for in the whole career, the current one at its newest end. In
// "wllwlll" the losing runs are 2 and 3 long, so the longest is 3 and the current text "3 lose".
// No matches give zeros and an empty text.
TEST(HeadCareer, StreaksAndTheCurrentRun) {
    const struct {
        const char* Results; // oldest first: w won, l lost
        int LongestWin, LongestLoss;
        const char* Current;
    } cases[] = {
        {"wwwllw", 3, 2, "1 win"},
        {"wllwlll", 1, 3, "3 lose"},
        {"wwww", 4, 0, "4 win"},
        {"ll", 0, 2, "2 lose"},
        {"", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Results);
        std::vector<THeadCareerMatch> matches;
        for (const char* r = c.Results; *r; ++r)
            matches.push_back(match(2020, *r == 'w', "w/o")); // every match counts
        const THeadCareer career = BuildHeadCareer(matches, P, false, 2024);
        EXPECT_EQ(career.LongestWin, c.LongestWin);
        EXPECT_EQ(career.LongestLoss, c.LongestLoss);
        EXPECT_EQ(career.CurrentStreak, QLatin1String(c.Current));
    }
}

TEST(HeadCareer, GrandSlamCellsKnowEveryNameOfTheEvents) {
    const THeadCareer career =
        BuildHeadCareer({match(2019, true, "6-1 6-1", "Roland Garros", 12, 2, 4),
                         match(2019, false, "6-1 6-1", "US Open", 10, 1, 4),
                         match(2020, true, "6-1 6-1", "Roland Garros - Paris", 5, 2, 4),
                         match(2020, true, "6-1 6-1", "US Open - New York", 12, 1, 4)},
                        P, false, 2024);
    EXPECT_EQ(career.GrandSlams.Cell(2019, 1), QStringLiteral("WON"));
    // The lost match was in round 10, which match() names "First", so the cell shows that and not
    // "Final".
    EXPECT_EQ(career.GrandSlams.Cell(2019, 3), QStringLiteral("First"));
    EXPECT_EQ(career.GrandSlams.Cell(2020, 1), QStringLiteral("First"));
    EXPECT_EQ(career.GrandSlams.Cell(2020, 3), QStringLiteral("WON"));
    // The finals won in 2019 and 2020 are titles under these names too; the other two matches add
    // none.
    ASSERT_EQ(career.TitleRows.size(), 2u);
}

// The current year sets the least number of slots, and a later match extends both vectors up to
// its own season. Without that growth the loss of 2031 would be written past the end.
TEST(HeadCareer, SeasonsRunToTheCurrentYearAndGrowForLaterOnes) {
    const THeadCareer career = BuildHeadCareer(
        {match(2024, true, "6-0 6-0"), match(2031, false, "6-0 6-0")}, P, false, 2024);
    EXPECT_EQ(career.YearWins.size(), size_t(SeasonSlot(2031) + 1));
    EXPECT_EQ(career.YearWins[size_t(SeasonSlot(2024))], 1);
    EXPECT_EQ(career.YearLosses[size_t(SeasonSlot(2031))], 1);
    // One slot a year from 1986 to 2024, both included: 2024 - 1986 + 1 = 39.
    EXPECT_EQ(SeasonSlotCount(2024), 39);
}

// The third argument of BuildHeadCareer is true here, which makes the list shorten the names: each
// given name becomes an initial, so "Ann Marie Lee" turns into "A. M. Lee", and the slash between
// partners stays.
TEST(HeadCareer, DoublesListShortNamesAndKnowTheEventsNames) {
    THeadCareerMatch m = match(2020, true, "6-4 6-4", "Wimbledon");
    m.Match.WinnerName = QStringLiteral("Ann Marie Lee/Bo Kim");
    m.Match.LoserName = QStringLiteral("Cy Dow/Ed Fox");
    const THeadCareer career = BuildHeadCareer({m}, P, true, 2024);
    // A team's Grand Slam cells know the event's bare name too.
    EXPECT_EQ(career.GrandSlams.Cell(2020, 2), QStringLiteral("First"));
    EXPECT_EQ(career.ListRows[0][0], QStringLiteral("A. M. Lee/B. Kim"));
    EXPECT_EQ(career.ListRows[0][1], QStringLiteral("C. Dow/E. Fox"));
}

// A tournament common to both lists wins. If just one player has entries, his first is taken: {4,
// 5} against nothing gives 4. If both have entries and share none, the answer is 0. A list of
// three is treated as empty, so {1, 2, 3} against {6} gives 6.
TEST(HeadEvent, TournamentOfTheCurrentDraws) {
    const struct {
        QList<int> First, Second;
        int Chosen;
    } cases[] = {
        {{5}, {5}, 5},       // both in the same
        {{4, 5}, {5}, 5},    // player 1's second
        {{4, 5}, {6}, 0},    // each elsewhere
        {{4}, {}, 4},        // only player 1
        {{}, {6}, 6},        // only player 2
        {{4, 5}, {}, 4},     // player 1's first
        {{1, 2, 3}, {6}, 6}, // three count as none
        {{1, 2, 3}, {4, 5, 6}, 0},
        {{}, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseEventTournament(c.First, c.Second), c.Chosen);
}

TEST(HeadGrids, CellColoursByContent) {
    // The four colours are set to values of their own, so that a mix-up of win, loss and either
    // side shows as a wrong number.
    TColorSettings colors = DefaultColorSettings();
    colors.WinCol = 0x00FF00;
    colors.LoseCol = 0x0000FF;
    colors.Pla1Col = 0x111111;
    colors.Pla2Col = 0x222222;
    // The columns are 0 winner, 1 loser, 2 date, 3 round and 4 surface. The Subject flag colours a
    // name in the first two columns alone: in column 3 the same name stays white. The digit behind
    // a date is cut off in any case, but 9 has no colour, so that cell stays white.
    const struct {
        const char* Text;
        int Col;
        bool Subject; // the cell of the list's own player, by the row's ids
        int Background;
        const char* Drawn;
    } cases[] = {
        {"Final", 3, false, colors.FCol, "Final"},
        {"Bronze", 3, false, colors.BronzeCol, "Bronze"},
        {"Pre-q", 3, false, 0xFFFFFF, "Pre-q"},
        {"Clay", 4, false, colors.ClayCol, "Clay"},
        {"Ann Lee", 0, true, colors.WinCol, "Ann Lee"},
        {"Ann Lee", 1, true, colors.LoseCol, "Ann Lee"},
        {"Ann Lee", 3, true, 0xFFFFFF, "Ann Lee"},
        // Another list's player, or a namesake: the name paints nothing.
        {"Ann Lee", 0, false, 0xFFFFFF, "Ann Lee"},
        {"01.02.20204", 2, false, colors.Rang4Col, "01.02.2020"},
        {"01.02.20209", 2, false, 0xFFFFFF, "01.02.2020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TGridCellLook look =
            HeadListCellLook(QLatin1String(c.Text), c.Col, c.Subject, colors);
        EXPECT_EQ(look.Background, c.Background);
        EXPECT_EQ(look.Text, QLatin1String(c.Drawn));
    }
    // The pair's list: each name cell by its side, whatever name it holds.
    const QString bo = QStringLiteral("Bo Kim");
    // The third argument is the side: 1 and 2 take the player's colour, 0 takes none. Column 4
    // holds no name, so there the side has no effect.
    EXPECT_EQ(PairListCellLook(bo, 1, 2, colors).Background, colors.Pla2Col);
    EXPECT_EQ(PairListCellLook(bo, 0, 1, colors).Background, colors.Pla1Col);
    EXPECT_EQ(PairListCellLook(bo, 0, 0, colors).Background, 0xFFFFFF);
    EXPECT_EQ(PairListCellLook(bo, 4, 2, colors).Background, 0xFFFFFF);
    // A "t" behind the date works like the category digit: it picks the grey background and is
    // dropped from the drawn text.
    const TGridCellLook undated = PairListCellLook(QStringLiteral("03.03.2020t"), 3, 0, colors);
    EXPECT_EQ(undated.Background, 0xDCDCDC);
    EXPECT_EQ(undated.Text, QStringLiteral("03.03.2020"));
}

TEST(HeadGrids, Hints) {
    const QString score = QStringLiteral("6-4 6-4");
    const QString tour = QStringLiteral("Open X");
    // Without a country and rank text, even a name cell gets the score and tournament as its hint;
    // with that text the name and the text replace them.
    EXPECT_EQ(HeadListHint(score, tour, QStringLiteral("Ann Lee"), 0, false, {}, {}),
              QStringLiteral("6-4 6-4  (Open X)"));
    EXPECT_EQ(HeadListHint(score, tour, QStringLiteral("Ann Lee"), 0, false, {},
                           QStringLiteral("USA, Rank 03.03.2020: 12")),
              QStringLiteral("Ann Lee, USA, Rank 03.03.2020: 12"));
    // An empty score gives no hint at all, although a rank text is at hand.
    EXPECT_EQ(HeadListHint({}, tour, QStringLiteral("Ann Lee"), 0, false, {}, QStringLiteral("12")),
              QString());
    // For a doubles list the cell holds the short name, and the hint is the team's full name
    // passed in.
    EXPECT_EQ(HeadListHint(score, tour, QStringLiteral("A. Lee/B. Kim"), 1, true,
                           QStringLiteral("Ann Lee/Bo Kim"), {}),
              QStringLiteral("Ann Lee/Bo Kim"));
    // The pair's list: a text that fits is not hinted; a clipped one is, without its marker.
    EXPECT_FALSE(PairListHint(QStringLiteral("Open X2"), 2, false, {}, {}, 40, 100).Show);
    // The last two numbers are the width of the text and of the cell: 40 in 100 fits, 140 in 100
    // is clipped. The category digit is taken off the hint as it is off the cell.
    const TPairHint clipped = PairListHint(QStringLiteral("Open X2"), 2, false, {}, {}, 140, 100);
    EXPECT_TRUE(clipped.Show);
    EXPECT_EQ(clipped.Text, QStringLiteral("Open X"));
}

TEST(HeadProfile, TeamMemberTexts) {
    // Fields left unset stand for unknown values, which show as ">900" for a rank and "N/A" for
    // prize and points. The two members' texts are joined by a slash, the first member's first.
    THeadProfileRow first, second;
    first.DoublesRank = 12;
    first.DoublesPoints = 1500;
    second.Prize = 3400;
    EXPECT_EQ(MemberTexts(first, second, QStringLiteral("wta")).Rank, QStringLiteral("12/>900"));
    EXPECT_EQ(MemberTexts(first, second, QStringLiteral("wta")).Prize,
              QStringLiteral("N/A/$3 400"));
    // For "wta" the stored points are divided by 100, so 1500 reads 15; for "atp" they are shown
    // as stored.
    EXPECT_EQ(MemberTexts(first, second, QStringLiteral("wta")).Points, QStringLiteral("15/N/A"));
    EXPECT_EQ(MemberTexts(first, second, QStringLiteral("atp")).Points, QStringLiteral("1500/N/A"));
    std::array<bool, 30> flags{};
    flags[1] = flags[4] = true;
    std::array<QString, 30> names;
    for (int i = 0; i < 30; ++i)
        names[size_t(i)] = QStringLiteral("C%1").arg(i);
    // Flags and names share a zero-based index, and each line ends in a line break, the last one
    // too.
    EXPECT_EQ(CategoryLines(flags, names), QStringLiteral("C1\nC4\n"));
}

} // namespace
