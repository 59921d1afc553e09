/*
 * Makes and measures pictures whose pixel count is the logical size times a device pixel ratio.
 * The ratio is set on each picture made, so painters and layouts go on in logical pixels.
 */
#include "platform/ui/screen_picture.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

namespace {

// Rounds up so that the last logical pixel is not cut short: 21 x 10 at 1.25 gives 27 x 13.
QSize physicalSize(const QSize& size, qreal ratio) {
    return QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
}

// A ratio of zero or less would leave a picture without pixels, so 1 takes its place.
qreal usableRatio(qreal ratio) {
    return ratio > 0 ? ratio : 1;
}

} // namespace

qreal PictureRatio(const QWidget* widget) {
    if (widget)
        return usableRatio(widget->devicePixelRatioF());
    // The cast gives null without an application or with one that has no GUI, and so no screens to
    // ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return usableRatio(
            static_cast<QGuiApplication*>(QCoreApplication::instance())->devicePixelRatio());
    return 1;
}

QPixmap RatioPixmap(const QSize& size, qreal ratio) {
    ratio = usableRatio(ratio);
    QPixmap picture(physicalSize(size, ratio));
    picture.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels until it is filled; one of an empty size is null and has
    // none.
    if (!picture.isNull())
        picture.fill(Qt::transparent);
    return picture;
}

QImage RatioImage(const QSize& size, qreal ratio, QImage::Format format, const QColor& fill) {
    ratio = usableRatio(ratio);
    QImage picture(physicalSize(size, ratio), format);
    picture.setDevicePixelRatio(ratio);
    if (!picture.isNull())
        picture.fill(fill);
    return picture;
}

QSize LogicalSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

QSize LogicalSize(const QImage& picture) {
    return picture.deviceIndependentSize().toSize();
}

QPixmap FittedPixmap(const QPixmap& picture, const QSize& size, qreal ratio) {
    if (picture.isNull())
        return picture;
    ratio = usableRatio(ratio);
    QPixmap fitted =
        picture.scaled(physicalSize(size, ratio), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}
