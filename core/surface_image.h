#pragma once
// Our own pictures of the six surfaces: a court seen from above, in the colour
// of its surface.

#include <QPixmap>
#include <QString>

#include <stdexcept>

// A picture that the program does not have.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

struct TSurfaceImage {
    QPixmap Picture;
    QString Hint; // the surface's name
};

// The picture "Surf" + code for a surface code written as decimal digits ("3"),
// with the surface's name as hint. A text that is no number raises
// EConvertError; a number without a picture (anything but "1" to "6") raises
// EResNotFound.
TSurfaceImage SurfaceImage(const QString& surface);
// The picture of surface 1 to 6; EResNotFound for any other code.
QPixmap SurfacePixmap(int code);
