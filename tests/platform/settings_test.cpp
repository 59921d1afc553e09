// The settings store (registry key kept in an ini file) and ini files.

#include "platform/settings/ini_file.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_text.h"

#include "tests/support/bounded_child.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\Pelmarex\\Vantero");

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        TRegistry::SetStorePath(StorePath());
    }
    void TearDown() override { TRegistry::SetStorePath(QString()); }
    QString StorePath() const { return m_dir.filePath(QStringLiteral("Pelmarex/Vantero.conf")); }

    QTemporaryDir m_dir;
};

TEST_F(RegistryTest, MissingStringReadsEmptyMissingNumberIsAnError) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ProxyAddr")), QString());
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("ProxyAddr")));
    try {
        reg.ReadInteger(QStringLiteral("DefDB"));
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("'DefDB'"))) << e.what();
    }
    EXPECT_THROW(reg.ReadBool(QStringLiteral("Save_WP")), ERegistryException);
}

TEST_F(RegistryTest, BooleansAreWrittenZeroOrOneAndReadTrueWhenNonZero) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteBool(QStringLiteral("ShowHints"), true);
    reg.WriteBool(QStringLiteral("Sound"), false);
    reg.WriteInteger(QStringLiteral("MinTray"), 2);
    reg.WriteInteger(QStringLiteral("ExitTray"), -1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("ShowHints")), 1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Sound")), 0);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("ShowHints")));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Sound")));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("MinTray")));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("ExitTray")));
}

TEST_F(RegistryTest, ValuesOfBothKindsRoundTripAcrossInstances) {
    const int numbers[] = {0, 1, -8, 600, 0xFF901E, INT_MAX, INT_MIN};
    const QString texts[] = {
        QString(),
        QStringLiteral("Djoković N., Nadal R."),      // commas and non-Latin letters
        QStringLiteral("\"quoted\" ; not a comment"), // quotes and semicolons
        QStringLiteral("@at sign = equals"),
        QStringLiteral("  padded  "),
        QStringLiteral("C:\\Updates\\local/"),
        QStringLiteral("dword:00000001"), // a text that looks like a number stays a text
        QStringLiteral("sz:prefix"),
    };
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        for (size_t i = 0; i < std::size(numbers); ++i)
            reg.WriteInteger(QStringLiteral("N%1").arg(i), numbers[i]);
        for (size_t i = 0; i < std::size(texts); ++i)
            reg.WriteString(QStringLiteral("S%1").arg(i), texts[i]);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("N%1").arg(i)), numbers[i]) << i;
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(reg.ReadString(QStringLiteral("S%1").arg(i)), texts[i]) << i;
        EXPECT_TRUE(reg.ValueExists(QStringLiteral("S%1").arg(i))) << i;
    }
}

TEST_F(RegistryTest, ValueOfTheOtherKindIsAReadError) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString(QStringLiteral("HardCol"), QStringLiteral("16748574"));
    reg.WriteInteger(QStringLiteral("UpdateURL"), 5);
    reg.WriteString(QStringLiteral("Fake"), QStringLiteral("dword:00000001"));
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("HardCol")), ERegistryException);
    EXPECT_THROW(reg.ReadBool(QStringLiteral("HardCol")), ERegistryException);
    EXPECT_THROW(reg.ReadString(QStringLiteral("UpdateURL")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Fake")), ERegistryException);
}

TEST_F(RegistryTest, OpenKeyWithoutCreationNeedsAWrittenKey) {
    {
        TRegistry reg;
        EXPECT_FALSE(reg.OpenKey(kKey, false));
        EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\") + kKey));
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        EXPECT_EQ(reg.CurrentPath(), kKey);
    }
    {
        TRegistry reg; // an opened key that got no value is not kept
        EXPECT_FALSE(reg.OpenKey(kKey, false));
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(QStringLiteral("Lang_ID"), QStringLiteral("English"));
    }
    TRegistry reg;
    EXPECT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("English"));
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists(kKey));
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("Software"), false)); // a parent of a written key
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\Software\\Other"), false));
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreCase) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger(QStringLiteral("Save_WP"), 1);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SOFTWARE\\pelmarex\\vantero"), false));
    EXPECT_EQ(reg.CurrentPath(), kKey); // the stored spelling
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("save_wp")));
    reg.WriteInteger(QStringLiteral("SAVE_WP"), 0); // rewrites the same value
    EXPECT_EQ(reg.GetValueNames(), QStringList{QStringLiteral("Save_WP")});
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Save_WP")));
}

