#include "platform/ui/command_icon.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/svg_drawing.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Whether a picture has anything drawn on it.
bool drawn(const QIcon& icon) {
    const QImage image = icon.pixmap(24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// The commands' pictures come from the theme's symbolic pictures, found by name
// in any of its folders; a badge is drawn with or without a picture under it.
TEST(CommandIcon, ThemePicturesAreFoundByNameInAnyFolder) {
    TestApplication();
    const struct {
        const char* name;
        const char* badge;
        bool shown;
    } cases[] = {
        {"go-previous", "", true},          // actions
        {"avatar-default", "1", true},      // status, with a badge
        {"x-office-spreadsheet", "", true}, // mimetypes
        {"web-browser", "", true},          // legacy
        {"no-such-picture", "", false},
        {"no-such-picture", "Q", true}, // the badge alone
        {"chart", "", true},            // drawn by the program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = CommandIcon(QString::fromLatin1(c.name), QString::fromLatin1(c.badge));
        EXPECT_EQ(!icon.isNull() && drawn(icon), c.shown);
    }
}

// A theme picture is drawn as Qt's own icon of the same file draws it, at every
// size and in every mode a button shows it in.
TEST(CommandIcon, ThemePicturesLookAsQtDrawsTheirFiles) {
    TestApplication();
    const QString file =
        QStringLiteral("/usr/share/icons/Adwaita/scalable/actions/go-previous-symbolic.svg");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QIcon qts(file);
    const QIcon ours = CommandIcon(QStringLiteral("go-previous"));
    for (const int size : {16, 22, 24, 32})
        for (const auto mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", mode " << mode);
            EXPECT_EQ(ours.actualSize(QSize(size, size), mode),
                      qts.actualSize(QSize(size, size), mode));
            const QImage drawn = ours.pixmap(size, mode).toImage();
            EXPECT_EQ(drawn.size(), QSize(size, size));
            EXPECT_EQ(drawn, qts.pixmap(size, mode).toImage());
        }
}

// The theme's files are drawn through the drawing library, loaded when a
// picture is first drawn. Without the library a picture stays empty and
// nothing is kept for later runs, so a later run with it draws the picture.
TEST(CommandIcon, WithoutTheDrawingLibraryAPictureIsEmptyAndNotKept) {
    TestApplication();
    const QString library = SvgDrawingLibrary();
    const auto keptFiles = [] { return QDir(PictureCacheFolder()).entryList(QDir::Files).size(); };
    // A size no other test draws, so no picture of it is kept already.
    const QSize size(37, 37);
    SetSvgDrawingLibrary(QStringLiteral("/nonexistent/libvantero_svg.so"));
    const qsizetype keptBefore = keptFiles();
    const QIcon without = CommandIcon(QStringLiteral("go-previous"));
    EXPECT_TRUE(without.pixmap(size).isNull());
    EXPECT_EQ(keptFiles(), keptBefore);
    SetSvgDrawingLibrary(library);
    const QIcon with = CommandIcon(QStringLiteral("go-previous"));
    EXPECT_EQ(with.pixmap(size).size(), size);
    EXPECT_TRUE(drawn(with));
    EXPECT_GT(keptFiles(), keptBefore);
}

// An icon's name is the picture's name, with the badge after "#": two buttons
// show the same picture exactly when their icons' names are equal. The
// program's own drawings are named too, and the red of "live" is drawn.
TEST(CommandIcon, IconsCarryThePicturesName) {
    TestApplication();
    const struct {
        const char* name;
        const char* badge;
        const char* key;
    } cases[] = {{"go-previous", "", "go-previous"},
                 {"avatar-default", "1", "avatar-default#1"},
                 {"chart", "", "chart"},
                 {"live", "", "live"},
                 {"web-search", "", "web-search"},
                 {"bars", "", "bars"}};
    for (const auto& c : cases) {
        const QIcon icon = CommandIcon(QString::fromLatin1(c.name), QString::fromLatin1(c.badge));
        EXPECT_EQ(icon.name(), QString::fromLatin1(c.key));
        EXPECT_TRUE(drawn(icon)) << c.name;
    }
    const QImage live = CommandIcon(QStringLiteral("live")).pixmap(32).toImage();
    const QColor centre = live.pixelColor(16, 16);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
}

// At 200 % every picture has twice the pixels of its size on screen: drawn at
// that size, never a smaller one stretched.
TEST(CommandIcon, PicturesHaveThePixelsOfTheScreensRatio) {
    TestApplication();
    const struct {
        const char* name;
        const char* badge;
    } cases[] = {{"go-previous", ""}, {"chart", ""}, {"avatar-default", "1"}, {"bars", ""}};
    for (const auto& c : cases)
        for (const int size : {16, 24, 32, 48}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << size);
            const QPixmap picture =
                CommandIcon(QString::fromLatin1(c.name), QString::fromLatin1(c.badge))
                    .pixmap(QSize(size, size), 2.0);
            EXPECT_EQ(picture.size(), QSize(2 * size, 2 * size));
            EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        }
}

// The pictures drawn here are drawn at a size when it is first asked for, and
// give what an icon holding the drawing at each of the theme's sizes gives: at
// the sizes between and beyond them, on screens of both ratios, enabled and
// disabled.
TEST(CommandIcon, DrawnPicturesAreThoseOfAnIconDrawnAtEverySize) {
    TestApplication();
    for (const char* name : {"chart", "filter", "live", "web-search", "bars"}) {
        SCOPED_TRACE(name);
        QIcon everySize;
        for (const int size : {16, 24, 32, 48, 64, 96})
            everySize.addPixmap(
                CommandIcon(QString::fromLatin1(name)).pixmap(QSize(size, size), 1.0));
        const QIcon drawnWhenAsked = CommandIcon(QString::fromLatin1(name));
        for (const int size : {12, 16, 20, 24, 40, 64, 100})
            for (const qreal ratio : {1.0, 2.0})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    SCOPED_TRACE(testing::Message() << size << " at " << ratio << " mode " << mode);
                    const QImage asked =
                        drawnWhenAsked.pixmap(QSize(size, size), ratio, mode).toImage();
                    const QImage expected =
                        everySize.pixmap(QSize(size, size), ratio, mode).toImage();
                    EXPECT_EQ(asked.size(), expected.size());
                    EXPECT_EQ(asked, expected);
                }
        EXPECT_EQ(drawnWhenAsked.availableSizes(), everySize.availableSizes());
    }
}

// On a dark palette the single-colour pictures are drawn in the palette's text
// colour, which reads on its windows; the program's own colours stay.
TEST(CommandIcon, SingleColourPicturesFollowADarkPalettesText) {
    TestApplication();
    const DarkPalette dark;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (const char* name : {"go-previous", "filter"}) {
        SCOPED_TRACE(name);
        const QImage image = CommandIcon(QString::fromLatin1(name)).pixmap(24).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) {
                    ++inked;
                    EXPECT_EQ(image.pixelColor(x, y), text);
                }
        EXPECT_GT(inked, 0);
    }
    const QImage live = CommandIcon(QStringLiteral("live")).pixmap(32).toImage();
    EXPECT_GT(live.pixelColor(16, 16).red(), 200);
}
