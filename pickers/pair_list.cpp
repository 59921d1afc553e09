/*
 * Finds the names for one side of the pair picker. LoadPairList has listNames run the query that
 * PairListQuery builds, repeats it for all single players if nothing was found, and sorts the
 * result. It does not call PairFilterForText, so switching to pairs for a text with "/" is up to
 * its caller.
 */
#include "pickers/pair_list.h"

#include "platform/db/ado.h"

#include <algorithm>

QString PairFilterClause(int filter) {
    switch (filter) {
    case kPairFilterRanked:
        return QStringLiteral(" and rank_p is not null and name_p not like '%/%'");
    case kPairFilterTop100:
        return QStringLiteral(" and rank_p>0 and rank_p<101 and name_p not like '%/%'");
    case kPairFilterPairs:
        return QStringLiteral(" and name_p like '%/%'");
    default:
        return QStringLiteral(" and name_p not like '%/%'");
    }
}

QString PairListQuery(const QString& tourSuffix, int filter) {
    // arg() applies to the middle literal alone, so the percent signs in the filter clause are not
    // touched.
    return QStringLiteral("select name_p from players_") + tourSuffix +
           QStringLiteral(" where id_p<>%1 and id_p<>%2 and name_p like :1 escape '\\'")
               .arg(kPlaceholderPlayer2)
               .arg(kPlaceholderPlayer1) +
           PairFilterClause(filter);
}

int PairFilterForText(const QString& searchText, int filter) {
    return searchText.contains(u'/') ? kPairFilterPairs : filter;
}

namespace {
QStringList listNames(TADOConnection& db, const QString& tourSuffix, const QString& searchText,
                      int filter) {
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(PairListQuery(tourSuffix, filter));
    // An empty search text leaves only wildcards, so the filter alone decides.
    query.Parameters()[0].Value = u'%' + LikeLiteral(searchText) + u'%';
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names.append(query.FieldByName(QStringLiteral("name_p"))->AsString());
    return names;
}
} // namespace

TPairList LoadPairList(TADOConnection& db, const QString& tourSuffix, const QString& searchText,
                       int filter) {
    TPairList list{listNames(db, tourSuffix, searchText, filter), filter};
    if (list.Names.isEmpty() && !searchText.contains(u'/')) {
        list.Filter = kPairFilterSingles;
        // If single players were already asked for, a second query would be just as empty.
        if (filter != kPairFilterSingles)
            list.Names = listNames(db, tourSuffix, searchText, kPairFilterSingles);
    }
    // Names that differ only in case keep the order the database gave them.
    std::stable_sort(list.Names.begin(), list.Names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

int RecentPlayerListIndex(const QString& tourSuffix) {
    if (tourSuffix == QStringLiteral("wta"))
        return 1;
    if (tourSuffix == QStringLiteral("mxt"))
        return 2;
    return 0;
}
