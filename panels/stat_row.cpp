/*
 * Holds the fixed column names, labels and row layout of the match statistics and formats their
 * ratios. The column lists are all built from the one list of figure names, so its order decides
 * the table order.
 */
#include "panels/stat_row.h"

#include <QHash>

const QStringList& StatFigureNames() {
    static const QStringList names = {"fs",    "fsof", "aces",  "df",   "ue",  "w1s",
                                      "w1sof", "w2s",  "w2sof", "wis",  "bp",  "bpof",
                                      "na",    "naof", "tpw",   "fast", "a1s", "a2s"};
    return names;
}

// Two sides of 18 figures and the four receiving-points columns make 40.
QStringList StatFigureColumns() {
    QStringList columns;
    for (const char* side : {"_1", "_2"})
        for (const QString& figure : StatFigureNames())
            columns << figure + QLatin1String(side);
    columns << "rpw_1"
            << "rpwof_1"
            << "rpw_2"
            << "rpwof_2";
    return columns;
}

const QStringList& StatColumnNames() {
    static const QStringList names =
        QStringList({"id1", "id2", "id_t", "id_r"}) + StatFigureColumns() + QStringList({"mt"});
    return names;
}

QString StatLabel(int id) {
    static const QHash<int, QString> labels = {
        {39000, "1st Serve %"},
        {39001, "Aces"},
        {39002, "Double Faults"},
        {39003, "Unforced Errors"},
        {39004, "Winning % on 1st Serve"},
        {39005, "Winning % on 2nd Serve"},
        {39006, "Winners (Includ. Service)"},
        {39007, "Break Point Conversions"},
        {39008, "Net Approaches"},
        {39009, "Total Points Won"},
        {39010, "Fastest Serve"},
        {39011, "Average 1st Serve Speed"},
        {39012, "Average 2nd Serve Speed"},
        {39013, "Receiving Points Won"},
    };
    return labels.value(id);
}

// StatsExportCells puts row i at offset 2 + i of its block, so fourteen rows fill offsets 2 to 15;
// one more would collide with the match time at 16.
const QList<StatRowSpec>& StatRows() {
    using K = StatRowKind;
    static const QList<StatRowSpec> rows = {
        {39000, "fs", "fsof", K::Ratio, false},   {39001, "aces", "", K::Plain, false},
        {39002, "df", "", K::Plain, false},       {39003, "ue", "", K::Plain, false},
        {39004, "w1s", "w1sof", K::Ratio, false}, {39005, "w2s", "w2sof", K::Ratio, false},
        {39006, "wis", "", K::Plain, false},      {39007, "bp", "bpof", K::Ratio, false},
        {39013, "rpw", "rpwof", K::Ratio, true},  {39008, "na", "naof", K::Ratio, true},
        {39009, "tpw", "", K::Plain, false},      {39010, "fast", "", K::Speed, false},
        {39011, "a1s", "", K::Speed, false},      {39012, "a2s", "", K::Speed, false},
    };
    return rows;
}

// Division drops the fraction: 40 of 64 is 62.5 and shows 62. The product is taken in 64 bits
// because won * 100 can exceed an int.
QString StatRatioText(const StatFigure& won, const StatFigure& of) {
    const int percent = of.Value == 0 ? 0 : int(qint64(won.Value) * 100 / of.Value);
    return won.Text + " of " + of.Text + " = " + QString::number(percent) + " %";
}

// Gives " of  = 0 %", which differs from the "0 of 0 = 0 %" of recorded zeros.
QString BlankStatRatio() {
    return StatRatioText({}, {});
}
