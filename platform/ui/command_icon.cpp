#include "platform/ui/command_icon.h"

#include "platform/settings/bounded_file.h"
#include "platform/ui/color.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/svg_drawing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A disabled or selected picture as the style draws it from the normal one.
QPixmap InMode(const QPixmap& picture, QIcon::Mode mode) {
    if (mode == QIcon::Normal)
        return picture;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    return generated.isNull() ? picture : generated;
}

// The theme's folders of scalable pictures, in the order they are searched:
// the desktop's icon folders, then (without a desktop: tests, a bare session)
// the system's data folders; in each, the theme's folders by name.
const QStringList& themeFolders() {
    static const QStringList folders = [] {
        QStringList roots = QIcon::themeSearchPaths();
        for (const QString& data :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            roots << data + QStringLiteral("/icons");
        roots << QStringLiteral("/usr/share/icons");
        roots.removeDuplicates();
        QStringList found;
        for (const QString& root : roots) {
            const QDir scalable(root + QStringLiteral("/Adwaita/scalable"));
            for (const QString& folder : scalable.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                found << scalable.filePath(folder) + u'/';
        }
        return found;
    }();
    return folders;
}

// The theme's file of a symbolic picture: the first folder that holds it;
// empty when the theme has none.
QString themeFile(const QString& name) {
    static QHash<QString, QString> found;
    if (const auto it = found.constFind(name); it != found.constEnd())
        return *it;
    const QString file = name + QStringLiteral("-symbolic.svg");
    QString path;
    for (const QString& folder : themeFolders())
        if (QFileInfo::exists(folder + file)) {
            path = folder + file;
            break;
        }
    found.insert(name, path);
    return path;
}

// The theme's pictures are small drawings; a larger file is not one of them.
constexpr qint64 MostThemePictureBytes = 1024 * 1024;

// Whether a drawing names anything outside itself: a reference that is not to
// a part of the same drawing ("#id") names a file or an address, which the
// renderer would open or decode in any format; an entity may carry such a
// reference out of sight.
bool namesOutsideItself(const QByteArray& drawing) {
    if (drawing.contains("<!ENTITY"))
        return true;
    static const QRegularExpression reference(QStringLiteral(R"(href\s*=\s*["']\s*([^"']*))"));
    const QString text = QString::fromUtf8(drawing);
    for (auto it = reference.globalMatch(text); it.hasNext();)
        if (!it.next().capturedView(1).startsWith(u'#'))
            return true;
    return false;
}

// The drawing of a theme file, read through the bounded reader: a pipe, a
// device or a huge file in the theme's folder gives no picture, nor does a
// drawing that names anything outside itself.
QByteArray themeDrawing(const QString& file) {
    BoundedFile read = ReadBoundedFile(file, MostThemePictureBytes);
    if (read.Outcome != BoundedRead::Read || namesOutsideItself(read.Bytes))
        return {};
    return std::move(read.Bytes);
}

// The sizes in pixels every picture drawn here is made at: the theme's sizes,
// and their doubles for screens at 200 %.
constexpr int kDrawnSizes[] = {16, 24, 32, 48, 64, 96};

// The theme's ink, in which its symbolic pictures are drawn.
const QColor kThemeInk(0x2e, 0x34, 0x36);

// The ink of single-colour pictures: the theme's, unless the palette's windows
// are too dark for it to read on them; then the palette's text colour.
QColor pictureInk() {
    const QPalette palette = QGuiApplication::palette();
    return ContrastRatio(kThemeInk, palette.color(QPalette::Window)) < ReadableContrast
               ? TextColorOn(palette.color(QPalette::Window), palette.color(QPalette::WindowText))
               : kThemeInk;
}

// A single-colour picture in the ink: each pixel keeps its coverage.
QImage inInk(const QImage& picture, const QColor& ink) {
    if (ink == kThemeInk || picture.isNull())
        return picture;
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), ink);
    return tinted;
}

