// The report layer: memo text and its tags, the geometry of blocks and lines on
// the page, and the PDF, HTML, workbook, preview and image outputs.

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/save_dialog.h"
#include "platform/excel/excel.h"
#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "platform/report/report_printer.h"
#include "platform/report/report_render.h"
#include "platform/report/report_sample.h"
#include "platform/ui/message_box.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A file that can't be opened gives an empty array instead of an error, so a missing output shows
// up in the caller's own check of the content, such as the "%PDF" prefix or the page count.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts page objects by searching the raw bytes, without parsing the PDF. This works only while
// the page dictionaries stand uncompressed in the file.
int pdfPageCount(const QByteArray& pdf) {
    // The lookahead keeps "/Type /Pages", the node that groups the pages, out of the count;
    // otherwise a one-page file would count as two.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int count = 0;
    // Latin-1 turns each byte into exactly one character, so binary streams in the file can't
    // upset the decoding.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

// A landscape page as the draw report sets it up: A4, 3 mm above and below.
ReportPage& landscapePage(ReportDocument& report) {
    ReportPage& page = report.AddPage();
    page.Orientation = ReportOrientation::Landscape;
    page.LeftMargin = page.RightMargin = 0;
    page.TopMargin = page.BottomMargin = 3;
    return page;
}

TEST(ReportText, TagsSetTheStyleOfTheTextTheyEncloseOnlyWhenAllowed) {
    TestApplication();
    // Builds an expected run. The default colour is an invalid QColor, so a case that names no
    // colour also checks that the parser set none.
    auto run = [](const char* text, bool bold = false, bool sup = false, QColor color = {}) {
        ReportTextRun r;
        r.Text = QString::fromUtf8(text);
        r.Bold = bold;
        r.Superscript = sup;
        r.Color = color;
        return r;
    };
    // The cases fix what counts as markup. With tags off, "<sup>" is ordinary text, yet a newline
    // still starts a new line. With tags on, an unknown tag such as "<script>" is dropped but its
    // content stays, a lone "<" or "&" is text, and an unknown entity stays as typed. Empty text
    // gives one line without runs, not an empty list.
    struct Case {
        const char* text;
        bool tags;
        QList<ReportTextLine> lines;
    } cases[] = {
        {"6 7<sup>7</sup> 6", true, {{run("6 7"), run("7", false, true), run(" 6")}}},
        {"6 7<sup>7</sup> 6", false, {{run("6 7<sup>7</sup> 6")}}},
        {"<b>A &amp; B</b><br>c", true, {{run("A & B", true)}, {run("c")}}},
        {"<font color=blue>x</font>y",
         true,
         {{run("x", false, false, QColor(Qt::blue)), run("y")}}},
        {"<script>alert(1)</script>", true, {{run("alert(1)")}}},
        {"a < b & c", true, {{run("a < b & c")}}},
        {"one\ntwo", false, {{run("one")}, {run("two")}}},
        {"&#233;t&#xE9; &bogus;", true, {{run("été &bogus;")}}},
        {"", true, {{}}},
    };
    for (const Case& c : cases) {
        ReportMemo memo;
        memo.Text = QString::fromUtf8(c.text);
        memo.AllowHTMLTags = c.tags;
        EXPECT_EQ(ReportTextLines(memo), c.lines) << c.text;
    }
    // The plain text joins the runs of nested tags and keeps both double spaces, which an HTML
    // renderer would fold into one.
    ReportMemo credit;
    credit.AllowHTMLTags = true;
    credit.Text = QStringLiteral("<b>Made by  <font color=blue><u>x.org</u></font>  (c)</b>");
    EXPECT_EQ(ReportPlainText(credit), QStringLiteral("Made by  x.org  (c)"));
}

TEST(ReportRender, FramedMemosShareTheirEdgesAndTextSitsInsideTheGap) {
    TestApplication();
    ReportDocument report;
    ReportPage& page = landscapePage(report);
    // The second block starts at 34 + 17 = 51, exactly where the first one ends, so the two have
    // one edge in common.
    for (int side = 0; side < 2; ++side) {
        ReportMemo& name = page.AddMemo(28, 34 + 17 * side, 160, 17, side ? "Lower" : "Upper");
        name.Frame.Sides = ReportFrame::All;
        name.WordWrap = false;
    }
    RecordingCanvas canvas;
    PaintReportPage(page, canvas);
    const QList<CanvasCall> frames = canvas.calls(CanvasCall::Frame);
    // An ASSERT stops the test here, so that the indexing below can't run past a list that is too
    // short. The other size checks in these tests serve the same purpose.
    ASSERT_EQ(frames.size(), 2);
    // The frame lines run from 28 to 188 and the lower block's top line is the
    // upper block's bottom line.
    EXPECT_EQ(frames[0].rect, QRect(QPoint(28, 34), QPoint(188, 51)));
    // QRect built from two points includes both corners. The expected frame is therefore 161 by 18
    // for a memo of 160 by 17, and y = 51 belongs to both blocks.
    EXPECT_EQ(frames[1].rect, QRect(QPoint(28, 51), QPoint(188, 68)));
    ASSERT_NE(canvas.findText("Upper"), nullptr);
    // Text starts 2 to the right of the memo's left edge and 1 below its top: 28 + 2 and 34 + 1
    // here, 51 + 1 for the lower block.
    EXPECT_EQ(canvas.findText("Upper")->from, QPoint(30, 35));
    EXPECT_EQ(canvas.findText("Lower")->from, QPoint(30, 52));
}

TEST(ReportRender, TextFollowsTheMemosAlignment) {
    TestApplication();
    struct Case {
        // The horizontal positions follow from a width of 200 with a gap of 2 on either side.
        // Right gives 300 - 2 - 28 = 270. Centre shares out the 196 - 28 = 168 left over, so the
        // text starts at 102 + 84 = 186.
        ReportHAlign h;
        ReportVAlign v;
        int x; // "abcd" is 28 wide on the recording canvas
        // When both flags are false the memo is centred vertically.
        bool top, bottom;
    } cases[] = {
        {ReportHAlign::Left, ReportVAlign::Top, 100 + 2, true, false},
        {ReportHAlign::Right, ReportVAlign::Top, 100 + 200 - 2 - 28, true, false},
        {ReportHAlign::Center, ReportVAlign::Center, 100 + 2 + (196 - 28) / 2, false, false},
        {ReportHAlign::Left, ReportVAlign::Bottom, 100 + 2, false, true},
    };
    for (const Case& c : cases) {
        ReportMemo memo;
        memo.Text = QStringLiteral("abcd");
        memo.HAlign = c.h;
        memo.VAlign = c.v;
        RecordingCanvas canvas;
        const QRect rect(100, 50, 200, 60);
        PaintReportMemo(memo, rect, canvas);
        ASSERT_EQ(canvas.texts().size(), 1);
        const QPoint at = canvas.texts()[0].from;
        EXPECT_EQ(at.x(), c.x) << int(c.h);
        // Only the top position is exact, 50 + 1. The other two depend on the height of a line, so
        // they are checked as ranges: bottom must lie below 71, centre strictly between 51 and 80.
        if (c.top)
            EXPECT_EQ(at.y(), 51);
        else if (c.bottom)
            EXPECT_GT(at.y(), 51 + 20);
        else
            EXPECT_TRUE(at.y() > 51 && at.y() < 51 + 29) << at.y();
    }
}

TEST(ReportRender, FillPartialFramesAndStyledRunsDrawWhereTheyBelong) {
    TestApplication();
    ReportMemo memo;
    memo.Text = QStringLiteral("6 7<sup>7</sup> 6");
    memo.AllowHTMLTags = true;
    memo.WordWrap = false;
    memo.Font.Name = QStringLiteral("Courier New");
    memo.Font.Size = 9;
    memo.Fill = QColor(Qt::yellow);
    memo.Frame.Sides = ReportFrame::Left | ReportFrame::Bottom;
    memo.Frame.Color = Qt::red;
    RecordingCanvas canvas;
    PaintReportMemo(memo, QRect(189, 35, 113, 17), canvas);

    // The fill covers the memo's own 113 by 17 and isn't widened by the extra unit that the frame
    // lines take at the right and bottom.
    const QList<CanvasCall> fills = canvas.calls(CanvasCall::Fill);
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0].rect, QRect(189, 35, 113, 17));
    EXPECT_EQ(fills[0].fill, QColor(Qt::yellow));

    const QList<CanvasCall> texts = canvas.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, QStringLiteral("6 7"));
    EXPECT_EQ(texts[1].text, QStringLiteral("7"));
    EXPECT_EQ(texts[2].text, QStringLiteral(" 6"));
    // Each character is 7 wide on the recording canvas, the raised one included. "6 7" takes 21,
    // so the raised 7 starts at 212 and the last run at 219, although the raised run's font is
    // smaller.
    EXPECT_EQ(texts[1].from.x(), 191 + 3 * 7);
    EXPECT_EQ(texts[2].from.x(), 191 + 4 * 7);
    EXPECT_LT(texts[1].font.pointSizeF(), texts[0].font.pointSizeF());
    EXPECT_EQ(texts[0].font.family(), QStringLiteral("Courier New"));

    // With only some sides framed, the sides arrive as separate lines and not as one Frame call.
    // The end point isn't drawn, so y runs from 35 to 53 to cover 35 to 52, and x from 189 to 303
    // to cover 189 to 302.
    const QList<CanvasCall> lines = canvas.calls(CanvasCall::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].from, QPoint(189, 35)); // left side, both corners covered
    EXPECT_EQ(lines[0].to, QPoint(189, 53));
    EXPECT_EQ(lines[1].from, QPoint(189, 52)); // bottom side
    EXPECT_EQ(lines[1].to, QPoint(303, 52));
    EXPECT_EQ(lines[1].pen, QColor(Qt::red));
}

