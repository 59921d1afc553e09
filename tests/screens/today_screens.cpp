// Today's matches and the windows it opens for a match: result entry, the live
// score, the odds window and its replay.

#include "app/main_form.h"
#include "data/result_form.h"
#include "online/live_res_form.h"
#include "online/notify_form.h"
#include "platform/db/ado.h"
#include "platform/desktop/save_dialog.h"
#include "platform/format/date_format.h"
#include "platform/ui/question.h"
#include "platform/ui/string_grid.h"
#include "tests/screens/screen_registry.h"
#include "today/graph_form.h"
#include "today/grid_form.h"
#include "today/odds_form.h"
#include "today/play_form.h"
#include "today/today_form.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

const ScreenRegistrar todayForm("today", [] { return Owned(new TTodayForm(MainForm)); });

const ScreenRegistrar resultForm("result-entry", [] {
    return Owned(new TResultForm(MainForm, 1, 2, 100, 4, QStringLiteral("Abelardo Cordero-Núñez"),
                                 QStringLiteral("Bruno Dane"),
                                 QStringLiteral("Internationaux de Strasbourg"), 1));
});

const ScreenRegistrar liveScore("live-score", [] {
    auto* form = new TLiveResForm();
    // Follow comes first because the two name labels are read back from Match(). The score texts
    // below are fixed samples.
    form->Follow({"1", "2", "Abelardo Cordero-Núñez", "Bruno Dane", "100", "4", "ESP", "FRA"});
    form->Label1->setText(form->Match().Name1);
    form->Label2->setText(form->Match().Name2);
    form->Label3->setText(QStringLiteral("6-4 2-1"));
    form->Label4->setText(QStringLiteral("*30-15"));
    return Owned(form);
});

// Today's window with its first match that has odds selected (the demo's
// week has draws under way, their open matches with odds).
TTodayForm* TodayWithMatch() {
    // The window is shown and its pending events are handled before Matches is read, so that
    // loading set off by showing it can finish.
    auto* today = new TTodayForm(MainForm);
    today->show();
    QApplication::processEvents();
    // The loop stops on the first row whose Odds1K1 is not zero and leaves that row selected. If
    // no row has odds, the last one stays selected. With an empty list the loop does not run at
    // all.
    for (int row = 0; row < today->Matches.size(); ++row) {
        today->MainGrid->SetRow(row);
        if (today->SelectedMatch() && today->Matches[row].Odds1K1)
            break;
    }
    return today;
}

// The odds window over today's selected match, and the windows it opens.
ScreenShot WithOdds(const std::function<ScreenShot(TTodayForm*)>& make) {
    TTodayForm* today = TodayWithMatch();
    // The button's handler works on the row TodayWithMatch selected, and make runs after it, so
    // the callers can use OddsForm at once.
    today->OddsButtonClick();
    ScreenShot shot = make(today);
    // The inner Dispose is copied before it is replaced. The new one calls this copy and closes
    // the windows in reverse order: what make opened, then OddsForm, then today's window.
    const auto dispose = shot.Dispose;
    shot.Dispose = [today, dispose] {
        // The plain odds shot passes an empty Dispose, and calling an empty std::function would
        // throw.
        if (dispose)
            dispose();
        // OddsForm is a shared global and is hidden here, while today's window, made for this
        // shot, is deleted.
        OddsForm->hide();
        delete today;
    };
    return shot;
}

const ScreenRegistrar oddsForm("odds", [] {
    return WithOdds([](TTodayForm*) { return ScreenShot{OddsForm, {}}; });
});

// The graph of a downloaded odds movement (four changes of the prices).
const ScreenRegistrar graphForm("odds-graph", [] {
    return WithOdds([](TTodayForm*) {
        // The prices are texts with a decimal comma, oldest change first, as they go into the
        // grid's cells.
        const QStringList moves[] = {{"30.05.2026", "10:05", "1,85", "1,95"},
                                     {"31.05.2026", "18:40", "1,80", "2,02"},
                                     {"01.06.2026", "09:15", "1,72", "2,12"},
                                     {"01.06.2026", "12:30", "1,76", "2,06"}};
        // Row 0 is left to the heads, so four changes need five rows and fill rows 1 to 4.
        OddsForm->PinGrid->SetRowCount(int(std::size(moves)) + 1);
        for (int row = 0; row < int(std::size(moves)); ++row)
            OddsForm->PinGrid->SetRowTexts(row + 1, moves[row]);
        // The grid and this flag are set before the graph window is built, since its constructor
        // is given nothing but OddsForm.
        OddsForm->GraphSource = true;
        GraphForm = new TGraphForm(OddsForm);
        // The global pointer is cleared after the delete, so that no later shot finds a dangling
        // GraphForm.
        return ScreenShot{GraphForm, [] {
                              delete GraphForm;
                              GraphForm = nullptr;
                          }};
    });
});

