/*
 * Moves a database forward by applying a folder's numbered scripts one version at a time. The
 * directory listing becomes a map ordered by version, whose last key sets the target. Each script
 * then passes from a bounded read through a content check to the database, with the callbacks told
 * along the way. Script errors come back as a filled-in result, while other exceptions are
 * rethrown after the rollback. The rank refresh and the statistics follow only once the commit has
 * succeeded.
 */
#include "data/local_import.h"

#include "data/rank_refresh.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"
#include "platform/settings/bounded_file.h"

#include <QDir>
#include <QRegularExpression>

QByteArray ReadRegularFile(const QString& path, const QString& name) {
    // The same bound as a downloaded file: a huge file is refused before it is
    // read, a named pipe or a device under a script's name is never waited on.
    BoundedFile file = ReadBoundedFile(path, ScriptFileLimit);
    switch (file.Outcome) {
    case BoundedRead::Read:
        return std::move(file.Bytes);
    case BoundedRead::TooLarge:
        throw EUpdateScriptError(name, -1, QString(), ScriptTooLargeText());
    case BoundedRead::NotRegular:
        throw EUpdateScriptError(name, -1, QString(),
                                 QStringLiteral("The file is not a regular file"));
    case BoundedRead::Missing:
        throw EUpdateScriptError(name, -1, QString(),
                                 QStringLiteral("Cannot read the file: it does not exist"));
    case BoundedRead::Failed:
        break;
    }
    throw EUpdateScriptError(name, -1, QString(),
                             QStringLiteral("Cannot read the file: %1").arg(file.Error));
}

// Two names that differ only in letter case, such as up000012.vdb and UP000012.VDB on a
// case-sensitive disk, share key 12, and the one listed later replaces the other.
QMap<int, QString> LocalUpdateFiles(const QString& folder) {
    static const QRegularExpression numbered(QStringLiteral("^up(\\d{6})\\.vdb$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QMap<int, QString> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable);
    for (const QString& name : names) {
        const auto m = numbered.match(name);
        if (m.hasMatch())
            files.insert(m.captured(1).toInt(), name);
    }
    return files;
}

LocalImport::Result LocalImport::Run(const QString& folder, const QString& dbVersion) {
    Result result;
    const QMap<int, QString> files = LocalUpdateFiles(folder);
    if (files.isEmpty())
        return result;
    const int newest = files.lastKey();
    result.newestVersion = newest;
    // Converted before the transaction opens, so a bad version text throws with nothing to roll
    // back.
    const int localVersion = StrToInt(dbVersion);
    if (newest <= localVersion) {
        result.outcome = Outcome::NothingNewer;
        return result;
    }

    // One transaction for the whole import: a gap or a bad line anywhere leaves
    // the database as it was.
    m_db.BeginTrans();
    try {
        // Counts versions instead of walking the map, so a gap is noticed: with local version 41
        // and files 42 and 44, version 43 gets its standard name from UpdateFileName, the read
        // reports it missing, and 42 is undone too.
        for (int version = localVersion + 1; version <= newest; ++version) {
            const QString name = UpdateFileName(version);
            if (FileStarted)
                FileStarted(name);
            const ScriptBytes script = CheckedScriptBytes(
                ReadRegularFile(QDir(folder).filePath(files.value(version, name)), name), name);
            if (FileLoaded)
                FileLoaded(name, ScriptLogText(script));
            ApplyScriptText(m_db, name, script);
            CheckVersionAfterFile(m_db, name, version);
        }
        m_db.CommitTrans();
    } catch (const EUpdateScriptError& e) {
        m_db.RollbackTrans();
        result.outcome = Outcome::Failed;
        result.failedFile = e.FileName;
        result.failedLine = e.LineIndex;
        result.reason = e.Reason;
        // The span of versions, not the files found: from 41 to 44 it is 3.
        const int fileCount = newest - localVersion;
        result.message = UpdateFailureText(
            e, fileCount == 1
                   ? QStringLiteral("The file was rolled back: the database is as it was.")
                   : QStringLiteral("All %1 files of this import were rolled back: the database "
                                    "is as it was.")
                         .arg(fileCount));
        return result;
    } catch (...) {
        m_db.RollbackTrans();
        throw;
    }

    // RefreshRanks opens its own transaction, so it comes after the commit; an exception from here
    // on reaches the caller with the scripts already applied.
    RefreshRanks(m_db, QStringLiteral("atp"));
    RefreshRanks(m_db, QStringLiteral("wta"));
    m_db.UpdateStatistics();
    result.version = ReadDbVersion(m_db);
    result.outcome = Outcome::Completed;
    return result;
}
