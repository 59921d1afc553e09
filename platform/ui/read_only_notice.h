#pragma once
// Commands that save the person's own data in a program folder that cannot be
// written: they say why and do nothing.

class QWidget;

// True (after the reason was shown over the owner) when the databases are
// read-only; false when the command may go on.
bool RefusedAsReadOnly(QWidget* owner);
