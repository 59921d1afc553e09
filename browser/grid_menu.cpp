#include "browser/grid_menu.h"

#include "core/player_names.h"
#include "platform/db/ado.h"

namespace {

QString chopLast(const QString& text) {
    return text.left(qMax(0, text.size() - 1));
}

} // namespace

QString PairIdClause(const QList<int>& ids) {
    if (ids.isEmpty())
        return {};
    QStringList numbers;
    for (int id : ids)
        numbers << QString::number(id);
    const QString list = numbers.join(u',');
    return QStringLiteral("game.id1_g in (") + list + QStringLiteral(") or game.id2_g in (") +
           list + u')';
}

QList<int> PairIdsOf(TADOConnection& db, const QString& tourSuffix, const QString& name) {
    TADODataSet query;
    query.Connection = &db;
    const QString literal = LikeLiteral(name);
    const QString table = QStringLiteral("players_") + tourSuffix;
    if (name.contains(u'/')) {
        // The pair itself, whole: a pair whose name holds this one ("Al Berg/Bo
        // Dane" in "Al Berg/Bo Danek") is another team.
        query.SetCommandText(QStringLiteral("select id_p, name_p from ") + table +
                             QStringLiteral(" where name_p = :1"));
        query.Parameters()[0].Value = name;
    } else {
        query.SetCommandText(QStringLiteral("select id_p, name_p from ") + table +
                             QStringLiteral(" where name_p like :1 escape '\\' or name_p like "
                                            ":2 escape '\\'"));
        query.Parameters()[0].Value = QStringLiteral("%/") + literal;
        query.Parameters()[1].Value = literal + QStringLiteral("/%");
    }
    query.Open();
    QList<int> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids << query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    return ids;
}

TPartnerItems PartnerItems(const QString& name1, const QString& name2) {
    TPartnerItems items;
    items.ShowFirstPair = SplitPair(name1, items.First1, items.Second1);
    if (items.ShowFirstPair)
        items.ShowSecondPair = SplitPair(name2, items.First2, items.Second2);
    return items;
}

TPartnerChoice PartnerChoiceOf(int tag) {
    TPartnerChoice choice;
    choice.Partner = qBound(0, tag / 3, 3);
    choice.Kind = tag % 3;
    choice.MixedTour = choice.Partner % 2 == 0 ? QStringLiteral("atp") : QStringLiteral("wta");
    return choice;
}

bool TogglePlayerSingles(QString& doublesIds, bool& doubles, const QString& pairClause) {
    if (doublesIds.isEmpty() && !doubles)
        return false;
    doublesIds = pairClause;
    doubles = !doubles;
    return true;
}

bool TogglePlayerDoubles(QString& doublesIds, bool& doubles, const QString& pairClause) {
    if (doubles)
        return false;
    doublesIds = doublesIds.isEmpty() ? pairClause : QString();
    return true;
}

TErrorReportTexts ErrorReportTexts(const QStringList& cells) {
    const auto cell = [&cells](int col) { return col < cells.size() ? cells[col] : QString(); };
    return {cell(0) + QStringLiteral(" - ") + cell(1) + QStringLiteral(": ") + cell(6),
            chopLast(cell(2)) + QStringLiteral(" (") + chopLast(cell(3)) + u')'};
}
