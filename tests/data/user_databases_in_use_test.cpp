// A user database that another program holds at the pass over the user
// databases is in use, not damaged: it is left where it is with its rows, the
// pass says so and goes on with the others, and the next pass takes it up.

#include "data/user_schema.h"
#include "platform/db/ado.h"
#include "platform/db/db_check.h"
#include "tests/support/held_database.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct ShortBusyWait {
    ShortBusyWait() { SetDatabaseBusyWaitMs(200); }
    ~ShortBusyWait() { SetDatabaseBusyWaitMs(10000); }
};

int presetRows(const QString& name) {
    TADOConnection db(QStringLiteral("Data Source=MyData.mdb"));
    return TableRowCount(db, "player_presets", "name_preset = :1", {name});
}

TEST(UserDatabasesInUse, AHeldUserDatabaseIsLeftWithItsRowsAndTakenUpLater) {
    TempProgramFolder folder;
    const ShortBusyWait wait;
    EnsureUserDatabases(folder.Path());
    {
        TADOConnection db(QStringLiteral("Data Source=MyData.mdb"));
        QVariantList row = DefaultPlayerPresetValues();
        row[0] = QStringLiteral("Mine");
        db.Execute(QStringLiteral("insert into player_presets values (") +
                       QStringLiteral(":1, ").repeated(row.size() - 1) + QStringLiteral(":1)"),
                   row);
    }
    for (const char* file : {"MyData.mdb", "mynotes.mdb", "Info.mdb"}) {
        SCOPED_TRACE(file);
        const QString name = QString::fromLatin1(file);
        TUserDatabasesPass pass;
        {
            const HeldDatabase held(folder.FilePath(name));
            ASSERT_TRUE(held.Held());
            // No record: every file goes through the pass, as at a first start.
            pass = EnsureChangedUserDatabases(folder.Path(), QString());
        }
        ASSERT_EQ(pass.Notices.size(), 1) << pass.Notices.join(u'\n').toStdString();
        const QString& notice = pass.Notices[0];
        EXPECT_TRUE(notice.contains(folder.FilePath(name) +
                                    QStringLiteral(" is in use by another program")))
            << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("left as it is"))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("damaged"))) << notice.toStdString();
        EXPECT_TRUE(QDir(folder.Path()).entryList({name + QStringLiteral(".*")}).isEmpty());
        EXPECT_FALSE(pass.Record.contains(name + u'=')) << pass.Record.toStdString();
        EXPECT_EQ(LookAtDatabaseFile(folder.FilePath(name)).Verdict, DatabaseVerdict::Sound);
        // Free again, the next pass takes it up without a word.
        const TUserDatabasesPass next = EnsureChangedUserDatabases(folder.Path(), pass.Record);
        EXPECT_TRUE(next.Notices.isEmpty()) << next.Notices.join(u'\n').toStdString();
        EXPECT_TRUE(next.Record.contains(name + u'='));
    }
    EXPECT_EQ(presetRows(QStringLiteral("Mine")), 1);
}

} // namespace
