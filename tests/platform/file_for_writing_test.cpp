// Files the program writes at a name it or the person chose: only a regular
// file (or a new one) is opened; a pipe, a folder or a device in its place is
// refused at once and left as it was.

#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/report/report_sample.h"
#include "platform/settings/file_for_writing.h"

#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

bool isPipe(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void makePipe(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Each case runs in a child with a time limit: opening a pipe for writing the
// ordinary way waits for a reader, which would hold the test, not fail it.
TEST(FileForWriting, OnlyRegularFilesAreOpenedAndOthersAreRefusedAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.txt"));
    int reader = -1; // a program reading from the pipe, for the case that has one
    const struct {
        const char* what;
        std::function<void()> make;
        QIODevice::OpenMode mode;
        QString problem; // empty: opened, and "new" written gives `after`
        QByteArray after;
    } cases[] = {
        {"pipe",
         [&] { makePipe(path); },
         QIODevice::WriteOnly | QIODevice::Truncate,
         QStringLiteral("is not a regular file"),
         {}},
        {"pipe, appended to",
         [&] { makePipe(path); },
         QIODevice::Append | QIODevice::Text,
         QStringLiteral("is not a regular file"),
         {}},
        {"pipe that a program reads",
         [&] {
             makePipe(path);
             reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
         },
         QIODevice::WriteOnly,
         QStringLiteral("is not a regular file"),
         {}},
        {"folder",
         [&] { QDir().mkpath(path); },
         QIODevice::WriteOnly | QIODevice::Truncate,
         QStringLiteral("is not a regular file"),
         {}},
        {"link to /dev/null",
         [&] { QFile::link(QStringLiteral("/dev/null"), path); },
         QIODevice::WriteOnly | QIODevice::Truncate,
         QStringLiteral("is not a regular file"),
         {}},
        {"link to /dev/zero",
         [&] { QFile::link(QStringLiteral("/dev/zero"), path); },
         QIODevice::Append,
         QStringLiteral("is not a regular file"),
         {}},
        {"link to a pipe",
         [&] {
             makePipe(dir.filePath(QStringLiteral("pipe")));
             QFile::link(dir.filePath(QStringLiteral("pipe")), path);
         },
         QIODevice::WriteOnly,
         QStringLiteral("is not a regular file"),
         {}},
        {"regular file, emptied", [&] { writeBytes(path, "old\n"); },
         QIODevice::WriteOnly | QIODevice::Truncate, QString(), "new\n"},
        {"regular file, WriteOnly alone empties it", [&] { writeBytes(path, "old\n"); },
         QIODevice::WriteOnly, QString(), "new\n"},
        {"regular file, appended to", [&] { writeBytes(path, "old\n"); },
         QIODevice::Append | QIODevice::Text, QString(), "old\nnew\n"},
        {"link to a regular file",
         [&] {
             writeBytes(dir.filePath(QStringLiteral("target")), "old\n");
             QFile::link(dir.filePath(QStringLiteral("target")), path);
         },
         QIODevice::Append, QString(), "old\nnew\n"},
        {"missing file", [] {}, QIODevice::WriteOnly | QIODevice::Truncate, QString(), "new\n"},
        {"missing file, only new", [] {}, QIODevice::WriteOnly | QIODevice::NewOnly, QString(),
         "new\n"},
        {"existing file, only new",
         [&] { writeBytes(path, "old\n"); },
         QIODevice::WriteOnly | QIODevice::NewOnly,
         QStringLiteral("cannot be written (File exists)"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QDir(path).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("pipe")));
        QFile::remove(dir.filePath(QStringLiteral("target")));
        c.make();
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                QFile file;
                const QString problem = OpenRegularFileForWriting(file, path, c.mode);
                if (problem != c.problem)
                    return false;
                if (!problem.isEmpty())
                    return !file.isOpen();
                // Opened for ordinary, blocking writes.
                if ((::fcntl(file.handle(), F_GETFL) & O_NONBLOCK) != 0)
                    return false;
                return file.write("new\n") == 4 && file.flush();
            },
            64, 5000);
        if (reader >= 0)
            ::close(reader);
        reader = -1;
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
        if (!c.problem.isEmpty() && QByteArray(c.what).startsWith("pipe")) {
            EXPECT_TRUE(isPipe(path)); // left as it was
        }
        if (!c.after.isEmpty()) {
            EXPECT_EQ(fileBytes(path), c.after);
        }
    }
    // A folder that is not there is said in the system's words, and nothing is made.
    QFile file;
    EXPECT_EQ(OpenRegularFileForWriting(file, dir.filePath(QStringLiteral("none/stats.txt")),
                                        QIODevice::WriteOnly),
              QStringLiteral("cannot be written (No such file or directory)"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

// The writers that open a file by name themselves (the workbook library, the
// image writer) refuse a pipe in the file's place too, and leave it there.
TEST(FileForWriting, WorkbooksAndPageImagesRefuseAPipe) {
    TestApplication();
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("book.xlsx"));
    const QString image = dir.filePath(QStringLiteral("r-1.png"));
    makePipe(workbook);
    makePipe(image);
    const struct {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"workbook",
         [&] {
             try {
                 WriteXlsxFile(ExcelWorkbook(1), workbook);
             } catch (const EExcelCannotWrite& e) {
                 return e.Message == workbook + QStringLiteral(" is not a regular file");
             }
             return false;
         }},
        {"page image",
         [&] {
             ReportDocument report;
             BuildSampleReport(report);
             try {
                 SaveReportPageImages(report, dir.path(), QStringLiteral("r"));
             } catch (const EReportError& e) {
                 return e.Message == image + QStringLiteral(" is not a regular file");
             }
             return false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildOutcome outcome = RunBoundedChild(c.write, 400, 20000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
    EXPECT_TRUE(isPipe(workbook));
    EXPECT_TRUE(isPipe(image));
    // A regular file in the workbook's place is written over with the workbook.
    QFile::remove(workbook);
    writeBytes(workbook, "old");
    WriteXlsxFile(ExcelWorkbook(1), workbook);
    EXPECT_TRUE(fileBytes(workbook).startsWith("PK"));
}

} // namespace
