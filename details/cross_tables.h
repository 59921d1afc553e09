#pragma once
// The nine win-loss cross-tables of a player's singles record in the details
// window: each crosses two of season, surface, tournament category, round,
// final set score and set number, and counts matches won and lost, matches by
// final score, sets, tie-breaks or games. They are computed from a copy of the
// main window's current match list; a match is the player's win when its
// winner's id is the player's.

#include "core/color_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TCustomADODataSet;

// What the tables read of one match of the list.
struct TCrossMatch {
    QString WinnerName; // a name with "/" is a doubles row, which no table counts
    int WinnerId = 0;
    QDate TourDate;
    int Surface = 0;  // 1 to 6
    int Category = 0; // 0 to 6
    int Round = 0;    // round code
    QString Score;    // from the winner's side
};

// Every row of a match list opened on the main match query (fields
// player1.name_p, player1.id_p, date_t, id_c, rank_t, id_r_g, result_g), in
// list order. The list's cursor is back on its row afterwards.
std::vector<TCrossMatch> CrossMatchesOf(TCustomADODataSet& list);

inline constexpr int kCrossViewCount = 9;
// The first season with a row of its own; earlier matches share the "<2015" row.
inline constexpr int kCrossFirstSeason = 2015;

// One view as the grid shows it: Cells[row][col], row 0 and column 0 the labels.
struct TCrossTable {
    std::vector<QStringList> Cells;
    std::vector<int> Widths; // per column, in pixels
    int RowCount() const { return int(Cells.size()); }
    int ColCount() const { return Cells.empty() ? 0 : int(Cells.front().size()); }
};

struct TCrossTexts {
    std::function<QString(int)> Lang; // language entries 231 (total), 241 to 245 (sets)
    QString TourSuffix;               // category names are the tour's
    int LastSeason = QDate::currentDate().year();
};

// View 0 to 8 of the matches for the player; empty for another view. An
// unreadable score counts in the views that do not read it.
TCrossTable BuildCrossTable(int view, const std::vector<TCrossMatch>& matches, int playerId,
                            const TCrossTexts& texts, int largeFonts);

// "2-0", "2-1", "1-2", "0-2", "3-0", "3-1", "3-2", "2-3", "1-3", "0-3": the column
// heads of the final-score views, the player's sets first.
QStringList FinalScoreHeads();
// The category name of code 6 up to and including the blank before " +".
QString ShortCategorySix(const QString& tourSuffix);

// The colour a cross-table cell is painted in: red for the corner, white for
// data cells, the grid's own for other labels, then the colour setting of a
// text that is the total label or a surface, category or round name.
// std::nullopt keeps the grid's fixed-cell colour.
std::optional<int> CrossCellColor(const QString& text, int col, int row, const QString& totalText,
                                  const QString& tourSuffix, const TColorSettings& colors);
