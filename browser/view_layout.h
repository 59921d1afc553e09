#pragma once
// Where the main window puts the controls around a view: the order and places
// of the view toolbar's buttons, the grid's size and column widths, the score
// boards and the smallest window size. Window coordinates; L is 1 with large
// fonts, W the count of the Windows version flags (0 here).

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

// One control of the view toolbar: its object name and left edge.
struct TToolPlace {
    QString Name;
    int Left = 0;
    bool operator==(const TToolPlace&) const = default;
};

struct TToolbarLayout {
    QList<TToolPlace> Places; // left to right, bevels included
    int Width = 0;
};

inline constexpr int kToolButtonSize = 38;
inline constexpr int kToolBevelWidth = 9;

// The toolbar of view 1 (player), 2 (tournament) or 3 (head-to-head); view 0
// has no controls.
TToolbarLayout ToolbarLayout(int viewMode, int win7 = 0, int win8 = 0);

struct TMainGridLayout {
    int GridWidth = 0;
    int GridHeight = 0;
    int IndicatorLeft = 0;
    std::array<int, 12> ColWidths{};
    int BoardLeft = 0; // the first of the eleven boards; the others follow at BoardOffsets
    int BoardTop = 0;
};
// Offsets of the eleven boards from the first: all, Hard, Clay, I.hard, Carpet,
// Grass, finals, semifinals, tie-breaks, best of 3, best of 5.
inline constexpr std::array<int, 11> kBoardOffsets = {0,   88,  153, 218, 283, 348,
                                                      421, 486, 559, 632, 697};

// The grid's layout for a window of width x height; `records` rows in the list
// and `rowHeight` the grid's default row height decide whether a vertical
// scroll bar takes room from column 2.
// The indicator panel's width as designed; a wider panel (longer captions)
// takes its extra width from the grid.
inline constexpr int kIndicatorDesignWidth = 28;

TMainGridLayout MainGridLayout(int width, int height, int largeFonts, int win, bool showIndPanel,
                               int indicatorWidth, int viewMode, int records, int rowHeight);

// The smallest size of the main window.
int MainFormMinWidth(int largeFonts, int win);
// The least window width at which the last of the boards (as placed by
// MainGridLayout, `lastBoardWidth` wide) ends a gap left of the indicator
// panel (`indicatorWidth` wide) beside the grid.
int BoardsBesideIndicatorWidth(int largeFonts, int win, int lastBoardWidth, int indicatorWidth);
int MainFormMinHeight(int win);

// The tour pictures at the top right: the men's and the women's side by side,
// the pair ending at the client's right margin, the mixed one below the men's.
// None overlaps another or reaches past the client's edge.
struct TTourPanelPlaces {
    QPoint Atp, Wta, Mxt;
    int Room = 0; // from the men's picture's left to the client's right edge
};
TTourPanelPlaces TourPanelPlaces(int clientWidth, int top, int win, QSize atp, QSize wta);
