// The workbook model driven as the exports drive it, and the .xlsx files it writes.

#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/excel/xlsx_file.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A member of a zip archive, read with unzip; empty when the archive or member is missing.
QString zipMember(const QString& archive, const QString& member) {
    // Returns the member's text by running unzip. Anything that goes wrong comes back as an empty
    // string, so a caller that checks a text is absent should first check that an expected one is
    // present.
    QProcess unzip;
    // With -p the member's bytes go to standard output and nothing is unpacked to disk. The
    // arguments are passed as a list without a shell, so spaces in a workbook's name need no
    // quoting.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // The wait must come first: it is false when unzip cannot be started or runs past ten seconds,
    // and the exit code means something only once the process has ended.
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return QString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Gives the member names, one per list entry, from unzip's names-only listing. The newline after
// the last name would leave an empty entry, which SkipEmptyParts drops. A failed run gives an
// empty list.
QStringList zipListing(const QString& archive) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Spaces around the text are ignored, and one comma or dot is the decimal sign, so "1,85" and
// "1.85" both give 1.85. Grouped digits, exponents, percent signs, formulas and scores such as
// "6-4" stay text, and so does a number of more than 15 digits.
TEST(ExcelNumbers, TypedTextBecomesANumberOnlyWhenItReadsAsOne) {
    struct Case {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"1,85", 1.85},
        {"1.85", 1.85},
        {",5", 0.5},
        {"12.", 12},
        {"", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1 000", std::nullopt},
        {"6-4", std::nullopt},
        {"62 %", std::nullopt},
        {"1e5", std::nullopt},
        {"=1+2", std::nullopt},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456", std::nullopt}, // 16 digits would lose the last one
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadsheetNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

// The format a cell has when its value arrives decides how typed text is stored: under "@" it
// stays text, otherwise text that reads as a number becomes one. A text starting with "=" is kept
// as it stands.
TEST(ExcelModel, TextFormatKeepsTextAndFormulasStayText) {
    ExcelWorkbook book(1);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    // The column format has to come before the values. Set afterwards, it would leave "40" already
    // stored as the number 40, as the end of this test shows for A1.
    sheet.Columns(2).SetNumberFormat(QStringLiteral("@"));
    sheet.Cells(1, 1).SetValue("40");
    sheet.Cells(1, 2).SetValue("40");
    sheet.Cells(2, 1).SetValue("=SUM(A1:A3)");
    sheet.Cells(3, 1).SetValue(QVariant(2.5));
    sheet.Cells(3, 2).SetValue(QVariant(QDate(2021, 5, 3)));
    // Here the text format is on the single cell, in a column without one. Without it "0012" would
    // be read as 12 and lose its zeros.
    sheet.Cells(4, 1).SetNumberFormat(QStringLiteral("@"));
    sheet.Cells(4, 1).SetValue("0012");

    EXPECT_EQ(sheet.Value(1, 1), QVariant(40.0));
    EXPECT_EQ(sheet.Value(1, 2), QVariant(QStringLiteral("40")));
    EXPECT_EQ(sheet.Value(2, 1), QVariant(QStringLiteral("=SUM(A1:A3)")));
    EXPECT_EQ(sheet.Value(3, 1), QVariant(2.5));
    EXPECT_EQ(sheet.Value(4, 1), QVariant(QStringLiteral("0012")));
    // A date value keeps the text column's format; in a general cell it gets a date format.
    EXPECT_EQ(sheet.Cells(3, 2).NumberFormat(), "@");
    sheet.Cells(5, 1).SetValue(QVariant(QDate(2021, 5, 3)));
    EXPECT_EQ(sheet.Cells(5, 1).NumberFormat(), "dd.mm.yyyy");

    // Formatting a cell as text after the value was taken leaves the number.
    sheet.Cells(1, 1).SetNumberFormat(QStringLiteral("@"));
    EXPECT_EQ(sheet.Value(1, 1), QVariant(40.0));
    // A cell nothing was written to gives an invalid QVariant, which keeps it distinct from a cell
    // holding 0 or a text.
    EXPECT_FALSE(sheet.Value(9, 9).isValid());
}

// Formats follow the order of the calls: the last setting that covers a cell wins, whether it was
// made on the cell, its column or the whole sheet.
TEST(ExcelModel, ColumnAndSheetSettingsReachWrittenAndLaterCells) {
    ExcelWorkbook book(1);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.Cells(1, 2).SetValue("a");
    sheet.Cells(1, 2).SetHorizontalAlignment(xlLeft);
    sheet.Columns(2).SetHorizontalAlignment(xlCenter); // overrides the cell's own
    // B5 is first written after its column was centred, so it has to pick the setting up from the
    // column and not from an earlier state of the cell.
    sheet.Cells(5, 2).SetValue("b");
    EXPECT_EQ(sheet.Cells(1, 2).HorizontalAlignment(), xlCenter);
    EXPECT_EQ(sheet.Cells(5, 2).HorizontalAlignment(), xlCenter);
    // The column to the right shows that the setting stays within column 2.
    EXPECT_EQ(sheet.Cells(5, 3).HorizontalAlignment(), xlGeneral);

    sheet.Cells(5, 2).SetHorizontalAlignment(xlRight); // a cell over its column
    EXPECT_EQ(sheet.Cells(5, 2).HorizontalAlignment(), xlRight);

    sheet.Cells().SetHorizontalAlignment(xlLeft); // all cells over everything
    EXPECT_EQ(sheet.Cells(5, 2).HorizontalAlignment(), xlLeft);
    // Setting all cells also replaces what the column itself reports, not just what its cells
    // report; otherwise cells written later would go back to centred.
    EXPECT_EQ(sheet.Columns(2).HorizontalAlignment(), xlLeft);
    EXPECT_EQ(sheet.Cells(99, 99).HorizontalAlignment(), xlLeft);

    sheet.Columns(1).SetColumnWidth(23);
    sheet.Cells(1, 3).SetColumnWidth(18); // a cell sets its column's width
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(1), 23);
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(3), 18);
    // Column 2 has an alignment but no width of its own, so it reports the standard width.
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), ExcelStandardWidth);

    sheet.Cells(2, 2).Font().SetBold(true);
    sheet.Cells(2, 2).Font().SetSize(14);
    sheet.Cells(2, 2).Font().SetColorIndex(3);
    EXPECT_TRUE(sheet.Cells(2, 2).Font().Bold());
    EXPECT_FALSE(sheet.Cells(2, 3).Font().Bold());
    EXPECT_DOUBLE_EQ(sheet.Cells(2, 2).Font().Size(), 14);
    // The font keeps the palette index and not a fixed colour value, so the comparison is with an
    // index. The workbook turns it into a colour through Resolve.
    EXPECT_EQ(sheet.Cells(2, 2).Font().Color(), ExcelColor::FromIndex(3));

    EXPECT_THROW(sheet.Cells(1, 1).SetHorizontalAlignment(12345), EExcelError);
    // Rows and columns count from 1, so row 0 is refused when the range is made, before any
    // setting is tried.
    EXPECT_THROW(sheet.Cells(0, 1), EExcelError);
    // Whole columns take formats and widths but no values. The next check refuses a value for a
    // block of 100 full-height columns as well.
    EXPECT_THROW(sheet.Columns(1).SetValue("x"), EExcelError);
    EXPECT_THROW(sheet.Range(1, 1, ExcelMaxRows, 100).SetValue("x"), EExcelError);
}

