/*
 * Checks the match prediction in its three stages: ReadPredictionInputs turns a request into
 * records, ComputePrediction turns those into a chance, and PredictionGridCells turns both into
 * text. The PredictionDb tests run on the fixture's seeded matches, while the PredictionModel
 * tests build their inputs by hand and need no database. A test passes the same parameters to
 * every stage it runs, because they steer the reading as well as the arithmetic. The expected
 * figures are worked out from the seeded matches, so changing one match there can move figures in
 * several tests here.
 */
#include "tests/prediction/prediction_fixture.h"

#include <functional>

namespace {

// Column 0 of a grid row holds its label, so the two players' figures are columns 1 and 2. The row
// is not range-checked.
QString cells(const TPredictGridCells& g, int row) {
    return g[size_t(row)][1] + " | " + g[size_t(row)][2];
}

// Renders the grid with stand-alone texts: each text entry becomes "E" and its number, so a label
// test shows which entries were used and in what order, whatever the interface language. The fixed
// decimal point keeps the figures independent of the locale.
TPredictGridCells gridOf(const TPredictionInputs& in, const TPredictionResult& r,
                         const TPredictParams& p) {
    TPredictGridTexts texts;
    texts.Text = [](int entry) { return QStringLiteral("E%1").arg(entry); };
    texts.Names = {QStringLiteral("Ana Alpha"), QStringLiteral("Bea Beta")};
    texts.CourtName = QStringLiteral("Hard");
    texts.DecimalSeparator = u'.';
    return PredictionGridCells(in, r, p, texts);
}

} // namespace

TEST_F(PredictionDb, RecordsCountEveryPeriodLevelAndCourtByPlayerId) {
    TPredictParams p = neutral();
    const TPredictionInputs in = ReadPredictionInputs(db, request(), p);
    const QStringList allCourts = {in.AllCourts[0][0].Text(), in.AllCourts[1][0].Text(),
                                   in.AllCourts[2][0].Text(), in.AllCourts[0][1].Text(),
                                   in.AllCourts[1][1].Text(), in.AllCourts[2][1].Text()};
    // Records are indexed by period, then player, and the brackets hold the lower-level part of
    // the total. Player 1 in period 1 won m1, m3, m7 and m8 and lost m4 at a category 1 event,
    // hence 4-1 (0-1); m6 at category 0 is left out.
    EXPECT_EQ(allCourts, QStringList({"4-1 (0-1)", "0-1 (0-0)", "0-0 (0-0)", "0-3 (0-0)",
                                      "1-0 (0-0)", "1-0 (0-0)"}));
    const QStringList onCourt = {in.OnCourt[0][0].Text(), in.OnCourt[1][0].Text(),
                                 in.OnCourt[2][0].Text(), in.OnCourt[0][1].Text(),
                                 in.OnCourt[1][1].Text(), in.OnCourt[2][1].Text()};
    // The clay events drop out here: player 1 loses the m4 defeat from period 1, and player 2
    // loses the m5 win, which leaves his period 3 empty.
    EXPECT_EQ(onCourt, QStringList({"4-0 (0-0)", "0-1 (0-0)", "0-0 (0-0)", "0-3 (0-0)", "1-0 (0-0)",
                                    "0-0 (0-0)"}));
    EXPECT_EQ(in.EventCountry, "ESP");
    EXPECT_EQ(in.Players[0].Age, 29);
    EXPECT_EQ(in.Players[1].Age, 26);
    // Each player's record against the other's compatriots. Player 1 beat French players in m1, m3
    // and m8 and lost m2 and m6, so the category 0 walkover counts here although the period
    // records skip it.
    EXPECT_EQ(in.CompatriotWins, (std::array<int, 2>{3, 1}));
    EXPECT_EQ(in.CompatriotLosses, (std::array<int, 2>{2, 3}));
    EXPECT_EQ(in.RecentGames, (std::array<int, 2>{0, 5})); // "4-1 ret." counts 5 games
    // The 45 days of kotk reach back to mid-April 2024. Player 2's retirement in m10 falls inside
    // them, player 1's in m4 in February does not.
    EXPECT_EQ(in.RetirementLosses, (std::array<int, 2>{0, 1}));
    ASSERT_TRUE(in.Editions);
    EXPECT_EQ((*in.Editions)[0].size(), 2u);
    EXPECT_EQ((*in.Editions)[0][0].RoundId, RoundSecond); // newest first

    // With category 0 counted as a lower level, the walkover at the futures joins in.
    p.log1 = true;
    const TPredictionInputs withFutures = ReadPredictionInputs(db, request(), p);
    EXPECT_EQ(withFutures.AllCourts[0][0].Text(), "4-2 (0-2)");
}

