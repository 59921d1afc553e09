// The Jet SQL translator and the Jet functions, run against a small tennis
// database in memory through the SQLite C API.

#include "platform/db/ado.h"
#include "platform/db/jet_translator.h"
#include "platform/db/sqlite_value.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <QElapsedTimer>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Checks that Jet SQL turned into SQLite SQL gives the expected rows, field names and errors, on
// tables small enough to work each result out by hand. Most tests use a fixture that opens a fresh
// in-memory database, registers the Jet functions, inserts the rows and builds a translator whose
// callbacks look back into that database. A statement is translated, prepared, bound by position
// and stepped, and its values come back as text to compare. The last tests go through the
// ADO-style connection and data set classes instead, which adds parameter objects, field lookup
// and date texts. Expected values rest on the inserted rows, so changing a row means recounting
// the cases that touch it.
double day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The tables as the program declares them: integers, NOCASE texts, dates as
// "DATETIME REAL" day numbers, booleans.
const char* const kSchema = R"(
CREATE TABLE courts (id_c INTEGER, name_c TEXT COLLATE NOCASE);
CREATE TABLE rounds (id_r INTEGER, name_r TEXT COLLATE NOCASE);
CREATE TABLE players_atp (id_p INTEGER, name_p TEXT COLLATE NOCASE, date_p DATETIME REAL,
  country_p TEXT COLLATE NOCASE, rank_p INTEGER);
CREATE TABLE tours_atp (id_t INTEGER, name_t TEXT COLLATE NOCASE, date_t DATETIME REAL,
  rank_t INTEGER, id_c_t INTEGER, country_t TEXT COLLATE NOCASE, link_t INTEGER);
CREATE TABLE games_atp (id1_g INTEGER, id2_g INTEGER, id_t_g INTEGER, id_r_g INTEGER,
  result_g TEXT COLLATE NOCASE, date_g DATETIME REAL);
CREATE TABLE seed_atp (id_t_s INTEGER, id_p_s INTEGER, seeding TEXT COLLATE NOCASE);
CREATE TABLE odds_atp (id1_o INTEGER, id2_o INTEGER, id_t_o INTEGER, id_r_o INTEGER,
  id_b_o INTEGER, k1 REAL, k2 REAL);
CREATE TABLE categories_atp (id_p INTEGER, cat1 BOOLEAN, cat2 BOOLEAN);
CREATE TABLE stat_atp (id1 INTEGER, id2 INTEGER, id_t INTEGER, id_r INTEGER,
  aces_1 INTEGER, aces_2 INTEGER);
CREATE TABLE today_atp (tour INTEGER, id1 INTEGER, id2 INTEGER, round INTEGER, draw INTEGER,
  result TEXT COLLATE NOCASE, date_game DATETIME REAL);
CREATE TABLE ratings_atp (id_p_r INTEGER, date_r DATETIME REAL, pos_r INTEGER, point_r INTEGER);
CREATE TABLE facts_atp (id_p_f INTEGER, year_f INTEGER, mf_f INTEGER, aces_f INTEGER,
  prize_f INTEGER);
CREATE INDEX games_atp_id1 ON games_atp (id1_g);
CREATE INDEX games_atp_id2 ON games_atp (id2_g);
CREATE INDEX odds_atp_key ON odds_atp (id1_o, id2_o, id_t_o, id_r_o);
)";

// Everything a statement gave, copied out so that it stays valid after the statement is finalized.
// Cell c of a row belongs to names[c] as long as the translator supplied field names; otherwise
// names is empty and cells can be reached by index only.
struct Result {
    QString sql;
    QStringList names;
    QList<QStringList> rows;

    // One column of every row.
    QStringList column(int c) const {
        // QStringList::value gives an empty text for an index out of range. A name that indexOf
        // did not find (-1) therefore yields a list of empty texts, and the comparison fails
        // instead of the test crashing.
        QStringList values;
        for (const QStringList& row : rows)
            values << row.value(c);
        return values;
    }
    QString value(int row, const QString& name) const {
        // The name must match exactly, upper and lower case included, because the tests also check
        // how the translator spells field names. A missing name or a row past the end gives a
        // marker text that no expected value equals.
        const int c = int(names.indexOf(name));
        return c < 0 || row >= rows.size() ? QStringLiteral("<no field>") : rows[row][c];
    }
};

// GoogleTest builds a new object of this class for every TEST_F, so each test has its own database
// and translator. Inserts, updates and deletes made in one test cannot be seen by another, but
// within a test later counts do depend on earlier changes.
class JetTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The separator is a setting shared with code outside the fixture. It is read before
        // anything that can fail, because TearDown runs even after a failed SetUp and puts this
        // value back.
        m_separator = FieldDecimalSeparator();
        SetFieldDecimalSeparator(u','); // numbers turned into text use the program's comma
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs against a database that did not open.
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // Translated statements may call functions such as jet_datetext, which SQLite must know
        // when it prepares them, so registration has to come before the first translated
        // statement.
        RegisterJetFunctions(m_db);
        exec(kSchema);
        fill();
        // The callbacks capture this and query m_db at the moment they are called, so tables a
        // test creates later, like days_x, are found too. The third one goes by name alone: cat1
        // and cat2, the two BOOLEAN columns of the schema, are the only column names that begin
        // with "cat".
        m_translator = std::make_unique<JetTranslator>(
            [this](const QString& table) { return columnsOf(table); },
            [this](const QString& column) { return isDateColumn(column); },
            [](const QString& column) { return column.startsWith(u"cat"); });
    }

    void TearDown() override {
        // The translator holds callbacks that use m_db, so it goes first and nothing that can
        // query the database outlives the connection.
        m_translator.reset();
        sqlite3_close(m_db);
        SetFieldDecimalSeparator(m_separator);
    }

    // Runs SQLite's own SQL without the translator. The ASSERT returns from this helper only, not
    // from its caller, so a failing statement is recorded while the test goes on.
    void exec(const QString& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql.toStdString();
    }

    void fill() {
        // QString::number keeps six significant digits by default, enough for the whole days used
        // here. A time of day would be rounded away, which is why the today_atp rows below are
        // written with 17 digits.
        const auto d = [](int y, int m, int dd) { return QString::number(day(y, m, dd)); };
        exec("INSERT INTO courts VALUES (1,'Hard'),(2,'Clay'),(3,'I.hard'),(4,'Carpet'),"
             "(5,'Grass'),(6,'Acrylic')");
        exec("INSERT INTO rounds VALUES (4,'First'),(5,'Second'),(6,'Third'),(10,'1/2'),"
             "(12,'Final')");
        // Each player covers an edge: 7 has no rank, 8 has an apostrophe in the name, and 9 has a
        // slash in the name and no birth date. Players 5 and 7 were both born on a 12 December, so
        // a pattern on day and month must find two rows.
        exec(QStringLiteral("INSERT INTO players_atp VALUES (5,'Alpha A.',%1,'ESP',3),"
                            "(6,'Beta B.',%2,'FRA',10),(7,'Gamma G.',%3,'GER',NULL),"
                            "(8,'O''Connell C.',%4,'IRL',150),(9,'Delta D./Echo E.',NULL,'USA',0)")
                 .arg(d(1990, 12, 12), d(1988, 2, 1), d(1995, 12, 12), d(1992, 5, 5)));
        // Tour 103 is dated 1900 so that the filter "not like '%1900%'" has something to drop.
        // Court 1 is used twice, by 102 and 103, which the GROUP BY ... HAVING case needs. link_t
        // is 0 and never NULL, so Nz(link_t, 7) must give 0.
        exec(QStringLiteral("INSERT INTO tours_atp VALUES (100,'Madrid',%1,3,2,'ESP',0),"
                            "(101,'Paris',%2,3,3,'FRA',0),(102,'Doha',%3,2,1,'QAT',0),"
                            "(103,'Unknown',%4,6,1,'ESP',0),(104,'Wimbledon',%5,4,5,'GBR',0)")
                 .arg(d(2021, 5, 2), d(2021, 11, 1), d(2015, 1, 5), d(1900, 1, 1), d(2022, 6, 27)));
        // The first player id is the winner's. Player 5 is in five of the six matches, all but 6
        // against 7. The matches of tours 101 and 103 have no date, which is what the NULL
        // comparisons and the fallback to the tournament date are tested on.
        exec(QStringLiteral("INSERT INTO games_atp VALUES (5,6,100,12,'6-4 6-4',%1),"
                            "(6,5,101,10,'7-6 6-3',NULL),(5,7,102,4,'6-0 ret.',%2),"
                            "(7,5,103,4,'6-1 6-1',NULL),(6,7,104,5,'6-3 6-3',%3),"
                            "(8,5,104,4,'7-5 6-4 6-4',%4)")
                 .arg(d(2021, 5, 9), d(2015, 1, 6), d(2022, 6, 29), d(2022, 6, 28)));
        // All three seeded players won the match they have in that tournament, so the seeding
        // shows up under seed1 in the match query.
        exec("INSERT INTO seed_atp VALUES (100,5,'1'),(101,6,'2'),(104,8,'q')");
        // Bookmaker 1 holds Madrid in the match's order, Paris reversed (the loser
        // first) and Wimbledon in order; bookmaker 2 only Madrid.
        exec("INSERT INTO odds_atp VALUES (5,6,100,12,1,1.5,2.6),(5,6,100,12,2,1.4,2.9),"
             "(5,6,101,10,1,1.7,2.1),(8,5,104,4,1,3.2,1.3)");
        // Only players 5 and 6 have a row here, so an outer join for player 7 must fill the
        // category fields with NULL.
        exec("INSERT INTO categories_atp VALUES (5,1,0),(6,0,1)");
        exec("INSERT INTO stat_atp VALUES (5,6,100,12,10,4),(6,5,101,10,7,3),(5,7,102,4,2,0)");
        // The draw order differs from the time order on purpose: draw 1 has no time, draw 2 starts
        // at 14:00 and draw 3 at 12:00. A sort by time can thus be told apart from a sort by draw.
        exec(QStringLiteral("INSERT INTO today_atp VALUES (104,5,6,6,1,'',NULL),"
                            "(104,7,8,6,2,'',%1),(104,6,7,6,3,'',%2)")
                 .arg(QString::number(day(2022, 6, 30) + 14.0 / 24, 'g', 17),
                      QString::number(day(2022, 6, 30) + 12.0 / 24, 'g', 17)));
        // Player 7 has mf_f = 0, so the statement that sorts by aces_f/mf_f must leave that row
        // out through its mf_f>0 condition.
        exec("INSERT INTO facts_atp VALUES (5,2021,4,30,900),(6,2021,2,20,500),(7,2021,0,0,0)");
        exec(QStringLiteral("INSERT INTO ratings_atp VALUES (5,%1,3,5000),(5,%2,4,4800)")
                 .arg(d(2022, 6, 27), d(2022, 6, 20)));
    }

    // The counter lets the caching test see whether a second translation asked for columns again.
    // A table SQLite does not know gives an empty list, not an error.
    QStringList columnsOf(const QString& table) {
        ++m_lookups;
        QStringList names;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }

    // Looks for the name in every table of the schema and ignores the case, since statements write
    // ID_P as well as id_p. The table is not considered: a column counts as a date as soon as one
    // table declares that name with a type starting with DATETIME, such as "DATETIME REAL".
    bool isDateColumn(const QString& column) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db,
                           "SELECT 1 FROM sqlite_schema AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table' AND lower(p.name) = lower(?1) AND "
                           "upper(p.type) LIKE 'DATETIME%'",
                           -1, &stmt, nullptr);
        const QByteArray c = column.toUtf8();
        sqlite3_bind_text(stmt, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    }

    // Chooses by the type SQLite reports for the value, not by the declared column type. NULL
    // becomes the word "NULL", so expected lists can tell it from an empty text.
    static QString textOf(sqlite3_stmt* stmt, int c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL:
            return QStringLiteral("NULL");
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(stmt, c));
        // Fifteen digits hide the last binary rounding noise, and a whole real prints without a
        // fraction, so 2.0 and the integer 2 both read "2". The decimal sign here is a point
        // whatever the field separator is set to.
        case SQLITE_FLOAT:
            return QString::number(sqlite3_column_double(stmt, c), 'g', 15);
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
    }

    // Translates, prepares, binds the values by position and reads every row.
    Result run(const QString& jet, const QVariantList& params = {}) {
        // The result is a reference to an object the translator keeps, so the SQL and the names
        // are copied into the Result, which the caller may hold across later translations.
        const JetTranslation& tr = m_translator->Translate(jet);
        Result r;
        r.sql = tr.sql;
        r.names = tr.fieldNames;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, tr.sql.toUtf8().constData(), -1, &stmt, nullptr) !=
            SQLITE_OK) {
            // ASSERT macros work only in functions returning void, so a statement that cannot be
            // prepared is recorded as a failure and an empty result goes back. Both the Jet text
            // and its translation are printed, as the fault may lie in either.
            ADD_FAILURE() << sqlite3_errmsg(m_db) << "\nJet:    " << jet.toStdString()
                          << "\nSQLite: " << tr.sql.toStdString();
            return r;
        }
        // Each written occurrence of a parameter must be a separate SQLite parameter. Had the
        // translation merged two uses of :1 into one, this count would be smaller than the number
        // of values passed.
        EXPECT_EQ(sqlite3_bind_parameter_count(stmt), params.size()) << tr.sql.toStdString();
        // SQLite numbers its parameters from 1 while the list starts at 0, hence i + 1 in the
        // calls below.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            // The type bound matters, because SQLite compares numbers and texts differently: day
            // numbers go in as reals and texts as texts. Anything else is bound as an integer, so
            // an empty QVariant would arrive as 0, not as NULL.
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::QString)
                sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << textOf(stmt, c);
            r.rows << row;
        }
        // The loop also ends on an error, for example one raised by a Jet function at a later row.
        // Without this check the rows read until then would look like a complete result.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(m_db) << "\n" << tr.sql.toStdString();
        sqlite3_finalize(stmt);
        return r;
    }

    // The first column of the first row of a select.
    QString scalar(const QString& jet) {
        const Result r = run(jet);
        // The marker separates "no row came back" from a row whose first value is NULL, which
        // textOf writes as "NULL".
        return r.rows.isEmpty() ? QStringLiteral("<no row>") : r.rows[0][0];
    }

    // Runs a statement that returns no rows and gives the number of rows changed.
    int change(const QString& jet) {
        const Result r = run(jet);
        EXPECT_TRUE(r.rows.isEmpty());
        // sqlite3_changes reports on the last finished INSERT, UPDATE or DELETE of the connection.
        // It must be read before the next data statement; a SELECT in between leaves it alone.
        return sqlite3_changes(m_db);
    }

    // For each parameter of a statement, how a text bound to it is read as a
    // day: "stored in <column>", "compared with <column>", or empty (as bound).
    QStringList dateMarks(const QString& jet) {
        // The list has one entry per element of dateParameters. When no parameter is tied to a
        // date the translator leaves that list empty, so the result is an empty list and not a
        // list of empty texts.
        QStringList marks;
        for (const DateParameter& p : m_translator->Translate(jet).dateParameters)
            marks << (!p.Active                        ? QString()
                      : p.Use == DateTextUse::Compared ? "compared with " + p.Column
                                                       : "stored in " + p.Column);
        return marks;
    }

    // The message of the error a translation raises; empty when it succeeds.
    QString translationError(const QString& jet) {
        // Only EDatabaseError is caught. Any other exception leaves the helper and GoogleTest
        // reports it as a failure, so a wrong kind of error cannot pass for a refused statement.
        try {
            m_translator->Translate(jet);
        } catch (const EDatabaseError& e) {
            return e.Message;
        }
        return {};
    }

    // The separator found by SetUp, put back by TearDown.
    QChar m_separator;
    sqlite3* m_db = nullptr;
    std::unique_ptr<JetTranslator> m_translator;
    // Counts the calls of columnsOf made through the translator's callback.
    int m_lookups = 0;
};

