#pragma once
// Writes the demo data as numbered update scripts ("up000001.vdb", ...) in the
// update-script language: statements of the tennis tables shortened by their
// abbreviations and NULL runs, and result lines for finished matches of the
// current draws. Each script ends by stamping its version and data date.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// SQL value texts of a statement line.
QString SqlInt(qint64 value);
QString SqlReal(double value, int decimals);
QString SqlText(const QString& text); // through the one quoting helper
QString SqlDate(const QDate& date);   // a Jet date literal, "NULL" for an invalid date
inline QString SqlNull() {
    return QStringLiteral("NULL");
}

class DemoScriptWriter {
public:
    // Scripts go into the folder, numbered from firstVersion.
    DemoScriptWriter(const QString& folder, int firstVersion = 1);

    // "insert into <table> values (...)" with the values in stored column order,
    // written with the table's abbreviation when it has one and NULL runs
    // compressed.
    void Insert(const QString& table, const QStringList& values);
    // "update <table> set <assignments> where <condition>" (no where clause for an
    // empty condition), abbreviated likewise.
    void Update(const QString& table, const QString& assignments, const QString& condition);
    // A result line of a finished match of the men's ("atp") or women's ("wta")
    // current draws; the score is a text of digits, blanks and the marker words.
    void Result(const QString& tour, int winner, int loser, int tournament, int round,
                const QString& score, const QDate& date, bool swapped, int drawPosition,
                int nextRound, bool doubles);
    // A statement written as it is (tables without abbreviations).
    void Statement(const QString& sql);

    int LinesInScript() const { return m_lines; }
    qint64 TotalLines() const { return m_totalLines; }
    int ScriptsWritten() const { return m_version - m_firstVersion; }
    int NextVersion() const { return m_version; }

    // Ends the current script with the version stamp and writes it; nothing is
    // written when the script holds no line. Throws std::runtime_error when the
    // file cannot be written.
    void Finish(const QDate& dataDate);

private:
    void add(const QString& line);

    QString m_folder;
    int m_firstVersion;
    int m_version;
    int m_lines = 0;
    qint64 m_totalLines = 0;
    QByteArray m_text;
};