TEST_F(PredictionDb, PeriodsOverlapWhenPeriodTwoStartsLater) {
    TPredictParams p = neutral();
    p.k1time = 365;
    p.k2time = 100; // date 2 after date 1: period 2 is empty, 1 and 3 overlap
    // 100 days before 1 June 2024 is 22.02.2024, so m4, m7 and m8 fall into both period 1 and
    // period 3.
    const TPlayerRecords r = ReadPlayerRecords(db, "atp", 1, 1, QDate(2024, 6, 1), p);
    EXPECT_EQ(r.AllCourts[0].Text(), "4-1 (0-1)");
    EXPECT_EQ(r.AllCourts[1].Text(), "0-0 (0-0)");
    EXPECT_EQ(r.AllCourts[2].Text(), "2-2 (0-1)"); // before 22.02.2024: T11, T12, T21
}

// Each correction alone, then all of them, on the fixture's players 1 and 2 on
// hard courts. With neutral weights the all-court ratios are 7/8, 0 and 0 and the
// court ratios 1, 0 and 0.5, so the base chance is 0.875 / 3.
TEST_F(PredictionDb, EveryCorrectionMovesTheChanceByItsHandComputedAmount) {
    // A period's ratio is player 1's wins plus player 2's losses over all their matches: (4 + 3) /
    // 8 in period 1. The three ratios are then averaged with equal weights.
    const float base = 0.875f / 3;
    const struct Case {
        const char* name;
        std::function<void(TPredictParams&)> set;
        double chance;
    } cases[] = {
        {"none", [](TPredictParams&) {}, base},
        {"court blend", [](TPredictParams& p) { p.kfsum = 0.5L; }, 0.5 * base + 0.25},
        // Head-to-head: a 2-0 win of player 1, then a 2-1 win of player 2.
        {"set scores",
         [](TPredictParams& p) {
             // Coefficients are percentage points: the 2-0 win moves the chance by 0.02 and the
             // 2-1 win takes back 0.01.
             p.kf20 = 2;
             p.kf21 = 1;
         },
         base + 0.02 - 0.01},
        {"set scores fading",
         [](TPredictParams& p) {
             p.kf20 = 2;
             p.kf21 = 1;
             // Each step back in the head-to-head list costs half the weight, so the older match
             // m2 counts 0.5 x 1 point.
             p.kfos = 0.5L;
         },
         base + 0.02 - 0.005},
        {"set scores on the court",
         [](TPredictParams& p) {
             p.kf20 = 2;
             p.kf21 = 1;
             // Both meetings were on hard courts, so both are doubled.
             p.kfsur = 2;
         },
         base + 0.04 - 0.02},
        {"games", [](TPredictParams& p) { p.kfgam = 0.1L; }, base + 0.026 - 0.024},
        // Ranks 5 and 12: one step of 5 places.
        {"ranking",
         [](TPredictParams& p) {
             // The ranks differ by 7 places, which holds one whole step of 5; the remainder adds
             // nothing.
             p.kdifr = 5;
             p.kpntr = 1;
         },
         base + 0.01},
        {"ranking without steps", [](TPredictParams& p) { p.kdifr = 0; }, base},
        {"home", [](TPredictParams& p) { p.khome = 2; }, base + 0.02},
        // 3-2 against the French, 1-3 against the Spanish.
        {"compatriots", [](TPredictParams& p) { p.knat = 1; }, base + 0.01 + 0.02},
        // Three latest matches: 2 + 1 - 3 = 0 and -3 - 2 - 3 = -8.
        {"rank score",
         [](TPredictParams& p) {
             // Player 1 gets 2 for beating the 12th, 1 for beating an unranked player and -3 for
             // losing to the 40th. The chance moves by the difference of the two sums, 0 - (-8) =
             // 8 points.
             p.knum = 3;
             p.k12p = 10;
             p.kcf = 1;
         },
         base + 0.08},
        // All matches: -3 and -5.
        {"rank score of all",
         [](TPredictParams& p) {
             // With knum left at 0 every match counts, the walkover m6 included: 2 + 1 - 3 - 3 + 1
             // + 1 - 2 = -3 for player 1.
             p.k12p = 10;
             p.kcf = 1;
         },
         base - 0.03 + 0.05},
        // Loads 1 (no games) and 26 x 5 = 130.
        {"load", [](TPredictParams& p) { p.kuoc = 3; }, base + (3 - 1.5 / 130) / 100 - 1.5 / 13000},
        {"retirements", [](TPredictParams& p) { p.kooc = 2; }, base + 0.02},
        // 6 points in 1 entry against 0 points in 1 entry.
        {"editions",
         [](TPredictParams& p) {
             // Player 1 won a first round (2) and a second round (4) at the 2023 edition, while
             // player 2 lost at once, so the 4 points of ktur all go to player 1.
             p.kfir = 2;
             p.ksec = 4;
             p.ktur = 4;
         },
         base + 0.04},
        {"all together",
         [](TPredictParams& p) {
             // The corrections add up rather than compound, so the expected chance is the plain
             // sum of the single cases, about 0.531. That stays below 1, so the limit on the
             // chance cannot hide a wrong term.
             p.kf20 = 2;
             p.kf21 = 1;
             p.kdifr = 5;
             p.kpntr = 1;
             p.khome = 2;
             p.knat = 1;
             p.knum = 3;
             p.k12p = 10;
             p.kcf = 1;
             p.kuoc = 3;
             p.kooc = 2;
             p.kfir = 2;
             p.ksec = 4;
             p.ktur = 4;
         },
         base + 0.01 + 0.01 + 0.02 + 0.03 + 0.08 + (3 - 3 / 130.0) / 100 + 0.02 + 0.04},
    };
    for (const Case& c : cases) {
        // A fresh neutral set for each case keeps one case's coefficients out of the next.
        TPredictParams p = neutral();
        c.set(p);
        // The inputs are read again for each case because the reading depends on the parameters
        // too.
        const TPredictionInputs in = ReadPredictionInputs(db, request(), p);
        const TPredictionResult r = ComputePrediction(in, p);
        // The tolerance leaves room for float rounding against expectations computed in double.
        EXPECT_NEAR(r.Chance, c.chance, 2e-6) << c.name;
        EXPECT_TRUE(r.EmptyRecord[0]) << c.name; // player 1 has no match in period 3
    }
}

