// What the exporter reads: the week's pending matches, the header line, stored
// odds, surface places, the preset and the chain of editions.

#include "export/exporter_data.h"
#include "prediction/predict_presets.h"
#include "prediction/prediction_data.h"
#include "tests/export/export_fixture.h"

namespace {

using ExporterData = ExportDb;

// The men's draws come before the women's, and ids rise within each tour. A tournament is listed
// because the draws name it, not because it has a row in the tours table or a pending line, so 31
// appears with no matches.
TEST_F(ExporterData, ListsEveryDrawTournamentMenFirstWithItsPendingSinglesLatestRoundFirst) {
    const std::vector<TExportTournament> list = ReadExportTournaments(db);
    // This has to stop the test on a mismatch: the loop indexes the five-entry table with the
    // list's own size, and the checks after it read list[0] and list[1].
    ASSERT_EQ(list.size(), 5u);
    const struct {
        int id;
        bool atp;
        const char* item;
        size_t matches;
    } expected[] = {{20, true, "Event 2024 [ATP]", 3},
                    {30, true, "Clay Cup [ATP]", 1},
                    {31, true, " [ATP]", 0}, // not in tours_atp; every line played
                    {40, false, "Grass Open [WTA]", 1},
                    {41, false, "Sun Cup [WTA]", 1}};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].TourId, expected[i].id) << i;
        EXPECT_EQ(list[i].IsAtp, expected[i].atp) << i;
        EXPECT_EQ(TournamentItemText(list[i]), QString::fromUtf8(expected[i].item)) << i;
        EXPECT_EQ(list[i].Matches.size(), expected[i].matches) << i;
        EXPECT_TRUE(list[i].Checked);
    }
    // Open places, the doubles team and the played line are left out.
    const std::vector<TExportMatch>& event = list[0].Matches;
    // Round 5 comes before round 4, and the two round 4 matches follow in draw order. Of the six
    // lines stored for tournament 20, three remain.
    EXPECT_EQ(MatchItemText(event[0]), "Ana Alpha (ESP) - Cid Gamma (FRA)   [Second]");
    EXPECT_EQ(MatchItemText(event[1]), "Ana Alpha (ESP) - Bea Beta (FRA)   [First]");
    EXPECT_EQ(MatchItemText(event[2]), "Cid Gamma (FRA) - Dan Delta (ESP)   [First]");
    EXPECT_EQ(event[1].Id1, 1);
    EXPECT_EQ(event[1].Id2, 2);
    EXPECT_EQ(event[1].RoundId, 4);
    EXPECT_EQ(event[1].BirthDate1, "10.01.1995");
    EXPECT_TRUE(event[0].Selected);
    // No rank is ">900"; a rank stored as 0 stays "0".
    EXPECT_EQ(event[0].Rank2, ">900");
    EXPECT_EQ(event[0].Rank1, "5");
    EXPECT_EQ(list[1].Matches[0].Rank2, "0");
    // 3 + 1 + 0 + 1 + 1 matches, as everything starts out selected.
    EXPECT_EQ(SelectedMatchCount(list), 6);
}

// The same category number reads differently by tour: 6 gives the ATP wording for 30 and the WTA
// wording for 41. Commas inside the prize turn into spaces, a tier stands last when there is no
// prize, and with neither the line ends at the date.
TEST_F(ExporterData, HeaderUsesTheTournamentsOwnTourWording) {
    const struct {
        const char* tour;
        int id;
        const char* text;
    } cases[] = {
        {"atp", 20, "Event 2024, World Tour, ESP, Hard, 03.06.2024, $1 000 000"},
        {"atp", 30, "Clay Cup, Non ATP Events + Juniors, FRA, Clay, 03.06.2024, 250"},
        {"wta", 40, "Grass Open, ITF > $15K, GBR, Grass, 03.06.2024"},
        {"wta", 41, "Sun Cup, Non WTA Events + Juniors, AUS, Acrylic, 03.06.2024"},
        {"atp", 31, "From the draws"},
    };
    for (const auto& c : cases) {
        const QString tour = QString::fromLatin1(c.tour);
        // The last argument is used when the tournament has no row, as with 31; for the others it
        // must not show up in the text.
        EXPECT_EQ(TournamentHeaderText(ReadExportTourRow(db, tour, c.id), tour, "From the draws"),
                  QString::fromUtf8(c.text))
            << c.id;
    }
}

