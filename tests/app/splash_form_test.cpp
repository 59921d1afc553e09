#include "app/splash_form.h"
#include "core/program_pictures.h"
#include "platform/ui/picture_cache.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

// Without the program's name in its picture, the splash writes the names over
// the picture in white.
TEST(SplashWindow, NamesAreWrittenInWhiteOverThePicture) {
    TestApplication();
    TSplashForm splash(nullptr, 60000);
    for (const char* name : {"Image3", "Image4"}) {
        SCOPED_TRACE(name);
        auto* label = splash.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        label->setVisible(true);
        const QImage shot = splash.grab(label->geometry()).toImage();
        int white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += shot.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_GT(white, 30) << label->text().toStdString();
        EXPECT_TRUE(label->font().bold());
    }
}

// The splash shows the program picture over its whole window, as the picture
// drawn on its own gives it: drawn at a first start, read back from the kept
// copy at the next.
TEST(SplashWindow, ShowsTheProgramPicture) {
    TestApplication();
    QDir(PictureCacheFolder()).removeRecursively();
    for (const char* start : {"first start", "next start"}) {
        SCOPED_TRACE(start);
        TSplashForm splash(nullptr, 60000);
        const QImage shown =
            splash.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage picture = ProgramPicture(splash.size())
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), picture.size());
        EXPECT_EQ(shown, picture);
        EXPECT_EQ(QDir(PictureCacheFolder()).entryList(QDir::Files).size(), 1);
    }
}
