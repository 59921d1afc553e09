#include "platform/settings/settings_text.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

namespace {

const QString kStringMark = QStringLiteral("@String(");

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One line of the file as the settings reader splits it.
struct IniLine {
    qsizetype Begin = 0;
    qsizetype End = 0;     // one past its last byte
    qsizetype Equals = -1; // the first unquoted "=", -1 when there is none
};

// Reads the line at or after `pos` and moves `pos` past it; false at the end
// of the text. A line ends at a line break, always, or at an unquoted ";"; a
// backslash keeps the byte after it in the line unless that is a line break;
// a ";" that opens a line comments out the rest of it.
bool nextLine(const QByteArray& text, qsizetype& pos, IniLine& line) {
    const qsizetype size = text.size();
    qsizetype begin = pos;
    for (;;) {
        while (begin < size && (isBlank(text[begin]) || isLineBreak(text[begin])))
            ++begin;
        if (begin >= size || text[begin] != ';')
            break;
        while (begin < size && !isLineBreak(text[begin]))
            ++begin;
    }
    qsizetype equals = -1;
    bool quoted = false;
    qsizetype i = begin;
    for (; i < size; ++i) {
        const char c = text[i];
        if (isLineBreak(c) || (c == ';' && !quoted))
            break;
        if (c == '=') {
            if (!quoted && equals < 0)
                equals = i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < size && !isLineBreak(text[i + 1])) {
            ++i;
        }
    }
    pos = i;
    line = {begin, i, equals};
    return i > begin;
}

// An item's text once unescaped: a doubled "@" at its start stands for one,
// and a text holding a NUL character is written inside "@String(...)".
QString itemText(const QString& item) {
    if (item.startsWith(QStringLiteral("@@")))
        return item.mid(1);
    if (item.startsWith(kStringMark) && item.endsWith(u')'))
        return item.sliced(kStringMark.size(), item.size() - kStringMark.size() - 1);
    return item;
}

// Unescapes one value, text[begin, end), as the file's writer escapes it and
// as the file has always been read: blanks before an item are skipped and
// blanks after it dropped unless quoted or escaped; quotes group; an unquoted
// "," ends an item; a C escape, "\x" with hex digits or "\" with octal digits
// gives one 16-bit code unit; any other escaped character is dropped. The
// result is always a text: items are joined by ", ". `damaged` is set when the
// value ends inside quotes or inside an escape that has not begun ("\" or "\x"
// last): the writer never ends a value so, and such a line is not read.
QString valueText(const QByteArray& text, qsizetype begin, qsizetype end, bool& damaged) {
    static constexpr std::pair<char, char16_t> kEscapes[] = {
        {'a', u'\a'}, {'b', u'\b'}, {'f', u'\f'}, {'n', u'\n'},  {'r', u'\r'},  {'t', u'\t'},
        {'v', u'\v'}, {'"', u'"'},  {'?', u'?'},  {'\'', u'\''}, {'\\', u'\\'},
    };
    QStringList items;
    bool isList = false;
    QString item;
    bool quoted = false;     // inside quotes
    bool itemQuoted = false; // the item holds a quoted part: its blanks are its own
    qsizetype kept = 0;      // the item's characters before this are never dropped
    bool atEnd = false;      // the text ended inside an escape: nothing is dropped
    qsizetype i = begin;
    const auto skipBlanks = [&] {
        while (i < end && isBlank(text[i]))
            ++i;
        kept = item.size();
    };
    const auto dropTrailingBlanks = [&] {
        if (itemQuoted)
            return;
        qsizetype n = item.size();
        while (n > kept && (item[n - 1] == u' ' || item[n - 1] == u'\t'))
            --n;
        item.truncate(n);
    };
    // Adds the code unit of a hex or octal escape whose digits start at i.
    const auto addNumber = [&](int base) {
        uint value = 0;
        for (; i < end; ++i) {
            const int digit =
                base == 16 ? hexDigitValue(text[i]) : (isOctalDigit(text[i]) ? text[i] - '0' : -1);
            if (digit < 0)
                break;
            value = (value * uint(base) + uint(digit)) & 0xFFFF;
        }
        item += QChar(char16_t(value));
        atEnd = i >= end;
        kept = item.size();
    };
    skipBlanks();
    while (i < end && !atEnd) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= end) {
                atEnd = true;
                damaged = true;
                break;
            }
            const char e = text[i++];
            const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                             [e](const auto& p) { return p.first == e; });
            if (escape != std::end(kEscapes)) {
                item += QChar(escape->second);
                kept = item.size();
            } else if (e == 'x') {
                if (i >= end)
                    atEnd = damaged = true;
                else if (hexDigitValue(text[i]) >= 0)
                    addNumber(16);
                kept = item.size();
            } else if (isOctalDigit(e)) {
                --i;
                addNumber(8);
            } else {
                kept = item.size(); // the escaped character is dropped
            }
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
        } else if (c == ',' && !quoted) {
            dropTrailingBlanks();
            isList = true;
            items.append(item);
            item.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < end && text[j] != '\\' && text[j] != '"' && text[j] != ',')
                ++j;
            // A byte order mark here is a character of the text, kept as such.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
            item += utf8.decode(QByteArrayView(text.constData() + i, j - i));
            i = j;
        }
    }
    if (quoted)
        damaged = true;
    if (!atEnd)
        dropTrailingBlanks();
    if (!isList)
        return itemText(item);
    items.append(item);
    for (QString& each : items)
        each = itemText(each);
    return items.join(QStringLiteral(", "));
}

