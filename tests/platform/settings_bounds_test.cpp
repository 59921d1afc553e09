// The settings file's bounds and damage: what the writer writes its reader
// reads whole, what is over a bound is left out and told, a damaged line costs
// only its own setting, and reading costs no more than the file's size.

#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_text.h"

#include "tests/support/bounded_child.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>


namespace {

const QString kKey = QStringLiteral("Software\\Pelmarex\\Vantero");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class SettingsBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(Folder());
        TRegistry::SetStorePath(StorePath());
    }
    void TearDown() override { TRegistry::SetStorePath(QString()); }
    QString Folder() const { return m_dir.filePath(QStringLiteral("Pelmarex")); }
    QString StorePath() const { return Folder() + QStringLiteral("/Vantero.conf"); }
    // The copies beside the settings file, "unreadable" or "as-found".
    QStringList Aside(const QString& why) const {
        return QDir(Folder()).entryList({QStringLiteral("Vantero.conf.") + why + u'*'},
                                        QDir::Files);
    }
    void StartWith(const QByteArray& file) {
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        writeBytes(StorePath(), file);
    }

    QTemporaryDir m_dir;
};

// A file within the bound that the program would write back larger (control
// bytes that become escapes, key characters that become "%U...", sections that
// gain a blank line): what does not fit is left out when it is read, and told,
// so the file written back at exit is one the next start reads with the
// program's own settings in it.
TEST_F(SettingsBoundsTest, FileReadWithinTheBoundIsWrittenBackWithinIt) {
    const QByteArray program = "[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\n";
    QByteArray controlValues = "[Junk]\n";
    for (int i = 0; i < 12; ++i)
        controlValues += "v" + QByteArray::number(i) + '=' + QByteArray(16000, '\x01') + '\n';
    QByteArray sections;
    for (int i = 0; i < 20595; ++i)
        sections += "[s" + QByteArray::number(i) + "]\nk=1\n";
    QByteArray wideKeys = "[Keys]\n";
    for (int i = 0; wideKeys.size() < 200 * 1024; ++i)
        wideKeys += "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87" + QByteArray::number(i) + "=1\n";
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"control bytes in values", controlValues + program},
        {"many small sections", program + sections},
        {"key characters written as escapes", wideKeys + program},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.file.size(), TSettingsFile::MostBytes);
        StartWith(c.file);
        const QString notice = TRegistry::CheckStore();
        EXPECT_TRUE(notice.contains(QStringLiteral("too large to keep"))) << notice.toStdString();
        {
            TRegistry reg; // exit: the windows save their places
            ASSERT_TRUE(reg.OpenKey(kKey, true));
            reg.WriteInteger(QStringLiteral("MainX0"), 3);
        }
        EXPECT_LE(QFileInfo(StorePath()).size(), TSettingsFile::MostBytes);
        EXPECT_EQ(TRegistry::CheckStore(), QString()); // the next start
        EXPECT_TRUE(Aside(QStringLiteral("unreadable")).isEmpty());
        TRegistry next;
        ASSERT_TRUE(next.OpenKey(kKey, false));
        EXPECT_EQ(next.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("Deutsch"));
        EXPECT_EQ(next.ReadInteger(QStringLiteral("MainX0")), 3);
    }
}

// A change that would take the settings over a bound (a value or a key longer
// than the reader keeps, or a file larger than it reads) is not written: the
// write fails with the registry's error, the file stays as it was, and every
// value written before reads back at the next start.
TEST_F(SettingsBoundsTest, ChangeOverABoundIsNotWrittenAndTheFileStaysWhole) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString(QStringLiteral("Lang_ID"), QStringLiteral("Deutsch"));
    const auto refused = [&](const QString& name, const QString& value) {
        const QByteArray before = bytesOf(StorePath());
        bool threw = false;
        try {
            reg.WriteString(name, value);
        } catch (const ERegistryException& e) {
            threw = e.Message.contains(name.left(20));
        }
        return threw && bytesOf(StorePath()) == before;
    };
    EXPECT_TRUE(refused(QStringLiteral("Long"),
                        QString(SettingsBounds::MostValueChars + 1, QLatin1Char('a'))));
    EXPECT_TRUE(
        refused(QString(SettingsBounds::MostKeyChars, QLatin1Char('k')), QStringLiteral("1")));
    // Values of 16,000 control characters, each written as four bytes: the
    // file fills up to its bound and the next one is refused.
    const QString control(16000, QChar(0x1F));
    int written = 0;
    for (; written < 40; ++written) {
        const QString name = QStringLiteral("Control%1").arg(written);
        try {
            reg.WriteString(name, control);
        } catch (const ERegistryException&) {
            break;
        }
    }
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 40);
    EXPECT_TRUE(refused(QStringLiteral("Control%1").arg(written), control));
    EXPECT_LE(QFileInfo(StorePath()).size(), TSettingsFile::MostBytes);
    EXPECT_EQ(TRegistry::CheckStore(), QString());
    TRegistry next;
    ASSERT_TRUE(next.OpenKey(kKey, false));
    EXPECT_EQ(next.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("Deutsch"));
    for (int i = 0; i < written; ++i)
        EXPECT_EQ(next.ReadString(QStringLiteral("Control%1").arg(i)), control) << i;
}

