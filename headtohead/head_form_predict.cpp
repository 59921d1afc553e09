// The head-to-head window's prediction tab: the preset list, the court of the
// coming match and the prediction grid.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void THeadForm::BuildPredictTab() {
    auto* layout = new QGridLayout(TabSheet8);
    auto* top = new QHBoxLayout;
    PresetComboBox = new QComboBox(TabSheet8);
    PresetComboBox->setObjectName(QStringLiteral("PresetComboBox"));
    PresetComboBox->setMinimumWidth(140);
    SpeedButton9 = MakeHeadToolButton(TabSheet8, "SpeedButton9");
    SpeedButton10 = MakeHeadToolButton(TabSheet8, "SpeedButton10");
    TunePredict = MakeHeadButton(TabSheet8, "TunePredict");
    CourtComboBox = new QComboBox(TabSheet8);
    CourtComboBox->setObjectName(QStringLiteral("CourtComboBox"));
    CourtComboBox->addItems({QStringLiteral("Hard"), QStringLiteral("Clay"),
                             QStringLiteral("I.hard"), QStringLiteral("Carpet"),
                             QStringLiteral("Grass")});
    PredictSpeedButton = MakeHeadToolButton(TabSheet8, "PredictSpeedButton");
    ExcelSpeedButton = MakeHeadToolButton(TabSheet8, "ExcelSpeedButton");
    for (QWidget* control :
         {static_cast<QWidget*>(PresetComboBox), static_cast<QWidget*>(SpeedButton9),
          static_cast<QWidget*>(SpeedButton10), static_cast<QWidget*>(TunePredict),
          static_cast<QWidget*>(CourtComboBox), static_cast<QWidget*>(PredictSpeedButton),
          static_cast<QWidget*>(ExcelSpeedButton)})
        top->addWidget(control);
    top->addStretch(1);
    layout->addLayout(top, 0, 0);
    WarningLabel = MakeHeadLabel(TabSheet8, "WarningLabel", true);
    SetHeadTextColor(WarningLabel, Qt::red);
    WarningLabel->hide();
    layout->addWidget(WarningLabel, 1, 0);
    PredictGrid = MakeHeadGrid(TabSheet8, "PredictGrid", 3, 21, 0);
    PredictGrid->hide();
    layout->addWidget(PredictGrid, 2, 0);
    layout->setRowStretch(2, 1);
}

void THeadForm::ChoosePreset() {
    // ProfileName from the stored choice, then FillPresets(ProfileName).
}

void THeadForm::FillPresets(const QString&) {}
void THeadForm::PredictSpeedButtonClick() {}
void THeadForm::PresetComboBoxChange() {}
void THeadForm::SpeedButton9Click() {}
void THeadForm::SpeedButton10Click() {}
void THeadForm::TunePredictClick() {}
void THeadForm::ExcelSpeedButtonClick() {}
