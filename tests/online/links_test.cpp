// The links window: the maker's and the user's categories, the user's links
// written to "mylinks.mdb", and what leaves the program (addresses, mail).

#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "online/links_form.h"
#include "tests/online/online_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Every test starts with a main database of four links. "mylinks.mdb" is not made here: a test
// fills it through the window or writes it beforehand.
class LinksTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        TADOConnection main(QStringLiteral("Data Source=Vantero.mdb"));
        OpenCreatingFile(main);
        CreateTable(main, LinksTable());
        // The columns are id, a language number, category, name and link. As the tests below show,
        // 8 appears in both languages, 0 only under "e" and 1 only under "r". The "Betting" row
        // holds a local file address on purpose, for the test of what may be opened.
        const QVariantList rows[] = {
            {0, 8, "Tours", "ATP", "https://atp.example/"},
            {0, 0, "Tours", "WTA", "https://wta.example/"},
            {0, 1, "Russian", "Sport", "https://sport.example/"},
            {0, 0, "Betting", "Odds", "file:///etc/passwd"},
        };
        for (const QVariantList& row : rows)
            main.Execute(QStringLiteral("insert into links values (:1, :2, :3, :4, :5)"), row);
    }

    static QStringList Items(QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // The user's links as "category|name|link" in id order.
    QStringList UserRows() {
        // A connection of its own reads what was really written to the file, whatever the window
        // shows. The data set is declared after the connection and so is destroyed before it.
        TADOConnection db(QStringLiteral("Data Source=mylinks.mdb"));
        TADODataSet q;
        q.Connection = &db;
        q.SetCommandText(QStringLiteral("select category, name, link from links order by id"));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.Fields(0)->AsString() + u'|' + q.Fields(1)->AsString() + u'|' +
                        q.Fields(2)->AsString();
        return rows;
    }

    // Goes through the same buttons a person would use. The boxes are filled after Add, which
    // opens the edit area. Whether the save worked is not checked here; the callers do that.
    void AddLink(TLinksForm& form, const QString& category, const QString& name,
                 const QString& link) {
        QTest::mouseClick(form.AddSpeedButton, Qt::LeftButton);
        // The combo box is editable, so a category that is not in its list yet can be set as text.
        form.ComboBox1->setCurrentText(category);
        form.Edit3->setText(name);
        form.Edit2->setText(link);
        QTest::mouseClick(form.SaveSpeedButton, Qt::LeftButton);
    }
};

TEST_F(LinksTest, MainCategoriesFollowTheInterfaceLanguage) {
    for (const auto& [code, expected] : {std::pair{"e", QStringList{"Betting", "Tours"}},
                                         std::pair{"r", QStringList{"Russian", "Tours"}}}) {
        // The language is set before the window is made, because the lists are already filled when
        // the constructor returns; this test never shows the window.
        languageCode = QString::fromLatin1(code);
        TLinksForm form;
        EXPECT_EQ(Items(form.ListView1), expected) << code;
        EXPECT_EQ(form.ListView1->currentRow(), 0);
        // Row 1 is "Tours" under both languages. Its ATP link shows in both, WTA only under "e".
        // The first link is chosen by itself, so Edit1 has an address without a click in
        // ListView2.
        form.ListView1->setCurrentRow(1);
        EXPECT_EQ(Items(form.ListView2),
                  code == QStringLiteral("e") ? QStringList({"ATP", "WTA"}) : QStringList({"ATP"}));
        EXPECT_EQ(form.Edit1->text(), "https://atp.example/");
        // Links from the main database can be neither edited nor deleted.
        EXPECT_FALSE(form.EditSpeedButton->isEnabled());
        EXPECT_FALSE(form.DeleteSpeedButton->isEnabled());
    }
}

