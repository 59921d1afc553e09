// Players and pairs whose names begin with or hold another's ("Bo Dane" and
// "Bo Danek", "Abel Corder/Bo Dane" and "Abel Corder/Bo Danek"): the main
// window's card, boards and small boards, its head-to-head view, the grid
// export, the details career and the head-to-head window's career all agree on
// who won each match.

#include "app/main_form.h"
#include "browser/grid_export.h"
#include "core/grid_draw.h"
#include "core/player_names.h"
#include "details/career.h"
#include "headtohead/head_career.h"
#include "panels/display_board.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/ui/color.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/recording_canvas.h"

#include <QDate>
#include <QLabel>
#include <QTemporaryDir>

#include <numeric>
#include <vector>

namespace {

// Besides the browser database: 9 "Bo Danek" and the pairs 10 "Abel
// Corder/Bo Danek" and 11 "Aaron Corder/Bo Danek" (whose short form begins
// with that of pair 6, "A. Corder/B. Dane"). Bo Danek beat Bo Dane 6-3 6-4
// in Prague (tour 9) and lost to him 6-2 6-1 in Brno (tour 10); pair 10 beat
// pair 6 6-4 6-4 in Lyon (tour 11) and lost to it 7-5 7-5 in Nice (tour 12).
class NamesWithinNames : public MainWindowOnTestDb {
protected:
    // The base fixture runs first, because the colours go into the form it creates. The four
    // colours differ from each other, so a cell painted for the wrong side or the wrong view
    // cannot match the expected fill by chance.
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        form->Colors.WinCol = 0x00AA00;
        form->Colors.LoseCol = 0x0000AA;
        form->Colors.Pla1Col = 0xAA0000;
        form->Colors.Pla2Col = 0xAAAA00;
        // Pair 11 is inserted ahead of pair 10 although both shorten to "A. Corder/B. Danek", so a
        // lookup that settles for the first row with a fitting short name would give 11 where 10
        // is wanted.
        const struct {
            int Id;
            const char* Name;
        } players[] = {
            {11, "Aaron Corder/Bo Danek"}, {9, "Bo Danek"}, {10, "Abel Corder/Bo Danek"}};
        for (const auto& p : players)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) "
                                      "values (:1, :2, 'CZE')"),
                       {p.Id, QString::fromLatin1(p.Name)});
        const struct {
            int Id;
            const char* Name;
            double Date;
        } tours[] = {{9, "Prague", Day(2022, 5, 2)},
                     {10, "Brno", Day(2021, 6, 7)},
                     {11, "Lyon", Day(2022, 8, 1)},
                     {12, "Nice", Day(2021, 9, 6)}};
        for (const auto& t : tours)
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, 2, 2)"),
                       {t.Id, QString::fromLatin1(t.Name), t.Date});
        // The winner's id comes first, then the loser's, then the tour's: here 9 beats 2 in tour
        // 9, and the next line is 2 beating 9 in tour 10. Each pairing has one win for either
        // side, so a mix-up of sides shows in at least one match.
        AddGame(9, 2, 9, 5, QStringLiteral("6-3 6-4"), Day(2022, 5, 4));
        AddGame(2, 9, 10, 5, QStringLiteral("6-2 6-1"), Day(2021, 6, 9));
        AddGame(10, 6, 11, 5, QStringLiteral("6-4 6-4"), Day(2022, 8, 3));
        AddGame(6, 10, 12, 5, QStringLiteral("7-5 7-5"), Day(2021, 9, 8));
    }

    void Show(const QString& name) {
        form->PlayerName = name;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowPlayer(true);
    }
    // Finds a match by the tour id in column 9, so the tests don't depend on the order of the
    // rows. Row 0 is skipped as the header, and -1 means that the view doesn't list the tour.
    int RowOfTour(int tour) const {
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            if (form->Grid->Cells(9, row) == QString::number(tour))
                return row;
        return -1;
    }
    // Calls the selection handler directly, as the grid would on a move to this row. The handler
    // needs a variable for its last argument; what it leaves there is not used.
    void Select(int row) {
        bool can = true;
        form->GridSelectCell(form->Grid, 0, row, can);
    }
    // Builds the expected cells by giving the value to a board made with the same colour and sizes
    // as the fixture's small boards, so the comparison covers what is displayed. The template
    // passes a text or a number on with its own type.
    template <class Value> static QStringList BoardCells(const Value& value) {
        TSmallBoard reference(nullptr, 0, 0, 0xB5E4FF, QString(), 96, 3);
        reference.SetValue(value);
        return reference.Display->Cells();
    }
    QColor CardColour() const { return form->Panel1->palette().color(QPalette::Window); }
    // The fill the main grid paints a cell with, the row not selected.
    QColor GridFill(int col, int row) {
        // The default draw state carries no selection, which would otherwise bring in a fill of
        // its own. The first fill recorded is taken as the cell's background, and an invalid
        // colour is returned if nothing was filled.
        RecordingCanvas canvas;
        form->GridDrawCell(form->Grid, canvas, col, row, QRect(0, 0, 80, 18), TGridDrawState());
        const QList<CanvasCall> fills = canvas.calls(CanvasCall::Fill);
        return fills.isEmpty() ? QColor() : fills.front().fill;
    }

    // One match as each view sees it from the reference side.
    struct Seen {
        int Tour;
        bool Won;
        const char* Opponent; // the card's name
        const char* Sets;     // the small boards from the reference side
        // Games lost minus games won by the reference side, so a win is negative here. Bo Dane
        // lost 6-3 6-4: 12 games against his 7 give 5. He won 6-2 6-1: 3 against his 12 give -9.
        int Difference;
    };
    // Needs a view loaded beforehand. A tour missing from the grid ends this function at once,
    // leaving the remaining matches unchecked, and the trace adds the tour id to each failure
    // message.
    void ExpectCardsAndBoards(const std::vector<Seen>& matches) {
        for (const Seen& m : matches) {
            SCOPED_TRACE(m.Tour);
            const int row = RowOfTour(m.Tour);
            ASSERT_GT(row, 0);
            // The card and the small boards describe the selected match, so the row has to be
            // selected before they are read.
            Select(row);
            // The grid colours the reference side's cell: won or lost, or
            // player 1's colour in a head-to-head view.
            const int side = m.Won ? 0 : 1;
            const int colour = form->ViewMode == 3 ? form->Colors.Pla1Col
                               : m.Won             ? form->Colors.WinCol
                                                   : form->Colors.LoseCol;
            EXPECT_EQ(GridFill(side, row), ColorFromTColor(colour));
            // The other cell must not get the same colour. "Bo Danek" contains "Bo Dane", so a
            // comparison by part of the name would colour both cells.
            EXPECT_NE(GridFill(1 - side, row), ColorFromTColor(colour));
            // The card is checked in the player view alone, which is why the head-to-head cases
            // can leave the opponent's name empty.
            if (form->ViewMode == 1) {
                EXPECT_EQ(form->Label13->text(), QString::fromLatin1(m.Opponent));
                EXPECT_EQ(CardColour(),
                          ColorFromTColor(m.Won ? form->Colors.WinCol : form->Colors.LoseCol));
            }
            EXPECT_EQ(form->SetsBoard->Display->Cells(), BoardCells(QString::fromLatin1(m.Sets)));
            EXPECT_EQ(form->GamesDiffBoard->Display->Cells(), BoardCells(m.Difference));
        }
    }
};

