#include "platform/db/ado.h"
#include "platform/db/jet_translator.h"
#include "platform/db/sqlite_value.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

#include <sqlite3.h>

namespace {

// A small database: two players, three matches, one of them undated.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.ConnectionString = QStringLiteral(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Test.mdb;Mode=Share Deny None");
        db.ExecuteNative(
            QStringLiteral("CREATE TABLE players_atp (id_p INTEGER, name_p TEXT COLLATE NOCASE, "
                           "date_p DATETIME REAL, rank_p INTEGER);"
                           "CREATE TABLE games_atp (id1_g INTEGER, id2_g INTEGER, id_t_g INTEGER, "
                           "id_r_g INTEGER, result_g TEXT COLLATE NOCASE, date_g DATETIME REAL);"
                           "CREATE TABLE flags (id INTEGER, on_f BOOLEAN, ratio REAL);"
                           "INSERT INTO players_atp VALUES (1, 'Adam Berg', 32874, 5), "
                           "(2, 'Carl Dorn', 33239.5, NULL), (3, 'Ed O''Connell', NULL, 40);"
                           "INSERT INTO games_atp VALUES (1, 2, 10, 4, '6-4 6-3', 44621), "
                           "(2, 1, 11, 12, '7-6(5) 6-4', 44700), (1, 3, 11, 9, '6-1 ret.', NULL);"
                           "INSERT INTO flags VALUES (1, 1, 1.85), (2, 0, 2.5);"));
    }
    TempProgramFolder folder;
    TADOConnection db;
};

TEST_F(AdoTest, ConnectionResolvesDataSourceInTheProgramFolder) {
    db.Open();
    EXPECT_EQ(db.FileName(), folder.FilePath(QStringLiteral("Test.mdb")));
    EXPECT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("Test.mdb"))));
    EXPECT_EQ(TADOConnection::DataSourceOf(QStringLiteral("Password=x;Data Source=a b.mdb;Mode=1")),
              QStringLiteral("a b.mdb"));
}

TEST_F(AdoTest, NavigationOverRowsHeldInMemory) {
    TADOQuery q;
    q.Connection = &db;
    q.SQL.SetText(QStringLiteral("select id_p, name_p from players_atp order by id_p"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName(QStringLiteral("NAME_P"))->AsString();
    EXPECT_EQ(names, QStringList({"Adam Berg", "Carl Dorn", "Ed O'Connell"}));
    q.Last();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_p"))->AsInteger(), 3);
    q.Prior();
    q.Prior();
    EXPECT_EQ(q.RecNo(), 1);
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("Carl Dorn"));
    EXPECT_THROW(q.FieldByName(QStringLiteral("missing")), EDatabaseError);
}

TEST_F(AdoTest, RowsReadForwardGiveTheQuerysValuesInOrder) {
    QStringList seen;
    db.ForEachRow(QStringLiteral("select id_p, name_p, rank_p, date_p from players_atp where "
                                 "id_p>:1 order by id_p desc"),
                  {1}, [&seen](const TRowReader& row) {
                      seen << QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(row.Int(0))
                                  .arg(row.Text(1))
                                  .arg(row.IsNull(2) ? QStringLiteral("-")
                                                     : QString::number(row.Int(2)))
                                  .arg(row.Float(3))
                                  .arg(row.IsNull(3));
                  });
    EXPECT_EQ(seen, QStringList({"3 Ed O'Connell 40 0 1", "2 Carl Dorn - 33239.5 0"}));
    EXPECT_THROW(db.ForEachRow(QStringLiteral("select nothing from players_atp"), {},
                               [](const TRowReader&) {}),
                 EDatabaseError);
}

TEST_F(AdoTest, LocateWithPartialKeyAndCaseOptions) {
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral("select * from players_atp order by id_p"));
    ds.Open();
    EXPECT_TRUE(ds.Locate(QStringLiteral("name_p"), QStringLiteral("Carl"), loPartialKey));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Locate(QStringLiteral("name_p"), QStringLiteral("ed o"), loPartialKey));
    EXPECT_TRUE(ds.Locate(QStringLiteral("name_p"), QStringLiteral("ed o"),
                          loPartialKey | loCaseInsensitive));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_TRUE(ds.Locate(QStringLiteral("id_p;rank_p"), QVariantList{1, 5}));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.Locate(QStringLiteral("name_p"), QStringLiteral("Adam")));
}

TEST_F(AdoTest, FieldConversionsFollowAdo) {
    SetFieldDecimalSeparator(u',');
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(
        QStringLiteral("select players_atp.*, flags.on_f, flags.ratio from players_atp, flags "
                       "where players_atp.id_p = flags.id order by id_p"));
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("date_p"))->AsString(), QStringLiteral("01.01.1990"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("on_f"))->AsString(), QStringLiteral("True"));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("on_f"))->AsBoolean());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ratio"))->AsString(), QStringLiteral("1,85"));
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("ratio"))->AsFloat(), 1.85);
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("date_p"))->AsString(),
              QStringLiteral("01.01.1991 12:00:00"));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("rank_p"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("rank_p"))->AsString(), QString());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("rank_p"))->AsInteger(), 0);
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("on_f"))->AsBoolean());
    EXPECT_THROW(ds.FieldByName(QStringLiteral("name_p"))->AsInteger(), EDatabaseError);
}

