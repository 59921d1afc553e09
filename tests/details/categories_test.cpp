// Player categories: the categories window's search, add and remove round trip
// through both copies, and the details window's save of all 30 flags.

#include "data/user_schema.h"
#include "details/categories.h"
#include "details/categories_form.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/details/career_fixture.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Texts come back in row order, so comparing the result also checks the list's sorting; a test
// that doesn't care about order sorts it first.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Each test gets its own program folder with two databases: MyCategories.mdb through master and
// Vantero.mdb through tennis. Category flags are kept in both, so the tests read them back through
// both connections.
class Categories : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        BuildCareerFixture(tennis);
        // The services object outlives a test, so it is reset before the callbacks are set and
        // nothing from an earlier test stays in it.
        DetailsServices& services = detailsServices();
        services = DetailsServices();
        // The entry number shows up in the text, so entry 711 reads "E711" and an expected message
        // proves which entries were used.
        services.LangText = [](int entry) { return QStringLiteral("E%1").arg(entry); };
        services.TourSuffix = [] { return QStringLiteral("atp"); };
        services.ProgramDir = [this] { return folder.Path() + u'/'; };
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        services.CategoriesConnection = [] {
            return QStringLiteral("Data Source=MyCategories.mdb");
        };
        services.CategoryNames = [] {
            std::array<QString, 30> names;
            // Names count from 1 while flags and combo box rows count from 0: index 2 is "Cat3".
            for (int i = 0; i < 30; ++i)
                names[size_t(i)] = QStringLiteral("Cat%1").arg(i + 1);
            return names;
        };
        // Answers in place of a real message box, which would wait for a user. The handler reads
        // answer when the question comes, so a test can change it between two clicks.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            asked << text;
            return answer;
        });
    }
    // The handler and some callbacks capture this fixture, so they must be dropped before it is
    // destroyed. The settings path goes too, because its temporary folder is deleted with the
    // fixture.
    void TearDown() override {
        SetMessageBoxHandler({});
        detailsServices() = DetailsServices();
        TRegistry::SetStorePath(QString());
    }

    // Declared before the connections so that it is built first and destroyed last: the databases
    // are named without a path, and their connections end before the folder does.
    TempProgramFolder folder;
    QTemporaryDir config;
    TADOConnection tennis{QStringLiteral("Data Source=Vantero.mdb")};
    TADOConnection master{QStringLiteral("Data Source=MyCategories.mdb")};
    QStringList asked;
    // A question a test has not prepared for is declined.
    QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST_F(Categories, SearchAddAndRemoveThroughTheWindow) {
    // The name "0" opens the window with no player filled in, as the empty edit below confirms.
    TCategoriesForm form(nullptr, QStringLiteral("0"), 0);
    form.FormShow();
    EXPECT_EQ(form.ComboBox1->count(), 30);
    EXPECT_TRUE(form.PlayerEdit->text().isEmpty());
    // Every singles player, doubles teams left out; "/" finds none.
    // The two players named Ana Bell are told apart (the fixture knows neither
    // one's country nor birth).
    EXPECT_EQ(Items(form.PlListBox),
              QStringList({"Ana Bell (#1)", "Ana Bell (#6)", "Cy Dorn", "Ed Fox", "Gil Hart"}));
    // Key 27 types the slash; the letter keys count from 0 for "a", so 2 and 24 below give "c" and
    // "y".
    form.ScreenKeys[27]->click();
    EXPECT_EQ(form.PlayerEdit->text(), QStringLiteral("/"));
    EXPECT_EQ(form.PlListBox->count(), 0);
    // Empties the search text; otherwise the letters would be added after the slash.
    form.SpeedButton1->click();
    for (int tag : {2, 24}) // "cy"
        form.ScreenKeys[tag]->click();
    // The pair "Ana Bell/Cy Dorn" holds the same letters but stays out, being a doubles team.
    EXPECT_EQ(Items(form.PlListBox), QStringList({"Cy Dorn"}));
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("Cy Dorn:"));

    // Add Cy Dorn to category 3: a new row in both copies, shown at once.
    form.ComboBox1->setCurrentIndex(2);
    form.Button1->click();
    TCategoryFlags only3{};
    only3[2] = true;
    EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 2), only3);
    EXPECT_EQ(ReadCategoryFlags(tennis, QStringLiteral("atp"), 2), only3);
    EXPECT_EQ(Items(form.CatListBox), QStringList({"Cy Dorn"}));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Cat3\n"));

    // Of a name two players share, the one chosen is added, and the members'
    // list tells him apart from the other.
    form.PlayerEdit->setText(QStringLiteral("Ana"));
    ASSERT_EQ(form.PlListBox->count(), 2);
    // Row 1 is the Ana Bell with id 6, as the full list above shows id 1 first.
    form.PlListBox->setCurrentRow(1);
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("Ana Bell (#6):"));
    form.Button1->click();
    EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 6), only3);
    EXPECT_EQ(ReadCategoryFlags(tennis, QStringLiteral("atp"), 6), only3);
    // No row at all for id 1, which differs from a row whose flags are all false, as a removal
    // leaves behind.
    EXPECT_FALSE(ReadCategoryFlags(master, QStringLiteral("atp"), 1));
    QStringList members = Items(form.CatListBox);
    members.sort();
    EXPECT_EQ(members, QStringList({"Ana Bell (#6)", "Cy Dorn"}));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Cat3\n"));
    // ... and removed by his id.
    answer = QMessageBox::Yes;
    form.CatListBox->setCurrentItem(
        form.CatListBox->findItems("Ana Bell (#6)", Qt::MatchExactly)[0]);
    form.Button2->click();
    EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 6), TCategoryFlags{});
    EXPECT_EQ(Items(form.CatListBox), QStringList({"Cy Dorn"}));
    // Removing Ana Bell asked a question too; it is cleared so that the count below covers just
    // the next click.
    asked.clear();
    answer = QMessageBox::No;

    // Removing asks first; No leaves the member.
    form.CatListBox->setCurrentRow(0);
    form.Button2->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Cy Dorn E711 \"Cat3\"!\nE886"));
    EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 2), only3);
    answer = QMessageBox::Yes;
    // The member is still selected after the refusal, so the same button can be clicked again.
    form.Button2->click();
    // Removal clears the flag but keeps the player's row, so the result is a set of false flags
    // and not a missing one.
    EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 2), TCategoryFlags{});
    EXPECT_EQ(ReadCategoryFlags(tennis, QStringLiteral("atp"), 2), TCategoryFlags{});
    EXPECT_EQ(form.CatListBox->count(), 0);
}