TEST(PredictionModel, WorkedExamplesGiveTheirFigures) {
    // One period: 10-5 and 4 lower wins against 8-8 and 2 lower losses, kfchal 0.6.
    TPredictParams p = DefaultPredictParams();
    // The fields are main wins, lower wins, main losses and lower losses.
    const std::array<TLevelRecord, 2> period = {TLevelRecord{10, 4, 5, 0},
                                                TLevelRecord{8, 0, 8, 2}};
    // Player 1's side is 10 + 0.6 x 4 + 8 + 0.6 x 2 = 21.6; the other side adds 5 + 8, giving 34.6
    // in all.
    EXPECT_FLOAT_EQ(PeriodRatio(period, p.kfchal), 21.6f / 34.6f);
    // Without matches the ratio is an even 0.5 instead of a division by zero.
    EXPECT_EQ(PeriodRatio({}, p.kfchal), 0.5f);

    // Head-to-head from a base of 0.6: a 2-1 win of player 1 on the court, then a
    // 2-0 win of player 2 elsewhere.
    TPredictionInputs in;
    in.Players = {TPredictPlayer{1, 0, "A", {}}, TPredictPlayer{2, 0, "B", {}}};
    in.CourtId = 2;
    // An entry holds the score from the winner's side, the court and the winning player's number.
    in.HeadToHead = {{"6-4 3-6 6-3", 2, 1}, {"6-3 6-4", 1, 2}};
    TPredictParams h;
    h.kf20 = 2;
    h.kf21 = 1;
    h.kfos = 0.1L;
    h.kfsur = 0.2L;
    h.kfgam = 0.25L;
    h.kdifr = 1;
    // A base of 0.6: all-court and court chance 0.6 from one period.
    h.k1 = 1;
    // 3-2 against an empty record gives 3/5 = 0.6 in every period, for all courts and for the
    // court alike.
    for (auto* records : {&in.AllCourts, &in.OnCourt}) {
        (*records)[0][0] = TLevelRecord{3, 0, 2, 0};
        (*records)[0][1] = TLevelRecord{0, 0, 0, 0};
        (*records)[1] = (*records)[2] = (*records)[0];
    }
    const TPredictionResult r = ComputePrediction(in, h);
    EXPECT_FLOAT_EQ(r.BaseChance, 0.6f);
    // The first match is on the court, so 1 x 0.2; the second is elsewhere and one step back, so 2
    // x 0.9 = 1.8.
    EXPECT_FLOAT_EQ(r.SetScorePoints[0], 0.2f);
    EXPECT_FLOAT_EQ(r.SetScorePoints[1], 1.8f);
    // Games won carry the same match weights: (15 x 0.2 + 7 x 0.9) x 0.25 = 2.325 and (13 x 0.2 +
    // 12 x 0.9) x 0.25 = 3.35.
    EXPECT_FLOAT_EQ(r.GamesPoints[0], 2.325f);
    EXPECT_FLOAT_EQ(r.GamesPoints[1], 3.35f);
    // 0.6 + (0.2 - 1.8 + 2.325 - 3.35) / 100 = 0.57375.
    EXPECT_NEAR(r.AfterHeadToHead, 0.57375, 1e-6);
}

