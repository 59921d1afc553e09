#include "platform/ui/message_box.h"

#include "platform/db/db_check.h"
#include "platform/ui/message_box_window.h"
#include "platform/ui/modal.h"

#include <QSet>

#include <memory>

namespace {
QMessageBox::StandardButton realMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    const std::unique_ptr<QMessageBox> box(
        NewMessageBox(parent, text, caption, icon, buttons, defaultButton));
    return QMessageBox::StandardButton(ExecModal(box.get(), parent));
}

// The tests' replacement; empty while the real box is shown.
MessageBoxHandler& replacement() {
    static MessageBoxHandler current;
    return current;
}
} // namespace

QMessageBox* NewMessageBox(QWidget* parent, const QString& text, const QString& caption,
                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                           QMessageBox::StandardButton defaultButton) {
    // Owned by the window that asks, so that it stays above it and Esc reaches it.
    auto* box = new QMessageBox(icon, caption, text, buttons, DialogOwner(parent));
    box->setWindowModality(Qt::NonModal);
    // Messages carry file names, answers and errors from outside: never markup.
    box->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    return box;
}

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
    // A damaged database is told once a run, however many views fail on it.
    if (text.contains(DamagedDatabaseMark)) {
        static QSet<QString> told;
        if (told.contains(text))
            return MessageBoxDefault(buttons, defaultButton);
        told.insert(text);
    }
    if (replacement())
        return replacement()(parent, text, caption, icon, buttons);
    return realMessageBox(parent, text, caption, icon, buttons,
                          MessageBoxDefault(buttons, defaultButton));
}