// An edge set on a block lands only on the cells along that side of it, not on each cell inside.
TEST(ExcelModel, BordersFollowTheRangeOutlineAndKeepTheirWeight) {
    ExcelWorkbook book(1);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    // The arguments are first row, first column, last row, last column: rows 2 to 3 and columns 2
    // to 4, which is B2:D3.
    ExcelRange block = sheet.Range(2, 2, 3, 4);
    // Giving an edge a weight also draws it: the style, not set here, reads back as continuous
    // below.
    block.Borders(xlEdgeTop).SetWeight(xlMedium);
    block.Borders(xlEdgeLeft).SetWeight(xlThin);
    sheet.Cells(3, 4).Borders(xlEdgeBottom).SetWeight(xlThin);
    // The style is changed after the weight, and the weight must survive it: D3's bottom edge ends
    // up double and still thin.
    sheet.Cells(3, 4).Borders(xlEdgeBottom).SetLineStyle(xlDouble);

    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(sheet.Cells(2, c).Borders(xlEdgeTop).Weight(), xlMedium) << c;
        EXPECT_EQ(sheet.Cells(2, c).Borders(xlEdgeTop).LineStyle(), xlContinuous) << c;
        // The top of row 3 lies inside the block, so it stays without a line although row 2 got
        // one.
        EXPECT_EQ(sheet.Cells(3, c).Borders(xlEdgeTop).LineStyle(), xlLineStyleNone) << c;
    }
    EXPECT_EQ(sheet.Cells(3, 2).Borders(xlEdgeLeft).LineStyle(), xlContinuous);
    EXPECT_EQ(sheet.Cells(3, 3).Borders(xlEdgeLeft).LineStyle(), xlLineStyleNone);
    EXPECT_EQ(sheet.Cells(3, 4).Borders(xlEdgeBottom).LineStyle(), xlDouble);
    EXPECT_EQ(sheet.Cells(3, 4).Borders(xlEdgeBottom).Weight(), xlThin);

    EXPECT_THROW(sheet.Cells(1, 1).Borders(11), EExcelError);
    // Borders are refused on a whole column, unlike alignment, fill and width. The next check
    // refuses a weight that is not one of the known ones.
    EXPECT_THROW(sheet.Columns(1).Borders(xlEdgeLeft).SetWeight(xlThin), EExcelError);
    EXPECT_THROW(sheet.Cells(1, 1).Borders(xlEdgeLeft).SetWeight(3), EExcelError);
}

