#include "tests/support/test_support.h"

#include "platform/db/ado.h"

#include <QApplication>

QApplication& TestApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests write workbooks and documents but never start the desktop's programs.
    if (qEnvironmentVariableIsEmpty("VANTERO_NO_OPEN"))
        qputenv("VANTERO_NO_OPEN", "1");
    // Web views under the tests run as root in containers: without the
    // browser's sandbox, and without a GPU.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "vantero-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app =
        qobject_cast<QApplication*>(QApplication::instance()) ?: new QApplication(argc, argv);
    return *app;
}

TempProgramFolder::TempProgramFolder() : m_previous(DatabaseFolder()) {
    SetDatabaseFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() { SetDatabaseFolder(m_previous); }
