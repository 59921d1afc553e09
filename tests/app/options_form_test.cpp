// The settings dialog: loading its controls, OK storing every value in the
// settings key and the main window, Cancel storing nothing, out-of-range
// bookmaker and starting tour, colours, category names and the opener.

#include "app/main_form.h"
#include "app/options_form.h"
#include "app/startup.h"
#include "panels/display_board.h"
#include "platform/ui/color.h"
#include "tests/app/shell_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using V = TSettingsValues;

// Values the dialog does not edit, besides the recent players: OK leaves them alone.
QString ValuesTheDialogLeaves() {
    // Sorted and joined with blanks just as StoredValues does with the missing names, so the two
    // can be compared as one text and the order written here does not matter. A value that the
    // dialog starts to edit has to leave this list.
    QStringList names = {
        "UpdateURL", "AltUpdateURL",   "EngChatURL", "EngChatHTMLURL", "ContactURL",
        "Sound",     "CommaDelimiter", "RevPin",     "RevMar",         "Timer",
        "tz",        "LocalUpdate",    "AtpWta"};
    names.sort();
    return names.join(u' ');
}

// Every value that the settings key holds now, read as start-up reads it.
V StoredValues(QString* missing = nullptr) {
    // Filled with the defaults first: a value the key does not hold keeps its default here, and
    // its name comes back in the list of missing ones.
    V values = DefaultSettingsValues();
    TRegistry reg;
    reg.OpenKey(SettingsKeyPath(), true);
    QStringList names = ReadSettingsValues(reg, values);
    names.sort();
    if (missing)
        *missing = names.join(u' ');
    return values;
}

// The main window is itself a TSettingsValues, so this is the live object and not a copy.
// Assigning through it changes what the next dialog loads; a test that needs the state before an
// action has to copy it into a V.
V& Settings() {
    return *MainForm;
}

QStringList StoredCategoryNames() {
    // Reads the database rather than the names the main window holds, so a test can check the two
    // separately. Sorting by id makes the list index follow the category order: entry 0 belongs
    // with the first edit box.
    TADODataSet names;
    names.Connection = &MainForm->CatADOConnection;
    names.SetCommandText(QStringLiteral("select name_cat from categories order by id_cat"));
    names.Open();
    QStringList result;
    for (names.First(); !names.Eof(); names.Next())
        result.append(names.FieldByName(QStringLiteral("name_cat"))->AsString());
    return result;
}

