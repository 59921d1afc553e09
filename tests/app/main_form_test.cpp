// Start-up: a fresh program folder, an existing one, missing settings, the
// switches and the starting tour.

#include "app/games_form.h"
#include "app/main_form.h"
#include "app/startup.h"
#include "core/wait_form.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "online/live_res_form.h"
#include "panels/display_board.h"
#include "platform/db/db_check.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/bounded_child.h"
#include "today/odds_form.h"
#include "today/play_form.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

#include <sqlite3.h>

namespace {

class Startup : public ShellFixture {
protected:
    void TearDown() override {
        DestroyLongLivedWindows();
        SetDatabasesReadOnly(QString());
        ShellFixture::TearDown();
    }
    void Start(const QStringList& arguments = {}) { CreateLongLivedWindows(arguments, 10); }
};

TEST_F(Startup, FreshFolderGetsSettingsDatabasesLanguageAndAShownWindow) {
    Start();
    ASSERT_TRUE(MainForm);
    // Only the main window: the others are made when first needed.
    EXPECT_FALSE(WaitForm || GamesForm || OddsForm || PlayForm || LiveResForm);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(MainForm->SplashDone);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(SettingsKeyPath(), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("HardCol")), 0xFF901E);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("English"));
    EXPECT_TRUE(MainForm->MissingSettings.isEmpty());

    for (const char* file : {"Vantero.mdb", "MyData.mdb", "MyCategories.mdb", "mynotes.mdb"})
        EXPECT_TRUE(QFile::exists(ProgramPath(QString::fromLatin1(file)))) << file;

    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("Vantero"));
    EXPECT_EQ(MainForm->PlayerSpeedButton->text(), QStringLiteral("Player"));
    EXPECT_EQ(MainForm->N17->text(), QStringLiteral("Exit"));
    EXPECT_EQ(MainForm->LangTable[LangCodeSlot], QStringLiteral("e"));
    EXPECT_EQ(MainForm->LangTable[LangKeySlot], QStringLiteral("Software\\Pelmarex\\Vantero"));
    // The menu's texts as shown, without their access-key marks.
    EXPECT_EQ(MainForm->GetPopup->iconText(), MainForm->LangTable[312]);
    EXPECT_EQ(MainForm->SystemAboutItem->iconText(), MainForm->LangTable[60]);

    EXPECT_EQ(MainForm->ProgramVersion, QStringLiteral("6.9.0"));
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("atp"));
    EXPECT_EQ(MainForm->MatchFilter, StartupMatchFilter());
    EXPECT_TRUE(MainForm->TourQualifying);
    EXPECT_FALSE(MainForm->TourSingles || MainForm->TourDoubles);
    EXPECT_EQ(MainForm->LastSelectedRow, -1);
    EXPECT_TRUE(MainForm->BoardsAT);
    EXPECT_FALSE(MainForm->DbVersion.isEmpty());
    EXPECT_EQ(MainForm->CategoryNames()[0], DefaultCategoryName(1));
    EXPECT_EQ(MainForm->CategoryNames()[29], DefaultCategoryName(30));
    EXPECT_TRUE(MainForm->LiveScoreBase.endsWith(QStringLiteral("/livescore/")));

    // Boards exist, hidden until a view shows them, in the colours read.
    ASSERT_TRUE(MainForm->AllBoard && MainForm->Set5Board && MainForm->MatchCountBoard);
    EXPECT_TRUE(MainForm->AllBoard->isHidden());
    EXPECT_TRUE(MainForm->GamesBoard->isHidden());
    EXPECT_FALSE(MainForm->Timer10->isActive());
    EXPECT_FALSE(MainForm->Timer11->isActive());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Startup, ExistingFolderKeepsItsSettingsLanguageFileAndAddresses) {
    WriteSettings([](TSettingsValues& v) {
        v.DefDB = 1;
        v.Colors.AllCol = 0x0000FF;
        v.MinTray = true;
        v.UseAltUpdateURL = true;
    });
    {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        reg.WriteInteger(QStringLiteral("MainX"), 900);
        reg.WriteInteger(QStringLiteral("MainY"), 650);
    }
    QDir().mkpath(ProgramPath(QStringLiteral("Lang")));
    QFile lang(ProgramPath(QStringLiteral("Lang/English.lng")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write("[Strings]\n40000=My Vantero\n40002=Pick a player\n");
    lang.close();
    {
        TADOConnection db(TMainForm::ConnectionStringFor(QStringLiteral("Vantero.mdb")));
        EnsureTennisDatabase(db.ConnectionString);
        db.Execute(QStringLiteral("insert into url (id_url, link_url) values (:1, :2)"),
                   {14, QStringLiteral("old.example")});
        db.Execute(QStringLiteral("insert into url (id_url, link_url) values (:1, :2)"),
                   {15, QStringLiteral("new.example")});
        // A second row of an id does not replace the first.
        db.Execute(QStringLiteral("insert into url (id_url, link_url) values (:1, :2)"),
                   {14, QStringLiteral("later.example")});
    }

    Start();
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("wta"));
    EXPECT_TRUE(MainForm->MinTray);
    EXPECT_EQ(MainForm->Colors.AllCol, 0x0000FF);
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("My Vantero"));
    EXPECT_EQ(MainForm->PlayerSpeedButton->text(), QStringLiteral("Pick a player"));
    EXPECT_EQ(MainForm->ExitSpeedButton->text(), QStringLiteral("0")); // no entry in that file
    EXPECT_EQ(MainForm->UrlSubstFrom.value(0), QStringLiteral("old.example"));
    EXPECT_EQ(MainForm->UrlSubstTo.value(0), QStringLiteral("new.example"));
    EXPECT_EQ(MainForm->LinkPageURL[0], QString()); // a missing row is empty, no message
    EXPECT_EQ(MainForm->size(), QSize(900, 650).expandedTo(MainForm->minimumSize()));
    EXPECT_EQ(MainForm->LiveScoreBase, FileServerBases(true).LiveScoreBase);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Startup, MissingValuesAreReadAsDefaultsAndStartUpGoesOn) {
    WriteSettings([](TSettingsValues& v) { v.ShowRank = false; });
    {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        reg.DeleteValue(QStringLiteral("MinTray"));
        reg.DeleteValue(QStringLiteral("DefDB"));
        reg.DeleteValue(QStringLiteral("GrassCol"));
    }
    Start();
    EXPECT_EQ(MainForm->MissingSettings, (QStringList{"MinTray", "DefDB", "GrassCol"}));
    EXPECT_FALSE(MainForm->MinTray);
    EXPECT_EQ(MainForm->Colors.GrassCol, 0xAACD66);
    EXPECT_FALSE(MainForm->ShowRank); // the values that are there still count
    // Everything after the settings still happened.
    EXPECT_TRUE(MainForm->GrassBoard);
    EXPECT_EQ(MainForm->CategoryNames()[0], DefaultCategoryName(1));
    EXPECT_TRUE(MainForm->isVisible());
}

