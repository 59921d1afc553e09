/*
 * Decides where exported workbooks go, names their files, writes them and asks the desktop to open
 * them. Constructing an ExcelApplication proves the folder writable before an export fills any
 * workbook, and Show later writes those that have no FileName yet. The folder, the program check
 * and the shown hook are process-wide statics behind the setters, read at the moment of use.
 */
#include "platform/excel/excel.h"

#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/xlsx_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <optional>

namespace {

const char* const workbookMimeType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

bool noOpen() {
    return qEnvironmentVariable("VANTERO_NO_OPEN") == QStringLiteral("1");
}

// Asks the desktop which program opens workbooks; none, or no xdg-mime, is no program.
bool desktopHasSpreadsheetProgram() {
    if (noOpen())
        return true; // nothing will be opened, so nothing needs to be there
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QString::fromLatin1(workbookMimeType)});
    // A hanging query is killed and waited for briefly, so the caller is held for about eleven
    // seconds at worst.
    if (!query.waitForStarted(5000) || !query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // A clean exit with nothing printed means no program is registered, so the output counts as
    // well as the exit code.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

std::function<bool()>& programCheck() {
    static std::function<bool()> check;
    return check;
}

std::function<void(const ExcelWorkbook&)>& shownHook() {
    static std::function<void(const ExcelWorkbook&)> hook;
    return hook;
}

QString& folderSetting() {
    static QString folder;
    return folder;
}

} // namespace

void SetWorkbookFolder(const QString& folder) {
    folderSetting() = folder;
}

QString WorkbookFolder() {
    if (!folderSetting().isEmpty())
        return folderSetting();
    // The folder is worked out anew on each call and is not created here; the constructor and Show
    // do that.
    return QDir(DatabaseFolder().isEmpty() ? QDir::currentPath() : DatabaseFolder())
        .filePath(QStringLiteral("Export"));
}

void SetSpreadsheetProgramCheck(std::function<bool()> check) {
    programCheck() = std::move(check);
}

void SetWorkbookShownHook(std::function<void(const ExcelWorkbook&)> hook) {
    shownHook() = std::move(hook);
}

// "Sales/May" becomes "Sales_May 2030-01-31 14.05.09.xlsx", and a second one in the same second
// ends in " (2).xlsx". The name is looked up but not reserved, so a file must be written before
// the next name is asked for.
QString UniqueWorkbookPath(const QString& folder, const QString& sheetName) {
    QString base;
    for (QChar c : sheetName)
        base += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? u'_' : c;
    base = base.trimmed();
    // A leading dot would make the file hidden on Unix.
    if (base.isEmpty() || base.startsWith(u'.'))
        base.prepend(QStringLiteral("Workbook "));
    base += u' ' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).xlsx").arg(n));
    return path;
}

ExcelApplication::ExcelApplication() {
    const QString folder = WorkbookFolder();
    if (!QDir().mkpath(folder))
        throw EExcelCannotWrite(QStringLiteral("%1 cannot be made").arg(folder));
    // mkpath also succeeds on an existing folder that is read-only, so a file is really created;
    // QTemporaryFile removes it again.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".probe-XXXXXX")));
    if (!probe.open())
        throw EExcelCannotWrite(QStringLiteral("%1: %2").arg(folder, probe.errorString()));
}

ExcelWorksheet& ExcelApplication::ActiveSheet() {
    if (m_workbooks.Count() == 0)
        throw EExcelError(QStringLiteral("No workbook is open"));
    return m_workbooks.Item(m_workbooks.Count()).ActiveSheet();
}

ExcelApplication::Shown ExcelApplication::Show() {
    const QString folder = WorkbookFolder();
    if (!QDir().mkpath(folder))
        throw EExcelCannotWrite(QStringLiteral("%1 cannot be made").arg(folder));
    // The desktop is asked once, and only when there is something to open.
    std::optional<bool> program;
    Shown shown = Visible ? Shown::Opened : Shown::Written;
    for (int i = 1; i <= m_workbooks.Count(); ++i) {
        ExcelWorkbook& book = m_workbooks.Item(i);
        if (!book.FileName.isEmpty())
            continue;
        const QString path = UniqueWorkbookPath(folder, book.Title());
        WriteXlsxFile(book, path);
        // Set only after the write, so a workbook whose write throws stays pending for the next
        // Show, and before the hook, which can then read the path.
        book.FileName = path;
        if (shownHook())
            shownHook()(book);
        if (!Visible)
            continue;
        if (!program)
            program = programCheck() ? programCheck()() : desktopHasSpreadsheetProgram();
        // Without a program the loop still goes on, so the remaining workbooks are written too.
        if (!*program || !OpenLocalFile(path))
            shown = Shown::NoProgram;
    }
    return shown;
}