// Starts the program for each test with a second language at hand. Most tests build the dialog
// themselves with Open and call its handlers directly; the opener tests let the main window make
// its own and reach it through the global OptionsForm.
class OptionsDialog : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A second language in the program folder.
        QDir(ProgramPath()).mkpath(QStringLiteral("Lang"));
        // Two strings are enough: the opener test looks for this word on the settings button after
        // German has been chosen.
        QFile german(ProgramPath(QStringLiteral("Lang/German.lng")));
        german.open(QIODevice::WriteOnly);
        german.write("[Strings]\n40007=Einstellungen\n40073=Einstellungen\n");
        german.close();
        StartProgram();
    }
    void TearDown() override {
        // The dialog works on the main window, so it is destroyed before the long-lived windows
        // are.
        dialog.reset();
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
    // Builds a new dialog without showing it; a test that needs visibility, clicks or keys calls
    // show itself. The controls are loaded from the settings of that moment, so settings must be
    // changed before this call. A second call destroys the previous dialog, and references to it
    // end there.
    TOptionsForm& Open() {
        dialog = std::make_unique<TOptionsForm>();
        return *dialog;
    }
    // Looks the control up by object name and widget type, which lets the tables below drive the
    // tests. The name goes into the failure text, since one line in a loop serves many controls.
    template <class W> W* Control(const char* name) {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Removes every value from the settings key, so what OK writes can be told apart.
    static void ClearStoredValues() {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        for (const QString& name : reg.GetValueNames())
            reg.DeleteValue(name);
    }

    // Owns the dialog built by Open; it stays empty in the tests that go through the main window's
    // opener.
    std::unique_ptr<TOptionsForm> dialog;
};

// Each check box with the switch it edits.
const struct {
    // The object name of the check box, as Control looks it up.
    const char* control;
    // A pointer to member, so that one loop can read or change the switch in any V: the live
    // settings, the stored ones or an expected copy. The row's position matters too, as
    // EachCheckBoxEditsItsOwnSwitch takes its on and off pattern from it.
    bool V::*setting;
} kCheckBoxes[] = {
    {"ShowHints", &V::ShowHints},
    {"CheckBox1", &V::MinTray},
    {"CheckBox2", &V::ExitTray},
    {"CheckBox3", &V::NotesWrap},
    {"CheckBox4", &V::ContrCursor},
    {"KbrdCheckBox", &V::KbrdLayout},
    {"DocsCheckBox", &V::Docs},
    {"DisableDoublesCheckBox", &V::DisableDoubles},
    {"ShowIndPanelCheckBox", &V::ShowIndPanel},
    {"RatingInHintCheckBox", &V::RatingInHint},
    {"ShowOddsCheckBox", &V::ShowOdds},
    {"ShowRankCheckBox", &V::ShowRank},
    {"ExpOddsCheckBox", &V::ExpOdds},
    {"ExpOddsMoveCheckBox", &V::ExpOddsMove},
    {"ExpRatingCheckBox", &V::ExpRating},
    {"ExpSFTCheckBox", &V::ExpSFT},
    {"ExpSeedCheckBox", &V::ExpSeed},
    {"ExpMSCheckBox", &V::ExpMS},
    {"ExpScoringCheckBox", &V::ExpScoring},
    {"Save_WPCheckBox", &V::Save_WP},
    {"DNCRSCheckBox", &V::DNCRS},
    {"AutoUpdateCheckBox", &V::AutoUpdate},
    {"RegionalCheckBox", &V::CheckRegionalSetting},
    {"ProxyCheckBox", &V::UseProxy},
};

// Each colour panel with the colour it edits.
const struct {
    const char* panel;
    // Points into the colour part of the settings, so it is applied to Colors or to a
    // TColorSettings and not to V itself.
    int TColorSettings::*setting;
} kColorPanels[] = {
    {"HardPanel", &TColorSettings::HardCol},     {"ClayPanel", &TColorSettings::ClayCol},
    {"IhardPanel", &TColorSettings::IhardCol},   {"CarpetPanel", &TColorSettings::CarpetCol},
    {"GrassPanel", &TColorSettings::GrassCol},   {"AcrylicPanel", &TColorSettings::AcrylicCol},
    {"FSPanel", &TColorSettings::Rang0Col},      {"ChalPanel", &TColorSettings::Rang1Col},
    {"ATPPanel", &TColorSettings::Rang2Col},     {"MastersPanel", &TColorSettings::Rang3Col},
    {"SlamPanel", &TColorSettings::Rang4Col},    {"DavisPanel", &TColorSettings::Rang5Col},
    {"NonPanel", &TColorSettings::Rang6Col},     {"qFirstPanel", &TColorSettings::Q1Col},
    {"qSecondPanel", &TColorSettings::Q2Col},    {"QualifyingPanel", &TColorSettings::QCol},
    {"FirstPanel", &TColorSettings::FirstCol},   {"SecondPanel", &TColorSettings::SecondCol},
    {"ThirdPanel", &TColorSettings::ThirdCol},   {"FourthPanel", &TColorSettings::FourthCol},
    {"F4Panel", &TColorSettings::F4Col},         {"F2Panel", &TColorSettings::F2Col},
    {"FPanel", &TColorSettings::FCol},           {"RobinPanel", &TColorSettings::RobinCol},
    {"BronzePanel", &TColorSettings::BronzeCol}, {"AllPanel", &TColorSettings::AllCol},
    {"FinalPanel", &TColorSettings::FinalCol},   {"SemiPanel", &TColorSettings::SemiCol},
    {"TiePanel", &TColorSettings::TieCol},       {"Set3Panel", &TColorSettings::Set3Col},
    {"Set5Panel", &TColorSettings::Set5Col},     {"WinPanel", &TColorSettings::WinCol},
    {"LosePanel", &TColorSettings::LoseCol},     {"RetPanel", &TColorSettings::RetCol},
    {"Pla1Panel", &TColorSettings::Pla1Col},     {"Pla2Panel", &TColorSettings::Pla2Col},
    {"CursorPanel", &TColorSettings::CursorCol},
};
// The colour tests cover just the panels listed above, so a row lost from the table stops the
// build instead of quietly narrowing them.
static_assert(std::size(kColorPanels) == 37);

// ---- Plain functions --------------------------------------------------------

TEST(LanguageNames, BuiltInAndFolderFilesOnceEachInOrder) {
    // This needs only a folder, not a started program, hence a plain TEST without the dialog
    // fixture.
    TempProgramFolder folder;
    QDir(folder.Path()).mkpath(QStringLiteral("Lang"));
    for (const char* name : {"Spanish.lng", "English.lng", "Czech.lng", "notes.txt"}) {
        // The files stay empty because the list is made from file names. They are created out of
        // order, English.lng repeats the built-in language, and notes.txt has the wrong extension,
        // so sorting, duplicates and filtering are all tried at once.
        QFile file(folder.FilePath(QStringLiteral("Lang/") + QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(LanguageNames(folder.Path()),
              QStringList(
                  {QStringLiteral("Czech"), QStringLiteral("English"), QStringLiteral("Spanish")}));
    // Without a folder of its own the built-in language is still offered.
    EXPECT_EQ(LanguageNames(folder.FilePath(QStringLiteral("none"))),
              QStringList({QStringLiteral("English")}));
}

// ---- Loading ----------------------------------------------------------------

TEST_F(OptionsDialog, ControlsShowTheMainWindowsSettings) {
    // Everything is set before Open, because the dialog fills its controls while it is being
    // built.
    V& s = Settings();
    s.ProxyAddr = QStringLiteral("proxy.example");
    s.ProxyPort = QStringLiteral("3128");
    s.ProxyUserID = QStringLiteral("ann");
    s.ProxyPassword = QStringLiteral("secret");
    s.UseAltUpdateURL = true;
    s.AlgBio = true;
    s.Bookie = 2;
    s.DefDB = 2;
    s.MinTray = false;
    s.Colors.ClayCol = 0x123456;
    // This is a copy of the names, so the change takes effect only when the list is handed back
    // with SetCategoryNames.
    TCategoryNameList names = MainForm->CategoryNames();
    names[4] = QStringLiteral("Left-handers");
    MainForm->SetCategoryNames(names);
    TOptionsForm& form = Open();

    EXPECT_EQ(form.ProxyAddressEdit->text(), QStringLiteral("proxy.example"));
    EXPECT_EQ(form.ProxyPortEdit->text(), QStringLiteral("3128"));
    EXPECT_EQ(form.ProxyUserIDEdit->text(), QStringLiteral("ann"));
    EXPECT_EQ(form.ProxyPasswordEdit->text(), QStringLiteral("secret"));
    EXPECT_EQ(form.ProxyPasswordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.ProxyAddressEdit->maxLength(), 50);
    EXPECT_EQ(form.ProxyPortEdit->maxLength(), 4);
    // UseAltUpdateURL selects this button, and Bookie 2 selects the one checked next.
    EXPECT_TRUE(form.RadioButton4->isChecked());
    EXPECT_TRUE(form.PinRadioButton->isChecked());
    EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(form.ComboBox1->count(), 3);
    for (const auto& c : kCheckBoxes)
        EXPECT_EQ(Control<QCheckBox>(c.control)->isChecked(), s.*c.setting) << c.control;
    EXPECT_FALSE(form.CheckBox2->isEnabled()); // MinTray off
    // The colour is kept twice, as a number and as the painted background, and both are checked.
    // The number has red in its lowest byte: 0x123456 is red 0x56, green 0x34 and blue 0x12, which
    // is why the palette is compared through ColorFromTColor.
    EXPECT_EQ(form.PanelColor(form.ClayPanel), 0x123456);
    EXPECT_EQ(form.ClayPanel->palette().color(QPalette::Window), ColorFromTColor(0x123456));
    // AlgBio is on, so the labels show fractions; SwitchesFollowTheirControls shows the same
    // labels falling back to whole numbers.
    EXPECT_EQ(form.PDLabel->text(), QStringLiteral("23,688437"));
    EXPECT_EQ(form.IDLabel->text(), QStringLiteral("33,163812"));

    EXPECT_EQ(form.LangComboBox->count(), 2); // built-in English and the folder's German
    EXPECT_EQ(form.LangComboBox->currentText(), QStringLiteral("English"));
    EXPECT_EQ(form.CategoryEdits[4]->text(), QStringLiteral("Left-handers"));
    // The last of the 30 boxes is checked, with its label counting from 1 while the index counts
    // from 0.
    EXPECT_EQ(form.CategoryEdits[29]->maxLength(), 30);
    EXPECT_EQ(form.CategoryLabels[29]->text(), QStringLiteral("30:"));
}

// Beside "minimise to the tray" the dialog says when the desktop has no tray.
TEST_F(OptionsDialog, NoteBesideMinimiseToTrayShowsOnlyWithoutATray) {
    for (const bool tray : {true, false}) {
        // The probe replaces the desktop's own answer, so both cases run on any machine. It is set
        // before the dialog is built and shown.
        SetSystemTrayProbe([tray] { return tray; });
        TOptionsForm& form = Open();
        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(form.CheckBox1->isVisible());
        // isVisible is true only for a widget whose window is shown as well, hence the show call
        // above.
        EXPECT_EQ(form.TrayLabel->isVisible(), !tray) << tray;
        if (!tray) {
            EXPECT_EQ(form.TrayLabel->text(), MainForm->LangTable[273]);
            EXPECT_TRUE(form.TrayLabel->text().contains(QStringLiteral("tray")));
            // Both rectangles are mapped to the dialog's coordinates, so they can be compared even
            // if the two widgets have different parents.
            const QRect box(form.CheckBox1->mapTo(&form, QPoint()), form.CheckBox1->size());
            const QRect note(form.TrayLabel->mapTo(&form, QPoint()), form.TrayLabel->size());
            // The width comes from the size hint because the box may be laid out wider than its
            // text. With the box at 10 and a hint of 100, the note has to start at 110 or further
            // right.
            EXPECT_GT(note.left(), box.left() + form.CheckBox1->sizeHint().width() - 1);
            // The vertical ranges must overlap, which puts the note on the same row as the box.
            EXPECT_TRUE(note.top() < box.bottom() && box.top() < note.bottom());
        }
        dialog.reset();
    }
}

TEST_F(OptionsDialog, SwitchesFollowTheirControls) {
    Settings().MinTray = true;
    TOptionsForm& form = Open();
    EXPECT_TRUE(form.CheckBox2->isEnabled());
    // The dependent box reacts to the control at once; OK is not pressed, and the main window's
    // MinTray stays on.
    form.CheckBox1->setChecked(false);
    EXPECT_FALSE(form.CheckBox2->isEnabled());
    form.CheckBox1->setChecked(true);
    EXPECT_TRUE(form.CheckBox2->isEnabled());

    // The two buttons are the two states of AlgBio, and the labels are rewritten as soon as one is
    // chosen: 28,426125 with this one and 28 with the other.
    form.RadioButton2->setChecked(true);
    EXPECT_EQ(form.EDLabel->text(), QStringLiteral("28,426125"));
    form.RadioButton1->setChecked(true);
    EXPECT_EQ(form.PDLabel->text(), QStringLiteral("23"));
    EXPECT_EQ(form.EDLabel->text(), QStringLiteral("28"));
    EXPECT_EQ(form.IDLabel->text(), QStringLiteral("33"));
}

TEST_F(OptionsDialog, EachNodeShowsItsOwnPage) {
    TOptionsForm& form = Open();
    form.show();
    // The index is the node number, so a new node needs its own entry at the same position. Node 3
    // has child nodes but no page, and its null entry makes the loop below expect every page
    // hidden.
    const char* const pages[] = {"CommonPanel", "AddPanel",  "ProPanel",   nullptr,
                                 "CourtPanel",  "TourPanel", "RoundPanel", "BoardPanel",
                                 "OtherPanel",  "BioPanel",  "CatPanel",   "SysPanel"};
    for (int node = 0; node < TOptionsForm::NodeCount; ++node) {
        form.SelectNode(node);
        EXPECT_EQ(form.CurrentNode(), node);
        for (const char* page : pages)
            if (page) {
                // Each page is checked for each node, so a page left over from the previous node
                // is found as well as one that fails to appear.
                EXPECT_EQ(Control<QFrame>(page)->isVisible(),
                          pages[node] && qstrcmp(page, pages[node]) == 0)
                    << "node " << node << " page " << page;
            }
        // The button that restores the default colours belongs to one node and must disappear with
        // it.
        EXPECT_EQ(form.Button3->isVisible(), node == TOptionsForm::ColorNode) << node;
    }
    // Node texts come from the language table.
    EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), MainForm->LangTable[76]);
    // The child of node 3 is reached through its parent: the tree is nested although SelectNode
    // counts straight through.
    EXPECT_EQ(form.TreeView1->topLevelItem(3)->child(0)->text(0), MainForm->LangTable[80]);
    EXPECT_EQ(form.windowTitle(), MainForm->LangTable[73]);
}

// ---- OK and Cancel -------------------------------------------------------------

TEST_F(OptionsDialog, OkWritesEveryValueItEditsAndUpdatesTheMainWindow) {
    TOptionsForm& form = Open();
    // The key is emptied after the dialog has loaded its controls, so whatever is found in it
    // later was written after this point.
    ClearStoredValues();

    // Change every control.
    for (const auto& c : kCheckBoxes)
        Control<QCheckBox>(c.control)->toggle();
    form.ProxyAddressEdit->setText(QStringLiteral("gate.example"));
    form.ProxyPortEdit->setText(QStringLiteral("8080"));
    form.ProxyUserIDEdit->setText(QStringLiteral("bob"));
    form.ProxyPasswordEdit->setText(QStringLiteral("pw"));
    form.RadioButton4->setChecked(true);
    form.RadioButton2->setChecked(true);
    form.PinRadioButton->setChecked(true);
    form.ComboBox1->setCurrentIndex(1);
    form.LangComboBox->setCurrentText(QStringLiteral("German"));
    // Each panel gets a colour of its own, so two panels wired to each other's setting would be
    // noticed. After 36 steps the last one is 0x25496D: no byte overflows into its neighbour.
    int color = 0x010101;
    for (const auto& p : kColorPanels) {
        form.SetPanelColor(Control<QFrame>(p.panel), color);
        color += 0x010203;
    }

    // Copied before OK, while the main window still holds the old values. The same changes are
    // then made to the copy, including the values the dialog does not edit, which have to survive
    // unchanged.
    V expected = Settings();
    for (const auto& c : kCheckBoxes)
        expected.*c.setting = !(expected.*c.setting);
    expected.ProxyAddr = QStringLiteral("gate.example");
    expected.ProxyPort = QStringLiteral("8080");
    expected.ProxyUserID = QStringLiteral("bob");
    expected.ProxyPassword = QStringLiteral("pw");
    expected.UseAltUpdateURL = true;
    expected.AlgBio = true;
    expected.Bookie = 2;
    expected.DefDB = 1;
    expected.LangId = QStringLiteral("German");
    // The sequence restarts and runs over the table in the same order, so each setting is paired
    // with the colour given to its panel.
    color = 0x010101;
    for (const auto& p : kColorPanels) {
        expected.Colors.*p.setting = color;
        color += 0x010203;
    }

    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty());

    // The settings key holds every value the dialog edits, and only those.
    QString missing;
    // On an emptied key the missing names are those OK did not write, so this comparison fails
    // both for a value forgotten and for one written without need.
    V stored = StoredValues(&missing);
    EXPECT_EQ(missing, ValuesTheDialogLeaves());
    TRegistry reg;
    reg.OpenKey(SettingsKeyPath(), true);
    // Recent players are not in the list of missing names, so their absence is checked separately.
    EXPECT_FALSE(reg.ValueExists(RecentPlayerValueName(0, 1)));
    // Compare what was written; the values the dialog leaves were not there to read.
    const V defaults = DefaultSettingsValues();
    // The stored copy differs from the main window's: a value that was not written reads back as
    // its default. The members reset below have to agree with ValuesTheDialogLeaves, plus the
    // recent players.
    V expectedStored = expected;
    for (auto member : {&V::UpdateURL, &V::AltUpdateURL, &V::EngChatURL, &V::EngChatHTMLURL,
                        &V::ContactURL, &V::LocalUpdateDir})
        expectedStored.*member = defaults.*member;
    // A second loop, because the pointers to members in one braced list must share a type.
    for (auto member : {&V::Sound, &V::CommaDelimiter, &V::RevPin, &V::RevMar, &V::AtpWta})
        expectedStored.*member = defaults.*member;
    expectedStored.ReplayInterval = defaults.ReplayInterval;
    expectedStored.TimeZoneShift = defaults.TimeZoneShift;
    expectedStored.RecentPlayers = defaults.RecentPlayers;
    EXPECT_TRUE(stored == expectedStored);
    // The comparison of whole settings says only yes or no; these two repeat parts of it to help
    // find a difference.
    EXPECT_EQ(stored.Colors, expected.Colors);
    EXPECT_EQ(stored.ProxyPassword, QStringLiteral("pw"));

    // The main window holds the same values.
    EXPECT_TRUE(Settings() == expected);
    // The language table is already switched by the dialog's own OK, without the main window's
    // opener taking part.
    EXPECT_EQ(MainForm->LangTable[LangNameSlot], QStringLiteral("German"));
    EXPECT_EQ(MainForm->LangTable[LangCodeSlot], QStringLiteral("e"));
}

TEST_F(OptionsDialog, EachCheckBoxEditsItsOwnSwitch) {
    // Round k checks the boxes whose place in the table has bit k set, so a box wired
    // to another box's switch, or to none, shows up in at least one round.
    const int count = int(std::size(kCheckBoxes));
    // With 24 boxes this makes five rounds, as 1 << 4 is 16 and 1 << 5 is 32. Box 5 is binary
    // 00101, so it is on in rounds 0 and 2 only; box 7 is on in round 1 too, which tells the two
    // apart.
    for (int round = 0; (1 << round) < count; ++round) {
        TOptionsForm& form = Open();
        for (int i = 0; i < count; ++i)
            Control<QCheckBox>(kCheckBoxes[i].control)->setChecked((i >> round) & 1);
        // In round 1 CheckBox2 is on while CheckBox1 is off, so this also shows that OK stores the
        // state of a disabled box.
        form.Button1Click();
        const V stored = StoredValues();
        for (int i = 0; i < count; ++i) {
            const bool expected = (i >> round) & 1;
            // Both the main window and the settings key are checked, since OK writes to each of
            // them.
            EXPECT_EQ(Settings().*kCheckBoxes[i].setting, expected)
                << kCheckBoxes[i].control << " round " << round;
            EXPECT_EQ(stored.*kCheckBoxes[i].setting, expected)
                << kCheckBoxes[i].control << " round " << round;
        }
    }
}

TEST_F(OptionsDialog, CancelAndEscStoreNothing) {
    // Four copies are taken because the settings and the category names each live in two places:
    // the main window and permanent storage.
    const V before = Settings();
    const std::array<QString, 30> namesBefore = MainForm->CategoryNames();
    const V storedBefore = StoredValues();
    const QStringList catalogueBefore = StoredCategoryNames();

    for (bool byEsc : {false, true}) {
        TOptionsForm& form = Open();
        form.show();
        for (const auto& c : kCheckBoxes)
            Control<QCheckBox>(c.control)->toggle();
        form.PinRadioButton->setChecked(true);
        form.ProxyAddressEdit->setText(QStringLiteral("changed"));
        form.CategoryEdits[0]->setText(QStringLiteral("changed"));
        form.SetPanelColor(form.HardPanel, 0x000001);
        // Restoring the default colours is one more change that has to be dropped with the rest.
        form.Button3Click();
        if (byEsc)
            QTest::keyClick(form.ProxyAddressEdit, Qt::Key_Escape);
        else
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // after it is what proves that the key or the button worked.
        EXPECT_EQ(form.result(), QDialog::Rejected) << byEsc;
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(Settings() == before);
    EXPECT_EQ(MainForm->CategoryNames(), namesBefore);
    EXPECT_TRUE(StoredValues() == storedBefore);
    EXPECT_EQ(StoredCategoryNames(), catalogueBefore);
    // Closing still keeps the dialog's place.
    TRegistry reg;
    // The position is not among the values StoredValues compares, so it can be written on Cancel
    // without upsetting the checks above.
    reg.OpenKey(SettingsKeyPath(), true);
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("OptionsX0")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("OptionsY0")));
}

