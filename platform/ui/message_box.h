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
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);
