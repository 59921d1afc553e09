// Today's matches window driven through its controls: the list and its
// filters, the grid of the chosen tournament, the search keys, the commands on
// the chosen match (result entry that moves the draw on, the live score) and
// the window's keys and settings.

#include "app/main_form.h"
#include "data/result_form.h"
#include "export/exporter_form.h"
#include "online/contact_form.h"
#include "online/live_res_form.h"
#include "online/online_services.h"
#include "panels/display_board.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "stats/rating_form.h"
#include "tests/support/local_http_server.h"
#include "tests/support/window_check.h"
#include "tests/today/today_fixture.h"
#include "today/odds_form.h"
#include "today/today_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

class TodayWindowTest : public TodayDbTest {
protected:
    // The settings store is moved to a temporary file before the main window is made, so nothing
    // here reads or changes the user's own settings. The message box handler also goes in first: a
    // real box would wait for a click that no test gives.
    void SetUp() override {
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        SetMessageBoxHandler([this](QWidget* parent, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            owners << (parent ? parent->objectName() : QString());
            return QMessageBox::Ok;
        });
        main = std::make_unique<TMainForm>();
        MainForm = main.get();
        main->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        // This is a connection of its own to the data source the fixture fills through db. Rows
        // that a test adds before Open are therefore seen by the window.
        main->ADOConnection1.Open();
        main->ProgramDir = folder.Path() + u'/';
        main->TourSuffix = QStringLiteral("atp");
        // Bookmaker 1 is the one with fixture odds for all three open singles matches of
        // tournament 100; the odds texts expected below depend on it and on ShowOdds.
        main->Bookie = 1;
        main->ShowOdds = true;
        main->Save_WP = false;
        // Each text becomes "E" and its entry number, so a test can tell which entry was used:
        // "E814" is entry 814, whatever the language.
        for (int entry = 0; entry < 1000; ++entry)
            main->LangTable[size_t(entry)] = QStringLiteral("E%1").arg(entry);
        // Set after the loop so that no placeholder text can take the place of the settings key.
        main->LangTable[LangKeySlot] = QStringLiteral("Software\\Pelmarex\\Vantero");
        TCategoryNameList categories;
        categories[1] = QStringLiteral("Favourites");
        main->SetCategoryNames(categories);
        // Pointers to members let one loop fill the eleven board pointers of the main window.
        TBoard* TMainForm::*const boards[] = {
            &TMainForm::AllBoard,   &TMainForm::HardBoard,   &TMainForm::ClayBoard,
            &TMainForm::IhardBoard, &TMainForm::CarpetBoard, &TMainForm::GrassBoard,
            &TMainForm::TieBoard,   &TMainForm::FinalBoard,  &TMainForm::SemiBoard,
            &TMainForm::Set3Board,  &TMainForm::Set5Board};
        for (auto board : boards)
            main.get()->*board = new TBoard(main.get(), 0, 0, 0xFFFFFF, QString(), 3, true);
        main->WireOnlineServices();
        main->WireTodayServices();
    }
    // The order matters. form was built on the main window and goes before it, and the globals are
    // cleared so that the next test does not meet a dangling window or the address of a stopped
    // server. The message handler captures this fixture, so it must be removed before the fixture
    // is destroyed. Deleting form is harmless when it is null.
    void TearDown() override {
        delete form;
        delete LiveResForm;
        LiveResForm = nullptr;
        main.reset();
        MainForm = nullptr;
        onlineServices() = OnlineServices();
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
    }

