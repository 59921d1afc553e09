// The start-up look at a database file: sound, missing, not a database, damaged;
// and read-only data.

#include "platform/db/ado.h"
#include "platform/db/db_check.h"
#include "platform/ui/message_box.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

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
    // The header look does not read that far; it is for files whose deep check
    // passed and that have not changed since.
    EXPECT_EQ(DatabaseFileProblem(file, DatabaseCheck::Header), QString());

    QFile random(folder.FilePath("random.mdb"));
    ASSERT_TRUE(random.open(QIODevice::WriteOnly));
    random.write(QByteArray(4096, '\x5a'));
    random.close();
    EXPECT_EQ(DatabaseFileProblem(random.fileName()), QStringLiteral("is not a database"));
    EXPECT_EQ(DatabaseFileProblem(random.fileName(), DatabaseCheck::Header),
              QStringLiteral("is not a database"));
    const QString message = DatabaseFileMessage(random.fileName());
    EXPECT_TRUE(message.contains(QStringLiteral("random.mdb"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("no backup"))) << message.toStdString();
}

// Damage the start's header look cannot see surfaces in a query: the error says
// so in the start's words (the file, the backup, what to do), and the message box
// shows it once however many views fail on it.
TEST(DatabaseFileCheck, DamageFoundByAQueryIsToldOnceInWords) {
    TempProgramFolder folder;
    const QString file = folder.FilePath("Vantero.mdb");
    {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
        db.BeginTrans();
        for (int i = 0; i < 2000; ++i)
            db.ExecuteNative(
                QStringLiteral("INSERT INTO t VALUES (%1, 'row %1 of the table')").arg(i));
        db.CommitTrans();
        db.ExecuteNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(5 * 4096);
    damaged.write(QByteArray(4096, '\x7f'));
    damaged.close();
    QFile(folder.FilePath("Vantero.bak")).open(QIODevice::WriteOnly);

    QStringList shown;
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString&, QMessageBox::Icon,
                             QMessageBox::StandardButtons) {
        shown << text;
        return QMessageBox::Ok;
    });
    for (int view = 0; view < 3; ++view) {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        TADODataSet rows;
        rows.Connection = &db;
        rows.SetCommandText(QStringLiteral("select * from t"));
        try {
            rows.Open();
            ADD_FAILURE() << "the damaged table was read";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.contains(QDir::toNativeSeparators(file)))
                << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QStringLiteral("is damaged")))
                << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QStringLiteral("Vantero.bak:")))
                << e.Message.toStdString();
            ShowMessageBox(nullptr, e.Message, QStringLiteral("Vantero"), QMessageBox::Critical);
        }
    }
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown.size(), 1);
}

// The header look reads the file's header only; damage to the page that holds
// the tables' definitions is found by the connection that reads them, and told
// in the same words (the start shows them and ends).
TEST(DatabaseFileCheck, DamagedTableDefinitionsAreToldInWordsWhenTheConnectionReadsThem) {
    TempProgramFolder folder;
    const QString file = folder.FilePath("Vantero.mdb");
    {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
        db.ExecuteNative(QStringLiteral("INSERT INTO t VALUES (1, 'one')"));
        db.ExecuteNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(100); // the first page's tree, right after the file header
    damaged.write(QByteArray(4096 - 100, '\x7f'));
    damaged.close();

    EXPECT_EQ(DatabaseFileProblem(file, DatabaseCheck::Header), QString());
    EXPECT_TRUE(DatabaseFileProblem(file).startsWith(QStringLiteral("is damaged")))
        << DatabaseFileProblem(file).toStdString();
    try {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        TADODataSet rows;
        rows.Connection = &db;
        rows.SetCommandText(QStringLiteral("select * from t"));
        rows.Open();
        ADD_FAILURE() << "the damaged definitions were read";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message.contains(QDir::toNativeSeparators(file))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("is damaged"))) << e.Message.toStdString();
    }
}

