#pragma once
// Writing a workbook of the in-memory model as an .xlsx file (libxlsxwriter):
// sheets in their order, column widths and formats, cell values, and one cell
// format per distinct combination of number format, alignment, font, fill and
// borders, palette indexes resolved through the workbook's palette.

#include <QString>

class ExcelWorkbook;

// Writes the file; raises EExcelCannotWrite naming the file and the reason, and
// leaves no partial file behind.
void WriteXlsxFile(const ExcelWorkbook& book, const QString& path);