// The quotes, apostrophes and "&" have to come back unchanged; an apostrophe joined into the SQL
// text as it is would end the string early.
TEST_F(LinksTest, UserLinksRoundTripThroughTheirDatabase) {
    TLinksForm form;
    form.show();
    AddLink(form, QStringLiteral("Mine \"best\""), QStringLiteral("O'Neil's page"),
            QStringLiteral("https://oneil.example/?a=1&b='x'"));
    EXPECT_FALSE(form.EditPanel->isVisible());
    // The user's categories follow the main ones and are not sorted in among them: by name, "Mine"
    // would stand before "Tours". The new category is chosen at once, at row 2.
    EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours", "Mine \"best\""}));
    EXPECT_EQ(form.ListView1->currentRow(), 2);
    EXPECT_TRUE(form.EditSpeedButton->isEnabled());
    AddLink(form, QStringLiteral("Mine \"best\""), QStringLiteral("Second"),
            QStringLiteral("https://two.example/"));
    // Same name as the first link but another category, so that the edit below can show which of
    // the two it changes.
    AddLink(form, QStringLiteral("Other"), QStringLiteral("O'Neil's page"),
            QStringLiteral("https://three.example/"));
    EXPECT_EQ(UserRows(),
              (QStringList{"Mine \"best\"|O'Neil's page|https://oneil.example/?a=1&b='x'",
                           "Mine \"best\"|Second|https://two.example/",
                           "Other|O'Neil's page|https://three.example/"}));

    // Editing changes the one link chosen, even where another has its name.
    form.ListView1->setCurrentRow(2);
    form.ListView2->setCurrentRow(0);
    QTest::mouseClick(form.EditSpeedButton, Qt::LeftButton);
    EXPECT_TRUE(form.EditPanel->isVisible());
    // The category list is locked while a link is being edited, so the choice cannot move away
    // from under the edit.
    EXPECT_FALSE(form.ListView1->isEnabled());
    EXPECT_EQ(form.Edit2->text(), "https://oneil.example/?a=1&b='x'");
    form.Edit2->setText(QStringLiteral("https://new.example/"));
    QTest::mouseClick(form.SaveSpeedButton, Qt::LeftButton);
    // The edited link is still first in id order, so it was changed in its place and not added
    // again at the end.
    EXPECT_EQ(UserRows().value(0), "Mine \"best\"|O'Neil's page|https://new.example/");
    EXPECT_EQ(UserRows().value(2), "Other|O'Neil's page|https://three.example/");

    // A new link without a name stays in the edit state and writes nothing.
    QTest::mouseClick(form.AddSpeedButton, Qt::LeftButton);
    form.ComboBox1->setCurrentText(QStringLiteral("Other"));
    QTest::mouseClick(form.SaveSpeedButton, Qt::LeftButton);
    EXPECT_TRUE(form.EditPanel->isVisible());
    QTest::mouseClick(form.CancelSpeedButton, Qt::LeftButton);
    EXPECT_FALSE(form.EditPanel->isVisible());
    // Neither the refused save nor the cancelled one added a row to the three already there.
    EXPECT_EQ(UserRows().size(), 3);
}

// Enter in any box of the edit area saves the link, as the Save button does.
TEST_F(LinksTest, EnterInTheEditAreaSaves) {
    TLinksForm form;
    form.show();
    // Each box is fetched from the form through a small function. For the category it is the combo
    // box's inner line edit, since that is where a person's keys go.
    const struct {
        const char* Name;
        QWidget* (*Box)(TLinksForm&);
    } boxes[] = {
        {"category", [](TLinksForm& f) -> QWidget* { return f.ComboBox1->lineEdit(); }},
        {"name", [](TLinksForm& f) -> QWidget* { return f.Edit3; }},
        {"address", [](TLinksForm& f) -> QWidget* { return f.Edit2; }},
    };
    QStringList expected;
    for (const auto& box : boxes) {
        QTest::mouseClick(form.AddSpeedButton, Qt::LeftButton);
        QTest::keyClicks(form.ComboBox1->lineEdit(), QStringLiteral("Mine"));
        // Typed keys join what the box already holds unless that is selected, so a name left over
        // from the pass before would show up in the rows.
        QTest::keyClicks(form.Edit3, QString::fromLatin1(box.Name));
        form.Edit2->setText(QStringLiteral("https://mine.example/"));
        QTest::keyClick(box.Box(form), Qt::Key_Return);
        EXPECT_FALSE(form.EditPanel->isVisible()) << box.Name;
        // The list grows by one row per pass and is compared as a whole, so an Enter that saved
        // twice would fail as surely as one that did not save.
        expected << QStringLiteral("Mine|%1|https://mine.example/").arg(QLatin1String(box.Name));
        EXPECT_EQ(UserRows(), expected) << box.Name;
    }
}

