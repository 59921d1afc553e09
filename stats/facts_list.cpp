/*
 * Builds what a yearly facts table shows and how it is queried: heads, legend, column widths, the
 * SQL that selects and orders a season, and the text cells of a result row. One array of database
 * column names, in list order from list column 3 on, drives both the sort clause and the row
 * cells, so a sort follows the figure under its head. A null in that array marks an average,
 * worked out from the entry before it and the match count mf_f. The functions keep no state;
 * FactsRow reads the row the data set stands on, and the caller moves it.
 */
#include "stats/facts_list.h"

#include "platform/db/ado.h"
#include "platform/format/number_format.h"

namespace {

// The figure columns of the table in list order (list column 3 on), the
// averages computed between them.
const char* const FigureColumns[] = {"tmw_f", "tml_f", "tbw_f",   "tbl_f",   "mf_f",   "aces_f",
                                     nullptr, "df_f",  nullptr,   "srv1_f",  "won1_f", "won2_f",
                                     "sgw_f", "bps_f", "pwr1s_f", "pwr2s_f", "bpw_f",  "rgw_f"};

} // namespace

QStringList FactsHeads() {
    QStringList heads{QStringLiteral("\u2116"), QStringLiteral("Player"), QStringLiteral("Nat.")};
    // Figure n heads list column n + 2; with the three heads before and the one after this makes
    // FactsColumns, 22.
    for (int n = 1; n <= 18; ++n)
        heads << QString::number(n);
    heads << QStringLiteral("Prize money");
    return heads;
}

QStringList FactsLegend() {
    // Must stay in the order of FigureColumns: texts 6 and 8, counted from 0, are the averages
    // where that array holds null.
    static const char* const texts[] = {
        "Tot Mtch Won",   "Tot Mtch Loss", "Tie Brk Won",         "Tie Brk Loss",
        "MF Mtchs",       "Tot Aces",      "Aces / Match avg",    "Tot Dbl Flts",
        "DF / Match avg", "1st Srv",       "1st Srv Won",         "2nd Srv Won",
        "Srv Gam Won",    "Brk Pts Svd",   "Pts Won Ret 1st Srv", "Pts Won Ret 2nd Srv",
        "Brk Pts Won",    "Ret Gam Won"};
    QStringList legend;
    for (int k = 0; k < 18; ++k)
        legend << QString::number(k + 1) + QStringLiteral(" - ") + QString::fromLatin1(texts[k]);
    return legend;
}

// L widens the columns from their base width: column 3 takes 18 pixels at L = 0 and 20 at L = 1,
// column 12 takes 24 and 29.
int FactsColumnWidth(int col, int L, bool emptyList) {
    switch (col) {
    case 0:
        return 24 + 2 * L;
    case 1:
        return emptyList ? 146 + 63 * L : 130 + 59 * L;
    case 2:
        return 28 + 6 * L;
    case 8:
        return 28 + 4 * L;
    case 9:
    case 11:
        return 26 + 4 * L;
    case 10:
        return 24 + 4 * L;
    case 21:
        return 71 + 20 * L;
    default:
        return col < 8 ? 18 + 2 * L : 24 + 5 * L;
    }
}

QString FactsOrderClause(int sortColumn) {
    if (sortColumn == 21)
        return QStringLiteral(" order by prize_f desc");
    // Place, name and country have no figure to sort by; the empty clause leaves the query
    // unordered.
    if (sortColumn < 3 || sortColumn > 20)
        return {};
    // Column 5 gives k = 2 and sorts by tbw_f; column 9 gives k = 6, a null, and sorts by
    // aces_f/mf_f.
    const int k = sortColumn - 3;
    QString figure;
    if (FigureColumns[k])
        figure = QString::fromLatin1(FigureColumns[k]);
    else
        figure = QString::fromLatin1(FigureColumns[k - 1]) + QStringLiteral("/mf_f");
    return QStringLiteral(" order by ") + figure + QStringLiteral(" desc, prize_f desc");
}

QString FactsQuery(const QString& tourSuffix, int sortColumn) {
    // mf_f>0 also keeps the averages in the order clause from dividing by zero. The suffix becomes
    // part of the table names, which cannot be parameters.
    return QStringLiteral("select * from facts_") + tourSuffix + QStringLiteral(", players_") +
           tourSuffix + QStringLiteral(" where mf_f>0 and id_p=id_p_f and year_f=:1") +
           FactsOrderClause(sortColumn);
}

QString FactsPrizeText(double prize, QChar decimal) {
    return MoneyText(prize, decimal);
}

QStringList FactsRow(TCustomADODataSet& row, int place, QChar decimal) {
    const auto field = [&](const char* name) { return row.FieldByName(QLatin1String(name)); };
    const double matches = field("mf_f")->AsFloat();
    const auto average = [&](const char* name) {
        return matches > 0 ? FloatToStrFixed(field(name)->AsFloat() / matches, 5, 1, decimal)
                           : QString();
    };
    QStringList cells{QString::number(place), field("name_p")->AsString(),
                      field("country_p")->AsString()};
    // Averages are caught first; below 9 the figures are counts shown as stored, from 9 on
    // percentages.
    for (int k = 0; k < 18; ++k) {
        if (!FigureColumns[k])
            cells << average(FigureColumns[k - 1]);
        else if (k < 9)
            cells << field(FigureColumns[k])->AsString();
        else
            // Whole percentages, as the figures from match statistics show them:
            // one number of decimals in a column.
            cells << FormatFloat(QStringLiteral("0"), field(FigureColumns[k])->AsFloat(), decimal) +
                         u'%';
    }
    cells << FactsPrizeText(field("prize_f")->AsFloat(), decimal);
    return cells;
}

QList<int> FactsSeasons(int currentYear) {
    QList<int> seasons;
    // The max keeps the list from being empty: a current year of 2012 still offers 2014.
    for (int year = FactsFirstSeason; year <= std::max(currentYear, FactsFirstSeason); ++year)
        seasons << year;
    return seasons;
}