TEST_F(OptionsDialog, OutOfRangeBookmakerAndStartingTour) {
    // Any bookmaker but Pinnacle shows Marathonbet and is stored as 1; a starting
    // tour outside the list leaves no choice and is stored as -1 (the men's tour).
    const struct {
        int bookie;
        int defDb;
        int storedBookie;
        // Serves as the expected list index and as the expected stored value, because OK saves the
        // index the list shows.
        int shownTour;
    } cases[] = {{0, 5, 1, -1}, {3, -1, 1, -1}, {-1, 3, 1, -1}, {2, 2, 2, 2}, {1, 0, 1, 0}};
    for (const auto& c : cases) {
        // Both are set afresh on each pass, since the OK of the previous pass left corrected
        // values behind. The list has entries 0 to 2, so in the third case tour 3 is just past its
        // end and becomes -1, while bookmaker -1 becomes 1.
        Settings().Bookie = c.bookie;
        Settings().DefDB = c.defDb;
        TOptionsForm& form = Open();
        EXPECT_EQ(form.MFRadioButton->isChecked(), c.storedBookie == 1) << c.bookie;
        EXPECT_EQ(form.PinRadioButton->isChecked(), c.storedBookie == 2) << c.bookie;
        EXPECT_EQ(form.ComboBox1->currentIndex(), c.shownTour) << c.defDb;
        form.Button1Click();
        const V stored = StoredValues();
        EXPECT_EQ(Settings().Bookie, c.storedBookie) << c.bookie;
        EXPECT_EQ(stored.Bookie, c.storedBookie) << c.bookie;
        EXPECT_EQ(Settings().DefDB, c.shownTour) << c.defDb;
        EXPECT_EQ(stored.DefDB, c.shownTour) << c.defDb;
    }
}

