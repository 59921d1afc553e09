// The head-to-head window for the demo data's two busiest players.

#include "app/main_form.h"
#include "headtohead/contenders_form.h"
#include "headtohead/head_form.h"
#include "tests/screens/screen_registry.h"

#include <QRadioButton>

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

namespace {

// The common opponents of the same pair over three years, searched at once.
const ScreenRegistrar contenders("common-opponents", [] {
    MainForm->H2HName1 = DemoPlayerName(1);
    MainForm->H2HName2 = DemoPlayerName(2);
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowHeadToHead();
    const THeadSubject subject = MainForm->HeadToHeadSubject();
    const int offset = subject.Tour == u"atp" ? 0 : 100000;
    auto* form = new TContendersForm(MainForm, {subject.H2HId1 - offset, subject.H2HId2 - offset,
                                                subject.H2HName1, subject.H2HName2, false});
    form->RadioButton5->setChecked(true);
    form->Timer1Timer();
    return Owned(form);
});

} // namespace
