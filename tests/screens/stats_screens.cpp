// The rankings window on each of its tabs and the facts window.

#include "app/main_form.h"
#include "stats/facts_form.h"
#include "stats/rating_form.h"
#include "stats/surface_rating.h"
#include "tests/screens/screen_registry.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The window after its first load, the surface rating computed, on a tab.
ScreenShot rankings(int tab) {
    // Each window gets a fresh demo database.
    if (const auto ratings = ComputeSurfaceRatings(MainForm->ADOConnection1, "atp"))
        SaveSurfaceRatings(MainForm->ADOConnection1, "atp", *ratings);
    auto* form = new TRatingForm(MainForm);
    form->Timer1->stop();
    form->Timer1Timer();
    form->PageControl1->setCurrentIndex(tab);
    form->ComboBox1->setCurrentIndex(1); // the small demo plays its rated events on clay
    return Owned(form);
}

const ScreenRegistrar rankingList("rankings", [] { return rankings(0); });
const ScreenRegistrar rankingChanges("rankings-changes", [] { return rankings(1); });
const ScreenRegistrar rankingSurface("rankings-surface", [] { return rankings(2); });
const ScreenRegistrar rankingTitles("rankings-titles", [] { return rankings(3); });
const ScreenRegistrar rankingMoney("rankings-money", [] { return rankings(4); });
const ScreenRegistrar facts("facts", [] { return Owned(new TFactsForm(MainForm)); });
// The facts window on the person's own figures, computed from the statistics
// of the matches on every surface.
const ScreenRegistrar factsOwn("facts-own-figures", [] {
    auto* form = new TFactsForm(MainForm);
    form->RadioButton2->click();
    form->ComboBox1->setCurrentIndex(0);
    form->ComboBox1Change();
    return Owned(form);
});

} // namespace