TEST(PredictionModel, ScoresThatCountNothingKeepTheirPlace) {
    TPredictionInputs in;
    in.Players = {TPredictPlayer{1, 0, "A", {}}, TPredictPlayer{2, 0, "B", {}}};
    // A walkover, a win of player 2 decided by a match tie-break, and a 2-0 win
    // of player 1.
    in.HeadToHead = {{"w/o", 0, 2}, {"6-4 [10-8]", 0, 2}, {"6-3 6-4", 0, 1}};
    TPredictParams p;
    p.kf20 = 10;
    p.kfos = 0.25L;
    p.kfsur = 1;
    p.kdifr = 1;
    const TPredictionResult r = ComputePrediction(in, p);
    EXPECT_FLOAT_EQ(r.SetScorePoints[0], 5.0f); // weight 1 - 2 x 0.25
    // The walkover is no win in the tally, but the match tie-break is one for player 2.
    EXPECT_EQ(r.HeadToHeadWins, (std::array<int, 2>{1, 1}));
}

TEST(PredictionModel, ZeroDivisorsGiveNotAvailableAndNoNumberIsLost) {
    TPredictionInputs in;
    in.Players = {TPredictPlayer{1, 3, "A", {}}, TPredictPlayer{2, 0, "B", {}}};
    TPredictParams p; // every coefficient 0: no period weight, no ranking step
    const TPredictionResult r = ComputePrediction(in, p);
    // The period weights sum to 0, so there is no all-court chance to give, and the final chance
    // falls back to an even 0.5.
    EXPECT_FALSE(r.AllCourtChance);
    EXPECT_FALSE(r.RankingPercent);
    EXPECT_EQ(r.Chance, 0.5f);
    const TPredictGridCells g = gridOf(in, r, p);
    EXPECT_EQ(cells(g, 4), "N/A | N/A");
    EXPECT_EQ(cells(g, 9), "N/A | N/A");
    // Rank 0 means unranked and is shown as >900.
    EXPECT_EQ(cells(g, 13), "N/A (3) | N/A (>900)");
    EXPECT_EQ(cells(g, 20), "50.00% | 50.00%");
    for (const auto& row : g)
        for (const QString& cell : row)
            EXPECT_FALSE(cell.contains("nan", Qt::CaseInsensitive)) << cell.toStdString();
}

