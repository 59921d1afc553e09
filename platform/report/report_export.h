#pragma once
// Writing a report as a file: PDF, one HTML page, or a workbook, then opening the
// file with the desktop's program for it.
//
// HTML: one file, every page a white block of the paper's size, every memo and
// line a block placed absolutely in it; memo texts are escaped, and the styles a
// memo's tags set are written as tags our code builds.
//
// Workbook: the memos of every page in the cells of one sheet, pages one below
// the other; the memos' left and right edges make the columns and their top and
// bottom edges the rows, edges closer than ReportCellSnap units counting as one,
// so each memo lands in the cell at its top-left corner with its font, fill,
// alignment and frame. Lines are left out.

#include <QString>

class ExcelWorksheet;
class QWidget;
class ReportDocument;

inline constexpr int ReportCellSnap = 4;

enum class ReportExportFormat { Pdf, Html, Workbook };

QString ReportHtml(const ReportDocument& report);
// Raises EReportError when the file cannot be written.
void WriteReportHtml(const ReportDocument& report, const QString& path);

// Fills the sheet with the memos of the report.
void FillReportWorksheet(const ReportDocument& report, ExcelWorksheet& sheet);
// Writes the report as an .xlsx workbook; raises EReportError when it cannot.
void WriteReportWorkbook(const ReportDocument& report, const QString& path);

// Writes the file in the format and opens it with the desktop's program for it
// (not with VANTERO_NO_OPEN=1). A failure is shown in an error message box owned
// by the parent, under the caption; returns false then.
bool ExportReport(QWidget* parent, const ReportDocument& report, ReportExportFormat format,
                  const QString& path, const QString& errorCaption);