// A database file that is not a database or is damaged is named in a message,
// with the backup when there is one, and no half-working window opens.
TEST_F(Startup, DamagedDatabaseIsToldAndNoWindowOpens) {
    for (const bool withBackup : {false, true}) {
        QFile file(ProgramPath(QStringLiteral("Vantero.mdb")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, '\x5a'));
        file.close();
        if (withBackup) {
            QFile backup(ProgramPath(QStringLiteral("Vantero.bak")));
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        }
        messages.clear();
        Start();
        ASSERT_TRUE(MainForm);
        EXPECT_TRUE(MainForm->StartupFailed);
        EXPECT_FALSE(MainForm->isVisible());
        EXPECT_FALSE(WaitForm);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Vantero.mdb")))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("not a database")));
        EXPECT_EQ(messages[0].text.contains(QStringLiteral("Vantero.bak is")) ||
                      messages[0].text.contains(QStringLiteral("Vantero.bak:")),
                  withBackup)
            << messages[0].text.toStdString();
        EXPECT_EQ(QFile(ProgramPath(QStringLiteral("Vantero.mdb"))).size(), 8192); // untouched
        DestroyLongLivedWindows();
    }
}

// A damaged database of the person's own is moved aside under a dated name and
// replaced by a new one; a damaged shipped one is left alone with word of which
// file to restore. Either way the start goes on and says so once, naming the file.
TEST_F(Startup, DamagedUserDatabasesAreReplacedOrToldWhichToRestore) {
    const struct {
        const char* File;
        bool Shipped;
    } cases[] = {{"MyCategories.mdb", false},
                 {"MyData.mdb", false},
                 {"mynotes.mdb", false},
                 {"Info.mdb", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QString name = QString::fromLatin1(c.File);
        Start();
        DestroyLongLivedWindows();
        QFile file(ProgramPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, '\x5a'));
        file.close();
        messages.clear();
        Start();
        ASSERT_TRUE(MainForm);
        EXPECT_FALSE(MainForm->StartupFailed);
        EXPECT_TRUE(MainForm->isVisible());
        ASSERT_EQ(messages.size(), 1);
        const QString& text = messages[0].text;
        EXPECT_TRUE(text.contains(name + QStringLiteral(" is not a database")))
            << text.toStdString();
        const QStringList aside =
            QDir(ProgramPath(QString())).entryList({name + QStringLiteral(".damaged-*")});
        if (c.Shipped) {
            EXPECT_TRUE(text.contains(QStringLiteral("copy a sound ") + name))
                << text.toStdString();
            EXPECT_TRUE(aside.isEmpty());
            EXPECT_EQ(QFile(ProgramPath(name)).size(), 8192);
            QFile::remove(ProgramPath(name)); // the next case starts with it sound
        } else {
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(text.contains(aside[0])) << text.toStdString();
            EXPECT_EQ(QFile(ProgramPath(aside[0])).size(), 8192);
            EXPECT_EQ(DatabaseFileProblem(ProgramPath(name)), QString());
        }
        DestroyLongLivedWindows();
    }
}

