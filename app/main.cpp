// Entry point of Vantero.
#include "app/startup.h"
#include "online/live_window.h"
#include "online/online_services.h"
#include "platform/settings/keychain_secret_store.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    // The "Live" window's web views share the application's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Passwords and account codes live in the desktop's secret service.
    SetSecrets(std::make_unique<KeychainSecretStore>());
    onlineServices().ShowLiveWindow = OpenLiveWindow;
    return RunVantero(app);
}