TEST(PredictionModel, ChanceStaysWithinZeroAndOne) {
    TPredictionInputs in;
    in.Players = {TPredictPlayer{1, 0, "ESP", {}}, TPredictPlayer{2, 0, "FRA", {}}};
    in.EventCountry = "ESP";
    TPredictParams p = DefaultPredictParams();
    // Empty records give 0.5, so 80 points would lead to 1.3, and to -0.3 once the event moves to
    // player 2's country.
    p.khome = 80; // far beyond what is left
    TPredictionResult r = ComputePrediction(in, p);
    EXPECT_EQ(r.Chance, 1.0f);
    EXPECT_EQ(cells(gridOf(in, r, p), 20), "100.00% | 0.00%");
    in.EventCountry = "FRA";
    r = ComputePrediction(in, p);
    EXPECT_EQ(r.Chance, 0.0f);
}

TEST_F(PredictionDb, GridShowsEveryRowOfTheRun) {
    TPredictParams p = DefaultPredictParams();
    const TPredictionInputs in = ReadPredictionInputs(db, request(), p);
    const TPredictionResult r = ComputePrediction(in, p);
    const TPredictGridCells g = gridOf(in, r, p);
    EXPECT_EQ(g[0][0] + " | " + cells(g, 0), "E470 | Ana Alpha | Bea Beta");
    EXPECT_EQ(g[1][0], "E418 (E453 365 E454)");
    EXPECT_EQ(g[2][0], "E419 (E453 730 E454 E455 365)");
    EXPECT_EQ(g[3][0], "E420 (E456 E455 730 E454)");
    EXPECT_EQ(g[5][0], "E422 (Hard)");
    // Row 10 carries the head-to-head wins in its label and row 11 the games of the same two
    // meetings, 12 + 14 against 8 + 16.
    EXPECT_EQ(g[10][0], "E427 (1-1)");
    EXPECT_EQ(g[11][0], "E428 (26-24)");
    EXPECT_EQ(g[14][0], "E431 (ESP)");
    EXPECT_EQ(g[16][0], "E433 (E453 10 E480)");
    EXPECT_EQ(g[17][0], "E434 (E494 E453 20 E454 * E493)");
    EXPECT_EQ(g[18][0], "E435 E495");
    EXPECT_EQ(g[19][0], "E436 (E453 45 E454)");
    EXPECT_EQ(cells(g, 1), "4-1 (0-1) | 0-3 (0-0)");
    EXPECT_EQ(cells(g, 13), "0.0% (5) | 0.0% (12)"); // 7 places, steps of 10
    EXPECT_EQ(cells(g, 14), "2.0% | 0.0%");
    EXPECT_EQ(cells(g, 15), "+1 (3-2) = 0.3% | -2 (1-3) = -0.6%");
    // A load of 0 is taken as 1. The smaller load then costs 1.5 x 1 / 130 = 0.0115 points and the
    // larger one the rest of the 3 points, 2.9885.
    EXPECT_EQ(cells(g, 17), "0 (29) = 0     -0.01% | 5 (26) = 130     -2.99%");
    EXPECT_EQ(cells(g, 18), "6 (1) = 6.00   4.00% | 0 (1) = 0.00   0.00%");
    EXPECT_EQ(cells(g, 19), "0.0% (0) | -1.0% (1)");
    EXPECT_NE(g[16][1].indexOf(" * 1 = "), -1);
}