// Bytes that are not UTF-8 are never read as text: their line is left out
// (its setting takes its default, never a changed text), the person is told
// once with the line's number, the file as it was is kept aside, and the other
// lines keep their settings. A file of which nothing can be read is moved
// aside as before.
TEST_F(SettingsBoundsTest, BytesThatAreNotUtf8AreNeverReadAsText) {
    const QByteArray lang = "Pelmarex\\Vantero\\Lang_ID=Deutsch\n";
    const struct {
        const char* what;
        QByteArray file;
        QString line;  // the line told, empty when the file is moved aside
        bool langKept; // Lang_ID still reads "Deutsch"
    } cases[] = {
        {"Latin-1 folder",
         "[Software]\n" + lang + "Pelmarex\\Vantero\\LocalUpdate=/home/user/Caf\xE9 updates\n",
         QStringLiteral("line 3"), true},
        {"Latin-1 before the other lines",
         "[Software]\nPelmarex\\Vantero\\LocalUpdate=Caf\xE9\n" + lang, QStringLiteral("line 2"),
         true},
        {"overlong form of a slash",
         "[Software]\n" + lang +
             "Pelmarex\\Vantero\\LocalUpdate=/home\xC0\xAF"
             "x\n",
         QStringLiteral("line 3"), true},
        {"surrogate in UTF-8 form",
         "[Software]\n" + lang + "Pelmarex\\Vantero\\LocalUpdate=\xED\xA0\x80\n",
         QStringLiteral("line 3"), true},
        {"Latin-1 key", "[Software]\n" + lang + "Pelmarex\\Vantero\\Caf\xE9=1\n",
         QStringLiteral("line 3"), true},
        // The lines under a section line that cannot be read have no known section.
        {"Latin-1 section", "[Caf\xE9]\nLocalUpdate=x\n[Software]\n" + lang,
         QStringLiteral("lines 1 and 2"), true},
        {"nothing readable", "[Software]\nPelmarex\\Vantero\\LocalUpdate=Caf\xE9\n", QString(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.file);
        const QString notice = TRegistry::CheckStore();
        if (c.line.isEmpty()) {
            ASSERT_EQ(Aside(QStringLiteral("unreadable")).size(), 1);
            EXPECT_EQ(bytesOf(Folder() + u'/' + Aside(QStringLiteral("unreadable")).front()),
                      c.file);
        } else {
            ASSERT_EQ(Aside(QStringLiteral("as-found")).size(), 1);
            const QString aside = Aside(QStringLiteral("as-found")).front();
            EXPECT_EQ(bytesOf(Folder() + u'/' + aside), c.file);
            EXPECT_TRUE(notice.contains(c.line + QStringLiteral(" could not be read")) &&
                        notice.contains(aside))
                << notice.toStdString();
        }
        {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(kKey, true));
            EXPECT_EQ(reg.ReadString(QStringLiteral("LocalUpdate")), QString());
            EXPECT_EQ(reg.ReadString(QStringLiteral("Lang_ID")),
                      c.langKept ? QStringLiteral("Deutsch") : QString());
            reg.WriteInteger(QStringLiteral("MainX0"), 3);
        }
        const QByteArray written = bytesOf(StorePath());
        EXPECT_TRUE(QByteArrayView(written).isValidUtf8());
        EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << written.constData();
        EXPECT_EQ(TRegistry::CheckStore(), QString()); // told once
    }
}