// A link filed under a category the maker's list has joins that folder: one
// folder of the name, the maker's links first; only the person's own link can
// be edited or deleted there.
TEST_F(LinksTest, ALinkUnderAMakersCategoryJoinsItsFolder) {
    TLinksForm form;
    form.show();
    // Typed in lower case on purpose: "tours" has to find the folder "Tours" without regard to
    // case.
    AddLink(form, QStringLiteral("tours"), QStringLiteral("Mine"),
            QStringLiteral("https://mine.example/"));
    EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours"}));
    EXPECT_EQ(form.ListView1->currentItem()->text(), "Tours");
    EXPECT_EQ(Items(form.ListView2), (QStringList{"ATP", "WTA", "Mine"}));
    // Row 0 is ATP from the main database and row 2 the person's own link. The buttons follow the
    // chosen link, not the folder.
    for (const auto& [row, own] : {std::pair{0, false}, std::pair{2, true}}) {
        form.ListView2->setCurrentRow(row);
        EXPECT_EQ(form.EditSpeedButton->isEnabled(), own) << row;
        EXPECT_EQ(form.DeleteSpeedButton->isEnabled(), own) << row;
    }
    // The loop ended on row 2, so the own link is still chosen, and the Edit click below applies
    // to it.
    EXPECT_EQ(form.Edit1->text(), "https://mine.example/");

    // Edited in its folder, it stays there.
    QTest::mouseClick(form.EditSpeedButton, Qt::LeftButton);
    // The box shows the folder's spelling, not the "tours" that was typed, and saving then writes
    // "Tours" to the file.
    EXPECT_EQ(form.ComboBox1->currentText(), "Tours");
    form.Edit3->setText(QStringLiteral("Mine too"));
    QTest::mouseClick(form.SaveSpeedButton, Qt::LeftButton);
    EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours"}));
    EXPECT_EQ(Items(form.ListView2), (QStringList{"ATP", "WTA", "Mine too"}));
    EXPECT_EQ(UserRows(), QStringList{"Tours|Mine too|https://mine.example/"});
}

TEST_F(LinksTest, DeleteAsksFirstAndTheLastLinkTakesItsCategory) {
    {
        // The block closes this connection before the window opens the same file.
        TADOConnection db(QStringLiteral("Data Source=mylinks.mdb"));
        OpenCreatingFile(db);
        CreateMyLinksSchema(db);
        // Rows of an older file without ids get ids of their own on opening.
        db.Execute(
            QStringLiteral("insert into links values (0, 8, 'A', 'one', 'https://1.example/')"));
        db.Execute(
            QStringLiteral("insert into links values (0, 8, 'B', 'two', 'https://2.example/')"));
    }
    TLinksForm form;
    form.show();
    // "Betting" and "Tours" take rows 0 and 1, so the person's first category, "A", is at row 2.
    form.ListView1->setCurrentRow(2);
    ASSERT_EQ(form.ListView1->currentItem()->text(), "A");

    // With No the question is asked once and both rows stay in the file.
    answer = QMessageBox::No;
    QTest::mouseClick(form.DeleteSpeedButton, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, "T347");
    EXPECT_EQ(UserRows().size(), 2);

    answer = QMessageBox::Yes;
    QTest::mouseClick(form.DeleteSpeedButton, Qt::LeftButton);
    // Both rows were written with id 0, so a delete that went by that id would have taken "B" too.
    // It is the new ids given on opening that tell them apart.
    EXPECT_EQ(UserRows(), QStringList{"B|two|https://2.example/"});
    EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours", "B"}));
    // The choice passes to "B", which has moved up into the place of "A".
    EXPECT_EQ(form.ListView1->currentItem()->text(), "B");

    // The answer is still Yes. With the last own link gone its category goes too, and the choice
    // falls back to row 0.
    QTest::mouseClick(form.DeleteSpeedButton, Qt::LeftButton);
    EXPECT_TRUE(UserRows().isEmpty());
    EXPECT_EQ(form.ListView1->currentRow(), 0);
}