// Prices belong to the players in the order asked for. The row 4-3 holds 1.2 and 4.1, so asking
// for 3-4 swaps them to 4.1 and 1.2.
TEST_F(ExporterData, StoredOddsTakeTheDrawsOrientationAndNeedOneRowWithBothPrices) {
    db.ExecuteNative("INSERT INTO odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, k2) VALUES"
                     " (1, 3, 20, 5, 1, 1.1, 6.0), (1, 3, 20, 5, 1, 1.2, 5.0),"
                     " (3, 1, 20, 5, 1, 4.0, 1.3)");
    using Odds = std::optional<std::pair<double, double>>;
    const struct {
        const char* tour;
        int id1, id2, tourId, round, bookie;
        Odds odds;
    } cases[] = {
        {"atp", 1, 2, 20, 4, 1, std::pair(1.5, 2.6)},
        {"atp", 2, 1, 20, 4, 1, std::pair(2.6, 1.5)},
        {"atp", 3, 4, 20, 4, 1, std::pair(4.1, 1.2)}, // stored the other way round
        {"atp", 4, 6, 30, 4, 1, std::nullopt},        // only the other bookmaker
        {"atp", 4, 6, 30, 4, 2, std::pair(1.7, 2.1)},
        {"atp", 1, 2, 20, 5, 1, std::nullopt},     // another round
        {"wta", 101, 102, 40, 4, 1, std::nullopt}, // k2 is 0
        // Two rows one way say nothing; the single row the other way counts.
        {"atp", 1, 3, 20, 5, 1, std::pair(1.3, 4.0)},
    };
    // The prices are compared exactly, which works because they are at most swapped and never
    // calculated.
    for (const auto& c : cases)
        EXPECT_EQ(ReadStoredOdds(db, QString::fromLatin1(c.tour), c.id1, c.id2, c.tourId, c.round,
                                 c.bookie),
                  c.odds)
            << c.id1 << '-' << c.id2 << " bookmaker " << c.bookie;
}

TEST_F(ExporterData, SurfacePlacesCountPlayersWithPointsMostFirstAndTiesById) {
    // Court 1 ranks by hard points: 1200 for player 2, then 900 for both 1 and 6, then 300 for 4.
    // The tie does not share a place; the lower id takes 2 and the other 3. Player 3 with 0 points
    // and those with NULL get no place.
    EXPECT_EQ(ReadSurfacePlaces(db, "atp", 1),
              (std::map<int, int>{{2, 1}, {1, 2}, {6, 3}, {4, 4}}));
    EXPECT_EQ(ReadSurfacePlaces(db, "atp", 2), (std::map<int, int>{{4, 1}, {1, 2}}));
    EXPECT_EQ(ReadSurfacePlaces(db, "wta", 5), (std::map<int, int>{{102, 1}, {101, 2}}));
    // A surface without a points list places nobody.
    for (int court : {0, 6, 7})
        EXPECT_TRUE(ReadSurfacePlaces(db, "atp", court).empty()) << court;
}

// Each set differs from the built-in one in a single field, so the comparisons tell which of the
// three was loaded. The quotes in the preset name check that it is stored and found unchanged.
TEST_F(ExporterData, MissingPresetFallsBackToDefaultRowThenToTheBuiltInSet) {
    TPredictParams clay = DefaultPredictParams();
    clay.kf30 = 9;
    InsertPredictPreset(data, "Clay \"1\"", clay);
    TPredictParams ownDefault = DefaultPredictParams();
    ownDefault.kdifr = 3;
    ReplacePredictPreset(data, "Default", ownDefault);

    EXPECT_EQ(LoadExportPreset(data, "Clay \"1\""), clay);
    EXPECT_EQ(LoadExportPreset(data, "Gone"), ownDefault);
    // With the "Default" row gone, the same unknown name now has to reach the built-in set.
    DeletePredictPreset(data, "Default");
    EXPECT_EQ(LoadExportPreset(data, "Gone"), DefaultPredictParams());
}

// Editions 20 and 21 link to each other, so following the links without remembering the ids
// already taken would never end. The update then makes 21 link to itself, a loop of one, which
// must give the same chain. A link of 0, as on 30, means the chain holds just its start.
TEST_F(ExporterData, EditionChainEndsWhereItLinksBackToAnEditionItHolds) {
    EXPECT_EQ(ReadEditionChain(db, "atp", 20), (std::vector<int>{20, 21}));
    db.ExecuteNative("UPDATE tours_atp SET link_t=21 WHERE id_t=21");
    EXPECT_EQ(ReadEditionChain(db, "atp", 20), (std::vector<int>{20, 21}));
    EXPECT_EQ(ReadEditionChain(db, "atp", 30), (std::vector<int>{30}));
}

} // namespace
