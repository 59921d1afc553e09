#pragma once
// The copy of the players' 30 category flags from the categories database
// ("MyCategories.mdb", master tables `categories_atp` and `categories_wta`) into
// the tennis database, whose match queries join them.

#include <QString>

class TADOConnection;

struct TCategorySyncCounts {
    int Inserted = 0; // players new to the tennis database's table
    int Updated = 0;  // players whose flags were overwritten
};

// Copies every master row of one tour ("atp" or "wta") into the tennis database:
// a player present there gets the master's 30 flags (every row of his, should
// there be several), a missing one gets a new row. Rows the master does not hold
// stay as they are. Runs inside the caller's transaction when one is open.
TCategorySyncCounts SyncCategories(TADOConnection& tennis, TADOConnection& categories,
                                   const QString& tourSuffix);
// The men's and then the women's tour in one transaction on the tennis database;
// the mixed tour is never copied. A failure copies nothing and reaches the caller.
TCategorySyncCounts SyncAllCategories(TADOConnection& tennis, TADOConnection& categories);