TEST(ReportRender, WordWrapKeepsLinesInsideTheMemo) {
    TestApplication();
    ReportMemo memo;
    // WordWrap isn't set here, so the first half of the test also holds the default to wrapping.
    memo.Text = QStringLiteral("aaaa bbbb cccc");
    // Nine characters of 7 make 63, exactly the room between the gaps. The whole text has 14
    // characters and needs 98, so it must break before "cccc", and the space at the break belongs
    // to neither line.
    memo.Width = 2 * ReportMemoGapX + 9 * 7; // room for "aaaa bbbb" only
    memo.Height = 100;
    RecordingCanvas canvas;
    PaintReportMemo(memo, memo.Bounds(), canvas);
    ASSERT_EQ(canvas.texts().size(), 2);
    EXPECT_EQ(canvas.texts()[0].text, QStringLiteral("aaaa bbbb"));
    EXPECT_EQ(canvas.texts()[1].text, QStringLiteral("cccc"));
    EXPECT_EQ(canvas.texts()[1].from.x(), canvas.texts()[0].from.x());
    EXPECT_GT(canvas.texts()[1].from.y(), canvas.texts()[0].from.y());

    // Unwrapped, the line is cut with an ellipsis at the memo's inner edge.
    memo.WordWrap = false;
    // The canvas keeps adding to its record. Without clearing it, the two wrapped lines would
    // still be there and the count below would be wrong.
    canvas.clear();
    PaintReportMemo(memo, memo.Bounds(), canvas);
    ASSERT_EQ(canvas.texts().size(), 1);
    // The ellipsis takes one of the nine places, so eight characters of the text remain: 8 * 7 + 7
    // = 63.
    EXPECT_EQ(canvas.texts()[0].text, QStringLiteral("aaaa bbb") + QChar(0x2026));
    // This line is exactly as wide as the room, 63. It guards the boundary: a line is cut only
    // when it is wider, not when it is equal.
    memo.Text = QStringLiteral("aaaa bbbb");
    canvas.clear();
    PaintReportMemo(memo, memo.Bounds(), canvas);
    EXPECT_EQ(canvas.texts()[0].text, memo.Text) << "a line that fits stays whole";
}

