/*
 * Holds an ini file as one text with "\n" line ends and answers lookups from sections and entries
 * parsed out of it, each entry remembering its line number. The constructor reads and parses once;
 * reads then go through findSection and findEntry and never touch the disk. An edit copies the
 * text into a list of lines, changes that list by the remembered numbers and hands it to
 * writeLines, which saves the whole file and parses again. Pointers to sections and entries, and
 * their line numbers, therefore hold only until the next write.
 */
#include "platform/settings/ini_file.h"

#include "platform/format/number_format.h"
#include "platform/settings/bounded_file.h"
#include "platform/settings/file_for_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Only the outermost matching pair goes: "'x'" in double quotes keeps its single quotes, and a
// lone quote character is returned as it is.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A line break inside a written text would start a new line of the file.
QString oneLine(const QString& text) {
    QString out = text;
    out.replace(u'\r', u' ').replace(u'\n', u' ');
    return out;
}

// The closing bracket may stand anywhere, so "[A] note" is a header too.
bool isSectionHeader(QStringView trimmed) {
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

// The name runs to the last bracket: "[a]b]" gives "a]b".
QString sectionName(QStringView trimmed) {
    return trimmed.mid(1, trimmed.lastIndexOf(u']') - 1).trimmed().toString();
}

// Calls `f(lineNumber, trimmedLine)` for every line of `text` ("\n"-separated).
template <typename F> void forEachLine(QStringView text, F f) {
    int number = 0;
    for (qsizetype start = 0; start < text.size(); ++number) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        f(number, text.mid(start, end - start).trimmed());
        start = end + 1;
    }
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) {
    BoundedFile file = ReadBoundedFile(fileName, MostBytes);
    m_problem = BoundedReadProblem(file, MostBytes);
    // Bytes that are not UTF-8 are not read as text: they would read as
    // replacement characters, and a write would put those over the file.
    if (file.Outcome == BoundedRead::Read && !file.Bytes.isValidUtf8()) {
        m_problem = QStringLiteral("is not UTF-8 text");
    } else if (file.Outcome == BoundedRead::Read) {
        QByteArray& data = file.Bytes;
        // The mark is taken off before parsing, as a first line beginning with it would not be
        // seen as a header; save() puts it back.
        m_bom = data.startsWith("\xEF\xBB\xBF");
        if (m_bom)
            data.remove(0, 3);
        m_crlf = data.contains("\r\n");
        m_text = QString::fromUtf8(data);
        if (m_crlf)
            m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Ends a last line that had no line break, so that the text has the same form writeLines
        // gives it.
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            m_text += u'\n';
    }
    parse();
}

// The file's lines; the final line break ends a line, it starts none.
QStringList TIniFile::lines() const {
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which is dropped; an empty text gives
    // an empty list.
    QStringList result = m_text.split(u'\n');
    if (!result.isEmpty() && result.back().isEmpty())
        result.removeLast();
    return result;
}

void TIniFile::writeLines(const QStringList& lines) {
    // Every write goes through here. Writing over a file that could not be read would
    // lose what it holds.
    if (!m_problem.isEmpty())
        throw EIniFileException(
            QStringLiteral("Unable to write to %1: it %2").arg(m_fileName, m_problem));
    const QString before = m_text;
    m_text.clear();
    for (const QString& line : lines)
        m_text += line + u'\n';
    // What could not be written is not held either: the object keeps reading
    // what the file holds.
    try {
        save();
    } catch (const EIniFileException&) {
        m_text = before;
        throw;
    }
    // Inserted or removed lines shift the numbers of those after them, so the entries are made
    // anew. After a failed save this is not reached, and the old entries still fit the restored
    // text.
    parse();
}

// Lines that are neither header nor key, and keys before the first header, get no entry but stay
// in the text, so a write keeps them.
void TIniFile::parse() {
    m_sections.clear();
    m_sectionIndex.clear();
    Section* current = nullptr;
    forEachLine(m_text, [&](int i, QStringView t) {
        if (t.isEmpty() || t.startsWith(u';'))
            return;
        if (isSectionHeader(t)) {
            const QString name = sectionName(t);
            const QString lower = name.toLower();
            const auto found = m_sectionIndex.constFind(lower);
            if (found != m_sectionIndex.constEnd()) {
                current = &m_sections[*found]; // a repeated header adds to the first one
            } else {
                // The size before the append is the new section's position. The append may move
                // the list's elements, so `current` is set again right after it.
                m_sectionIndex.insert(lower, int(m_sections.size()));
                m_sections.append(Section{name, i, i, {}, {}, false});
                current = &m_sections.back();
            }
            return;
        }
        // The first "=" divides the line: "a=b=c" is key "a" with value "b=c". A line starting
        // with "=" has no key and is passed over.
        const qsizetype eq = t.indexOf(u'=');
        if (!current || eq <= 0)
            return;
        current->entries.append(Entry{t.left(eq).trimmed().toString(),
                                      unquoted(t.mid(eq + 1).trimmed().toString()), i});
        // Under a repeated header this moves on to the later block, so a new key is added after
        // the last key there.
        current->lastLine = i;
    });
}

