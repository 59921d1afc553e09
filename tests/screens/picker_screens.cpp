// The pickers as they open from the main window's toolbar.

#include "pickers/history_form.h"
#include "pickers/interval_form.h"
#include "pickers/player_form.h"
#include "pickers/tour_form.h"
#include "tests/screens/screen_registry.h"

namespace {

// Each maker builds its picker anew and without arguments when a test calls it, not at
// registration, since MainForm does not exist yet then; Owned has it deleted after rendering.
const ScreenRegistrar playerPicker("player-picker", [] { return Owned(new TPlayerForm()); });
const ScreenRegistrar tourPicker("tour-picker", [] { return Owned(new TTourForm()); });
const ScreenRegistrar pairPicker("pair-picker", [] { return Owned(new THistoryForm()); });
const ScreenRegistrar intervalDialog("interval", [] { return Owned(new TIntervalForm()); });

} // namespace