TEST(ReportRender, LinesCoverBothEndsAndBandsStandAtThePageEdges) {
    TestApplication();
    ReportDocument report;
    ReportPage& page = landscapePage(report);
    page.PageHeader().Height = 24;
    ReportMemo& caption = page.PageHeader().AddMemo();
    // The caption gets no size of its own. ClientAlign stretches it over the band, so its frame
    // below measures the page's full width of 1122 and the header's height of 24, plus one each
    // way.
    caption.ClientAlign = true;
    caption.Frame.Sides = ReportFrame::All;
    page.PageFooter().Height = 24;
    ReportMemo& label = page.PageFooter().AddMemo();
    label.Left = 10;
    label.Width = 50;
    label.Height = 20;
    label.Frame.Sides = ReportFrame::All;
    // The last two arguments are an extent, not an end point: 189 + 106 = 295 is the last unit
    // covered, and that is where the vertical line starts, so the two meet in a corner.
    page.AddLine(189, 51, 106, 0).Color = Qt::blue;
    page.AddLine(295, 51, 0, 44).Color = Qt::blue;

    // The height is that of the paper without the margins, 210 - 3 - 3 = 204 mm. One millimetre is
    // about 3.78 units.
    EXPECT_EQ(page.PrintableSize(), QSize(1122, 771)); // 297 x 204 mm
    RecordingCanvas canvas;
    PaintReportPage(page, canvas);
    const QList<CanvasCall> frames = canvas.calls(CanvasCall::Frame);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].rect, QRect(0, 0, 1123, 25));
    // The footer stands against the bottom of the printable area, so its memo starts at 771 - 24 =
    // 747, however little the page holds.
    EXPECT_EQ(frames[1].rect, QRect(10, 771 - 24, 51, 21));
    const QList<CanvasCall> lines = canvas.calls(CanvasCall::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].from, QPoint(189, 51));
    EXPECT_EQ(lines[0].to, QPoint(296, 51)); // the canvas leaves out its end point
    EXPECT_EQ(lines[1].from, QPoint(295, 51));
    EXPECT_EQ(lines[1].to, QPoint(295, 96));
    EXPECT_EQ(lines[1].pen, QColor(Qt::blue));

    ReportPage portrait;
    EXPECT_EQ(portrait.PrintableSize(), QSize(793, 1122)); // 210 x 297 mm, no margins
}

