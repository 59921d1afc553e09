/*
 * Checks the table of a doubles player's win-loss records, one row for each partner under a header
 * row. The fixture fills a small database with teams, tournaments and games, and the tests ask for
 * a player and a partner and compare the finished rows as text. They also check which row is
 * reported as the chosen partner's and how often the progress callback runs. A last test, without
 * the database, covers column widths.
 */
#include "core/partner_grid.h"

#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Abel Corder played with Dario Espen (team 10) and Fil Gato (team 11); teams
// 12 and 13 only look alike. Tournaments: 1 hard, 2 clay, 3 acrylic, 4 grass.
class PartnerGridTest : public ::testing::Test {
protected:
    // In games_atp the winner's id stands first: (20, 10, 2, ...) is a loss for team 10 on clay.
    // Team 11 stores the shared player second, so both places in a pair name are covered.
    void SetUp() override {
        db.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        db.ExecuteNative(QStringLiteral(
            "CREATE TABLE players_atp (id_p INTEGER, name_p TEXT COLLATE NOCASE);"
            "INSERT INTO players_atp VALUES (1, 'Abel Corder'), (10, 'Abel Corder/Dario Espen'),"
            " (11, 'Fil Gato/Abel Corder'), (12, 'Abel Cordero/Hal Ito'),"
            " (13, 'Abel CorderX/Hal Ito'), (20, 'Opp One/Opp Two'),"
            " (30, 'Ann_Lee/Bo Ray'), (31, 'AnnXLee/Cy Dee');"
            "CREATE TABLE tours_atp (id_t INTEGER, id_c_t INTEGER, date_t DATETIME REAL);"
            "INSERT INTO tours_atp VALUES (1, 1, 44000), (2, 2, 44100), (3, 6, 44200),"
            " (4, 5, 44300);"
            "CREATE TABLE games_atp (id1_g INTEGER, id2_g INTEGER, id_t_g INTEGER, "
            "result_g TEXT COLLATE NOCASE, date_g DATETIME REAL);"
            "INSERT INTO games_atp VALUES (10, 20, 1, '6-4 6-4', 44001),"
            " (20, 10, 2, '6-4 6-4', 44101), (10, 20, 3, '6-1 6-1', 44201),"
            " (10, 20, 4, 'w/o', 44301), (20, 11, 1, '6-4 3-1 ret.', 44002),"
            " (12, 20, 1, '6-0 6-0', 44003), (30, 20, 2, '6-0 6-0', 44102);"));
    }

    // Counts the callback's runs in pumps, which adds up over the calls made within one test.
    TPartnerGridData grid(const QString& player, const QString& partner) {
        return PartnerGridData(db, QStringLiteral("atp"), player, partner,
                               QStringLiteral("Partner"), QStringLiteral("Total"),
                               [this] { ++pumps; });
    }

    // Starts at 1 because row 0 is the header. Callers look rows up by name, so the tests do not
    // fix the order of the partners.
    static int rowOf(const TPartnerGridData& data, const QString& partner) {
        for (int row = 1; row < data.Rows.size(); ++row)
            if (data.Rows[row][0] == partner)
                return row;
        return -1;
    }

    // Declared before db, so it is created first and outlives the connection.
    TempProgramFolder folder;
    TADOConnection db;
    int pumps = 0;
};

TEST_F(PartnerGridTest, EachTeamGetsItsRecordsOverallAndBySurface) {
    const TPartnerGridData data = grid(QStringLiteral("Abel Corder"), QStringLiteral("Fil Gato"));
    // The header and two teams; a match on the beginning of the name alone would add rows for
    // teams 12 and 13.
    ASSERT_EQ(data.Rows.size(), 3);
    EXPECT_EQ(data.Rows[0],
              QStringList({"Partner", "Hard", "Clay", "I.hard", "Carpet", "Grass", "Total"}));
    const int espen = rowOf(data, QStringLiteral("Dario Espen"));
    const int gato = rowOf(data, QStringLiteral("Fil Gato"));
    // Stops the test before a -1 could be used as an index below.
    ASSERT_GT(espen, 0);
    ASSERT_GT(gato, 0);
    // Acrylic counts only in the total; walkovers and retirements count.
    EXPECT_EQ(data.Rows[espen],
              QStringList({"Dario Espen", "1-0", "0-1", "0-0", "0-0", "1-0", "3-1"}));
    EXPECT_EQ(data.Rows[gato], QStringList({"Fil Gato", "0-1", "0-0", "0-0", "0-0", "0-0", "0-1"}));
    EXPECT_EQ(data.PartnerRow, gato);
    // One run for each of the player's two teams.
    EXPECT_EQ(pumps, 2);
}

TEST_F(PartnerGridTest, ThePartnerMatchesInEitherOrder) {
    const TPartnerGridData data =
        grid(QStringLiteral("Abel Corder"), QStringLiteral("Dario Espen"));
    EXPECT_EQ(data.PartnerRow, rowOf(data, QStringLiteral("Dario Espen")));
    EXPECT_EQ(grid(QStringLiteral("Abel Corder"), QStringLiteral("Nobody")).PartnerRow, -1);
}

TEST_F(PartnerGridTest, APlayerWithoutTeamsGetsTheHeaderAlone) {
    const TPartnerGridData data = grid(QStringLiteral("Opp Three"), QString());
    EXPECT_EQ(data.Rows.size(), 1);
    EXPECT_EQ(data.PartnerRow, -1);
}

// In an SQL LIKE pattern "_" stands for one character, so an unescaped search would also find
// "AnnXLee/Cy Dee" and give three rows instead of two.
TEST_F(PartnerGridTest, TheNameMatchesLiterally) {
    const TPartnerGridData data = grid(QStringLiteral("Ann_Lee"), QStringLiteral("Bo Ray"));
    ASSERT_EQ(data.Rows.size(), 2);
    EXPECT_EQ(data.Rows[1], QStringList({"Bo Ray", "0-0", "1-0", "0-0", "0-0", "0-0", "1-0"}));
    EXPECT_EQ(data.PartnerRow, 1);
}

// Column 0 holds the partner's name, 1 to 5 the surfaces and 6 the total.
TEST(PartnerGrid, ColumnWidthsFollowTheLargeFontsFlag) {
    EXPECT_EQ(PartnerColumnWidth(1, false), 35);
    EXPECT_EQ(PartnerColumnWidth(5, true), 44);
    EXPECT_EQ(PartnerColumnWidth(6, true), 47);
    EXPECT_EQ(PartnerColumnWidth(0, false), 136);
}

} // namespace
