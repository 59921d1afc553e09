/*
 * Brings a local database up to the server's newest version by downloading numbered scripts and
 * applying them in order. UpdateCheck::Run chains the steps: the status word of the answer decides
 * whether to go on, UpdateFileCount turns the answer into a number of files, ApplyFile handles one
 * version after another, and Refresh finishes. File numbers are counted from the version held
 * before the first file, so CheckVersionAfterFile compares the database's own version row with
 * that count before a file is committed. The database and the HTTP client are borrowed from the
 * caller and must outlive the UpdateCheck.
 */
#include "data/update_check.h"

#include "data/rank_refresh.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"
#include "platform/net/http_client.h"

QString UpdateRequestUrl(const UpdateRequest& request) {
    return request.baseUrl + QStringLiteral("?p1=") + request.dbVersion + QStringLiteral("&p2=") +
           request.dbDate + QStringLiteral("&p4=") + request.programVersion +
           QStringLiteral("&p5=") +
           (request.byMail ? QStringLiteral("mail") : QStringLiteral("www"));
}

UpdateStatus UpdateAnswer::status() const {
    // An empty answer gives an empty word here and so ends as Unrecognised, as does a status word
    // in another case, such as "Update".
    const QString word = line(0);
    if (word == UpdateNoUpdateWord)
        return UpdateStatus::NoUpdate;
    if (word == UpdateMailedWord)
        return UpdateStatus::Mailed;
    if (word == UpdateGoAheadWord)
        return UpdateStatus::GoAhead;
    return UpdateStatus::Unrecognised;
}

QString UpdateAnswer::line(int index) const {
    return index >= 0 && index < lines.size() ? lines[index] : QString();
}

UpdateAnswer ParseUpdateAnswer(const QString& text) {
    return {ScriptLines(text)};
}

QString UpdateFileName(int version) {
    // Zero-padded to six digits: 42 gives "up000042.vdb". A longer number is not cut, so 1234567
    // gives "up1234567.vdb".
    return QStringLiteral("up%1.vdb").arg(version, 6, 10, QLatin1Char('0'));
}

int UpdateFileCount(const UpdateAnswer& answer, const QString& dbVersion) {
    const qint64 local = StrToInt(dbVersion);
    bool isNumber = false;
    const QString newestText = answer.newestVersion().trimmed();
    // An empty text or a number too large for 64 bits also leaves isNumber false and is reported
    // as no version number.
    const qint64 newest = newestText.toLongLong(&isNumber);
    if (!isNumber)
        throw EUpdateAnswerError(
            QStringLiteral("The update server named the newest version \"%1\", which is not a "
                           "version number.")
                .arg(QuotedLine(answer.newestVersion())));
    if (newest < local)
        throw EUpdateAnswerError(
            QStringLiteral("The update server named version %1 as the newest, which is older "
                           "than the database's version %2.")
                .arg(newest)
                .arg(local));
    // 64-bit arithmetic: no pair of versions overflows.
    if (newest - local > UpdateMaxFileCount)
        throw EUpdateAnswerError(
            QStringLiteral("The update server named version %1 as the newest, %2 files ahead of "
                           "the database's version %3; a check takes at most %4 files.")
                .arg(newest)
                .arg(newest - local)
                .arg(local)
                .arg(UpdateMaxFileCount));
    // The checks above leave a difference from 0 to UpdateMaxFileCount, so the narrowing loses
    // nothing. Local 41 and newest 44 give 3 files: 42, 43 and 44.
    return int(newest - local);
}

DbVersionInfo ReadDbVersion(TADOConnection& db) {
    TADODataSet version;
    version.Connection = &db;
    version.SetCommandText(QStringLiteral("select * from version"));
    version.Open();
    // An empty table is an error rather than version "0", because Run gives the text "0" a meaning
    // of its own.
    if (version.Eof())
        throw EDatabaseError(QStringLiteral("The table version has no row"));
    return {version.FieldByName(QStringLiteral("ver"))->AsString(),
            version.FieldByName(QStringLiteral("dat"))->AsString()};
}

UpdateCheck::UpdateCheck(TADOConnection& db, HttpClient& http) : m_db(db), m_http(http) {
    m_http.setAccept(UpdateAcceptHeader);
    m_http.setUserAgent(UpdateUserAgent);
}

UpdateAnswer UpdateCheck::Request(const UpdateRequest& request) {
    // The client is shared with ApplyFile, which leaves its own limit and time-out on it, so both
    // are set again here.
    m_http.setBodyLimit(HttpAnswerLimit);
    m_http.setTimeout(AnswerTimeoutMs);
    // The answer is named by its address, as a file is by its name.
    const QString address = UpdateRequestUrl(request);
    return ParseUpdateAnswer(ScriptText(m_http.get(address), address));
}

