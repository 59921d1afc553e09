// The settings store (registry key kept in an ini file) and ini files.

#include "platform/settings/ini_file.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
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
#include <cstdio>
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

// The text in UTF-16 after its byte order mark, as some editors save it.
QByteArray utf16Bytes(const QString& text) {
    const QString marked = QChar(0xFEFF) + text;
    return QByteArray(reinterpret_cast<const char*>(marked.utf16()), marked.size() * 2);
}

// A value of another settings reader's serialized type nested `levels` deep:
// a list holding a list, each level eleven bytes in the file. From about
// 23,000 levels that reader's decoding overflows its stack; 23,800 levels stay
// under the settings file's size bound.
QByteArray nestedTypedValue(int levels = 23800) {
    return "@Variant(" + QByteArray("\\0\\0\\0\t\x01\x01\x01\x01").repeated(levels) +
           "\\0\\0\\0\\n\\xff\\xff\\xff\\xff)";
}

// The text that value holds.
QString nestedTypedText(int levels = 23800) {
    const QString level = QString(3, QChar(0)) + u'\t' + QString(4, QChar(1));
    return QStringLiteral("@Variant(") + level.repeated(levels) + QString(3, QChar(0)) + u'\n' +
           QString(4, QChar(0xFF)) + u')';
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
        bool keptWhatFits = false; // told, kept as found beside it, read as far as it fits
    } cases[] = {
        {"sound file", "[Software]\nPelmarex\\Vantero\\Lang_ID=English\n", false, false},
        // Far more than the program writes, yet within the bound: kept.
        {"large sound file",
         "[Software]\n" + QByteArray("Pelmarex\\Vantero\\Lang_ID=English\n").repeated(6000), false,
         false},
        // Sound text, but over the bound every read and write of it would cost:
        // what fits is kept, and the file as it was is kept beside it.
        {"text over the bound",
         "[Software]\n" + QByteArray("Pelmarex\\Vantero\\Lang_ID=English\n").repeated(8000), false,
         false, true},
        {"random bytes", randomBytes, false, true},
        {"NUL bytes in text", QByteArray("[a]\nb=c\0d\n", 10), false, true},
        // Another reader's typed value is a text like any other.
        {"typed value", "[Software]\nPelmarex\\Vantero\\Lang_ID=@Size(1 2)\n", false, false},
        {"UTF-16 text", utf16Bytes("[Software]\nPelmarex\\Vantero\\Lang_ID=English\n"), false,
         true},
        {"line of no layout", "[Software]\nPelmarex\\Vantero\\Lang_ID\n", false, true},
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
        EXPECT_EQ(notice.isEmpty(), !c.movedAside && !c.unwritableFolder && !c.keptWhatFits)
            << c.what;
        if (c.keptWhatFits) {
            EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Pelmarex")))
                          .entryList({QStringLiteral("Vantero.conf.as-found-*")}, QDir::Files)
                          .size(),
                      1)
                << c.what;
            EXPECT_LE(QFileInfo(path).size(), TSettingsFile::MostBytes) << c.what;
        }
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

// The start's look at the settings file sees the file as it is then, also when
// the settings read it earlier in the run and it was replaced since: a file of
// no settings text is moved aside, a file with a damaged line is kept aside and
// written anew, a sound one is left alone.
TEST_F(RegistryTest, CheckSeesTheFileAsReplacedSinceItWasRead) {
    const struct {
        const char* what;
        QByteArray replacement;
        bool unreadable;
        bool keptAside;
    } cases[] = {
        {"sound", "[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\n", false, false},
        {"UTF-16 text", utf16Bytes("[Software]\nPelmarex\\Vantero\\Lang_ID=English\n"), true,
         false},
        {"damaged line", "[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\nno layout\n", false,
         true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Pelmarex"));
        const QString path = folder + QStringLiteral("/Vantero.conf");
        QDir().mkpath(folder);
        writeFile(path, "[Software]\nPelmarex\\Vantero\\Lang_ID=English\n");
        TRegistry::SetStorePath(path);
        EXPECT_EQ(TRegistry::CheckStore(), QString()) << c.what;
        {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(kKey, false)) << c.what;
            EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("English"));
        }
        // Another program puts a new file in its place.
        writeFile(path + QStringLiteral(".new"), c.replacement);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));

        const QString notice = TRegistry::CheckStore();
        EXPECT_EQ(notice.isEmpty(), !c.unreadable && !c.keptAside) << c.what;
        const auto aside = [&](const char* pattern) {
            return QDir(folder).entryList({QString::fromLatin1(pattern)}, QDir::Files).size();
        };
        EXPECT_EQ(aside("Vantero.conf.unreadable-*"), c.unreadable ? 1 : 0) << c.what;
        EXPECT_EQ(aside("Vantero.conf.as-found-*"), c.keptAside ? 1 : 0) << c.what;
        TRegistry reg;
        const bool found = reg.OpenKey(kKey, false);
        EXPECT_EQ(found, !c.unreadable) << c.what;
        if (found) {
            EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("Deutsch"))
                << c.what;
        }
        if (c.keptAside) {
            EXPECT_FALSE(fileText(path).contains(u"no layout")) << c.what;
        }
        TRegistry::SetStorePath(StorePath());
    }
}

