// The head-to-head window for the demo data's two busiest players.

#include "app/main_form.h"
#include "headtohead/contenders_form.h"
#include "headtohead/head_form.h"
#include "platform/db/ado.h"
#include "prediction/predict_form.h"
#include "tests/screens/screen_registry.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

// The window for the pair (the two busiest men unless named), showing one of its tabs.
ScreenShot HeadTab(int tab, QString name1 = QString(), QString name2 = QString()) {
    // Each name falls back on its own: an empty first name becomes the player ranked 1 on the
    // current tour, an empty second one the player ranked 2.
    MainForm->H2HName1 = name1.isEmpty() ? DemoPlayerName(1) : name1;
    MainForm->H2HName2 = name2.isEmpty() ? DemoPlayerName(2) : name2;
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    // ShowHeadToHead takes no arguments, so the names, row and tour must already stand in
    // MainForm. The subject below is read from the form only after this call, so that it describes
    // this pair.
    MainForm->ShowHeadToHead();
    auto* form = new THeadForm(MainForm, MainForm->HeadToHeadSubject());
    form->PageControl1->setCurrentIndex(tab);
    return Owned(form);
}

const ScreenRegistrar headToHead("head-to-head", [] { return HeadTab(0); });
const ScreenRegistrar headSummary("head-to-head-summary", [] { return HeadTab(1); });
const ScreenRegistrar headPartners("head-to-head-partners", [] { return HeadTab(2); });

// Two doubles teams that met (the newest such match): the partners tab lists
// each member's partners.
const ScreenRegistrar headDoubles("head-to-head-doubles-partners", [] {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    // A slash in the name marks a doubles team. The newest date comes first and the higher
    // tournament id breaks a tie; only the first row is used.
    query.SQL.SetText(QStringLiteral(
        "select p1.name_p as n1, p2.name_p as n2 from games_atp g, players_atp p1, players_atp p2 "
        "where p1.id_p=g.id1_g and p2.id_p=g.id2_g and p1.name_p like '%/%' order by g.date_g "
        "desc, g.id_t_g desc"));
    query.Open();
    ScreenShot shot = HeadTab(2, query.FieldByName(QStringLiteral("n1"))->AsString(),
                              query.FieldByName(QStringLiteral("n2"))->AsString());
    // The cast holds because HeadTab puts a THeadForm in every shot it returns. Calling the
    // handler directly needs neither a shown window nor a mouse event.
    static_cast<THeadForm*>(shot.Window)->Button4Click();
    return shot;
});
const ScreenRegistrar headRecent("head-to-head-recent-form", [] { return HeadTab(3); });
const ScreenRegistrar headEvent("head-to-head-event", [] { return HeadTab(4); });
const ScreenRegistrar headTitles("head-to-head-titles", [] { return HeadTab(5); });
const ScreenRegistrar headBio("head-to-head-biorhythm", [] { return HeadTab(6); });
const ScreenRegistrar headBioRecord("head-to-head-biorhythm-record", [] {
    ScreenShot shot = HeadTab(6);
    static_cast<THeadForm*>(shot.Window)->Bio1ButtonClick();
    return shot;
});
const ScreenRegistrar headNotes("head-to-head-notes", [] { return HeadTab(7); });
const ScreenRegistrar headCategories("head-to-head-categories", [] { return HeadTab(8); });
const ScreenRegistrar headPrediction("head-to-head-prediction", [] { return HeadTab(9); });
const ScreenRegistrar headPredictionRun("head-to-head-prediction-run", [] {
    ScreenShot shot = HeadTab(9);
    // Unlike a direct call of a handler, click() goes through the button's signal and does nothing
    // while the button is disabled.
    static_cast<THeadForm*>(shot.Window)->PredictSpeedButton->click();
    return shot;
});

// The best-ranked singles pair that meets in this week's draw: the window's
// coming-tournament tab and its prediction have the event.
ScreenShot ComingPair(int tab) {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    // Only matches without a result count, and both players must have a rank. The lowest sum of
    // ranks wins: 3 and 5 (8) come before 1 and 9 (10), with tour and draw settling ties.
    query.SQL.SetText(QStringLiteral(
        "select p1.name_p as n1, p2.name_p as n2 from today_atp t, players_atp p1, players_atp "
        "p2 where p1.id_p=t.id1 and p2.id_p=t.id2 and t.round>=4 and t.result='' and "
        "p1.name_p not like '%/%' and p1.rank_p>0 and p2.rank_p>0 order by p1.rank_p + "
        "p2.rank_p, t.tour, t.draw"));
    query.Open();
    return HeadTab(tab, query.FieldByName(QStringLiteral("n1"))->AsString(),
                   query.FieldByName(QStringLiteral("n2"))->AsString());
}
const ScreenRegistrar headComing("head-to-head-coming-event", [] { return ComingPair(4); });

// The prediction's coefficient editor as the prediction tab opens it.
const ScreenRegistrar coefficients("prediction-coefficients", [] {
    ScreenShot shot = HeadTab(9);
    auto* head = static_cast<THeadForm*>(shot.Window);
    auto* form = new TPredictForm(head, head->Predict);
    // This shot replaces the one from HeadTab, whose Dispose is never run, so head is deleted just
    // once. The editor was built on head and its Predict, so it has to go first.
    return ScreenShot{form, [form, head] {
                          delete form;
                          delete head;
                      }};
});

} // namespace

namespace {

// The common opponents of the same pair over three years, searched at once.
const ScreenRegistrar contenders("common-opponents", [] {
    MainForm->H2HName1 = DemoPlayerName(1);
    MainForm->H2HName2 = DemoPlayerName(2);
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowHeadToHead();
    const THeadSubject subject = MainForm->HeadToHeadSubject();
    // Outside the atp tour 100000 is taken off both ids, so 100123 is passed on as 123; atp ids
    // pass unchanged.
    const int offset = subject.Tour == u"atp" ? 0 : 100000;
    auto* form = new TContendersForm(MainForm, {subject.H2HId1 - offset, subject.H2HId2 - offset,
                                                subject.H2HName1, subject.H2HName2, false});
    // The choice has to be in place before the timer's handler is called. Calling the handler by
    // hand spares the wait for the timer, so the picture does not depend on timing.
    form->RadioButton5->setChecked(true);
    form->Timer1Timer();
    return Owned(form);
});

} // namespace