void UpdateCheck::ApplyFile(const QString& filesUrl, int localVersion, int index) {
    // index counts from 0, hence the 1: local version 41 and index 0 fetch the script of version
    // 42.
    const QString name = UpdateFileName(localVersion + index + 1);
    if (FileStarted)
        FileStarted(index, name);
    // The file is fetched before its transaction begins, so the database is not
    // held locked while the network is slow.
    QByteArray bytes;
    m_http.setBodyLimit(ScriptFileLimit);
    m_http.setTimeout(FileTimeoutMs);
    // Download failures are turned into EUpdateScriptError, so callers handle a file that did not
    // arrive and a file that did not apply in one place.
    try {
        bytes = m_http.get(filesUrl + name);
    } catch (const EHttpError& e) {
        if (e.Failure == HttpFailure::TooLarge)
            throw EUpdateScriptError(name, -1, QString(), ScriptTooLargeText());
        throw EUpdateScriptError(name, -1, QString(),
                                 HttpFailureText(e.Failure) + u' ' + e.Message);
    }
    // The bytes are checked before the transaction begins, so a script refused here leaves nothing
    // to roll back.
    const ScriptBytes script = CheckedScriptBytes(std::move(bytes), name);
    if (FileLoaded)
        FileLoaded(name, ScriptLogText(script));
    // FileLoaded has returned by now; a handler that processes window events therefore does not do
    // so inside the open transaction.
    m_db.BeginTrans();
    try {
        ApplyScriptText(m_db, name, script);
        // This has to come before the commit: a script that ran but left the wrong version is then
        // undone as a whole.
        CheckVersionAfterFile(m_db, name, localVersion + index + 1);
        m_db.CommitTrans();
    } catch (...) {
        m_db.RollbackTrans();
        // Rethrown unchanged, so the caller still sees which file and line failed.
        throw;
    }
}

void CheckVersionAfterFile(TADOConnection& db, const QString& fileName, int version) {
    const QString found = ReadDbVersion(db).ver;
    // The comparison is by text after trimming: " 42 " passes for 42, but "042" does not.
    if (found.trimmed() != QString::number(version))
        throw EUpdateScriptError(fileName, -1, QString(),
                                 QStringLiteral("The file left the database's version at %1 "
                                                "instead of %2")
                                     .arg(QuotedLine(found))
                                     .arg(version));
}

DbVersionInfo UpdateCheck::Refresh() {
    RefreshRanks(m_db, QStringLiteral("atp"));
    RefreshRanks(m_db, QStringLiteral("wta"));
    m_db.UpdateStatistics();
    return ReadDbVersion(m_db);
}

UpdateCheck::Result UpdateCheck::Run(const UpdateRequest& request) {
    Result result;
    if (request.dbVersion == u"0") {
        result.outcome = Outcome::VersionZero;
        return result;
    }
    // Exceptions other than those caught in this method, such as the EConvertError for a local
    // version that is no whole number, pass on to the caller.
    try {
        result.answer = Request(request);
    } catch (const EHttpError& e) {
        result.outcome = Outcome::RequestFailed;
        result.message = e.Message;
        return result;
    } catch (const EUpdateScriptError& e) {
        result.outcome = Outcome::BadAnswer;
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    switch (result.answer.status()) {
    case UpdateStatus::NoUpdate:
        result.outcome = Outcome::DatabaseCurrent;
        return result;
    case UpdateStatus::Mailed:
        result.outcome = Outcome::Mailed;
        return result;
    case UpdateStatus::Unrecognised:
        result.outcome = Outcome::BadAnswer;
        result.message = result.answer.line(0);
        return result;
    case UpdateStatus::GoAhead:
        break;
    }
    try {
        result.fileCount = UpdateFileCount(result.answer, request.dbVersion);
    } catch (const EUpdateAnswerError& e) {
        result.outcome = Outcome::BadAnswer;
        result.message = e.Message;
        return result;
    }
    // UpdateFileCount throws for an older newest version, so this can only be 0: the server's
    // version equals the local one.
    if (result.fileCount < 1) {
        result.outcome = Outcome::DatabaseCurrent;
        return result;
    }
    const int localVersion = StrToInt(request.dbVersion);
    try {
        for (int i = 0; i < result.fileCount; ++i) {
            ApplyFile(result.answer.filesUrl(), localVersion, i);
            // Counted after ApplyFile returns, so a file that was rolled back is not included.
            ++result.filesApplied;
        }
    } catch (const EUpdateScriptError& e) {
        result.outcome = Outcome::FileFailed;
        result.error = e;
        result.message = QString::fromUtf8(e.what());
        // Files before the failed one stay committed, so the version may have moved on from the
        // one in the request. With local version 41 and a failure in the third file it is 43.
        result.version = ReadDbVersion(m_db);
        return result;
    }
    result.version = Refresh();
    result.outcome = Outcome::Completed;
    return result;
}