// A value ends at its line: a quote left open or a backslash at the end of a
// line damages that line only. The lines after it keep their settings, and the
// damaged line is told.
TEST(SettingsText, AValueEndsAtItsLine) {
    const struct {
        const char* what;
        QByteArray file;
        SettingsValues values;
        QList<qsizetype> damaged;
    } cases[] = {
        {"stray quote", "[a]\nb=say \"hi\nc=3\nd=4\n", {{"a/c", "3"}, {"a/d", "4"}}, {2}},
        {"trailing backslash", "[a]\nfolder=D:\\\\data\\\nnext=1\n", {{"a/next", "1"}}, {2}},
        {"trailing backslash before CR LF",
         "[a]\r\nfolder=D:\\\r\nnext=1\r\n",
         {{"a/next", "1"}},
         {2}},
        {"quoted line break", "[a]\nb=\"x\ny\"\nc=3\n", {{"a/c", "3"}}, {2, 3}},
        {"quote in a key", "[a]\nb\"c=1\nd=2\n", {{"a/d", "2"}}, {2}},
        {"escape cut short", "[a]\nb=x\\x\nc=3\n", {{"a/c", "3"}}, {2}},
        {"stray quote after a comment", "[a]\n; say \"hi\nb=1\n", {{"a/b", "1"}}, {}},
        {"quoted semicolon", "[a]\nb=\"x;y\"\nc=3\n", {{"a/b", "x;y"}, {"a/c", "3"}}, {}},
        {"section line damaged",
         "[a]\nb=1\n[c\nd=2\n[e]\nf=3\n",
         {{"a/b", "1"}, {"e/f", "3"}},
         {3, 4}},
        {"key line starting with a bracket",
         "[a]\nb=1\n[x=2\nd=3\n",
         {{"a/b", "1"}, {"a/d", "3"}},
         {3}},
        {"escaped hex digits at the end",
         "[a]\nb=\\x41\nc=\\101\n",
         {{"a/b", "A"}, {"a/c", "A"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsText parsed = ParseSettingsText(c.file);
        EXPECT_EQ(parsed.Values, c.values);
        EXPECT_EQ(parsed.DamagedLines, c.damaged);
        EXPECT_EQ(parsed.DamagedCount, c.damaged.size());
    }
}

// One stray quote among a hundred settings costs one setting: the start tells
// its line, keeps the file as it was aside and reads every other setting.
TEST_F(SettingsBoundsTest, StrayQuoteCostsOneSettingAndIsTold) {
    QByteArray file = "[Software]\n";
    for (int i = 0; i < 108; ++i)
        file += "Pelmarex\\Vantero\\S" + QByteArray::number(i) +
                (i == 9 ? "=say \"hi\n" : "=" + QByteArray::number(i) + '\n');
    StartWith(file);
    const QString notice = TRegistry::CheckStore();
    EXPECT_TRUE(notice.contains(QStringLiteral("line 11 could not be read")))
        << notice.toStdString();
    EXPECT_EQ(Aside(QStringLiteral("as-found")).size(), 1);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.GetValueNames().size(), 107);
    for (int i = 0; i < 108; ++i)
        EXPECT_EQ(reg.ReadString(QStringLiteral("S%1").arg(i)),
                  i == 9 ? QString() : QString::number(i));
    EXPECT_EQ(TRegistry::CheckStore(), QString());
}

// Copies set aside within one second keep names of their own: a damaged file
// found three times in a row (three quick starts) leaves three copies, and
// each start tells where its copy is.
TEST_F(SettingsBoundsTest, CopiesSetAsideInOneSecondKeepNamesOfTheirOwn) {
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        writeBytes(StorePath(), "[General]\nb=say \"hi\nc=3\n");
        const QString notice = TRegistry::CheckStore();
        EXPECT_TRUE(notice.contains(QStringLiteral("is kept as"))) << notice.toStdString();
        EXPECT_EQ(Aside(QStringLiteral("as-found")).size(), start);
        writeBytes(StorePath(), "\xff\xfe\x00\x01");
        const QString unreadable = TRegistry::CheckStore();
        EXPECT_TRUE(unreadable.contains(QStringLiteral("It was kept as")))
            << unreadable.toStdString();
        EXPECT_EQ(Aside(QStringLiteral("unreadable")).size(), start);
    }
}

// Reading any file within the bound costs memory and time in proportion to its
// size: a key nested 60,000 or 120,000 groups deep, many deep keys within the
// key bound, many sections, many keys under one long section name. Each start
// (the look at the file, a key opened, a value read and one written) runs in a
// child with a memory and time limit.
TEST_F(SettingsBoundsTest, ReadingCostsNoMoreThanTheFileSize) {
    const auto deepKey = [](int levels) {
        return "[General]\n" + QByteArray("a\\").repeated(levels) + "x=1\n";
    };
    QByteArray deepKeys = "[General]\n";
    for (int i = 0; deepKeys.size() < 240 * 1024; ++i)
        deepKeys += QByteArray::number(i) + QByteArray("\\g").repeated(500) + "=1\n";
    QByteArray sections;
    for (int i = 0; sections.size() < 250 * 1024; ++i)
        sections += "[s" + QByteArray::number(i) + "]\nk=1\n";
    QByteArray longSection = '[' + QByteArray(1000, 's') + "]\n";
    for (int i = 0; longSection.size() < 250 * 1024; ++i)
        longSection += QByteArray::number(i) + "=\n";
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"key 60,000 groups deep", deepKey(60000)},
        {"key 120,000 groups deep", deepKey(120000)},
        {"deep keys within the bound", deepKeys},
        {"many sections", sections},
        {"many keys under a long section name", longSection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.file.size(), TSettingsFile::MostBytes);
        StartWith("[Software]\nPelmarex\\Vantero\\Lang_ID=Deutsch\n" + c.file);
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                TRegistry::CheckStore();
                TRegistry reg;
                if (!reg.OpenKey(kKey, true) ||
                    reg.ReadString(QStringLiteral("Lang_ID")) != QStringLiteral("Deutsch"))
                    return false;
                reg.WriteInteger(QStringLiteral("MainX0"), 3);
                TRegistry next;
                return next.OpenKey(kKey, false) && next.ReadInteger(QStringLiteral("MainX0")) == 3;
            },
            64, 5000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
}

