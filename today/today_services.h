#pragma once
// What the windows of this folder take from the main window: language-table
// texts, settings, colours, the current tour, the tennis database and the
// program folder. The main window fills these once at start-up; until then
// texts are empty, the tour is "atp", the database is "Vantero.mdb", the colours
// are the defaults and large fonts are off.

#include "core/color_settings.h"

#include <QString>

#include <functional>

struct TodayServices {
    std::function<QString(int)> LangText;      // language-table entry by number
    std::function<QString()> TourSuffix;       // the main window's current tour suffix
    std::function<QString()> ConnectionString; // the tennis database's connection string
    std::function<TColorSettings()> Colors;    // the colour settings
    std::function<int()> LargeFonts;           // 1 at 120 dpi or more
    std::function<QString()> ProgramVersion;   // the program's version text
    std::function<void()> SetProgramDir;       // makes the program folder current
    bool ShowHints = true;                     // the setting `ShowHints`

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QString Tour() const { return TourSuffix ? TourSuffix() : QStringLiteral("atp"); }
    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    TColorSettings ColorSettings() const { return Colors ? Colors() : DefaultColorSettings(); }
    int LargeFontFlag() const { return LargeFonts ? LargeFonts() : 0; }
    QString Version() const { return ProgramVersion ? ProgramVersion() : QString(); }
    void ProgramDirCurrent() const {
        if (SetProgramDir)
            SetProgramDir();
    }
};

// The one set of services the windows of this folder use.
TodayServices& todayServices();
