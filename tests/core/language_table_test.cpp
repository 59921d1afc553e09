// Language files: line breaks, missing keys and files, the code, and which file wins.

#include "core/language_table.h"
#include "platform/settings/ini_file.h"
#include "tests/support/bounded_child.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(LanguageTable, FileEntriesBecomeSlotsWithLineBreaksAndMissingKeysShowZero) {
    TempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("Lang/Test.lng"));
    writeFile(path,
              "[Strings]\n40000=Title\n40002=Two||lines\n40003=a||||b\n"
              "40999=last\n41000=ignored\n41015=upper\n41999=top\n[Other]\n40001=elsewhere\n");
    TLangTable table;
    table[1000] = QStringLiteral("kept");
    LoadLanguageFile(path, table);
    EXPECT_EQ(table[0], QStringLiteral("Title"));
    EXPECT_EQ(table[1], QStringLiteral("0"));
    EXPECT_EQ(table[2], QStringLiteral("Two\nlines"));
    EXPECT_EQ(table[3], QStringLiteral("a\n\nb"));
    EXPECT_EQ(table[999], QStringLiteral("last"));
    EXPECT_EQ(table[1000], QStringLiteral("kept"));
    EXPECT_EQ(table[1015], QStringLiteral("upper"));
    EXPECT_EQ(table[1999], QStringLiteral("top"));
    EXPECT_EQ(table[1016], QStringLiteral("0"));
}

// Hand-made and foreign language files: every entry reads as a lookup of its
// own key in the file gives it, and as listed.
TEST(LanguageTable, OddFilesReadEntryByEntryAsTheirKeysGive) {
    const struct {
        const char* what;
        QByteArray file;
        std::vector<std::pair<int, QString>> expected;
    } cases[] = {
        {"byte order mark, CRLF, comments and accents",
         "\xEF\xBB\xBF; comment\r\n[Strings]\r\n40000=Djokovi\xC4\x87 \xE2\x80\x93 "
         "Monf\xC3\xA9ls\r\n;40001=commented out\r\n40002=\xD0\x98\xD0\xB3\xD1\x80\r\n",
         {{0, QStringLiteral("Djoković – Monféls")},
          {1, QStringLiteral("0")},
          {2, QStringLiteral("Игр")}}},
        {"repeated keys and sections, padding and quotes",
         "[strings]\n  40000 =  first  \n40000=second\n[Other]\n40001=other\n[STRINGS]\n"
         "40000=third\n40001=\"quoted\"\n40002='single'\n40003=\"half\n40004=\n",
         {{0, QStringLiteral("first")},
          {1, QStringLiteral("quoted")},
          {2, QStringLiteral("single")},
          {3, QStringLiteral("\"half")},
          {4, QString()}}},
        {"keys that only look like entries",
         "40000=before any section\n[Strings]\n040001=zero\n+40002=plus\n4.0003=dot\n"
         "40004\n=40005\n41001=spare\n1015=short\n40006=a=b\n",
         {{0, QStringLiteral("0")},
          {1, QStringLiteral("0")},
          {2, QStringLiteral("0")},
          {3, QStringLiteral("0")},
          {4, QStringLiteral("0")},
          {5, QStringLiteral("0")},
          {6, QStringLiteral("a=b")},
          {1001, QStringLiteral("kept")}}},
        {"no final line break",
         "[Strings]\n40000=Sch\xC3\xB6n\n40001=||x||",
         {{0, QStringLiteral("Sch\u00F6n")}, {1, QStringLiteral("\nx\n")}}},
        // Never read as replacement characters.
        {"not UTF-8",
         "[Strings]\n40000=Sch\xF6n\n40001=x\n",
         {{0, QStringLiteral("0")}, {1, QStringLiteral("0")}}},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("Lang/Odd.lng"));
        writeFile(path, c.file);
        TLangTable table;
        table[1001] = QStringLiteral("kept");
        LoadLanguageFile(path, table);
        for (const auto& [slot, text] : c.expected)
            EXPECT_EQ(table[size_t(slot)], text) << c.what << " " << slot;
        const TIniFile ini(path);
        for (int n = 0; n < LangTableSize; ++n) {
            if (n >= LangNameSlot && n < LangExtraFirst)
                continue;
            const QString own = ini.ReadString(QStringLiteral("Strings"),
                                               QString::number(40000 + n), QStringLiteral("0"))
                                    .replace(QStringLiteral("||"), QStringLiteral("\n"));
            ASSERT_EQ(table[size_t(n)], own) << c.what << " " << n;
        }
    }
}

