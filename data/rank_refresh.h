#pragma once
// The players' ranking fields (rank_p, progress_p, point_p of players_) derived
// from the two newest weeks of ratings_, stamped in version so the work is done
// once a ranking week.

#include <QString>

class TADOConnection;

// Progress of a player who was not in the previous week's list.
inline constexpr int NewEntryProgress = -1000;

// Refreshes the ranking fields of one tour ("atp" or "wta") when a new ranking
// week has arrived since the stamp in version. The previous week is the nearest
// earlier week (going back seven days at a time) that holds rows; with only one
// week, every ranked player counts as a new entry. Only weeks within the
// plausible years count. Nothing happens when the tour has no ranking week at
// all. Returns true when the fields were rewritten.
bool RefreshRanks(TADOConnection& db, const QString& tour);