// The stamp taken after the program's own write still stands when its
// connections close; a later write by another connection changes it.
TEST(DatabaseFileCheck, CommittedStampOutlastsClosingButNotALaterWrite) {
    TempProgramFolder folder;
    const QString file = folder.FilePath("Vantero.mdb");
    QString stamp;
    {
        TADOConnection reader(QStringLiteral("Data Source=Vantero.mdb"));
        TADOConnection writer(QStringLiteral("Data Source=Vantero.mdb"));
        writer.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        reader.ExecuteNative(QStringLiteral("SELECT count(*) FROM t"));
        writer.BeginTrans();
        for (int i = 0; i < 500; ++i)
            writer.ExecuteNative(QStringLiteral("INSERT INTO t VALUES (%1, 'row %1')").arg(i));
        writer.CommitTrans();
        stamp = CommittedFileStamp(writer);
        ASSERT_FALSE(stamp.isEmpty());
    }
    EXPECT_EQ(DatabaseFileStamp(file), stamp);

    QThread::msleep(20);
    {
        TADOConnection other(QStringLiteral("Data Source=Vantero.mdb"));
        other.ExecuteNative(QStringLiteral("UPDATE t SET b = 'changed' WHERE a = 7"));
    }
    EXPECT_NE(DatabaseFileStamp(file), stamp);
}

// A stamp kept with its schema version reads back as both; one kept without a
// version (by an older program) or with a broken one reads as version 0, its
// text whole, so it never matches a real stamp by accident.
TEST(DatabaseFileCheck, CheckedStampKeepsItsSchemaVersion) {
    const QString stamp = QStringLiteral("20480 2026-01-02T03:04:05.678Z");
    const struct {
        QString Text;
        QString Stamp;
        int Version;
    } cases[] = {
        {CheckedStampText(stamp, 3), stamp, 3},
        {CheckedStampText(stamp, 0), stamp, 0},
        {stamp, stamp, 0},
        {QString(), QString(), 0},
        {stamp + QStringLiteral("|schema x"), stamp + QStringLiteral("|schema x"), 0},
        {stamp + QStringLiteral("|schema -2"), stamp + QStringLiteral("|schema -2"), 0},
    };
    for (const auto& c : cases) {
        const TCheckedStamp read = ParseCheckedStamp(c.Text);
        EXPECT_EQ(read.Stamp, c.Stamp) << c.Text.toStdString();
        EXPECT_EQ(read.SchemaVersion, c.Version) << c.Text.toStdString();
    }
    EXPECT_EQ(CheckedStampText(stamp, 3), stamp + QStringLiteral("|schema 3"));
}

// Changes left in the write-ahead log (by a program that ended without closing
// the file) are found beside the file, also when the program folder holds a
// link to it; a file closed cleanly, or a missing one, has none.
TEST(DatabaseFileCheck, ChangesLeftInTheLogAreFoundThroughLinksToo) {
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("data.mdb"));
    const QString link = folder.FilePath(QStringLiteral("Vantero.mdb"));
    {
        TADOConnection db(QStringLiteral("Data Source=") + target);
        db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    }
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(DatabaseLogHoldsChanges(target));
    EXPECT_FALSE(DatabaseLogHoldsChanges(link));
    EXPECT_FALSE(DatabaseLogHoldsChanges(folder.FilePath(QStringLiteral("missing.mdb"))));
    ChangeDatabaseByHand(target, "INSERT INTO t VALUES (1)", true, true);
    EXPECT_TRUE(DatabaseLogHoldsChanges(target));
    EXPECT_TRUE(DatabaseLogHoldsChanges(link));
}

// Read-only data for the length of a test.
class ReadOnlyData : public ::testing::Test {
protected:
    void TearDown() override { SetDatabasesReadOnly(QString()); }

    // A WAL database of three rows, closed.
    void MakeDatabase(const QString& name) {
        TADOConnection db(QStringLiteral("Data Source=") + name);
        db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), "
                                        "(2), (3)"));
    }
    static int Rows(TADOConnection& db) {
        TADODataSet query;
        query.Connection = &db;
        query.SetCommandText(QStringLiteral("select count(*) from t"));
        query.Open();
        return query.Fields(0)->AsInteger();
    }

    TempProgramFolder folder;
};

