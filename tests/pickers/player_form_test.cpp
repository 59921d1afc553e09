// The player picker: the list kinds and their fall-back, typing and the
// on-screen keyboard, the player and pair cards, OK's checks and the filter it
// hands back in each mode, and search texts matched literally.

#include "app/main_form.h"
#include "core/command_pictures.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "pickers/onscreen_keyboard.h"
#include "pickers/player_filter_panel.h"
#include "pickers/player_form.h"
#include "pickers/player_list_kinds.h"
#include "pickers/player_presets.h"
#include "pickers/query_form.h"
#include "platform/format/date_format.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/window_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Gives language slot n a text that names the slot, so an assertion on a caption also proves which
// entry was used: slot 882 holds "L882", and a message reading "L882" can have come from no other
// slot.
QString entryText(int n) {
    return QStringLiteral("L%1").arg(n);
}

// Fixture that puts a player picker over a real main window and freshly filled databases. Open()
// has to come before Listed(), Type() and the other helpers that go through the form member,
// because that pointer is null until then. Tests read what OK handed back from main, not from the
// picker.
class PlayerPicker : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        main = std::make_unique<TMainForm>();
        // TPlayerForm is built without being given a main window, and its results turn up in this
        // object, so the global has to point here before a test calls Open().
        MainForm = main.get();
        main->ProgramDir = ProgramPath();
        main->TourSuffix = QStringLiteral("atp");
        // A decimal comma makes "1,5" a readable odds bound and "1.5" an unreadable one. The
        // message check for the "odds below" box and the odds arrows both rest on this setting.
        main->DecimalSeparator = u',';
        for (int n = 0; n < 1000; ++n)
            main->LangTable[size_t(n)] = entryText(n);
        // Slot n is named Cat(n+1), so slot 0 is "Cat1" and slot 29 is "Cat30", the same one-based
        // numbering as the columns cat1 to cat30 in the category table.
        TCategoryNameList categories;
        for (int n = 0; n < 30; ++n)
            categories[size_t(n)] = QStringLiteral("Cat%1").arg(n + 1);
        main->SetCategoryNames(categories);
        main->ADOConnection1.ConnectionString =
            QStringLiteral("Data Source=") + ProgramPath(QStringLiteral("Vantero.mdb"));
        // The order matters: the file must exist before the schema can be created in it, and the
        // tables must exist before FillPlayers() inserts rows.
        OpenCreatingFile(main->ADOConnection1);
        CreateTennisSchema(main->ADOConnection1);
        FillPlayers();
        // The presets, with their "Default" row, as start-up leaves them.
        EnsureUserDatabases(ProgramPath());
        // Only the connection string is set here. The preset tests build their own connection from
        // the same string, so they work on the same user database as the picker.
        main->DataADOConnection.ConnectionString =
            QStringLiteral("Data Source=") + ProgramPath(QStringLiteral("MyData.mdb"));
    }
    void TearDown() override {
        // The picker goes first, while the main window and the global pointer to it are still
        // valid. The global is cleared before the main window is deleted, so it does not point at
        // a dead object, and the base class, which was set up first, is torn down last.
        form.reset();
        MainForm = nullptr;
        main.reset();
        ShellFixture::TearDown();
    }

    // The values are bound as parameters, so a name such as Tim O'Brien needs no escaping. The
    // table name cannot be bound and is put into the text from the tour suffix. Arguments left out
    // are empty variants and are stored as NULL, as is an invalid birth date; a valid one is
    // stored as its day number.
    void AddPlayer(const char* tour, int id, const QString& name, const QString& country,
                   QVariant rank = {}, QVariant doublesRank = {}, QVariant progress = {},
                   QVariant prize = {}, QDate born = {}) {
        main->ADOConnection1.Execute(
            QStringLiteral("insert into players_%1 (id_p, name_p, country_p, rank_p, dr_p, dp_p, "
                           "prize_p, date_p) values (:1, :2, :3, :4, :5, :6, :7, :8)")
                .arg(QString::fromLatin1(tour)),
            {id, name, country, rank, doublesRank, progress, prize,
             born.isValid() ? QVariant(DateToDayNumber(born)) : QVariant()});
    }

    // The rows are chosen so that each list kind has a known answer. Seven single players are
    // ranked between 2 and 70, so the top 500 and the top 100 give the same seven names, and Tim
    // O'Brien makes eight once ranks are ignored. Adding a ranked player here changes the expected
    // lists and the counts "[7]" and 8 in several tests.
    void FillPlayers() {
        const QDate today = QDate::currentDate();
        // Born on today's day and month; Feb 29 gives way to a fixed year that has it.
        const QDate birthday(today.month() == 2 && today.day() == 29 ? 1988 : 1990, today.month(),
                             today.day());
        // Rank 5, doubles rank 30, progress +2 and prize 1000 are the numbers the cards show
        // later: "5  |  30" and "$1 000" for the single player, "30 (+2)" for the partner in a
        // pair.
        AddPlayer("atp", 1, "Roger Federer", "SUI", 5, 30, 2, 1000, QDate(1981, 8, 8));
        AddPlayer("atp", 2, "Rafael Nadal", "ESP", 2, 900, -1, {}, birthday);
        AddPlayer("atp", 3, "Tim O'Brien", "USA", 600);
        // Rank 600 lies outside the default kind's 1 to 500, so this player is found only after
        // the list has fallen back to all singles.
        AddPlayer("atp", 4, "Percy 100%", "GBR", 50);
        // This row and the next three are look-alikes for the literal search. Were "%" and "_"
        // taken as SQL wildcards, "100%" would also find Percy 1000 and "n_L" would also find Ann
        // Lee.
        AddPlayer("atp", 5, "Percy 1000", "GBR", 51);
        AddPlayer("atp", 6, "Ann_Lee", "AUS", 52);
        AddPlayer("atp", 7, "Ann Lee", "AUS", 53);
        AddPlayer("atp", 8, "Lone Wolf", "FRA", 70);
        // Two draw slots that must stay out of the lists. One is named like a single player and
        // the other has a slash like a pair, so both the singles lists and the pairs list have a
        // row to leave out.
        AddPlayer("atp", 3700, "Open Slot", "");
        AddPlayer("atp", 3699, "Open/Slot", "");
        // Nadal is in both men's pairs, Federer and O'Brien in one each, and Lone Wolf in none.
        // The pair id tests use these three situations: ids (10,11), a single id, and no ids.
        AddPlayer("atp", 10, "Roger Federer/Rafael Nadal", "");
        AddPlayer("atp", 11, "Tim O'Brien/Rafael Nadal", "");
        AddPlayer("wta", 30, "Serena Williams", "USA", 1, 5, -1);
        AddPlayer("mxt", 20, "Roger Federer/Serena Williams", "");
        main->ADOConnection1.Execute(
            QStringLiteral("insert into categories_atp (id_p, cat1) values (2, 1)"));
    }

    // The new picker is constructed before the assignment deletes the previous one, so for a
    // moment both exist. A reference from an earlier Open() is dead afterwards, which is why the
    // loops take a fresh one on each pass.
    TPlayerForm& Open() {
        form = std::make_unique<TPlayerForm>();
        return *form;
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing control is
    // reported with its name and null is returned. A caller that goes on to use the result would
    // then crash after the report.
    template <class W> W* Control(const QString& name) {
        W* w = form->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The names come in the order of the rows, so comparing the result with a list checks the
    // sorting as well as the contents.
    QStringList Listed() {
        QStringList names;
        for (int i = 0; i < form->ListBox1->count(); ++i)
            names << form->ListBox1->item(i)->text();
        return names;
    }
    // Types into the search box as a user does, one key at a time.
    void Type(const QString& text) { QTest::keyClicks(form->PlayerComboBox->lineEdit(), text); }
    void Select(const QString& name) {
        const auto items = form->ListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form->ListBox1->setCurrentItem(items[0]);
    }
    QStringList MessageTexts() {
        QStringList texts;
        for (const ShownMessage& m : messages)
            texts << m.text;
        return texts;
    }

    // Members are destroyed in reverse order of declaration, so with main declared first the
    // picker still goes before the main window, even if TearDown() did not get to run in full.
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TPlayerForm> form;
};

TEST(PlayerListKinds, ClausesAndTextsOfEachKind) {
    // Day 13 cannot be a month, so a clause with day and month swapped would show up in the
    // expected '%13.12.%'.
    const QDate day(2026, 12, 13);
    const struct {
        int Kind;
        const char* Clause;
    } cases[] = {
        {-1, ""},
        {0, " and rank_p>0 and rank_p<501 and name_p not like '%/%'"},
        {1, " and rank_p>0 and rank_p<101 and name_p not like '%/%'"},
        {2, " and name_p not like '%/%'"},
        {3, " and name_p like '%/%'"},
        {4, " and date_p like '%13.12.%'"},
        {5, " and country_p='usa'"},
        {35, " and country_p='ind'"},
        {36, " and country_p='srb'"},
        {37, " and country_p='irl'"},
        {38, " and cat.cat1=true"},
        {67, " and cat.cat30=true"},
        {68, ""},
    };
    // The cases sit on the borders between the groups: countries end at 37, and categories run
    // from 38 to 67 with column number kind - 37, so 38 gives cat1 and 67 gives cat30. The numbers
    // just outside, -1 and 68, give an empty clause, which means no restriction.
    for (const auto& c : cases)
        EXPECT_EQ(PlayerListKindClause(c.Kind, day), QString::fromLatin1(c.Clause)) << c.Kind;

    TLangTable table;
    for (int n = 0; n < 1000; ++n)
        table[size_t(n)] = entryText(n);
    std::array<QString, 30> categories;
    categories[0] = QStringLiteral("Friends");
    categories[29] = QStringLiteral("Lefties");
    const std::pair<int, QString> texts[] = {{0, "L520"},    {4, "L524"},  {35, "L555"},
                                             {36, "L556"},   {37, "L558"}, {38, "Friends"},
                                             {67, "Lefties"}};
    // Up to kind 36 the text is slot 520 + kind: 4 gives 524 and 36 gives 556. Kind 37 then skips
    // to 558, because slot 557 belongs to an entry that exists only among the opponents.
    // Categories take their names from the user's list at kind - 38.
    for (const auto& [kind, text] : texts)
        EXPECT_EQ(PlayerListKindText(kind, table, categories), text) << kind;
    // The year is dropped but the separator before it stays, and the padding follows the date
    // format: the default gives "05.03." while "M/d/yy" gives "3/5/".
    EXPECT_EQ(BirthdayDayMonth(QDate(2026, 3, 5)), QStringLiteral("05.03."));
    EXPECT_EQ(BirthdayDayMonth(QDate(2026, 3, 5), QStringLiteral("M/d/yy")),
              QStringLiteral("3/5/"));
}

TEST(PlayerFilterPanel, CodeTablesAndItems) {
    // The size is asserted first because the loops below index up to 86, and up to 42 for the
    // places; a shorter table would be read past its end.
    ASSERT_EQ(OpponentCodes().size(), 87);
    ASSERT_EQ(PlaceCodes().size(), 43);
    const std::pair<int, const char*> opponents[] = {
        {0, "ALL"},  {1, "USA"},  {32, "SRB"}, {33, "ASI"}, {34, "TP1"}, {38, "TPS"}, {46, "TP9"},
        {47, "CT0"}, {57, "CB0"}, {76, "CC9"}, {77, "TPA"}, {79, "TPK"}, {84, "TPP"}, {86, "TPR"}};
    // The codes are looked up by combo box index, and OK hands back the code at the chosen index.
    // Inserting an entry in the middle shifts those after it, so stored presets, which hold
    // indexes, would then name other conditions.
    for (const auto& [index, code] : opponents)
        EXPECT_EQ(OpponentCodes()[index], QString::fromLatin1(code)) << index;
    const std::pair<int, const char*> places[] = {
        {0, "ALL"}, {26, "FIN"}, {27, "ROU"}, {31, "IND"}, {32, "MT0"}, {41, "MT9"}, {42, "MTA"}};
    for (const auto& [index, code] : places)
        EXPECT_EQ(PlaceCodes()[index], QString::fromLatin1(code)) << index;

    TLangTable table;
    for (int n = 0; n < 1000; ++n)
        table[size_t(n)] = entryText(n);
    std::array<QString, 30> categories;
    for (int n = 0; n < 30; ++n)
        categories[size_t(n)] = QStringLiteral("Cat%1").arg(n + 1);
    const std::pair<int, const char*> opponentTexts[] = {
        {0, "L409"},  {1, "L525"},  {32, "L556"},  {33, "L557"},  {34, "L505"},
        {46, "L517"}, {47, "Cat1"}, {57, "Cat11"}, {76, "Cat30"}, {77, "L627"},
        {79, "L635"}, {84, "L640"}, {85, "L790"},  {86, "L791"}};
    // Each group has its own offset into the language table: index 1 to 32 is slot 524 + index, 34
    // to 46 is slot 471 + index, and 47 to 76 is the user category at index - 47. So 46 gives 517,
    // 47 gives "Cat1" and 76 gives "Cat30".
    for (const auto& [index, text] : opponentTexts)
        EXPECT_EQ(OpponentItemText(index, table, categories), QString::fromLatin1(text)) << index;
    const std::pair<int, const char*> placeTexts[] = {{0, "L371"},  {1, "L372"},  {26, "L397"},
                                                      {27, "L792"}, {31, "L796"}, {32, "L659"},
                                                      {41, "L668"}, {42, "L789"}};
    // The places are pieced together in the same way: up to 26 the slot is 371 + index, 27 to 31
    // is 765 + index, 32 to 41 is 627 + index, and the last one stands alone at 789.
    for (const auto& [index, text] : placeTexts)
        EXPECT_EQ(PlaceItemText(index, table), QString::fromLatin1(text)) << index;
    EXPECT_EQ(FirstSetItems().size(), 17);
    EXPECT_EQ(FirstSetItems().last(), QStringLiteral("0-6"));
}

TEST(PlayerFilterPanel, OddsBoundsAndArrows) {
    const struct {
        const char* Text;
        bool Read;
        float Bound;
    } bounds[] = {{"1", true, 1},      {"100", true, 100}, {"55", true, 55},
                  {"1,5", true, 1.5f}, {"0,5", true, 0},   {"101", true, 0},
                  {"", true, 0},       {"abc", false, 7},  {"1.5", false, 7}};
    for (const auto& c : bounds) {
        // The bound starts at 7, a value that no case yields, so it shows whether the function
        // wrote to it. Unreadable text returns false and leaves the 7. Readable text outside 1 to
        // 100, and empty text, returns true and writes 0.
        float bound = 7;
        EXPECT_EQ(ReadOddsBound(QString::fromLatin1(c.Text), u',', bound), c.Read) << c.Text;
        EXPECT_FLOAT_EQ(bound, c.Bound) << c.Text;
    }
    const struct {
        const char* Text;
        const char* Up;
        const char* Down;
    } steps[] = {{"0", "1", ""},        {"", "1", ""},        {"1", "1,1", ""},
                 {"1,1", "1,2", "1"},   {"1,05", "1,15", ""}, {"0,5", "1", ""},
                 {"2,5", "2,6", "2,4"}, {"abc", "abc", "abc"}};
    // One step is 0.1, with 1 as the floor. Going up from below 1 lands on 1, and going down to
    // below 1 empties the text: "1,05" would become 0.95 and so gives "". Whole results are
    // written without decimals, as in "1,1" down to "1", and unreadable text is left as it was.
    for (const auto& c : steps) {
        EXPECT_EQ(OddsStepUp(QString::fromLatin1(c.Text), u','), QString::fromLatin1(c.Up))
            << c.Text;
        EXPECT_EQ(OddsStepDown(QString::fromLatin1(c.Text), u','), QString::fromLatin1(c.Down))
            << c.Text;
    }
}

TEST(OnscreenKeyboard, KeysTypeTheirLettersInTwoRows) {
    // This is a plain TEST without the fixture, and Qt needs an application object before a pixmap
    // can be created, as the last line of this test does.
    TestApplication();
    EXPECT_EQ(KeyboardKeyText(0), QStringLiteral("a"));
    EXPECT_EQ(KeyboardKeyText(25), QStringLiteral("z"));
    EXPECT_EQ(KeyboardKeyText(26), QStringLiteral(" "));
    EXPECT_EQ(KeyboardKeyText(27), QStringLiteral("/"));
    EXPECT_EQ(KeyboardKeyLabel(26), QString(QChar(0x2423))); // no key without its sign
    // The keys stand in two rows of 14, each 21 pixels from the next although it is 22 wide, so
    // neighbours share a border pixel. Key 13 is at 171 + 13 * 21 = 444, and key 14 starts the
    // second row at 303 + 21 = 324. The second argument selects the large font, which has other
    // positions.
    EXPECT_EQ(KeyboardKeyRect(0, 0), QRect(171, 303, 22, 22));
    EXPECT_EQ(KeyboardKeyRect(13, 0), QRect(444, 303, 22, 22));
    EXPECT_EQ(KeyboardKeyRect(14, 0), QRect(171, 324, 22, 22));
    EXPECT_EQ(KeyboardKeyRect(27, 1), QRect(504, 396, 22, 22));
    EXPECT_EQ(KeyboardKeyPicture(0, 0).size(), QSize(22, 22));
}

TEST(OnscreenKeyboard, KeptKeyPicturesStayApartByKeyAndFontSize) {
    TestApplication();
    const QImage a = KeyboardKeyPicture(0, 0).toImage();
    // Drawn again (or taken from where it was kept), each key is the same picture,
    // and no other key or font size is handed its picture.
    const struct {
        int Key, Large;
        bool SameAsA;
    } cases[] = {{1, 0, false}, {0, 1, false}, {KeyboardSlashKey, 0, false}, {0, 0, true}};
    // The first picture is asked for again last, after the other keys and the other size have been
    // drawn, so a kept picture that one of them had replaced would show here.
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardKeyPicture(c.Key, c.Large).toImage() == a, c.SameAsA)
            << c.Key << " " << c.Large;
}