// ---- Colours --------------------------------------------------------------------

TEST_F(OptionsDialog, DefaultColoursButtonRestoresEveryPanelWithoutStoring) {
    const V storedBefore = StoredValues();
    TOptionsForm& form = Open();
    for (const auto& p : kColorPanels)
        form.SetPanelColor(Control<QFrame>(p.panel), 0x000000);
    form.Button3Click();
    // The colours kept by the dialog are checked first and the painted backgrounds after them, as
    // a button that changed only one of the two would look right on one side.
    EXPECT_EQ(form.PanelColors(), DefaultColorSettings());
    for (const auto& p : kColorPanels)
        EXPECT_EQ(Control<QFrame>(p.panel)->palette().color(QPalette::Window),
                  ColorFromTColor(DefaultColorSettings().*p.setting))
            << p.panel;
    EXPECT_TRUE(StoredValues() == storedBefore);
    // The restored colours reach the settings only through OK, like colours picked by hand.
    form.Button1Click();
    EXPECT_EQ(Settings().Colors, DefaultColorSettings());
    EXPECT_EQ(StoredValues().Colors, DefaultColorSettings());
}

TEST_F(OptionsDialog, ColourPickerChangesThePanelUnlessCancelled) {
    TOptionsForm& form = Open();
    form.show();
    form.SetPanelColor(form.GrassPanel, 0x00FF00);
    // Cancel is tried first, so the second pass still finds the panel in its starting colour and
    // the check inside the callback holds for both.
    for (bool accept : {false, true}) {
        // The picker is modal, so the click below returns only after this callback has closed it.
        QTimer::singleShot(0, [&form, accept] {
            ASSERT_TRUE(form.ColorDialog1->isVisible());
            EXPECT_EQ(form.ColorDialog1->currentColor(), ColorFromTColor(0x00FF00));
            form.ColorDialog1->setCurrentColor(QColor(0x11, 0x22, 0x33));
            accept ? form.ColorDialog1->accept() : form.ColorDialog1->reject();
        });
        QTest::mouseClick(form.GrassPanel, Qt::LeftButton);
        // The picker's red 0x11, green 0x22 and blue 0x33 become 0x332211, as red goes into the
        // lowest byte.
        EXPECT_EQ(form.PanelColor(form.GrassPanel), accept ? 0x332211 : 0x00FF00) << accept;
    }
    // The dialog must be usable again once the picker has closed.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(Settings().Colors.GrassCol, DefaultColorSettings().GrassCol); // not before OK
}

