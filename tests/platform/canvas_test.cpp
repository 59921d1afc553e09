// The painter canvas writes a text with the top of its line at the point given:
// the baseline one ascent below it, in the font as drawn on the device (plain
// or bold, on a screen widget's resolution or an image's), and leaves the
// painter's own settings as they were.

#include "platform/ui/canvas.h"
#include "tests/support/test_support.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(PainterCanvas, WritesATextWithTheTopOfItsLineAtThePoint) {
    TestApplication();
    QFont plain(QStringLiteral("Liberation Sans"));
    plain.setPixelSize(11);
    QFont bold = plain;
    bold.setBold(true);
    for (const QFont& font : {plain, bold}) {
        for (const int dpm : {2835, 3780, 5906}) { // 72, 96 and 150 dots an inch
            SCOPED_TRACE(
                QStringLiteral("bold %1, %2 dots a metre").arg(font.bold()).arg(dpm).toStdString());
            const auto blank = [dpm] {
                QImage image(80, 30, QImage::Format_RGB32);
                image.setDotsPerMeterX(dpm);
                image.setDotsPerMeterY(dpm);
                image.fill(Qt::white);
                return image;
            };
            QImage written = blank();
            {
                QPainter painter(&written);
                const QFont before = painter.font();
                PainterCanvas canvas(painter);
                canvas.drawText(QPoint(3, 4), QStringLiteral("Zoë 61%"), font, Qt::blue);
                EXPECT_EQ(painter.font(), before);
                EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
            }
            QImage expected = blank();
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(QColor(Qt::blue));
                painter.drawText(QPoint(3, 4 + QFontMetrics(font, &expected).ascent()),
                                 QStringLiteral("Zoë 61%"));
            }
            EXPECT_TRUE(written == expected);
            EXPECT_FALSE(written == blank());
        }
    }
}

// A line leaves out its end point, in the colour given, and the painter keeps
// its own pen.
TEST(PainterCanvas, DrawsALineWithoutItsEndAndKeepsThePaintersPen) {
    TestApplication();
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    PainterCanvas canvas(painter);
    canvas.drawLine(QPoint(2, 1), QPoint(2, 6), Qt::red);
    canvas.drawLine(QPoint(4, 9), QPoint(1, 9), Qt::blue);
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
    painter.end();
    const auto colourAt = [](int x, int y) {
        if (x == 2 && y >= 1 && y <= 5)
            return QColor(Qt::red);
        if (y == 9 && x >= 2 && x <= 4)
            return QColor(Qt::blue);
        return QColor(Qt::white);
    };
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(image.pixelColor(x, y), colourAt(x, y)) << x << "," << y;
    }
}
