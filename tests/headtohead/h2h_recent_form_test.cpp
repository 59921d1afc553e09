/*
 * Feeds a small set of matches of player 7 through RecentForm under varying options and compares
 * the set scores, game totals, handicaps, favourite record and money balance with figures counted
 * by hand. The helpers that turn a balance, a games line or a histogram into text, rows and widths
 * are checked next. The last test covers the step before all this, in which FormMatchesOf turns
 * career records into the newest-first list that RecentForm takes.
 */
#include "headtohead/h2h_recent_form.h"

#include "headtohead/head_career.h"

#include <gtest/gtest.h>

namespace {

// Player 7's matches, newest first, seen on 1 June 2024.
TFormMatch m(int winner, const char* score, int court, double w, double l, QDate date) {
    // The loser is the other one of players 7 and 8. The score is written from the winner's side
    // and w is the winner's price, also when player 7 lost.
    return {winner, winner == 7 ? 8 : 7, date, court, QString::fromLatin1(score), w, l};
}

// Seen from 1 June the matches are 2, 12, 42, 52, 62, 72 and 402 days old, which decides the
// period cases. A handicap is the opponent's games less player 7's: 6-4 6-4 won gives 8 - 12 = -4.
std::vector<TFormMatch> matches() {
    const QDate d(2024, 5, 30);
    return {
        m(7, "6-4 6-4", 1, 1.5, 2.6, d),                   // favourite win, 20 games, -4
        m(8, "6-3 3-6 6-4", 2, 3.0, 1.4, d.addDays(-10)),  // favourite loss, 28 games, +2 (1-2)
        m(7, "7-6 6-7 6-3", 3, 2.5, 1.5, d.addDays(-40)),  // underdog win, 35 games, -3
        m(8, "6-2 6-1", 1, 1.2, 4.0, d.addDays(-50)),      // underdog loss, 15 games, +9
        m(8, "4-1 ret.", 1, 1.8, 2.0, d.addDays(-60)),     // own retirement, no figures
        m(7, "w/o", 2, 0, 0, d.addDays(-70)),              // opponent's walkover
        m(7, "6-4 6-4 6-4", 1, 1.9, 1.9, d.addDays(-400)), // best of five, equal odds, -6
    };
}

TEST(RecentForm, FiguresOfKnownMatches) {
    TFormOptions o;
    o.Today = QDate(2024, 6, 1);
    o.Period = 1; // the last 10
    const TFormFigures f = RecentForm(matches(), 7, o);
    // 2-0, 2-1, 1-2, 0-2, 3-0 ... ret&w/o, ret&w/o op.
    EXPECT_EQ(f.SetScores, (std::array<int, 12>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(f.Totals, (std::map<int, int>{{15, 1}, {20, 1}, {28, 1}, {30, 1}, {35, 1}}));
    EXPECT_EQ(f.Handicaps, (std::map<int, int>{{-6, 1}, {-4, 1}, {-3, 1}, {2, 1}, {9, 1}}));
    // The default line lies between 20 and 28 games: totals 28, 30 and 35 are over it, 15 and 20
    // under.
    EXPECT_EQ(f.Over, 3);
    EXPECT_EQ(f.Under, 2);
    EXPECT_EQ(f.Equal, 0);
    // A favourite is backed with 100 and an underdog with 50: the win at 1.5 pays 100 x 0.5, the
    // win at 2.5 pays 50 x 1.5, and a loss costs the stake. Equal prices make player 7 neither, so
    // the last match counts in none of the four.
    EXPECT_EQ(f.FavouriteWins, 1);
    EXPECT_EQ(f.FavouriteLosses, 1);
    EXPECT_EQ(f.UnderdogWins, 1);
    EXPECT_EQ(f.UnderdogLosses, 2); // the retirement at 1.8 against 2.0 too
    // +50 - 100 + 75 - 50 - 50
    EXPECT_FLOAT_EQ(f.Balance, -75);
    EXPECT_EQ(FormBalanceText(f.Balance), "-75");
    EXPECT_EQ(FormBalanceSign(f.Balance), -1);
}

TEST(RecentForm, ChoicesLeaveMatchesOut) {
    TFormOptions o;
    o.Today = QDate(2024, 6, 1);
    const struct {
        const char* what;
        std::function<void(TFormOptions&)> set;
        int counted; // matches in the totals
        int retirements;
    } cases[] = {
        {"last 5", [](TFormOptions& x) { x.Period = 0; }, 4, 1},
        {"28 days", [](TFormOptions& x) { x.Period = 5; }, 2, 0},
        {"364 days", [](TFormOptions& x) { x.Period = 6; }, 4, 2},
        {"no hard", [](TFormOptions& x) { x.SkipCourt[1] = true; }, 2, 1},
        {"no I.hard", [](TFormOptions& x) { x.SkipCourt[3] = true; }, 4, 2},
        {"no 3 set", [](TFormOptions& x) { x.SkipBestOfThree = true; }, 1, 2},
        {"no 5 set", [](TFormOptions& x) { x.SkipBestOfFive = true; }, 4, 2},
    };
    // The last 5 include the retirement, which leaves 4 totals. Skipping best-of-three matches
    // still keeps the retirement and the walkover, hence 1 total beside 2 retirements.
    for (const auto& c : cases) {
        TFormOptions x = o;
        c.set(x);
        const TFormFigures f = RecentForm(matches(), 7, x);
        int counted = 0;
        for (const auto& [total, count] : f.Totals)
            counted += count;
        EXPECT_EQ(counted, c.counted) << c.what;
        EXPECT_EQ(f.SetScores[10] + f.SetScores[11], c.retirements) << c.what;
    }
}

TEST(RecentForm, LineBalanceAndHistogramTexts) {
    TFormOptions o;
    // The line is given in tenths: 200 is 20 games, so a 20-game match is neither over nor under.
    o.Line = FormGamesLine(200);
    const TFormFigures f = RecentForm({m(7, "6-4 6-4", 1, 0, 0, QDate(2024, 1, 1))}, 7, o);
    EXPECT_EQ(f.Equal, 1);
    EXPECT_EQ(FormGamesLineText(215, u','), "21,5");
    EXPECT_EQ(FormGamesLineText(220, u','), "22");
    const struct {
        float balance;
        const char* text;
        int sign;
    } balances[] = {
        {0, "", 0}, {0.3f, "+", 1}, {49.6f, "+50", 1}, {-0.4f, "", -1}, {-120.5f, "-121", -1}};
    // The sign follows the unrounded balance, the text the rounded one: 0.3 leaves a bare plus,
    // -0.4 leaves no text yet counts as negative, and the half in -120.5 is rounded away from
    // zero.
    for (const auto& b : balances) {
        EXPECT_EQ(FormBalanceText(b.balance), QString::fromLatin1(b.text)) << b.balance;
        EXPECT_EQ(FormBalanceSign(b.balance), b.sign) << b.balance;
    }
    // Long matches and big handicaps keep their own rows.
    const TFormFigures big =
        RecentForm({m(7, "6-0 6-0 6-0", 1, 0, 0, {}), m(8, "6-4 6-4 6-7 6-7 22-20", 1, 0, 0, {})},
                   7, TFormOptions{});
    // The five-set loss went 46 games to 42, hence the total 88 and the handicap +4.
    EXPECT_EQ(FormHistogramRows(big.Totals), (std::vector<std::pair<int, int>>{{18, 1}, {88, 1}}));
    EXPECT_EQ(FormHistogramRows(big.Handicaps),
              (std::vector<std::pair<int, int>>{{-18, 1}, {4, 1}}));
    EXPECT_EQ(FormHistogramColumnWidth(0, 15, 0), 48);
    EXPECT_EQ(FormHistogramColumnWidth(0, 32, 0), 32);
    EXPECT_EQ(FormHistogramColumnWidth(1, 80, 0), 28);
}

TEST(RecentForm, NoMatchesGivesZeros) {
    const TFormFigures f = RecentForm({}, 7, TFormOptions{});
    EXPECT_EQ(f.SetScores, (std::array<int, 12>{}));
    EXPECT_TRUE(f.Totals.empty());
    EXPECT_EQ(FormBalanceText(f.Balance), "");
}

} // namespace

namespace {

TEST(RecentForm, CareerMatchesNewestFirstWithTheWinnersPrice) {
    std::vector<THeadCareerMatch> career(3);
    career[0].Match.MatchDate = QDate(2024, 1, 2); // oldest
    career[0].Odds1K1 = 1.5;
    career[0].Odds1K2 = 2.5;
    career[1].Match.TourDate = QDate(2024, 1, 8); // no match date: the tournament's
    career[1].Odds1K1 = 1.2;
    career[1].Odds2K1 = 3.1; // stored reversed: k1 is the loser's
    career[1].Odds2K2 = 1.3;
    career[1].HasReversed = true;
    career[2].Match.MatchDate = QDate(2024, 1, 20);
    career[2].Match.Score = "6-0 6-0";
    career[2].Match.Surface = 2;
    const std::vector<TFormMatch> form = FormMatchesOf(career);
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0].Date, QDate(2024, 1, 20));
    EXPECT_EQ(form[0].CourtId, 2);
    EXPECT_EQ(form[1].Date, QDate(2024, 1, 8));
    // The reversed prices win over the first pair, so the winner gets 1.3 and not the 1.2 of
    // Odds1K1.
    EXPECT_DOUBLE_EQ(form[1].WinnerOdds, 1.3);
    EXPECT_DOUBLE_EQ(form[1].LoserOdds, 3.1);
    EXPECT_DOUBLE_EQ(form[2].WinnerOdds, 1.5);
    EXPECT_EQ(FormMatchesOf(std::vector<THeadCareerMatch>(150)).size(), 100u);
}

} // namespace
