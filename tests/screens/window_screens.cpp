// The secondary windows that open from the main window without a match or
// player of their own: tournament details, the world map, links and feedback.

#include "app/games_form.h"
#include "app/main_form.h"
#include "data/add_to_db_form.h"
#include "data/edit_form.h"
#include "data/notes_store.h"
#include "data/update_form.h"
#include "details/notepad_form.h"
#include "details/photo_form.h"
#include "online/chat_form.h"
#include "online/contact_form.h"
#include "online/links_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/screens/screen_registry.h"
#include "tournament/map_form.h"
#include "tournament/tour_det_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The tournament of the current tour with the most matches in the demo data.
int BusiestTournament() {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select id_t_g, count(*) as n from games_atp "
                                     "group by id_t_g order by count(*) desc"));
    query.Open();
    return query.FieldByName(QStringLiteral("id_t_g"))->AsInteger();
}

const ScreenRegistrar tourDetails("tournament-details", [] {
    return Owned(new TTourDetForm(BusiestTournament(), MainForm));
});
// The statistics tab: the chart of the games a match takes in each round.
const ScreenRegistrar tourDetailsStatistics("tournament-details-statistics", [] {
    auto* form = new TTourDetForm(BusiestTournament(), MainForm);
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    return Owned(form);
});
const ScreenRegistrar worldMap("world-map", [] {
    return Owned(new TMapForm(false, BusiestTournament(), MainForm));
});
// A player's year on the map, stepped on a few stops: the controls above the map.
const ScreenRegistrar worldMapPlayer("world-map-player", [] {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select id_p from players_atp where rank_p=1"));
    query.Open();
    auto* form =
        new TMapForm(true, query.FieldByName(QStringLiteral("id_p"))->AsInteger(), MainForm);
    form->CheckBox1->setChecked(false);
    form->ComboBox1->setCurrentIndex(form->ComboBox1->count() - 2);
    for (int step = 0; step < 4; ++step)
        form->Button1Click();
    return Owned(form);
});
const ScreenRegistrar linksForm("links", [] { return Owned(new TLinksForm(MainForm)); });
const ScreenRegistrar contactForm("contact", [] { return Owned(new TContactForm(MainForm)); });

// The filter panel beside the main window's list of the busiest man's matches.
const ScreenRegistrar filterPanel("filter-panel", [] {
    MainForm->PlayerName = DemoPlayerName();
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowPlayer(true);
    MainForm->FiltersButton->click();
    return ScreenShot{GamesForm, [] { GamesForm->hide(); }};
});

const ScreenRegistrar updateForm("update", [] {
    return Owned(new TUpdateForm(MainForm, false, MainForm->UpdateWindowContext()));
});
// The local import after its run over the (empty) local folder.
const ScreenRegistrar importForm("import", [] {
    auto* form = new TAddToDBForm(MainForm, MainForm->UpdateWindowContext());
    form->Timer1->stop();
    form->Timer1Timer();
    return Owned(form);
});

const ScreenRegistrar notesEditor("notes-editor", [] {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select id_p from players_atp where rank_p=1"));
    query.Open();
    const int id = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    return Owned(
        new TNotepadForm(MainForm, DemoPlayerName(), TNoteKey::Person(id, QStringLiteral("atp"))));
});

// The correction tool on the busiest tournament's matches.
const ScreenRegistrar correctionTool("correction-tool", [] {
    auto* form = new TEditForm(MainForm);
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select name_t, date_t from tours_atp where id_t=:1"));
    query.Parameters()[0].Value = DemoTourId();
    query.Open();
    const QString year = QString::number(
        DayNumberToDate(query.FieldByName(QStringLiteral("date_t"))->AsDateTime()).year());
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(year));
    form->ComboBox1Change();
    form->ComboBox2->setCurrentIndex(
        form->ComboBox2->findText(query.FieldByName(QStringLiteral("name_t"))->AsString()));
    form->ComboBox2Change();
    return Owned(form);
});

const ScreenRegistrar liveWindow("live", [] {
    ChatForm = new TChatForm(MainForm);
    return ScreenShot{ChatForm, [] {
                          delete ChatForm;
                          ChatForm = nullptr;
                      }};
});

// The photos of the two busiest men (the demo ships no photo files: the
// window says so in each picture's place).
const ScreenRegistrar photoForm("photo", [] {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(
        QStringLiteral("select id_p from players_atp where rank_p<=2 order by rank_p"));
    query.Open();
    const int id1 = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    query.Next();
    const int id2 = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    return Owned(new TPhotoForm(id1, id2, DemoPlayerName(1), DemoPlayerName(2),
                                QStringLiteral("31.05.2026"), QStringLiteral("French Open - Paris"),
                                QStringLiteral("7-6(5) 6-7(9) 6-1 7-6(8)"), MainForm));
});

} // namespace
