// What the person hears over the main window when a file cannot be used as
// the program wants: a database another program holds at the start (never
// called damaged, never moved), a settings change refused at the file's bound
// or by the disk, and the Settings dialog whose values cannot be saved.

#include "app/main_form.h"
#include "app/options_form.h"
#include "app/startup.h"
#include "data/user_schema.h"
#include "platform/db/db_check.h"
#include "platform/settings/file_for_writing.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_text.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/held_database.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

// The wait for a held file, short for the tests: the holder holds until it is
// let go, so any wait ends the same way.
struct ShortBusyWait {
    ShortBusyWait() { SetDatabaseBusyWaitMs(300); }
    ~ShortBusyWait() { SetDatabaseBusyWaitMs(10000); }
};

// Every write of a file fails as on a full disk while it lives.
struct FullDisk {
    FullDisk() { FailFileWritesAfterForTesting(0); }
    ~FullDisk() { FailFileWritesAfterForTesting(-1); }
};

int rowsOf(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

class SettingsNotice : public ShellFixture {
protected:
    void TearDown() override {
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
    void Start() { CreateLongLivedWindows({}, 10); }
    // The messages shown so far, once the event loop showed what waits.
    QStringList Shown() {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const ShownMessage& m : messages)
            texts << m.text;
        return texts;
    }
    QString ConfPath() const { return TRegistry::StorePath(); }
};

// A program folder whose databases another program holds at the start (as
// "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;" holds them), with no
// record of an earlier check: a user database is left where it is with the
// person's rows and the start goes on without it, saying which file is in use;
// the tennis database ends the start with the same words. Neither is called
// damaged, moved, or said to need replacing by a backup.
TEST_F(SettingsNotice, ADatabaseHeldByAnotherProgramAtTheStartIsInUseNotDamaged) {
    const ShortBusyWait wait;
    Start();
    DestroyLongLivedWindows();
    const QString myData = ProgramPath(QString::fromLatin1(MyDataFileName));
    {
        TADOConnection db(QStringLiteral("Data Source=") + myData);
        QVariantList row = DefaultPlayerPresetValues();
        row[0] = QStringLiteral("Mine");
        QStringList marks;
        for (int i = 1; i <= row.size(); ++i)
            marks << QStringLiteral(":%1").arg(i);
        db.Execute(QStringLiteral("insert into player_presets values (%1)").arg(marks.join(u',')),
                   row);
    }
    // A backup beside the tennis database: its advice belongs to damage only.
    QFile::copy(ProgramPath(QStringLiteral("Vantero.mdb")),
                ProgramPath(QStringLiteral("Vantero.bak")));
    const struct {
        QString file;
        bool startEnds;
    } cases[] = {{myData, false}, {ProgramPath(QStringLiteral("Vantero.mdb")), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        {
            // No record of an earlier check: every file is looked at whole.
            TRegistry reg;
            reg.OpenKey(SettingsKeyPath(), true);
            reg.DeleteValue(QStringLiteral("CheckedUserDatabases"));
            reg.DeleteValue(QStringLiteral("CheckedDatabase"));
        }
        const QByteArray before = [&] {
            QFile f(c.file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        messages.clear();
        {
            const HeldDatabase held(c.file);
            ASSERT_TRUE(held.Held());
            Start();
            ASSERT_TRUE(MainForm);
            EXPECT_EQ(MainForm->StartupFailed, c.startEnds);
            EXPECT_EQ(MainForm->isVisible(), !c.startEnds);
        }
        const QStringList shown = Shown();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(c.file) +
                                      QStringLiteral(" is in use by another program")))
            << shown[0].toStdString();
        for (const QString& never : {QStringLiteral("damaged"), QStringLiteral("Vantero.bak"),
                                     QStringLiteral("replace"), QStringLiteral("took its place")})
            EXPECT_FALSE(shown[0].contains(never, Qt::CaseInsensitive)) << shown[0].toStdString();
        // The file is where it was, as it was, and nothing was set beside it.
        EXPECT_TRUE(QDir(ProgramPath())
                        .entryList({QFileInfo(c.file).fileName() + QStringLiteral(".damaged*")})
                        .isEmpty());
        QFile after(c.file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        DestroyLongLivedWindows();
    }
    EXPECT_EQ(rowsOf(myData, "select count(*) from player_presets where name_preset = 'Mine'"), 1);
    // Free again, the next start uses both without a word.
    messages.clear();
    Start();
    ASSERT_TRUE(MainForm);
    EXPECT_FALSE(MainForm->StartupFailed);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();
}

// Near the settings file's bound, a window's place that would pass it is
// refused: the person hears of it over the main window, naming the file, why
// and what to do, once, and the window closes all the same.
TEST_F(SettingsNotice, AWindowPlaceRefusedAtTheBoundReachesTheNotice) {
    Start();
    ASSERT_TRUE(MainForm && MainForm->isVisible());
    // Another hand filled the file, in the program's own layout, to ten bytes
    // below its bound.
    QFile file(ConfPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SettingsValues values = ParseSettingsText(file.readAll()).Values;
    file.close();
    const auto size = [&] { return SettingsFileBytes(values).Bytes.size(); };
    for (int i = 0; size() < TSettingsFile::MostBytes - 17000; ++i)
        values.insert(QStringLiteral("Filler/V%1").arg(i), QString(16000, u'a'));
    values.insert(QStringLiteral("Filler/Last"), QString());
    values.insert(QStringLiteral("Filler/Last"),
                  QString(int(TSettingsFile::MostBytes - 10 - size()), u'a'));
    ASSERT_EQ(size(), TSettingsFile::MostBytes - 10);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(SettingsFileBytes(values).Bytes);
    file.close();
    messages.clear();
    for (int round = 0; round < 3; ++round) {
        auto dialog = std::make_unique<TOptionsForm>();
        dialog->show();
        QTest::mouseClick(dialog->Button2, Qt::LeftButton); // Cancel: the place is saved
        EXPECT_FALSE(dialog->isVisible());
    }
    const QStringList shown = Shown();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    for (const QString& words :
         {QDir::toNativeSeparators(ConfPath()), QStringLiteral("bound of 256 KB"),
          QStringLiteral("Move the file away")})
        EXPECT_TRUE(shown[0].contains(words)) << shown[0].toStdString();
}

// OK in the Settings dialog with a settings file that cannot be written: the
// dialog closes, its values hold for this run, and the one sentence over the
// main window names the file, why and what to do, never a value the person did
// not touch. A second OK is told again, though the file's notice was spent.
TEST_F(SettingsNotice, TheSettingsDialogClosesWhenItsValuesCannotBeSaved) {
    Start();
    ASSERT_TRUE(MainForm && MainForm->isVisible());
    const FullDisk full;
    for (const QString& proxy : {QStringLiteral("gate.example"), QStringLiteral("other.example")}) {
        SCOPED_TRACE(proxy.toStdString());
        messages.clear();
        auto dialog = std::make_unique<TOptionsForm>();
        dialog->show();
        dialog->ProxyAddressEdit->setText(proxy);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(MainForm->ProxyAddr, proxy);
        const QStringList shown = Shown();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        for (const QString& words : {QDir::toNativeSeparators(ConfPath()),
                                     QStringLiteral("cannot be written (No space left on device)"),
                                     QStringLiteral("Make room on the disk")})
            EXPECT_TRUE(shown[0].contains(words)) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains(QStringLiteral("Failed to set data")))
            << shown[0].toStdString();
        EXPECT_EQ(messages[0].caption, QStringLiteral("Vantero"));
    }
}

} // namespace
