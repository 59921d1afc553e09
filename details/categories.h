#pragma once
// The players' 30 category flags (table `categories_` + tour suffix: id_p, then
// cat1 to cat30) in their two copies: the master in "MyCategories.mdb" and the
// working copy in the tennis database, which the match queries join. The
// writers change both, each database in one transaction; a player new to the
// working copy gets a row there at once, so the change shows without waiting
// for the next synchronisation. Ids and names are bound; flags are written
// as the digits FlagToText gives.

#include "pickers/player_list_kinds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TADOConnection;

using TCategoryFlags = std::array<bool, 30>; // category k at index k - 1

// The flags of the player's row, when the table holds exactly one row for him.
std::optional<TCategoryFlags> ReadCategoryFlags(TADOConnection& db, const QString& tourSuffix,
                                                int playerId);
// Stores all 30 flags of the player in both copies (update, or insert when the
// player has no row). Database errors reach the caller; a copy whose
// transaction failed is left as it was.
void SaveCategoryFlags(TADOConnection& master, TADOConnection& working, const QString& tourSuffix,
                       int playerId, const TCategoryFlags& flags);
// Sets or clears category k (1 to 30) of the player in both copies; a player
// without a row gets one with only that flag set (nothing is inserted to clear
// a flag).
void SetCategoryFlag(TADOConnection& master, TADOConnection& working, const QString& tourSuffix,
                     int playerId, int category, bool on);

// The members of category k in the working copy, in the database's order.
// Each list tells apart two players of one name and keeps each one's id.
QList<TFoundPlayer> CategoryMembers(TADOConnection& working, const QString& tourSuffix,
                                    int category);
// Singles players whose name contains the text literally, without the open
// draw slots (ids 3699, 3700).
QList<TFoundPlayer> FindSinglesPlayers(TADOConnection& working, const QString& tourSuffix,
                                       const QString& text);
