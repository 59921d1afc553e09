#pragma once
// A list box of players found by a name search. Each item shows the player's
// label and keeps his id and stored name, so a sorted list moves them with
// the item and a choice between two players of one name reads the one chosen.

#include "pickers/player_list_kinds.h"

#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;

// Empties the list and adds one item for each player, in the given order.
void FillFoundPlayerList(QListWidget* list, const QList<TFoundPlayer>& players);
// The id and stored name an item keeps; 0 and empty for none.
int FoundPlayerId(const QListWidgetItem* item);
QString FoundPlayerName(const QListWidgetItem* item);
