#include "platform/ui/sealed_document.h"

#include <QImage>
#include <QUrl>

QVariant SealedTextDocument::loadResource(int type, const QUrl& name) {
    // A "data:" address carries its content inside the text itself.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, name);
    // A picture it cannot get, Qt's text layout would load by its name from
    // the disk; an empty picture in its place stops that.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return {};
}
