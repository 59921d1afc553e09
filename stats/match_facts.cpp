#include "stats/match_facts.h"

#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "stats/facts_list.h"
#include "stats/money_cells.h"

#include <QDate>

#include <cmath>

namespace {

// One side of every stat_ row of the season (and surface): the side's player,
// whether he won, his own figures, his opponent's break points and whether the
// tournament lists its players (category 6 does not). A row of a player
// against himself is taken once, as a win.
QString sideRows(const QString& t, bool won, int surface) {
    const QString me = won ? QStringLiteral("_1") : QStringLiteral("_2");
    const QString him = won ? QStringLiteral("_2") : QStringLiteral("_1");
    QString select = won ? QStringLiteral("select stat.id1 as id, 1 as won")
                         : QStringLiteral("select stat.id2 as id, 0 as won");
    for (const char* column :
         {"aces", "df", "fs", "fsof", "w1s", "w1sof", "w2s", "w2sof", "bp", "bpof"})
        select += QStringLiteral(", stat.%1%2 as %1").arg(QLatin1String(column), me);
    select += QStringLiteral(", stat.bp%1 as obp, stat.bpof%1 as obpof").arg(him);
    select += QStringLiteral(", iif(tour.rank_t<>6, 1, 0) as listed from stat_") + t +
              QStringLiteral(" as stat, tours_") + t +
              QStringLiteral(" as tour where stat.id_t=tour.id_t and tour.date_t>=:1 and "
                             "tour.date_t<:2");
    if (surface >= 1 && surface <= 5)
        select += QStringLiteral(" and tour.id_c_t=") + QString::number(surface);
    if (!won)
        select += QStringLiteral(" and stat.id1<>stat.id2");
    return select;
}

// The fields of MatchFactsStatement in its order: the player, then the sums.
enum MatchFactsField {
    Id,
    Name,
    Rank,
    Country,
    SumsId,
    W,
    M,
    Listed,
    A,
    D,
    FS,
    FSOF,
    W1,
    W1OF,
    W2,
    W2OF,
    BP,
    BPOF,
    OBP,
    OBPOF
};

// A player and his sums from a row of MatchFactsStatement. A null (no rank, a
// figure missing from every row of a player) reads as 0; a sum that holds a
// fraction (a figure stored with one) is rounded to the nearest whole number.
MatchFactsPlayer playerOf(const TRowReader& row) {
    const auto value = [&row](MatchFactsField field) {
        return int(std::llround(row.Float(field)));
    };
    MatchFactsPlayer p;
    p.Id = value(Id);
    p.Name = row.Text(Name);
    p.Country = row.Text(Country);
    p.Rank = value(Rank);
    MatchFactsSums& s = p.Sums;
    s.W = value(W);
    s.M = value(M);
    s.L = s.M - s.W;
    s.A = value(A);
    s.D = value(D);
    s.FS = value(FS);
    s.FSOF = value(FSOF);
    s.W1 = value(W1);
    s.W1OF = value(W1OF);
    s.W2 = value(W2);
    s.W2OF = value(W2OF);
    s.BP = value(BP);
    s.BPOF = value(BPOF);
    s.OBP = value(OBP);
    s.OBPOF = value(OBPOF);
    return p;
}

} // namespace

QString MatchFactsStatement(const QString& t, int surface) {
    QString sums = QStringLiteral("select id, sum(won) as w, count(*) as m, max(listed) as listed");
    for (const char* column :
         {"aces", "df", "fs", "fsof", "w1s", "w1sof", "w2s", "w2sof", "bp", "bpof", "obp", "obpof"})
        sums += QStringLiteral(", sum(%1) as %1").arg(QLatin1String(column));
    return QStringLiteral("select player.id_p, player.name_p, player.rank_p, player.country_p, "
                          "sums.* from (") +
           sums + QStringLiteral(" from (") + sideRows(t, true, surface) +
           QStringLiteral(" union all ") + sideRows(t, false, surface) +
           QStringLiteral(") as sides group by id) as sums, players_") + t +
           QStringLiteral(" as player where player.id_p=sums.id and sums.listed=1 and "
                          "player.name_p not like '%/%' order by iif(nz(player.rank_p, 0)=0, "
                          "1, 0), player.rank_p, player.id_p");
}

