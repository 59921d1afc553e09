// The player view in the main window: the Player button with the picker, the
// card, the recent list, Back and Forward across views and tours, the tour
// switch and the row selection's indicator panel and small boards.

#include "app/games_form.h"
#include "app/main_form.h"
#include "app/options_form.h"
#include "core/settings_values.h"
#include "data/add_to_db_form.h"
#include "data/update_form.h"
#include "data/user_schema.h"
#include "details/detail_form.h"
#include "details/note_view.h"
#include "details/notepad_form.h"
#include "details/photo_form.h"
#include "panels/display_board.h"
#include "pickers/player_filter_panel.h"
#include "pickers/player_form.h"
#include "pickers/player_presets.h"
#include "platform/desktop/desktop_services.h"
#include "platform/settings/registry.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/window_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class PlayerView : public MainWindowOnTestDb {
protected:
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        form->ShowIndPanel = true;
    }

    void Show(const QString& name, bool reset = true) {
        form->PlayerName = name;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowPlayer(reset);
    }
    // The cells a small board shows for a text.
    QStringList BoardCells(const QString& text) {
        TSmallBoard reference(nullptr, 0, 0, 0xB5E4FF, QString(), 96, 3);
        reference.SetValue(text);
        return reference.Display->Cells();
    }
};

TEST_F(PlayerView, PlayerButtonLoadsThePickedPlayer) {
    form->ViewMode = 0;
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(PlayerForm);
        PlayerForm->PlayerComboBox->setEditText(QStringLiteral("abel"));
        QListWidget* list = PlayerForm->ListBox1;
        ASSERT_GT(list->count(), 0);
        emit list->itemDoubleClicked(list->item(0));
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (PlayerForm)
            PlayerForm->reject();
    });
    guard.start(5000);
    form->PlayerSpeedButtonClick();
    ASSERT_EQ(form->PlayerName, QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_EQ(form->PlayerId, 1);
    // The first view enters no history.
    EXPECT_EQ(form->BackHistory.front().ViewMode, 0);
    EXPECT_EQ(form->RecentPlayers[0].front(), QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("FRA"));
    EXPECT_TRUE(form->Grid->RowCount() > 1);
    EXPECT_TRUE(form->Tool->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SearchButton->isVisibleTo(form.get()));
}

TEST_F(PlayerView, SinglePlayerCardAndRows) {
    form->ADOConnection1.Execute(QStringLiteral("update players_atp set progress_p = 3, dr_p = 40, "
                                                "dp_p = -2, prize_p = 1500 where id_p = 1"));
    form->ADOConnection1.Execute(
        QStringLiteral("insert into ratings_atp (id_p_r, pos_r) values (1, 12)"));
    form->ADOConnection1.Execute(
        QStringLiteral("insert into ep_atp (id_p, twitter, facebook, instagram) values (1, "
                       "'https://t.example/a', '', 'https://i.example/a')"));
    Show(QStringLiteral("Abel Corder"));
    EXPECT_EQ(GridTours(), QStringList({"1", "2", "4", "3", "5", "8", "6"}));
    EXPECT_EQ(form->RankLabel2->text(), QStringLiteral("57 (+3) [12]  |  40 (-2)"));
    EXPECT_EQ(form->RankLabel3->text(), QStringLiteral("$1 500"));
    EXPECT_TRUE(form->RankLabel3->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("N/A"));
    EXPECT_TRUE(form->TwitterSpeedButton->isVisibleTo(form.get()));
    EXPECT_FALSE(form->FacebookSpeedButton->isVisibleTo(form.get()));
    EXPECT_EQ(form->InstaSpeedButton->toolTip(), QStringLiteral("https://i.example/a"));
    EXPECT_EQ(Picture(form->SIImage), QStringLiteral("info_red"));
    EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_no"));
    EXPECT_TRUE(form->SearchButton->isEnabled());
}