// Connections read; every way of writing fails with the reason as its message;
// a missing file is not created; the data stays as it was.
TEST_F(ReadOnlyData, ConnectionsReadAndRefuseWritesWithTheReason) {
    MakeDatabase(QStringLiteral("Vantero.mdb"));
    const QString reason = QStringLiteral("The folder cannot be written.");
    SetDatabasesReadOnly(reason);
    {
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        EXPECT_EQ(Rows(db), 3);
        EXPECT_TRUE(db.ReadOnly());
        db.EnsureStatistics(); // nothing to add, nothing thrown
        const std::function<void()> writes[] = {
            [&] { db.Execute(QStringLiteral("insert into t values (4)")); },
            [&] { db.Execute(QStringLiteral("update t set a=:1"), {5}); },
            [&] { db.ExecuteNative(QStringLiteral("DELETE FROM t")); },
            [&] {
                db.BeginTrans();
                db.Execute(QStringLiteral("delete from t where a=:1"), {1});
            },
        };
        for (const auto& write : writes) {
            try {
                write();
                ADD_FAILURE() << "a write ran";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message, reason);
            }
        }
        db.RollbackTrans();
        EXPECT_EQ(Rows(db), 3);

        TADOConnection missing(QStringLiteral("Data Source=MyData.mdb"));
        try {
            missing.Open();
            ADD_FAILURE() << "a missing database opened";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("MyData.mdb"))) << e.what();
            EXPECT_TRUE(e.Message.contains(reason)) << e.what();
        }
        EXPECT_FALSE(QFile::exists(folder.FilePath("MyData.mdb")));
    }
    SetDatabasesReadOnly(QString());
    TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
    EXPECT_FALSE(db.ReadOnly());
    db.Execute(QStringLiteral("insert into t values (4)"));
    EXPECT_EQ(Rows(db), 4);
}

// A folder or a database file that cannot be written is found and named, and
// a WAL database in a folder nobody can write still opens for reading. chmod
// does not stop the superuser, so the test needs an ordinary account.
TEST_F(ReadOnlyData, UnwritableFolderOrFileIsFoundAndTheDataStillReads) {
    MakeDatabase(QStringLiteral("Vantero.mdb"));
    MakeDatabase(QStringLiteral("MyData.mdb"));
    EXPECT_EQ(ReadOnlyDataReason(folder.Path(), {QStringLiteral("Vantero.mdb")}), QString());
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup;
    QFile data(folder.FilePath("MyData.mdb"));
    ASSERT_TRUE(data.setPermissions(readable));
    QFile::Permissions folderWas = QFile(folder.Path()).permissions();
    ASSERT_TRUE(QFile(folder.Path())
                    .setPermissions(readable | QFileDevice::ExeOwner | QFileDevice::ExeUser));
    const bool stopped = !QFileInfo(folder.Path()).isWritable();
    QString folderReason;
    if (stopped) {
        folderReason = ReadOnlyDataReason(folder.Path(), {QStringLiteral("Vantero.mdb")});
        SetDatabasesReadOnly(folderReason);
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        EXPECT_EQ(Rows(db), 3);
    }
    QFile(folder.Path()).setPermissions(folderWas);
    if (!stopped) {
        data.setPermissions(folderWas);
        GTEST_SKIP() << "chmod does not stop writes for this account";
    }
    EXPECT_TRUE(folderReason.contains(QDir::toNativeSeparators(folder.Path())))
        << folderReason.toStdString();
    const QString fileReason =
        ReadOnlyDataReason(folder.Path(), {QStringLiteral("Vantero.mdb"), "MyData.mdb"});
    EXPECT_TRUE(fileReason.contains(QStringLiteral("MyData.mdb"))) << fileReason.toStdString();
    data.setPermissions(folderWas);
}

} // namespace
