#pragma once
// What the windows of this folder take from the main window: the shared
// program context, the code names, colours and pictures, the match times, the
// odds and live-score addresses, the main window's today state they read and
// hand back, and the views they show in it. The main window fills these when it
// is made and at start-up; until then the state is absent, texts are empty, the
// tour is "atp", the database is "Vantero.mdb", the colours are the defaults
// and large fonts are off.

#include "core/language_table.h"
#include "core/program_context.h"
#include "core/settings_values.h"

#include <QString>

#include <array>
#include <functional>

class HttpClient;
class QLabel;
class TADODataSet;

// The main window's fields that today's windows read and hand back.
struct TTodayState {
    // The tournament and record chosen when the window last handed over.
    int TodayListIndex = 0;
    int TodayRecNo = 0;
    bool TodayDoubles = false;
    bool TodayCompare = false; // the head-to-head view came from today's window
    int EventTourId = 0;       // the coming event chosen in today's matches
    int EventRound = 0;        // round of the coming match chosen in today's matches
};

struct TodayServices : ProgramContext {
    std::function<TTodayState*()> State; // the main window's, or null
    // The settings in force, which the odds and replay windows change (the
    // reversed odds, the sound and the replay step); null before start-up.
    std::function<TSettingsValues*()> OwnSettings;
    std::function<TADODataSet*()> MainMatches; // the main view's match list, or null
    std::function<std::array<QString, 30>()> CategoryNames;
    std::function<QString(int)> CategoryName;
    std::function<int(int)> CategoryColor; // a TColor
    std::function<QString(int)> SurfaceName;
    std::function<int(int)> SurfaceColor; // a TColor
    std::function<void(QLabel*, const QString&)> SetSurfaceImage;
    std::function<void(QLabel*, const QString&)> SetFlag; // a country's flag and name
    std::function<QString(const QString&)> ServerTimeToLocal;
    std::function<QString(double)> MatchTimeText;
    std::function<void(HttpClient&)> ApplyProxy;
    std::function<void(const QString&, int, int)> SavePosition; // prefix, left, top
    std::function<QString()> OddsBase;       // the odds files' address, ends with "/"
    std::function<QString()> LiveScoreBase;  // the live-score service, ends with "/"
    std::function<QString(int)> LinkPageURL; // the links page: 0 Russian, 1 English
    // The views of the main window, each put on the navigation history first:
    // a player's matches, the head to head of a coming match (the round it is
    // played in) and a tournament (doubles or singles), under the given tour.
    // Players come with their ids, which tell apart two players of one name.
    std::function<void(const QString& name, int id, const QString& tour)> ShowPlayer;
    std::function<void(const QString& name1, int id1, const QString& name2, int id2, int round,
                       const QString& tour)>
        ShowHeadToHead;
    std::function<void(int tourId, bool doubles, const QString& tour)> ShowTour;
    std::function<QString()> ProgramVersion;   // the program's version text
    std::function<void()> SetProgramDir;       // makes the program folder current
    bool ShowHints = true;                     // the setting `ShowHints`

    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    TColorSettings ColorSettings() const { return ColorSet(); }
    int LargeFontFlag() const { return Large(); }
    QString Version() const { return ProgramVersion ? ProgramVersion() : QString(); }
    TTodayState* Main() const { return State ? State() : nullptr; }
    TSettingsValues* Own() const { return OwnSettings ? OwnSettings() : nullptr; }
    void ProgramDirCurrent() const {
        if (SetProgramDir)
            SetProgramDir();
    }
};

// The one set of services the windows of this folder use.
TodayServices& todayServices();
