/*
 * Checks how player and pair names are shortened, split, looked up in full and recognized in a
 * table cell. Shortening and splitting work on the text alone, while the lookup goes from a short
 * pair such as "A. Corder/D. Espen" back to the stored name through the players table of the given
 * tour. The fixture's rows include near matches, placed so that a search that is too loose would
 * return the wrong one. A seeding mark such as "(3)" is dropped throughout.
 */
#include "core/player_names.h"

#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The last blank decides where the surname starts, and the words before it shrink to initials.
// With a trailing blank nothing is left for the surname, so "Corder" becomes an initial too. A
// doubled blank adds no empty initial.
TEST(PlayerNames, ShortNamesKeepTheSurnameWhole) {
    const struct {
        const char* Name;
        const char* Short;
    } cases[] = {
        {"(3) Abel Bruno Corder", "A. B. Corder"},
        {"Abel Corder", "A. Corder"},
        {"Corder", "Corder"},
        {"(12) Corder", "Corder"},
        {"Abel Corder ", "A. C. "}, // a trailing blank ends with the last initial
        {"Abel  Corder", "A. Corder"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortName(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Short)) << c.Name;
}

TEST(PlayerNames, PairsSplitAtTheFirstSlashAfterTheSeedingMark) {
    QString first = QStringLiteral("keep1"), second = QStringLiteral("keep2");
    // Without a slash the outputs keep their old values, so a caller must look at the result
    // before using them.
    EXPECT_FALSE(SplitPair(QStringLiteral("Abel Corder"), first, second));
    EXPECT_EQ(first, QStringLiteral("keep1"));
    EXPECT_EQ(second, QStringLiteral("keep2"));

    ASSERT_TRUE(SplitPair(QStringLiteral("(2) Abel Corder/Dario Espen"), first, second));
    EXPECT_EQ(first, QStringLiteral("Abel Corder"));
    EXPECT_EQ(second, QStringLiteral("Dario Espen"));

    EXPECT_EQ(ShortPairName(QStringLiteral("(2) Abel Corder/Dario Espen")),
              QStringLiteral("A. Corder/D. Espen"));
    // A name that is no pair gives an empty text, not the shortened single name.
    EXPECT_EQ(ShortPairName(QStringLiteral("Abel Corder")), QString());
}

class FullNameTest : public ::testing::Test {
protected:
    // Row 12 comes before row 13 on purpose: the two differ only in "X" against "_". The same
    // short pair fits a row in both tour tables, which shows that the tour picks the table. The
    // doubled quote is SQL's way to write one inside a text.
    void SetUp() override {
        db.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        db.ExecuteNative(
            QStringLiteral("CREATE TABLE players_atp (id_p INTEGER, name_p TEXT COLLATE NOCASE);"
                           "INSERT INTO players_atp VALUES (1, 'Abel Corder'), (2, 'Dario Espen'),"
                           " (10, 'Abel Corder/Dario Espen'), (11, 'Al O''Neil/Bo Smith'),"
                           " (12, 'Ann LeeXSmith/Bea Ray'), (13, 'Ann Lee_Smith/Bea Ray');"
                           "CREATE TABLE players_wta (id_p INTEGER, name_p TEXT COLLATE NOCASE);"
                           "INSERT INTO players_wta VALUES (1, 'Alma Corder/Dora Espen');"));
    }
    TempProgramFolder folder;
    TADOConnection db;
};

TEST_F(FullNameTest, ShortPairNamesAreFoundInTheTourTable) {
    // The outer blanks and the mark go first, then each dot becomes "%", which gives the pattern
    // "A% Corder/D% Espen".
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral(" (1) A. Corder/D. Espen ")),
              QStringLiteral("Abel Corder/Dario Espen"));
    EXPECT_EQ(FullName(db, QStringLiteral("wta"), QStringLiteral("A. Corder/D. Espen")),
              QStringLiteral("Alma Corder/Dora Espen"));
}

