#include "platform/ui/message_box.h"

#include "platform/ui/modal.h"

namespace {
QMessageBox::StandardButton realMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
    // Owned by the window that asks, so that it stays above it and Esc reaches it.
    QMessageBox box(icon, caption, text, buttons, DialogOwner(parent));
    box.setWindowModality(Qt::NonModal);
    return QMessageBox::StandardButton(ExecModal(&box, parent));
}

MessageBoxHandler& handler() {
    static MessageBoxHandler current = realMessageBox;
    return current;
}
} // namespace

void SetMessageBoxHandler(MessageBoxHandler replacement) {
    handler() = replacement ? std::move(replacement) : MessageBoxHandler(realMessageBox);
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
    return handler()(parent, text, caption, icon, buttons);
}
