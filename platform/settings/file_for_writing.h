#pragma once
// Every file the program writes goes through here.
//
// Opens a file the program writes at a name it or the person chose (a
// correction file, the statistics file, a saved picture, a workbook) only when
// it is a regular file or is not there yet: a named pipe in its place would
// hold the window until some other program read from it, and a device or a
// folder would be written to or fail oddly, so they are refused without
// waiting on them and without truncating them.
//
// Writes a file's whole content, or adds to its end, with every step checked:
// each write's result, the flush to the disk and the bytes read back. A full
// disk can take a write in part and report the rest only at the flush, or a
// file replaced on commit can report success over a cut copy; here any failure
// leaves the old file as it was and is reported, never passed over.

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens `file` on `path` in `mode` (WriteOnly or ReadWrite, with Append,
// Truncate, NewOnly, ExistingOnly or Text as asked; WriteOnly alone empties
// the file, as QFile does), making the file when it is missing (unless
// ExistingOnly). Returns an empty text when `file` is open; otherwise why it
// is not, as the end of a sentence about the file ("is not a regular file").
QString OpenRegularFileForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode);

// Whose file a write goes to, which decides what happens to a link or to
// something other than a regular file in its place.
enum class WritePlace {
    // A file the person named (a workbook, a picture, a report): a link is
    // followed to the file it names; a pipe, a device or a folder there is
    // refused and left as it is.
    PersonsFile,
    // A file in the program's own folders (the settings, the picture cache,
    // the program folder's files): a link, a pipe or a device in its place is
    // replaced by the new file, never written through; a folder is refused.
    OwnFile,
};

// Makes `bytes` the whole content of `path` (its folder must exist): they are
// written to a new file beside it, flushed to the disk and read back, and that
// file then takes the old one's place in one step, with the old one's
// permissions. Returns an empty text when the file holds `bytes`; otherwise why
// not, as the end of a sentence about the file ("cannot be written (No space
// left on device)"), and the old file is whole and unchanged.
QString WriteWholeFile(const QString& path, const QByteArray& bytes, WritePlace place);

// Removes the new files that writers of `path` left beside it when they were
// killed before putting them in its place. Only for a file whose writers hold
// a lock while they write (the settings), called under that lock, so that no
// file removed here is still being written.
void RemoveLeftoverNewFiles(const QString& path);

// Adds `bytes` at the end of `path`, making it when it is missing, and flushes
// them to the disk. Returns an empty text when they were added; otherwise why
// not, and the file is cut back to what it held before.
QString AppendToFile(const QString& path, const QByteArray& bytes, WritePlace place);

// For tests: every write through WriteWholeFile and AppendToFile fails as on a
// full disk once `bytes` bytes of that file were written (0: the first write
// fails); a negative count writes normally again.
void FailFileWritesAfterForTesting(qint64 bytes);
