/*
 * Gives the panels one shared services object, created on first use, and falls back to a default
 * database and folder while the main window's callbacks are unset.
 */
#include "panels/panel_services.h"

#include "platform/db/ado.h"

#include <QDir>

PanelServices& panelServices() {
    static PanelServices services;
    return services;
}

QString PanelServices::Connection() const {
    return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
}

QString PanelServices::Folder() const {
    if (ProgramDir)
        return ProgramDir();
    const QString folder = DatabaseFolder().isEmpty() ? QDir::currentPath() : DatabaseFolder();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