TEST_F(PlayerPicker, TypingListsMatchesAndOkHandsBackThePlayer) {
    TPlayerForm& f = Open();
    // The box must have one row per kind, because its index is used directly as the kind number,
    // here and in the tests that compare it with AllSinglesKind and PairsKind.
    EXPECT_EQ(f.ComboBox1->count(), PlayerListKindCount);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    // Ranked singles players only, sorted, never the open draw slots.
    EXPECT_EQ(Listed(), QStringList({"Ann Lee", "Ann_Lee", "Lone Wolf", "Percy 100%", "Percy 1000",
                                     "Rafael Nadal", "Roger Federer"}));
    EXPECT_EQ(f.Label7->text(), QStringLiteral("[7]"));

    Type(QStringLiteral("fed"));
    EXPECT_EQ(Listed(), QStringList({"Roger Federer"}));
    EXPECT_EQ(f.Label7->text(), QStringLiteral("[1]"));
    // No row has been clicked: typing alone rebuilds the list, selects a match and fills the card
    // for it.
    EXPECT_FALSE(f.PlayerGroupBox->isHidden());
    EXPECT_EQ(f.Nat1Label->text(), QStringLiteral("SUI"));
    EXPECT_EQ(f.Date1Label->text(), QStringLiteral("08.08.1981"));
    // The singles rank and the doubles rank share one label. The second flag stays hidden, because
    // it belongs to the other half of a pair.
    EXPECT_EQ(f.Rank1ValueLabel->text(), QStringLiteral("5  |  30"));
    EXPECT_EQ(f.PrizeValueLabel->text(), QStringLiteral("$1 000"));
    EXPECT_FALSE(f.PrizeLabel->isHidden());
    EXPECT_TRUE(f.Flag2Image->isHidden());

    // Nadal: no prize, no birth date shown as such.
    QTest::mouseClick(Control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    // Type() adds to what is already in the box, so the search had to be cleared first; otherwise
    // the text would be "fednadal" and match nobody.
    Type(QStringLiteral("nadal"));
    EXPECT_EQ(f.Rank1ValueLabel->text(), QStringLiteral("2  |  900"));
    EXPECT_TRUE(f.PrizeLabel->isHidden());

    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Rafael Nadal"));
    EXPECT_TRUE(messages.isEmpty());
}

// The round and first-set boxes show their longest items whole, their groups
// side by side.
TEST_F(PlayerPicker, RoundAndFirstSetBoxesShowTheirItemsWhole) {
    TPlayerForm& f = Open();
    f.show();
    // A box has to be more than 16 pixels wider than its longest text, since the frame and the
    // drop-down arrow take their room from the same width. The size is final only once the window
    // has been shown.
    for (QComboBox* box : {f.ComboBox5, f.ComboBox6}) {
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        EXPECT_GT(box->width(), widest + 16) << box->objectName().toStdString();
    }
    // geometry() is relative to the parent widget, so these rectangles can be compared only while
    // both groups and the keys sit directly in MainPanel. Moving one of them into another
    // container would make the checks below meaningless.
    const QWidget* rounds = f.ComboBox5->parentWidget();
    const QWidget* first = f.ComboBox6->parentWidget();
    EXPECT_FALSE(rounds->geometry().intersects(first->geometry()));
    // The keyboard beside them covers neither group and stays inside the panel.
    for (const QToolButton* key : f.KeyButtons) {
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_FALSE(key->geometry().intersects(first->geometry()));
        EXPECT_FALSE(key->geometry().intersects(rounds->geometry()));
        EXPECT_TRUE(f.MainPanel->rect().contains(key->geometry()));
    }
}

TEST_F(PlayerPicker, ListKindsAndTheFallBackToAllSingles) {
    TPlayerForm& f = Open();
    const struct {
        int Kind;
        QStringList Names;
    } cases[] = {
        {1,
         {"Ann Lee", "Ann_Lee", "Lone Wolf", "Percy 100%", "Percy 1000", "Rafael Nadal",
          "Roger Federer"}},
        {3, {"Roger Federer/Rafael Nadal", "Tim O'Brien/Rafael Nadal"}},
        {4, {"Rafael Nadal"}},       // birthday today
        {6, {"Ann Lee", "Ann_Lee"}}, // Australia
        {38, {"Rafael Nadal"}},      // user category 1
        {2,
         {"Ann Lee", "Ann_Lee", "Lone Wolf", "Percy 100%", "Percy 1000", "Rafael Nadal",
          "Roger Federer", "Tim O'Brien"}},
    };
    for (const auto& c : cases) {
        // The index is set in code and the change handler then called directly, in place of a user
        // picking the row. The handler reads the kind from the box, so the index has to be set
        // first.
        f.ComboBox1->setCurrentIndex(c.Kind);
        f.ComboBox1Change(f.ComboBox1);
        EXPECT_EQ(Listed(), c.Names) << c.Kind;
    }
    // Nobody ranked 1 to 500 matches: every singles player is searched and the
    // kind box says so.
    f.ComboBox1->setCurrentIndex(0);
    f.ComboBox1Change(f.ComboBox1);
    // O'Brien is ranked 600, so the search among ranks 1 to 500 comes back empty and is repeated
    // under kind 2, which ignores the rank.
    Type(QStringLiteral("brien"));
    EXPECT_EQ(Listed(), QStringList({"Tim O'Brien"}));
    EXPECT_EQ(f.ComboBox1->currentIndex(), AllSinglesKind);
    // Nothing at all: an empty list, "[0]" and no card.
    Type(QStringLiteral("xyz"));
    // The box now reads "brienxyz", since typing appends. The fall-back kind finds nobody either,
    // and the list stays empty instead of showing unfiltered names.
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(f.Label7->text(), QStringLiteral("[0]"));
    EXPECT_TRUE(f.PlayerGroupBox->isHidden());
}

TEST_F(PlayerPicker, KeyboardClearBackspaceAndPaste) {
    TPlayerForm& f = Open();
    for (int key : {5, 4, 3}) // F, E, D
        QTest::mouseClick(f.KeyButtons[size_t(key)], Qt::LeftButton);
    EXPECT_EQ(f.PlayerComboBox->currentText(), QStringLiteral("fed"));
    EXPECT_EQ(Listed(), QStringList({"Roger Federer"}));
    QTest::mouseClick(f.KeyButtons[KeyboardSpaceKey], Qt::LeftButton);
    EXPECT_EQ(f.PlayerComboBox->currentText(), QStringLiteral("fed "));

    // Two clicks take off the blank and then the "d", one character each.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(f.PlayerComboBox->currentText(), QStringLiteral("fe"));
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f.PlayerComboBox->currentText(), QString());
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton); // nothing left to remove
    EXPECT_EQ(f.PlayerComboBox->currentText(), QString());
    // "fed " found nobody ranked, so the list went over to every singles player.
    EXPECT_EQ(f.ComboBox1->currentIndex(), AllSinglesKind);
    // Eight names are the seven ranked players and O'Brien. Clearing the search does not bring
    // back the earlier kind: once the list has fallen back, it stays on all singles until another
    // kind is chosen.
    EXPECT_EQ(Listed().size(), 8);

    QGuiApplication::clipboard()->setText(QStringLiteral("wolf"));
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(f.PlayerComboBox->currentText(), QStringLiteral("wolf"));
    EXPECT_EQ(Listed(), QStringList({"Lone Wolf"}));
}

