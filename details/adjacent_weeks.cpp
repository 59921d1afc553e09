/*
 * Builds three short texts telling where a player, or any of several ids, plays in the previous,
 * current and next week. AdjacentWeeks derives three Mondays from today, queries games for the
 * first two and draws for the last two, and reduces each list of names to one text. Both queries
 * share one parameter layout: dates first, then the id list twice.
 */
#include "details/adjacent_weeks.h"

#include "platform/db/ado.h"
#include "platform/format/date_format.h"

namespace {

// "(a in (:n+1,...) or b in (...))" with the ids bound after `used` parameters.
QString idCondition(const QString& first, const QString& second, int count, int used) {
    // With two ids and four parameters used, the first list is :5,:6 and the second :7,:8.
    QStringList a, b;
    for (int i = 1; i <= count; ++i) {
        a << QStringLiteral(":%1").arg(used + i);
        b << QStringLiteral(":%1").arg(used + count + i);
    }
    return QStringLiteral("(%1 in (%2) or %3 in (%4))")
        .arg(first, a.join(u','), second, b.join(u','));
}

QStringList names(TADOQuery& query, const QVariantList& dates, const QList<int>& ids) {
    int p = 0;
    for (const QVariant& date : dates)
        query.Parameters()[p++].Value = date;
    // Values are set by position, so this order must match idCondition: the whole list for the
    // first column, then the whole list again for the second.
    for (int round = 0; round < 2; ++round)
        for (int id : ids)
            query.Parameters()[p++].Value = id;
    query.Open();
    QStringList found;
    for (query.First(); !query.Eof(); query.Next())
        found << query.Fields(0)->AsString();
    return found;
}

} // namespace

QDate LastWeekSunday(const QDate& today) {
    const int dow = today.dayOfWeek(); // Monday 1 ... Sunday 7
    // The result is strictly before today: a Monday goes back one day, a Wednesday three, and a
    // Sunday a full seven, since it still belongs to the week that began six days earlier.
    return today.addDays(-(dow == 7 ? 7 : dow));
}

QStringList TournamentsPlayed(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                              const QDate& monday) {
    // Without ids the condition would read "in ()", so no query is run.
    if (ids.isEmpty())
        return {};
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(
        QStringLiteral("select distinct tour.name_t from tours_%1 as tour, games_%1 as game where "
                       "((game.date_g>:1 and game.date_g<:2) or (tour.date_t>:3 and tour.date_t<:4 "
                       "and game.date_g is null)) and tour.id_t=game.id_t_g and ")
            .arg(tourSuffix) +
        idCondition(QStringLiteral("game.id1_g"), QStringLiteral("game.id2_g"), int(ids.size()),
                    4));
    // Both comparisons are strict, so the bounds are the Sunday before and the Monday after, which
    // keeps Monday to Sunday. A game without a date is placed by its tournament's date.
    const double before = DateToDayNumber(monday.addDays(-1));
    const double after = DateToDayNumber(monday.addDays(7));
    return names(query, {before, after, before, after}, ids);
}

QStringList TournamentsInDraws(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                               const QDate& monday) {
    if (ids.isEmpty())
        return {};
    TADOQuery query;
    query.Connection = &db;
    // The tournament's date must equal the Monday exactly; one dated later in that week is not
    // found.
    query.SQL.SetText(
        QStringLiteral("select distinct tour.name_t from tours_%1 as tour, today_%1 "
                       "as today where tour.date_t=:1 and tour.id_t=today.tour and ")
            .arg(tourSuffix) +
        idCondition(QStringLiteral("today.id1"), QStringLiteral("today.id2"), int(ids.size()), 1));
    return names(query, {DateToDayNumber(monday)}, ids);
}

QString WeekText(const QStringList& names, const QString& none) {
    if (names.isEmpty())
        return none;
    return names.size() == 1 ? names.first() : QStringLiteral(">1");
}

TAdjacentWeeks AdjacentWeeks(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                             const QDate& today) {
    const QDate sunday = LastWeekSunday(today);
    const QDate lastMonday = sunday.addDays(-6);
    const QDate thisMonday = sunday.addDays(1);
    const QDate nextMonday = sunday.addDays(8);
    TAdjacentWeeks weeks;
    const QString dash = QStringLiteral("-");
    weeks.Previous = WeekText(TournamentsPlayed(db, tourSuffix, ids, lastMonday), dash);
    const QStringList current = TournamentsPlayed(db, tourSuffix, ids, thisMonday);
    weeks.Current = WeekText(current, dash);
    // Entered in this week's draw without a match yet: the draws tell.
    if (current.size() != 1) {
        // This also runs when several tournaments were played: a single drawn name then replaces
        // ">1", while none or several leave the text as it was.
        const QStringList drawn = TournamentsInDraws(db, tourSuffix, ids, thisMonday);
        if (drawn.size() == 1)
            weeks.Current = drawn.first();
    }
    weeks.Next = WeekText(TournamentsInDraws(db, tourSuffix, ids, nextMonday), QStringLiteral("?"));
    return weeks;
}