const std::vector<int> kSinglesTours = {9, 10};

TEST_F(NamesWithinNames, PlayerViewCardAndSmallBoardsTakeTheSideById) {
    Show(QStringLiteral("Bo Dane"));
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{2, 2})); // Paris and Prague lost
    ExpectCardsAndBoards({{9, false, "Bo Danek", "0-2", 5}, {10, true, "Bo Danek", "2-0", -9}});
    // From the longer name's side the same two matches.
    Show(QStringLiteral("Bo Danek"));
    // His whole record is the two matches added in SetUp: Prague won and Brno lost. The
    // differences below are those of Bo Dane with the sign turned.
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 1}));
    ExpectCardsAndBoards({{9, true, "Bo Dane", "2-0", -5}, {10, false, "Bo Dane", "0-2", 9}});
}

TEST_F(NamesWithinNames, PairViewCardShowsTheOtherPairWithItsPartners) {
    Show(QStringLiteral("Abel Corder/Bo Dane"));
    // Without this check a wrong view mode would make the card comparisons below be skipped
    // silently.
    ASSERT_EQ(form->ViewMode, 1);
    ExpectCardsAndBoards(
        {{11, false, "A. Corder/B. Danek", "0-2", 4}, {12, true, "A. Corder/B. Danek", "2-0", -4}});
    // The card's partners are those of the opponent pair itself.
    EXPECT_EQ(form->Label16->text(), QStringLiteral("FRA/CZE"));
}