// Data that cannot be written is browsed: the person is told once why nothing
// can be saved, the commands that write say the same instead of starting, and
// the files stay as they were. (The reason is set before the start: chmod does
// not stop the superuser the tests may run as.)
TEST_F(Startup, ReadOnlyDataIsBrowsedAndWritingCommandsSayWhy) {
    Start();
    DestroyLongLivedWindows();
    WriteSettings([](TSettingsValues& v) { v.AutoUpdate = true; });
    const QString reason = QStringLiteral("The program folder cannot be written.");
    SetDatabasesReadOnly(reason);
    messages.clear();
    Start();
    SetDatabasesReadOnly(QString()); // the connections opened keep their mode
    ASSERT_TRUE(MainForm);
    EXPECT_FALSE(MainForm->StartupFailed);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(MainForm->ADOConnection1.ReadOnly());
    EXPECT_FALSE(MainForm->DbVersion.isEmpty());
    EXPECT_EQ(MainForm->CategoryNames()[0], DefaultCategoryName(1));
    EXPECT_FALSE(MainForm->Timer11->isActive());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, reason);

    SetDatabasesReadOnly(reason);
    MainForm->LocalUpdateDir = ProgramPath(QString());
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"update", [] { MainForm->UpdateSpeedButtonClick(nullptr); }},
        {"local import", [] { MainForm->AddToDatabaseExecute(nullptr); }},
    };
    for (const auto& [name, command] : commands) {
        messages.clear();
        command();
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_EQ(messages[0].text, reason) << name;
        EXPECT_FALSE(MainForm->ModalDialogOpen) << name;
    }
    SetDatabasesReadOnly(QString());
}

// Every file of a folder with its contents, to tell that nothing was written.
// The database engine's shared-memory and log companions of an open database
// are its own and hold no change.
QMap<QString, QByteArray> FolderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (it.fileName().endsWith(QLatin1String("-shm")) ||
            (it.fileName().endsWith(QLatin1String("-wal")) && file.size() == 0))
            continue;
        if (file.open(QIODevice::ReadOnly))
            contents.insert(it.fileName(), file.readAll());
    }
    return contents;
}

