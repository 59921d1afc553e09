// The main window in each of its views, and the small windows of the shell.

#include "app/about_box.h"
#include "app/main_form.h"
#include "app/options_form.h"
#include "panels/match_form.h"
#include "tests/screens/screen_registry.h"

#include <QApplication>

namespace {

ScreenShot mainWindow() {
    return {MainForm, {}};
}

void showPlayer(const QString& name) {
    MainForm->PlayerName = name;
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowPlayer(true);
}

const ScreenRegistrar mainEmpty("main-empty", [] { return mainWindow(); });

// A tennis database without results: the empty window says how to get them.
const ScreenRegistrar mainNoResults("main-no-results", [] {
    for (const char* tour : {"atp", "wta"})
        MainForm->ADOConnection1.Execute(QStringLiteral("delete from games_") +
                                         QLatin1String(tour));
    MainForm->UpdateStartHint();
    return mainWindow();
});

const ScreenRegistrar mainPlayer("main-player", [] {
    showPlayer(DemoPlayerName());
    return mainWindow();
});

const ScreenRegistrar mainTour("main-tour", [] {
    MainForm->TourId = DemoTourId();
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowTour();
    return mainWindow();
});

const ScreenRegistrar mainHeadToHead("main-h2h", [] {
    MainForm->H2HName1 = DemoPlayerName(1);
    MainForm->H2HName2 = DemoPlayerName(2);
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowHeadToHead();
    return mainWindow();
});

const ScreenRegistrar aboutBox("about-box", [] { return Owned(new TAboutBox()); });
const ScreenRegistrar optionsForm("options", [] { return Owned(new TOptionsForm()); });

const ScreenRegistrar matchForm("match-statistics", [] {
    showPlayer(DemoPlayerName());
    TADODataSet& rows = MainForm->ADODataSet1;
    rows.First();
    auto number = [&](const char* field) {
        return rows.FieldByName(QString::fromLatin1(field))->AsInteger();
    };
    auto text = [&](const char* field) {
        return rows.FieldByName(QString::fromLatin1(field))->AsString();
    };
    return Owned(new TMatchForm(number("player1.id_p"), number("player2.id_p"), number("id_t"),
                                number("id_r"), text("player1.name_p"), text("player2.name_p"),
                                MainForm));
});

} // namespace
