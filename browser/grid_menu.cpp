/*
 * Holds the decisions behind the grid's menu and switches, apart from any widget: callers pass in
 * names, tags, cells or filter state and apply what comes back. Only PairIdsOf reaches the
 * database.
 */
#include "browser/grid_menu.h"

#include "core/player_names.h"
#include "pickers/player_filter_panel.h"
#include "platform/db/ado.h"

namespace {

// An empty text stays empty.
QString chopLast(const QString& text) {
    return text.left(qMax(0, text.size() - 1));
}

} // namespace

QString PairIdClause(const QList<int>& ids) {
    return DoublesIdsText(ids);
}

// Lends a temporary data set on this connection to the lookup overload that does the work.
QList<int> PairIdsOf(TADOConnection& db, const QString& tourSuffix, const QString& name) {
    TADODataSet query;
    query.Connection = &db;
    return PairIdsOf(query, tourSuffix, name);
}

TPartnerItems PartnerItems(const QString& name1, const QString& name2) {
    TPartnerItems items;
    // The second name is split only if the first is a pair.
    items.ShowFirstPair = SplitPair(name1, items.First1, items.Second1);
    if (items.ShowFirstPair)
        items.ShowSecondPair = SplitPair(name2, items.First2, items.Second2);
    return items;
}

TPartnerChoice PartnerChoiceOf(int tag) {
    TPartnerChoice choice;
    // Three tags per partner: tag 7 is partner 2, kind 1, "atp".
    choice.Partner = qBound(0, tag / 3, 3);
    choice.Kind = tag % 3;
    choice.MixedTour = choice.Partner % 2 == 0 ? QStringLiteral("atp") : QStringLiteral("wta");
    return choice;
}

bool TogglePlayerSingles(QString& doublesIds, bool& doubles, const QString& pairClause) {
    // Singles alone cannot be switched off. Otherwise this flips between both kinds and doubles
    // only, renewing the clause.
    if (doublesIds.isEmpty() && !doubles)
        return false;
    doublesIds = pairClause;
    doubles = !doubles;
    return true;
}

bool TogglePlayerDoubles(QString& doublesIds, bool& doubles, const QString& pairClause) {
    // Doubles alone cannot be switched off. Otherwise this flips between singles only and both
    // kinds.
    if (doubles)
        return false;
    doublesIds = doublesIds.isEmpty() ? pairClause : QString();
    return true;
}

TErrorReportTexts ErrorReportTexts(const QStringList& cells) {
    // A short row gives empty texts instead of reading past its end.
    const auto cell = [&cells](int col) { return col < cells.size() ? cells[col] : QString(); };
    return {cell(0) + QStringLiteral(" - ") + cell(1) + QStringLiteral(": ") + cell(6),
            chopLast(cell(2)) + QStringLiteral(" (") + chopLast(cell(3)) + u')'};
}
