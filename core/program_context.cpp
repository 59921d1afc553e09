#include "core/program_context.h"

#include "core/settings_values.h"

const TSettingsValues& ProgramContext::Values() const {
    static const TSettingsValues defaults = DefaultSettingsValues();
    const TSettingsValues* values = Settings ? Settings() : nullptr;
    return values ? *values : defaults;
}

bool ProgramContext::SavePlaces() const {
    if (SaveWindowPlaces)
        return SaveWindowPlaces();
    const TSettingsValues* values = Settings ? Settings() : nullptr;
    return values && values->Save_WP;
}

ProgramContext& programContext() {
    static ProgramContext context;
    return context;
}
