// What the tournament details window and the world map take from the main
// window (tournament/tour_services.h).

#include "app/main_form.h"
#include "details/notepad_form.h"
#include "details/notes_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "tournament/tour_services.h"

void TMainForm::WireTourServices() {
    TourServices& services = tourServices();
    // Read at each call, so a language loaded later or a switch of tours shows at once.
    services.LangText = &TMainForm::CurrentLangText;
    services.TourSuffix = [] { return MainForm ? MainForm->TourSuffix : QStringLiteral("atp"); };
    services.ConnectionString = [] {
        return MainForm ? MainForm->ADOConnection1.ConnectionString
                        : QStringLiteral("Data Source=Vantero.mdb");
    };
    services.ProgramDir = [] { return MainForm ? MainForm->ProgramDir : QString(); };
    services.Settings = []() -> const TSettingsValues& {
        static const TSettingsValues defaults = DefaultSettingsValues();
        return MainForm ? static_cast<const TSettingsValues&>(*MainForm) : defaults;
    };
    services.LargeFonts = [] { return MainForm ? MainForm->LargeFonts : 0; };
    services.DecimalSeparator = [] { return MainForm ? MainForm->DecimalSeparator : QChar(u','); };
    services.CountryName = [](const QString& code) {
        return MainForm ? MainForm->CountryName(code) : QString();
    };
    services.PlayerName = [] { return MainForm ? MainForm->PlayerName : QString(); };
    services.SetPlayerName = [](const QString& name) {
        if (MainForm)
            MainForm->PlayerName = name;
    };
    services.OpenURL = [](const QString& url, bool rewrite) {
        if (MainForm)
            MainForm->OpenURL(url, rewrite);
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
