#include "panels/digit_pictures.h"

#include "platform/ui/screen_picture.h"

#include <QHash>
#include <QPainter>

namespace {

// Segments a to g of a seven-segment cell, as rectangles inside the 15 x 20 cell:
// a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
const QRect segmentRects[7] = {
    QRect(5, 2, 5, 2),  QRect(10, 4, 2, 5), QRect(10, 11, 2, 5), QRect(5, 16, 5, 2),
    QRect(3, 11, 2, 5), QRect(3, 4, 2, 5),  QRect(5, 9, 5, 2),
};

// Lit segments of each character, bit 0 = segment a ... bit 6 = segment g.
int segmentsOf(const QString& name) {
    static const QHash<QString, int> table = {
        {"DIG0", 0b0111111}, {"DIG1", 0b0000110}, {"DIG2", 0b1011011}, {"DIG3", 0b1001111},
        {"DIG4", 0b1100110}, {"DIG5", 0b1101101}, {"DIG6", 0b1111101}, {"DIG7", 0b0000111},
        {"DIG8", 0b1111111}, {"DIG9", 0b1101111}, {"DIG-", 0b1000000}, {"DIGA", 0b1110111},
        {"DIGD", 0b1011110}, {"SPACE", 0},
    };
    return table.value(name, -1);
}

QImage drawCell(int segments, qreal ratio) {
    QImage image =
        RatioImage(QSize(DigitCellWidth, DigitCellHeight), ratio, QImage::Format_RGB32, Qt::black);
    QPainter painter(&image);
    // Unlit segments are a faint trace on the black: the lit digit stands out.
    const QColor unlit(52, 52, 52);
    const QColor lit(255, 255, 255);
    for (int i = 0; i < 7; ++i)
        painter.fillRect(segmentRects[i], (segments >> i) & 1 ? lit : unlit);
    return image;
}

} // namespace

bool HasDigitPicture(const QString& name) {
    return segmentsOf(name) >= 0;
}

const QImage& DigitPicture(const QString& name, qreal ratio) {
    static QHash<std::pair<QString, qreal>, QImage> cache;
    const QString cell = HasDigitPicture(name) ? name : QStringLiteral("SPACE");
    const std::pair<QString, qreal> key(cell, ratio);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, drawCell(segmentsOf(cell), ratio));
    return *it;
}

QString DigitPictureName(QChar c) {
    return c == u' ' ? QStringLiteral("SPACE") : QStringLiteral("DIG") + c;
}
