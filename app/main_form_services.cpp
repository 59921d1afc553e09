// Small services of the main window that windows of every kind call: opening
// web addresses, the proxy of HTTP requests, the wait window and the program folder.

#include "app/main_form.h"

#include "app/help_pages.h"
#include "core/wait_form.h"
#include "data/rank_refresh.h"
#include "platform/desktop/desktop_services.h"
#include "platform/format/number_format.h"
#include "platform/net/http_client.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>

QString RewriteUrl(const QString& url, bool rewrite, const QStringList& from,
                   const QStringList& to) {
    QString result = url;
    result.replace(u' ', QStringLiteral("%20"));
    if (rewrite)
        for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
            if (!from[i].isEmpty())
                result.replace(from[i], to[i], Qt::CaseSensitive);
    return result;
}

void ApplyProxyValues(const TProxyValues& values, HttpProxySettings& proxy) {
    if (!values.UseProxy)
        return;
    if (!values.ProxyAddr.isEmpty())
        proxy.host = values.ProxyAddr;
    if (!values.ProxyPort.isEmpty())
        proxy.port = StrToInt(values.ProxyPort);
    if (!values.ProxyUserID.isEmpty()) {
        proxy.user = values.ProxyUserID;
        proxy.password = values.ProxyPassword;
    }
}

QString ProgramFolder() {
    QString folder = qEnvironmentVariable("VANTERO_HOME");
    if (folder.isEmpty()) {
        QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            dataHome = QDir::homePath() + QStringLiteral("/.local/share");
        folder = dataHome + QStringLiteral("/Vantero");
    }
    QDir().mkpath(folder);
    folder = QDir(folder).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString TMainForm::ConnectionStringFor(const QString& fileName, const QString& password) {
    // Only the data source matters to the database layer; the other properties
    // keep the connection strings in the form every window copies.
    return QStringList{
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0"),
        QStringLiteral("Password="),
        QStringLiteral("User ID=Admin"),
        QStringLiteral("Data Source=") + fileName,
        QStringLiteral("Mode=Share Deny None"),
        QStringLiteral("Extended Properties="),
        QStringLiteral("Jet OLEDB:System database="),
        QStringLiteral("Jet OLEDB:Registry Path="),
        QStringLiteral("Jet OLEDB:Database Password=") + password,
        QStringLiteral("Jet OLEDB:Engine Type=5"),
        QStringLiteral("Jet OLEDB:Database Locking Mode=1"),
        QStringLiteral("Jet OLEDB:Global Partial Bulk Ops=2"),
        QStringLiteral("Jet OLEDB:Global Bulk Transactions=1"),
        QStringLiteral("Jet OLEDB:New Database Password="),
        QStringLiteral("Jet OLEDB:Create System Database=False"),
        QStringLiteral("Jet OLEDB:Encrypt Database=False"),
        QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact=False"),
        QStringLiteral("Jet OLEDB:Compact Without Replica Repair=False"),
        QStringLiteral("Jet OLEDB:SFP=False"),
    }
        .join(u';');
}

void TMainForm::OpenURL(const QString& url, bool rewrite) {
    if (url.isEmpty())
        return;
    // An address of another scheme than http, https or mailto is not opened,
    // and not reported; one that no program of the desktop opens is.
    const QString address = RewriteUrl(url, rewrite, UrlSubstFrom, UrlSubstTo);
    if (!OpenWebAddress(address) && IsOpenableWebAddress(address))
        TellNotOpened(address);
}

void TMainForm::ApplyProxy(HttpProxySettings& proxy) {
    ApplyProxyValues({UseProxy, ProxyAddr, ProxyPort, ProxyUserID, ProxyPassword}, proxy);
}

void TMainForm::ApplyProxy(HttpClient& client) {
    HttpProxySettings proxy = client.proxy();
    ApplyProxy(proxy);
    client.setProxy(proxy);
}

void TMainForm::ShowWait(int height, int width, int top, int left) {
    TWaitForm* wait = EnsureWaitForm();
    wait->Progress->setValue(0);
    wait->Progress->hide();
    wait->move(left + width / 2 - wait->width() / 2, top + height / 2 - wait->height() / 2);
    wait->show();
    QApplication::processEvents();
}

void TMainForm::OpenViewRows() {
    // The statement runs in the background; FillMatchRows shows its rows as
    // they arrive while the window keeps answering.
    ADODataSet1.StartOpen();
}

void TMainForm::SetProgramDir() {
    if (ProgramDir.isEmpty())
        ProgramDir = ProgramFolder();
    QDir::setCurrent(ProgramDir);
    SetDatabaseFolder(ProgramDir);
    InstallHelpPages(ProgramDir);
}

void TMainForm::RefreshRanks(const QString& tourSuffix) {
    ::RefreshRanks(ADOConnection1, tourSuffix);
}
