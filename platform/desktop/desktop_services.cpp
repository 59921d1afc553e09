#include "platform/desktop/desktop_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
// How long the desktop's opener is given to say that nothing opens the
// address; one still running then is running the program it found.
constexpr int kOpenerVerdictMs = 2000;

// Opens the address through the desktop's opener (xdg-open) and waits a
// moment for its verdict, with the windows still painting: the opener fails
// when no program is set for the address, where merely starting it would
// count as success. Without the opener Qt's own means are used.
bool openThroughOpener(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // The process lives on while the opener runs the program in the
    // foreground, and goes when it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QEventLoop verdict;
    QObject::connect(process, &QProcess::finished, &verdict, &QEventLoop::quit);
    QTimer::singleShot(kOpenerVerdictMs, &verdict, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        verdict.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

bool defaultOpen(const QUrl& url) {
    if (qEnvironmentVariable("VANTERO_NO_OPEN") == QStringLiteral("1"))
        return true;
    return openThroughOpener(url);
}

// A parameter name as a mail program reads it, however often it was encoded:
// decoded until the text stops changing (a round that changes it uses up at
// least one "%" escape and adds no byte, so this ends).
QString decodedName(QString name) {
    for (;;) {
        const QString decoded = QUrl::fromPercentEncoding(name.toUtf8());
        if (decoded == name)
            break;
        name = decoded;
    }
    return name.replace(u'+', u' ').trimmed().toLower();
}

// True when a mail parameter ("attach=…", "Attachment=…", "%61ttach=…", or one
// of them after a ";") would have the mail program attach a file.
bool attachesFile(const QString& parameter) {
    for (const QString& part : parameter.split(u';')) {
        const QString name = decodedName(part.left(part.indexOf(u'=')));
        if (name.startsWith(QLatin1String("attach")))
            return true;
    }
    return false;
}

// The mail address without any parameter that attaches a file; a "?" hidden
// in the encoded recipients starts parameters as well.
QUrl withoutAttachments(const QUrl& url) {
    QString recipients = url.path(QUrl::FullyDecoded);
    QStringList parameters;
    const qsizetype hidden = recipients.indexOf(u'?');
    if (hidden >= 0) {
        parameters = recipients.mid(hidden + 1).split(u'&');
        recipients.truncate(hidden);
    }
    if (url.hasQuery())
        parameters += url.query(QUrl::FullyEncoded).split(u'&');
    QStringList kept;
    for (const QString& parameter : parameters)
        if (!parameter.isEmpty() && !attachesFile(parameter))
            kept << parameter;
    QUrl safe;
    safe.setScheme(QStringLiteral("mailto"));
    safe.setPath(recipients, QUrl::DecodedMode);
    if (!kept.isEmpty())
        safe.setQuery(kept.join(u'&'), QUrl::TolerantMode);
    return safe;
}

DesktopOpener& opener() {
    static DesktopOpener current = defaultOpen;
    return current;
}

std::function<bool()>& trayProbe() {
    static std::function<bool()> current;
    return current;
}
} // namespace

void SetDesktopOpener(DesktopOpener replacement) {
    opener() = replacement ? std::move(replacement) : DesktopOpener(defaultOpen);
}

bool IsOpenableWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
           scheme == QStringLiteral("mailto");
}

bool IsOpenableWebAddress(const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && IsOpenableWebScheme(url) &&
           (!url.host().isEmpty() ||
            url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0);
}

bool OpenWebAddress(const QString& address) {
    if (!IsOpenableWebAddress(address))
        return false;
    const QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) != 0)
        return opener()(url);
    // Addresses come from links, notes and downloaded files; none of them may
    // have the mail program attach a local file.
    return opener()(withoutAttachments(url));
}

bool OpenLocalFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return opener()(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool SystemTrayAvailable() {
    return trayProbe() ? trayProbe()() : QSystemTrayIcon::isSystemTrayAvailable();
}

void SetSystemTrayProbe(std::function<bool()> probe) {
    trayProbe() = std::move(probe);
}
