#include "pickers/onscreen_keyboard.h"

#include "platform/ui/screen_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>

namespace {

constexpr int kKeysPerRow = 14;
constexpr int kKeyPitch = 21;
constexpr int kKeyboardLeft = 171;
constexpr int kKeyboardTop = 303;

} // namespace

QString KeyboardKeyLabel(int key) {
    if (key >= 0 && key < 26)
        return QString(QChar(u'A' + key));
    // The space bar shows the sign of a blank, so that no key looks empty.
    if (key == KeyboardSpaceKey)
        return QString(QChar(0x2423));
    return key == KeyboardSlashKey ? QStringLiteral("/") : QString();
}

QString KeyboardKeyText(int key) {
    if (key >= 0 && key < 26)
        return QString(QChar(u'a' + key));
    if (key == KeyboardSpaceKey)
        return QStringLiteral(" ");
    return key == KeyboardSlashKey ? QStringLiteral("/") : QString();
}

QRect KeyboardKeyRect(int key, int largeFonts) {
    return {(key % kKeysPerRow) * kKeyPitch + 60 * largeFonts + kKeyboardLeft,
            (key / kKeysPerRow) * kKeyPitch + 72 * largeFonts + kKeyboardTop, KeyboardKeySize,
            KeyboardKeySize};
}

QPixmap KeyboardKeyPicture(int key, int largeFonts) {
    // Every window with a keyboard shows the same keys: each is drawn once and
    // then taken from the application's picture cache.
    const QString cacheKey = QStringLiteral("keyboard-key-%1-%2").arg(key).arg(largeFonts);
    QPixmap picture;
    if (QPixmapCache::find(cacheKey, &picture))
        return picture;
    picture = RatioPixmap(QSize(KeyboardKeySize, KeyboardKeySize), PictureRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The key face: a light top fading to grey, a darker rim below and right.
    const QRectF face(1.5, 1.5, KeyboardKeySize - 4, KeyboardKeySize - 4);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(QColor(0x9a, 0x9a, 0x9a));
    painter.drawRoundedRect(face.translated(1, 1), 3, 3);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, QColor(0xfc, 0xfc, 0xfc));
    shade.setColorAt(1, QColor(0xd8, 0xd8, 0xd8));
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(face, 3, 3);

    const QString label = KeyboardKeyLabel(key);
    if (!label.isEmpty()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetrics metrics(font);
        const int x = 10 - metrics.horizontalAdvance(label) / 2;
        const int y = 4 - 2 * largeFonts;
        painter.drawText(x, y + metrics.ascent(), label);
    }
    painter.end();
    QPixmapCache::insert(cacheKey, picture);
    return picture;
}