TEST_F(FullNameTest, APairIsNeverTakenForALongerOneThatBeginsLikeIt) {
    // Stored first, both fit "A% Corder/D% Espen%"; neither is the pair asked for.
    db.ExecuteNative(QStringLiteral("INSERT INTO players_atp VALUES (30, 'Aaron Corder/Dario "
                                    "Espenson'), (31, 'Abel Corder/Dario Espens');"
                                    "DELETE FROM players_atp WHERE id_p=10;"
                                    "INSERT INTO players_atp VALUES (10, 'Abel Corder/Dario "
                                    "Espen');"));
    // Row 10 was deleted and added again to come last, so taking the first row that merely begins
    // like the pair would give "Aaron Corder/Dario Espenson".
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. Corder/D. Espen")),
              QStringLiteral("Abel Corder/Dario Espen"));
    // A pair given in full needs the same care, as "Abel Corder/Dario Espens" begins with it and
    // is stored earlier.
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("Abel Corder/Dario Espen")),
              QStringLiteral("Abel Corder/Dario Espen"));
    // The longer name can still be found itself, although "Espenson" begins with "Espens" and is
    // stored first.
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. Corder/D. Espens")),
              QStringLiteral("Abel Corder/Dario Espens"));
}

// A single name may be either half of a pair in the cell, but a pair needs both halves: the cell
// "Abel Corder" does not name "Abel Corder/Bo Dane". Names must match to their end and in case, so
// "Danek" is not "Dane". An empty name matches no cell here.
TEST(PlayerNames, ACellNamesThePlayerWholeInFullOrShortForm) {
    const struct {
        const char* Cell;
        const char* Name;
        bool Named;
    } cases[] = {
        {"(4) Bo Dane", "Bo Dane", true},
        {"B. Dane", "Bo Dane", true},
        {"Abel Corder/Bo Dane", "Bo Dane", true},
        {"(1) A. Corder/B. Dane", "Bo Dane", true},
        {"A. Corder/B. Dane", "Abel Corder/Bo Dane", true},
        {"Bo Danek", "Bo Dane", false},
        {"B. Danek", "Bo Dane", false},
        {"Abel Corder/Bo Danek", "Bo Dane", false},
        {"A. Corder/B. Danek", "Abel Corder/Bo Dane", false},
        {"Abel Corder/Bo Danek", "Abel Corder/Bo Dane", false},
        {"Abel Corder", "Abel Corder/Bo Dane", false},
        {"bo dane", "Bo Dane", false},
        {"Bo Dane", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellNamesPlayer(QString::fromLatin1(c.Cell), QString::fromLatin1(c.Name)),
                  c.Named)
            << c.Cell << " / " << c.Name;
}

// The result is then the search pattern and no player's name, so a caller cannot take what comes
// back as proof that the pair exists.
TEST_F(FullNameTest, AnUnknownPairComesBackWithItsDotsAsWildcards) {
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. Corder/D. Esllan")),
              QStringLiteral("A% Corder/D% Esllan"));
}

TEST_F(FullNameTest, SinglesNamesAreOnlyTrimmedAndUnmarked) {
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("  (4) Abel Corder ")),
              QStringLiteral("Abel Corder"));
}

TEST_F(FullNameTest, QuotesAndWildcardsInTheNameMatchOnlyThemselves) {
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. O'Neil/B. Smith")),
              QStringLiteral("Al O'Neil/Bo Smith"));
    // "_" is no wildcard: the row with "X" in its place, stored first, is not found.
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. Lee_Smith/B. Ray")),
              QStringLiteral("Ann Lee_Smith/Bea Ray"));
    // Read as a wildcard, the "%" typed as a surname would fit "Ann LeeXSmith/Bea Ray". The pair
    // counts as unknown instead, and its pattern comes back.
    EXPECT_EQ(FullName(db, QStringLiteral("atp"), QStringLiteral("A. %/B. Ray")),
              QStringLiteral("A% %/B% Ray"));
}

} // namespace
