#pragma once
// Showing a window modally: the top-level windows visible at that moment are
// disabled and a local event loop runs until the dialog closes; windows shown
// later (beside the dialog) stay usable. Every modal opener goes through here.
//
// One rule for every dialog and message box: it belongs to the window that
// opens it (the window manager keeps it above that window and minimises it
// with it), it opens centred on that window unless it has a stored place of
// its own, it comes to the front with the keyboard focus, and Esc closes it.

class QDialog;
class QWidget;

// Shows the dialog owned by the opener's window and returns its result code
// once it has closed (also when it was hidden without a result). Re-enables
// exactly the windows it disabled. Without an opener (start-up failures) the
// active window, or else the main visible window, owns it.
int ExecModal(QDialog* dialog, QWidget* opener);

// Says that the window has moved itself to a place the person stored, so that
// opening it keeps that place instead of centring it on its owner.
void MarkStoredPlace(QWidget* window);

// Gives the keyboard focus to the window's first control that takes it by Tab.
void FocusFirstControl(QWidget* window);

// The window that owns a dialog opened from the opener (the opener's own
// window, or the fallback described at ExecModal); null when none is shown.
QWidget* DialogOwner(QWidget* opener, const QWidget* dialog = nullptr);

// Makes the window a transient of its owner, centres it on the owner (or
// keeps its stored place) inside the owner's screen. Used by ExecModal and by
// windows shown without a modal loop.
void PlaceOnOwner(QWidget* window, QWidget* owner);