TEST_F(NamesWithinNames, HeadToHeadViewCountsFromPlayerOnesSide) {
    form->H2HName1 = QStringLiteral("Bo Dane");
    form->H2HName2 = QStringLiteral("Bo Danek");
    form->ShowHeadToHead();
    ASSERT_EQ(form->ViewMode, 3);
    // Just the matches between the two count here, so the record is 1-1 and not the 2-2 of Bo
    // Dane's own view.
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 1}));
    ExpectCardsAndBoards({{9, false, "", "0-2", 5}, {10, true, "", "2-0", -9}});
}

TEST_F(NamesWithinNames, GridExportFillsTheWinnerById) {
    QTemporaryDir exportDir;
    std::vector<ExcelWorkbook> books;
    SetWorkbookFolder(exportDir.path());
    // The check, the hook and the opener stand in for the desktop, so the test runs without a
    // spreadsheet program and keeps a copy of each exported workbook to look into.
    SetSpreadsheetProgramCheck([] { return true; });
    SetWorkbookShownHook([&books](const ExcelWorkbook& book) { books.push_back(book); });
    SetDesktopOpener([](const QUrl&) { return true; });
    // The form derives from TSettingsValues, so the switches can be reached through member
    // pointers. Turning these groups off keeps the sheet's columns fixed, and the sets can be read
    // from column 8 below.
    for (bool TSettingsValues::*group :
         {&TSettingsValues::ExpOdds, &TSettingsValues::ExpRating, &TSettingsValues::ExpOddsMove,
          &TSettingsValues::ExpScoring, &TSettingsValues::ExpMS, &TSettingsValues::ExpSeed})
        form.get()->*group = false;
    form->ExpSFT = true;

    // Looks for the tour's name in column 3 below the heading row, and gives up with -1 at row 40.
    // It reads the latest workbook, so the same helper serves both exports.
    const auto sheetRow = [&books](const char* tour) {
        const ExcelWorksheet& sheet = books.back().Worksheets().Item(1);
        for (int row = 2; row < 40; ++row)
            if (sheet.Value(row, 3).toString() == QLatin1String(tour))
                return row;
        return -1;
    };
    const auto fill = [&books](int row, int col) {
        return books.back().Worksheets().Item(1).EffectiveFormat(row, col).Interior;
    };
    const auto value = [&books](int row, int col) {
        return books.back().Worksheets().Item(1).Value(row, col).toString();
    };

    Show(QStringLiteral("Bo Dane"));
    form->ExcelButtonClick();
    // The helpers call back() on the list, which is undefined for an empty one, so the export has
    // to be confirmed first.
    ASSERT_EQ(books.size(), 1u);
    const int prague = sheetRow("Prague"), brno = sheetRow("Brno");
    ASSERT_GT(prague, 0);
    ASSERT_GT(brno, 0);
    EXPECT_EQ(fill(prague, 2), ExcelColor::FromIndex(31)); // he lost in Prague
    // Column 1 holds the winner, Bo Danek, whose name contains the viewed player's. It must not
    // get index 30, the fill expected in Brno where Bo Dane did win.
    EXPECT_NE(fill(prague, 1), ExcelColor::FromIndex(30));
    EXPECT_EQ(value(prague, 8), QStringLiteral("0-2"));
    EXPECT_EQ(fill(brno, 1), ExcelColor::FromIndex(30));
    EXPECT_EQ(value(brno, 8), QStringLiteral("2-0"));

    // The longer name is player one this time. Index 32 follows him and 33 his opponent: he is in
    // column 1 for Prague, which he won, and in column 2 for Brno, where his sets read 0-2.
    form->H2HName1 = QStringLiteral("Bo Danek");
    form->H2HName2 = QStringLiteral("Bo Dane");
    form->ShowHeadToHead();
    form->ExcelButtonClick();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(fill(sheetRow("Prague"), 1), ExcelColor::FromIndex(32));
    EXPECT_EQ(fill(sheetRow("Prague"), 2), ExcelColor::FromIndex(33));
    EXPECT_EQ(fill(sheetRow("Brno"), 1), ExcelColor::FromIndex(33));
    EXPECT_EQ(fill(sheetRow("Brno"), 2), ExcelColor::FromIndex(32));
    EXPECT_EQ(value(sheetRow("Brno"), 8), QStringLiteral("0-2"));

    // The hook refers to the local list of workbooks, so it must be removed before that list goes
    // out of scope. The other settings are put back so that later tests don't inherit them.
    SetWorkbookShownHook(nullptr);
    SetDesktopOpener(nullptr);
    SetSpreadsheetProgramCheck(nullptr);
    SetWorkbookFolder(QString());
}

