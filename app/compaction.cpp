#include "app/compaction.h"

#include "platform/db/ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace {

// A failed step, with the text the user sees.
struct CompactionFailure {
    QString Message;
};

std::filesystem::path pathOf(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// A database file opened directly for one step, closed when the step ends.
class RawDatabase {
public:
    explicit RawDatabase(const QString& file) {
        const QByteArray name = QFile::encodeName(file);
        if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("Cannot open %1").arg(file));
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs a statement with text parameters; returns the first column of each row.
    QStringList Run(const char* sql, const QStringList& params = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            fail(QString::fromLatin1(sql));
        for (int i = 0; i < int(params.size()); ++i) {
            const QByteArray value = params[i].toUtf8();
            sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail(QString::fromLatin1(sql));
        return rows;
    }

private:
    sqlite3* m_db = nullptr;

    [[noreturn]] void fail(const QString& what) {
        throw EDatabaseError(what + QStringLiteral(": ") +
                             QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    }
};

// Removes a database file of ours with its journal files; false when one stays.
bool removeDatabaseFile(const QString& file) {
    bool removed = true;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString name = file + QString::fromLatin1(suffix);
        if (QFileInfo::exists(name) && !QFile::remove(name))
            removed = false;
    }
    return removed;
}

// The database's journal files outlive its last connection only while another
// connection still has it open.
bool databaseInUse(const QString& file) {
    return QFileInfo::exists(file + QStringLiteral("-wal")) ||
           QFileInfo::exists(file + QStringLiteral("-shm"));
}

void compact(const QString& database, const QString& copy, const QString& backup) {
    const QString unchanged = QStringLiteral(" The database was not changed.");
    if (!QFileInfo(database).isFile())
        throw CompactionFailure{QStringLiteral("The database %1 was not found.").arg(database)};
    if (!removeDatabaseFile(copy))
        throw CompactionFailure{
            QStringLiteral("The old compacted copy %1 could not be removed.").arg(copy) +
            unchanged};

    QString schemaObjects;
    try {
        RawDatabase source(database);
        schemaObjects = source.Run("SELECT count(*) FROM sqlite_schema").value(0);
        source.Run("VACUUM INTO ?1", {copy});
    } catch (const EDatabaseError& e) {
        removeDatabaseFile(copy);
        throw CompactionFailure{
            QStringLiteral("The compacted copy could not be made: %1.").arg(e.Message) + unchanged};
    }
    if (databaseInUse(database)) {
        removeDatabaseFile(copy);
        throw CompactionFailure{
            QStringLiteral("The database is in use by another program; close that program "
                           "and compact again.") +
            unchanged};
    }

    // The copy must be sound before anything is renamed.
    QString problem;
    try {
        RawDatabase check(copy);
        const QStringList result = check.Run("PRAGMA integrity_check");
        if (result != QStringList{QStringLiteral("ok")})
            problem = result.join(QStringLiteral("; "));
        else if (check.Run("SELECT count(*) FROM sqlite_schema").value(0) != schemaObjects)
            problem = QStringLiteral("its tables differ from the database's");
    } catch (const EDatabaseError& e) {
        problem = e.Message;
    }
    if (!problem.isEmpty()) {
        removeDatabaseFile(copy);
        throw CompactionFailure{
            QStringLiteral("The compacted copy failed its check: %1.").arg(problem) + unchanged};
    }

    // The database becomes the backup, replacing an older one; then the copy takes
    // the database's place. When that fails, the database gets its name back.
    // Journal files left beside an old backup would be read as the new backup's.
    QFile::remove(backup + QStringLiteral("-wal"));
    QFile::remove(backup + QStringLiteral("-shm"));
    std::error_code error;
    std::filesystem::rename(pathOf(database), pathOf(backup), error);
    if (error) {
        removeDatabaseFile(copy);
        throw CompactionFailure{QStringLiteral("The database could not be renamed to %1: %2.")
                                    .arg(backup, QString::fromStdString(error.message())) +
                                unchanged};
    }
    std::filesystem::rename(pathOf(copy), pathOf(database), error);
    if (error) {
        const QString reason = QString::fromStdString(error.message());
        std::error_code restoreError;
        std::filesystem::rename(pathOf(backup), pathOf(database), restoreError);
        removeDatabaseFile(copy);
        if (restoreError)
            throw CompactionFailure{
                QStringLiteral("The compacted copy could not take the database's place (%1), "
                               "and the database could not get its name back from %2.")
                    .arg(reason, backup)};
        throw CompactionFailure{
            QStringLiteral("The compacted copy could not take the database's place: %1.")
                .arg(reason) +
            unchanged};
    }
}

} // namespace

TCompactionResult CompactTennisDatabase(TADOConnection& mainConnection) {
    // Read-only data cannot be replaced by its compacted copy.
    if (const QString reason = DatabasesReadOnlyReason(); !reason.isEmpty()) {
        TCompactionResult refused;
        refused.Message = reason;
        return refused;
    }
    const QString database = QFileInfo(mainConnection.FileName()).absoluteFilePath();
    const QDir folder = QFileInfo(database).absoluteDir();
    mainConnection.Close();
    // The windows' own connections, hidden windows' among them, open again
    // when this ends, after the main connection.
    const TConnectionsLetGo others(database);

    TCompactionResult result;
    try {
        compact(database, folder.filePath(QString::fromLatin1(CompactedCopyFileName)),
                folder.filePath(QString::fromLatin1(CompactionBackupFileName)));
        result.Ok = true;
        // The backup is the database as it was (its journal checkpointed on close).
        result.BackupName = QString::fromLatin1(CompactionBackupFileName);
        result.SizeBefore =
            QFileInfo(folder.filePath(QString::fromLatin1(CompactionBackupFileName))).size();
        result.SizeAfter = QFileInfo(database).size();
    } catch (const CompactionFailure& failure) {
        result.Message = failure.Message;
    }

    // A missing database is not created by reopening.
    if (QFileInfo(database).isFile()) {
        try {
            mainConnection.Open();
        } catch (const EDatabaseError& e) {
            result.Ok = false;
            result.Message +=
                (result.Message.isEmpty() ? QString() : QStringLiteral(" ")) +
                QStringLiteral("The database could not be opened again: %1.").arg(e.Message);
        }
    }
    return result;
}

QString CompactionReport(const TCompactionResult& result) {
    const auto size = [](qint64 bytes) {
        // Whole kilobytes, rounded up so that a small file never shows as 0.
        return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    };
    return QStringLiteral("The database was compacted from %1 to %2. The previous file was "
                          "kept as %3.")
        .arg(size(result.SizeBefore), size(result.SizeAfter), result.BackupName);
}
