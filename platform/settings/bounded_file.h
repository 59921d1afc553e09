#pragma once
// Reads a file the program is given (the settings file, ini and language files,
// update files) only when it is a regular file of bounded size: a named pipe or
// a device in its place is refused without waiting on it, a huge file without
// reading it, and a file that grows while it is read stops at the bound.
// Compiled-in resources (":/..." paths) are read as they are.

#include <QByteArray>
#include <QString>

enum class BoundedRead {
    Read,       // Bytes holds the whole file
    Missing,    // no such file
    NotRegular, // a folder, a pipe, a device or a socket
    TooLarge,   // larger than the bound
    Failed,     // it could not be opened or read; Error says why
};

struct BoundedFile {
    BoundedRead Outcome = BoundedRead::Missing;
    QByteArray Bytes;
    QString Error;
};

BoundedFile ReadBoundedFile(const QString& path, qint64 mostBytes);

// As ReadBoundedFile, but a file larger than the bound gives TooLarge with its
// first mostBytes bytes, for a reader that keeps what fits of it.
BoundedFile ReadBoundedFileStart(const QString& path, qint64 mostBytes);

// Why a file could not be read, as the end of a sentence about it ("is not a
// regular file"); empty for a file that was read or does not exist.
QString BoundedReadProblem(const BoundedFile& file, qint64 mostBytes);
