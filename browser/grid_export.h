#pragma once
// The main grid's workbook: the view's match list with the chosen optional
// column groups (odds, ranks, sets and games, odds movement, point by point,
// match statistics) on the sheet "Vantero". The export reads the list into
// GridExportMatch rows first and writes from that copy, so a view that changes
// meanwhile changes nothing in the workbook.

#include "core/color_settings.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>

class ExcelWorksheet;
class ExcelWorkbook;
class TCustomADODataSet;

// One match of the list, as the export writes it.
struct GridExportMatch {
    QString Name1, Name2; // winner and loser as stored
    QString Seed1, Seed2; // seedings, trailing blanks dropped
    QString TourName, DateText, RoundName, SurfaceName, Result;
    int RoundCode = 0;     // id_r_g
    int Surface = 0;       // id_c
    int Category = 0;      // rank_t
    double K1 = 0, K2 = 0; // the winner's and the loser's odds; 0 for none
    int Id1 = 0, Id2 = 0, TourId = 0, Round = 0;
};
// The current record of a match list.
GridExportMatch GridExportMatchOf(TCustomADODataSet& data);

struct GridExportOptions {
    bool ExpOdds = false, ExpRating = false, ExpSFT = false;
    bool ExpOddsMove = false, ExpScoring = false, ExpMS = false, ExpSeed = false;
    int ViewMode = 1;
    // The sides told by id: the shown player with the pairs his list shows
    // (player view), or player 1 and player 2 of a head-to-head view.
    QList<int> FocusIds, SecondIds;
    std::map<int, QString> Texts; // language entries 40 to 46 and 402 to 404
    TColorSettings Colors;
};

// What the export asks of the rest of the program for one row.
struct GridExportSources {
    // A player's ranking in the week of the tournament, by his id: two players
    // can share a name.
    std::function<QString(int playerId, int tourId)> Rank;
    std::function<QString(const GridExportMatch&)> OddsMovement;
    std::function<QString(const GridExportMatch&)> Points;
    std::function<QString(const GridExportMatch&)> Stats;
};

// The palette slots the export sets: surfaces, header, rounds, categories,
// winner, loser and the two head-to-head players.
std::map<int, int> GridExportPalette(const TColorSettings& colors);

// Sets the palette, names the first sheet, formats the columns and writes the
// header and the rows; `step` runs after each row with the rows done and
// returns false to stop there. Returns the rows written.
int WriteGridWorkbook(ExcelWorkbook& book, const QList<GridExportMatch>& rows,
                      const GridExportOptions& options, const GridExportSources& sources,
                      const std::function<bool(int done)>& step);

// The statistics of one match in one line, from a data set on its stat_ row.
QString MatchStatsLine(TCustomADODataSet& stats);
