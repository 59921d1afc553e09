#pragma once
// What the tournament picker shows and hands back, as plain functions of the
// database and the chosen filters: the seasons it offers, the list query with
// its court and category clauses, the rows of one season, the row to preselect,
// the winners of a tournament's final, the period codes, the painting of a
// list cell and the six filter values it keeps in the settings key.

#include "core/color_settings.h"
#include "platform/ui/string_grid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Canvas;
class TADOConnection;
class TRegistry;

// ---- Seasons ----------------------------------------------------------------------

// A season Y runs from 30 December of Y - 1 (inclusive) to 30 December of Y
// (exclusive), so a tournament starting in the last days of a year counts for
// the next season.
inline constexpr int kFirstTourSeason = 1990;
QDate TourSeasonStart(int year);
QDate TourSeasonEnd(int year);
// The season a day belongs to.
int TourSeasonOf(const QDate& day);
// The seasons offered: from the first one to the season of today.
QList<int> TourSeasonYears(const QDate& today);

// ---- The list ---------------------------------------------------------------------

// Period choices: index 0 is the highlighted tournament; 1 to 5 hand back the
// period code 1000000 + index; 5 is the user's own date interval.
inline constexpr int kTourPeriodCount = 6;
inline constexpr int kTourPeriodBase = 1000000;
inline constexpr int kOwnIntervalPeriod = 5;
// What OK hands back as the picked tournament: the highlighted tournament's id
// for index 0, otherwise the period code.
int PickedTourIdFor(int periodIndex, int selectedTourId);

// Court choice 0 (all courts) or a court id 1 to 6: " and id_c_t=" + id, or nothing.
QString TourCourtClause(int court);
// Category choice 0 to 8 of the picker (and of the tournament view's period
// lists): nothing, one category, or the three categories of the main tour.
QString TourCategoryClause(int choice);
// The nine category captions in the wording of the tour: "All tournaments",
// the names of categories 4, 3, 2, 5, 1, 0, category 6 cut after the blank
// before its " +" (empty when it has none), and "Main Tour".
QStringList TourCategoryCaptions(const QString& tourSuffix);

// The list query of one tour: the search text is bound to :1 as a literal
// pattern, the season's first and end day to :2 and :3.
QString TourListQuery(const QString& tourSuffix, int court, int category);

// One list row per tournament, in query order: name with its category digit
// appended, country, start date (dd.MM.yyyy), surface name, prize money, id.
using TTourRow = QStringList;
QList<TTourRow> LoadTourRows(TADOConnection& db, const QString& tourSuffix,
                             const QString& searchText, int season, int court, int category);

// The Monday of the week of a day (the day itself when it is a Monday).
QDate WeekMonday(const QDate& day);
// The grid row (1-based: row 0 is the header) to select after a load: the row
// of the tournament chosen last when there is one (row 1 when it is not
// listed); otherwise the tournament that starts on this week's Monday (listed
// only in the season of this week); otherwise row 1.
int PreselectedTourRow(const QList<TTourRow>& rows, int lastTourId, const QDate& today);

// ---- Winners ----------------------------------------------------------------------

// The winners of a tournament's final (round 12): the singles winner's name and
// the doubles winners as short pair names. Nothing when the final is not played,
// when there are three final rows or more, or when the names are not found.
struct TTourWinners {
    QString Singles;
    QString Doubles;
};
std::optional<TTourWinners> LoadTourWinners(TADOConnection& db, const QString& tourSuffix,
                                            int tourId);

// ---- Painting ---------------------------------------------------------------------

// How a cell of the list is painted (colours are colour values 0x00BBGGRR).
struct TTourCellLook {
    int Fill = 0xFFFFFF;
    int TextColor = 0;
    QString Text; // without the category digit of column 0
    bool Frame = false;
};
// Surface names take their surface's colour in any column, the header row is
// turquoise, column 0 takes its category's colour; a selected cell is outlined
// in the cursor colour, and filled with it (white text) with contrCursor on.
TTourCellLook TourCellLook(const QString& text, int col, int row, bool selected, bool contrCursor,
                           const TColorSettings& colors);
void DrawTourCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                  TGridDrawState State, const TColorSettings& colors, bool contrCursor);

// Column widths: 1 to 5 fixed, column 0 takes the rest of the grid's width and
// leaves room for the scroll bar when not every row fits.
int TourColumnWidth(int col, int largeFonts);
int TourNameColumnWidth(int gridWidth, int gridHeight, int rowHeight, int rowCount, int largeFonts);

// ---- Stored filters ---------------------------------------------------------------

// The picker's filters as the settings key keeps them ("TourCourt", "TourTour",
// "TourSingles", "TourDoubles", "TourBoth", "TourQ").
struct TTourPickerValues {
    int Court = 0;
    int Category = 0;
    bool Singles = true;
    bool Doubles = false;
    bool Both = false;
    bool Qualifying = true;
};
// Reads the values in that order into `values` and stops at the first missing
// or unreadable one; returns how many were read.
int ReadTourPickerValues(const TRegistry& reg, TTourPickerValues& values);
void WriteTourPickerValues(TRegistry& reg, const TTourPickerValues& values);