TEST_F(PlayerView, PairAndMixedPairCards) {
    Show(QStringLiteral("Abel Corder/Bo Dane"));
    EXPECT_EQ(GridTours(), QStringList({"7"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("FRA/ESP"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("N/A/N/A"));
    EXPECT_FALSE(form->SearchButton->isEnabled());
    EXPECT_FALSE(form->SIImage->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Flag1pImage->isVisibleTo(form.get()));

    // A mixed pair: the man from the men's tables, the woman from the women's.
    form->ADOConnection1.Execute(QStringLiteral("insert into players_wta (id_p, name_p, country_p, "
                                                "dr_p) values (9, 'Ida Moss', 'SWE', 12)"));
    form->ADOConnection1.Execute(QStringLiteral("insert into players_mxt (id_p, name_p, country_p) "
                                                "values (20, 'Abel Corder/Ida Moss', 'FRA/SWE')"));
    form->TourSuffix = QStringLiteral("mxt");
    Show(QStringLiteral("Abel Corder/Ida Moss"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("FRA/SWE"));
    EXPECT_EQ(form->RankLabel2->text(), QStringLiteral(">900/12 (?)"));
    EXPECT_EQ(form->PlayerId, 300020);
}

TEST_F(PlayerView, NamesWithQuotesAreMatchedLiterally) {
    form->ADOConnection1.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) "
                                                "values (30, 'Jo \"Ace\" O''Neil', 'IRL')"));
    Show(QStringLiteral("Jo \"Ace\" O'Neil"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(form->PlayerId, 30);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("IRL"));
}

TEST_F(PlayerView, BackAndForwardAcrossViewsAndTours) {
    Show(QStringLiteral("Abel Corder"));
    form->Grid->SetRow(3);
    form->PushHistory(false);
    Show(QStringLiteral("Bo Dane"));
    EXPECT_TRUE(form->BackButton->isEnabled());

    // A tour switch hides the view; Back still brings Abel back in the men's tour.
    form->WTAImageClick();
    EXPECT_FALSE(form->Grid->isVisibleTo(form.get()));
    EXPECT_EQ(form->ViewMode, 1);
    form->BackButtonClick();
    EXPECT_EQ(form->PlayerName, QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->TourSuffix, QStringLiteral("atp"));
    EXPECT_EQ(form->Grid->Row(), 3);
    EXPECT_FALSE(form->BackButton->isEnabled());
    ASSERT_TRUE(form->ForwButton->isEnabled());
    // Forward: Bo Dane again, in the tour he was chosen in.
    EXPECT_EQ(form->ForwHistory.front().Tour, QStringLiteral("atp"));
    form->ForwButtonClick();
    EXPECT_EQ(form->PlayerName, QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->TourSuffix, QStringLiteral("atp"));
    EXPECT_FALSE(form->ForwButton->isEnabled());
    // An empty list does nothing, not even a push.
    const THistoryEntry back = form->BackHistory.front();
    form->ForwButtonClick();
    EXPECT_EQ(form->BackHistory.front().PlayerName, back.PlayerName);
    EXPECT_EQ(form->BackHistory[1].ViewMode, 0);
}

TEST_F(PlayerView, TournamentCellOpensTheTourViewAndHistoryRestoresIt) {
    Show(QStringLiteral("Abel Corder"));
    const QString tour = form->Grid->Cells(9, 2);
    const QPoint cell = form->Grid->CellRect(2, 2).center();
    form->GridMouseX = cell.x();
    form->GridMouseY = cell.y();
    form->GridDblClick();
    EXPECT_EQ(form->ViewMode, 2);
    EXPECT_EQ(form->TourId, tour.toInt());
    EXPECT_EQ(GridTours(), QStringList(tour));
    // In the tournament view the same column does nothing.
    form->GridDblClick();
    EXPECT_EQ(form->BackHistory[1].ViewMode, 0);

    form->BackButtonClick();
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_EQ(GridTours().size(), 7);
    form->ForwButtonClick();
    EXPECT_EQ(form->ViewMode, 2);
    EXPECT_EQ(GridTours(), QStringList(tour)); // reloaded, not the player's list left on screen
}

TEST_F(PlayerView, GridShortcutsActOnTheShownList) {
    Show(QStringLiteral("Abel Corder"));
    form->Grid->show(); // the shortcuts act on a grid a person can see
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        form->FormKeyDown(key, modifiers);
    };
    const int last = form->Grid->RowCount() - 1;
    form->Grid->SetRow(last);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), GridRowClipboardText(form->Grid->RowTexts(last)));

    // Letters search the two name columns; Esc and Backspace start again at row 1.
    press(Qt::Key_G);
    press(Qt::Key_A);
    ASSERT_GT(form->Grid->Row(), 0);
    EXPECT_TRUE(form->Grid->Cells(0, form->Grid->Row()).contains(QStringLiteral("Gale")) ||
                form->Grid->Cells(1, form->Grid->Row()).contains(QStringLiteral("Gale")));
    press(Qt::Key_Backspace);
    EXPECT_TRUE(form->GridSearchText.isEmpty());
    EXPECT_EQ(form->Grid->Row(), 1);

    // Ctrl+3 and Ctrl+4 compare the members of the winning or losing pair.
    Show(QStringLiteral("Abel Corder/Bo Dane"));
    form->Grid->show();
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(form->ViewMode, 3);
    EXPECT_EQ(form->H2HName1, QStringLiteral("Cy Evers"));
    EXPECT_EQ(form->H2HName2, QStringLiteral("Di Fox"));
    EXPECT_EQ(form->BackHistory.front().PlayerName, QStringLiteral("Abel Corder/Bo Dane"));
}

TEST_F(PlayerView, CommandsOnAnEmptyListOpenNothingOfThePreviousList) {
    form->show();
    Show(QStringLiteral("Abel Corder"));
    // A round he never played in: the list comes back empty.
    form->MatchFilter.Round = 11;
    form->ShowPlayer(false);
    ASSERT_EQ(form->Grid->RowCount(), 2);
    for (int col = 0; col < kMatchGridColumns; ++col)
        EXPECT_TRUE(form->Grid->Cells(col, 1).isEmpty()) << col;

    const auto key = [&](int code) { form->FormKeyDown(code, Qt::ControlModifier); };
    const struct {
        const char* Name;
        std::function<void()> Run;
        bool PushesTheView; // History keeps the shown view on the history, loading nothing
    } cases[] = {
        {"Other", [&] { form->OtherButton->click(); }, false},
        {"Ctrl+Q", [&] { key(Qt::Key_Q); }, false},
        {"Player 1", [&] { form->Player1ButtonClick(); }, false},
        {"Player 2", [&] { form->Player2ButtonClick(); }, false},
        {"Tour", [&] { form->TourButtonClick(); }, false},
        {"Ctrl+3", [&] { key(Qt::Key_3); }, false},
        {"Ctrl+4", [&] { key(Qt::Key_4); }, false},
        {"History", [&] { form->HistoryButton->click(); }, true},
        {"Ctrl+Y", [&] { key(Qt::Key_Y); }, true},
    };
    for (const auto& c : cases) {
        c.Run();
        EXPECT_EQ(form->ViewMode, 1) << c.Name;
        EXPECT_EQ(form->PlayerName, QStringLiteral("Abel Corder")) << c.Name;
        EXPECT_EQ(form->Grid->RowCount(), 2) << c.Name;
        const THistoryEntry& back = form->BackHistory.front();
        if (c.PushesTheView) {
            EXPECT_EQ(back.ViewMode, 1) << c.Name;
            EXPECT_EQ(back.PlayerName, QStringLiteral("Abel Corder")) << c.Name;
            EXPECT_EQ(back.Filter.Round, 11) << c.Name;
            TakeHistoryEntry(form->BackHistory);
        }
        EXPECT_EQ(form->BackHistory.front().ViewMode, 0) << c.Name;
    }
}

