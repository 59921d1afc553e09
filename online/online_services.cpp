/*
 * Gives the online windows their shared services and falls back to defaults where the main window
 * has set no function.
 */
#include "online/online_services.h"

#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/net/http_client.h"

#include <QDir>

OnlineServices& onlineServices() {
    static OnlineServices services;
    return services;
}

QString OnlineServices::Connection() const {
    return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
}

QString OnlineServices::Folder() const {
    if (ProgramDir)
        return ProgramDir();
    return QDir(DatabaseFolder()).absolutePath() + u'/';
}

// Call it before the client's request; the proxy function runs last, on a client that already has
// its time-outs.
void OnlineServices::Prepare(HttpClient& client) const {
    client.setConnectTimeout(ConnectTimeoutMs);
    client.setTimeout(RequestTimeoutMs);
    if (ApplyProxy)
        ApplyProxy(client);
}

void OnlineServices::Open(const QString& url) const {
    if (OpenURL)
        OpenURL(url, false);
    else
        OpenWebAddress(url);
}
