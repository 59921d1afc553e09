#include "platform/ui/standard_icon.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>

QIcon StandardIcon(const QWidget* widget, QStyle::StandardPixmap picture) {
    // Kept by the style and the text direction (the back and forward arrows turn
    // round from right to left), so that either change draws its own pictures.
    static QHash<QString, QIcon> icons;
    QStyle* style = widget->style();
    const QString key = QString::fromLatin1(style->metaObject()->className()) + u'/' +
                        style->name() + u'/' +
                        QString::number(int(QGuiApplication::layoutDirection())) + u'/' +
                        QString::number(int(picture));
    const auto found = icons.constFind(key);
    if (found != icons.cend())
        return *found;
    const QIcon icon = style->standardIcon(picture);
    icons.insert(key, icon);
    return icon;
}
