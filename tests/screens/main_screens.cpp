// The main window in each of its views, and the small windows of the shell.

#include "app/about_box.h"
#include "app/main_form.h"
#include "app/options_form.h"
#include "app/startup.h"
#include "panels/match_form.h"
#include "platform/excel/excel.h"
#include "platform/net/http_client.h"
#include "tests/screens/screen_registry.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// Brings the long-lived main window into one of its views, or builds a small window of the shell.
// Main window shots carry an empty Dispose, because the test fixture creates and destroys MainForm
// itself; the small windows go through Owned and are deleted after rendering. The view makers
// first write the name or id, the row and the tour into MainForm, then call the Show method that
// works from them. The match window also needs a player shown first, as it takes its match from
// the main window's data set.
ScreenShot mainWindow() {
    ScreenShot shot{MainForm, {}};
    shot.CheckOverlaps = true;
    return shot;
}

void showPlayer(const QString& name) {
    MainForm->PlayerName = name;
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowPlayer(true);
}

// No Show method is called: the fixture makes new windows for each test, so no view of an earlier
// screen is left here.
const ScreenRegistrar mainEmpty("main-empty", [] { return mainWindow(); });

// A tennis database without results: the empty window says how to get them.
const ScreenRegistrar mainNoResults("main-no-results", [] {
    // The rows go from this test's own copy of the database; the next test starts from a fresh
    // one.
    for (const char* tour : {"atp", "wta"})
        MainForm->ADOConnection1.Execute(QStringLiteral("delete from games_") +
                                         QLatin1String(tour));
    // The deletes went straight to the database after the window was made, so the hint has to be
    // brought up to date by hand.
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
    // Moving to the first row makes every field read below describe the same match.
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

// The main grid's export while it downloads a file of a match with long names.
const ScreenRegistrar gridExportProgress("grid-export-progress", [] {
    showPlayer(DemoPlayerName());
    QProgressDialog* progress = MainForm->NewExportProgress(358);
    // Eleven of 358 files are done while the label names the twelfth, the one still downloading.
    progress->setValue(11);
    progress->setLabelText(MainForm->LangTable[1162].arg(
        DemoPlayerName(1), DemoPlayerName(2), QStringLiteral("12"), QStringLiteral("358")));
    return Owned(progress);
});

// What the export says when no program opens workbooks and the downloads stopped.
const ScreenRegistrar gridExportWritten("grid-export-written", [] {
    const QString file =
        QDir(WorkbookFolder()).filePath(QStringLiteral("Vantero 2026-06-03 10.15.00.xlsx"));
    const QStringList notes = {
        MainForm->LangTable[101],
        MainForm->LangTable[1164].arg(QStringLiteral("1"), QStringLiteral("358"),
                                      HttpFailureText(HttpFailure::NoAnswer))};
    // The box is built as an object because QMessageBox's static functions would wait for an
    // answer before anything could be rendered.
    auto* box =
        new QMessageBox(QMessageBox::Information, MainForm->LangTable[0],
                        WrittenWorkbooksText({file}, false, notes), QMessageBox::Ok, MainForm);
    // By default Qt guesses the format, and text that looks like markup would be shown as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    return Owned(box);
});

} // namespace
