#pragma once
// How the main grid paints its cells and which hints it shows, as plain
// functions of a cell's text and place and of the view, so the colour rules and
// the hint rules are tested without a window.
//
// A cell is coloured by what it says (a surface or round name), by whose match
// it is (the shown player as winner or loser, player 1 or 2 of a head-to-head
// view), by the markers the row filling appended (the tournament's category
// digit in column 2, "g" or "t" after the date in column 3), and in column 6 by
// a retirement, walkover or default that the card's player lost.

#include "core/color_settings.h"

#include <QRect>
#include <QString>

#include <array>

class Canvas;
class QFont;

// Fixed colours of the painting (colour values 0x00BBGGRR).
inline constexpr int kMainGridHeaderColor = 0xD1CE00;   // red 0, green 206, blue 209
inline constexpr int kMainGridTourDateColor = 0xDCDCDC; // a tournament's date, light grey
inline constexpr int kMainGridWhite = 0xFFFFFF;

// What the painting of the main grid reads of the view.
struct TMainGridView {
    int ViewMode = 0; // 1 player, 2 tournament, 3 head-to-head
    QString PlayerName;
    QString H2HName1;
    QString H2HName2;
    QString CardName; // the card's name label: the player or the tournament
    bool ContrCursor = false;
    TColorSettings Colors;
    // Who stands on each side of the row (winner, loser) as the list tells it
    // by id: 1 the reference side (the shown player, or player 1 of a
    // head-to-head), 2 player 2 of a head-to-head, 0 anyone else; -1 where the
    // row tells no ids, and the names decide.
    std::array<int, 2> RowSides{-1, -1};
};

// How one cell is painted.
struct TMainGridCellLook {
    int Background = kMainGridWhite; // the colour the cell's text and place give it
    int Fill = kMainGridWhite;       // painted: Background, or CursorCol on a contrasted selection
    int TextColor = 0;               // black, or white on a contrasted selection
    QString Text;                    // written: without the marker character
    bool Frame = false;              // a selected cell, outlined in CursorCol
};

// The look of cell (col, row); loserCell is column 1 of the same row.
TMainGridCellLook MainGridCellLook(const QString& text, int col, int row, bool selected,
                                   const QString& loserCell, const TMainGridView& view);

// Fills the cell, writes its text 2 pixels in, outlines a selected cell in the
// cursor colour and draws the button-face line at the cell's right edge.
void DrawMainGridCell(Canvas& canvas, const QRect& rect, const TMainGridCellLook& look,
                      const QFont& font, int cursorColor);

// The ranking part of a name hint is looked up only over a single player's name
// (columns 0 and 1) with hints and rankings in hints both on.
bool WantsRankingHint(int col, const QString& cellText, bool showHints, bool ratingInHint);
// The hint text: the cell's text, then ", " and the ranking part when there is
// one; in columns 2 and 3 without the marker character.
QString MainGridHintText(const QString& cellText, int col, const QString& rankingPart);
// Whether the hint is shown: never over columns 3 and 7; otherwise when the
// text is wider than the column less 3 pixels, or a name hint carries a ranking.
bool ShowsMainGridHint(int col, int textWidth, int colWidth, const QString& cellText,
                       const QString& hintText);
