/*
 * Draws small fixed-size pictures with QPainter and hands them out by name. PickerPicture compares
 * the name, case included, and calls one drawing function, which takes a transparent pixmap from
 * blank, paints on it and returns it. Nothing is kept between calls, so each request draws anew.
 * Coordinates are written for the size given to blank, so changing a size means changing the
 * numbers of its drawing too.
 */
#include "core/picker_pictures.h"

#include "platform/ui/screen_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blank(int width, int height) {
    QPixmap pixmap = RatioPixmap(QSize(width, height), PictureRatio());
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A court seen from above: green ground, white lines and the net.
QPixmap court() {
    QPixmap pixmap = blank(36, 24);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 36, 24, QColor(0x2E, 0x8B, 0x57));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(3, 3, 29, 17);
    p.drawLine(3, 6, 32, 6);
    p.drawLine(3, 17, 32, 17);
    p.drawLine(10, 6, 10, 17);
    p.drawLine(25, 6, 25, 17);
    p.drawLine(10, 11, 25, 11);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.drawLine(18, 1, 18, 22);
    return pixmap;
}

// A trophy: a golden cup on a dark base.
QPixmap trophy() {
    QPixmap pixmap = blank(24, 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xE0, 0xB0, 0x20);
    p.setPen(QPen(gold.darker(140), 1));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(5, 2);
    cup.lineTo(19, 2);
    cup.quadTo(19, 13, 12, 14);
    cup.quadTo(5, 13, 5, 2);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: 180 degrees from
    // 90 give the left half of the ellipse, 180 from 270 the right half, one handle each.
    p.drawArc(1, 3, 6, 7, 90 * 16, 180 * 16);
    p.drawArc(17, 3, 6, 7, 270 * 16, 180 * 16);
    p.setBrush(gold);
    p.drawRect(11, 14, 2, 4);
    p.setBrush(QColor(0x50, 0x30, 0x10));
    p.drawRect(6, 18, 12, 4);
    return pixmap;
}

// Leaves its own pen and brush set on the painter, so a caller must set them again before drawing
// anything else.
void ball(QPainter& p, int x, int y, int size) {
    p.setPen(QPen(QColor(0x80, 0x90, 0x10), 1));
    p.setBrush(QColor(0xD8, 0xF0, 0x30));
    p.drawEllipse(x, y, size, size);
    p.setPen(QPen(Qt::white, 1));
    // The seams are parts of two ellipses moved half a size left and right: with x 18 and size 10
    // they start at 13 and 23, and only the sides facing the ball's middle are drawn.
    p.drawArc(x - size / 2, y + 1, size, size - 2, 300 * 16, 120 * 16);
    p.drawArc(x + size / 2, y + 1, size, size - 2, 120 * 16, 120 * 16);
}

// One ball for singles beside two for doubles.
QPixmap singlesDoubles() {
    QPixmap pixmap = blank(40, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    ball(p, 1, 5, 11);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(15, 3, 15, 18);
    ball(p, 18, 2, 10);
    ball(p, 27, 8, 10);
    return pixmap;
}

// Two crossed rackets.
QPixmap versus() {
    QPixmap pixmap = blank(48, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frames[] = {QColor(0xC0, 0x20, 0x20), QColor(0x20, 0x40, 0xC0)};
    for (int side = 0; side < 2; ++side) {
        // Each racket is drawn upright around the origin and turned by the painter; without save
        // and restore the second would add its shift and turn to the first, and the ball after the
        // loop would be misplaced.
        p.save();
        p.translate(24, 24);
        p.rotate(side == 0 ? -35 : 35);
        p.setPen(QPen(QColor(0x40, 0x30, 0x20), 3));
        p.drawLine(0, 4, 0, 21);
        p.setPen(QPen(frames[side], 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(-8, -21, 16, 24));
        p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        for (int x = -4; x <= 4; x += 4)
            p.drawLine(QPointF(x, -19), QPointF(x, 1));
        for (int y = -15; y <= -1; y += 5)
            p.drawLine(QPointF(-6, y), QPointF(6, y));
        p.restore();
    }
    ball(p, 19, 36, 10);
    return pixmap;
}

// A clipboard with a sheet on it: the paste buttons.
QPixmap clipboard() {
    QPixmap pixmap = blank(16, 16);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x40, 0x20));
    p.setBrush(QColor(0xC8, 0x98, 0x58));
    // The sheet and the clip both lie over the board, so the board has to be painted first.
    p.drawRect(2, 2, 11, 13);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 7, 9);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(5, 0, 5, 3);
    p.setPen(QColor(0x90, 0x90, 0xC0));
    for (int y = 6; y <= 11; y += 2)
        p.drawLine(5, y, 9, y);
    return pixmap;
}

} // namespace

QPixmap PickerPicture(const QString& name) {
    if (name == QStringLiteral("tourc"))
        return court();
    if (name == QStringLiteral("tourt"))
        return trophy();
    if (name == QStringLiteral("sindoub"))
        return singlesDoubles();
    if (name == QStringLiteral("paste"))
        return clipboard();
    if (name == QStringLiteral("versus"))
        return versus();
    return {};
}
