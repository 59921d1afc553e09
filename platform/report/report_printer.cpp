/*
 * Sets up a QPrinter and paints a report on it, page by page. PrintReportPages repeats the setup
 * itself, so that resolution and layout hold whatever a dialog did to the printer in between.
 */
#include "platform/report/report_printer.h"

#include "platform/report/report.h"
#include "platform/report/report_render.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

void PrepareReportPrinter(const ReportDocument& report, QPrinter& printer) {
    // Coordinates must start at the paper's corner, because RenderReportPage adds the margins
    // itself.
    printer.setFullPage(true);
    if (report.PageCount() > 0)
        printer.setPageLayout(ReportPageLayout(report.Page(0)));
    if (!report.Title.isEmpty())
        printer.setDocName(report.Title);
}

void PrintReportPages(const ReportDocument& report, QPrinter& printer) {
    if (report.PageCount() == 0)
        return;
    printer.setResolution(ReportDpi);
    PrepareReportPrinter(report, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EReportError(QStringLiteral("The printer cannot print"));
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0) {
            // Printers take each page's own orientation; the preview keeps the
            // first page's.
            if (report.Page(i).Orientation != report.Page(i - 1).Orientation)
                printer.setPageLayout(ReportPageLayout(report.Page(i)));
            // A changed layout has to be set before this call to apply to the new page.
            printer.newPage();
        }
        RenderReportPage(report.Page(i), painter);
    }
    if (!painter.end())
        throw EReportError(QStringLiteral("The printer cannot print"));
}
