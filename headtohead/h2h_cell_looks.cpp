/*
 * Chooses the background of a grid cell from its column and its grid or row, then passes it
 * through look, which adds the selection. The biorhythm grids share curveColor and differ in where
 * their curve columns start.
 */
#include "headtohead/h2h_cell_looks.h"

#include "headtohead/h2h_biorhythm.h"

namespace {

TGridCellLook look(const QString& text, int background, bool selected, bool contrCursor,
                   const TColorSettings& colors) {
    TGridCellLook l;
    l.Text = text;
    l.Background = background;
    l.Fill = background;
    // Comes last because it may change the look already filled in.
    ApplyGridSelection(l, selected, contrCursor, colors);
    return l;
}

// In the match list, column 5 with first curve column 4 is curve 1; columns outside the curves
// turn white.
int curveColor(int col, int firstCurveCol) {
    const int curve = col - firstCurveCol;
    return curve >= 0 && curve < BioCurves ? BioCurveColors[size_t(curve)] : 0xFFFFFF;
}

} // namespace

TGridCellLook FormCellLook(const QString& text, int col, int tag, bool selected, bool contrCursor,
                           const TColorSettings& colors) {
    int background = 0x9AFAFF;
    if (col == 0)
        background = tag == 1 ? 0xFFBF00 : tag == 2 ? 0x9AFA00 : tag == 3 ? 0xB469FF : background;
    return look(text, background, selected, contrCursor, colors);
}

TGridCellLook BioListCellLook(const QString& text, int col, const QString& rowResult, bool selected,
                              bool contrCursor, const TColorSettings& colors) {
    // Any result other than "win", an empty one included, takes LoseCol.
    const int background =
        col <= 3 ? (rowResult == u"win" ? colors.WinCol : colors.LoseCol) : curveColor(col, 4);
    return look(text, background, selected, contrCursor, colors);
}

TGridCellLook BioBandCellLook(const QString& text, int col, bool selected, bool contrCursor,
                              const TColorSettings& colors) {
    return look(text, col == 0 ? 0xB5E4FF : curveColor(col, 1), selected, contrCursor, colors);
}