TEST_F(PlayerPicker, RecentPlayersOfTheTourFillTheDropDown) {
    // Row 0 holds the men's recent players and row 1 the women's. The blank entry is skipped, so
    // the drop-down has two rows and Nadal is at index 1 although he is third in the stored list.
    main->RecentPlayers[0] = {"Roger Federer", "", "Rafael Nadal"};
    main->RecentPlayers[1] = {"Serena Williams"};
    TPlayerForm& f = Open();
    ASSERT_EQ(f.PlayerComboBox->count(), 2);
    EXPECT_EQ(f.PlayerComboBox->itemText(0), QStringLiteral("Roger Federer"));
    EXPECT_EQ(f.PlayerComboBox->itemText(1), QStringLiteral("Rafael Nadal"));
    // Filling the drop-down must not put its first name in the search box, as the picker would
    // then open already filtered to that player.
    EXPECT_EQ(f.PlayerComboBox->currentText(), QString());
    f.PlayerComboBox->setCurrentIndex(1);
    EXPECT_EQ(Listed(), QStringList({"Rafael Nadal"}));
}

TEST_F(PlayerPicker, QuotesPercentAndUnderscoreAreMatchedLiterally) {
    TPlayerForm& f = Open();
    const struct {
        const char* Text;
        QStringList Names;
    } cases[] = {
        {"100%", {"Percy 100%"}},
        {"n_L", {"Ann_Lee"}},
        {"O'Brien", {"Tim O'Brien"}},
        {"\"", {}},
        {"\\", {}},
    };
    // The quotes and the backslash would damage a query in which the text was pasted unescaped. As
    // literal text the last two match no name, so the right answer is an empty list and no
    // message.
    for (const auto& c : cases) {
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        Type(QString::fromLatin1(c.Text));
        EXPECT_EQ(Listed(), c.Names) << c.Text;
    }
    EXPECT_TRUE(messages.isEmpty());

    // The pairs of a player with a quote in the name are found too.
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    Type(QStringLiteral("O'Brien"));
    f.DRadio->click();
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    // The ids are those of the pairs the player belongs to, here pair 11, while the name handed
    // back is still the single player's. The caller therefore gets the person's name together with
    // a condition on the pairs' matches.
    EXPECT_EQ(main->PlayerDialogFilter.DoublesIds,
              QStringLiteral("game.id1_g in (11) or game.id2_g in (11)"));
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Tim O'Brien"));
}