// A new sheet goes to the front and becomes the active one, but its number follows the count of
// sheets: the second sheet made is "Sheet2" at position 1.
TEST(ExcelModel, AddedSheetComesFirstAndNamesAreChecked) {
    ExcelWorkbook book(1);
    ExcelWorksheet& added = book.Sheets().Add();
    EXPECT_EQ(book.Worksheets().Count(), 2);
    // The addresses are compared, not the names: the reference Add returned must be the very sheet
    // the workbook lists, since exports go on writing through it.
    EXPECT_EQ(&book.Worksheets().Item(1), &added);
    EXPECT_EQ(added.Name(), "Sheet2");
    EXPECT_EQ(book.Worksheets().Item(2).Name(), "Sheet1");
    EXPECT_EQ(&book.ActiveSheet(), &added);

    added.SetName(QStringLiteral("Vantero - Matchstats"));
    // Sheets are found by name without regard to case.
    EXPECT_EQ(&book.Worksheets().Item(QStringLiteral("vantero - matchstats")), &added);
    // Refused are an empty name, the characters / : [ ] and ?, quotes around the name, more than
    // 31 characters, and a name another sheet has in different case: "SHEET1" clashes with
    // "Sheet1".
    for (const char* bad : {"", "a/b", "a:b", "x[1]", "what?", "'quoted'",
                            "a name longer than thirty-one characters", "SHEET1"})
        EXPECT_THROW(added.SetName(QString::fromUtf8(bad)), EExcelError) << bad;
    // A refused name leaves the sheet with the one it had.
    EXPECT_EQ(added.Name(), "Vantero - Matchstats");
    EXPECT_THROW(book.Worksheets().Item(3), EExcelError);

    ExcelWorkbook two(2);
    EXPECT_EQ(two.Worksheets().Item(2).Name(), "Sheet2");
    EXPECT_EQ(two.Sheets().Add().Name(), "Sheet3");
    // A copy keeps its own sheets: renaming in the copy checks the copy's names only.
    ExcelWorkbook copy = two;
    copy.Worksheets().Item(1).SetName(QStringLiteral("ATP"));
    // Sheet3 was added last and so stands first in both books. Renaming it in the copy must not
    // reach the original, which it would if the two shared their sheets.
    EXPECT_EQ(two.Worksheets().Item(1).Name(), "Sheet3");
}

