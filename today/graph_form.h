#pragma once
// The odds graph: how a bookmaker's odds on the two players moved, K1 in red
// and K2 in blue over the rows of one of the odds window's movement grids, a
// point wherever one of them changed, labelled with its time. Opened modally
// by the odds window.

#include <QDialog>

class QLabel;
class QRadioButton;
class TChart;
class TChartSeries;

class TGraphForm : public QDialog {
    Q_OBJECT
public:
    explicit TGraphForm(QWidget* owner = nullptr);

    bool Source = true; // plots PinGrid (true) or MFGrid
    TChart* Chart1 = nullptr;
    TChartSeries* Series1 = nullptr; // K1
    TChartSeries* Series2 = nullptr; // K2
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLabel* EmptyLabel = nullptr; // shown while neither series has a point

    // Refills both series from the chosen grid.
    void Update();
    void RadioButton1Click();
};

extern TGraphForm* GraphForm;
