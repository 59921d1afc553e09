#pragma once
// Small helpers the view loaders use on the card's labels and pictures; each
// accepts a control that does not exist (yet) and then does nothing.

#include <QList>
#include <QRect>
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

// Lays out a block of the card: each row's shown controls left to right at
// their natural sizes (texts 4 pixels apart, pictures 6), the rows one line
// apart from `top`; a row with nothing shown takes no room. Returns the
// rectangle the block covers (empty when nothing is shown).
QRect PlaceCardRows(int left, int top, const QList<QList<QWidget*>>& rows);
