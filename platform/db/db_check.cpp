#include "platform/db/db_check.h"

#include "platform/db/ado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Runs the look on an open handle. Only SQLite's own verdict is damage: a
// file held by another program, or one that cannot be read for another
// reason, is told as such.
TDatabaseLook lookAt(sqlite3* db, DatabaseCheck depth) {
    // Starts as null so that the finalize at the end does nothing when the prepare failed.
    sqlite3_stmt* stmt = nullptr;
    // The header look reads the file's first page and its header only (the
    // schema version kept there); the tables' definitions are read once, by the
    // connection that uses them.
    const bool deep = depth == DatabaseCheck::Deep;
    // The argument 1 stops the check at its first problem, so one step is enough to learn the
    // result.
    const char* look = deep ? "PRAGMA quick_check(1)" : "PRAGMA schema_version";
    int rc = sqlite3_prepare_v2(db, look, -1, &stmt, nullptr);
    // A failed prepare keeps its code in rc and is told by the same branch as a failed step.
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // Starts as Sound with no problem. The branches below overwrite it only when they find
    // something, so a look that ends without a row stays sound.
    TDatabaseLook found;
    if (rc == SQLITE_ROW) {
        // The header look's row is the version itself; the deep check's is "ok"
        // or the first damage it found.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const QString result = QString::fromUtf8(text ? text : "");
        if (deep && result != u"ok")
            found = {DatabaseVerdict::Damaged,
                     QStringLiteral("is damaged (%1)").arg(result.left(200))};
    } else if (rc != SQLITE_DONE) {
        // Taken before the statement is finalized, because the text belongs to the handle and
        // later calls on it can replace it.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        // The low byte is the primary code. An extended code such as SQLITE_BUSY_RECOVERY (261)
        // becomes 5, SQLITE_BUSY, and so finds its case.
        switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_NOTADB:
            found = {DatabaseVerdict::Damaged, QStringLiteral("is not a database")};
            break;
        case SQLITE_CORRUPT:
            found = {DatabaseVerdict::Damaged, QStringLiteral("is damaged (%1)").arg(reason)};
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            found = {DatabaseVerdict::InUse,
                     QStringLiteral("is in use by another program (%1)").arg(reason)};
            break;
        default:
            found = {DatabaseVerdict::Unreadable,
                     QStringLiteral("cannot be read (%1)").arg(reason)};
        }
    }
    // Must come before the handle is closed: sqlite3_close refuses a handle that still has an open
    // statement.
    sqlite3_finalize(stmt);
    return found;
}

// What keeps the program from reading the file at all; empty also when it does
// not exist.
QString accessProblem(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    // A folder may carry the file's name; it exists, but SQLite could not open it.
    if (!info.isFile())
        return QStringLiteral("is not a file");
    if (!info.isReadable())
        return QStringLiteral("cannot be read (no permission)");
    return {};
}

} // namespace

TDatabaseLook LookAtDatabaseFile(const QString& file, DatabaseCheck depth) {
    // A missing file counts as sound. Without this test the read-only open below would fail and
    // the file would be told as unreadable.
    if (!QFileInfo::exists(file))
        return {};
    if (const QString problem = accessProblem(file); !problem.isEmpty())
        return {DatabaseVerdict::Unreadable, problem};
    sqlite3* db = nullptr;
    // In a folder nobody can write, reading a WAL database needs it opened as
    // immutable (SQLite cannot create its shared-memory file there).
    QByteArray path =
        QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?mode=ro";
    // Added only for such folders, because with immutable SQLite takes no locks and does not look
    // for changes by others.
    if (!QFileInfo(QFileInfo(file).absolutePath()).isWritable())
        path += "&immutable=1";
    // SQLITE_OPEN_URI makes SQLite read the part after "?" as options. The path is percent-encoded
    // for that reason: a "#" in a folder name goes in as %23 and does not cut the path short.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the reason and has to be closed
        // like a good one.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return {DatabaseVerdict::Unreadable, QStringLiteral("cannot be opened (%1)").arg(reason)};
    }
    // A file another program is writing is waited for, as a connection waits.
    sqlite3_busy_timeout(db, DatabaseBusyWaitMs());
    const TDatabaseLook look = lookAt(db, depth);
    sqlite3_close(db);
    return look;
}

// Drops the verdict, so a caller that must tell damage from a file in use needs
// LookAtDatabaseFile.
QString DatabaseFileProblem(const QString& file, DatabaseCheck depth) {
    return LookAtDatabaseFile(file, depth).Problem;
}

TDatabaseLook OpenDatabaseLook(TADOConnection& db) {
    // Asked before Handle(), so that a file without read permission comes back as a verdict. The
    // handle stays the connection's and is not closed here.
    if (const QString problem = accessProblem(db.FileName()); !problem.isEmpty())
        return {DatabaseVerdict::Unreadable, problem};
    return lookAt(db.Handle(), DatabaseCheck::Header);
}

