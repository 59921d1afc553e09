/*
 * Builds the program's questions on the shared message box, passing each one its buttons and
 * default, and turns the button that comes back into a bool or a SaveAnswer. The box that is asked
 * and the box that is only made take the same buttons, icon and default, so the two match.
 */
#include "platform/ui/question.h"

#include "platform/ui/message_box.h"
#include "platform/ui/message_box_window.h"

namespace {
constexpr QMessageBox::StandardButtons kDestroyingButtons = QMessageBox::Yes | QMessageBox::No;
}

bool AskBeforeDestroying(QWidget* parent, const QString& text, const QString& caption) {
    return ShowMessageBox(parent, text, caption, QMessageBox::Question, kDestroyingButtons,
                          QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox* NewDestroyingQuestionBox(QWidget* parent, const QString& text,
                                      const QString& caption) {
    return NewMessageBox(parent, text, caption, QMessageBox::Question, kDestroyingButtons,
                         QMessageBox::No);
}

SaveAnswer AskToSaveChanges(QWidget* parent, const QString& text, const QString& caption) {
    switch (ShowMessageBox(parent, text, caption, QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return SaveAnswer::Save;
    case QMessageBox::No:
        return SaveAnswer::Discard;
    // Cancel lands here, and so does whatever else the box may return: only a plain Yes or No
    // leaves the editor.
    default:
        return SaveAnswer::Stay;
    }
}
