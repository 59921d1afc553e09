#pragma once
// Small helpers the view loaders use on the card's labels and pictures; each
// accepts a control that does not exist (yet) and then does nothing.

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

void SetShown(std::initializer_list<QWidget*> widgets, bool shown);
void SetLabelText(QLabel* label, const QString& text);
// Puts the label 4 pixels right of its caption's right edge.
void PlaceRightOf(QLabel* label, QLabel* caption);
void MoveTo(QWidget* widget, int left, int top);
void MoveTop(QWidget* widget, int top);
