// The workbook export of match statistics: the block of one match, the list of
// matches 18 rows apart, and the messages when the spreadsheet cannot start.

#include "data/tennis_schema.h"
#include "panels/panel_services.h"
#include "panels/stats_export.h"
#include "panels/stats_panel.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QToolButton>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the export of match statistics at two levels. The block tests hand a made-up match to
// StatsExportCells and compare the cells by row offset and column, with no database or workbook
// involved. The panel tests store three matches, trigger the exports of a TStats panel and examine
// the workbooks that a hook collects. At both levels a figure is 10 plus its place in
// StatFigureColumns unless a test overrides it, so the number in a cell tells which column it was
// taken from.
const QString connectionString = "Data Source=Vantero.mdb";

// Text that is not a number, the empty text included, gets the value 0.
StatFigure figure(const QString& text) {
    return {text, text.toInt()};
}

// A match with every figure of both players recorded.
StatsMatch fullMatch() {
    StatsMatch m;
    m.TourName = "Tour One";
    m.MatchDate = "12.01.2020";
    m.RoundName = "Final";
    m.Result = "6-4 6-3";
    m.Player1 = "Alpha A.";
    m.Player2 = "Beta B.";
    m.SurfaceName = "Clay";
    m.MatchTime = "01:32:05";
    const QStringList columns = StatFigureColumns();
    for (int i = 0; i < columns.size(); ++i)
        m.Figures.insert(columns[i], figure(QString::number(10 + i)));
    // Replaces the 10 and 11 set by the loop. 40 of 64 is 62.5 %, so the expected 62 shows that
    // percentages are cut and not rounded.
    m.Figures.insert("fs_1", figure("40"));
    m.Figures.insert("fsof_1", figure("64"));
    return m;
}

// A cell never written and a cell written empty both return an empty text; found is what tells
// them apart.
QString cellText(const QList<StatsExportCell>& cells, int row, int column, bool* found = nullptr) {
    for (const StatsExportCell& c : cells)
        if (c.RowOffset == row && c.Column == column) {
            if (found)
                *found = true;
            return c.Text;
        }
    if (found)
        *found = false;
    return QString();
}

