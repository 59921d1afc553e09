#include "panels/bevel_panel.h"

#include "platform/ui/fixed_colors.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// One bevel one pixel wide along the inside of the rectangle; returns the
// rectangle inside it.
QRect drawBevel(QPainter& painter, const QRect& rect, BevelPanel::Bevel bevel, const QColor& light,
                const QColor& shadow) {
    if (bevel == BevelPanel::Bevel::None || rect.width() < 2 || rect.height() < 2)
        return rect;
    const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? light : shadow;
    const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? shadow : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent), m_color(palette().color(QPalette::Button)) {}

void BevelPanel::SetPanelColor(const QColor& color) {
    m_color = color;
    // The caption and the captions of the panel's labels in the colour that
    // reads on the fill, whatever the desktop's palette.
    SetFixedFill(this, color);
    update();
}

void BevelPanel::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

QFont BevelPanel::CaptionFont() const {
    // The borders and bevels take up to 3 pixels a side; a pixel more keeps
    // the text off them.
    const int room = width() - 8;
    QFont fitted = font();
    for (int pixels = QFontInfo(fitted).pixelSize(); pixels > 6; --pixels) {
        if (QFontMetrics(fitted).horizontalAdvance(m_caption) <= room)
            break;
        fitted.setPixelSize(pixels - 1);
    }
    return fitted;
}

void BevelPanel::SetBevels(Bevel outer, Bevel inner) {
    m_outer = outer;
    m_inner = inner;
    update();
}

void BevelPanel::SetSingleBorder(bool on) {
    m_singleBorder = on;
    update();
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rect = this->rect();
    painter.fillRect(rect, m_color);
    if (m_singleBorder) {
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    const QColor light = m_color.lighter(160);
    const QColor shadow = m_color.darker(160);
    rect = drawBevel(painter, rect, m_outer, light, shadow);
    drawBevel(painter, rect, m_inner, light, shadow);
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(CaptionFont());
        painter.drawText(this->rect(), Qt::AlignCenter, m_caption);
    }
}
