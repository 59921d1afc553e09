/*
 * Holds the exporter's single services object, created on first use.
 */
#include "export/export_services.h"

ExportServices& exportServices() {
    static ExportServices services;
    return services;
}