TEST_F(PlayerPicker, SlashSwitchesToPairsAndShowsThePairCard) {
    TPlayerForm& f = Open();
    Type(QStringLiteral("federer/"));
    EXPECT_EQ(f.ComboBox1->currentIndex(), PairsKind);
    EXPECT_EQ(Listed(), QStringList({"Roger Federer/Rafael Nadal"}));
    // A selected pair can only have played doubles, so that mode is set and the other modes and
    // the first opponent condition are locked.
    EXPECT_TRUE(f.DRadio->isChecked());
    EXPECT_FALSE(f.SRadio->isEnabled());
    EXPECT_FALSE(f.SDRadio->isEnabled());
    EXPECT_FALSE(f.MRadio->isEnabled());
    EXPECT_FALSE(f.ComboBox3->isEnabled());

    EXPECT_EQ(f.Nat1Label->text(), QStringLiteral("SUI"));
    EXPECT_EQ(f.Nat2Label->text(), QStringLiteral("ESP"));
    EXPECT_EQ(f.Date1Label->text(), QStringLiteral("08.08.1981"));
    EXPECT_TRUE(f.Date2Label->text().endsWith(QStringLiteral(".1990")) ||
                f.Date2Label->text().endsWith(QStringLiteral(".1988")));
    // For a pair the labels change their roles: Label4 shows the first partner's doubles rank and
    // progress, and the prize label shows the second partner's, 900 and -1, instead of money.
    EXPECT_EQ(f.Label4->text(), QStringLiteral("30 (+2)"));
    EXPECT_EQ(f.PrizeValueLabel->text(), QStringLiteral("900 (-1)"));
    EXPECT_FALSE(f.Flag2Image->isHidden());
    EXPECT_TRUE(f.Rank1ValueLabel->isHidden());

    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Roger Federer/Rafael Nadal"));
    EXPECT_TRUE(main->PlayerDialogFilter.Doubles);
    // With a pair selected the condition holds that pair's own id. Nadal is also in pair 11, but
    // its matches do not belong to this choice.
    EXPECT_EQ(main->PlayerDialogFilter.DoublesIds,
              QStringLiteral("game.id1_g in (10) or game.id2_g in (10)"));
}

TEST_F(PlayerPicker, MixedPairTakesTheManFromTheMenAndTheWomanFromTheWomen) {
    // The tour is set before Open(), because the mixed layout, with its hidden kind box and pairs
    // as the fixed kind, is already in place when the picker comes up.
    main->TourSuffix = QStringLiteral("mxt");
    TPlayerForm& f = Open();
    EXPECT_TRUE(f.ComboBox1->isHidden());
    EXPECT_TRUE(f.Label3->isHidden());
    EXPECT_EQ(f.ComboBox1->currentIndex(), PairsKind);
    EXPECT_EQ(Listed(), QStringList({"Roger Federer/Serena Williams"}));
    EXPECT_TRUE(f.MRadio->isChecked());
    EXPECT_FALSE(f.DRadio->isEnabled());
    EXPECT_EQ(f.Nat1Label->text(), QStringLiteral("SUI"));
    // The pair's row in the mixed table has no country or ranks of its own. SUI is found by name
    // among the men and USA among the women, whose row has no birth date and so gives "N/A" below.
    EXPECT_EQ(f.Nat2Label->text(), QStringLiteral("USA"));
    EXPECT_EQ(f.Date2Label->text(), QStringLiteral("N/A"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("30 (+2)"));
    EXPECT_EQ(f.PrizeValueLabel->text(), QStringLiteral("5 (-1)"));

    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Roger Federer/Serena Williams"));
    // The mixed flag takes the place of the doubles flag; the two are not set together, although
    // both modes fill DoublesIds.
    EXPECT_TRUE(main->PlayerDialogFilter.Mixed);
    EXPECT_FALSE(main->PlayerDialogFilter.Doubles);
    EXPECT_EQ(main->PlayerDialogFilter.DoublesIds,
              QStringLiteral("game.id1_g in (20) or game.id2_g in (20)"));
}

TEST_F(PlayerPicker, EachCheckShowsItsMessageAndKeepsTheWindowOpen) {
    // Each case breaks one rule: "not" on an opponent left at its first entry, a doubles or mixed
    // mode for a player without such pairs, a start date after the end date, or odds that cannot
    // be read. Nadal suits the mixed case because the one mixed pair is Federer's.
    const struct {
        const char* Name;
        const char* Player;
        std::function<void(TPlayerForm&)> Set;
        int Message;
    } cases[] = {
        {"not on all 1", "fed", [](TPlayerForm& f) { f.NoCheckBox1->setChecked(true); }, 882},
        {"not on all 2", "fed", [](TPlayerForm& f) { f.NoCheckBox2->setChecked(true); }, 882},
        {"doubles without pairs", "wolf", [](TPlayerForm& f) { f.DRadio->click(); }, 166},
        {"mixed without pairs", "nadal", [](TPlayerForm& f) { f.MRadio->click(); }, 182},
        {"dates reversed", "fed",
         [](TPlayerForm& f) {
             // The dates are checked in date mode, so the case has to switch the picker over
             // before it sets the two days.
             f.Button2Click();
             f.DateTimePicker1->setDate(QDate(2024, 5, 2));
             f.DateTimePicker2->setDate(QDate(2024, 5, 1));
         },
         164},
        {"odds above", "fed", [](TPlayerForm& f) { f.BolEdit->setText("abc"); }, 797},
        {"odds below", "fed", [](TPlayerForm& f) { f.MenEdit->setText("1.5"); }, 797},
    };
    for (const auto& c : cases) {
        messages.clear();
        main->PickedPlayerName.clear();
        TPlayerForm& f = Open();
        // The window has to be shown, because isVisible() at the end of the pass tells a picker
        // that stayed open from one that closed, and an unshown window would read as closed.
        f.show();
        Type(QString::fromLatin1(c.Player));
        c.Set(f);
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        // An assertion that stops the test, since the next lines read messages[0]. More than one
        // message also fails, so OK has to stop at the first check that refuses.
        ASSERT_EQ(messages.size(), 1) << c.Name;
        EXPECT_EQ(messages[0].text, entryText(c.Message)) << c.Name;
        EXPECT_EQ(messages[0].caption, entryText(1)) << c.Name;
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical) << c.Name;
        EXPECT_TRUE(f.isVisible()) << c.Name;
        EXPECT_TRUE(main->PickedPlayerName.isEmpty()) << c.Name;
    }
    // The refused odds text is selected for correcting.
    EXPECT_EQ(form->MenEdit->selectedText(), QStringLiteral("1.5"));
}