TEST_F(AdoTest, SharedColumnNamesAreQualifiedByAlias) {
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral(
        "select player1.*, player2.name_p, game.result_g from (games_atp as game inner join "
        "players_atp as player1 on game.id1_g = player1.id_p) inner join players_atp as player2 "
        "on game.id2_g = player2.id_p where game.id_t_g = 10"));
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("player1.name_p"))->AsString(),
              QStringLiteral("Adam Berg"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("player2.name_p"))->AsString(),
              QStringLiteral("Carl Dorn"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("result_g"))->AsString(), QStringLiteral("6-4 6-3"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("rank_p"))->AsInteger(), 5); // unique: bare name
    EXPECT_EQ(ds.FindField(QStringLiteral("name_p")), nullptr);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("game.result_g"))->AsString(),
              QStringLiteral("6-4 6-3"));
}

TEST_F(AdoTest, EveryOccurrenceOfAPositionalParameterIsItsOwn) {
    TADOQuery q;
    q.Connection = &db;
    q.SQL.Add(QStringLiteral("select id1_g from games_atp"));
    q.SQL.Add(QStringLiteral("where (date_g >= :1 and date_g < :2) or (id_t_g = :1)"));
    ASSERT_EQ(q.Parameters().Count(), 3);
    q.Parameters()[0].Value = QDate(2022, 3, 1);
    q.Parameters()[1].SetAsDateTime(44625); // 5 March 2022
    q.Parameters()[2].Value = 11;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    q.Close();
    q.Parameters()[2].Value = 99;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(AdoTest, FailedTransactionLeavesNothing) {
    db.BeginTrans();
    db.Execute(QStringLiteral("insert into games_atp values (3, 1, 12, 4, '6-0 6-0', null)"));
    EXPECT_THROW(db.Execute(QStringLiteral("insert into no_such_table values (1)")),
                 EDatabaseError);
    db.RollbackTrans();
    TADOQuery q;
    q.Connection = &db;
    q.SQL.SetText(QStringLiteral("select * from games_atp"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(AdoTest, GuardAllowsDataStatementsOnListedTablesOnly) {
    db.SetStatementGuard(true, {QStringLiteral("games_atp"), QStringLiteral("players_atp")});
    EXPECT_EQ(db.Execute(QStringLiteral("update players_atp set rank_p = 1 where id_p = 2")), 1);
    EXPECT_EQ(db.Execute(QStringLiteral("delete from games_atp where id_t_g = 10")), 1);
    const char* refused[] = {
        "attach database 'x.mdb' as x",
        "detach database main",
        "pragma writable_schema = 1",
        "drop table games_atp",
        "create table evil (a INTEGER)",
        "alter table games_atp add column x INTEGER",
        "vacuum",
        "insert into flags values (3, 1, 1.0)",
        "select load_extension('libevil.so')",
        "begin transaction",
    };
    for (const char* sql : refused)
        EXPECT_THROW(db.Execute(QString::fromUtf8(sql)), EDatabaseError) << sql;
    db.SetStatementGuard(false);
    db.Execute(QStringLiteral("insert into flags values (3, 1, 1.0)"));
}

TEST_F(AdoTest, RepeatedCommandsKeepTheGuardTheyRunUnder) {
    const QString insert = QStringLiteral("insert into flags values (:1, :2, :3)");
    EXPECT_EQ(db.Execute(insert, {3, true, 1.5}), 1);
    EXPECT_EQ(db.Execute(insert, {4, false, 2.5}), 1); // the prepared command again
    db.SetStatementGuard(true, {QStringLiteral("games_atp")});
    EXPECT_THROW(db.Execute(insert, {5, true, 3.5}), EDatabaseError);
    db.SetStatementGuard(false);
    EXPECT_EQ(db.Execute(insert, {5, true, 3.5}), 1);
    EXPECT_THROW(db.Execute(QStringLiteral("insert into flags values (:1)"), {1}), EDatabaseError);
    TADOQuery q;
    q.Connection = &db;
    q.SQL.SetText(QStringLiteral("select id from flags order by id"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5);
}

TEST_F(AdoTest, EditingOneRowThroughTheDataSet) {
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral("select * from flags order by id"));
    ds.Open();
    ds.Edit();
    ds.FieldByName(QStringLiteral("ratio"))->SetValue(3.25);
    ds.Post();
    ds.Insert();
    ds.FieldByName(QStringLiteral("id"))->SetValue(9);
    ds.FieldByName(QStringLiteral("on_f"))->SetValue(true);
    ds.Post();
    ds.Locate(QStringLiteral("id"), 2);
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 2);

    TADOQuery check;
    check.Connection = &db;
    check.SQL.SetText(QStringLiteral("select id, ratio from flags order by id"));
    check.Open();
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(check.FieldByName(QStringLiteral("ratio"))->AsFloat(), 3.25);
    check.Next();
    EXPECT_EQ(check.FieldByName(QStringLiteral("id"))->AsInteger(), 9);
    EXPECT_THROW(check.FieldByName(QStringLiteral("id"))->SetValue(1), EDatabaseError);
}

// Texts that repeat down a column are read once and shared; every cell must
// still read as stored: null apart from empty, a changed text apart from the
// one above, the same text after a null or another text.
TEST_F(AdoTest, RepeatedTextsReadAsStoredInEveryRow) {
    db.ExecuteNative(QStringLiteral(
        "CREATE TABLE names (n INTEGER, t);"
        "INSERT INTO names VALUES (1, 'Berg'), (2, 'Berg'), (3, NULL), (4, 'Berg'), (5, ''),"
        " (6, ''), (7, NULL), (8, 'Bérg'), (9, 'Berg'), (10, 'Bergman'), (11, 5), (12, '5');"));
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral("select t, n from names order by n"));
    ds.Open();
    QStringList read;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const TField& t = *ds.Fields(0);
        read << (t.IsNull() ? QStringLiteral("<null>") : "'" + t.AsString() + "'");
    }
    EXPECT_EQ(read, QStringList({"'Berg'", "'Berg'", "<null>", "'Berg'", "''", "''", "<null>",
                                 "'Bérg'", "'Berg'", "'Bergman'", "'5'", "'5'"}));
    // An integer stays an integer beside the same digits stored as text.
    ds.SetRecNo(11);
    EXPECT_EQ(ds.Fields(0)->Value().typeId(), QMetaType::LongLong);
    ds.SetRecNo(12);
    EXPECT_EQ(ds.Fields(0)->Value().typeId(), QMetaType::QString);

    // Editing a row leaves the row above it, which held the same text, as it was.
    ds.SetRecNo(2);
    ds.Edit();
    ds.Fields(0)->SetValue(QStringLiteral("Dorn"));
    ds.Post();
    ds.SetRecNo(1);
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("Berg"));
    ds.SetRecNo(2);
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("Dorn"));
}

