// Every reading of the settings file follows one rule, at the start and
// while the program runs: what it leaves out is told once and the file as it
// was found is kept beside it; a file larger than its bound keeps what fits;
// the writer writes only what its reader reads back.

#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kKey = QStringLiteral("Software\\Pelmarex\\Vantero");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Another hand writing the whole file anew, as an editor saves it: a new file
// put in the old one's place.
void rewrite(const QString& path, const QByteArray& bytes) {
    const QString next = path + QStringLiteral(".by-hand");
    QFile file(next);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()),
              0);
}

// "[Software]" lines of the program's own values, `count` of them, each of
// about `width` bytes.
QByteArray programLines(int count, int width) {
    QByteArray lines = "[Software]\n";
    for (int i = 0; i < count; ++i)
        lines += "Pelmarex\\Vantero\\V" + QByteArray::number(i) + '=' +
                 QByteArray(width, char('a' + i % 26)) + '\n';
    return lines;
}

class SettingsReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        TSettingsFile::SetWriteProblemListener([this](const QString& text) { told << text; });
    }
    void TearDown() override {
        TSettingsFile::SetWriteProblemListener({});
        TRegistry::SetStorePath(QString());
    }
    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("Vantero.conf")); }
    // The files kept beside the settings file, "as-found" or "unreadable".
    QStringList Aside(const QString& why) const {
        return QDir(Folder()).entryList({QStringLiteral("Vantero.conf.") + why + u'*'},
                                        QDir::Files | QDir::System);
    }
    SettingsValues OnDisk() const { return ParseSettingsText(bytesOf(Path())).Values; }

    QTemporaryDir m_dir;
    QStringList told;
};

