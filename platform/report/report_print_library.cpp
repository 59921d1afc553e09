// The printing library, which the program loads when a report is first printed
// or previewed: the print and preview dialogs on Qt Print Support.

#include "platform/report/report.h"
#include "platform/report/report_printer.h"
#include "platform/report/report_render.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <type_traits>

extern "C" Q_DECL_EXPORT bool VanteroPrintReport(QWidget* parent, const ReportDocument& report) {
    QPrinter printer(QPrinter::HighResolution);
    PrepareReportPrinter(report, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    if (ExecModal(&dialog, parent) != QDialog::Accepted)
        return false;
    PrintReportPages(report, printer);
    return true;
}

extern "C" Q_DECL_EXPORT void VanteroPreviewReport(QWidget* parent, const ReportDocument& report) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(ReportDpi);
    PrepareReportPrinter(report, printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreviewDialog"));
    if (!report.Title.isEmpty())
        dialog.setWindowTitle(report.Title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report, &dialog](QPrinter* target) {
                         // Nothing may leave the slot: the preview and the print
                         // from it run in the dialog's event loop.
                         try {
                             PrintReportPages(report, *target);
                         } catch (const EReportError& error) {
                             ShowMessageBox(&dialog, error.Message, dialog.windowTitle(),
                                            QMessageBox::Critical);
                         }
                     });
    dialog.resize(1000, 760);
    ExecModal(&dialog, parent);
}

// The entries have the types the program calls them through.
static_assert(std::is_same_v<decltype(&VanteroPrintReport), ReportPrintEntryFunction>);
static_assert(std::is_same_v<decltype(&VanteroPreviewReport), ReportPreviewEntryFunction>);
