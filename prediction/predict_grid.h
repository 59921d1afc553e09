#pragma once
// The prediction grid of the head-to-head window: its shape, how its cells are
// painted and its workbook. Row 0 is the heading (the grid's own painting);
// column 0 of rows 1 to 20 is light orange, the chance rows 4, 8, 9 and 12 light
// cyan and the final row 20 pink; a selected row turns white (or CursorCol with
// white text when the contrast setting is on) and is outlined in CursorCol.

#include "core/grid_draw.h"
#include "prediction/prediction_model.h"

class ExcelApplication;
class ExcelWorksheet;
struct ExcelMessages;
class QWidget;

inline constexpr int PredictLabelColor = 0xB5E4FF;
inline constexpr int PredictChanceColor = 0xFFFFE0;
inline constexpr int PredictFinalColor = 0xC1B6FF;
inline constexpr const char* PredictSheetName = "Vantero";

// 3 columns by 21 rows, the heading row fixed, whole-row selection, widths 458
// and 140 (568 and 170 with large fonts), rows 16 (20) pixels high.
void InitPredictGrid(TStringGrid& grid, int largeFonts);
// Writes the cells into the grid; a column narrower than its widest text grows.
void FillPredictGrid(TStringGrid& grid, const TPredictGridCells& cells);

// How a cell of rows 1 to 20 is painted.
TGridCellLook PredictCellLook(const QString& text, int col, int row, bool selected,
                              bool contrCursor, const TColorSettings& colors);
// The grid's OnDrawCell; the heading row keeps the grid's own painting.
void DrawPredictCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                     TGridDrawState State, const TColorSettings& colors, bool contrCursor);

// Writes the cells into a new workbook: sheet "Vantero", column 1 left-aligned
// and 75 wide, columns 2 and 3 centred, 25 wide and formatted as text (so
// "53.21%" stays the grid's text), every cell with thin borders on all edges.
ExcelWorksheet& WritePredictWorkbook(ExcelApplication& excel, const TPredictGridCells& cells);
// The export of the grid's cells, with the message boxes of a spreadsheet that
// cannot start; returns whether the workbook was written.
bool ExportPredictGrid(QWidget* parent, const TPredictGridCells& cells,
                       const ExcelMessages& messages);
// The grid's texts, as the export takes them.
TPredictGridCells PredictGridTexts(const TStringGrid& grid);