TEST_F(PlayerView, BoardsCountALossToALongerNameAsALoss) {
    form->ADOConnection1.Execute(QStringLiteral(
        "insert into players_atp (id_p, name_p, country_p) values (9, 'Bo Danek', 'CZE')"));
    form->ADOConnection1.Execute(
        QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) values "
                       "(9, 2, 5, 4, '6-4 6-4')"));
    // Bo Dane lost in Paris and to Bo Danek in London, and won in Madrid.
    Show(QStringLiteral("Bo Dane"));
    ASSERT_EQ(form->Grid->RowCount(), 4);
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 2}));
    EXPECT_EQ(form->AllTimeRecord[bpGrass], (TWinLoss{0, 1}));
    EXPECT_EQ(form->AllBoard->Display1->Cells(), DisplayNumberCells(1, 3));
    EXPECT_EQ(form->AllBoard->Display2->Cells(), DisplayNumberCells(2, 3));

    // The head to head from his side, and from Bo Danek's.
    form->H2HName1 = QStringLiteral("Bo Dane");
    form->H2HName2 = QStringLiteral("Bo Danek");
    form->ShowHeadToHead();
    ASSERT_EQ(form->ViewMode, 3);
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{0, 1}));
    std::swap(form->H2HName1, form->H2HName2);
    form->ShowHeadToHead();
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 0}));
}

TEST_F(PlayerView, SettingsOkKeepsTheViewAndItsRow) {
    Show(QStringLiteral("Abel Corder"));
    form->Grid->SetRow(3);
    QTimer::singleShot(0, [] { OptionsForm->accept(); });
    form->OptionsSpeedButtonClick();
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_FALSE(form->Grid->isHidden());
    EXPECT_EQ(GridTours().size(), 7);
    EXPECT_EQ(form->Grid->Row(), 3);
}

TEST_F(PlayerView, TourSwitchClearsTheViewAndWritesTheTour) {
    Show(QStringLiteral("Abel Corder"));
    form->WTAImageClick();
    const QList<QWidget*> parts = {form->Grid, form->Tool, form->Label1, form->IndicatorPanel,
                                   form->AllBoard};
    for (QWidget* hidden : parts)
        EXPECT_FALSE(hidden->isVisibleTo(form.get())) << hidden->objectName().toStdString();
    EXPECT_EQ(form->TourSuffix, QStringLiteral("wta"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(SettingsKeyPath(), false));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("AtpWta")));
    form->ATPImageClick();
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("AtpWta")));
}

TEST_F(PlayerView, SelectingARowSetsTheIndicatorsAndSmallBoards) {
    form->ADOConnection1.Execute(
        QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r) values (1, 2, 1, 12)"));
    TADOConnection notes(QStringLiteral("Data Source=mynotes.mdb"));
    notes.Open();
    notes.Execute(QStringLiteral("insert into notes (id) values (2)"));
    Show(QStringLiteral("Abel Corder"));
    // Row 1: Abel beat Bo Dane 7-6(5) 6-7(3) 7-6(4) in the final of tour 1.
    EXPECT_EQ(Picture(form->MFImage), QStringLiteral("info_yes"));
    EXPECT_EQ(Picture(form->P1Image), QStringLiteral("info_no"));
    EXPECT_EQ(Picture(form->P2Image), QStringLiteral("info_yes"));
    EXPECT_EQ(Picture(form->OImage), QStringLiteral("info_yellow"));
    EXPECT_EQ(Picture(form->C2Image), QStringLiteral("info_yes")); // Bo Dane, category 15
    EXPECT_EQ(Picture(form->C1Image), QStringLiteral("info_no"));
    EXPECT_EQ(form->Label13->text(), QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->SetsBoard->Display->Cells(), BoardCells(QStringLiteral("2-1")));

    // Row 2: Abel lost to Cy Evers 6-4 6-3.
    bool can = true;
    form->GridSelectCell(form->Grid, 0, 2, can);
    EXPECT_EQ(form->Label13->text(), QStringLiteral("Cy Evers"));
    EXPECT_EQ(form->Label14->text(), QStringLiteral("JPN"));
    EXPECT_EQ(Picture(form->MFImage), QStringLiteral("info_no"));
    EXPECT_EQ(Picture(form->C2Image), QStringLiteral("info_no"));
    EXPECT_EQ(form->SetsBoard->Display->Cells(), BoardCells(QStringLiteral("0-2")));
    // A retirement hides the small boards.
    form->GridSelectCell(form->Grid, 0, 3, can);
    EXPECT_FALSE(form->SetsBoard->isVisibleTo(form.get()));
}

// The filter panel over the player view: made after the main window's
// databases are known, as start-up does.
class FilterPanel : public PlayerView {
protected:
    void SetUp() override {
        PlayerView::SetUp();
        form->DataADOConnection.ConnectionString = QStringLiteral("Data Source=MyData.mdb");
        panel = std::make_unique<TGamesForm>();
        GamesForm = panel.get();
    }
    void TearDown() override {
        GamesForm = nullptr;
        panel.reset();
        PlayerView::TearDown();
    }
    void Choose(const QString& preset) {
        panel->PresetComboBox->setCurrentIndex(panel->PresetComboBox->findText(preset));
        panel->PresetComboBoxChange();
    }
    std::unique_ptr<TGamesForm> panel;
};

TEST_F(FilterPanel, LoadedPresetAppliesAndTheRowsFollow) {
    TPlayerPreset clay;
    clay.Name = QStringLiteral("Clay");
    clay.Courts = {false, true, false, false, false, false};
    clay.Years.fill(true);
    clay.Categories.fill(true);
    clay.Singles = clay.ResultAll = true;
    TADOConnection data(form->DataADOConnection.ConnectionString);
    SavePlayerPreset(data, clay);

    Show(QStringLiteral("Abel Corder"));
    const QStringList all = GridTours();
    EXPECT_EQ(all.size(), 7);
    // The loader refilled the panel: the live filter and the preset names, none chosen.
    EXPECT_FALSE(panel->Loading);
    EXPECT_TRUE(panel->Panel1->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->PresetComboBox->count(), 2);
    EXPECT_EQ(panel->PresetComboBox->currentIndex(), -1);
    EXPECT_TRUE(panel->HardCourt->isChecked());

    // Loading a preset changes the controls only.
    Choose(QStringLiteral("Clay"));
    EXPECT_FALSE(panel->HardCourt->isChecked());
    EXPECT_TRUE(panel->ClayCourt->isChecked());
    EXPECT_EQ(GridTours(), all);
    EXPECT_TRUE(form->MatchFilter.Surfaces[0]);

    // Apply writes the live filter and reloads the view.
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(form->MatchFilter.Surfaces,
              (std::array<bool, 6>{false, false, false, false, true, false}));
    EXPECT_EQ(GridTours(), QStringList({"4"}));
    EXPECT_TRUE(panel->ClayCourt->isChecked());

    // A preset deleted behind the list keeps the controls and says so.
    panel->PresetComboBox->addItem(QStringLiteral("Gone"));
    Choose(QStringLiteral("Gone"));
    EXPECT_EQ(messages, QStringList({"E899Gone"}));
    EXPECT_FALSE(panel->HardCourt->isChecked());
}

