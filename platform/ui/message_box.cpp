#include "platform/ui/message_box.h"

#include "platform/ui/modal.h"

namespace {
QMessageBox::StandardButton realMessageBox(QWidget*, const QString& text, const QString& caption,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons);
    return QMessageBox::StandardButton(ExecModal(&box));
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
