#pragma once
// The named coefficient sets in "MyData.mdb" (table "predict_presets"). Names are
// bound parameters, so any text a person types is stored as it stands. Failures
// of the database raise EDatabaseError.

#include "prediction/predict_params.h"

#include <QString>
#include <QStringList>

#include <optional>

class TADOConnection;

inline constexpr const char* DefaultPredictPresetName = "Default";

// The preset names ordered by name.
QStringList PredictPresetNames(TADOConnection& data);
// The preset of that name; nothing when no row has it.
std::optional<TPredictParams> ReadPredictPreset(TADOConnection& data, const QString& name);
// The preset of that name, or the default set when it is missing (a preset
// deleted while its name is still the remembered choice), as the exporter and
// the head-to-head window load the remembered preset.
TPredictParams LoadPredictPreset(TADOConnection& data, const QString& name);
// Adds a preset; a name that is taken raises EDatabaseError.
void InsertPredictPreset(TADOConnection& data, const QString& name, const TPredictParams& params);
// Writes the preset's row anew in one transaction: a failure leaves the old row.
void ReplacePredictPreset(TADOConnection& data, const QString& name, const TPredictParams& params);
void DeletePredictPreset(TADOConnection& data, const QString& name);