TEST_F(RegistryTest, RelativeAndAbsoluteKeyPaths) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software"), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Pelmarex\\Vantero"), true));
    EXPECT_EQ(reg.CurrentPath(), kKey);
    reg.WriteInteger(QStringLiteral("tz"), 3);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Pelmarex"), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("Vantero")});
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("tz")), ERegistryException);
}

TEST_F(RegistryTest, DeleteValueAndKey) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString(QStringLiteral("Players_m1"), QStringLiteral("Federer R."));
    reg.WriteInteger(QStringLiteral("Timer"), 500);
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("players_M1")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Players_m1")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Players_m1")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Timer")), 500);
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey(kKey));
    EXPECT_FALSE(reg.KeyExists(kKey));
    EXPECT_FALSE(reg.OpenKey(kKey, false));
}

TEST_F(RegistryTest, WritesAreSeenByAnOpenInstanceAndStoredAsRegistryValues) {
    TRegistry reader;
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(kKey, true));
    ASSERT_TRUE(reader.OpenKey(kKey, true));
    writer.WriteInteger(QStringLiteral("HardCol"), 0xFF901E);
    writer.WriteString(QStringLiteral("AtpWta"), QStringLiteral("x"));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("HardCol")), 0xFF901E);
    EXPECT_EQ(reader.ReadString(QStringLiteral("AtpWta")), QStringLiteral("x"));
    EXPECT_TRUE(fileText(StorePath()).contains(QStringLiteral("HardCol=dword:00ff901e")))
        << fileText(StorePath()).toStdString();
}

// Writing a value the file already holds leaves the file as it is; a changed
// value, or one of the other kind, is written.
TEST_F(RegistryTest, ValueAlreadyHeldIsNotWrittenAgain) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger(QStringLiteral("Timer"), 1000);
        reg.WriteString(QStringLiteral("Lang_ID"), QStringLiteral("English"));
        reg.WriteString(QStringLiteral("ProxyAddr"), QString());
    }
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto setOld = [&] {
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    const auto modified = [&] {
        return QFileInfo(StorePath()).lastModified().toUTC().toMSecsSinceEpoch();
    };
    setOld();
    const QString text = fileText(StorePath());
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        reg.WriteInteger(QStringLiteral("timer"), 1000);
        reg.WriteString(QStringLiteral("Lang_ID"), QStringLiteral("English"));
        reg.WriteString(QStringLiteral("ProxyAddr"), QString());
    }
    EXPECT_EQ(modified(), old.toMSecsSinceEpoch());
    EXPECT_EQ(fileText(StorePath()), text);

    const std::pair<const char*, std::function<void(TRegistry&)>> changes[] = {
        {"other number", [](TRegistry& r) { r.WriteInteger(QStringLiteral("Timer"), 300); }},
        {"other text", [](TRegistry& r) { r.WriteString(QStringLiteral("Lang_ID"), "Deutsch"); }},
        {"other kind", [](TRegistry& r) { r.WriteString(QStringLiteral("Timer"), "300"); }},
        {"new value", [](TRegistry& r) { r.WriteBool(QStringLiteral("Sound"), false); }},
    };
    for (const auto& [name, change] : changes) {
        setOld();
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        change(reg);
        EXPECT_NE(modified(), old.toMSecsSinceEpoch()) << name;
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Timer")), QStringLiteral("300"));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Sound")));
}

