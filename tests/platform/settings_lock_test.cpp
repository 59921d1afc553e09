// The lock two programs take before they change the settings file: a change
// waits for another program's lock and is not written without it; a lock left
// by a program that is gone is taken at once.

#include "platform/settings/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Another program holding the lock, as the system keeps it, on its lock file.
class HeldLock {
public:
    explicit HeldLock(const QString& lockFile)
        : m_fd(::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CREAT, 0600)) {}
    ~HeldLock() { ::close(m_fd); }
    bool Held() const { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

// A program that took the lock and was then killed: its lock file stays
// behind, empty, as a kill during a change leaves it.
void lockAndKillAProgram(const QString& lockFile) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const HeldLock lock(lockFile);
        const char byte = lock.Held() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(byte, 'y');
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

class SettingsLockTest : public ::testing::Test {
protected:
    QString Path() const { return m_dir.filePath(QStringLiteral("Vantero.conf")); }
    QString LockPath() const { return Path() + QStringLiteral(".lock"); }
    QTemporaryDir m_dir;
};

// While another program holds the lock, a change waits for it and, when the
// lock is still held, fails: the file keeps what it held and the copy too.
TEST_F(SettingsLockTest, AChangeIsNotWrittenWhileAnotherProgramHoldsTheLock) {
    TSettingsFile settings(Path());
    ASSERT_TRUE(settings.SetValue(QStringLiteral("a"), QStringLiteral("1")));
    const QByteArray before = fileBytes(Path());
    {
        const HeldLock other(LockPath());
        ASSERT_TRUE(other.Held());
        QElapsedTimer waited;
        waited.start();
        EXPECT_FALSE(settings.SetValue(QStringLiteral("a"), QStringLiteral("2")));
        EXPECT_FALSE(settings.Remove(QStringLiteral("a")));
        EXPECT_GE(waited.elapsed(), 2 * TSettingsFile::LockWaitMs - 100);
        EXPECT_EQ(fileBytes(Path()), before);
        EXPECT_EQ(settings.Value(QStringLiteral("a")), QStringLiteral("1"));
    }
    // Let go, the lock is taken at the next change.
    EXPECT_TRUE(settings.SetValue(QStringLiteral("a"), QStringLiteral("3")));
    EXPECT_EQ(TSettingsFile(Path()).Value(QStringLiteral("a")), QStringLiteral("3"));
}

// What a killed program leaves, or what stands in the lock file's place, never
// delays a change: it is written at once, and a file the lock file links to
// is left as it was.
TEST_F(SettingsLockTest, ALockLeftByAProgramThatIsGoneIsTakenAtOnce) {
    const QString other = m_dir.filePath(QStringLiteral("other.txt"));
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"an empty lock file", [&] { writeFile(LockPath(), QByteArray()); }},
        {"a lock file naming a program that ended",
         [&] { writeFile(LockPath(), "999999\nvantero\nlocalhost\n"); }},
        {"a program killed while it held the lock", [&] { lockAndKillAProgram(LockPath()); }},
        {"a link to another file",
         [&] {
             writeFile(other, "other");
             ASSERT_TRUE(QFile::link(other, LockPath()));
         }},
        {"a pipe",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(LockPath()).constData(), 0600), 0); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(LockPath());
        c.leave();
        const QString value = QString::number(++n);
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(TSettingsFile(Path()).SetValue(QStringLiteral("a"), value));
        EXPECT_LT(waited.elapsed(), TSettingsFile::LockWaitMs / 2);
        EXPECT_EQ(TSettingsFile(Path()).Value(QStringLiteral("a")), value);
    }
    EXPECT_EQ(fileBytes(other), "other");
}

// A new settings file that a change killed before it was put in place is
// removed by the next change; files of other names stay, however alike.
TEST_F(SettingsLockTest, ANewFileLeftByAKilledChangeIsRemovedByTheNext) {
    const QStringList leftovers = {".Vantero.conf.0123abcd.new", ".Vantero.conf.ffffffff.new"};
    const QStringList others = {"Vantero.conf.0123abcd.new",   ".vantero.conf.0123abcd.new",
                                ".Vantero.conf.0123ABCD.new",  ".Vantero.confx.0123abcd.new",
                                ".Vantero.conf.0123abc.new",   ".Vantero.conf.0123abcd.new~",
                                ".xVantero.conf.0123abcd.new", ".Vantero.conf.012-abcd.new"};
    for (const QString& name : leftovers + others)
        writeFile(m_dir.filePath(name), "left");
    EXPECT_TRUE(TSettingsFile(Path()).SetValue(QStringLiteral("a"), QStringLiteral("1")));
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_EQ(fileBytes(m_dir.filePath(name)), "left") << name.toStdString();
}

// Two programs changing the settings at once each wait for the other's change:
// neither loses a value the other wrote.
TEST_F(SettingsLockTest, TwoProgramsWritingAtOnceKeepEachOthersChanges) {
    constexpr int kEach = 60;
    pid_t children[2];
    for (int program = 0; program < 2; ++program) {
        children[program] = ::fork();
        if (children[program] == 0) {
            TSettingsFile settings(Path());
            bool ok = true;
            for (int i = 0; i < kEach; ++i)
                ok = settings.SetValue(QStringLiteral("P%1/V%2").arg(program).arg(i),
                                       QString::number(i)) &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TSettingsFile settings(Path());
    settings.Refresh();
    for (int program = 0; program < 2; ++program)
        EXPECT_EQ(settings.ChildKeys(QStringLiteral("P%1").arg(program)).size(), kEach) << program;
}

// A program killed at any moment of its changes leaves the settings file
// whole (its last change or the one before), and the next change is written
// at once, with nothing of the killed one left beside the file.
TEST_F(SettingsLockTest, AProgramKilledWhileWritingLeavesAWholeFile) {
    const auto valueOf = [](int i) { return QString::number(i).repeated(300); };
    int last = -1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        if (child == 0) {
            TSettingsFile settings(Path());
            for (int i = 0;; ++i)
                settings.SetValue(QStringLiteral("Vantero/Value"), valueOf(i));
        }
        ::usleep(useconds_t(2000 + 1500 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        TSettingsFile settings(Path());
        settings.Refresh();
        const QString held = settings.Value(QStringLiteral("Vantero/Value")).value_or(QString());
        if (!held.isEmpty()) {
            const int n = held.left(held.size() / 300).toInt();
            EXPECT_EQ(held, valueOf(n));
            last = n;
        }
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(settings.SetValue(QStringLiteral("Vantero/Round"), QString::number(round)));
        EXPECT_LT(waited.elapsed(), TSettingsFile::LockWaitMs / 2);
    }
    EXPECT_GE(last, 0) << "no change was ever written";
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("Vantero.conf"), QStringLiteral("Vantero.conf.lock")}));
}

} // namespace