TEST(SqlQuoting, QuotesCannotChangeAStatement) {
    EXPECT_EQ(QuotedSql(QStringLiteral("O'Connell")), QStringLiteral("'O''Connell'"));
    EXPECT_EQ(QuotedSql(QString()), QStringLiteral("''"));
    EXPECT_EQ(LikeLiteral(QStringLiteral("50%_a\\b")), QStringLiteral("50\\%\\_a\\\\b"));
}

TEST_F(AdoTest, QuotedNameMatchesLiterally) {
    TADOQuery q;
    q.Connection = &db;
    q.SQL.SetText(QStringLiteral("select id_p from players_atp where name_p = ") +
                  QuotedSql(QStringLiteral("Ed O'Connell")));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_p"))->AsInteger(), 3);
}

// Each connection knows which columns hold dates from its own database: a date
// column compares by its day text ("01.01.1990"), a text column by what it
// holds. Another file whose table has the same name but other declarations,
// and a column added later, are each judged by their own declaration.
TEST_F(AdoTest, DateColumnsAreJudgedByEachDatabasesOwnDeclarations) {
    const auto count = [](const QString& file, const QString& where) {
        TADOConnection connection(QStringLiteral("Data Source=") + file);
        TADOQuery q;
        q.Connection = &connection;
        q.SQL.SetText(QStringLiteral("select count(*) from t where ") + where);
        q.Open();
        return q.Fields(0)->AsInteger();
    };
    {
        TADOConnection dated(QStringLiteral("Data Source=Dated.mdb"));
        dated.ExecuteNative(QStringLiteral(
            "CREATE TABLE t (d DATETIME REAL, e INTEGER); INSERT INTO t VALUES (32874, 32874)"));
        TADOConnection plain(QStringLiteral("Data Source=Plain.mdb"));
        plain.ExecuteNative(QStringLiteral(
            "CREATE TABLE t (d TEXT, e INTEGER); INSERT INTO t VALUES ('32874', 32874)"));
    }
    const QString year = QStringLiteral("like '%.1990'");
    EXPECT_EQ(count(QStringLiteral("Dated.mdb"), QStringLiteral("d ") + year), 1);
    EXPECT_EQ(count(QStringLiteral("Plain.mdb"), QStringLiteral("d ") + year), 0);
    EXPECT_EQ(count(QStringLiteral("Dated.mdb"), QStringLiteral("d ") + year), 1);
    EXPECT_EQ(count(QStringLiteral("Plain.mdb"), QStringLiteral("e ") + year), 0);

    {
        TADOConnection plain(QStringLiteral("Data Source=Plain.mdb"));
        plain.ExecuteNative(
            QStringLiteral("ALTER TABLE t ADD COLUMN f DATETIME REAL; UPDATE t SET f = 32874"));
    }
    EXPECT_EQ(count(QStringLiteral("Plain.mdb"), QStringLiteral("f ") + year), 1);
    EXPECT_EQ(count(QStringLiteral("Plain.mdb"), QStringLiteral("d ") + year), 0);
}

// A date column whose name holds an accented capital is known as a date
// column, whatever the case of its other letters in the statement.
TEST_F(AdoTest, DateColumnsAreKnownByTheirNameInAnyCase) {
    {
        TADOConnection dated(QStringLiteral("Data Source=Accented.mdb"));
        dated.ExecuteNative(QStringLiteral("CREATE TABLE t (\"Spieltag_Ä\" DATETIME REAL); "
                                           "INSERT INTO t VALUES (32874)"));
        // Types are read in any letter case too, in a table of no other kind;
        // a letter whose capital is an ASCII one (the dotless i) counts as that.
        dated.ExecuteNative(QStringLiteral("CREATE TABLE u (id integer, Tag datetime); "
                                           "CREATE TABLE v (Stichtag DateTime real); "
                                           "CREATE TABLE w (Frist datet\u0131me); "
                                           "INSERT INTO u VALUES (1, 32874); "
                                           "INSERT INTO v VALUES (32874); "
                                           "INSERT INTO w VALUES (32874)"));
    }
    TADOConnection connection(QStringLiteral("Data Source=Accented.mdb"));
    const struct {
        const char* table;
        const char* written;
    } cases[] = {{"t", "[Spieltag_Ä]"}, {"t", "[SPIELTAG_Ä]"}, {"t", "[spieltag_Ä]"},
                 {"u", "tag"},          {"v", "STICHTAG"},     {"w", "frist"}};
    for (const auto& c : cases) {
        TADOQuery q;
        q.Connection = &connection;
        q.SQL.SetText(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.table) +
                      QStringLiteral(" where ") + QString::fromUtf8(c.written) +
                      QStringLiteral(" like '%.1990'"));
        q.Open();
        EXPECT_EQ(q.Fields(0)->AsInteger(), 1) << c.written;
    }
}

