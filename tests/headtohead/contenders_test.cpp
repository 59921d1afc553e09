// The common opponents of a pair: the search, the blocks of matches with their
// statistics, the window driven through its period buttons, and the export.

#include "headtohead/contenders.h"
#include "headtohead/contenders_form.h"
#include "headtohead/head_services.h"
#include "platform/excel/excel.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"
#include "tests/headtohead/h2h_fixture.h"
#include "tests/support/recording_canvas.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// On top of the fixture: 2 d. 3 at Other Open (06.03.2024), 4 d. 2 at
// Event 2024 (12.06.2024), a team 6 that both players beat, and statistics of
// 3 d. 1 at Team Cup 2023.
class Contenders : public H2HDb {
protected:
    // The base constructor has already created the schema and seeded it, so these rows can refer
    // to its tournaments and players. The new matches give player 2 a meeting with Cid and with
    // Dan, without which neither would be an opponent common to the pair.
    Contenders() {
        db.ExecuteNative("INSERT INTO players_atp (id_p, name_p) VALUES (6, 'Fay Gu/Gil Ho')");
        addMatch(2, 3, 23, 4, "6-0 6-0", day(2024, 3, 6));
        addMatch(4, 2, 20, 5, "6-1 6-1", day(2024, 6, 12));
        addMatch(1, 6, 23, 5, "6-2 6-2", day(2024, 3, 7));
        addMatch(2, 6, 20, 4, "6-3 6-3", day(2024, 6, 11));
        // The four keys must be those of the seeded Team Cup match (winner 3, loser 1, tournament
        // 30, round 13), as the statistics are expected in that match's row.
        db.Execute("insert into stat_atp (id1, id2, id_t, id_r, fs_1, fsof_1, aces_1, df_1, "
                   "tpw_1, fs_2, fsof_2, aces_2, df_2, tpw_2) values (3, 1, 30, 13, 40, 60, 7, "
                   "2, 70, 35, 62, 3, 5, 55)");
        HeadServices& services = headServices();
        // The services are one object shared by the whole process, so they start from defaults
        // here and each test sets only the hooks it needs.
        services = HeadServices();
        // Texts come back as their entry number, so a test can check which entry a control uses,
        // as in E864 for the window title, whatever the language.
        services.LangText = [](int entry) { return QStringLiteral("E%1").arg(entry); };
        // The form is given no connection; this is the same string the fixture opened its own
        // database with.
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
    }
    // Hooks set by a test, such as a failing tour suffix, would otherwise reach the next user of
    // the shared services.
    ~Contenders() override { headServices() = HeadServices(); }

    double from(int y, int m, int d) { return DateToDayNumber(QDate(y, m, d)); }
};

// An opponent counts when both players met him inside the period. From 2023 Dan stays in through 5
// March 2024 for player 1 and 12 June 2024 for player 2. From July 2024 neither player has a match
// left. Players 1 and 2 also met each other, yet neither id is expected.
TEST_F(Contenders, OpponentsBothMetInThePeriodOnceEachWithoutThePairItself) {
    const struct {
        QDate From;
        std::vector<int> Expected; // sorted
    } cases[] = {{QDate(2021, 1, 1), {3, 4, 6}},
                 {QDate(2023, 1, 1), {3, 4, 6}},
                 {QDate(2024, 1, 1), {4, 6}}, // player 1 met Cid only in 2023
                 {QDate(2024, 7, 1), {}}};
    for (const auto& c : cases) {
        std::vector<int> found = CommonOpponents(db, "atp", 1, 2, DateToDayNumber(c.From));
        // The order of the search is not part of this check. An id found twice would still fail,
        // because the whole vectors are compared.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.Expected) << c.From.toString().toStdString();
    }
    // The cap keeps the first ones met.
    EXPECT_EQ(CommonOpponents(db, "atp", 1, 2, from(2021, 1, 1), 2).size(), 2u);
}

