// The prediction grid's colours and its workbook.

#include "core/color_settings.h"
#include "platform/excel/excel.h"
#include "prediction/predict_grid.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(PredictGrid, CellsTakeTheColourOfWhatTheyShow) {
    TColorSettings colors = DefaultColorSettings();
    // Set to a value of the test's own, so the last case proves that the fill is read from the
    // settings passed in.
    colors.CursorCol = 0x123456;
    // A selected cell gets a frame with or without contrast. Contrast is what swaps the colours:
    // (1, 3) keeps its white fill and black text, while (1, 20) takes CursorCol and white text
    // instead of its row's colour.
    const struct {
        int col, row;
        bool selected, contrast;
        int fill, text;
        bool frame;
    } cases[] = {
        {1, 1, false, false, 0xFFFFFF, 0, false},
        {0, 1, false, false, PredictLabelColor, 0, false},
        {0, 4, false, false, PredictChanceColor, 0, false}, // the row wins over the column
        {2, 8, false, false, PredictChanceColor, 0, false},
        {1, 9, false, false, PredictChanceColor, 0, false},
        {1, 12, false, false, PredictChanceColor, 0, false},
        {0, 20, false, false, PredictFinalColor, 0, false},
        {1, 3, true, false, 0xFFFFFF, 0, true},
        {0, 3, true, false, PredictLabelColor, 0, true},
        {1, 20, true, true, 0x123456, 0xFFFFFF, true},
    };
    for (const auto& c : cases) {
        const TGridCellLook look =
            PredictCellLook("x", c.col, c.row, c.selected, c.contrast, colors);
        EXPECT_EQ(look.Fill, c.fill) << c.col << "," << c.row;
        EXPECT_EQ(look.TextColor, c.text) << c.col << "," << c.row;
        EXPECT_EQ(look.Frame, c.frame) << c.col << "," << c.row;
    }
}

TEST(PredictGrid, WorkbookHoldsEveryCellAsTextWithThinBorders) {
    TestApplication();
    TempProgramFolder folder;
    SetWorkbookFolder(folder.Path());
    // Fixes the answer, whatever is installed on the machine that runs the test.
    SetSpreadsheetProgramCheck([] { return true; });
    TPredictGridCells cells;
    for (int row = 0; row < PredictGridRows; ++row)
        for (int col = 0; col < PredictGridCols; ++col)
            cells[size_t(row)][size_t(col)] = QStringLiteral("r%1c%2").arg(row).arg(col);
    // These two look like numbers, which a spreadsheet might convert.
    cells[20][1] = "53.21%";
    cells[1][2] = "12";
    ExcelApplication excel;
    const ExcelWorksheet& sheet = WritePredictWorkbook(excel, cells);
    // Both settings belong to the process, not to this test, so they are reset as soon as the
    // workbook is written.
    SetWorkbookFolder(QString());
    SetSpreadsheetProgramCheck(nullptr);
    EXPECT_EQ(sheet.Name(), "Vantero");
    EXPECT_EQ(sheet.Value(1, 1).toString(), "r0c0");
    // The sheet counts from 1, row first: cells[20][2] is Value(21, 3).
    EXPECT_EQ(sheet.Value(21, 3).toString(), "r20c2");
    EXPECT_EQ(sheet.Value(21, 2).toString(), "53.21%");
    EXPECT_EQ(sheet.Value(2, 3).typeId(), QMetaType::QString); // not taken as a number
    EXPECT_EQ(sheet.ColumnWidth(1), 75);
    EXPECT_EQ(sheet.ColumnWidth(3), 25);
    // The cast serves to call Cells; only formats are read through it.
    ExcelWorksheet& writable = const_cast<ExcelWorksheet&>(sheet);
    EXPECT_EQ(writable.Cells(1, 2).HorizontalAlignment(), xlCenter);
    EXPECT_EQ(writable.Cells(1, 1).HorizontalAlignment(), xlLeft);
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        EXPECT_EQ(writable.Cells(21, 3).Borders(edge).Weight(), xlThin) << edge;
}

} // namespace