TEST(ExcelModel, PaletteIndexesResolveThroughTheWorkbooksColours) {
    ExcelWorkbook book(1);
    EXPECT_EQ(book.Colors(1), 0x000000);
    EXPECT_EQ(book.Colors(3), 0x0000FF); // red, as 0x00BBGGRR
    EXPECT_EQ(book.Colors(6), 0x00FFFF); // yellow
    EXPECT_EQ(book.Colors(56), 0x333333);
    book.SetColors(9, 0xD1CE00);
    // Index 9 gives the colour just set, so the palette is consulted when the colour is resolved.
    // A direct value passes through unchanged, and "none" gives the fallback in the second
    // argument, here -1.
    EXPECT_EQ(book.Resolve(ExcelColor::FromIndex(9), -1), 0xD1CE00);
    EXPECT_EQ(book.Resolve(ExcelColor::FromValue(0x123456), -1), 0x123456);
    EXPECT_EQ(book.Resolve(ExcelColor::FromIndex(xlColorIndexNone), -1), -1);
    // Palette indexes run from 1 to 56. Both ends are checked, and FromIndex refuses 57 by itself,
    // without a workbook.
    EXPECT_THROW(book.SetColors(57, 0), EExcelError);
    EXPECT_THROW(book.Colors(0), EExcelError);
    EXPECT_THROW(ExcelColor::FromIndex(57), EExcelError);

    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.Columns(1).Interior().SetColorIndex(9);
    sheet.Cells(2, 1).Interior().SetColorIndex(xlColorIndexNone); // no fill over the column's
    EXPECT_EQ(sheet.Cells(1, 1).Interior().Color(), ExcelColor::FromIndex(9));
    EXPECT_EQ(sheet.Cells(2, 1).Interior().Color().kind, ExcelColor::Kind::None);
}

// Sends the workbooks into a temporary folder and replaces what would reach the desktop. The lists
// record which files were shown and which were handed to be opened, so the tests can check both
// without a spreadsheet program.
class WorkbookFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetWorkbookFolder(dir.filePath(QStringLiteral("Export")));
        // The check reads the member each time it is called, so a test can change `registered`
        // after SetUp.
        SetSpreadsheetProgramCheck([this] { return registered; });
        SetDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { shown << book.FileName; });
    }
    // The hooks hold a pointer to this fixture and outlive it, so they must be cleared before it
    // is destroyed.
    void TearDown() override {
        SetWorkbookFolder(QString());
        SetSpreadsheetProgramCheck(nullptr);
        SetDesktopOpener(nullptr);
        SetWorkbookShownHook(nullptr);
    }

    QTemporaryDir dir;
    bool registered = true;
    QStringList opened;
    QStringList shown;
};