TEST_F(PlayerPicker, SinglesHandBackInYearsMode) {
    // A left-over interval start. In years mode OK has to reset both ends of the interval to 0, or
    // the caller would still see a date range from an earlier choice.
    main->IntervalFrom = 10;
    main->PlayerDialogFilter.EveryYear = true; // years mode leaves it
    TPlayerForm& f = Open();
    Type(QStringLiteral("federer"));
    f.ClayCourt->setChecked(false);
    f.AcrylicCourt->setChecked(false);
    f.YearBoxes[0]->setChecked(true);
    f.YearBoxes[2]->setChecked(false);
    f.CheckBoxMS->setChecked(false);
    f.CheckBoxQ->setChecked(false);
    f.RadioButton4->setChecked(true);
    f.ORRadioButton->setChecked(true);
    // The combo indexes set from here on come back as codes: 1 as "USA", 34 as "TP1" and place 42
    // as "MTA". The round and the first set are handed back as the plain indexes 12 and 3.
    f.ComboBox3->setCurrentIndex(1);
    f.NoCheckBox1->setChecked(true);
    f.ComboBox4->setCurrentIndex(34);
    f.ComboBox2->setCurrentIndex(42);
    f.BolEdit->setText(QStringLiteral("1,5"));
    // 150 lies above the upper limit of 100, so it is accepted without a message and handed back
    // as 0.
    f.MenEdit->setText(QStringLiteral("150"));
    f.ComboBox5->setCurrentIndex(12);
    f.ComboBox6->setCurrentIndex(3);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty());

    const TMatchFilter& b = main->PlayerDialogFilter;
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Roger Federer"));
    // Hard, carpet, indoor hard, grass, clay, acrylic.
    EXPECT_EQ(b.Surfaces, (std::array<bool, 6>{true, true, true, true, false, false}));
    // The size is checked before the elements are read, and it ties the filter to the boxes: entry
    // i of the list belongs to year box i.
    ASSERT_EQ(b.Years.size(), YearBoxCount());
    EXPECT_TRUE(b.Years[0]);
    EXPECT_TRUE(b.Years[1]);
    EXPECT_FALSE(b.Years[2]);
    EXPECT_EQ(main->IntervalFrom, 0);
    EXPECT_EQ(main->IntervalTo, 0);
    EXPECT_TRUE(b.EveryYear);
    // Challenger, grand slam, masters, world tour, cup, qualifying, futures, other.
    EXPECT_EQ(b.Categories,
              (std::array<bool, 8>{true, true, false, true, true, false, true, true}));
    EXPECT_TRUE(b.ResultLoss);
    EXPECT_FALSE(b.ResultAll);
    EXPECT_TRUE(b.OrOpponents);
    EXPECT_EQ(b.Opponent1Code, QStringLiteral("USA"));
    EXPECT_TRUE(b.NotOpponent1);
    EXPECT_EQ(b.Opponent2Code, QStringLiteral("TP1"));
    EXPECT_EQ(b.PlaceCode, QStringLiteral("MTA"));
    EXPECT_FLOAT_EQ(b.OddsAbove, 1.5f);
    EXPECT_FLOAT_EQ(b.OddsBelow, 0);
    EXPECT_EQ(b.Round, 12);
    EXPECT_EQ(b.FirstSet, 3);
    EXPECT_FALSE(b.Doubles);
    EXPECT_FALSE(b.Mixed);
    EXPECT_TRUE(b.DoublesIds.isEmpty());
}

TEST_F(PlayerPicker, DateModeHandsBackTheRangeAndKeepsTheYears) {
    // No year is set, which differs from the picker's own boxes, where the second one starts out
    // checked. If date mode wrote the years back, the comparison near the end would fail.
    main->PlayerDialogFilter.Years = QList<bool>(YearBoxCount(), false);
    TPlayerForm& f = Open();
    f.Button2Click();
    // The button names the mode it leads to or stands for by slot: 33 while dates are shown and 32
    // while years are shown.
    EXPECT_EQ(f.Button2->text(), entryText(33));
    EXPECT_TRUE(f.YearBoxes[1]->isHidden());
    EXPECT_FALSE(f.DateTimePicker1->isHidden());
    f.DateTimePicker1->setDate(QDate(2024, 5, 1));
    f.DateTimePicker2->setDate(QDate(2024, 5, 1)); // one day is a range
    f.YearsCheckBox->setChecked(true);
    Type(QStringLiteral("nadal"));
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty());
    EXPECT_EQ(main->IntervalFrom, DateToDayNumber(QDate(2024, 5, 1)));
    EXPECT_EQ(main->IntervalTo, DateToDayNumber(QDate(2024, 5, 1)));
    // The range is handed back in two places, in the main window's interval and in the filter
    // itself, and the two must agree.
    EXPECT_EQ(main->PlayerDialogFilter.DateFrom, main->IntervalFrom);
    EXPECT_TRUE(main->PlayerDialogFilter.EveryYear);
    EXPECT_EQ(main->PlayerDialogFilter.Years, QList<bool>(YearBoxCount(), false));
    // Back to years: the pickers keep their days.
    f.Button2Click();
    EXPECT_EQ(f.Button2->text(), entryText(32));
    EXPECT_TRUE(f.DateTimePicker1->isHidden());
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 5, 1));
}

TEST_F(PlayerPicker, PairIdsInEachDoublesMode) {
    // The radio button is a pointer to member, because each pass opens a new picker and the button
    // can be looked up only on that one.
    const struct {
        const char* Name;
        const char* Player;
        QRadioButton* TPlayerForm::*Radio;
        const char* Ids;
        bool Doubles;
        bool Mixed;
    } cases[] = {
        {"doubles of a player", "nadal", &TPlayerForm::DRadio,
         "game.id1_g in (10,11) or game.id2_g in (10,11)", true, false},
        {"singles and doubles", "nadal", &TPlayerForm::SDRadio,
         "game.id1_g in (10,11) or game.id2_g in (10,11)", false, false},
        {"singles and doubles without pairs", "wolf", &TPlayerForm::SDRadio, "", false, false},
        {"mixed from the men's tour", "federer", &TPlayerForm::MRadio,
         "game.id1_g in (20) or game.id2_g in (20)", false, true},
    };
    for (const auto& c : cases) {
        messages.clear();
        main->PickedPlayerName.clear();
        TPlayerForm& f = Open();
        Type(QString::fromLatin1(c.Player));
        (f.*c.Radio)->click();
        // The opponent conditions are about single opponents, so in each of these modes both boxes
        // are locked, including the combined singles and doubles mode.
        EXPECT_FALSE(f.ComboBox3->isEnabled()) << c.Name;
        EXPECT_FALSE(f.ComboBox4->isEnabled()) << c.Name;
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << c.Name;
        // The combined mode fills the ids but leaves both flags false, and a player without pairs
        // passes with an empty text, as his singles still count. In pure doubles mode the same
        // player is refused with message 166.
        EXPECT_EQ(main->PlayerDialogFilter.DoublesIds, QString::fromLatin1(c.Ids)) << c.Name;
        EXPECT_EQ(main->PlayerDialogFilter.Doubles, c.Doubles) << c.Name;
        EXPECT_EQ(main->PlayerDialogFilter.Mixed, c.Mixed) << c.Name;
        EXPECT_FALSE(main->PickedPlayerName.isEmpty()) << c.Name;
    }
}