QString DatabaseLookMessage(const QString& file, const TDatabaseLook& look) {
    const QString shown = QDir::toNativeSeparators(file);
    switch (look.Verdict) {
    case DatabaseVerdict::Sound:
        return {};
    case DatabaseVerdict::Damaged:
        return DamagedDatabaseMessage(file, look.Problem);
    case DatabaseVerdict::InUse:
        // Both values go in with one arg call, so a "%2" inside a file name is not taken for a
        // place to fill.
        return QStringLiteral("The database %1 %2, so the program could not read it. Nothing in "
                              "it was changed: close the other program and try again.")
            .arg(shown, look.Problem);
    case DatabaseVerdict::Unreadable:
        return QStringLiteral("The database %1 %2. Nothing in it was changed: let the program "
                              "read it, or move what stands in its place away, and try again.")
            .arg(shown, look.Problem);
    }
    return {};
}

QString DatabaseFileMessage(const QString& file, DatabaseCheck depth) {
    return DatabaseLookMessage(file, LookAtDatabaseFile(file, depth));
}

// Builds the look by hand and does not open the file; it is for a caller that already has SQLite's
// refusal.
QString InUseDatabaseMessage(const QString& file, const QString& reason) {
    return DatabaseLookMessage(
        file,
        {DatabaseVerdict::InUse, QStringLiteral("is in use by another program (%1)").arg(reason)});
}

QString DamagedDatabaseMessage(const QString& file, const QString& problem) {
    QString message = QStringLiteral("The database %1 %2") + DamagedDatabaseMark;
    // Filled in before the backup's text is appended, so the two texts' place markers cannot mix.
    message = message.arg(QDir::toNativeSeparators(file), problem);
    const QString backup = QFileInfo(file).dir().filePath(QStringLiteral("Vantero.bak"));
    // Decides which way out is offered: going back to the backup, or replacing or moving the file.
    if (QFileInfo::exists(backup))
        message += QStringLiteral("\nA backup is kept as %1: close the program and copy it over "
                                  "the damaged file to go back to it.")
                       .arg(QDir::toNativeSeparators(backup));
    else
        message += QStringLiteral("\nThere is no backup (Vantero.bak) beside it: replace the file "
                                  "with a sound copy, or move it away to start with an empty "
                                  "database.");
    return message;
}

QString ReadOnlyDataReason(const QString& folder, const QStringList& files) {
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    // The folder comes first because it affects each database in it. A folder that does not exist
    // is not reported.
    if (info.isDir() && !info.isWritable())
        return QStringLiteral("The program folder %1 cannot be written, so the databases are "
                              "open for reading only: changes cannot be saved.")
            .arg(shown);
    for (const QString& name : files) {
        const QFileInfo file(QDir(folder).filePath(name));
        // A file that does not exist yet is passed over; the first one that cannot be written
        // gives the sentence.
        if (file.exists() && !file.isWritable())
            return QStringLiteral("The database %1 cannot be written, so the databases are open "
                                  "for reading only: changes cannot be saved.")
                .arg(QDir::toNativeSeparators(file.filePath()));
    }
    return {};
}

QString DatabaseFileStamp(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    // The time is written in UTC, so a change of time zone or summer time does not make an
    // unchanged file look changed.
    return QStringLiteral("%1 %2")
        .arg(info.size())
        .arg(info.lastModified().toUTC().toString(Qt::ISODateWithMs));
}

QString CommittedFileStamp(TADOConnection& db) {
    // Must run before the stamp is taken, since writing the log back changes the file's size and
    // time.
    db.ExecuteNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return DatabaseFileStamp(db.FileName());
}

namespace {
// Shared by the writer and the reader below. Changing it makes stamps already kept read as version
// 0, with the mark inside the stamp.
const QLatin1StringView schemaMark("|schema ");
} // namespace

QString CheckedStampText(const QString& stamp, int schemaVersion) {
    if (schemaVersion <= 0)
        return stamp;
    return stamp + schemaMark + QString::number(schemaVersion);
}

TCheckedStamp ParseCheckedStamp(const QString& text) {
    // Searches from the end, where CheckedStampText puts the mark.
    const qsizetype mark = text.lastIndexOf(schemaMark);
    if (mark < 0)
        return {text, 0};
    bool ok = false;
    const int version = text.mid(mark + schemaMark.size()).toInt(&ok);
    // A mark without a positive number after it is not taken as one: the whole text is then the
    // stamp.
    if (!ok || version <= 0)
        return {text, 0};
    return {text.left(mark), version};
}

bool DatabaseLogHoldsChanges(const QString& file) {
    // SQLite keeps the log beside the file a link leads to.
    const QString target = QFileInfo(file).canonicalFilePath();
    // The canonical path is empty when the file does not exist, which gives false. A missing log
    // has size 0, and so does one cut short by a truncating checkpoint.
    return !target.isEmpty() && QFileInfo(target + QStringLiteral("-wal")).size() > 0;
}
