/*
 * Keeps the single TodayServices object, built on the first call.
 */
#include "today/today_services.h"

TodayServices& todayServices() {
    static TodayServices services;
    return services;
}
