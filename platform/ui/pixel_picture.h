#pragma once
// Pictures the program is given from outside (player photos, tournament
// pictures, flags, the pictures a note holds) are decoded only in a format that
// is nothing but pixels: a drawing format such as SVG may name files and
// addresses of its own, which its renderer would open, so it is refused
// whatever the file's name or the address's type claims. Files are read
// through the bounded reader: a pipe, a device or a folder in a picture's
// place gives no picture without waiting on it, and so does a huge file.

#include <QByteArray>
#include <QImage>
#include <QString>

// The most bytes a picture file may hold; photos and flags are far smaller.
inline constexpr qint64 MostPictureFileBytes = 16 * 1024 * 1024;

// The picture the bytes hold when they are in a pixel format (PNG, JPEG, GIF,
// BMP, WebP, ICO and the plain bitmap formats), told by their content; a null
// image for any other format or for bytes that do not decode.
QImage PixelPictureFromBytes(QByteArray bytes);

// The picture of a file read through the bounded reader and decoded as
// PixelPictureFromBytes does; a null image when the file is missing, is no
// regular file, is larger than the bound or holds no pixel picture.
// Compiled-in resources (":/...") are read the same way.
QImage ReadPixelPicture(const QString& path, qint64 mostBytes = MostPictureFileBytes);
