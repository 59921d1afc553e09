#pragma once
// Schema of the user's own databases in the program folder: presets ("MyData.mdb"),
// category names and the master copies of the player categories ("MyCategories.mdb"),
// notes ("mynotes.mdb", "Info.mdb", "mymatches.mdb") and links ("mylinks.mdb").
// Every function creates only what is missing, so it may run at every start.

#include "data/tennis_schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class TADOConnection;

// File names of the user databases.
inline constexpr const char* MyDataFileName = "MyData.mdb";
inline constexpr const char* MyCategoriesFileName = "MyCategories.mdb";
inline constexpr const char* MyNotesFileName = "mynotes.mdb";
inline constexpr const char* InfoFileName = "Info.mdb";
inline constexpr const char* MyMatchesFileName = "mymatches.mdb";
inline constexpr const char* MyLinksFileName = "mylinks.mdb";

// Tables, columns in stored order (their inserts are positional).
SchemaTable PlayerPresetsTable();  // 49 columns, name_preset first
SchemaTable PredictPresetsTable(); // 45 columns, name_preset first
SchemaTable CategoryNamesTable();  // `categories`: id_cat, name_cat
SchemaTable NotesTable();          // `notes` keyed by id ("mynotes.mdb", "Info.mdb")
SchemaTable MatchNotesTable();     // `notes` keyed by id1_p, id2_p, id_t, id_r ("mymatches.mdb")

// Values of the "Default" rows, in column order.
QVariantList DefaultPlayerPresetValues();
QVariantList DefaultPredictPresetValues();
// Name of category n (1 to 30) in a new categories database.
QString DefaultCategoryName(int n);

// Schema and first rows of each user database on an open connection.
void CreateMyDataSchema(TADOConnection& db);       // presets with their "Default" rows
void CreateMyCategoriesSchema(TADOConnection& db); // 30 names, categories_atp/wta/mxt
void CreateNotesSchema(TADOConnection& db);        // "mynotes.mdb" and "Info.mdb"
void CreateMatchNotesSchema(TADOConnection& db);   // "mymatches.mdb"
void CreateMyLinksSchema(TADOConnection& db);      // "mylinks.mdb"

// The version of the schema the code below brings the user databases to; raised
// whenever it adds or changes something, so that files brought to an earlier
// version get the pass again.
inline constexpr int UserSchemaVersion = 1;

// Creates every user database in the folder, and what is missing in those present.
// A database SQLite finds damaged (corrupt, or no database) of the person's own
// is moved aside under a dated name ("mynotes.mdb.damaged-20240115-093000") and
// a new one made; a damaged shipped one ("Info.mdb") is left for the person to
// restore. One that another program holds (busy, locked) or that cannot be
// read is left as it is, and the program goes on without it. Returns one
// sentence for each such file, naming it and saying what was done or what to do.
QStringList EnsureUserDatabases(const QString& folder);

// What a pass over the user databases told and what it leaves to remember.
struct TUserDatabasesPass {
    QStringList Notices;
    // The schema version and the stamp of each file that the pass brought to it
    // (or found so), as one text for the settings.
    QString Record;
};

// EnsureUserDatabases for the files that `record` (a previous pass's Record)
// does not vouch for: a file whose stamp is the one recorded for this schema
// version, and whose log holds no changes, has not changed since that pass and
// is left as it is. Every other file (missing, changed by anything, recorded
// for another version, damaged) goes through the whole pass. A damaged shipped
// file, and a file left as it was (in use, unreadable), is not recorded, so it
// is told again at the next pass.
TUserDatabasesPass EnsureChangedUserDatabases(const QString& folder, const QString& record);