TEST_F(Categories, OpensForAPlayerAndItsCategory) {
    TCategoryFlags flags{};
    flags[0] = flags[4] = true;
    // Id 3 is Ed Fox in the fixture; flags 0 and 4 are the "Cat1" and "Cat5" expected in the
    // label.
    SaveCategoryFlags(master, tennis, QStringLiteral("atp"), 3, flags);
    TCategoriesForm form(nullptr, QStringLiteral("Ed Fox"), 4);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 4);
    EXPECT_EQ(Items(form.CatListBox), QStringList({"Ed Fox"}));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Cat1\nCat5\n"));
    // Search texts match literally.
    form.PlayerEdit->setText(QStringLiteral("E_ Fox"));
    // As an SQL wildcard the underscore would stand for the "d" and find Ed Fox.
    EXPECT_EQ(form.PlListBox->count(), 0);
}

TEST_F(Categories, DetailsWindowSavesAllFlags) {
    TDetailSubject subject;
    // The id and name must belong together: 4 is Gil Hart in the fixture.
    subject.PlayerId = 4;
    subject.Tour = QStringLiteral("atp");
    subject.Name = QStringLiteral("Gil Hart");
    subject.BirthDate = QStringLiteral("N/A");
    TCategoryFlags expected{};
    {
        TDetailForm form(nullptr, subject);
        // Stops here if saving is disabled, because click() does nothing on a disabled button and
        // the checks below would fail for a less obvious reason.
        ASSERT_TRUE(form.Button1->isEnabled());
        form.CategoryBoxes[0]->setChecked(true);
        // The first and last of the 30 boxes cover both ends of the flags.
        form.CategoryBoxes[29]->setChecked(true);
        form.Button1->click();
        expected[0] = expected[29] = true;
        EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 4), expected);
        EXPECT_EQ(ReadCategoryFlags(tennis, QStringLiteral("atp"), 4), expected);
        // Saving again overwrites the row.
        form.CategoryBoxes[0]->setChecked(false);
        form.Button1->click();
        expected[0] = false;
        EXPECT_EQ(ReadCategoryFlags(master, QStringLiteral("atp"), 4), expected);
        // The table starts empty for each test, so one row after two saves shows that the second
        // did not insert another.
        EXPECT_EQ(TableRowCount(master, QStringLiteral("categories_atp")), 1);
    }
    // A new window ticks the boxes from the working copy.
    TDetailForm again(nullptr, subject);
    // Box 29 ticked and box 0 clear is the state of the second save; after the first, both were
    // set.
    EXPECT_TRUE(again.CategoryBoxes[29]->isChecked());
    EXPECT_FALSE(again.CategoryBoxes[0]->isChecked());
}

} // namespace