// A text bound to a parameter that a statement stores into a date column is
// stored as the day it names, on the general path and on a prepared statement
// alike; a text that names no day fails the statement and stores nothing.
TEST_F(AdoTest, TextsBoundForDateColumnsAreStoredAsDays) {
    // The column as a data set shows it, and the kind SQLite holds it as.
    const auto kind = [this](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr);
        const QString text =
            sqlite3_step(stmt) == SQLITE_ROW
                ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                : QString();
        sqlite3_finalize(stmt);
        return text;
    };
    const auto stored = [this, &kind](int id) {
        TADOQuery q;
        q.Connection = &db;
        q.SQL.SetText(QStringLiteral("select date_g from games_atp where id1_g=:1"));
        q.Parameters()[0].Value = id;
        q.Open();
        const QByteArray sql =
            "select typeof(date_g) from games_atp where id1_g=" + QByteArray::number(id);
        return q.Fields(0)->AsString() + u'|' + kind(sql.constData());
    };
    db.Execute(QStringLiteral("insert into games_atp values (:1, 2, 12, 4, :2, :3)"),
               {7, QStringLiteral("6-4"), QStringLiteral("31.12.2024")});
    EXPECT_EQ(stored(7), "31.12.2024|real");
    {
        TPreparedStatement insert(db, QStringLiteral("insert into games_atp values (:1, 2, 12, "
                                                     "4, :2, :3)"));
        insert.BindInt(1, 8);
        insert.BindText(2, u"31.12.2024");
        insert.BindText(3, u"2024-12-30 18:00");
        insert.Step();
        EXPECT_EQ(stored(8), "30.12.2024 18:00:00|real");
        insert.BindInt(1, 9);
        try {
            insert.BindText(3, u"soon");
            ADD_FAILURE() << "bound";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.startsWith(
                QStringLiteral("The text \"soon\" stored in games_atp.date_g is not a date")))
                << e.Message.toStdString();
        }
    }
    EXPECT_EQ(db.Execute(QStringLiteral("update games_atp set date_g=:1 where id1_g=7"),
                         {QStringLiteral(" 2024-12-29 ")}),
              1);
    EXPECT_EQ(stored(7), "29.12.2024|real");
    EXPECT_THROW(db.Execute(QStringLiteral("update games_atp set date_g=:1 where id1_g=7"),
                            {QStringLiteral("soon")}),
                 EDatabaseError);
    EXPECT_EQ(stored(7), "29.12.2024|real");
    // A text stored into another column stays text.
    EXPECT_EQ(db.Execute(QStringLiteral("update games_atp set result_g=:1 where id1_g>=7"),
                         {QStringLiteral("01.01.2020")}),
              2);
    EXPECT_EQ(kind("select group_concat(distinct typeof(result_g)) from games_atp where id1_g>=7"),
              "text");
}

// A text bound where it meets a date in a condition is the day it names,
// however the statement runs (a data set, rows read forward, a command, a
// kept statement); a text that names none is refused, naming the column. A
// text given to a date field of an edited row is stored as its day.
TEST_F(AdoTest, TextsBoundForDatesAreComparedAndEditedAsDays) {
    // Matches on 01.03.2022 (id 1), 19.05.2022 (id 2) and one undated.
    const QString before = QStringLiteral("01.04.2022");
    TADOQuery q;
    q.Connection = &db;
    q.SQL.SetText(QStringLiteral("select id1_g from games_atp where date_g < :1"));
    q.Parameters()[0].Value = before;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);

    QList<int> ids;
    db.ForEachRow(QStringLiteral("select id1_g from games_atp where date_g between :1 and :2"),
                  {QStringLiteral("2022-05-01"), QStringLiteral("31.05.2022")},
                  [&ids](const TRowReader& row) { ids << int(row.Int(0)); });
    EXPECT_EQ(ids, QList<int>({2}));
    {
        TPreparedStatement update(
            db, QStringLiteral("update games_atp set result_g='X' where date_g in (:1)"));
        update.BindText(1, u"19.05.2022");
        EXPECT_EQ(update.Step(), 1);
        try {
            update.BindText(1, u"soon");
            ADD_FAILURE() << "bound";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.startsWith(
                QStringLiteral("The text \"soon\" compared with games_atp.date_g is not a date")))
                << e.Message.toStdString();
        }
    }
    EXPECT_THROW(db.Execute(QStringLiteral("delete from games_atp where date_g > :1"),
                            {QStringLiteral("31.02.2022")}),
                 EDatabaseError);
    EXPECT_EQ(db.Execute(QStringLiteral("delete from games_atp where date_g > :1"), {before}), 1);

    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral("select id_p, date_p from players_atp order by id_p"));
    ds.Open();
    ds.Edit();
    ds.FieldByName(QStringLiteral("date_p"))->SetValue(QStringLiteral("1990-02-01"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("date_p"))->AsString(), "01.02.1990");
    ds.Edit();
    EXPECT_THROW(ds.FieldByName(QStringLiteral("date_p"))->SetValue(QStringLiteral("soon")),
                 EDatabaseError);
    ds.Cancel();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.Handle(), "select typeof(date_p) from players_atp where id_p=1", -1,
                       &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "real");
    sqlite3_finalize(stmt);
}

} // namespace

