#include "core/countries.h"
#include "core/photo_files.h"
#include "core/picker_pictures.h"
#include "core/program_pictures.h"
#include "core/program_sounds.h"
#include "core/surface_image.h"
#include "platform/desktop/sound.h"
#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {
void writePicture(const QString& path, const QColor& color) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(12, 16, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}
} // namespace

TEST(PhotoFiles, TriesFiveDigitsThenFourBelowTenThousand) {
    TestApplication();
    QTemporaryDir dir;
    writePicture(dir.filePath("photo/atp/00123.jpg"), Qt::red);
    writePicture(dir.filePath("photo/atp/9999.jpg"), Qt::green);
    writePicture(dir.filePath("photo/wta/10000.jpg"), Qt::blue);
    writePicture(dir.filePath("photo/wta/0000.jpg"), Qt::blue);
    writePicture(dir.filePath("photo/wta/0042.jpg"), Qt::yellow);
    QFile broken(dir.filePath("photo/wta/00042.jpg")); // a file that is no picture
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a jpeg");
    broken.close();
    writePicture(dir.filePath("tours/00077.jpg"), Qt::gray);

    struct Case {
        const char* tour;
        int id;
        bool found;
    };
    const Case cases[] = {
        {"atp", 123, true},   // 00123.jpg
        {"atp", 9999, true},  // 09999.jpg missing, 9999.jpg
        {"wta", 10000, true}, // 10000.jpg only
        {"wta", 42, true},    // 00042.jpg unreadable, 0042.jpg
        {"wta", 123, false},  // the men's folder is not searched
        {"mxt", 42, true},    // every other tour uses the women's folder
        {"atp", 12345, false}, {"atp", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(!LoadPlayerPhoto(dir.path(), c.tour, c.id).isNull(), c.found) << c.tour;
    }
    EXPECT_FALSE(LoadTourPicture(dir.path(), 77).isNull());
    EXPECT_TRUE(LoadTourPicture(dir.path(), 78).isNull());
    EXPECT_EQ(PlayerPhotoFolder("/data", "atp"), "/data/photo/atp/");
    EXPECT_EQ(PhotoPlaceholder(QSize(180, 200)).size(), QSize(180, 200));
    EXPECT_EQ(TourPicturePlaceholder(QSize(160, 120)).size(), QSize(160, 120));
}

// A photo's name held by something that is no picture file: a pipe, a device,
// a folder or a huge file gives no picture at once (the four-digit name still
// counts), and a drawing saved under a picture's name is not decoded, so what
// it names is never opened. Each case runs in a child with a time and memory
// limit, so one that waited on the pipe fails instead of hanging.
TEST(PhotoFiles, HostileFilesUnderAPhotosNameGiveNoPictureAndNeverWait) {
    TestApplication();
    QTemporaryDir dir;
    const QString folder = dir.filePath("photo/atp/");
    QDir().mkpath(folder);
    QDir().mkpath(dir.filePath("tours"));
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"red\"/>"
        "<image width=\"16\" height=\"16\" xlink:href=\"" +
        QFile::encodeName(pipe) + "\"/></svg>\n";
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"pipe", [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); }},
        {"link to a pipe", [&](const QString& p) { QFile::link(pipe, p); }},
        {"link to /dev/zero",
         [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); }},
        {"folder", [](const QString& p) { QDir().mkpath(p); }},
        {"drawing naming a pipe", [&](const QString& p) { write(p, drawing); }},
        {"drawing of its own",
         [&](const QString& p) { write(p, QByteArray(drawing).replace("<image", "<desc")); }},
        {"huge file", [&](const QString& p) { write(p, QByteArray(17 * 1024 * 1024, 'x')); }},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        c.make(folder + QString::asprintf("%05d.jpg", id));
        // The same under a tournament's four-digit name, with no five-digit one.
        c.make(dir.filePath("tours/") + QString::asprintf("%04d.jpg", id));
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                return LoadPlayerPhoto(dir.path(), QStringLiteral("atp"), id).isNull() &&
                       LoadTourPicture(dir.path(), id).isNull();
            },
            256, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
    // A pipe under the five-digit name leaves the four-digit picture to show.
    writePicture(folder + "0001.jpg", Qt::red);
    const ChildOutcome outcome = RunBoundedChild(
        [&] { return !LoadPlayerPhoto(dir.path(), QStringLiteral("atp"), 1).isNull(); }, 256, 5000);
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(outcome.Succeeded);
}

TEST(ProgramPictures, EverySignHasItsOwnPictureAndUnknownSignsAPlainOne) {
    TestApplication();
    QList<QImage> signs;
    for (int sign = 0; sign < 12; ++sign) {
        const QImage image = ZodiacPicture(sign).toImage();
        EXPECT_EQ(image.size(), QSize(95, 64));
        EXPECT_FALSE(signs.contains(image)) << sign;
        signs.append(image);
    }
    const QImage unknown = ZodiacPicture(-1).toImage();
    EXPECT_FALSE(signs.contains(unknown));
    EXPECT_EQ(ZodiacPicture(12).toImage(), unknown);

    EXPECT_EQ(ServePicture().size(), QSize(32, 32));
}

TEST(ProgramSounds, PointSoundIsAShortAudibleWave) {
    const QByteArray wav = PointSoundWav();
    ASSERT_TRUE(SoundPlayer(wav).Valid());
    const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
    const quint32 bytes = qFromLittleEndian<quint32>(wav.constData() + 40);
    EXPECT_LT(bytes / 2.0 / rate, 0.2);
    int peak = 0;
    for (quint32 at = 44; at + 1 < 44 + bytes; at += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + at))));
    EXPECT_GT(peak, 10000);
    EXPECT_LT(peak, 32767) << "no clipping";
}

// At 200 % every picture the program draws has twice the pixels of its size on
// screen, and lays out at that size.
TEST(ProgramPictures, PicturesArePaintedAtTheScreensRatio) {
    if (!AtScreenRatioTwo())
        return;
    const struct {
        const char* Name;
        QPixmap Picture;
        QSize Size;
    } cases[] = {
        {"program", ProgramPicture(QSize(96, 96)), {96, 96}},
        {"hint", HintPicture(QStringLiteral("BIGHINT")), {14, 21}},
        {"zodiac", ZodiacPicture(3), {95, 64}},
        {"serve", ServePicture(), {32, 32}},
        {"social link", SocialLinkPicture(1), {16, 16}},
        {"surface", SurfacePixmap(2), {22, 14}},
        {"picker", PickerPicture(QStringLiteral("tourc")), {36, 24}},
        {"no flag", NoFlagPixmap(), {16, 11}},
        {"photo placeholder", PhotoPlaceholder(QSize(90, 100)), {90, 100}},
        {"tour placeholder", TourPicturePlaceholder(QSize(160, 100)), {160, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(c.Picture.size(), c.Size * 2);
        EXPECT_EQ(c.Picture.deviceIndependentSize().toSize(), c.Size);
    }
}