QList<MatchFactsPlayer> MatchFactsList(TADOConnection& connection, const QString& t, int season,
                                       int surface, const std::function<void(int, int)>& progress) {
    const double first = DateToDayNumber(QDate(season, 1, 1));
    const double next = DateToDayNumber(QDate(season + 1, 1, 1));
    // Each row goes straight into its player as the statement hands it over:
    // no copy of the result is held on the way.
    QList<MatchFactsPlayer> players;
    connection.ForEachRow(MatchFactsStatement(t, surface), {first, next, first, next},
                          [&players](const TRowReader& row) { players << playerOf(row); });
    if (progress)
        progress(1, 1);
    return players;
}

QString MatchFactsPercent(int part, int whole) {
    if (whole == 0)
        return QStringLiteral("0%");
    return QString::number(qint64(100) * part / whole) + u'%';
}

QStringList MatchFactsRow(const MatchFactsPlayer& p, int place, QChar decimal) {
    const MatchFactsSums& s = p.Sums;
    auto average = [&](int total) {
        // One decimal, whole or not: a column of "6" and "6,1" reads unevenly.
        return FormatFloat(QStringLiteral("0.0"), s.M ? double(total) / s.M : 0, decimal);
    };
    return {QString::number(place),
            p.Name,
            p.Country,
            QString::number(s.W),
            QString::number(s.L),
            QString::number(s.M),
            QString::number(s.A),
            average(s.A),
            QString::number(s.D),
            average(s.D),
            MatchFactsPercent(s.FS, s.FSOF),
            MatchFactsPercent(s.W1, s.W1OF),
            MatchFactsPercent(s.W2, s.W2OF),
            MatchFactsPercent(s.OBPOF - s.OBP, s.OBPOF),
            MatchFactsPercent(s.BP, s.BPOF)};
}

QStringList MatchFactsLegend() {
    return {QStringLiteral("1 - Tot Mtch Won"),     QStringLiteral("2 - Tot Mtch Loss"),
            QStringLiteral("3 - MF Mtchs"),         QStringLiteral("4 - Tot Aces"),
            QStringLiteral("5 - Aces / Match avg"), QStringLiteral("6 - Tot Dbl Flts"),
            QStringLiteral("7 - DF / Match avg"),   QStringLiteral("8 - 1st Srv"),
            QStringLiteral("9 - 1st Srv Won"),      QStringLiteral("10 - 2nd Srv Won"),
            QStringLiteral("11 - Brk Pts Svd"),     QStringLiteral("12 - Brk Pts Won")};
}

int MatchFactsColumnWidth(int col, int L, bool emptyList) {
    switch (col) {
    case 0:
    case 1:
    case 2:
        return FactsColumnWidth(col, L, emptyList);
    case 3:
    case 4:
        return 40 + 4 * L;
    case 5:
        return 40 + 5 * L;
    case 6:
        return 40 + 6 * L;
    case 7:
        return 44 + 6 * L;
    case 8:
        return 40 + 8 * L;
    case 9:
        return 44 + 8 * L;
    default:
        return 40 + 10 * L;
    }
}

void WriteFactsSheet(ExcelWorksheet& sheet, const QList<QStringList>& rows, int columns) {
    sheet.SetName(QStringLiteral("Matchfacts"));
    sheet.Cells().SetHorizontalAlignment(xlCenter);
    sheet.Columns(1).SetColumnWidth(4);
    sheet.Columns(2).SetColumnWidth(24);
    for (int c = 3; c <= columns; ++c)
        sheet.Columns(c).SetColumnWidth(c == 22 ? 13 : 5);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c) {
            const ExcelRange cell = sheet.Cells(r + 1, c + 1);
            const QString text = c < rows[r].size() ? rows[r][c] : QString();
            // The prize money below the head is a number a spreadsheet adds up.
            if (c == FactsPrizeColumn && r > 0)
                WriteMoneyCell(cell, text);
            else
                cell.SetValue(text);
            for (int edge : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight})
                cell.Borders(edge).SetWeight(xlThin);
        }
}
