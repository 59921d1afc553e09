#pragma once
// The picture of one match's statistics on a statistics panel: a frame coloured
// after the Grand Slam, a caption band with players, result, round, date and
// tournament, fourteen labelled rows with both players' figures side by side, red
// lines around the column of the panel's own player, and a footer with the match
// time and the position in the list. Geometry is computed here from the panel's
// large-fonts step k (its pixels per inch divided by 120).

#include "panels/stat_row.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

class Canvas;
class TCustomADODataSet;

// The fields of the shown row that the picture uses.
struct StatsMatch {
    int FirstPlayerId = 0; // the first player's `id_p` (the match's winner)
    QString Player1;
    QString Player2;
    QString TourName;
    int SurfaceCode = 0;
    QString SurfaceName; // of the surface code, filled by the caller
    QString TourDate;    // texts as the data set shows them
    QString MatchDate;
    QString Result;
    QString RoundName;
    QString MatchTime;
    QHash<QString, StatFigure> Figures; // by column name: "fs_1", "rpwof_2" ...

    StatFigure Figure(const QString& column) const { return Figures.value(column); }
};

// What one call draws: the panel's geometry step and own player, and the shown row
// with its place in the list (no row when the list is empty).
struct StatsView {
    int LargeFonts = 0;
    int PlayerId = 0;
    std::optional<StatsMatch> Match;
    int RecordNumber = 0; // 1-based
    int RecordCount = 0;
};

// Colours of the left column, the right area and the caption band.
struct StatsScheme {
    QColor Left;
    QColor Right;
    QColor Band;
};

inline constexpr int StatsPanelHeight = 321;
inline int StatsPanelWidth(int largeFonts) {
    return 370 + 80 * largeFonts;
}
// Top of a statistics row, rows counted from 1.
inline int StatsRowTop(int row) {
    return 41 + 18 * (row - 1);
}
// Left edge of a player's value (side 1 or 2) of the given width, centred in its
// 110-pixel cell; a wider text moves left of the cell.
int StatsValueLeft(int side, int largeFonts, int textWidth);
// The two red lines around the value column of the panel's own player: the first
// player's column when `firstColumn`, else the second's.
std::array<int, 2> StatsFrameLines(bool firstColumn, int largeFonts);
// The scheme of a tournament: each Grand Slam event, under any of its names,
// has its own; other tournaments get the default scheme.
StatsScheme StatsSchemeFor(const QString& tourName);

// The three caption lines of the band.
std::array<QString, 3> StatsCaptionLines(const StatsMatch& match);
// "Time: 1:42:10", or "" when no time is recorded; of a text with a date part only
// the part after the first blank is shown.
QString StatsTimeText(const QString& matchTime);
QString StatsFooterText(int recordNumber, int recordCount);
// Both players' value texts of one row; a text left out is empty.
std::array<QString, 2> StatsRowValues(const StatsMatch& match, const StatRowSpec& row);

// Draws the picture; returns false when there is no row (frame, lines and labels
// are drawn all the same).
bool DrawStatsPicture(Canvas& canvas, const StatsView& view);

// Reads the current row of the panel's data set. A missing column raises the
// data layer's error; the surface name is left for the caller.
StatsMatch ReadStatsMatch(TCustomADODataSet& dataSet);
