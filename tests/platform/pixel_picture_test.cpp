// Pictures and theme drawings read from outside: only regular files of bounded
// size, pictures only in formats of plain pixels, drawings only when they name
// nothing outside themselves. A pipe, a device or a folder in a file's place
// gives nothing at once.

#include "platform/ui/command_icon.h"
#include "platform/ui/pixel_picture.h"
#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QByteArray pictureBytes(const char* format) {
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A drawing of a red square, and one that also names a file to draw.
QByteArray drawing(const QString& namedFile = {}) {
    QByteArray text = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"16\" height=\"16\">"
                      "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/>";
    if (!namedFile.isEmpty())
        text += "<image width=\"16\" height=\"16\" xlink:href=\"" + QFile::encodeName(namedFile) +
                "\"/>";
    return text + "</svg>\n";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool themeDrawn(const QString& path) {
    const QImage image = ThemeFileIcon(path).pixmap(16).toImage();
    return !image.isNull() && image.pixelColor(8, 8) == QColor(Qt::red);
}

bool pictureRead(const QString& path) {
    return !ReadPixelPicture(path).isNull();
}

// Each file read by both readers: a picture file and a theme's drawing. The
// hostile ones give nothing and never wait; each case runs in a child with a
// time and memory limit, so one that blocked or filled the memory fails.
TEST(OutsideFiles, OnlyRegularBoundedFilesOfTheirOwnFormatAreDecoded) {
    TestApplication();
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        bool picture; // ReadPixelPicture gives a picture
        bool theme;   // ThemeFileIcon draws it
    } cases[] = {
        {"PNG", [](const QString& p) { writeFile(p, pictureBytes("PNG")); }, true, false},
        {"JPEG", [](const QString& p) { writeFile(p, pictureBytes("JPG")); }, true, false},
        {"BMP", [](const QString& p) { writeFile(p, pictureBytes("BMP")); }, true, false},
        {"plain drawing", [](const QString& p) { writeFile(p, drawing()); }, false, true},
        {"drawing that names a pipe", [&](const QString& p) { writeFile(p, drawing(pipe)); }, false,
         false},
        {"drawing that names a picture file",
         [&](const QString& p) {
             writeFile(p + QStringLiteral(".png"), pictureBytes("PNG"));
             writeFile(p, drawing(p + QStringLiteral(".png")));
         },
         false, false},
        {"drawing with an entity",
         [](const QString& p) { writeFile(p, "<!DOCTYPE svg [<!ENTITY x \"\">]>\n" + drawing()); },
         false, false},
        {"pipe", [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); }, false,
         false},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, false, false},
        {"link to /dev/zero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
         false, false},
        {"link to a pipe", [&](const QString& p) { QFile::link(pipe, p); }, false, false},
        {"PNG with 17 MB after it",
         [](const QString& p) {
             writeFile(p, pictureBytes("PNG") + QByteArray(17 * 1024 * 1024, '\0'));
         },
         false, false},
        {"empty file", [](const QString& p) { writeFile(p, {}); }, false, false},
        {"missing file", [](const QString&) {}, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every name says it is a picture; the content decides.
        const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(++n));
        c.make(path);
        const ChildOutcome outcome = RunBoundedChild(
            [&] { return pictureRead(path) == c.picture && themeDrawn(path) == c.theme; }, 256,
            5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

} // namespace
