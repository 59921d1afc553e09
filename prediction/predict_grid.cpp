/*
 * Sets up, fills, paints and exports a fixed table of texts held in one array of rows by columns.
 * InitPredictGrid has to run before FillPredictGrid, because filling starts from the column widths
 * it finds and only raises them. Painting reads each text back from the grid, and PredictGridTexts
 * gathers them all into an array that ExportPredictGrid can pass to the workbook writer. No state
 * is kept here between calls.
 */
#include "prediction/predict_grid.h"

#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kWhite = 0xFFFFFF;

} // namespace

void InitPredictGrid(TStringGrid& grid, int largeFonts) {
    grid.SetColCount(PredictGridCols);
    grid.SetRowCount(PredictGridRows);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    // largeFonts is a multiplier, expected to be 0 or 1: 1 gives 16 + 4 = 20 pixels, while 2 would
    // give 24.
    grid.SetDefaultRowHeight(16 + 4 * largeFonts);
    grid.SetColWidths(0, 458 + 110 * largeFonts);
    grid.SetColWidths(1, 140 + 30 * largeFonts);
    grid.SetColWidths(2, 140 + 30 * largeFonts);
    grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    grid.SetScrollBars(ssBoth); // wide figures widen the columns past a narrow window
}

void FillPredictGrid(TStringGrid& grid, const TPredictGridCells& cells) {
    const QFontMetrics metrics(grid.font());
    for (int col = 0; col < PredictGridCols; ++col) {
        // Starting from the current width means a refill with shorter texts keeps a column that
        // grew earlier. The 6 added below is slack around the measured text.
        int width = grid.ColWidths(col);
        for (int row = 0; row < PredictGridRows; ++row) {
            const QString& text = cells[size_t(row)][size_t(col)];
            grid.SetCell(col, row, text);
            width = std::max(width, metrics.horizontalAdvance(text) + 6);
        }
        // A column grows to its widest text, so no figure is cut off.
        grid.SetColWidths(col, width);
    }
}

TGridCellLook PredictCellLook(const QString& text, int col, int row, bool selected,
                              bool contrCursor, const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    look.Background = kWhite;
    if (col == 0)
        look.Background = PredictLabelColor;
    // The order of these tests decides: in row 4, column 0 first gets the label colour and then
    // loses it to the chance colour. The selection comes last so that it can override them all.
    if (row == 4 || row == 8 || row == 9 || row == 12)
        look.Background = PredictChanceColor;
    if (row == 20)
        look.Background = PredictFinalColor;
    ApplyGridSelection(look, selected, contrCursor, colors);
    return look;
}

void DrawPredictCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                     TGridDrawState State, const TColorSettings& colors, bool contrCursor) {
    if (ARow == 0)
        return;
    DrawGridCellLook(Sender, canvas, Rect,
                     PredictCellLook(Sender->Cells(ACol, ARow), ACol, ARow,
                                     State.testFlag(gdSelected), contrCursor, colors),
                     colors);
}

ExcelWorksheet& WritePredictWorkbook(ExcelApplication& excel, const TPredictGridCells& cells) {
    excel.Visible = true;
    excel.ScreenUpdating = true;
    excel.Workbooks().Add();
    ExcelWorkbook& book = excel.Workbooks().Item(1);
    book.Worksheets().Item(1).SetName(QString::fromLatin1(PredictSheetName));
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    for (int column : {2, 3}) {
        sheet.Columns(column).SetHorizontalAlignment(xlCenter);
        // The text format has to be set before the values go in, or Excel would turn "53.21%" into
        // a number.
        sheet.Columns(column).SetNumberFormat(QStringLiteral("@"));
    }
    sheet.Columns(1).SetHorizontalAlignment(xlLeft);
    sheet.Columns(1).SetColumnWidth(75);
    sheet.Columns(2).SetColumnWidth(25);
    sheet.Columns(3).SetColumnWidth(25);
    for (int row = 0; row < PredictGridRows; ++row)
        for (int col = 0; col < PredictGridCols; ++col) {
            // Sheet cells count from 1, so array entry [20][2] lands in row 21, column 3.
            const ExcelRange cell = sheet.Cells(row + 1, col + 1);
            cell.SetValue(cells[size_t(row)][size_t(col)]);
            for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlEdgeLeft})
                cell.Borders(edge).SetWeight(xlThin);
        }
    return sheet;
}

bool ExportPredictGrid(QWidget* parent, const TPredictGridCells& cells,
                       const ExcelMessages& messages) {
    return RunExcelExport(parent, messages, [&cells](ExcelApplication& excel) {
        // The cells are captured by reference, so they must outlive the callback.
        WritePredictWorkbook(excel, cells);
    });
}

TPredictGridCells PredictGridTexts(const TStringGrid& grid) {
    TPredictGridCells cells;
    for (int row = 0; row < PredictGridRows; ++row)
        for (int col = 0; col < PredictGridCols; ++col)
            cells[size_t(row)][size_t(col)] = grid.Cells(col, row);
    return cells;
}
