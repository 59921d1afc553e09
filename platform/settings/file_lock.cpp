#include "platform/settings/file_lock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

QString lockProblem(const QString& reason) {
    return QStringLiteral("cannot be locked (%1)").arg(reason);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString heldProblem() {
    return lockProblem(QStringLiteral("another program holds its lock"));
}

// Opens the lock file read-only, never through a link and without waiting on
// a pipe; -1 (errno set) when it cannot be opened or is no regular file.
int openRegular(const QByteArray& name) {
    const int fd =
        ::open(name.constData(),
               O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

// One wait for a lock. The system's call that waits has no time limit, so it
// runs on a thread of its own, on a second descriptor of the same open file:
// the lock it takes is the caller's. A caller that stops waiting leaves the
// thread to end when the lock comes, and the lock is let go as the thread
// closes the last descriptor of that open file.
struct LockWait {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    int Error = 0; // 0 when the lock was taken
};

std::shared_ptr<LockWait> startWait(int fd) {
    const int waitFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (waitFd < 0)
        return nullptr;
    auto wait = std::make_shared<LockWait>();
    std::thread([wait, waitFd] {
        int rc = 0;
        do {
            rc = ::flock(waitFd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        const int error = rc == 0 ? 0 : errno;
        ::close(waitFd);
        const std::lock_guard guard(wait->Mutex);
        wait->Finished = true;
        wait->Error = error;
        wait->Done.notify_all();
    }).detach();
    return wait;
}

// Takes the lock on `fd`, waiting in turn with the other programs until
// `timeoutMs`, and past it while `othersGoOn` says they make progress (up to
// FileLock::MostWaitMs in all). Returns 0 when taken, else the error (EWOULDBLOCK
// when the lock is still held). A wait that gives up closes `fd`, whose lock
// may still come to the waiting thread, and sets it to -1.
int takeLock(int& fd, int timeoutMs, const std::function<bool()>& othersGoOn) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    if (errno != EWOULDBLOCK && errno != EINTR)
        return errno;
    const std::shared_ptr<LockWait> wait = startWait(fd);
    if (!wait)
        return errno;
    const auto start = Clock::now();
    const auto last = start + std::chrono::milliseconds(FileLock::MostWaitMs);
    auto deadline = std::min(start + std::chrono::milliseconds(timeoutMs), last);
    std::unique_lock guard(wait->Mutex);
    for (;;) {
        if (wait->Done.wait_until(guard, deadline, [&] { return wait->Finished; }))
            return wait->Error;
        if (!othersGoOn || Clock::now() >= last || !othersGoOn())
            break;
        deadline = std::min(Clock::now() + std::chrono::milliseconds(timeoutMs), last);
    }
    // The waiting thread keeps the open file until the lock comes to it.
    ::close(fd);
    fd = -1;
    return EWOULDBLOCK;
}

// A link, a pipe or a device in the lock file's place is replaced by a
// regular file. Two programs that find it there at once must not each make a
// lock file of their own, or each would hold "the" lock: the one replacing
// holds a lock on the folder while it looks again, and only what is still no
// regular file is removed; a regular lock file is never removed.
int replaceOddLockFile(const QByteArray& name, int timeoutMs, int& error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        error = errno;
        return -1;
    }
    error = takeLock(folderFd, timeoutMs, {});
    if (error != 0) {
        if (folderFd >= 0)
            ::close(folderFd);
        return -1;
    }
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        ::unlink(name.constData());
    const int fd = openRegular(name);
    error = fd < 0 ? errno : 0;
    ::close(folderFd); // lets the folder's lock go
    return fd;
}

} // namespace

FileLock::FileLock(const QString& lockFile) : m_lockFile(lockFile) {}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

bool FileLock::Open(int timeoutMs) {
    const QByteArray name = QFile::encodeName(m_lockFile);
    m_fd = openRegular(name);
    int error = m_fd < 0 ? errno : 0;
    if (m_fd < 0 && (error == ELOOP || error == ENXIO))
        m_fd = replaceOddLockFile(name, timeoutMs, error);
    if (m_fd < 0)
        m_problem = error == EWOULDBLOCK ? heldProblem() : lockProblem(systemReason(error));
    return m_fd >= 0;
}

bool FileLock::Lock(int timeoutMs, const std::function<bool()>& othersGoOn) {
    if (m_fd < 0 && !Open(timeoutMs))
        return false;
    const int error = takeLock(m_fd, timeoutMs, othersGoOn);
    if (error == 0) {
        m_problem.clear();
        return true;
    }
    m_problem = error == EWOULDBLOCK ? heldProblem() : lockProblem(systemReason(error));
    return false;
}
