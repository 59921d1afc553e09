/*
 * Runs CompactTennisDatabase on a real SQLite file in a temporary folder and checks the outcome
 * from three sides: the returned result, the files on disk and the state of the connections. The
 * fixture leaves 500 rows in Vantero.mdb, and each test then arranges its own circumstances before
 * compacting through the connection main. On success the smaller file stands under the old name,
 * the previous one is Vantero.bak and the working copy Vantero2.mdb is gone. The refusals and
 * failures expect Ok to be false, a telling message and the database left as it was.
 */
#include "app/compaction.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A tennis database "Vantero.mdb" of 2000 category rows of which 1500 were
// deleted again, so compaction has pages to give back.
class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.ConnectionString = "Data Source=Vantero.mdb";
        OpenCreatingFile(main);
        CreateTable(main, CategoriesTable("atp"));
        // One transaction around the 2000 inserts spares a commit for each row. Even ids get cat1
        // true, so of the 500 rows that survive the delete exactly 250 have it set, a count the
        // first test looks for in the compacted file.
        RunInTransaction(main, [this] {
            for (int id = 1; id <= 2000; ++id)
                main.Execute("insert into categories_atp (id_p, cat1) values (:1, :2)",
                             {id, id % 2 == 0});
        });
        main.Execute("delete from categories_atp where id_p > 500");
    }

    QString file(const QString& name) const { return folder.FilePath(name); }

    int rows(TADOConnection& db) { return TableRowCount(db, "categories_atp"); }

    // The database file with its journal flushed, as compaction leaves it.
    qint64 closedSize() {
        main.Close();
        const qint64 size = QFileInfo(file("Vantero.mdb")).size();
        main.Open();
        return size;
    }

    // Declared before the connection, so it is destroyed after it: the database is closed by the
    // time its folder goes.
    TempProgramFolder folder;
    TADOConnection main;
};

TEST_F(CompactionTest, CompactedCopyTakesThePlaceAndTheOldFileBecomesTheBackup) {
    // Measured through a close, so that the figure can be compared byte for byte with SizeBefore
    // and with the backup.
    const qint64 before = closedSize();
    const TCompactionResult result = CompactTennisDatabase(main);
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_TRUE(result.Message.isEmpty());
    // The report: both sizes and the backup's name.
    EXPECT_EQ(result.SizeBefore, before);
    EXPECT_EQ(result.SizeAfter, QFileInfo(file("Vantero.mdb")).size());
    EXPECT_EQ(result.BackupName, QStringLiteral("Vantero.bak"));
    // Sizes are rounded up to whole KB: 4096 bytes give 4, 4097 give (4097 + 1023) / 1024 = 5.
    EXPECT_EQ(CompactionReport(result),
              QStringLiteral("The database was compacted from %1 KB to %2 KB. The previous file "
                             "was kept as Vantero.bak.")
                  .arg((before + 1023) / 1024)
                  .arg((result.SizeAfter + 1023) / 1024));

    EXPECT_TRUE(main.Connected()); // reopened, on the compacted file
    EXPECT_EQ(rows(main), 500);
    EXPECT_EQ(TableRowCount(main, "categories_atp", "cat1 = :1", {true}), 250);
    EXPECT_FALSE(QFileInfo::exists(file("Vantero2.mdb")));
    EXPECT_LT(QFileInfo(file("Vantero.mdb")).size(), before);

    ASSERT_TRUE(QFileInfo::exists(file("Vantero.bak")));
    // The same size as before shows that the backup is the uncompacted file and not a second
    // compacted copy.
    EXPECT_EQ(QFileInfo(file("Vantero.bak")).size(), before);
    TADOConnection backup("Data Source=Vantero.bak");
    EXPECT_EQ(rows(backup), 500);
}

