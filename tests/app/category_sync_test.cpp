/*
 * Checks the copying of category flags from the master file into the tennis database, and the
 * storing of category names. The fixture creates both databases in a temporary program folder; the
 * tests fill them with insertRow, run the copy and read the rows back with flagsOf or nameOf. A
 * dropped table and a refusing trigger provoke failures, after which the old values must still be
 * there and no transaction may be open.
 */
#include "app/category_sync.h"
#include "app/options_form.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <bitset>

namespace {

// The 30 flags of a row, bit 0 for cat1.
using Flags = std::bitset<30>;

class CategorySyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        tennis.ConnectionString = "Data Source=Vantero.mdb";
        OpenCreatingFile(tennis);
        for (const QString& tour : TennisTourSuffixes())
            CreateTable(tennis, CategoriesTable(tour));
        categories.ConnectionString = QString("Data Source=") + MyCategoriesFileName;
        OpenCreatingFile(categories);
        CreateMyCategoriesSchema(categories);
    }

    // Values are bound by position: the player as :1, then flag bit n as :n+2, so bit 0 is :2 and
    // bit 29 is :31. This needs a table with the id first and the 30 flags after it in order.
    static void insertRow(TADOConnection& db, const QString& tour, int player, Flags flags) {
        QVariantList values{player};
        for (int n = 0; n < 30; ++n)
            values << bool(flags[size_t(n)]);
        QStringList marks;
        for (int n = 1; n <= 31; ++n)
            marks << QString(":%1").arg(n);
        db.Execute(QString("insert into categories_%1 values (%2)").arg(tour, marks.join(", ")),
                   values);
    }

    // The flags of each row of a player, in stored order.
    static QList<Flags> flagsOf(TADOConnection& db, const QString& tour, int player) {
        TADODataSet rows;
        rows.Connection = &db;
        rows.SetCommandText(QString("select * from categories_%1 where id_p = :1").arg(tour));
        rows.Parameters()[0].Value = player;
        rows.Open();
        // No row gives an empty list, which the tests tell apart from one row without flags. A
        // player stored twice gives two entries.
        QList<Flags> result;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            Flags flags;
            for (int n = 0; n < 30; ++n)
                flags[size_t(n)] = rows.FieldByName(QString("cat%1").arg(n + 1))->AsBoolean();
            result << flags;
        }
        return result;
    }

    // Declared before the connections, so it is built first and destroyed after them.
    TempProgramFolder folder;
    TADOConnection tennis;
    TADOConnection categories;
};

// The two ends of the row, where a loop that is off by one would show.
const Flags kFirstAndLast = Flags().set(0).set(29);
const Flags kAll = Flags().set();
// Sets cat1, cat2 and cat4.
const Flags kSome = Flags(0b1011);

TEST_F(CategorySyncTest, MasterRowsOverwriteOrAddAndNothingIsDeleted) {
    insertRow(categories, "atp", 512, kFirstAndLast);
    insertRow(categories, "atp", 7, kSome);
    insertRow(categories, "wta", 512, kSome);
    insertRow(categories, "mxt", 900, kAll);
    insertRow(tennis, "atp", 512, kAll);
    insertRow(tennis, "atp", 3, kAll);

    const TCategorySyncCounts counts = SyncAllCategories(tennis, categories);
    // Only atp player 512 is on both sides. The two inserted are atp 7 and wta 512; mxt 900 is not
    // counted.
    EXPECT_EQ(counts.Updated, 1);
    EXPECT_EQ(counts.Inserted, 2);

    EXPECT_EQ(flagsOf(tennis, "atp", 512), QList<Flags>{kFirstAndLast});
    EXPECT_EQ(flagsOf(tennis, "atp", 7), QList<Flags>{kSome});
    EXPECT_EQ(flagsOf(tennis, "atp", 3), QList<Flags>{kAll}); // not in the master
    EXPECT_EQ(flagsOf(tennis, "wta", 512), QList<Flags>{kSome});
    EXPECT_TRUE(flagsOf(tennis, "mxt", 900).isEmpty()); // the mixed tour is not copied

    // A second run finds every player and only updates.
    const TCategorySyncCounts again = SyncAllCategories(tennis, categories);
    EXPECT_EQ(again.Updated, 3);
    EXPECT_EQ(again.Inserted, 0);
    // Players 512 and 7 from the master, and 3, which was there before.
    EXPECT_EQ(TableRowCount(tennis, "categories_atp"), 3);
}

