#pragma once
// What the head-to-head window takes from the main window: texts, settings,
// colours, the current tour, the databases, the program folder, the coming
// match and a few shared services. The main window fills them at start-up
// (TMainForm::WireHeadServices); until then texts are empty, the tour is
// "atp", colours are the defaults and nothing is opened.

#include "core/program_context.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

class QWidget;
class TStringGrid;
struct TNoteKey;

struct HeadServices : ProgramContext {
    std::function<bool()> NotesWrap;    // the setting `NotesWrap`
    std::function<bool()> ShowHints;    // the main window shows hints
    std::function<bool()> RatingInHint; // the setting `RatingInHint`
    std::function<bool()> ContrCursor;  // the setting `ContrCursor`
    std::function<int()> Bookie;        // the bookmaker shown, 1 or 2
    std::function<std::array<QString, 30>()> CategoryNames;
    std::function<void(int)> OpenZodiacPage;
    std::function<QString()> DataCopyright;
    std::function<QString()> PredictProfileName;
    // The coming match: the main window's tournament and round (0 for none).
    std::function<int()> EventTourId;
    std::function<void(int)> SetEventTourId;
    std::function<int()> EventRound;
    // Opens the notes editor over the opener on a note, modally.
    std::function<void(QWidget*, const QString&, const TNoteKey&)> OpenNotes;
    // The wait window's progress while the window loads: the step done and the
    // steps in all; EndProgress hides it.
    std::function<void(int, int)> Progress;
    std::function<void()> EndProgress;
    // Fills a partner grid with the player's doubles partners (core/partner_grid.h).
    std::function<void(const QString&, TStringGrid*, const QString&)> FillPartnerGrid;
    // The setting `AlgBio`: biorhythms with the exact cycle lengths.
    std::function<bool()> AlgBio;

    // The wait window over a window of the head-to-head family with its
    // progress (the step done, the steps in all); EndProgress hides it.
    std::function<void(QWidget*, int, int)> WaitOver;
    // The coming match's pages: url rows 20 (0 here) and 21 (1).
    std::function<QString(int)> MatchLinkURL;

    QString Connection() const { return ConnectionString ? ConnectionString() : QString(); }
    QString DataConnection() const {
        return DataConnectionString ? DataConnectionString() : QString();
    }
    QString Folder() const { return ProgramDir ? ProgramDir() : QString(); }
    bool Wrap() const { return NotesWrap && NotesWrap(); }
    bool Hints() const { return !ShowHints || ShowHints(); }
    bool RanksInHints() const { return RatingInHint && RatingInHint(); }
    bool Contrast() const { return ContrCursor && ContrCursor(); }
    int Bookmaker() const { return Bookie ? Bookie() : 1; }
    std::array<QString, 30> Categories() const {
        return CategoryNames ? CategoryNames() : std::array<QString, 30>{};
    }
    bool ExactBiorhythm() const { return AlgBio && AlgBio(); }
    int ComingTour() const { return EventTourId ? EventTourId() : 0; }
    int ComingRound() const { return EventRound ? EventRound() : 0; }
};

// The one set of services the head-to-head window uses.
HeadServices& headServices();