// A pipe or a device in the settings file's place is treated as unreadable:
// moved aside, defaults, one notice. A huge file is read no further than its
// bound: what fits is kept, and the file as it was is kept beside it. The check
// runs in a child with a time and memory limit, as reading such a file whole
// would block or fill the memory.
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
                    {kind == Huge ? QStringLiteral("Vantero.conf.as-found-*")
                                  : QStringLiteral("Vantero.conf.unreadable-*")},
                    QDir::Files | QDir::System);
                TRegistry reg;
                return aside.size() == 1 && notice.contains(aside.value(0)) &&
                       !TRegistry::InMemoryOnly() &&
                       (kind != Huge ||
                        (reg.OpenKey(kKey, false) &&
                         reg.ReadString(QStringLiteral("Lang_ID")) == QStringLiteral("English")));
            },
            256, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

// No value is ever decoded as anything but a text, whatever comes before it:
// each spelling of a typed value reads as its text. Nested 23,800 deep (the
// spellings that crashed the start) it is longer than any value the program
// keeps and is left out: the person is told once, the file as it was is kept
// aside and written anew with its other values, and a value written afterwards
// (as at exit) gives a file the next start reads with every setting in it.
// Each start runs in a child with a time and memory limit. A file in UTF-16 is
// no UTF-8 text: moved aside and told, as before.
TEST_F(RegistryTest, TypedValuesReadAsTheirTextInEverySpelling) {
    const QByteArray nested = nestedTypedValue();
    const QByteArray shallow = nestedTypedValue(100);
    const QByteArray other = "[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\n";
    enum Outcome { Read, LeftOutAndTold, MovedAside };
    const struct {
        const char* what;
        QByteArray file;
        QString text; // x as read
        Outcome outcome;
    } cases[] = {
        {"after a byte order mark", other + "[General]\nx=\xEF\xBB\xBF" + shallow + "\n",
         QChar(0xFEFF) + nestedTypedText(100), Read},
        {"plain", other + "[General]\nx=" + shallow + "\n", nestedTypedText(100), Read},
        {"deep after a byte order mark", other + "[General]\nx=\xEF\xBB\xBF" + nested + "\n",
         QString(), LeftOutAndTold},
        {"deep plain", other + "[General]\nx=" + nested + "\n", QString(), LeftOutAndTold},
        {"deep quoted", other + "[General]\nx=\"" + nested + "\"\n", QString(), LeftOutAndTold},
        {"deep in a list", other + "[General]\nx=a, " + nested + "\n", QString(), LeftOutAndTold},
        // A value ends at its line: the rest is a line of no layout.
        {"deep after a line continuation", other + "[General]\nx=\\\n" + nested + "\n", QString(),
         LeftOutAndTold},
        {"UTF-16",
         utf16Bytes(QString::fromLatin1(other + "[General]\nx=" + nestedTypedValue(2000))),
         QString(), MovedAside},
    };
    const QString folder = QFileInfo(StorePath()).path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_LT(c.file.size(), 256 * 1024);
        writeFile(StorePath(), c.file);
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                const QString notice = TRegistry::CheckStore();
                const QStringList aside = QDir(folder).entryList(
                    {c.outcome == MovedAside ? QStringLiteral("Vantero.conf.unreadable-*")
                                             : QStringLiteral("Vantero.conf.as-found-*")},
                    QDir::Files);
                if ((aside.size() == 1) != (c.outcome != Read) ||
                    notice.isEmpty() != (c.outcome == Read) ||
                    (c.outcome != Read && !notice.contains(aside.value(0))))
                    return false;
                TRegistry reg;
                if (!reg.OpenKey(kKey, true))
                    return false;
                reg.WriteInteger(QStringLiteral("MainX0"), 3);
                TRegistry next;
                return next.OpenKey(QStringLiteral("\\"), false) &&
                       next.ReadString(QStringLiteral("x")) == c.text &&
                       next.OpenKey(kKey, false) &&
                       next.ReadInteger(QStringLiteral("MainX0")) == 3 &&
                       next.ReadString(QStringLiteral("Lang_ID")) ==
                           (c.outcome == MovedAside ? QString() : QStringLiteral("Deutsch"));
            },
            256, 30000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
        // The file written at "exit" is one the next start reads whole.
        EXPECT_LT(QFileInfo(StorePath()).size(), TSettingsFile::MostBytes);
        EXPECT_TRUE(TRegistry::CheckStore().isEmpty());
    }
}

