// Columns and their declared types read from a table's stored declaration agree
// with SQLite's own reading of it, whatever the declaration's quoting, comments
// and constraints.

#include "platform/db/declared_types.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(DeclaredTypes, ReadAsSqliteReadsTheDeclaration) {
    const char* const declarations[] = {
        "CREATE TABLE plain (id INTEGER, name TEXT COLLATE NOCASE, day DATETIME REAL, on_f "
        "BOOLEAN)",
        // Quoted names in each of SQLite's quotes, holding blanks, commas, brackets
        // and the quote itself; a name that begins like a constraint word.
        "CREATE TABLE \"odd \"\" name\" (\"a, b\" DATETIME, [c (d)] BOOL, `e``f` INT, "
        "\"primary\" TEXT, notes TEXT, constrained_day DATETIME, checked BOOLEAN)",
        // Types with sizes, several words and no type at all; constraints of every
        // kind after them, holding brackets, commas and strings.
        "CREATE TABLE sized (price DECIMAL(10, 2) NOT NULL DEFAULT 0, label VARCHAR (40) "
        "CHECK (label <> 'a, (b)'), bare, stamp DATETIME CONSTRAINT dated CHECK (stamp > 0), "
        "flag BOOLEAN DEFAULT (-1) REFERENCES plain(id), whole UNSIGNED BIG INT PRIMARY KEY, "
        "lower_case datetime real, derived INT GENERATED ALWAYS AS (whole * 2), "
        "also REAL AS (price + 1), named TEXT COLLATE NOCASE UNIQUE)",
        // Comments anywhere, table constraints between and after the columns.
        "CREATE TABLE commented ( -- the key, then the day\n"
        " id INTEGER, /* a day, (of play) */ day DATETIME /* ) */ NOT NULL,\n"
        " flag BOOLEAN, CONSTRAINT one UNIQUE (id, day), PRIMARY KEY (id), "
        "CHECK (day > 0), FOREIGN KEY (id) REFERENCES plain (id))",
        "CREATE TABLE IF NOT EXISTS main.qualified (x DATETIME PRIMARY KEY, y BOOL) WITHOUT ROWID",
        "CREATE TABLE accented (\"Spieltag_Ä\" DATETIME, été BOOLEAN)",
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const char* declaration : declarations) {
        char* error = nullptr;
        if (sqlite3_exec(db, declaration, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << error << " in " << declaration;
            sqlite3_free(error);
        }
    }
    // A column added later goes into the stored declaration's text.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE plain ADD COLUMN later DATETIME REAL", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const QStringList tables = SqliteRows(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    EXPECT_EQ(tables.size(), 6);
    for (const QString& table : tables) {
        const QString quoted = QString(table).replace(u'\'', QStringLiteral("''"));
        const QString stored =
            SqliteRows(db, "SELECT sql FROM sqlite_schema WHERE name = '" + quoted + "'").value(0);
        QStringList read;
        for (const DeclaredColumn& column : DeclaredColumnsOf(stored))
            read << column.name + u'|' + column.type;
        // Generated columns are in the declaration too, which the plain column
        // list of SQLite leaves out.
        const QStringList sqlite =
            SqliteRows(db, "SELECT name, type FROM pragma_table_xinfo('" + quoted + "')");
        EXPECT_EQ(read.join(u", ").toStdString(), sqlite.join(u", ").toStdString())
            << stored.toStdString();
    }
    sqlite3_close(db);
}

TEST(DeclaredTypes, VirtualTablesAndBrokenTextDeclareNothingOfTheirOwn) {
    EXPECT_TRUE(DeclaredColumnsOf(QStringLiteral("CREATE VIRTUAL TABLE v USING fts5(a, b)"))
                    .isEmpty());
    EXPECT_TRUE(DeclaredColumnsOf(QString()).isEmpty());
    // Text cut short reads what it holds, without reading past its end.
    const QList<DeclaredColumn> cut =
        DeclaredColumnsOf(QStringLiteral("CREATE TABLE t (a DATETIME, \"b"));
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0].type, QStringLiteral("DATETIME"));
    EXPECT_EQ(cut[1].name, QStringLiteral("b"));
}
