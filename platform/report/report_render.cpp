/*
 * Draws report pages through a Canvas in report units and sends the same drawing to images, PDF
 * files and printers. RenderReportPage moves the painter in by the margins, and PaintReportPage
 * then paints bands, memos and lines from the printable area's corner. A memo's text comes as
 * styled runs, is wrapped or cut to the memo's width, and is placed line by line. Printing and
 * preview go through entries of a separate library, loaded on first use.
 */
#include "platform/report/report_render.h"

#include "platform/desktop/program_library.h"
#include "platform/report/report.h"
#include "platform/settings/file_for_writing.h"
#include "platform/ui/canvas.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

// Metrics in report units, whatever the screen's resolution.
QFontMetricsF unitMetrics(const QFont& font) {
    // A size in pixels does not depend on a screen: at 96 units to the inch, 10 points are 13.33
    // and become 13. The minimum of 1 is there because QFont refuses a pixel size of 0.
    QFont sized(font);
    sized.setPixelSize(qMax(1, qRound(font.pointSizeF() * ReportDpi / 72.0)));
    return QFontMetricsF(sized);
}

QFont runFont(const ReportFont& base, const ReportTextRun& run) {
    QFont font = base.ToQFont();
    // Tags can add a style to the memo's font but not take one away: in a bold memo every run is
    // bold.
    font.setBold(base.Bold || run.Bold);
    font.setItalic(base.Italic || run.Italic);
    font.setUnderline(base.Underline || run.Underline);
    if (run.Superscript || run.Subscript)
        font.setPointSizeF(font.pointSizeF() * 2 / 3);
    return font;
}

// A line's runs broken into lines no wider than the width; a word wider than the
// width stands alone on its line.
QList<ReportTextLine> wrapLine(const ReportTextLine& line, const ReportFont& base, int width,
                               Canvas& canvas) {
    // Starting with one empty line means that a blank line of text still comes back as a line and
    // keeps its height.
    QList<ReportTextLine> lines{ReportTextLine()};
    int used = 0;
    for (const ReportTextRun& run : line) {
        const QFont font = runFont(base, run);
        // Words with the blanks that follow them.
        qsizetype start = 0;
        while (start < run.Text.size()) {
            qsizetype end = start;
            while (end < run.Text.size() && run.Text[end] != u' ')
                ++end;
            while (end < run.Text.size() && run.Text[end] == u' ')
                ++end;
            const QString word = run.Text.mid(start, end - start);
            // A word is tested without its following blanks, but they count towards the next one.
            // With a width of 100 and 60 used, a word of 38, or 42 with its blank, stays at 98;
            // used becomes 102, so the next word breaks. A word on an empty line is never moved,
            // however wide.
            const int wordWidth = canvas.textWidth(word.trimmed(), font);
            if (used > 0 && used + wordWidth > width) {
                ReportTextLine& last = lines.last();
                if (!last.isEmpty()) {
                    // Blanks at the break would count in lineWidth and push a right-aligned or
                    // centred line off its place.
                    while (last.last().Text.endsWith(u' '))
                        last.last().Text.chop(1);
                }
                lines.append(ReportTextLine());
                used = 0;
            }
            AppendReportText(lines.last(), run, word);
            used += canvas.textWidth(word, font);
            start = end;
        }
    }
    return lines;
}

int lineWidth(const ReportTextLine& line, const ReportFont& base, Canvas& canvas) {
    // Adds up the same run widths that paintMemoText steps by, so alignment and drawing agree.
    int width = 0;
    for (const ReportTextRun& run : line)
        width += canvas.textWidth(run.Text, runFont(base, run));
    return width;
}

