#pragma once
// The coefficient editor: every coefficient of the prediction on six pages of
// sliders and counters, each echoing its value. It edits the coefficient set it
// is given: OK writes every member from the controls (after checking the two
// day counts, so a bad text changes nothing), Cancel writes nothing, Defaults
// puts the default set into the controls for a following OK. F1 opens its help
// page; Esc does not close it.

#include "prediction/predict_params.h"

#include <QDialog>
#include <QHash>
#include <QSpinBox>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

// A counter of tenths: it holds the position and shows position x 0.1 with the
// program's decimal separator.
class TTenthsUpDown : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
};

class TPredictForm : public QDialog {
    Q_OBJECT
public:
    TPredictForm(QWidget* owner, TPredictParams& predict);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // head-to-head
    QWidget* TabSheet2 = nullptr;   // periods (the first page)
    QWidget* TabSheet3 = nullptr;   // ranking, home and country
    QWidget* TabSheet4 = nullptr;   // recent form
    QWidget* TabSheet5 = nullptr;   // recent load
    QWidget* TabSheet6 = nullptr;   // rounds reached
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QPushButton* Button3 = nullptr; // Defaults

    QLineEdit* Edit1 = nullptr; // k1time
    QLineEdit* Edit2 = nullptr; // k2time
    QCheckBox* CheckBox1 = nullptr;
    QSlider* k1TrackBar = nullptr;
    QSlider* k2TrackBar = nullptr;
    QSlider* k3TrackBar = nullptr;
    QSlider* kfsumTrackBar = nullptr;
    QSlider* kfchalTrackBar = nullptr;
    QSlider* kf30TrackBar = nullptr;
    QSlider* kf31TrackBar = nullptr;
    QSlider* kf32TrackBar = nullptr;
    QSlider* kf20TrackBar = nullptr;
    QSlider* kf21TrackBar = nullptr;
    QSlider* kfsurTrackBar = nullptr;
    QSlider* kfosTrackBar = nullptr;
    QSlider* kfgamTrackBar = nullptr;
    QSlider* kcfTrackBar = nullptr;
    QSlider* FirstTrackBar = nullptr;
    QSlider* SecondTrackBar = nullptr;
    QSlider* ThirdTrackBar = nullptr;
    QSlider* FourthTrackBar = nullptr;
    QSlider* QuarterTrackBar = nullptr;
    QSlider* SemiTrackBar = nullptr;
    QSlider* WinTrackBar = nullptr;
    QSlider* kturTrackBar = nullptr;
    QSpinBox* UpDown1 = nullptr;  // kdifr
    QSpinBox* UpDown2 = nullptr;  // kpntr, tenths
    QSpinBox* UpDown3 = nullptr;  // khome, tenths
    QSpinBox* UpDown4 = nullptr;  // knum
    QSpinBox* UpDown5 = nullptr;  // kust
    QSpinBox* UpDown6 = nullptr;  // kuoc, tenths
    QSpinBox* UpDown7 = nullptr;  // kotk
    QSpinBox* UpDown8 = nullptr;  // kooc, tenths
    QSpinBox* UpDown9 = nullptr;  // knat, tenths
    QSpinBox* UpDown10 = nullptr; // k12p

    // Loads the controls from a coefficient set (the building and Defaults).
    void LoadControls(const TPredictParams& params);
    // The coefficients the controls show; nothing when a day count is no whole number.
    std::optional<TPredictParams> ControlValues() const;

    void Button1Click(); // OK
    void Button2Click(); // Cancel
    void Button3Click(); // Defaults

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSlider* addSlider(QWidget* page, const char* name, int min, int max, int tick,
                       const char* panel, const std::function<QString(int)>& echo);
    QLabel* label(const char* name, int entry);
    QLabel* fixedLabel(const char* name, const char* caption);
    QHash<QSlider*, QLabel*> m_panels; // each slider's echo panel
    TPredictParams& m_predict;
};

extern TPredictForm* PredictForm;

// Opens the editor modally over the owner for the coefficient set (kept in
// PredictForm meanwhile); returns whether OK closed it.
bool RunPredictForm(QWidget* owner, TPredictParams& predict);
