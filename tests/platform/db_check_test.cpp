// The start-up look at a database file: sound, missing, not a database, damaged.

#include "platform/db/ado.h"
#include "platform/db/db_check.h"

#include "tests/support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DatabaseFileCheck, ProblemsAreToldAndSoundFilesPass) {
    TempProgramFolder folder;
    const QString file = folder.FilePath("Vantero.mdb");
    {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"
                                        "CREATE INDEX ix_b ON t (b)"));
        db.BeginTrans();
        for (int i = 0; i < 2000; ++i)
            db.ExecuteNative(
                QStringLiteral("INSERT INTO t VALUES (%1, 'row %1 of the table')").arg(i));
        db.CommitTrans();
        db.ExecuteNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    EXPECT_EQ(DatabaseFileProblem(file), QString());
    EXPECT_EQ(DatabaseFileProblem(folder.FilePath("missing.mdb")), QString());
    EXPECT_EQ(DatabaseFileMessage(file), QString());

    // A page in the middle overwritten: the file still opens but fails the check.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_GT(damaged.size(), 8 * 4096);
    damaged.seek(5 * 4096);
    damaged.write(QByteArray(4096, '\x7f'));
    damaged.close();
    EXPECT_TRUE(DatabaseFileProblem(file).startsWith(QStringLiteral("is damaged")))
        << DatabaseFileProblem(file).toStdString();

    QFile random(folder.FilePath("random.mdb"));
    ASSERT_TRUE(random.open(QIODevice::WriteOnly));
    random.write(QByteArray(4096, '\x5a'));
    random.close();
    EXPECT_EQ(DatabaseFileProblem(random.fileName()), QStringLiteral("is not a database"));
    const QString message = DatabaseFileMessage(random.fileName());
    EXPECT_TRUE(message.contains(QStringLiteral("random.mdb"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("no backup"))) << message.toStdString();
}

} // namespace
