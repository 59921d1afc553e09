// Entry point of Vantero.
#include "app/startup.h"
#include "online/live_window.h"
#include "online/online_services.h"
#include "platform/settings/keychain_secret_store.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/program_style.h"
#include "platform/ui/reading_order.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    // The "Live" window's web views share the application's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // No exception a handler lets out reaches the event loop.
    GuardedApplication app(argc, argv);
    QApplication::setStyle(new TProgramStyle);
    InstallReadingOrderTabs();
    // Passwords and account codes live in the desktop's secret service.
    SetSecrets(std::make_unique<KeychainSecretStore>());
    onlineServices().ShowLiveWindow = OpenLiveWindow;
    return RunVantero(app);
}