TEST_F(LinksTest, AddressesLeaveOnlyAsWebOrMailAddresses) {
    TLinksForm form;
    form.show();
    EXPECT_EQ(form.Edit1->text(), "file:///etc/passwd"); // "Betting" holds a local file
    QTest::mouseClick(form.GoSpeedButton, Qt::LeftButton);
    form.ListView1->setCurrentRow(1);
    QTest::mouseClick(form.GoSpeedButton, Qt::LeftButton);
    // Go was clicked twice, first on the local file and then on the web address. The list holds
    // the second alone, so the first click opened nothing.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://atp.example/"))});

    // Copying from the list of names puts the link's address on the clipboard, not the name shown.
    QTest::keyClick(form.ListView2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "https://atp.example/");
    QTest::mouseClick(form.MailSpeedButton, Qt::LeftButton);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].To, QStringList{"@"});
    EXPECT_EQ(mails[0].Subject, "Cool link from Vantero");
    // The body is the address, the name, empty lines and then a signature. The space after the two
    // dashes belongs to the usual signature mark.
    EXPECT_EQ(mails[0].Body, "https://atp.example/\nATP\n\n\n-- \nhttps://www.vantero.example/");
}

// Read-only data: the window opens and lists the person's links without
// writing (an older file's rows keep their ids of 0), adding, editing and
// deleting say why they cannot; without a links file only the main ones show.
TEST_F(LinksTest, ReadOnlyDataListsTheLinksAndSavingSaysWhy) {
    {
        TADOConnection db(QStringLiteral("Data Source=mylinks.mdb"));
        OpenCreatingFile(db);
        CreateMyLinksSchema(db);
        db.Execute(
            QStringLiteral("insert into links values (0, 8, 'A', 'one', 'https://1.example/')"));
    }
    const QString reason = QStringLiteral("The program folder is read-only.");
    SetDatabasesReadOnly(reason);
    // The read-only state outlives the test, and a failed ASSERT leaves the function early, so a
    // destructor resets it. It is declared before the last form and so runs after that form is
    // gone.
    struct Restore {
        ~Restore() { SetDatabasesReadOnly(QString()); }
    } restore;
    {
        TLinksForm form;
        form.show();
        EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours", "A"}));
        form.ListView1->setCurrentRow(2);
        EXPECT_EQ(Items(form.ListView2), QStringList{"one"});
        // Yes is prepared so that a delete that did ask would go through and be noticed.
        answer = QMessageBox::Yes;
        for (QPushButton* button :
             {form.AddSpeedButton, form.EditSpeedButton, form.DeleteSpeedButton}) {
            messages.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            // One message, and it is the reason: Delete does not ask its question first, and Add
            // and Edit do not open the edit area.
            ASSERT_EQ(messages.size(), 1) << button->objectName().toStdString();
            EXPECT_EQ(messages[0].text, reason);
            EXPECT_FALSE(form.EditPanel->isVisible());
            EXPECT_TRUE(form.ListView1->isEnabled());
        }
        form.close();
    }
    SetDatabasesReadOnly(QString());
    EXPECT_EQ(UserRows(), QStringList{"A|one|https://1.example/"});
    {
        TADOConnection db(QStringLiteral("Data Source=mylinks.mdb"));
        TADODataSet q;
        q.Connection = &db;
        q.SetCommandText(QStringLiteral("select id from links"));
        q.Open();
        // Opening the window normally replaces an id of 0, as the delete test relies on; finding 0
        // here shows that nothing was written.
        EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    }

    QFile::remove(folder.FilePath(QStringLiteral("mylinks.mdb")));
    SetDatabasesReadOnly(reason);
    messages.clear();
    TLinksForm form;
    EXPECT_EQ(Items(form.ListView1), (QStringList{"Betting", "Tours"}));
    EXPECT_TRUE(messages.isEmpty());
    // Without a links file the window leaves it missing and does not create an empty one.
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("mylinks.mdb"))));
}

// A settings file that can no longer be written (its folder is a plain file):
// the window still closes, quietly keeping its old place.
TEST_F(LinksTest, ClosingWithAnUnwritableSettingsFileClosesQuietly) {
    // With this on, closing the window tries to store its place, which is the write that has to
    // fail here.
    settings.Save_WP = true;
    QFile blocker(folder.FilePath(QStringLiteral("settings")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TLinksForm form;
    form.show();
    // The path runs through a plain file as if it were a folder, so nothing can be created there.
    // It is set only after the window is open, so only the closing meets it.
    TRegistry::SetStorePath(blocker.fileName() + QStringLiteral("/Vantero.conf"));
    messages.clear();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.isEmpty()) << (messages.isEmpty() ? "" : messages[0].text.toStdString());
}

} // namespace
