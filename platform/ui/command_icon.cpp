#include "platform/ui/command_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStandardPaths>

namespace {

// The theme's file of a symbolic picture, searched in its folders of scalable pictures.
QString themeFile(const QString& name) {
    static QHash<QString, QString> found;
    if (const auto it = found.constFind(name); it != found.constEnd())
        return *it;
    QString path;
    const QString file = name + QStringLiteral("-symbolic.svg");
    // The desktop's icon folders; without a desktop (tests, a bare session) the
    // system's data folders.
    QStringList roots = QIcon::themeSearchPaths();
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        roots << data + QStringLiteral("/icons");
    roots << QStringLiteral("/usr/share/icons");
    for (const QString& root : roots) {
        const QDir scalable(root + QStringLiteral("/Adwaita/scalable"));
        for (const QString& folder : scalable.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFileInfo::exists(scalable.filePath(folder + u'/' + file))) {
                path = scalable.filePath(folder + u'/' + file);
                break;
            }
        }
        if (!path.isEmpty())
            break;
    }
    found.insert(name, path);
    return path;
}

QPixmap withBadge(const QIcon& base, int size, const QString& badge) {
    QPixmap picture = base.pixmap(QSize(size, size));
    if (picture.isNull()) {
        picture = QPixmap(size, size);
        picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = size * 9 / 16;
    const QRect corner(size - side, size - side, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1c, 0x71, 0xd8));
    painter.drawEllipse(corner);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(6, side * 3 / 4));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(corner, Qt::AlignCenter, badge);
    return picture;
}

// A line chart over two axes, in the theme's colour: the theme has no picture
// of a chart.
QIcon chartIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        QPen pen(QColor(0x2e, 0x34, 0x36), 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{
            {1.5 * unit, 1.5 * unit}, {1.5 * unit, 14.5 * unit}, {14.5 * unit, 14.5 * unit}});
        pen.setColor(QColor(0x1c, 0x71, 0xd8));
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{{4 * unit, 11 * unit},
                                       {7 * unit, 6 * unit},
                                       {10 * unit, 9 * unit},
                                       {14 * unit, 3 * unit}});
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon CommandIcon(const QString& name, const QString& badge) {
    if (name == u"chart")
        return chartIcon();
    const QString file = themeFile(name);
    const QIcon base = file.isEmpty() ? QIcon() : QIcon(file);
    if (badge.isEmpty())
        return base;
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(withBadge(base, size, badge));
    return icon;
}
