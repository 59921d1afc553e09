// The main window's tournament and head-to-head views and the grid's context
// menu: the rows and cards each view loads, the draw buttons, the SI and DO
// switches and what each menu item does to the view state.

#include "app/main_form.h"
#include "browser/grid_menu.h"
#include "browser/tour_view.h"
#include "data/user_schema.h"
#include "details/categories_form.h"
#include "details/notepad_form.h"
#include "details/photo_form.h"
#include "headtohead/head_form.h"
#include "online/contact_form.h"
#include "panels/display_board.h"
#include "panels/match_form.h"
#include "pickers/history_form.h"
#include "pickers/tour_form.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_window_fixture.h"
#include "today/grid_form.h"
#include "tournament/tour_det_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Runs the main form against the test database and calls its slots and handlers directly. The
// helpers set the same public fields the pickers and menus would set, then load the view, so a
// test that needs another tour suffix, qualifying flag or year must set it before calling them.
class OtherViews : public MainWindowOnTestDb {
protected:
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        // Comes after the base SetUp, which has to have the database ready. The link makes tour 5
        // the previous edition of tour 1, which PrevButton relies on, and the prize gives tour 1 a
        // prize line that tour 5 lacks.
        db.Execute(
            QStringLiteral("update tours_atp set link_t=5, prize_t='$500,000' where id_t=1"));
    }

    // ViewTour is copied from TourSuffix, so a test for another tour changes TourSuffix first. The
    // singles, doubles and qualifying flags are left as they are and carry over from one call to
    // the next.
    void ShowTour(int tourId) {
        form->TourId = tourId;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowTour();
    }
    // Surface 0 means no restriction: Abel Corder and Bo Dane then meet in tours 1 and 6, while
    // surface 4 leaves only tour 6.
    void ShowH2H(const QString& name1, const QString& name2, int surface = 0) {
        form->H2HName1 = name1;
        form->H2HName2 = name2;
        form->H2HSurface = surface;
        form->SelectRow = 1;
        form->ShowHeadToHead();
    }
    // A right click on a grid row (0: the header).
    void RightClick(int row, Qt::MouseButton button = Qt::RightButton) {
        // The click point is taken from the cell itself, so it hits the wanted row whatever the
        // row height or font. The handler is called directly, with no mouse event sent through Qt.
        const QRect cell = form->Grid->CellRect(0, row);
        form->GridMouseDown(form->Grid, button, Qt::NoModifier, cell.center().x(),
                            cell.center().y());
    }
};

