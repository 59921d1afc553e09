// A database file that another program holds is in use, never damaged: the
// look at it says so in words that name it, and no word advises replacing it.

#include "platform/db/ado.h"
#include "platform/db/db_check.h"

#include "tests/support/held_database.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The wait for a held file, short for the tests: the holder holds until it is
// let go, so any wait ends the same way.
struct ShortBusyWait {
    ShortBusyWait() { SetDatabaseBusyWaitMs(200); }
    ~ShortBusyWait() { SetDatabaseBusyWaitMs(10000); }
};

void makeSoundDatabase(const QString& name) {
    TADOConnection db(QStringLiteral("Data Source=") + name);
    db.ExecuteNative(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"
                                    "INSERT INTO t VALUES (1, 'kept')"));
}

// Every verdict, at both depths: only what SQLite finds corrupt or no database
// is damage; a held file is in use, a folder unreadable, and neither message
// carries the damage mark or advice to replace the file or copy a backup.
TEST(DatabaseLook, OnlySqlitesVerdictIsDamageAHeldFileIsInUse) {
    TempProgramFolder folder;
    const ShortBusyWait wait;
    makeSoundDatabase(QStringLiteral("Sound.mdb"));
    makeSoundDatabase(QStringLiteral("Held.mdb"));
    {
        QFile garbage(folder.FilePath("Garbage.mdb"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, '\x5a'));
    }
    QDir(folder.Path()).mkdir(QStringLiteral("Folder.mdb"));
    // A backup beside them: the advice to copy it over must come only for damage.
    QFile::copy(folder.FilePath("Sound.mdb"), folder.FilePath("Vantero.bak"));
    const HeldDatabase held(folder.FilePath("Held.mdb"));
    ASSERT_TRUE(held.Held());
    const struct {
        const char* file;
        DatabaseVerdict verdict;
        const char* words;
    } cases[] = {
        {"Sound.mdb", DatabaseVerdict::Sound, ""},
        {"Missing.mdb", DatabaseVerdict::Sound, ""},
        {"Garbage.mdb", DatabaseVerdict::Damaged, "is not a database"},
        {"Held.mdb", DatabaseVerdict::InUse, "is in use by another program (database is locked)"},
        {"Folder.mdb", DatabaseVerdict::Unreadable, "is not a file"},
    };
    for (const auto& c : cases)
        for (const DatabaseCheck depth : {DatabaseCheck::Deep, DatabaseCheck::Header}) {
            SCOPED_TRACE(std::string(c.file) +
                         (depth == DatabaseCheck::Deep ? " deep" : " header"));
            const QString file = folder.FilePath(c.file);
            const TDatabaseLook look = LookAtDatabaseFile(file, depth);
            EXPECT_EQ(look.Verdict, c.verdict);
            EXPECT_EQ(look.Problem, QString::fromLatin1(c.words));
            const QString message = DatabaseFileMessage(file, depth);
            if (c.verdict == DatabaseVerdict::Sound) {
                EXPECT_EQ(message, QString());
                continue;
            }
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << message.toStdString();
            const bool damaged = c.verdict == DatabaseVerdict::Damaged;
            EXPECT_EQ(message.contains(DamagedDatabaseMark), damaged) << message.toStdString();
            EXPECT_EQ(message.contains(QStringLiteral("Vantero.bak")), damaged)
                << message.toStdString();
            if (!damaged) {
                EXPECT_TRUE(message.contains(QStringLiteral("Nothing in it was changed")))
                    << message.toStdString();
            }
        }
}

// A statement on a connection to a file another program holds fails, after
// the wait, in words that name the file as in use; a window's read of it in
// the background says the same.
TEST(DatabaseLook, AStatementOnAHeldFileSaysItIsInUse) {
    TempProgramFolder folder;
    const ShortBusyWait wait;
    makeSoundDatabase(QStringLiteral("Held.mdb"));
    const HeldDatabase held(folder.FilePath("Held.mdb"));
    ASSERT_TRUE(held.Held());
    const std::function<void(TADOConnection&)> statements[] = {
        [](TADOConnection& db) { db.Execute(QStringLiteral("select b from t"), {}); },
        [](TADOConnection& db) { db.ExecuteNative(QStringLiteral("select b from t")); },
        [](TADOConnection& db) {
            TADODataSet rows;
            rows.Connection = &db;
            rows.SetCommandText(QStringLiteral("select b from t"));
            rows.Open();
        },
    };
    for (const auto& run : statements) {
        TADOConnection db(QStringLiteral("Data Source=Held.mdb"));
        QString message;
        try {
            run(db);
        } catch (const EDatabaseError& e) {
            message = e.Message;
        }
        EXPECT_TRUE(message.contains(folder.FilePath("Held.mdb") +
                                     QStringLiteral(" is in use by another program")))
            << message.toStdString();
        EXPECT_FALSE(message.contains(DamagedDatabaseMark)) << message.toStdString();
    }
}

} // namespace
