/*
 * Fills the service tables of the statistics, panel and tournament code with callbacks that reach
 * the main window's data and open the statistics windows. An opener finds the window to open over,
 * gathers the ids, names or matches needed, and goes through MainForm->OpenModal; an exception on
 * the way becomes a message box over the opener. The callbacks look at the globals when they are
 * called, not when they are wired, so a missing main window is handled at each call.
 */
#include "app/statistics_openers.h"

#include "app/main_form.h"
#include "browser/tour_view.h"
#include "headtohead/head_form.h"
#include "panels/panel_services.h"
#include "pickers/interval_form.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"
#include "stats/play_stat_form.h"
#include "stats/stats_form.h"
#include "stats/stats_services.h"
#include "tournament/tour_det_form.h"
#include "tournament/tour_services.h"

#include <QApplication>
#include <QLabel>

namespace {

// The window that opens a statistics window: the modal window on top (the
// head-to-head or player details window), else the main window.
QWidget* Opener() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return MainForm;
}

void ShowError(QWidget* owner, const std::exception& error) {
    ShowMessageBox(owner, QString::fromUtf8(error.what()), MainForm->LangTable[1],
                   QMessageBox::Critical);
}

// Both one-player callbacks end here. The window is built inside the try, so a failure in its
// constructor is reported like one in OpenModal.
void OpenPlayStat(QWidget* opener, int playerId, bool fromTournament, QList<StatMatch> list) {
    try {
        MainForm->OpenModal(PlayStatForm,
                            new TPlayStatForm(opener, playerId, fromTournament, std::move(list)),
                            opener);
    } catch (const std::exception& error) {
        ShowError(opener, error);
    }
}

} // namespace

void WireStatisticsWindows() {
    StatsServices& stats = statsServices();
    stats.EventTourId = [] { return MainForm ? MainForm->EventTourId : 0; };
    stats.CategoryNames = [] {
        QStringList names;
        if (MainForm)
            for (const QString& name : MainForm->CategoryNames())
                names << name;
        return names;
    };
    stats.PickInterval = [](QWidget* over, QDate& from, QDate& to) {
        // Without a main window both dates stay as the caller passed them.
        if (!MainForm)
            return;
        RunIntervalDialog(*MainForm, over);
        // The interval is read back from the main window as day numbers once the dialog call has
        // returned.
        from = DayNumberToDate(MainForm->IntervalFrom);
        to = DayNumberToDate(MainForm->IntervalTo);
    };

    PanelServices& panels = panelServices();
    panels.OpenStatsForm = [] {
        if (!MainForm)
            return;
        // An existing HeadForm is both the opener and the source of the names; without it the
        // names are empty and the two ids alone identify the pair.
        QWidget* opener = HeadForm ? static_cast<QWidget*>(HeadForm) : Opener();
        const QString name1 = HeadForm ? HeadForm->Panel1Caption->text() : QString();
        const QString name2 = HeadForm ? HeadForm->Panel2Caption->text() : QString();
        try {
            MainForm->OpenModal(
                StatsForm, new TStatsForm(opener, MainForm->H2HId1, MainForm->H2HId2, name1, name2),
                opener);
        } catch (const std::exception& error) {
            ShowError(opener, error);
        }
    };
    // The main window's list, copied: the window never moves the list's cursor.
    panels.OpenPlayStatForm = [] {
        if (!MainForm)
            return;
        QWidget* opener = Opener();
        QList<StatMatch> list;
        try {
            // Copied in a try of its own: when this fails, the message is shown and no window
            // opens.
            list = CopyStatMatches(MainForm->ADODataSet1, QStringLiteral("id_t_g"));
        } catch (const std::exception& error) {
            ShowError(opener, error);
            return;
        }
        OpenPlayStat(opener, StatsPlayerId(MainForm->PlayerId, MainForm->TourSuffix), false,
                     std::move(list));
    };
    tourServices().OpenPlayStat = [](QWidget* owner, int playerId) {
        // The matches come from the details window's own data set. For a null owner or another
        // kind of window the cast gives null and the request is dropped.
        auto* details = qobject_cast<TTourDetForm*>(owner);
        if (!MainForm || !details)
            return;
        QList<StatMatch> list;
        try {
            list = CopyStatMatches(details->ADODataSet1, QStringLiteral("id_t"));
        } catch (const std::exception& error) {
            ShowError(owner, error);
            return;
        }
        OpenPlayStat(owner, playerId, true, std::move(list));
    };
}