TEST_F(PlayerPicker, DoublesResetsTheFirstOpponentConditionOnly) {
    TPlayerForm& f = Open();
    f.ComboBox3->setCurrentIndex(5);
    f.ComboBox4->setCurrentIndex(7);
    f.DRadio->click();
    // Switching to doubles sets the first box back to its first entry but keeps the 7 in the
    // second, so a user returning to singles finds one condition reset and the other as it was.
    EXPECT_EQ(f.ComboBox3->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox4->currentIndex(), 7);
    EXPECT_FALSE(f.ORRadioButton->isEnabled());
    f.SRadio->click();
    EXPECT_TRUE(f.ComboBox3->isEnabled());
    EXPECT_TRUE(f.NoCheckBox2->isEnabled());
}

TEST_F(PlayerPicker, EmptyListClosesWithoutAChoice) {
    for (QRadioButton* TPlayerForm::*radio : {&TPlayerForm::SRadio, &TPlayerForm::DRadio}) {
        main->PickedPlayerName = QStringLiteral("Earlier");
        TPlayerForm& f = Open();
        // Cleared once the picker is open, so an empty name after OK shows that OK wrote none.
        main->PickedPlayerName.clear();
        (f.*radio)->click();
        Type(QStringLiteral("nobody"));
        // With no row selected OK closes before the check for pairs. That is why the doubles pass
        // shows no message either, although "nobody" has no pairs.
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(main->PickedPlayerName.isEmpty());
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(PlayerPicker, InversionMenusAndOddsArrows) {
    TPlayerForm& f = Open();
    f.HardCourt->setChecked(false);
    // The command flips each box separately instead of setting them alike: hard was off and comes
    // on, clay was on and goes off. The year and category commands do the same for their own
    // groups.
    f.Inv1->trigger();
    EXPECT_TRUE(f.HardCourt->isChecked());
    EXPECT_FALSE(f.ClayCourt->isChecked());
    f.Inv2->trigger();
    EXPECT_TRUE(f.YearBoxes[0]->isChecked());
    EXPECT_FALSE(f.YearBoxes[1]->isChecked());
    f.Inv3->trigger();
    EXPECT_FALSE(f.CheckBoxGS->isChecked());

    EXPECT_EQ(f.BolEdit->text(), QStringLiteral("0"));
    // Two steps up from "0" go to "1" and then to "1,1", and a step down from "0" empties the box.
    // A double click on the label empties its box in one go.
    QTest::mouseClick(f.UpDown1->findChild<QToolButton*>("UpDown1Up"), Qt::LeftButton);
    QTest::mouseClick(f.UpDown1->findChild<QToolButton*>("UpDown1Up"), Qt::LeftButton);
    EXPECT_EQ(f.BolEdit->text(), QStringLiteral("1,1"));
    QTest::mouseClick(f.UpDown2->findChild<QToolButton*>("UpDown2Down"), Qt::LeftButton);
    EXPECT_EQ(f.MenEdit->text(), QString());
    QTest::mouseDClick(f.Label5, Qt::LeftButton);
    EXPECT_EQ(f.BolEdit->text(), QString());
}

TEST_F(PlayerPicker, PlayerButtonRunsThePickerModally) {
    // OK through the list's double click.
    QTimer::singleShot(0, [] {
        // This runs inside the picker's own event loop: ShowPlayerPicker() does not return until
        // the window closes, so the steps have to be queued before the call.
        ASSERT_TRUE(PlayerForm);
        PlayerForm->PlayerComboBox->setEditText(QStringLiteral("nadal"));
        QListWidget* list = PlayerForm->ListBox1;
        emit list->itemDoubleClicked(list->item(0));
    });
    // A picker left open would hang the test: close it after a while.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (PlayerForm)
            PlayerForm->reject();
    });
    // One guard of five seconds covers both pickers of this test, as it is neither stopped nor
    // restarted between them.
    guard.start(5000);
    EXPECT_TRUE(ShowPlayerPicker());
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Rafael Nadal"));
    // The global is null again once the picker has closed, and the main window's flag is lowered.
    // The guard above relies on this when it tests PlayerForm before rejecting.
    EXPECT_EQ(PlayerForm, nullptr);
    EXPECT_FALSE(main->ModalDialogOpen);

    // Esc: no choice.
    QTimer::singleShot(0, [] {
        PlayerForm->PlayerComboBox->setEditText(QStringLiteral("federer"));
        QTest::keyClick(PlayerForm, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowPlayerPicker());
    // The first run left "Rafael Nadal" here, so an empty name proves that a cancelled picker
    // clears the earlier choice instead of leaving it for the caller.
    EXPECT_TRUE(main->PickedPlayerName.isEmpty());

    // The window's place was kept on each close.
    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Player"), true, true);
    ASSERT_TRUE(place.Size.has_value());
    ASSERT_TRUE(place.Position.has_value());
    // 482 by 531 is the smallest window that PlayerFormLayout() allows for the normal font, so a
    // stored size below it would not have come from a picker that was laid out.
    EXPECT_GE(place.Size->width(), 482);
    EXPECT_GE(place.Size->height(), 531);
}

// The picker opens ready for a name: the keys go to the search box, and Enter
// takes the first player of what was typed, not the list's earlier choice.
TEST_F(PlayerPicker, OpensWithTheSearchBoxFocusedAndEnterTakesTheFirstMatch) {
    QString focused;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(PlayerForm);
        // Qt reports no focus widget until the window is active, so the test waits for that before
        // it asks where the keys would go.
        ASSERT_TRUE(QTest::qWaitForWindowActive(PlayerForm));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        focused = focus->objectName();
        // Either widget may hold the focus, because an editable combo box passes its keys on to
        // the line edit inside it.
        EXPECT_TRUE(focus == PlayerForm->PlayerComboBox ||
                    focus == PlayerForm->PlayerComboBox->lineEdit());
        EXPECT_EQ(PlayerForm->ListBox1->currentItem()->text(), QStringLiteral("Ann Lee"));
        QTest::keyClicks(focus, QStringLiteral("fed"));
        QTest::keyClick(focus, Qt::Key_Return);
    });
    // A failed ASSERT in the queued steps leaves only the lambda and the picker would stay open,
    // so this timer is what ends the test in that case.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (PlayerForm)
            PlayerForm->reject();
    });
    guard.start(5000);
    EXPECT_TRUE(ShowPlayerPicker()) << focused.toStdString();
    EXPECT_EQ(main->PickedPlayerName, QStringLiteral("Roger Federer"));
}

// Saves the picker's controls under a name typed into the prompt.
void SaveAs(TPlayerForm& f, const QString& name) {
    // Clicking the save button blocks in the name prompt, so the answer is queued before the
    // click. It runs once the prompt's event loop is going and QueryForm is set.
    QTimer::singleShot(0, [name] {
        ASSERT_TRUE(QueryForm);
        QueryForm->Edit1->setText(name);
        QueryForm->Button1->click();
    });
    f.SpeedButton4->click();
}

