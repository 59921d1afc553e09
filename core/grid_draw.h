#pragma once
// The three grids that the player details, head-to-head and tournament details
// windows share: the Grand Slam grid (a player's result at each Grand Slam event
// by year), the titles grid (tournament with its category digit, date, surface)
// and the match-list grid. Each has a sizing service and a cell painter, so the
// same layout and colours appear in every window.
//
// The painters' decisions are plain functions of a cell's text, place and state
// returning a TGridCellLook; the Draw... functions put a look on a canvas and
// have the shape of a grid's OnDrawCell plus the settings they read, so the main
// window's handlers pass its colour settings through at drawing time.

#include "core/color_settings.h"
#include "platform/ui/string_grid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class Canvas;
class QFont;

// ---- Layout --------------------------------------------------------------------------

// The Grand Slam grid has a header row and one row per year, from the last year
// (the current one) down to the first.
inline constexpr int kGrandSlamFirstYear = 1986;
int GrandSlamRowCount(int lastYear);
// The row of a year; 0 (the header) for a year outside the grid.
int GrandSlamYearRow(int year, int lastYear);
// "Australian Open", "Roland Garros", "Wimbledon", "US Open": columns 1 to 4.
QStringList GrandSlamEventNames();

// Column widths in pixels; largeFonts is 0 or 1.
int GrandSlamColumnWidth(int col, int largeFonts);
int MatchListColumnWidth(int col, int largeFonts);
// Column 0 takes what the others leave of the grid's width, and the scroll bar's
// 16 pixels as well when every row is in view (rowCount <= visibleRows).
int TitlesColumnWidth(int col, int gridWidth, int rowCount, int visibleRows, int largeFonts);

// Header row, years and widths; the grid gets 5 columns and its year rows.
void InitGrandSlamGrid(TStringGrid& grid, int largeFonts,
                       int lastYear = QDate::currentDate().year());
// The three widths of a titles grid; call it after its row count is set.
void SizeTitlesGrid(TStringGrid& grid, int visibleRows, int largeFonts);
// The ten widths of a match list.
void SizeMatchListGrid(TStringGrid& grid, int largeFonts);

// ---- Cell looks ----------------------------------------------------------------------

// How one cell is painted. Colours are colour values (0x00BBGGRR).
struct TGridCellLook {
    int Background = 0xFFFFFF; // the colour the cell's text and place give it
    int Fill = 0xFFFFFF;       // the colour painted: Background, or CursorCol when contrasted
    int TextColor = 0;
    bool Bold = false;
    QString Text;       // the text written, without the marker a window appended
    bool Frame = false; // outlined in CursorCol (a selected cell)
};

// How a cell's text is written: the look its painter gives it (the text less
// any marker, bold or not).
using TCellLookOf = std::function<TGridCellLook(int col, int row)>;
// The width a column needs to show every text of it whole as its painter
// writes it, 2 pixels in from either side, measured in the grid's font. An
// empty lookOf takes the cells' texts as they are.
int ColumnTextWidth(const TStringGrid& grid, int col, const TCellLookOf& lookOf = {});
// Widens every column to the width its texts need; none gets narrower.
void WidenColumnsToTexts(TStringGrid& grid, const TCellLookOf& lookOf = {});

// Grand Slam cell: header colours (the event's surface), aqua years, round colours
// (rounds without a colour of their own, "Robin" and "Bronze" among them, stay
// white) and "WON" in white bold on crimson.
TGridCellLook GrandSlamCellLook(const QString& text, int col, int row, bool selected,
                                const TColorSettings& colors);
// Titles cell: column 0 ends in the tournament's category digit (its colour; the
// last character is never written), column 2 is a surface name.
TGridCellLook TitlesCellLook(const QString& text, int col, bool selected, bool contrCursor,
                             const TColorSettings& colors);
// Match-list cell: surface and round names take their colours; in columns 0 and 1
// (winner and loser) the cell of the list's subject takes WinCol and LoseCol;
// column 2 ends in the category digit. Which cell is the subject's the caller
// tells from the row's ids (subjectCell), never from the name the cell holds:
// two players can share a name, and one name can begin another.
TGridCellLook MatchListCellLook(const QString& text, int col, bool selected, bool contrCursor,
                                bool subjectCell, const TColorSettings& colors);

// The winner's and the loser's id of each row of a match list, beside its grid.
using TMatchListRowIds = std::vector<std::array<int, 2>>;
// Whether the cell at (col, row) names one of the subject's ids: columns 0 and
// 1 of a row the list holds ids for; no other cell, and no id of 0.
bool IsSubjectCell(const TMatchListRowIds& rowIds, int col, int row, const QList<int>& subjectIds);

// ---- Painters --------------------------------------------------------------------------

// A trailing category digit "0" to "6" colours the cell; the last character is a
// marker and is dropped from a non-empty text whatever it is.
void ApplyCategoryMarker(TGridCellLook& look, const TColorSettings& colors);
// The selection of the list painters: the fill is the background, or CursorCol
// with white text when the contrast setting is on; a selected cell is outlined.
void ApplyGridSelection(TGridCellLook& look, bool selected, bool contrCursor,
                        const TColorSettings& colors);
// Puts a look on the canvas: fill, text 2 pixels in, the CursorCol outline of a
// framed cell and the button-face line down the right edge. Other windows' grids
// that paint by the same rule use it with looks of their own.
void DrawGridCellLook(TStringGrid* Sender, Canvas& canvas, const QRect& Rect,
                      const TGridCellLook& look, const TColorSettings& colors);

void DrawGrandSlamCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State, const TColorSettings& colors);
void DrawTitlesCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                    TGridDrawState State, const TColorSettings& colors, bool contrCursor);
// subjectCell as MatchListCellLook takes it.
void DrawMatchListCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State, const TColorSettings& colors, bool contrCursor,
                       bool subjectCell);