// A line that does not wrap, cut at its end with an ellipsis when it is wider
// than the width: no text stands outside its memo.
ReportTextLine elideLine(ReportTextLine line, const ReportFont& base, int width, Canvas& canvas) {
    if (lineWidth(line, base, canvas) <= width)
        return line;
    const QChar ellipsis(0x2026);
    // The first round cuts one character and adds the ellipsis; later rounds cut the ellipsis with
    // one more character, so Total becomes Tota…, then Tot…. A run that is used up is removed and
    // the cutting goes on in the run before it. A lone ellipsis ends the loop even if it is too
    // wide.
    while (!line.isEmpty()) {
        QString& text = line.last().Text;
        text.chop(text.endsWith(ellipsis) ? 2 : 1);
        if (text.isEmpty() && line.size() > 1) {
            line.removeLast();
            continue;
        }
        text += ellipsis;
        if (text.size() == 1 || lineWidth(line, base, canvas) <= width)
            break;
    }
    return line;
}

void paintMemoText(const ReportMemo& memo, const QRect& rect, Canvas& canvas) {
    const QRect inner =
        rect.adjusted(ReportMemoGapX, ReportMemoGapY, -ReportMemoGapX, -ReportMemoGapY);
    QList<ReportTextLine> lines;
    for (const ReportTextLine& line : ReportTextLines(memo)) {
        if (memo.WordWrap)
            lines += wrapLine(line, memo.Font, inner.width(), canvas);
        else
            lines.append(elideLine(line, memo.Font, inner.width(), canvas));
    }
    bool empty = true;
    for (const ReportTextLine& line : lines)
        for (const ReportTextRun& run : line)
            empty = empty && run.Text.isEmpty();
    if (empty)
        return;

    const QFont baseFont = memo.Font.ToQFont();
    // All lines get the height of the memo's own font, whatever their runs hold. Two lines of 16
    // in an inner box at 10, 60 high, start at 10 + 60 - 32 = 38 for Bottom and at 24 for Center.
    const int lineHeight = int(std::ceil(unitMetrics(baseFont).height()));
    const int total = lineHeight * int(lines.size());
    int top = inner.top();
    if (memo.VAlign == ReportVAlign::Bottom)
        top = inner.top() + inner.height() - total;
    else if (memo.VAlign == ReportVAlign::Center)
        top = inner.top() + (inner.height() - total) / 2;

    for (const ReportTextLine& line : lines) {
        const int width = lineWidth(line, memo.Font, canvas);
        int x = inner.left();
        if (memo.HAlign == ReportHAlign::Right)
            x = inner.left() + inner.width() - width;
        else if (memo.HAlign == ReportHAlign::Center)
            x = inner.left() + (inner.width() - width) / 2;
        for (const ReportTextRun& run : line) {
            const QFont font = runFont(memo.Font, run);
            // Raised text keeps the line's top; lowered text moves down until its bottom meets the
            // line's: with heights 16 and 11, by 5.
            int y = top;
            if (run.Subscript)
                y = top + lineHeight - int(std::ceil(unitMetrics(font).height()));
            const QColor color = run.Color.isValid() ? run.Color : memo.Font.Color;
            canvas.drawText(QPoint(x, y), run.Text, font, color);
            x += canvas.textWidth(run.Text, font);
        }
        top += lineHeight;
    }
}

void paintFrame(const ReportFrame& frame, const QRect& rect, Canvas& canvas) {
    if (frame.Sides == 0)
        return;
    // The right and bottom sides stand at left + width and top + height, one past the rectangle,
    // so a memo from 0 to 100 and its neighbour at 100 draw their common side in the same place.
    // The further + 1 below makes up for the end point the canvas leaves out.
    const int left = rect.left(), top = rect.top();
    const int right = left + rect.width(), bottom = top + rect.height();
    if ((frame.Sides & ReportFrame::All) == ReportFrame::All) {
        canvas.frameRect(QRect(left, top, rect.width() + 1, rect.height() + 1), frame.Color);
        return;
    }
    if (frame.Sides & ReportFrame::Left)
        canvas.drawLine(QPoint(left, top), QPoint(left, bottom + 1), frame.Color);
    if (frame.Sides & ReportFrame::Top)
        canvas.drawLine(QPoint(left, top), QPoint(right + 1, top), frame.Color);
    if (frame.Sides & ReportFrame::Right)
        canvas.drawLine(QPoint(right, top), QPoint(right, bottom + 1), frame.Color);
    if (frame.Sides & ReportFrame::Bottom)
        canvas.drawLine(QPoint(left, bottom), QPoint(right + 1, bottom), frame.Color);
}

