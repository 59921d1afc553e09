#pragma once
// A look at a database file before the program relies on it: a file that is not
// a database, or that fails SQLite's quick integrity check, is told in words
// instead of failing every later query.

#include <QString>

// What is wrong with the file, as the end of a sentence ("is not a database");
// empty when it is sound or does not exist yet. The file is opened read-only and
// nothing in it changes.
QString DatabaseFileProblem(const QString& file);

// The whole message for a person: the file, what is wrong, and the backup
// ("Vantero.bak" beside it) when one exists. Empty when the file is sound.
QString DatabaseFileMessage(const QString& file);
