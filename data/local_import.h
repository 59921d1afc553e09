#pragma once
// Import of update scripts that the user has placed in a local folder: the
// numbered files "up%06d.vdb" from the local version + 1 up to the newest one,
// all in one transaction, followed by the ranking refresh.

#include "data/update_check.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class TADOConnection;

// The folder's numbered update files by version. Only names of the form
// "up" + six digits + ".vdb" count (letters in either case); other ".vdb" files,
// such as a correction file "update.vdb", are not versions.
QMap<int, QString> LocalUpdateFiles(const QString& folder);

// The bytes of a regular file; anything else (a named pipe, a device, a folder)
// or an unreadable file throws EUpdateScriptError for `name`.
QByteArray ReadRegularFile(const QString& path, const QString& name);

class LocalImport {
public:
    enum class Outcome {
        NoFiles,      // the folder holds no numbered update file
        NothingNewer, // the newest file is not newer than the local version
        Failed,       // a file was missing, unreadable or empty, or a line failed
        Completed     // every file applied and the ranking fields refreshed
    };
    struct Result {
        Outcome outcome = Outcome::NoFiles;
        std::optional<int> newestVersion; // of the newest numbered file
        QString failedFile;               // name of the file that failed
        int failedLine = -1;              // zero-based; -1 for the file itself
        QString reason;
        QString message;       // the whole failure as a person reads it
        DbVersionInfo version; // reread after a completed import
    };

    explicit LocalImport(TADOConnection& db) : m_db(db) {}

    // Called before each file is read, and with the text of each file read as
    // the log shows it (ScriptLogText: the log of the window shows the file being
    // applied).
    std::function<void(const QString& fileName)> FileStarted;
    std::function<void(const QString& fileName, const QString& logText)> FileLoaded;

    // Applies the files from dbVersion + 1 up to the newest in one transaction;
    // on any failure everything is rolled back and nothing else changes. Throws
    // EConvertError when dbVersion is not a whole number.
    Result Run(const QString& folder, const QString& dbVersion);

private:
    TADOConnection& m_db;
};