// Random settings: any characters (controls, quotes, backslashes, lone
// surrogates, marks), keys of any depth and length, values of any length,
// many sections. The writer's bytes are never a file the reader refuses or
// damages, they read back as exactly the values given less those the writer
// left out, and it leaves out exactly what is over a bound.
class RandomSettings {
public:
    explicit RandomSettings(quint32 seed) : m_random(seed) {}

    SettingsValues Next() {
        SettingsValues values;
        const int shape = int(m_random.bounded(1000));
        if (shape < 4) { // many sections
            const int count = 500 + int(m_random.bounded(12000));
            for (int i = 0; i < count; ++i)
                values.insert(QStringLiteral("s%1/").arg(i) + Segment(12), Text(3));
            return values;
        }
        if (shape < 8) { // many keys under one long section name
            const QString section = Text(900).replace(u'/', u'x');
            const int count = 100 + int(m_random.bounded(300));
            for (int i = 0; i < count; ++i)
                values.insert(section + u'/' + Segment(12), Text(3));
            return values;
        }
        // A few sets of many values near the value bound, more than the file
        // holds; some of a few dozen values; most of a few.
        const bool large = shape < 18;
        const int count = large         ? 10 + int(m_random.bounded(10))
                          : shape < 100 ? int(m_random.bounded(40))
                                        : int(m_random.bounded(12));
        for (int i = 0; i < count; ++i) {
            const int lengthShape = int(m_random.bounded(100));
            const int valueLength =
                lengthShape < (large ? 60 : 1)
                    ? SettingsBounds::MostValueChars - 20 + int(m_random.bounded(40))
                : lengthShape < 4 ? int(m_random.bounded(3000))
                                  : int(m_random.bounded(24));
            values.insert(Key(), Text(valueLength));
        }
        return values;
    }

private:
    QString Key() {
        const int shape = int(m_random.bounded(100));
        if (shape < 5) { // the names the file gives its own meaning
            static const char* const names[] = {"General", "general", "GENERAL", "%General"};
            const QString first = QString::fromLatin1(names[m_random.bounded(4)]);
            return m_random.bounded(2) ? first : first + u'/' + Segment(6);
        }
        const int depth =
            shape < 8 ? 300 + int(m_random.bounded(300)) : 1 + int(m_random.bounded(4));
        QStringList segments;
        for (int i = 0; i < depth; ++i)
            segments << Segment(shape < 8 ? 2 : 12);
        return segments.join(u'/');
    }
    QString Segment(int most) {
        QString segment;
        const int length = 1 + int(m_random.bounded(most));
        while (segment.size() < length) {
            const char32_t c = Character();
            if (c != U'/')
                append(segment, c);
        }
        return segment;
    }
    QString Text(int length) {
        QString text;
        text.reserve(length + 1);
        while (text.size() < length)
            append(text, Character());
        return text;
    }
    static void append(QString& text, char32_t c) {
        if (c > 0xFFFF) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }
    // A character, or a lone surrogate.
    char32_t Character() {
        static const char16_t specials[] = u" \t\"\\,;=@%[]#'?\r\n\a\b\f\v";
        static const char16_t marks[] = {0xFEFF, 0xFFFD, 0xFFFF, 0x7F, 0x85, 0x2028, 0xA0};
        switch (m_random.bounded(10)) {
        case 0:
            return m_random.bounded(0x20);
        case 1:
            return specials[m_random.bounded(int(std::size(specials)) - 1)];
        case 2:
            return 0x80 + m_random.bounded(0x180);
        case 3: // any code unit, lone surrogates among them
            return m_random.bounded(0x10000);
        case 4:
            return 0x10000 + m_random.bounded(0x100000);
        case 5:
            return marks[m_random.bounded(int(std::size(marks)))];
        case 6:
            return u'0' + m_random.bounded(10);
        default:
            return u'a' + m_random.bounded(26);
        }
    }

