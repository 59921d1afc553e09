#include "platform/ui/fixed_colors.h"

#include "platform/ui/color.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <utility>
#include <vector>

QColor FixedTextFace() {
    return ColorFromTColor(LightFaceColor);
}

void SetFixedTextColor(QWidget* widget, const QColor& text) {
    SetFixedColors(widget, text, FixedTextFace());
}

void SetFixedFill(QWidget* widget, const QColor& fill) {
    SetFixedColors(widget, ReadableTextColor(fill), fill);
}

namespace {

// Lists, tables and edits draw their text on their base; every other control
// on its window's colour, which the controls inside it inherit.
bool drawsOnItsBase(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QLineEdit*>(widget);
}

} // namespace

void SetFixedColors(QWidget* widget, const QColor& text, const QColor& fill) {
    if (!widget)
        return;
    const bool onBase = drawsOnItsBase(widget);
    using Pair = std::pair<QPalette::ColorRole, QPalette::ColorRole>; // text, fill
    // The buttons inside a panel stand on its fill and caption in its text colour.
    const std::vector<Pair> pairs =
        onBase ? std::vector<Pair>{{QPalette::Text, QPalette::Base}}
               : std::vector<Pair>{{QPalette::WindowText, QPalette::Window},
                                   {QPalette::ButtonText, QPalette::Button}};
    QPalette palette = widget->palette();
    for (const auto& [textRole, fillRole] : pairs) {
        palette.setColor(QPalette::Active, textRole, text);
        palette.setColor(QPalette::Inactive, textRole, text);
        // A control that is off keeps the palette's grey text, on the fixed fill.
        palette.setColor(fillRole, fill);
    }
    widget->setPalette(palette);
    if (!onBase)
        widget->setAutoFillBackground(true);
}

void SetPaletteFill(QWidget* widget, QPalette::ColorRole fill) {
    if (!widget)
        return;
    widget->setPalette(QPalette());
    widget->setBackgroundRole(fill);
    widget->setAutoFillBackground(true);
}
