// Entry point of Vantero.
#include "app/startup.h"
#include "online/chat_form.h"
#include "online/online_services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The "Live" window's web views share the application's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    onlineServices().ShowLiveWindow = ShowChatForm;
    return RunVantero(app);
}