namespace {

int gamesSeenBy(TADOConnection& connection) {
    TADOQuery q;
    q.Connection = &connection;
    q.SQL.SetText(QStringLiteral("select count(*) from games_atp"));
    q.Open();
    return q.Fields(0)->AsInteger();
}

// Connections of the GUI thread to one file share one SQLite connection; one
// that writes in a transaction, or runs under the statement guard, does so on a
// connection no reader shares, so readers see only committed rows and are not
// held by the guard.
TEST_F(AdoTest, WindowsShareAConnectionButNeverSeeUncommittedWrites) {
    TestApplication();
    const QString source = QStringLiteral("Data Source=Test.mdb");
    for (const bool readerFirst : {true, false}) {
        SCOPED_TRACE(readerFirst ? "reader opened before the transaction"
                                 : "reader opened during it");
        db.Close();
        TADOConnection writer(source);
        TADOConnection reader(source);
        writer.Open();
        if (readerFirst) {
            reader.Open();
            EXPECT_EQ(reader.Handle(), writer.Handle());
        }
        const int before = gamesSeenBy(writer);
        writer.BeginTrans();
        writer.Execute(QStringLiteral("insert into games_atp values (3, 1, 12, 4, '6-0', null)"));
        EXPECT_NE(reader.Handle(), writer.Handle());
        EXPECT_EQ(gamesSeenBy(reader), before);
        EXPECT_EQ(gamesSeenBy(writer), before + 1);
        writer.CommitTrans();
        EXPECT_EQ(gamesSeenBy(reader), before + 1);
        // After the transaction, a window opening now shares again.
        TADOConnection later(source);
        EXPECT_TRUE(later.Handle() == reader.Handle() || later.Handle() == writer.Handle());
    }

    TADOConnection guarded(source);
    TADOConnection other(source);
    EXPECT_EQ(guarded.Handle(), other.Handle());
    guarded.SetStatementGuard(true, {QStringLiteral("games_atp")});
    EXPECT_THROW(guarded.Execute(QStringLiteral("delete from flags")), EDatabaseError);
    EXPECT_EQ(other.Execute(QStringLiteral("update flags set ratio = 2 where id = 1")), 1);
    guarded.SetStatementGuard(false);
}

// When the last connection closes, the file is closed too (nothing keeps it in
// use, so it can be compacted or replaced); a worker thread's connection is its own.
TEST_F(AdoTest, SharedConnectionClosesWithItsLastUserAndStaysOnItsThread) {
    TestApplication();
    db.Close(); // opened before the application was there
    const QString source = QStringLiteral("Data Source=Test.mdb");
    const QString file = db.FileName();
    {
        TADOConnection second(source);
        EXPECT_EQ(second.Handle(), db.Handle());
        sqlite3* elsewhere = nullptr;
        std::thread worker([&] {
            TADOConnection own(source);
            elsewhere = own.Handle();
            EXPECT_EQ(gamesSeenBy(own), 3);
        });
        worker.join();
        EXPECT_NE(elsewhere, db.Handle());
        db.Close();
        EXPECT_EQ(gamesSeenBy(second), 3);
        EXPECT_TRUE(QFile::exists(file + QStringLiteral("-wal")));
    }
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
}

} // namespace

// Statements kept on the connection: texts with parameters run again and
// again with other values reuse one prepared statement.
namespace {

// The statements prepared on the connection for a Jet text.
std::vector<sqlite3_stmt*> keptStatementsOf(TADOConnection& db, const QString& jetSql) {
    const QByteArray sql = db.Translator().Translate(jetSql).sql.toUtf8();
    std::vector<sqlite3_stmt*> found;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.Handle(), nullptr); s;
         s = sqlite3_next_stmt(db.Handle(), s))
        if (sql == sqlite3_sql(s))
            found.push_back(s);
    return found;
}

// True when no statement of the connection is in the middle of a run (holding
// a read snapshot or a lock).
bool noStatementRunning(sqlite3* db) {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s))
            return false;
    return true;
}

// The rows of a reading as "first column|second column" texts.
QStringList rowsRead(TADOConnection& db, const QString& jetSql, const QVariantList& params) {
    QStringList rows;
    db.ForEachRow(jetSql, params,
                  [&rows](const TRowReader& row) { rows << row.Text(0) + u'|' + row.Text(1); });
    return rows;
}

// A data set closed, given another value and opened again (the editions of a
// tournament read one after the other), and a new data set of the same text
// for each value (odds read match by match), return exactly the rows of each
// value, an empty result among them, from the one statement kept for the text.
TEST_F(AdoTest, ReopenedDataSetReadsEachValuesRowsFromOneKeptStatement) {
    const QString text =
        QStringLiteral("select id2_g, result_g from games_atp where id1_g=:1 order by id_t_g");
    struct Case {
        int Player;
        QStringList Results;
    };
    const Case cases[] = {{1, {"6-4 6-3", "6-1 ret."}},
                          {9, {}},
                          {2, {"7-6(5) 6-4"}},
                          {3, {}},
                          {1, {"6-4 6-3", "6-1 ret."}}};
    TADODataSet reopened;
    reopened.Connection = &db;
    reopened.SetCommandText(text);
    int runs = 0;
    for (int round = 0; round < 20; ++round)
        for (const Case& c : cases) {
            TADODataSet fresh;
            TADODataSet& ds = round % 2 ? fresh : reopened;
            ds.Connection = &db;
            ds.SetCommandText(text);
            ds.Close();
            ds.Parameters()[0].Value = c.Player;
            ds.Open();
            ++runs;
            QStringList results;
            for (ds.First(); !ds.Eof(); ds.Next())
                results << ds.FieldByName(QStringLiteral("result_g"))->AsString();
            EXPECT_EQ(results, c.Results) << "player " << c.Player << ", round " << round;
            EXPECT_EQ(ds.RecordCount(), c.Results.size());
        }
    const std::vector<sqlite3_stmt*> kept = keptStatementsOf(db, text);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(sqlite3_stmt_status(kept[0], SQLITE_STMTSTATUS_RUN, 0), runs);
    EXPECT_TRUE(noStatementRunning(db.Handle()));
}