    // Opens the window (not modally, so the test drives it) on a tournament.
    void Open(int listIndex = -1) {
        // The old window is destroyed first, so a second Open shows only what was stored, not what
        // the old object still held. With the default -1 no row is chosen here and the window's
        // own choice, the first or the remembered tournament, can be checked.
        delete form;
        form = new TTodayForm(main.get());
        form->show();
        if (listIndex >= 0)
            form->ListBox1->setCurrentRow(listIndex);
    }
    QStringList ListTexts() const {
        QStringList texts;
        for (int i = 0; i < form->ListBox1->count(); ++i)
            texts << form->ListBox1->item(i)->text();
        return texts;
    }
    // Includes the blank rows: the grid shows ten rows even for three matches, so the length of
    // this list is not the number of matches.
    QStringList NamesColumn() const {
        QStringList names;
        for (int row = 0; row < form->MainGrid->RowCount(); ++row)
            names << form->MainGrid->Cells(1, row);
        return names;
    }
    // Gives the first row that contains the text, or -1. A player with several matches is found at
    // the topmost one.
    int RowOf(const QString& name) const {
        const QStringList names = NamesColumn();
        for (int row = 0; row < names.size(); ++row)
            if (names[row].contains(name))
                return row;
        return -1;
    }
    // Enters a result in the dialog that the Result button opens, as a person
    // does: the score typed where the focus is when it opens, then Enter.
    void EnterResult(const QString& score, bool swap = false, bool expectSaved = true) {
        // Tells whether the callback ran at all. Without the check at the end, a button that
        // opened no dialog would skip every expectation inside and the test would still pass.
        bool seen = false;
        // The click below does not return until the dialog closes. The callback is therefore
        // queued beforehand and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(ResultForm);
            seen = true;
            ResultForm->Timer1->setInterval(5);
            // Lets the pending show and focus events through; only then does the focus widget tell
            // where a person's typing would go.
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, ResultForm->Edit1)
                << (focus ? focus->objectName().toStdString() : std::string("no focus"));
            if (swap) {
                // Button1 exchanges the two sides, for a match won by the player who stands second
                // in the row.
                QTest::mouseClick(ResultForm->Button1, Qt::LeftButton);
                ResultForm->Edit1->setFocus(); // back into the box, as a click does
            }
            QTest::keyClicks(ResultForm->Edit1, score);
            QTest::keyClick(ResultForm->Edit1, Qt::Key_Return);
            // A refused score leaves the dialog up. Its state is noted first, and then it has to
            // be closed by hand, or the click that opened it would never return.
            if (!expectSaved) {
                dialogStillOpen = ResultForm->isVisible();
                ResultForm->reject();
            }
        });
        QTest::mouseClick(form->ResultButton, Qt::LeftButton);
        EXPECT_TRUE(seen);
    }

    QTemporaryDir config;
    std::unique_ptr<TMainForm> main;
    TTodayForm* form = nullptr;
    QStringList messages;
    QStringList owners; // the message boxes' owners, by name
    bool dialogStillOpen = false;
};

TEST_F(TodayWindowTest, ListsTheWeeksTournamentsAndTheChosenOnesMatches) {
    Open();
    EXPECT_EQ(ListTexts(), QStringList({"Gamma Cup", "Alpha Open", "Alpha Open", "Beta Challenger",
                                        "Delta Futures", "Zeta Juniors"}));
    EXPECT_EQ(form->ListBox1->currentRow(), 0);
    // Row 1 is the Alpha Open with id 100; row 2 has the same name and id 104. EventTourId shows
    // that the choice goes by id.
    form->ListBox1->setCurrentRow(1);
    EXPECT_EQ(main->EventTourId, 100);
    // Ten rows for three matches: the rest are blank, as row 3 shows below.
    EXPECT_EQ(form->MainGrid->RowCount(), 10);
    EXPECT_EQ(form->MainGrid->Cells(1, 0), "Carl Evans (GBR) - (WC) Dan Fox (USA)");
    EXPECT_EQ(form->MainGrid->Cells(2, 0), "First");
    EXPECT_EQ(form->MainGrid->Cells(3, 0), "1,3 - 3,5");
    EXPECT_EQ(form->MainGrid->Cells(1, 1), "(1) Abel Corder (ESP) - Bruno Dane (FRA)");
    // Row 2 is the match between players 5 and 6, which has no start time.
    EXPECT_EQ(form->MainGrid->Cells(0, 2), "");
    EXPECT_EQ(form->MainGrid->Cells(1, 3), "");
    EXPECT_EQ(form->MoneyPanel->text(), "$1 000 000"); // the money format of a decimal comma
    EXPECT_TRUE(form->Panel1->isEnabled());
    EXPECT_TRUE(form->DrawButton->isEnabled());
    EXPECT_TRUE(form->CompareButton->isEnabled());
    EXPECT_TRUE(form->Excel2SpeedButton->isEnabled());

    QTest::mouseClick(form->CheckBox, Qt::LeftButton); // doubles
    EXPECT_EQ(form->MainGrid->Cells(1, 0), "Abel Corder/Bruno Dane - Carl Evans/Dan Fox");
    // The doubles choice stays on when the tournament changes. 104 has one singles match, so its
    // grid is blank and there is no pair to compare. It was also added without an address or a
    // prize, hence "N/A" and the disabled panel.
    form->ListBox1->setCurrentRow(2); // the other "Alpha Open": no doubles
    EXPECT_EQ(form->MainGrid->Cells(1, 0), "");
    EXPECT_FALSE(form->CompareButton->isEnabled());
    EXPECT_EQ(form->MoneyPanel->text(), "N/A");
    EXPECT_FALSE(form->Panel1->isEnabled());
}