void paintLine(const ReportLine& line, Canvas& canvas) {
    const QPoint from(line.Left, line.Top);
    // Left 10 and Width 50 give an end of 61, so that 60 is still drawn; with a negative Width the
    // step goes the other way. A slanting line gets no such step.
    QPoint to(line.Left + line.Width, line.Top + line.Height);
    // The canvas leaves out a line's end point; a report line covers it.
    if (line.Height == 0)
        to.rx() += line.Width >= 0 ? 1 : -1;
    else if (line.Width == 0)
        to.ry() += line.Height > 0 ? 1 : -1;
    canvas.drawLine(from, to, line.Color);
}

void paintBand(const ReportPage& page, const ReportBand* band, const QRect& bandRect,
               Canvas& canvas) {
    if (!band)
        return;
    for (const ReportMemo& memo : band->Memos)
        PaintReportMemo(memo, page.BandMemoRect(memo, bandRect), canvas);
}

} // namespace

QPageLayout ReportPageLayout(const ReportPage& page) {
    // The layout's margins are zero because RenderReportPage applies the page's own; set here too,
    // they would count twice.
    return QPageLayout(QPageSize(QPageSize::A4),
                       page.Orientation == ReportOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The document properties a PDF keeps beyond its title and creator.
QByteArray xmpMetadata(const ReportDocument& report) {
    // Qt writes this packet in place of the one it would make itself, so title and creator have to
    // be given here again. Empty properties are left out.
    QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
        " xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>");
    if (!report.Title.isEmpty())
        xmp += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li>"
                              "</rdf:Alt></dc:title>")
                   .arg(xmlEscaped(report.Title));
    if (!report.Author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>")
                   .arg(xmlEscaped(report.Author));
    if (!report.Subject.isEmpty())
        xmp += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%1"
                              "</rdf:li></rdf:Alt></dc:description>")
                   .arg(xmlEscaped(report.Subject));
    if (!report.Creator.isEmpty())
        xmp +=
            QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>").arg(xmlEscaped(report.Creator));
    xmp += QStringLiteral("<pdf:Producer>Qt</pdf:Producer></rdf:Description></rdf:RDF>"
                          "</x:xmpmeta><?xpacket end='w'?>");
    return xmp.toUtf8();
}

} // namespace

void PaintReportMemo(const ReportMemo& memo, const QRect& rect, Canvas& canvas) {
    // The fill goes first so that it does not cover the text, and the frame last so that it stays
    // whole.
    if (memo.Fill.isValid() && memo.Fill.alpha() > 0 && !rect.isEmpty())
        canvas.fillRect(rect, memo.Fill);
    paintMemoText(memo, rect, canvas);
    paintFrame(memo.Frame, rect, canvas);
}

void PaintReportPage(const ReportPage& page, Canvas& canvas) {
    paintBand(page, page.Header(), page.HeaderRect(), canvas);
    for (const ReportMemo& memo : page.Memos())
        PaintReportMemo(memo, memo.Bounds(), canvas);
    for (const ReportLine& line : page.Lines())
        paintLine(line, canvas);
    paintBand(page, page.Footer(), page.FooterRect(), canvas);
}

void RenderReportPage(const ReportPage& page, QPainter& painter) {
    // PDF and printer use one painter for all pages; without save and restore each page's margins
    // would add to those before.
    painter.save();
    painter.translate(page.LeftMargin * ReportUnitsPerMm, page.TopMargin * ReportUnitsPerMm);
    PainterCanvas canvas(painter);
    PaintReportPage(page, canvas);
    painter.restore();
}

