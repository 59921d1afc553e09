#include "app/category_names.h"
#include "data/user_schema.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

class CategoryNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        categories.ConnectionString = QString("Data Source=") + MyCategoriesFileName;
        OpenCreatingFile(categories);
        CreateMyCategoriesSchema(categories);
    }
    void TearDown() override { SetDatabasesReadOnly(QString()); }

    void rename(int id, const QString& name) {
        categories.Execute("update categories set name_cat = :1 where id_cat = :2", {name, id});
    }

    TempProgramFolder folder;
    TADOConnection categories;
};

// The names come in the order of their ids, whatever order the rows were
// stored in; ids past the table's last row stay empty.
TEST_F(CategoryNamesTest, NamesFollowTheIdsAndMissingRowsStayEmpty) {
    categories.Execute("delete from categories where id_cat > 3");
    categories.Execute("delete from categories where id_cat = 1");
    categories.Execute("insert into categories values (:1, :2)", {1, QStringLiteral("Élite")});
    TCategoryNames names(categories);
    const TCategoryNameList& read = names.Get();
    EXPECT_EQ(read[0], QStringLiteral("Élite"));
    EXPECT_EQ(read[1], DefaultCategoryName(2));
    EXPECT_EQ(read[2], DefaultCategoryName(3));
    for (size_t n = 3; n < read.size(); ++n)
        EXPECT_TRUE(read[n].isEmpty()) << n;
}

// Read once and kept: a change in the file shows after Forget (the connection
// given another file), names the program stored show at once.
TEST_F(CategoryNamesTest, ReadOnceUntilForgottenOrSet) {
    TCategoryNames names(categories);
    EXPECT_EQ(names.Get()[4], DefaultCategoryName(5));
    rename(5, QStringLiteral("Left-handers"));
    EXPECT_EQ(names.Get()[4], DefaultCategoryName(5));
    names.Forget();
    EXPECT_EQ(names.Get()[4], QStringLiteral("Left-handers"));
    TCategoryNameList stored;
    stored[0] = QStringLiteral("Rivals");
    names.Set(stored);
    EXPECT_EQ(names.Get(), stored);
}

// A read that fails says so and is tried again at the next call; in read-only
// data, where the database may be missing, the names are empty instead. A
// connection not yet given its file has nothing to read.
TEST_F(CategoryNamesTest, AFailedReadThrowsAndIsTriedAgainExceptInReadOnlyData) {
    categories.ExecuteNative("alter table categories rename to categories_kept");
    TCategoryNames names(categories);
    EXPECT_THROW(names.Get(), EDatabaseError);
    categories.ExecuteNative("alter table categories_kept rename to categories");
    EXPECT_EQ(names.Get()[0], DefaultCategoryName(1));

    const QString file = categories.FileName();
    categories.Close();
    SetDatabasesReadOnly(QStringLiteral("The program folder cannot be written."));
    ASSERT_TRUE(QFile::remove(file));
    TCategoryNames readOnly(categories);
    EXPECT_EQ(readOnly.Get(), TCategoryNameList());

    TADOConnection unset;
    TCategoryNames none(unset);
    EXPECT_EQ(none.Get(), TCategoryNameList());
}

} // namespace