// A Ctrl shortcut whose button the view on screen does not have says where
// it works, rather than nothing.
TEST_F(OtherViews, AShortcutOfAnotherViewSaysWhereItWorks) {
    AddGame(3, 5, 1, 4, QStringLiteral("6-1 6-1"));
    form->ApplyLanguage(); // the buttons' hints name the commands
    form->show();
    // Each case pairs a view with a shortcut that belongs to the player view. Said is only the end
    // of the message, because the command's name comes before it.
    const struct {
        const char* What;
        std::function<void()> Show;
        Qt::Key Key;
        const char* Said;
    } cases[] = {
        {"player details in the head-to-head view",
         [this] { ShowH2H(QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane")); }, Qt::Key_D,
         "(Ctrl+D) works in the player view."},
        {"the filter panel in the tournament view", [this] { ShowTour(1); }, Qt::Key_K,
         "(Ctrl+K) works in the player view."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Show();
        // Showing the view may leave messages of its own; only the one caused by the shortcut is
        // to be counted.
        messages.clear();
        int key = c.Key;
        form->FormKeyDown(key, Qt::ControlModifier);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].endsWith(QString::fromLatin1(c.Said))) << qPrintable(messages[0]);
        // With an empty hint the message would begin with the space and bracket that follow the
        // name, and the endsWith check above would still pass.
        EXPECT_FALSE(messages[0].startsWith(QStringLiteral(" ("))) << "the command is named";
    }
}

TEST_F(OtherViews, TournamentViewListsItsMatchesUnderItsCard) {
    // Twelve added matches and the one already in the test data make the 13 rows checked below.
    // They also make the draw large enough for DrawButton to be enabled.
    for (int i = 0; i < 12; ++i)
        AddGame(3, 5, 1, 4, QStringLiteral("6-1 6-1"));
    ShowTour(1);
    EXPECT_EQ(form->ViewMode, 2);
    EXPECT_TRUE(form->PlayerName.isEmpty());
    EXPECT_EQ(GridTours().size(), 13);
    EXPECT_EQ(form->Grid->Cells(4, 1), QStringLiteral("Final"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Paris"));
    EXPECT_EQ(form->Label1->toolTip(), QStringLiteral("Paris"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("E35"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("FRA"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("$500 000"));
    EXPECT_TRUE(form->Label6->isVisibleTo(form.get()));
    EXPECT_EQ(form->RankLabel1->text(), QStringLiteral("E157"));
    EXPECT_EQ(form->RankLabel2->text(), QStringLiteral("01.11.2024"));
    // The name starts 4 pixels after the end of Label2, so it has to move whenever that label's
    // text changes width.
    EXPECT_EQ(form->Label1->x(), form->Label2->x() + form->Label2->width() + 4);
    // The prize line and the date line stand above the grid, not under it.
    EXPECT_LT(form->Label5->geometry().bottom(), form->Grid->y());
    EXPECT_LT(form->RankLabel2->geometry().bottom(), form->Grid->y());
    EXPECT_GT(form->Label5->y(), form->Label3->y());
    // In the tournament view PlayerId does not hold a player: for tour 1 it is 200001. The notes
    // test reads the same field as the tournament's note key.
    EXPECT_EQ(form->PlayerId, 200001);
    // Comes from link_t, set in SetUp; without that link PrevButton would be disabled, as it is
    // for tour 5 further down.
    EXPECT_EQ(form->PrevTourId, 5);
    EXPECT_TRUE(form->PrevButton->isEnabled());
    EXPECT_TRUE(form->NoteButton->isEnabled());
    EXPECT_TRUE(form->DrawButton->isEnabled());
    EXPECT_FALSE(form->QButton->isEnabled());
    EXPECT_FALSE(form->AllBoard->isVisibleTo(form.get()));
    EXPECT_EQ(Picture(form->SIImage), QStringLiteral("info_red"));
    EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_red"));

    // The previous edition: no prize, no edition before it.
    form->PrevButtonClick();
    EXPECT_EQ(form->TourId, 5);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("London"));
    EXPECT_FALSE(form->Label5->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label6->isVisibleTo(form.get()));
    EXPECT_FALSE(form->PrevButton->isEnabled());
    EXPECT_FALSE(form->DrawButton->isEnabled());
    // Entry 0 is the view just left, so going back from London leads to tour 1.
    EXPECT_EQ(form->BackHistory[0].TourId, 1);
}

TEST_F(OtherViews, TournamentViewKindsAndQualifyingDraw) {
    // These four are singles matches. With the doubles match already in tour 7 they give 5 rows
    // for both kinds, 1 for doubles only and 4 for singles only.
    for (int i = 0; i < 4; ++i)
        AddGame(3, 5, 7, 3, QStringLiteral("6-1 6-1"));
    // Set before ShowTour, since the rows and the state of QButton are worked out while the view
    // loads.
    form->TourQualifying = true;
    ShowTour(7);
    EXPECT_EQ(GridTours().size(), 5);
    EXPECT_TRUE(form->QButton->isEnabled());

    // Each switch turns its own kind off or on again, and its picture is info_no while that kind
    // is off. Switching off the kind that is still on is ignored, so the list can't lose both
    // kinds at once.
    form->SIImageClick(); // both kinds -> doubles only
    EXPECT_TRUE(form->TourDoubles);
    EXPECT_EQ(GridTours().size(), 1);
    EXPECT_EQ(Picture(form->SIImage), QStringLiteral("info_no"));
    EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_red"));
    form->DOImageClick(); // doubles only: nothing
    EXPECT_TRUE(form->TourDoubles);
    form->SIImageClick(); // back to both
    EXPECT_FALSE(form->TourDoubles);
    form->DOImageClick(); // both -> singles only
    EXPECT_TRUE(form->TourSingles);
    EXPECT_EQ(GridTours().size(), 4);
    EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_no"));

    // A changed flag shows only after the view is loaded again; TourId is still 7, so the form's
    // own ShowTour is enough.
    form->TourQualifying = false;
    form->ShowTour();
    EXPECT_FALSE(form->QButton->isEnabled());
}

TEST_F(OtherViews, DrawButtonsOpenTheDrawWindowOverTheMainWindow) {
    form->WireTodayServices();
    for (int i = 0; i < 12; ++i)
        AddGame(3, 5, 1, 4, QStringLiteral("6-1 6-1"));
    ShowTour(1);
    ASSERT_TRUE(form->DrawButton->isEnabled());
    QString caption;
    // Queued before the click, because DrawButtonClick does not return until the draw window
    // closes; the timer fires in that window's event loop. The lambda has to close the window or
    // the test would hang. A failed ASSERT leaves only the lambda, not the test.
    QTimer::singleShot(50, [&] {
        ASSERT_NE(GridForm, nullptr);
        EXPECT_EQ(GridForm->parentWidget(), form.get());
        EXPECT_TRUE(form->ModalDialogOpen);
        caption = GridForm->windowTitle();
        GridForm->close();
    });
    form->DrawButtonClick();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Paris, FRA, 01.11.2024")));
    // The flag is up only while the window is open; if it stayed set, the main window would still
    // count as having a dialog over it.
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_TRUE(messages.isEmpty());

    // A qualifying draw of five matches is too small to show: a message says so.
    for (int i = 0; i < 4; ++i)
        AddGame(3, 5, 7, 3, QStringLiteral("6-1 6-1"));
    form->TourQualifying = true;
    ShowTour(7);
    form->QButtonClick();
    EXPECT_EQ(messages.size(), 1);
    // The refusal must come before a window is left behind, so the global pointer stays null.
    EXPECT_EQ(GridForm, nullptr);
}

TEST_F(OtherViews, PeriodListHidesTheTournamentCard) {
    // The season list takes its year from the picker's field, not from an argument, so this has to
    // be set before ShowTour.
    form->PickedTourYear = 2024;
    // A leftover link from an earlier tournament. The list has no single previous edition, so
    // PrevButton must be disabled in spite of it.
    form->PrevTourId = 9;
    ShowTour(kSeasonList);
    EXPECT_EQ(GridTours(), QStringList({"7", "2", "1"}));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("E607"));
    EXPECT_EQ(form->Label4->text(), QStringLiteral("E612"));
    EXPECT_FALSE(form->Label1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Flag1Image->isVisibleTo(form.get()));
    EXPECT_FALSE(form->MatchCountBoard->isVisibleTo(form.get()));
    for (QToolButton* button :
         {form->PrevButton, form->NoteButton, form->TourDetButton, form->DrawButton, form->QButton})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(OtherViews, HeadToHeadOfTwoPlayersWithASurface) {
    // Sets up each part of the left player's rank line: progress -1000 is shown as (?), the
    // ratings row as [9], dr_p as 12 and dp_p as (+3). Bo Dane gets no ratings row here and shows
    // [>500] instead. Both statements run before the view loads, as the labels are filled then.
    db.Execute(QStringLiteral("update players_atp set progress_p=-1000, dr_p=12, dp_p=3 where "
                              "id_p=1"));
    db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, pos_r) values (1, 9)"));
    ShowH2H(QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->ViewMode, 3);
    EXPECT_EQ(GridTours(), QStringList({"1", "6"}));
    EXPECT_EQ(form->H2HId1, 1);
    EXPECT_EQ(form->H2HId2, 2);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->Label8->text(), QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("FRA"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("N/A"));
    EXPECT_EQ(form->RankLabel2->text(), QStringLiteral("57  (?) [9]  |  12 (+3)"));
    EXPECT_EQ(form->RankLabel4->text(), QStringLiteral("5 () [>500]  |  >900"));
    EXPECT_FALSE(form->Label1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Flag1pImage->isVisibleTo(form.get()));
    EXPECT_TRUE(form->AllBoard->isVisibleTo(form.get()));

    // The names are swapped as well as the surface set: a match counts whichever of the two is
    // listed first, so the order decides only which side of the card a player is on.
    ShowH2H(QStringLiteral("Bo Dane"), QStringLiteral("Abel Corder"), 4);
    EXPECT_EQ(GridTours(), QStringList({"6"}));
    // The same name twice loads nothing.
    ShowH2H(QStringLiteral("Bo Dane"), QStringLiteral("Bo Dane"));
    // The row left from the call before is still there, which shows that the list was neither
    // reloaded nor emptied.
    EXPECT_EQ(GridTours(), QStringList({"6"}));
}

TEST_F(OtherViews, HeadToHeadButtonOpensTheComparisonOverTheMainWindow) {
    form->WireHeadServices();
    ShowH2H(QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane"));
    // Moves off the first record, so that a comparison window that moved the view's dataset and
    // did not put it back would be noticed at the end.
    form->ADODataSet1.Last();
    const int record = form->ADODataSet1.RecNo();
    QString caption, opponent;
    size_t pairMatches = 0;
    QWidget* owner = nullptr;
    bool modal = false;
    // The window shows its loading progress over the main window, so events
    // run before it exists: the check waits until it has opened.
    QTimer whenOpen;
    // With an interval of 0 this fires on every pass of the event loop, so it must return quietly
    // until the window is visible. It stops itself before reject, or it could run again while the
    // window is closing. The values are copied out because HeadForm is null by the time the click
    // returns.
    QObject::connect(&whenOpen, &QTimer::timeout, [&] {
        if (!HeadForm || !HeadForm->isVisible())
            return;
        whenOpen.stop();
        owner = HeadForm->parentWidget();
        modal = form->ModalDialogOpen;
        caption = HeadForm->Panel1Caption->text();
        opponent = HeadForm->Grid1->Cells(1, 0);
        pairMatches = HeadForm->Subject.PairMatches.size();
        HeadForm->reject();
    });
    whenOpen.start(0);
    form->Detail2ButtonClick();
    EXPECT_EQ(owner, form.get());
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, QStringLiteral("Abel Corder"));
    EXPECT_EQ(opponent, QStringLiteral("Bo Dane")); // Abel's newest match, the Paris final
    // The two meetings of the pair, in tours 1 and 6, the same ones the view's own list holds.
    EXPECT_EQ(pairMatches, 2u);
    EXPECT_EQ(HeadForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
    // The view's list keeps its place.
    EXPECT_EQ(form->ADODataSet1.RecNo(), record);
    // Never for mixed doubles.
    form->TourSuffix = QStringLiteral("mxt");
    bool opened = false;
    // If a window did open, its event loop would run this and close it, so a failure shows up as
    // opened being true and not as a hang. When no window opens, processEvents below runs the
    // timer instead.
    QTimer::singleShot(0, [&opened] {
        opened = HeadForm != nullptr;
        if (HeadForm)
            HeadForm->reject();
    });
    form->Detail2ButtonClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(OtherViews, HeadToHeadOfTwoPairsAndOfNamesWithApostrophes) {
    // A name with a slash stands for a doubles pair, which has an id of its own: 6 and 7 here, not
    // the ids of the four players. The card shortens the first names and joins the two countries,
    // as in FRA/ESP.
    ShowH2H(QStringLiteral("Abel Corder/Bo Dane"), QStringLiteral("Cy Evers/Di Fox"));
    EXPECT_EQ(GridTours(), QStringList({"7"}));
    EXPECT_EQ(form->H2HId1, 6);
    EXPECT_EQ(form->H2HId2, 7);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("A. Corder/B. Dane"));
    EXPECT_EQ(form->RankLabel2->text(), QStringLiteral("FRA/ESP"));
    EXPECT_EQ(form->RankLabel4->text(), QStringLiteral("JPN/FRA"));
    EXPECT_EQ(form->Label5->x(), form->Label3->x());
    EXPECT_TRUE(form->Flag2pImage->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label6->isVisibleTo(form.get()));

    // The name is bound as a parameter so that the apostrophe can't end the SQL text here; the
    // test is about whether the view's own lookup by name copes with it too.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values (20, :1, "
                              "'IRL')"),
               {QStringLiteral("Ann O'Connell")});
    AddGame(20, 1, 3, 5, QStringLiteral("6-2 6-2"));
    ShowH2H(QStringLiteral("Ann O'Connell"), QStringLiteral("Abel Corder"));
    EXPECT_EQ(GridTours(), QStringList({"3"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("IRL"));
}

TEST_F(OtherViews, RightClickNamesTheItemsAndThePartners) {
    ShowTour(7); // the doubles match
    RightClick(1);
    ASSERT_NE(form->PopupMenu3, nullptr);
    EXPECT_EQ(form->A1->text(), QStringLiteral("E644 Abel Corder/Bo Dane"));
    EXPECT_EQ(form->B1->text(), QStringLiteral("E644 Cy Evers/Di Fox"));
    EXPECT_EQ(form->R1->text(), QStringLiteral("E857"));
    // The pair names are split at the slash, first pair first, so DB1 and DB2 belong to A1 and DB3
    // and DB4 to B1.
    const QStringList partners = {form->DB1->text(), form->DB2->text(), form->DB3->text(),
                                  form->DB4->text()};
    EXPECT_EQ(partners, QStringList({"Abel Corder", "Bo Dane", "Cy Evers", "Di Fox"}));
    for (QAction* item : {form->DB0, form->DB1, form->DB2, form->DB3, form->DB4})
        EXPECT_TRUE(item->isVisible());

    // Header row and left clicks change nothing.
    form->A1->setText(QStringLiteral("kept"));
    RightClick(0);
    RightClick(1, Qt::LeftButton);
    EXPECT_EQ(form->A1->text(), QStringLiteral("kept"));

    // A singles tournament hides the partners.
    ShowTour(1);
    RightClick(1);
    EXPECT_EQ(form->A1->text(), QStringLiteral("E644 Abel Corder"));
    // DB0 is shown and hidden together with the four partner items, so all five are checked in
    // both cases.
    for (QAction* item : {form->DB0, form->DB1, form->DB2, form->DB3, form->DB4})
        EXPECT_FALSE(item->isVisible());
}

TEST_F(OtherViews, ItemsOfARowWithoutAMatchDoNothing) {
    // The test data has no tournaments in 1990, so row 1 is a blank row. Clicking it still builds
    // the menu, but with the placeholder text in place of names.
    form->PickedTourYear = 1990; // an empty list
    ShowTour(kSeasonList);
    RightClick(1);
    ASSERT_NE(form->PopupMenu3, nullptr);
    EXPECT_EQ(form->A1->text(), QStringLiteral("E669"));
    EXPECT_EQ(form->F1->text(), QStringLiteral("E669"));
    // A marker value: an item that went on to work with the blank row and left its own key in
    // PlayerId would be caught by the check below.
    form->PlayerId = 77;
    // The slots are called through member pointers with a null sender, so each one listed must
    // accept a QObject pointer that is null. G1Click is not in the list because it opens its
    // window even without a match.
    for (void (TMainForm::*item)(QObject*) :
         {&TMainForm::A1Click, &TMainForm::B1Click, &TMainForm::C1Click, &TMainForm::D1Click,
          &TMainForm::E1Click, &TMainForm::F1Click, &TMainForm::R1Click})
        (form.get()->*item)(nullptr);
    EXPECT_EQ(form->PlayerId, 77);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->ViewMode, 2);
}

TEST_F(OtherViews, NoteAndPhotoItemsKeepTheViewState) {
    ShowTour(7);
    // The key of the tournament's own note. The player and match notes opened below need other
    // keys, and the tournament's must be back in place once they close.
    const int noteKey = form->PlayerId;
    RightClick(1);
    // Each notes editor is closed as soon as it shows; the photo window never opens.
    int editors = 0, categories = 0;
    // Repeats, because several windows open one after another and each blocks its click until it
    // is closed. A window counts once: reject hides it, so the next tick finds nothing visible.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&editors, &categories] {
        if (NotepadForm && NotepadForm->isVisible()) {
            ++editors;
            NotepadForm->reject();
        }
        if (CategoriesForm && CategoriesForm->isVisible()) {
            ++categories;
            CategoriesForm->reject();
        }
        EXPECT_EQ(PhotoForm, nullptr);
    });
    closer.start(10);
    form->A1Click();
    form->B1Click();
    form->D1Click();
    form->E1Click();
    form->C1Click(); // a doubles row has no photos
    form->G1Click();
    closer.stop();
    // One each for A1, B1, D1 and E1; C1 opens nothing on a doubles row and G1 is counted
    // separately.
    EXPECT_EQ(editors, 4);
    EXPECT_EQ(categories, 1); // the categories item opens its window on any row
    EXPECT_EQ(CategoriesForm, nullptr);
    EXPECT_EQ(form->PlayerId, noteKey);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->ViewMode, 2);
    EXPECT_EQ(form->TourId, 7);
}

TEST_F(OtherViews, PartnerItemOpensThePartnersMatches) {
    // The live filter as start-up leaves it: the partner's view keeps it.
    form->MatchFilter = StartupMatchFilter();
    ShowTour(7);
    RightClick(1);
    // "Doubles" of the first partner.
    form->Singles1Click(form->PartnerMenuItems[1]);
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_EQ(form->PlayerName, QStringLiteral("Abel Corder"));
    EXPECT_TRUE(form->MatchFilter.Doubles);
    // 6 is the id of the pair Abel Corder/Bo Dane, not of Abel himself. It is looked for on both
    // sides, since a pair may be listed first or second in a match.
    EXPECT_EQ(form->MatchFilter.DoublesIds,
              QStringLiteral("game.id1_g in (6) or game.id2_g in (6)"));
    EXPECT_EQ(form->BackHistory[0].ViewMode, 2);
    EXPECT_EQ(form->BackHistory[0].TourId, 7);
    EXPECT_EQ(GridTours(), QStringList({"7"}));

    // "Singles" of the fourth partner.
    ShowTour(7);
    RightClick(1);
    form->Singles1Click(form->PartnerMenuItems[9]);
    EXPECT_EQ(form->PlayerName, QStringLiteral("Di Fox"));
    EXPECT_FALSE(form->MatchFilter.Doubles);
    // The ids must go along with the flag: ids with Doubles off would mean singles and doubles
    // together, not singles only.
    EXPECT_TRUE(form->MatchFilter.DoublesIds.isEmpty());

    // A partner item still on the placeholder does nothing.
    form->DB3->setText(QStringLiteral("E669"));
    // Entry 7 belongs to the third partner, whose text was just replaced, so the previous player
    // stays on screen.
    form->Singles1Click(form->PartnerMenuItems[7]);
    EXPECT_EQ(form->PlayerName, QStringLiteral("Di Fox"));
}

TEST_F(OtherViews, PlayerViewSwitchesBetweenSinglesAndDoubles) {
    // Ed Gale is in no doubles pair, so there are no ids to filter by: the switch reports that and
    // the view stays on singles.
    form->PlayerName = QStringLiteral("Ed Gale");
    form->ShowPlayer(true);
    ASSERT_EQ(form->ViewMode, 1);
    form->DOImageClick();
    EXPECT_EQ(messages, QStringList({"E166"}));
    EXPECT_TRUE(form->MatchFilter.DoublesIds.isEmpty());

    form->PlayerName = QStringLiteral("Abel Corder");
    form->ShowPlayer(true);
    // Two fields hold the three states: no DoublesIds is singles only, ids with Doubles off is
    // both, ids with Doubles on is doubles only. As in the tournament view, the last kind still
    // shown can't be switched off.
    form->SIImageClick(); // singles only: nothing
    EXPECT_TRUE(form->MatchFilter.DoublesIds.isEmpty());
    form->DOImageClick(); // singles and doubles
    EXPECT_EQ(form->MatchFilter.DoublesIds,
              QStringLiteral("game.id1_g in (6) or game.id2_g in (6)"));
    EXPECT_FALSE(form->MatchFilter.Doubles);
    form->SIImageClick(); // doubles only
    EXPECT_TRUE(form->MatchFilter.Doubles);
    form->SIImageClick(); // both again
    EXPECT_FALSE(form->MatchFilter.Doubles);
}

TEST_F(OtherViews, HeadToHeadViewIgnoresTheSinglesAndDoublesSwitches) {
    ShowH2H(QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane"));
    form->SIImageClick();
    form->DOImageClick();
    // The tournament view's flags and the player view's filter are both checked, since the same
    // two switches write to one or the other depending on ViewMode.
    EXPECT_FALSE(form->TourSingles);
    EXPECT_FALSE(form->TourDoubles);
    EXPECT_TRUE(form->MatchFilter.DoublesIds.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OtherViews, TourButtonAndHistoryButtonOpenTheSelectedMatchsViews) {
    ShowH2H(QStringLiteral("Abel Corder"), QStringLiteral("Bo Dane"));
    // Row 0 is the header, so row 2 is the second match of the list, the one in tour 6.
    form->Grid->SetRow(2);
    form->TourButtonClick();
    EXPECT_EQ(form->ViewMode, 2);
    EXPECT_EQ(form->TourId, 6);
    form->HistoryButtonClick();
    EXPECT_EQ(form->ViewMode, 3);
    // The names come in the order of the selected match, where Bo Dane is listed first, and not in
    // the order of the earlier head-to-head view.
    EXPECT_EQ(form->H2HName1, QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->H2HName2, QStringLiteral("Abel Corder"));
}

TEST_F(OtherViews, TournamentDetailsOpenOverTheTourView) {
    form->WireTourServices();
    ShowTour(1);
    QString shown;
    bool flagged = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(TourDetForm);
        shown = TourDetForm->NameLabel->text();
        flagged = form->ModalDialogOpen;
        EXPECT_EQ(TourDetForm->parentWidget(), form.get());
        TourDetForm->reject();
    });
    // Goes through the button's signal, so this fails too if the button is disabled or not
    // connected. The timer above must already be queued, as the click returns only after the
    // window closes.
    form->TourDetButton->click();
    EXPECT_EQ(shown, QStringLiteral("Paris"));
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(TourDetForm, nullptr);
    // Not in the mixed tour.
    form->TourSuffix = QStringLiteral("mxt");
    // Calls the slot itself, so the check does not depend on whether the button happens to be
    // enabled.
    form->TourDetButtonClick();
    EXPECT_EQ(TourDetForm, nullptr);
}

TEST_F(OtherViews, TournamentButtonTakesThePickersChoice) {
    // Cancelling changes nothing, not even the history.
    QTimer::singleShot(0, [] { TourForm->reject(); });
    form->TourSpeedButtonClick();
    EXPECT_EQ(form->ViewMode, 0);
    EXPECT_EQ(form->BackHistory[0].ViewMode, 0);

    ShowTour(1);
    // What the picker's OK hands back: the season list of 2024, singles only.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(TourForm);
        // Plays the part of the picker: it writes the Picked fields and the interval, then
        // accepts. The main window copies them into its own state only after OK, such as
        // PickedTourSingles into TourSingles and IntervalFrom into MatchFilter.DateFrom.
        form->PickedTourId = kSeasonList;
        form->PickedTourYear = 2024;
        form->PickedTourSingles = true;
        form->PickedTourDoubles = false;
        form->PickedTourQualifying = true;
        form->PickedTourCourt = 0;
        form->PickedTourCategory = 0;
        form->IntervalFrom = Day(2024, 1, 1);
        form->IntervalTo = Day(2024, 2, 1);
        TourForm->accept();
    });
    form->TourSpeedButtonClick();
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->TourId, kSeasonList);
    EXPECT_TRUE(form->TourSingles);
    EXPECT_EQ(form->MatchFilter.DateFrom, Day(2024, 1, 1));
    EXPECT_EQ(form->MatchFilter.DateTo, Day(2024, 2, 1));
    EXPECT_EQ(form->ViewTour, QStringLiteral("atp"));
    // Tour 7, which the full 2024 list has, is missing because its only match in the test data is
    // a doubles match.
    EXPECT_EQ(GridTours(), QStringList({"2", "1"}));
    EXPECT_EQ(form->BackHistory[0].TourId, 1);
}