// ---- Category names ----------------------------------------------------------

TEST_F(OptionsDialog, CategoryNamesAreStoredExactlyAsTyped) {
    TOptionsForm& form = Open();
    // Quotes and an apostrophe that would break a statement they were pasted into, an empty name,
    // a text that would change such a statement, and a name of exactly the 30 characters the box
    // allows.
    const QString typed[] = {QStringLiteral("Say \"hi\""), QStringLiteral("O'Brien's"), QString(),
                             QStringLiteral("x' or 1=1 --"),
                             QStringLiteral("123456789012345678901234567890")};
    for (int i = 0; i < 5; ++i)
        form.CategoryEdits[i]->setText(typed[i]);
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QStringList stored = StoredCategoryNames();
    // The number of rows is asserted first because the checks below index into the list.
    ASSERT_EQ(stored.size(), 30);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stored[i], typed[i]) << i;
        EXPECT_EQ(MainForm->CategoryNames()[i], typed[i]) << i;
    }
    // A name that was not edited stays the same in both places.
    EXPECT_EQ(stored[5], MainForm->CategoryNames()[5]);
}

TEST_F(OptionsDialog, ARefusedCategoryNameStoresNoneAndKeepsTheDialogOpen) {
    // The trigger refuses one row out of thirty. Any rows updated before it have to be rolled
    // back, so an unchanged catalogue shows that the names are saved together or not at all.
    MainForm->CatADOConnection.ExecuteNative(QStringLiteral(
        "create trigger refuse_twenty before update on categories when new.id_cat = 20 "
        "begin select raise(abort, 'refused'); end"));
    const QStringList catalogueBefore = StoredCategoryNames();
    const std::array<QString, 30> namesBefore = MainForm->CategoryNames();
    const V storedBefore = StoredValues();
    TOptionsForm& form = Open();
    for (QLineEdit* edit : form.CategoryEdits)
        edit->setText(QStringLiteral("renamed"));
    // A changed switch makes an early save visible: had the settings been written before the names
    // were refused, the stored values would differ below.
    form.ShowHints->toggle();
    form.Button1Click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("refused")));
    // The dialog has not been accepted, so the typed names are still there for the user to
    // correct.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(StoredCategoryNames(), catalogueBefore);
    EXPECT_EQ(MainForm->CategoryNames(), namesBefore);
    EXPECT_TRUE(StoredValues() == storedBefore);
    // A transaction left open here would take in later work on the same connection.
    EXPECT_FALSE(MainForm->CatADOConnection.InTransaction());
}

