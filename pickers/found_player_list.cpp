/*
 * Keeps each player's id and stored name in item data, apart from the visible label, so both stay
 * readable whatever the label shows.
 */
#include "pickers/found_player_list.h"

#include <QListWidget>

namespace {

constexpr int IdRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

void FillFoundPlayerList(QListWidget* list, const QList<TFoundPlayer>& players) {
    list->setUpdatesEnabled(false);
    list->clear();
    for (const TFoundPlayer& player : players) {
        // Created without a parent; addItem hands it to the list, whose clear deletes it.
        auto* item = new QListWidgetItem(player.Label);
        item->setData(IdRole, player.Id);
        item->setData(NameRole, player.Name);
        list->addItem(item);
    }
    list->setUpdatesEnabled(true);
}

int FoundPlayerId(const QListWidgetItem* item) {
    return item ? item->data(IdRole).toInt() : 0;
}

QString FoundPlayerName(const QListWidgetItem* item) {
    return item ? item->data(NameRole).toString() : QString();
}
