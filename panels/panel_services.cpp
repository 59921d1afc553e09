#include "panels/panel_services.h"

PanelServices& panelServices() {
    static PanelServices services;
    return services;
}