TEST(LanguageTable, MissingFileGivesZeroEverywhere) {
    TLangTable table;
    LoadLanguageFile(QStringLiteral("/nonexistent/Lang/None.lng"), table);
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(table[n], QStringLiteral("0")) << n;
}

// A language file of the program folder that is a pipe, a device or a huge file
// is not read: the built-in texts of that language stand in, and the person is
// told why; a language without built-in texts shows the English ones. Run in a
// child with a time and memory limit, as reading such a file would block or
// fill the memory.
TEST(LanguageTable, UnreadableFileGivesWayToTheBuiltInTexts) {
    const struct {
        const char* what;
        const char* language;
        std::function<void(const QString&)> make;
        const char* told;
        const char* entry2;
    } cases[] = {
        {"pipe", "English",
         [](const QString& path) { mkfifo(QFile::encodeName(path).constData(), 0600); },
         "is not a regular file. The program shows its own texts", "Player"},
        {"link to /dev/zero", "English",
         [](const QString& path) { QFile::link(QStringLiteral("/dev/zero"), path); },
         "is not a regular file. The program shows its own texts", "Player"},
        {"huge file", "English",
         [](const QString& path) {
             writeFile(path, "[Strings]\n" + QByteArray("40002=Huge\n").repeated(500000));
         },
         "is larger than 4 MB. The program shows its own texts", "Player"},
        {"Latin-1 text", "English",
         [](const QString& path) { writeFile(path, "[Strings]\n40002=Sch\xF6n\n"); },
         "is not UTF-8 text. The program shows its own texts", "Player"},
        {"pipe without built-in texts", "Klingon",
         [](const QString& path) { mkfifo(QFile::encodeName(path).constData(), 0600); },
         "is not a regular file. The program shows its English texts instead.", "Player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        const QString name = QString::fromLatin1(c.language);
        const QString path = folder.FilePath(QStringLiteral("Lang/") + name + ".lng");
        QDir().mkpath(QFileInfo(path).path());
        c.make(path);
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TLangTable table;
                const QString notice = LoadLanguage(folder.Path(), name, table);
                return notice.contains(path) && notice.contains(QLatin1String(c.told)) &&
                       table[2] == QLatin1String(c.entry2);
            },
            64, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
    // A readable file has nothing to tell.
    TempProgramFolder folder;
    TLangTable table;
    EXPECT_EQ(LoadLanguage(folder.Path(), QStringLiteral("English"), table), QString());
    EXPECT_EQ(table[2], QStringLiteral("Player"));
}

// A language setting that names no usable file of the language folder (no such
// language, empty, a path out of the folder or to a pipe, a file without a
// single text) gives the built-in English texts, under English's name and code,
// and one sentence that says so. Nothing outside the language folder is opened:
// each case runs in a child with a time limit, so a pipe waited on fails.
TEST(LanguageTable, UnusableLanguageSettingGivesTheEnglishTextsAndIsTold) {
    QTemporaryDir outside;
    const QString pipe = outside.filePath(QStringLiteral("x.lng"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    writeFile(outside.filePath(QStringLiteral("y.lng")), "[Strings]\n40002=Outside\n");
    const QString outsideName = QFileInfo(outside.path()).fileName();
    const struct {
        const char* what;
        QString setting;
        const char* told;
    } cases[] = {
        {"unknown language", QStringLiteral("Klingon"), "There is no language file "},
        {"empty", QString(), "The language setting is empty."},
        {"path up to a pipe", QStringLiteral("../../../../../../../..") + outside.path() + "/x",
         "is not the name of a language file."},
        {"path up to a file", QStringLiteral("../") + outsideName + "/y",
         "is not the name of a language file."},
        {"absolute path to a pipe", outside.path() + "/x", "is not the name of a language file."},
        {"backslash", QStringLiteral("..\\x"), "is not the name of a language file."},
        {"dot dot", QStringLiteral(".."), "is not the name of a language file."},
        {"line break", QStringLiteral("Eng\nlish"), "is not the name of a language file."},
        {"tab", QStringLiteral("Eng\tlish"), "is not the name of a language file."},
        {"dots before a name", QStringLiteral("..English"), "is not the name of a language file."},
        {"dot", QStringLiteral("."), "is not the name of a language file."},
        {"file without texts", QStringLiteral("Blank"), "Blank.lng holds no texts."},
        {"empty file", QStringLiteral("Void"), "Void.lng holds no texts."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        writeFile(folder.FilePath(QStringLiteral("Lang/Blank.lng")), "[Strings]\n50000=x\n");
        writeFile(folder.FilePath(QStringLiteral("Lang/Void.lng")), "");
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TLangTable table;
                table[LangNameSlot] = c.setting;
                table[LangCodeSlot] = QStringLiteral("r");
                // As the main window does: the name is the table's own entry.
                const QString notice = LoadLanguage(folder.Path(), table[LangNameSlot], table);
                return notice.contains(QLatin1String(c.told)) &&
                       notice.endsWith(
                           QLatin1String("The program shows its English texts instead.")) &&
                       table[2] == QLatin1String("Player") &&
                       table[LangNameSlot] == QLatin1String("English") &&
                       table[LangCodeSlot] == QLatin1String("e");
            },
            64, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

TEST(LanguageTable, OnlyExactlyRussianGivesTheCodeR) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Russian", "r"}, {"russian", "e"}, {"English", "e"}, {"", "e"}, {"Russian ", "e"}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCode(QString::fromLatin1(c.name)), QString::fromLatin1(c.code)) << c.name;
}

TEST(LanguageTable, ProgramFolderFileWinsOverTheBuiltInOne) {
    TempProgramFolder folder;
    const QString builtIn = LanguageFilePath(folder.Path(), QStringLiteral("English"));
    EXPECT_EQ(builtIn, QStringLiteral(":/Lang/English.lng"));
    TLangTable table;
    LoadLanguageFile(builtIn, table);
    EXPECT_EQ(table[0], QStringLiteral("Vantero"));
    EXPECT_EQ(table[2], QStringLiteral("Player"));
    EXPECT_EQ(table[12], QStringLiteral("Exit"));
    // Every entry the main window and start-up use has its text.
    for (int n :
         {1, 27, 60, 63, 64, 104, 311, 312, 313, 314, 402, 403, 404, 568, 604, 622, 858, 996, 997})
        EXPECT_NE(table[n], QStringLiteral("0")) << n;

    writeFile(folder.FilePath(QStringLiteral("Lang/English.lng")), "[Strings]\n40002=Spieler\n");
    const QString own = LanguageFilePath(folder.Path(), QStringLiteral("English"));
    EXPECT_EQ(own, QDir(folder.Path()).filePath(QStringLiteral("Lang/English.lng")));
    LoadLanguageFile(own, table);
    EXPECT_EQ(table[2], QStringLiteral("Spieler"));
    EXPECT_EQ(table[0], QStringLiteral("0"));

    // An unknown name names a file that does not exist; an empty one none.
    EXPECT_FALSE(QFileInfo::exists(LanguageFilePath(folder.Path(), QStringLiteral("Klingon"))));
    EXPECT_EQ(LanguageFilePath(folder.Path(), QString()), QString());
}

} // namespace
