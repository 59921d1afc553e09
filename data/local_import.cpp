#include "data/local_import.h"

#include "data/rank_refresh.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QMap<int, QString> LocalUpdateFiles(const QString& folder) {
    static const QRegularExpression numbered(QStringLiteral("^up(\\d{6})\\.vdb$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QMap<int, QString> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable);
    for (const QString& name : names) {
        const auto m = numbered.match(name);
        if (m.hasMatch())
            files.insert(m.captured(1).toInt(), name);
    }
    return files;
}

LocalImport::Result LocalImport::Run(const QString& folder, const QString& dbVersion) {
    Result result;
    const QMap<int, QString> files = LocalUpdateFiles(folder);
    if (files.isEmpty())
        return result;
    const int newest = files.lastKey();
    result.newestVersion = newest;
    const int localVersion = StrToInt(dbVersion);
    if (newest <= localVersion) {
        result.outcome = Outcome::NothingNewer;
        return result;
    }

    // One transaction for the whole import: a gap or a bad line anywhere leaves
    // the database as it was.
    m_db.BeginTrans();
    try {
        for (int version = localVersion + 1; version <= newest; ++version) {
            const QString name = UpdateFileName(version);
            if (FileStarted)
                FileStarted(name);
            QFile file(QDir(folder).filePath(files.value(version, name)));
            if (!file.open(QIODevice::ReadOnly))
                throw EUpdateScriptError(name, -1, QString(),
                                         QStringLiteral("Cannot read the file: ") +
                                             file.errorString());
            const QString text = ScriptText(file.readAll());
            if (FileLoaded)
                FileLoaded(name, text);
            const QStringList lines = ScriptLines(text);
            if (lines.isEmpty())
                throw EUpdateScriptError(name, -1, QString(), QStringLiteral("The file is empty"));
            ApplyScriptLines(m_db, name, lines);
        }
        m_db.CommitTrans();
    } catch (const EUpdateScriptError& e) {
        m_db.RollbackTrans();
        result.outcome = Outcome::Failed;
        result.failedFile = e.FileName;
        result.failedLine = e.LineIndex;
        result.reason = e.Reason;
        return result;
    } catch (...) {
        m_db.RollbackTrans();
        throw;
    }

    RefreshRanks(m_db, QStringLiteral("atp"));
    RefreshRanks(m_db, QStringLiteral("wta"));
    m_db.UpdateStatistics();
    result.version = ReadDbVersion(m_db);
    result.outcome = Outcome::Completed;
    return result;
}