TEST_F(WorkbookFileTest, WrittenWorkbookIsAnArchiveWithItsSheetsValuesAndStyles) {
    ExcelApplication excel;
    excel.Visible = true;
    ExcelWorkbook& book = excel.Workbooks().Add();
    book.SetColors(9, 0xD1CE00); // red 0, green 206, blue 209
    book.Sheets().Add();
    book.Worksheets().Item(1).SetName(QStringLiteral("Vantero - Matchstats"));
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.Columns(2).SetNumberFormat(QStringLiteral("@"));
    sheet.Columns(1).SetColumnWidth(23);
    sheet.Cells(1, 1).SetValue("62");
    sheet.Cells(1, 2).SetValue("62");
    sheet.Cells(2, 1).SetValue("=1+2");
    sheet.Cells(2, 1).Interior().SetColorIndex(9);
    sheet.Cells(2, 1).Borders(xlEdgeBottom).SetWeight(xlMedium);
    sheet.Cells(3, 1).SetValue("www.vantero.example");
    sheet.Hyperlinks().Add(sheet.Cells(3, 1), QStringLiteral("https://www.vantero.example/"));
    // Show is the step that writes the file, fills in FileName and calls the hooks, so the sheet
    // has to be complete by now.
    excel.Show();

    ASSERT_EQ(shown.size(), 1);
    const QString path = shown.first();
    EXPECT_EQ(book.FileName, path);
    EXPECT_EQ(opened, QStringList{path});
    // The file is named after its filled sheet, followed by a space and a part that keeps names
    // apart.
    EXPECT_TRUE(path.startsWith(dir.filePath(QStringLiteral("Export/Vantero - Matchstats "))));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));

    const QStringList members = zipListing(path);
    EXPECT_TRUE(members.contains(QStringLiteral("xl/workbook.xml")))
        << members.join(u' ').toStdString();
    // The spare sheet the workbook was made with holds nothing: it is left out.
    EXPECT_FALSE(members.contains(QStringLiteral("xl/worksheets/sheet2.xml")));
    const QString workbook = zipMember(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_GE(workbook.indexOf(QStringLiteral("name=\"Vantero - Matchstats\"")), 0)
        << workbook.toStdString();
    // An unreadable archive would also have no "Sheet1" in it; the check just above rules that
    // out.
    EXPECT_LT(workbook.indexOf(QStringLiteral("name=\"Sheet1\"")), 0);

    const QString cells = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The number stands in the cell itself, without a style. The same "62" in the text column goes
    // to the shared strings, which are checked further down.
    EXPECT_TRUE(cells.contains(QStringLiteral("<c r=\"A1\"><v>62</v></c>"))) << cells.toStdString();
    EXPECT_TRUE(
        cells.contains(QStringLiteral("<c r=\"B1\" s=\""))); // a text cell with the "@" style
    EXPECT_FALSE(cells.contains(QStringLiteral("<f>")));     // no formula
    // A width in characters is stored with its padding: 23 characters of 7 pixels plus 5 make 166
    // pixels, and 166 / 7 cut down to a 256th is 23.7109375.
    EXPECT_TRUE(cells.contains(QStringLiteral("width=\"23.7109375\""))); // 23 characters
    EXPECT_TRUE(cells.contains(QStringLiteral("<hyperlink ref=\"A3\"")));
    const QString strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("=1+2")));
    EXPECT_TRUE(strings.contains(QStringLiteral(">62<")));
    const QString styles = zipMember(path, QStringLiteral("xl/styles.xml"));
    // The file wants alpha, red, green, blue, while the palette holds blue first: 0xD1CE00 has to
    // come out as FF 00 CE D1.
    EXPECT_TRUE(styles.contains(QStringLiteral("FF00CED1"))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("numFmtId=\"49\""))); // the text format
    EXPECT_TRUE(styles.contains(QStringLiteral("<bottom style=\"medium\">")));
    // The sheet only names the linked cell; the address itself is kept in the sheet's relations
    // member.
    const QString links = zipMember(path, QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"));
    EXPECT_TRUE(links.contains(QStringLiteral("https://www.vantero.example/")));

    // Showing again writes nothing new; a second workbook gets a name of its own.
    excel.Show();
    EXPECT_EQ(shown.size(), 1);
    // Only the name is set here and no cell is filled, yet the workbook is written. The equal
    // sheet name forces the choice of a different file name.
    excel.Workbooks().Add().Worksheets().Item(1).SetName(QStringLiteral("Vantero - Matchstats"));
    excel.Show();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0], shown[1]);
}

