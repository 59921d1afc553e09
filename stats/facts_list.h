#pragma once
// The facts window's list from the yearly facts table: one row a player of a
// season with his matches won and lost, tie-breaks, aces, double faults,
// serve and return percentages and prize money; its heads, legend, widths,
// sort orders and the seasons offered.

#include <QList>
#include <QString>
#include <QStringList>

class TCustomADODataSet;

inline constexpr int FactsColumns = 22;
inline constexpr int FactsFirstSeason = 2014;

// The 22 column heads ("№", "Player", "Nat.", "1" ... "18", "Prize money").
QStringList FactsHeads();
// The column of the prize money, the last one.
inline constexpr int FactsPrizeColumn = 21;
// The legend of columns 3 to 20: entry k - 1 explains column k + 2.
QStringList FactsLegend();
// Column widths in pixels; the name column is wider when the list is empty.
int FactsColumnWidth(int col, int largeFonts, bool emptyList = false);

// The order clause of a sort column: none for 0, the column's figure from the
// highest down (ties by the higher prize money) for 3 to 21.
QString FactsOrderClause(int sortColumn);
// The list's query for a tour and sort column; parameter 1 is the season.
QString FactsQuery(const QString& tourSuffix, int sortColumn);
// The cells of the current row of the query, listed at the place.
QStringList FactsRow(TCustomADODataSet& row, int place, QChar decimal);
// "$" and the amount grouped by thousands ("$1,234,567" with a decimal
// point, "$1 234 567" with a decimal comma); "$" alone for 0.
QString FactsPrizeText(double prize, QChar decimal);

// The seasons offered: the first season to the current year.
QList<int> FactsSeasons(int currentYear);
