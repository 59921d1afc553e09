// The main window's side of the online windows and the correction tool: the
// services they read, and the toolbar's Links and "Live" openers.

#include "app/main_form.h"

#include "online/links_form.h"
#include "online/online_services.h"

void TMainForm::WireOnlineServices() {
    OnlineServices& services = onlineServices();
    // Read at each call, so a language loaded later or a switch of tours shows
    // at once; without a main window the windows get the defaults.
    services.LangText = &TMainForm::CurrentLangText;
    services.LanguageCode = [] {
        return MainForm ? MainForm->LangTable[LangCodeSlot] : QStringLiteral("e");
    };
    services.Settings = []() -> const TSettingsValues* { return MainForm; };
    services.TourSuffix = [] { return MainForm ? MainForm->TourSuffix : QStringLiteral("atp"); };
    services.ConnectionString = [] {
        return MainForm ? MainForm->ADOConnection1.ConnectionString
                        : QStringLiteral("Data Source=Vantero.mdb");
    };
    services.ProgramDir = [] { return MainForm ? MainForm->ProgramDir : QString(); };
    services.LargeFonts = [] { return MainForm ? MainForm->LargeFonts : 0; };
    services.ApplyProxy = [](HttpClient& client) {
        if (MainForm)
            MainForm->ApplyProxy(client);
    };
    services.OpenURL = [](const QString& url) {
        if (MainForm)
            MainForm->OpenURL(url, false);
    };
    services.ShowHelp = [](int topic) {
        if (MainForm)
            MainForm->ShowHelpTopic(topic, MainForm->LangTable[LangCodeSlot]);
    };
}

void TMainForm::LiveSpeedButtonClick(QObject*) {
    if (onlineServices().ShowLiveWindow)
        onlineServices().ShowLiveWindow(this);
}

void TMainForm::LinksSpeedButtonClick(QObject*) {
    OpenModal(LinksForm, new TLinksForm(this), this);
}
