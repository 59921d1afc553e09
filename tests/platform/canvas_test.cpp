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
