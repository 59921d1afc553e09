#pragma once
// The update check: ask the update server for the newest database version,
// fetch the scripts "up%06d.vdb" that lead from the local version to it, apply
// each in a transaction of its own, then refresh the players' ranking fields.
// The update window drives the steps one timer tick at a time; Run() chains
// them for callers without a window (and for the tests).

#include "data/update_script.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class HttpClient;
class TADOConnection;

// Status words of answer line 0, compared exactly (case included).
inline constexpr QLatin1StringView UpdateNoUpdateWord("noupdate");
inline constexpr QLatin1StringView UpdateMailedWord("mailed");
// The go-ahead: updates follow, described by lines 1, 2, 3, 6 and 7.
inline constexpr QLatin1StringView UpdateGoAheadWord("update");

// Request headers of the update requests.
inline constexpr QLatin1StringView UpdateAcceptHeader("text/html, */*");
inline constexpr QLatin1StringView UpdateUserAgent("Mozilla/3.0 (compatible; Indy Library)");

// What the request tells the server.
struct UpdateRequest {
    QString baseUrl;        // the update address from the settings
    QString dbVersion;      // text of version.ver
    QString dbDate;         // text of version.dat
    QString programVersion; // the program's own version
    bool byMail = false;    // ask for the update by mail instead of downloading it
};

// The request address: base "?p1=" version "&p2=" date "&p4=" program version
// "&p5=" "mail" or "www". The values are appended as they are.
QString UpdateRequestUrl(const UpdateRequest& request);

enum class UpdateStatus { NoUpdate, Mailed, GoAhead, Unrecognised };

// The server's answer, a text of lines numbered from 0.
struct UpdateAnswer {
    QStringList lines;

    UpdateStatus status() const;
    QString line(int index) const; // empty when the answer is shorter
    QString newestVersion() const { return line(1); }
    QString filesUrl() const { return line(2); }       // ends with "/"
    QString programVersion() const { return line(3); } // newest program version
    QString lastText() const { return line(6); }       // shown after "Last: "
    QString counterText() const { return line(7); }
};
UpdateAnswer ParseUpdateAnswer(const QString& text);

// "up%06d.vdb": the script that brings the database to this version.
QString UpdateFileName(int version);

// A check takes at most this many files; a newest version further ahead is
// taken for a broken answer.
inline constexpr int UpdateMaxFileCount = 1000;

// An answer whose newest version cannot be right: not a number, older than the
// database's, or too far ahead. The message says which, in words.
class EUpdateAnswerError : public std::runtime_error {
public:
    explicit EUpdateAnswerError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Number of files between the local version and the newest one (0 when they are
// equal); throws EConvertError when the local version is not a whole number, and
// EUpdateAnswerError when the newest version is implausible (see above).
int UpdateFileCount(const UpdateAnswer& answer, const QString& dbVersion);

// The database's version and data date as text (the one row of version).
struct DbVersionInfo {
    QString ver;
    QString dat;
};
DbVersionInfo ReadDbVersion(TADOConnection& db);

// After a script of this version was applied the database's version must be
// that number; throws EUpdateScriptError naming the file otherwise.
void CheckVersionAfterFile(TADOConnection& db, const QString& fileName, int version);

class UpdateCheck {
public:
    // The client gets the update request headers; its proxy and time-outs are
    // the caller's.
    UpdateCheck(TADOConnection& db, HttpClient& http);

    // Total time-outs by the kind of request, in milliseconds: the short status
    // answer gets seconds, a script file minutes. Each request sets its own on
    // the client, so a stalled status answer never holds the window for a
    // file's time.
    int AnswerTimeoutMs = 30 * 1000;
    int FileTimeoutMs = 5 * 60 * 1000;

    // Step 0: GET of the request address. Throws EHttpError on failure, and
    // EUpdateScriptError naming the address for an answer whose text mixes
    // encodings.
    UpdateAnswer Request(const UpdateRequest& request);

    // Step 3 for one file: downloads the script of version localVersion + index +
    // 1 from the files address and applies it in its own transaction. A failed
    // download or line throws EUpdateScriptError (line index -1 for the download,
    // the file's own transaction rolled back; files applied before stay), and so
    // does a file after which the database's version is not the file's number.
    void ApplyFile(const QString& filesUrl, int localVersion, int index);

    // Step 4: the ranking refresh of both tours and the version reread.
    DbVersionInfo Refresh();

    // Called when a file is about to be fetched, and when it has arrived, with
    // its text as the log shows it (ScriptLogText), before its lines are applied.
    std::function<void(int index, const QString& fileName)> FileStarted;
    std::function<void(const QString& fileName, const QString& logText)> FileLoaded;

    // The whole check without a window.
    enum class Outcome {
        VersionZero,     // the local version is "0": no request is made
        RequestFailed,   // the request itself failed (Message holds why)
        DatabaseCurrent, // "noupdate", or the go-ahead with nothing newer
        Mailed,          // the server handled a request by mail
        BadAnswer,       // an unreadable answer, line 0 no status word, or an implausible
                         // newest version
        FileFailed,      // a file failed (Error holds file, line and reason)
        Completed        // every file applied and the ranking fields refreshed
    };
    struct Result {
        Outcome outcome = Outcome::RequestFailed;
        UpdateAnswer answer;
        int fileCount = 0;
        int filesApplied = 0;
        QString message;
        EUpdateScriptError error{QString(), -1, QString(), QString()};
        DbVersionInfo version; // reread after files were applied or failed
    };
    Result Run(const UpdateRequest& request);

private:
    TADOConnection& m_db;
    HttpClient& m_http;
};
