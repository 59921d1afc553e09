#pragma once
// The country table: three-character codes of players and tournaments, the
// group codes that the country lists of the pickers offer, and the codes "CT0"
// to "CC9" of the user's 30 player categories. Flags come from the desktop's
// flag set (ISO 3166 two-letter names) through the table's mapping; a code
// without a flag shows our own "OOO" picture.

#include "core/language_table.h"

#include <QPixmap>
#include <QString>

#include <span>

enum class TCountryKind {
    Country,  // a fixed English name
    Group,    // the name is a language-table entry
    Category, // the name is one of the user's category names
};

struct TCountryRow {
    const char* Code;
    TCountryKind Kind;
    const char* Name;    // country rows
    int Index;           // group rows: language entry; category rows: 0 to 29
    const char* IsoCode; // country rows with a flag in the flag set; else null
};

// Every row of the table: 204 countries, 35 groups, 30 categories.
std::span<const TCountryRow> CountryTable();

// The name of a code, compared whole and case-sensitively: a country's fixed
// name, a group's language entry, a category code's current category name
// ("CT0" to "CT9" names 1 to 10, "CB0" to "CB9" 11 to 20, "CC0" to "CC9" 21 to 30);
// "Unknown" for any other code. Texts are read at each call, so a new language or
// a renamed category shows at once.
QString CountryName(const QString& code, const TLangTable& langTable,
                    std::span<const QString> categoryNames);

// Whether a code stands for one of the user's categories (compared as
// CountryName compares it): only such a code needs the category names.
bool IsCategoryCode(const QString& code);

// The flag set's two-letter name of a code, found without regard to case ("usa"
// and "USA" both give "us"); empty when the code has no flag.
QString FlagIsoCode(const QString& code);
// The folder of the flag set's pictures.
QString FlagFolder();
// The code's flag, or the "OOO" picture when the code has none or its file is
// missing. Never fails.
QPixmap FlagPixmap(const QString& code);
// Our own picture for codes without a flag: a grey field with three rings.
QPixmap NoFlagPixmap();
