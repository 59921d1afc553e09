#include "stats/match_facts.h"

#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "stats/facts_list.h"

#include <QDate>
#include <QHash>

namespace {

// The season as a range of day numbers [first, next) and the surface condition.
QString seasonAndSurface(int surface, const QString& from, const QString& to) {
    QString where =
        QStringLiteral(" and tour.date_t>=") + from + QStringLiteral(" and tour.date_t<") + to;
    if (surface >= 1 && surface <= 5)
        where += QStringLiteral(" and tour.id_c_t=") + QString::number(surface);
    return where;
}

QString playersHalf(const QString& t, const QString& side, const QString& range) {
    return QStringLiteral("select ") + side +
           QStringLiteral(" as id, name_p, rank_p, country_p from stat_") + t +
           QStringLiteral(" as stat, players_") + t + QStringLiteral(" as player, tours_") + t +
           QStringLiteral(" as tour where tour.id_t=stat.id_t and ") + side +
           QStringLiteral("=player.id_p and player.name_p not like '%/%' and tour.rank_t<>6") +
           range;
}

int value(TADOQuery& q, const char* name) {
    TField* field = q.FieldByName(QLatin1String(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

} // namespace

QList<MatchFactsPlayer> MatchFactsList(TADOConnection& connection, const QString& t, int season,
                                       int surface, const std::function<void(int, int)>& progress) {
    const double first = DateToDayNumber(QDate(season, 1, 1));
    const double next = DateToDayNumber(QDate(season + 1, 1, 1));
    QList<MatchFactsPlayer> ranked, unranked;
    {
        TADOQuery list;
        list.Connection = &connection;
        list.SQL.SetText(
            playersHalf(t, QStringLiteral("id1"),
                        seasonAndSurface(surface, QStringLiteral(":1"), QStringLiteral(":2"))) +
            QStringLiteral(" union ") +
            playersHalf(t, QStringLiteral("id2"),
                        seasonAndSurface(surface, QStringLiteral(":3"), QStringLiteral(":4"))) +
            QStringLiteral(" order by rank_p"));
        list.Parameters()[0].Value = first;
        list.Parameters()[1].Value = next;
        list.Parameters()[2].Value = first;
        list.Parameters()[3].Value = next;
        list.Open();
        for (list.First(); !list.Eof(); list.Next()) {
            MatchFactsPlayer p;
            p.Id = value(list, "id");
            p.Name = list.FieldByName(QStringLiteral("name_p"))->AsString();
            p.Country = list.FieldByName(QStringLiteral("country_p"))->AsString();
            p.Rank = value(list, "rank_p");
            (p.Rank == 0 ? unranked : ranked) << p;
        }
    }
    QList<MatchFactsPlayer> players = ranked + unranked;
    // Each player's sums come from two grouped statements, one for the matches he
    // won (the first side) and one for those he lost (the second side), instead of
    // reading his rows one player at a time.
    QHash<int, MatchFactsSums> sums;
    for (const bool won : {true, false}) {
        const QString me = won ? QStringLiteral("_1") : QStringLiteral("_2");
        const QString him = won ? QStringLiteral("_2") : QStringLiteral("_1");
        const QString side = won ? QStringLiteral("stat.id1") : QStringLiteral("stat.id2");
        QString select = QStringLiteral("select ") + side + QStringLiteral(" as id, count(*) as m");
        for (const char* column :
             {"aces", "df", "fs", "fsof", "w1s", "w1sof", "w2s", "w2sof", "bp", "bpof"})
            select += QStringLiteral(", sum(stat.%1%2) as %1").arg(QLatin1String(column), me);
        select += QStringLiteral(", sum(stat.bp%1) as obp, sum(stat.bpof%1) as obpof").arg(him);
        TADOQuery rows;
        rows.Connection = &connection;
        // A row of a player against himself counts once, as a win.
        rows.SQL.SetText(select + QStringLiteral(" from stat_") + t +
                         QStringLiteral(" as stat, tours_") + t +
                         QStringLiteral(" as tour where stat.id_t=tour.id_t") +
                         seasonAndSurface(surface, QStringLiteral(":1"), QStringLiteral(":2")) +
                         (won ? QString() : QStringLiteral(" and stat.id1<>stat.id2")) +
                         QStringLiteral(" group by ") + side);
        rows.Parameters()[0].Value = first;
        rows.Parameters()[1].Value = next;
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            MatchFactsSums& s = sums[value(rows, "id")];
            const int matches = value(rows, "m");
            (won ? s.W : s.L) += matches;
            s.M += matches;
            s.A += value(rows, "aces");
            s.D += value(rows, "df");
            s.FS += value(rows, "fs");
            s.FSOF += value(rows, "fsof");
            s.W1 += value(rows, "w1s");
            s.W1OF += value(rows, "w1sof");
            s.W2 += value(rows, "w2s");
            s.W2OF += value(rows, "w2sof");
            s.BP += value(rows, "bp");
            s.BPOF += value(rows, "bpof");
            s.OBP += value(rows, "obp");
            s.OBPOF += value(rows, "obpof");
        }
        if (progress)
            progress(won ? 1 : 2, 2);
    }
    for (MatchFactsPlayer& p : players)
        p.Sums = sums.value(p.Id);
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
        return s.M ? FormatFloat(QStringLiteral("#0.#"), double(total) / s.M, decimal)
                   : QStringLiteral("0");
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
            cell.SetValue(c < rows[r].size() ? rows[r][c] : QString());
            for (int edge : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight})
                cell.Borders(edge).SetWeight(xlThin);
        }
}
