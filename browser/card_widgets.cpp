/*
 * Shows, fills and positions the labels and pictures of a card, with PlaceCardRows sizing and
 * placing a whole block in two passes over each row, first for its height and then for the
 * positions.
 */
#include "browser/card_widgets.h"

#include <QLabel>
#include <QWidget>

void SetShown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* widget : widgets)
        if (widget)
            widget->setVisible(shown);
}

void SetLabelText(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

void PlaceRightOf(QLabel* label, QLabel* caption) {
    if (!label || !caption)
        return;
    // Both sizes are brought up to date first because the caption's width decides the label's x: a
    // caption at 10 that is 50 wide puts the label at 64.
    caption->adjustSize();
    label->adjustSize();
    label->move(caption->x() + caption->width() + 4, label->y());
}

void MoveTo(QWidget* widget, int left, int top) {
    if (widget)
        widget->move(left, top);
}

void MoveTop(QWidget* widget, int top) {
    if (widget)
        widget->move(widget->x(), top);
}

QRect PlaceCardRows(int left, int top, const QList<QList<QWidget*>>& rows) {
    QRect block;
    int y = top;
    for (const QList<QWidget*>& row : rows) {
        int lineHeight = 0;
        // isHidden rather than isVisible, so parts still count while the card around them is not
        // on screen.
        for (QWidget* part : row)
            if (part && !part->isHidden()) {
                part->adjustSize();
                lineHeight = qMax(lineHeight, part->height());
            }
        if (lineHeight == 0)
            continue;
        int x = left;
        QWidget* previous = nullptr;
        for (QWidget* part : row) {
            if (!part || part->isHidden())
                continue;
            // The part about to be placed decides the gap, not the one before it; the first part
            // gets none.
            if (previous)
                x += qobject_cast<QLabel*>(part) && !qobject_cast<QLabel*>(part)->pixmap().isNull()
                         ? 6
                         : 4;
            // Centred in the row: a part 14 high in a row of 20 sits 3 pixels down.
            part->move(x, y + (lineHeight - part->height()) / 2);
            block |= part->geometry();
            x += part->width();
            previous = part;
        }
        y += lineHeight + 2;
    }
    return block;
}
