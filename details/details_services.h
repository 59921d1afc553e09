#pragma once
// What the player details windows (the details window, the notes editor, the
// photo window) take from the main window: texts, settings, the current tour,
// the tennis database, the program folder and a few shared services. The main
// window fills them at start-up; until then texts are empty, the tour is
// "atp" and nothing is opened.

#include "core/color_settings.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
struct TCrossMatch;

struct DetailsServices {
    std::function<QString(int)> LangText;              // language-table entry by number
    std::function<QString()> TourSuffix;               // the main window's current tour
    std::function<QString()> ConnectionString;         // the tennis database
    std::function<QString()> ProgramDir;               // the program folder, ending with "/"
    std::function<bool()> NotesWrap;                   // the setting `NotesWrap`
    std::function<bool()> SaveWindowPlaces;            // the setting `Save_WP`
    std::function<bool()> ShowHints;                   // the main window shows hints
    std::function<int()> LargeFonts;                   // 1 at 120 dpi or more
    std::function<void(const QString&, bool)> OpenURL; // address, rewrite
    std::function<void(int)> OpenZodiacPage;
    std::function<void(int)> ShowHelp; // a help topic
    std::function<QColor(int)> SurfaceColor;
    std::function<QString()> DataCopyright;
    std::function<std::array<QString, 30>()> CategoryNames;
    // Hard, clay, indoor hard, carpet and grass ranks of a player into the labels.
    std::function<void(int, QLabel*, QLabel*, QLabel*, QLabel*, QLabel*)> ShowSurfaceRanks;
    std::function<TColorSettings()> Colors;        // the colour settings
    std::function<bool()> ContrCursor;             // the setting `ContrCursor`
    std::function<bool()> DisableDoubles;          // the setting `DisableDoubles`
    std::function<bool()> AlgBio;                  // the setting `AlgBio`: fractional cycles
    std::function<QString()> CategoriesConnection; // "MyCategories.mdb", the master copy
    // A copy of the main window's current match list (its cursor stays where it was).
    std::function<std::vector<TCrossMatch>()> CurrentMatches;

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QString Tour() const { return TourSuffix ? TourSuffix() : QStringLiteral("atp"); }
    QString Connection() const { return ConnectionString ? ConnectionString() : QString(); }
    QString Folder() const { return ProgramDir ? ProgramDir() : QString(); }
    bool Wrap() const { return NotesWrap && NotesWrap(); }
    bool SavePlaces() const { return SaveWindowPlaces && SaveWindowPlaces(); }
    bool Hints() const { return !ShowHints || ShowHints(); }
    int Large() const { return LargeFonts ? LargeFonts() : 0; }
    TColorSettings ColorSet() const { return Colors ? Colors() : DefaultColorSettings(); }
    bool Contrast() const { return ContrCursor && ContrCursor(); }
    bool NoDoubles() const { return DisableDoubles && DisableDoubles(); }
    bool ExactCycles() const { return AlgBio && AlgBio(); }
    void Open(const QString& url, bool rewrite) const {
        if (OpenURL && !url.isEmpty())
            OpenURL(url, rewrite);
    }
};

// The one set of services the details windows use.
DetailsServices& detailsServices();
