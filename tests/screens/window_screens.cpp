// The secondary windows that open from the main window without a match or
// player of their own: tournament details, the world map, links and feedback.

#include "app/main_form.h"
#include "online/contact_form.h"
#include "online/links_form.h"
#include "platform/db/ado.h"
#include "tests/screens/screen_registry.h"
#include "tournament/map_form.h"
#include "tournament/tour_det_form.h"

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
const ScreenRegistrar worldMap("world-map", [] {
    return Owned(new TMapForm(false, BusiestTournament(), MainForm));
});
const ScreenRegistrar linksForm("links", [] { return Owned(new TLinksForm(MainForm)); });
const ScreenRegistrar contactForm("contact", [] { return Owned(new TContactForm(MainForm)); });

} // namespace
