#pragma once
// The program's message boxes go through one function, so that tests can see
// what would be shown instead of a window waiting for a click.

#include <QMessageBox>
#include <QString>

#include <functional>

using MessageBoxHandler = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons)>;

// Replaces the handler (tests); an empty handler restores the real message box.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the text under the caption with the icon and buttons; returns the button pressed.
// Enter presses the default button: the one given, else No for a Yes/No question
// (questions that delete or discard are answered No by a stray Enter).
// A message about a damaged database file is shown only the first time in a run.
QMessageBox::StandardButton
ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The button Enter presses in a box with these buttons when the caller asked for
// `requested` (NoButton: the box's own choice, No for a Yes/No question).
QMessageBox::StandardButton MessageBoxDefault(QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton requested);
