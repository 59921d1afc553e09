// The main window's shared grid helpers: other windows size their Grand Slam,
// titles and match-list grids and paint their Grand Slam and titles cells
// through these members, with the main window's large-fonts flag and colours.

#include "app/main_form.h"

#include "core/grid_draw.h"

void TMainForm::InitGrandSlamGrid(TStringGrid* Grid) {
    ::InitGrandSlamGrid(*Grid, LargeFonts);
}

void TMainForm::SizeTitlesGrid(TStringGrid* Grid, int visibleRows) {
    ::SizeTitlesGrid(*Grid, visibleRows, LargeFonts);
}

void TMainForm::SizeMatchListGrid(TStringGrid* Grid) {
    ::SizeMatchListGrid(*Grid, LargeFonts);
}

void TMainForm::GrandSlamDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                  const QRect& Rect, TGridDrawState State) {
    DrawGrandSlamCell(Sender, canvas, ACol, ARow, Rect, State, Colors);
}

void TMainForm::TitlesDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
    DrawTitlesCell(Sender, canvas, ACol, ARow, Rect, State, Colors, ContrCursor);
}
