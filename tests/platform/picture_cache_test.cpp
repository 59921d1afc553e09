#include "platform/ui/command_icon.h"
#include "platform/ui/picture_cache.h"
#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A picture with every level of transparency, whose colours a round trip
// through unpremultiplied colours would change.
QImage seeThroughPicture(const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor(200, 30 + x * 9, 90, (x * 13 + y * 7) % 256));
    return picture;
}

QStringList keptFiles() {
    return QDir(PictureCacheFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

void clearKept() {
    QDir(PictureCacheFolder()).removeRecursively();
}

// Nothing a test kept reaches the next test, however the test ends.
struct KeptCleared {
    KeptCleared() { clearKept(); }
    ~KeptCleared() { clearKept(); }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// A kept picture reads back as drawn, to the bit, for its file as it was and
// the size it was asked at; a changed, moved or missing file has none.
TEST(PictureCache, KeptPicturesReadBackAsDrawnForTheSameFileAndSize) {
    TestApplication();
    const KeptCleared cleared;
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("drawing.svg"));
    writeFile(source, "<svg/>");
    const QImage drawn = seeThroughPicture(QSize(20, 16));
    KeepPicture(source, QSize(24, 24), drawn);
    ASSERT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(KeptPicture(source, QSize(24, 24)), drawn);
    EXPECT_TRUE(KeptPicture(source, QSize(32, 32)).isNull());

    const QDateTime changed = QFileInfo(source).lastModified().addSecs(-60);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(KeptPicture(source, QSize(24, 24)).isNull()) << "another time of change";
    KeepPicture(source, QSize(24, 24), drawn);
    EXPECT_EQ(KeptPicture(source, QSize(24, 24)), drawn);
    writeFile(source, "<svg></svg>");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(KeptPicture(source, QSize(24, 24)).isNull()) << "another size, the same time";
    const QString moved = folder.filePath(QStringLiteral("moved.svg"));
    ASSERT_TRUE(QFile::copy(source, moved));
    EXPECT_TRUE(KeptPicture(moved, QSize(24, 24)).isNull());
    EXPECT_TRUE(
        KeptPicture(folder.filePath(QStringLiteral("missing.svg")), QSize(24, 24)).isNull());
}

// A kept file that is not a whole picture within the size asked for (cut
// short, too long, of another kind, larger than asked, stating a size its
// bytes do not hold) or is no file at all gives no picture; keeping the
// picture again replaces it.
TEST(PictureCache, KeptFilesThatAreNoWholePictureGiveNone) {
    TestApplication();
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("drawing.svg"));
    writeFile(source, "<svg/>");
    const QSize asked(24, 24);
    const QImage drawn = seeThroughPicture(QSize(24, 24));
    const KeptCleared cleared;
    KeepPicture(source, asked, drawn);
    ASSERT_EQ(keptFiles().size(), 1);
    const QString kept = QDir(PictureCacheFolder()).filePath(keptFiles().first());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray whole = keptFile.readAll();
    keptFile.close();
    const QByteArray header = whole.left(16);
    const auto stating = [&](qint32 width, qint32 height, qsizetype pixels) {
        QByteArray bytes = header;
        qToLittleEndian<qint32>(width, bytes.data() + 8);
        qToLittleEndian<qint32>(height, bytes.data() + 12);
        return bytes + QByteArray(pixels * 4, '\x40');
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() - 1)},
        {"one byte too many", whole + 'x'},
        {"another kind", QByteArray("\x89PNG\r\n\x1a\n") + whole.mid(8)},
        {"larger than asked", stating(25, 24, 25 * 24)},
        {"no pixels", stating(0, 0, 0)},
        {"a negative side", stating(-24, 24, 0)},
        {"a size its bytes do not hold", stating(24, 24, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(kept, c.bytes);
        EXPECT_TRUE(KeptPicture(source, asked).isNull());
        KeepPicture(source, asked, drawn);
        EXPECT_EQ(KeptPicture(source, asked), drawn);
    }
    ASSERT_TRUE(QFile::remove(kept));
    ASSERT_TRUE(QDir().mkpath(kept));
    EXPECT_TRUE(KeptPicture(source, asked).isNull()) << "a folder";
    ASSERT_TRUE(QDir(kept).removeRecursively());
    ASSERT_EQ(mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
    EXPECT_TRUE(KeptPicture(source, asked).isNull()) << "a pipe, never waited on";
    QFile::remove(kept);
}

// Whatever stands in a kept file's place (a link to another file, to a pipe or
// to a folder, a link that leads nowhere, a pipe) is replaced by the kept
// picture, never written through: the file a link leads to keeps its bytes.
TEST(PictureCache, KeepingReplacesALinkOrPipeInTheKeptFilesPlace) {
    TestApplication();
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("drawing.svg"));
    writeFile(source, "<svg/>");
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    writeFile(other, "someone else's file");
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString asideFolder = folder.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(asideFolder));
    const QSize asked(24, 24);
    const QImage drawn = seeThroughPicture(asked);
    const KeptCleared cleared;
    KeepPicture(source, asked, drawn);
    ASSERT_EQ(keptFiles().size(), 1);
    const QString kept = QDir(PictureCacheFolder()).filePath(keptFiles().first());
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a link to another file", [&] { return QFile::link(other, kept); }},
        {"a link to a pipe", [&] { return QFile::link(pipe, kept); }},
        {"a link to a folder", [&] { return QFile::link(asideFolder, kept); }},
        {"a link that leads nowhere",
         [&] { return QFile::link(folder.filePath(QStringLiteral("none")), kept); }},
        {"a pipe", [&] { return mkfifo(QFile::encodeName(kept).constData(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(kept));
        ASSERT_TRUE(c.make());
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                KeepPicture(source, asked, drawn);
                return true;
            },
            200, 10000);
        ASSERT_TRUE(outcome.Finished) << "waited on a pipe";
        struct stat info {};
        ASSERT_EQ(lstat(QFile::encodeName(kept).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(KeptPicture(source, asked), drawn);
    }
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(otherFile.readAll(), "someone else's file");
    EXPECT_TRUE(QDir(asideFolder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("none"))));
}

// The commands' theme pictures are kept once drawn, and a later icon of the
// same picture shows the kept one instead of drawing the file again: here the
// kept picture is replaced by a red square, and the new icon shows it.
TEST(PictureCache, ThemePicturesAreDrawnOnceAndThenReadBack) {
    TestApplication();
    const KeptCleared cleared;
    const QString file =
        QStringLiteral("/usr/share/icons/Adwaita/scalable/actions/go-previous-symbolic.svg");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QImage first = CommandIcon(QStringLiteral("go-previous")).pixmap(24).toImage();
    ASSERT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(KeptPicture(file, QSize(24, 24)),
              first.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(CommandIcon(QStringLiteral("go-previous")).pixmap(24).toImage(), first);

    QImage red(24, 24, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    KeepPicture(file, QSize(24, 24), red);
    const QIcon later = CommandIcon(QStringLiteral("go-previous"));
    EXPECT_EQ(later.actualSize(QSize(24, 24)), QSize(24, 24));
    EXPECT_EQ(later.pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), red);
}

// A folder in a kept picture's place (the cache folder is the program's own)
// is replaced by the picture, which reads back at the next start instead of
// being drawn again each time; a picture that still cannot be kept says why.
TEST(PictureCache, AFolderInAKeptPicturesPlaceIsReplaced) {
    TestApplication();
    const KeptCleared cleared;
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("drawing.svg"));
    writeFile(source, "<svg/>");
    const QImage drawn = seeThroughPicture(QSize(12, 12));
    ASSERT_EQ(KeepPicture(source, QSize(12, 12), drawn), QString());
    ASSERT_EQ(keptFiles().size(), 1);
    const QString kept = PictureCacheFolder() + u'/' + keptFiles().front();
    QFile::remove(kept);
    ASSERT_TRUE(QDir().mkpath(kept + QStringLiteral("/inside")));
    writeFile(kept + QStringLiteral("/inside/file"), "x");
    EXPECT_TRUE(KeptPicture(source, QSize(12, 12)).isNull());
    EXPECT_EQ(KeepPicture(source, QSize(12, 12), drawn), QString());
    EXPECT_TRUE(QFileInfo(kept).isFile());
    EXPECT_EQ(KeptPicture(source, QSize(12, 12)), drawn);
    // A cache folder that is a file: nothing can be kept, and the reason is given.
    clearKept();
    QDir().mkpath(QFileInfo(PictureCacheFolder()).path());
    writeFile(PictureCacheFolder(), "not a folder");
    EXPECT_FALSE(KeepPicture(source, QSize(12, 12), drawn).isEmpty());
    QFile::remove(PictureCacheFolder());
}
