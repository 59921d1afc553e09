#include "panels/panel_glyphs.h"

#include <QHash>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor ink(0, 0, 0);

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// `count` triangles 7 pixels wide side by side, pointing left or right.
QImage triangles(int width, int count, bool left) {
    QImage image = blank(width, 14);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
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

QImage magnifier() {
    QImage image = blank(14, 14);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(QColor(200, 230, 255));
    painter.drawEllipse(QRectF(1, 1, 8, 8));
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
    return image;
}

QImage drawGlyph(const QString& name) {
    if (name == "Backbmp")
        return triangles(7, 1, true);
    if (name == "StatEnd")
        return triangles(14, 2, true);
    if (name == "Back10bmp")
        return triangles(15, 3, true);
    if (name == "Forwbmp")
        return triangles(7, 1, false);
    if (name == "StatStart")
        return triangles(14, 2, false);
    if (name == "Forw10bmp")
        return triangles(15, 3, false);
    if (name == "zoombmp")
        return magnifier();
    return QImage();
}

} // namespace

QImage PanelGlyph(const QString& name) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, drawGlyph(name));
    return *it;
}