TEST_F(CompactionTest, LeftoversOfAnEarlierRunAreReplaced) {
    // Both names the run needs are taken by files that are not databases. Each QFile closes at the
    // end of its pass, so the text is on disk before compaction starts.
    for (const char* name : {"Vantero.bak", "Vantero2.mdb"}) {
        QFile leftover(file(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("not a database");
    }
    const TCompactionResult first = CompactTennisDatabase(main);
    ASSERT_TRUE(first.Ok) << first.Message.toStdString();
    // The extra row tells the two backups apart: the first run's holds 500 rows, the second's 501.
    main.Execute("insert into categories_atp (id_p) values (:1)", {9999});
    const TCompactionResult second = CompactTennisDatabase(main);
    ASSERT_TRUE(second.Ok) << second.Message.toStdString();

    EXPECT_EQ(rows(main), 501);
    TADOConnection backup("Data Source=Vantero.bak");
    EXPECT_EQ(rows(backup), 501); // the second run's backup
}

// Windows kept alive hidden (the odds window, the filter panel) hold
// connections of their own: compaction lets them go and opens them again, on
// the compacted file. A connection on another file, even one whose name holds
// the database's, stays as it was.
TEST_F(CompactionTest, TheProgramsOtherConnectionsAreLetGoAndOpenAgain) {
    const qint64 before = closedSize();
    TADOConnection hiddenWindow("Data Source=Vantero.mdb");
    EXPECT_EQ(rows(hiddenWindow), 500);
    // The "/./" makes the path differ as text while it names the same file, so comparing
    // connection strings alone would miss this connection.
    TADOConnection sameFileOtherSpelling("Data Source=" + folder.Path() + "/./Vantero.mdb");
    EXPECT_EQ(rows(sameFileOtherSpelling), 500);
    TADOConnection otherFile("Data Source=Vantero.mdb.old");
    OpenCreatingFile(otherFile);
    otherFile.ExecuteNative("create table kept (id integer)");
    // An open transaction acts as the tell-tale: closing this connection would end it, and the
    // check after compaction would fail.
    otherFile.BeginTrans();
    otherFile.Execute("insert into kept (id) values (:1)", {1});

    const TCompactionResult result = CompactTennisDatabase(main);
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_LT(QFileInfo(file("Vantero.mdb")).size(), before);
    for (TADOConnection* db : {&main, &hiddenWindow, &sameFileOtherSpelling}) {
        EXPECT_TRUE(db->Connected()); // opened again, on the compacted file
        EXPECT_EQ(rows(*db), 500);
    }
    // A row written through main and seen by the hidden window proves that both are on the same
    // new file; a connection still on the renamed old one would go on counting 500.
    main.Execute("insert into categories_atp (id_p) values (:1)", {9999});
    EXPECT_EQ(rows(hiddenWindow), 501);
    // The other file's connection was not touched: its transaction goes on.
    ASSERT_TRUE(otherFile.InTransaction());
    otherFile.CommitTrans();
    EXPECT_EQ(TableRowCount(otherFile, "kept"), 1);
}

// Another program's connection keeps the database in use: nothing is replaced,
// and the message names nothing of the program's own that could be closed. A
// connection of the program in the middle of a transaction is not cut short
// either.
TEST_F(CompactionTest, ADatabaseInUseElsewhereIsLeftUnchanged) {
    // Opened with the SQLite API directly, not as a TADOConnection, to stand for a connection the
    // program does not own.
    sqlite3* anotherProgram = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file("Vantero.mdb")).constData(), &anotherProgram),
              SQLITE_OK);
    // sqlite3_open alone does not read the file yet; the query makes the handle really use the
    // database.
    ASSERT_EQ(sqlite3_exec(anotherProgram, "select count(*) from categories_atp", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    TADOConnection busyWindow("Data Source=Vantero.mdb");
    busyWindow.BeginTrans();
    busyWindow.Execute("insert into categories_atp (id_p) values (:1)", {7777});
    const struct {
        const char* What;
        bool ProgramOpen;
        bool WindowBusy;
    } cases[] = {{"another program", true, false}, {"a transaction going on", false, true}};
    // The first case rolls the window's insert back and leaves the other program open; the second
    // closes that program and inserts 7777 again. Each refusal therefore has a single cause, and
    // the row exists once at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (!c.ProgramOpen && anotherProgram) {
            sqlite3_close(anotherProgram);
            anotherProgram = nullptr;
        }
        if (!c.WindowBusy && busyWindow.InTransaction())
            busyWindow.RollbackTrans();
        if (c.WindowBusy && !busyWindow.InTransaction()) {
            busyWindow.BeginTrans();
            busyWindow.Execute("insert into categories_atp (id_p) values (:1)", {7777});
        }
        const TCompactionResult result = CompactTennisDatabase(main);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Message.contains("in use")) << result.Message.toStdString();
        EXPECT_FALSE(result.Message.contains("window")) << result.Message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file("Vantero2.mdb")));
        EXPECT_FALSE(QFileInfo::exists(file("Vantero.bak")));
        EXPECT_TRUE(main.Connected());
        // The pending row 7777 is not committed, so main still counts 500 in both cases.
        EXPECT_EQ(rows(main), 500);
    }
    // The refused run left the transaction open, and its commit brings the count to 501.
    ASSERT_TRUE(busyWindow.InTransaction());
    busyWindow.CommitTrans();
    EXPECT_EQ(rows(main), 501);
}

