/*
 * Each call goes to its callback if one is set and otherwise to a built-in default, so callers
 * work before start-up has filled them.
 */
#include "stats/stats_services.h"

#include "core/code_tables.h"

QString StatsServices::Connection() const {
    return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
}

QString StatsServices::Surface(int code) const {
    if (SurfaceName)
        return SurfaceName(code);
    // Without the :: this would call the empty member, which throws std::bad_function_call.
    return ::SurfaceName(code);
}

int StatsServices::SurfaceColorOf(int code) const {
    if (SurfaceColor)
        return SurfaceColor(code);
    return ::SurfaceColor(code, Values().Colors);
}

StatsServices& statsServices() {
    static StatsServices services;
    return services;
}
