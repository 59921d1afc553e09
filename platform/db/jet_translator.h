#pragma once
// Translates the Jet SQL dialect the windows write into SQLite SQL, in one
// tokenizer-based pass, and caches translated texts.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>

struct sqlite3;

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
    // For each parameter, in order of appearance: "table.column" where the
    // statement stores the parameter's value as it is into a date column (a
    // text bound there is stored as the day it names, see StoredDayOfText),
    // empty elsewhere. Empty as a whole when no parameter is stored so.
    QStringList storedDateColumns;
};

// The day number to store for a text given for a date column (`column` as
// "table.column"), as the Jet engine turns such a text into a date: the day
// DayNumberOfText reads in it, or the day number a text of a plain number
// writes. Throws EDatabaseError saying that the text is not a date, naming
// the column, when it is neither.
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
// (the operators &, \ and ^), jet_storedday (a computed value stored into a
// date column), and the aggregates jet_first and jet_last. One function is the
// program's own: WordRun(text, run), true when the run stands in the text as
// whole words in any letter case (ContainsWordRun), where LIKE '%run%' would
// find it inside another word too.
void RegisterJetFunctions(sqlite3* db);