TEST_F(Contenders, BlocksListEachPlayersMatchesInOrderWithStatistics) {
    const std::vector<TContenderBlock> blocks =
        ContenderBlocks(db, "atp", 1, 2, {3, 6}, from(2021, 1, 1));
    ASSERT_EQ(blocks.size(), 2u);
    const TContenderBlock& cid = blocks[0];
    EXPECT_EQ(cid.Name, "Cid O'Gamma");
    ASSERT_EQ(cid.Matches1.size(), 2u);
    // Event 2023 (undated match: the tournament's date) before Team Cup 2023.
    EXPECT_EQ(cid.Matches1[0].mid(0, 7), (QStringList{"Ana Alpha", "Cid O'Gamma", "Event 20232",
                                                      "12.06.2023t", "First", "Hard", "6-1 6-1"}));
    // The tournament cell ends in its category digit, 5 for Team Cup 2023, and the date in a
    // letter: g for the match's own date, t for the tournament's. The winner comes first, so
    // player 1 stands second in this lost match.
    EXPECT_EQ(cid.Matches1[1].mid(0, 4),
              (QStringList{"Cid O'Gamma", "Ana Alpha", "Team Cup 20235", "02.09.2023g"}));
    // Cells 7 to 16 hold the winner's five figures and then the loser's five, in the column order
    // of the insert in the constructor.
    EXPECT_EQ(cid.Matches1[1].mid(7),
              (QStringList{"40", "60", "7", "2", "70", "35", "62", "3", "5", "55"}));
    // A match without statistics still has its full width, with empty texts in the remaining
    // cells.
    EXPECT_EQ(cid.Matches1[0].size(), kContendersColumns);
    EXPECT_EQ(cid.Matches1[0][7], ""); // no statistics stored
    ASSERT_EQ(cid.Matches2.size(), 1u);
    EXPECT_EQ(cid.Matches2[0][0], "Bea Beta");
    // A team's names are shortened.
    const TContenderBlock& team = blocks[1];
    EXPECT_TRUE(team.Doubles);
    ASSERT_EQ(team.Matches1.size(), 1u);
    EXPECT_EQ(team.Matches1[0][1], "F. Gu/G. Ho");
    // Without opponents there is nothing to list, even with a start day of 0 that shuts out no
    // match.
    EXPECT_TRUE(ContenderBlocks(db, "atp", 1, 2, {}, 0).empty());
}

TEST_F(Contenders, CellLooksOfHeadingSeparatorsAndOpponentRows) {
    TColorSettings colors = DefaultColorSettings();
    const QStringList match{"Ana Alpha", "Cid", "Open2", "01.01.2024t", "First", "Hard", "6-0"};
    // The arguments after the row's texts are column, row, row height, side of the pair (0 for
    // neither) and colours. Row 0 is the heading.
    EXPECT_EQ(ContendersCellLook({"Player 1", "Player 2"}, 1, 0, 16, 0, colors).Background,
              0xD1CE00);
    // For a row without texts the height decides: 3 is the thin separator, 10 the thick one, and
    // an ordinary 16 stays white. The window test below counts the same two heights.
    EXPECT_EQ(ContendersCellLook({}, 0, 4, 3, 0, colors).Background, 0x00FF00);
    EXPECT_EQ(ContendersCellLook({}, 0, 4, 10, 0, colors).Background, 0x008000);
    EXPECT_EQ(ContendersCellLook({}, 0, 4, 16, 0, colors).Background, 0xFFFFFF);
    // A row with a name in its first cell only is an opponent's heading and is bold; the same
    // column of a match row is not.
    const TGridCellLook opponent = ContendersCellLook({"Cid"}, 0, 3, 16, 0, colors);
    EXPECT_TRUE(opponent.Bold);
    EXPECT_FALSE(ContendersCellLook(match, 0, 3, 16, 1, colors).Bold);
    EXPECT_EQ(ContendersCellLook(match, 0, 3, 16, 1, colors).Background, colors.Pla1Col);
    EXPECT_EQ(ContendersCellLook(match, 1, 3, 16, 2, colors).Background, colors.Pla2Col);
    // An opponent who bears player 1's name is no side of the pair.
    EXPECT_EQ(ContendersCellLook(match, 0, 3, 16, 0, colors).Background, 0xFFFFFF);
    // The marker letter at the end of the date is cut for display only; the row's text keeps it.
    const TGridCellLook date = ContendersCellLook(match, 3, 3, 16, 0, colors);
    EXPECT_EQ(date.Text, "01.01.2024");
    EXPECT_EQ(date.Background, 0xDCDCDC);
}