// The match query of the player view: every match row with both players, seedings,
// tournament, court, round and the chosen bookmaker's odds, as the main window
// builds it for a tour suffix and a bookmaker.
QString matchSelect(const QString& t, const QString& b) {
    // The odds table is joined twice for the one bookmaker b: odds1 matches rows that name the
    // players in the match's order, odds2 rows that name them the other way round. b is pasted in
    // as it stands at both places, so it may be a number or a parameter such as ":1". The text
    // ends in "where ", so a caller must append at least one condition.
    return "select player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, seed1.seeding, "
           "seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 from (odds_" +
           t + " as odds1 right join ((((((((games_" + t + " as game inner join players_" + t +
           " as player1 on game.id1_g = player1.id_p) inner join players_" + t +
           " as player2 on game.id2_g = player2.id_p) left join seed_" + t +
           " as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = seed1.id_t_s)) left "
           "join seed_" +
           t +
           " as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = seed2.id_t_s))"
           " inner join rounds on game.id_r_g = rounds.id_r) inner join (courts inner join "
           "tours_" +
           t +
           " as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) left join "
           "categories_" +
           t + " as cat1 on player1.id_p = cat1.id_p) left join categories_" + t +
           " as cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = game.id_r_g) and "
           "(odds1.id_t_o = game.id_t_g) and (odds1.id2_o = game.id2_g) and (odds1.id1_o = "
           "game.id1_g)) and (odds1.id_b_o=" +
           b + "))) left join odds_" + t +
           " as odds2 on (((game.id1_g = odds2.id2_o) and (game.id2_g = odds2.id1_o) and "
           "(game.id_r_g = odds2.id_r_o) and (game.id_t_g = odds2.id_t_o)) and (odds2.id_b_o=" +
           b + ")) where ";
}

// Completes the open "where " of matchSelect, with player 5 fixed in the text. rank_t is left
// without its table on purpose, next to the qualified sort columns.
const QString kPlayerViewTail =
    QStringLiteral("date_t not like '%1900%' and (game.id1_g=5 or game.id2_g=5) order by "
                   "tour.date_t desc, rank_t, game.date_g desc, rounds.id_r desc");

// Player 5 has five matches and the filter on 1900 drops the one of tour 103, so four remain.
TEST_F(JetTranslatorTest, MatchSelectListsThePlayersMatchesWithBothOddsRows) {
    const Result r = run(matchSelect("atp", "1") + kPlayerViewTail);
    ASSERT_EQ(r.rows.size(), 4) << r.sql.toStdString();
    // Newest tournament first; the 1900 tournament is left out.
    EXPECT_EQ(r.column(int(r.names.indexOf("name_t"))),
              QStringList({"Wimbledon", "Paris", "Madrid", "Doha"}));
    struct Expected {
        const char *winner, *loser, *odds1k1, *odds1k2, *odds2k1, *odds2k2, *seed1;
    };
    // The Paris match is stored as 6 against 5 but its odds as 5 against 6, so they must appear
    // under odds2 with odds1 NULL. Madrid and Wimbledon have theirs in match order and fill odds1,
    // while Doha has no odds at all.
    const Expected expected[] = {
        {"O'Connell C.", "Alpha A.", "3.2", "1.3", "NULL", "NULL", "q"},
        {"Beta B.", "Alpha A.", "NULL", "NULL", "1.7", "2.1", "2"},
        {"Alpha A.", "Beta B.", "1.5", "2.6", "NULL", "NULL", "1"},
        {"Alpha A.", "Gamma G.", "NULL", "NULL", "NULL", "NULL", "NULL"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(i, "player1.name_p"), expected[i].winner);
        EXPECT_EQ(r.value(i, "player2.name_p"), expected[i].loser);
        EXPECT_EQ(r.value(i, "odds1.k1"), expected[i].odds1k1);
        EXPECT_EQ(r.value(i, "odds1.k2"), expected[i].odds1k2);
        EXPECT_EQ(r.value(i, "odds2.k1"), expected[i].odds2k1);
        EXPECT_EQ(r.value(i, "odds2.k2"), expected[i].odds2k2);
        EXPECT_EQ(r.value(i, "seed1.seeding"), expected[i].seed1);
    }
    // Columns of one table only keep their bare names.
    EXPECT_EQ(r.value(0, "result_g"), "7-5 6-4 6-4");
    EXPECT_EQ(r.value(2, "name_c"), "Clay");
    EXPECT_EQ(r.value(2, "name_r"), "Final");
    // Names that occur in several of the selected tables carry the alias, and the bare form must
    // then be gone, because a lookup by name_p could mean either player.
    EXPECT_TRUE(r.names.contains("player1.id_p") && r.names.contains("player2.rank_p"));
    EXPECT_FALSE(r.names.contains("name_p"));
    // The RIGHT JOIN must have been rewritten, not handed on to SQLite.
    EXPECT_FALSE(r.sql.contains("RIGHT", Qt::CaseInsensitive));
}

TEST_F(JetTranslatorTest, MatchSelectIsDrivenFromTheMatchesTable) {
    // The bookmaker and the player are written into the text as numbers, so the statement has no
    // parameters and can be explained without binding values.
    const QString sql = m_translator->Translate(matchSelect("atp", "1") + kPlayerViewTail).sql;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    QStringList plan;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step, which is the text
    // the checks below search.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    ASSERT_FALSE(plan.isEmpty());
    // The player's matches come through the indexes on the two player columns,
    // and the odds tables are only looked up.
    EXPECT_TRUE(plan.join('\n').contains("game USING INDEX games_atp_id1"))
        << plan.join('\n').toStdString();
    // A step beginning with "SCAN odds" would mean that the whole odds table is read, for odds1 or
    // odds2; a lookup by key shows up as SEARCH.
    for (const QString& step : plan)
        EXPECT_FALSE(step.startsWith("SCAN odds")) << step.toStdString();
}

