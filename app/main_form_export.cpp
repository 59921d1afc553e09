// What the workbook exporter takes from the main window (export/export_services.h).

#include "app/main_form.h"
#include "export/export_services.h"

void TMainForm::WireExportServices() {
    ExportServices& services = exportServices();
    static_cast<ProgramContext&>(services) = SharedContext();
    services.Bookie = [] { return MainForm ? MainForm->Bookie : 1; };
}
