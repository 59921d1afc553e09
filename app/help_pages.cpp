#include "app/help_pages.h"

#include <QDir>
#include <QFile>

namespace {

const QString kShipped = QStringLiteral(":/html");

} // namespace

QStringList HelpPageNames() {
    return QDir(kShipped).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

int InstallHelpPages(const QString& programDir) {
    const QDir folder(QDir(programDir).filePath(QStringLiteral("html")));
    int copied = 0;
    for (const QString& name : HelpPageNames()) {
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(folder.path()))
            return copied;
        // A resource copy is read-only; the person may edit their copy.
        if (QFile::copy(kShipped + u'/' + name, target)) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
            ++copied;
        }
    }
    return copied;
}
