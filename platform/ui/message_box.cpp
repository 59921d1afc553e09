#include "platform/ui/message_box.h"

#include "platform/ui/modal.h"

namespace {
QMessageBox::StandardButton realMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    // Owned by the window that asks, so that it stays above it and Esc reaches it.
    QMessageBox box(icon, caption, text, buttons, DialogOwner(parent));
    box.setWindowModality(Qt::NonModal);
    // Messages carry file names, answers and errors from outside: never markup.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(ExecModal(&box, parent));
}

// The tests' replacement; empty while the real box is shown.
MessageBoxHandler& replacement() {
    static MessageBoxHandler current;
    return current;
}
} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    replacement() = std::move(handler);
}

QMessageBox::StandardButton MessageBoxDefault(QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton requested) {
    if (requested != QMessageBox::NoButton)
        return requested;
    return buttons == (QMessageBox::Yes | QMessageBox::No) ? QMessageBox::No
                                                           : QMessageBox::NoButton;
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    if (replacement())
        return replacement()(parent, text, caption, icon, buttons);
    return realMessageBox(parent, text, caption, icon, buttons,
                          MessageBoxDefault(buttons, defaultButton));
}