// The picture at `size` pixels (its device pixel ratio 1) with the badge.
QPixmap withBadge(const QIcon& base, int size, const QString& badge) {
    QPixmap picture = base.pixmap(QSize(size, size), 1.0);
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

// A picture drawn by `draw` on a 16-unit grid scaled to one of the theme's
// sizes, each size drawn when it is first asked for. An icon holding all the
// sizes drawn at once would give the same pictures: each request takes the
// size such an icon would pick (the smallest that covers it, else the largest),
// and an icon of that one picture scales and shades it as that icon would.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::function<void(QPainter&, qreal)> draw)
        : m_draw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        drawnFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawnFor(size).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return drawnFor(size).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawnFor(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : kDrawnSizes)
            sizes << QSize(size, size);
        return sizes;
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("VanteroDrawnIcon"); }

private:
    const QIcon& drawnFor(const QSize& asked) {
        const qint64 area = qint64(asked.width()) * asked.height();
        int chosen = kDrawnSizes[std::size(kDrawnSizes) - 1];
        for (int size : kDrawnSizes)
            if (qint64(size) * size >= area) {
                chosen = size;
                break;
            }
        QIcon& icon = m_drawn[chosen];
        if (icon.isNull()) {
            QPixmap picture(chosen, chosen);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            m_draw(painter, chosen / 16.0);
            painter.end();
            icon.addPixmap(picture);
        }
        return icon;
    }

    std::function<void(QPainter&, qreal)> m_draw;
    std::map<int, QIcon> m_drawn;
};

template <class Draw> QIcon drawnIcon(Draw draw) {
    return QIcon(new DrawnIconEngine(std::move(draw)));
}

// A line chart over two axes, in the theme's colour: the theme has no picture
// of a chart.
QIcon chartIcon() {
    return drawnIcon([](QPainter& painter, qreal unit) {
        QPen pen(pictureInk(), 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{
            {1.5 * unit, 1.5 * unit}, {1.5 * unit, 14.5 * unit}, {14.5 * unit, 14.5 * unit}});
        pen.setColor(QColor(0x1c, 0x71, 0xd8));
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{{4 * unit, 11 * unit},
                                       {7 * unit, 6 * unit},
                                       {10 * unit, 9 * unit},
                                       {14 * unit, 3 * unit}});
    });
}

// A funnel, in the theme's colour: the theme's only picture near it is the
// magnifier, which means searching.
QIcon filterIcon() {
    return drawnIcon([](QPainter& painter, qreal unit) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pictureInk());
        painter.drawPolygon(QPolygonF{{1 * unit, 2 * unit},
                                      {15 * unit, 2 * unit},
                                      {9.5 * unit, 8.5 * unit},
                                      {9.5 * unit, 14 * unit},
                                      {6.5 * unit, 12.5 * unit},
                                      {6.5 * unit, 8.5 * unit}});
    });
}

// A red dot sending waves to both sides: something happening now, on the air.
QIcon liveIcon() {
    return drawnIcon([](QPainter& painter, qreal unit) {
        const QColor red(0xe0, 0x1b, 0x24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(red);
        painter.drawEllipse(QPointF(8 * unit, 8 * unit), 2.5 * unit, 2.5 * unit);
        QPen pen(red, 1.5 * unit, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const qreal radius : {5.0, 7.5}) {
            const QRectF ring(QPointF((8 - radius) * unit, (8 - radius) * unit),
                              QSizeF(2 * radius * unit, 2 * radius * unit));
            painter.drawArc(ring, -40 * 16, 80 * 16); // right
            painter.drawArc(ring, 140 * 16, 80 * 16); // left
        }
    });
}

// The globe with a magnifier over it: a search on the web.
QIcon webSearchIcon() {
    return drawnIcon([](QPainter& painter, qreal unit) {
        QPen pen(pictureInk(), 1.2 * unit);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPointF centre(6.5 * unit, 6.5 * unit);
        painter.drawEllipse(centre, 5.5 * unit, 5.5 * unit);
        painter.drawEllipse(centre, 2.3 * unit, 5.5 * unit);
        painter.drawLine(QPointF(1 * unit, 6.5 * unit), QPointF(12 * unit, 6.5 * unit));
        pen.setColor(QColor(0x1c, 0x71, 0xd8));
        pen.setWidthF(1.8 * unit);
        painter.setPen(pen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(10.5 * unit, 10.5 * unit), 2.8 * unit, 2.8 * unit);
        pen.setCapStyle(Qt::RoundCap);
        pen.setWidthF(2.2 * unit);
        painter.setPen(pen);
        painter.drawLine(QPointF(12.6 * unit, 12.6 * unit), QPointF(15 * unit, 15 * unit));
    });
}

// Bars of different heights over an axis: a player's figures.
QIcon barsIcon() {
    return drawnIcon([](QPainter& painter, qreal unit) {
        painter.setPen(QPen(pictureInk(), 1.5 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(1 * unit, 14.5 * unit), QPointF(15 * unit, 14.5 * unit));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1c, 0x71, 0xd8));
        const qreal heights[] = {6, 11, 8, 12.5};
        for (int i = 0; i < 4; ++i)
            painter.drawRect(QRectF((2 + 3.3 * i) * unit, (13.5 - heights[i]) * unit, 2.4 * unit,
                                    heights[i] * unit));
    });
}