// No price changes: the graph says why it is empty.
const ScreenRegistrar emptyGraphForm("odds-graph-empty", [] {
    return WithOdds([](TTodayForm*) {
        // One row means the heads alone, which is how a grid without price changes looks.
        OddsForm->PinGrid->SetRowCount(1);
        OddsForm->GraphSource = true;
        GraphForm = new TGraphForm(OddsForm);
        return ScreenShot{GraphForm, [] {
                              delete GraphForm;
                              GraphForm = nullptr;
                          }};
    });
});

// The replay of a downloaded point record, a few points in.
const ScreenRegistrar replayForm("replay", [] {
    return WithOdds([](TTodayForm*) {
        // The replay is reached through the odds window's own button, and the record is put in
        // place after that.
        OddsForm->SpeedButton(12)->click();
        // Record is a function that returns the whole point record. It has to be set before
        // StartReplay, so that the replay runs on this sample.
        PlayForm->Record = [] {
            return QStringList{QStringLiteral("0-0"),      QStringLiteral("[15*-0]"),
                               QStringLiteral("[15*-15]"), QStringLiteral("[40-A*]"),
                               QStringLiteral("1-0"),      QStringLiteral("6-4 3-6 2-1")};
        };
        PlayForm->StartReplay();
        // The timer's handler is stepped by hand six times, then the timer is stopped, so the
        // picture does not depend on how fast the test runs.
        for (int step = 0; step < 6; ++step)
            PlayForm->Timer1Timer();
        PlayForm->Timer1->stop();
        return ScreenShot{PlayForm, [] {
                              // PlayForm is hidden and not deleted, so the sample Record is taken
                              // out again. Otherwise it would still be there the next time the
                              // window is used.
                              PlayForm->hide();
                              PlayForm->Record = nullptr;
                          }};
    });
});

// The draw of the week's tournament (main or qualifying) as today's window opens it.
ScreenShot CurrentDraw(bool qualifying) {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    // For the qualifying draw the text becomes "where round<4 group by tour", for the main draw
    // "where round>=4". The tournament with the most matches comes first, and the lower tour
    // number wins a tie.
    query.SQL.SetText(QStringLiteral("select tour, count(*) as n from today_atp where round") +
                      (qualifying ? QStringLiteral("<4") : QStringLiteral(">=4")) +
                      QStringLiteral(" group by tour order by count(*) desc, tour"));
    query.Open();
    auto* form = new TGridForm(MainForm, query.FieldByName(QStringLiteral("tour"))->AsInteger(),
                               true, qualifying, false);
    // The handler is called directly so that its work is done before the form is returned, without
    // waiting for the timer.
    form->Timer1Timer();
    return Owned(form);
}

const ScreenRegistrar drawForm("draw", [] { return CurrentDraw(false); });
const ScreenRegistrar qualifyingDrawForm("draw-qualifying", [] { return CurrentDraw(true); });

// The question the draw's save commands ask over the draw when the chosen file
// exists, for the proposed name of the picture.
const ScreenRegistrar drawSaveQuestion("draw-save-question", [] {
    const ScreenShot draw = CurrentDraw(false);
    draw.Window->show();
    // The cast holds because CurrentDraw wraps a TGridForm. The form is needed for the tournament
    // name in Data, from which the file name is proposed.
    const auto* form = static_cast<TGridForm*>(draw.Window);
    const QString file =
        QDir(MainForm->ProgramDir).filePath(DrawFileName(form->Data.Name) + QStringLiteral(".bmp"));
    QMessageBox* box =
        NewDestroyingQuestionBox(draw.Window, ReplaceFileQuestion(file), MainForm->LangTable[347]);
    // The box goes before the draw window it was opened over: a Qt parent deletes its children, so
    // the other order could delete the box twice. Dispose is copied into the closure because draw
    // ends with this function.
    return ScreenShot{box, [box, dispose = draw.Dispose] {
                          delete box;
                          dispose();
                      }};
});

const ScreenRegistrar notifyForm("notification", [] {
    TTodayForm* today = TodayWithMatch();
    // The match is copied out of the window. The dereference relies on TodayWithMatch having left
    // a row with a match selected.
    const TTodayMatch match = *today->SelectedMatch();
    TNotifyMatch notify{QString::number(match.Id1),
                        QString::number(match.Id2),
                        QString::number(match.TourId),
                        QString::number(match.Round),
                        match.Name1,
                        match.Name2,
                        today->TourText()};
    auto* form = new TNotifyForm(today, notify);
    // The notification was built on today's window, so it is deleted first.
    return ScreenShot{form, [form, today] {
                          delete form;
                          delete today;
                      }};
});

} // namespace
