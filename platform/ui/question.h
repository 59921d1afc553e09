#pragma once
// Every question the program asks goes through here, so that the answer a
// stray Enter or Esc gives is decided in one place.
//
// A question whose Yes deletes, empties or overwrites something has Yes and No
// with No the default: Enter and Esc both keep the data. The question on
// leaving an editor with unsaved changes is the one other kind: there No throws
// the person's typing away, so Yes (save) is the default and Cancel (also Esc)
// keeps the editor open.

#include <QString>

class QMessageBox;
class QWidget;

// Asks the question under the caption, owned by the parent's window; true only
// when the person answers Yes.
bool AskBeforeDestroying(QWidget* parent, const QString& text, const QString& caption);

// The box AskBeforeDestroying shows, made but not shown (the screenshot test
// renders it); the caller deletes it.
QMessageBox* NewDestroyingQuestionBox(QWidget* parent, const QString& text, const QString& caption);

// Asks whether to save the changes before leaving: Yes saves, No discards,
// Cancel stays.
enum class SaveAnswer { Save, Discard, Stay };
SaveAnswer AskToSaveChanges(QWidget* parent, const QString& text, const QString& caption);