    QRandomGenerator m_random;
};

TEST(SettingsText, RandomSettingsWriteWithinTheBoundsAndReadBackTheSame) {
    RandomSettings random(20261215);
    int leftOutSets = 0;
    int setsOverTheFileBound = 0;
    int setsOverTheKeysBound = 0;
    for (int set = 0; set < 10000; ++set) {
        const SettingsValues values = random.Next();
        const SettingsFileText written = SettingsFileBytes(values);
        // What is over a bound of its own is left out, and nothing else unless
        // the rest would not fit the file.
        QSet<QString> overItemBound;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().size() > SettingsBounds::MostKeyChars ||
                it.value().size() > SettingsBounds::MostValueChars)
                overItemBound << it.key();
        }
        for (const QString& key : overItemBound)
            ASSERT_TRUE(written.LeftOut.contains(key)) << set;
        SettingsValues kept = values;
        for (const QString& key : written.LeftOut)
            kept.remove(key);
        if (written.LeftOut.size() > overItemBound.size()) {
            // Left out as the rest would not fit: without the last value left
            // out (at most its line, its section's line and a blank line less)
            // the file was over the mark it is brought under, or the keys over
            // theirs.
            ++setsOverTheFileBound;
            qsizetype keptKeysChars = 0;
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                keptKeysChars += it.key().size();
            qsizetype mostFreed = 0;
            qsizetype longestKey = 0;
            for (const QString& key : written.LeftOut) {
                if (overItemBound.contains(key))
                    continue;
                const SettingsValues alone{{key, values.value(key)}};
                mostFreed = std::max(mostFreed, SettingsFileBytes(alone).Bytes.size() + 1);
                longestKey = std::max(longestKey, key.size());
            }
            const bool overBytes = written.Bytes.size() + mostFreed >
                                   SettingsBounds::MostBytes - SettingsBounds::RoomAfterLeavingOut;
            const bool overKeys =
                keptKeysChars + longestKey >
                SettingsBounds::MostKeysChars - SettingsBounds::RoomAfterLeavingOut;
            ASSERT_TRUE(overBytes || overKeys) << set;
            if (!overBytes)
                ++setsOverTheKeysBound;
        }
        if (!written.LeftOut.isEmpty())
            ++leftOutSets;

        ASSERT_LE(written.Bytes.size(), SettingsBounds::MostBytes) << set;
        ASSERT_TRUE(QByteArrayView(written.Bytes).isValidUtf8()) << set;
        ASSERT_FALSE(written.Bytes.contains('\0')) << set;
        const SettingsText read = ParseSettingsText(written.Bytes);
        ASSERT_EQ(read.DamagedCount, 0) << set;
        ASSERT_EQ(read.LeftOutCount, 0) << set;
        ASSERT_FALSE(UnreadableSettingsText(read)) << set;
        if (read.Values != kept) {
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                ASSERT_EQ(read.Values.value(it.key()), it.value())
                    << set << ' ' << it.key().toStdString();
            ASSERT_EQ(read.Values.keys(), kept.keys()) << set;
        }
        // Written again, the same bytes.
        ASSERT_EQ(SettingsFileBytes(read.Values).Bytes, written.Bytes) << set;
    }
    // The sets reached every bound.
    EXPECT_GT(leftOutSets, 100);
    EXPECT_GT(setsOverTheFileBound, 10);
    EXPECT_GT(setsOverTheKeysBound, 5);
}