TEST_F(PlayerPicker, PresetSavedLoadedAgainAndDeleted) {
    QStringList questions;
    // Replaces the message handler so that questions are answered with Yes and kept apart from
    // plain messages. The test can then count how often it was asked, while messages still holds
    // the notices.
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString&, QMessageBox::Icon icon,
                             QMessageBox::StandardButtons) {
        if (icon == QMessageBox::Question)
            questions << text;
        else
            messages.append({text, QString(), icon});
        return QMessageBox::Yes;
    });
    // Double quotes and a percent sign in the name check that saving, finding and deleting a
    // preset treat it as plain text.
    const QString name = QStringLiteral("Clay \"only\" 100%");
    {
        TPlayerForm& f = Open();
        EXPECT_TRUE(f.SpeedButton4->isEnabled());
        EXPECT_EQ(f.PresetComboBox->currentText(), QStringLiteral("Default"));
        f.HardCourt->setChecked(false);
        f.YearBoxes[2]->setChecked(false);
        // Seasons after the stored columns' last: 2023, and the current one.
        ASSERT_GT(f.YearBoxes.size(), 11);
        // This box and the last one are cleared while box 10 between them stays checked. The
        // reloaded preset must show the same pattern, so each late season has to be stored by
        // itself and not as one shared value.
        f.YearBoxes[9]->setChecked(false);
        f.YearBoxes.last()->setChecked(false);
        f.CheckBoxMS->setChecked(false);
        f.Button2Click(); // dates
        f.DateTimePicker1->setDate(QDate(2020, 2, 3));
        f.DateTimePicker2->setDate(QDate(2021, 4, 5));
        f.YearsCheckBox->setChecked(true);
        f.RadioButton4->setChecked(true);
        f.ORRadioButton->setChecked(true);
        f.NoCheckBox2->setChecked(true);
        f.ComboBox2->setCurrentIndex(5);
        f.ComboBox3->setCurrentIndex(7);
        f.ComboBox4->setCurrentIndex(9);
        f.ComboBox5->setCurrentIndex(3);
        f.ComboBox6->setCurrentIndex(4);
        f.BolEdit->setText(QStringLiteral("1,5"));
        f.MenEdit->setText(QStringLiteral("3"));
        SaveAs(f, name);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(f.PresetComboBox->currentText(), name);
    }
    // The next picker opens with the preset remembered and every control restored.
    {
        TPlayerForm& f = Open();
        EXPECT_EQ(f.PresetComboBox->currentText(), name);
        EXPECT_FALSE(f.HardCourt->isChecked());
        EXPECT_TRUE(f.ClayCourt->isChecked());
        EXPECT_FALSE(f.YearBoxes[2]->isChecked());
        EXPECT_FALSE(f.YearBoxes[9]->isChecked());
        EXPECT_TRUE(f.YearBoxes[10]->isChecked());
        EXPECT_FALSE(f.YearBoxes.last()->isChecked());
        EXPECT_FALSE(f.CheckBoxMS->isChecked());
        EXPECT_FALSE(f.YearsMode());
        EXPECT_EQ(f.DateTimePicker1->date(), QDate(2020, 2, 3));
        EXPECT_EQ(f.DateTimePicker2->date(), QDate(2021, 4, 5));
        EXPECT_TRUE(f.YearsCheckBox->isChecked());
        EXPECT_TRUE(f.RadioButton4->isChecked());
        EXPECT_TRUE(f.ORRadioButton->isChecked());
        EXPECT_TRUE(f.NoCheckBox2->isChecked());
        // Five different indexes, so two boxes whose values were swapped in storing or loading
        // would be noticed.
        EXPECT_EQ(QList<int>({f.ComboBox2->currentIndex(), f.ComboBox3->currentIndex(),
                              f.ComboBox4->currentIndex(), f.ComboBox5->currentIndex(),
                              f.ComboBox6->currentIndex()}),
                  QList<int>({5, 7, 9, 3, 4}));
        EXPECT_EQ(f.BolEdit->text(), QStringLiteral("1,5"));
        EXPECT_EQ(f.MenEdit->text(), QStringLiteral("3"));

        // Saving under the same name asks first.
        f.RadioButton2->setChecked(true);
        // The name in capitals counts as the same preset. The question is asked, the handler says
        // Yes, and the list still has two rows, the default one and this one, because the old
        // preset was replaced and not joined by a second.
        SaveAs(f, name.toUpper());
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].startsWith(entryText(898)));
        EXPECT_EQ(f.PresetComboBox->count(), 2);

        // "Default" brings back years mode and today's range.
        f.PresetComboBox->setCurrentIndex(f.PresetComboBox->findText(QStringLiteral("Default")));
        f.PresetComboBoxChange();
        EXPECT_TRUE(f.YearsMode());
        EXPECT_TRUE(f.HardCourt->isChecked());
        EXPECT_EQ(f.DateTimePicker2->date(), QDate::currentDate());
        EXPECT_FALSE(f.NoCheckBox2->isChecked());

        // "Default" stays; the other goes after a question.
        f.SpeedButton5->click();
        EXPECT_EQ(MessageTexts().value(0), entryText(407));
        // After the second save the row may carry the name in capitals, so it is looked up with a
        // match that ignores case.
        f.PresetComboBox->setCurrentIndex(f.PresetComboBox->findText(name, Qt::MatchFixedString));
        f.SpeedButton5->click();
        EXPECT_EQ(questions.size(), 2);
        EXPECT_EQ(f.PresetComboBox->count(), 1);
        EXPECT_EQ(f.PresetComboBox->currentText(), QStringLiteral("Default"));
    }
}

TEST_F(PlayerPicker, PresetsThatCannotBeLoadedAsStored) {
    TPlayerForm& f = Open();
    // A cancelled prompt or an empty name saves nothing.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        QTimer::singleShot(0, [typed] {
            QueryForm->Edit1->setText(typed.trimmed());
            QueryForm->Button1->click();
        });
        f.SpeedButton4->click();
    }
    QTimer::singleShot(0, [] { QueryForm->Button2->click(); });
    f.SpeedButton4->click();
    EXPECT_EQ(f.PresetComboBox->count(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // Indexes outside their lists select nothing; OK reads them as any.
    TADOConnection data(main->DataADOConnection.ConnectionString);
    TPlayerPreset odd;
    odd.Name = QStringLiteral("Odd");
    odd.Singles = odd.ResultAll = true;
    // The place list ends at 42 and the opponent list at 86, so 99, -4 and "500" lie outside and
    // select nothing. The round "x" is not a number and gives index 0 instead.
    odd.Place = 99;
    odd.Opponent1 = -4;
    odd.Opponent2 = QStringLiteral("500");
    odd.Round = QStringLiteral("x");
    SavePlayerPreset(data, odd);
    // Reads the preset list again and loads the named one, which the picker could not know about,
    // as it was stored through the other connection.
    f.FillPresets(QStringLiteral("Odd"));
    EXPECT_EQ(f.PresetComboBox->currentText(), QStringLiteral("Odd"));
    EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox3->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox4->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox5->currentIndex(), 0);
    Type(QStringLiteral("federer"));
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_EQ(main->PlayerDialogFilter.PlaceCode, QStringLiteral("ALL"));
    EXPECT_EQ(main->PlayerDialogFilter.Opponent2Code, QStringLiteral("ALL"));

    // A preset deleted behind the list keeps the controls and says so.
    DeletePlayerPreset(data, QStringLiteral("Odd"));
    // A box changed by hand after the last load. It must still be unchecked after the failed load,
    // which shows that nothing was reset before the preset was found to be gone.
    f.HardCourt->setChecked(false);
    f.PresetComboBoxChange();
    EXPECT_FALSE(f.HardCourt->isChecked());
    EXPECT_EQ(MessageTexts(), QStringList({entryText(899) + QStringLiteral("Odd")}));
    // Seasons a preset does not name (those after 2022 in one stored before)
    // take their boxes' defaults.
    f.YearBoxes.last()->setChecked(false);
    // Both boxes were cleared by hand, so finding them checked below means that the load set them
    // and that they did not merely keep their state.
    f.YearBoxes[9]->setChecked(false);
    f.FillPresets(QStringLiteral("0"));
    EXPECT_TRUE(f.YearBoxes.last()->isChecked());
    EXPECT_TRUE(f.YearBoxes[9]->isChecked());
    EXPECT_TRUE(f.YearBoxes[8]->isChecked());
    EXPECT_FALSE(f.YearBoxes[0]->isChecked());
}

TEST_F(PlayerPicker, PairLookupMatchesWholeNames) {
    TADODataSet query;
    query.Connection = &main->ADOConnection1;
    const struct {
        const char* Entry;
        QList<int> Ids;
    } cases[] = {{"Rafael Nadal", {10, 11}},
                 {"Nadal", {}},
                 {"Tim O'Brien/Rafael Nadal", {11}},
                 {"Brien/Rafael", {}},
                 {"roger federer/rafael nadal", {10}}};
    // A partner has to match in full on one side of the slash, so "Nadal" and "Brien/Rafael" find
    // nothing although they are parts of stored names. A full pair name finds itself, and case is
    // ignored.
    for (const auto& c : cases)
        EXPECT_EQ(PairIdsOf(query, QStringLiteral("atp"), QString::fromUtf8(c.Entry)), c.Ids)
            << c.Entry;
}

