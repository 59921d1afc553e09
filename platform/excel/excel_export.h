#pragma once
// The frame every workbook export runs in: start the spreadsheet, let the export
// fill its workbooks, write them and show them. A workbook is written even when
// no program of the desktop opens spreadsheet workbooks: the person is told where
// it went and that no program is set up. An export folder that cannot be written
// is reported in an error message box under the export's caption and texts.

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
// Returns false when the export folder or a workbook could not be written (after
// the message box). When `write` throws, the workbooks are still written with
// what was written, and the exception goes on to the caller. The parent may be
// destroyed while `write` runs (it lets the event loop run). `notes`, when
// given, is asked once `write` has ended for lines to add to what the person is
// told about the written workbooks (a part that was left out, and why).
bool RunExcelExport(QWidget* parent, const ExcelMessages& messages,
                    const std::function<void(ExcelApplication&)>& write,
                    const std::function<QStringList()>& notes = {});

// What the person is told after an export wrote its workbooks: the window, the
// files written, whether the desktop was asked to open them, and lines to add
// (no program is set up to open them; the export's own notes). The program
// sets it at start-up; unset, nothing is said.
using WorkbookWrittenReport = std::function<void(QWidget* parent, const QStringList& files,
                                                 bool opened, const QStringList& notes)>;
void SetWorkbookWrittenReport(WorkbookWrittenReport report);