// Another copy of the program (a child process with its own settings objects)
// or a person editing the file changes it while this one holds it open; the
// next opening of the key sees the change, whatever the spelling of the names.
TEST_F(RegistryTest, ChangesByAnotherProgramAreSeenAtTheNextOpen) {
    const struct {
        const char* what;
        std::function<void(TRegistry&)> other; // runs in the other process
        std::function<void(TRegistry&)> check; // here, after the key is opened again
    } cases[] = {
        {"new value",
         [](TRegistry& r) { r.WriteString(QStringLiteral("NewName"), QStringLiteral("seen")); },
         [](TRegistry& r) {
             EXPECT_EQ(r.ReadString(QStringLiteral("newname")), QStringLiteral("seen"));
             EXPECT_EQ(r.GetValueNames().size(), 3);
         }},
        {"changed value",
         [](TRegistry& r) { r.WriteString(QStringLiteral("proxyaddr"), QStringLiteral("longer")); },
         [](TRegistry& r) {
             EXPECT_EQ(r.ReadString(QStringLiteral("ProxyAddr")), QStringLiteral("longer"));
         }},
        {"deleted value", [](TRegistry& r) { r.DeleteValue(QStringLiteral("Timer")); },
         [](TRegistry& r) {
             EXPECT_FALSE(r.ValueExists(QStringLiteral("TIMER")));
             EXPECT_THROW(r.ReadInteger(QStringLiteral("Timer")), ERegistryException);
         }},
        {"new key",
         [](TRegistry& r) {
             r.OpenKey(QStringLiteral("\\Software\\Pelmarex\\Presets"), true);
             r.WriteInteger(QStringLiteral("Count"), 2);
         },
         [](TRegistry& r) {
             TRegistry other;
             EXPECT_TRUE(other.OpenKey(QStringLiteral("SOFTWARE\\pelmarex\\presets"), false));
             EXPECT_EQ(other.ReadInteger(QStringLiteral("count")), 2);
             EXPECT_EQ(r.ReadInteger(QStringLiteral("Timer")), 500);
         }},
        {"value changed there, then written back here as read before",
         [](TRegistry& r) { r.WriteString(QStringLiteral("ProxyAddr"), QStringLiteral("theirs")); },
         [this](TRegistry& r) {
             r.WriteString(QStringLiteral("ProxyAddr"), QStringLiteral("a"));
             EXPECT_EQ(r.ReadString(QStringLiteral("ProxyAddr")), QStringLiteral("a"));
             EXPECT_TRUE(fileText(StorePath()).contains(QStringLiteral("ProxyAddr=a\n")));
         }},
        {"edited by hand",
         [this](TRegistry&) {
             writeFile(StorePath(), "[Software]\nPelmarex\\Vantero\\TIMER=dword:00000007\n");
         },
         [](TRegistry& r) {
             EXPECT_EQ(r.ReadInteger(QStringLiteral("Timer")), 7);
             EXPECT_FALSE(r.ValueExists(QStringLiteral("ProxyAddr")));
             r.WriteInteger(QStringLiteral("timer"), 8); // the file's spelling is kept
             EXPECT_EQ(r.GetValueNames(), QStringList{QStringLiteral("TIMER")});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(StorePath());
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(QStringLiteral("ProxyAddr"), QStringLiteral("a"));
        reg.WriteInteger(QStringLiteral("Timer"), 500);
        ASSERT_EQ(reg.ReadString(QStringLiteral("proxyaddr")), QStringLiteral("a"));
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TRegistry there;
                there.OpenKey(kKey, false);
                c.other(there);
                return true;
            },
            64, 5000);
        ASSERT_TRUE(outcome.Finished && outcome.Succeeded);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\") + kKey, false));
        c.check(reg);
    }
}

// Writing what the file already holds leaves the file as it is, while a file
// that cannot be written still fails the write.
TEST_F(RegistryTest, RewritingAnUnchangedValueLeavesTheFileAlone) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteInteger(QStringLiteral("MainX0"), 10);
    reg.WriteString(QStringLiteral("LocalUpdate"), QStringLiteral("/home/me"));
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(StorePath()).constData(), &before), 0);
    TRegistry other;
    ASSERT_TRUE(other.OpenKey(kKey, false));
    other.WriteInteger(QStringLiteral("mainx0"), 10);
    other.WriteString(QStringLiteral("LocalUpdate"), QStringLiteral("/home/me"));
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(StorePath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    reg.WriteString(QStringLiteral("LocalUpdate"), QStringLiteral("/home/you"));
    EXPECT_EQ(other.ReadString(QStringLiteral("LocalUpdate")), QStringLiteral("/home/you"));

    if (geteuid() != 0) { // permissions do not hold back the superuser
        ASSERT_EQ(chmod(QFile::encodeName(StorePath()).constData(), 0444), 0);
        EXPECT_THROW(reg.WriteInteger(QStringLiteral("MainX0"), 10), ERegistryException);
        chmod(QFile::encodeName(StorePath()).constData(), 0644);
    }
}

