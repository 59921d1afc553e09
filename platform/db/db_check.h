#pragma once
// A look at a database file before the program relies on it: a file that is not
// a database, or that fails SQLite's quick integrity check, is told in words
// instead of failing every later query.

#include <QString>
#include <QStringList>

// How far a look goes: Deep runs SQLite's quick integrity check, which reads
// every page (seconds on a full database); Header only opens the file and reads
// its header, which tells a file that is not a database. (The tables'
// definitions are read by the connection that uses them; damage there is told
// by that connection in the same words.)
enum class DatabaseCheck { Deep, Header };

// What is wrong with the file, as the end of a sentence ("is not a database");
// empty when it is sound or does not exist yet. The file is opened read-only and
// nothing in it changes.
QString DatabaseFileProblem(const QString& file, DatabaseCheck depth = DatabaseCheck::Deep);

class TADOConnection;
// The header look through the connection that is to use the file, opening it
// when it is not open yet: the file is opened once instead of twice. Opening
// reads nothing, so a file that is not a database is found here, before any
// statement of the program's. A file that cannot be opened throws, as any
// opening does.
QString OpenDatabaseProblem(TADOConnection& db);

// The whole message for a person: the file, what is wrong, and the backup
// ("Vantero.bak" beside it) when one exists. Empty when the file is sound.
QString DatabaseFileMessage(const QString& file, DatabaseCheck depth = DatabaseCheck::Deep);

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