// Read-only databases: OK saves the settings all the same, and says in one
// sentence that changed category names were not saved.
TEST_F(OptionsDialog, ReadOnlyDataSavesTheSettingsAndSaysTheNamesWereNot) {
    const QStringList catalogueBefore = StoredCategoryNames();
    SetDatabasesReadOnly(QStringLiteral("The program folder cannot be written."));
    // The destructor also runs when an ASSERT leaves the test early, so the read-only state does
    // not carry over into other tests.
    struct Restore {
        ~Restore() { SetDatabasesReadOnly(QString()); }
    } restore;
    for (const bool renamed : {false, true}) {
        // The fixture collects the messages, so those of the previous pass have to go before they
        // are counted again.
        messages.clear();
        TOptionsForm& form = Open();
        if (renamed)
            form.CategoryEdits[0]->setText(QStringLiteral("renamed"));
        // The switch takes a different value in each pass, off and then on, so the second pass
        // cannot succeed on what the first one stored.
        form.ShowHints->setChecked(renamed);
        form.Button1Click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << renamed;
        EXPECT_EQ(StoredValues().ShowHints, renamed);
        EXPECT_EQ(MainForm->ShowHints, renamed);
        if (renamed) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, MainForm->LangTable[260]);
            EXPECT_TRUE(messages[0].text.contains(QStringLiteral("category names")));
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        EXPECT_EQ(StoredCategoryNames(), catalogueBefore);
        // The main window must not show a name that the database did not take.
        EXPECT_EQ(MainForm->CategoryNames()[0], catalogueBefore[0]);
    }
}