// Hand-edited files read as the names and values they hold: any spelling of a
// name finds it (the one sorting first where the file has several), lists
// stay one text.
TEST_F(RegistryTest, HandEditedFilesReadWithAnySpellingOfTheirNames) {
    const struct {
        const char* file;
        const char* key;
        const char* name;
        const char* text; // null: read as a number
        int number;
    } cases[] = {
        {"[Software]\nPelmarex\\Vantero\\timer=dword:00000001\n"
         "Pelmarex\\Vantero\\Timer=dword:00000002\n",
         "Software\\Pelmarex\\Vantero", "TIMER", nullptr, 2},
        {"[software]\npelmarex\\vantero\\Lang_ID=Deutsch\n", "Software\\Pelmarex\\Vantero",
         "lang_id", "Deutsch", 0},
        {"[Software]\nPelmarex\\Vantero\\Players_m1=Nadal R., Federer R.\n",
         "Software\\Pelmarex\\Vantero", "players_M1", "Nadal R., Federer R.", 0},
        {"[General]\nTop=dword:0000000a\n", "", "top", nullptr, 10},
        {"[Software]\nA\\x=dword:1\nPelmarex\\Vantero\\t=dword:2\nz=dword:3\n",
         "software\\pelmarex\\VANTERO", "T", nullptr, 2},
        {"[Software]\nA\\x=dword:1\nPelmarex\\Vantero\\t=dword:2\nz=dword:3\n", "SOFTWARE", "Z",
         nullptr, 3},
        {"[Software]\nA\\x=dword:1\nPelmarex\\Vantero\\t=dword:2\nz=dword:3\n", "software\\a", "X",
         nullptr, 1},
        {"[Software]\nPelmarex\\Vantero\\sz=sz:dword:1\n", "Software\\Pelmarex\\Vantero", "SZ",
         "dword:1", 0},
    };
    QDir().mkpath(QFileInfo(StorePath()).path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(StorePath(), c.file);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(c.key), false));
        const QString name = QString::fromLatin1(c.name);
        EXPECT_TRUE(reg.ValueExists(name));
        if (c.text)
            EXPECT_EQ(reg.ReadString(name), QString::fromLatin1(c.text));
        else
            EXPECT_EQ(reg.ReadInteger(name), c.number);
    }
}

TEST_F(RegistryTest, StorePathComesFromTestsEnvironmentOrConfigFolder) {
    EXPECT_EQ(TRegistry::StorePath(), StorePath());
    TRegistry::SetStorePath(QString());
    const QByteArray previous = qgetenv("VANTERO_CONFIG");
    qputenv("VANTERO_CONFIG", "/tmp/elsewhere/v.conf");
    EXPECT_EQ(TRegistry::StorePath(), QStringLiteral("/tmp/elsewhere/v.conf"));
    qunsetenv("VANTERO_CONFIG");
    EXPECT_TRUE(TRegistry::StorePath().endsWith(QStringLiteral("/Pelmarex/Vantero.conf")));
    if (!previous.isEmpty())
        qputenv("VANTERO_CONFIG", previous);
}

