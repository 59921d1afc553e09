#include "platform/settings/bounded_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads at most one byte past the bound, so a file that grew is seen as too
// large. The buffer starts at the size the file had when it was looked at (one
// byte more, to see an end that moved) and doubles only while there is more to
// read: a small file never holds a buffer as large as the bound.
void readUpTo(QFile& file, qint64 expectedBytes, qint64 mostBytes, bool keepStart,
              BoundedFile& result) {
    QByteArray bytes(std::clamp<qint64>(expectedBytes, 0, mostBytes) + 1, Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        const qint64 got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0 || file.error() != QFileDevice::NoError) {
            result.Outcome = BoundedRead::Failed;
            result.Error = file.errorString();
            return;
        }
        if (got == 0)
            break;
        have += got;
        if (have > mostBytes) {
            result.Outcome = BoundedRead::TooLarge;
            if (keepStart) {
                bytes.truncate(mostBytes);
                result.Bytes = std::move(bytes);
            }
            return;
        }
        if (have == bytes.size())
            bytes.resize(std::min(mostBytes + 1, 2 * bytes.size()));
    }
    bytes.truncate(have);
    result.Bytes = std::move(bytes);
    result.Outcome = BoundedRead::Read;
}

} // namespace

namespace {

BoundedFile readBounded(const QString& path, qint64 mostBytes, bool keepStart) {
    BoundedFile result;
    if (path.startsWith(u':')) {
        QFile resource(path);
        if (resource.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            readUpTo(resource, resource.size(), mostBytes, keepStart, result);
        return result;
    }
    // Opened without blocking and looked at through the open descriptor: what
    // is checked is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            result.Outcome = BoundedRead::Failed;
            result.Error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.Outcome = BoundedRead::NotRegular;
        return result;
    }
    if (info.st_size > mostBytes && !keepStart) {
        ::close(fd);
        result.Outcome = BoundedRead::TooLarge;
        return result;
    }
    // Unbuffered: the reads go straight into the result's buffer instead of
    // through a second one of the device's own.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.Outcome = BoundedRead::Failed;
        result.Error = file.errorString();
        return result;
    }
    readUpTo(file, info.st_size, mostBytes, keepStart, result);
    return result;
}

} // namespace

BoundedFile ReadBoundedFile(const QString& path, qint64 mostBytes) {
    return readBounded(path, mostBytes, false);
}

BoundedFile ReadBoundedFileStart(const QString& path, qint64 mostBytes) {
    return readBounded(path, mostBytes, true);
}

QString BoundedReadProblem(const BoundedFile& file, qint64 mostBytes) {
    switch (file.Outcome) {
    case BoundedRead::Read:
    case BoundedRead::Missing:
        return {};
    case BoundedRead::NotRegular:
        return QStringLiteral("is not a regular file");
    case BoundedRead::TooLarge:
        return mostBytes >= 1024 * 1024
                   ? QStringLiteral("is larger than %1 MB").arg(mostBytes / (1024 * 1024))
                   : QStringLiteral("is larger than %1 KB").arg(mostBytes / 1024);
    case BoundedRead::Failed:
        return QStringLiteral("cannot be read (%1)").arg(file.Error);
    }
    return {};
}