// ---- The opener ---------------------------------------------------------------

TEST_F(OptionsDialog, OpenerAppliesAConfirmedDialogToTheMainWindow) {
    // These are shown first because the test later expects the opener to hide them; a widget that
    // was hidden all along would prove nothing.
    MainForm->Tool->show();
    MainForm->IndicatorPanel->show();
    MainForm->HardBoard->show();
    // A bare widget that can be recognised only by its object name and its parent. The central
    // widget owns it, so the test does not delete it.
    auto* grid = new QWidget(MainForm->centralWidget());
    grid->setObjectName(QStringLiteral("Grid"));
    grid->show();
    const QString mainBase = MainForm->LiveScoreBase;

    bool ran = false;
    // The opener blocks until the dialog closes, so the choices are made from a timer that fires
    // inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(OptionsForm);
        EXPECT_TRUE(MainForm->ModalDialogOpen);
        EXPECT_TRUE(OptionsForm->isVisible());
        OptionsForm->LangComboBox->setCurrentText(QStringLiteral("German"));
        OptionsForm->RadioButton4->setChecked(true);
        OptionsForm->SetPanelColor(OptionsForm->HardPanel, 0x0000FF);
        OptionsForm->ShowHints->setChecked(false);
        QTest::mouseClick(OptionsForm->Button1, Qt::LeftButton);
        // Set last, so it also shows that no assertion ended the callback early.
        ran = true;
    });
    MainForm->OptionsSpeedButtonClick(MainForm->OptionsSpeedButton);
    ASSERT_TRUE(ran);

    EXPECT_EQ(OptionsForm, nullptr);
    EXPECT_FALSE(MainForm->ModalDialogOpen);
    EXPECT_EQ(MainForm->OptionsSpeedButton->text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(MainForm->HardBoard->Color(), ColorFromTColor(0x0000FF));
    EXPECT_TRUE(MainForm->Tool->isHidden());
    EXPECT_TRUE(MainForm->IndicatorPanel->isHidden());
    EXPECT_TRUE(MainForm->HardBoard->isHidden());
    EXPECT_TRUE(grid->isHidden());
    // The address has to differ from the one before; without this check the next one would pass
    // even if both servers had the same address and nothing was applied.
    EXPECT_NE(MainForm->LiveScoreBase, mainBase);
    EXPECT_EQ(MainForm->LiveScoreBase, FileServerBases(true).LiveScoreBase);
    EXPECT_EQ(MainForm->OddsBase, FileServerBases(true).OddsBase);
    EXPECT_FALSE(MainForm->ShowHints);
}

