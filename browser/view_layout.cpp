/*
 * Computes window places from plain numbers, without touching a control. ToolbarLayout feeds a
 * running row that remembers its right end and its last bevel. MainGridLayout derives the columns
 * and the indicator's place from the grid width, and BoardsBesideIndicatorWidth solves those same
 * formulas backwards for the window width. A changed constant in one of these two must therefore
 * be carried into the other.
 */
#include "browser/view_layout.h"

namespace {

// Places controls left to right: after the previous one (plus a gap), or 4
// pixels right of the last bevel's left edge.
class ToolRow {
public:
    void after(const char* name, int gap = 0) { put(name, m_right + gap, kToolButtonSize); }
    void bevel(const char* name) {
        m_bevelLeft = m_right + 2;
        put(name, m_bevelLeft, kToolBevelWidth);
    }
    // The button starts inside the 9 pixel width of the bevel: with a bevel at 80 it stands at 84
    // and ends at 122, where the next one begins.
    void afterBevel(const char* name) { put(name, m_bevelLeft + 4, kToolButtonSize); }
    void at(const char* name, int left) { put(name, left, kToolButtonSize); }
    int right() const { return m_right; }
    QList<TToolPlace> places;

private:
    void put(const char* name, int left, int width) {
        places.append({QString::fromLatin1(name), left});
        m_right = left + width;
    }
    int m_right = 0;
    int m_bevelLeft = 0;
};

} // namespace

TToolbarLayout ToolbarLayout(int viewMode, int win7, int win8) {
    if (viewMode < 1 || viewMode > 3)
        return {};
    ToolRow row;
    row.at("BackButton", 2);
    row.after("ForwButton");
    row.bevel("ToolBevel1");
    switch (viewMode) {
    case 1:
        row.afterBevel("DetailButton");
        row.after("NoteButton");
        row.after("FiltersButton");
        row.after("SearchButton");
        row.bevel("ToolBevel2");
        row.afterBevel("OtherButton");
        row.after("TourButton");
        row.after("HistoryButton");
        break;
    case 2:
        row.afterBevel("Player1Button");
        row.after("Player2Button");
        row.after("HistoryButton");
        row.bevel("ToolBevel2");
        row.afterBevel("NoteButton");
        row.after("TourDetButton");
        row.after("PrevButton");
        row.after("QButton");
        row.after("DrawButton");
        break;
    default:
        row.afterBevel("Detail2Button");
        row.bevel("ToolBevel2");
        row.afterBevel("Player1Button");
        row.after("Player2Button");
        row.after("TourButton");
        break;
    }
    row.bevel("ToolBevel3");
    row.afterBevel("ExcelButton");
    // For view 3 without flags the Excel button runs from 248 to 286, which makes the width 287.
    return {row.places, row.right() + 2 * win7 + 2 * win8 + 1};
}

TMainGridLayout MainGridLayout(int width, int height, int L, int W, bool showIndPanel,
                               int indicatorWidth, int viewMode, int records, int rowHeight) {
    TMainGridLayout layout;
    layout.GridWidth = width - 37 - 9 * W;
    // A hidden panel gives its room to the grid, counted up to the design width. A visible one
    // takes just its excess: at 40 wide the grid loses 12.
    if (!showIndPanel)
        layout.GridWidth += qMin(indicatorWidth, kIndicatorDesignWidth) - 6 - 8 * L;
    else
        layout.GridWidth -= qMax(0, indicatorWidth - kIndicatorDesignWidth);
    layout.IndicatorLeft = layout.GridWidth + 5 - L;
    // What the grid has beyond 779 is shared 30, 30 and 40 percent by the first three columns: 100
    // extra pixels make them 154, 154 and 204 with small fonts. A narrower grid gives a negative
    // share and shrinks them.
    const int g = layout.GridWidth - 779;
    layout.ColWidths[0] = int(g * 0.3) + 124;
    layout.ColWidths[1] = layout.ColWidths[0];
    layout.ColWidths[2] = int(g * 0.4) + 164 - 48 * L;
    layout.ColWidths[3] = 62 + 8 * L;
    layout.ColWidths[4] = 50 + 12 * L;
    layout.ColWidths[5] = 42 + 10 * L;
    layout.ColWidths[6] = 122 + 10 * L;
    layout.ColWidths[7] = 32 + 2 * L;
    layout.ColWidths[8] = 32 + 2 * L;
    layout.GridHeight = height - 265 - 55 * L - 5 * W + (viewMode == 2 ? 85 : 0);
    // Without a vertical scroll bar column 2 takes its room.
    if (rowHeight > 0 && records < layout.GridHeight / (rowHeight + 1))
        layout.ColWidths[2] += 17 + 2 * L;
    layout.BoardLeft = width / 2 - 372;
    layout.BoardTop = height - 114 - 14 * L - 5 * W;
    return layout;
}

int MainFormMinWidth(int largeFonts, int win) {
    return 792 + 180 * largeFonts + 9 * win;
}

int BoardsBesideIndicatorWidth(int largeFonts, int win, int lastBoardWidth, int indicatorWidth) {
    const int gap = 4;
    // The last board ends at width / 2 - 372 + its offset + its width; the
    // panel starts at 8 + IndicatorLeft, which is width - 24 - 9 * win
    // - largeFonts less the panel's width beyond its design.
    const int fromCentre = -372 + kBoardOffsets.back() + lastBoardWidth + gap + 24 + 9 * win +
                           largeFonts + qMax(0, indicatorWidth - kIndicatorDesignWidth);
    // The centre is width / 2 rounded down, so an odd width already suffices: a last board of 60
    // and a panel of 28 give 413 from the centre and a width of 825, which leaves exactly the gap
    // of 4.
    return 2 * fromCentre - 1;
}

int MainFormMinHeight(int win) {
    return 575 + 4 * win;
}

TTourPanelPlaces TourPanelPlaces(int clientWidth, int top, int win, QSize atp, QSize wta) {
    const int margin = 8 + 8 * win;
    const int gap = 2;
    TTourPanelPlaces places;
    // Counted back from the right edge: two pictures 40 wide give 40 + 2 + 40 + 8 = 90, so in a
    // client of 800 they start at 710 and 752 and end at 792.
    places.Room = atp.width() + gap + wta.width() + margin;
    places.Atp = QPoint(clientWidth - places.Room, top);
    places.Wta = QPoint(places.Atp.x() + atp.width() + gap, top);
    places.Mxt = QPoint(places.Atp.x(), top + atp.height() + gap);
    return places;
}
