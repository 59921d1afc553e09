#pragma once
// The language table: entries 0 to 999 are the interface texts of the chosen
// language file, 1000 the language name, 1001 its one-letter code, 1002 the
// settings key path; 1003 to 1014 are spare; 1015 to 1999 are further interface
// texts of the language file.

#include <QString>

#include <array>

inline constexpr int LangTableSize = 2000;
inline constexpr int LangExtraFirst = 1015; // first entry of the further texts
inline constexpr int LangNameSlot = 1000;
inline constexpr int LangCodeSlot = 1001;
inline constexpr int LangKeySlot = 1002;

using TLangTable = std::array<QString, LangTableSize>;

// "r" for exactly "Russian", "e" for every other name.
QString LanguageCode(const QString& languageName);

// The file of a language: "Lang/<name>.lng" (or "lang/") of the program folder
// when there, else the built-in file of that name, else the folder's path, which
// does not exist; empty for a name that is no plain file name ("..", "/", "\").
QString LanguageFilePath(const QString& programDir, const QString& languageName);

// Fills entries 0 to 999 and 1015 to 1999 from the file's section "Strings",
// entry n from key 40000 + n; "||" becomes a line feed. A missing file or key
// gives "0", and so does a file that cannot be read (not a regular file, too
// large), whose problem is returned ("is not a regular file"); empty otherwise.
QString LoadLanguageFile(const QString& fileName, TLangTable& table);

// Fills the table from the language's file (LanguageFilePath); an unreadable file
// of the program folder gives way to that language's built-in file. No usable name,
// or no, an unreadable or a textless file give the built-in English texts, named
// English. Returns what the person is told, once; empty when nothing is to tell.
QString LoadLanguage(const QString& programDir, const QString& languageName, TLangTable& table);

// Registers the program's compiled-in resources (language files, pictures);
// safe to call more than once.
void InitResources();
