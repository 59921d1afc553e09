#include "platform/desktop/desktop_services.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSystemTrayIcon>

namespace {
bool defaultOpen(const QUrl& url) {
    if (qEnvironmentVariable("VANTERO_NO_OPEN") == QStringLiteral("1"))
        return true;
    return QDesktopServices::openUrl(url);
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

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || !IsOpenableWebScheme(url))
        return false;
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) != 0 &&
        url.host().isEmpty())
        return false;
    return opener()(url);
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