// A figure that rounds to zero shows no sign: no "-0.00%" for a penalty of
// nothing or a share a hair below zero.
TEST_F(PredictionDb, FiguresThatRoundToZeroShowNoSign) {
    TPredictParams p = DefaultPredictParams();
    const TPredictionInputs in = ReadPredictionInputs(db, request(), p);
    TPredictionResult r = ComputePrediction(in, p);
    // The computed figures are overwritten to hit the rounding edge. Load shows two decimals, so
    // 0.001 vanishes; the other two rows show one, so -0.04 becomes 0.0 while -0.06 keeps its sign
    // as -0.1.
    r.LoadPenalty = {0, 0.001f};
    r.CompatriotPercent = {-0.04f, -0.06f};
    r.RetirementPercent = {-0.001f, 0};
    const TPredictGridCells g = gridOf(in, r, p);
    EXPECT_EQ(cells(g, 17), "0 (29) = 0     0.00% | 5 (26) = 130     0.00%");
    EXPECT_EQ(cells(g, 15), "+1 (3-2) = 0.0% | -2 (1-3) = -0.1%");
    EXPECT_EQ(cells(g, 19), "0.0% (0) | 0.0% (1)");
}

TEST_F(PredictionDb, UnknownBirthDateAndNoComingTournamentLeaveTheirRowsAlone) {
    TPredictParams p = DefaultPredictParams();
    TPredictionRequest req = request();
    req.PlayerIds = {1, 5};
    req.EventTourId = 0;
    const TPredictionInputs in = ReadPredictionInputs(db, req, p);
    const TPredictionResult r = ComputePrediction(in, p);
    EXPECT_FALSE(r.LoadKnown);
    // One unknown age cancels the penalty for both players, so the one whose age is known is not
    // charged alone.
    EXPECT_EQ(r.LoadPenalty, (std::array<float, 2>{0, 0}));
    const TPredictGridCells g = gridOf(in, r, p);
    EXPECT_EQ(cells(g, 17), "0 (29) | 0 (N/A)");
    EXPECT_EQ(cells(g, 18), "- | -");
    EXPECT_EQ(cells(g, 15), "0 (0-0) = 0.0% | 0 (0-0) = 0.0%"); // a country "N/A"
    EXPECT_TRUE(r.EmptyRecord[1]);
}

TEST_F(PredictionDb, EmptyRecordWarnsOnlyWhenSomePeriodIsEmpty) {
    TPredictionInputs in = ReadPredictionInputs(db, request(), neutral());
    // Player 1 has no match at all in period 3. Player 2 has one there, but on clay, so his
    // hard-court record is what is empty.
    EXPECT_EQ(ComputePrediction(in, neutral()).EmptyRecord, (std::array<bool, 2>{true, true}));
    // A single lower-level loss in each record is enough to make it non-empty for both players.
    for (auto* records : {&in.AllCourts, &in.OnCourt})
        for (auto& period : *records)
            for (TLevelRecord& record : period)
                record.LowerLosses += 1;
    EXPECT_FALSE(ComputePrediction(in, neutral()).Warning());
    in.OnCourt[2][1] = TLevelRecord{};
    EXPECT_EQ(ComputePrediction(in, neutral()).EmptyRecord, (std::array<bool, 2>{false, true}));
}

TEST_F(PredictionDb, MissingPlayerStopsTheReading) {
    TPredictionRequest req = request();
    req.PlayerIds = {1, 99};
    // A try block is used because the message must name the missing player, which a bare check of
    // the exception type would not show.
    try {
        ReadPredictionInputs(db, req, neutral());
        FAIL() << "no error";
    } catch (const EPredictionError& error) {
        EXPECT_TRUE(error.Message.contains("99")) << error.Message.toStdString();
    }
}

TEST_F(PredictionDb, EditionChainEndsWhereItLoopsBack) {
    EXPECT_EQ(ReadEditionChain(db, "atp", 20), (std::vector<int>{20, 21}));
    // Event 2023 now points back to 2024. The chain must stop at an edition it already holds, or
    // following the links would not end.
    db.ExecuteNative("UPDATE tours_atp SET link_t=20 WHERE id_t=21");
    EXPECT_EQ(ReadEditionChain(db, "atp", 20), (std::vector<int>{20, 21}));
    // The shortest loop, an edition that links to itself, is listed once.
    db.ExecuteNative("UPDATE tours_atp SET link_t=21 WHERE id_t=21");
    EXPECT_EQ(ReadEditionChain(db, "atp", 21), (std::vector<int>{21}));
}