TEST_F(TodayWindowTest, FiltersReloadTheListAndAreKeptForTheNextOpening) {
    Open();
    // RadioButton3 narrows the list to next week, RadioButton1 takes both weeks again and
    // RadioButton2, used further down, keeps to this week.
    QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
    EXPECT_EQ(ListTexts(), QStringList({"Beta Challenger"}));
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(ListTexts().contains("Alpha Open"));
    // CheckBox1 is already off from the click above, so these four clear the last categories, and
    // the grid and the draw button must follow the empty list.
    for (QCheckBox* box : {form->CheckBox2, form->CheckBox3, form->CheckBox4, form->CheckBox6})
        QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(ListTexts().isEmpty());
    EXPECT_FALSE(form->DrawButton->isEnabled());
    EXPECT_EQ(NamesColumn().join(""), "");
    // Turns one category back on. With this week chosen as well, only Delta Futures can pass,
    // which makes the list after the next opening a check of both settings together.
    QTest::mouseClick(form->CheckBox6, Qt::LeftButton);
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    form->ComboBox->setCurrentIndex(2);
    // The window is closed the ordinary way before Open builds a new one, so the values found
    // afterwards come from the settings store.
    form->reject();

    Open();
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->CheckBox6->isChecked());
    EXPECT_EQ(form->ComboBox->currentIndex(), 2);
    EXPECT_EQ(ListTexts(), QStringList({"Delta Futures"}));
}

TEST_F(TodayWindowTest, PlayerCategoryMarksItsMatches) {
    // Jan Novák (5) is in category 4; his namesake (6) plays Emil Gray too.
    db.Execute(QStringLiteral("insert into categories_atp (id_p, cat4) values (5, 1)"));
    // Gives player 6 a match without player 5. By name both rows would be marked; by id only the
    // one in which player 5 takes part.
    AddSlot(100, 4, 6, 6, 7);
    Open(1);
    form->ComboBox->setCurrentIndex(2); // player 3 is in category 2
    // Row 0 is Carl Evans, player 3, at 12:00; row 1 has nobody from category 2.
    EXPECT_EQ(form->MainGrid->Cells(4, 0), "1");
    EXPECT_EQ(form->MainGrid->Cells(4, 1), "");
    form->ComboBox->setCurrentIndex(4);
    const int own = RowOf(QStringLiteral("Jan Novák (CZE) - Jan Novák"));
    const int namesake = RowOf(QStringLiteral("Jan Novák (CZE) - Emil Gray"));
    ASSERT_GE(own, 0);
    ASSERT_GE(namesake, 0);
    EXPECT_EQ(form->MainGrid->Cells(4, own), "1");
    EXPECT_EQ(form->MainGrid->Cells(4, namesake), "");
}

TEST_F(TodayWindowTest, SearchWithTheOnScreenKeys) {
    Open(1);
    // The on-screen keys are numbered from 0 in alphabetical order, so 9 is j and 13 is n.
    for (int key : {9, 0, 13}) // j a n
        QTest::mouseClick(form->KeyButtons[size_t(key)], Qt::LeftButton);
    EXPECT_EQ(form->SearchEdit->text(), "jan");
    EXPECT_EQ(form->MainGrid->Row(), RowOf("Jan Novák"));
    // SpeedButton4 takes off the last letter and SpeedButton3 clears the box, which also sends the
    // grid back to its first row.
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(form->SearchEdit->text(), "ja");
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(form->SearchEdit->text(), "");
    EXPECT_EQ(form->MainGrid->Row(), 0);
    // Text put straight into the box searches just as the keys do, and without regard to case.
    form->SearchEdit->setText("ABEL");
    EXPECT_EQ(form->MainGrid->Row(), RowOf("Abel Corder"));
}

