#include "platform/settings/file_for_writing.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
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

QString cannotWriteNow() {
    return cannotWrite(QString::fromLocal8Bit(std::strerror(errno)));
}

// Where a failing write stops, for tests; negative: nowhere.
std::atomic<qint64> failWritesAfter{-1};

// Writes all of `bytes` at the descriptor's place; false (errno set) when any
// write failed or took less than it was given and then nothing.
bool writeAll(int fd, const QByteArray& bytes) {
    const qint64 limit = failWritesAfter.load();
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = bytes.size() - done;
        if (limit >= 0) {
            if (done >= limit) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, limit - done);
        }
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(chunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// True when the file ends at `from` + the size of `bytes` and holds `bytes`
// from `from` on, as read back through the descriptor.
bool holds(int fd, off_t from, const QByteArray& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    if (info.st_size != from + off_t(bytes.size())) {
        errno = EIO;
        return false;
    }
    constexpr qsizetype chunk = 1 << 16;
    QByteArray back(std::min(chunk, bytes.size()), Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t got =
            ::pread(fd, back.data(), size_t(std::min(chunk, bytes.size() - at)), from + at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || std::memcmp(back.constData(), bytes.constData() + at, size_t(got)) != 0) {
            if (got >= 0)
                errno = EIO;
            return false;
        }
        at += got;
    }
    return true;
}

// Writes, flushes to the disk and reads back `bytes` at the end of the open
// file, which ended at `from`; false (errno set) at the first step that failed.
bool writeChecked(int fd, off_t from, const QByteArray& bytes) {
    return writeAll(fd, bytes) && ::fsync(fd) == 0 && holds(fd, from, bytes);
}

// The file a chain of links ends at (the path itself when it is no link);
// empty for a chain that loops or runs too deep.
QString linkEnd(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(QFile::encodeName(current).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        current = QFileInfo(current).symLinkTarget();
    }
    return {};
}

// The file a write goes to: for the person's file, the end of its links.
QString writtenFile(const QString& path, WritePlace place) {
    return place == WritePlace::PersonsFile ? linkEnd(path) : path;
}

// Flushes a folder's list of names, so that a file renamed into it stays after
// a crash. Some file systems cannot flush a folder; the file is in place then
// all the same.
void flushFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name of a new file beside `path` for its next content: hidden, after the
// file's name, with eight hex digits to tell writers apart.
QString newFileName(const QFileInfo& info, quint32 tag) {
    return QStringLiteral(".%1.%2.new").arg(info.fileName()).arg(tag, 8, 16, QChar(u'0'));
}

bool isNewFileName(const QString& name, const QString& fileName) {
    const QString prefix = u'.' + fileName + u'.';
    const QString suffix = QStringLiteral(".new");
    if (name.size() != prefix.size() + 8 + suffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(suffix))
        return false;
    const QStringView tag = QStringView(name).mid(prefix.size(), 8);
    return std::all_of(tag.begin(), tag.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// A new file beside `path` for its next content, open for writing and reading
// back; -1 (errno set) when none can be made.
int openNewFileBeside(const QString& path, QByteArray& name) {
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(info.absolutePath() + u'/' +
                                 newFileName(info, QRandomGenerator::global()->generate()));
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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

QString WriteWholeFile(const QString& path, const QByteArray& bytes, WritePlace place) {
    const QString target = writtenFile(path, place);
    if (target.isEmpty())
        return notRegular();
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::lstat(targetName.constData(), &old) == 0;
    if (exists &&
        (S_ISDIR(old.st_mode) || (!S_ISREG(old.st_mode) && place == WritePlace::PersonsFile)))
        return notRegular();
    const bool regular = exists && S_ISREG(old.st_mode);
    // A file that is kept from being written is not replaced either.
    if (regular && ::access(targetName.constData(), W_OK) != 0)
        return cannotWriteNow();
    QByteArray newName;
    const int fd = openNewFileBeside(target, newName);
    if (fd < 0)
        return cannotWriteNow();
    const bool written =
        (!regular || ::fchmod(fd, old.st_mode & 07777) == 0) && writeChecked(fd, 0, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(newName.constData(), targetName.constData()) != 0) {
        const int error = !written ? writeError : errno;
        ::unlink(newName.constData());
        errno = error;
        return error == EISDIR ? notRegular() : cannotWriteNow();
    }
    flushFolder(QFileInfo(target).absolutePath());
    return {};
}

void RemoveLeftoverNewFiles(const QString& path) {
    const QFileInfo info(path);
    QDir folder(info.absolutePath());
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (isNewFileName(name, info.fileName()))
            folder.remove(name);
}

QString AppendToFile(const QString& path, const QByteArray& bytes, WritePlace place) {
    const QString target = writtenFile(path, place);
    if (target.isEmpty())
        return notRegular();
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    // A missing file, or a link or device in the program's own folder, is
    // replaced by a whole new file that holds just these bytes.
    if (::lstat(targetName.constData(), &old) != 0 ||
        (place == WritePlace::OwnFile && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)))
        return WriteWholeFile(target, bytes, place);
    if (!S_ISREG(old.st_mode))
        return notRegular();
    const int fd = ::open(targetName.constData(),
                          O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENXIO ? notRegular() : cannotWriteNow();
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    if (!writeChecked(fd, info.st_size, bytes)) {
        const int error = errno;
        // Cut back to the old end, so the file holds no half of what was added.
        if (::ftruncate(fd, info.st_size) == 0)
            ::fsync(fd);
        ::close(fd);
        errno = error;
        return cannotWriteNow();
    }
    if (::close(fd) != 0)
        return cannotWriteNow();
    return {};
}

void FailFileWritesAfterForTesting(qint64 bytes) {
    failWritesAfter = bytes;
}
