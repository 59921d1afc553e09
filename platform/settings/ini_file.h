#pragma once
// Ini files ("vantero.ini" in the program folder, the language files): UTF-8
// text of "[Section]" lines and "Key=Value" lines, sections and keys compared
// without regard to case. Reading never fails: a missing file, section or key
// gives the caller's default. Only a regular file of at most MostBytes that
// is UTF-8 text is read: anything else (a pipe, a device, a huge file, text in
// another encoding) reads as an empty file, is never written over, and
// Problem() says why. Values are trimmed, and one pair of quotes around
// a value is removed; lines starting with ";" are comments. The file is read
// once when the object is made; writes update the file at once and keep its
// other lines, comments and line endings as they were.

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

// The file could not be written.
class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    // Far above any ini or language file the program reads.
    static constexpr qint64 MostBytes = 4 * 1024 * 1024;

    QString FileName() const { return m_fileName; }
    // Why a file that is there could not be read, as the end of a sentence
    // ("is not a regular file"); empty when it was read or does not exist.
    QString Problem() const { return m_problem; }

    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const;
    // Decimal or "0x" hexadecimal text; anything else gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // True when the value reads as a non-zero integer; "1"/"0" as written.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // key names in file order
    // Every "Key=Value" line of a section in file order, repeated keys
    // included, values as ReadString gives them; for readers that take a
    // whole section at once.
    QList<std::pair<QString, QString>> ReadSectionPairs(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

private:
    struct Entry {
        QString key;   // as written in the file
        QString value; // trimmed, quotes removed
        int line = 0;
    };
    struct Section {
        QString name;
        int headerLine = 0;
        int lastLine = 0; // last key line, or the header when it has no keys
        QList<Entry> entries;
        // Lower-case key -> entries position (first one wins); made on the
        // section's first lookup, as readers of a whole section need none.
        mutable QHash<QString, int> index;
        mutable bool indexed = false;
    };

    void parse();
    void save();
    QStringList lines() const;
    // Makes the lines the file's text and writes it; the text stays as it was
    // when the file cannot be written.
    void writeLines(const QStringList& lines);
    const Section* findSection(const QString& name) const;
    const Entry* findEntry(const QString& section, const QString& ident) const;

    QString m_fileName;
    QString m_problem;
    QString m_text; // the file's lines, each ended by "\n"; no byte order mark
    bool m_crlf = false;
    bool m_bom = false;
    QList<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // lower-case name -> m_sections position
};
