// Today's matches and the windows it opens for a match: result entry, the live
// score, the odds window and its replay.

#include "app/main_form.h"
#include "data/result_form.h"
#include "online/live_res_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/screens/screen_registry.h"
#include "platform/ui/string_grid.h"
#include "today/odds_form.h"
#include "today/play_form.h"
#include "today/today_form.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The demo's current draws may be empty on its fixed date: a week of draws is
// made from a tournament's matches (its first twelve pairs, half of them timed).
void AddCurrentDraws() {
    TADOConnection& db = MainForm->ADOConnection1;
    TADODataSet games;
    games.Connection = &db;
    games.SetCommandText(QStringLiteral("select id1_g, id2_g from games_atp where id_t_g=:1"));
    games.Parameters()[0].Value = DemoTourId();
    games.Open();
    int draw = 1;
    const QDateTime start(QDate::currentDate(), QTime(11, 0));
    for (games.First(); !games.Eof() && draw <= 12; games.Next(), ++draw)
        db.Execute(
            QStringLiteral("insert into today_atp (tour, id1, id2, round, draw, result, "
                           "date_game) values (:1, :2, :3, :4, :5, '', :6)"),
            {DemoTourId(), games.Fields(0)->AsInteger(), games.Fields(1)->AsInteger(),
             draw <= 8 ? 4 : 5, draw,
             draw % 2 ? QVariant(DateTimeToDayNumber(start.addSecs(3600 * draw))) : QVariant()});
}

const ScreenRegistrar todayForm("today", [] {
    AddCurrentDraws();
    return Owned(new TTodayForm(MainForm));
});

const ScreenRegistrar resultForm("result-entry", [] {
    return Owned(new TResultForm(MainForm, 1, 2, 100, 4, QStringLiteral("Abelardo Cordero-Núñez"),
                                 QStringLiteral("Bruno Dane"),
                                 QStringLiteral("Internationaux de Strasbourg"), 1));
});

const ScreenRegistrar liveScore("live-score", [] {
    auto* form = new TLiveResForm();
    form->Follow({"1", "2", "Abelardo Cordero-Núñez", "Bruno Dane", "100", "4", "ESP", "FRA"});
    form->Label1->setText(form->Match().Name1);
    form->Label2->setText(form->Match().Name2);
    form->Label3->setText(QStringLiteral("6-4 2-1"));
    form->Label4->setText(QStringLiteral("*30-15"));
    return Owned(form);
});

// The odds window on a match of the main list, with a few changes of each
// bookmaker's odds and the point lines as a download leaves them.
void ShowOddsOfAMatch() {
    MainForm->PlayerName = DemoPlayerName();
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowPlayer(true);
    MainForm->ADODataSet1.First();
    OddsForm->ShowMatch(false);
    const QStringList pin[] = {
        {"05.03", "10:00", "1,85", "2,05", "-1,5", "1,91", "+1,5", "1,89", "22,5", "1,8", "2"},
        {"05.03", "12:40", "1,8", "2,1", "-1,5", "1,87", "+1,5", "1,93", "22,5", "1,83", "1,97"}};
    for (int r = 0; r < 2; ++r) {
        OddsForm->PinGrid->SetRowTexts(r + 1, pin[r]);
        OddsForm->MFGrid->SetRowTexts(r + 1, pin[r]);
    }
    OddsForm->Memo3->setPlainText(QStringLiteral("0-0\n1-0\n1-1\n2-1\n3-1\n4-2\n5-3\n6-3"));
    OddsForm->CheckBox2Click();
}

const ScreenRegistrar oddsForm("odds", [] {
    ShowOddsOfAMatch();
    return ScreenShot{OddsForm, [] { OddsForm->hide(); }};
});

const ScreenRegistrar replay("replay", [] {
    ShowOddsOfAMatch();
    PlayForm->StartReplay();
    PlayForm->Timer1->stop();
    return ScreenShot{PlayForm, [] { PlayForm->hide(); }};
});

} // namespace
