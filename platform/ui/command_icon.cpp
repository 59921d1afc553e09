#include "platform/ui/command_icon.h"

#include <QDir>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace {

// The theme's symbolic pictures by file name, read once from its folders of
// scalable pictures: the first root (and in it the first folder, by name) that
// holds a file gives it.
const QHash<QString, QString>& themeFiles() {
    static const QHash<QString, QString> files = [] {
        // The desktop's icon folders; without a desktop (tests, a bare session)
        // the system's data folders.
        QStringList roots = QIcon::themeSearchPaths();
        for (const QString& data :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            roots << data + QStringLiteral("/icons");
        roots << QStringLiteral("/usr/share/icons");
        roots.removeDuplicates();
        QHash<QString, QString> found;
        for (const QString& root : roots) {
            const QDir scalable(root + QStringLiteral("/Adwaita/scalable"));
            for (const QString& folder : scalable.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QDir pictures(scalable.filePath(folder));
                for (const QString& file :
                     pictures.entryList({QStringLiteral("*-symbolic.svg")}, QDir::Files))
                    if (!found.contains(file))
                        found.insert(file, pictures.filePath(file));
            }
        }
        return found;
    }();
    return files;
}

// The theme's file of a symbolic picture; empty when the theme has none.
QString themeFile(const QString& name) {
    return themeFiles().value(name + QStringLiteral("-symbolic.svg"));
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

// An icon made when it is first drawn or measured, then drawn as made.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("VanteroDeferredIcon"); }

private:
    const QIcon& made() {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon CommandIcon(const QString& name, const QString& badge) {
    if (name == u"chart")
        return chartIcon();
    const QString file = themeFile(name);
    if (file.isEmpty() && badge.isEmpty())
        return QIcon();
    // Reading the theme's picture and drawing the badge wait until the icon is
    // first drawn or measured: most commands' pictures are not shown at the start.
    return QIcon(new DeferredIconEngine([file, badge] {
        const QIcon base = file.isEmpty() ? QIcon() : QIcon(file);
        if (badge.isEmpty())
            return base;
        QIcon icon;
        for (int size : {16, 24, 32, 48})
            icon.addPixmap(withBadge(base, size, badge));
        return icon;
    }));
}
