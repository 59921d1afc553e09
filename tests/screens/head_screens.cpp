// The head-to-head window for the demo data's two busiest players.

#include "app/main_form.h"
#include "headtohead/head_form.h"
#include "tests/screens/screen_registry.h"

namespace {

const ScreenRegistrar headToHead("head-to-head", [] {
    MainForm->H2HName1 = DemoPlayerName(1);
    MainForm->H2HName2 = DemoPlayerName(2);
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowHeadToHead();
    return Owned(new THeadForm(MainForm, MainForm->HeadToHeadSubject()));
});

} // namespace
