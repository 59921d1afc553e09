// The one checked writer every file of the program goes through: a write that
// fails at any point (here made to fail as on a full disk) leaves the old file
// whole and is reported; what stands in a file's place is replaced or refused
// as the file's owner asks, never written through by mistake.

#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "platform/report/report_render.h"
#include "platform/report/report_sample.h"
#include "platform/settings/file_for_writing.h"
#include "platform/settings/ini_file.h"
#include "platform/settings/settings_file.h"
#include "platform/ui/picture_cache.h"

#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNoSpace = QStringLiteral("cannot be written (No space left on device)");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

bool isRegular(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Every write fails as on a full disk after so many bytes, while it lives.
struct FailingWrites {
    explicit FailingWrites(qint64 afterBytes) { FailFileWritesAfterForTesting(afterBytes); }
    ~FailingWrites() { FailFileWritesAfterForTesting(-1); }
};

// A content of some 15 kilobytes that differs with `version`.
QByteArray content(int version) {
    return (QByteArray("version ") + QByteArray::number(version) + ';').repeated(1500);
}

// Catches what a writer raises as the text it reports.
template <class Error> QString reported(const std::function<void()>& write) {
    try {
        write();
    } catch (const Error& e) {
        return e.Message;
    }
    return {};
}

ReportDocument sampleReport(int version) {
    ReportDocument report;
    BuildSampleReport(report);
    report.Title = QStringLiteral("Version %1").arg(version);
    report.Page(0).AddMemo(28, 500, 300, 17, QString::number(version).repeated(100));
    return report;
}

struct Writer {
    const char* what;
    // Writes the file's content of `version`; returns what was reported, empty
    // when the write succeeded.
    std::function<QString(const QString& path, int version)> write;
};

const Writer kWriters[] = {
    {"whole file of the program's own",
     [](const QString& path, int version) {
         return WriteWholeFile(path, content(version), WritePlace::OwnFile);
     }},
    {"whole file of the person's",
     [](const QString& path, int version) {
         return WriteWholeFile(path, content(version), WritePlace::PersonsFile);
     }},
    {"lines added to a file",
     [](const QString& path, int version) {
         return AppendToFile(path, content(version), WritePlace::OwnFile);
     }},
    {"settings",
     [](const QString& path, int version) {
         TSettingsFile settings(path);
         const QString text = QString::fromLatin1(content(version));
         const bool written = settings.SetValue(QStringLiteral("Vantero/Value"), text);
         // What was not written is not held either.
         EXPECT_EQ(settings.Value(QStringLiteral("Vantero/Value")) == text, written);
         return written ? QString() : QStringLiteral("not written");
     }},
    {"ini file",
     [](const QString& path, int version) {
         TIniFile ini(path);
         const QString problem = reported<EIniFileException>([&] {
             ini.WriteString(QStringLiteral("Vantero"), QStringLiteral("Value"),
                             QString::fromLatin1(content(version)));
         });
         EXPECT_EQ(ini.ReadString(QStringLiteral("Vantero"), QStringLiteral("Value"), {}) ==
                       QString::fromLatin1(content(version)),
                   problem.isEmpty());
         return problem;
     }},
    {"report page",
     [](const QString& path, int version) {
         return reported<EReportError>([&] {
             SaveReportPageImages(sampleReport(version), QFileInfo(path).path(),
                                  QFileInfo(path).completeBaseName().chopped(2));
         });
     }},
    {"report as PDF",
     [](const QString& path, int version) {
         return reported<EReportError>([&] { WriteReportPdf(sampleReport(version), path); });
     }},
    {"report as HTML",
     [](const QString& path, int version) {
         return reported<EReportError>([&] { WriteReportHtml(sampleReport(version), path); });
     }},
    {"workbook",
     [](const QString& path, int version) {
         ExcelWorkbook book(1);
         book.ActiveSheet().Cells(1, 1).SetValue(QString::fromLatin1(content(version)));
         return reported<EExcelCannotWrite>([&] { WriteXlsxFile(book, path); });
     }},
};

const char* fileNameFor(const Writer& w) {
    const QString what = QString::fromLatin1(w.what);
    if (what == QStringLiteral("report page"))
        return "page-1.png";
    if (what == QStringLiteral("workbook"))
        return "book.xlsx";
    return "file.txt";
}

// Each writer, its write failing at the first byte, after one byte and after
// a few kilobytes: the failure is reported, the old file stays whole, nothing
// of the new one is left beside it, and the next write that can succeeds.
TEST(CheckedWrite, AWriteThatFailsLeavesTheOldFileWholeAndSaysSo) {
    TestApplication();
    for (const Writer& w : kWriters) {
        for (const qint64 failAfter : {0, 1, 5000}) {
            SCOPED_TRACE(std::string(w.what) + ", failing after " + std::to_string(failAfter));
            QTemporaryDir dir;
            const QString name = QString::fromLatin1(fileNameFor(w));
            const QString path = dir.filePath(name);
            ASSERT_EQ(w.write(path, 1), QString());
            const QByteArray old = fileBytes(path);
            const auto files = [&] {
                return QDir(dir.path())
                    .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            };
            const QStringList before = files();
            QString problem;
            {
                const FailingWrites failing(failAfter);
                problem = w.write(path, 2);
            }
            EXPECT_FALSE(problem.isEmpty());
            EXPECT_EQ(fileBytes(path), old);
            EXPECT_EQ(files(), before);
            EXPECT_EQ(w.write(path, 3), QString());
            EXPECT_NE(fileBytes(path), old);
        }
    }
    // The writer's own words say what happened.
    QTemporaryDir dir;
    const FailingWrites failing(0);
    EXPECT_EQ(WriteWholeFile(dir.filePath(QStringLiteral("a")), "a", WritePlace::OwnFile),
              kNoSpace);
}

// The person hears of a failed settings write once, with the file and the
// reason, not at every one of the changes that follow; after a change that
// was written, a new failure is told again.
TEST(CheckedWrite, AFailedSettingsWriteIsToldOnceUntilAChangeIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantero.conf"));
    QStringList told;
    TSettingsFile::SetWriteProblemListener([&](const QString& message) { told << message; });
    TSettingsFile settings(path);
    ASSERT_TRUE(settings.SetValue(QStringLiteral("a"), QStringLiteral("0")));
    {
        const FailingWrites failing(0);
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(settings.SetValue(QStringLiteral("a"), QString::number(i)));
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(path)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(kNoSpace)) << told[0].toStdString();
    EXPECT_TRUE(settings.SetValue(QStringLiteral("a"), QStringLiteral("4")));
    {
        const FailingWrites failing(0);
        EXPECT_FALSE(settings.SetValue(QStringLiteral("a"), QStringLiteral("5")));
    }
    EXPECT_EQ(told.size(), 2);
    TSettingsFile::SetWriteProblemListener({});
    EXPECT_EQ(settings.Value(QStringLiteral("a")), QStringLiteral("4"));
}

// A kept picture whose new write fails stays the picture it was.
TEST(CheckedWrite, AFailedPictureWriteKeepsTheOldPicture) {
    TestApplication();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("drawing.svg"));
    writeBytes(source, "<svg/>");
    QImage red(8, 8, QImage::Format_ARGB32_Premultiplied), blue = red;
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    KeepPicture(source, QSize(8, 8), red);
    {
        const FailingWrites failing(100);
        KeepPicture(source, QSize(8, 8), blue);
    }
    EXPECT_EQ(KeptPicture(source, QSize(8, 8)), red);
    QDir(PictureCacheFolder()).removeRecursively();
}

