/*
 * Answers for the shared program context while parts of it are unset: without settings Values
 * falls back to the defaults, whereas SavePlaces, if it has no function of its own either, answers
 * false.
 */
#include "core/program_context.h"

#include "core/settings_values.h"

const TSettingsValues& ProgramContext::Values() const {
    // Built once and kept for the program's life, because a reference to it is returned.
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

void ProgramContext::FillGaps(const ProgramContext& from) {
    auto fill = [](auto& member, const auto& source) {
        if (!member)
            member = source;
    };
    // Members are listed by hand, so a new one needs its own line here or it stays unfilled.
    fill(LangText, from.LangText);
    fill(TourSuffix, from.TourSuffix);
    fill(ConnectionString, from.ConnectionString);
    fill(DataConnectionString, from.DataConnectionString);
    fill(ProgramDir, from.ProgramDir);
    fill(Settings, from.Settings);
    fill(SaveWindowPlaces, from.SaveWindowPlaces);
    fill(LargeFonts, from.LargeFonts);
    fill(DecimalSeparator, from.DecimalSeparator);
    fill(Colors, from.Colors);
    fill(OpenURL, from.OpenURL);
    fill(ShowHelp, from.ShowHelp);
}

ProgramContext& programContext() {
    static ProgramContext context;
    return context;
}