TEST(StatsExportBlock, FullMatchWritesEveryCellOfTheBlock) {
    const QList<StatsExportCell> cells = StatsExportCells(fullMatch());
    // The loop below finds a text at 51 different positions, so with this count no position is
    // written twice.
    EXPECT_EQ(cells.size(), 17 * 3);
    // The second player's figures start 18 places after the first's: aces are 10 + 2 = 12 and 10 +
    // 20 = 30. Receiving points stand last in the column list, hence 46 to 49 in the middle of the
    // block. Rows are offsets from 0, while columns count from 1.
    const QString expected[17][3] = {
        {"Tour One", "12.01.2020", "Final"},
        {"6-4 6-3", "Alpha A.", "Beta B."},
        {"1st Serve %", "40 of 64 = 62 %", "28 of 29 = 96 %"},
        {"Aces", "12", "30"},
        {"Double Faults", "13", "31"},
        {"Unforced Errors", "14", "32"},
        {"Winning % on 1st Serve", "15 of 16 = 93 %", "33 of 34 = 97 %"},
        {"Winning % on 2nd Serve", "17 of 18 = 94 %", "35 of 36 = 97 %"},
        {"Winners (Includ. Service)", "19", "37"},
        {"Break Point Conversions", "20 of 21 = 95 %", "38 of 39 = 97 %"},
        {"Receiving Points Won", "46 of 47 = 97 %", "48 of 49 = 97 %"},
        {"Net Approaches", "22 of 23 = 95 %", "40 of 41 = 97 %"},
        {"Total Points Won", "24", "42"},
        {"Fastest Serve", "25 KPH", "43 KPH"},
        {"Average 1st Serve Speed", "26 KPH", "44 KPH"},
        {"Average 2nd Serve Speed", "27 KPH", "45 KPH"},
        {"Match time", "01:32:05", "Clay"},
    };
    for (int r = 0; r < 17; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(cellText(cells, r, c), expected[r][c - 1]) << "row " << r << " column " << c;
}

TEST(StatsExportBlock, MissingFiguresLeaveTheirCellsUntouched) {
    StatsMatch m = fullMatch();
    for (const char* column :
         {"fs_1", "fsof_1", "rpw_1", "rpwof_1", "na_2", "naof_2", "fast_1", "aces_2"})
        m.Figures.insert(column, StatFigure());
    const QList<StatsExportCell> cells = StatsExportCells(m);

    // A missing figure has three outcomes. The first-serve ratio is written with gaps, a plain
    // figure is written empty, and the other ratios tested here leave their cell alone. Without
    // fast_1 the speeds of both players are left out in rows 13 to 15, though the labels in column
    // 1 remain.
    struct Case {
        int row, column;
        bool written;
        const char* text;
    } cases[] = {
        {2, 2, true, " of  = 0 %"},       // first serve: always written
        {3, 3, true, ""},                 // a plain figure is written empty
        {10, 2, false, ""},               // receiving points of player 1: untouched
        {10, 3, true, "48 of 49 = 97 %"}, // ... of player 2: written
        {11, 2, true, "22 of 23 = 95 %"},
        {11, 3, false, ""}, // net approaches of player 2: untouched
        {13, 1, true, "Fastest Serve"},
        {13, 2, false, ""}, // no fastest serve of player 1: no speeds at all
        {13, 3, false, ""},
        {14, 3, false, ""},
        {15, 2, false, ""},
        {15, 1, true, "Average 2nd Serve Speed"},
    };
    for (const Case& c : cases) {
        bool found = false;
        const QString text = cellText(cells, c.row, c.column, &found);
        EXPECT_EQ(found, c.written) << "row " << c.row << " column " << c.column;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << "row " << c.row << " column " << c.column;
    }
}

TEST(StatsExportBlock, MatchTimeDropsWhatStandsBeforeTheFirstBlank) {
    // The cut is made at the first blank and not the last, so "a b c" keeps "b c". 30.12.1899 is
    // day zero of Access dates and can stand before a value that holds just a time.
    const std::pair<const char*, const char*> cases[] = {
        {"01:32:05", "01:32:05"},
        {"30.12.1899 01:32:05", "01:32:05"},
        {"a b c", "b c"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(StatsExportTime(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
}

// Three matches of player 1, oldest first: a full one, one without first-serve,
// receiving-points, net-approach and first player's speed figures, and a third.
class StatsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTennisDatabase(connectionString);
        db = std::make_unique<TADOConnection>(connectionString);
        db->Open();
        for (auto [id, name] : {std::pair{1, "Alpha A."}, {2, "Beta B."}, {3, "Gamma C."}})
            db->Execute("insert into players_atp (id_p, name_p) values (:1, :2)",
                        {id, QString::fromUtf8(name)});
        addMatch(1, 2, 1, "Tour One", 2, "6-4 6-3", "01:32:05");
        addMatch(1, 3, 2, "Tour Two", 1, "7-6(3) 6-1", "30.12.1899 02:01:00");
        addMatch(3, 1, 3, "Tour Three", 5, "6-2 6-2", QString());
        // Has to follow addMatch, which gives a value to each figure. The second match keeps a
        // fast_2 of 205 to show that a missing fast_1 is enough to suppress the speeds of both
        // players.
        db->Execute("update stat_atp set fs_1=40, fsof_1=64, fast_1=198, fast_2=190 where id_t=1");
        db->Execute("update stat_atp set fs_1=NULL, fsof_1=NULL, rpw_1=NULL, rpwof_1=NULL, "
                    "rpw_2=NULL, rpwof_2=NULL, na_1=NULL, naof_1=NULL, na_2=NULL, naof_2=NULL, "
                    "fast_1=NULL, fast_2=205 where id_t=2");

        saved = panelServices();
        panelServices().LangText = [](int entry) { return "T" + QString::number(entry); };
        // Looks at registered on each call, so a test can change it after SetUp.
        SetSpreadsheetProgramCheck([this] { return registered; });
        SetDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        // Stores a copy of the workbook, so its cells can be read after the export has finished.
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { books.push_back(book); });
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons) {
            messages << caption + "|" + text + "|" + QString::number(int(icon));
            return QMessageBox::Ok;
        });
        parent.resize(900, 400);
    }

    // The hooks hold a pointer to this fixture and must be gone before it is destroyed.
    void TearDown() override {
        panelServices() = saved;
        SetSpreadsheetProgramCheck(nullptr);
        SetDesktopOpener(nullptr);
        SetWorkbookShownHook(nullptr);
        SetMessageBoxHandler(nullptr);
    }

    // Match n is played in tournament n in week n of 2020, in the final; every
    // figure of the statistics row is 10 + its column's place among the figures.
    void addMatch(int winner, int loser, int n, const QString& tour, int surface,
                  const QString& result, const QString& time) {
        // For n = 1 the tour date is 13.01.2020, and the match six days later gives the 19.01.2020
        // expected in the sheet.
        const double tourDate = DateToDayNumber(QDate(2020, 1, 6).addDays(7 * n));
        db->Execute("insert into tours_atp (id_t, name_t, date_t, id_c_t) values (:1, :2, :3, :4)",
                    {n, tour, tourDate, surface});
        db->Execute("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) "
                    "values (:1, :2, :3, 12, :4, :5)",
                    {winner, loser, n, result, tourDate + 6});
        // Names and values are built from the same list in the same order, so figure i gets 10 + i
        // even if the schema is rearranged. mt comes last, and an empty time is bound as a null
        // variant to store NULL.
        const QStringList columns = StatFigureColumns();
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << QString::number(10 + i);
        db->Execute("insert into stat_atp (id1, id2, id_t, id_r, " + columns.join(",") +
                        ", mt) values (:1, :2, :3, 12, " + values.join(",") + ", :4)",
                    {winner, loser, n, time.isEmpty() ? QVariant() : QVariant(time)});
    }

    // Worksheets count from 1. The reference points into books, so it holds until books is
    // changed.
    const ExcelWorksheet& onlySheet() {
        EXPECT_EQ(books.size(), 1u);
        return books.front().Worksheets().Item(1);
    }

    static QString text(const ExcelWorksheet& sheet, int row, int column) {
        return sheet.Value(row, column).toString();
    }

    QApplication& app = TestApplication();
    TempProgramFolder folder;
    // Declared after folder and therefore destroyed before it, so the connection is gone when the
    // folder is removed.
    std::unique_ptr<TADOConnection> db;
    PanelServices saved;
    // The panels are local variables with this widget as parent. They are destroyed at the end of
    // the test, before the fixture, so the parent does not delete them a second time.
    QWidget parent;
    bool registered = true;
    QStringList opened;
    QStringList messages;
    std::vector<ExcelWorkbook> books;
};