TEST_F(CompactionTest, FailedStepsLeaveTheDatabaseInPlace) {
    struct Case {
        const char* name;
        const char*
            blockedFile; // made a folder holding a file, which no rename or removal replaces
        const char* message;
    } const cases[] = {
        {"copy cannot be cleared away", "Vantero2.mdb", "could not be removed"},
        {"backup cannot be replaced", "Vantero.bak", "could not be renamed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The nested folder keeps the blocking one from being empty, so a plain removal of it
        // fails as well.
        QDir(folder.Path()).mkpath(QString(c.blockedFile) + "/inside");
        const TCompactionResult result = CompactTennisDatabase(main);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Message.contains(c.message)) << result.Message.toStdString();
        EXPECT_TRUE(result.Message.contains("not changed")) << result.Message.toStdString();
        EXPECT_TRUE(QFileInfo(file("Vantero.mdb")).isFile());
        // Asks for a file rather than for existence, because in the first case the blocking folder
        // itself bears this name. In the second case it shows that the finished copy was cleared
        // away after the failed rename.
        EXPECT_FALSE(QFileInfo(file("Vantero2.mdb")).isFile());
        EXPECT_TRUE(main.Connected());
        EXPECT_EQ(rows(main), 500);
        // Cleared before the next case, which would otherwise stop at the blocked copy and never
        // reach the backup's rename.
        QDir(file(c.blockedFile)).removeRecursively();
    }
}

TEST_F(CompactionTest, ADamagedDatabaseIsNotReplaced) {
    main.Close();
    QFile::remove(file("Vantero.mdb"));
    QFile damaged(file("Vantero.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' carry no SQLite header, so the file cannot be read as a database. The
    // unchanged size below shows that it was neither replaced nor rewritten.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();

    const TCompactionResult result = CompactTennisDatabase(main);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("could not be made")) << result.Message.toStdString();
    EXPECT_EQ(QFileInfo(file("Vantero.mdb")).size(), 8192);
    EXPECT_FALSE(QFileInfo::exists(file("Vantero2.mdb")));
    EXPECT_FALSE(QFileInfo::exists(file("Vantero.bak")));
}

// SQLite by default creates a file that it is asked to open and does not find. Compaction has to
// report the absence instead of leaving an empty database behind, and main, closed beforehand, has
// to stay closed.
TEST_F(CompactionTest, AMissingDatabaseIsNotCreated) {
    main.Close();
    QFile::remove(file("Vantero.mdb"));
    const TCompactionResult result = CompactTennisDatabase(main);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("not found")) << result.Message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("Vantero.mdb")));
    EXPECT_FALSE(main.Connected());
}

} // namespace
