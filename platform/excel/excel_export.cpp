#include "platform/excel/excel_export.h"

#include "platform/excel/excel.h"
#include "platform/ui/message_box.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

void report(QWidget* parent, const ExcelMessages& messages, const EExcelError& error) {
    const bool notRegistered = dynamic_cast<const EExcelNotRegistered*>(&error) != nullptr;
    // A folder or file that cannot be written is named, so the user can mend it.
    const QString text =
        notRegistered ? messages.NotRegistered : messages.CannotWrite + u'\n' + error.Message;
    ShowMessageBox(parent, text, messages.Caption, QMessageBox::Critical);
}

WorkbookWrittenReport& writtenReport() {
    static WorkbookWrittenReport report;
    return report;
}

// Writes and opens the workbooks; false after the message box when that fails.
bool show(QWidget* parent, const ExcelMessages& messages, ExcelApplication& excel) {
    try {
        QStringList before;
        for (int i = 1; i <= excel.Workbooks().Count(); ++i)
            before << excel.Workbooks().Item(i).FileName;
        excel.Show();
        // The files this call wrote (a workbook written before keeps its name).
        QStringList written;
        for (int i = 1; i <= excel.Workbooks().Count(); ++i)
            if (before.value(i - 1).isEmpty() && !excel.Workbooks().Item(i).FileName.isEmpty())
                written << excel.Workbooks().Item(i).FileName;
        if (!written.isEmpty() && writtenReport())
            writtenReport()(parent, written,
                            excel.Visible &&
                                qEnvironmentVariable("VANTERO_NO_OPEN") != QStringLiteral("1"));
        return true;
    } catch (const EExcelNotRegistered& e) {
        report(parent, messages, e);
    } catch (const EExcelCannotWrite& e) {
        report(parent, messages, e);
    }
    return false;
}

} // namespace

void SetWorkbookWrittenReport(WorkbookWrittenReport report) {
    writtenReport() = std::move(report);
}

bool RunExcelExport(QWidget* parent, const ExcelMessages& messages,
                    const std::function<void(ExcelApplication&)>& write) {
    const QPointer<QWidget> owner(parent);
    std::unique_ptr<ExcelApplication> excel;
    try {
        excel = std::make_unique<ExcelApplication>();
    } catch (const EExcelNotRegistered& e) {
        report(parent, messages, e);
        return false;
    } catch (const EExcelCannotWrite& e) {
        report(parent, messages, e);
        return false;
    }
    try {
        write(*excel);
    } catch (...) {
        show(owner.data(), messages, *excel);
        throw;
    }
    return show(owner.data(), messages, *excel);
}
