/*
 * Finds a free dated name beside the settings file and keeps the file under it, by a hard link or
 * else a copy, leaving the first name in place.
 */
#include "platform/settings/settings_aside.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

QString SettingsAsideName(const QString& path, const QString& why) {
    const QString dated = path + u'.' + why + u'-' +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = dated;
    // The link test is needed because exists() follows links and would call a dangling one free.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = dated + u'-' + QString::number(n);
    return name;
}

QString KeepSettingsFileAside(const QString& path, const QString& why, QString& error) {
    error.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return {};
    const QString aside = SettingsAsideName(path, why);
    // A link in the file's place is kept as the link, never followed.
    if (::link(name.constData(), QFile::encodeName(aside).constData()) == 0)
        return aside;
    // Read at once, before another call can change errno.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    // Only a regular file has content to copy; for anything else the failed link is the answer.
    if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.copy(aside))
            return aside;
        error = file.errorString();
        return {};
    }
    error = reason;
    return {};
}