TEST_F(FilterPanel, PresetSeasonsAfter2022ReachTheBoxesAndTheRows) {
    TPlayerPreset recent;
    recent.Name = QStringLiteral("Recent");
    recent.Courts.fill(true);
    recent.Years.fill(true);
    recent.LaterYears = {true, false}; // 2023 shown, 2024 not
    recent.Categories.fill(true);
    recent.Singles = recent.ResultAll = true;
    TPlayerPreset older = recent; // as stored before the later seasons were kept
    older.Name = QStringLiteral("Older");
    older.LaterYears.clear();
    TADOConnection data(form->DataADOConnection.ConnectionString);
    SavePlayerPreset(data, recent);
    SavePlayerPreset(data, older);

    Show(QStringLiteral("Abel Corder"));
    const int y2023 = MatchFilterYearIndex(2023);
    const int y2024 = MatchFilterYearIndex(2024);
    ASSERT_GT(panel->YearBoxes.size(), y2024 + 1);
    Choose(QStringLiteral("Recent"));
    EXPECT_TRUE(panel->YearBoxes[y2023]->isChecked());
    EXPECT_FALSE(panel->YearBoxes[y2024]->isChecked());
    EXPECT_TRUE(panel->YearBoxes.last()->isChecked()); // not named: its default
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->MatchFilter.Years[y2024]);
    EXPECT_EQ(GridTours(), QStringList({"4", "3", "5", "8", "6"}));

    // An older preset names no season after 2022: their boxes take their defaults.
    panel->YearBoxes.last()->setChecked(false);
    Choose(QStringLiteral("Older"));
    for (int i = y2023; i < panel->YearBoxes.size(); ++i)
        EXPECT_TRUE(panel->YearBoxes[i]->isChecked()) << i;
}

TEST_F(FilterPanel, DateRangeListsItsLastDay) {
    Show(QStringLiteral("Abel Corder"));
    form->MatchFilter.DateFrom = DateToDayNumber(QDate(2023, 1, 1));
    form->MatchFilter.DateTo = DateToDayNumber(QDate(2023, 12, 31));
    panel->LoadFromMain();
    ASSERT_TRUE(panel->DatesMode());
    const struct {
        const char *From, *To;
        QStringList Tours;
    } cases[] = {
        {"01.03.2023", "22.03.2023", {"3"}}, // Miami's match on the 22nd
        {"22.03.2023", "22.03.2023", {"3"}}, // one day
        {"01.03.2023", "21.03.2023", {}},
        {"28.05.2023", "28.05.2023", {"4"}}, // undated: its tournament's day
    };
    for (const auto& c : cases) {
        panel->MaskEdit1->setText(QString::fromLatin1(c.From));
        panel->MaskEdit2->setText(QString::fromLatin1(c.To));
        QTest::mouseClick(panel->Button1, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << c.From << " " << c.To;
        EXPECT_EQ(form->ADODataSet1.RecordCount(), c.Tours.size()) << c.From << " " << c.To;
        if (!c.Tours.isEmpty()) {
            EXPECT_EQ(GridTours(), c.Tours) << c.From << " " << c.To;
        }
    }
}

// Ctrl+K gives the panel the keys: Esc then closes the panel, not the main
// window's search.
TEST_F(FilterPanel, CtrlKOpensThePanelWithTheFocusAndEscClosesIt) {
    Show(QStringLiteral("Abel Corder"));
    form->show();
    // Open already, behind the main window that has the keys.
    form->FiltersButtonClick();
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), form.get());
    int key = Qt::Key_K;
    form->FormKeyDown(key, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->window(), panel.get());
    EXPECT_EQ(QApplication::activeWindow(), panel.get());
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    form->hide();
}

TEST_F(FilterPanel, AStoredPlaceAboveTheScreenReopensWithItsTitleBarInReach) {
    // The panel once stored a place with its title bar above the screen.
    form->Save_WP = true;
    SavePosition(QStringLiteral("Games"), -1, -20);
    panel = std::make_unique<TGamesForm>();
    GamesForm = panel.get();
    Show(QStringLiteral("Abel Corder"));
    form->show();
    form->FiltersButtonClick();
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    const QRect area = panel->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(panel->frameGeometry().topLeft()))
        << panel->frameGeometry().x() << "," << panel->frameGeometry().y();
    form->hide();
}

TEST_F(FilterPanel, ApplyIsInertWhileLoadingAndRefusesBadInput) {
    Show(QStringLiteral("Abel Corder"));
    const TMatchFilter before = form->MatchFilter;
    panel->Loading = true;
    panel->HardCourt->setChecked(false);
    panel->BolEdit->setText(QStringLiteral("abc"));
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_EQ(form->MatchFilter, before);
    EXPECT_TRUE(messages.isEmpty());

    // The Filters button refills the panel and shows it.
    form->FiltersButtonClick();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->Loading);
    EXPECT_TRUE(panel->HardCourt->isChecked());

    panel->BolEdit->setText(QStringLiteral("abc"));
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList({"E797"}));
    EXPECT_EQ(form->MatchFilter, before);

    // Doubles of a player without pairs is refused; with pairs the ids are stored.
    messages.clear();
    panel->BolEdit->setText(QStringLiteral("1,5"));
    panel->DRadio->setChecked(true);
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(form->MatchFilter.DoublesIds,
              QStringLiteral("game.id1_g in (6) or game.id2_g in (6)"));
    EXPECT_TRUE(form->MatchFilter.Doubles);
    EXPECT_EQ(form->MatchFilter.OddsAbove, 1.5f);
    EXPECT_EQ(panel->BolEdit->text(), QStringLiteral("1,5"));
    EXPECT_EQ(panel->MenEdit->text(), QString());
    Show(QStringLiteral("Ed Gale"));
    panel->DRadio->setChecked(true);
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList({"E166"}));

    // A date range shows in the date boxes; another view hides the filter.
    form->MatchFilter.DateFrom = DateToDayNumber(QDate(2023, 1, 2));
    form->MatchFilter.DateTo = DateToDayNumber(QDate(2023, 12, 31));
    panel->LoadFromMain();
    EXPECT_TRUE(panel->DatesMode());
    EXPECT_EQ(panel->MaskEdit1->text(), QStringLiteral("02.01.2023"));
    EXPECT_FALSE(panel->YearBoxes[0]->isVisibleTo(panel.get()));
    form->ViewMode = 2;
    panel->LoadFromMain();
    EXPECT_FALSE(panel->Panel1->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->PresetComboBox->isVisibleTo(panel.get()));

    // Esc hides the panel, which keeps its place whatever the place setting says.
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(ReadWindowPlace(QStringLiteral("Games"), true, false).Position.has_value());
}

