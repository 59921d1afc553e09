#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

QFont FontOfWeight(const QFont& font, bool bold) {
    const QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
    if (font.weight() == weight)
        return font;
    QFont weighted = font;
    weighted.setWeight(weight);
    return weighted;
}

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::fillRect(const QRect& rect, const QColor& color) {
    m_painter.fillRect(rect, color);
}

void PainterCanvas::drawRect(const QRect& rect, const QColor& fill, const QColor& pen) {
    fillRect(rect, fill);
    frameRect(rect, pen);
}

void PainterCanvas::frameRect(const QRect& rect, const QColor& pen) {
    if (rect.isEmpty())
        return;
    m_painter.save();
    m_painter.setPen(QPen(pen, 1));
    m_painter.setBrush(Qt::NoBrush);
    // QPainter's outline of a w x h rectangle spans w + 1 pixels; shrink it so the
    // outline stays inside the rectangle.
    m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void PainterCanvas::drawLine(const QPoint& from, const QPoint& to, const QColor& pen) {
    if (from == to)
        return;
    QPoint end = to;
    if (from.x() == to.x())
        end.ry() += to.y() > from.y() ? -1 : 1;
    else if (from.y() == to.y())
        end.rx() += to.x() > from.x() ? -1 : 1;
    // Only the pen changes: put back alone, without saving the painter's whole state.
    const QPen before = m_painter.pen();
    m_painter.setPen(QPen(pen, 1));
    m_painter.drawLine(from, end);
    m_painter.setPen(before);
}

void PainterCanvas::drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                             const QColor& color) {
    if (text.isEmpty())
        return;
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(color);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // The painter's metrics are those of the font it draws with (made for its
    // device), whose engine the drawing below uses again.
    m_painter.drawText(topLeft + QPoint(0, m_painter.fontMetrics().ascent()), text);
    m_painter.restore();
}

int PainterCanvas::textWidth(const QString& text, const QFont& font) {
    return QFontMetrics(font, m_painter.device()).horizontalAdvance(text);
}

void PainterCanvas::drawPixmap(const QPoint& topLeft, const QPixmap& pixmap) {
    m_painter.drawPixmap(topLeft, pixmap);
}
