#pragma once
// Access keys of a menu bar and its menus: each title and item gets a letter
// that Alt (on the bar) or the letter alone (in an open menu) takes.

#include <QString>

class QMenu;
class QMenuBar;

// The text with an access key: a text that marks one with "&" keeps it; in
// any other the first letter or digit not in `taken` is marked (or none when
// every one is taken), and an "&" that marks nothing is doubled so that it
// shows as itself. The marked letter, in lower case, is added to `taken`.
QString WithAccessKey(const QString& text, QString& taken);

// Gives the bar's titles and the items of each of its menus their access keys,
// distinct within the bar and within each menu.
void SetAccessKeys(QMenuBar* bar);