TEST(FilterPanelCodes, StepsWrapAndMenusCarryTheirCodes) {
    const struct {
        const QStringList* Codes;
        const char* From;
        bool Next;
        const char* To;
    } cases[] = {{&OpponentCodes(), "TPR", true, "ALL"}, {&OpponentCodes(), "ALL", false, "TPR"},
                 {&OpponentCodes(), "USA", true, "AUS"}, {&PlaceCodes(), "ALL", false, "MTA"},
                 {&PlaceCodes(), "XYZ", false, "MTA"},   {&PlaceCodes(), "XYZ", true, "ALL"}};
    for (const auto& c : cases)
        EXPECT_EQ(StepCode(*c.Codes, QString::fromLatin1(c.From), c.Next),
                  QString::fromLatin1(c.To))
            << c.From << (c.Next ? " next" : " previous");

    TestApplication();
    TGamesForm panel;
    EXPECT_EQ(panel.PopupMenu2->actions().size(), 87);
    EXPECT_EQ(panel.PopupMenu6->actions().size(), 87);
    EXPECT_EQ(panel.PopupMenu1->actions().size(), 43);
    panel.PopupMenu2->actions()[47]->trigger();
    EXPECT_EQ(panel.Opponent1Code, QStringLiteral("CT0"));
    // Every code once round.
    panel.Opponent2Code = QStringLiteral("ALL");
    for (int step = 0; step < 87; ++step)
        panel.SpeedButton6Click();
    EXPECT_EQ(panel.Opponent2Code, QStringLiteral("ALL"));
}

} // namespace

namespace {

// The player view's windows of the player details: each is driven while its
// modal loop runs, then closed.
TEST_F(PlayerView, NotesDetailsAndPhotosOpenFromTheView) {
    form->WireDetailsServices();
    Show(QStringLiteral("Abel Corder"));
    // Row 1: Abel beat Bo Dane. Player 1's note through the indicator picture.
    EXPECT_EQ(Picture(form->P1Image), QStringLiteral("info_no"));
    QTimer::singleShot(0, [] {
        ASSERT_NE(NotepadForm, nullptr);
        EXPECT_EQ(NotepadForm->Title, QStringLiteral("Abel Corder"));
        NotepadForm->DBRichEdit1->insertPlainText(QStringLiteral("left-handed"));
        NotepadForm->SaveButtonClick();
        NotepadForm->reject();
    });
    form->A1Click();
    EXPECT_EQ(Picture(form->P1Image), QStringLiteral("info_yes"));
    EXPECT_EQ(form->PlayerId, 1); // the view's own key is left as it was
    // The match note is kept under the row's four ids.
    QTimer::singleShot(0, [] {
        ASSERT_NE(NotepadForm, nullptr);
        EXPECT_TRUE(NotepadForm->Key.IsMatch());
        NotepadForm->DBRichEdit1->insertPlainText(QStringLiteral("long final"));
        NotepadForm->SaveButtonClick();
        NotepadForm->reject();
    });
    form->E1Click();
    EXPECT_EQ(Picture(form->NMImage), QStringLiteral("info_yes"));

    // The details window shows the same note; the photo window opens for the row.
    QString shownNote;
    QTimer::singleShot(0, [&shownNote] {
        ASSERT_NE(DetailForm, nullptr);
        shownNote = DetailForm->DBRichEdit1->toPlainText();
        DetailForm->reject();
    });
    form->DetailButtonClick();
    EXPECT_TRUE(shownNote.contains(QStringLiteral("left-handed")));
    EXPECT_EQ(DetailForm, nullptr);
    QString names;
    QTimer::singleShot(0, [&names] {
        ASSERT_NE(PhotoForm, nullptr);
        names = PhotoForm->Label6->text() + u'|' + PhotoForm->Label7->text();
        PhotoForm->reject();
    });
    form->C1Click();
    EXPECT_EQ(names, QStringLiteral("Abel Corder|Bo Dane"));
    EXPECT_FALSE(form->ModalDialogOpen);
}

} // namespace

namespace {

// The rectangle of a control in the window's client area.
QRect InClient(TMainForm& form, const QWidget* control) {
    return QRect(control->parentWidget()->mapTo(form.MainPanel, control->pos()), control->size());
}

} // namespace

