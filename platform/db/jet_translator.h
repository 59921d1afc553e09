#pragma once
// Translates the Jet SQL dialect the windows write into SQLite SQL, in one
// tokenizer-based pass, and caches translated texts.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>

struct sqlite3;

// How a text given for a date meets it: stored into a date column, or
// compared with a date in a condition (=, <>, <, <=, >, >=, BETWEEN, IN).
enum class DateTextUse { Stored, Compared };

// A parameter whose bound text is read as the day it names.
struct DateParameter {
    bool Active = false;
    QString Column; // see DayOfDateText
    DateTextUse Use = DateTextUse::Stored;
    bool operator==(const DateParameter&) const = default;
};

struct JetTranslation {
    // SQLite text. The k-th :n of the Jet text (counted in order of appearance)
    // became "?k", so binding value k to position k follows ADO's rule even where
    // the translation reorders the text (joins turned round).
    QString sql;
    QStringList paramNames; // the n of each :n, in order of appearance
    // Result field names as ADO gives them: a column's bare name when it is unique
    // in the result, "alias.column" when several result columns share the name.
    // Empty for statements that return no rows, and when a source's columns are
    // unknown (then SQLite's own column names stand).
    QStringList fieldNames;
    // For each field name: true where the field is an expression whose value is
    // a date (a column's own declaration tells the rest).
    QList<bool> dateFields;
    // For each field name: the alias or table its column comes from; empty for
    // expressions.
    QStringList fieldSources;
    // For each parameter, in order of appearance: whether a text bound to it
    // is read as a day (see DateParameter). Empty as a whole when none is.
    QList<DateParameter> dateParameters;
};

// The day number for a text given for a date: the day DayNumberOfText reads
// in it, or the day number a text of a plain number writes, as the Jet engine
// turns a text it stores into a date column or compares with a date. Throws
// EDatabaseError saying that the text is not a date, naming the column
// (`column`: "table.column" where stored, the column as the statement writes
// it where compared, empty for a date that is no column), when it is neither.
double DayOfDateText(const QString& text, const QString& column, DateTextUse use);
// The day stored into a date column for a text (DayOfDateText, stored).
double StoredDayOfText(const QString& text, const QString& column);

class JetTranslator {
public:
    // Column names of a table in stored order (empty when there is no such table).
    using ColumnLookup = std::function<QStringList(const QString& table)>;
    // True for a column that holds dates (compared as "dd.MM.yyyy" text by LIKE).
    // Receives the bare column name as the query writes it.
    using DateColumnTest = std::function<bool(const QString& column)>;

    // isBoolean: true for a column that holds booleans (compared as -1 and 0).
    JetTranslator(ColumnLookup columns, DateColumnTest isDate, DateColumnTest isBoolean = {});

    // Throws EDatabaseError naming the construct it does not know. The reference
    // stays valid until ClearCache (or the cache's own clearing when it grows
    // past its limit on a later call).
    const JetTranslation& Translate(const QString& jetSql);
    void ClearCache() { m_cache.clear(); }

private:
    ColumnLookup m_columns;
    DateColumnTest m_isDate;
    DateColumnTest m_isBoolean;
    std::unordered_map<QString, JetTranslation> m_cache;
};

// Registers the Jet functions (IIf, Year, Format, Mid, Nz, DateAdd ...) under the
// names the translator gives them: "jet_" and the lower-case Jet name, plus
// jet_datetext (a date as LIKE sees it), jet_concat, jet_intdiv and jet_power
// (the operators &, \ and ^), jet_storedday and jet_comparedday (a computed
// value stored into a date column, or compared with a date), and the
// aggregates jet_first and jet_last. One function is the program's own:
// WordRun(text, run), true when the run stands in the text as whole words in
// any letter case (ContainsWordRun), where LIKE '%run%' would find it inside
// another word too.
void RegisterJetFunctions(sqlite3* db);
