// Writes on a really full file system: a small one made for the test in a
// child process of its own (with its own view of the mounts), filled up, and
// then written to by the program's writers. Each failed write leaves the old
// file whole and is reported, however much of the new file found room.

#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "platform/report/report_sample.h"
#include "platform/settings/ini_file.h"
#include "platform/settings/registry.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kNoFileSystem = 77; // the child could not make the small file system

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

bool writeTo(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Gives the child its own view of the mounts: as the system's administrator
// directly, otherwise as the administrator of a user namespace of its own.
bool ownMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !writeTo("/proc/self/setgroups", "deny") ||
            !writeTo("/proc/self/uid_map", QByteArray::number(uid).prepend("0 ") + " 1") ||
            !writeTo("/proc/self/gid_map", QByteArray::number(gid).prepend("0 ") + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills the file system holding `folder` up, then frees `roomBytes` of it again.
bool fill(const QString& folder, qint64 roomBytes) {
    const QByteArray filler = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.constData(), size_t(block.size()))) > 0;)
        size += n;
    const bool cut = ::ftruncate(fd, std::max<off_t>(0, size - roomBytes)) == 0;
    ::close(fd);
    return cut;
}

// Runs `work` in a child in which `folder` is a fresh 64 KiB file system.
// Returns the child's exit code: 0 when work returned true, kNoFileSystem when
// no such file system could be made, anything else for a failure.
int onSmallFileSystem(const QString& folder, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!ownMounts() ||
            ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(kNoFileSystem);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    if (child < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// About 5 KB of settings: more than one page of the file system.
void writeSettings(TRegistry& reg, const QString& tag) {
    reg.OpenKey(QStringLiteral("\\Software\\Pelmarex\\Vantero"), true);
    for (int i = 0; i < 120; ++i)
        reg.WriteString(QStringLiteral("Setting%1").arg(i, 3, 10, QChar(u'0')),
                        tag + QStringLiteral(" value of setting %1 ......").arg(i));
}

struct Writer {
    const char* what;
    const char* file; // in the full folder
    std::function<void(const QString& path)> writeOld;
    std::function<bool(const QString& path)> writeNewFails; // true: failed and said so
};

const Writer kWriters[] = {
    {"settings", "Vantero.conf",
     [](const QString& path) {
         TRegistry::SetStorePath(path);
         TRegistry reg;
         writeSettings(reg, QStringLiteral("old"));
     },
     [](const QString& path) {
         TRegistry::SetStorePath(path);
         TRegistry reg;
         try {
             writeSettings(reg, QStringLiteral("new"));
         } catch (const ERegistryException&) {
             return true;
         }
         return false;
     }},
    {"ini file", "vantero.ini",
     [](const QString& path) {
         TIniFile ini(path);
         for (int i = 0; i < 120; ++i)
             ini.WriteString(QStringLiteral("Vantero"), QStringLiteral("Key%1").arg(i),
                             QStringLiteral("old value of key %1 ..........").arg(i));
     },
     [](const QString& path) {
         TIniFile ini(path);
         try {
             ini.WriteString(QStringLiteral("Vantero"), QStringLiteral("Key0"),
                             QString(6000, u'n'));
         } catch (const EIniFileException&) {
             return true;
         }
         return false;
     }},
    {"report", "report.html",
     [](const QString& path) {
         QFile file(path);
         file.open(QIODevice::WriteOnly);
         file.write(QByteArray(4502, 'o'));
     },
     [](const QString& path) {
         ReportDocument report;
         BuildSampleReport(report);
         try {
             WriteReportHtml(report, path);
         } catch (const EReportError&) {
             return true;
         }
         return false;
     }},
};

// With no room left, and with one page of room (the new file fits in part),
// every writer reports the failure and the old file stays as it was.
TEST(FullDisk, AWriteThatFindsNoRoomFailsAndLeavesTheOldFileWhole) {
    TestApplication();
    for (const Writer& w : kWriters) {
        for (const qint64 room : {qint64(0), qint64(4096)}) {
            SCOPED_TRACE(std::string(w.what) + ", room " + std::to_string(room));
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(w.file));
            const int outcome = onSmallFileSystem(dir.path(), [&] {
                w.writeOld(path);
                const QByteArray old = fileBytes(path);
                if (old.size() < 4096 || !fill(dir.path(), room))
                    return false;
                if (!w.writeNewFails(path) || fileBytes(path) != old)
                    return false;
                // Nothing of the new file is left behind either.
                const QString name = QString::fromLatin1(w.file);
                for (const QString& left : QDir(dir.path())
                                               .entryList(QDir::Files | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot))
                    if (left != name && left != name + QStringLiteral(".lock") &&
                        left != QStringLiteral("filler"))
                        return false;
                return true;
            });
            if (outcome == kNoFileSystem)
                GTEST_SKIP() << "no small file system can be made here";
            EXPECT_EQ(outcome, 0);
        }
    }
    TRegistry::SetStorePath(QString());
}

} // namespace
