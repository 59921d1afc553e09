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