// A career that cannot be read: the Detail button tells why over the main
// window, which stays usable.
TEST_F(PlayerView, ADetailsWindowThatCannotLoadIsToldOverTheMainWindow) {
    form->WireDetailsServices();
    Show(QStringLiteral("Abel Corder"));
    form->ADOConnection1.ExecuteNative(QStringLiteral("drop table games_atp"));
    messages.clear();
    QTimer::singleShot(0, [] {
        if (DetailForm) // opened after all: nothing failed to test
            DetailForm->reject();
    });
    form->DetailButtonClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("games_atp"), Qt::CaseInsensitive))
        << messages[0].toStdString();
    EXPECT_EQ(DetailForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(PlayerView, ViewFollowsTheWindowSizeAndKeepsItAcrossNavigation) {
    form->ADOConnection1.Execute(
        QStringLiteral("update players_atp set prize_p = 1500 where id_p = 1"));
    form->resize(1024, 700);
    form->show();
    Show(QStringLiteral("Abel Corder"));
    QApplication::processEvents();
    const int narrowGrid = form->Grid->width();
    EXPECT_TRUE(LayoutFaults(form.get()).isEmpty())
        << LayoutFaults(form.get()).join(u'\n').toStdString();

    // A larger window (as when maximised): the grid and the boards use the room.
    form->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(form->Grid->width(), narrowGrid + 576);
    EXPECT_GT(form->AllBoard->mapTo(form.get(), QPoint()).y(), 800);
    EXPECT_TRUE(LayoutFaults(form.get()).isEmpty())
        << LayoutFaults(form.get()).join(u'\n').toStdString();

    // Navigating keeps the window's size and the view's layout.
    const QPoint tourCell = form->Grid->CellRect(2, 2).center();
    form->GridMouseX = tourCell.x();
    form->GridMouseY = tourCell.y();
    form->GridDblClick();
    ASSERT_EQ(form->ViewMode, 2);
    form->BackButtonClick();
    QApplication::processEvents();
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_EQ(form->size(), QSize(1600, 1000));
    EXPECT_EQ(form->Grid->width(), narrowGrid + 576);

    // The narrow columns show their texts whole (dates, rounds, prices).
    const QFontMetrics metrics(form->Grid->font());
    for (int col = 3; col <= 8; ++col)
        for (int row = 0; row < form->Grid->RowCount(); ++row)
            EXPECT_LT(metrics.horizontalAdvance(form->Grid->Cells(col, row)),
                      form->Grid->ColWidths(col) - 2)
                << col << ", " << row;

    // The card's lines stand above the grid, one under the other.
    const QRect grid = InClient(*form, form->Grid);
    for (QLabel* line :
         {form->Label1, form->Label3, form->Label5, form->RankLabel2, form->RankLabel3}) {
        ASSERT_TRUE(line->isVisible()) << line->objectName().toStdString();
        EXPECT_LT(InClient(*form, line).bottom(), grid.top()) << line->objectName().toStdString();
    }

    // Asked for less, the window takes its least size, which shows every command
    // (the toolbar to Exit, the tour pictures, the boards) without scrolling.
    form->resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), form->minimumSize());
    auto* scroller = qobject_cast<QScrollArea*>(form->centralWidget());
    ASSERT_TRUE(scroller);
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    EXPECT_GE(form->MainPanel->width(), 792);
    const QRect shown = form->rect();
    for (QWidget* command : std::initializer_list<QWidget*>{
             form->ExitSpeedButton, form->ATPPanel, form->WTAPanel, form->MxtPanel,
             form->MatchCountBoard, form->GamesBoard, form->GamesDiffBoard, form->SetsBoard})
        EXPECT_TRUE(
            shown.contains(QRect(command->mapTo(form.get(), QPoint(0, 0)), command->size())))
            << command->objectName().toStdString();
    EXPECT_TRUE(LayoutFaults(form.get()).isEmpty())
        << LayoutFaults(form.get()).join(u'\n').toStdString();
}

// At its least size the main window shows every control apart: the indicator
// panel's switches, the boards, the grid, the cards and the toolbar; a click
// on the Singles and Doubles switches reaches them. With normal and large fonts,
// in the player, tournament and head-to-head views.
TEST_F(PlayerView, AtItsLeastSizeNoTwoControlsOverlapAndTheSwitchesTakeClicks) {
    for (const int large : {0, 1}) {
        for (const int view : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "large fonts " << large << ", view " << view);
            form->LargeFonts = large;
            form->show();
            if (view == 1) {
                Show(QStringLiteral("Abel Corder"));
            } else if (view == 2) {
                form->TourId = 1;
                form->SelectRow = 1;
                form->ViewTour = form->TourSuffix;
                form->ShowTour();
            } else {
                form->H2HName1 = QStringLiteral("Abel Corder");
                form->H2HName2 = QStringLiteral("Bo Dane");
                form->SelectRow = 1;
                form->ViewTour = form->TourSuffix;
                form->ShowHeadToHead();
            }
            ASSERT_EQ(form->ViewMode, view);
            form->resize(640, 480);
            QApplication::processEvents();
            ASSERT_EQ(form->size(), form->minimumSize());
            ASSERT_TRUE(form->IndicatorPanel->isVisible());
            const QStringList overlaps = OverlappingControls(form.get());
            EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'\n').toStdString();
            if (view == 3)
                continue;
            // The switch under the mouse is the switch itself, and a click on it
            // turns the doubles on and the singles off again.
            for (QLabel* image : {form->SIImage, form->DOImage}) {
                const QPoint centre = image->mapTo(form.get(), image->rect().center());
                EXPECT_EQ(form->childAt(centre), image) << image->objectName().toStdString();
            }
            if (view != 1)
                continue;
            QTest::mouseClick(form->DOImage, Qt::LeftButton);
            EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_red"));
            QTest::mouseClick(form->DOImage, Qt::LeftButton);
            EXPECT_EQ(Picture(form->DOImage), QStringLiteral("info_no"));
        }
    }
    form->hide();
}

TEST_F(PlayerView, HeadToHeadCardsStandSideBySide) {
    form->resize(1024, 700);
    form->show();
    for (auto [first, second] : {std::pair{"Abel Corder", "Bo Dane"},
                                 std::pair{"Abel Corder/Bo Dane", "Cy Evers/Di Fox"}}) {
        form->H2HName1 = QString::fromUtf8(first);
        form->H2HName2 = QString::fromUtf8(second);
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowHeadToHead();
        QApplication::processEvents();
        SCOPED_TRACE(first);
        QRect left;
        for (QLabel* part : {form->Label2, form->Label3, form->Label4, form->Label5,
                             form->RankLabel1, form->RankLabel2})
            if (part->isVisible())
                left |= part->geometry();
        for (QLabel* part : {form->Label8, form->Label9, form->Label10, form->Label11,
                             form->RankLabel3, form->RankLabel4})
            if (part->isVisible()) {
                EXPECT_GT(part->x(), left.right()) << part->objectName().toStdString();
            }
        EXPECT_TRUE(LayoutFaults(form.get()).isEmpty())
            << LayoutFaults(form.get()).join(u'\n').toStdString();
    }
}