// While the program runs another hand rewrites the file: a change after that
// keeps what could be read of it, keeps the file as it was found beside it to
// the byte, tells the person once (which lines, which settings, where the file
// is kept), and the next change tells nothing more. A file of which nothing
// can be read is kept aside alike, and the settings the program held are
// written in its place.
TEST_F(SettingsReadingTest, AFileRewrittenByAnotherHandIsKeptAsFoundAndToldAtTheNextChange) {
    const QByteArray big = programLines(330, 950); // some 320 KB of good lines
    QByteArray huge = "[Software]\nPelmarex\\Vantero\\First=1\n";
    huge += QByteArray("; comment\n").repeated(int(TSettingsFile::MostReadBytes / 10) + 10);
    huge += "[Software]\nPelmarex\\Vantero\\Last=1\n";
    const struct {
        const char* what;
        QByteArray file;
        QString aside;      // "as-found" or "unreadable"
        QStringList words;  // in what the person is told
        SettingsValues has; // values the file holds after the change
        QStringList lacks;  // keys it no longer holds
    } cases[] = {
        {"a good line, an open quote and bytes that are not UTF-8",
         "[Software]\nPelmarex\\Vantero\\Good=kept\nPelmarex\\Vantero\\Quote=say \"hi\n"
         "Pelmarex\\Vantero\\Latin=Caf\xE9\n",
         QStringLiteral("as-found"),
         {QStringLiteral("lines 3 and 4 could not be read")},
         {{QStringLiteral("Software/Pelmarex/Vantero/Good"), QStringLiteral("kept")}},
         {QStringLiteral("Software/Pelmarex/Vantero/Held")}},
        {"the same with CR line ends",
         "[Software]\rPelmarex\\Vantero\\Good=kept\rPelmarex\\Vantero\\Quote=say \"hi\r"
         "Pelmarex\\Vantero\\Latin=Caf\xE9\r",
         QStringLiteral("as-found"),
         {QStringLiteral("lines 3 and 4 could not be read")},
         {{QStringLiteral("Software/Pelmarex/Vantero/Good"), QStringLiteral("kept")}},
         {}},
        {"larger than the bound",
         big,
         QStringLiteral("as-found"),
         {QStringLiteral("larger than 256 KB"), QStringLiteral("too large to keep")},
         {{QStringLiteral("Software/Pelmarex/Vantero/V150"), QString(950, QChar(u'a' + 150 % 26))},
          {QStringLiteral("Software/Pelmarex/Vantero/V200"), QString(950, QChar(u'a' + 200 % 26))}},
         {}},
        {"larger than is ever read",
         huge,
         QStringLiteral("as-found"),
         {QStringLiteral("larger than 256 KB"), QStringLiteral("only its first 4 MB")},
         {{QStringLiteral("Software/Pelmarex/Vantero/First"), QStringLiteral("1")}},
         {QStringLiteral("Software/Pelmarex/Vantero/Last")}},
        {"nothing that reads as a setting",
         QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16).repeated(50),
         QStringLiteral("unreadable"),
         {QStringLiteral("could not be read: it holds no line that reads as a setting"),
          QStringLiteral("the settings the program held were written in its place")},
         {{QStringLiteral("Software/Pelmarex/Vantero/Held"), QStringLiteral("1")}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        TSettingsFile settings(Path());
        ASSERT_TRUE(settings.SetValue(QStringLiteral("Software/Pelmarex/Vantero/Held"),
                                      QStringLiteral("1")));
        told.clear();
        rewrite(Path(), c.file);
        ASSERT_TRUE(settings.SetValue(QStringLiteral("Software/Pelmarex/Vantero/MainX0"),
                                      QStringLiteral("dword:00000003")));
        const QStringList aside = Aside(c.aside);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(bytesOf(m_dir.filePath(aside[0])), c.file); // the file as found, whole
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told[0].contains(Path()) && told[0].contains(aside[0]))
            << told[0].toStdString();
        for (const QString& words : c.words)
            EXPECT_TRUE(told[0].contains(words)) << told[0].toStdString();
        // What was read stays, with the change; the file reads whole again.
        const SettingsText onDisk = ParseSettingsText(bytesOf(Path()));
        EXPECT_EQ(onDisk.DamagedCount + onDisk.LeftOutCount, 0);
        EXPECT_LE(QFileInfo(Path()).size(), TSettingsFile::MostBytes);
        EXPECT_EQ(onDisk.Values.value(QStringLiteral("Software/Pelmarex/Vantero/MainX0")),
                  QStringLiteral("dword:00000003"));
        for (auto it = c.has.cbegin(); it != c.has.cend(); ++it)
            EXPECT_EQ(onDisk.Values.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : c.lacks)
            EXPECT_FALSE(onDisk.Values.contains(key)) << key.toStdString();
        // Told once: the next change adds no word and no copy.
        ASSERT_TRUE(settings.SetValue(QStringLiteral("Software/Pelmarex/Vantero/MainY0"),
                                      QStringLiteral("dword:00000004")));
        EXPECT_EQ(told.size(), 1);
        EXPECT_EQ(Aside(QStringLiteral("as-found")).size() +
                      Aside(QStringLiteral("unreadable")).size(),
                  1);
    }
}

// At the start, a file larger than the bound keeps what fits of it instead of
// every setting going back to its default: the program's own settings stay,
// the person is told the file is too large and where it is kept as found.
TEST_F(SettingsReadingTest, AFileLargerThanTheBoundKeepsWhatFitsAtTheStart) {
    TRegistry::SetStorePath(Path());
    QByteArray file = "[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\n"
                      "Pelmarex\\Vantero\\MainX0=dword:00000064\n"
                      "Pelmarex\\Vantero\\OptionsX0=dword:00000032\n"
                      "Pelmarex\\Vantero\\AutoDownload=dword:00000001\n";
    file += "[Junk]\n";
    for (int i = 0; file.size() < 358 * 1024; ++i)
        file += "v" + QByteArray::number(i) + '=' + QByteArray(900, '\x01') + '\n';
    rewrite(Path(), file);
    const QString notice = TRegistry::CheckStore();
    EXPECT_TRUE(notice.contains(QStringLiteral("is larger than 256 KB (358 KB)")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("too large to keep"))) << notice.toStdString();
    const QStringList aside = Aside(QStringLiteral("as-found"));
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(notice.contains(aside[0])) << notice.toStdString();
    EXPECT_EQ(bytesOf(m_dir.filePath(aside[0])), file);
    EXPECT_TRUE(Aside(QStringLiteral("unreadable")).isEmpty());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("Deutsch"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("MainX0")), 100);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("OptionsX0")), 50);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("AutoDownload")));
    EXPECT_LE(QFileInfo(Path()).size(), TSettingsFile::MostBytes);
    EXPECT_EQ(TRegistry::CheckStore(), QString()); // the next start reads it whole
}

