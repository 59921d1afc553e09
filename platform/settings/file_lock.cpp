#include "platform/settings/file_lock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lockProblem(const QString& reason) {
    return QStringLiteral("cannot be locked (%1)").arg(reason);
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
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

} // namespace

FileLock::FileLock(const QString& lockFile) : m_lockFile(lockFile) {}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

bool FileLock::Open() {
    const QByteArray name = QFile::encodeName(m_lockFile);
    m_fd = openRegular(name);
    if (m_fd < 0 && (errno == ELOOP || errno == ENXIO)) {
        // A link, a pipe or a device in the lock file's place is replaced.
        ::unlink(name.constData());
        m_fd = openRegular(name);
    }
    if (m_fd < 0)
        m_problem = lockProblem(systemReason());
    return m_fd >= 0;
}

bool FileLock::Lock(int timeoutMs) {
    if (m_fd < 0 && !Open())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_problem.clear();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_problem = lockProblem(systemReason());
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_problem = lockProblem(QStringLiteral("another program holds its lock"));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
