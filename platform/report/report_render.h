#pragma once
// Drawing a report's pages: on a canvas (tests record it), on a painter (images,
// PDF, printer), in the print preview dialog and on the printer.
//
// A memo draws its fill, then its text inside a gap of 2 units left and right and
// 1 unit above and below, then its frame. The frame lines lie on the memo's
// edges, from Left to Left + Width and from Top to Top + Height, so two memos
// stacked at Top and Top + Height share one line. A line object covers both of
// its end points.

#include <QImage>
#include <QString>
#include <QStringList>

class Canvas;
class QPainter;
class QPrinter;
class QWidget;
class ReportDocument;
class ReportPage;
struct ReportMemo;

// Space between a memo's edges and its text.
inline constexpr int ReportMemoGapX = 2;
inline constexpr int ReportMemoGapY = 1;

// Draws the page in report units with the printable area's top-left corner at
// (0, 0): the header band, the page's memos, its lines, the footer band.
void PaintReportPage(const ReportPage& page, Canvas& canvas);
// Draws one memo in the rectangle (a band memo's place on the page).
void PaintReportMemo(const ReportMemo& memo, const QRect& rect, Canvas& canvas);

// Draws the page on a painter whose device counts 96 dots to the inch, with the
// paper's top-left corner at the painter's origin.
void RenderReportPage(const ReportPage& page, QPainter& painter);

// The whole paper of the page as a white picture, `scale` device pixels to a
// report unit (1: 96 dots to the inch).
QImage ReportPageImage(const ReportPage& page, double scale = 1);
// Writes every page as "<baseName>-<n>.png" (n from 1) into the folder, which is
// made when missing, and returns the files written. Raises EReportError when a
// file cannot be written.
QStringList SaveReportPageImages(const ReportDocument& report, const QString& folder,
                                 const QString& baseName, double scale = 1);

// Writes the report as a PDF file, one PDF page per report page, fonts embedded;
// the document's title, author, subject and creator go into its properties.
// Raises EReportError when the file cannot be written or the report has no pages.
void WriteReportPdf(const ReportDocument& report, const QString& path);

// Prints every page on a printer that is set up and ready (the preview's printer,
// or one chosen in the print dialog). Raises EReportError when printing fails.
void PrintReportPages(const ReportDocument& report, QPrinter& printer);
// Shows the print dialog owned by the parent and prints on the printer chosen;
// false when the dialog was cancelled. Raises EReportError when printing fails.
bool PrintReport(QWidget* parent, const ReportDocument& report);
// Shows the report in the print preview dialog owned by the parent (modal), from
// which the person may print it.
void PreviewReport(QWidget* parent, const ReportDocument& report);
