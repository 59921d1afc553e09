/*
 * Runs an export callback on a fresh ExcelApplication, then writes, opens and reports the
 * workbooks it made. RunExcelExport drives the order, and the local show does the second half,
 * whether the callback returned or threw. Only EExcelCannotWrite is turned into a message box;
 * other exceptions pass to the caller.
 */
#include "platform/excel/excel_export.h"

#include "platform/excel/excel.h"
#include "platform/ui/message_box.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// A folder or file that cannot be written is named, so the user can mend it.
void reportCannotWrite(QWidget* parent, const ExcelMessages& messages, const EExcelError& error) {
    ShowMessageBox(parent, messages.CannotWrite + u'\n' + error.Message, messages.Caption,
                   QMessageBox::Critical);
}

WorkbookWrittenReport& writtenReport() {
    static WorkbookWrittenReport report;
    return report;
}

// Writes and opens the workbooks and says so; false after the message box when
// a workbook cannot be written.
bool show(QWidget* parent, const ExcelMessages& messages, ExcelApplication& excel,
          const QStringList& notes) {
    try {
        // Names are noted first because Show fills in FileName. The list counts from 0 and the
        // workbooks from 1, hence the i - 1 below.
        QStringList before;
        for (int i = 1; i <= excel.Workbooks().Count(); ++i)
            before << excel.Workbooks().Item(i).FileName;
        const ExcelApplication::Shown shown = excel.Show();
        // The files this call wrote (a workbook written before keeps its name).
        QStringList written;
        for (int i = 1; i <= excel.Workbooks().Count(); ++i)
            if (before.value(i - 1).isEmpty() && !excel.Workbooks().Item(i).FileName.isEmpty())
                written << excel.Workbooks().Item(i).FileName;
        if (written.isEmpty() || !writtenReport())
            return true;
        QStringList lines;
        if (shown == ExcelApplication::Shown::NoProgram)
            lines << messages.NotRegistered;
        lines << notes;
        // With VANTERO_NO_OPEN at 1 the default program check answers yes without asking, so
        // Show's result alone does not prove that anything was opened.
        writtenReport()(parent, written,
                        shown == ExcelApplication::Shown::Opened &&
                            qEnvironmentVariable("VANTERO_NO_OPEN") != QStringLiteral("1"),
                        lines);
        return true;
    } catch (const EExcelCannotWrite& e) {
        reportCannotWrite(parent, messages, e);
    }
    return false;
}

} // namespace

void SetWorkbookWrittenReport(WorkbookWrittenReport report) {
    writtenReport() = std::move(report);
}

bool RunExcelExport(QWidget* parent, const ExcelMessages& messages,
                    const std::function<void(ExcelApplication&)>& write,
                    const std::function<QStringList()>& notes) {
    // Becomes null when the widget is destroyed, so the boxes and the report then get no parent
    // instead of a dangling one.
    const QPointer<QWidget> owner(parent);
    std::unique_ptr<ExcelApplication> excel;
    try {
        excel = std::make_unique<ExcelApplication>();
    } catch (const EExcelCannotWrite& e) {
        reportCannotWrite(parent, messages, e);
        return false;
    }
    // Calling an empty std::function would throw, so missing notes become an empty list.
    const auto notesNow = [&notes] { return notes ? notes() : QStringList(); };
    try {
        write(*excel);
    } catch (...) {
        // The result is dropped because the exception already tells the caller of the failure.
        // show handles EExcelCannotWrite itself, so a failed write here does not replace the
        // exception being passed on.
        show(owner.data(), messages, *excel, notesNow());
        throw;
    }
    return show(owner.data(), messages, *excel, notesNow());
}
