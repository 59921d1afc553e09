#include "tests/support/test_support.h"

#include "platform/db/ado.h"

#include <QApplication>

QApplication& TestApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
