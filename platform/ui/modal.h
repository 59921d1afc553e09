#pragma once
// Showing a window modally: the top-level windows visible at that moment are
// disabled and a local event loop runs until the dialog closes; windows shown
// later (beside the dialog) stay usable. Every modal opener goes through here.

class QDialog;

// Shows the dialog and returns its result code once it has closed (also when
// it was hidden without a result). Re-enables exactly the windows it disabled.
int ExecModal(QDialog* dialog);
