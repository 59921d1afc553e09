#include "core/photo_files.h"

#include "platform/ui/pixel_picture.h"
#include "platform/ui/screen_picture.h"

#include <QPainter>

namespace {
QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
} // namespace

QString PlayerPhotoFolder(const QString& programDir, const QString& tourSuffix) {
    return withSlash(programDir) + (tourSuffix == QStringLiteral("atp")
                                        ? QStringLiteral("photo/atp/")
                                        : QStringLiteral("photo/wta/"));
}

QString TourPictureFolder(const QString& programDir) {
    return withSlash(programDir) + QStringLiteral("tours/");
}

QPixmap LoadNumberedPicture(const QString& folder, int id) {
    if (id < 0)
        return {};
    QImage picture = ReadPixelPicture(withSlash(folder) + QString::asprintf("%05d.jpg", id));
    // From 10000 up both formats give the same name, so a second read would only repeat the first;
    // id 123 tries 00123.jpg and then 0123.jpg.
    if (picture.isNull() && id < 10000)
        picture = ReadPixelPicture(withSlash(folder) + QString::asprintf("%04d.jpg", id));
    return QPixmap::fromImage(picture);
}

QPixmap LoadPlayerPhoto(const QString& programDir, const QString& tourSuffix, int playerId) {
    return LoadNumberedPicture(PlayerPhotoFolder(programDir, tourSuffix), playerId);
}

QPixmap LoadTourPicture(const QString& programDir, int tourId) {
    return LoadNumberedPicture(TourPictureFolder(programDir), tourId);
}

QPixmap PhotoPlaceholder(const QSize& size) {
    QPixmap picture = RatioPixmap(size, PictureRatio());
    picture.fill(QColor(226, 228, 232));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 182, 190));
    const qreal w = size.width(), h = size.height();
    // For a size of 100 x 120 the head is 36 across with its top at 21.6, and the shoulders start
    // at 60.48. Their box is as tall as the picture, so it runs past the lower edge and its round
    // bottom corners are cut off.
    const qreal head = std::min(w, h) * 0.36;
    p.drawEllipse(QRectF((w - head) / 2, h * 0.18, head, head));
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.18 + head * 1.08, w * 0.6, h), w * 0.25, w * 0.25);
    return picture;
}

QPixmap TourPicturePlaceholder(const QSize& size) {
    QPixmap picture = RatioPixmap(size, PictureRatio());
    picture.fill(QColor(214, 222, 214));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A court seen from above, in muted tones.
    const QRectF court(w * 0.15, h * 0.2, w * 0.7, h * 0.6);
    p.fillRect(court, QColor(170, 190, 172));
    // The lines grow with the picture, 2 wide at a width of 240, but get no thinner than 1.
    p.setPen(QPen(QColor(245, 245, 245), std::max(1.0, w / 120)));
    p.drawRect(court);
    p.drawLine(QPointF(court.center().x(), court.top()),
               QPointF(court.center().x(), court.bottom()));
    // Joins the two cross lines drawn next, which stand 22% of the court's length in from its
    // ends.
    p.drawLine(QPointF(court.left() + court.width() * 0.22, court.center().y()),
               QPointF(court.right() - court.width() * 0.22, court.center().y()));
    p.drawLine(QPointF(court.left() + court.width() * 0.22, court.top()),
               QPointF(court.left() + court.width() * 0.22, court.bottom()));
    p.drawLine(QPointF(court.right() - court.width() * 0.22, court.top()),
               QPointF(court.right() - court.width() * 0.22, court.bottom()));
    return picture;
}
