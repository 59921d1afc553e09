#include "platform/settings/file_for_writing.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notRegular() {
    return QStringLiteral("is not a regular file");
}

QString cannotWrite(const QString& reason) {
    return QStringLiteral("cannot be written (%1)").arg(reason);
}

int openFlags(QIODevice::OpenMode mode) {
    // Without O_NONBLOCK, opening a pipe for writing waits for a reader.
    int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    flags |= mode & QIODevice::ReadOnly ? O_RDWR : O_WRONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (mode & QIODevice::NewOnly)
        flags |= O_CREAT | O_EXCL;
    else if (!(mode & QIODevice::ExistingOnly))
        flags |= O_CREAT;
    return flags;
}

// QFile empties a file opened WriteOnly unless it is also read, appended to or new.
bool empties(QIODevice::OpenMode mode) {
    if (mode & QIODevice::Truncate)
        return true;
    return !(mode & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly));
}

} // namespace

QString OpenRegularFileForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    if (mode & QIODevice::Append) // as QFile takes it
        mode |= QIODevice::WriteOnly;
    if (!(mode & QIODevice::WriteOnly))
        return cannotWrite(QStringLiteral("not opened for writing"));
    const int fd = ::open(QFile::encodeName(path).constData(), openFlags(mode), 0666);
    if (fd < 0) {
        // A folder, or a pipe that no program reads from.
        if (errno == EISDIR || errno == ENXIO)
            return notRegular();
        return cannotWrite(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Looked at through the open descriptor, so what is checked is what is
    // written; only a regular file is ever emptied.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    const int status = ::fcntl(fd, F_GETFL);
    if ((empties(mode) && ::ftruncate(fd, 0) != 0) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return cannotWrite(reason);
    }
    file.setFileName(path);
    if (!file.open(fd, mode & ~(QIODevice::Truncate | QIODevice::NewOnly | QIODevice::ExistingOnly),
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotWrite(file.errorString());
    }
    return {};
}