// A key's text in the file: "\" separates groups, "%XX" and "%UXXXX" give a
// character by its hex code; a "%" that starts neither stands for itself.
QString keyText(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    if (!bytes.contains('%'))
        return text.replace(u'\\', u'/'); // most keys: nothing but separators to turn
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == text.size() - 1) {
            key += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code =
            first + digits <= text.size() ? text.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

QByteArray escapedKey(const QString& key) {
    QByteArray out;
    out.reserve(key.size() * 3 / 2);
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/')
            out += '\\';
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                 c == u'_' || c == u'-' || c == u'.')
            out += char(c);
        else if (c <= 0xFF)
            out += '%' + QByteArray::number(uint(c), 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

void appendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isHexDigitChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QByteArray escapedValue(const QString& value) {
    const QString text = value.contains(QChar(0)) ? kStringMark + value + u')'
                         : value.startsWith(u'@') ? u'@' + value
                                                  : value;
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false; // a hex digit after "\x.." would join its number
    const auto number = [&](char16_t c) {
        out += "\\x" + QByteArray::number(uint(c), 16);
        escapeNextIfDigit = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigitChar(c)) {
            number(c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                number(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                       text[i + 1].isLowSurrogate()) {
                appendUtf8(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
                ++i;
            } else if (QChar::isSurrogate(c)) {
                number(c); // a lone surrogate has no UTF-8 form of its own
            } else {
                appendUtf8(out, c);
            }
        }
    }
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

QByteArray sectionLine(const QString& section) {
    const QByteArray name = escapedKey(section);
    if (name.isEmpty())
        return "[General]";
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%" + name + ']';
    return '[' + name + ']';
}

// A key's first group, the section it is written under; "" for none.
QString sectionOf(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.left(slash);
}

QString joinedKey(const QString& group, const QString& name) {
    if (group.isEmpty())
        return name;
    return name.isEmpty() ? group : group + u'/' + name;
}

// A value's line in the file, under its key's section.
QByteArray valueLine(const QString& key, const QString& value) {
    const qsizetype slash = key.indexOf(u'/');
    return escapedKey(slash < 0 ? key : key.mid(slash + 1)) + '=' + escapedValue(value) + '\n';
}

// What a file that was read took for each value's line and each section's
// lines ("[...]"), in bytes; empty for values that come from memory.
struct ReadSizes {
    QHash<QString, qsizetype> Lines;
    QHash<QString, qsizetype> Sections;
};

// The file's text as the writer lays it out: each value's line, each
// section's line and the values it holds.
struct Layout {
    struct Line {
        QString Key;
        QString Section;
        QByteArray Text;
        qsizetype ReadBytes = 0;
        bool Kept = true;
    };
    struct Section {
        QByteArray Header;
        std::vector<qsizetype> Members; // lines, in the order of their keys
        qsizetype Kept = 0;
    };
    std::vector<Line> Lines; // in the order of their keys
    QMap<QString, Section> Sections;
};

// Whether the writer's layout of `values` surely stays within the bounds, told
// from their lengths alone: a character is written in at most six bytes ("%U"
// or "\x" and four hex digits), and a value's line and its section's line add
// at most sixteen marks each ("[%", "@String(", quotes, '=', the line breaks).
// A file read well within them is not laid out again.
bool surelyWithinBounds(const SettingsValues& values) {
    using namespace SettingsBounds;
    constexpr qsizetype mostBytesPerChar = 6;
    constexpr qsizetype mostMarksPerLine = 16;
    qsizetype bytes = 0;
    qsizetype keysChars = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype keyChars = it.key().size();
        if (keyChars > MostKeyChars || it.value().size() > MostValueChars)
            return false;
        keysChars += keyChars;
        // The section is a part of the key: its line is counted for every key.
        bytes += mostBytesPerChar * (2 * keyChars + it.value().size()) + 2 * mostMarksPerLine;
    }
    return bytes <= MostBytes && keysChars <= MostKeysChars;
}

// True for a key its reader reads back as itself: not empty, no empty group
// or name ("a//b", "a/" and "/" would read as "a/b", "a" and nothing).
bool isReadableKey(const QString& key) {
    return !key.isEmpty() && NormalizedSettingsKey(key) == key;
}

// Leaves out of `values` what is over a bound and lays out what is kept. A
// value whose key the reader would not read back as itself, or whose key or
// text is longer than its bound, is left out; then, while
// the whole would be larger than the file's bound (or its keys longer in all
// than theirs), the values whose lines grow most for their size when written
// in the writer's form leave first (a section's own line shared among its
// values), the longest first among equals, until there is room below the
// bounds for the program's own changes: a file the program wrote keeps every
// value, and what another hand wrote in a tighter form goes before the
// program's own. The keys left out are added to `leftOut`.
Layout fitToBounds(SettingsValues& values, const ReadSizes& reads, QStringList& leftOut) {
    using namespace SettingsBounds;
    for (auto it = values.begin(); it != values.end();) {
        if (it.key().size() > MostKeyChars || it.value().size() > MostValueChars ||
            !isReadableKey(it.key())) {
            leftOut << it.key();
            it = values.erase(it);
        } else {
            ++it;
        }
    }
    Layout layout;
    layout.Lines.reserve(size_t(values.size()));
    qsizetype lineBytes = 0;
    qsizetype headerBytes = 0;
    qsizetype keysChars = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        Layout::Line line{it.key(), sectionOf(it.key()), valueLine(it.key(), it.value()),
                          reads.Lines.value(it.key())};
        Layout::Section& section = layout.Sections[line.Section];
        if (section.Kept++ == 0) {
            section.Header = sectionLine(line.Section) + '\n';
            headerBytes += section.Header.size();
        }
        section.Members.push_back(qsizetype(layout.Lines.size()));
        lineBytes += line.Text.size();
        keysChars += line.Key.size();
        layout.Lines.push_back(std::move(line));
    }
    qsizetype sections = layout.Sections.size();
    // Sections after the first are parted by a blank line.
    const auto fits = [&](qsizetype room) {
        return lineBytes + headerBytes + std::max<qsizetype>(sections - 1, 0) <= MostBytes - room &&
               keysChars <= MostKeysChars - room;
    };
    if (fits(0))
        return layout;
    std::vector<double> growth(layout.Lines.size());
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const Layout::Line& line = layout.Lines[i];
        const Layout::Section& section = layout.Sections[line.Section];
        const double members = double(section.Members.size());
        const double written =
            double(line.Text.size()) + double(section.Header.size() + 1) / members;
        const double read =
            double(line.ReadBytes) + double(reads.Sections.value(line.Section)) / members;
        growth[i] = (written - read) / written;
    }
    std::vector<size_t> order(layout.Lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (growth[a] != growth[b])
            return growth[a] > growth[b];
        if (layout.Lines[a].Text.size() != layout.Lines[b].Text.size())
            return layout.Lines[a].Text.size() > layout.Lines[b].Text.size();
        return a > b;
    });
    for (const size_t i : order) {
        if (fits(RoomAfterLeavingOut))
            break;
        Layout::Line& line = layout.Lines[i];
        line.Kept = false;
        lineBytes -= line.Text.size();
        keysChars -= line.Key.size();
        Layout::Section& section = layout.Sections[line.Section];
        if (--section.Kept == 0) {
            headerBytes -= section.Header.size();
            --sections;
        }
        values.remove(line.Key);
        leftOut << line.Key;
    }
    return layout;
}

