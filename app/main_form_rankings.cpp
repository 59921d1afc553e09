// The rankings window's opener and what the rankings and facts windows take
// from the main window (stats/stats_services.h).

#include "app/main_form.h"
#include "core/wait_form.h"
#include "app/games_form.h"
#include "platform/ui/message_box.h"
#include "stats/rating_form.h"
#include "stats/stats_services.h"

#include <QProgressBar>

void TMainForm::RatingsSpeedButtonClick(QObject*) {
    if (TourSuffix == QStringLiteral("mxt"))
        return;
    // Covers both building the dialog and running it, so a failed query ends in a message and no
    // exception leaves the handler for Qt's event loop.
    try {
        OpenModal(RatingForm, new TRatingForm(this), this);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
    }
}

void TMainForm::WireStatsServices() {
    StatsServices& services = statsServices();
    // Assigns just the shared base part of the services; the callbacks are set separately below.
    static_cast<ProgramContext&>(services) = SharedContext();
    // The callbacks look up MainForm when called and do not capture this, so a call made without a
    // main window gets a default or does nothing.
    services.SurfaceName = [](int code) {
        return MainForm ? MainForm->SurfaceName(code) : QString();
    };
    services.SurfaceColor = [](int code) {
        return MainForm ? MainForm->SurfaceColor(code) : 0xFFFFFF;
    };
    services.ShowWait = [](QWidget* over) {
        if (!MainForm || !over)
            return;
        // ShowWait takes height, width, top and left, in that order.
        const QRect r = over->frameGeometry();
        MainForm->ShowWait(r.height(), r.width(), r.top(), r.left());
    };
    services.SetWaitProgress = [](int maximum, int position) {
        if (!WaitForm)
            return;
        // The maximum goes first because QProgressBar ignores a value outside its current range.
        WaitForm->Progress->setMaximum(maximum);
        WaitForm->Progress->setValue(position);
        WaitForm->Progress->show();
    };
    services.HideWait = [] {
        if (WaitForm)
            WaitForm->hide();
    };
    // The player's matches in the player view, as a new view: the view on
    // screen first goes onto the history.
    services.ShowPlayer = [](const QString& name, int id) {
        if (!MainForm || name.isEmpty())
            return;
        if (MainForm->ViewMode != 0)
            MainForm->PushHistory(false);
        MainForm->PlayerName = name;
        MainForm->PlayerNameId = id;
        MainForm->ViewTour = MainForm->TourSuffix;
        MainForm->SelectRow = 1;
        if (GamesForm)
            GamesForm->Loading = true;
        // True resets the filter, so the list is not narrowed by the previous view's choices.
        MainForm->ShowPlayer(true);
    };
}