// Read-only data: every window of the toolbar and the notes editor opens and
// browses without a word (updates say why at once), and no file of the program
// folder changes.
TEST_F(Startup, ReadOnlyDataOpensEveryToolbarWindowAndTheNotesEditor) {
    Start();
    DestroyLongLivedWindows();
    const QString reason = QStringLiteral("The program folder cannot be written.");
    SetDatabasesReadOnly(reason);
    const QMap<QString, QByteArray> before = FolderContents(ProgramPath());
    Start();
    ASSERT_TRUE(MainForm && !MainForm->StartupFailed);
    const QList<QWidget*> longLived = {MainForm, WaitForm, GamesForm,
                                       OddsForm, PlayForm, LiveResForm};
    // Closes the window the command opened once it has loaded, and names it.
    QString opened;
    QTimer closer;
    closer.setInterval(300);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w);
                dialog && dialog->isVisible() && !longLived.contains(dialog)) {
                opened = dialog->objectName();
                dialog->reject();
            }
    });
    closer.start();
    const struct {
        QToolButton* Button;
        const char* Window; // empty: the command says why instead of opening one
    } commands[] = {
        {MainForm->PlayerSpeedButton, "PlayerForm"},
        {MainForm->TourSpeedButton, "TourForm"},
        {MainForm->HistorySpeedButton, "HistoryForm"},
        {MainForm->TodaySpeedButton, "TodayForm"},
        {MainForm->RatingsSpeedButton, "RatingForm"},
        {MainForm->OptionsSpeedButton, "OptionsForm"},
        {MainForm->LinksSpeedButton, "LinksForm"},
        {MainForm->AboutSpeedButton, "AboutBox"},
        {MainForm->UpdateSpeedButton, ""},
    };
    for (const auto& c : commands) {
        const std::string name = c.Button->objectName().toStdString();
        messages.clear();
        opened.clear();
        QTest::mouseClick(c.Button, Qt::LeftButton);
        if (*c.Window) {
            EXPECT_EQ(opened, QLatin1String(c.Window)) << name;
            EXPECT_TRUE(messages.isEmpty())
                << name << ": " << (messages.isEmpty() ? "" : messages[0].text.toStdString());
        } else {
            ASSERT_EQ(messages.size(), 1) << name;
            EXPECT_EQ(messages[0].text, reason) << name;
        }
        EXPECT_TRUE(MainForm->isEnabled()) << name;
        EXPECT_FALSE(MainForm->ModalDialogOpen) << name;
    }
    messages.clear();
    opened.clear();
    MainForm->NoteButtonClick(nullptr);
    EXPECT_EQ(opened, QStringLiteral("NotepadForm"));
    EXPECT_TRUE(messages.isEmpty());
    closer.stop();
    DestroyLongLivedWindows();
    SetDatabasesReadOnly(QString());
    const QMap<QString, QByteArray> after = FolderContents(ProgramPath());
    EXPECT_EQ(QStringList(after.keys()), QStringList(before.keys()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString();
}

// The whole-file check runs again once the file changed after the check that
// passed: a page damaged since the last start is found.
TEST_F(Startup, DatabaseChangedSinceItsLastCheckIsCheckedAgain) {
    Start();
    ASSERT_FALSE(MainForm->StartupFailed);
    DestroyLongLivedWindows();
    Start(); // unchanged: the header look
    ASSERT_FALSE(MainForm->StartupFailed);
    DestroyLongLivedWindows();
    QFile file(ProgramPath(QStringLiteral("Vantero.mdb")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8 * 4096);
    file.seek(file.size() - 4096);
    file.write(QByteArray(4096, '\x7f'));
    file.close();
    messages.clear();
    Start();
    EXPECT_TRUE(MainForm->StartupFailed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("is damaged")))
        << messages[0].text.toStdString();
}

// A start on a file unchanged since its last check looks at its header through
// the connection that uses it. A file replaced behind the program's back with
// the size and time of the checked one (here bytes that are no database) is
// still told, the window does not open and the file keeps its bytes.
TEST_F(Startup, ReplacedDatabaseWithTheCheckedStampIsToldByItsHeader) {
    Start();
    ASSERT_FALSE(MainForm->StartupFailed);
    DestroyLongLivedWindows();
    const QString path = ProgramPath(QStringLiteral("Vantero.mdb"));
    const QString stamp = DatabaseFileStamp(path);
    const QDateTime time = QFileInfo(path).lastModified();
    const QByteArray garbage(QFileInfo(path).size(), '\x5a');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(garbage);
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(DatabaseFileStamp(path), stamp);
    messages.clear();
    Start();
    ASSERT_TRUE(MainForm);
    EXPECT_TRUE(MainForm->StartupFailed);
    EXPECT_FALSE(MainForm->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Vantero.mdb is not a database")))
        << messages[0].text.toStdString();
    DestroyLongLivedWindows();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == garbage);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")) &&
                 QFileInfo(path + QStringLiteral("-wal")).size() > 0);
}

