#pragma once
// Compaction of the tennis database: SQLite writes a compacted copy
// ("Vantero2.mdb") beside the database, the copy is checked, the database becomes
// "Vantero.bak" (replacing an older one) and the copy takes its name. Every step
// is checked; when one fails the database stays where it was, unchanged, and the
// caller gets a message to show.

#include <QString>

class TADOConnection;

inline constexpr const char* CompactedCopyFileName = "Vantero2.mdb";
inline constexpr const char* CompactionBackupFileName = "Vantero.bak";

struct TCompactionResult {
    bool Ok = false;
    QString Message; // what went wrong, for the user; empty on success
    // On success: the database file's size before and after, and the backup's
    // file name (in the database's folder).
    qint64 SizeBefore = 0;
    qint64 SizeAfter = 0;
    QString BackupName;
};

// What a successful compaction tells the user: the sizes before and after and
// where the previous file was kept.
QString CompactionReport(const TCompactionResult& result);

// Compacts the database file of mainConnection (the copy and the backup are made
// in its folder). Closes mainConnection and every other connection of the
// program on the file first (those of windows kept hidden among them), since
// the file is replaced under them, and opens them again afterwards, whether the
// compaction worked or not. Another program that has the file open keeps the
// database in use, and then nothing is replaced.
TCompactionResult CompactTennisDatabase(TADOConnection& mainConnection);
