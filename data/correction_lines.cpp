/*
 * Prepares corrections in two ways: as update-script lines, which are only composed here, and as
 * statements run on the database at once inside a transaction. The script lines and the deletion
 * pick their tables by joining a base name such as games_ to a tour suffix. The question builders
 * count rows in the tables that the direct operations change, so they must run before the
 * operation to tell what is at stake.
 */
#include "data/correction_lines.h"

#include "data/tennis_schema.h"
#include "data/update_script.h"
#include "platform/db/ado.h"

namespace {

QString whereMatch(const TMatchKey& m) {
    return QStringLiteral(" where id1_g=%1 and id2_g=%2 and id_t_g=%3 and id_r_g=%4")
        .arg(m.Winner)
        .arg(m.Loser)
        .arg(m.Tour)
        .arg(m.Round);
}

// "1 match", "2 matches".
QString counted(int n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

QString tourName(const QString& tourSuffix) {
    return tourSuffix == QStringLiteral("wta") ? QStringLiteral("women's tennis (WTA)")
                                               : QStringLiteral("men's tennis (ATP)");
}

} // namespace

QString CorrectionPrefix(const QString& tourSuffix) {
    return ScriptUpdateOpening(QStringLiteral("games_"), tourSuffix);
}

QString DateCorrectionLine(const QString& tourSuffix, const QDate& date, const TMatchKey& match) {
    // The month comes first whatever the display format of the window: 5 March 2024 is written as
    // #03/05/2024#.
    return CorrectionPrefix(tourSuffix) + QStringLiteral("date_g=#") +
           date.toString(QStringLiteral("MM/dd/yyyy")) + u'#' + whereMatch(match);
}

QString ScoreCorrectionLine(const QString& tourSuffix, const QString& score,
                            const TMatchKey& match) {
    QString quoted = score;
    // A score typed as 6-4 "ret" goes into the line as "6-4 ""ret""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return CorrectionPrefix(tourSuffix) + QStringLiteral("result_g=\"") + quoted + u'"' +
           whereMatch(match);
}

QStringList TourDataTables(const QString& tourSuffix) {
    QStringList tables;
    // DeleteTourQuestion takes entries 0, 1 and 2 as matches, tournaments and players, so a new
    // order here would put wrong counts in the question.
    for (const char* base : {"games_", "tours_", "players_", "seed_", "ratings_", "facts_"})
        tables << QString::fromLatin1(base) + tourSuffix;
    return tables;
}

void DeleteTourData(TADOConnection& db, const QString& tourSuffix) {
    RunInTransaction(db, [&] {
        // A table name cannot be bound as a parameter, so the suffix becomes part of the statement
        // text.
        for (const QString& table : TourDataTables(tourSuffix))
            db.Execute(QStringLiteral("delete from ") + table);
    });
}

void ReplaceSurfaces(TADOConnection& db, int from, int to) {
    RunInTransaction(db, [&] {
        // The values follow the placeholders: :1 is the new surface and :2 the old one, the
        // reverse of the function's own order.
        for (const char* table : {"tours_atp", "tours_wta"})
            db.Execute(QStringLiteral("update %1 set id_c_t=:1 where id_c_t=:2")
                           .arg(QString::fromLatin1(table)),
                       {to, from});
    });
}

QString DeleteTourQuestion(TADOConnection& db, const QString& tourSuffix) {
    const QStringList tables = TourDataTables(tourSuffix);
    return QStringLiteral("Delete all %1 from this database: %2, %3 and %4, with their seeds, "
                          "ratings and facts?\n\nThe tables %5 will be emptied. This cannot be "
                          "undone.")
        .arg(tourName(tourSuffix), counted(TableRowCount(db, tables[0]), "match", "matches"),
             counted(TableRowCount(db, tables[1]), "tournament", "tournaments"),
             counted(TableRowCount(db, tables[2]), "player", "players"),
             tables.join(QStringLiteral(", ")));
}

QString ReplaceSurfacesQuestion(TADOConnection& db, int from, int to, const QString& fromName,
                                const QString& toName) {
    const QString where = QStringLiteral("id_c_t=:1");
    // When both surfaces are the same nothing would change, so the counts are given as 0 without
    // asking the database.
    return QStringLiteral("Give every tournament played on %1 the surface %2?\n\nThis changes %3 "
                          "men's and %4 women's tournaments. This cannot be undone.")
        .arg(fromName, toName)
        .arg(from == to ? 0 : TableRowCount(db, QStringLiteral("tours_atp"), where, {from}))
        .arg(from == to ? 0 : TableRowCount(db, QStringLiteral("tours_wta"), where, {from}));
}

QStringList CorrectionYears(int lastYear) {
    QStringList years;
    // TEditForm turns a list position back into a year by adding 1986, so the first year must stay
    // the same in both places. A lastYear before 1986 gives an empty list.
    for (int year = 1986; year <= lastYear; ++year)
        years << QString::number(year);
    return years;
}
