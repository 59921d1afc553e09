/*
 * Supplies the folder, ending in a slash when derived from the database folder, and one shared
 * services object built at first use.
 */
#include "data/data_services.h"

#include "platform/db/ado.h"

#include <QDir>

QString DataServices::Folder() const {
    if (ProgramDir)
        return ProgramDir();
    return QDir(DatabaseFolder()).absolutePath() + u'/';
}

DataServices& dataServices() {
    static DataServices services;
    return services;
}