// A reading whose rows run the same text again (a row handler or a data set
// opened inside them) gets a statement of its own: both levels read their own
// rows, and the outer row stays readable after the inner readings.
TEST_F(AdoTest, SameTextInsideItsOwnRowsReadsCorrectlyOnBothLevels) {
    const QString text =
        QStringLiteral("select id_p, name_p from players_atp where id_p >= :1 order by id_p");
    for (int round = 0; round < 3; ++round) {
        QStringList seen;
        db.ForEachRow(text, {1}, [&](const TRowReader& row) {
            const qint64 id = row.Int(0);
            const QStringList inner = rowsRead(db, text, {id});
            TADOQuery q;
            q.Connection = &db;
            q.SQL.SetText(text);
            q.Parameters()[0].Value = id + 1;
            q.Open();
            seen << QStringLiteral("%1 %2: %3 / %4")
                        .arg(row.Int(0))
                        .arg(row.Text(1))
                        .arg(inner.join(u','))
                        .arg(q.RecordCount());
        });
        EXPECT_EQ(seen, QStringList({"1 Adam Berg: 1|Adam Berg,2|Carl Dorn,3|Ed O'Connell / 2",
                                     "2 Carl Dorn: 2|Carl Dorn,3|Ed O'Connell / 1",
                                     "3 Ed O'Connell: 3|Ed O'Connell / 0"}))
            << "round " << round;
    }
    EXPECT_EQ(rowsRead(db, text, {3}), QStringList({"3|Ed O'Connell"}));
    EXPECT_EQ(keptStatementsOf(db, text).size(), 1u);
    EXPECT_TRUE(noStatementRunning(db.Handle()));
}

// A run that fails (a trigger's raise(), a constraint, a Jet function that
// refuses a value after rows were read, a value too long to bind, a row
// handler that throws) leaves its statement reset and unbound: the same text
// runs correctly next, and nothing stays in the middle of a run.
TEST_F(AdoTest, FailedRunLeavesItsKeptStatementReusable) {
    db.ExecuteNative(
        QStringLiteral("CREATE UNIQUE INDEX flags_id ON flags (id);"
                       "CREATE TRIGGER flags_ratio BEFORE INSERT ON flags WHEN NEW.ratio < 0 "
                       "BEGIN SELECT raise(ABORT, 'ratio below zero'); END;"));
    const QString insert = QStringLiteral("insert into flags values (:1, :2, :3)");
    const QString left =
        QStringLiteral("select Left(name_p, 3 - id_p * :1), id_p from players_atp");
    const QString either = QStringLiteral(
        "select count(*), min(id_p) from players_atp where name_p = :1 or name_p = :2");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        try {
            db.Execute(insert, {10 + round, true, -1.0});
            ADD_FAILURE() << "a negative ratio was stored";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("ratio below zero")))
                << e.Message.toStdString();
        }
        EXPECT_THROW(db.Execute(insert, {1, true, 1.0}), EDatabaseError); // id 1 is there
        EXPECT_EQ(db.Execute(insert, {10 + round, false, 2.0}), 1);

        // Left(…, -1) fails on the second row, after the first was read (no
        // ordering: the rows come as they are found, one by one).
        QStringList read;
        EXPECT_THROW(db.ForEachRow(left, {2}, [&](const TRowReader& row) { read << row.Text(0); }),
                     EDatabaseError);
        EXPECT_EQ(read, QStringList({"A"}));
        EXPECT_EQ(rowsRead(db, left, {1}), QStringList({"Ad|1", "C|2", "|3"}));
        TADODataSet ds;
        ds.Connection = &db;
        ds.SetCommandText(left);
        ds.Parameters()[0].Value = 2;
        EXPECT_THROW(ds.Open(), EDatabaseError);
        EXPECT_FALSE(ds.Active());
        ds.Parameters()[0].Value = 1;
        ds.Open();
        EXPECT_EQ(ds.RecordCount(), 3);

        // The first value is bound before the second is refused.
        const int limit = db.SetValueLengthLimit(20);
        EXPECT_THROW(rowsRead(db, either, {QStringLiteral("Adam Berg"), QString(40, u'x')}),
                     EDatabaseError);
        db.SetValueLengthLimit(limit);
        EXPECT_EQ(rowsRead(db, either, {QStringLiteral("Carl Dorn"), QStringLiteral("x")}),
                  QStringList({"1|2"}));

        int handled = 0;
        EXPECT_THROW(db.ForEachRow(left, {1},
                                   [&](const TRowReader&) {
                                       if (++handled == 2)
                                           throw EDatabaseError(QStringLiteral("stop"));
                                   }),
                     EDatabaseError);
        EXPECT_EQ(rowsRead(db, left, {1}).size(), 3);
        EXPECT_TRUE(noStatementRunning(db.Handle()));
    }
    EXPECT_EQ(
        rowsRead(db, QStringLiteral("select count(*), sum(ratio) from flags where id >= :1"), {10}),
        QStringList({"3|6.0"}));

    // A command given no values after one given values finds its parameters
    // null, as a statement prepared anew does.
    const QString rank = QStringLiteral("update players_atp set rank_p = :1 where id_p = 3");
    EXPECT_EQ(db.Execute(rank, {9}), 1);
    EXPECT_EQ(db.Execute(rank), 1);
    EXPECT_EQ(
        rowsRead(db, QStringLiteral("select rank_p, id_p from players_atp where id_p = :1"), {3}),
        QStringList({"|3"}));
}

