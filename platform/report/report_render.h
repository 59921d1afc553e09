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
class QPageLayout;
class QPainter;
class QWidget;
class ReportDocument;
class ReportPage;
struct ReportMemo;

// Space between a memo's edges and its text.
inline constexpr int ReportMemoGapX = 2;
inline constexpr int ReportMemoGapY = 1;
// Report units: 96 to the inch.
inline constexpr int ReportDpi = 96;

// A4 paper without margins, in the page's orientation.
QPageLayout ReportPageLayout(const ReportPage& page);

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

// The printer's dialogs: Qt Print Support is slow to load, so they live in a
// library of their own beside the program ("libvantero_print.so"), loaded when
// a report is first printed or previewed (report_printer.h).
//
// Shows the print dialog owned by the parent and prints on the printer chosen;
// false when the dialog was cancelled. Raises EReportError when printing fails.
bool PrintReport(QWidget* parent, const ReportDocument& report);
// Shows the report in the print preview dialog owned by the parent (modal), from
// which the person may print it.
void PreviewReport(QWidget* parent, const ReportDocument& report);

// The functions the library exports, which the two above call.
inline constexpr const char* ReportPrintEntry = "VanteroPrintReport";
inline constexpr const char* ReportPreviewEntry = "VanteroPreviewReport";
using ReportPrintEntryFunction = bool (*)(QWidget* parent, const ReportDocument& report);
using ReportPreviewEntryFunction = void (*)(QWidget* parent, const ReportDocument& report);

// The library: the program folder's "libvantero_print.so" unless another file
// was set (tests). An empty file restores the default.
QString ReportPrintLibrary();
void SetReportPrintLibrary(const QString& file);
