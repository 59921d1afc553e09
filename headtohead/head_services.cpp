/*
 * Holds the one HeadServices object, built on the first call.
 */
#include "headtohead/head_services.h"

HeadServices& headServices() {
    static HeadServices services;
    return services;
}
