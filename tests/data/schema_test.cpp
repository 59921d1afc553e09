// The tennis and user database schemas: tables, column orders and types, first
// rows, indexes, and that running the schema code again changes nothing.

#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "platform/db/ado.h"
#include "platform/db/db_check.h"
#include "platform/db/declared_types.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

// Reads a database file directly, beside the database layer, so the checks see
// exactly what is stored.
class RawDb {
public:
    // SQLITE_OPEN_READONLY makes a file that does not exist an error instead of creating it empty.
    // A constructor cannot use the fatal ASSERT macros, so a failed open is reported and the test
    // goes on. m_db is closed by the destructor either way.
    explicit RawDb(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file.toStdString();
    }
    // The object owns its handle, and closing a null one does nothing. Copying is deleted below
    // because two copies would close the same handle twice.
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Rows of a query, each row's columns as texts joined by '|'.
    QStringList rows(const QString& sql) { return SqliteRows(m_db, sql); }

    QStringList columns(const QString& table) {
        QStringList names;
        for (const QString& row : rows("SELECT name FROM pragma_table_info('" + table + "')"))
            names.append(row);
        return names;
    }

    // Declared type, with the collation when it is not the default one.
    std::string declaredType(const QString& table, const QString& column) {
        // SQLite owns the texts these two will point to, so they are copied into a std::string
        // before the function returns.
        const char* type = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(),
                                          column.toUtf8().constData(), &type, &collation, nullptr,
                                          nullptr, nullptr) != SQLITE_OK)
            return "missing";
        // SQLite gives a null type for a column declared without one, and building a std::string
        // from null is undefined.
        std::string result = type ? type : "";
        // BINARY is SQLite's default collation and is left out, so a plain number column reads
        // "REAL" and a caseless text column reads "TEXT COLLATE NOCASE".
        if (collation && std::string(collation) != "BINARY")
            result += std::string(" COLLATE ") + collation;
        return result;
    }

    // Tables that SQLite makes for itself, such as sqlite_stat1 after an ANALYZE, are listed too,
    // so callers test for names they expect instead of comparing the whole list.
    QStringList tables() {
        return rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    }

    // With no row to read, value(0) is an empty text and the count comes out as 0.
    int count(const QString& table) {
        return rows("SELECT count(*) FROM " + table).value(0).toInt();
    }

    // EXPLAIN QUERY PLAN describes the plan without running the statement, so it works on empty
    // tables. The steps are joined by line breaks into one text to search.
    QString queryPlan(const QString& sql) { return rows("EXPLAIN QUERY PLAN " + sql).join('\n'); }

private:
    sqlite3* m_db = nullptr;
};

// Both ends are included: numbered("Y", 1996, 2004) gives nine names, Y1996 to Y2004. With from
// above to the list is empty.
QStringList numbered(const QString& prefix, int from, int to) {
    QStringList names;
    for (int n = from; n <= to; ++n)
        names.append(prefix + QString::number(n));
    return names;
}

// GoogleTest builds a new fixture for each test, so each one starts with freshly made databases in
// a folder of its own and may damage them freely.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works in a folder
        // that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        // This must come before the first connection: "Data Source=Vantero.mdb" names no folder,
        // and the tests look for the file in the temporary one.
        SetDatabaseFolder(m_dir.path());
        EnsureTennisDatabase("Data Source=Vantero.mdb");
        EnsureUserDatabases(m_dir.path());
    }

    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    // Each call opens a new connection. Used as a temporary, as in raw(x)->rows(y), it is closed
    // at the end of the statement and sees what was stored up to then; the returned lists are
    // copies and outlive it.
    std::unique_ptr<RawDb> raw(const QString& name) const {
        return std::make_unique<RawDb>(file(name));
    }

    // The folder is deleted with the fixture, after the locals of the test body have closed their
    // connections.
    QTemporaryDir m_dir;
};

} // namespace

// The list of table names is checked on its own first, then against the file. The file may hold
// further tables; only absent ones fail.
TEST_F(SchemaTest, CreatesEveryTennisTable) {
    QStringList names = TennisTableNames();
    // 42 names: twelve tables for each of atp, wta and mxt, and six shared ones without a tour
    // suffix.
    EXPECT_EQ(names.size(), 12 * 3 + 6);
    // removeDuplicates returns how many entries it took out, so 0 means the names were distinct
    // and the list is still whole for the loops below.
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const char* name :
         {"players_mxt", "games_wta", "stat_atp", "today_mxt", "categories_wta", "ep_atp",
          "facts_mxt", "rounds", "courts", "points", "version", "url", "links"})
        EXPECT_TRUE(names.contains(name)) << name;

    const QStringList stored = raw("Vantero.mdb")->tables();
    for (const QString& name : names)
        EXPECT_TRUE(stored.contains(name)) << name.toStdString();
}

