// The main window's side of the online windows and the correction tool: the
// services they read, and the toolbar's Links and "Live" openers.

#include "app/main_form.h"

#include "data/data_services.h"
#include "online/links_form.h"
#include "online/online_services.h"

void TMainForm::WireOnlineServices() {
    OnlineServices& services = onlineServices();
    static_cast<ProgramContext&>(services) = SharedContext();
    services.LanguageCode = [] {
        return MainForm ? MainForm->LangTable[LangCodeSlot] : QStringLiteral("e");
    };
    services.ApplyProxy = [](HttpClient& client) {
        if (MainForm)
            MainForm->ApplyProxy(client);
    };
    // The correction tool and the result window take the context as it is.
    static_cast<ProgramContext&>(dataServices()) = SharedContext();
}

void TMainForm::LiveSpeedButtonClick(QObject*) {
    if (onlineServices().ShowLiveWindow)
        onlineServices().ShowLiveWindow(this);
}

void TMainForm::LinksSpeedButtonClick(QObject*) {
    OpenModal(LinksForm, new TLinksForm(this), this);
}
