#pragma once
// What the pair picker lists, as plain functions of the database: the list
// filters, the query of one side's list with its fall-back to all single
// players and the recent-player list of a tour.

#include <QString>
#include <QStringList>

class TADOConnection;

// List filters, common to both sides.
inline constexpr int kPairFilterRanked = 0;  // ranked single players
inline constexpr int kPairFilterTop100 = 1;  // single players ranked 1 to 100
inline constexpr int kPairFilterSingles = 2; // every single player
inline constexpr int kPairFilterPairs = 3;   // doubles pairs (names holding "/")
inline constexpr int kPairFilterCount = 4;

// The open draw slots of the players table, never listed.
inline constexpr int kPlaceholderPlayer1 = 3699;
inline constexpr int kPlaceholderPlayer2 = 3700;

// The clause a filter appends to the list query.
QString PairFilterClause(int filter);
// The list query of one tour under a filter; the search text is bound to :1 as
// a literal pattern.
QString PairListQuery(const QString& tourSuffix, int filter);

// A search text holding "/" asks for pairs: the filter to use for it.
int PairFilterForText(const QString& searchText, int filter);

// One side's list: the names in alphabetical order ignoring case, and the
// filter in force. When nothing matches under the filter and the text holds no
// "/", the list falls back to every single player and the filter becomes
// kPairFilterSingles.
struct TPairList {
    QStringList Names;
    int Filter = kPairFilterRanked;
};
TPairList LoadPairList(TADOConnection& db, const QString& tourSuffix, const QString& searchText,
                       int filter);

// The recent-player list of a tour: 0 men's, 1 women's, 2 mixed.
int RecentPlayerListIndex(const QString& tourSuffix);