// A settings file that cannot be read is moved aside under a dated name and
// the program starts from nothing; an unwritable folder keeps the settings for
// the run only. Either way there is one sentence to tell, and reads and writes
// work afterwards.
TEST_F(RegistryTest, UnreadableFileOrUnwritableFolderStartsFromDefaults) {
    QByteArray randomBytes;
    for (int i = 0; i < 4096; ++i)
        randomBytes += char((i * 7919 + 13) % 256);
    const struct {
        const char* what;
        QByteArray contents; // empty: no file
        bool unwritableFolder;
        bool movedAside;
    } cases[] = {
        {"sound file", "[Software]\nPelmarex\\Vantero\\Lang_ID=English\n", false, false},
        // Far more than the program writes, yet within the bound: kept.
        {"large sound file",
         "[Software]\n" + QByteArray("Pelmarex\\Vantero\\Lang_ID=English\n").repeated(6000), false,
         false},
        // Sound text, but over the bound every read and write of it would cost.
        {"text over the bound",
         "[Software]\n" + QByteArray("Pelmarex\\Vantero\\Lang_ID=English\n").repeated(8000), false,
         true},
        {"random bytes", randomBytes, false, true},
        {"NUL bytes in text", QByteArray("[a]\nb=c\0d\n", 10), false, true},
        {"typed value", "[Software]\nPelmarex\\Vantero\\Lang_ID=@Size(1 2)\n", false, true},
        {"unwritable folder", {}, true, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Pelmarex/Vantero.conf"));
        if (c.unwritableFolder) {
            // A plain file where the folder should be: nothing can be created there.
            writeFile(dir.filePath(QStringLiteral("Pelmarex")), "not a folder");
        } else {
            QDir().mkpath(dir.filePath(QStringLiteral("Pelmarex")));
            writeFile(path, c.contents);
        }
        TRegistry::SetStorePath(path);
        const QString notice = TRegistry::CheckStore();
        EXPECT_EQ(notice.isEmpty(), !c.movedAside && !c.unwritableFolder) << c.what;
        EXPECT_EQ(TRegistry::InMemoryOnly(), c.unwritableFolder) << c.what;
        const QStringList aside =
            QDir(dir.filePath(QStringLiteral("Pelmarex")))
                .entryList({QStringLiteral("Vantero.conf.unreadable-*")}, QDir::Files);
        EXPECT_EQ(aside.size(), c.movedAside ? 1 : 0) << c.what;
        if (c.movedAside) {
            EXPECT_TRUE(notice.contains(aside.value(0))) << notice.toStdString();
            EXPECT_FALSE(QFile::exists(path)) << c.what;
        }

        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        EXPECT_NO_THROW(reg.WriteInteger(QStringLiteral("DNCRS"), 1)) << c.what;
        TRegistry other;
        ASSERT_TRUE(other.OpenKey(kKey, false)) << c.what;
        EXPECT_EQ(other.ReadInteger(QStringLiteral("DNCRS")), 1) << c.what;
        TRegistry::SetStorePath(StorePath());
    }
}

// A pipe, a device or a huge file in the settings file's place is treated as
// unreadable: moved aside, defaults, one notice. The check runs in a child with
// a time and memory limit, as reading such a file would block or fill the memory.
TEST_F(RegistryTest, PipesDevicesAndHugeFilesAreNotRead) {
    enum Kind { Pipe, LinkToZero, Huge };
    for (const Kind kind : {Pipe, LinkToZero, Huge}) {
        SCOPED_TRACE(int(kind));
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Pelmarex"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Vantero.conf");
        if (kind == Pipe)
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == LinkToZero)
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            writeFile(path,
                      "[Software]\n" +
                          QByteArray("Pelmarex\\Vantero\\Lang_ID=English\n").repeated(200000));
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TRegistry::SetStorePath(path);
                const QString notice = TRegistry::CheckStore();
                const QStringList aside = QDir(folder).entryList(
                    {QStringLiteral("Vantero.conf.unreadable-*")}, QDir::Files | QDir::System);
                return aside.size() == 1 && notice.contains(aside.value(0)) &&
                       !TRegistry::InMemoryOnly();
            },
            256, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

// A value the settings reader would decode as a typed value is refused before
// it parses the file: a serialized list nested thirty thousand deep overflows
// its stack. The file is moved aside like any unreadable one, and the start
// goes on from the defaults. Run in a child, as the old reading crashed.
TEST_F(RegistryTest, DeeplyNestedTypedValueIsMovedAsideUnparsed) {
    const QString folder = m_dir.filePath(QStringLiteral("Pelmarex"));
    QDir().mkpath(folder);
    writeFile(StorePath(), "[General]\nx=\"@Variant(" +
                               QByteArray("\\0\\0\\0\\t\\0\\0\\0\\x1").repeated(30000) +
                               "\\0\\0\\0\\n\\xff\\xff\\xff\\xff)\"\n");
    const ChildOutcome outcome = RunBoundedChild(
        [&] {
            const QString notice = TRegistry::CheckStore();
            TRegistry reg;
            reg.OpenKey(kKey, true);
            reg.WriteInteger(QStringLiteral("DNCRS"), 1);
            const QStringList aside =
                QDir(folder).entryList({QStringLiteral("Vantero.conf.unreadable-*")}, QDir::Files);
            return aside.size() == 1 && notice.contains(aside.value(0)) &&
                   reg.ReadInteger(QStringLiteral("DNCRS")) == 1 && !TRegistry::InMemoryOnly();
        },
        256, 20000);
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(outcome.Succeeded);
}