TEST_F(TodayWindowTest, ABlankRowActsOnNothing) {
    Open(1);
    // A value put there beforehand: if the blank row were handed over as a player, it would be
    // overwritten.
    main->PlayerName = "Someone";
    // Matches fill rows 0 to 2, so row 6 is blank.
    form->MainGrid->SetRow(6);
    QTest::mouseClick(form->Player1Button, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(main->PlayerName, "Someone");
    bool opened = false;
    // Should a dialog open after all, this closes it, so the test fails at the check below instead
    // of hanging.
    QTimer::singleShot(0, [&] {
        opened = ResultForm != nullptr;
        if (ResultForm)
            ResultForm->reject();
    });
    QTest::mouseClick(form->ResultButton, Qt::LeftButton);
    // With no dialog there is no inner event loop, so the queued callback runs only here. It must
    // run before the function ends, because it refers to the local variable opened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(TodayWindowTest, ResultsMoveTheDrawOnAndReloadTheList) {
    Open(1);
    form->MainGrid->SetRow(RowOf("Abel Corder"));
    EnterResult("6-4 6-4");
    EXPECT_EQ(RowOf("Abel Corder"), -1);
    EXPECT_EQ(SlotAt(100, 4, 1).Result, "6-4 6-4");
    // Saving reloads the list, and the chosen tournament must stay chosen.
    EXPECT_EQ(form->ListBox1->currentRow(), 1);

    // Dan Fox (the row's second side) beats Carl Evans: swap, then save.
    form->MainGrid->SetRow(RowOf("Carl Evans"));
    EnterResult("6-3 7-5", true);
    // The winner is stored first: the slot held 3 and 4, and after the swap player 4 leads.
    EXPECT_EQ(SlotAt(100, 4, 2).Id1, 4);
    // Draws 1 and 2 of the first round feed draw 1 of the second, the first winner as Id1 and the
    // other as Id2. Both places held 3700 before; with two real players the match is no longer an
    // open slot and enters the list.
    EXPECT_EQ(SlotAt(100, 5, 1).Id1, 1);
    EXPECT_EQ(SlotAt(100, 5, 1).Id2, 4);
    const int next = RowOf("Abel Corder");
    ASSERT_GE(next, 0);
    EXPECT_EQ(form->MainGrid->Cells(2, next), "Second");
}

TEST_F(TodayWindowTest, ARefusedScoreKeepsTheDialogOpenWithTheReason) {
    Open(1);
    form->MainGrid->SetRow(RowOf("Abel Corder"));
    // Counted before the attempt, so the last check proves that the refused score added no game.
    const int games = GamesCount();
    // One set each leaves no winner, so the score must be refused.
    EnterResult("6-4 3-6", false, false);
    EXPECT_TRUE(dialogStillOpen);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "E814");
    // The message has to belong to the result dialog and not to the window beneath it.
    EXPECT_EQ(owners[0], "ResultForm");
    EXPECT_EQ(GamesCount(), games);
}