TEST(ReportOutput, PdfHoldsOnePagePerReportPage) {
    TestApplication();
    QTemporaryDir dir;
    for (int pages : {1, 2, 4}) {
        ReportDocument report;
        for (int i = 0; i < pages; ++i)
            landscapePage(report).AddMemo(28, 34, 160, 17, QStringLiteral("Page %1").arg(i + 1));
        const QString path = dir.filePath(QStringLiteral("r%1.pdf").arg(pages));
        WriteReportPdf(report, path);
        const QByteArray pdf = readAll(path);
        EXPECT_TRUE(pdf.startsWith("%PDF")) << pages;
        EXPECT_EQ(pdfPageCount(pdf), pages);
        // A4 landscape in points.
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841") || pdf.contains("/MediaBox [0 0 842"));
    }
    // The printer's path, with a portrait page after a landscape one.
    ReportDocument mixed;
    // Two orientations in one job check that each page gets its own layout. If the first page's
    // layout were kept, no portrait media box, 595 points wide, would be in the file.
    landscapePage(mixed).AddMemo(28, 34, 160, 17, QStringLiteral("Wide"));
    mixed.AddPage().AddMemo(28, 34, 160, 17, QStringLiteral("Tall"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    PrintReportPages(mixed, printer);
    const QByteArray printed = readAll(dir.filePath(QStringLiteral("printed.pdf")));
    EXPECT_EQ(pdfPageCount(printed), 2);
    EXPECT_TRUE(printed.contains("/MediaBox [0 0 595"));

    ReportDocument empty;
    // A report without pages is refused with an exception rather than written as an empty file.
    EXPECT_THROW(WriteReportPdf(empty, dir.filePath(QStringLiteral("e.pdf"))), EReportError);
    ReportDocument one;
    // The report needs a page here; without one the exception would come from the empty report and
    // say nothing about the missing folder.
    landscapePage(one);
    EXPECT_THROW(WriteReportPdf(one, dir.filePath(QStringLiteral("missing/x.pdf"))), EReportError);
}

TEST(ReportOutput, HtmlHoldsEveryMemoTextEscapedAndOnlyOurOwnTags) {
    ReportDocument report;
    BuildSampleReport(report);
    ReportPage& page = report.Page(1);
    page.AddMemo(28, 500, 300, 17, QStringLiteral("Fish & Chips <Ltd> \"quoted\""));
    ReportMemo& tagged =
        page.AddMemo(28, 520, 300, 17, QStringLiteral("6<sup>8 </sup> <script>alert(1)</script>"));
    // The tag flag belongs to the single memo. The one added just before leaves it unset, so its
    // "<Ltd>" must come out as visible text.
    tagged.AllowHTMLTags = true;

    const QString html = ReportHtml(report);
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 2);
    // Every memo's text, a tagged memo's run by run.
    auto check = [&](const ReportMemo& memo) {
        // The expected runs come from ReportTextLines, the parser tested above, and are looked up
        // one at a time because the page puts tags between them.
        for (const ReportTextLine& line : ReportTextLines(memo)) {
            for (const ReportTextRun& run : line) {
                EXPECT_TRUE(html.contains(run.Text.toHtmlEscaped())) << run.Text.toStdString();
            }
        }
    };
    for (int i = 0; i < report.PageCount(); ++i) {
        const ReportPage& p = report.Page(i);
        for (const ReportMemo& memo : p.Memos())
            check(memo);
        // Header and footer keep their memos apart from those of the page body, so each band needs
        // its own pass.
        for (const ReportMemo& memo : p.Header()->Memos)
            check(memo);
        for (const ReportMemo& memo : p.Footer()->Memos)
            check(memo);
    }
    EXPECT_TRUE(html.contains(QStringLiteral("Fish &amp; Chips &lt;Ltd&gt; &quot;quoted&quot;")));
    // The allowed tag stays a tag, while "<script>" loses its brackets and name and leaves only
    // harmless text behind.
    EXPECT_TRUE(html.contains(QStringLiteral("6<sup>8 </sup> alert(1)")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    // A block: placed absolutely, framed, at its place on the paper (top margin 3 mm).
    EXPECT_TRUE(html.contains(QStringLiteral("left:28px;top:%1px;width:161px;height:18px;")
                                  .arg(34 + qRound(3 * ReportUnitsPerMm))));
    // A frame becomes a CSS border on each side. The expected 161 by 18 above is a memo of 160 by
    // 17 with its far edges included, and its top is 34 plus the rounded margin of 11, thus 45.
    EXPECT_TRUE(html.contains(QStringLiteral("border-left:1px solid #000000")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.html"));
    WriteReportHtml(report, path);
    EXPECT_EQ(QString::fromUtf8(readAll(path)), html);
}

TEST(ReportOutput, WorkbookHoldsTheMemosInTheirCells) {
    ReportDocument report;
    for (int p = 0; p < 2; ++p) {
        ReportPage& page = landscapePage(report);
        page.PageHeader().Height = 24;
        ReportMemo& caption = page.PageHeader().AddMemo();
        caption.ClientAlign = true;
        caption.Text = QStringLiteral("Caption");
        caption.Font.Bold = true;
        caption.HAlign = ReportHAlign::Center;
        for (int side = 0; side < 2; ++side) {
            ReportMemo& name = page.AddMemo(28, 34 + 17 * side, 160, 17,
                                            QStringLiteral("Name %1.%2").arg(p + 1).arg(side + 1));
            name.Frame.Sides = ReportFrame::All;
            // This memo starts one unit to the right of the name's end and one below its top. The
            // sheet must treat 188 and 189, or 34 and 35, as one grid line; otherwise a sliver of
            // a column or row would shift every cell after it.
            ReportMemo& score = page.AddMemo(189, 35 + 17 * side, 113, 17,
                                             QStringLiteral("6<sup>%1</sup>").arg(side + 7));
            score.AllowHTMLTags = true;
        }
        page.AddMemo(303, 51, 90, 17, QStringLiteral("1"));
        page.AddLine(189, 51, 106, 0);
    }
    ExcelWorkbook book(1);
    ExcelWorksheet& sheet = book.ActiveSheet();
    // Rows and columns count from 1. The first page takes rows 1 to 5, the last being the empty
    // rest below the blocks, so the second page's caption lands in row 6.
    FillReportWorksheet(report, sheet);

    // Columns: 0 | 28 | 188/189 | 302/303 | 393 | 1122; rows of a page: 0 | 24 | 34/35 |
    // 51/52 | 68/69, then the next page 771 below.
    struct Cell {
        int row, column;
        const char* text;
    } cells[] = {
        {1, 1, "Caption"}, {3, 2, "Name 1.1"}, {3, 3, "6⁷"},       {4, 2, "Name 1.2"}, {4, 3, "6⁸"},
        {4, 4, "1"},       {6, 1, "Caption"},  {8, 2, "Name 2.1"}, {9, 2, "Name 2.2"}, {9, 3, "6⁸"},
    }; // a raised figure stays raised, never glued to the games
    for (const Cell& c : cells)
        EXPECT_EQ(sheet.Value(c.row, c.column).toString(), QString::fromUtf8(c.text))
            << c.row << "," << c.column;
    // Each page yields six cells: the caption, two names, two scores and the "1". The caption
    // counts once although it spans every column, and the drawn line adds no cell.
    EXPECT_EQ(sheet.CellMap().size(), 2u * 6u);
    const ExcelFormat name = sheet.EffectiveFormat(3, 2);
    ASSERT_TRUE(name.Borders[0].has_value());
    EXPECT_EQ(name.Borders[0]->LineStyle, xlContinuous);
    // Comparing with a filled optional makes a format that was never set fail too, instead of
    // passing for some default.
    EXPECT_EQ(sheet.EffectiveFormat(1, 1).Bold, std::optional<bool>(true));
    EXPECT_EQ(sheet.EffectiveFormat(1, 1).HorizontalAlignment, std::optional<int>(xlCenter));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    WriteReportWorkbook(report, path);
    // An xlsx file is a zip archive whose cell texts are gathered in sharedStrings.xml. The test
    // needs the unzip program on the machine; if it can't be started, the wait returns false and
    // the test stops.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains(QStringLiteral("Name 2.2")));
}

TEST(ReportOutput, ExportWritesTheFileThenOpensItAndReportsAFailure) {
    TestApplication();
    QStringList opened;
    // Recording the address in place of opening it keeps the test from starting a viewer.
    // Returning true reports that the file was opened.
    SetDesktopOpener([&](const QUrl& url) {
        opened.append(url.toLocalFile());
        return true;
    });
    QStringList shown;
    // The handler answers at once, so a failing export can't leave the test waiting at a modal
    // box. Caption and text are joined by a colon, which the "Export:" check below relies on.
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString& caption,
                             QMessageBox::Icon, QMessageBox::StandardButtons) {
        shown.append(caption + u':' + text);
        return QMessageBox::Ok;
    });
    ReportDocument report;
    BuildSampleReport(report);
    QTemporaryDir dir;
    const struct {
        ReportExportFormat format;
        const char* name;
    } formats[] = {{ReportExportFormat::Pdf, "r.pdf"},
                   {ReportExportFormat::Html, "r.html"},
                   {ReportExportFormat::Workbook, "r.xlsx"}};
    for (const auto& f : formats) {
        const QString path = dir.filePath(QString::fromUtf8(f.name));
        EXPECT_TRUE(ExportReport(nullptr, report, f.format, path, QStringLiteral("Export")));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(opened.last(), path);
    }
    EXPECT_TRUE(shown.isEmpty());
    const QString blocked = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
    EXPECT_FALSE(
        ExportReport(nullptr, report, ReportExportFormat::Pdf, blocked, QStringLiteral("Export")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Export:")));
    // The count is still that of the three good exports: a failed one must not try to open its
    // file.
    EXPECT_EQ(opened.size(), 3);
    // Both handlers refer to local variables of this test, so they have to be removed before those
    // go out of scope.
    SetDesktopOpener({});
    SetMessageBoxHandler({});
}

TEST(ReportOutput, PreviewShowsEveryPage) {
    TestApplication();
    SetReportPrintLibrary(QStringLiteral(VANTERO_PRINT_LIBRARY));
    ReportDocument report;
    BuildSampleReport(report);
    // The value -1 tells a preview that never appeared from one that has no pages.
    int previewPages = -1;
    // PreviewReport doesn't return until its dialog closes, so the check is queued beforehand and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
                previewPages = preview->pageCount();
            // The dialog is closed even when no preview widget was found; otherwise the test would
            // hang instead of failing on the page count.
            dialog->reject();
        }
    });
    PreviewReport(nullptr, report);
    EXPECT_EQ(previewPages, 2);

    // The print dialog cancelled prints nothing.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("ReportPrintDialog") && w->isVisible()) {
                shown = true;
                qobject_cast<QDialog*>(w)->reject();
            }
        }
    });
    // The result alone would also be false if no dialog had come up, so the flag set by the timer
    // proves that the cancelling took place.
    EXPECT_FALSE(PrintReport(nullptr, report));
    EXPECT_TRUE(shown);

    // Without the printing library both tell why instead of failing silently.
    QTemporaryDir dir;
    SetReportPrintLibrary(dir.filePath(QStringLiteral("missing.so")));
    EXPECT_THROW(PreviewReport(nullptr, report), EReportError);
    EXPECT_THROW(PrintReport(nullptr, report), EReportError);
    // Takes the missing path out again, so that it doesn't remain set for tests that run later in
    // the same process.
    SetReportPrintLibrary({});
}

