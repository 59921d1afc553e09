// The two-player and one-player statistics windows over the demo database.

#include "app/main_form.h"
#include "pickers/radio_group.h"
#include "platform/db/ado.h"
#include "stats/play_stat_form.h"
#include "stats/stats_form.h"
#include "tests/screens/screen_registry.h"

#include <QRadioButton>
#include <QTimer>

namespace {

// The two players with the most statistics rows.
std::pair<int, int> BusiestPair() {
    TADODataSet set;
    // The set runs on the main window's own connection, so it reads the demo database that the
    // windows read.
    set.Connection = &MainForm->ADOConnection1;
    // Ties in the count go to the lower id1, so the same pair comes back on each run.
    set.SetCommandText("select top 2 id1, count(*) as n from stat_atp group by id1 order by "
                       "count(*) desc, id1");
    set.Open();
    // With an empty result, ids 1 and 2 stand in.
    const int first = set.Eof() ? 1 : set.Fields(0)->AsInteger();
    set.Next();
    return {first, set.Eof() ? 2 : set.Fields(0)->AsInteger()};
}

const ScreenRegistrar twoPlayers("statistics", [] {
    const auto [id1, id2] = BusiestPair();
    auto* form = new TStatsForm(MainForm, id1, id2, "Carlos Núñez-Álvarez", "Jan Novák");
    form->RadioGroup1->Button(11)->click();
    form->Update();
    return Owned(form);
});

const ScreenRegistrar onePlayer("statistics-one-player", [] {
    const int id = BusiestPair().first;
    TADODataSet games;
    games.Connection = &MainForm->ADOConnection1;
    games.SetCommandText("select * from games_atp where id1_g=:1 or id2_g=:2");
    // The id is bound twice because the player may stand on either side of a match.
    games.Parameters()[0].Value = id;
    games.Parameters()[1].Value = id;
    games.Open();
    auto* form = new TPlayStatForm(MainForm, id, false, CopyStatMatches(games, "id_t_g"));
    // The timer is stopped and its handler called by hand, so the work is done before the form is
    // handed over.
    form->Timer1->stop();
    form->Timer1Timer();
    return Owned(form);
});

} // namespace