// Whether a file holds a typed value is decided as the settings reader reads
// it: each spelling below is also read by the reader itself (with harmless
// typed values) and both must agree.
TEST(SettingsText, TypedValuesAreFoundInEverySpellingTheReaderAccepts) {
    const struct {
        const char* file;
        bool typed;
    } cases[] = {
        {"[General]\nx=@Size(1 2)\n", true},
        {"[a]\nx=\"@Size(1 2)\"\n", true},
        {"[a]\nx=  \t@Size(1 2)\n", true},
        {"[a]\nx=\"\"  @Size(1 2)\n", true},       // an empty quoted part first
        {"[a]\nx=\"@\"Size(1 2)\n", true},         // quotes inside the item
        {"[a]\nx=\\x40Size(1 2)\n", true},         // hexadecimal escape
        {"[a]\nx=\\x10040Size(1 2)\n", true},      // kept to 16 bits
        {"[a]\nx=\\100Size(1 2)\n", true},         // octal escape
        {"[a]\nx=\\\n@Size(1 2)\n", true},         // a line joined to the next
        {"[a]\nx=\\\r\n@Size(1 2)\n", true},       // joined across CR LF
        {"[a]\nx=\\q@Size(1 2)\n", true},          // an escape the reader drops
        {"[a]\nx=text, @Size(1 2)\n", true},       // an item of a list
        {"[a]\nx=text,@Size(1 2), more\n", true},  // the middle item
        {"[a]\nx=\"a\" , \"@Size(1 2)\"\n", true}, // quoted items
        {"; note\n[a]\ny=1 ;x=@Size(1 2)\nz=@Size(1 2)\n", true},
        {"\xEF\xBB\xBF[a]\nx=@Size(1 2)\n", true}, // after a byte order mark
        {"[a]\nx==@Size(1 2)\n", false},           // the value starts with "="
        {"[a]\nx=@@Size(1 2)\n", false},           // a text, as the writer keeps "@"
        {"[a]\nx=\"a, @Size(1 2)\"\n", false},     // one quoted text
        {"[a]\nx=\"\\\", @Size(1 2)\"\n", false},  // an escaped quote inside
        {"[a]\nx=mail@example.org, @@b\n", false}, // "@" later in an item
        {"[a]\nx=\\@Size(1 2)\n", false},          // the escaped "@" is dropped
        {"[a]\nx=\\x4Size(1 2)\n", false},         // "\x4S" is one character
        {"[a]\n;x=@Size(1 2)\n", false},           // a comment
        {"[a]\ny=\"1\n@Size(1 2)\"\n", false},     // inside a quoted line break
        {"[a=@Size(1 2)]\nx=1\n", false},          // a section line
        {"[a]\n@Size(1 2)\n", false},              // no key
        {"[a]\nx=1\\\n@Size(1 2)\n", false},       // joined, but not the start
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.conf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(path, c.file);
        EXPECT_EQ(HoldsTypedSettingsValue(c.file), c.typed);
        QSettings reader(path, QSettings::IniFormat);
        bool readerTyped = false;
        for (const QString& key : reader.allKeys()) {
            const int type = reader.value(key).typeId();
            readerTyped |= type != QMetaType::QString && type != QMetaType::QStringList;
        }
        EXPECT_EQ(readerTyped, c.typed);
    }
}