// Rows inserted by position, without naming columns, would land in the wrong fields if a column
// moved, so the whole ordered list is compared and not just the set of names.
TEST_F(SchemaTest, PositionallyFilledTablesKeepTheirColumnOrder) {
    // 4 key columns, 18 figures for the first player, the same 18 for the second and 5 closing
    // ones make the 45 given as the count below.
    const QStringList statColumns =
        QStringList{"id1", "id2", "id_t", "id_r"} +
        QStringList{"fs_1",    "fsof_1", "aces_1",  "df_1",   "ue_1",  "w1s_1",
                    "w1sof_1", "w2s_1",  "w2sof_1", "wis_1",  "bp_1",  "bpof_1",
                    "na_1",    "naof_1", "tpw_1",   "fast_1", "a1s_1", "a2s_1"} +
        QStringList{"fs_2",    "fsof_2", "aces_2",  "df_2",   "ue_2",  "w1s_2",
                    "w1sof_2", "w2s_2",  "w2sof_2", "wis_2",  "bp_2",  "bpof_2",
                    "na_2",    "naof_2", "tpw_2",   "fast_2", "a1s_2", "a2s_2"} +
        QStringList{"rpw_1", "rpwof_1", "rpw_2", "rpwof_2", "mt"};
    // 7 + 9 + 4 + 29 = 49 columns, built in the order they are stored.
    const QStringList playerPresetColumns =
        QStringList{"name_preset", "HARD", "CLAY", "IHARD", "CARPET", "GRASS", "ACRYLIC"} +
        numbered("Y", 1996, 2004) + numbered("RESERVED", 1, 4) +
        QStringList{"GS",   "MS",   "WS",     "CS",     "QL",      "DC",      "FS",       "NE",
                    "DT1",  "DT2",  "SHOW_S", "SHOW_D", "SHOW_SD", "COUNTRY", "OPPONENT", "ALL",
                    "WIN",  "LOS",  "RET",    "LOG1",   "LOG2",    "LOG3",    "LOG4",     "LOG5",
                    "STR1", "STR2", "STR3",   "STR4",   "STR5"};
    // These are the 36 columns with fixed names. The table holds 45, and the last nine are checked
    // by number alone.
    const QStringList predictPresetColumns = {
        "name_preset", "kf30", "kf31", "kf32", "kf20",   "kf21",  "kfos",  "kfsur", "kfgam",
        "kfsum",       "k1",   "k2",   "k3",   "kfchal", "kdifr", "kpntr", "khome", "k1time",
        "k2time",      "knum", "kust", "kuoc", "kotk",   "kooc",  "knat",  "ktur",  "kcf",
        "kfir",        "ksec", "kthr", "kfor", "kqtr",   "ksem",  "kwin",  "k12p",  "log1"};
    const QStringList linkColumns = {"id", "lang_id", "category", "name", "link"};

    // The count is written beside the columns as a check on the expected list itself: a name lost
    // while editing shows up as a wrong size, not as a puzzling difference with the database.
    const struct {
        const char* file;
        const char* table;
        QStringList columns;
        int count;
    } cases[] = {
        {"Vantero.mdb",
         "games_atp",
         {"id1_g", "id2_g", "id_t_g", "id_r_g", "result_g", "date_g"},
         6},
        {"Vantero.mdb", "stat_wta", statColumns, 45},
        {"Vantero.mdb", "links", linkColumns, 5},
        {"mylinks.mdb", "links", linkColumns, 5},
        {"Vantero.mdb", "categories_mxt", QStringList{"id_p"} + numbered("cat", 1, 30), 31},
        {"MyCategories.mdb", "categories_atp", QStringList{"id_p"} + numbered("cat", 1, 30), 31},
        {"MyCategories.mdb", "categories_wta", QStringList{"id_p"} + numbered("cat", 1, 30), 31},
        {"MyData.mdb", "player_presets", playerPresetColumns, 49},
        {"mynotes.mdb", "notes", {"id", "Note", "tour"}, 3},
        {"Info.mdb", "notes", {"id", "Note", "tour"}, 3},
        {"mymatches.mdb", "notes", {"id1_p", "id2_p", "id_t", "id_r", "Note", "tour"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table);
        // A fatal check leaves the whole test, so the cases after a miscounted one are not run.
        ASSERT_EQ(c.columns.size(), c.count);
        EXPECT_EQ(raw(c.file)->columns(c.table), c.columns);
    }

    // The nine trailing columns of the prediction presets are spares of any name.
    const QStringList stored = raw("MyData.mdb")->columns("predict_presets");
    // The size has to hold before the slice below means anything: 36 named columns plus 9 spares.
    ASSERT_EQ(stored.size(), 45);
    EXPECT_EQ(stored.mid(0, 36), predictPresetColumns);
}

// The declared type is text that SQLite keeps as written, and the database layer reads dates and
// booleans from it. A change of wording here changes how values are read, even where storage stays
// the same.
TEST_F(SchemaTest, DeclaredTypesTellDatesBooleansAndTexts) {
    // "DATETIME REAL" carries both facts: the first word marks a date for the layer, and REAL in
    // the name gives the column SQLite's real affinity, so a whole day number such as 45000 is
    // stored as 45000.0. NOCASE makes comparisons and indexes ignore the case of ASCII letters.
    const struct {
        const char* file;
        const char* table;
        const char* column;
        const char* type;
    } cases[] = {
        {"Vantero.mdb", "games_atp", "date_g", "DATETIME REAL"},
        {"Vantero.mdb", "players_wta", "date_p", "DATETIME REAL"},
        {"Vantero.mdb", "today_mxt", "date_game", "DATETIME REAL"},
        {"Vantero.mdb", "version", "dat", "DATETIME REAL"},
        {"Vantero.mdb", "players_wta", "name_p", "TEXT COLLATE NOCASE"},
        {"Vantero.mdb", "players_atp", "rank_p", "INTEGER"},
        {"Vantero.mdb", "ratings_wta", "point_r", "NUMERIC"},
        {"Vantero.mdb", "odds_atp", "k1", "REAL"},
        {"Vantero.mdb", "tours_atp", "latitude_t", "REAL"},
        {"Vantero.mdb", "categories_atp", "cat30", "BOOLEAN"},
        {"MyData.mdb", "player_presets", "ALL", "BOOLEAN"},
        {"MyData.mdb", "player_presets", "DT1", "DATETIME REAL"},
        {"MyData.mdb", "player_presets", "STR1", "TEXT COLLATE NOCASE"},
        {"MyData.mdb", "predict_presets", "log1", "INTEGER"},
        {"mymatches.mdb", "notes", "Note", "TEXT COLLATE NOCASE"},
    };
    // A column or table that does not exist comes back as "missing" and so fails with its name
    // instead of passing unnoticed.
    for (const auto& c : cases)
        EXPECT_EQ(raw(c.file)->declaredType(c.table, c.column), c.type)
            << c.file << " " << c.table << "." << c.column;
}

// The columns and declared types read from the tables' stored declarations
// (which the database layer uses to tell dates and booleans) are SQLite's own,
// in every table of every database the program makes.
TEST_F(SchemaTest, DeclarationsReadFromTheirTextAgreeWithSqlite) {
    // These seven files are the ones made in SetUp: the tennis database and the six of the user.
    for (const char* name : {"Vantero.mdb", "MyData.mdb", "MyCategories.mdb", "mymatches.mdb",
                             "mynotes.mdb", "mylinks.mdb", "Info.mdb"}) {
        const auto db = raw(name);
        const QStringList tables = db->tables();
        // Without this check a file with no tables would skip the loop below and pass.
        EXPECT_FALSE(tables.isEmpty()) << name;
        for (const QString& table : tables) {
            QStringList read;
            for (const DeclaredColumn& column : DeclaredColumnsOf(
                     db->rows("SELECT sql FROM sqlite_master WHERE name = '" + table + "'")
                         .value(0)))
                read << column.name + u'|' + column.type;
            EXPECT_EQ(read.join(u", ").toStdString(),
                      db->rows("SELECT name, type FROM pragma_table_xinfo('" + table + "')")
                          .join(u", ")
                          .toStdString())
                << name << " " << table.toStdString();
        }
    }
}

// Match rows refer to rounds and courts by these numbers, so the test fixes the pairs of code and
// name and not just how many there are.
TEST_F(SchemaTest, CodeTablesHoldTheProgramNames) {
    // Codes run from 0 to 17 without a gap, which is the 18 rows counted again in the second-run
    // test.
    const QStringList rounds = {
        "0|Pre-q",  "1|q-First",   "2|q-Second",  "3|Qualifying", "4|First",     "5|Second",
        "6|Third",  "7|Fourth",    "8|Robin",     "9|1/4",        "10|1/2",      "11|Bronze",
        "12|Final", "13|Rubber 1", "14|Rubber 2", "15|Rubber 3",  "16|Rubber 4", "17|Rubber 5"};
    const QStringList courts = {"1|Hard", "2|Clay", "3|I.hard", "4|Carpet", "5|Grass", "6|Acrylic"};
    auto db = raw("Vantero.mdb");
    EXPECT_EQ(db->rows("SELECT id_r, name_r FROM rounds ORDER BY id_r"), rounds);
    EXPECT_EQ(db->rows("SELECT id_c, name_c FROM courts ORDER BY id_c"), courts);
    // The version table starts with a single row, ver 0 and no date. "dat IS NULL" yields 1, hence
    // "0|1"; a second row would make the lists differ.
    EXPECT_EQ(db->rows("SELECT ver, dat IS NULL FROM version"), QStringList{"0|1"});
}

// Start-up runs the schema code on files that already exist, so a repeat must neither add first
// rows twice nor alter a declaration.
TEST_F(SchemaTest, SecondRunChangesNothing) {
    // Entries are "file:table" and are split at the colon by the snapshot. These are the tables
    // that get rows when they are made.
    const QStringList counted = {"Vantero.mdb:rounds",         "Vantero.mdb:courts",
                                 "Vantero.mdb:version",        "MyData.mdb:player_presets",
                                 "MyData.mdb:predict_presets", "MyCategories.mdb:categories"};
    // The state is the row counts plus type, name and SQL of each object in the seven files.
    // Sorting by name keeps the order in which objects were made out of the comparison, so an
    // object dropped and made again with the same text counts as unchanged.
    auto snapshot = [&] {
        QStringList state;
        for (const QString& entry : counted) {
            const QStringList parts = entry.split(':');
            state.append(entry + '=' + QString::number(raw(parts[0])->count(parts[1])));
        }
        for (const char* name : {"Vantero.mdb", "MyData.mdb", "MyCategories.mdb", "mynotes.mdb",
                                 "mymatches.mdb", "mylinks.mdb", "Info.mdb"})
            state.append(
                raw(name)->rows("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        return state;
    };
    // The expected counts are stated once here, since comparing two snapshots alone would also
    // pass if both were equally wrong.
    const QStringList before = snapshot();
    EXPECT_TRUE(before.contains("Vantero.mdb:rounds=18"));
    EXPECT_TRUE(before.contains("Vantero.mdb:courts=6"));
    EXPECT_TRUE(before.contains("Vantero.mdb:version=1"));
    EXPECT_TRUE(before.contains("MyData.mdb:player_presets=1"));
    EXPECT_TRUE(before.contains("MyData.mdb:predict_presets=1"));
    EXPECT_TRUE(before.contains("MyCategories.mdb:categories=30"));

    EnsureTennisDatabase("Data Source=Vantero.mdb");
    EnsureUserDatabases(m_dir.path());
    // The schema pass is also run directly on an open connection, so the tennis file goes through
    // the code twice more before the second snapshot.
    TADOConnection db("Data Source=Vantero.mdb");
    db.Open();
    CreateTennisSchema(db);
    db.Close();

    EXPECT_EQ(snapshot(), before);
}

namespace {

// The message of the statement's failure, empty when it ran.
QString failureOf(TADOConnection& db, const QString& sql, const QVariantList& params = {}) {
    // Only database errors are turned into text; any other exception leaves the helper and fails
    // the test.
    try {
        db.Execute(sql, params);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return {};
}

} // namespace

// Every date column of the tennis tables refuses, in the database itself, a
// value that is no day of the plausible years, whatever writes it: the failure
// names the column and nothing is stored. NULL, the span's ends and a day
// number written as text are stored.
TEST_F(SchemaTest, EveryDateColumnRefusesDaysOutsideThePlausibleYears) {
    TADOConnection db("Data Source=Vantero.mdb");
    db.Open();
    // Day numbers count from 30.12.1899, so 1.1.1870 is -10955, the same bound that appears in the
    // SQL of an older check further down. It is the first day accepted.
    const double first = DateToDayNumber(QDate(1870, 1, 1));
    // The end is exclusive: in 2024 it is 1.1.2035, so the last day accepted is 31.12.2034, ten
    // years ahead.
    const double end = DateToDayNumber(QDate(QDate::currentDate().year() + 11, 1, 1));
    // The values stand just outside each end and far beyond them, as whole numbers, fractions and
    // texts. A number in quotes and a written date must be held to the same span as a plain
    // number.
    const QVariant refused[] = {first - 1,
                                end,
                                end + 0.5,
                                99999999.0,
                                1e7,
                                -700000,
                                QStringLiteral("99999999"),
                                QStringLiteral("31.12.9999")};
    // end - 0.25 is 18:00 on the last accepted day, which shows that the bound is compared with
    // the time included. These four values are the 4 added to the row count below.
    const QVariant stored[] = {QVariant(), first, end - 0.25, QStringLiteral("45000")};
    // Counts the date columns visited, so that a schema whose date type was renamed cannot pass by
    // skipping every column.
    int columns = 0;
    for (const SchemaTable& table : TennisTables()) {
        for (const SchemaColumn& column : table.Columns) {
            if (column.Type != QLatin1String(ColumnType::Date))
                continue;
            ++columns;
            const QString where = table.Name + '.' + column.Name;
            SCOPED_TRACE(where.toStdString());
            // Just the one column is given and the others stay NULL, so a refusal can come from no
            // other value.
            const QString insert =
                "insert into " + table.Name + " (" + column.Name + ") values (:1)";
            // Taken anew for each column, because a table with several date columns still holds
            // the rows stored for the earlier ones.
            const int before = TableRowCount(db, table.Name);
            for (const QVariant& value : refused) {
                const QString failure = failureOf(db, insert, {value});
                EXPECT_TRUE(failure.contains(where + " lies outside the years 1870"))
                    << value.toString().toStdString() << ": " << failure.toStdString();
            }
            // An empty message means that the statement ran.
            for (const QVariant& value : stored)
                EXPECT_EQ(failureOf(db, insert, {value}), QString())
                    << value.toString().toStdString();
            // The update has to follow the inserts: a trigger fires per row, so on an empty table
            // nothing would be refused. Here it meets at least the four rows just stored.
            EXPECT_FALSE(
                failureOf(db, "update " + table.Name + " set " + column.Name + "=:1", {-700000})
                    .isEmpty());
            // A text that names no day is no date at all.
            const QString soon = failureOf(db, insert, {QStringLiteral("soon")});
            // This message quotes the value itself, unlike the ones raised inside the database,
            // which the next test looks at.
            EXPECT_TRUE(soon.contains("\"soon\" stored in " + where + " is not a date"))
                << soon.toStdString();
            // Only the four accepted values added rows; the eight refused ones, the failed update
            // and "soon" left none behind.
            EXPECT_EQ(TableRowCount(db, table.Name), before + 4);
        }
    }
    // Six date columns in the tables of each of the three tours, and version.dat: 19.
    EXPECT_EQ(columns, 3 * 6 + 1);

    // The check is SQLite's own SQL: a writer beside the program is held to it.
    sqlite3* other = nullptr;
    // A plain SQLite handle, opened for writing and without the program's database layer.
    ASSERT_EQ(sqlite3_open(file("Vantero.mdb").toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "insert into games_atp (date_g) values (45000)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // A trigger's raise(abort) comes back as SQLITE_CONSTRAINT. The accepted insert before it
    // shows that the handle can write, so the refusal is due to the value.
    EXPECT_EQ(sqlite3_exec(other, "insert into games_atp (date_g) values (99999999)", nullptr,
                           nullptr, nullptr),
              SQLITE_CONSTRAINT);
    sqlite3_close(other);
}

// A text that reaches a date column as it is (from a writer beside the
// program) is refused by the database as no date, not as a day outside the
// years. A check made by an earlier version, which said so of every text, is
// replaced by the schema pass.
TEST_F(SchemaTest, TheDatabaseRefusesATextInADateColumnAsNoDate) {
    TADOConnection db("Data Source=Vantero.mdb");
    db.Open();
    // Works like failureOf but through ExecuteNative, so the texts expected below are those of the
    // database's own checks. Both returns must be a QString for the lambda's type to be deduced.
    const auto native = [&db](const char* sql) {
        try {
            db.ExecuteNative(QString::fromLatin1(sql));
        } catch (const EDatabaseError& e) {
            return e.Message;
        }
        return QString();
    };
    // The column's real affinity would turn a text like "45000" into a number, but "soon" stays
    // text, and that is what the check sees.
    EXPECT_TRUE(native("update version set dat = 'soon'")
                    .contains("The value stored in version.dat is not a date"));
    // A blob is never converted by affinity, so x'00' shows that the check asks for a number and
    // does not merely refuse texts.
    EXPECT_TRUE(native("insert into games_wta (date_g) values (x'00')")
                    .contains("The value stored in games_wta.date_g is not a date"));
    // A number far out is a date of the wrong years and must get the other message.
    EXPECT_TRUE(native("update version set dat = 99999999")
                    .contains("The date stored in version.dat lies outside the years 1870"));

    // Kept to show at the end that an old check was replaced under its own name and not joined by
    // a second one.
    const int checks =
        raw("Vantero.mdb")->rows("SELECT name FROM sqlite_master WHERE type = 'trigger'").size();
    // Puts an earlier form of the check in place under the current name: it refuses texts but
    // blames the years. A pass that looked only for the trigger's name would leave it there.
    db.ExecuteNative(
        "drop trigger plausible_version_dat_update; create trigger plausible_version_dat_update "
        "before update of dat on version when new.dat is not null and typeof(new.dat) = 'text' "
        "begin select raise(abort, 'The date stored in version.dat lies outside the years'); "
        "end");
    // Confirms that the old form is in force, so the message after the schema pass can only come
    // from a replacement.
    EXPECT_TRUE(native("update version set dat = 'soon'").contains("outside the years"));
    CreateTennisSchema(db);
    EXPECT_TRUE(native("update version set dat = 'soon'")
                    .contains("The value stored in version.dat is not a date"));
    // A check that refused everything would pass the lines above; an ordinary day number must
    // still be stored.
    EXPECT_EQ(native("update version set dat = 45000"), QString());
    EXPECT_EQ(
        raw("Vantero.mdb")->rows("SELECT name FROM sqlite_master WHERE type = 'trigger'").size(),
        checks);

    // A check with the messages of today and the longer condition of the
    // previous version gives way too: every opening of the file reads it.
    const QString update = "plausible_version_dat_update";
    // This form gives the same messages as today's: "soon" stops at the first raise, while
    // 99999999 is a number, passes that one and stops at the second. Its behaviour therefore
    // cannot tell it apart, and the test has to look at the stored text.
    db.ExecuteNative(
        "drop trigger " + update + "; create trigger " + update +
        " before update of dat on version when new.dat is not null and not "
        "(typeof(new.dat) in ('integer', 'real') and new.dat >= -10955 and new.dat < "
        "julianday('now', 'localtime', 'start of year', '+11 years') - julianday('1899-12-30')) "
        "begin select raise(abort, 'The value stored in version.dat is not a date') where "
        "typeof(new.dat) not in ('integer', 'real'); select raise(abort, 'The date stored in "
        "version.dat lies outside the years 1870 to 10 years ahead'); end");
    // Reads the trigger's SQL through a new connection on each call, so it shows what the file
    // holds at that moment.
    const auto declaration = [&] {
        return raw("Vantero.mdb")
            ->rows("SELECT sql FROM sqlite_master WHERE name = '" + update + "'");
    };
    // There must be exactly one row before it is indexed.
    ASSERT_EQ(declaration().size(), 1);
    // "is not null" is the part that tells the older condition from the current one; finding it
    // here makes its absence after the pass meaningful.
    EXPECT_TRUE(declaration()[0].contains("is not null"));
    CreateTennisSchema(db);
    ASSERT_EQ(declaration().size(), 1);
    // The words are gone, so the trigger was written anew although its messages were already
    // right.
    EXPECT_FALSE(declaration()[0].contains("is not null"));
    EXPECT_TRUE(native("update version set dat = 'soon'")
                    .contains("The value stored in version.dat is not a date"));
    EXPECT_TRUE(native("update version set dat = 99999999")
                    .contains("The date stored in version.dat lies outside the years 1870"));
}

// A database made before the checks gets them from the schema pass.
TEST_F(SchemaTest, TheSchemaPassAddsTheDateChecksToAnOlderDatabase) {
    const QStringList checks =
        raw("Vantero.mdb")->rows("SELECT name FROM sqlite_master WHERE type = 'trigger'");
    // 19 date columns with one trigger for inserts and one for updates each make 38, which also
    // means that the database has no triggers of another kind.
    EXPECT_EQ(checks.size(), 2 * (3 * 6 + 1));
    TADOConnection db("Data Source=Vantero.mdb");
    db.Open();
    // The names were copied into a list first, so dropping the triggers does not disturb the loop
    // over them.
    for (const QString& name : checks)
        db.ExecuteNative("drop trigger \"" + name + "\"");
    const QString far = "insert into ratings_wta (date_r) values (99999999)";
    // With the triggers gone the far day is stored, which proves that the file now stands for one
    // made before the checks.
    EXPECT_EQ(failureOf(db, far), QString());
    CreateTennisSchema(db);
    // Triggers judge only rows being written, so the far day already stored does not keep the pass
    // from adding them; the same insert is refused from now on.
    EXPECT_FALSE(failureOf(db, far).isEmpty());
    EXPECT_EQ(
        raw("Vantero.mdb")->rows("SELECT name FROM sqlite_master WHERE type = 'trigger'").size(),
        checks.size());
}

// A code table that already has rows is taken as filled: neither missing codes nor differing names
// are put right.
TEST_F(SchemaTest, FilledCodeTablesAreLeftAsTheyAre) {
    TADOConnection db("Data Source=Other.mdb");
    // The file does not exist yet, unlike those made in SetUp, so it is opened in the way that
    // creates it.
    OpenCreatingFile(db);
    db.ExecuteNative("CREATE TABLE rounds (id_r INTEGER, name_r TEXT COLLATE NOCASE)");
    // One row with a name of its own is enough to tell the two outcomes apart: had the pass filled
    // the table, there would be 18 rows or code 4 would read "First".
    db.ExecuteNative("INSERT INTO rounds VALUES (4, 'R1')");
    CreateTennisSchema(db);
    db.Close();

    EXPECT_EQ(raw("Other.mdb")->rows("SELECT id_r, name_r FROM rounds"), QStringList{"4|R1"});
    // The table missing from the same file is made and gets its six rows, so leaving rounds alone
    // did not stop the rest of the pass.
    EXPECT_EQ(raw("Other.mdb")->count("courts"), 6);
}

// A database from before the unique keys: a player's category rows twice (the
// sync wrote the same flags into both), a round code twice. Start-up keeps one
// row of each key, every player and his flags, and makes the keys unique.
TEST_F(SchemaTest, DuplicateKeysOfOlderDatabasesGiveWayToUniqueKeys) {
    TADOConnection db("Data Source=Old.mdb");
    OpenCreatingFile(db);
    db.ExecuteNative("CREATE TABLE categories_atp (id_p INTEGER, cat1 BOOLEAN, cat2 BOOLEAN)");
    // A plain index that is not unique. The pass has to replace it, since the checks below expect
    // a single index on the table and that one unique.
    db.ExecuteNative("CREATE INDEX ix_categories_atp_id_p ON categories_atp (id_p)");
    // Six rows: key 7 twice with equal flags, two rows without a key, and 8 and 9 once each. A
    // unique index could not be made while both rows of 7 are there.
    db.ExecuteNative("INSERT INTO categories_atp VALUES (7, 1, 0), (8, 0, 1), (7, 1, 0), "
                     "(NULL, 1, 1), (NULL, 0, 0), (9, 1, 1)");
    db.ExecuteNative("CREATE TABLE rounds (id_r INTEGER, name_r TEXT COLLATE NOCASE)");
    db.ExecuteNative("INSERT INTO rounds VALUES (4, 'First'), (4, 'First'), (5, 'Second')");
    CreateTennisSchema(db);
    db.Close();

    auto old = raw("Old.mdb");
    // Five rows remain. Both rows without a key stay, because SQLite's unique indexes treat NULLs
    // as different from each other. NULL reads as an empty text and sorts first, hence "|0|0" at
    // the top.
    EXPECT_EQ(old->rows("SELECT id_p, cat1, cat2 FROM categories_atp ORDER BY id_p, cat1"),
              QStringList({"|0|0", "|1|1", "7|1|0", "8|0|1", "9|1|1"}));
    EXPECT_EQ(old->rows("SELECT id_r, name_r FROM rounds ORDER BY id_r"),
              QStringList({"4|First", "5|Second"}));
    // One row reading "1" means exactly one index, and it is unique. categories_wta and courts
    // were not in the old file, so tables made new are held to the same rule as repaired ones.
    for (const char* table : {"categories_atp", "categories_wta", "rounds", "courts"})
        EXPECT_EQ(old->rows(QString("SELECT \"unique\" FROM pragma_index_list('%1')").arg(table)),
                  QStringList{"1"})
            << table;
}

// A database from before statistics were looked up by their second player and by
// tournament: the start-up adds those indexes, with their planner figures when the
// file has them, and keeps every row.
TEST_F(SchemaTest, StatisticsOfOlderDatabasesGetTheSecondPlayersIndex) {
    {
        // The block closes this connection before the start-up code below opens the file again.
        TADOConnection db("Data Source=Old.mdb");
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        // A current schema with one index taken away stands for the older file.
        db.ExecuteNative("DROP INDEX ix_stat_atp_id2_id1_id_t_id_r");
        db.ExecuteNative("INSERT INTO stat_atp (id1, id2, id_t, id_r) VALUES (1, 2, 3, 4), "
                         "(2, 5, 3, 5), (6, 7, 8, 4)");
        // ANALYZE after the drop fills sqlite_stat1 for the other indexes but not for the missing
        // one, so its figures can only appear later if the start-up adds them.
        db.ExecuteNative("ANALYZE");
        db.Close();
    }
    EnsureTennisDatabase("Data Source=Old.mdb");

    auto old = raw("Old.mdb");
    EXPECT_EQ(old->rows("SELECT name FROM pragma_index_list('stat_atp') ORDER BY name"),
              QStringList({"ix_stat_atp_id1_id2_id_t_id_r", "ix_stat_atp_id2_id1_id_t_id_r",
                           "ix_stat_atp_id_t"}));
    // The first number is the rows in the index, the rest the average rows sharing the first one,
    // two, three and four columns. The second players 2, 5 and 7 differ, so each average is 1.
    EXPECT_EQ(
        old->rows("SELECT stat FROM sqlite_stat1 WHERE idx = 'ix_stat_atp_id2_id1_id_t_id_r'"),
        QStringList{"3 1 1 1 1"});
    // Three rows over two tournaments, 3 and 8, average 1.5, which SQLite rounds up to 2.
    EXPECT_EQ(old->rows("SELECT stat FROM sqlite_stat1 WHERE idx = 'ix_stat_atp_id_t'"),
              QStringList{"3 2"});
    // Player 2 is second in one match and first in another, so the query needs both sides and
    // returns the second players 2 and 5.
    EXPECT_EQ(old->rows("SELECT id2 FROM stat_atp WHERE id1 = 2 OR id2 = 2 ORDER BY id2"),
              QStringList({"2", "5"}));
}

// A database whose matches were looked up through one index of each player's
// id: the pass gives each side an index holding every column too, so that a
// player's matches are read from the index alone. Every row stays, and the
// planner has the new indexes' figures.
TEST_F(SchemaTest, OlderDatabasesGetIndexesOfEachSideHoldingEveryColumn) {
    {
        TADOConnection db("Data Source=Old.mdb");
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        // Dropping the wide index of each side leaves the narrow ones, as in the older file.
        db.ExecuteNative("DROP INDEX ix_games_wta_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g");
        db.ExecuteNative("DROP INDEX ix_games_wta_id2_g_id1_g_id_t_g_id_r_g_date_g_result_g");
        // Each match names a tournament, so all three belong in the wide indexes. The missing date
        // of the last one must survive the pass as NULL.
        db.ExecuteNative("INSERT INTO games_wta (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) "
                         "VALUES (1, 2, 3, 4, '6-4 6-4', 45000), (2, 5, 3, 5, '7-6(5) 16-14', "
                         "45001), (6, 7, 8, 4, 'w/o', NULL)");
        db.ExecuteNative("ANALYZE");
        db.Close();
    }
    EnsureTennisDatabase("Data Source=Old.mdb");

    auto old = raw("Old.mdb");
    // The narrow indexes stay beside the wide ones, five in all.
    EXPECT_EQ(
        old->rows("SELECT name FROM pragma_index_list('games_wta') ORDER BY name"),
        QStringList({"ix_games_wta_id1_g", "ix_games_wta_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g",
                     "ix_games_wta_id2_g", "ix_games_wta_id2_g_id1_g_id_t_g_id_r_g_date_g_result_g",
                     "ix_games_wta_id_t_g_id_r_g"}));
    // The wide ones hold the matches that name a tournament, under the
    // condition only the batch states.
    EXPECT_EQ(old->rows("SELECT name FROM pragma_index_list('games_wta') WHERE partial "
                        "ORDER BY name"),
              QStringList({"ix_games_wta_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g",
                           "ix_games_wta_id2_g_id1_g_id_t_g_id_r_g_date_g_result_g"}));
    // INDEXED BY makes the statement fail if that index cannot serve it, and SQLite uses a partial
    // index only when the WHERE clause implies the index's own condition. The shared constant must
    // therefore match that condition; a count of 3 shows that it does and that the index holds
    // each match.
    EXPECT_EQ(old->rows("SELECT count(*) FROM games_wta INDEXED BY "
                        "ix_games_wta_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g WHERE " +
                        QString::fromLatin1(WideMatchIndexCondition) + " AND id1_g > 0"),
              QStringList{"3"});
    // Each of the five indexes has its figures, the two new ones included, although the ANALYZE
    // above ran while they were missing.
    EXPECT_EQ(
        old->rows("SELECT idx FROM sqlite_stat1 WHERE tbl = 'games_wta' ORDER BY idx"),
        QStringList({"ix_games_wta_id1_g", "ix_games_wta_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g",
                     "ix_games_wta_id2_g", "ix_games_wta_id2_g_id1_g_id_t_g_id_r_g_date_g_result_g",
                     "ix_games_wta_id_t_g_id_r_g"}));
    // Matches are found from either side: player 2 in the first two, player 7 in the third. The
    // dates read back as 45000.0 because the column is real, and the empty end of the last row is
    // its NULL date.
    EXPECT_EQ(
        old->rows("SELECT id1_g, id2_g, id_t_g, id_r_g, result_g, date_g FROM games_wta "
                  "WHERE id1_g IN (2, 7) OR id2_g IN (2, 7) ORDER BY id1_g"),
        QStringList({"1|2|3|4|6-4 6-4|45000.0", "2|5|3|5|7-6(5) 16-14|45001.0", "6|7|8|4|w/o|"}));
}

// Reads the presets through the database layer, as fields with types, so the test covers the
// stored defaults together with how booleans, dates and numbers are read from them.
TEST_F(SchemaTest, DefaultPresetsHoldTheDefaultValues) {
    TADOConnection db("Data Source=MyData.mdb");
    db.Open();

    TADOQuery player;
    player.Connection = &db;
    player.SQL.SetText("select * from player_presets where name_preset=\"Default\"");
    player.Open();
    // Fatal, since the field reads below need a current row; it also fails if the preset exists
    // twice.
    ASSERT_EQ(player.RecordCount(), 1);
    // The years do not start alike: Y1997 and Y2004 are on, while Y1996 is off in the next list.
    for (const char* on : {"HARD", "ACRYLIC", "Y1997", "Y2004", "GS", "NE", "SHOW_S", "ALL"})
        EXPECT_TRUE(player.FieldByName(on)->AsBoolean()) << on;
    for (const char* off : {"Y1996", "SHOW_D", "SHOW_SD", "WIN", "LOS", "RET", "LOG1", "LOG2",
                            "LOG3", "LOG4", "LOG5"})
        EXPECT_FALSE(player.FieldByName(off)->AsBoolean()) << off;
    EXPECT_EQ(player.FieldByName("DT1")->AsDateTime(), 0.0);
    EXPECT_EQ(player.FieldByName("COUNTRY")->AsInteger(), 0);
    // The bar is part of the stored text here, not the separator that RawDb puts between columns.
    EXPECT_EQ(player.FieldByName("STR1")->AsString(), "0|0");
    EXPECT_EQ(player.FieldByName("STR2")->AsString(), "0");
    EXPECT_EQ(player.FieldByName("STR5")->AsString(), "0");

    TADOQuery predict;
    predict.Connection = &db;
    predict.SQL.SetText("select * from predict_presets where name_preset=\"Default\"");
    predict.Open();
    ASSERT_EQ(predict.RecordCount(), 1);
    // A choice of columns, each with its default as a whole number.
    const struct {
        const char* column;
        int value;
    } stored[] = {{"kf30", 3},     {"kf21", 1},   {"kfos", 10}, {"kfsur", 120}, {"k1", 150},
                  {"kfchal", 60},  {"kdifr", 10}, {"kpntr", 5}, {"khome", 20},  {"k1time", 365},
                  {"k2time", 730}, {"kuoc", 30},  {"kotk", 45}, {"knat", 3},    {"ktur", 40},
                  {"kcf", 10},     {"kwin", 30},  {"k12p", 25}, {"log1", 0}};
    for (const auto& s : stored)
        EXPECT_EQ(predict.FieldByName(s.column)->AsInteger(), s.value) << s.column;
    // Positions count from 0, so 36 to 44 are the nine spare columns. They are read by position
    // because their names are not fixed.
    for (int i = 36; i < 45; ++i)
        EXPECT_EQ(predict.Fields(i)->AsInteger(), 0) << i;
    db.Close();
}

// The pass fills in categories by number: a row that is there keeps whatever name it has, and a
// number that is absent gets its default row back.
TEST_F(SchemaTest, CategoriesAreThirtyAndMissingOnesComeBack) {
    QStringList expected;
    for (int n = 1; n <= 30; ++n)
        expected.append(QString("%1|Category %1").arg(n));
    EXPECT_EQ(
        raw("MyCategories.mdb")->rows("SELECT id_cat, name_cat FROM categories ORDER BY id_cat"),
        expected);

    // A renamed category keeps its name; a lost row is filled in again.
    {
        TADOConnection db("Data Source=MyCategories.mdb");
        db.Open();
        // One change of each kind, at opposite ends of the list, so a pass that rewrote the whole
        // table would show up in the first row and one that did nothing in the last.
        db.Execute("update categories set name_cat=:1 where id_cat=:2", {QString("Servers"), 1});
        db.Execute("delete from categories where id_cat=:1", {30});
        db.Close();
    }
    EnsureUserDatabases(m_dir.path());
    // Only the first entry changes. The thirtieth keeps its default text, because the deleted row
    // is expected back under its original name.
    expected[0] = "1|Servers";
    EXPECT_EQ(
        raw("MyCategories.mdb")->rows("SELECT id_cat, name_cat FROM categories ORDER BY id_cat"),
        expected);
}

// Guards the speed of the lookups, which no check of results would notice: without its index a
// query still gives the right rows, but reads the whole table.
TEST_F(SchemaTest, LookupsUseIndexes) {
    const char* const lookups[] = {
        "SELECT * FROM games_atp WHERE id1_g = 5",
        "SELECT * FROM games_wta WHERE id2_g = 5",
        "SELECT * FROM games_mxt WHERE id_t_g = 1 AND id_r_g = 4",
        "SELECT * FROM players_atp WHERE id_p = 5",
        "SELECT * FROM players_wta WHERE name_p = 'A B'",
        "SELECT * FROM tours_atp WHERE id_t = 3",
        "SELECT * FROM tours_atp WHERE link_t = 3",
        "SELECT * FROM ratings_atp WHERE date_r = 40000 ORDER BY pos_r",
        "SELECT * FROM ratings_wta WHERE id_p_r = 7",
        "SELECT * FROM stat_atp WHERE id1 = 1 AND id2 = 2 AND id_t = 3 AND id_r = 4",
        "SELECT * FROM stat_wta WHERE id2 = 2",
        "SELECT * FROM odds_wta WHERE id1_o = 1 AND id2_o = 2 AND id_t_o = 3 AND id_r_o = 4",
        "SELECT * FROM odds_wta WHERE id2_o = 1 AND id1_o = 2 AND id_t_o = 3 AND id_r_o = 4",
        "SELECT * FROM seed_atp WHERE id_t_s = 3",
        "SELECT * FROM today_mxt WHERE tour = 3",
        "SELECT * FROM injury_atp WHERE id_p_i = 3",
        "SELECT * FROM facts_wta WHERE year_f = 2020",
        "SELECT * FROM facts_wta WHERE id_p_f = 2",
        "SELECT * FROM categories_atp WHERE id_p = 2",
        "SELECT * FROM ep_wta WHERE id_p = 2",
        "SELECT * FROM rounds WHERE id_r = 4",
        "SELECT * FROM courts WHERE id_c = 2",
    };
    auto db = raw("Vantero.mdb");
    // SQLite writes "SEARCH ... USING INDEX" when it goes through an index and a bare "SCAN" when
    // it reads the table. Which index is taken is not checked, nor whether an ORDER BY needs a
    // sort of its own.
    for (const char* sql : lookups)
        EXPECT_TRUE(db->queryPlan(sql).contains("USING")) << sql << "\n"
                                                          << db->queryPlan(sql).toStdString();

    auto notes = raw("mymatches.mdb");
    // Match notes are looked up by both players, tournament and round together.
    EXPECT_TRUE(notes
                    ->queryPlan("SELECT * FROM notes WHERE id1_p = 1 AND id2_p = 2 AND id_t = 3 "
                                "AND id_r = 4")
                    .contains("USING"));
}

namespace {

// The six user files. The tennis database is not among them, as it has a pass of its own.
const char* const userFileNames[] = {MyDataFileName, MyCategoriesFileName, MyNotesFileName,
                                     InfoFileName,   MyMatchesFileName,    MyLinksFileName};

} // namespace

// The pass over the user databases leaves alone a file unchanged since the pass
// that recorded it, and runs on every file the record does not vouch for.
TEST_F(SchemaTest, UserDatabasesPassRunsWhereTheRecordDoesNotVouchForTheFile) {
    // An empty record vouches for no file, so this first call goes through all of them.
    const TUserDatabasesPass first = EnsureChangedUserDatabases(m_dir.path(), QString());
    EXPECT_TRUE(first.Notices.isEmpty());
    for (const char* name : userFileNames)
        EXPECT_TRUE(first.Record.contains(QString::fromLatin1(name) + u'=' +
                                          DatabaseFileStamp(file(QString::fromLatin1(name)))))
            << name << ": " << first.Record.toStdString();

    // Each case removes the "Default" preset by hand and differs only in what the pass can learn
    // from the file and its record.
    const struct {
        const char* What;
        // True keeps the file's stamp at the recorded value in spite of the change, so by its
        // stamp the file looks untouched.
        bool KeepStamp;
        // True leaves the change in the log beside the database, where the stamp of the main file
        // does not show it; the pass has to run all the same.
        bool InLog;
        int RecordedVersion; // 0: no record at all
        // Whether the pass is expected to go through the file, seen by the preset coming back.
        bool PassRuns;
    } cases[] = {
        {"unchanged since the pass", true, false, UserSchemaVersion, false},
        {"changed by another program", false, false, UserSchemaVersion, true},
        {"change left in the log", true, true, UserSchemaVersion, true},
        {"recorded for another schema version", true, false, UserSchemaVersion + 1, true},
        {"recorded by nothing", true, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A whole pass puts the "Default" presets back and records the files.
        QString record = EnsureChangedUserDatabases(m_dir.path(), QString()).Record;
        // The preset must be there before it is deleted, otherwise a count of 0 later would prove
        // nothing.
        ASSERT_EQ(raw("MyData.mdb")->count("player_presets"), 1);
        // The record begins with "schema " and a version, up to the first bar. Writing
        // UserSchemaVersion there leaves it as it was, and one more makes it a record of another
        // schema while the file stamps stay right.
        record.replace(0, record.indexOf(u'|'),
                       QStringLiteral("schema ") + QString::number(c.RecordedVersion));
        // Version 0 stands for no record, so the text just edited is thrown away whole.
        if (c.RecordedVersion == 0)
            record.clear();
        ChangeDatabaseByHand(file("MyData.mdb"), "DELETE FROM player_presets", c.KeepStamp,
                             c.InLog);
        const TUserDatabasesPass pass = EnsureChangedUserDatabases(m_dir.path(), record);
        EXPECT_TRUE(pass.Notices.isEmpty());
        // The deleted preset is the probe: 1 means that the pass ran and put it back, 0 that it
        // left the file alone.
        EXPECT_EQ(raw("MyData.mdb")->count("player_presets"), c.PassRuns ? 1 : 0);
        // A pass with nothing to do hands the record back unchanged.
        if (!c.PassRuns) {
            EXPECT_EQ(pass.Record, record);
        }
        // Whether or not the pass ran, the returned record carries the file's present stamp, so it
        // can vouch for the file next time.
        EXPECT_TRUE(pass.Record.contains("MyData.mdb=" + DatabaseFileStamp(file("MyData.mdb"))))
            << pass.Record.toStdString();
    }
}

// A missing or damaged user database is found whatever the record says: a
// missing one is made, a damaged one of the person's own replaced, a damaged
// shipped one told again at every pass until it is restored.
TEST_F(SchemaTest, MissingOrDamagedUserDatabasesAreFoundDespiteTheRecord) {
    // A complete and current record, so whatever is found below is found against what it says.
    const QString record = EnsureChangedUserDatabases(m_dir.path(), QString()).Record;
    ASSERT_TRUE(QFile::remove(file("mynotes.mdb")));
    for (const char* name : {"mylinks.mdb", "Info.mdb"}) {
        // The QFile is closed, and its bytes written out, at the end of each turn of the loop,
        // before the pass looks at the files.
        QFile damaged(file(name));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // skip
        damaged.write(QByteArray(8192, '\x5a'));
    }
    const TUserDatabasesPass pass = EnsureChangedUserDatabases(m_dir.path(), record);
    EXPECT_EQ(raw("mynotes.mdb")->columns("notes"), (QStringList{"id", "Note", "tour"}));
    // Making the missing notes file again is not worth a notice, so there are two, Info.mdb first.
    // The size check also protects the two indexed reads.
    ASSERT_EQ(pass.Notices.size(), 2);
    EXPECT_TRUE(pass.Notices[0].contains("Info.mdb is not a database"))
        << pass.Notices[0].toStdString();
    EXPECT_TRUE(pass.Notices[1].contains("mylinks.mdb is not a database"))
        << pass.Notices[1].toStdString();
    // The person's own links file was replaced by an empty, usable one with the usual five
    // columns.
    EXPECT_EQ(raw("mylinks.mdb")->columns("links").size(), 5);
    for (const char* name : {"mynotes.mdb", "mylinks.mdb"})
        EXPECT_TRUE(
            pass.Record.contains(QString::fromLatin1(name) + u'=' + DatabaseFileStamp(file(name))))
            << name;
    // The damaged shipped file is kept out of the record, which is what makes the next pass look
    // at it again.
    EXPECT_FALSE(pass.Record.contains("Info.mdb="));

    // With the new record only Info.mdb is still told; the two files made anew are vouched for.
    // The record comes back the same, so repeated passes settle.
    const TUserDatabasesPass again = EnsureChangedUserDatabases(m_dir.path(), pass.Record);
    ASSERT_EQ(again.Notices.size(), 1);
    EXPECT_TRUE(again.Notices[0].contains("Info.mdb is not a database"));
    EXPECT_EQ(again.Record, pass.Record);
}
