#pragma once
// Writing a workbook of the in-memory model as an .xlsx file (libxlsxwriter):
// sheets in their order, column widths and formats, cell values, and one cell
// format per distinct combination of number format, alignment, font, fill and
// borders, palette indexes resolved through the workbook's palette.

#include <QString>

class ExcelWorkbook;

// The writer lives in a library of its own beside the program
// ("libvantero_xlsx.so", with libxlsxwriter and what that library needs), loaded
// when the first workbook is written.
//
// Writes the file; raises EExcelCannotWrite naming the file and the reason, and
// leaves no partial file behind.
void WriteXlsxFile(const ExcelWorkbook& book, const QString& path);

// The function the library exports, which WriteXlsxFile calls.
inline constexpr const char* XlsxWriterEntry = "VanteroWriteXlsxFile";
using XlsxWriterEntryFunction = void (*)(const ExcelWorkbook& book, const QString& path);

// The library: the program folder's "libvantero_xlsx.so" unless another file
// was set (tests). An empty file restores the default.
QString XlsxWriterLibrary();
void SetXlsxWriterLibrary(const QString& file);