// Every text the program writes reads back as the same text: the settings
// writer never leaves a typed value, so the check moves no file of the
// program's own aside.
TEST_F(RegistryTest, TextsTheProgramWritesPassTheCheck) {
    const QString texts[] = {
        QStringLiteral("@Variant(\\0\\0\\0\\t)"),
        QStringLiteral("@Size(1 2)"),
        QStringLiteral("@"),
        QStringLiteral("a, @Size(1 2), \"b\""),
        QStringLiteral(" @lead, ;semi=eq "),
        QString(QChar(0x40)) + QChar(0x7) + QStringLiteral("\\x40"),
        QStringLiteral("line\nbreak\r@next"),
        QStringLiteral("Djoković N., @Nadal R."),
    };
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        for (size_t i = 0; i < std::size(texts); ++i)
            reg.WriteString(QStringLiteral("S%1").arg(i), texts[i]);
    }
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(HoldsTypedSettingsValue(file.readAll()));
    EXPECT_EQ(TRegistry::CheckStore(), QString());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(reg.ReadString(QStringLiteral("S%1").arg(i)), texts[i]) << i;
}

TEST_F(RegistryTest, FailedWriteRaisesTheRegistryError) {
    const QString blocker = m_dir.filePath(QStringLiteral("file"));
    writeFile(blocker, "not a folder");
    TRegistry::SetStorePath(blocker + QStringLiteral("/Vantero.conf"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    try {
        reg.WriteInteger(QStringLiteral("MainX0"), 10);
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("'MainX0'"))) << e.what();
    }
}

class IniFileTest : public ::testing::Test {
protected:
    QString Path(const char* name = "vantero.ini") const {
        return m_dir.filePath(QString::fromLatin1(name));
    }
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    TIniFile ini(Path("none.ini"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Vantero")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Vantero"), QStringLiteral("AboutURL"),
                             QStringLiteral("https://default/")),
              QStringLiteral("https://default/"));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Vantero"), QStringLiteral("NoName"), true));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Vantero"), QStringLiteral("X"), 7), 7);
}

TEST_F(IniFileTest, ReadsValuesIgnoringCaseOfSectionsAndKeys) {
    writeFile(Path(), "; settings of the about box\r\n"
                      "[Vantero]\r\n"
                      "NoName=1\r\n"
                      "  AboutURL = https://example.org/  \r\n"
                      "VisibleURL=\"www.example.org\"\r\n"
                      "AboutMail=\r\n"
                      "Count=0x10\r\n"
                      "Word=yes\r\n"
                      "NoName=0\r\n"
                      "[Strings]\r\n"
                      "40000=Player, rank; age\r\n"
                      "40001=Игрок\r\n");
    TIniFile ini(Path());
    const QString v = QStringLiteral("vantero");
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("VANTERO")));
    EXPECT_TRUE(ini.ReadBool(v, QStringLiteral("noname"), false)); // the first line wins
    EXPECT_EQ(ini.ReadString(v, QStringLiteral("aboutUrl"), {}),
              QStringLiteral("https://example.org/"));
    EXPECT_EQ(ini.ReadString(v, QStringLiteral("VisibleURL"), {}),
              QStringLiteral("www.example.org"));
    EXPECT_TRUE(ini.ValueExists(v, QStringLiteral("AboutMail")));
    EXPECT_EQ(ini.ReadString(v, QStringLiteral("AboutMail"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.ReadInteger(v, QStringLiteral("Count"), 0), 16);
    EXPECT_FALSE(ini.ReadBool(v, QStringLiteral("Word"), false)); // not a number: the default
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("40000"), {}),
              QStringLiteral("Player, rank; age"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("40001"), {}),
              QStringLiteral("Игрок"));
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("Vantero"), QStringLiteral("Strings")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("strings")),
              (QStringList{QStringLiteral("40000"), QStringLiteral("40001")}));
}

TEST_F(IniFileTest, WritesKeepTheRestOfTheFile) {
    writeFile(Path(), "; comment\r\n[Vantero]\r\nNoName=1\r\n\r\n[Other]\r\nA=1\r\n");
    {
        TIniFile ini(Path());
        ini.WriteBool(QStringLiteral("vantero"), QStringLiteral("NONAME"), false);
        ini.WriteString(QStringLiteral("Vantero"), QStringLiteral("AboutMail"),
                        QStringLiteral("mail@example.org"));
        ini.WriteInteger(QStringLiteral("New"), QStringLiteral("Size"), -3);
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("B"), QStringLiteral("two\nlines"));
        EXPECT_FALSE(ini.ReadBool(QStringLiteral("Vantero"), QStringLiteral("NoName"), true));
    }
    EXPECT_EQ(fileText(Path()), QStringLiteral("; comment\r\n[Vantero]\r\nNoName=0\r\n"
                                               "AboutMail=mail@example.org\r\n\r\n"
                                               "[Other]\r\nA=1\r\nB=two lines\r\n\r\n"
                                               "[New]\r\nSize=-3\r\n"));
    TIniFile again(Path());
    EXPECT_EQ(again.ReadInteger(QStringLiteral("new"), QStringLiteral("size"), 0), -3);
}

