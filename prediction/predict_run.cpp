/*
 * Drives one prediction from the disabled button to the filled grid: it reads the inputs, lets the
 * caller adjust them, computes the result and shows it. The event loop runs at the progress steps,
 * so the button, bar and label are held through QPointer, which turns null when its widget is
 * destroyed, and are tested before use.
 */
#include "prediction/predict_run.h"

#include "platform/db/ado.h"
#include "platform/ui/message_box.h"
#include "prediction/predict_grid.h"
#include "prediction/prediction_services.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

bool RunPrediction(QWidget* owner, const TPredictTab& tab, TADOConnection& db,
                   const TPredictionRequest& request, const TPredictParams& params,
                   const TPredictGridTexts& texts,
                   const std::function<void(TPredictionInputs&)>& adjust) {
    // The window may close while the event loop runs at a progress step.
    const QPointer<QAbstractButton> button = tab.PredictSpeedButton;
    const QPointer<QProgressBar> bar = tab.ProgressBar1;
    const QPointer<QLabel> warning = tab.WarningLabel;
    if (button)
        button->setEnabled(false);
    if (warning)
        warning->hide();
    if (bar) {
        bar->setRange(0, 100);
        bar->show();
        bar->setValue(0);
    }
    // A copy of the request carries the wrapped progress function, which moves the bar and then
    // passes the position on to the caller's own.
    TPredictionRequest steps = request;
    steps.Progress = [&](int position) {
        if (bar)
            bar->setValue(position);
        if (request.Progress)
            request.Progress(position);
        QCoreApplication::processEvents();
    };
    QCoreApplication::processEvents();

    bool done = false;
    QString failure;
    try {
        TPredictionInputs inputs = ReadPredictionInputs(db, steps, params);
        if (adjust)
            adjust(inputs);
        const TPredictionResult result = ComputePrediction(inputs, params);
        // The grid is a plain pointer, so a button that still exists stands for a window that is
        // still open.
        if (tab.PredictGrid && button) {
            FillPredictGrid(*tab.PredictGrid, PredictionGridCells(inputs, result, params, texts));
            tab.PredictGrid->show();
        }
        if (warning)
            warning->setVisible(result.Warning());
        done = true;
    } catch (const EPredictionError& error) {
        failure = error.Message;
    } catch (const EDatabaseError& error) {
        failure = error.Message;
    } catch (const std::exception& error) {
        // Any other failure still gives the button back.
        failure = QString::fromUtf8(error.what());
    }
    if (bar)
        bar->hide();
    if (button)
        button->setEnabled(true);
    // The owner is a plain pointer too, so the message also waits on a living button.
    if (!done && button)
        ShowMessageBox(owner, failure, predictionServices().Text(1), QMessageBox::Critical);
    return done;
}
