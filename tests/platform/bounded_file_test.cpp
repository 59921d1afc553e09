#include "platform/settings/bounded_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// What the reader gives for each kind of file and size against its bound.
TEST(BoundedFileTest, EachKindOfFileReadsAsItsOutcome) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString empty = folder.filePath(QStringLiteral("empty"));
    const QString five = folder.filePath(QStringLiteral("five"));
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    writeFile(empty, {});
    writeFile(five, "12345");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case {
        const char* name;
        QString path;
        qint64 bound;
        BoundedRead outcome;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"missing", folder.filePath(QStringLiteral("none")), 5, BoundedRead::Missing, {}},
        {"empty", empty, 5, BoundedRead::Read, {}},
        {"exactly the bound", five, 5, BoundedRead::Read, "12345"},
        {"well within the bound", five, 1024 * 1024, BoundedRead::Read, "12345"},
        {"one byte over the bound", five, 4, BoundedRead::TooLarge, {}},
        {"a pipe, never waited on", pipe, 5, BoundedRead::NotRegular, {}},
        {"a folder", folder.path(), 5, BoundedRead::NotRegular, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundedFile read = ReadBoundedFile(c.path, c.bound);
        EXPECT_EQ(read.Outcome, c.outcome);
        EXPECT_EQ(read.Bytes, c.bytes);
    }
}

// A file that holds more than its size said when it was looked at (as a
// file that grows does) is read to its end, or refused past the bound.
TEST(BoundedFileTest, AFileLongerThanItsStatedSizeIsReadWholeOrRefusedPastTheBound) {
    // The system's own text files state a size of 0 and hold more.
    const QString path = QStringLiteral("/proc/version");
    struct stat info {};
    ASSERT_EQ(stat("/proc/version", &info), 0);
    ASSERT_EQ(info.st_size, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_GT(whole.size(), 16);

    const BoundedFile within = ReadBoundedFile(path, 64 * 1024);
    EXPECT_EQ(within.Outcome, BoundedRead::Read);
    EXPECT_EQ(within.Bytes, whole);

    const BoundedFile exact = ReadBoundedFile(path, whole.size());
    EXPECT_EQ(exact.Outcome, BoundedRead::Read);
    EXPECT_EQ(exact.Bytes, whole);

    const BoundedFile over = ReadBoundedFile(path, whole.size() - 1);
    EXPECT_EQ(over.Outcome, BoundedRead::TooLarge);
    EXPECT_TRUE(over.Bytes.isEmpty());
}
