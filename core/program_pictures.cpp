/*
 * Paints the pictures in the units of the size asked for, leaving the step to real pixels to the
 * pixel ratio. One ball routine serves the program picture, the tray icon and the serve picture,
 * and one drawing routine serves the program picture whether it is kept or not. The kept one is
 * looked up by program path and pixel size and drawn only when that lookup gives no picture of the
 * right size.
 */
#include "core/program_pictures.h"

#include "platform/ui/picture_cache.h"
#include "platform/ui/screen_picture.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// A tennis ball with its seam, filling the rectangle.
void drawBall(QPainter& p, const QRectF& r) {
    // The antialiasing, pen and brush set here stay on the painter, so a caller that draws on
    // afterwards must set its own pen and brush. Widths are fractions of the rectangle, which
    // keeps the ball's look at any size.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 140, 20), r.width() / 24.0));
    p.setBrush(QColor(214, 232, 52));
    p.drawEllipse(r);
    QPainterPath seam;
    // Each curve starts and ends 18% in from its side and bulges to about 46% of the width (0.18
    // and 0.55 weighted 2 to 6), its mirror to about 54%. The two therefore come close at the
    // middle without touching.
    seam.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.12);
    seam.cubicTo(r.center().x() + r.width() * 0.05, r.top() + r.height() * 0.35,
                 r.center().x() + r.width() * 0.05, r.bottom() - r.height() * 0.35,
                 r.left() + r.width() * 0.18, r.bottom() - r.height() * 0.12);
    QPainterPath seam2;
    seam2.moveTo(r.right() - r.width() * 0.18, r.top() + r.height() * 0.12);
    seam2.cubicTo(r.center().x() - r.width() * 0.05, r.top() + r.height() * 0.35,
                  r.center().x() - r.width() * 0.05, r.bottom() - r.height() * 0.35,
                  r.right() - r.width() * 0.18, r.bottom() - r.height() * 0.12);
    p.setPen(QPen(Qt::white, r.width() / 18.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seam);
    p.drawPath(seam2);
}
} // namespace

QPixmap ProgramPicture(const QSize& size) {
    QPixmap picture = RatioPixmap(size, PictureRatio());
    QPainter p(&picture);
    // The gradient covers the whole area with opaque colour, so the new pixmap needs no fill
    // first.
    DrawProgramPicture(p, size);
    return picture;
}

void DrawProgramPicture(QPainter& p, const QSize& size) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(24, 92, 160));
    sky.setColorAt(1, QColor(10, 40, 80));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    // Measured by the shorter side, so that the ball fits in wide and tall pictures alike. At 400
    // x 200 it is 90 across, from x 32 to 122 and y 55 to 145, and the words start at x 180.
    const qreal ball = qMin(size.width(), size.height()) * 0.45;
    drawBall(p, QRectF(size.width() * 0.08, (size.height() - ball) / 2, ball, ball));
    // Narrower pictures show the ball alone.
    if (size.width() >= 120) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(size.height() / 6);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(size.width() * 0.45, 0, size.width() * 0.55, size.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantero"));
    }
}

// The picture is this program's own drawing, so a kept one counts for the
// program's file as it is: a new program draws it anew. Kept, it spares each
// start its drawing and the font of its words.
QImage KeptProgramPicture(const QSize& size, qreal pixelRatio) {
    // Real pixels, rounded: 400 x 200 at a ratio of 1.25 gives 500 x 250. The cache is asked in
    // these, so each screen scale needs a picture of its own.
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    const QString source = QCoreApplication::applicationFilePath();
    QImage picture = KeptPicture(source, pixels);
    // A null image has the size 0 x 0, so a picture that is missing and one of another size both
    // lead to a new drawing.
    if (picture.size() != pixels) {
        picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Must be set before the painter starts: the drawing below uses the unscaled size and
        // relies on the ratio to fill all the pixels.
        picture.setDevicePixelRatio(pixelRatio);
        QPainter p(&picture);
        DrawProgramPicture(p, size);
        // Painting has to be finished before the image is handed on to be kept.
        p.end();
        KeepPicture(source, pixels, picture);
    }
    // Needed for a picture read back, whose ratio is not relied on; for one just drawn it sets the
    // same value again.
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

QIcon TrayIconPicture() {
    QPixmap picture = RatioPixmap(QSize(32, 32), PictureRatio());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // The outline is centred on the ball's edge, so half of it lies outside this rectangle; the
    // margin of 2 keeps it from being cut off.
    drawBall(p, QRectF(2, 2, 28, 28));
    p.end();
    return QIcon(picture);
}

QPixmap HintPicture(const QString& name) {
    const int height = name == QStringLiteral("BIGHINT") ? 21
                       : name == QStringLiteral("HINT7") ? 19
                                                         : 17;
    QPixmap picture = RatioPixmap(QSize(14, height), PictureRatio());
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200));
    const qreal d = 10;
    // Centred by height: at 17 the disc runs from y 3.5 to 13.5. The dot and the stem drawn over
    // it form a white "i" and hang on the same middle.
    p.drawEllipse(QRectF(2, (height - d) / 2.0, d, d));
    p.setPen(QPen(Qt::white, 1.6));
    const qreal cx = 7, cy = height / 2.0;
    p.drawPoint(QPointF(cx, cy - 2.6));
    p.drawLine(QPointF(cx, cy - 0.8), QPointF(cx, cy + 3));
    return picture;
}