// Damage to a file the program wrote costs only the damaged line: bytes
// changed, lines cut short, stray quotes and backslashes, a deep key added or
// the file cut off. Every other line keeps its setting, a stray quote or
// backslash is told by its line, and reading stays as quick as the file is
// short.
TEST_F(SettingsBoundsTest, DamageToOneLineCostsOnlyThatLine) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        const QString texts[] = {
            QStringLiteral("English"),
            QStringLiteral("C:\\Updates\\local\\"),
            QStringLiteral("say \"hi\", then; go=1"),
            QStringLiteral("  padded  "),
            QStringLiteral("@Size(1 2)"),
            QStringLiteral("Djoković N., Nadal R."),
            QStringLiteral("line\nbreak\ttab") + QChar(0x1),
            QStringLiteral("\U0001F600 ключ"),
            QString(),
            QStringLiteral("\\"),
        };
        for (int i = 0; i < 100; ++i) {
            reg.WriteString(QStringLiteral("S%1").arg(i), texts[i % std::size(texts)]);
            reg.WriteInteger(QStringLiteral("N%1").arg(i), i * 7919);
        }
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Pelmarex\\Presets\\Ünï"), true));
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("a=b"));
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Other"), true));
        reg.WriteBool(QStringLiteral("Flag"), true);
    }
    const QByteArray original = bytesOf(StorePath());
    const SettingsValues expected = ParseSettingsText(original).Values;
    ASSERT_EQ(expected.size(), 202);
    QList<QByteArray> lines = original.split('\n');
    lines.removeLast(); // after the last line break

    QRandomGenerator random(67);
    qint64 slowestNs = 0;
    for (int round = 0; round < 3000; ++round) {
        const int kind = int(random.bounded(6));
        const int at = int(random.bounded(lines.size()));
        QList<QByteArray> damaged = lines;
        QByteArray& line = damaged[at];
        bool told = false; // the damaged line must be told
        switch (kind) {
        case 0: // a byte changed
            if (!line.isEmpty())
                line[random.bounded(line.size())] = char(random.bounded(256));
            break;
        case 1: // cut short
            line.truncate(random.bounded(line.size() + 1));
            break;
        case 2: { // a stray quote
            const qsizetype equals = line.indexOf('=');
            const qsizetype where = random.bounded(line.size() + 1);
            const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1);
            told = equals >= 0 && where > equals && !value.contains('"') && !value.contains('\\') &&
                   !value.contains(';');
            line.insert(where, '"');
            break;
        }
        case 3: // a backslash at the end
            told = line.contains('=');
            line += '\\';
            break;
        case 4: // a deep key added after the line
            line += "\n" + QByteArray("d\\").repeated(60000) + "x=1";
            break;
        default: // the file cut off inside the line
            line.truncate(random.bounded(line.size() + 1));
            damaged.erase(damaged.begin() + at + 1, damaged.end());
            break;
        }
        const QByteArray file = damaged.join('\n') + (kind == 5 ? "" : "\n");
        QElapsedTimer timer;
        timer.start();
        const SettingsText read = ParseSettingsText(file);
        slowestNs = std::max(slowestNs, timer.nsecsElapsed());
        // The settings of the damaged line, and of every line under it when it
        // is a section line.
        QStringList lostWithTheLine;
        QByteArray section;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith('['))
                section = lines[i];
            const bool cutOff = kind == 5 && i > at;
            if (i != at && !cutOff && !(lines[at].startsWith('[') && section == lines[at]))
                continue;
            if (!lines[i].startsWith('[') && !lines[i].isEmpty()) {
                const SettingsText one = ParseSettingsText(section + '\n' + lines[i] + '\n');
                lostWithTheLine << one.Values.keys();
            }
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (lostWithTheLine.contains(it.key()))
                continue;
            ASSERT_EQ(read.Values.value(it.key(), QStringLiteral("(missing)")), it.value())
                << "round " << round << " kind " << kind << " line " << at << ": "
                << lines[at].constData() << " -> " << line.left(200).constData() << ' '
                << it.key().toStdString();
        }
        if (told) {
            ASSERT_TRUE(read.DamagedLines.contains(at + 1)) << round << ' ' << line.constData();
        }
        if (kind == 4) {
            ASSERT_GE(read.LeftOutCount, 1);
        }
    }
    // Each reading of a file of about 130 KB at most, in well under a second.
    EXPECT_LT(slowestNs, 500'000'000);
}

} // namespace
