#pragma once
// Schema of the tennis database: the per-tour table families, the shared code
// tables and the indexes behind every lookup the windows make. Also the small
// building blocks (table descriptions, creation, file creation) that the user
// databases' schema code shares.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <initializer_list>

class TADOConnection;

// Declared column types. The database layer reads dates from declared types that
// start with DATETIME (REAL day numbers since 1899-12-30) and booleans from BOOLEAN.
namespace ColumnType {
inline constexpr const char* Integer = "INTEGER";
inline constexpr const char* Number = "NUMERIC"; // read as integer or real
inline constexpr const char* Real = "REAL";
inline constexpr const char* Text = "TEXT COLLATE NOCASE";
inline constexpr const char* Date = "DATETIME REAL";
inline constexpr const char* Boolean = "BOOLEAN";
} // namespace ColumnType

struct SchemaColumn {
    QString Name;
    QString Type;
};

struct SchemaIndex {
    QStringList Columns;
    bool Unique = false;
    // SQLite's condition of a partial index (the rows it holds); empty for all.
    QString Where;
};

// One table: its columns in stored order (positional inserts rely on it) and the
// indexes created with it.
struct SchemaTable {
    QString Name;
    QList<SchemaColumn> Columns;
    QList<SchemaIndex> Indexes;

    QStringList ColumnNames() const;
};

// Columns of one type, in the given order.
QList<SchemaColumn> SchemaColumns(const char* type, std::initializer_list<const char*> names);
// An index on the columns, in the given order.
SchemaIndex SchemaIndexOn(std::initializer_list<const char*> names, bool unique = false);
// The condition of the matches' indexes that hold every column (see
// gamesTable): only a statement that states it word for word may read them.
inline constexpr const char* WideMatchIndexCondition = "id_t_g = id_t_g";

// Creates the table and its indexes when missing (idempotent). Returns the names
// of the indexes it created.
QStringList CreateTable(TADOConnection& db, const SchemaTable& table);
// Opens the connection, first creating an empty database file when its file is missing.
void OpenCreatingFile(TADOConnection& db);
// Number of rows of a table of ours, optionally of those matching a Jet condition
// with positional parameters.
int TableRowCount(TADOConnection& db, const QString& table, const QString& condition = {},
                  const QVariantList& params = {});
// Runs the work in one transaction, or inside the caller's when one is open.
void RunInTransaction(TADOConnection& db, const std::function<void()>& work);

// Tour suffixes of the per-tour tables: "atp", "wta", "mxt".
QStringList TennisTourSuffixes();
// The per-tour table family `categories_` (id_p, cat1 .. cat30) for one suffix, one
// row a player (a unique key: the match queries join it twice a row); the user's
// master copies in "MyCategories.mdb" share the layout.
SchemaTable CategoriesTable(const QString& suffix);
// The links catalogue (id, lang_id, category, name, link); "mylinks.mdb" shares it.
SchemaTable LinksTable();
// Every table of the tennis database, per-tour families for each suffix first.
QList<SchemaTable> TennisTables();
// Names of all tables of the tennis database (the tables update scripts may write).
QStringList TennisTableNames();

// The version of the schema the code below brings a tennis database to; raised
// whenever it adds or changes something (a table, a column, an index, a code
// row), so that files brought to an earlier version get the pass again.
inline constexpr int TennisSchemaVersion = 5;

// Creates the missing tables and indexes of the tennis database, and the checks
// by which every date column refuses a value outside the plausible years (a
// failing statement names the table and column), and fills the code
// tables `rounds` and `courts` and the one `version` row when they are empty. A key
// that has become unique since the database was written keeps the first row of each
// value and gets its unique index, in the same transaction.
void CreateTennisSchema(TADOConnection& db);
// Opens the database of the connection string (creating the file when missing) and
// creates its schema.
void EnsureTennisDatabase(const QString& connectionString);
