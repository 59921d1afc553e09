/*
 * Paints one tab of the rankings window onto the first sheet of a workbook, head row first, with
 * borders and fills. The overload taking the application shows it, adds a workbook and passes that
 * to the overload taking a book. There the shared palette is loaded before any cell is filled,
 * because fills are given as palette indexes; the tab then decides the column widths, the fill
 * rule and the number of blocks, and writeBlock draws each block.
 */
#include "stats/rating_export.h"

#include "platform/excel/excel.h"
#include "stats/money_cells.h"
#include "stats/ranking_lists.h"

#include <functional>

namespace {

// One list from sheet row `top`: thin borders on every cell, a medium outline,
// and each cell's fill (a palette index, 0 for none) from `fill`.
void writeBlock(ExcelWorksheet& sheet, int top, const QList<QStringList>& rows, int columns,
                const std::function<int(int row, int col)>& fill) {
    const int last = int(rows.size()) - 1;
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < columns; ++c) {
            const ExcelRange cell = sheet.Cells(top + r, c + 1);
            cell.SetValue(c < rows[r].size() ? rows[r][c] : QString());
            for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlEdgeLeft})
                cell.Borders(edge).SetWeight(xlThin);
            // The medium edges follow the thin ones and replace them on the block's rim; a block
            // of one row gets both top and bottom.
            if (r == 0)
                cell.Borders(xlEdgeTop).SetWeight(xlMedium);
            if (r == last)
                cell.Borders(xlEdgeBottom).SetWeight(xlMedium);
            if (c == 0)
                cell.Borders(xlEdgeLeft).SetWeight(xlMedium);
            if (c == columns - 1)
                cell.Borders(xlEdgeRight).SetWeight(xlMedium);
            if (const int index = fill(r, c))
                cell.Interior().SetColorIndex(index);
        }
}

// Empty past the end of a row; the row itself must exist.
QString cell(const QList<QStringList>& rows, int r, int c) {
    return c < rows[r].size() ? rows[r][c] : QString();
}

// The prize money column holds numbers a spreadsheet can add up.
void writeAmounts(ExcelWorksheet& sheet, const QList<QStringList>& rows, int column) {
    // Skips the head, so body row 1 goes to sheet row 2. Runs after writeBlock, which fills the
    // same cells with the texts.
    for (int r = 1; r < int(rows.size()); ++r)
        WriteMoneyCell(sheet.Cells(r + 1, column + 1), cell(rows, r, column));
}

} // namespace

void WriteRankingWorkbook(ExcelApplication& excel, const TRankingExport& what) {
    excel.Visible = true;
    excel.ScreenUpdating = true;
    excel.Workbooks().Add();
    WriteRankingWorkbook(excel.Workbooks().Item(excel.Workbooks().Count()), what);
}

void WriteRankingWorkbook(ExcelWorkbook& book, const TRankingExport& what) {
    const std::array<int, 25> palette = RankingPalette(what.SurfaceColors);
    for (int i = 0; i < 25; ++i)
        book.SetColors(i + 1, palette[size_t(i)]);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.SetName(RankingSheetName);
    sheet.Columns(1).SetColumnWidth(4);
    sheet.Columns(2).SetColumnWidth(35);
    for (int c = 3; c <= 6; ++c)
        sheet.Columns(c).SetColumnWidth(7);

    const QList<QStringList>& rows = what.Rows;
    switch (what.Page) {
    case TRankingExport::Ranking:
        writeBlock(sheet, 1, rows, what.Columns,
                   [&](int r, int) { return r == 0 ? HeadFill : MovementFill(cell(rows, r, 4)); });
        break;
    case TRankingExport::Money:
    case TRankingExport::Titles: {
        sheet.Columns(3).SetColumnWidth(14);
        sheet.Columns(5).SetColumnWidth(11);
        const bool money = what.Page == TRankingExport::Money;
        writeBlock(sheet, 1, rows, what.Columns, [&](int r, int) {
            if (r == 0)
                return HeadFill;
            return money ? (r % 2 ? 15 : 16) : (r % 2 ? 13 : 14);
        });
        if (money)
            writeAmounts(sheet, rows, MoneyListAmountColumn);
        break;
    }
    case TRankingExport::Changes: {
        // Each caption stands right above its block: a first list of 6 rows has its caption in row
        // 1 and its block in rows 2 to 7, and the next caption goes into row 8.
        int top = 1;
        for (size_t i = 0; i < 4; ++i) {
            sheet.Cells(top, 1).SetValue(what.Captions[i]);
            const int body = 17 + int(i);
            writeBlock(sheet, top + 1, what.Lists[i], 4,
                       [&](int r, int) { return r == 0 ? HeadFill : body; });
            top += int(what.Lists[i].size()) + 1;
        }
        break;
    }
    case TRankingExport::Surface:
        sheet.Columns(2).SetColumnWidth(5);
        sheet.Columns(3).SetColumnWidth(35);
        writeBlock(sheet, 1, rows, what.Columns, [&](int r, int c) {
            if (r == 0)
                return HeadFill;
            // Surface codes 1 to 5 become palette indexes 21 to 25, the surface colours.
            if (c == 4 || c == 6)
                return 20 + what.SurfaceCode;
            if (c <= 2)
                return PlaceAgainstRankFill(cell(rows, r, 0), cell(rows, r, 1));
            return 0;
        });
        break;
    }
}
