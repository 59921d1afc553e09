// Two players stored under one full name, with different matches, as public
// results hold them: a second "Bo Dane" (id 12, Norway) beat Cy Evers in Oslo.
// Every row, list and picker that knows a player's id opens and counts him by
// it; the player picker shows what tells the two apart.

#include "app/main_form.h"
#include "pickers/player_form.h"
#include "pickers/player_list_kinds.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "stats/stats_services.h"
#include "tests/app/main_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class PlayersOfOneName : public MainWindowOnTestDb {
protected:
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p, date_p, "
                                  "rank_p) values (12, 'Bo Dane', 'NOR', :1, 300)"),
                   {Day(1990, 3, 2)});
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                                  "values (13, 'Oslo', :1, 2, 1)"),
                   {Day(2023, 9, 4)});
        AddGame(12, 3, 13, 5, QStringLiteral("6-4 6-4"), Day(2023, 9, 6));
    }

    void Show(const QString& name) {
        form->PlayerName = name;
        form->PlayerNameId = 0;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowPlayer(true);
    }
    // Cy Evers's view with the Oslo match selected; its row.
    int ShowOsloFromCyEvers() {
        Show(QStringLiteral("Cy Evers"));
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            if (form->Grid->Cells(9, row) == u"13") {
                form->Grid->SetRow(row);
                return row;
            }
        ADD_FAILURE() << "no Oslo row";
        return -1;
    }
    // The second Bo Dane's own view: his id, his country and birth, his match.
    void ExpectSecondBoDane() {
        EXPECT_EQ(form->ViewMode, 1);
        EXPECT_EQ(form->PlayerName, QStringLiteral("Bo Dane"));
        EXPECT_EQ(form->PlayerId, 12);
        EXPECT_EQ(form->Label5->text(), QStringLiteral("NOR"));
        EXPECT_EQ(form->Label3->text(), QStringLiteral("02.03.1990"));
        EXPECT_EQ(GridTours(), QStringList{QStringLiteral("13")});
    }
};

TEST_F(PlayersOfOneName, EveryWayFromARowOpensThatRowsPlayer) {
    const struct {
        const char* Way;
        std::function<void(TMainForm&, int row)> Open;
    } ways[] = {
        {"Other", [](TMainForm& f, int) { f.OtherButtonClick(); }},
        {"Player 1", [](TMainForm& f, int) { f.Player1ButtonClick(); }},
        {"double click on the winner",
         [](TMainForm& f, int row) {
             const QPoint cell = f.Grid->CellRect(0, row).center();
             f.GridMouseX = cell.x();
             f.GridMouseY = cell.y();
             f.GridDblClick();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        const int row = ShowOsloFromCyEvers();
        ASSERT_GT(row, 0);
        way.Open(*form, row);
        ExpectSecondBoDane();
        // Loading the view again keeps him, as Back and Forward do.
        form->ShowPlayer(false);
        ExpectSecondBoDane();
        form->BackButtonClick();
        EXPECT_EQ(form->PlayerName, QStringLiteral("Cy Evers"));
        form->ForwButtonClick();
        ExpectSecondBoDane();
    }
    // The first Bo Dane is still the one a name alone opens.
    Show(QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->PlayerId, 2);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("ESP"));
    EXPECT_TRUE(messages.isEmpty());
}

// The rankings window hands over the row's player with his id.
TEST_F(PlayersOfOneName, RankingsListHandsOverThePlayerOfTheRow) {
    const StatsServices saved = statsServices();
    form->WireStatsServices();
    Show(QStringLiteral("Cy Evers"));
    statsServices().ShowPlayer(QStringLiteral("Bo Dane"), 12);
    ExpectSecondBoDane();
    form->BackButtonClick();
    EXPECT_EQ(form->PlayerName, QStringLiteral("Cy Evers"));
    statsServices().ShowPlayer(QStringLiteral("Bo Dane"), 0);
    EXPECT_EQ(form->PlayerId, 2);
    EXPECT_TRUE(messages.isEmpty());
    statsServices() = saved;
}

TEST_F(PlayersOfOneName, HeadToHeadOfARowCountsThatRowsPlayers) {
    const struct {
        const char* Way;
        std::function<void(TMainForm&, int row)> Open;
    } ways[] = {
        {"History button", [](TMainForm& f, int) { f.HistoryButtonClick(); }},
        {"double click on the score",
         [](TMainForm& f, int row) {
             const QPoint cell = f.Grid->CellRect(6, row).center();
             f.GridMouseX = cell.x();
             f.GridMouseY = cell.y();
             f.GridDblClick();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        const int row = ShowOsloFromCyEvers();
        ASSERT_GT(row, 0);
        way.Open(*form, row);
        ASSERT_EQ(form->ViewMode, 3);
        EXPECT_EQ(form->H2HId1, 12);
        EXPECT_EQ(form->H2HId2, 3);
        EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 0}));
        EXPECT_EQ(GridTours(), QStringList{QStringLiteral("13")});
        EXPECT_EQ(form->Label5->text(), QStringLiteral("NOR"));
        // Back and Forward bring the same pair back.
        form->BackButtonClick();
        form->ForwButtonClick();
        EXPECT_EQ(form->H2HId1, 12);
        EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 0}));
        // The card's player opens his own view.
        form->Player1ButtonClick();
        ExpectSecondBoDane();
    }
}