QImage ReportPageImage(const ReportPage& page, double scale) {
    if (scale <= 0)
        scale = 1;
    // The image is in real pixels: upright A4 at scale 2 is 1587.4 by 2245.04, rounded up to 1588
    // by 2246.
    const QSizeF paper = page.PaperSizeUnits() * scale;
    QImage image(int(std::ceil(paper.width())), int(std::ceil(paper.height())),
                 QImage::Format_RGB32);
    // Point sizes of fonts follow the image's dots per metre, and the pixel ratio lets the painter
    // go on working in report units at any scale. Both must be set before the painter starts.
    const int dotsPerMeter = qRound(ReportDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    RenderReportPage(page, painter);
    painter.end();
    return image;
}

QStringList SaveReportPageImages(const ReportDocument& report, const QString& folder,
                                 const QString& baseName, double scale) {
    if (!QDir().mkpath(folder))
        throw EReportError(QStringLiteral("The folder %1 cannot be made").arg(folder));
    QStringList written;
    for (int i = 0; i < report.PageCount(); ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1));
        // The picture is encoded in memory, so a failure there leaves no partial file; pages saved
        // before it stay in the folder.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!ReportPageImage(report.Page(i), scale).save(&png, "PNG"))
            throw EReportError(QStringLiteral("%1 cannot be written").arg(path));
        const QString problem = WriteWholeFile(path, png.data(), WritePlace::PersonsFile);
        if (!problem.isEmpty())
            throw EReportError(path + u' ' + problem);
        written.append(path);
    }
    return written;
}

void WriteReportPdf(const ReportDocument& report, const QString& path) {
    // Checked first because the layout below is taken from page 0, which must exist.
    if (report.PageCount() == 0)
        throw EReportError(QStringLiteral("The report has no pages"));
    // The document is made whole in memory and then written in one checked step.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // Resolution and first layout are set before the painter begins, since beginning opens the
        // first page. Writer and painter are gone at the end of this block, before the buffer is
        // read.
        QPdfWriter writer(&pdf);
        writer.setResolution(ReportDpi);
        writer.setTitle(report.Title);
        writer.setCreator(report.Creator);
        writer.setDocumentXmpMetadata(xmpMetadata(report));
        writer.setPageLayout(ReportPageLayout(report.Page(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw EReportError(QStringLiteral("%1 cannot be written").arg(path));
        for (int i = 0; i < report.PageCount(); ++i) {
            if (i > 0) {
                // The layout comes before newPage so that it applies to the page being started.
                writer.setPageLayout(ReportPageLayout(report.Page(i)));
                writer.newPage();
            }
            RenderReportPage(report.Page(i), painter);
        }
        painter.end();
    }
    const QString problem = WriteWholeFile(path, pdf.data(), WritePlace::PersonsFile);
    if (!problem.isEmpty())
        throw EReportError(path + u' ' + problem);
}

namespace {

TProgramLibrary& printLibrary() {
    // One object for the whole program, so a file set through SetReportPrintLibrary is the one
    // printEntry loads from.
    static TProgramLibrary library(QStringLiteral("libvantero_print.so"));
    return library;
}

// One entry of the printing library, loaded on first use. Raises EReportError
// when the library or its entry cannot be found.
template <class Function> Function printEntry(const char* name) {
    QString reason;
    const auto entry = printLibrary().Entry<Function>(name, &reason);
    if (!entry)
        throw EReportError(QStringLiteral("Printing is not available: %1").arg(reason));
    return entry;
}

} // namespace

QString ReportPrintLibrary() {
    return printLibrary().File();
}

void SetReportPrintLibrary(const QString& file) {
    printLibrary().SetFile(file);
}

bool PrintReport(QWidget* parent, const ReportDocument& report) {
    // False means that the person left the print dialog without accepting; failures come as
    // EReportError.
    return printEntry<ReportPrintEntryFunction>(ReportPrintEntry)(parent, report);
}

void PreviewReport(QWidget* parent, const ReportDocument& report) {
    // Errors while painting the preview are shown by the library itself; a library that cannot be
    // loaded raises here.
    printEntry<ReportPreviewEntryFunction>(ReportPreviewEntry)(parent, report);
}
