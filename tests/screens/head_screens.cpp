// The head-to-head window for the demo data's two busiest players.

#include "app/main_form.h"
#include "headtohead/contenders_form.h"
#include "headtohead/head_form.h"
#include "tests/screens/screen_registry.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

// The window for the pair, showing one of its tabs.
ScreenShot HeadTab(int tab) {
    MainForm->H2HName1 = DemoPlayerName(1);
    MainForm->H2HName2 = DemoPlayerName(2);
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowHeadToHead();
    auto* form = new THeadForm(MainForm, MainForm->HeadToHeadSubject());
    form->PageControl1->setCurrentIndex(tab);
    return Owned(form);
}

const ScreenRegistrar headToHead("head-to-head", [] { return HeadTab(0); });
const ScreenRegistrar headSummary("head-to-head-summary", [] { return HeadTab(1); });
const ScreenRegistrar headPartners("head-to-head-partners", [] { return HeadTab(2); });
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
    static_cast<THeadForm*>(shot.Window)->PredictSpeedButton->click();
    return shot;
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
