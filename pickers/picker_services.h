#pragma once
// What the pickers (player, tournament, pair, interval and query dialogs and the
// player filter panel) take from the main window: the shared program context,
// the language table, the code names and flags, the program folder, and the
// main window's picker state they read and hand back. The main window fills
// these when it is made; until then the state is absent and the pickers show
// what they have before start-up.

#include "core/language_table.h"
#include "core/match_filter.h"
#include "core/program_context.h"
#include "core/settings_values.h"
#include "platform/ui/modal.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QWidget;

// The main window's fields that the pickers read and hand back on OK.
struct TPickerState {
    // The tournament picker's last tournament and season.
    int TourDialogTourId = 0;
    int TourDialogYear = 0;
    // What the player picker hands back on OK: the chosen name (empty when
    // nothing was chosen), its match filter and the date range (0 and 0 in
    // years mode). The Player button copies them into the live filter.
    QString PickedPlayerName;
    // The id of the chosen player or pair, 0 when the picker knows none; it
    // tells apart players who share the chosen name.
    int PickedPlayerId = 0;
    TMatchFilter PlayerDialogFilter = StartupMatchFilter();
    double IntervalFrom = 0;
    double IntervalTo = 0;
    // What the tournament picker hands back on OK (pickers/tour_form.h): the
    // tournament or period code (0 when nothing was chosen) and the view options;
    // the interval dialog writes IntervalFrom and IntervalTo whenever it closes.
    int PickedTourId = 0;
    bool PickedTourDoubles = false;
    bool PickedTourSingles = false;
    bool PickedTourQualifying = false;
    int PickedTourCourt = 0;
    int PickedTourCategory = 0;
    int PickedTourYear = 0;
    // What the pair picker hands back on OK (pickers/history_form.h): the two
    // names (emptied when it opens) and the surface of the head-to-head list.
    QString PickedH2HName1;
    QString PickedH2HName2;
    int PickedH2HSurface = 0;
    // The pair of the head-to-head view on screen.
    QString H2HName1;
    QString H2HName2;
    // Set while a modal window of the main window is open.
    bool ModalDialogOpen = false;
};

struct PickerServices : ProgramContext {
    std::function<TPickerState*()> State;     // the main window's, or null
    std::function<const TLangTable*()> Table; // the language table, or null
    std::function<void()> SetProgramDir;      // makes the program folder current
    std::function<QString(int)> RoundName;    // by round code
    std::function<QString(int)> CategoryName; // by user category code
    std::function<std::array<QString, 30>()> CategoryNames;
    std::function<QString(const QString&)> DotToDecimal;  // a number in the program's format
    std::function<void(QLabel*, const QString&)> SetFlag; // a country's flag and name
    std::function<QWidget*()> MainWindow;                 // the opener of the player picker
    bool IsWin7 = false; // Windows version flags: always false here
    bool IsWin8 = false;

    TPickerState* Main() const { return State ? State() : nullptr; }
    const TLangTable* Strings() const { return Table ? Table() : nullptr; }
    void ProgramDirCurrent() const {
        if (SetProgramDir)
            SetProgramDir();
    }
    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    QString DataConnection() const {
        return DataConnectionString ? DataConnectionString()
                                    : QStringLiteral("Data Source=MyData.mdb");
    }
};

// The one set of services the pickers use.
PickerServices& pickerServices();

// Shows a picker modally over the opener, with the state's ModalDialogOpen set
// meanwhile; keeps it in its global pointer and deletes it afterwards; returns
// its result.
template <class Form>
int OpenModalKept(TPickerState& state, Form*& global, Form* form, QWidget* opener) {
    // The window goes with its opener when the opener goes first.
    struct FlagGuard {
        bool& flag;
        Form*& global;
        QPointer<Form> form;
        ~FlagGuard() {
            delete form.data();
            global = nullptr;
            flag = false;
        }
    };
    state.ModalDialogOpen = true;
    global = form;
    FlagGuard guard{state.ModalDialogOpen, global, form};
    return ExecModal(form, opener);
}
