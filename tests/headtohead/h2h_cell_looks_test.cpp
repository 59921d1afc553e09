/*
 * Checks the fill and text colours of three grids: the form table, the match list and the band
 * table. Each case passes a cell's text and position, the list also its match result, and compares
 * the look with fixed colours or the ones set here. In a lost match the curve columns keep their
 * own colours, as the physical case shows.
 */
#include "headtohead/h2h_cell_looks.h"

#include <gtest/gtest.h>

namespace {

TEST(H2HCellLooks, FillsByGridColumnAndResult) {
    TColorSettings colors;
    colors.WinCol = 0x00AA00;
    colors.LoseCol = 0x0000AA;
    colors.CursorCol = 0x123456;
    const struct {
        const char* what;
        TGridCellLook look;
        int fill;
        int text;
    } cases[] = {
        {"totals label", FormCellLook("21", 0, 1, false, false, colors), 0xFFBF00, 0},
        {"handicap label", FormCellLook("-3", 0, 2, false, false, colors), 0x9AFA00, 0},
        {"set label", FormCellLook("2-0", 0, 3, false, false, colors), 0xB469FF, 0},
        {"count", FormCellLook("4", 1, 3, false, false, colors), 0x9AFAFF, 0},
        {"selected, contrast", FormCellLook("4", 1, 1, true, true, colors), 0x123456, 0xFFFFFF},
        {"won match", BioListCellLook("Bea", 1, "win", false, false, colors), 0x00AA00, 0},
        {"lost match", BioListCellLook("6-4", 3, "loss", false, false, colors), 0x0000AA, 0},
        {"physical", BioListCellLook("-12", 4, "loss", false, false, colors), 0x4763FF, 0},
        {"intellectual", BioListCellLook("99", 6, "win", false, false, colors), 0xFFBF00, 0},
        {"band label", BioBandCellLook("0...25", 0, false, false, colors), 0xB5E4FF, 0},
        {"emotional band", BioBandCellLook("3 - 1", 2, false, false, colors), 0x7FFF00, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.look.Fill, c.fill) << c.what;
        EXPECT_EQ(c.look.TextColor, c.text) << c.what;
    }
    // Without contrast a selected cell is marked by a frame; with it, the case above expects the
    // cursor colour and white text.
    EXPECT_TRUE(FormCellLook("4", 1, 1, true, false, colors).Frame);
}

} // namespace