TEST_F(Contenders, WorkbookSkipsEmptyRowsCutsMarkersAndKeepsTextColumns) {
    // The folder and the program check are process-wide settings, replaced here so that the export
    // uses the temporary folder and gets a yes from the check. Both are put back right after the
    // export.
    SetWorkbookFolder(folder.Path());
    SetSpreadsheetProgramCheck([] { return true; });
    ExcelApplication excel;
    QStringList match{"Ana Alpha", "Cid", "Open2", "01.01.2024g", "1/4", "Hard", "6-4 7-6(5)"};
    // Seven match cells and ten figures make the 17 columns of a full row.
    match << QStringList(10, QStringLiteral("1"));
    WriteContendersWorkbook(
        excel,
        {ContendersHeads({"P1", "P2", "Tour", "Date", "R", "S", "Sc"}), {"Cid"}, match, {}, match});
    SetWorkbookFolder(QString());
    SetSpreadsheetProgramCheck(nullptr);
    ExcelWorksheet& sheet = excel.Workbooks().Item(1).Worksheets().Item(1);
    EXPECT_EQ(sheet.Name(), "Vantero");
    EXPECT_EQ(sheet.Value(1, 3).toString(), "Tour"); // the heading keeps its last letter
    EXPECT_EQ(sheet.Value(1, 17).toString(), "Points [2]");
    EXPECT_EQ(sheet.Value(2, 1).toString(), "Cid");
    EXPECT_EQ(sheet.Value(3, 3).toString(), "Open");
    EXPECT_EQ(sheet.Value(3, 4).toString(), "01.01.2024");
    EXPECT_EQ(sheet.Value(3, 17).toString(), "1");
    // The empty fourth entry leaves sheet row 4 blank instead of closing the gap, so the second
    // match stands in row 5. Either no value or an empty text passes.
    EXPECT_FALSE(sheet.Value(4, 1).isValid() && !sheet.Value(4, 1).toString().isEmpty());
    EXPECT_EQ(sheet.Value(5, 5).toString(), "1/4");
    // Text format keeps a spreadsheet from reading a round such as 1/4 as a date; the score column
    // gets it too.
    EXPECT_EQ(sheet.Columns(5).NumberFormat(), "@");
    EXPECT_EQ(sheet.Columns(7).NumberFormat(), "@");
    EXPECT_EQ(sheet.Cells(3, 1).Borders(xlEdgeLeft).Weight(), xlThin);
}

