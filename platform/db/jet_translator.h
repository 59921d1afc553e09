#pragma once
// Translates the Jet SQL dialect the windows write into SQLite SQL, in one
// tokenizer-based pass, and caches translated texts.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

struct JetTranslation {
    QString sql;            // SQLite text; every :n became "?"
    QStringList paramNames; // the n of each :n, in order of appearance
    // Result field names as ADO gives them: a column's bare name when it is unique
    // in the result, "alias.column" when several result columns share the name.
    // Empty for statements that return no rows.
    QStringList fieldNames;
};

class JetTranslator {
public:
    // Column names of a table in stored order (empty when there is no such table).
    using ColumnLookup = std::function<QStringList(const QString& table)>;
    // True for a column that holds dates (compared as "dd.MM.yyyy" text by LIKE).
    using DateColumnTest = std::function<bool(const QString& column)>;

    JetTranslator(ColumnLookup columns, DateColumnTest isDate);

    // Throws EDatabaseError naming the construct it does not know.
    const JetTranslation& Translate(const QString& jetSql);
    void ClearCache() { m_cache.clear(); }

private:
    ColumnLookup m_columns;
    DateColumnTest m_isDate;
    QHash<QString, JetTranslation> m_cache;
};

// Registers the Jet functions (IIf, Year, Format, Mid, Nz, DateAdd ...) under the
// names the translator gives them.
void RegisterJetFunctions(sqlite3* db);
