#pragma once
// How the head-to-head window's match grids paint a cell and what their hints
// say, as plain functions of the cell texts.
//
// Player lists (each player's matches, retirements, records, category lists):
// 0 winner, 1 loser, 2 date + category digit, 3 round, 4 surface, 5 score,
// 6 tournament. The pair's list: 0 winner, 1 loser, 2 tournament + category
// digit, 3 date + "g" (the match's date) or "t" (the tournament's), 4 round,
// 5 surface, 6 score. The trailing markers are never drawn nor hinted.

#include "core/color_settings.h"
#include "core/grid_draw.h"

#include <QString>

// A player list's cell: surface and round (1 to 12) names in their colours,
// the cell of the list's own player (subjectCell) in WinCol in column 0 and
// LoseCol in column 1, the category digit of column 2; white otherwise. The
// caller tells the player's cell by the row's ids, never by the name: two
// players can share one.
TGridCellLook HeadListCellLook(const QString& text, int col, bool subjectCell,
                               const TColorSettings& colors);
// The pair's list: surfaces and rounds as above; the name cells (columns 0 and
// 1) by the side they show, as the row's ids tell it: player 1 (side 1) in
// Pla1Col, player 2 (side 2) in Pla2Col, anyone else (0) white; the category
// digit of column 2 and the date letter of column 3 (a tournament's date on
// light grey).
TGridCellLook PairListCellLook(const QString& text, int col, int side,
                               const TColorSettings& colors);

// The hint of a player list's cell: empty on a row without a score; over a
// doubles team's name the team's full name; else the score and the tournament
// in brackets; with a rank text, the cell's name, ", " and the rank.
QString HeadListHint(const QString& score, const QString& tournament, const QString& cell, int col,
                     bool doubles, const QString& fullName, const QString& rank);

// The hint of the pair's list and whether it shows: the cell text without its
// marker (columns 2 and 3), a doubles team's full name over its name, or the
// name with the rank text; shown when the text is wider than its column, over
// a team's name, or with a rank.
struct TPairHint {
    QString Text;
    bool Show = false;
};
TPairHint PairListHint(const QString& cell, int col, bool doubles, const QString& fullName,
                       const QString& rank, int textWidth, int colWidth);

// The date text a list cell's rank lookup uses: the cell without its marker.
QString WithoutMarker(const QString& text);