// Keeps the count of what a reading found, with the first few named.
constexpr qsizetype kNamed = 10;
constexpr qsizetype kNamedKeyChars = 100;

void noteDamagedLine(SettingsText& result, qsizetype number) {
    if (result.DamagedCount++ < kNamed)
        result.DamagedLines << number;
}

void noteLeftOut(SettingsText& result, const QString& group, const QString& name) {
    if (result.LeftOutCount++ >= kNamed)
        return;
    QString key = joinedKey(group.left(kNamedKeyChars), name.left(kNamedKeyChars));
    if (key.size() > kNamedKeyChars)
        key = key.left(kNamedKeyChars) + QChar(0x2026);
    result.LeftOut << key;
}

// The name of a section line's section, "[...]" without its brackets.
QString sectionName(QByteArrayView name) {
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1));
    return NormalizedSettingsKey(keyText(name));
}

// The line breaks in text[from, to): "\n", "\r\n" and a "\r" alone each end a line.
qsizetype lineBreaks(const QByteArray& text, qsizetype from, qsizetype to) {
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++count;
    return count;
}

} // namespace

QString NormalizedSettingsKey(const QString& key) {
    if (!key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(u"//"))
        return key; // no empty parts: the key as it is
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

SettingsText ParseSettingsText(const QByteArray& bytes) {
    using namespace SettingsBounds;
    SettingsText result;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    ReadSizes read;
    QString section;         // the group of the keys under the section line read last
    bool sectionRead = true; // false under a section line that could not be read
    qsizetype keysChars = 0;
    qsizetype lineNumber = 1;
    qsizetype counted = 0; // the line breaks before this are counted in lineNumber
    qsizetype pos = 0;
    IniLine line;
    while (nextLine(text, pos, line)) {
        lineNumber += lineBreaks(text, counted, line.Begin);
        counted = line.Begin;
        const QByteArrayView lineText(text.constData() + line.Begin, line.End - line.Begin);
        const bool decodable = lineText.isValidUtf8() && !lineText.contains('\0');
        if (lineText.startsWith('[') && line.Equals < 0) {
            const qsizetype close = lineText.indexOf(']');
            sectionRead = decodable && close >= 0;
            if (!sectionRead) {
                noteDamagedLine(result, lineNumber);
                continue;
            }
            section = sectionName(lineText.first(close).sliced(1).trimmed());
            read.Sections[sectionOf(section)] += lineText.size() + 1;
            continue;
        }
        // The writer never starts a key with "[": such a line is a section
        // line damaged, and the section stays the one before it.
        if (!decodable || line.Equals < 0 || !sectionRead || lineText.startsWith('[')) {
            noteDamagedLine(result, lineNumber);
            continue;
        }
        const QString name = NormalizedSettingsKey(keyText(
            QByteArrayView(text.constData() + line.Begin, line.Equals - line.Begin).trimmed()));
        const qsizetype keyChars =
            section.size() + name.size() + (section.isEmpty() || name.isEmpty() ? 0 : 1);
        bool damaged = false;
        const QString value = valueText(text, line.Equals + 1, line.End, damaged);
        if (keyChars == 0 || damaged) {
            noteDamagedLine(result, lineNumber);
            continue;
        }
        if (keyChars > MostKeyChars || value.size() > MostValueChars) {
            noteLeftOut(result, section, name);
            continue;
        }
        const QString key = joinedKey(section, name);
        const bool known = result.Values.contains(key);
        if (!known && keysChars + keyChars > MostKeysChars) {
            noteLeftOut(result, section, name);
            continue;
        }
        if (!known)
            keysChars += keyChars;
        result.Values.insert(key, value);
        read.Lines[key] = lineText.size() + 1;
    }
    QStringList leftOut;
    if (!surelyWithinBounds(result.Values))
        fitToBounds(result.Values, read, leftOut);
    for (const QString& key : std::as_const(leftOut))
        noteLeftOut(result, QString(), key);
    return result;
}

bool UnreadableSettingsText(const SettingsText& parsed) {
    return parsed.Values.isEmpty() && parsed.DamagedCount > 0;
}

SettingsFileText SettingsFileBytes(const SettingsValues& values) {
    SettingsFileText result;
    SettingsValues kept = values;
    const Layout layout = fitToBounds(kept, ReadSizes(), result.LeftOut);
    for (const Layout::Section& section : layout.Sections) {
        if (section.Kept == 0)
            continue;
        if (!result.Bytes.isEmpty())
            result.Bytes += '\n';
        result.Bytes += section.Header;
        for (const qsizetype i : section.Members) {
            const Layout::Line& line = layout.Lines[size_t(i)];
            if (line.Kept)
                result.Bytes += line.Text;
        }
    }
    return result;
}
