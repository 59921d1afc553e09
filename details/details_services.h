#pragma once
// What the player details windows (the details window, the notes editor, the
// photo window) take from the main window: texts, settings, the current tour,
// the tennis database, the program folder and a few shared services. The main
// window fills them at start-up; until then texts are empty, the tour is
// "atp" and nothing is opened.

#include "core/program_context.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
struct TCrossMatch;

struct DetailsServices : ProgramContext {
    std::function<bool()> NotesWrap; // the setting `NotesWrap`
    std::function<bool()> ShowHints; // the main window shows hints
    std::function<void(int)> OpenZodiacPage;
    std::function<QColor(int)> SurfaceColor;
    std::function<QString()> DataCopyright;
    std::function<std::array<QString, 30>()> CategoryNames;
    // Hard, clay, indoor hard, carpet and grass ranks of a player into the labels.
    std::function<void(int, QLabel*, QLabel*, QLabel*, QLabel*, QLabel*)> ShowSurfaceRanks;
    std::function<bool()> ContrCursor;             // the setting `ContrCursor`
    std::function<bool()> DisableDoubles;          // the setting `DisableDoubles`
    std::function<bool()> AlgBio;                  // the setting `AlgBio`: fractional cycles
    std::function<QString()> CategoriesConnection; // "MyCategories.mdb", the master copy
    // A copy of the main window's current match list (its cursor stays where it was).
    std::function<std::vector<TCrossMatch>()> CurrentMatches;

    QString Connection() const { return ConnectionString ? ConnectionString() : QString(); }
    QString Folder() const { return ProgramDir ? ProgramDir() : QString(); }
    bool Wrap() const { return NotesWrap && NotesWrap(); }
    bool Hints() const { return !ShowHints || ShowHints(); }
    bool Contrast() const { return ContrCursor && ContrCursor(); }
    bool NoDoubles() const { return DisableDoubles && DisableDoubles(); }
    bool ExactCycles() const { return AlgBio && AlgBio(); }
};

// The one set of services the details windows use.
DetailsServices& detailsServices();