TEST_F(TodayWindowTest, KeysOfTheWindow) {
    Open(1);
    // The focus stays in the search box throughout: the window must act on these keys although an
    // edit box would use Ctrl+C itself.
    form->SearchEdit->setFocus();
    form->MainGrid->SetRow(0);
    QTest::keyClick(form->SearchEdit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Carl Evans (GBR) - (WC) Dan Fox (USA), First, 1,3 - 3,5");
    QTest::keyClick(form->SearchEdit, Qt::Key_Down);
    EXPECT_EQ(form->ListBox1->currentRow(), 2);
    // Three steps up from row 2 go to 1, to 0, and then stay at 0; the list does not wrap round.
    QTest::keyClick(form->SearchEdit, Qt::Key_Up);
    QTest::keyClick(form->SearchEdit, Qt::Key_Up);
    QTest::keyClick(form->SearchEdit, Qt::Key_Up);
    EXPECT_EQ(form->ListBox1->currentRow(), 0);
    QTest::keyClick(form->SearchEdit, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TodayWindowTest, LiveScoreFollowsTheChosenMatch) {
    LocalHttpServer server;
    server.server().Get(
        "/cgi-bin/get_score.cgi", [](const httplib::Request& request, httplib::Response& response) {
            // The first player's id from the request is put into the score, so "6-4 1-1" can only
            // come from asking about player 1 and "6-4 1-3" about player 3.
            response.set_content("x|6-4 1-" + request.get_param_value("id1") + "|1-15-0|1",
                                 "text/plain");
        });
    server.start();
    // Set once the server runs, because its address is needed, and before the live window sends
    // its first request. TearDown puts the default back.
    onlineServices().LiveScoreBase = server.url("/");
    Open(1);
    form->MainGrid->SetRow(RowOf("Abel Corder"));
    ASSERT_FALSE(LiveResForm);
    QTest::mouseClick(form->LiveResButton, Qt::LeftButton); // makes the window
    ASSERT_TRUE(LiveResForm);
    ASSERT_TRUE(LiveResForm->isVisible());
    EXPECT_EQ(LiveResForm->Label1->text(), "Abel Corder");
    EXPECT_EQ(LiveResForm->Label3->text(), "6-4 1-1");
    // The window that opened has the keys: Esc puts it away and leaves today's
    // window open.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == LiveResForm; }));
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_Escape);
    EXPECT_FALSE(LiveResForm->isVisible());
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->LiveResButton, Qt::LeftButton);
    // Moving to another row is enough: the open window takes the new match and asks for its score
    // without another click.
    form->MainGrid->SetRow(RowOf("Carl Evans"));
    EXPECT_EQ(LiveResForm->Label1->text(), "Carl Evans");
    EXPECT_EQ(LiveResForm->Label3->text(), "6-4 1-3");
    // After today's window has gone the window still follows its own copy.
    delete form;
    // Cleared because TearDown deletes form again.
    form = nullptr;
    LiveResForm->RefreshScore();
    EXPECT_EQ(LiveResForm->Label1->text(), "Carl Evans");
}