// A damaged line is told by its own number whichever line ends the file uses.
TEST(SettingsText, DamagedLinesAreNumberedWhateverEndsTheLines) {
    const QByteArray lines[] = {"[a]", "b=1", "c=say \"hi", "d=2", "", "e=\\"};
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        SCOPED_TRACE(end.toHex().constData());
        QByteArray file;
        for (const QByteArray& line : lines)
            file += line + end;
        const SettingsText parsed = ParseSettingsText(file);
        EXPECT_EQ(parsed.DamagedLines, QList<qsizetype>({3, 6}));
        EXPECT_EQ(parsed.Values.keys(),
                  QStringList({QStringLiteral("a/b"), QStringLiteral("a/d")}));
    }
    // Mixed ends, and a line end of each kind right after another.
    const SettingsText mixed = ParseSettingsText("[a]\r\rb=\"\n\r\nc=\"\r\n\rd=\"");
    EXPECT_EQ(mixed.DamagedLines, QList<qsizetype>({3, 5, 7}));
}

// Keys that the reader would read as another key or as none (an empty key,
// "/", a name ending in "/", empty groups) are never written as such: the
// writer leaves them out and the settings file takes them as the reader reads
// them back, or refuses a key of no name. Random values under random hostile
// keys: the file always reads back whole, as exactly what was kept.
TEST(SettingsText, TheWriterWritesOnlyKeysItsReaderReadsBack) {
    QRandomGenerator random(99);
    const QString parts[] = {QString(),
                             QStringLiteral("/"),
                             QStringLiteral("a"),
                             QStringLiteral("Folder"),
                             QStringLiteral("%2F"),
                             QStringLiteral("\\"),
                             QStringLiteral("["),
                             QStringLiteral(" "),
                             QStringLiteral("General")};
    const auto randomText = [&](int most) {
        QString text;
        const int length = int(random.bounded(most + 1));
        for (int i = 0; i < length; ++i)
            text += QChar(char16_t(random.bounded(2) ? u'a' + random.bounded(26)
                                                     : random.bounded(0x20, 0x7F)));
        return text;
    };
    for (int set = 0; set < 3000; ++set) {
        SettingsValues values;
        const int count = 1 + int(random.bounded(8));
        for (int i = 0; i < count; ++i) {
            QString key;
            const int pieces = int(random.bounded(6));
            for (int p = 0; p < pieces; ++p)
                key += random.bounded(3) ? parts[random.bounded(int(std::size(parts)))]
                                         : randomText(4);
            values.insert(key, randomText(20));
        }
        const SettingsFileText written = SettingsFileBytes(values);
        SettingsValues kept;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const bool readable =
                !it.key().isEmpty() && NormalizedSettingsKey(it.key()) == it.key();
            ASSERT_EQ(written.LeftOut.contains(it.key()), !readable)
                << set << it.key().toStdString();
            if (readable)
                kept.insert(it.key(), it.value());
        }
        const SettingsText read = ParseSettingsText(written.Bytes);
        ASSERT_EQ(read.DamagedCount, 0) << set << ' ' << written.Bytes.constData();
        ASSERT_EQ(read.LeftOutCount, 0) << set;
        ASSERT_EQ(read.Values, kept) << set << ' ' << written.Bytes.constData();
    }
}

