#include "platform/settings/settings_text.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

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
// of the text. A line ends at an unquoted line break or ";"; a backslash keeps
// the byte after it (and a CR LF or LF CR pair after it) in the line; a ";"
// that opens a line comments out the rest of its physical line, and the line
// goes on after it.
bool nextLine(const QByteArray& text, qsizetype& pos, IniLine& line) {
    const qsizetype size = text.size();
    qsizetype begin = pos;
    while (begin < size && (isBlank(text[begin]) || isLineBreak(text[begin])))
        ++begin;
    qsizetype equals = -1;
    bool quoted = false;
    qsizetype i = begin;
    while (i < size) {
        const char c = text[i];
        if (isLineBreak(c)) {
            if (i == begin) {
                ++begin;
                ++i;
                continue;
            }
            if (!quoted)
                break;
        } else if (c == '=') {
            if (!quoted && equals < 0)
                equals = i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\') {
            if (i + 1 < size) {
                ++i;
                if (i + 1 < size && isLineBreak(text[i]) && isLineBreak(text[i + 1]) &&
                    text[i] != text[i + 1])
                    ++i;
            }
        } else if (c == ';') {
            if (i == begin) {
                while (i < size && !isLineBreak(text[i]))
                    ++i;
                begin = i;
                continue;
            }
            if (!quoted)
                break;
        }
        ++i;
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
// gives one 16-bit code unit; a backslash before a line break joins the lines;
// any other escaped character is dropped. The result is always a text: items
// are joined by ", ".
QString valueText(const QByteArray& text, qsizetype begin, qsizetype end) {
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
                    atEnd = true;
                else if (hexDigitValue(text[i]) >= 0)
                    addNumber(16);
                kept = item.size();
            } else if (isOctalDigit(e)) {
                --i;
                addNumber(8);
            } else {
                // A line continued on the next, or a character dropped.
                if (isLineBreak(e) && i < end && isLineBreak(text[i]) && text[i] != e)
                    ++i;
                kept = item.size();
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
    const QString text = QString::fromUtf8(bytes);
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

// The key's groups and name joined by "/", without empty parts.
QString normalizedKey(const QString& key) {
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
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
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(c)).toUtf8();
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
        return "[%General]";
    return '[' + name + ']';
}

} // namespace

SettingsText ParseSettingsText(const QByteArray& bytes) {
    SettingsText result;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QString section; // "" or the section's group followed by "/"
    qsizetype pos = 0;
    IniLine line;
    while (nextLine(text, pos, line)) {
        const QByteArrayView lineText(text.constData() + line.Begin, line.End - line.Begin);
        if (lineText.startsWith('[')) {
            qsizetype close = lineText.indexOf(']');
            if (close < 0) {
                result.WellFormed = false;
                close = lineText.size();
            }
            const QByteArrayView name = lineText.first(close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = keyText(name) + u'/';
            continue;
        }
        if (line.Equals < 0) {
            if (!lineText.startsWith(';'))
                result.WellFormed = false;
            continue;
        }
        const QByteArrayView keyBytes =
            QByteArrayView(text.constData() + line.Begin, line.Equals - line.Begin).trimmed();
        const QString key = normalizedKey(section + keyText(keyBytes));
        if (!key.isEmpty())
            result.Values.insert(key, valueText(text, line.Equals + 1, line.End));
    }
    return result;
}

QByteArray SettingsFileBytes(const SettingsValues& values) {
    // Each key's first group is its section; keys of no group are "[General]".
    QMap<QString, QList<std::pair<QString, QString>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            sections[QString()].append({it.key(), it.value()});
        else
            sections[it.key().left(slash)].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        out += sectionLine(it.key()) + '\n';
        for (const auto& [key, value] : it.value())
            out += escapedKey(key) + '=' + escapedValue(value) + '\n';
    }
    return out;
}

bool IsSettingsText(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    return !utf8.hasError();
}

bool UnreadableSettingsText(const QByteArray& bytes) {
    return !IsSettingsText(bytes) || !ParseSettingsText(bytes).WellFormed;
}
