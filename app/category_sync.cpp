/*
 * Copies the players' category flags from the categories database into the tennis database, one
 * tour table at a time. SyncCategories collects the ids already present in the target, then walks
 * the master rows and uses that set to choose between update and insert. The column and parameter
 * lists are generated from kCategoryCount, and the bound values must follow their order.
 * SyncAllCategories runs both tours inside one outer transaction and adds up their counts.
 */
#include "app/category_sync.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

namespace {

constexpr int kCategoryCount = 30;

// "cat1 = :1, cat2 = :2 ... cat30 = :30" and "cat1, cat2 ... cat30".
QString assignmentList() {
    QStringList parts;
    for (int n = 1; n <= kCategoryCount; ++n)
        parts << QStringLiteral("cat%1 = :%1").arg(n);
    return parts.join(QStringLiteral(", "));
}

QString columnList() {
    QStringList parts;
    for (int n = 1; n <= kCategoryCount; ++n)
        parts << QStringLiteral("cat%1").arg(n);
    return parts.join(QStringLiteral(", "));
}

} // namespace

TCategorySyncCounts SyncCategories(TADOConnection& tennis, TADOConnection& categories,
                                   const QString& tourSuffix) {
    // The suffix names a table, so only the two known ones are accepted.
    if (tourSuffix != u"atp" && tourSuffix != u"wta")
        throw EDatabaseError(
            QStringLiteral("No player categories are copied for the tour %1").arg(tourSuffix));
    const QString table = QStringLiteral("categories_") + tourSuffix;

    TADODataSet master;
    master.Connection = &categories;
    master.SetCommandText(QStringLiteral("select * from ") + table);
    // Opened before the transaction, so an unreadable master table fails before anything is
    // written.
    master.Open();

    TCategorySyncCounts counts;
    RunInTransaction(tennis, [&] {
        QSet<qint64> present;
        {
            // The enclosing block ends this reading data set before the writes to the same table
            // begin.
            TADODataSet copy;
            copy.Connection = &tennis;
            copy.SetCommandText(QStringLiteral("select id_p from ") + table);
            copy.Open();
            for (copy.First(); !copy.Eof(); copy.Next())
                if (!copy.FieldByName(QStringLiteral("id_p"))->IsNull())
                    present.insert(copy.FieldByName(QStringLiteral("id_p"))->AsLargeInt());
        }

        // In the update the flags are parameters 1 to 30 and the id is 31; in the insert the id
        // comes first and the flags follow.
        const QString update =
            QStringLiteral("update %1 set %2 where id_p = :31").arg(table, assignmentList());
        const QString insert = QStringLiteral("insert into %1 (id_p, %2) values (%3)")
                                   .arg(table, columnList(), ParameterMarks(1, kCategoryCount + 1));
        for (master.First(); !master.Eof(); master.Next()) {
            const TField* id = master.FieldByName(QStringLiteral("id_p"));
            if (id->IsNull())
                continue; // a row without a player matches nothing
            const qint64 player = id->AsLargeInt();
            QVariantList flags;
            for (int n = 1; n <= kCategoryCount; ++n) {
                const TField* flag = master.FieldByName(QStringLiteral("cat%1").arg(n));
                // A null flag stays null in the copy instead of turning into false.
                flags << (flag->IsNull() ? QVariant() : QVariant(flag->AsBoolean()));
            }
            if (present.contains(player)) {
                tennis.Execute(update, flags << player);
                ++counts.Updated;
            } else {
                tennis.Execute(insert, QVariantList{player} << flags);
                // A second master row for the same player now updates this row instead of
                // inserting another.
                present.insert(player);
                ++counts.Inserted;
            }
        }
    });
    return counts;
}

TCategorySyncCounts SyncAllCategories(TADOConnection& tennis, TADOConnection& categories) {
    TCategorySyncCounts total;
    RunInTransaction(tennis, [&] {
        for (const char* tour : {"atp", "wta"}) {
            const TCategorySyncCounts counts =
                SyncCategories(tennis, categories, QString::fromLatin1(tour));
            total.Inserted += counts.Inserted;
            total.Updated += counts.Updated;
        }
    });
    return total;
}