// The two of one name compared with each other: each side by its id, and
// never one player with himself, even with ids kept from another view.
TEST_F(PlayersOfOneName, TwoPlayersOfOneNameCompareByTheirIds) {
    form->H2HName1 = form->H2HName2 = QStringLiteral("Bo Dane");
    form->H2HNameId1 = 12;
    form->H2HNameId2 = 2;
    form->ShowHeadToHead();
    ASSERT_EQ(form->ViewMode, 3);
    EXPECT_EQ(form->H2HId1, 12);
    EXPECT_EQ(form->H2HId2, 2);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("NOR"));
    EXPECT_EQ(form->Label11->text(), QStringLiteral("ESP"));
    // An id that bears another name stands for the name's first player: the
    // same player twice is no comparison, and the view stays.
    form->H2HNameId1 = 3;
    form->ShowHeadToHead();
    EXPECT_EQ(form->H2HId1, 12);
    form->H2HNameId1 = 0;
    form->ShowHeadToHead();
    EXPECT_EQ(form->H2HId1, 12);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("NOR"));
}

TEST_F(PlayersOfOneName, PickerTellsThemApartAndOpensTheOneChosen) {
    form->ViewMode = 0;
    QStringList listed;
    QTimer::singleShot(0, [&listed] {
        ASSERT_TRUE(PlayerForm);
        PlayerForm->PlayerComboBox->setEditText(QStringLiteral("dane"));
        QListWidget* list = PlayerForm->ListBox1;
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        const QList<QListWidgetItem*> norway =
            list->findItems(QStringLiteral("Bo Dane (NOR, 02.03.1990)"), Qt::MatchExactly);
        ASSERT_EQ(norway.size(), 1);
        list->setCurrentItem(norway.front());
        emit list->itemDoubleClicked(norway.front());
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (PlayerForm)
            PlayerForm->reject();
    });
    guard.start(5000);
    form->PlayerSpeedButtonClick();
    EXPECT_EQ(listed, (QStringList{"Bo Dane (ESP)", "Bo Dane (NOR, 02.03.1990)"}));
    ExpectSecondBoDane();
}

// The grid's ranking hint and the export's ranking columns: each side's place
// in the week of the tournament, found by the row's id.
TEST_F(PlayersOfOneName, RankingHintAndExportRankEachSideByItsId) {
    // A full weekly list on the Monday of Oslo: the second Bo Dane 7th, Cy
    // Evers 40th, the first Bo Dane missing.
    db.ExecuteNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 500) INSERT INTO ratings_atp (id_p_r, "
                                    "date_r, pos_r) SELECT CASE i WHEN 7 THEN 12 WHEN 40 THEN 3 "
                                    "ELSE 1000 + i END, %1, i FROM n")
                         .arg(Day(2023, 9, 4)));
    // The grid's hint over each name gives that player's ranking.
    form->ShowHints = true;
    form->RatingInHint = true;
    const int row = ShowOsloFromCyEvers();
    ASSERT_GT(row, 0);
    const struct {
        int Col;
        const char* Hint;
    } hints[] = {{0, "Bo Dane, NOR, E724 04.09.2023: 7"},
                 {1, "Cy Evers, JPN, E724 04.09.2023: 40"}};
    for (const auto& h : hints) {
        const QPoint at = form->Grid->CellRect(h.Col, row).center();
        form->GridMouseMove(form->Grid, Qt::NoModifier, at.x(), at.y());
        EXPECT_EQ(form->Grid->viewport()->toolTip(), QString::fromLatin1(h.Hint));
    }

    QTemporaryDir exportDir;
    std::vector<ExcelWorkbook> books;
    SetWorkbookFolder(exportDir.path());
    SetSpreadsheetProgramCheck([] { return true; });
    SetWorkbookShownHook([&books](const ExcelWorkbook& book) { books.push_back(book); });
    SetDesktopOpener([](const QUrl&) { return true; });
    form->ExpOdds = false;
    form->ExpRating = true;
    form->ExcelButtonClick();
    ASSERT_EQ(books.size(), 1u);
    const ExcelWorksheet& sheet = books.back().Worksheets().Item(1);
    int oslo = -1;
    for (int row = 2; row < 40 && oslo < 0; ++row)
        if (sheet.Value(row, 3).toString() == u"Oslo")
            oslo = row;
    ASSERT_GT(oslo, 0);
    EXPECT_EQ(sheet.Value(1, 8).toString(), QStringLiteral("R1"));
    EXPECT_EQ(sheet.Value(oslo, 8).toString(), QStringLiteral("7"));
    EXPECT_EQ(sheet.Value(oslo, 9).toString(), QStringLiteral("40"));
    SetWorkbookShownHook(nullptr);
    SetDesktopOpener(nullptr);
    SetSpreadsheetProgramCheck(nullptr);
    SetWorkbookFolder(QString());
}

TEST(PlayerListLabels, OnlyASharedNameGetsWhatTellsItApart) {
    const struct {
        const char* Name;
        bool Shared;
        const char* Country;
        const char* Birth;
        int Id;
        const char* Label;
    } cases[] = {
        {"Bo Dane", false, "NOR", "02.03.1990", 12, "Bo Dane"},
        {"Bo Dane", true, "NOR", "02.03.1990", 12, "Bo Dane (NOR, 02.03.1990)"},
        {"Bo Dane", true, "ESP", "", 2, "Bo Dane (ESP)"},
        {"Bo Dane", true, "", "02.03.1990", 12, "Bo Dane (02.03.1990)"},
        {"Bo Dane", true, " ", "", 12, "Bo Dane (#12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(PlayerListLabel(QString::fromLatin1(c.Name), c.Shared,
                                  QString::fromLatin1(c.Country), QString::fromLatin1(c.Birth),
                                  c.Id),
                  QString::fromLatin1(c.Label));
    }
}

} // namespace
