/*
 * Getters that call the installed function if there is one and otherwise fall back to a default.
 */
#include "tournament/tour_services.h"

#include "core/countries.h"

#include <QDir>

QString TourServices::Connection() const {
    return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
}

QString TourServices::Folder() const {
    if (ProgramDir)
        return ProgramDir();
    return QDir::currentPath() + u'/';
}

QString TourServices::Country(const QString& code) const {
    if (CountryName)
        return CountryName(code);
    // Unqualified, the name would mean the member, which is empty here and throws when called.
    return ::CountryName(code, TLangTable(), {});
}

TourServices& tourServices() {
    static TourServices services;
    return services;
}
