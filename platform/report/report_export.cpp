/*
 * Turns a built report into HTML text or worksheet cells and writes the chosen format to a file.
 * Both forms start from one flat list of memos whose rectangles count from the printable area's
 * corner; HTML then moves them by the page's margins, the sheet by the heights of the pages
 * before. A failed write travels as EReportError up to ExportReport, which turns it into a message
 * box and a false result.
 */
#include "platform/report/report_export.h"

#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/settings/file_for_writing.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// A memo and the rectangle it takes on its page.
struct PlacedMemo {
    // Points into the report, so it holds only while the report lives and keeps this memo.
    const ReportMemo* memo;
    QRect rect;
};

// The memos of a page in drawing order: header band, page, footer band.
std::vector<PlacedMemo> placedMemos(const ReportPage& page) {
    // The order counts for both users: in HTML a later block covers an earlier one, and in the
    // sheet the earlier memo chooses its cell first.
    std::vector<PlacedMemo> placed;
    if (const ReportBand* header = page.Header())
        for (const ReportMemo& memo : header->Memos)
            placed.push_back({&memo, page.BandMemoRect(memo, page.HeaderRect())});
    for (const ReportMemo& memo : page.Memos())
        placed.push_back({&memo, memo.Bounds()});
    if (const ReportBand* footer = page.Footer())
        for (const ReportMemo& memo : footer->Memos)
            placed.push_back({&memo, page.BandMemoRect(memo, page.FooterRect())});
    return placed;
}

QString cssColor(const QColor& color) {
    return color.name(QColor::HexRgb);
}

// A font face as a CSS family name: letters, digits, blanks and hyphens only.
QString cssFamily(const QString& name) {
    QString family = name;
    // Without quotes, semicolons and percent signs the name cannot end the quoted family or the
    // style attribute, nor act as a place marker in the arg calls that follow.
    family.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9 \\-]")));
    return family.isEmpty() ? QStringLiteral("sans-serif")
                            : QStringLiteral("'%1',sans-serif").arg(family);
}

QString htmlRun(const ReportTextRun& run) {
    // The text is escaped before any tag goes round it, so only the tags added below work as
    // markup.
    QString html = run.Text.toHtmlEscaped();
    if (run.Color.isValid())
        html = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(cssColor(run.Color), html);
    if (run.Superscript)
        html = QStringLiteral("<sup>") + html + QStringLiteral("</sup>");
    if (run.Subscript)
        html = QStringLiteral("<sub>") + html + QStringLiteral("</sub>");
    if (run.Underline)
        html = QStringLiteral("<u>") + html + QStringLiteral("</u>");
    if (run.Italic)
        html = QStringLiteral("<i>") + html + QStringLiteral("</i>");
    if (run.Bold)
        html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
    return html;
}

