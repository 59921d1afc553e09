#pragma once
// How the cells of the head-to-head window's recent-form and biorhythm grids
// are painted: fill colours by grid and column (and, in the biorhythm match
// list, by whether the row's match was won), black text, and the selection of
// the list painters (CursorCol with white text when the contrast setting is on,
// a CursorCol outline).

#include "core/grid_draw.h"

// The recent-form grids by their Tag: 1 the totals, 2 the handicaps, 3 the set
// scores. Column 0 takes the grid's colour, the counts a light yellow.
TGridCellLook FormCellLook(const QString& text, int col, int tag, bool selected, bool contrCursor,
                           const TColorSettings& colors);
// The biorhythm match list: columns 0 to 3 in WinCol for a won match ("win" in
// column 0 of the row), LoseCol otherwise; the three values in the curves'
// colours.
TGridCellLook BioListCellLook(const QString& text, int col, const QString& rowResult, bool selected,
                              bool contrCursor, const TColorSettings& colors);
// The band table: the labels light orange, the records in the curves' colours.
TGridCellLook BioBandCellLook(const QString& text, int col, bool selected, bool contrCursor,
                              const TColorSettings& colors);