// A workbook's file holds the sheets that hold something and is named after
// them all: a book of both tours is no "ATP" book, one of the women alone
// neither, and a sheet made but never filled is not in the file.
TEST_F(WorkbookFileTest, FileHoldsAndIsNamedAfterTheFilledSheets) {
    const struct {
        bool men, women;
        const char* name;
        int sheets;
    } cases[] = {{true, true, "ATP and WTA ", 2},
                 {false, true, "WTA ", 1},
                 {true, false, "ATP ", 1},
                 {false, false, "ATP ", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        ExcelApplication excel;
        // The third sheet is neither named nor filled, so each case also has a sheet that must be
        // left out.
        excel.SheetsInNewWorkbook = 3;
        ExcelWorkbook& book = excel.Workbooks().Add();
        book.Worksheets().Item(1).SetName(QStringLiteral("ATP"));
        book.Worksheets().Item(2).SetName(QStringLiteral("WTA"));
        book.Worksheets().Item(1).Columns(1).SetColumnWidth(30); // formats alone fill nothing
        if (c.men)
            book.Worksheets().Item(1).Cells(1, 1).SetValue("Paris");
        // With neither sheet filled, the last case still writes a file: it holds the first sheet
        // alone and takes its name.
        if (c.women)
            book.Worksheets().Item(2).Cells(1, 1).SetValue("Rome");
        excel.Show();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(QFileInfo(shown.first()).fileName().startsWith(QLatin1String(c.name)))
            << shown.first().toStdString();
        const QStringList members = zipListing(shown.first());
        int sheets = 0;
        // Each match adds 1. The relations of a sheet lie under xl/worksheets/_rels/ and do not
        // start with this prefix, so they are not counted as sheets.
        for (const QString& member : members)
            sheets += member.startsWith(QLatin1String("xl/worksheets/sheet"));
        EXPECT_EQ(sheets, c.sheets) << members.join(u' ').toStdString();
        const QString workbook = zipMember(shown.first(), QStringLiteral("xl/workbook.xml"));
        EXPECT_LT(workbook.indexOf(QStringLiteral("name=\"Sheet3\"")), 0);
    }
}

// Visible is left at its default, which is hidden: the file is written and shown to the hook, but
// the desktop is not asked to open it.
TEST_F(WorkbookFileTest, HiddenApplicationWritesWithoutOpening) {
    ExcelApplication excel;
    excel.Workbooks().Add().Worksheets().Item(1).Cells(1, 1).SetValue("x");
    excel.Show();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFile::exists(shown.first()));
}

// An export says which files it wrote and whether they were handed to the
// spreadsheet program; nothing is said when nothing was written.
TEST_F(WorkbookFileTest, ExportReportsTheFilesItWrote) {
    QList<QStringList> reports;
    QList<bool> openedFlags;
    // The report refers to this test's local lists, so it is taken out again before the first
    // ASSERT that could leave the test.
    SetWorkbookWrittenReport(
        [&](QWidget*, const QStringList& files, bool wasOpened, const QStringList&) {
            reports << files;
            openedFlags << wasOpened;
        });
    EXPECT_TRUE(RunExcelExport(nullptr, {}, [](ExcelApplication& excel) {
        excel.Workbooks().Add().Worksheets().Item(1).Cells(1, 1).SetValue("x");
    }));
    // An export that makes no workbook still succeeds, but it must add no report, which is why one
    // is expected in the end and not two.
    EXPECT_TRUE(RunExcelExport(nullptr, {}, [](ExcelApplication&) {}));
    SetWorkbookWrittenReport(nullptr);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], shown);
    EXPECT_TRUE(QFile::exists(reports[0].value(0)));
    EXPECT_FALSE(openedFlags[0]); // a hidden application opens nothing
}

