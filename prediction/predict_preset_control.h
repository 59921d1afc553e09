#pragma once
// The preset controls of the prediction tab: the list of presets, choosing one
// (which loads it and remembers its name in the setting "PredictProfile"), save
// as under a new name, delete after asking, and the coefficient editor, whose OK
// rewrites the chosen preset's row. The head-to-head window owns one and calls
// its handlers from its controls' events; every handler shows the failures it
// meets in a message box owned by the window.

#include "prediction/predict_params.h"

#include <QString>

class QComboBox;
class QWidget;
class TADOConnection;

class TPredictPresetControl {
public:
    // The combo box lists the presets; `data` is the connection to "MyData.mdb";
    // `predict` the coefficient set the prediction reads.
    TPredictPresetControl(QWidget* owner, QComboBox* presetComboBox, TADOConnection& data,
                          TPredictParams& predict);

    // Refills the list, chooses the named preset ("0" stands for "Default"; a name
    // that is not listed chooses "Default") and loads it.
    void FillPresets(const QString& name);
    // Loads the chosen preset and remembers its name.
    void PresetComboBoxChange();
    // Save as: asks for a name and stores the coefficients under it.
    void SpeedButton9Click();
    // Delete: asks first; "Default" cannot be deleted.
    void SpeedButton10Click();
    // The coefficient editor; its OK rewrites the chosen preset, Cancel changes nothing.
    void TunePredictClick();

private:
    void showError(const QString& text);
    QWidget* m_owner;
    QComboBox* m_combo;
    TADOConnection& m_data;
    TPredictParams& m_predict;
};