// A write keeps the byte order mark, the line ends and the content of the
// rest of the file; a last line without its line break gets one.
TEST_F(IniFileTest, WritesKeepMarkLineEndsAndOtherLines) {
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[A]\nx=1", "[A]\nx=1\nY=2\n"},
        {"\xEF\xBB\xBF[A]\r\nx=1\r\n\r\n", "\xEF\xBB\xBF[A]\r\nx=1\r\nY=2\r\n\r\n"},
        {"; note\n[a]\n  X = 1 \ny=old\ny=older\n", "; note\n[a]\n  X = 1 \ny=2\ny=older\n"},
        {"", "[A]\nY=2\n"},
        {"[B]\nz=\xC3\xA9\n", "[B]\nz=\xC3\xA9\n\n[A]\nY=2\n"},
    };
    for (const auto& c : cases) {
        writeFile(Path(), c.before);
        TIniFile ini(Path());
        ini.WriteInteger(QStringLiteral("A"), QStringLiteral("Y"), 2);
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after) << c.before.constData();
        EXPECT_EQ(TIniFile(Path()).ReadInteger(QStringLiteral("a"), QStringLiteral("y"), 0), 2);
    }
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
    writeFile(Path(), "[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("w"), {}), QStringLiteral("4"));
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("Z"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("B"), QStringLiteral("z")));
    ini.EraseSection(QStringLiteral("a"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("B")));
    EXPECT_EQ(fileText(Path()), QStringLiteral("[B]\n"));
}

// A pipe, a device or a huge file in an ini file's place reads as an empty
// file, says why, and is never written over. Run in a child with a time and
// memory limit, as reading such a file would block or fill the memory.
TEST_F(IniFileTest, PipesDevicesAndHugeFilesReadAsEmpty) {
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* problem;
    } cases[] = {
        {"pipe", [](const QString& path) { mkfifo(QFile::encodeName(path).constData(), 0600); },
         "is not a regular file"},
        {"link to /dev/zero",
         [](const QString& path) { QFile::link(QStringLiteral("/dev/zero"), path); },
         "is not a regular file"},
        {"folder", [](const QString& path) { QDir().mkpath(path); }, "is not a regular file"},
        {"huge file",
         [](const QString& path) {
             writeFile(path, "[Vantero]\n" + QByteArray("NoName=1\n").repeated(500000));
         },
         "is larger than 4 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vantero.ini"));
        c.make(path);
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TIniFile ini(path);
                bool refused = false;
                try {
                    ini.WriteBool(QStringLiteral("Vantero"), QStringLiteral("NoName"), true);
                } catch (const EIniFileException&) {
                    refused = true;
                }
                return ini.Problem() == QLatin1String(c.problem) && refused &&
                       ini.ReadSections().isEmpty() &&
                       !ini.ReadBool(QStringLiteral("Vantero"), QStringLiteral("NoName"), false);
            },
            64, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
    // A file that is read, or is not there, has nothing to tell.
    EXPECT_EQ(TIniFile(Path("none.ini")).Problem(), QString());
    writeFile(Path(), "[Vantero]\nNoName=1\n");
    EXPECT_EQ(TIniFile(Path()).Problem(), QString());
}

TEST_F(IniFileTest, WritesCreateTheFileAndItsFolder) {
    const QString path = m_dir.filePath(QStringLiteral("Lang/English.lng"));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Strings"), QStringLiteral("40000"), QStringLiteral("Ok"));
    EXPECT_EQ(fileText(path), QStringLiteral("[Strings]\n40000=Ok\n"));
}

} // namespace