TEST(PlayerFormLayout, MinimumSizeAndPlacesFollowTheWindow) {
    // A window smaller than the minimum is laid out as if it had the minimum size. The list is
    // therefore computed from 482 + 8 = 490 and 531 + 34 = 565, not from the 100 by 100 passed in.
    const TPlayerFormLayout small = PlayerFormLayout(100, 100, 466, 351, 0, 0, 0);
    EXPECT_EQ(small.MinWidth, 482);
    EXPECT_EQ(small.MinHeight, 531);
    EXPECT_EQ(small.ListWidth, 490 - 243);
    EXPECT_EQ(small.ListHeight, 565 - 405);
    const TPlayerFormLayout big = PlayerFormLayout(612, 567, 466, 351, 0, 0, 0);
    // Above the minimum the real size counts, with the same additions: 612 + 8 = 620 and 567 + 34
    // = 601. The panel stays at the bottom and is centred, giving a top of 215 and a left of 72.
    EXPECT_EQ(big.PanelTop, 601 - 351 - 35);
    EXPECT_EQ(big.PanelLeft, (620 - 466) / 2 - 5);
    EXPECT_EQ(big.ButtonLeft, 620 - 122);
    // 196 is the height of the list, 601 - 405. The 160 pixel picture is centred beside it and
    // moved down 4, which gives 22.
    EXPECT_EQ(big.ImageTop, (196 - 160) / 2 + 4);
    const TPlayerFormLayout large = PlayerFormLayout(0, 0, 526, 423, 1, 0, 0);
    // The large font has its own lower limit: the panel alone would need 526 + 24 - 8 = 542, but
    // the minimum is 582.
    EXPECT_EQ(large.MinWidth, 582);
    EXPECT_EQ(large.MinHeight, 641);
}

TEST(PlayerFormLayout, WiderPanelAndCardWidenTheWindowNotShrinkTheList) {
    // A panel grown for long captions stays whole inside the window.
    const TPlayerFormLayout widePanel = PlayerFormLayout(0, 0, 520, 351, 0, 0, 0);
    // The panel decides the minimum as soon as it needs more than the usual 482: 520 + 24 - 8 =
    // 536.
    EXPECT_EQ(widePanel.MinWidth, 520 + 24 - 8);
    EXPECT_GE(widePanel.PanelLeft, 0);
    // A wider card moves OK and the card left; at the minimum the list keeps its width.
    const TPlayerFormLayout wideCard = PlayerFormLayout(0, 0, 466, 351, 0, 0, 0, 40);
    EXPECT_EQ(wideCard.MinWidth, 482 + 40);
    EXPECT_EQ(wideCard.ListWidth, 490 - 243);
    // The minimum grows to 522, so the layout width is 530 and OK stands at 530 - 122 - 40 = 368.
    // The list ends at 112 + 247 = 359, which leaves OK clear of it.
    EXPECT_EQ(wideCard.ButtonLeft, 530 - 122 - 40);
    EXPECT_GT(wideCard.ButtonLeft, 112 + wideCard.ListWidth);
}

TEST(PlayerPickerTexts, EveryEntryThePickerShowsIsInTheEnglishFile) {
    // The language file is read from a path inside the program's resources, so these have to be
    // registered before the load.
    InitResources();
    TLangTable table;
    LoadLanguageFile(QStringLiteral(":/Lang/English.lng"), table);
    QList<int> used = {34,  159, 165, 347, 400, 405, 406, 407, 408, 629, 898, 899, 1,
                       32,  33,  39,  126, 135, 136, 137, 138, 143, 160, 161, 162, 164,
                       166, 182, 190, 304, 409, 410, 524, 557, 598, 599, 650, 694, 695,
                       789, 797, 824, 861, 881, 882, 627, 628, 790, 791};
    // The ranges follow the item texts checked in the filter panel and list kind tests: 371 to 397
    // are places, 505 to 517 opponents, and 520 to 558 list kinds and countries. A new item that
    // uses another slot has to be added here as well.
    for (int n = 371; n <= 397; ++n)
        used << n;
    for (int n = 505; n <= 517; ++n)
        used << n;
    for (int n = 520; n <= 558; ++n)
        used << n;
    for (int n = 635; n <= 640; ++n)
        used << n;
    for (int n = 659; n <= 668; ++n)
        used << n;
    for (int n = 792; n <= 796; ++n)
        used << n;
    for (int n : used)
        EXPECT_NE(table[size_t(n)], QStringLiteral("0")) << n;
}

} // namespace

namespace {

TEST_F(PlayerPicker, SeasonBoxesShowWholeYearsAndEveryKeyHasAFace) {
    TPlayerForm& f = Open();
    f.show();
    // Pending layout and scroll events are handled first, because the widths and the position of
    // the last year box are read right after this.
    QApplication::processEvents();
    ASSERT_EQ(f.YearBoxes.size(), YearBoxCount());
    for (QCheckBox* box : f.YearBoxes) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        // The first box has a text of five characters, while the others carry a plain four-digit
        // year.
        EXPECT_EQ(box->text().size(), box == f.YearBoxes.front() ? 5 : 4);
    }
    EXPECT_EQ(f.YearBoxes.back()->text(), QString::number(QDate::currentDate().year()));
    // The latest seasons are in view; the date mode hides the whole strip.
    auto* strip = Control<QWidget>(QStringLiteral("YearStrip"));
    // The box's place is converted to the strip's coordinates, since it may sit in a scrolled
    // widget inside the strip. Its centre has to lie in the visible part.
    const QRect latest(f.YearBoxes.back()->mapTo(strip, QPoint()), f.YearBoxes.back()->size());
    EXPECT_TRUE(strip->rect().contains(latest.center()));
    f.Button2Click();
    EXPECT_FALSE(strip->isVisible());
    f.Button2Click();
    EXPECT_TRUE(strip->isVisible());

    // Each search button shows the picture its command has in every window.
    const struct {
        QToolButton* Button;
        ProgramCommand Command;
    } searchButtons[] = {{f.SpeedButton1, ProgramCommand::ClearSearch},
                         {f.SpeedButton2, ProgramCommand::RemoveLastLetter},
                         {f.SpeedButton3, ProgramCommand::Paste}};
    for (const auto& c : searchButtons) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        // The button has no caption, so the picture is its whole face, and comparing icon names
        // ties it to the command's shared picture.
        EXPECT_TRUE(c.Button->text().isEmpty());
        EXPECT_EQ(c.Button->icon().name(), CommandPictureName(c.Command));
    }
}

} // namespace

// At 200 % the keys and the filter's group pictures have twice the pixels of
// their size on screen.
TEST(OnscreenKeyboard, KeysAndGroupPicturesArePaintedAtTheScreensRatio) {
    if (!AtScreenRatioTwo())
        return;
    for (const QPixmap& picture : {KeyboardKeyPicture(0, 0), FilterGroupPicture("courts")}) {
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        // size() counts device pixels and deviceIndependentSize() the size on screen, so a 22 by
        // 22 key must have 44 by 44 pixels. A picture merely scaled up when drawn would have 22.
        EXPECT_EQ(picture.size(), picture.deviceIndependentSize().toSize() * 2);
    }
    EXPECT_EQ(KeyboardKeyPicture(0, 0).deviceIndependentSize().toSize(), QSize(22, 22));
}

// On a dark desktop the picker's navy and maroon captions ("Players found:",
// "Search:", "Born:") read on what they are drawn on.
TEST_F(PlayerPicker, FixedColourTextsReadUnderADarkPalette) {
    // The palette is in place before the picker is built, so colours chosen during construction
    // are covered as well as those used in painting.
    const DarkPalette dark;
    TPlayerForm& f = Open();
    f.show();
    QApplication::processEvents();
    // Returns one line for each text that cannot be read against its background; joined, they make
    // the failure message name the controls at fault.
    const QStringList faults = UnreadableTexts(&f);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