// The schema pass runs on a tennis database that may lack the schema: changed
// by another program since the pass, or recorded by an older program without
// a schema version. A file unchanged since the pass is left as it is (seen here
// by an index dropped behind the program's back with the file's stamp kept).
TEST_F(Startup, TennisSchemaPassRunsOnlyOnAFileThatMayLackTheSchema) {
    const QString file = ProgramPath(QStringLiteral("Vantero.mdb"));
    const auto recorded = [] {
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), false);
        return reg.ReadString(QStringLiteral("CheckedDatabase"));
    };
    const auto hasIndex = [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_master WHERE name = 'ix_games_atp_id1_g'",
                           -1, &stmt, nullptr);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return found;
    };
    const struct {
        const char* What;
        bool KeepStamp;
        bool OlderRecord; // the stamp alone, as an older program kept it
        bool PassRuns;
    } cases[] = {
        {"unchanged since the pass", true, false, false},
        {"changed by another program", false, false, true},
        {"recorded by an older program", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        ASSERT_FALSE(MainForm->StartupFailed);
        EXPECT_TRUE(MainForm->TennisSchemaCurrent);
        // The program's own writes keep the version with the stamp.
        MainForm->RecordDatabaseChecked();
        DestroyLongLivedWindows();
        ASSERT_TRUE(hasIndex());
        EXPECT_EQ(recorded(), CheckedStampText(DatabaseFileStamp(file), TennisSchemaVersion));
        if (c.OlderRecord) {
            TRegistry reg;
            reg.OpenKey(SettingsKeyPath(), false);
            reg.WriteString(QStringLiteral("CheckedDatabase"), DatabaseFileStamp(file));
        }
        ChangeDatabaseByHand(file, "DROP INDEX ix_games_atp_id1_g", c.KeepStamp);
        messages.clear();
        Start();
        ASSERT_FALSE(MainForm->StartupFailed);
        EXPECT_TRUE(messages.isEmpty());
        DestroyLongLivedWindows();
        EXPECT_EQ(hasIndex(), c.PassRuns);
        EXPECT_EQ(recorded(), CheckedStampText(DatabaseFileStamp(file), TennisSchemaVersion));
        if (!hasIndex())
            ChangeDatabaseByHand(file, "CREATE INDEX ix_games_atp_id1_g ON games_atp (id1_g)",
                                 false);
    }
}

// A start on files unchanged since the last one writes nothing: every file of
// the program folder and the settings file keep their bytes and their time.
TEST_F(Startup, NormalStartWritesNoFile) {
    Start();
    DestroyLongLivedWindows();
    const auto snapshot = [&] {
        QMap<QString, std::pair<QByteArray, qint64>> files;
        QDirIterator it(ProgramPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList paths{TRegistry::StorePath()};
        while (it.hasNext())
            paths << it.next();
        for (const QString& path : paths) {
            // The engine's shared-memory file and empty log belong to open
            // connections and hold no change.
            QFile file(path);
            if (path.endsWith(QLatin1String("-shm")) ||
                (path.endsWith(QLatin1String("-wal")) && file.size() == 0))
                continue;
            if (file.open(QIODevice::ReadOnly))
                files.insert(path,
                             {file.readAll(), QFileInfo(file).lastModified().toMSecsSinceEpoch()});
        }
        return files;
    };
    const auto before = snapshot();
    ASSERT_TRUE(before.contains(TRegistry::StorePath()));
    ASSERT_TRUE(before.contains(ProgramPath(QString::fromLatin1(MyDataFileName))));
    QThread::msleep(20); // a write would give a later time
    Start();
    ASSERT_FALSE(MainForm->StartupFailed);
    const auto during = snapshot();
    DestroyLongLivedWindows();
    const auto after = snapshot();
    for (const auto* seen : {&during, &after}) {
        EXPECT_EQ(QStringList(seen->keys()), QStringList(before.keys()));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_TRUE(seen->value(it.key()).first == it.value().first) << it.key().toStdString();
            EXPECT_EQ(seen->value(it.key()).second, it.value().second) << it.key().toStdString();
        }
    }
}

// A settings file of random bytes is moved aside, the program starts from its
// defaults and says so once.
TEST_F(Startup, UnreadableSettingsFileIsMovedAsideAndToldOnce) {
    QByteArray randomBytes;
    for (int i = 0; i < 2048; ++i)
        randomBytes += char((i * 7919 + 13) % 256);
    QFile file(TRegistry::StorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(randomBytes);
    file.close();
    Start();
    EXPECT_FALSE(MainForm->StartupFailed);
    EXPECT_TRUE(MainForm->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral(".unreadable-")))
        << messages[0].text.toStdString();
    EXPECT_EQ(MainForm->TourSuffix, QStringLiteral("atp"));
}