TEST_F(JetTranslatorTest, MatchListWithOddsOfTheHeadToHeadWindow) {
    // The pieces are put into variables so that the text is joined together as a window would do
    // it for a chosen tour, bookmaker and player.
    const QString t = "atp", b = "1", p = "5";
    const QString text =
        "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, tour.name_t, "
        "tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, courts.name_c, courts.id_c, "
        "game.id_r_g, game.result_g, game.date_g, seed1.seeding, seed2.seeding, odds1.k1, "
        "odds1.k2, odds2.k1, odds2.k2 from (odds_" +
        t + " as odds1 right join ((((((((games_" + t + " as game inner join players_" + t +
        " as player1 on game.id1_g = player1.id_p) inner join players_" + t +
        " as player2 on game.id2_g = player2.id_p) left join seed_" + t +
        " as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = seed1.id_t_s)) left join "
        "seed_" +
        t +
        " as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = seed2.id_t_s)) inner "
        "join rounds on game.id_r_g = rounds.id_r) inner join (courts inner join tours_" +
        t +
        " as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) left join "
        "categories_" +
        t + " as cat1 on player1.id_p = cat1.id_p) left join categories_" + t +
        " as cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = game.id_r_g) and "
        "(odds1.id_t_o = game.id_t_g) and (odds1.id2_o = game.id2_g) and (odds1.id1_o = "
        "game.id1_g)) and (odds1.id_b_o=" +
        b + "))) left join odds_" + t +
        " as odds2 on (((game.id1_g = odds2.id2_o) and (game.id2_g = odds2.id1_o) and "
        "(game.id_r_g = odds2.id_r_o) and (game.id_t_g = odds2.id_t_o)) and (odds2.id_b_o=" +
        b + ")) where date_t not like '%1900%' and (game.id1_g=" + p + " or game.id2_g=" + p +
        ") order by tour.date_t, rounds.id_r, game.date_g";
    const Result r = run(text);
    // An alias stays in a field name only when the same column name is selected more than once.
    // tour.name_t becomes name_t, while name_p, id_p, seeding, k1 and k2 are each chosen twice and
    // keep theirs.
    EXPECT_EQ(r.names,
              QStringList({"player1.name_p", "player2.name_p", "player1.id_p",  "player2.id_p",
                           "name_t",         "id_t",           "date_t",        "rank_t",
                           "name_r",         "name_c",         "id_c",          "id_r_g",
                           "result_g",       "date_g",         "seed1.seeding", "seed2.seeding",
                           "odds1.k1",       "odds1.k2",       "odds2.k1",      "odds2.k2"}));
    EXPECT_EQ(r.column(4), QStringList({"Doha", "Madrid", "Paris", "Wimbledon"}));
    // Columns 18 and 16 are odds2.k1 and odds1.k1. In date order Paris comes third and has only
    // the reversed row, 1.7; Madrid and Wimbledon have only the direct one, 1.5 and 3.2.
    EXPECT_EQ(r.column(18), QStringList({"NULL", "NULL", "1.7", "NULL"}));
    EXPECT_EQ(r.column(16), QStringList({"NULL", "1.5", "NULL", "3.2"}));
}

TEST_F(JetTranslatorTest, UnionOfParenthesisedSelectsOrderedByAQualifiedColumn) {
    // The surface text is placed directly behind "<>6", so a condition given there must begin with
    // a blank. SQLite accepts neither selects in parentheses around UNION nor a sort by
    // "player.rank_p" after it, so the translation has to rewrite both.
    const auto text = [](const QString& surface, const QString& year) {
        const QString t = "atp";
        return "(select id1, name_p, rank_p, country_p from stat_" + t + " as stat, players_" + t +
               " as player, tours_" + t +
               " as tour where tour.id_t=stat.id_t and id1=player.id_p and player.name_p not "
               "like '%/%' and tour.rank_t<>6" +
               surface + " and date_t like '%" + year +
               "%') union (select id2, name_p, rank_p, "
               "country_p from stat_" +
               t + " as stat, players_" + t + " as player, tours_" + t +
               " as tour where tour.id_t=stat.id_t and id2=player.id_p and player.name_p not "
               "like '%/%' and tour.rank_t<>6" +
               surface + " and date_t like '%" + year + "%') order by player.rank_p";
    };
    // In 2021 the statistics name players 5 and 6 in Madrid and 6 and 5 in Paris. UNION removes
    // the repeats, so two rows are left, sorted by the ranks 3 and 10.
    Result r = run(text("", "2021"));
    EXPECT_EQ(r.names, QStringList({"id1", "name_p", "rank_p", "country_p"}));
    EXPECT_EQ(r.column(1), QStringList({"Alpha A.", "Beta B."}));
    // Court 1 in 2015 leaves only Doha, where player 5 met player 7. The field names come from the
    // first select, so the ids of both halves stand in the column id1.
    r = run(text(" and tour.id_c_t=1", "2015"));
    EXPECT_EQ(r.column(0), QStringList({"7", "5"})); // unranked (NULL) first, as Jet sorts
    r = run(text(" and tour.id_c_t=5", "2021"));
    EXPECT_TRUE(r.rows.isEmpty());
}

TEST_F(JetTranslatorTest, SelectStarOverSeveralTablesQualifiesSharedNames) {
    const Result r = run("select * from stat_atp as stat, tours_atp as tour where date_t like "
                         "'%2021%' and stat.id_t=tour.id_t and (id1=5 or id2=5) order by id1");
    // The star is expanded table by table in the order of the FROM list. Only id_t exists in both
    // tables, so it alone gets the alias in front.
    EXPECT_EQ(r.names,
              QStringList({"id1", "id2", "stat.id_t", "id_r", "aces_1", "aces_2", "tour.id_t",
                           "name_t", "date_t", "rank_t", "id_c_t", "country_t", "link_t"}));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.value(0, "name_t"), "Madrid");
    // Sorted by id1 the second row is the Paris one, where player 6 beat player 5, so the tour's
    // own id must be 101.
    EXPECT_EQ(r.value(1, "tour.id_t"), "101");
}

TEST_F(JetTranslatorTest, MixedCaseJoinsWithTableNamesAndStarOfOneTable) {
    // The tables stand in the FROM list partly under their plain names, which then serve as
    // qualifiers, and the letter case varies between uses, as in Stat_ and stat_. Names must be
    // matched without regard to case.
    const QString T = "atp";
    const Result r =
        run("SELECT Player1.ID_P, Player1.NAME_P, Player2.NAME_P, Tours_" + T + ".ID_C_T, Tours_" +
            T + ".NAME_T, Tours_" + T + ".date_t, Games_" + T + ".RESULT_G, Games_" + T +
            ".date_g, Stat_" + T + ".*, Rounds.NAME_R FROM ((((Stat_" + T + " INNER JOIN Players_" +
            T + " AS Player2 ON Stat_" + T + ".ID2 = Player2.ID_P) INNER JOIN Players_" + T +
            " AS Player1 ON Stat_" + T + ".ID1 = Player1.ID_P) INNER JOIN Tours_" + T +
            " ON Stat_" + T + ".ID_T = Tours_" + T + ".ID_T) INNER JOIN Games_" + T + " ON (Stat_" +
            T + ".ID_R = Games_" + T + ".ID_R_G) AND (Stat_" + T + ".ID_T = Games_" + T +
            ".ID_T_G) AND (Stat_" + T + ".ID2 = Games_" + T + ".ID2_G) AND (Stat_" + T +
            ".ID1 = Games_" + T + ".ID1_G)) INNER JOIN Rounds ON Stat_" + T +
            ".ID_R = Rounds.ID_R where id1=5 or id2=5 order by Tours_" + T + ".date_t, stat_" + T +
            ".id_t desc, stat_" + T + ".id_r desc, date_g");
    // A clash is judged among the selected fields, not among the joined tables. Player1.ID_P is
    // selected once and becomes ID_P although Player2 has that column too, while NAME_P is
    // selected twice and keeps its aliases. A column named in the statement keeps its spelling
    // there; those from the star take the spelling of the schema.
    EXPECT_EQ(r.names, QStringList({"ID_P", "Player1.NAME_P", "Player2.NAME_P", "ID_C_T", "NAME_T",
                                    "date_t", "RESULT_G", "date_g", "id1", "id2", "id_t", "id_r",
                                    "aces_1", "aces_2", "NAME_R"}));
    EXPECT_EQ(r.column(4), QStringList({"Doha", "Madrid", "Paris"}));
    EXPECT_EQ(r.value(1, "aces_1"), "10");
}

TEST_F(JetTranslatorTest, RightJoinOfCategoriesKeepsEveryPlayer) {
    // Player 7 has no category row, so the row must survive the join with NULL categories. The
    // name is given in double quotes, which in Jet enclose a text.
    Result r = run("select player.*, cat.* from categories_atp as cat right join players_atp as "
                   "player on cat.id_p = player.id_p where name_p=\"Gamma G.\"");
    EXPECT_EQ(r.names, QStringList({"player.id_p", "name_p", "date_p", "country_p", "rank_p",
                                    "cat.id_p", "cat1", "cat2"}));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, "player.id_p"), "7");
    EXPECT_EQ(r.value(0, "cat1"), "NULL");
    // The condition on cat1 stands in WHERE and so applies after the join: players without a
    // category row have NULL there and drop out. Of the two that have one, only player 5 has cat1
    // set.
    r = run("select name_p from categories_atp as cat right join players_atp on cat.id_p = "
            "players_atp.id_p where players_atp.id_p<>3700 and cat.cat1=true");
    EXPECT_EQ(r.column(0), QStringList({"Alpha A."}));
}

// Literals, operators and clauses, each with the rows it must give.
TEST_F(JetTranslatorTest, JetConstructsGiveJetResults) {
    // Only the first column is compared, so a statement that selects more, like the one with first
    // and last, is checked on its first value alone.
    struct Case {
        const char* jet;
        QStringList expected; // first column of every row
    };
    // Some results differ from what SQLite would give unaided: 7/2 is 3.5 and not 3, and 2^3^2 is
    // 64 because powers group from the left, (2^3)^2. In 'k=' & 1.5 & ';' & 2 + 1 the plus binds
    // first and gives 3, and 1.5 is written with the field separator, hence "k=1,5;3". A
    // comparison with NULL selects nothing, whether written = or <>.
    const Case cases[] = {
        {"select name_t from tours_atp where date_t=#05/02/2021#", {"Madrid"}},
        {"select name_t from tours_atp where date_t>=#5/2/2021# and date_t<#11/01/2021# "
         "order by date_t",
         {"Madrid"}},
        {"select id1 from today_atp where date_game=#06/30/2022 14:00:00#", {"7"}},
        {"select id1 from today_atp where date_game>#6/30/2022 1:00:00 PM#", {"7"}},
        {"select name_p & ' (' & country_p & \")\" as label from players_atp where id_p=5",
         {"Alpha A. (ESP)"}},
        {"select id_p from categories_atp where cat1=true", {"5"}},
        {"select id_p from categories_atp where cat2=False and cat1=True", {"5"}},
        {"select id1_g from games_atp where date_g<>NULL", {}},
        {"select id1_g from games_atp where date_g = Null", {}},
        {"select id1_g from games_atp where date_g is null and id_t_g=101", {"6"}},
        {"select 7/2", {"3.5"}},
        {"select aces_1/aces_2 from stat_atp where id_t=100", {"2.5"}},
        {"select 7\\2", {"3"}},
        {"select -7 \\ 2", {"-3"}},
        {"select 7 mod 3", {"1"}},
        {"select 2^3^2", {"64"}},
        {"select 7 \\ 2 \\ 2", {"1"}},
        // & reads Null as an empty text and writes numbers as the program does.
        {"select name_p & '|' & date_p from players_atp where id_p=9", {"Delta D./Echo E.|"}},
        {"select Null & Null", {"NULL"}},
        {"select 'k=' & 1.5 & ';' & 2 + 1", {"k=1,5;3"}},
        {"select name_p from players_atp where name_p like 'Al' & '%'", {"Alpha A."}},
        {"select top 2 name_t from tours_atp order by date_t desc", {"Wimbledon", "Paris"}},
        {"select distinct id_c_t from tours_atp order by id_c_t", {"1", "2", "3", "5"}},
        {"select id_c_t from tours_atp group by id_c_t having count(*)>1", {"1"}},
        {"select count(*) from games_atp where id1_g=5", {"2"}},
        {"select [name_p] from [players_atp] where [id_p]=5", {"Alpha A."}},
        {"select name_p from players_atp where id_p in (select id1_g from games_atp where "
         "id_t_g=104) order by name_p",
         {"Beta B.", "O'Connell C."}},
        {"select name_p from players_atp where name_p like \"%/%\"", {"Delta D./Echo E."}},
        {"select name_p from players_atp where name_p = \"alpha a.\"", {"Alpha A."}},
        {"select first(name_t), last(name_t) from tours_atp", {"Madrid"}},
        {"select odds1.k1 from odds_atp as odds1 where odds1.k1 > .5 and id_b_o=2", {"1.4"}},
        {"select name_t from tours_atp where (id_t=100);", {"Madrid"}},
        // Today's matches: a condition in ORDER BY is -1 when true, so the matches
        // with a start time come first, by time.
        {"select id1 from today_atp where tour=104 order by date_game is not null, date_game, "
         "draw",
         {"6", "7", "5"}},
        {"select id1 from today_atp order by date_game is null desc, draw", {"7", "6", "5"}},
    };
    // The trace adds the statement to a failure message, since all cases share the same check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(run(c.jet).column(0), c.expected);
    }
}

