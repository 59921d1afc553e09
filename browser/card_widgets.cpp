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
