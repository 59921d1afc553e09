#pragma once
// Opens a file the program writes at a name it or the person chose (a
// correction file, the statistics file, a saved picture, a workbook) only when
// it is a regular file or is not there yet: a named pipe in its place would
// hold the window until some other program read from it, and a device or a
// folder would be written to or fail oddly, so they are refused without
// waiting on them and without truncating them.

#include <QFile>
#include <QString>

// Opens `file` on `path` in `mode` (WriteOnly or ReadWrite, with Append,
// Truncate, NewOnly, ExistingOnly or Text as asked; WriteOnly alone empties
// the file, as QFile does), making the file when it is missing (unless
// ExistingOnly). Returns an empty text when `file` is open; otherwise why it
// is not, as the end of a sentence about the file ("is not a regular file").
QString OpenRegularFileForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode);