TEST_F(TodayWindowTest, MixedDoublesHideWhatTheyCannotUseButReachOddsAndResultByKey) {
    // The fixture fills only the men's tables, so the mixed tournament, its pairs and its match
    // are added here. No countries are given, and the names therefore appear without brackets.
    db.Execute("insert into tours_mxt (id_t, name_t, rank_t, id_c_t) values (300, 'Mixed Open', "
               "4, 1)");
    db.Execute("insert into players_mxt (id_p, name_p) values (10, 'Abel Corder/Ann Bell')");
    db.Execute("insert into players_mxt (id_p, name_p) values (11, 'Carl Evans/Cora Dean')");
    db.Execute("insert into today_mxt (tour, id1, id2, round, draw, result) values (300, 10, 11, "
               "4, 1, '')");
    // Set before Open, since the suffix chooses the tables the window reads as it opens.
    main->TourSuffix = "mxt";
    Open(0);
    EXPECT_EQ(ListTexts(), QStringList({"Mixed Open"}));
    EXPECT_EQ(form->MainGrid->Cells(1, 0), "Abel Corder/Ann Bell - Carl Evans/Cora Dean");
    EXPECT_EQ(form->MainGrid->Cells(3, 0), "");
    EXPECT_TRUE(form->CheckBox->isChecked());
    // The list type is written out because the widgets are of different classes and the compiler
    // could not deduce a common one. isHidden asks about the widget itself, not about whether its
    // parents are shown.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{form->CheckBox, form->CheckBox1, form->OddsButton,
                                         form->ResultButton, form->LiveResButton, form->ComboBox})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (QToolButton* off : {form->CompareButton, form->QButton, form->TourDetButton})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(form->DrawButton->isEnabled());

    // Ctrl+0 enters the result and Ctrl+9 shows the odds of the chosen pair
    // though both buttons are hidden; Ctrl+M keeps to its disabled button.
    std::pair<int, int> resultPair;
    QTimer::singleShot(0, [&] {
        if (!ResultForm)
            return;
        resultPair = {ResultForm->RowId1, ResultForm->RowId2};
        ResultForm->reject();
    });
    form->SearchEdit->setFocus();
    QTest::keyClick(form->SearchEdit, Qt::Key_0, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(resultPair, std::make_pair(10, 11));

    ASSERT_FALSE(OddsForm);
    QTest::keyClick(form->SearchEdit, Qt::Key_9, Qt::ControlModifier); // makes the window
    ASSERT_TRUE(OddsForm);
    EXPECT_TRUE(OddsForm->isVisible());
    EXPECT_EQ(OddsForm->Label2->text(), "Carl Evans/Cora Dean");
    EXPECT_EQ(OddsForm->Label3->text(), "Mixed Open");

    QTest::keyClick(form->SearchEdit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
    // Still empty, so Ctrl+M handed no pair over for comparison.
    EXPECT_TRUE(main->H2HName1.isEmpty());
}

// Players 5 and 6 are both "Jan Novák": each button opens the player of its
// side, and the comparison the two of them.
TEST_F(TodayWindowTest, PlayersOfOneNameOpenByTheirIds) {
    // Each case names a button through a pointer to member, because every round opens a new window
    // and a plain button pointer would not outlive it.
    const struct {
        const char* Button;
        QToolButton* TTodayForm::*Member;
        int PlayerId;
    } buttons[] = {{"Player 1", &TTodayForm::Player1Button, 5},
                   {"Player 2", &TTodayForm::Player2Button, 6}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button);
        Open(1);
        form->MainGrid->SetRow(RowOf("Jan Novák"));
        QTest::mouseClick(form->*b.Member, Qt::LeftButton);
        // View mode 1 is the player view and 3, below, the comparison. The name is the same for
        // both buttons, so only PlayerId tells the sides apart.
        EXPECT_EQ(main->ViewMode, 1);
        EXPECT_EQ(main->PlayerName, "Jan Novák");
        EXPECT_EQ(main->PlayerId, b.PlayerId);
    }
    Open(1);
    form->MainGrid->SetRow(RowOf("Jan Novák"));
    QTest::mouseClick(form->CompareButton, Qt::LeftButton);
    EXPECT_EQ(main->ViewMode, 3);
    EXPECT_EQ(main->H2HId1, 5);
    EXPECT_EQ(main->H2HId2, 6);
}

TEST_F(TodayWindowTest, PlayerHandOverRemembersWhereTheWindowStood) {
    Open(1);
    const int row = RowOf("Bruno Dane");
    form->MainGrid->SetRow(row);
    QTest::mouseClick(form->Player2Button, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(main->PlayerName, "Bruno Dane");
    EXPECT_EQ(main->ViewMode, 1);
    EXPECT_EQ(main->TodayListIndex, 1);
    // The remembered match counts from 1, and 0 means none: Bruno Dane stands in row 1 and is kept
    // as 2.
    EXPECT_EQ(main->TodayRecNo, row + 1);
    EXPECT_FALSE(main->TodayDoubles);

    // Opened without an index, so the tournament and the row must come from what the main window
    // remembered.
    Open();
    EXPECT_EQ(form->ListBox1->currentRow(), 1);
    EXPECT_EQ(form->MainGrid->Row(), row);
    // Another tournament forgets the remembered match; its view takes its id.
    form->ListBox1->setCurrentRow(3);
    QTest::mouseClick(form->TourButton, Qt::LeftButton);
    EXPECT_EQ(main->TourId, 101);
    EXPECT_TRUE(main->TourSingles);
    EXPECT_EQ(main->TodayRecNo, 0);
}

TEST_F(TodayWindowTest, ErrorReportNeedsATimedRowAndNamesItsMatch) {
    Open(1);
    // The report needs a start time, which the match between players 5 and 6 lacks.
    form->MainGrid->SetRow(RowOf("Jan Novák")); // no start time
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = ContactForm != nullptr;
        if (ContactForm)
            ContactForm->reject();
    });
    form->E1->trigger();
    // Runs the queued callback while the variable it refers to still exists; with no dialog open
    // nothing else would.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);

    form->MainGrid->SetRow(RowOf("Abel Corder"));
    QString match, tourText;
    // Here the dialog does open, and the callback runs inside its event loop. The texts are copied
    // out before the dialog is closed, since it need not exist afterwards.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ContactForm);
        opened = true;
        EXPECT_EQ(ContactForm->parentWidget(), form);
        match = ContactForm->MatchText;
        tourText = ContactForm->TourText;
        ContactForm->reject();
    });
    form->E1->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(match, "(1) Abel Corder (ESP) - Bruno Dane (FRA)");
    EXPECT_EQ(tourText, "Alpha Open");
}

