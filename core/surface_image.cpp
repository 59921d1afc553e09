#include "core/surface_image.h"

#include "core/code_tables.h"
#include "platform/format/number_format.h"
#include "platform/ui/screen_picture.h"

#include <QPainter>

#include <array>

namespace {

// Court colours of surfaces 1 to 6: hard, clay, indoor hard, carpet, grass,
// acrylic. Darker than the grid colours so the white lines stand out.
const std::array<QColor, 6> kCourtColors{QColor(0x2F, 0x6F, 0xB5), QColor(0xC8, 0x64, 0x3C),
                                         QColor(0x4F, 0xA3, 0xC7), QColor(0xA2, 0x3B, 0x3B),
                                         QColor(0x3E, 0x8E, 0x41), QColor(0x2E, 0x8B, 0x7A)};

QPixmap drawCourt(const QColor& color) {
    constexpr int width = 22, height = 14;
    QPixmap pixmap = RatioPixmap(QSize(width, height), PictureRatio());
    pixmap.fill(color.darker(130));
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, width - 2, height - 2, color);
    painter.setPen(Qt::white);
    painter.drawRect(2, 2, width - 5, height - 5); // doubles lines
    painter.drawLine(3, 4, width - 4, 4);          // singles side lines
    painter.drawLine(3, height - 5, width - 4, height - 5);
    painter.drawLine(6, 4, 6, height - 5); // service lines
    painter.drawLine(width - 7, 4, width - 7, height - 5);
    painter.drawLine(6, height / 2, width - 7, height / 2); // centre service line
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawLine(width / 2, 1, width / 2, height - 2); // net
    return pixmap;
}

} // namespace

QPixmap SurfacePixmap(int code) {
    if (code < 1 || code > 6)
        throw EResNotFound(QStringLiteral("Resource Surf%1 not found").arg(code));
    static std::array<QPixmap, 6> pictures;
    QPixmap& picture = pictures[code - 1];
    if (picture.isNull())
        picture = drawCourt(kCourtColors[code - 1]);
    return picture;
}

TSurfaceImage SurfaceImage(const QString& surface) {
    const int code = StrToInt(surface);
    // The picture is named by the text itself: "03" or " 3" name no picture.
    if (surface != QString::number(code))
        throw EResNotFound(QStringLiteral("Resource Surf%1 not found").arg(surface));
    return TSurfaceImage{SurfacePixmap(code), SurfaceName(code)};
}