// The pictures drawn here, by name; empty for a theme picture.
std::function<QIcon()> drawnPicture(const QString& name) {
    if (name == u"chart")
        return chartIcon;
    if (name == u"filter")
        return filterIcon;
    if (name == u"live")
        return liveIcon;
    if (name == u"web-search")
        return webSearchIcon;
    if (name == u"bars")
        return barsIcon;
    return {};
}

// A theme picture drawn from its SVG file at each size asked for, as Qt's own
// SVG icons are, the file read once (bounded, see themeDrawing), when the
// picture is first drawn or measured. (Qt's own icons read a file twice, through a library loaded
// for them.) A picture drawn once is kept between runs (see picture_cache):
// later starts read it back instead of drawing the file again.
class ThemePictureEngine : public QIconEngine {
public:
    ThemePictureEngine(QString file, QString name)
        : m_file(std::move(file)), m_name(std::move(name)) {}
    ThemePictureEngine(const ThemePictureEngine& other)
        : QIconEngine(other), m_file(other.m_file), m_name(other.m_name) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize pixels = rect.size();
        if (painter->device())
            pixels *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (const QImage& kept = keptAt(size); !kept.isNull())
            return kept.size();
        const SvgDrawing& read = drawing();
        if (!read.Valid)
            return QSize();
        QSize own = read.OwnSize;
        if (!own.isNull())
            own.scale(size, Qt::KeepAspectRatio);
        return own;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize drawn = actualSize(size, mode, state);
        if (drawn.isEmpty())
            return QPixmap();
        const QColor ink = pictureInk();
        const auto key = std::make_tuple(drawn, int(mode), ink.rgba());
        for (const auto& [made, picture] : m_made)
            if (made == key)
                return picture;
        QImage image = keptAt(size);
        if (image.isNull()) {
            image = QImage(drawn, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            const bool rendered = ReadSvgDrawing(m_drawing, &painter).Read;
            painter.end();
            // Without the drawing library nothing was drawn: nothing is kept.
            if (rendered)
                KeepPicture(m_file, size, image);
        }
        QPixmap picture = QPixmap::fromImage(inInk(image, ink));
        picture = InMode(picture, mode);
        m_made.emplace_back(key, picture);
        return picture;
    }
    QIconEngine* clone() const override { return new ThemePictureEngine(*this); }
    QString key() const override { return QStringLiteral("VanteroThemePicture"); }
    QString iconName() override { return m_name; }

private:
    // The picture kept from an earlier run at the size asked for; null when
    // there is none. Looked for once a size.
    const QImage& keptAt(const QSize& size) {
        for (const auto& [asked, picture] : m_kept)
            if (asked == size)
                return picture;
        m_kept.emplace_back(size, KeptPicture(m_file, size));
        return m_kept.back().second;
    }

    // The file's drawing, read once, and what the drawing library read of it.
    const SvgDrawing& drawing() {
        if (!m_read) {
            m_drawing = themeDrawing(m_file);
            m_read = ReadSvgDrawing(m_drawing);
        }
        return *m_read;
    }

    QString m_file;
    QString m_name;
    QByteArray m_drawing;
    std::optional<SvgDrawing> m_read;
    std::vector<std::pair<QSize, QImage>> m_kept;
    // The pictures drawn so far, by size, mode and ink.
    std::vector<std::pair<std::tuple<QSize, int, QRgb>, QPixmap>> m_made;
};