// The settings file replaced while the program runs, by anything, is read
// again at the next opening of a key without decoding a value, blocking on a
// pipe or reading more of a huge file than its bound; the settings saved at
// exit are kept. What the new file holds is taken in when it can be read, as
// far as it fits; otherwise the values as last read stay and are written in
// its place.
TEST_F(RegistryTest, FileReplacedWhileRunningIsSurvivedAtExit) {
    QByteArray randomBytes;
    for (int i = 0; i < 4096; ++i)
        randomBytes += char((i * 7919 + 13) % 256);
    const auto replaceWith = [](const QByteArray& contents) {
        return [contents](const QString& path) {
            const QString fresh = path + QStringLiteral(".new");
            writeFile(fresh, contents);
            return ::rename(QFile::encodeName(fresh).constData(),
                            QFile::encodeName(path).constData()) == 0;
        };
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> replace;
        const char* language; // Lang_ID as read after the exit
        QString text;         // x as read after the exit
    } cases[] = {
        {"typed value after a byte order mark",
         replaceWith("[Software]\nPelmarex\\Vantero\\Lang_ID=Fran\xC3\xA7"
                     "ais\n[General]\nx=\xEF\xBB\xBF" +
                     nestedTypedValue() + "\n"),
         "Fran\xC3\xA7"
         "ais",
         QString()},
        {"pipe",
         [](const QString& path) {
             return QFile::remove(path) && mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         },
         "Deutsch", QString()},
        // Larger than the bound, yet read: what fits of it is taken in (it
        // holds no Lang_ID), and the file as it was is kept beside it.
        {"huge file", replaceWith("[General]\n" + QByteArray("y=1\n").repeated(100000)), "",
         QString()},
        {"random bytes", replaceWith(randomBytes), "Deutsch", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QFileInfo(StorePath()).path()).removeRecursively();
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                if (!TRegistry::CheckStore().isEmpty())
                    return false;
                TRegistry reg;
                if (!reg.OpenKey(kKey, true))
                    return false;
                reg.WriteString(QStringLiteral("Lang_ID"), QStringLiteral("Deutsch"));
                if (!c.replace(StorePath()))
                    return false;
                // At exit the windows open the key again and save their places.
                if (!reg.OpenKey(QStringLiteral("\\") + kKey, true))
                    return false;
                reg.WriteInteger(QStringLiteral("MainX0"), 3);
                TRegistry next;
                return next.OpenKey(kKey, false) &&
                       next.ReadInteger(QStringLiteral("MainX0")) == 3 &&
                       next.ReadString(QStringLiteral("Lang_ID")) ==
                           QString::fromUtf8(c.language) &&
                       next.OpenKey(QStringLiteral("\\"), false) &&
                       next.ReadString(QStringLiteral("x")) == c.text;
            },
            256, 30000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
        // The next start finds the file written at exit and keeps it (the
        // typed value, longer than any value the program writes, was left out
        // and is not written back).
        EXPECT_EQ(TRegistry::CheckStore(), QString());
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("MainX0")), 3);
    }
}

