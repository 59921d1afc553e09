#pragma once
// The main grid's context menu and the singles/doubles switches as plain
// functions: the pair clause of a player's teams, the partner items of a
// row, what a partner submenu item asks for, the player view's SI and DO
// switches and the texts of an error report.

#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;

// "game.id1_g in (a,b) or game.id2_g in (a,b)"; empty for no ids.
QString PairIdClause(const QList<int>& ids);
// The ids of the current tour's pairs of the name: for a pair name the pair
// itself, whole, otherwise the pairs with the player as first or second
// partner (the filter panel's lookup). The name is bound, never written into
// the statement.
QList<int> PairIdsOf(TADOConnection& db, const QString& tourSuffix, const QString& name);

// The partners a row's menu offers: the pairs' members when the names are
// pairs; empty texts hide the items.
struct TPartnerItems {
    QString First1, Second1; // DB1, DB2: the first pair's members
    QString First2, Second2; // DB3, DB4: the second pair's members
    bool ShowFirstPair = false;
    bool ShowSecondPair = false;
};
// name1 and name2 as the row (or the card) gives them.
TPartnerItems PartnerItems(const QString& name1, const QString& name2);

// What a partner submenu item (tags 0 to 11) asks for: which partner item
// (0 to 3), which matches (0 singles, 1 doubles, 2 both) and, in the mixed
// tour, the tour of that partner ("atp" for first partners, "wta" for second).
struct TPartnerChoice {
    int Partner = 0;
    int Kind = 0;
    QString MixedTour;
};
TPartnerChoice PartnerChoiceOf(int tag);

// The player view's singles/doubles state, as the live filter holds it:
// no pair clause lists singles only; a clause lists both kinds, or with
// Doubles set the doubles only. They return false when nothing changes.
bool TogglePlayerSingles(QString& doublesIds, bool& doubles, const QString& pairClause);
bool TogglePlayerDoubles(QString& doublesIds, bool& doubles, const QString& pairClause);

// The error report's texts from the row's shown cells (0 to 6): "winner -
// loser: score" and "tournament (date)", each without the marker letter the
// grid appends to the tournament and the date.
struct TErrorReportTexts {
    QString Match;
    QString Tournament;
};
TErrorReportTexts ErrorReportTexts(const QStringList& cells);