QString htmlMemo(const ReportMemo& memo, const QRect& rect) {
    // A right or bottom frame side stands one unit past the rectangle, as paintFrame draws it, and
    // border-box sizing counts borders within the width. A memo at left 10, 100 wide, with a right
    // side becomes 101 px wide, its border at 110.
    QString style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                        .arg(rect.left())
                        .arg(rect.top())
                        .arg(rect.width() + (memo.Frame.Sides & ReportFrame::Right ? 1 : 0))
                        .arg(rect.height() + (memo.Frame.Sides & ReportFrame::Bottom ? 1 : 0));
    style += QStringLiteral("font-family:%1;font-size:%2pt;color:%3;")
                 .arg(cssFamily(memo.Font.Name))
                 .arg(memo.Font.Size)
                 .arg(cssColor(memo.Font.Color));
    if (memo.Font.Bold)
        style += QStringLiteral("font-weight:bold;");
    if (memo.Font.Italic)
        style += QStringLiteral("font-style:italic;");
    if (memo.Font.Underline)
        style += QStringLiteral("text-decoration:underline;");
    if (memo.Fill.isValid() && memo.Fill.alpha() > 0)
        style += QStringLiteral("background:%1;").arg(cssColor(memo.Fill));
    const QString border = QStringLiteral("1px solid ") + cssColor(memo.Frame.Color);
    const std::pair<int, const char*> sides[] = {{ReportFrame::Left, "left"},
                                                 {ReportFrame::Top, "top"},
                                                 {ReportFrame::Right, "right"},
                                                 {ReportFrame::Bottom, "bottom"}};
    for (const auto& [side, name] : sides)
        if (memo.Frame.Sides & side)
            style += QStringLiteral("border-%1:%2;").arg(QLatin1String(name), border);
    // The block is a flex container, so align-items places its one span vertically; text-align
    // then works inside that span, which fills the width.
    style += QStringLiteral("align-items:%1;")
                 .arg(memo.VAlign == ReportVAlign::Top      ? QStringLiteral("flex-start")
                      : memo.VAlign == ReportVAlign::Bottom ? QStringLiteral("flex-end")
                                                            : QStringLiteral("center"));
    style += QStringLiteral("text-align:%1;white-space:%2")
                 .arg(memo.HAlign == ReportHAlign::Left    ? QStringLiteral("left")
                      : memo.HAlign == ReportHAlign::Right ? QStringLiteral("right")
                                                           : QStringLiteral("center"),
                      memo.WordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
    QStringList lines;
    for (const ReportTextLine& line : ReportTextLines(memo)) {
        QString html;
        for (const ReportTextRun& run : line)
            html += htmlRun(run);
        lines.append(html);
    }
    return QStringLiteral("<div class=\"m\" style=\"%1\"><span>%2</span></div>\n")
        .arg(style, lines.join(QStringLiteral("<br>")));
}

QString htmlLine(const ReportLine& line, const QPoint& origin) {
    const int x1 = origin.x() + line.Left, y1 = origin.y() + line.Top;
    const int x2 = x1 + line.Width, y2 = y1 + line.Height;
    const QString color = cssColor(line.Color);
    // A straight line is a filled block one pixel thick that covers its end point: Width 50 and
    // Height 0 give 51 by 1. Starting from the smaller coordinate allows a negative Width or
    // Height.
    if (line.Width == 0 || line.Height == 0)
        return QStringLiteral("<div class=\"l\" style=\"left:%1px;top:%2px;width:%3px;"
                              "height:%4px;background:%5\"></div>\n")
            .arg(std::min(x1, x2))
            .arg(std::min(y1, y2))
            .arg(std::abs(line.Width) + 1)
            .arg(std::abs(line.Height) + 1)
            .arg(color);
    // The drawing area runs from the page's corner to the line's far end, so the line keeps its
    // page coordinates; the extra pixel leaves room for the end.
    return QStringLiteral("<svg class=\"l\" style=\"left:0;top:0\" width=\"%1\" height=\"%2\">"
                          "<line x1=\"%3\" y1=\"%4\" x2=\"%5\" y2=\"%6\" stroke=\"%7\"/></svg>\n")
        .arg(std::max(x1, x2) + 1)
        .arg(std::max(y1, y2) + 1)
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .arg(color);
}

void writeFile(const QString& path, const QByteArray& data) {
    const QString problem = WriteWholeFile(path, data, WritePlace::PersonsFile);
    if (!problem.isEmpty())
        throw EReportError(path + u' ' + problem);
}

// Sorted edges with the ones closer than ReportCellSnap to the edge before them
// left out.
std::vector<int> snappedEdges(const std::set<int>& edges) {
    // The set gives the edges in rising order, and each is measured from the last one kept, not
    // from its direct neighbour: with a snap of 4, edges 0, 3 and 6 keep 0 and 6.
    std::vector<int> kept;
    for (int edge : edges)
        if (kept.empty() || edge - kept.back() >= ReportCellSnap)
            kept.push_back(edge);
    return kept;
}

// The index of the kept edge that an edge snaps to.
int edgeIndex(const std::vector<int>& kept, int edge) {
    // Takes the last kept edge that is not above the given one: with 0 and 6 kept, a dropped 3
    // gives index 0.
    const auto after = std::upper_bound(kept.begin(), kept.end(), edge);
    return after == kept.begin() ? 0 : int(after - kept.begin()) - 1;
}

int tcolor(const QColor& color) {
    return TColorFromRgb(color.red(), color.green(), color.blue());
}

} // namespace

