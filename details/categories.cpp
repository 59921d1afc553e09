/*
 * Keeps the 30 yes/no category flags of a player in a table chosen by the tour suffix, and runs
 * the two player searches that go with them. Table and column names become part of the SQL text,
 * while ids and the search text are passed as parameters. The two writers handle the master first
 * and the working copy second, each in a transaction of its own, so an error on the master means
 * the working copy is not touched. Both searches hand their open query to FoundPlayers, which
 * turns it into the result list.
 */
#include "details/categories.h"

#include "core/flag_text.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"

namespace {

QString table(const QString& tourSuffix) {
    return QStringLiteral("categories_") + tourSuffix;
}

// The writers call this inside their transaction, so the choice between update and insert rests on
// the same state that is then written.
int rowCount(TADOConnection& db, const QString& tourSuffix, int playerId) {
    return TableRowCount(db, table(tourSuffix), QStringLiteral("id_p=:1"), {playerId});
}

// "cat1=0,cat2=1,...": every flag; "0,1,...": the values after the id.
QString assignments(const TCategoryFlags& flags) {
    QStringList parts;
    // Columns count from 1 and the array from 0: flags[4] becomes "cat5=...".
    for (int k = 1; k <= 30; ++k)
        parts << QStringLiteral("cat%1=").arg(k) + FlagToText(flags[size_t(k - 1)]);
    return parts.join(u',');
}

// The insert statements name no columns, so these values must stay in the table's column order,
// cat1 to cat30, right after the id.
QString values(const TCategoryFlags& flags) {
    QStringList parts;
    for (bool flag : flags)
        parts << FlagToText(flag);
    return parts.join(u',');
}

// Writes the flags as one row of the player: the whole row when he has one,
// otherwise a new row.
void writeRow(TADOConnection& db, const QString& tourSuffix, int playerId,
              const TCategoryFlags& flags) {
    RunInTransaction(db, [&] {
        if (rowCount(db, tourSuffix, playerId) > 0)
            db.Execute(QStringLiteral("update %1 set %2 where id_p=:1")
                           .arg(table(tourSuffix), assignments(flags)),
                       {playerId});
        else
            db.Execute(QStringLiteral("insert into %1 values (:1,%2)")
                           .arg(table(tourSuffix), values(flags)),
                       {playerId});
    });
}

void writeFlag(TADOConnection& db, const QString& tourSuffix, int playerId, int category, bool on) {
    RunInTransaction(db, [&] {
        if (rowCount(db, tourSuffix, playerId) > 0) {
            db.Execute(QStringLiteral("update %1 set cat%2=%3 where id_p=:1")
                           .arg(table(tourSuffix))
                           .arg(category)
                           .arg(FlagToText(on)),
                       {playerId});
        } else if (on) {
            // A new row needs a value for every column, so the other 29 flags are written as
            // false. For category 7 only flags[6] is true.
            TCategoryFlags flags{};
            flags[size_t(category - 1)] = true;
            db.Execute(QStringLiteral("insert into %1 values (:1,%2)")
                           .arg(table(tourSuffix), values(flags)),
                       {playerId});
        }
    });
}

} // namespace

std::optional<TCategoryFlags> ReadCategoryFlags(TADOConnection& db, const QString& tourSuffix,
                                                int playerId) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select * from %1 where id_p=:1").arg(table(tourSuffix)));
    query.Parameters()[0].Value = playerId;
    query.Open();
    // No row and several rows for one id both give no result. A row with nothing set still gives a
    // result, with 30 false flags.
    if (query.RecordCount() != 1)
        return std::nullopt;
    TCategoryFlags flags{};
    // A column the table lacks leaves its flag false.
    for (int k = 1; k <= 30; ++k)
        if (TField* field = query.FindField(QStringLiteral("cat%1").arg(k)))
            flags[size_t(k - 1)] = field->AsBoolean();
    return flags;
}

void SaveCategoryFlags(TADOConnection& master, TADOConnection& working, const QString& tourSuffix,
                       int playerId, const TCategoryFlags& flags) {
    writeRow(master, tourSuffix, playerId, flags);
    writeRow(working, tourSuffix, playerId, flags);
}

void SetCategoryFlag(TADOConnection& master, TADOConnection& working, const QString& tourSuffix,
                     int playerId, int category, bool on) {
    // The number becomes part of a column name and, less one, an array index, so it must be
    // checked before either use. Anything outside 1 to 30 is ignored silently.
    if (category < 1 || category > 30)
        return;
    writeFlag(master, tourSuffix, playerId, category, on);
    writeFlag(working, tourSuffix, playerId, category, on);
}

QList<TFoundPlayer> CategoryMembers(TADOConnection& working, const QString& tourSuffix,
                                    int category) {
    if (category < 1 || category > 30)
        return {};
    // The inner count includes the member himself, so 1 means a unique name and 2 or more means
    // namesakes. The inner join drops flag rows whose id is not in the players table.
    TADOQuery query;
    query.Connection = &working;
    // A member is told apart from every player of his name, listed or not.
    query.SQL.SetText(QStringLiteral("select players_%2.id_p, name_p, country_p, date_p, (select "
                                     "count(*) from players_%2 as namesake where namesake.name_p "
                                     "= players_%2.name_p) as namesakes from %1 as cat inner "
                                     "join players_%2 on cat.id_p = players_%2.id_p where "
                                     "cat.cat%3=true")
                          .arg(table(tourSuffix), tourSuffix)
                          .arg(category));
    query.Open();
    return FoundPlayers(query);
}

QList<TFoundPlayer> FindSinglesPlayers(TADOConnection& working, const QString& tourSuffix,
                                       const QString& text) {
    TADOQuery query;
    query.Connection = &working;
    // Only %1 is replaced here, as arg leaves a percent sign without a digit after it alone. Names
    // with a slash are pairs and are left out. Unlike CategoryMembers, this query returns no
    // namesakes column.
    query.SQL.SetText(QStringLiteral("select id_p, name_p, country_p, date_p from players_%1 where "
                                     "id_p<>3700 and id_p<>3699 and name_p not like '%/%' and "
                                     "name_p like :1 escape '\\'")
                          .arg(tourSuffix));
    query.Parameters()[0].Value = u'%' + LikeLiteral(text) + u'%';
    query.Open();
    return FoundPlayers(query);
}