void TIniFile::save() {
    // WriteWholeFile needs the folder to exist.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QByteArray data = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // Replaces in a copy, as m_text must keep its "\n" line ends.
    if (m_crlf)
        data += QString(m_text).replace(u'\n', QStringLiteral("\r\n")).toUtf8();
    else
        data += m_text.toUtf8();
    const QString problem = WriteWholeFile(m_fileName, data, WritePlace::OwnFile);
    if (!problem.isEmpty())
        throw EIniFileException(
            QStringLiteral("Unable to write to %1: it %2").arg(m_fileName, problem));
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const {
    const auto found = m_sectionIndex.constFind(name.trimmed().toLower());
    return found == m_sectionIndex.constEnd() ? nullptr : &m_sections[*found];
}

const TIniFile::Entry* TIniFile::findEntry(const QString& section, const QString& ident) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    if (!s->indexed) {
        s->index.reserve(s->entries.size());
        // A later insert overwrites an earlier one, so going backwards leaves the first of several
        // equal keys in the index.
        for (qsizetype i = s->entries.size() - 1; i >= 0; --i) // the first one wins
            s->index.insert(s->entries[i].key.toLower(), int(i));
        s->indexed = true;
    }
    const auto found = s->index.constFind(ident.trimmed().toLower());
    return found == s->index.constEnd() ? nullptr : &s->entries[*found];
}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
    const Entry* e = findEntry(section, ident);
    return e ? e->value : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    const QString text = ReadString(section, ident, QString());
    // Read as unsigned so that all 32 bits can be given: "0xFFFFFFFF" becomes -1, while a ninth
    // significant digit overflows and gives the default.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        bool ok = false;
        const uint value = text.mid(2).toUInt(&ok, 16);
        return ok ? int(value) : defaultValue;
    }
    return StrToIntDef(text, defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    const QString sectionKey = oneLine(section).trimmed();
    const QString key = oneLine(ident).trimmed();
    const QString text = oneLine(value);
    QStringList lines = this->lines();
    if (const Entry* e = findEntry(sectionKey, key)) {
        // Keeps the key's spelling from the file; of repeated keys the first is changed, the one
        // ReadString returns.
        lines[e->line] = e->key + u'=' + text;
    } else if (const Section* s = findSection(sectionKey)) {
        // Goes right below the last key, or below the header when there is none, so blank lines
        // and comments before the next header stay after it.
        lines.insert(s->lastLine + 1, key + u'=' + text);
    } else {
        // Sets a new section off with one blank line, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + sectionKey + u']');
        lines.append(key + u'=' + text);
    }
    writeLines(lines);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
    return findEntry(section, ident) != nullptr;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const Section* s = findSection(section);
    if (!s)
        return keys;
    // Repeated keys are listed once, in the spelling of the first.
    QSet<QString> seen;
    for (const Entry& e : s->entries)
        if (!seen.contains(e.key.toLower())) {
            seen.insert(e.key.toLower());
            keys.append(e.key);
        }
    return keys;
}

QList<std::pair<QString, QString>> TIniFile::ReadSectionPairs(const QString& section) const {
    QList<std::pair<QString, QString>> pairs;
    if (const Section* s = findSection(section)) {
        pairs.reserve(s->entries.size());
        for (const Entry& e : s->entries)
            pairs.append({e.key, e.value});
    }
    return pairs;
}

void TIniFile::EraseSection(const QString& section) {
    const QString wanted = section.trimmed().toLower();
    if (!m_sectionIndex.contains(wanted))
        return;
    // Drop every header of that section and the lines up to the next header.
    QStringList kept;
    // Starts false, so lines before the first header are kept. Comments inside the erased section
    // go with it; those above its header count to the section before and stay.
    bool erasing = false;
    const QStringList lines = this->lines();
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (isSectionHeader(t))
            erasing = sectionName(t).toLower() == wanted;
        if (!erasing)
            kept.append(line);
    }
    writeLines(kept);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
    const Section* s = findSection(section);
    if (!s || !findEntry(section, ident))
        return;
    // Every repeat of the key is removed, or the next one would take the first one's place and the
    // key would still exist.
    const QString wanted = ident.trimmed().toLower();
    QList<int> lines;
    for (const Entry& e : s->entries)
        if (e.key.toLower() == wanted)
            lines.append(e.line);
    QStringList fileLines = this->lines();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        fileLines.removeAt(*it);
    writeLines(fileLines);
}