TEST(ReportOutput, PageImagesHaveThePapersSize) {
    TestApplication();
    ReportDocument report;
    BuildSampleReport(report);
    report.AddPage(); // portrait
    QTemporaryDir dir;
    const QStringList files = SaveReportPageImages(report, dir.path(), QStringLiteral("r"));
    ASSERT_EQ(files.size(), 3);
    // The picture shows the whole paper with its margins, unlike PrintableSize, so memo positions
    // move down by the top margin.
    EXPECT_EQ(QImage(files[0]).size(), QSize(1123, 794));
    EXPECT_EQ(QImage(files[2]).size(), QSize(794, 1123));
    // The pixel read below lies at y = 11 + 40 = 51. The block runs from 45 to 62 in the picture,
    // so this is a point on its left edge, clear of the corners.
    const QImage page = QImage(files[0]);
    // The first block's frame line is black at (28, top margin + 34).
    EXPECT_EQ(page.pixelColor(28, qRound(3 * ReportUnitsPerMm) + 40), QColor(Qt::black));
    // The second argument is a scale: 2 * 1123 by 2 * 794.
    EXPECT_EQ(ReportPageImage(report.Page(0), 2).size(), QSize(2246, 1588));
    EXPECT_EQ(SaveSampleReportScreens(dir.filePath(QStringLiteral("screens"))).size(), 2);
}