// An icon made when it is first drawn or measured, then drawn as made.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(std::function<QIcon()> make, QString name)
        : m_make(std::move(make)), m_name(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, mode, state);
    }
    // `size` is in the screen's pixels already (the size on screen times the
    // ratio): the made icon's picture of exactly those pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return made().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("VanteroDeferredIcon"); }
    QString iconName() override { return m_name; }

private:
    const QIcon& made() {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    QString m_name;
    std::optional<QIcon> m_icon;
};

// An icon whose single-colour parts are drawn in an ink of its own: the
// pixels the icon drew in the palette's ink take the other ink, each keeping
// its coverage.
class InkedIconEngine : public QIconEngine {
public:
    InkedIconEngine(QIcon icon, QColor ink) : m_icon(std::move(icon)), m_ink(std::move(ink)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize pixels = rect.size();
        if (painter->device())
            pixels *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QColor drawnInk = pictureInk();
        QImage image = m_icon.pixmap(size, 1.0, QIcon::Normal, state).toImage();
        if (drawnInk != m_ink)
            image = withInk(image, drawnInk, m_ink);
        QPixmap picture = QPixmap::fromImage(image);
        picture = InMode(picture, mode);
        return picture;
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_icon.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_icon.availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new InkedIconEngine(*this); }
    QString key() const override { return QStringLiteral("VanteroInkedIcon"); }
    QString iconName() override { return m_icon.name(); }

private:
    // Whether a pixel is the ink: a faint edge pixel's colour is known only as
    // closely as its coverage allows.
    static bool isInk(QRgb pixel, QRgb ink) {
        const int alpha = qAlpha(pixel);
        if (alpha == 0)
            return false;
        const int slack = std::max(3, 2 * 255 / alpha);
        return std::abs(qRed(pixel) - qRed(ink)) <= slack &&
               std::abs(qGreen(pixel) - qGreen(ink)) <= slack &&
               std::abs(qBlue(pixel) - qBlue(ink)) <= slack;
    }

    // The picture with the pixels of one ink turned to the other.
    static QImage withInk(const QImage& picture, const QColor& from, const QColor& to) {
        QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        const QRgb source = from.rgb(), target = to.rgb() & RGB_MASK;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (isInk(line[x], source))
                    line[x] = (line[x] & ~RGB_MASK) | target;
        }
        return image;
    }

    QIcon m_icon;
    QColor m_ink;
};

} // namespace

QIcon IconOnFill(const QIcon& icon, const QColor& fill) {
    if (icon.isNull())
        return icon;
    return QIcon(new InkedIconEngine(icon, TextColorOn(fill, kThemeInk)));
}

QIcon CommandIcon(const QString& name, const QString& badge) {
    const QString key = badge.isEmpty() ? name : name + u'#' + badge;
    const std::function<QIcon()> drawn = drawnPicture(name);
    const QString file = drawn ? QString() : themeFile(name);
    if (!drawn && file.isEmpty() && badge.isEmpty())
        return QIcon();
    // Reading the theme's picture, drawing the program's own and the badge wait
    // until the icon is first drawn or measured: most commands' pictures are
    // not shown at the start.
    if (!drawn && badge.isEmpty())
        return ThemeFileIcon(file, key);
    const auto base = [drawn, file, name] {
        if (drawn)
            return drawn();
        return file.isEmpty() ? QIcon() : QIcon(new ThemePictureEngine(file, name));
    };
    if (badge.isEmpty())
        return DeferredIcon(base, key);
    return DeferredIcon(
        [base, badge] {
            const QIcon picture = base();
            QIcon icon;
            for (int size : kDrawnSizes)
                icon.addPixmap(withBadge(picture, size, badge));
            return icon;
        },
        key);
}

QIcon ThemeFileIcon(const QString& file, const QString& name) {
    return QIcon(new ThemePictureEngine(file, name));
}

QIcon DeferredIcon(std::function<QIcon()> make, const QString& name) {
    return QIcon(new DeferredIconEngine(std::move(make), name));
}