TEST_F(Contenders, WindowSearchesOnOpeningAndAgainForAnotherPeriod) {
    TContendersForm form(nullptr, {1, 2, "Ana Alpha", "Bea Beta", false});
    // Today can still be replaced after construction because the first search waits for the timer,
    // which needs the event loop. It fixes the period, so the result does not change with the real
    // date.
    form.Today = [] { return QDate(2024, 12, 31); };
    EXPECT_EQ(form.windowTitle(), "E864");
    EXPECT_TRUE(form.findChild<QRadioButton*>("RadioButton3")->isChecked());
    EXPECT_EQ(form.Grid->Cells(6, 0), "E46");
    EXPECT_EQ(form.Grid->Cells(16, 0), "Points [2]");
    EXPECT_EQ(form.Grid->ColWidths(7), 0);
    // The first search runs from the timer: one year back reaches 2024 only.
    // (QTest's waiting macros would not report to this test: wait here.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Grid->Cells(0, 1).isEmpty(); }));
    // Row 1 fills while the search may still be adding blocks, so its end needs a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Searching(); }));
    QStringList opponents;
    for (int row = 1; row < form.Grid->RowCount(); ++row)
        if (!form.Grid->Cells(0, row).isEmpty() && form.Grid->Cells(1, row).isEmpty())
            opponents << form.Grid->Cells(0, row);
    opponents.sort();
    EXPECT_EQ(opponents, (QStringList{"Dan Delta", "F. Gu/G. Ho"}));
    // Each block: the name, player 1's matches, a thin then a thick separator.
    int thin = 0, thick = 0;
    for (int row = 1; row < form.Grid->RowCount(); ++row) {
        thin += form.Grid->RowHeights(row) == 3;
        thick += form.Grid->RowHeights(row) == 10;
    }
    EXPECT_EQ(thin, 2);
    EXPECT_EQ(thick, 2);

    QTest::mouseClick(form.findChild<QRadioButton*>("RadioButton5"), Qt::LeftButton);
    // Checked right after the click, with no wait: the grid has its basic row count and its
    // heading before the new results are awaited.
    EXPECT_EQ(form.Grid->RowCount(), kContendersRows);
    EXPECT_EQ(form.Grid->Cells(6, 0), "E46"); // the heading stays
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Searching(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Grid->Cells(0, 1).isEmpty(); }));
    int blocks = 0;
    // One thick separator closes each block, so counting them counts the opponents.
    for (int row = 1; row < form.Grid->RowCount(); ++row)
        blocks += form.Grid->RowHeights(row) == 10;
    EXPECT_EQ(blocks, 3); // three years back Cid comes in
}

// A second "Dan Delta" (id 5) who met neither player: the name hint over each
// match row ranks the row's Dan Delta (4) by his id, in the week of the match.
TEST_F(Contenders, NameHintRanksTheRowsPlayerWhereTwoShareAName) {
    db.ExecuteNative("INSERT INTO players_atp (id_p, name_p, country_p) VALUES "
                     "(5, 'Dan Delta', 'NOR')");
    const struct {
        QString Week;
        int Place4, Place5;
    } weeks[] = {{day(2024, 3, 4), 6, 3}, {day(2024, 6, 10), 8, 2}};
    // Each week gets 500 places. Places Place4 and Place5 go to the two Dan Deltas and the rest to
    // ids from 1001 up, which no player here has. In the week of 4 March id 4 is sixth and id 5
    // third, so a look-up by name could show the wrong place.
    for (const auto& w : weeks)
        db.ExecuteNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < 500) INSERT INTO ratings_atp (id_p_r, "
                                        "date_r, pos_r) SELECT CASE i WHEN %2 THEN 4 WHEN %3 THEN "
                                        "5 ELSE 1000 + i END, %1, i FROM n")
                             .arg(w.Week)
                             .arg(w.Place4)
                             .arg(w.Place5));
    headServices().RatingInHint = [] { return true; };
    TContendersForm form(nullptr, {1, 2, "Ana Alpha", "Bea Beta", false});
    form.Today = [] { return QDate(2024, 12, 31); };
    // The window is shown at a generous size so that the cells have real rectangles to take a
    // mouse position from.
    form.resize(1400, 600);
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Grid->Cells(0, 1).isEmpty(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Searching(); }));
    QStringList hints;
    for (int row = 1; row < form.Grid->RowCount(); ++row)
        for (int col : {0, 1})
            if (form.Grid->Cells(col, row) == u"Dan Delta" && !form.Grid->Cells(1, row).isEmpty()) {
                // The handler is called directly with the cell's centre, and the hint is then read
                // from the viewport's tooltip. The opponent's heading row is passed over because
                // its second cell is empty.
                const QPoint at = form.Grid->CellRect(col, row).center();
                form.GridMouseMove(form.Grid, Qt::NoModifier, at.x(), at.y());
                // Dropping the last character removes the category digit, so "Other Open3" gives
                // "Other Open".
                hints << form.Grid->Cells(2, row).chopped(1) + u' ' +
                             form.Grid->viewport()->toolTip();
            }
    EXPECT_EQ(hints, (QStringList{"Other Open Dan Delta, ESP, E181 04.03.2024: 6",
                                  "Event 2024 Dan Delta, ESP, E181 10.06.2024: 8"}));
    form.reject();
}