TEST_F(OtherViews, HeadToHeadButtonTakesThePairAndRecordsRecentPlayers) {
    // Distinct entries make any shift visible: after two new names are put in front, a must be
    // found at index 2.
    form->RecentPlayers[0] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // Answers the next picker with the given pair and opens it. The inner lambda copies the
    // arguments, as it runs later, from the picker's event loop.
    const auto pick = [this](const char* first, const char* second, int surface) {
        QTimer::singleShot(0, [=, this] {
            ASSERT_TRUE(HistoryForm);
            form->PickedH2HName1 = QString::fromUtf8(first);
            form->PickedH2HName2 = QString::fromUtf8(second);
            form->PickedH2HSurface = surface;
            HistoryForm->accept();
        });
        form->HistorySpeedButtonClick();
    };
    pick("Bo Dane", "Bo Dane", 0); // the same player twice: nothing
    EXPECT_EQ(form->ViewMode, 0);
    EXPECT_EQ(form->RecentPlayers[0][0], QStringLiteral("a"));

    // A leftover event tournament, which choosing a pair must clear to 0.
    form->EventTourId = 5;
    pick("Abel Corder", "Bo Dane", 4);
    EXPECT_EQ(form->ViewMode, 3);
    EXPECT_EQ(form->H2HSurface, 4);
    EXPECT_EQ(form->EventTourId, 0);
    EXPECT_EQ(GridTours(), QStringList({"6"}));
    // The names are put in front one at a time, the first player and then the second, so the
    // second ends up at index 0.
    EXPECT_EQ(form->RecentPlayers[0][0], QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->RecentPlayers[0][1], QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->RecentPlayers[0][2], QStringLiteral("a"));
    // The first view pushes nothing; the next one pushes this one.
    EXPECT_EQ(form->BackHistory[0].ViewMode, 0);
    pick("Cy Evers", "Abel Corder", 0);
    EXPECT_EQ(form->BackHistory[0].ViewMode, 3);
    EXPECT_EQ(GridTours(), QStringList({"2", "5"}));
}

