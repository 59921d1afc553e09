/*
 * Decoding starts only once the format detected from the content is found on a fixed list. Files
 * take the same path after a bounded read.
 */
#include "platform/ui/pixel_picture.h"

#include "platform/settings/bounded_file.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QImageReader>

QImage PixelPictureFromBytes(QByteArray bytes) {
    static const QByteArrayList pixelFormats = {"png", "jpeg", "jpg", "gif", "bmp", "webp",
                                                "ico", "ppm",  "pgm", "pbm", "xbm", "xpm"};
    if (bytes.isEmpty())
        return {};
    // The buffer works on this function's own parameter, which outlives the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Content that no handler recognises gives an empty format, which is not listed either.
    if (!pixelFormats.contains(reader.format().toLower()))
        return {};
    return reader.read();
}

QImage ReadPixelPicture(const QString& path, qint64 mostBytes) {
    if (path.isEmpty())
        return {};
    BoundedFile file = ReadBoundedFile(path, mostBytes);
    if (file.Outcome != BoundedRead::Read)
        return {};
    return PixelPictureFromBytes(std::move(file.Bytes));
}
