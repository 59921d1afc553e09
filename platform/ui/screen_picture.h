#pragma once
// Pictures the program paints itself (the draw, boards, digit cells, the map,
// small state pictures) are made at the device pixel ratio of the screen they
// are shown on, so that at 200 % their lines and texts are as sharp as the
// controls around them. Painting code keeps its logical coordinates: a painter
// on a picture with a ratio scales them itself.

#include <QImage>
#include <QPixmap>
#include <QSize>

class QWidget;

// The ratio pictures for the widget are painted at: that of the screen it is on,
// or, before it has one and for pictures shared by every window, the highest
// ratio of the application's screens.
qreal PictureRatio(const QWidget* widget = nullptr);

// A transparent pixmap of `size` logical pixels for the ratio: its pixels are
// the size times the ratio, rounded up.
QPixmap RatioPixmap(const QSize& size, qreal ratio);
// The same as an image of the format, filled with the colour.
QImage RatioImage(const QSize& size, qreal ratio, QImage::Format format, const QColor& fill);

// The picture's size in logical pixels, as it is laid out on screen.
QSize LogicalSize(const QPixmap& picture);
QSize LogicalSize(const QImage& picture);

// A picture (a photo, a drawing) fitted into `size` logical pixels, keeping its
// proportions, with the pixels of a screen of the ratio: a photo shown smaller
// than it is keeps its detail at 200 %.
QPixmap FittedPixmap(const QPixmap& picture, const QSize& size, qreal ratio);
