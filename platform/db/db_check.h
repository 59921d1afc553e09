#pragma once
// A look at a database file before the program relies on it: a file that is not
// a database, or that fails SQLite's quick integrity check, is told in words
// instead of failing every later query. Only SQLite's own verdict (corrupt, or
// not a database) is damage: a file that another program holds (busy, locked)
// or that cannot be read for another reason is told as such, and is never
// moved, replaced or said to need replacing.

#include <QString>
#include <QStringList>

// How far a look goes: Deep runs SQLite's quick integrity check, which reads
// every page (seconds on a full database); Header only opens the file and reads
// its header, which tells a file that is not a database. (The tables'
// definitions are read by the connection that uses them; damage there is told
// by that connection in the same words.)
enum class DatabaseCheck { Deep, Header };

// How long a connection, or a look at a file, waits for another program that
// holds its database before the statement fails as busy. Tests shorten it.
int DatabaseBusyWaitMs();
void SetDatabaseBusyWaitMs(int ms);

// What a look at a database file found.
enum class DatabaseVerdict {
    Sound,      // it can be used, or does not exist yet
    Damaged,    // SQLite finds it corrupt, or no database at all
    InUse,      // another program holds it (busy or locked) past the wait
    Unreadable, // it cannot be read for another reason (no file, no permission, I/O)
};

struct TDatabaseLook {
    DatabaseVerdict Verdict = DatabaseVerdict::Sound;
    // What was found, as the end of a sentence ("is not a database", "is in
    // use by another program (database is locked)"); empty when sound.
    QString Problem;
};

// Looks at the file; a file that another program holds is waited for as long
// as a connection waits (DatabaseBusyWaitMs). The file is opened read-only and
// nothing in it changes.
TDatabaseLook LookAtDatabaseFile(const QString& file, DatabaseCheck depth = DatabaseCheck::Deep);
// What the look found wrong, as the end of a sentence; empty when the file is
// sound or does not exist yet.
QString DatabaseFileProblem(const QString& file, DatabaseCheck depth = DatabaseCheck::Deep);

class TADOConnection;
// The header look through the connection that is to use the file, opening it
// when it is not open yet: the file is opened once instead of twice. Opening
// reads nothing, so a file that is not a database is found here, before any
// statement of the program's. A file that cannot be opened throws, as any
// opening does.
TDatabaseLook OpenDatabaseLook(TADOConnection& db);

// The whole message for a person about what a look found: for damage, the
// file, what is wrong and the backup ("Vantero.bak" beside it) when one
// exists; for a file in use or unreadable, the file, why, and that nothing in
// it was changed. Empty when the file is sound.
QString DatabaseLookMessage(const QString& file, const TDatabaseLook& look);
QString DatabaseFileMessage(const QString& file, DatabaseCheck depth = DatabaseCheck::Deep);

// The message for a file that another program holds, with the reason SQLite
// gave ("database is locked").
QString InUseDatabaseMessage(const QString& file, const QString& reason);

// The same message for a file known to be damaged, with what is wrong as the end
// of a sentence ("is damaged (database disk image is malformed)"). Every such
// message holds DamagedDatabaseMark.
QString DamagedDatabaseMessage(const QString& file, const QString& problem);
inline constexpr QLatin1StringView DamagedDatabaseMark(", so the program cannot use it.");

// The file's size and time of last change as one text; empty when it does not
// exist. A file whose stamp is the one kept after its last deep check has not
// changed since, and the header look is enough.
QString DatabaseFileStamp(const QString& file);

// A stamp kept with the version of the schema the program brought the file to,
// as one text ("<stamp>|schema 3"). A stamp kept without one (by an older
// program, or for a file that got no schema) reads as version 0.
struct TCheckedStamp {
    QString Stamp;
    int SchemaVersion = 0;
};
QString CheckedStampText(const QString& stamp, int schemaVersion);
TCheckedStamp ParseCheckedStamp(const QString& text);

// Whether the database's write-ahead log beside it holds changes that are not in
// the file itself yet (left by a program that ended without closing it, or one
// still writing): the file's stamp does not tell those.
bool DatabaseLogHoldsChanges(const QString& file);

// The stamp of the connection's file once everything committed on it is in the
// file itself: the journal is written back into the file first, so closing the
// connection later does not change the file again. For the program's own
// writes, which it made in transactions and need no whole-file check.
QString CommittedFileStamp(TADOConnection& db);

// Why the databases in `folder` can only be read, as a sentence for a person:
// the folder cannot be written (SQLite keeps its journal files beside each
// database), or one of the named files that exists cannot be written. Empty
// when both can be written.
QString ReadOnlyDataReason(const QString& folder, const QStringList& files);
