#pragma once
// What the windows of this folder take from the main window: language-table
// texts, settings, colours, the current tour, the tennis database and the
// program folder. The main window fills these once at start-up; until then
// texts are empty, the tour is "atp", the database is "Vantero.mdb", the colours
// are the defaults and large fonts are off.

#include "core/program_context.h"

#include <QString>

#include <functional>

struct TodayServices : ProgramContext {
    std::function<QString()> ProgramVersion;   // the program's version text
    std::function<void()> SetProgramDir;       // makes the program folder current
    bool ShowHints = true;                     // the setting `ShowHints`

    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    TColorSettings ColorSettings() const { return ColorSet(); }
    int LargeFontFlag() const { return Large(); }
    QString Version() const { return ProgramVersion ? ProgramVersion() : QString(); }
    void ProgramDirCurrent() const {
        if (SetProgramDir)
            SetProgramDir();
    }
};

// The one set of services the windows of this folder use.
TodayServices& todayServices();
