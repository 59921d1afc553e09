/*
 * Draws the small arrow and magnifier pictures on transparent images and keeps each finished one.
 * PanelGlyph looks in its cache first and calls drawGlyph only for a new pair of name and pixel
 * ratio; drawGlyph picks the shape by name.
 */
#include "panels/panel_glyphs.h"

#include "platform/ui/screen_picture.h"

#include <QHash>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor ink(0, 0, 0);

QImage blank(int width, int height, qreal ratio) {
    return RatioImage(QSize(width, height), ratio, QImage::Format_ARGB32, Qt::transparent);
}

// `count` triangles 7 pixels wide side by side, pointing left or right.
QImage triangles(int width, int count, bool left, qreal ratio) {
    QImage image = blank(width, 14, ratio);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The triangles spread evenly over the width: 14 pixels for two give step 7, so they touch,
    // and 15 for three give step 4, so they overlap. A single triangle would divide by zero.
    const int step = count == 1 ? 0 : (width - 7) / (count - 1);
    for (int i = 0; i < count; ++i) {
        const int x = i * step;
        QPolygon shape;
        if (left)
            shape << QPoint(x + 7, 0) << QPoint(x, 7) << QPoint(x + 7, 14);
        else
            shape << QPoint(x, 0) << QPoint(x + 7, 7) << QPoint(x, 14);
        painter.drawPolygon(shape);
    }
    return image;
}

QImage magnifier(qreal ratio) {
    QImage image = blank(14, 14, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(QColor(200, 230, 255));
    painter.drawEllipse(QRectF(1, 1, 8, 8));
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    // With its round cap of radius 1.25 the handle reaches 13.75, just inside the 14-pixel
    // picture.
    painter.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
    return image;
}

QImage drawGlyph(const QString& name, qreal ratio) {
    if (name == "Backbmp")
        return triangles(7, 1, true, ratio);
    if (name == "StatEnd")
        return triangles(14, 2, true, ratio);
    if (name == "Back10bmp")
        return triangles(15, 3, true, ratio);
    if (name == "Forwbmp")
        return triangles(7, 1, false, ratio);
    if (name == "StatStart")
        return triangles(14, 2, false, ratio);
    if (name == "Forw10bmp")
        return triangles(15, 3, false, ratio);
    if (name == "zoombmp")
        return magnifier(ratio);
    return QImage();
}

} // namespace

QImage PanelGlyph(const QString& name, qreal ratio) {
    // An unknown name is cached too, as an empty image.
    static QHash<std::pair<QString, qreal>, QImage> cache;
    const std::pair<QString, qreal> key(name, ratio);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, drawGlyph(name, ratio));
    return *it;
}