// A view loaded into a maximised window leaves it maximised: the loaders bring
// the window back from the tray, which must not restore its size.
TEST_F(PlayerView, ViewsLoadIntoAMaximisedWindowWithoutRestoringIt) {
    form->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    Show(QStringLiteral("Abel Corder"));
    EXPECT_TRUE(form->isMaximized());
    const QPoint tourCell = form->Grid->CellRect(2, 2).center();
    form->GridMouseX = tourCell.x();
    form->GridMouseY = tourCell.y();
    form->GridDblClick();
    ASSERT_EQ(form->ViewMode, 2);
    EXPECT_TRUE(form->isMaximized());
    QApplication::processEvents();
    QTest::mouseClick(form->BackButton, Qt::LeftButton);
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_TRUE(form->isMaximized());
}

// The update window and the local import hide the view as a tour switch does
// (its rows may be changed under it) and keep it in the history; a run that
// changed nothing gives the person the view back, a run that applied a file
// leaves it hidden until Back or a new view.
TEST_F(PlayerView, UpdateWindowsHideTheViewAndGiveItBackWhenNothingChanged) {
    form->ADOConnection1.Execute(QStringLiteral("delete from version"));
    form->ADOConnection1.Execute(QStringLiteral("insert into version (ver) values (5)"));
    QTemporaryDir updates;
    LocalHttpServer server;
    server.server().Get(".*", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content("noupdate\r\n", "text/plain");
    });
    server.start();
    form->UpdateURL = server.url(QStringLiteral("/check"));
    form->LocalUpdateDir = updates.path();
    form->resize(1024, 700);
    form->show();

    // Waits for the window to finish and closes it with its own button.
    const auto closeWhenDone = [](QWidget* window, QAbstractButton* button, auto done) {
        if (window && window->isVisible() && done()) {
            // While it was open the view was hidden, the history kept.
            EXPECT_FALSE(MainForm->Grid->isVisible());
            EXPECT_FALSE(MainForm->Tool->isVisible());
            EXPECT_EQ(MainForm->ViewMode, 1);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    };
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (UpdateForm)
            closeWhenDone(UpdateForm, UpdateForm->Button2,
                          [] { return UpdateForm->Button2->isVisible(); });
        if (AddToDBForm)
            closeWhenDone(AddToDBForm, AddToDBForm->Button1,
                          [] { return !AddToDBForm->Panel4->text().isEmpty(); });
    });
    closer.start();

    const struct {
        const char* name;
        std::function<void()> run;
        bool changes;
    } runs[] = {
        {"update check finding nothing",
         [&] { QTest::mouseClick(form->UpdateSpeedButton, Qt::LeftButton); }, false},
        {"import of an empty folder", [&] { form->AddToDatabaseExecute(form->AddPopup); }, false},
        {"import of one file",
         [&] {
             QFile file(QDir(updates.path()).filePath(QStringLiteral("up000006.vdb")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("update version set ver=6, dat=#01/10/2024#\r\n");
             file.close();
             form->AddToDatabaseExecute(form->AddPopup);
         },
         true},
    };
    form->DbVersion = QStringLiteral("5");
    Show(QStringLiteral("Bo Dane"));
    Show(QStringLiteral("Abel Corder"));
    form->PushHistory(false);
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Show(QStringLiteral("Bo Dane"));
        form->Grid->SetRow(2);
        run.run();
        QApplication::processEvents();
        EXPECT_FALSE(UpdateForm || AddToDBForm);
        EXPECT_EQ(form->ViewMode, 1);
        EXPECT_EQ(form->Grid->isVisible(), !run.changes);
        EXPECT_EQ(form->Tool->isVisible(), !run.changes);
        EXPECT_EQ(form->Label1->isVisible(), !run.changes);
        EXPECT_EQ(form->AllBoard->isVisible(), !run.changes);
        if (!run.changes) {
            EXPECT_EQ(form->Grid->Row(), 2);
        }
        // Back still brings the view before this one.
        ASSERT_TRUE(form->BackButton->isEnabled());
        form->BackButtonClick();
        EXPECT_EQ(form->PlayerName, QStringLiteral("Abel Corder"));
        EXPECT_TRUE(form->Grid->isVisible());
        form->PushHistory(false);
    }
    EXPECT_EQ(form->DbVersion, QStringLiteral("6"));
}

// The card's link buttons: each with its picture and its address as the hint,
// in a row right of the name, opening its own address; only those the player
// has are shown.
TEST_F(PlayerView, SocialButtonsStandBesideTheNameAndOpenTheirAddresses) {
    QList<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    form->ADOConnection1.Execute(
        QStringLiteral("insert into ep_atp (id_p, twitter, facebook, instagram) values (1, "
                       "'https://t.example/abel', 'https://f.example/abel', "
                       "'https://i.example/abel'), (2, 'https://t.example/bo', '', NULL)"));
    form->resize(1024, 700);
    form->show();
    Show(QStringLiteral("Abel Corder"));
    QApplication::processEvents();
    QToolButton* const buttons[] = {form->TwitterSpeedButton, form->FacebookSpeedButton,
                                    form->InstaSpeedButton};
    const QRect name = InClient(*form, form->Label1);
    QRect previous = name;
    QList<QImage> pictures;
    for (QToolButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(button->isVisible());
        EXPECT_FALSE(button->icon().isNull());
        pictures << button->icon().pixmap(16, 16).toImage();
        const QRect place = InClient(*form, button);
        // Right of the name and of the button before it, on the name's line.
        EXPECT_GT(place.left(), previous.right());
        EXPECT_TRUE(place.top() <= name.center().y() && name.center().y() <= place.bottom());
        previous = place;
        // Nothing covers it: a click lands on the button.
        EXPECT_EQ(form->childAt(button->mapTo(form.get(), button->rect().center())), button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://t.example/abel")),
                                   QUrl(QStringLiteral("https://f.example/abel")),
                                   QUrl(QStringLiteral("https://i.example/abel"))}));
    EXPECT_EQ(form->InstaSpeedButton->toolTip(), QStringLiteral("https://i.example/abel"));
    EXPECT_TRUE(LayoutFaults(form.get()).isEmpty())
        << LayoutFaults(form.get()).join(u'\n').toStdString();

    // Bo Dane has only the first address; Cy Evers has none.
    const struct {
        const char* player;
        std::array<bool, 3> shown;
    } cases[] = {{"Bo Dane", {true, false, false}}, {"Cy Evers", {false, false, false}}};
    for (const auto& c : cases) {
        Show(QString::fromUtf8(c.player));
        QApplication::processEvents();
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(buttons[k]->isVisible(), c.shown[k]) << c.player << k;
    }
    SetDesktopOpener(nullptr);
}