// Closing a connection that keeps statements closes its file: the log is
// folded in and removed, the file can be replaced, and opening again reads the
// new one. So does the end of a connection, and a data set whose connection
// string names another file.
TEST_F(AdoTest, ClosingWithKeptStatementsClosesTheFile) {
    const QString text = QStringLiteral("select name_p, id_p from players_atp where id_p = :1");
    const QString file = db.FileName();
    const auto closed = [&file] {
        return !QFileInfo::exists(file + QStringLiteral("-wal")) &&
               !QFileInfo::exists(file + QStringLiteral("-shm"));
    };
    EXPECT_EQ(rowsRead(db, text, {1}), QStringList({"Adam Berg|1"}));
    EXPECT_EQ(
        db.Execute(QStringLiteral("update players_atp set rank_p = :1 where id_p = :2"), {7, 2}),
        1);
    ASSERT_EQ(keptStatementsOf(db, text).size(), 1u);
    db.Close();
    EXPECT_TRUE(closed());

    ASSERT_TRUE(QFile::remove(file));
    {
        TADOConnection other(QStringLiteral("Data Source=Other.mdb"));
        other.ExecuteNative(QStringLiteral("CREATE TABLE players_atp (id_p INTEGER, name_p TEXT);"
                                           "INSERT INTO players_atp VALUES (1, 'Zed Young')"));
        EXPECT_EQ(rowsRead(other, text, {1}), QStringList({"Zed Young|1"}));
    }
    ASSERT_TRUE(QFile::rename(folder.FilePath(QStringLiteral("Other.mdb")), file));
    EXPECT_EQ(rowsRead(db, text, {1}), QStringList({"Zed Young|1"}));
    db.Close();
    EXPECT_TRUE(closed());

    {
        TADOConnection scoped(db.ConnectionString);
        EXPECT_EQ(rowsRead(scoped, text, {1}), QStringList({"Zed Young|1"}));
    }
    EXPECT_TRUE(closed());

    TADOQuery q;
    q.ConnectionString = db.ConnectionString;
    q.SQL.SetText(text);
    q.Parameters()[0].Value = 1;
    q.Open();
    EXPECT_FALSE(closed());
    q.Close();
    {
        TADOConnection second(QStringLiteral("Data Source=Second.mdb"));
        second.ExecuteNative(QStringLiteral("CREATE TABLE players_atp (id_p INTEGER, name_p TEXT);"
                                            "INSERT INTO players_atp VALUES (1, 'Ann Second')"));
    }
    q.ConnectionString = QStringLiteral("Data Source=Second.mdb");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Ann Second"));
    EXPECT_TRUE(closed());
}

// Readings leave no read snapshot open: another program's write is seen by
// the next reading, a checkpoint that empties the log completes while the
// connection stays open, and the database can be vacuumed.
TEST_F(AdoTest, KeptStatementsHoldNoSnapshot) {
    const QString count =
        QStringLiteral("select count(*), max(id1_g) from games_atp where id1_g >= :1");
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(QStringLiteral("select result_g from games_atp where id1_g >= :1"));
    ds.Parameters()[0].Value = 0;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(rowsRead(db, count, {0}), QStringList({"3|2"}));
    // A handler that stops after the first row leaves its statement mid-run.
    EXPECT_THROW(
        db.ForEachRow(QStringLiteral("select id1_g, id2_g from games_atp where id1_g >= :1"), {0},
                      [](const TRowReader&) { throw EDatabaseError("stop"); }),
        EDatabaseError);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.FileName()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO games_atp VALUES (5, 1, 12, 4, '6-0', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    int logFrames = -1;
    int copied = -1;
    EXPECT_EQ(
        sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied),
        SQLITE_OK)
        << sqlite3_errmsg(other);
    EXPECT_EQ(QFileInfo(db.FileName() + QStringLiteral("-wal")).size(), 0);
    sqlite3_close(other);

    EXPECT_EQ(rowsRead(db, count, {0}), QStringList({"4|5"}));
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_NO_THROW(db.ExecuteNative(QStringLiteral("VACUUM")));
    EXPECT_EQ(rowsRead(db, count, {2}), QStringList({"2|5"}));
}

// Statements kept before the guard went on are judged by it: a reading or
// command on a table the guard does not allow is refused, however often it ran
// before, and runs again once the guard is off. Another list of tables judges
// them anew.
TEST_F(AdoTest, GuardRefusesStatementsKeptBeforeItWentOn) {
    const QString read = QStringLiteral("select name_p, id_p from players_atp where id_p = :1");
    const QString insert = QStringLiteral("insert into flags values (:1, :2, :3)");
    TADODataSet ds;
    ds.Connection = &db;
    ds.SetCommandText(read);
    ds.Parameters()[0].Value = 2;
    const auto reopen = [&ds] {
        ds.Close();
        ds.Open();
        return ds.Fields(0)->AsString();
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reopen(), QStringLiteral("Carl Dorn"));
        EXPECT_EQ(rowsRead(db, read, {1}), QStringList({"Adam Berg|1"}));
        EXPECT_EQ(db.Execute(insert, {10 + i, true, 1.0}), 1);
    }
    ASSERT_EQ(keptStatementsOf(db, read).size(), 1u);

    db.SetStatementGuard(true, {QStringLiteral("games_atp")});
    EXPECT_THROW(reopen(), EDatabaseError);
    EXPECT_THROW(rowsRead(db, read, {1}), EDatabaseError);
    EXPECT_THROW(db.Execute(insert, {20, true, 1.0}), EDatabaseError);
    db.SetStatementGuard(false);
    EXPECT_EQ(reopen(), QStringLiteral("Carl Dorn"));
    EXPECT_EQ(db.Execute(insert, {20, true, 1.0}), 1);

    db.SetStatementGuard(true, {QStringLiteral("players_atp")});
    EXPECT_EQ(reopen(), QStringLiteral("Carl Dorn"));
    EXPECT_THROW(db.Execute(insert, {21, true, 1.0}), EDatabaseError);
    db.SetStatementGuard(true, {QStringLiteral("flags")});
    EXPECT_THROW(reopen(), EDatabaseError);
    EXPECT_EQ(db.Execute(insert, {21, true, 1.0}), 1);
    db.SetStatementGuard(false);
}

