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
    return QStringLiteral("up%1.vdb").arg(version, 6, 10, QLatin1Char('0'));
}

int UpdateFileCount(const UpdateAnswer& answer, const QString& dbVersion) {
    return StrToInt(answer.newestVersion()) - StrToInt(dbVersion);
}

DbVersionInfo ReadDbVersion(TADOConnection& db) {
    TADODataSet version;
    version.Connection = &db;
    version.SetCommandText(QStringLiteral("select * from version"));
    version.Open();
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
    return ParseUpdateAnswer(ScriptText(m_http.get(UpdateRequestUrl(request))));
}

void UpdateCheck::ApplyFile(const QString& filesUrl, int localVersion, int index) {
    const QString name = UpdateFileName(localVersion + index + 1);
    if (FileStarted)
        FileStarted(index, name);
    // The file is fetched before its transaction begins, so the database is not
    // held locked while the network is slow.
    QString text;
    try {
        text = ScriptText(m_http.get(filesUrl + name));
    } catch (const EHttpError& e) {
        throw EUpdateScriptError(name, -1, QString(), e.Message);
    }
    if (FileLoaded)
        FileLoaded(name, text);
    const QStringList lines = ScriptLines(text);
    // Every script carries its own version change: an empty one is a broken file.
    if (lines.isEmpty())
        throw EUpdateScriptError(name, -1, QString(), QStringLiteral("The file is empty"));
    ExecUpdateScript(m_db, name, lines);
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
    try {
        result.answer = Request(request);
    } catch (const EHttpError& e) {
        result.outcome = Outcome::RequestFailed;
        result.message = e.Message;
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
    result.fileCount = UpdateFileCount(result.answer, request.dbVersion);
    if (result.fileCount < 1) {
        result.outcome = Outcome::DatabaseCurrent;
        return result;
    }
    const int localVersion = StrToInt(request.dbVersion);
    try {
        for (int i = 0; i < result.fileCount; ++i) {
            ApplyFile(result.answer.filesUrl(), localVersion, i);
            ++result.filesApplied;
        }
    } catch (const EUpdateScriptError& e) {
        result.outcome = Outcome::FileFailed;
        result.error = e;
        result.message = QString::fromUtf8(e.what());
        result.version = ReadDbVersion(m_db);
        return result;
    }
    result.version = Refresh();
    result.outcome = Outcome::Completed;
    return result;
}