QPixmap ZodiacPicture(int sign) {
    QPixmap picture = RatioPixmap(QSize(95, 64), PictureRatio());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool known = sign >= 0 && sign < 12;
    // Night-sky background, a ring and the sign's symbol (U+2652 Aquarius comes
    // first, then Pisces U+2653 and Aries U+2648 onwards).
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, known ? QColor(34, 44, 110) : QColor(110, 110, 120));
    sky.setColorAt(1, known ? QColor(12, 16, 48) : QColor(70, 70, 80));
    p.fillRect(QRect(0, 0, 95, 64), sky);
    if (known) {
        p.setPen(QColor(255, 255, 255, 150));
        // All of these lie outside the ring, which has a radius of 27 around (47.5, 32).
        const QPointF stars[] = {{8, 8}, {20, 52}, {84, 12}, {78, 50}, {12, 34}, {88, 30}, {30, 6}};
        for (const QPointF& star : stars)
            p.drawPoint(star);
    }
    p.setPen(QPen(QColor(230, 200, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(47.5 - 27, 32 - 27, 54, 54));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    p.setFont(font);
    p.setPen(QColor(250, 225, 120));
    // The code points run from Aries, the signs here from Aquarius, hence the shift by 10: sign 0
    // gives U+2652, sign 2 wraps round to U+2648 and sign 11 gives U+2651.
    const QString symbol = known ? QString(QChar(0x2648 + (sign + 10) % 12)) : QStringLiteral("?");
    p.drawText(QRectF(0, 0, 95, 64), Qt::AlignCenter, symbol);
    return picture;
}

QPixmap ServePicture() {
    QPixmap picture = RatioPixmap(QSize(32, 32), PictureRatio());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    drawBall(p, QRectF(5, 5, 22, 22));
    // Motion strokes: the ball is on its way.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5, Qt::SolidLine, Qt::RoundCap));
    // The strokes end at the ball's left edge, so it seems to fly to the right. Their smooth edges
    // come from the antialiasing that drawBall turned on.
    p.drawLine(QPointF(1, 12), QPointF(5, 11));
    p.drawLine(QPointF(0, 17), QPointF(4, 17));
    p.drawLine(QPointF(1, 22), QPointF(5, 23));
    return picture;
}

QPixmap SocialLinkPicture(int kind) {
    QPixmap picture = RatioPixmap(QSize(16, 16), PictureRatio());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF tile(0.5, 0.5, 15, 15);
    const QColor colours[] = {QColor(29, 155, 220), QColor(52, 86, 160), QColor(193, 53, 132)};
    p.setPen(Qt::NoPen);
    // The range test guards the array index; any other kind gets a grey tile.
    p.setBrush(kind >= 0 && kind < 3 ? colours[kind] : QColor(90, 90, 100));
    p.drawRoundedRect(tile, 3.5, 3.5);
    if (kind == 2) {
        // A camera: a rounded frame, its lens and the flash.
        p.setBrush(Qt::NoBrush);
        // The brush is off by now, otherwise the frame and the lens would be filled with the
        // tile's colour.
        p.setPen(QPen(Qt::white, 1.4));
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 2.5, 2.5);
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(10.8, 5.2));
    } else {
        // A lower-case letter: "t" for the messages, "f" for the friends, a
        // chain sign for any other page.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        const QString letter = kind == 0   ? QStringLiteral("t")
                               : kind == 1 ? QStringLiteral("f")
                                           : QStringLiteral("\u221E");
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letter);
    }
    return picture;
}