TEST_F(OtherViews, MixedPartnerOpensInTheTourOfTheirSex) {
    // A mixed pair of the men's first partner and the women's second.
    db.Execute(QStringLiteral("insert into players_mxt (id_p, name_p) values (1, 'Abel "
                              "Corder/Ann Lee')"));
    db.Execute(QStringLiteral("insert into players_wta (id_p, name_p) values (1, 'Ann Lee')"));
    db.Execute(QStringLiteral("insert into players_mxt (id_p, name_p) values (2, 'Cy Evers/Di "
                              "Ray')"));
    db.Execute(QStringLiteral("insert into tours_mxt (id_t, name_t, date_t, id_c_t) values (1, "
                              "'Mixed', :1, 1)"),
               {Day(2024, 1, 10)});
    db.Execute(QStringLiteral("insert into games_mxt (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (1, 2, 1, 12, '6-1 6-1')"));
    // Set before ShowTour, which copies the suffix into ViewTour. Mixed is turned on so that the
    // check below can see it being cleared.
    form->TourSuffix = QStringLiteral("mxt");
    form->MatchFilter.Mixed = true;
    ShowTour(1);
    RightClick(1);
    EXPECT_EQ(form->DB2->text(), QStringLiteral("Ann Lee"));
    // Entry 3 is the singles item of the second partner. In a mixed pair the second name is the
    // woman's, so the view must change to the wta tables.
    form->Singles1Click(form->PartnerMenuItems[3]); // singles of the woman
    EXPECT_EQ(form->ViewTour, QStringLiteral("wta"));
    EXPECT_FALSE(form->MatchFilter.Mixed);
    EXPECT_EQ(form->PlayerName, QStringLiteral("Ann Lee"));
}

