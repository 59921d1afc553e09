#pragma once
// The frame every workbook export runs in: start the spreadsheet, let the export
// fill its workbooks, show them. A spreadsheet that cannot start is reported in an
// error message box under the export's caption and texts, and nothing is written.

#include <QString>
#include <QStringList>

#include <functional>

class ExcelApplication;
class QWidget;

struct ExcelMessages {
    QString Caption;       // the caption of the error box
    QString NotRegistered; // no program opens spreadsheet workbooks
    QString CannotWrite;   // the export folder or the workbook file cannot be written
};

// Starts the spreadsheet and runs `write`, then writes and opens its workbooks.
// Returns false when the spreadsheet could not start or a workbook could not be
// shown (after the message box). When `write` throws, the workbooks are still
// shown with what was written, and the exception goes on to the caller. The
// parent may be destroyed while `write` runs (it lets the event loop run).
bool RunExcelExport(QWidget* parent, const ExcelMessages& messages,
                    const std::function<void(ExcelApplication&)>& write);

// What the person is told after an export wrote its workbooks: the window, the
// files written and whether the desktop was asked to open them. The program
// sets it at start-up; unset, nothing is said.
using WorkbookWrittenReport =
    std::function<void(QWidget* parent, const QStringList& files, bool opened)>;
void SetWorkbookWrittenReport(WorkbookWrittenReport report);
