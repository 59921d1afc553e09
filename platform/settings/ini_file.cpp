#include "platform/settings/ini_file.h"

#include "platform/format/number_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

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

bool isSectionHeader(const QString& trimmed) {
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString sectionName(const QString& trimmed) {
    return trimmed.mid(1, trimmed.lastIndexOf(u']') - 1).trimmed();
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) {
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        m_bom = data.startsWith("\xEF\xBB\xBF");
        if (m_bom)
            data.remove(0, 3);
        m_crlf = data.contains("\r\n");
        QString text = QString::fromUtf8(data);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_lines = text.split(u'\n');
        if (!m_lines.isEmpty() && m_lines.back().isEmpty())
            m_lines.removeLast(); // the final line break ends a line, it starts none
    }
    parse();
}

void TIniFile::parse() {
    m_sections.clear();
    m_sectionIndex.clear();
    Section* current = nullptr;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        if (isSectionHeader(t)) {
            const QString name = sectionName(t);
            const auto found = m_sectionIndex.constFind(name.toLower());
            if (found != m_sectionIndex.constEnd()) {
                current = &m_sections[*found]; // a repeated header adds to the first one
            } else {
                m_sectionIndex.insert(name.toLower(), int(m_sections.size()));
                m_sections.append(Section{name, i, i, {}, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (!current || eq <= 0)
            continue;
        const QString key = t.left(eq).trimmed();
        current->entries.append(Entry{key, unquoted(t.mid(eq + 1).trimmed()), i});
        current->lastLine = i;
        if (!current->index.contains(key.toLower()))
            current->index.insert(key.toLower(), int(current->entries.size()) - 1);
    }
}

void TIniFile::save() {
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QByteArray data = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString& line : std::as_const(m_lines))
        data += (line + eol).toUtf8();
    file.write(data);
    if (!file.commit())
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const {
    const auto found = m_sectionIndex.constFind(name.trimmed().toLower());
    return found == m_sectionIndex.constEnd() ? nullptr : &m_sections[*found];
}

const TIniFile::Entry* TIniFile::findEntry(const QString& section, const QString& ident) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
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
    if (const Entry* e = findEntry(sectionKey, key)) {
        m_lines[e->line] = e->key + u'=' + text;
    } else if (const Section* s = findSection(sectionKey)) {
        m_lines.insert(s->lastLine + 1, key + u'=' + text);
    } else {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + sectionKey + u']');
        m_lines.append(key + u'=' + text);
    }
    parse();
    save();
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
    QSet<QString> seen;
    for (const Entry& e : s->entries)
        if (!seen.contains(e.key.toLower())) {
            seen.insert(e.key.toLower());
            keys.append(e.key);
        }
    return keys;
}

void TIniFile::EraseSection(const QString& section) {
    const QString wanted = section.trimmed().toLower();
    if (!m_sectionIndex.contains(wanted))
        return;
    // Drop every header of that section and the lines up to the next header.
    QStringList kept;
    bool erasing = false;
    for (const QString& line : std::as_const(m_lines)) {
        const QString t = line.trimmed();
        if (isSectionHeader(t))
            erasing = sectionName(t).toLower() == wanted;
        if (!erasing)
            kept.append(line);
    }
    m_lines = kept;
    parse();
    save();
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
    const Section* s = findSection(section);
    if (!s || !findEntry(section, ident))
        return;
    const QString wanted = ident.trimmed().toLower();
    QList<int> lines;
    for (const Entry& e : s->entries)
        if (e.key.toLower() == wanted)
            lines.append(e.line);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        m_lines.removeAt(*it);
    parse();
    save();
}