TEST_F(OptionsDialog, OpenerLeavesTheMainWindowAloneAfterCancel) {
    MainForm->Tool->show();
    // Kept as it is now, so the check at the end does not depend on the wording of the language
    // table.
    const QString title = MainForm->OptionsSpeedButton->text();
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(OptionsForm);
        OptionsForm->LangComboBox->setCurrentText(QStringLiteral("German"));
        OptionsForm->Button2Click();
    });
    MainForm->OptionsSpeedButtonClick(MainForm->OptionsSpeedButton);
    EXPECT_EQ(OptionsForm, nullptr);
    EXPECT_FALSE(MainForm->ModalDialogOpen);
    EXPECT_TRUE(MainForm->isEnabled());
    // After Cancel the opener skips the hiding and relabelling that follow a confirmed dialog, so
    // the shown tool stays.
    EXPECT_FALSE(MainForm->Tool->isHidden());
    EXPECT_EQ(MainForm->OptionsSpeedButton->text(), title);
    EXPECT_EQ(MainForm->LangTable[LangNameSlot], QStringLiteral("English"));
}

// ---- Maintenance -----------------------------------------------------------------

TEST_F(OptionsDialog, MaintenanceActsAtOnceAndCancelKeepsItsWork) {
    // One row for the category table: the player id 512 followed by 30 flags, of which only the
    // first is on. The placeholders are built alongside and run from :1 to :31.
    QVariantList values{512};
    QStringList marks{QStringLiteral(":1")};
    for (int n = 1; n <= 30; ++n) {
        values << (n == 1);
        marks << QStringLiteral(":%1").arg(n + 1);
    }
    MainForm->CatADOConnection.Execute(
        QStringLiteral("insert into categories_atp values (%1)").arg(marks.join(u',')), values);
    // Reads the copy in the main database with a new query on each call, so it can be used before
    // the copy, after it and again after the compaction.
    auto copiedRows = [] {
        TADODataSet rows;
        rows.Connection = &MainForm->ADOConnection1;
        rows.SetCommandText(QStringLiteral("select cat1, cat2 from categories_atp where id_p=512"));
        rows.Open();
        return rows.IsEmpty() ? QStringLiteral("none")
                              : rows.Fields(0)->AsString() + u' ' + rows.Fields(1)->AsString();
    };
    ASSERT_EQ(copiedRows(), QStringLiteral("none"));

    TOptionsForm& form = Open();
    form.show();
    // The page has to be showing before its buttons can be clicked.
    form.SelectNode(11);
    // The text is replaced by a short pattern, so the expected message depends on the counts
    // alone. The player had no row in the main database, hence one added and none updated.
    MainForm->LangTable[443] = QStringLiteral("added %1, updated %2");
    QTest::mouseClick(form.SyncButton, Qt::LeftButton);
    // Two flags are read, one on and one off, to show that the values were copied and not just the
    // row.
    EXPECT_EQ(copiedRows(), QStringLiteral("True False"));
    EXPECT_TRUE(form.Label4->isHidden());
    // One message: what the copy did.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("added 1, updated 0"));
    // Emptied so that the next count covers the compaction alone.
    messages.clear();

    QTest::mouseClick(form.CompressButton, Qt::LeftButton);
    // One message: what the compaction did.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Vantero.bak")))
        << qPrintable(messages[0].text);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral(" KB to ")));
    messages.clear();
    // The old database is kept as a backup, while the second file checked below must not remain.
    EXPECT_TRUE(QFile::exists(ProgramPath(QStringLiteral("Vantero.bak"))));
    EXPECT_FALSE(QFile::exists(ProgramPath(QStringLiteral("Vantero2.mdb"))));
    EXPECT_TRUE(form.Label4->isHidden());
    // The dialog and its page must accept input again after the work.
    EXPECT_TRUE(form.isEnabled() && form.SysPanel->isEnabled());

    // Cancel gives up the edits in the controls, but the copied row stays because the button wrote
    // it straight to the database.
    form.Button2Click();
    EXPECT_EQ(copiedRows(), QStringLiteral("True False")); // on the compacted database
}

TEST_F(OptionsDialog, F1OpensTheSettingsHelpPage) {
    QDir(ProgramPath()).mkpath(QStringLiteral("html"));
    QFile page(ProgramPath(QStringLiteral("html/work9e.html")));
    page.open(QIODevice::WriteOnly);
    page.close();
    TOptionsForm& form = Open();
    form.show();
    // The key goes to a check box and not to the dialog, so help has to work from a control that
    // has the focus.
    QTest::keyClick(form.ShowHints, Qt::Key_F1);
    // The fixture records the address that would be opened, so no browser starts.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("html/work9e.html")));
    EXPECT_TRUE(form.isVisible());
}

} // namespace
