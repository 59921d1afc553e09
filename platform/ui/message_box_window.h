#pragma once
// The real message box, made but not yet shown, as ShowMessageBox shows it:
// owned by the parent's window, plain text, `defaultButton` the button Enter
// presses. The caller deletes it.

#include <QMessageBox>

QMessageBox* NewMessageBox(QWidget* parent, const QString& text, const QString& caption,
                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                           QMessageBox::StandardButton defaultButton);