TEST_F(OtherViews, StatisticsItemOpensTheMatchOfTheSelectedRow) {
    ShowTour(1);
    RightClick(1);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(MatchForm);
        shown = true;
        EXPECT_TRUE(form->ModalDialogOpen);
        MatchForm->reject();
    });
    form->F1Click();
    // The lambda runs before this line only if the item opened a window with its own event loop,
    // so this fails when F1Click does nothing.
    EXPECT_TRUE(shown);
    EXPECT_EQ(MatchForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
}

TEST_F(OtherViews, ErrorReportItemOpensTheFeedbackFormOnTheRow) {
    ShowTour(1);
    RightClick(1);
    QStringList cells;
    // Columns 0 to 6 are read before the item is used. The expected texts are built from them by
    // ErrorReportTexts, so the test checks that the selected row reaches the form without fixing
    // the wording.
    for (int col = 0; col <= 6; ++col)
        cells << form->Grid->Cells(col, form->Grid->Row());
    const TErrorReportTexts texts = ErrorReportTexts(cells);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ContactForm);
        shown = true;
        EXPECT_EQ(ContactForm->parentWidget(), form.get());
        EXPECT_TRUE(form->ModalDialogOpen);
        EXPECT_EQ(ContactForm->Mode(), 3);
        EXPECT_EQ(ContactForm->MatchText, texts.Match);
        EXPECT_EQ(ContactForm->TourText, texts.Tournament);
        ContactForm->reject();
    });
    form->R1Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ContactForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
}

} // namespace
