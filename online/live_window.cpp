/*
 * Opens the live window through a function looked up in a shared library at run time.
 * OpenLiveWindow finds the entry once, keeps it in a static and calls it on each opening; a failed
 * lookup and an exception from the window both end in the same message box.
 */
#include "online/live_window.h"

#include "online/online_services.h"
#include "platform/desktop/program_library.h"
#include "platform/ui/message_box.h"

#include <exception>
#include <unistd.h>

namespace {

TProgramLibrary& windowLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_live_window.so"));
    return library;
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
    return windowLibrary().File();
}

// The kept entry belongs to the previous file, so it is dropped and the next opening looks it up
// again.
void SetLiveWindowLibrary(const QString& file) {
    windowLibrary().SetFile(file);
    loadedEntry() = nullptr;
}

void PrepareWebEngineSandbox(bool superuser) {
    if (superuser && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void OpenLiveWindow(QWidget* opener) {
    if (!loadedEntry()) {
        // Has to run before the library is loaded, because the engine reads this setting from the
        // environment when it starts.
        PrepareWebEngineSandbox(geteuid() == 0);
        QString reason;
        const auto entry = windowLibrary().Entry<LiveWindowEntryFunction>(LiveWindowEntry, &reason);
        if (!entry) {
            tell(opener, reason);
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
