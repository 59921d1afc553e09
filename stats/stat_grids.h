#pragma once
// The five statistic grids under coloured headings that the two-player and
// one-player statistics windows share: building them, their drawing and moving
// the figure texts onto them.

#include <QStringList>

#include <array>

class QBoxLayout;
class QWidget;
class TStringGrid;

// Language entries: the windows' caption, the five headings and the 26 names.
namespace StatGridText {
inline constexpr int Caption = 900;      // the two-player window's caption
inline constexpr int FirstHeading = 901; // five headings; the first is the one-player caption
inline constexpr int Period = 906;
inline constexpr int Level = 907;
inline constexpr int Draw = 908;
inline constexpr int Opponents = 909;
inline constexpr int FirstName = 910; // 26 statistic names
inline constexpr int BatchHint = 1536;
inline constexpr int ExportHint = 1537;
inline constexpr int Compute = 1538; // the button that recomputes
} // namespace StatGridText

struct StatGrids {
    std::array<TStringGrid*, 5> Headings{}; // StringGrid1 .. StringGrid5
    std::array<TStringGrid*, 5> Stats{};    // StatGrid1 .. StatGrid5
};

// Builds the headings and grids into the layout: `columns` 3 (value, name, value)
// or 2 (value, name), column widths from `valueWidth` and `nameWidth`, rows
// `rowHeight` high. Heading tags: 1 green, 2 blue, 3 red.
StatGrids BuildStatGrids(QWidget* owner, QBoxLayout* layout, int columns, int valueWidth,
                         int nameWidth, int rowHeight, const QStringList& headings,
                         const QStringList& names);

// Writes 26 figure texts into one value column, grid by grid.
void SetStatColumn(const StatGrids& grids, int column, const QStringList& texts);

// Draws a statistic cell: white, black text (bold for Tag 1), column 0 left,
// the name column centred, the last of three right-aligned.
void DrawStatCell(TStringGrid* grid, class Canvas& canvas, int col, int row,
                  const class QRect& rect);
// Draws a heading cell in its tag's colour with white bold centred text.
void DrawHeadingCell(TStringGrid* grid, class Canvas& canvas, const class QRect& rect);
