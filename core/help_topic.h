#pragma once
// The help page a window opens on F1. A window that has a page of its own
// declares its topic once, where it is built; its F1 handler reads it back. A
// window without a page opens the page of the window it was opened from: its
// owner, the owner's owner and so on.

class QWidget;

// Declares the topic of `window`'s own page.
void SetHelpTopic(QWidget* window, int topic);
// The topic `window` declared for its own page; 0 when it has none.
int HelpTopic(const QWidget* window);
// The topic of the nearest window, from `widget`'s own window up its owners
// (parent widgets, then the windows the system keeps it above), that has a
// page; 0 when none has.
int NearestHelpTopic(const QWidget* widget);
