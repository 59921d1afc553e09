#pragma once
// The prediction run of the head-to-head window's prediction tab: reads both
// players' inputs, computes the chances and shows every row in the grid. The
// run's button stays disabled while it works (the event loop runs at its
// progress steps); the grid is filled only once everything is read, so a run
// that fails leaves it as it was and says why in a message box.

#include "prediction/prediction_data.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QWidget;
class TADOConnection;
class TStringGrid;

struct TPredictTab {
    QAbstractButton* PredictSpeedButton = nullptr;
    TStringGrid* PredictGrid = nullptr; // hidden until a run has finished
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* WarningLabel = nullptr; // shown when a player has an empty period
};

// Runs the prediction on the tennis database `db`. `adjust` may replace inputs
// the window holds itself (the head-to-head list it shows) before the
// computation. Returns whether the grid was filled.
bool RunPrediction(QWidget* owner, const TPredictTab& tab, TADOConnection& db,
                   const TPredictionRequest& request, const TPredictParams& params,
                   const TPredictGridTexts& texts,
                   const std::function<void(TPredictionInputs&)>& adjust = {});