TEST_F(CategorySyncTest, EveryRowOfADuplicatedPlayerIsOverwrittenWithoutAddingOne) {
    // A database from before the player's key became unique.
    tennis.ExecuteNative("DROP INDEX ix_categories_atp_id_p");
    // The plain index takes the place of the unique one, which would refuse the second row of
    // player 512 below.
    tennis.ExecuteNative("CREATE INDEX ix_categories_atp_id_p ON categories_atp (id_p)");
    insertRow(categories, "atp", 512, kSome);
    insertRow(tennis, "atp", 512, kAll);
    insertRow(tennis, "atp", 512, Flags());
    const TCategorySyncCounts counts = SyncCategories(tennis, categories, "atp");
    EXPECT_EQ(counts.Inserted, 0);
    EXPECT_EQ(flagsOf(tennis, "atp", 512), QList<Flags>({kSome, kSome}));
}

TEST_F(CategorySyncTest, AFailureCopiesNothing) {
    insertRow(categories, "atp", 512, kFirstAndLast);
    insertRow(categories, "wta", 44, kSome);
    insertRow(tennis, "atp", 512, kAll);
    // Only the wta part can fail now. Player 512 must still have his old flags, whether the atp
    // rows were copied first or not reached.
    tennis.ExecuteNative("DROP TABLE categories_wta");

    EXPECT_THROW(SyncAllCategories(tennis, categories), EDatabaseError);
    EXPECT_FALSE(tennis.InTransaction());
    EXPECT_EQ(flagsOf(tennis, "atp", 512), QList<Flags>{kAll});
    // The mixed tour is passed over when all tours are copied, but asking for it by name is an
    // error. The suffix is part of a table name, so text that is no tour must throw too.
    EXPECT_THROW(SyncCategories(tennis, categories, "mxt"), EDatabaseError);
    EXPECT_THROW(SyncCategories(tennis, categories, "atp; drop table x"), EDatabaseError);
}

QString nameOf(TADOConnection& db, int category) {
    TADODataSet row;
    row.Connection = &db;
    row.SetCommandText("select name_cat from categories where id_cat = :1");
    row.Parameters()[0].Value = category;
    row.Open();
    // The marker keeps a missing row apart from a category whose stored name is empty.
    return row.IsEmpty() ? QString("<missing>") : row.FieldByName("name_cat")->AsString();
}

TEST_F(CategorySyncTest, CategoryNamesAreStoredExactlyAsTyped) {
    std::array<QString, 30> names;
    for (int n = 0; n < 30; ++n)
        names[size_t(n)] = QString("Group %1").arg(n + 1);
    // An empty name, quotes with SQL signs, and 30 letters outside ASCII would each suffer from
    // replaced blanks, SQL text joined by hand or a length counted in bytes.
    names[0] = "";
    names[1] = "Bob's \"best\" -- ; drop";
    names[2] = QString(30, QChar(u'\u00e9'));

    StoreCategoryNames(categories, names);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(nameOf(categories, n), names[size_t(n - 1)]) << n;
    EXPECT_EQ(TableRowCount(categories, "categories"), 30);
}

TEST_F(CategorySyncTest, ARefusedCategoryNameStoresNone) {
    const QString before = nameOf(categories, 1);
    // In SQLite, ABORT undoes the failing statement but leaves the transaction open, so the
    // rollback has to come from StoreCategoryNames. Category 1 is checked because the trigger does
    // not refuse it: its old name shows that the rest was not kept either.
    categories.ExecuteNative("CREATE TRIGGER refuse BEFORE UPDATE ON categories "
                             "WHEN new.id_cat = 20 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::array<QString, 30> names;
    names.fill("Renamed");
    EXPECT_THROW(StoreCategoryNames(categories, names), EDatabaseError);
    EXPECT_EQ(nameOf(categories, 1), before);
    EXPECT_FALSE(categories.InTransaction());
}

} // namespace
