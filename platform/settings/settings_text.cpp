#include "platform/settings/settings_text.h"

#include <QStringDecoder>

namespace {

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

// The first two characters of each item of a value, as the reader unescapes
// them; says whether an item starts with "@" followed by anything but "@".
class ItemStart {
public:
    // Takes the item's next character; a code unit of 16 bits, as the reader
    // keeps escaped values (anything whose low 16 bits make "@" counts as one).
    void Add(uint code) {
        const bool at = (code & 0xFFFF) == '@';
        if (m_count == 0)
            m_firstAt = at;
        else if (m_count == 1 && m_firstAt && !at)
            m_typed = true;
        if (m_count < 2)
            ++m_count;
    }
    void NextItem() { m_count = 0; }
    bool Typed() const { return m_typed; }

private:
    int m_count = 0;
    bool m_firstAt = false;
    bool m_typed = false;
};

// Unescapes the value text[begin, end) item by item as far as ItemStart needs.
bool typedValue(const QByteArray& text, qsizetype begin, qsizetype end) {
    ItemStart item;
    bool quoted = false;
    qsizetype i = begin;
    const auto skipBlanks = [&] {
        while (i < end && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < end && !item.Typed()) {
        const char c = text[i];
        if (c == '"') {
            ++i;
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
        } else if (c == ',' && !quoted) {
            ++i;
            item.NextItem();
            skipBlanks();
        } else if (c != '\\') {
            item.Add(uchar(c));
            ++i;
        } else if (++i < end) {
            const char e = text[i++];
            if (e == 'x') {
                if (i < end && hexDigitValue(text[i]) >= 0) {
                    uint value = 0;
                    for (; i < end && hexDigitValue(text[i]) >= 0; ++i)
                        value = ((value << 4) | uint(hexDigitValue(text[i]))) & 0xFFFF;
                    item.Add(value);
                }
            } else if (isOctalDigit(e)) {
                uint value = uint(e - '0');
                for (; i < end && isOctalDigit(text[i]); ++i)
                    value = ((value << 3) | uint(text[i] - '0')) & 0xFFFF;
                item.Add(value);
            } else if (isLineBreak(e)) {
                // A line continued on the next: nothing of its own.
                if (i < end && isLineBreak(text[i]) && text[i] != e)
                    ++i;
            } else if (QByteArrayView("abfnrtv\"?'\\").contains(e)) {
                item.Add(uchar(e)); // a character of its own, never "@"
            }
            // Any other escaped character is dropped by the reader.
        }
    }
    return item.Typed();
}

} // namespace

bool HoldsTypedSettingsValue(const QByteArray& text) {
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    IniLine line;
    while (nextLine(text, pos, line)) {
        if (text[line.Begin] == '[' || line.Equals < 0)
            continue;
        if (typedValue(text, line.Equals + 1, line.End))
            return true;
    }
    return false;
}

bool UnreadableSettingsText(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    return utf8.hasError() || HoldsTypedSettingsValue(bytes);
}