// Statements of the shapes the windows write, each with the number of rows it
// gives on the fixture.
TEST_F(JetTranslatorTest, StatementsOfTheWindowsRun) {
    struct Case {
        const char* jet;
        int rows;
    };
    // The counts follow from the inserted rows. The first gives 5 because player 5 is in five
    // matches. The one with date_g<>NULL gives 0, as such a comparison is never true. The join on
    // Left and Right gives 1: of the courts starting with C only Clay has a tour, and of the
    // rounds only Final ends in l.
    const Case cases[] = {
        {"select player1.id_p, player2.id_p, tour.id_c_t, game.result_g from players_atp as "
         "player1, players_atp as player2, tours_atp as tour, games_atp as game where "
         "player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
         "(game.id1_g=5 or game.id2_g=5) order by tour.date_t, game.date_g",
         5},
        {"select name_t, id_t from today_atp, tours_atp where tour=id_t and rank_t<>6 and "
         "(rank_t=2 or rank_t=3 or rank_t=4 or rank_t=0) and date_t=#6/27/2022# order by rank_t "
         "desc, name_t, id_t",
         3},
        {"select * from facts_atp, players_atp where mf_f>0 and id_p=id_p_f and year_f=2021 "
         "order by aces_f/mf_f desc, prize_f desc",
         2},
        {"select player1.id_p, player2.id_p, result_g, date_g, player1.name_p, player2.name_p "
         "from players_atp as player1, players_atp as player2, games_atp where (id1_g=5 or "
         "id2_g=5) and player1.id_p=id1_g and player2.id_p=id2_g and date_g<>NULL order by "
         "date_g",
         0},
        {"select * from tours_atp where (name_t like '%a%' and date_t>=#12/30/2020# and "
         "date_t<#12/30/2021# and id_c_t=2) and rank_t=3 order by date_t, rank_t desc, name_t",
         1},
        {"select name_r, player1.id_p, player1.name_p, player1.country_p, player2.id_p, "
         "player2.name_p, player2.country_p from rounds, players_atp as player1, players_atp as "
         "player2, today_atp where player1.id_p=id1 and player2.id_p=id2 and round=id_r and "
         "id1<>3700 and id2<>3700 and id1<>3699 and id2<>3699 and result='' and player1.name_p "
         "not like '%/%' order by tour, round desc, draw",
         3},
        {"select distinct round from today_atp, players_atp where id1=id_p and name_p not like "
         "\"%/%\" and tour=104",
         1},
        {"select * from ((stat_atp inner join (tours_atp inner join games_atp on tours_atp.id_t = "
         "games_atp.id_t_g) on (stat_atp.id_r = games_atp.id_r_g) and (stat_atp.id_t = "
         "games_atp.id_t_g) and (stat_atp.id2 = games_atp.id2_g) and (stat_atp.id1 = "
         "games_atp.id1_g)) inner join categories_atp as categories1 on games_atp.id1_g = "
         "categories1.id_p) inner join categories_atp as categories2 on games_atp.id2_g = "
         "categories2.id_p where ((date_g is not null and date_g>=#1/1/2000#) or (date_g is null "
         "and date_t>=#1/1/2000#)) and games_atp.id_t_g in (100,101) order by date_t desc, "
         "id_r desc, date_g desc",
         2},
        {"select distinct tour.name_t from players_atp as player1, players_atp as player2, "
         "tours_atp as tour, games_atp as game where ((game.date_g>#5/1/2021# and "
         "game.date_g<#5/10/2021#) or (tour.date_t>#5/1/2021# and tour.date_t<#5/10/2021# and "
         "game.date_g is null)) and player1.id_p=game.id1_g and player2.id_p=game.id2_g and "
         "tour.id_t=game.id_t_g and (game.id1_g=5 or game.id2_g=5)",
         1},
        {"select seed1.seeding, seed2.seeding, player1.name_p, player2.name_p, today.result, "
         "today.draw, tour.name_t from ((((today_atp as today inner join tours_atp as tour on "
         "today.tour = tour.id_t) inner join players_atp as player1 on today.id1 = "
         "player1.id_p) inner join players_atp as player2 on today.id2 = player2.id_p) left join "
         "seed_atp as seed1 on (today.tour = seed1.id_t_s) and (today.id1 = seed1.id_p_s)) left "
         "join seed_atp as seed2 on (today.tour = seed2.id_t_s) and (today.id2 = seed2.id_p_s) "
         "where today.tour=104 order by today.round, today.draw",
         3},
        {"select min(pos_r) from ratings_atp where id_p_r=5", 1},
        {"select name_t from tours_atp as tour inner join courts on Left(courts.name_c, 1) = "
         "'C' and tour.id_c_t = courts.id_c left join rounds on Right(rounds.name_r, 1) = 'l'",
         1},
        {"select * from ratings_atp where date_r=#6/20/2022# order by pos_r", 1},
        {"select atp from (select 'x' as atp) as version", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        // Only the number of rows is checked here. A statement that does not translate or run at
        // all also fails, through run or an exception.
        EXPECT_EQ(run(c.jet).rows.size(), c.rows);
    }
}

// The text a date is compared by is dd.mm.yyyy, followed by the time when there is one. A pattern
// can therefore fix the year, day and month, the time, or the whole date without any wildcard.
TEST_F(JetTranslatorTest, LikeOnADateColumnComparesTheDateText) {
    struct Case {
        const char* jet;
        QStringList expected;
    };
    // In the NOT LIKE case three of the six matches remain: the 2015 one matches the pattern and
    // the two undated ones give NULL, which is not true either. The last case makes sure that LIKE
    // on a text column still compares the text itself.
    const Case cases[] = {
        {"select name_t from tours_atp where date_t like '%2021%' order by id_t",
         {"Madrid", "Paris"}},
        {"select name_t from tours_atp as tour where tour.date_t not like '%1900%' and "
         "tour.date_t like '%.2015'",
         {"Doha"}},
        {"select id1_g from games_atp where date_g not like '%%.%%.2015' order by id1_g",
         {"5", "6", "8"}}, // matches without a date are neither like nor not like
        {"select name_p from players_atp where date_p like \"%12.12.%\" order by id_p",
         {"Alpha A.", "Gamma G."}},
        {"select id1 from today_atp where date_game like '%14:00:00'", {"7"}},
        {"select name_t from tours_atp where date_t like '02.05.2021'", {"Madrid"}},
        {"select name_p from players_atp where name_p like 'gam%'", {"Gamma G."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(run(c.jet).column(0), c.expected);
    }
}

// A pattern that fixes the year alone becomes a day-number range; it must pick
// the rows the date text picks, at the year's edges, on 29 February, for a
// date with a time and for no date.
TEST_F(JetTranslatorTest, YearPatternsOnADateColumnPickTheRowsOfTheText) {
    // The type text must begin with DATETIME, or isDateColumn would not take date_x for a date and
    // the patterns would be compared with the bare number.
    exec("CREATE TABLE days_x (n INTEGER, date_x DATETIME REAL)");
    QStringList values{QStringLiteral("(0, NULL)")};
    int n = 1;
    // Numbers the rows as it adds them, starting at 1 because row 0 is the one without a date.
    // Seventeen digits carry a time of day through the SQL text without loss.
    const auto add = [&](double dayNumber) {
        values << QStringLiteral("(%1, %2)").arg(n++).arg(dayNumber, 0, 'g', 17);
    };
    // The stored years reach one year past the tested ones, 1899 to 2030, at both ends. A range
    // that is a day too wide then picks up a neighbouring 31 December or 1 January and fails.
    for (int year = 1898; year <= 2031; ++year) {
        add(day(year, 1, 1));
        add(day(year, 12, 31));
        add(day(year, 3, 1));
        if (QDate::isLeapYear(year))
            add(day(year, 2, 29));
    }
    // 31 December 2015 at 23:00 still belongs to 2015, so the upper edge of a range cannot be the
    // day number of 31 December itself. The next row, 1:00 on 1 January 2016, lies just beyond
    // that edge.
    add(day(2015, 12, 31) + 23.0 / 24); // a date with a time
    add(day(2016, 1, 1) + 1.0 / 24);
    exec("INSERT INTO days_x VALUES " + values.join(u','));

    for (int year = 1899; year <= 2030; ++year) {
        // Three patterns under two operators for 132 years make 792 comparisons. The forms are not
        // equal for a date with a time: '%2015' wants the text to end in the year, and "31.12.2015
        // 23:00:00" does not, whereas '%2015%' matches it.
        const QString y = QString::number(year);
        for (const QString& pattern : {'%' + y + '%', "%%.%%." + y, '%' + y})
            for (const char* op : {" like ", " not like "}) {
                const QString condition = "date_x" + QLatin1String(op) + '\'' + pattern + '\'';
                SCOPED_TRACE(condition.toStdString());
                const Result rewritten =
                    run("select n from days_x where " + condition + " order by n");
                QStringList byText;
                sqlite3_stmt* stmt = nullptr;
                // The reference result comes from the same database with the date text spelled out
                // through jet_datetext, skipping the translator. Both queries use the same LIKE,
                // so only the rewriting into a range can make them differ.
                const QByteArray sql = ("SELECT n FROM days_x WHERE jet_datetext(date_x)" +
                                        QLatin1String(op) + '\'' + pattern + "' ORDER BY n")
                                           .toUtf8();
                ASSERT_EQ(sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    byText << QString::number(sqlite3_column_int(stmt, 0));
                sqlite3_finalize(stmt);
                EXPECT_EQ(rewritten.column(0), byText);
                // From 1900 on the rewritten form is required, because comparing day numbers
                // spares building a text for each row. For 1899 only the rows are checked, and
                // either form may be used.
                if (year >= 1900) {
                    EXPECT_FALSE(rewritten.sql.contains(u"jet_datetext"))
                        << rewritten.sql.toStdString();
                }
            }
    }
}

TEST_F(JetTranslatorTest, EveryParameterOccurrenceIsItsOwnPosition) {
    const JetTranslation& tr =
        m_translator->Translate("select name_t from tours_atp where id_t=:1 or id_t=:1 or "
                                "date_t>=:2 order by id_t");
    // The name 1 appears twice because it is used twice; the caller supplies a value for each use,
    // three in all.
    EXPECT_EQ(tr.paramNames, QStringList({"1", "1", "2"}));
    const Result r = run("select name_t from tours_atp where id_t=:1 or id_t=:1 or "
                         "date_t>=:2 order by id_t",
                         {100, 104, day(2030, 1, 1)});
    // No tournament is dated 2030 or later, so the third value adds nothing and only the two ids
    // select rows.
    EXPECT_EQ(r.column(0), QStringList({"Madrid", "Wimbledon"}));
    // The player view's date range: :1 to :4, the tournament date standing in for
    // a missing match date.
    const Result range =
        run(matchSelect("atp", "1") +
                "(((game.date_g is null) and tour.date_t>=:1 and tour.date_t<:2) or ((game.date_g "
                "is not null) and game.date_g>=:3 and game.date_g<:4)) and (game.id1_g=5 or "
                "game.id2_g=5) order by tour.date_t desc, rank_t, game.date_g desc, rounds.id_r "
                "desc",
            {day(2021, 1, 1), day(2022, 1, 1), day(2021, 1, 1), day(2022, 1, 1)});
    // Paris has no match date and is let in by its tournament date, 1 November 2021; Madrid comes
    // in by its match date, 9 May 2021. The 1900 match is undated too and fails on the tournament
    // date.
    EXPECT_EQ(range.column(int(range.names.indexOf("name_t"))), QStringList({"Paris", "Madrid"}));
}

TEST_F(JetTranslatorTest, ParametersKeepTheirPositionsWhenJoinsAreTurnedRound) {
    // The bookmaker sits in the RIGHT JOIN's condition, which the translation moves
    // behind the joined matches; the values still go by order of appearance.
    QString text = matchSelect("atp", ":1") + "game.id_t_g=:2";
    // matchSelect puts the same bookmaker text into both joins. Renaming the second one makes the
    // positions distinguishable, so a swap of the two would show in the names.
    text.replace("(odds2.id_b_o=:1)", "(odds2.id_b_o=:3)");
    const JetTranslation& tr = m_translator->Translate(text);
    // The order is that of the written statement: bookmaker of odds1, bookmaker of odds2,
    // tournament. The number in a name does not set its place.
    EXPECT_EQ(tr.paramNames, QStringList({"1", "3", "2"}));
    // Bookmaker 2 goes to odds1, bookmaker 1 to odds2, and the tournament is 100. With the first
    // two values exchanged odds1.k1 would read 1.5.
    const Result r = run(text, {2, 1, 100});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, "odds1.k1"), "1.4"); // bookmaker 2's row
}

// Jet lets a text stand in double quotes, while SQLite reads those as a name. The translator has
// to turn them into single-quoted texts, and an apostrophe inside must then be doubled to remain
// part of the text.
TEST_F(JetTranslatorTest, QuotesInsideDoubleQuotedTextsCannotChangeTheStatement) {
    EXPECT_EQ(run("select id_p from players_atp where name_p=\"O'Connell C.\"").column(0),
              QStringList({"8"}));
    EXPECT_TRUE(run("select id_p from players_atp where name_p=\"x' or '1'='1\"").rows.isEmpty());
    // A doubled quote inside the text stands for one quote, so everything up to the last quote is
    // a single name to compare with, and no player has it.
    EXPECT_TRUE(run("select id_p from players_atp where name_p=\"x\"\" or \"\"1\"\"=\"\"1\"")
                    .rows.isEmpty());
    EXPECT_EQ(scalar("select \"say \"\"hi\"\"\""), "say \"hi\"");
    EXPECT_EQ(scalar("select 'it''s'"), "it's");
    // Two dashes begin a comment in SQLite only outside a text; here they must come back
    // unchanged.
    EXPECT_EQ(scalar("select \"a -- b\""), "a -- b");
}

TEST_F(JetTranslatorTest, DataStatementsTakeTheJetForms) {
    EXPECT_EQ(change("insert into courts values (7, \"Wood\")"), 1);
    EXPECT_EQ(change("insert into games_atp values (5,8,104,6,\"6-2 6-2\",#06/30/2022#)"), 1);
    // Finds the row inserted just above by the same day written as #6/30/2022# instead of
    // #06/30/2022#, so both literals must have become the same number.
    EXPECT_EQ(scalar("select name_p from players_atp, games_atp where id_p=id2_g and "
                     "date_g=#6/30/2022#"),
              "O'Connell C.");
    EXPECT_EQ(change("insert into categories_atp (id_p, cat1, cat2) values (7, True, False)"), 1);
    // Jet's True is -1 in an expression, but a boolean column stores 1, like the rows of the
    // fixture.
    EXPECT_EQ(scalar("select cat1 from categories_atp where id_p=7"), "1");
    // The column to set is written with its table in front, which SQLite does not accept in SET,
    // so the qualifier has to be dropped.
    EXPECT_EQ(change("update tours_atp set tours_atp.name_t=\"Madrid Open\" where id_t=100"), 1);
    EXPECT_EQ(scalar("select name_t from tours_atp where id_t=100"), "Madrid Open");
    // Jet's update through a join: the winners at Wimbledon get rank 1.
    EXPECT_EQ(change("update players_atp as p inner join games_atp as g on p.id_p = g.id1_g set "
                     "p.rank_p = 1 where g.id_t_g=104"),
              3);
    // Player 5 belongs to the three only because of the Wimbledon match inserted above; the
    // fixture alone has 6 and 8 as winners there.
    EXPECT_EQ(run("select id_p from players_atp where rank_p=1 order by id_p").column(0),
              QStringList({"5", "6", "8"}));
    // Doha in 2015 and the tour of 1900 lie before 2016, and each has one match. The new value is
    // built from the old one, so result_g on the right must still mean the column of the updated
    // table.
    EXPECT_EQ(change("update games_atp inner join tours_atp on games_atp.id_t_g = tours_atp.id_t "
                     "set result_g = result_g & ' (old)' where tours_atp.date_t < #1/1/2016#"),
              2);
    EXPECT_EQ(scalar("select result_g from games_atp where id_t_g=102"), "6-0 ret. (old)");
    EXPECT_EQ(change("delete * from seed_atp where id_t_s=100"), 1);
    EXPECT_EQ(change("delete seed_atp.* from seed_atp where id_t_s=101"), 1);
    // The three deletes take one row each of the three seeds, so this last one without a condition
    // finds just the seed of tour 104. The order of these lines matters for the counts.
    EXPECT_EQ(change("delete from seed_atp"), 1);
}

// A quoted text stored into a date column is the day it names, as the Jet
// engine stores it: by position or by column list, under either quote, with a
// time or blanks around it. A parameter stored there is marked, so that a text
// bound to it is turned likewise. A text stored into any other column stays
// as written.
TEST_F(JetTranslatorTest, TextsStoredIntoDateColumnsAreTheDaysTheyName) {
    const auto d = [](int y, int m, int dd) { return QString::number(day(y, m, dd)); };
    EXPECT_EQ(change("insert into games_atp values (9,8,104,6,\"6-2\",\"30.06.2022\")"), 1);
    // The column list puts date_g second, so the target of a value must be found through the list,
    // not by its place in the table. result_g gets a text that looks like a date and has to stay a
    // text.
    EXPECT_EQ(change("insert into games_atp (id1_g, date_g, result_g) values "
                     "(10, '2022-06-30', '31.12.2024')"),
              1);
    EXPECT_EQ(
        run("select id1_g, date_g, result_g from games_atp where id1_g>=9 order by id1_g").rows,
        (QList<QStringList>{{"9", d(2022, 6, 30), "6-2"}, {"10", d(2022, 6, 30), "31.12.2024"}}));
    EXPECT_EQ(change("update tours_atp set name_t='1.2.2024', date_t=' 31.12.2024 10:30 ' "
                     "where id_t=100"),
              1);
    // The blanks around the text are ignored and 10:30 becomes 10.5/24 of a day. name_t looks like
    // a date as well but is a text column, so it is stored as written.
    EXPECT_EQ(run("select name_t, date_t from tours_atp where id_t=100").rows,
              (QList<QStringList>{
                  {"1.2.2024", QString::number(day(2024, 12, 31) + 10.5 / 24, 'g', 15)}}));
    EXPECT_EQ(change("update players_atp as p inner join games_atp as g on p.id_p = g.id1_g set "
                     "p.date_p = '1990-02-01' where g.id_t_g=104"),
              3);
    // All three winners at Wimbledon, 6, 8 and the inserted 9, now have this birth date. The
    // literal puts the month first, so #2/1/1990# is 1 February, the same day as '1990-02-01'.
    EXPECT_EQ(scalar("select count(*) from players_atp where date_p=#2/1/1990#"), "3");
    // A text an expression gives is turned when it is stored; numbers stay.
    EXPECT_EQ(change("update ratings_atp set date_r='27.06.' & '2021' where pos_r=3"), 1);
    // The value is a number already and must pass through unchanged, half day included; only texts
    // are turned into days.
    EXPECT_EQ(change("update ratings_atp set date_r=date_r+0.5 where pos_r=4"), 1);
    EXPECT_EQ(run("select date_r from ratings_atp order by pos_r").column(0),
              QStringList({d(2021, 6, 27), QString::number(day(2022, 6, 20) + 0.5, 'g', 15)}));

    // Only the parameter assigned to a date column is marked. The one for name_t and the one in
    // the condition on id_t stay as bound.
    EXPECT_EQ(dateMarks("update tours_atp set name_t=:1, date_t=:2 where id_t=:3"),
              QStringList({"", "stored in tours_atp.date_t", ""}));
    EXPECT_EQ(dateMarks("insert into ratings_atp values (:1, :2, :3, :4)"),
              QStringList({"", "stored in ratings_atp.date_r", "", ""}));
    // With a column list the mark follows the list: date_r comes first here, though it is the
    // second column of the table.
    EXPECT_EQ(dateMarks("insert into ratings_atp (date_r, id_p_r) values (:1, :2)"),
              QStringList({"stored in ratings_atp.date_r", ""}));
    // The parameter is a part of a sum and not the value stored, so a text bound to it is not to
    // be read as a day.
    EXPECT_EQ(dateMarks("update tours_atp set date_t=date_t+:1 where id_t=:2"), QStringList());

    // A text that names no day is refused, naming the column.
    for (const char* text : {"soon", "29.02.2023", "", "13:00 PM", "2024-13-01"}) {
        // The texts fail for different reasons: no date at all, a 29 February in a year that has
        // none, an hour that does not go with PM, and a month 13.
        SCOPED_TRACE(text);
        EXPECT_TRUE(translationError(QStringLiteral("update tours_atp set date_t=\"%1\" where "
                                                    "id_t=100")
                                         .arg(QString::fromLatin1(text)))
                        .startsWith(QStringLiteral("The text \"%1\" stored in tours_atp.date_t is "
                                                   "not a date")
                                        .arg(QString::fromLatin1(text))));
    }
    EXPECT_TRUE(translationError("insert into games_atp values (1,2,3,4,'6-4','soon')")
                    .startsWith("The text \"soon\" stored in games_atp.date_g is not a date"));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray computed =
        m_translator->Translate("update ratings_atp set date_r='so' & 'on' where pos_r=3")
            .sql.toUtf8();
    // Here the text is only known once 'so' & 'on' has been joined, so translating and preparing
    // must succeed. The refusal comes from the running statement, with the same wording as the one
    // the translator gives.
    ASSERT_EQ(sqlite3_prepare_v2(m_db, computed.constData(), -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ERROR);
    EXPECT_TRUE(QString::fromUtf8(sqlite3_errmsg(m_db))
                    .startsWith("The text \"soon\" stored in ratings_atp.date_r is not a date"))
        << sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
}

// A quoted text that meets a date in a condition is the day it names, as
// where it is stored: on either side of a comparison, in BETWEEN and IN, under
// NOT, AND and OR, in a subquery, beside a date expression; a text an
// expression gives is turned when the statement runs. A parameter there is
// marked. An INSERT ... SELECT stores a text into a date column as its day. A
// text that names no day is refused, naming the column; a text that meets a
// text stays a text.
TEST_F(JetTranslatorTest, TextsComparedWithDatesAreTheDaysTheyName) {
    // Matches on 06.01.2015, 09.05.2021, 28.06.2022, 29.06.2022 and two undated.
    const struct {
        // An undated match makes a comparison NULL and is not counted, even under <> or NOT:
        // date_g <> "09.05.2021" gives 3 of the four dated matches, not 5. Nz(date_g, 0) turns the
        // missing dates into 0, which is still not after 2022.
        const char* Condition;
        const char* Count;
    } cases[] = {
        {"date_g < \"01.01.2022\"", "2"},
        {"date_g > '2022-01-01'", "2"},
        {"date_g <= \"28.06.2022\"", "3"},
        {"date_g >= \"6/29/2022\"", "1"},
        {"'2022-06-29' = date_g", "1"},
        {"\"01.01.2022\" > date_g", "2"},
        {"date_g <> \"09.05.2021\"", "3"},
        {"not date_g <> \"09.05.2021\"", "1"},
        {"date_g between \"01.01.2015\" and '31.12.2021'", "2"},
        {"date_g not between \"01.01.2015\" and '31.12.2021'", "2"},
        {"date_g in (\"29.06.2022\", '28.06.2022')", "2"},
        {"date_g not in (\"29.06.2022\")", "3"},
        {"\"29.06.2022\" in (date_g)", "1"},
        {"date_g > '2022-06-28' or date_g < \"31.12.2015\"", "2"},
        {"id_t_g > 0 and date_g = \"09.05.2021 00:00\"", "1"},
        {"Nz(date_g, 0) > \"01.01.2022\"", "2"},
        {"date_g > '01.01.' & '2022'", "2"},
        {"id1_g in (select id_p from players_atp where date_p < \"01.01.1990\")", "2"},
        {"date_g > (select date_t from tours_atp where name_t = '01.01.2022') or "
         "result_g < '6-1'",
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Condition);
        // The conditions all run against the unchanged fixture; the statements that delete and
        // update rows come only after this loop.
        EXPECT_EQ(
            scalar("select count(*) from games_atp where " + QString::fromLatin1(c.Condition)),
            QString::fromLatin1(c.Count));
    }
    // The comparison stands in the ON condition of a join here. Wimbledon is the one tour after 1
    // January 2022, and it has two matches.
    EXPECT_EQ(scalar("select count(*) from games_atp as g inner join tours_atp as t on "
                     "g.id_t_g = t.id_t and t.date_t > '01.01.2022'"),
              "2");
    // Removes the matches of 2015 and 2021. The two undated ones stay, since their comparison is
    // NULL and not true.
    EXPECT_EQ(change("delete from games_atp where date_g < \"01.01.2022\""), 2);
    EXPECT_EQ(change("update games_atp set result_g='X' where date_g=\"29.06.2022\""), 1);

    // Stored by an INSERT ... SELECT, by position or by column list, in each
    // select of a UNION.
    EXPECT_EQ(change("insert into ratings_atp select id_p, '31.12.2024', 1, 100 from players_atp "
                     "where id_p = 5"),
              1);
    // The column list puts date_r first, so the first value of each select is the date. Both
    // halves of the UNION ALL must be converted, one text under single and one under double
    // quotes.
    EXPECT_EQ(change("insert into ratings_atp (date_r, id_p_r) select '2024-12-30', 6 from "
                     "players_atp where id_p = 6 union all select \"30.12.2024\", 7 from "
                     "players_atp where id_p = 7"),
              2);
    // Comparing with a date literal proves that a day number was stored; a text left as it was
    // would not equal it.
    EXPECT_EQ(scalar("select count(*) from ratings_atp where date_r = #12/31/2024#"), "1");
    EXPECT_EQ(scalar("select count(*) from ratings_atp where date_r = #12/30/2024#"), "2");

    EXPECT_EQ(dateMarks("select id_t from tours_atp where date_t=:1 and name_t=:2"),
              QStringList({"compared with tours_atp.date_t", ""}));
    // The alias t is resolved, so the mark names the real table. The parameter stands on the left
    // here, and the side must not matter.
    EXPECT_EQ(dateMarks("select id_t from tours_atp as t where :1 < t.date_t"),
              QStringList({"compared with tours_atp.date_t"}));
    // Both bounds of BETWEEN and the items of IN meet the date column, so each one is marked with
    // it.
    EXPECT_EQ(dateMarks("delete from games_atp where date_g between :1 and :2 or date_g in (:3)"),
              QStringList({"compared with games_atp.date_g", "compared with games_atp.date_g",
                           "compared with games_atp.date_g"}));
    // Now() is a date without a column, so the mark is set but its column name is empty.
    EXPECT_EQ(dateMarks("select id_t from tours_atp where Now() > :1"),
              QStringList({"compared with "}));

    // Each message quotes the text and names the column by its real table, even when the statement
    // uses an alias. Beside Now() there is no column to name, so it says "a date" instead.
    const struct {
        const char* Statement;
        const char* Error;
    } refused[] = {
        {"delete from games_atp where date_g < \"31.02.2024\"",
         "The text \"31.02.2024\" compared with games_atp.date_g is not a date"},
        {"select id1_g from games_atp as g where g.date_g in (1, 'soon')",
         "The text \"soon\" compared with games_atp.date_g is not a date"},
        {"select id1_g from games_atp where date_g between 'soon' and 2",
         "The text \"soon\" compared with games_atp.date_g is not a date"},
        {"select id1_g from games_atp where Now() > 'soon'",
         "The text \"soon\" compared with a date is not a date"},
        {"insert into ratings_atp select id_p, 'soon', 1, 100 from players_atp",
         "The text \"soon\" stored in ratings_atp.date_r is not a date"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Statement);
        EXPECT_TRUE(translationError(QString::fromLatin1(r.Statement))
                        .startsWith(QString::fromLatin1(r.Error)))
            << translationError(QString::fromLatin1(r.Statement)).toStdString();
    }
    // As with a stored text, a value that an expression builds can be judged only when the
    // statement runs, so the error must come from sqlite3_step and not from the translator.
    sqlite3_stmt* stmt = nullptr;
    const QByteArray computed =
        m_translator->Translate("select id1_g from games_atp where date_g > 'so' & 'on'")
            .sql.toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(m_db, computed.constData(), -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ERROR);
    EXPECT_TRUE(QString::fromUtf8(sqlite3_errmsg(m_db))
                    .startsWith("The text \"soon\" compared with games_atp.date_g is not a date"))
        << sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);

    // A huge text is refused at once, the message quoting only its start.
    const QString huge = QStringLiteral("31.12.2024 ").repeated(100000);
    // The text repeats 11 characters 100000 times, over a million in all. The time limit would
    // catch a date reader whose work grows out of proportion to the length.
    QElapsedTimer clock;
    clock.start();
    const QString hugeError =
        translationError("select id1_g from games_atp where date_g < '" + huge + "'");
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(hugeError.startsWith("The text \"" + huge.left(40) + "\" compared with "))
        << hugeError.left(200).toStdString();
    // The quoted part is cut after 40 characters, so the whole message has to stay short whatever
    // the length of the text.
    EXPECT_LT(hugeError.size(), 200);

    // A text that meets a text is compared as text.
    EXPECT_EQ(scalar("select count(*) from tours_atp where name_t < 'N'"), "2");
    // The same word that is refused beside a date is accepted here, because name_t is a text
    // column.
    EXPECT_EQ(translationError("select id_t from tours_atp where name_t = 'soon'"), QString());
}

TEST_F(JetTranslatorTest, UpdateThroughAJoinBecomesUpdateFrom) {
    const JetTranslation& tr = m_translator->Translate(
        "update players_atp as p inner join games_atp as g on p.id_p = g.id1_g set p.rank_p = 1 "
        "where g.id_t_g=104");
    // The joined table moves to FROM, and its ON condition becomes part of WHERE, in parentheses
    // so that an OR in either condition cannot change the meaning. SET names the column without
    // the alias. The comparison is with the exact text, so a change in the translator's spacing or
    // parentheses shows up here.
    EXPECT_EQ(tr.sql, "UPDATE players_atp AS p SET rank_p = 1 FROM games_atp AS g WHERE "
                      "(p.id_p = g.id1_g) AND (g.id_t_g = 104)");
    EXPECT_TRUE(tr.fieldNames.isEmpty());
}

TEST_F(JetTranslatorTest, ResultNamesOfExpressionsFollowAdo) {
    Result r = run("select max(date_r), count(*) as n, name_p from ratings_atp, players_atp "
                   "where id_p=id_p_r group by name_p");
    // A computed column without an alias is called Expr1000; an alias or a plain column name is
    // kept as it is.
    EXPECT_EQ(r.names, QStringList({"Expr1000", "n", "name_p"}));
    // Both ratings belong to player 5, so there is one group, and its highest date is 27 June
    // 2022, read here as the bare day number.
    EXPECT_EQ(r.rows.value(0).value(0), QString::number(day(2022, 6, 27)));
    r = run("select t.* from (select id_t, name_t from tours_atp where id_t<102) as t order by "
            "id_t");
    // The star belongs to a subquery, so its columns must come from that select list; the database
    // knows no table t to ask about.
    EXPECT_EQ(r.names, QStringList({"id_t", "name_t"}));
    EXPECT_EQ(r.column(1), QStringList({"Madrid", "Paris"}));
    // Without the columns of a table, its star stays and SQLite's names stand.
    JetTranslator bare({}, {});
    // Without callbacks the translator cannot tell that date_p is a date, so LIKE stays an
    // ordinary LIKE on the stored value, and the star is only given its table name.
    const JetTranslation& tr = bare.Translate("select * from players_atp where date_p like '%90'");
    EXPECT_EQ(tr.sql, "SELECT players_atp.* FROM players_atp WHERE (date_p LIKE '%90')");
    EXPECT_TRUE(tr.fieldNames.isEmpty());
}

// The Jet functions, called through the translator as the windows write them.
TEST_F(JetTranslatorTest, JetFunctionsWorkOnDayNumbers) {
    // Each expression is evaluated on the Madrid row: 2 May 2021, name of six letters, link_t 0.
    // CInt and Round without digits take a half to the even number, 2.5 to 2 and 3.5 to 4, while
    // Round(2.675, 2) gives 2.68. DateDiff counts the boundaries crossed, so 31 December to 1
    // January is one year. Format writes the field separator, but Str keeps the point.
    struct Case {
        const char* expr;
        const char* expected;
    };
    // A comparison's value is Jet's True, -1.
    const Case cases[] = {
        {"IIf(1>2, 'a', 'b')", "b"},
        {"iif(date_t like '%2021%', 'yes', 'no')", "yes"},
        {"Year(date_t)", "2021"},
        {"Month(date_t)", "5"},
        {"Day(date_t)", "2"},
        {"Weekday(date_t)", "1"}, // 2 May 2021 was a Sunday
        {"Format(date_t, 'dd.mm.yyyy')", "02.05.2021"},
        {"Format(date_t, \"yyyy\")", "2021"},
        {"Format(date_t, 'mm')", "05"},
        {"Format(date_t, 'd mmm yy')", "2 May 21"},
        {"Format(#5/2/2021 14:05:09#, 'hh:nn:ss')", "14:05:09"},
        {"Format(1.005, '0.00')", "1,01"},
        {"Format(0.5, '#.##')", ",5"},
        {"Format(2, '0.00')", "2,00"},
        {"Mid(name_t, 2, 3)", "adr"},
        {"Mid(name_t, 3)", "drid"},
        {"Left(name_t, 3)", "Mad"},
        {"Right(name_t, 2)", "id"},
        {"Len(name_t)", "6"},
        {"InStr(name_t, 'D')", "3"},
        {"InStr(4, 'abcabc', 'b')", "5"},
        {"InStr(1, 'abcabc', 'B', 0)", "0"},
        {"Nz(Null, 7)", "7"},
        {"Nz(link_t, 7)", "0"},
        {"Nz(Null)", ""},
        {"DateAdd('m', 1, #1/31/2021#) = #2/28/2021#", "-1"},
        {"DateAdd('d', -1, date_t) = #5/1/2021#", "-1"},
        {"DateAdd('yyyy', 1, #2/29/2020#) = #2/28/2021#", "-1"},
        {"DateAdd('h', 36, #5/2/2021#) = #5/3/2021 12:00:00#", "-1"},
        {"DateDiff('d', #5/2/2021#, #5/12/2021#)", "10"},
        {"DateDiff('m', #1/31/2021#, #2/1/2021#)", "1"},
        {"DateDiff('yyyy', #12/31/2020#, #1/1/2021#)", "1"},
        {"DateDiff('ww', #5/1/2021#, #5/2/2021#)", "1"},
        {"DatePart('q', date_t)", "2"},
        {"DateSerial(2021, 13, 1) = #1/1/2022#", "-1"},
        {"DateSerial(2021, 3, 0) = #2/28/2021#", "-1"},
        {"DateValue('02.05.2021') = date_t", "-1"},
        {"CDate('2021-05-02') = date_t", "-1"},
        {"Val('12.5abc')", "12.5"},
        {"Val(' 1 2 3')", "123"},
        {"Val('x')", "0"},
        {"CStr(id_t) & 'x'", "100x"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CLng('41')", "41"},
        {"CDbl('1.25')", "1.25"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"Abs(-3)", "3"},
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(2.675, 2)", "2.68"},
        {"Trim('  a b  ') & '|'", "a b|"},
        {"LTrim('  a ') & '|'", "a |"},
        {"RTrim('  a ') & '|'", "  a|"},
        {"UCase(name_t)", "MADRID"},
        {"LCase(name_t)", "madrid"},
        {"Space(3) & '|'", "   |"},
        {"Str(5)", " 5"},
        {"Str(-1.5)", "-1.5"},
        {"IsNull(link_t)", "0"},
        {"IsNull(Null)", "-1"},
        {"Switch(1=2, 'a', 2=2, 'b')", "b"},
        {"Choose(2, 'a', 'b', 'c')", "b"},
        {"Replace('a-b-c', '-', '/')", "a/b/c"},
        {"Year(Date()) >= 2024", "-1"},
        {"Now() - Date() < 1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        // The expression is put in by a single arg call. A second one chained behind it would take
        // the %20 in a pattern such as '%2021%' for a placeholder of its own.
        EXPECT_EQ(scalar(QStringLiteral("select %1 from tours_atp where id_t=100").arg(c.expr)),
                  c.expected);
    }
}

TEST_F(JetTranslatorTest, FunctionErrorsSurfaceAsStatementErrors) {
    // Each value is well formed as SQL but not allowed by the function: 40000 is beyond the 16-bit
    // range of CInt, Mid counts from 1, the divisor is 0, 'x' is no interval, and the last text is
    // no date.
    for (const char* jet : {"select CInt(40000)", "select Mid('abc', 0)", "select 1 \\ 0",
                            "select DateAdd('x', 1, #1/1/2021#)", "select Year('no date')"}) {
        SCOPED_TRACE(jet);
        const QString sql = m_translator->Translate(jet).sql;
        sqlite3_stmt* stmt = nullptr;
        // Translating and preparing must succeed, for the error belongs to the value and appears
        // only when the statement is stepped.
        ASSERT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ERROR);
        sqlite3_finalize(stmt);
    }
}

// A statement the translator does not support has to be refused by the translator itself, with a
// message naming the construct, before SQLite sees anything of it. Several cases use tables that
// do not exist, and the refusal must not depend on them.
TEST_F(JetTranslatorTest, UnknownConstructsFailWithTheirName) {
    struct Case {
        const char* jet;
        const char* message;
    };
    const Case cases[] = {
        {"TRANSFORM count(*) select name_t from tours_atp pivot rank_t",
         "Jet SQL: unsupported construct 'TRANSFORM'"},
        {"select name_t into copy from tours_atp",
         "Jet SQL: unsupported construct 'SELECT ... INTO'"},
        {"select StDev(rank_p) from players_atp", "Jet SQL: unknown function 'StDev'"},
        {"select name_p from players_atp where name_p = 'abc", "Jet SQL: unbalanced quotes"},
        {"select name_p from players_atp where name_p = \"abc", "Jet SQL: unbalanced quotes"},
        {"select (name_p from players_atp", "Jet SQL: unbalanced parentheses"},
        {"select name_t from tours_atp where date_t = #13/45/2021#",
         "Jet SQL: invalid date literal '#13/45/2021#'"},
        {"select top 10 percent name_t from tours_atp", "Jet SQL: unsupported construct 'TOP"},
        {"create table x (a integer)", "Jet SQL: unsupported construct 'CREATE'"},
        {"select a from t; drop table t", "Jet SQL: unsupported construct ';'"},
        {"select a from t1 full join t2 on t1.a = t2.a",
         "Jet SQL: unsupported construct 'FULL JOIN'"},
        {"update a left join b on a.x = b.x set a.y = 1",
         "Jet SQL: unsupported construct 'UPDATE ... LEFT JOIN'"},
        {"select a from t where b = 1 xor c = 2", "Jet SQL: unsupported construct 'XOR'"},
        {"", "Jet SQL: empty statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        // Only the beginning is compared, so a message may go on with further details; the entry
        // for TOP ends in the middle of its quoted construct for the same reason.
        EXPECT_TRUE(translationError(c.jet).startsWith(c.message))
            << translationError(c.jet).toStdString();
    }
}

TEST_F(JetTranslatorTest, TranslationsAreCached) {
    const QString text = matchSelect("atp", "1") + kPlayerViewTail;
    // The address is kept because an equal address on the second call proves that the stored
    // translation was returned and not an equal new one.
    const JetTranslation* first = &m_translator->Translate(text);
    const int lookups = m_lookups;
    EXPECT_EQ(&m_translator->Translate(text), first);
    // An unchanged count shows that the second call did not even ask for the columns of a table.
    EXPECT_EQ(m_lookups, lookups);
}

// A list of values built from a set that can be empty: "()" holds no value, so
// IN selects nothing and NOT IN every row, in a condition of its own or beside
// others; an item left out between commas is still an error.
TEST_F(JetTranslatorTest, EmptyInListSelectsNothingAndNotInEverything) {
    // All five tours in the order of their ids, 100 to 104, which is how the cases that expect it
    // sort their rows.
    const QStringList every = {"Madrid", "Paris", "Doha", "Unknown", "Wimbledon"};
    struct Case {
        const char* jet;
        QStringList expected;
    };
    // NOT is tried both inside, as "not in ()", and in front of the whole condition. The count
    // still returns a row, holding 0, because an aggregate without GROUP BY gives one row even
    // when nothing matches.
    const Case cases[] = {
        {"select name_t from tours_atp where id_t in ()", {}},
        {"select name_t from tours_atp where id_t in ( )", {}},
        {"select name_t from tours_atp where id_t not in () order by id_t", every},
        {"select name_t from tours_atp where not id_t in () order by id_t", every},
        {"select name_t from tours_atp where id_t in () or id_t=100", {"Madrid"}},
        {"select name_t from tours_atp where id_t not in () and id_t in (101,102) order by id_t",
         {"Paris", "Doha"}},
        {"select count(*) from games_atp where id_t_g in ()", {"0"}},
        {"select name_t from tours_atp where date_t in () or name_t in ()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(run(c.jet).column(0), c.expected);
    }
    // A comma promises another item, so a gap in the middle, at the end or at the start is refused
    // and not taken for an empty list.
    for (const char* jet : {"select name_t from tours_atp where id_t in (100,,101)",
                            "select name_t from tours_atp where id_t in (100,)",
                            "select name_t from tours_atp where id_t in (,100)"}) {
        SCOPED_TRACE(jet);
        EXPECT_TRUE(translationError(jet).startsWith(QStringLiteral("Jet SQL: empty list item")))
            << translationError(jet).toStdString();
    }
}

// The whole way through the data set classes: translation, parameters, field
// names and date texts.
TEST(JetTranslatorThroughDataSets, MatchSelectReadsByAdoFieldNames) {
    // Declared before the connection and the data set, so it is destroyed after both and the
    // folder object exists for as long as the database is in use.
    TempProgramFolder folder;
    TADOConnection db(QStringLiteral("Data Source=Jet.mdb"));
    db.ExecuteNative(QString::fromUtf8(kSchema));
    // The match day gets 0.75 added, which is 18:00, and is written with 17 digits so that the
    // time survives. The tournament date is a whole day, for which the default digits are enough.
    db.ExecuteNative(
        QStringLiteral(
            "INSERT INTO courts VALUES (2,'Clay'); INSERT INTO rounds VALUES (12,'Final');"
            "INSERT INTO players_atp VALUES (5,'Alpha A.',NULL,'ESP',3),(6,'Beta "
            "B.',NULL,'FRA',10);"
            "INSERT INTO tours_atp VALUES (100,'Madrid',%1,3,2,'ESP',0);"
            "INSERT INTO games_atp VALUES (5,6,100,12,'6-4 6-4',%2);"
            "INSERT INTO odds_atp VALUES (5,6,100,12,1,1.5,2.6);")
            .arg(day(2021, 5, 2))
            .arg(QString::number(day(2021, 5, 9) + 0.75, 'g', 17)));
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(matchSelect("atp", ":1") +
                      "date_t like '%2021%' and (game.id1_g=:2 or game.id2_g=:2) order by "
                      "tour.date_t desc");
    // The names :1 and :2 are each used twice, and each use is a parameter object of its own, in
    // the order of the text.
    ASSERT_EQ(ds.Parameters().Count(), 4); // the bookmaker twice, the player twice
    // The first two positions are the bookmaker in the two odds joins, the last two the player.
    // Player 6 lost the match, so the row is found through id2_g.
    for (int i = 0; i < 4; ++i)
        ds.Parameters()[i].Value = i < 2 ? 1 : 6;
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("player1.name_p")->AsString(), "Alpha A.");
    EXPECT_EQ(ds.FieldByName("player2.name_p")->AsString(), "Beta B.");
    EXPECT_EQ(ds.FieldByName("date_t")->AsString(), "02.05.2021");
    // A whole day is shown without a time and a day with a fraction with one, so .75 must read
    // 18:00:00.
    EXPECT_EQ(ds.FieldByName("date_g")->AsString(), "09.05.2021 18:00:00");
    EXPECT_DOUBLE_EQ(ds.FieldByName("odds1.k1")->AsFloat(), 1.5);
    // The odds are stored in match order only, so the reversed join finds nothing and its field is
    // NULL, not 0.
    EXPECT_TRUE(ds.FieldByName("odds2.k1")->IsNull());
}

// Jet's rules as the windows meet them through the data sets: result types of
// expressions, text comparison, operators and clauses. Each case gives the
// first field's texts of every row, joined by "|".
TEST(JetTranslatorThroughDataSets, JetRulesHoldForExpressionsAndClauses) {
    TempProgramFolder folder;
    TADOConnection db(QStringLiteral("Data Source=Rules.mdb"));
    db.ExecuteNative(QString::fromUtf8(kSchema));
    // Ratings 1 and 2 share the day 14 March 2022 through the same placeholder, which gives TOP a
    // tie to deal with. Player 1 has accented letters so that comparison, LIKE and sorting are
    // tested beyond plain ASCII.
    db.ExecuteNative(
        QStringLiteral(
            "INSERT INTO players_atp VALUES (1,'Élan Öst',%1,'FRA',3),(2,'Alpha Beta',NULL,'ESP',"
            "10),(3,'Zed',NULL,'GER',40);"
            "INSERT INTO tours_atp VALUES (100,'Madrid',%2,3,2,'ESP',0),(101,'Miami',%3,3,1,'USA',"
            "0);"
            "INSERT INTO games_atp VALUES (1,2,100,12,'6-4',%4),(2,1,101,12,'6-3',NULL),"
            "(3,1,101,10,'6-0',NULL);"
            "INSERT INTO ratings_atp VALUES (1,%3,1,100),(2,%3,2,90),(3,%5,3,80);"
            "INSERT INTO categories_atp VALUES (1,1,0),(2,0,1);")
            .arg(day(1990, 3, 4))
            .arg(day(2021, 5, 2))
            .arg(day(2022, 3, 14))
            .arg(day(2021, 5, 9))
            .arg(day(2022, 3, 7)));
    const struct {
        const char* jet;
        const char* expected;
    } cases[] = {
        // A date that comes out of an expression stays a date.
        {"select max(date_r) from ratings_atp", "14.03.2022"},
        {"select min(date_t) from tours_atp", "02.05.2021"},
        {"select date_t + 1 from tours_atp where id_t = 100", "03.05.2021"},
        {"select name_t & ' ' & date_t from tours_atp where id_t = 100", "Madrid 02.05.2021"},
        {"select format(date_t) from tours_atp where id_t = 100", "02.05.2021"},
        {"select cstr(date_t) from tours_atp where id_t = 100", "02.05.2021"},
        {"select iif(id_t = 100, date_t, null) from tours_atp order by id_t", "02.05.2021|"},
        {"select id1_g from games_atp where nz(date_g, 0) like '%2021%'", "1"},
        // Texts compare case-insensitively over all of Unicode, everywhere.
        {"select name_p from players_atp where name_p = 'élan öst'", "Élan Öst"},
        {"select name_p from players_atp where name_p = :1", "Élan Öst"},
        {"select name_p from players_atp where lcase(name_p) = 'ALPHA BETA'", "Alpha Beta"},
        {"select count(*) from players_atp where 'a' = 'A'", "3"},
        {"select name_p from players_atp where name_p like 'é%'", "Élan Öst"},
        {"select name_p from players_atp where name_p like '[A-F]%'", "Alpha Beta"},
        {"select name_p from players_atp where name_p like '[!a]%' order by id_p", "Élan Öst|Zed"},
        {"select name_p from players_atp where name_p like '[xyz]_d'", "Zed"},
        {"select name_p from players_atp order by name_p", "Alpha Beta|Zed|Élan Öst"},
        // Operators.
        {"select name_p + '!' from players_atp where id_p = 2", "Alpha Beta!"},
        {"select id_p + rank_p from players_atp where id_p = 2", "12"},
        {"select count(*) from players_atp where 6 * 5 \\ 4 = 7 and 7 mod 2 * 3 = 1", "3"},
        {"select count(*) from players_atp where -2 ^ 2 = -4 and 1 + 2 & 3 = '33'", "3"},
        {"select count(*) from players_atp where (1 < 2) + 0 = -1 and not 1 > 2 and 2 > 1", "3"},
        {"select count(*) from categories_atp where cat1 = true", "1"},
        {"select count(*) from categories_atp where cat1 = -1", "1"},
        {"select count(*) from categories_atp where cat2 = false", "1"},
        // Clauses.
        {"select top 1 id_p_r from ratings_atp order by date_r desc", "1|2"},
        {"select top 2 name_p from players_atp order by id_p", "Élan Öst|Alpha Beta"},
        {"select distinctrow players_atp.name_p from players_atp inner join games_atp on "
         "players_atp.id_p = games_atp.id1_g or players_atp.id_p = games_atp.id2_g order by "
         "name_p",
         "Alpha Beta|Zed|Élan Öst"},
        // Date literals in every form Jet reads.
        {"select name_t from tours_atp where date_t = #5/2/2021#", "Madrid"},
        {"select name_t from tours_atp where date_t = #2021-05-02#", "Madrid"},
        {"select name_t from tours_atp where date_t = #2-May-2021#", "Madrid"},
        {"select name_t from tours_atp where date_t < #14-mar-2022 00:00:01#", "Madrid|Miami"},
        {"select name_t from tours_atp where hour(#14:00#) = 14 and id_t = 101", "Miami"},
        {"select month(#8-Mar-2021 14:30#) & '/' & hour(#8-Mar-2021 2:30 PM#) from tours_atp "
         "where id_t = 100",
         "3/14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        TADODataSet ds;
        ds.Connection = &db;
        ds.SetCommandText(QString::fromUtf8(c.jet));
        // One case has a parameter. It gets the name in capitals, so a bound text must compare
        // without regard to case just like a text written into the statement, accents included.
        if (ds.Parameters().Count() > 0)
            ds.Parameters()[0].Value = QStringLiteral("ÉLAN ÖST");
        ds.Open();
        QStringList texts;
        // Reading the field as text also tests its type: a result taken for a plain number would
        // show the day number and not 02.05.2021.
        for (; !ds.Eof(); ds.Next())
            texts << ds.Fields(0)->AsString();
        EXPECT_EQ(texts.join(u'|').toStdString(), c.expected);
    }

    // A field is found by "alias.column" only from that alias.
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText("select p.id_p, name_p from players_atp as p left join categories_atp "
                      "as cat on p.id_p = cat.id_p order by p.id_p");
    ds.Open();
    // The statement selects the id as p.id_p and the name without any alias; both must be found
    // with the alias in front.
    EXPECT_EQ(ds.FieldByName("p.id_p")->AsInteger(), 1);
    // The joined table has an id_p too, but it was not selected. The lookup must return nothing
    // instead of falling back to the id_p of the other table.
    EXPECT_EQ(ds.FindField("cat.id_p"), nullptr);
    EXPECT_EQ(ds.FieldByName("p.name_p")->AsString(), "Élan Öst");
}

// LIKE parses its pattern once for a statement and reads pure ASCII names in
// place: a statement kept prepared and bound anew each time must still match by
// each pattern and escape of its own, for accented and plain names alike.
TEST(JetTranslatorThroughDataSets, LikeOnAReusedStatementMatchesByEachNewPattern) {
    TempProgramFolder folder;
    TADOConnection db(QStringLiteral("Data Source=Like.mdb"));
    db.ExecuteNative(QString::fromUtf8(kSchema));
    // The names come in pairs that are easily confused: accented 'Élan Öst' beside plain 'ELAN
    // OST', and 'Al_x' with a real underscore beside 'Alyx'. '50% Al_x' also holds a real percent
    // sign.
    db.ExecuteNative(QStringLiteral(
        "INSERT INTO players_atp (id_p, name_p, rank_p) VALUES (1,'Élan Öst',3),(2,'Alpha Beta',"
        "10),(3,'Zed',40),(4,'ELAN OST',5),(5,'50% Al_x',7),(6,'Bo Alyx',8)"));
    // Setting rank_p to itself leaves the data alone, yet the number of rows reported is the
    // number of names that matched. The cases therefore do not influence one another.
    const QString plain =
        QStringLiteral("update players_atp set rank_p = rank_p where name_p like :1");
    // The C++ text holds two backslashes, but the statement gets one, so the escape is a single
    // character as LIKE requires.
    const QString escaped = plain + QStringLiteral(" escape '\\'");
    const QString onNumber =
        QStringLiteral("update players_atp set rank_p = rank_p where rank_p like :1");
    const struct {
        // A reference to one of the three texts above, which outlive the table. Cases that name
        // the same variable run the same statement text with a new pattern.
        const QString& statement;
        QVariant pattern;
        int rows;
    } cases[] = {
        {plain, QStringLiteral("%ÖST"), 1}, // accented: Ö is ö, not o
        {plain, QStringLiteral("élan%"), 1},
        {plain, QStringLiteral("%a%"), 5},
        {plain, QStringLiteral("%A%"), 5},
        {plain, QStringLiteral("z_d"), 1},
        {plain, QStringLiteral("[!e]%"), 5}, // É is no e
        {plain, QStringLiteral("%al_x"), 2}, // "_" is any character here
        {plain, QStringLiteral("%l%x"), 2},
        {plain, QStringLiteral("%a%a"), 1},
        {plain, QStringLiteral("%%a"), 1},
        {plain, QStringLiteral("%o%"), 2}, // Ö is no o
        {escaped, QStringLiteral("%al\\_x"), 1},
        {escaped, QStringLiteral("50\\%%"), 1},
        {escaped, QStringLiteral("%\\%%"), 1},
        {plain, QStringLiteral("%st"), 2},
        {onNumber, 40, 1}, // a number pattern is the number's text
        {onNumber, QStringLiteral("1%"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.statement + QStringLiteral(" / ") + c.pattern.toString()).toStdString());
        // The cases run in order on one connection, so a pattern or escape left over from the case
        // before would show as a wrong count here.
        EXPECT_EQ(db.Execute(c.statement, {c.pattern}), c.rows);
    }
}

} // namespace