TEST(SaveDialog, FiltersAndExtensionsFollowTheCommandsFileType) {
    // The filter is a list of pairs, caption then patterns, split by "|". A caption that already
    // names its pattern isn't given it a second time.
    EXPECT_EQ(SaveDialogNameFilters(QStringLiteral("Adobe Acrobat files (*.pdf)|*.pdf")),
              QStringList{QStringLiteral("Adobe Acrobat files (*.pdf)")});
    // Semicolons between patterns become spaces, the form Qt expects, and the patterns are added
    // to captions that lack them.
    EXPECT_EQ(SaveDialogNameFilters(QStringLiteral("Web Page|*.html;*.htm|All|*")),
              (QStringList{QStringLiteral("Web Page (*.html *.htm)"), QStringLiteral("All (*)")}));
    // The extension is added only to a path that has none. One typed by the user stays, even if it
    // differs from the command's type, and an empty default adds nothing.
    const struct {
        const char* path;
        const char* ext;
        const char* result;
    } cases[] = {
        {"/tmp/Alpha-Beta Open", "pdf", "/tmp/Alpha-Beta Open.pdf"},
        {"/tmp/draw.PDF", "pdf", "/tmp/draw.PDF"},
        {"/tmp/draw.txt", "html", "/tmp/draw.txt"},
        {"/tmp/draw", "", "/tmp/draw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.result));

    QString proposed;
    // The chooser replaces the dialog and returns a path without an extension, which shows that
    // Execute itself completes the name after the choice: "/tmp/chosen" becomes
    // "/tmp/chosen.html".
    SetSaveFileChooser([&](QWidget*, const SaveFileDialog& dialog) {
        proposed = dialog.FileName;
        return QStringLiteral("/tmp/chosen");
    });
    SaveFileDialog dialog;
    dialog.FileName = QStringLiteral("Alpha-Beta Open");
    dialog.DefaultExt = QStringLiteral("html");
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(proposed, QStringLiteral("Alpha-Beta Open"));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/chosen.html"));
    // An empty path stands for a cancelled dialog, and Execute must then return false.
    SetSaveFileChooser([](QWidget*, const SaveFileDialog&) { return QString(); });
    EXPECT_FALSE(dialog.Execute(nullptr));
    // The next test waits for the real dialog, which wouldn't appear while a chooser is still set.
    SetSaveFileChooser({});
}

TEST(SaveDialog, TheDialogProposesTheNameAndTheFileType) {
    TestApplication();
    QTemporaryDir dir;
    QString shownName;
    QStringList shownFilters;
    // Queued before Execute, which blocks until the dialog closes. The timer reads what the dialog
    // proposes and then accepts it unchanged.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || dialog->objectName() != QStringLiteral("SaveDialog"))
                continue;
            shownFilters = dialog->nameFilters();
            if (!dialog->selectedFiles().isEmpty())
                shownName = QFileInfo(dialog->selectedFiles().constFirst()).fileName();
            // accept is a protected member of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    SaveFileDialog dialog;
    dialog.InitialDir = dir.path();
    dialog.FileName = QStringLiteral("Alpha-Beta Open");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("Adobe Acrobat files (*.pdf)|*.pdf");
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(shownName, QStringLiteral("Alpha-Beta Open.pdf")); // the type's extension added
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Adobe Acrobat files (*.pdf)")});
    // After acceptance FileName no longer holds the bare proposal but the full path, with the
    // initial folder in front and the extension at the end.
    EXPECT_EQ(dialog.FileName, QDir(dir.path()).filePath(QStringLiteral("Alpha-Beta Open.pdf")));
}

} // namespace
