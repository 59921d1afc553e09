#include "online/live_window.h"

#include "online/online_services.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <exception>
#include <unistd.h>

namespace {

QString& libraryFile() {
    static QString file;
    return file;
}

// The entry of the loaded library, kept for the program's life (Qt WebEngine
// cannot be unloaded once started).
LiveWindowEntryFunction& loadedEntry() {
    static LiveWindowEntryFunction entry = nullptr;
    return entry;
}

void tell(QWidget* opener, const QString& reason) {
    const OnlineServices& s = onlineServices();
    ShowMessageBox(opener, s.Text(698) + QStringLiteral("\n\n") + reason, s.Text(1),
                   QMessageBox::Critical);
}

} // namespace

QString LiveWindowLibrary() {
    if (!libraryFile().isEmpty())
        return libraryFile();
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("libvantero_live_window.so"));
}

void SetLiveWindowLibrary(const QString& file) {
    libraryFile() = file;
    loadedEntry() = nullptr;
}

void PrepareWebEngineSandbox(bool superuser) {
    if (superuser && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void OpenLiveWindow(QWidget* opener) {
    if (!loadedEntry()) {
        PrepareWebEngineSandbox(geteuid() == 0);
        QLibrary library(LiveWindowLibrary());
        const auto entry =
            reinterpret_cast<LiveWindowEntryFunction>(library.resolve(LiveWindowEntry));
        if (!entry) {
            tell(opener, library.errorString());
            return;
        }
        loadedEntry() = entry;
    }
    try {
        loadedEntry()(opener);
    } catch (const std::exception& error) {
        tell(opener, QString::fromUtf8(error.what()));
    }
}
