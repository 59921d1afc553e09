// What the workbook exporter takes from the main window (export/export_services.h).

#include "app/main_form.h"
#include "export/export_services.h"

void TMainForm::WireExportServices() {
    ExportServices& services = exportServices();
    // Read at each call, so a language loaded later or a changed setting shows at once.
    services.LangText = &TMainForm::CurrentLangText;
    services.ConnectionString = [] {
        return MainForm ? MainForm->ADOConnection1.ConnectionString : ExportServices().Connection();
    };
    services.DataConnectionString = [] {
        return MainForm ? MainForm->DataADOConnection.ConnectionString
                        : ExportServices().DataConnection();
    };
    services.Bookie = [] { return MainForm ? MainForm->Bookie : 1; };
}