// Without a program for workbooks the workbook is still written; the report
// names it and adds, after the export's own notes, that no program opens it.
TEST_F(WorkbookFileTest, WithoutASpreadsheetProgramTheWorkbookIsWrittenAndTheReportSaysSo) {
    // Either failure gives the same note, but an unregistered program is found out before the
    // desktop is asked (0 times), while a failing opener is known only after asking (once).
    const struct {
        bool Registered, Opens, Visible;
        QStringList Notes;
        int Asked; // times the desktop was asked to open a workbook
    } cases[] = {
        {true, true, true, {QStringLiteral("export note")}, 1},
        {false, true, true, {QStringLiteral("No program"), QStringLiteral("export note")}, 0},
        {true, false, true, {QStringLiteral("No program"), QStringLiteral("export note")}, 1},
        {false, true, false, {QStringLiteral("export note")}, 0}, // hidden: nothing to open
    };
    // Collects any message box, to show at the end that the trouble was told in the report alone.
    QStringList boxes;
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString&, QMessageBox::Icon,
                             QMessageBox::StandardButtons) {
        boxes << text;
        return QMessageBox::Ok;
    });
    for (const auto& c : cases) {
        registered = c.Registered;
        opened.clear();
        shown.clear();
        // Replaces the fixture's opener so that the result follows the case; TearDown removes it.
        SetDesktopOpener([&](const QUrl& url) {
            opened << url.toLocalFile();
            return c.Opens;
        });
        QStringList reported, notes;
        SetWorkbookWrittenReport(
            [&](QWidget*, const QStringList& files, bool, const QStringList& lines) {
                reported << files;
                notes = lines;
            });
        const ExcelMessages messages{QStringLiteral("Caption"), QStringLiteral("No program"),
                                     QStringLiteral("Cannot write")};
        EXPECT_TRUE(RunExcelExport(
            nullptr, messages,
            [&](ExcelApplication& excel) {
                excel.Visible = c.Visible;
                excel.Workbooks().Add().Worksheets().Item(1).Cells(1, 1).SetValue("x");
            },
            [] { return QStringList{QStringLiteral("export note")}; }));
        // The report refers to variables of this pass of the loop, so it must go before they do,
        // and before the ASSERT below can leave the test.
        SetWorkbookWrittenReport(nullptr);
        ASSERT_EQ(shown.size(), 1) << c.Registered << c.Opens << c.Visible;
        EXPECT_TRUE(QFile::exists(shown.first()));
        EXPECT_EQ(reported, shown);
        EXPECT_EQ(notes, c.Notes) << c.Registered << c.Opens << c.Visible;
        EXPECT_EQ(opened.size(), c.Asked);
    }
    SetMessageBoxHandler(nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// The folder is asked for beneath a regular file, where none can be made. Unlike taken-away
// permissions, this also fails for a user who may write everywhere.
TEST_F(WorkbookFileTest, StartFailsWithoutAWritableFolder) {
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetWorkbookFolder(dir.filePath(QStringLiteral("file/Export")));
    // The failure comes from the constructor, so an export learns of it before it builds anything.
    EXPECT_THROW({ ExcelApplication excel; }, EExcelCannotWrite);

    ExcelWorkbook book(1);
    // The writer is called directly here, so it has to report the failure itself, without the
    // check made when the application starts.
    EXPECT_THROW(WriteXlsxFile(book, dir.filePath(QStringLiteral("file/book.xlsx"))),
                 EExcelCannotWrite);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("file/book.xlsx"))));

    // Without the writer's library the failure is told, not a crash.
    const QString writer = XlsxWriterLibrary();
    SetXlsxWriterLibrary(dir.filePath(QStringLiteral("missing.so")));
    EXPECT_THROW(WriteXlsxFile(book, dir.filePath(QStringLiteral("book.xlsx"))), EExcelCannotWrite);
    // The library's path is shared by the whole program, so it is put back for the tests that
    // follow. The check before it is an EXPECT, which does not leave the test when it fails.
    SetXlsxWriterLibrary(writer);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("book.xlsx"))));
}

// Needs no hooks, only a folder, because the function under test is given the folder directly.
TEST(ExcelFiles, UniqueNamesAvoidTakenFilesAndBadCharacters) {
    QTemporaryDir dir;
    const QString first = UniqueWorkbookPath(dir.path(), QStringLiteral("ATP"));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("ATP ")));
    // An empty file is enough to take the name; the same request must then give a different path.
    QFile taken(first);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString second = UniqueWorkbookPath(dir.path(), QStringLiteral("ATP"));
    EXPECT_NE(first, second);
    EXPECT_FALSE(
        QFileInfo(UniqueWorkbookPath(dir.path(), QStringLiteral("a/b"))).fileName().contains(u'/'));
    // A name made only of dots would point to the parent folder, so "Workbook" is used in its
    // place.
    EXPECT_TRUE(QFileInfo(UniqueWorkbookPath(dir.path(), QStringLiteral("..")))
                    .fileName()
                    .startsWith(QStringLiteral("Workbook")));
}

} // namespace
