#pragma once
// The help pages the windows open on F1 ("html/work<topic><language>.html" in
// the program folder) ship inside the program and are put into the program
// folder when they are missing there.

#include <QString>
#include <QStringList>

// The file names of the pages the program ships.
QStringList HelpPageNames();

// Copies each shipped page that the program folder's "html/" folder lacks;
// pages already there (the person's own or an earlier copy) are kept. Returns
// the number of pages copied; a folder that cannot be written gets none.
int InstallHelpPages(const QString& programDir);

// The file to open for a page: the program folder's copy; when that is missing,
// a fresh copy put there, or else (a folder that cannot be written) the shipped
// page in a folder of the run's own. Empty when the program ships no such page.
QString HelpPageFile(const QString& programDir, const QString& name);