// Through the settings file and the registry, the hostile keys are written as
// their reader reads them: a value named "Folder/" is the value "Folder", kept
// at the next start; a key of no name is refused, and the person is told.
TEST_F(SettingsReadingTest, HostileKeysAreTakenAsTheReaderReadsThem) {
    const struct {
        QString given;
        QString stored; // empty: refused
    } cases[] = {
        {QStringLiteral("Software/Pelmarex/Vantero/Folder/"),
         QStringLiteral("Software/Pelmarex/Vantero/Folder")},
        {QStringLiteral("//Software//Pelmarex/Vantero//Deep//"),
         QStringLiteral("Software/Pelmarex/Vantero/Deep")},
        {QStringLiteral("/Top"), QStringLiteral("Top")},
        {QStringLiteral("/"), QString()},
        {QStringLiteral("///"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        TSettingsFile settings(Path());
        const QByteArray before = bytesOf(Path());
        told.clear();
        const bool written = settings.SetValue(c.given, QStringLiteral("kept?"));
        EXPECT_EQ(written, !c.stored.isEmpty());
        if (c.stored.isEmpty()) {
            EXPECT_EQ(bytesOf(Path()), before);
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QStringLiteral("without a name")))
                << told[0].toStdString();
            // A change written in between: the next refusal is told again.
            EXPECT_TRUE(settings.SetValue(QStringLiteral("a"), c.given + u'!'));
            continue;
        }
        EXPECT_EQ(settings.Value(c.given), QStringLiteral("kept?"));
        const SettingsText read = ParseSettingsText(bytesOf(Path()));
        EXPECT_EQ(read.DamagedCount, 0);
        EXPECT_EQ(read.Values.value(c.stored), QStringLiteral("kept?"));
    }
    // A value name ending in "/" through the registry, read at the next start.
    TRegistry::SetStorePath(m_dir.filePath(QStringLiteral("registry.conf")));
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(QStringLiteral("LocalUpdate/"), QStringLiteral("/home/me/updates/"));
        EXPECT_EQ(reg.ReadString(QStringLiteral("LocalUpdate/")),
                  QStringLiteral("/home/me/updates/"));
    }
    EXPECT_EQ(TRegistry::CheckStore(), QString());
    TRegistry next;
    ASSERT_TRUE(next.OpenKey(kKey, false));
    EXPECT_EQ(next.ReadString(QStringLiteral("LocalUpdate")), QStringLiteral("/home/me/updates/"));
}

// A change refused because it would take the file over its bound is told, as
// a failed write is: the file, why, and what to do; the file keeps the same
// sentence for its callers, and whether it was told now.
TEST_F(SettingsReadingTest, AChangeRefusedAtTheBoundIsTold) {
    TRegistry::SetStorePath(Path());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    const QString control(16000, QChar(0x1F)); // four bytes each when written
    QStringList notices;
    QList<bool> toldNow;
    for (int i = 0; i < 40 && notices.size() < 2; ++i) {
        try {
            reg.WriteString(QStringLiteral("Control%1").arg(i), control);
        } catch (const ERegistryException&) {
            const TSettingsFile file(Path());
            notices << file.LastWriteProblem();
            toldNow << file.LastWriteProblemTold();
        }
    }
    ASSERT_EQ(notices.size(), 2);
    ASSERT_EQ(told.size(), 1); // once, until a change is written
    EXPECT_EQ(toldNow, QList<bool>({true, false}));
    EXPECT_EQ(notices[0], told[0]);
    for (const QString& words :
         {Path(), QStringLiteral("bound of 256 KB"), QStringLiteral("keeps the settings it held"),
          QStringLiteral("Move the file away")})
        EXPECT_TRUE(told[0].contains(words)) << told[0].toStdString();
    // A change that fits is written, and the next refusal is told again.
    reg.WriteString(QStringLiteral("Small"), QStringLiteral("1"));
    EXPECT_THROW(reg.WriteString(QStringLiteral("Big"), control), ERegistryException);
    EXPECT_EQ(told.size(), 2);
}

} // namespace