TEST_F(StatsExportTest, ShownMatchFillsRowsOneToSeventeenOfANewSheet) {
    // 1, 2, 1, 12 is the key of the first match: both players, tour and round.
    TStats stats(&parent, 18, 15, 1, 2, 1, 12, "atp", connectionString, 96);
    ASSERT_EQ(stats.DataSet.RecordCount(), 1);
    stats.SExcel->click();

    ASSERT_EQ(books.size(), 1u);
    const ExcelWorkbook& book = books.front();
    ASSERT_EQ(book.Worksheets().Count(), 2);
    const ExcelWorksheet& sheet = book.Worksheets().Item(1);
    EXPECT_EQ(sheet.Name(), "Vantero - Matchstats");
    EXPECT_EQ(opened, QStringList{book.FileName});
    EXPECT_TRUE(book.FileName.startsWith(folder.FilePath("Export/")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    EXPECT_EQ(text(sheet, 1, 1), "Tour One");
    EXPECT_EQ(text(sheet, 1, 2), "19.01.2020");
    EXPECT_EQ(text(sheet, 2, 2), "Alpha A.");
    EXPECT_EQ(text(sheet, 3, 2), "40 of 64 = 62 %");
    EXPECT_EQ(text(sheet, 12, 1), "Net Approaches");
    EXPECT_EQ(text(sheet, 14, 2), "198 KPH");
    EXPECT_EQ(text(sheet, 17, 1), "Match time");
    EXPECT_EQ(text(sheet, 17, 2), "01:32:05");
    EXPECT_EQ(text(sheet, 17, 3), "Clay");
    // Plain figures are numbers; ratios, speeds, dates and times stay texts.
    EXPECT_EQ(sheet.Value(4, 2), QVariant(12.0));
    EXPECT_EQ(sheet.Value(3, 2).typeId(), QMetaType::QString);
    EXPECT_EQ(sheet.Value(1, 2).typeId(), QMetaType::QString);
    EXPECT_EQ(sheet.Value(17, 2).typeId(), QMetaType::QString);
    for (int row = 1; row <= 17; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_TRUE(sheet.FindCell(row, column)) << row << "," << column;
    // Row 18 stays empty; it separates this block from the next one in a list export.
    for (int column = 1; column <= 3; ++column)
        EXPECT_FALSE(sheet.Value(18, column).isValid());
    EXPECT_EQ(stats.ExportRow, 1);

    const double widths[] = {23, 18, 18};
    for (int column = 1; column <= 3; ++column)
        EXPECT_DOUBLE_EQ(sheet.ColumnWidth(column), widths[column - 1]);
    // The label column keeps its default alignment, while the two player columns are centred. No
    // column gets a number format.
    EXPECT_EQ(sheet.EffectiveFormat(5, 1).NumberFormat, std::nullopt);
    EXPECT_EQ(sheet.EffectiveFormat(5, 1).HorizontalAlignment, std::nullopt);
    for (int column : {2, 3}) {
        EXPECT_EQ(sheet.EffectiveFormat(5, column).NumberFormat, std::nullopt);
        EXPECT_EQ(sheet.EffectiveFormat(5, column).HorizontalAlignment, xlCenter);
    }
}

TEST_F(StatsExportTest, WholeListWritesBlocksEighteenRowsApartOldestFirst) {
    // This constructor takes player 1 and no single match, so the data set holds the player's
    // three matches.
    TStats stats(&parent, 6, 2, 1, 0, "atp", connectionString, 96, true);
    ASSERT_EQ(stats.DataSet.RecordCount(), 3);
    // Steps to the middle record, where there is a match on either side and both buttons are
    // enabled. The export walks through the records and has to restore exactly this state.
    stats.SBack->click(); // shows the second match
    ASSERT_EQ(stats.DataSet.RecNo(), 2);
    stats.SExAll->click();

    const ExcelWorksheet& sheet = onlySheet();
    EXPECT_EQ(text(sheet, 1, 1), "Tour One");
    EXPECT_EQ(text(sheet, 19, 1), "Tour Two");
    EXPECT_EQ(text(sheet, 37, 1), "Tour Three");
    EXPECT_EQ(text(sheet, 38, 2), "Gamma C."); // the winner of the third match
    // ExportRow is left at the start of the last block: 1 + 2 x 18 = 37.
    EXPECT_EQ(stats.ExportRow, 37);
    for (int gap : {18, 36, 54})
        EXPECT_FALSE(sheet.Value(gap, 1).isValid()) << gap;

    // The second match: no first-serve figures, no receiving points, no speeds
    // of the first player, a time with a date part.
    EXPECT_EQ(text(sheet, 21, 2), " of  = 0 %");
    // The second block starts at row 19, so rows 29 and 30 are offsets 10 and 11, receiving points
    // and net approaches, and row 32 is offset 13, the fastest serve. The stored 205 of the second
    // player is withheld as well.
    EXPECT_FALSE(sheet.FindCell(29, 2));
    EXPECT_FALSE(sheet.FindCell(29, 3));
    EXPECT_FALSE(sheet.FindCell(30, 2));
    EXPECT_FALSE(sheet.FindCell(32, 3));
    EXPECT_EQ(text(sheet, 32, 1), "Fastest Serve");
    EXPECT_EQ(text(sheet, 35, 2), "02:01:00");
    EXPECT_EQ(text(sheet, 35, 3), "Hard");
    // Row 53 is 37 + 16, the time row of the third block.
    EXPECT_EQ(text(sheet, 53, 2), ""); // the third match has no time

    // The panel is back on the match it showed, its buttons as before.
    EXPECT_EQ(stats.DataSet.RecNo(), 2);
    EXPECT_TRUE(stats.SExAll->isEnabled());
    EXPECT_TRUE(stats.SForw->isEnabled());
    EXPECT_TRUE(stats.SBack->isEnabled());
}

// Without a program for workbooks both exports still write theirs (the
// program's report says where); a panel without rows writes nothing.
TEST_F(StatsExportTest, NoProgramStillWritesAndNoRowsWritesNothing) {
    registered = false;
    TStats stats(&parent, 18, 15, 1, 2, 1, 12, "atp", connectionString, 96);
    stats.SExcelClick(nullptr);
    TStats list(&parent, 6, 2, 1, 0, "atp", connectionString, 96, true);
    list.SExAllClick(nullptr);
    // One workbook from each export, although nothing was opened.
    EXPECT_EQ(books.size(), 2u);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(list.SExAll->isEnabled());

    // With the program present again, a missing workbook can be put down to the lack of rows
    // alone.
    registered = true;
    books.clear();
    messages.clear();
    // The players are swapped: the row is stored with 1 as id1, so the key 2, 1 finds nothing.
    TStats none(&parent, 18, 15, 2, 1, 1, 12, "atp", connectionString, 96);
    EXPECT_FALSE(none.SExcel->isEnabled());
    // Called directly because click() does nothing on a disabled button; the handler itself must
    // cope with an empty data set.
    none.SExcelClick(nullptr);
    TStats emptyList(&parent, 6, 2, 99, 0, "atp", connectionString, 96, true);
    emptyList.SExAllClick(nullptr);
    EXPECT_TRUE(books.empty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StatsExportTest, UnwritableExportFolderIsReported) {
    QFile blocker(folder.FilePath("Export"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    TStats stats(&parent, 18, 15, 1, 2, 1, 12, "atp", connectionString, 96);
    stats.SExcelClick(nullptr);
    EXPECT_TRUE(books.empty());
    ASSERT_EQ(messages.size(), 1);
    // The recorded message ends with its icon number, and just the beginning is compared here.
    EXPECT_TRUE(messages.first().startsWith("T1|T102\n")) << messages.first().toStdString();
}

} // namespace