// A second "Ana Alpha" (7) lost to player 1 and beat player 2: in his block
// only the pair's own cells take their colours, his name and his cells none.
TEST_F(Contenders, NameCellsAreColouredByTheSideNotByTheName) {
    db.ExecuteNative("INSERT INTO players_atp (id_p, name_p) VALUES (7, 'Ana Alpha')");
    addMatch(1, 7, 23, 6, "6-4 6-4", day(2024, 3, 8));
    addMatch(7, 2, 20, 6, "6-4 6-4", day(2024, 6, 13));
    TColorSettings colors = DefaultColorSettings();
    colors.Pla1Col = 0x111111;
    colors.Pla2Col = 0x222222;
    headServices().Colors = [colors] { return colors; };
    TContendersForm form(nullptr, {1, 2, "Ana Alpha", "Bea Beta", false});
    form.Today = [] { return QDate(2024, 12, 31); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Grid->Cells(0, 1).isEmpty(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Searching(); }));
    const auto fillOf = [&form](int col, int row) {
        RecordingCanvas canvas;
        form.Grid->DrawCell(canvas, col, row, QRect(0, 0, 100, 20), {});
        return canvas.calls(CanvasCall::Fill).back().fill; // the painter draws over the default
    };
    // Looks for the heading row of the namesake's block: his name in column 0 and nothing in
    // column 1. The match rows with the same name have a second player.
    int block = -1;
    for (int row = 1; row < form.Grid->RowCount() && block < 0; ++row)
        if (form.Grid->Cells(0, row) == u"Ana Alpha" && form.Grid->Cells(1, row).isEmpty())
            block = row;
    ASSERT_GT(block, 0);
    // The opponent's name, player 1's win over him, his win over player 2.
    ASSERT_EQ(form.Grid->RowTexts(block + 1).mid(0, 2), (QStringList{"Ana Alpha", "Ana Alpha"}));
    // Row block + 2 is the thin separator between the two players' matches, so player 2's first
    // match is at block + 3.
    ASSERT_EQ(form.Grid->RowTexts(block + 3).mid(0, 2), (QStringList{"Ana Alpha", "Bea Beta"}));
    const QColor white = ColorFromTColor(0xFFFFFF);
    EXPECT_EQ(fillOf(0, block), white);
    // Both cells of this row read "Ana Alpha". Player 1 won and stands in column 0, so only that
    // cell takes his colour.
    EXPECT_EQ(fillOf(0, block + 1), ColorFromTColor(0x111111));
    EXPECT_EQ(fillOf(1, block + 1), white);
    EXPECT_EQ(fillOf(0, block + 3), white);
    EXPECT_EQ(fillOf(1, block + 3), ColorFromTColor(0x222222));
}

TEST_F(Contenders, AFailingSearchSaysSoAndFreesTheControls) {
    QStringList messages;
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString&, QMessageBox::Icon,
                             QMessageBox::StandardButtons) {
        messages << text;
        return QMessageBox::Ok;
    });
    // No table exists for this tour suffix, so the search fails on its first query.
    headServices().TourSuffix = [] { return QStringLiteral("nope"); };
    TContendersForm form(nullptr, {1, 2, "Ana Alpha", "Bea Beta", false});
    // Calling the timer's slot directly runs the search at once, while the message handler is
    // still in place. The handler refers to the local list and is removed before that list goes
    // away.
    form.Timer1Timer();
    SetMessageBoxHandler({});
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(form.Searching());
    EXPECT_TRUE(form.ExcelButton->isEnabled());
    EXPECT_TRUE(form.findChild<QRadioButton*>("RadioButton1")->isEnabled());
}

} // namespace