// The tour pictures at the top right stand apart from each other, from the
// view toolbar and from the small boards, inside the window at every width; a
// click on each picture switches to its tour.
TEST_F(PlayerView, TourPicturesStandApartInsideTheWindow) {
    form->show();
    Show(QStringLiteral("Abel Corder"));
    const int least = form->MainPanel->minimumWidth();
    const auto inWindow = [&](const QWidget* w) {
        return QRect(w->mapTo(form.get(), QPoint()), w->size());
    };
    for (int width : {least, 1024, 1600}) {
        SCOPED_TRACE(width);
        form->resize(width + (form->width() - form->MainPanel->width()), 800);
        QApplication::processEvents();
        const QRect client = inWindow(form->MainPanel);
        const QRect atp = inWindow(form->ATPPanel);
        const QRect wta = inWindow(form->WTAPanel);
        const QRect mxt = inWindow(form->MxtPanel);
        for (const QRect& picture : {atp, wta, mxt}) {
            EXPECT_TRUE(client.contains(picture));
            EXPECT_FALSE(picture.intersects(inWindow(form->Tool)));
            for (QWidget* board : {static_cast<QWidget*>(form->MatchCountBoard),
                                   static_cast<QWidget*>(form->GamesBoard),
                                   static_cast<QWidget*>(form->GamesDiffBoard),
                                   static_cast<QWidget*>(form->SetsBoard)})
                EXPECT_FALSE(picture.intersects(inWindow(board)))
                    << board->objectName().toStdString();
        }
        EXPECT_FALSE(atp.intersects(wta));
        EXPECT_FALSE(atp.intersects(mxt));
        EXPECT_FALSE(wta.intersects(mxt));
    }
    const std::pair<QWidget*, const char*> pictures[] = {
        {form->WTAPanel, "wta"}, {form->MxtPanel, "mxt"}, {form->ATPPanel, "atp"}};
    for (auto [picture, tour] : pictures) {
        const QPoint centre = picture->mapTo(form.get(), picture->rect().center());
        QWidget* hit = form->childAt(centre);
        ASSERT_TRUE(hit == picture || picture->isAncestorOf(hit)) << tour;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form.get(), centre));
        EXPECT_EQ(form->TourSuffix, QString::fromLatin1(tour));
    }
}

// The opponent card under the view toolbar stays clear of the small boards
// that a selected match shows, at every width: they never cover its texts.
TEST_F(PlayerView, OpponentCardStandsClearOfTheSmallBoards) {
    // The boards with their captions, as wide as those need.
    const std::pair<TSmallBoard * TMainForm::*, const char*> boards[] = {
        {&TMainForm::GamesBoard, "Total games"},
        {&TMainForm::SetsBoard, "Sets"},
        {&TMainForm::GamesDiffBoard, "Games difference"},
        {&TMainForm::MatchCountBoard, "Matches"}};
    for (auto [member, caption] : boards) {
        delete (form.get()->*member);
        form.get()->*member =
            new TSmallBoard(form.get(), 0, 0, 0xB5E4FF, QString::fromLatin1(caption), 96, 3);
    }
    form->show();
    Show(QStringLiteral("Abel Corder"));
    const auto inWindow = [&](const QWidget* w) {
        return QRect(w->mapTo(form.get(), QPoint()), w->size());
    };
    for (int width : {form->MainPanel->minimumWidth(), 1024, 1600}) {
        SCOPED_TRACE(width);
        form->resize(width + (form->width() - form->MainPanel->width()), 800);
        QApplication::processEvents();
        // Row 2: Abel lost to Cy Evers 6-4 6-3, so every small board shows.
        QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, {},
                          form->Grid->CellRect(0, 2).center());
        QApplication::processEvents();
        ASSERT_EQ(form->Label13->text(), QStringLiteral("Cy Evers"));
        ASSERT_TRUE(form->Panel1->isVisible());
        const QRect card = inWindow(form->Panel1);
        for (QLabel* text : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5,
                             form->Label6, form->RankLabel1, form->RankLabel2})
            EXPECT_FALSE(card.intersects(inWindow(text))) << text->objectName().toStdString();
        for (TSmallBoard* board :
             {form->MatchCountBoard, form->GamesBoard, form->GamesDiffBoard, form->SetsBoard}) {
            ASSERT_TRUE(board->isVisible()) << board->objectName().toStdString();
            EXPECT_FALSE(card.intersects(inWindow(board))) << board->objectName().toStdString();
            // Each shows its whole caption.
            const QLabel* caption = board->CaptionLabel;
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << board->objectName().toStdString();
        }
    }
}

// On a dark desktop the player view reads: the opponent card on its won or
// lost colour, the boards' captions on their fills, every fixed-colour text,
// and the toolbar's pictures on its light blue.
TEST_F(PlayerView, TextsAndPicturesReadUnderADarkPalette) {
    const DarkPalette dark;
    form->Colors = DefaultColorSettings(); // as the start reads them
    form->show();
    Show(QStringLiteral("Abel Corder"));
    for (int row : {1, 2}) {
        form->FillOpponentCard(row);
        QApplication::processEvents();
        const QStringList faults = UnreadableTexts(form.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    for (TBoard* board : form->findChildren<TBoard*>())
        EXPECT_GE(ContrastRatio(board->palette().color(QPalette::WindowText), board->Color()),
                  ReadableContrast);
    for (QToolButton* button : form->ToolPanel->findChildren<QToolButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(PictureContrast(button), ReadableContrast);
    }
}
