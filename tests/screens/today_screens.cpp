// Today's matches and the windows it opens for a match: result entry and the
// live score.

#include "app/main_form.h"
#include "data/result_form.h"
#include "online/live_res_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/screens/screen_registry.h"
#include "today/today_form.h"

#include <QDateTime>
#include <QLabel>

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

} // namespace