// Files of the start that cannot be read give their defaults and are told, each
// once: a settings file that is not text (NUL bytes) is moved aside; a
// "vantero.ini" over its size
// bound is told with the settings; a language file that is no regular file
// gives way to the built-in texts.
TEST_F(Startup, UnreadableFilesOfTheStartGiveDefaultsAndAreToldOnce) {
    QDir().mkpath(QFileInfo(TRegistry::StorePath()).path());
    QFile settings(TRegistry::StorePath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray("[General]\nx=a\0b\n", 15));
    settings.close();
    QFile ini(ProgramPath(QStringLiteral("vantero.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Vantero]\nNoName=1\n" + QByteArray(5 * 1024 * 1024, ';'));
    ini.close();
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Lang/English.lng"))));

    Start();
    EXPECT_FALSE(MainForm->StartupFailed);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_FALSE(MainForm->NoName);
    EXPECT_EQ(MainForm->PlayerSpeedButton->text(), QStringLiteral("Player"));
    ASSERT_EQ(messages.size(), 2);
    const QString told = messages[0].text + u'\n' + messages[1].text;
    EXPECT_EQ(told.count(QStringLiteral(".unreadable-")), 1) << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("vantero.ini is larger than 4 MB")), 1)
        << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("English.lng is not a regular file")), 1)
        << told.toStdString();
}

// A settings file holding another settings reader's typed value nested 23,800
// deep, in every spelling that crashed the start, starts the program: the
// value, longer than any the program keeps, is left out (after a line
// continuation, its lines are not of the file's layout), the file as it was is
// kept beside it and the person is told once. Each start runs in a child with
// a time and memory limit.
TEST_F(Startup, TypedValuesInTheSettingsFileStartTheProgram) {
    const QByteArray nested = "@Variant(" +
                              QByteArray("\\0\\0\\0\t\x01\x01\x01\x01").repeated(23800) +
                              "\\0\\0\\0\\n\\xff\\xff\\xff\\xff)";
    const std::pair<const char*, QByteArray> values[] = {
        {"after a byte order mark", "\xEF\xBB\xBF" + nested},
        {"plain", nested},
        {"quoted", '"' + nested + '"'},
        {"in a list", "a, " + nested},
        {"after a line continuation", "\\\n" + nested},
    };
    QDir().mkpath(QFileInfo(TRegistry::StorePath()).path());
    for (const auto& [what, value] : values) {
        SCOPED_TRACE(what);
        QFile settings(TRegistry::StorePath());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nx=" + value + "\n");
        settings.close();
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                Start();
                const bool shown = MainForm && !MainForm->StartupFailed && MainForm->isVisible() &&
                                   messages.size() == 1 &&
                                   messages[0].text.contains(QStringLiteral("Vantero.conf."));
                DestroyLongLivedWindows();
                return shown && QFile::exists(TRegistry::StorePath());
            },
            1024, 60000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

TEST_F(Startup, UnreadableVersionOrAddressesShowEntry104AndGoOn) {
    {
        TADOConnection db(TMainForm::ConnectionStringFor(QStringLiteral("Vantero.mdb")));
        EnsureTennisDatabase(db.ConnectionString);
        db.ExecuteNative(QStringLiteral("drop table url"));
        db.ExecuteNative(QStringLiteral("create table url (other integer)"));
    }
    Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, MainForm->LangTable[104]);
    EXPECT_EQ(messages[0].caption, MainForm->LangTable[1]);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(MainForm->CategoryNames()[0], DefaultCategoryName(1));
}

TEST_F(Startup, SwitchesSkipTheSplashAndArmTheUpdateTimers) {
    const struct {
        QStringList arguments;
        bool autoUpdate;
        bool unattended;
        bool timer10;
        bool timer11;
    } cases[] = {
        {{}, false, false, false, false},
        {{}, true, false, false, true},
        {{"-Update"}, false, false, true, false},
        {{"x", "-UPDATE_FORCE_EXIT"}, true, true, true, false},
        {{"-updates"}, false, false, false, false},
    };
    for (const auto& c : cases) {
        WriteSettings([&](TSettingsValues& v) { v.AutoUpdate = c.autoUpdate; });
        Start(c.arguments);
        const QString where = c.arguments.join(u' ');
        EXPECT_EQ(MainForm->UnattendedUpdate, c.unattended) << where.toStdString();
        EXPECT_EQ(MainForm->Timer10->isActive(), c.timer10) << where.toStdString();
        EXPECT_EQ(MainForm->Timer11->isActive(), c.timer11) << where.toStdString();
        EXPECT_TRUE(MainForm->SplashDone);
        DestroyLongLivedWindows();
    }
}