// A typed value of another settings reader, in any spelling that reader
// accepts, reads as the text the file holds: escapes, quotes and lists are
// read as for any other value, and a doubled "@" stands for one.
TEST(SettingsText, TypedValuesReadAsTextsInEverySpelling) {
    const struct {
        const char* file;
        const char* key;
        QString text;
    } cases[] = {
        {"[General]\nx=@Size(1 2)\n", "x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\"@Size(1 2)\"\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=  \t@Size(1 2)  \n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\"\"  @Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\"@\"Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\\x40Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\\x10040Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\\100Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\\q@Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=text,@Size(1 2), more\n", "a/x", QStringLiteral("text, @Size(1 2), more")},
        {"[a]\nx=\"a\" , \"@Size(1 2)\"\n", "a/x", QStringLiteral("a, @Size(1 2)")},
        {"[a]\nx=\"a, @Size(1 2)\"\n", "a/x", QStringLiteral("a, @Size(1 2)")},
        {"\xEF\xBB\xBF[a]\nx=@Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=\xEF\xBB\xBF@Size(1 2)\n", "a/x", QChar(0xFEFF) + QStringLiteral("@Size(1 2)")},
        {"[a]\nx=@@Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
        {"[a]\nx=@@a, @@b, @c\n", "a/x", QStringLiteral("@a, @b, @c")},
        {"[a]\nx=@Invalid()\n", "a/x", QStringLiteral("@Invalid()")},
        {"[a]\nx=@ByteArray(\\0)\n", "a/x", QStringLiteral("@ByteArray(") + QChar(0) + u')'},
        {"[a]\nx=@DateTime(\\0\\0\\0\\x10)\n", "a/x",
         QStringLiteral("@DateTime(") + QString(3, QChar(0)) + QChar(0x10) + u')'},
        {"; note\n[a]\ny=1 ;x=@Size(1 2)\nx=@Size(1 2)\n", "a/x", QStringLiteral("@Size(1 2)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const SettingsText parsed = ParseSettingsText(c.file);
        EXPECT_EQ(parsed.DamagedCount, 0);
        EXPECT_EQ(parsed.Values.value(QString::fromLatin1(c.key)), c.text);
    }
}

// Files written so far (by Qt's ini writer) read the same through the
// program's own format: the same keys (sections, groups, names with blanks,
// slashes and letters beyond ASCII) and the same texts (escapes, quotes,
// commas, empty values, a leading "@"), a list as its items joined by ", " as
// it always read. What the format writes is byte for byte what that writer
// wrote, it reads back the same, and so does the former reader.
TEST(SettingsText, FilesWrittenSoFarReadTheSameAndRoundTrip) {
    const std::pair<const char*, QString> texts[] = {
        {"Software/Pelmarex/Vantero/Lang_ID", QStringLiteral("English")},
        {"Software/Pelmarex/Vantero/HardCol", QStringLiteral("dword:00ff901e")},
        {"Software/Pelmarex/Vantero/Players_m1", QStringLiteral("Djoković N., Nadal R.")},
        {"Software/Pelmarex/Vantero/Key with spaces", QStringLiteral("  padded  ")},
        {"Software/Pelmarex/Presets/Ünïcödé ключ", QStringLiteral("\"quoted\" ; not a comment")},
        {"Software/Pelmarex/Vantero/esc", QStringLiteral("tab\there\nnew\r\\back\a\b\f\v") +
                                              QChar(0) + QStringLiteral("1 \x1f") + QChar(0x7F) +
                                              QChar(0x1) + QStringLiteral("abc")},
        {"Software/Pelmarex/Vantero/LocalUpdate", QStringLiteral("C:\\Updates\\local/")},
        {"Software/at", QStringLiteral("@Variant(\\0\\0\\0\\t)")},
        {"Software/atat", QStringLiteral("@@x")},
        {"Software/percent%20", QStringLiteral("100%")},
        {"Software/emoji", QStringLiteral("\U0001F600 and \u00e9")},
        {"Software/trailing", QStringLiteral("x ")},
        {"Software/empty", QString()},
        {"a/b/c/d", QStringLiteral("=equals, commas; semis")},
        {"General/x", QStringLiteral("a group named General")},
        {"general", QStringLiteral("a value named general")},
        {"Top", QStringLiteral("outside any group")},
    };
    const std::pair<const char*, QStringList> lists[] = {
        {"Software/list", {QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral(" d ")}},
        {"Software/quoted list", {QStringLiteral("x,y"), QStringLiteral("z")}},
        {"Software/at list", {QStringLiteral("@one"), QStringLiteral("two")}},
    };
    QTemporaryDir dir;
    const QString textsPath = dir.filePath(QStringLiteral("texts.conf"));
    const QString allPath = dir.filePath(QStringLiteral("all.conf"));
    {
        QSettings textsOnly(textsPath, QSettings::IniFormat);
        QSettings all(allPath, QSettings::IniFormat);
        for (const auto& [key, text] : texts) {
            textsOnly.setValue(QString::fromUtf8(key), text);
            all.setValue(QString::fromUtf8(key), text);
        }
        for (const auto& [key, list] : lists)
            all.setValue(QString::fromUtf8(key), list);
    }
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray allBytes = bytesOf(allPath);
    const SettingsText parsed = ParseSettingsText(allBytes);
    EXPECT_EQ(parsed.DamagedCount, 0);
    QSettings former(allPath, QSettings::IniFormat);
    QStringList formerKeys = former.allKeys();
    formerKeys.sort();
    EXPECT_EQ(parsed.Values.keys(), formerKeys);
    for (const auto& [key, text] : texts)
        EXPECT_EQ(parsed.Values.value(QString::fromUtf8(key)), text) << key;
    for (const auto& [key, list] : lists)
        EXPECT_EQ(parsed.Values.value(QString::fromUtf8(key)), list.join(QStringLiteral(", ")))
            << key;

    // Written again: the same bytes for texts, the same values read back.
    const SettingsText textsParsed = ParseSettingsText(bytesOf(textsPath));
    EXPECT_EQ(SettingsFileBytes(textsParsed.Values).Bytes, bytesOf(textsPath));
    const QByteArray again = SettingsFileBytes(parsed.Values).Bytes;
    EXPECT_EQ(ParseSettingsText(again).Values, parsed.Values);
    writeFile(allPath, again);
    QSettings formerAgain(allPath, QSettings::IniFormat);
    for (auto it = parsed.Values.cbegin(); it != parsed.Values.cend(); ++it) {
        const QVariant value = formerAgain.value(it.key());
        EXPECT_EQ(value.typeId(), QMetaType::QString) << it.key().toStdString();
        EXPECT_EQ(value.toString(), it.value()) << it.key().toStdString();
    }
}

// Every text the program writes reads back as the same text, through the
// program and through the former reader, and the file is one the start keeps.
TEST_F(RegistryTest, TextsTheProgramWritesReadBackTheSame) {
    const QString texts[] = {
        QStringLiteral("@Variant(\\0\\0\\0\\t)"),
        QStringLiteral("@Size(1 2)"),
        QStringLiteral("@"),
        QStringLiteral("a, @Size(1 2), \"b\""),
        QStringLiteral(" @lead, ;semi=eq "),
        QString(QChar(0x40)) + QChar(0x7) + QStringLiteral("\\x40"),
        QStringLiteral("line\nbreak\r@next"),
        QStringLiteral("Djoković N., @Nadal R."),
        QChar(0xFEFF) + QStringLiteral("@Size(1 2)"),
    };
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        for (size_t i = 0; i < std::size(texts); ++i)
            reg.WriteString(QStringLiteral("S%1").arg(i), texts[i]);
    }
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SettingsText parsed = ParseSettingsText(file.readAll());
    EXPECT_EQ(parsed.DamagedCount, 0);
    EXPECT_EQ(parsed.LeftOutCount, 0);
    EXPECT_EQ(TRegistry::CheckStore(), QString());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    QSettings former(StorePath(), QSettings::IniFormat);
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(reg.ReadString(QStringLiteral("S%1").arg(i)), texts[i]) << i;
        if (i + 1 < std::size(texts)) { // the former reader drops a leading mark
            EXPECT_EQ(former.value(QStringLiteral("Software/Pelmarex/Vantero/S%1").arg(i)),
                      QVariant(texts[i]))
                << i;
        }
    }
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
        // Read as UTF-8, the name would change at the next write.
        {"Latin-1 text",
         [](const QString& path) {
             writeFile(path, "[Vantero]\nNoName=1\nAboutMail=fran\xE7ois@example.com\n");
         },
         "is not UTF-8 text"},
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
