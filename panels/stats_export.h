#pragma once
// The workbook export of match statistics: one block of 17 rows by 3 columns a
// match (labels, the first player's figures, the second player's), on the sheet
// "Vantero - Matchstats". Every value is written as text; the figure columns are
// text-formatted so the spreadsheet keeps "40 of 64 = 62 %" and "198 KPH" as shown.

#include "panels/stats_picture.h"

#include <QList>
#include <QString>

class ExcelApplication;
class ExcelWorksheet;
struct ExcelMessages;

inline constexpr int StatsBlockRows = 17;
inline constexpr int StatsBlockStep = 18; // one empty row between blocks
extern const QString StatsSheetName;

// One cell of a block: its row counted from the block's first row (0 to 16),
// its column (1 to 3) and its text.
struct StatsExportCell {
    int RowOffset;
    int Column;
    QString Text;
    friend bool operator==(const StatsExportCell&, const StatsExportCell&) = default;
};

// The cells a match writes, in writing order. Cells that stay untouched are not
// listed: the receiving-points and net-approach ratios of a player without those
// figures, and the three speed rows' figures when the first player's fastest
// serve is not recorded.
QList<StatsExportCell> StatsExportCells(const StatsMatch& match);
// The match time as the block shows it: of a text with a blank, what follows it.
QString StatsExportTime(const QString& matchTime);

// Prepares a new workbook for the export: the application visible, a workbook
// with one sheet added in front, named StatsSheetName, column widths 23, 18 and
// 18, the figure columns centred (plain figures are stored as numbers). Returns
// that sheet.
ExcelWorksheet& OpenStatsWorkbook(ExcelApplication& excel);

// The export's message texts from the language table (caption 1, entries 101, 102).
ExcelMessages StatsExcelMessages();
