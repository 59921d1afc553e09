#include "platform/ui/question.h"

#include "platform/ui/message_box.h"

bool AskBeforeDestroying(QWidget* parent, const QString& text, const QString& caption) {
    return ShowMessageBox(parent, text, caption, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

SaveAnswer AskToSaveChanges(QWidget* parent, const QString& text, const QString& caption) {
    switch (ShowMessageBox(parent, text, caption, QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return SaveAnswer::Save;
    case QMessageBox::No:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Stay;
    }
}
