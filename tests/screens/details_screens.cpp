// The player details window on each of its tabs, with the career of the demo
// data's busiest player loaded, and the player categories window.

#include "app/main_form.h"
#include "details/categories_form.h"
#include "details/detail_form.h"
#include "platform/db/ado.h"
#include "tests/screens/screen_registry.h"

#include <QTabWidget>

namespace {

TDetailSubject BusiestPlayer() {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral(
        "select id_p, name_p from players_atp where name_p not like '%/%' and id_p in (select "
        "id1_g from games_atp group by id1_g order by count(*) desc) order by id_p"));
    query.Open();
    TDetailSubject subject;
    subject.PlayerId = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    subject.NoteKey = subject.PlayerId;
    subject.Tour = QStringLiteral("atp");
    subject.Name = query.FieldByName(QStringLiteral("name_p"))->AsString();
    subject.BirthDate = QStringLiteral("14.03.1995");
    subject.Country = QStringLiteral("ESP");
    subject.RankText = QStringLiteral("12");
    return subject;
}

ScreenShot DetailTab(int tab) {
    auto* form = new TDetailForm(MainForm, BusiestPlayer());
    form->LoadCareer();
    form->PageControl1->setCurrentIndex(tab);
    if (tab == 5)
        form->Button8Click();
    return Owned(form);
}

const ScreenRegistrar detailCard("details-card", [] { return DetailTab(0); });
const ScreenRegistrar detailLists("details-lists", [] { return DetailTab(1); });
const ScreenRegistrar detailTitles("details-titles", [] { return DetailTab(2); });
const ScreenRegistrar detailCross("details-cross", [] { return DetailTab(3); });
const ScreenRegistrar detailStats("details-categories", [] { return DetailTab(4); });
const ScreenRegistrar detailCharts("details-charts", [] { return DetailTab(5); });
const ScreenRegistrar detailBio("details-biorhythm", [] { return DetailTab(6); });
const ScreenRegistrar categories("categories", [] {
    return Owned(new TCategoriesForm(MainForm, DemoPlayerName(), 0));
});

} // namespace
