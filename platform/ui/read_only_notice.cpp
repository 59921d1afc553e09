/*
 * Guards a command that saves: an empty reason lets it go on, while a reason given is shown as a
 * warning and refuses it.
 */
#include "platform/ui/read_only_notice.h"

#include "platform/db/ado.h"
#include "platform/ui/message_box.h"

#include <QApplication>

bool RefusedAsReadOnly(QWidget* owner) {
    const QString reason = DatabasesReadOnlyReason();
    if (reason.isEmpty())
        return false;
    ShowMessageBox(owner, reason, QApplication::applicationDisplayName(), QMessageBox::Warning);
    return true;
}