TEST_F(Startup, UpdateAfterASwitchEndsTheProgramUnlessItLivesInTheTray) {
    for (bool tray : {false, true}) {
        WriteSettings([&](TSettingsValues& v) {
            v.MinTray = tray;
            v.ExitTray = tray;
        });
        Start({QStringLiteral("-update")});
        MainForm->Timer10Timer(MainForm->Timer10);
        EXPECT_FALSE(MainForm->isVisible());
        EXPECT_EQ(MainForm->TrayIconExists(), tray);
        EXPECT_FALSE(MainForm->ModalDialogOpen);
        DestroyLongLivedWindows();
    }
}

TEST_F(Startup, StartingTourFollowsDefDbAndTheTourShownLast) {
    const struct {
        int defDb;
        bool atpWta;
        const char* tour;
    } cases[] = {{0, false, "atp"}, {1, true, "wta"},  {2, false, "wta"},
                 {2, true, "atp"},  {3, false, "atp"}, {-1, false, "atp"}};
    for (const auto& c : cases) {
        WriteSettings([&](TSettingsValues& v) {
            v.DefDB = c.defDb;
            v.AtpWta = c.atpWta;
        });
        Start({QStringLiteral("-update")});
        EXPECT_EQ(MainForm->TourSuffix, QString::fromLatin1(c.tour)) << c.defDb << c.atpWta;
        DestroyLongLivedWindows();
    }
}

// A language setting that names no usable language file starts the program in
// its built-in English texts, with one message that says so, and the settings
// dialog shows English. A path in the setting is never followed: a file with
// texts at its end stays unread.
TEST_F(Startup, UnusableLanguageSettingStartsInEnglishAndIsToldOnce) {
    QTemporaryDir outside;
    QFile planted(outside.filePath(QStringLiteral("x.lng")));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("[Strings]\n40000=Planted\n40002=Planted\n");
    planted.close();
    const struct {
        const char* what;
        QString setting;
        const char* told;
    } cases[] = {
        {"unknown language", QStringLiteral("Klingon"), "Klingon.lng"},
        {"empty", QString(), "The language setting is empty."},
        {"path out of the folder",
         QStringLiteral("../../../../../../../..") + outside.path() + "/x",
         "is not the name of a language file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        WriteSettings([&](TSettingsValues& v) { v.LangId = c.setting; });
        Start({QStringLiteral("-update")});
        ASSERT_TRUE(MainForm);
        EXPECT_FALSE(MainForm->StartupFailed);
        EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("Vantero"));
        EXPECT_EQ(MainForm->PlayerSpeedButton->text(), QStringLiteral("Player"));
        EXPECT_EQ(MainForm->N17->text(), QStringLiteral("Exit"));
        EXPECT_EQ(MainForm->GetPopup->iconText(), MainForm->LangTable[312]);
        EXPECT_NE(MainForm->LangTable[312], QStringLiteral("0"));
        EXPECT_EQ(MainForm->LangTable[LangNameSlot], QStringLiteral("English"));
        EXPECT_EQ(MainForm->LangTable[LangCodeSlot], QStringLiteral("e"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.contains(QLatin1String(c.told)))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("English texts")))
            << messages[0].text.toStdString();
        DestroyLongLivedWindows();
    }
}

// The start hint's text comes from the language file: markup in it shows as
// the text it is, and a picture it names is never read.
TEST_F(Startup, StartHintShowsTheLanguageTextAsPlainText) {
    QTemporaryDir outside;
    QImage big(300, 300, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString picture = outside.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(picture, "PNG"));
    QDir().mkpath(ProgramPath(QStringLiteral("Lang")));
    QFile lang(ProgramPath(QStringLiteral("Lang/English.lng")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write("[Strings]\n40000=Vantero\n40884=<img src=\"" + QFile::encodeName(picture) +
               "\"><b>No results</b> in %1\n");
    lang.close();
    Start({QStringLiteral("-update")});
    auto* hint = MainForm->findChild<QLabel*>(QStringLiteral("StartHint"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("<img src=")));
    EXPECT_LT(hint->sizeHint().height(), 200);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
