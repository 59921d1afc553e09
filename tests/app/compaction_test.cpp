#include "app/compaction.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A tennis database "Vantero.mdb" of 2000 category rows of which 1500 were
// deleted again, so compaction has pages to give back.
class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.ConnectionString = "Data Source=Vantero.mdb";
        OpenCreatingFile(main);
        CreateTable(main, CategoriesTable("atp"));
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

    TempProgramFolder folder;
    TADOConnection main;
};

TEST_F(CompactionTest, CompactedCopyTakesThePlaceAndTheOldFileBecomesTheBackup) {
    const qint64 before = closedSize();
    const TCompactionResult result = CompactTennisDatabase(main);
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_TRUE(result.Message.isEmpty());
    // The report: both sizes and the backup's name.
    EXPECT_EQ(result.SizeBefore, before);
    EXPECT_EQ(result.SizeAfter, QFileInfo(file("Vantero.mdb")).size());
    EXPECT_EQ(result.BackupName, QStringLiteral("Vantero.bak"));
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
    EXPECT_EQ(QFileInfo(file("Vantero.bak")).size(), before);
    TADOConnection backup("Data Source=Vantero.bak");
    EXPECT_EQ(rows(backup), 500);
}

TEST_F(CompactionTest, LeftoversOfAnEarlierRunAreReplaced) {
    for (const char* name : {"Vantero.bak", "Vantero2.mdb"}) {
        QFile leftover(file(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("not a database");
    }
    const TCompactionResult first = CompactTennisDatabase(main);
    ASSERT_TRUE(first.Ok) << first.Message.toStdString();
    main.Execute("insert into categories_atp (id_p) values (:1)", {9999});
    const TCompactionResult second = CompactTennisDatabase(main);
    ASSERT_TRUE(second.Ok) << second.Message.toStdString();

    EXPECT_EQ(rows(main), 501);
    TADOConnection backup("Data Source=Vantero.bak");
    EXPECT_EQ(rows(backup), 501); // the second run's backup
}

TEST_F(CompactionTest, AnotherConnectionOnTheDatabaseStopsItUnchanged) {
    const qint64 before = closedSize();
    TADOConnection otherWindow("Data Source=Vantero.mdb");
    EXPECT_EQ(rows(otherWindow), 500);

    const TCompactionResult result = CompactTennisDatabase(main);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("in use")) << result.Message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("Vantero2.mdb")));
    EXPECT_FALSE(QFileInfo::exists(file("Vantero.bak")));
    EXPECT_TRUE(main.Connected());
    EXPECT_EQ(rows(main), 500);
    main.Execute("insert into categories_atp (id_p) values (:1)", {9999});
    EXPECT_EQ(rows(otherWindow), 501);

    // Handed over, the other window's connection is closed too and opens again on
    // the compacted file when it is next used.
    const TCompactionResult handedOver = CompactTennisDatabase(main, {&otherWindow});
    ASSERT_TRUE(handedOver.Ok) << handedOver.Message.toStdString();
    EXPECT_LT(QFileInfo(file("Vantero.mdb")).size(), before);
    EXPECT_EQ(rows(otherWindow), 501);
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
        QDir(folder.Path()).mkpath(QString(c.blockedFile) + "/inside");
        const TCompactionResult result = CompactTennisDatabase(main);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Message.contains(c.message)) << result.Message.toStdString();
        EXPECT_TRUE(result.Message.contains("not changed")) << result.Message.toStdString();
        EXPECT_TRUE(QFileInfo(file("Vantero.mdb")).isFile());
        EXPECT_FALSE(QFileInfo(file("Vantero2.mdb")).isFile());
        EXPECT_TRUE(main.Connected());
        EXPECT_EQ(rows(main), 500);
        QDir(file(c.blockedFile)).removeRecursively();
    }
}

TEST_F(CompactionTest, ADamagedDatabaseIsNotReplaced) {
    main.Close();
    QFile::remove(file("Vantero.mdb"));
    QFile damaged(file("Vantero.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();

    const TCompactionResult result = CompactTennisDatabase(main);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("could not be made")) << result.Message.toStdString();
    EXPECT_EQ(QFileInfo(file("Vantero.mdb")).size(), 8192);
    EXPECT_FALSE(QFileInfo::exists(file("Vantero2.mdb")));
    EXPECT_FALSE(QFileInfo::exists(file("Vantero.bak")));
}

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
