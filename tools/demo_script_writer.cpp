/*
 * Collects script lines in memory and writes them as one numbered file per Finish call. Insert,
 * Update, Result and Statement each build one line and pass it to add, which appends it to the
 * buffer and counts it. Finish adds the version stamp as the last line, writes the file and moves
 * on to the next number, so lines added after it belong to the next script. Lines still in the
 * buffer without a closing Finish are never written.
 */
#include "tools/demo_script_writer.h"

#include "data/update_check.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/settings/file_for_writing.h"

#include <QDir>

#include <stdexcept>

namespace {

// The letter of a table in its abbreviation, for the tables that have one.
QChar tableLetter(const QString& base, bool update) {
    struct Entry {
        const char* Base;
        char Letter;
        bool Update;
    };
    // The same letter can serve inserts and updates, so an entry matches only when both the base
    // name and the kind agree. A base missing for one kind, such as "odds" for updates, is written
    // in full.
    static const Entry entries[] = {
        {"games", 'g', false}, {"tours", 't', false}, {"players", 'p', false},
        {"seed", 's', false},  {"today", 'd', false}, {"ratings", 'r', false},
        {"stat", 'a', false},  {"facts", 'f', false}, {"injury", 'j', false},
        {"odds", 'o', false},  {"today", 'd', true},  {"players", 'p', true},
        {"tours", 't', true},  {"games", 'g', true},
    };
    for (const Entry& e : entries)
        if (e.Update == update && base == QLatin1StringView(e.Base))
            return QLatin1Char(e.Letter);
    return {};
}

// "iga (" for "games_atp" and so on; empty for tables without one ("mxt", the
// shared tables, ep_).
QString abbreviation(const QString& table, bool update) {
    // The last underscore separates the tour. "version" has none, and "ep_" leaves an empty
    // suffix, so both stay unabbreviated.
    const qsizetype underscore = table.lastIndexOf(u'_');
    if (underscore < 0)
        return {};
    const QString suffix = table.mid(underscore + 1);
    if (suffix != u"atp" && suffix != u"wta")
        return {};
    const QChar letter = tableLetter(table.left(underscore), update);
    if (letter.isNull())
        return {};
    // Kind, table letter and first letter of the tour, so games_atp gives i, g, a for an insert.
    return QString(update ? u'u' : u'i') + letter + suffix.front() + QStringLiteral(" (");
}

} // namespace

QString SqlInt(qint64 value) {
    return QString::number(value);
}

// QString::number ignores the locale: the separator is a point, and a decimal comma would split
// the value in a comma-separated list.
QString SqlReal(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString SqlText(const QString& text) {
    return QuotedSql(text);
}

QString SqlDate(const QDate& date) {
    return date.isValid() ? JetDateLiteral(DateToDayNumber(date)) : SqlNull();
}

DemoScriptWriter::DemoScriptWriter(const QString& folder, int firstVersion)
    : m_folder(folder), m_firstVersion(firstVersion), m_version(firstVersion) {}

void DemoScriptWriter::Insert(const QString& table, const QStringList& values) {
    const QString shortForm = abbreviation(table, false);
    const QString head = shortForm.isEmpty()
                             ? QStringLiteral("insert into ") + table + QStringLiteral(" values (")
                             : shortForm;
    // Joined without blanks, which the search for "NULL,NULL" relies on; a single NULL is left as
    // it is.
    const QString list = values.join(u',');
    // Both forms of the head leave the bracket open, and it is closed here.
    add(head + (list.contains(QLatin1StringView("NULL,NULL")) ? CompressNulls(list) : list) + u')');
}

void DemoScriptWriter::Update(const QString& table, const QString& assignments,
                              const QString& condition) {
    const QString shortForm = abbreviation(table, true);
    const QString head = shortForm.isEmpty()
                             ? QStringLiteral("update ") + table + QStringLiteral(" set ")
                             : shortForm;
    add(head + assignments +
        (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition));
}

void DemoScriptWriter::Result(const QString& tour, int winner, int loser, int tournament, int round,
                              const QString& score, const QDate& date, bool swapped,
                              int drawPosition, int nextRound, bool doubles) {
    // The score field is a text literal in double quotes and the line is split
    // at commas, so the score may hold neither.
    if (score.contains(u',') || score.contains(u'"') || score.contains(u'\''))
        throw std::invalid_argument("A score of a result line holds a comma or a quote");
    // The order of the fields is the format of the line. Players 101 and 202, tournament 303,
    // round 4 and score 6-4 6-3 start it as a,101,202,303,4,"6-4 6-3". A tour other than "atp" is
    // written as w.
    const QStringList fields = {tour == u"atp" ? QStringLiteral("a") : QStringLiteral("w"),
                                SqlInt(winner),
                                SqlInt(loser),
                                SqlInt(tournament),
                                SqlInt(round),
                                u'"' + score + u'"',
                                SqlDate(date),
                                swapped ? QStringLiteral("1") : QStringLiteral("0"),
                                SqlInt(drawPosition),
                                SqlInt(nextRound),
                                doubles ? QStringLiteral("1") : QStringLiteral("0")};
    add(fields.join(u','));
}

void DemoScriptWriter::Statement(const QString& sql) {
    add(sql);
}

// All lines pass through here, the version stamp included, so it counts in TotalLines too.
void DemoScriptWriter::add(const QString& line) {
    m_text += line.toUtf8();
    m_text += "\r\n";
    ++m_lines;
    ++m_totalLines;
}

void DemoScriptWriter::Finish(const QDate& dataDate) {
    // An empty script uses up no number, which keeps the files numbered without gaps.
    if (m_lines == 0)
        return;
    // Has to come before the write, as it goes into the same buffer. The empty condition leaves
    // out the where clause.
    Update(QStringLiteral("version"),
           QStringLiteral("ver=") + SqlInt(m_version) + QStringLiteral(", dat=") +
               SqlDate(dataDate),
           QString());
    QDir().mkpath(m_folder);
    const QString path = QDir(m_folder).filePath(UpdateFileName(m_version));
    const QString problem = WriteWholeFile(path, m_text, WritePlace::PersonsFile);
    // WriteWholeFile reports failure as a text, and an empty one means success. The buffer, line
    // count and version change only after that, so ScriptsWritten counts finished files.
    if (!problem.isEmpty())
        throw std::runtime_error((path + u' ' + problem).toStdString());
    m_text.clear();
    m_lines = 0;
    ++m_version;
}