// More texts than the connection keeps, read in a loop and read again, give
// their own rows. The statements kept stay bounded, the ones read last stay
// kept, and a reading in use is never dropped to make room for the readings
// inside its rows.
TEST_F(AdoTest, MoreTextsThanKeptReadCorrectly) {
    const auto text = [](int n) {
        return QStringLiteral("select name_p, id_p + %1 from players_atp where id_p = :1").arg(n);
    };
    const int texts = 150;
    const auto readOne = [&](int n) {
        const int id = 1 + n % 3;
        const QString name = id == 1 ? "Adam Berg" : id == 2 ? "Carl Dorn" : "Ed O'Connell";
        EXPECT_EQ(rowsRead(db, text(n), {id}), QStringList({name + u'|' + QString::number(id + n)}))
            << n;
    };
    // The statements kept grow to their bound and stay there: reading one
    // more text drops one statement, never all of them.
    const auto statementCount = [this] {
        size_t count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.Handle(), nullptr); s;
             s = sqlite3_next_stmt(db.Handle(), s))
            ++count;
        return count;
    };
    size_t bound = 0;
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < texts; ++n) {
            readOne(n);
            const size_t count = statementCount();
            EXPECT_GE(count, bound) << n;
            bound = std::max(bound, count);
        }
    EXPECT_LT(bound, size_t(texts));
    // The ones read last are the ones kept.
    for (int n = texts - int(bound); n < texts; ++n)
        EXPECT_EQ(keptStatementsOf(db, text(n)).size(), 1u) << n;

    QStringList outer;
    db.ForEachRow(
        QStringLiteral("select id_p, name_p from players_atp where id_p >= :1 order by id_p"), {1},
        [&](const TRowReader& row) {
            for (int n = 0; n < texts; ++n)
                readOne(n);
            outer << row.Text(0) + u'|' + row.Text(1);
        });
    EXPECT_EQ(outer, QStringList({"1|Adam Berg", "2|Carl Dorn", "3|Ed O'Connell"}));
    EXPECT_TRUE(noStatementRunning(db.Handle()));
}

// A kept statement gives the columns a new one would after its table changed
// (SQLite prepares it anew inside its first step). A star the translation left
// to SQLite (its table was not there when the text was first translated) shows
// a column added since, as a statement prepared anew does; a column list
// named by the translation keeps its names matched to their values.
TEST_F(AdoTest, KeptStatementGivesTheColumnsOfTheTableAsItIs) {
    const QStringList before = {"id_p", "name_p", "date_p", "rank_p"};
    struct Case {
        bool TableAfterText;
        QStringList FieldsAfter;
    };
    const Case cases[] = {{true, before + QStringList{"country_p"}}, {false, before}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TableAfterText ? "table made after the text was translated"
                                      : "table there when the text was translated");
        db.Close();
        const QString file = db.FileName();
        const auto createTable = [&file] {
            ChangeDatabaseByHand(file,
                                 "CREATE TABLE players_atp (id_p INTEGER, name_p TEXT, "
                                 "date_p DATETIME REAL, rank_p INTEGER);"
                                 "INSERT INTO players_atp VALUES (1, 'Adam Berg', 32874, 5)",
                                 false);
        };
        ChangeDatabaseByHand(file, "DROP TABLE players_atp", false);
        if (!c.TableAfterText)
            createTable();
        TADODataSet ds;
        ds.Connection = &db;
        ds.SetCommandText(QStringLiteral("select * from players_atp where id_p = :1"));
        ds.Parameters()[0].Value = 1;
        if (c.TableAfterText) {
            EXPECT_THROW(ds.Open(), EDatabaseError);
            createTable();
        }
        ds.Open();
        EXPECT_EQ(ds.FieldNames(), before);
        ds.Close();
        ds.Open();
        ChangeDatabaseByHand(file,
                             "ALTER TABLE players_atp ADD COLUMN country_p TEXT;"
                             "UPDATE players_atp SET country_p = 'SWE'",
                             false);
        ds.Close();
        ds.Open();
        EXPECT_EQ(ds.FieldNames(), c.FieldsAfter);
        ASSERT_EQ(ds.RecordCount(), 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("name_p"))->AsString(),
                  QStringLiteral("Adam Berg"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("rank_p"))->AsInteger(), 5);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("date_p"))->AsString(),
                  QStringLiteral("01.01.1990"));
        if (const TField* country = ds.FindField(QStringLiteral("country_p"))) {
            EXPECT_EQ(country->AsString(), QStringLiteral("SWE"));
        }
    }
}

} // namespace
