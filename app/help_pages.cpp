#include "app/help_pages.h"

#include "platform/settings/file_for_writing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kShipped = QStringLiteral(":/html");

// Copies every shipped page into the folder (those missing there); the number copied.
int copyShippedPages(const QDir& folder) {
    int copied = 0;
    for (const QString& name : HelpPageNames()) {
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(folder.path()))
            return copied;
        QFile shipped(kShipped + u'/' + name);
        if (!shipped.open(QIODevice::ReadOnly))
            continue;
        // A resource copy is read-only; the person may edit their copy.
        if (WriteWholeFile(target, shipped.readAll(), WritePlace::OwnFile).isEmpty()) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
            ++copied;
        }
    }
    return copied;
}

// A folder of the run's own, readable by the browser, holding the shipped pages
// (all of them, so that their links to each other work); removed at the end of
// the run, and made anew when it went meanwhile. Null when none can be made.
const QTemporaryDir* shippedPagesFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    if (folder && QFileInfo(folder->path()).isDir())
        return folder.get();
    folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantero-help-XXXXXX"));
    if (!folder->isValid()) {
        folder.reset();
        return nullptr;
    }
    copyShippedPages(QDir(folder->path()));
    return folder.get();
}

} // namespace

QStringList HelpPageNames() {
    // Picked by their ending rather than by a name filter, which would compile a
    // pattern at every start.
    QStringList pages = QDir(kShipped).entryList(QDir::Files, QDir::Name);
    pages.removeIf([](const QString& name) {
        return !name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
    });
    return pages;
}

int InstallHelpPages(const QString& programDir) {
    return copyShippedPages(QDir(QDir(programDir).filePath(QStringLiteral("html"))));
}

QString HelpPageFile(const QString& programDir, const QString& name) {
    const QString own = QDir(programDir).filePath(QStringLiteral("html/") + name);
    if (QFileInfo(own).isFile())
        return own;
    if (!QFileInfo::exists(kShipped + u'/' + name))
        return QString();
    if (InstallHelpPages(programDir) > 0 && QFileInfo(own).isFile())
        return own;
    const QTemporaryDir* shipped = shippedPagesFolder();
    const QString copy = shipped ? shipped->filePath(name) : QString();
    return QFileInfo(copy).isFile() ? copy : QString();
}
