#include "platform/ui/picture_cache.h"

#include "platform/settings/bounded_file.h"
#include "platform/settings/file_for_writing.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <atomic>
#include <cstring>

namespace {

// A kept file: this mark, the width and the height (four bytes each, little
// endian), then the picture's pixels as drawn (premultiplied ARGB, row after
// row). Kept as drawn, the picture reads back the same to the bit, which a
// format that stores unpremultiplied colours would not give.
constexpr char KeptMark[8] = {'V', 'P', 'I', 'C', 'T', '0', '0', '1'};
constexpr qsizetype KeptHeaderBytes = sizeof(KeptMark) + 8;
// The largest picture kept (the splash's program picture on a screen of twice
// the pixels); a larger file is none of them.
constexpr int MostKeptSide = 640;
constexpr qint64 MostKeptPictureBytes = KeptHeaderBytes + qint64(MostKeptSide) * MostKeptSide * 4;

// The kept picture's file: named by the source's path, size and time of last
// change and by the size asked for. Empty when the source is no file.
QString keptFile(const QString& source, const QSize& size) {
    const QFileInfo info(source);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("%1\n%2\n%3\n%4x%5")
                            .arg(info.absoluteFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(size.width())
                            .arg(size.height());
    const QByteArray name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return PictureCacheFolder() + u'/' + QString::fromLatin1(name.toHex()) +
           QStringLiteral(".picture");
}

// A picture that could not be kept is drawn again at every start: the first
// failure of a run is told on the error output, with the file and why.
QString toldOnce(const QString& file, const QString& problem) {
    static std::atomic<bool> told{false};
    if (!problem.isEmpty() && !told.exchange(true))
        qWarning().noquote() << QStringLiteral("The picture cache %1 %2: pictures are drawn anew "
                                               "at each start until it can be written.")
                                    .arg(QDir::toNativeSeparators(file), problem);
    return problem;
}

} // namespace

QString PictureCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Pelmarex/Vantero/pictures");
}

QImage KeptPicture(const QString& source, const QSize& size) {
    const QString file = keptFile(source, size);
    if (file.isEmpty())
        return {};
    const BoundedFile read = ReadBoundedFile(file, MostKeptPictureBytes);
    const QByteArray& bytes = read.Bytes;
    if (read.Outcome != BoundedRead::Read || bytes.size() < KeptHeaderBytes ||
        std::memcmp(bytes.constData(), KeptMark, sizeof(KeptMark)) != 0)
        return {};
    const int width = qFromLittleEndian<qint32>(bytes.constData() + sizeof(KeptMark));
    const int height = qFromLittleEndian<qint32>(bytes.constData() + sizeof(KeptMark) + 4);
    // Only a whole picture that fits the size asked for.
    if (width <= 0 || height <= 0 || width > size.width() || height > size.height() ||
        bytes.size() != KeptHeaderBytes + qsizetype(width) * height * 4)
        return {};
    // The picture is made over the bytes read, which it keeps, instead of a
    // copy of them: rows of four-byte pixels need no padding. The bytes are
    // never changed in place: a picture written to is copied first.
    auto* kept = new QByteArray(bytes);
    return QImage(
        reinterpret_cast<const uchar*>(kept->constData() + KeptHeaderBytes), width, height,
        qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* info) { delete static_cast<QByteArray*>(info); }, kept);
}

QString KeepPicture(const QString& source, const QSize& size, const QImage& drawn) {
    const QString file = keptFile(source, size);
    if (file.isEmpty() || drawn.isNull() || drawn.width() > MostKeptSide ||
        drawn.height() > MostKeptSide)
        return {};
    if (!QDir().mkpath(PictureCacheFolder()))
        return toldOnce(file, QStringLiteral("cannot be written (its folder cannot be made)"));
    const QImage picture = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes(KeptMark, sizeof(KeptMark));
    bytes.resize(KeptHeaderBytes);
    qToLittleEndian<qint32>(picture.width(), bytes.data() + sizeof(KeptMark));
    qToLittleEndian<qint32>(picture.height(), bytes.data() + sizeof(KeptMark) + 4);
    for (int y = 0; y < picture.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4);
    // A link or anything else in the kept file's place is replaced, never
    // written through; a failed write keeps nothing and the old file as it was.
    // A folder under a kept picture's name is none of the person's: it goes.
    const QFileInfo place(file);
    if (place.isDir() && !place.isSymLink())
        QDir(file).removeRecursively();
    return toldOnce(file, WriteWholeFile(file, bytes, WritePlace::OwnFile));
}
