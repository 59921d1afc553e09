#include "core/settings_saving.h"

#include "core/settings_values.h"
#include "platform/settings/registry.h"

bool SaveSettings(const std::function<void(TRegistry&)>& write) {
    try {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        write(reg);
        reg.CloseKey();
        return true;
    } catch (const ERegistryException&) {
        // Told to the person by the settings file's notice.
        return false;
    }
}