TEST_F(NamesWithinNames, DetailsAndHeadToHeadCareersAgreeWithTheMainWindow) {
    Show(QStringLiteral("Bo Dane"));
    // The main window's record is the yardstick: both careers below are built by other code and
    // must reach the same wins and losses for player 2.
    const TWinLoss shown = form->AllTimeRecord[bpAll];

    // The details window's career and its list colours.
    const TCareer career = LoadCareer(db, QStringLiteral("atp"), {2});
    const int won = int(std::count(career.Won.begin(), career.Won.end(), true));
    EXPECT_EQ((TWinLoss{won, int(career.Won.size()) - won}), shown);
    const TColorSettings colors = form->Colors;
    TMatchListRowIds ids;
    // One entry per match, in the order of the career, because the cell check below finds the ids
    // by the row's index.
    for (const TCareerMatch& match : career.Matches)
        ids.push_back({match.WinnerId, match.LoserId});
    for (size_t i = 0; i < career.Matches.size(); ++i) {
        const QStringList row =
            CareerMatchRow(career.Matches[i], career.Won[i], TCareerKind::Singles);
        const int winnerLook =
            MatchListCellLook(row[0], 0, false, false, IsSubjectCell(ids, 0, int(i), {2}), colors)
                .Background;
        const int loserLook =
            MatchListCellLook(row[1], 1, false, false, IsSubjectCell(ids, 1, int(i), {2}), colors)
                .Background;
        // Comparing with the result itself checks both directions: the winner's cell has the win
        // colour exactly when player 2 won, and the loser's cell has the loss colour exactly when
        // he lost.
        EXPECT_EQ(winnerLook == colors.WinCol, career.Won[i]) << row[0].toStdString();
        EXPECT_EQ(loserLook == colors.LoseCol, !career.Won[i]) << row[1].toStdString();
    }

    // The head-to-head window's career of the same player.
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(CareerQueryText(QStringLiteral("atp")));
    for (int k : {0, 1})
        query.Parameters()[k].Value = 1;
    // These two parameters take the player's id. All four values have to be in place before the
    // query is opened.
    for (int k : {2, 3})
        query.Parameters()[k].Value = 2;
    query.Open();
    const THeadCareer head =
        BuildHeadCareer(ReadHeadCareerMatches(query), 2, false, QDate::currentDate().year(), u',');
    // This career keeps its wins and losses by year, so the years are added up before the
    // comparison with the single total.
    const int headWins = std::accumulate(head.YearWins.begin(), head.YearWins.end(), 0);
    const int headLosses = std::accumulate(head.YearLosses.begin(), head.YearLosses.end(), 0);
    EXPECT_EQ((TWinLoss{headWins, headLosses}), shown);
}

TEST_F(NamesWithinNames, ShortPairNamesGiveThePairItselfNotALongerOne) {
    // "A. Corder/B. Dane" is also the beginning of the short form shared by pairs 10 and 11, so a
    // match on the beginning alone would fit three pairs. A name that is already full comes back
    // unchanged.
    EXPECT_EQ(form->FullName(QStringLiteral("A. Corder/B. Dane")),
              QStringLiteral("Abel Corder/Bo Dane"));
    EXPECT_EQ(form->FullName(QStringLiteral("Abel Corder/Bo Dane")),
              QStringLiteral("Abel Corder/Bo Dane"));
    // The condition must name pair 6 alone, although the full name of pair 10 begins with the same
    // text.
    EXPECT_EQ(form->PairIdList(QStringLiteral("Abel Corder/Bo Dane")),
              QStringLiteral("game.id1_g in (6) or game.id2_g in (6)"));
}

TEST_F(NamesWithinNames, HeadToHeadCardsOpenTheirOwnPairs) {
    // "A. Corder/B. Danek" stands for pair 10 and for pair 11 alike.
    form->H2HName1 = QStringLiteral("Abel Corder/Bo Dane");
    form->H2HName2 = QStringLiteral("Abel Corder/Bo Danek");
    form->ShowHeadToHead();
    ASSERT_EQ(form->ViewMode, 3);
    EXPECT_EQ(form->Label8->text(), QStringLiteral("A. Corder/B. Danek"));
    // The label's short name can't tell pair 10 from pair 11, so the button has to open the pair
    // chosen as player two. The id is checked along with the name to prove that it is 10.
    form->Player2ButtonClick();
    EXPECT_EQ(form->ViewMode, 1);
    EXPECT_EQ(form->PlayerName, QStringLiteral("Abel Corder/Bo Danek"));
    EXPECT_EQ(form->PlayerId, 10);
}

} // namespace
