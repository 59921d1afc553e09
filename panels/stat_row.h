#pragma once
// One row of the per-tour table `stat_`: the statistics of one match. The columns
// keep a fixed order, on which inserts that list no columns rely: the four key
// columns, eighteen figures of the first player (the match's winner, `id1`), the
// same eighteen of the second, the four receiving-points columns and the match time.
// Also the fourteen labelled rows in which the panels and the entry window show the
// figures, with their fixed English labels.

#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int StatColumnCount = 45;

// The eighteen figures of one player, without the side suffix ("fs", "fsof" ...).
const QStringList& StatFigureNames();
// All 45 columns in table order.
const QStringList& StatColumnNames();
// The 40 figure columns in the order an insert writes them after the key:
// "fs_1" .. "a2s_1", "fs_2" .. "a2s_2", "rpw_1", "rpwof_1", "rpw_2", "rpwof_2".
QStringList StatFigureColumns();

// Labels of the statistics rows, fixed English texts of the program's string table
// under the ids 39000 to 39013; an unknown id gives an empty text.
QString StatLabel(int id);

// How a statistics row shows each player's figure.
enum class StatRowKind {
    Plain, // the field's text
    Ratio, // "won of played = percent %"
    Speed, // the field's text + " KPH"
};

struct StatRowSpec {
    int LabelId; // string-table id of the label
    QString Won; // figure name without side suffix
    QString Of;  // the "played" figure of a ratio; empty otherwise
    StatRowKind Kind;
    bool HideBlank; // a ratio of two empty fields is left out
};

// The fourteen rows in display order (receiving points stand before net approaches).
const QList<StatRowSpec>& StatRows();

// A figure as a data set gives it: its text ("" when NULL) and its integer (0 when
// NULL or not a number).
struct StatFigure {
    QString Text;
    int Value = 0;
};

// "45 of 70 = 64 %": the texts of won and played and the percentage in whole
// numbers, 0 when played is 0.
QString StatRatioText(const StatFigure& won, const StatFigure& of);
// The ratio text of two empty fields, which some rows leave out.
QString BlankStatRatio();
