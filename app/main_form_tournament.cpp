// What the tournament details window and the world map take from the main
// window (tournament/tour_services.h).

#include "app/main_form.h"
#include "details/notepad_form.h"
#include "data/notes_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "tournament/tour_services.h"

// Fills the shared tournament service table with callbacks into the main window. The callbacks
// look up the global MainForm when they run, not when they are wired: without a main window, names
// come back empty, a new player name is dropped and no notes open. An exception from the notes
// editor ends in a message box.
void TMainForm::WireTourServices() {
    TourServices& services = tourServices();
    // The cast assigns only the ProgramContext part, so callbacks already set in the table stay.
    static_cast<ProgramContext&>(services) = SharedContext();
    services.CountryName = [](const QString& code) {
        return MainForm ? MainForm->CountryName(code) : QString();
    };
    services.PlayerName = [] { return MainForm ? MainForm->PlayerName : QString(); };
    services.SetPlayerName = [](const QString& name) {
        if (MainForm)
            MainForm->PlayerName = name;
    };
    services.OpenNotes = [](QWidget* owner, int noteKey, const QString& title) {
        if (!MainForm)
            return;
        try {
            TNotepadForm editor(owner, title, TNoteKey::Person(noteKey, MainForm->TourSuffix));
            ExecModal(&editor, owner);
        } catch (const std::exception& error) {
            ShowMessageBox(owner, QString::fromStdString(error.what()), MainForm->LangTable[1],
                           QMessageBox::Critical);
        }
    };
    // services.OpenPlayStat: app/statistics_openers.cpp.
}
