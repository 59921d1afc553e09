#include "platform/ui/sealed_document.h"

#include "platform/ui/pixel_picture.h"

#include <QImage>
#include <QUrl>

namespace {

// A picture that stands in for one that is not shown: Qt's text layout would
// otherwise load a picture it cannot get by its name from the disk.
QImage blankPicture() {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// The bytes a "data:" address carries: "data:<type>[;base64],<bytes>".
QByteArray addressBytes(const QUrl& address) {
    const QByteArray text = address.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    return text.left(comma).toLower().endsWith(";base64") ? QByteArray::fromBase64(bytes) : bytes;
}

// The picture held in a note's own bytes, read only in a format that is
// nothing but pixels (a drawing may name files and addresses of its own).
QImage notePicture(const QByteArray& bytes) {
    const QImage picture = PixelPictureFromBytes(bytes);
    return picture.isNull() ? blankPicture() : picture;
}

} // namespace

QVariant SealedTextDocument::loadResource(int type, const QUrl& name) {
    // A "data:" address carries its content inside the text itself.
    const bool inText = name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
    if (type == QTextDocument::ImageResource) {
        // Read here, not by the base document, which would read any format.
        // Kept, so the picture is read once, not at every painting.
        const QImage picture = inText ? notePicture(addressBytes(name)) : blankPicture();
        addResource(type, name, picture);
        return picture;
    }
    if (inText)
        return QTextDocument::loadResource(type, name);
    return {};
}
