/*
 * Holds the shared services object, built on the first call.
 */
#include "details/details_services.h"

DetailsServices& detailsServices() {
    static DetailsServices services;
    return services;
}
