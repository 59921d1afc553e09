#pragma once
// Prize money in the statistics workbooks: the amount a list shows as text
// ("$64 282 600", "-$5", "€12 000") goes into its cell as a number that a
// spreadsheet can add up, shown with its currency sign and thousands.

#include <QString>

class ExcelRange;

// Writes the shown amount into the cell as a number with a currency format; a
// text that is no amount ("N/A") is written as it is.
void WriteMoneyCell(const ExcelRange& cell, const QString& shown);
