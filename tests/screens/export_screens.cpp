// The workbook exporter over the demo database's week of draws.

#include "app/main_form.h"
#include "export/exporter_form.h"
#include "tests/screens/screen_registry.h"

namespace {

const ScreenRegistrar exporter("exporter", [] { return Owned(new TExporterForm(MainForm)); });

} // namespace
