// Programs that change the settings at once take the lock in turn: none is
// refused while the others write briefly, and what stands in the lock file's
// place never lets two of them hold the lock at the same time.

#include "platform/settings/file_lock.h"
#include "platform/settings/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Children started together: each waits until all are forked, then runs its
// work and exits with 0 when the work returned true.
std::vector<pid_t> startTogether(int count, const std::function<bool(int)>& work) {
    int gate[2];
    EXPECT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < count; ++child) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte = 0;
            // The gate opens when the parent closes its end.
            [[maybe_unused]] const ssize_t got = ::read(gate[0], &byte, 1);
            ::_exit(work(child) ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    return children;
}

// True when every child ended with 0.
bool allSucceeded(const std::vector<pid_t>& children) {
    bool ok = true;
    for (const pid_t child : children) {
        int status = 0;
        ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

class SettingsTurnsTest : public ::testing::Test {
protected:
    QString Path() const { return m_dir.filePath(QStringLiteral("Vantero.conf")); }
    QString LockPath() const { return Path() + QStringLiteral(".lock"); }
    QTemporaryDir m_dir;
};

// Four programs making 300 changes each to keys of their own, all at once:
// every change is written (none refused for the lock), and every value of
// every program is in the file at the end.
TEST_F(SettingsTurnsTest, FourProgramsChangingAtOnceAreServedInTurn) {
    constexpr int kPrograms = 4;
    constexpr int kEach = 300;
    const std::vector<pid_t> children = startTogether(kPrograms, [&](int program) {
        TSettingsFile settings(Path());
        for (int i = 0; i < kEach; ++i)
            if (!settings.SetValue(QStringLiteral("P%1/V%2").arg(program).arg(i),
                                   QString::number(i)))
                return false;
        return true;
    });
    EXPECT_TRUE(allSucceeded(children)) << "a change was refused";
    TSettingsFile settings(Path());
    settings.Refresh();
    for (int program = 0; program < kPrograms; ++program)
        EXPECT_EQ(settings.ChildKeys(QStringLiteral("P%1").arg(program)).size(), kEach) << program;
}

// A link, a pipe or a device in the lock file's place is replaced by a lock
// file; programs that find it there at the same moment all lock that one file,
// so no two ever hold the lock at once. Each holder marks its turn with a file
// that only one program may make.
TEST_F(SettingsTurnsTest, ProgramsThatReplaceAnOddLockFileAtOnceLockTheSameFile) {
    const QString other = m_dir.filePath(QStringLiteral("other.txt"));
    const QString turn = m_dir.filePath(QStringLiteral("turn"));
    const struct {
        const char* what;
        std::function<void()> make;
    } odd[] = {
        {"a link", [&] { ASSERT_TRUE(QFile::link(other, LockPath())); }},
        {"a link to nowhere",
         [&] { ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("nowhere")), LockPath())); }},
        {"a pipe",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(LockPath()).constData(), 0600), 0); }},
    };
    for (int round = 0; round < 30; ++round) {
        const auto& c = odd[round % std::size(odd)];
        SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
        QFile::remove(LockPath());
        QFile::remove(other);
        {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("other");
        }
        c.make();
        const std::vector<pid_t> children = startTogether(4, [&](int) {
            FileLock lock(LockPath());
            if (!lock.Lock(TSettingsFile::LockWaitMs))
                return false;
            const QByteArray name = QFile::encodeName(turn);
            const int mark = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (mark < 0)
                return false; // another program holds the lock as well
            ::usleep(2000);   // the turn lasts a while, as a change does
            ::close(mark);
            ::unlink(name.constData());
            return true;
        });
        EXPECT_TRUE(allSucceeded(children));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "other"); // never written through
    }
}

} // namespace
