/*
 * Builds the one shared instance on first call; later calls return it.
 */
#include "prediction/prediction_services.h"

PredictionServices& predictionServices() {
    static PredictionServices services;
    return services;
}