TEST_F(TodayWindowTest, TheExporterCommandOpensTheExporterOverThisWindow) {
    Open();
    QWidget* owner = nullptr;
    // The owner is read while the exporter is open, and closing it lets the click below return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ExporterForm);
        owner = ExporterForm->parentWidget();
        ExporterForm->close();
    });
    QTest::mouseClick(form->Excel2SpeedButton, Qt::LeftButton);
    EXPECT_EQ(owner, form);
}

TEST_F(TodayWindowTest, TheRankingButtonOpensTheRankingsOverThisWindowInEveryTour) {
    // Only the ranking button needs these services, so they are wired here and not in SetUp.
    main->WireStatsServices();
    for (const char* tour : {"atp", "mxt"}) {
        main->TourSuffix = QString::fromLatin1(tour);
        Open();
        ASSERT_TRUE(form->RatingButton->isVisibleTo(form)) << tour;
        EXPECT_TRUE(form->RatingButton->isEnabled()) << tour;
        // The caption of the main window's button: its hint names a key this window lacks.
        EXPECT_EQ(form->RatingButton->toolTip(), QStringLiteral("E560")) << tour;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(RatingForm);
            owner = RatingForm->parentWidget();
            EXPECT_TRUE(RatingForm->isVisible());
            RatingForm->reject();
        });
        QTest::mouseClick(form->RatingButton, Qt::LeftButton);
        EXPECT_EQ(owner, form) << tour;
        // The global pointer must be empty once the rankings close, or the second round would meet
        // the window of the first.
        EXPECT_EQ(RatingForm, nullptr) << tour;
        EXPECT_TRUE(form->isVisible()) << tour;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
}

TEST_F(TodayWindowTest, AnEmptyWindowOffersNoCommandThatNeedsARow) {
    // The fixture puts no tournaments into the women's tables, so the list is empty without any
    // filter.
    main->TourSuffix = "wta";
    Open();
    ASSERT_EQ(form->ListBox1->count(), 0);
    // Off, and looking off: the picture fades (a black-and-white one looks the
    // same in grey).
    const auto opacity = [](const QToolButton* button, QIcon::Mode mode) {
        const QImage image = button->icon().pixmap(button->iconSize(), mode).toImage();
        qint64 alpha = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                alpha += qAlpha(image.pixel(x, y));
        return alpha;
    };
    for (QToolButton* off : {form->DrawButton, form->QButton, form->TourDetButton, form->TourButton,
                             form->CompareButton, form->Player1Button, form->Player2Button}) {
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        EXPECT_LT(opacity(off, QIcon::Disabled) * 2, opacity(off, QIcon::Normal))
            << off->objectName().toStdString();
    }
}

// On a dark desktop the date, the tournaments and every fixed-colour text
// read on what they are drawn on; so do the toolbar's pictures on its fill.
TEST_F(TodayWindowTest, TextsAndPicturesReadUnderADarkPalette) {
    // Held by name to the end of the test; a nameless temporary would be gone before the window
    // opens.
    const DarkPalette dark;
    main->Colors = DefaultColorSettings(); // as the start reads them
    Open(1);
    // Lets the window lay itself out and paint before its texts are examined.
    QApplication::processEvents();
    const QStringList faults = UnreadableTexts(form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        // Disabled pictures are faded on purpose and hidden ones are not seen, so neither has to
        // meet the contrast.
        if (!button->isVisible() || !button->isEnabled())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(PictureContrast(button), 3.0);
    }
}