QString ReportHtml(const ReportDocument& report) {
    // The padding is the gap a drawn memo leaves round its text. Relative positioning of the page
    // makes the memos' and lines' coordinates count from that page's own corner.
    QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html>\n<head>\n<meta "
            "charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
            "body{background:#e0e0e0;margin:0;padding:8px}\n"
            ".page{position:relative;background:#ffffff;margin:0 auto 8px auto;overflow:hidden}\n"
            ".m{position:absolute;box-sizing:border-box;display:flex;overflow:hidden;"
            "padding:%2px %3px;line-height:1.15}\n"
            ".m>span{display:block;width:100%}\n"
            "sup,sub{line-height:0}\n"
            ".l{position:absolute}\n"
            "</style>\n</head>\n<body>\n")
            .arg(report.Title.toHtmlEscaped())
            .arg(ReportMemoGapY)
            .arg(ReportMemoGapX);
    for (int i = 0; i < report.PageCount(); ++i) {
        const ReportPage& page = report.Page(i);
        const QSizeF paper = page.PaperSizeUnits();
        // Rounded up so that the paper loses no part of a unit: upright A4, 793.7 by 1122.5 units,
        // becomes 794 by 1123 px.
        html += QStringLiteral("<div class=\"page\" style=\"width:%1px;height:%2px\">\n")
                    .arg(int(std::ceil(paper.width())))
                    .arg(int(std::ceil(paper.height())));
        const QPoint origin(qRound(page.LeftMargin * ReportUnitsPerMm),
                            qRound(page.TopMargin * ReportUnitsPerMm));
        for (const PlacedMemo& placed : placedMemos(page))
            html += htmlMemo(*placed.memo, placed.rect.translated(origin));
        for (const ReportLine& line : page.Lines())
            html += htmlLine(line, origin);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

void WriteReportHtml(const ReportDocument& report, const QString& path) {
    writeFile(path, ReportHtml(report).toUtf8());
}

namespace {

// A cell holds plain text: raised and lowered figures keep their place as the
// superscript and subscript digits, so "7<sup>7</sup>" reads 7 with a raised
// 7, never 77.
QString worksheetText(const ReportMemo& memo) {
    static const char16_t raised[] =
        u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    static const char16_t lowered[] =
        u"\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089";
    QStringList lines;
    for (const ReportTextLine& line : ReportTextLines(memo)) {
        QString text;
        for (const ReportTextRun& run : line) {
            if (!run.Superscript && !run.Subscript) {
                text += run.Text;
                continue;
            }
            for (const QChar c : run.Text) {
                // digitValue is -1 for a character that is no digit, which then stays as it is: a
                // raised n reads n.
                const int digit = c.digitValue();
                text += digit >= 0 && digit <= 9
                            ? QChar((run.Superscript ? raised : lowered)[digit])
                            : c;
            }
        }
        lines.append(text);
    }
    return lines.join(u'\n');
}

} // namespace

// Stacks the memos of all pages in one list, takes the column and row edges from it, and only then
// writes cells: any memo's edge can split another's block, so the grid must be complete first.
void FillReportWorksheet(const ReportDocument& report, ExcelWorksheet& sheet) {
    std::vector<PlacedMemo> memos;
    int pageTop = 0;
    for (int i = 0; i < report.PageCount(); ++i) {
        const ReportPage& page = report.Page(i);
        for (PlacedMemo placed : placedMemos(page)) {
            placed.rect.translate(0, pageTop);
            memos.push_back(placed);
        }
        // The next page starts where this printable area ends, without margins: after a height of
        // 1000, a memo at Top 20 stands at 1020.
        pageTop += page.PrintableSize().height();
    }
    std::set<int> xs, ys;
    for (const PlacedMemo& placed : memos) {
        // Left plus width, because QRect::right is one less: a memo from 0 to 100 and a neighbour
        // starting at 100 then share one edge.
        xs.insert({placed.rect.left(), placed.rect.left() + placed.rect.width()});
        ys.insert({placed.rect.top(), placed.rect.top() + placed.rect.height()});
    }
    // Between n edges lie n - 1 columns, and the test c + 1 < size also holds up for an empty
    // report. Edges 0 and 75 give (75 - 5) / 7 = 10 characters; a gap of 4 would come out negative
    // and gets 0.5.
    const std::vector<int> columns = snappedEdges(xs), rows = snappedEdges(ys);
    // A column's width in characters of the standard font: 7 pixels a character
    // and 5 of padding.
    for (size_t c = 0; c + 1 < columns.size(); ++c)
        sheet.Columns(int(c) + 1)
            .SetColumnWidth(std::max(0.5, (columns[c + 1] - columns[c] - 5) / 7.0));

    std::set<std::pair<int, int>> taken;
    for (const PlacedMemo& placed : memos) {
        const ReportMemo& memo = *placed.memo;
        const QString text = worksheetText(memo);
        // A start edge with index k opens row k + 1, an end edge with index k closes row k. With
        // edges 0, 20 and 40, a memo at 20 of height 20 takes just row 2. One too thin for an end
        // edge of its own would end before it starts; the max keeps it one row high. Columns work
        // alike.
        const int row1 = edgeIndex(rows, placed.rect.top()) + 1;
        const int col1 = edgeIndex(columns, placed.rect.left()) + 1;
        const int row2 = std::max(row1, edgeIndex(rows, placed.rect.top() + placed.rect.height()));
        const int col2 =
            std::max(col1, edgeIndex(columns, placed.rect.left() + placed.rect.width()));
        // Memos on the same place (the memos of one band) take the next free cell
        // of their stretch.
        int col = col1;
        // The search goes right along the block's first row only; a blank text needs no cell and
        // skips it.
        while (!text.trimmed().isEmpty() && taken.count({row1, col}) && col < col2)
            ++col;
        // Fill and frame cover the whole block, wherever the text lands, and are set for a blank
        // memo too.
        ExcelRange block = sheet.Range(row1, col1, row2, col2);
        if (memo.Fill.isValid() && memo.Fill.alpha() > 0)
            block.Interior().SetColor(tcolor(memo.Fill));
        const std::pair<int, int> edges[] = {{ReportFrame::Left, xlEdgeLeft},
                                             {ReportFrame::Top, xlEdgeTop},
                                             {ReportFrame::Right, xlEdgeRight},
                                             {ReportFrame::Bottom, xlEdgeBottom}};
        for (const auto& [side, edge] : edges) {
            if (!(memo.Frame.Sides & side))
                continue;
            block.Borders(edge).SetLineStyle(xlContinuous);
            block.Borders(edge).SetColor(tcolor(memo.Frame.Color));
        }
        // After the search a taken cell means the stretch is full; the text already there stays.
        if (text.trimmed().isEmpty() || taken.count({row1, col}))
            continue;
        taken.insert({row1, col});
        ExcelRange cell = sheet.Cells(row1, col);
        // This is Excel's text format, under which a text such as 007 keeps its zeros.
        cell.SetNumberFormat(QStringLiteral("@"));
        cell.SetValue(text);
        cell.SetHorizontalAlignment(memo.HAlign == ReportHAlign::Left    ? xlLeft
                                    : memo.HAlign == ReportHAlign::Right ? xlRight
                                                                         : xlCenter);
        // The cell gets the memo's own font; styles set by tags inside the text are not carried
        // over.
        ExcelFont font = cell.Font();
        font.SetName(memo.Font.Name);
        font.SetSize(memo.Font.Size);
        font.SetBold(memo.Font.Bold);
        font.SetItalic(memo.Font.Italic);
        font.SetUnderline(memo.Font.Underline);
        font.SetColor(tcolor(memo.Font.Color));
    }
}

void WriteReportWorkbook(const ReportDocument& report, const QString& path) {
    // Workbook errors change type here, so callers catch one type whichever format they write.
    try {
        ExcelWorkbook book(1);
        FillReportWorksheet(report, book.ActiveSheet());
        WriteXlsxFile(book, path);
    } catch (const EExcelError& error) {
        throw EReportError(error.Message);
    }
}

bool ExportReport(QWidget* parent, const ReportDocument& report, ReportExportFormat format,
                  const QString& path, const QString& errorCaption) {
    // A failed write returns before the desktop is asked to open the path, so an older file there
    // is not shown as the new one.
    try {
        switch (format) {
        case ReportExportFormat::Pdf:
            WriteReportPdf(report, path);
            break;
        case ReportExportFormat::Html:
            WriteReportHtml(report, path);
            break;
        case ReportExportFormat::Workbook:
            WriteReportWorkbook(report, path);
            break;
        }
    } catch (const EReportError& error) {
        ShowMessageBox(parent, error.Message, errorCaption, QMessageBox::Critical);
        return false;
    }
    // The file is already written by now and stays on disk even when this returns false.
    if (!OpenLocalFile(path)) {
        ShowMessageBox(parent, QStringLiteral("No program opened %1").arg(path), errorCaption,
                       QMessageBox::Critical);
        return false;
    }
    return true;
}
