/*
 * Keeps three things in step: the list in the combo box, the rows of the preset table and the
 * caller's coefficient set, which is held by reference and overwritten when a preset is loaded.
 * Saving and deleting both end in FillPresets, which rebuilds the list and then calls
 * PresetComboBoxChange itself to load the selection. A failed step ends its handler, so the steps
 * after it do not run.
 */
#include "prediction/predict_preset_control.h"

#include "core/settings_values.h"
#include "pickers/query_form.h"
#include "platform/db/ado.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/question.h"
#include "prediction/predict_form.h"
#include "prediction/predict_presets.h"
#include "prediction/prediction_services.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

QString text(int entry) {
    return predictionServices().Text(entry);
}

} // namespace

TPredictPresetControl::TPredictPresetControl(QWidget* owner, QComboBox* presetComboBox,
                                             TADOConnection& data, TPredictParams& predict)
    : m_owner(owner), m_combo(presetComboBox), m_data(data), m_predict(predict) {}

void TPredictPresetControl::showError(const QString& message) {
    ShowMessageBox(m_owner, message, text(1), QMessageBox::Critical);
}

void TPredictPresetControl::FillPresets(const QString& name) {
    const QString chosen =
        name == QLatin1String("0") ? QString::fromLatin1(DefaultPredictPresetName) : name;
    try {
        const QStringList names = PredictPresetNames(m_data);
        {
            // Clearing and adding items changes the current index, which would otherwise run a
            // connected change handler on a half-filled list; the selection is loaded once at the
            // end instead.
            const QSignalBlocker quiet(m_combo);
            m_combo->clear();
            m_combo->addItems(names);
            // When Default is not listed either, the index stays -1 and the combo box has no
            // selection.
            qsizetype index = names.indexOf(chosen);
            if (index < 0)
                index = names.indexOf(QString::fromLatin1(DefaultPredictPresetName));
            m_combo->setCurrentIndex(int(index));
        }
    } catch (const EDatabaseError& error) {
        showError(error.Message);
        return;
    }
    PresetComboBoxChange();
}

void TPredictPresetControl::PresetComboBoxChange() {
    const QString name = m_combo->currentText();
    try {
        // The load comes first, so when it fails the old coefficients and the remembered name both
        // stay.
        m_predict = LoadPredictPreset(m_data, name);
        SavePredictProfileName(name);
    } catch (const EDatabaseError& error) {
        showError(error.Message);
    }
}

void TPredictPresetControl::SpeedButton9Click() {
    const QString name = QueryName(m_owner);
    if (name.isEmpty())
        return;
    try {
        InsertPredictPreset(m_data, name, m_predict);
    } catch (const EDatabaseError&) {
        showError(text(34));
        return;
    }
    FillPresets(name);
}

void TPredictPresetControl::SpeedButton10Click() {
    const QString name = m_combo->currentText();
    if (name == QLatin1String(DefaultPredictPresetName)) {
        showError(text(407));
        return;
    }
    if (!AskBeforeDestroying(m_owner, text(408) + name + QStringLiteral("'?"), text(347)))
        return;
    try {
        DeletePredictPreset(m_data, name);
    } catch (const EDatabaseError& error) {
        showError(error.Message);
        return;
    }
    // The deleted name is gone from the list, so the choice moves to the default preset.
    FillPresets(QStringLiteral("0"));
}

void TPredictPresetControl::TunePredictClick() {
    if (!RunPredictForm(m_owner, m_predict))
        return;
    try {
        ReplacePredictPreset(m_data, m_combo->currentText(), m_predict);
    } catch (const EDatabaseError& error) {
        showError(error.Message);
    }
}
