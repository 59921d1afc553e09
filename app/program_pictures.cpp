/*
 * Paints the program's pictures at run time with QPainter, so no image files are read here. The
 * program picture and the tray icon share one ball routine that scales to the rectangle it gets,
 * while the hint strip draws its own small "i" badge. Each function builds a new pixmap and keeps
 * no state between calls.
 */
#include "app/program_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// A tennis ball with its seam, filling the rectangle.
void drawBall(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on the ellipse's edge, so half its width falls outside r; callers
    // need to leave a margin.
    p.setPen(QPen(QColor(120, 140, 20), r.width() / 24.0));
    p.setBrush(QColor(214, 232, 52));
    p.drawEllipse(r);
    QPainterPath seam;
    seam.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.12);
    // Both control points lie at 0.55 of the width, but the curve itself only reaches 0.25 * 0.18
    // + 0.75 * 0.55 = 0.4575. Its mirror image stops at 0.5425, so the two seams never meet.
    seam.cubicTo(r.center().x() + r.width() * 0.05, r.top() + r.height() * 0.35,
                 r.center().x() + r.width() * 0.05, r.bottom() - r.height() * 0.35,
                 r.left() + r.width() * 0.18, r.bottom() - r.height() * 0.12);
    QPainterPath seam2;
    seam2.moveTo(r.right() - r.width() * 0.18, r.top() + r.height() * 0.12);
    seam2.cubicTo(r.center().x() - r.width() * 0.05, r.top() + r.height() * 0.35,
                  r.center().x() - r.width() * 0.05, r.bottom() - r.height() * 0.35,
                  r.right() - r.width() * 0.18, r.bottom() - r.height() * 0.12);
    p.setPen(QPen(Qt::white, r.width() / 18.0));
    // Without this the ball's yellow brush would fill the open seam paths.
    p.setBrush(Qt::NoBrush);
    p.drawPath(seam);
    p.drawPath(seam2);
}
} // namespace

QPixmap ProgramPicture(const QSize& size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(24, 92, 160));
    sky.setColorAt(1, QColor(10, 40, 80));
    // A new pixmap has undefined content; the gradient covers all of it.
    p.fillRect(picture.rect(), sky);
    const qreal ball = qMin(size.width(), size.height()) * 0.45;
    // For 400 x 200 the ball is 90 wide at x 32, y 55, and the text starts at x 180 with 33 pixel
    // letters.
    drawBall(p, QRectF(size.width() * 0.08, (size.height() - ball) / 2, ball, ball));
    if (size.width() >= 120) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(size.height() / 6);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(size.width() * 0.45, 0, size.width() * 0.55, size.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantero"));
    }
    return picture;
}

QIcon TrayIconPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    drawBall(p, QRectF(2, 2, 28, 28));
    // Painting has to end before the icon takes the pixmap.
    p.end();
    return QIcon(picture);
}

QPixmap HintPicture(const QString& name) {
    const int height = name == QStringLiteral("BIGHINT") ? 21
                       : name == QStringLiteral("HINT7") ? 19
                                                         : 17;
    QPixmap picture(14, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200));
    const qreal d = 10;
    // At height 17 the disc spans y 3.5 to 13.5, centred on the same 8.5 that places the "i".
    p.drawEllipse(QRectF(2, (height - d) / 2.0, d, d));
    p.setPen(QPen(Qt::white, 1.6));
    const qreal cx = 7, cy = height / 2.0;
    p.drawPoint(QPointF(cx, cy - 2.6));
    p.drawLine(QPointF(cx, cy - 0.8), QPointF(cx, cy + 3));
    return picture;
}
