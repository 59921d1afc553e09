#pragma once
// What the prediction's windows take from the main window: the language texts
// and the program's decimal separator. The main window fills them at start-up;
// until then texts are empty and the separator is a comma.

#include "core/program_context.h"

#include <QChar>
#include <QString>

#include <functional>

struct PredictionServices : ProgramContext {
    QChar Separator() const { return Decimal(); }
};

PredictionServices& predictionServices();