// A file the program writes over keeps the permissions it had.
TEST(CheckedWrite, AWrittenFileKeepsTheOldFilesPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.txt"));
    writeBytes(path, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_EQ(WriteWholeFile(path, "new", WritePlace::OwnFile), QString());
    ASSERT_EQ(AppendToFile(path, "er", WritePlace::OwnFile), QString());
    EXPECT_EQ(fileBytes(path), "newer");
    const auto bits = [](QFile::Permissions p) { return p.toInt() & 0x7077; }; // not "User"
    EXPECT_EQ(bits(QFile::permissions(path)), bits(mode));
}

// What stands in the file's place: the program's own file replaces it (a link
// is never written through); the person's file follows a link to a regular
// file and refuses anything else. Run in a child with a time limit, as a
// writer that opened a pipe would wait on it.
TEST(CheckedWrite, OwnFilesReplaceWhatStandsInTheirPlacePersonsFilesFollowLinks) {
    const QString notRegular = QStringLiteral("is not a regular file");
    const struct {
        const char* what;
        std::function<void(const QDir&, const QString& path)> make;
        QString ownProblem, personsProblem;
        QByteArray personsTarget; // "other.txt" after the person's write
        bool followed = false;    // the person's write went through a link
    } cases[] = {
        {"nothing", [](const QDir&, const QString&) {}, {}, {}, "other"},
        {"a link that leads nowhere",
         [](const QDir& dir, const QString& path) {
             QFile::link(dir.filePath(QStringLiteral("nowhere")), path);
         },
         {},
         {},
         "other",
         true},
        {"a link to another file",
         [](const QDir& dir, const QString& path) {
             QFile::link(dir.filePath(QStringLiteral("other.txt")), path);
         },
         {},
         {},
         "new",
         true},
        {"a chain of links to another file",
         [](const QDir& dir, const QString& path) {
             QFile::link(dir.filePath(QStringLiteral("other.txt")),
                         dir.filePath(QStringLiteral("link")));
             QFile::link(dir.filePath(QStringLiteral("link")), path);
         },
         {},
         {},
         "new",
         true},
        {"a link to a pipe",
         [](const QDir& dir, const QString& path) {
             ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600);
             QFile::link(dir.filePath(QStringLiteral("pipe")), path);
         },
         {},
         notRegular,
         "other"},
        {"a pipe",
         [](const QDir&, const QString& path) {
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         },
         {},
         notRegular,
         "other"},
        {"a link to itself",
         [](const QDir&, const QString& path) { QFile::link(path, path); },
         {},
         notRegular,
         "other"},
        {"a folder", [](const QDir&, const QString& path) { QDir().mkpath(path); }, notRegular,
         notRegular, "other"},
    };
    for (const auto& c : cases) {
        for (const WritePlace place : {WritePlace::OwnFile, WritePlace::PersonsFile}) {
            const bool own = place == WritePlace::OwnFile;
            SCOPED_TRACE(std::string(c.what) + (own ? ", own file" : ", person's file"));
            QTemporaryDir temporary;
            const QDir dir(temporary.path());
            const QString path = dir.filePath(QStringLiteral("file.txt"));
            writeBytes(dir.filePath(QStringLiteral("other.txt")), "other");
            c.make(dir, path);
            const QString expected = own ? c.ownProblem : c.personsProblem;
            const ChildOutcome outcome = RunBoundedChild(
                [&] { return WriteWholeFile(path, "new", place) == expected; }, 64, 5000);
            EXPECT_TRUE(outcome.Finished);
            EXPECT_TRUE(outcome.Succeeded);
            EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("other.txt"))),
                      own ? QByteArray("other") : c.personsTarget);
            if (expected.isEmpty()) {
                EXPECT_EQ(fileBytes(path), "new");
                EXPECT_EQ(isRegular(path), own || !c.followed);
            }
            // Adding to the file treats what stands there alike.
            const ChildOutcome added = RunBoundedChild(
                [&] { return AppendToFile(path, "+", place) == expected; }, 64, 5000);
            EXPECT_TRUE(added.Finished);
            EXPECT_TRUE(added.Succeeded);
            if (expected.isEmpty()) {
                EXPECT_EQ(fileBytes(path), "new+");
            }
        }
    }
}

} // namespace
