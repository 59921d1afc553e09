/*
 * Turns one Jet SQL statement into SQLite SQL and gathers the facts that go with it: parameter
 * names, result field names, date flags and field sources. JetTranslator::Translate answers from
 * its cache or builds a Rewriter, which splits the text into tokens, pairs the parentheses and
 * rewrites words before any clause is translated, because the later stages read match and call
 * from the tokens. Clauses are passed around as half-open index ranges over that one token list;
 * expressions in them become typed nodes, and the types decide the emitted SQL. Nested selects
 * come back through translateQuery. The emitting methods are const but share two mutable members,
 * the parameters marked as dates and the sources now in scope. A refused statement ends in an
 * EDatabaseError.
 */
#include "platform/db/jet_translator.h"

#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The translation works on a token list. Local rewrites (literals, operators,
// function names, LIKE on dates) change the tokens' texts in a few passes; the
// statement structure (select lists, FROM joins, UNION, ORDER BY, UPDATE with
// joins) is then emitted clause by clause from token ranges.

using namespace Qt::StringLiterals;

namespace {

// Number of cached translations at which Translate empties the whole cache before it adds the next
// one.
constexpr size_t kCacheLimit = 4096;

[[noreturn]] void fail(const QString& what) {
    throw EDatabaseError(QStringLiteral("Jet SQL: ") + what);
}

[[noreturn]] void unsupported(const QString& construct) {
    fail(QStringLiteral("unsupported construct '%1'").arg(construct));
}

// Word is a bare identifier or keyword, Name one written in brackets. The keyword tests look at
// the kind first, so [select] or [left] is an ordinary name wherever it stands.
enum class Kind { Word, Name, String, Number, Param, Op };

// pos and length go on pointing into the Jet text when a pass changes kind, key or text, so a
// message can quote the statement as it was written: a Mod that has become the operator % is still
// reported as Mod.
struct Token {
    Kind kind = Kind::Op;
    int pos = 0, length = 0; // where the token stands in the Jet text
    QString text;            // the SQLite text
    QString key;             // Word: lower-case word; Name: lower-case name; Op: the operator
    QString value;           // Word and Name: the identifier without brackets
    // Set on both parentheses of a pair by matchParentheses and left at -1 on other tokens, so it
    // is read after a test that the token is a parenthesis.
    int match = -1;          // index of the matching parenthesis
    bool call = false;       // a function name whose "(" follows
    bool date = false;       // Number: a date literal
    bool boolean = false;    // Number: True or False
    QString pre, post;       // text wrapped around the token by local rewrites
};

// Jet functions, registered as jet_<name> by RegisterJetFunctions.
const QSet<QString>& jetFunctions() {
    // left and right are join words as well. rewriteWords sets the call flag where a "(" follows,
    // and that flag tells Left(x, 1) from LEFT JOIN in the later stages.
    static const QSet<QString> names = {
        u"iif"_s,        u"year"_s,      u"month"_s,    u"day"_s,        u"weekday"_s,
        u"hour"_s,       u"minute"_s,    u"second"_s,   u"format"_s,     u"mid"_s,
        u"left"_s,       u"right"_s,     u"len"_s,      u"instr"_s,      u"nz"_s,
        u"dateadd"_s,    u"datediff"_s,  u"datepart"_s, u"dateserial"_s, u"datevalue"_s,
        u"timeserial"_s, u"timevalue"_s, u"now"_s,      u"date"_s,       u"time"_s,
        u"val"_s,        u"cstr"_s,      u"cint"_s,     u"clng"_s,       u"cdbl"_s,
        u"csng"_s,       u"ccur"_s,      u"cdate"_s,    u"cbool"_s,      u"int"_s,
        u"fix"_s,        u"abs"_s,       u"sgn"_s,      u"sqr"_s,        u"round"_s,
        u"trim"_s,       u"ltrim"_s,     u"rtrim"_s,    u"ucase"_s,      u"lcase"_s,
        u"space"_s,      u"str"_s,       u"string"_s,   u"isnull"_s,     u"isnumeric"_s,
        u"isdate"_s,     u"asc"_s,       u"chr"_s,      u"replace"_s,    u"switch"_s,
        u"choose"_s,     u"first"_s,     u"last"_s,     u"wordrun"_s};
    return names;
}

// Aggregates SQLite has under the same name and meaning.
const QSet<QString>& nativeAggregates() {
    // These go out under their bare lower-case name. A called name found neither here nor among
    // the Jet functions is refused by rewriteWords.
    static const QSet<QString> names = {u"count"_s, u"sum"_s, u"min"_s, u"max"_s, u"avg"_s};
    return names;
}

// Words that can stand before "(" without being a function call.
const QSet<QString>& keywords() {
    // The set works in two places: rewriteWords leaves these words alone before a "(", as in IN
    // (1, 2), and isName refuses them as bare table or column names. In brackets or after a dot
    // such a word is still accepted as a name.
    static const QSet<QString> words = {
        u"select"_s,      u"from"_s,    u"where"_s,   u"and"_s,    u"or"_s,     u"not"_s,
        u"in"_s,          u"exists"_s,  u"values"_s,  u"on"_s,     u"join"_s,   u"as"_s,
        u"like"_s,        u"between"_s, u"is"_s,      u"union"_s,  u"all"_s,    u"distinct"_s,
        u"distinctrow"_s, u"top"_s,     u"set"_s,     u"into"_s,   u"by"_s,     u"having"_s,
        u"group"_s,       u"order"_s,   u"mod"_s,     u"escape"_s, u"inner"_s,  u"outer"_s,
        u"full"_s,        u"cross"_s,   u"natural"_s, u"using"_s,  u"asc"_s,    u"desc"_s,
        u"any"_s,         u"some"_s,    u"null"_s,    u"update"_s, u"delete"_s, u"insert"_s};
    return words;
}

// Words that end a table reference, so they are never taken for its alias.
const QSet<QString>& clauseWords() {
    // left and right have to be listed here because keywords() leaves them out. Without them "a
    // LEFT JOIN b" would read left as the alias of a, and the join would then fail to parse.
    static const QSet<QString> words = {
        u"inner"_s, u"left"_s,  u"right"_s,  u"full"_s,  u"cross"_s,  u"join"_s,   u"natural"_s,
        u"on"_s,    u"where"_s, u"group"_s,  u"order"_s, u"having"_s, u"union"_s,  u"outer"_s,
        u"set"_s,   u"into"_s,  u"values"_s, u"pivot"_s, u"using"_s,  u"select"_s, u"as"_s};
    return words;
}

// Whole Jet statements and clauses that have no SQLite form here.
const QSet<QString>& unsupportedWords() {
    // A bare word of this set stops the translation wherever it stands, even where a column was
    // meant. A dot before it or brackets around it make it a name.
    static const QSet<QString> words = {u"transform"_s, u"pivot"_s, u"parameters"_s, u"procedure"_s,
                                        u"xor"_s,       u"eqv"_s,   u"imp"_s,        u"alike"_s};
    return words;
}

// SQLite quotes identifiers with double quotes and doubles one inside, so a bracketed a"b becomes
// "a""b".
QString quoteName(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString quoteText(const QString& text) {
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// A whole day is written as an integer and a day with a time as a real: 42005.0 gives 42005,
// 42005.5 gives 42005.5. The bound of 1e15 keeps the cast to qint64 in range, and 17 significant
// digits are enough to read back the same double.
QString dayNumberText(double value) {
    double whole = 0;
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 1e15)
        return QString::number(qint64(whole));
    return QString::number(value, 'g', 17);
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Splits the Jet text into tokens and gives literals and parameters their
// SQLite form.
std::vector<Token> tokenize(const QString& s, QStringList& paramNames) {
    std::vector<Token> tokens;
    tokens.reserve(size_t(s.size() / 4 + 8));
    const int n = int(s.size());
    int i = 0;
    // The length is taken from the shared index i, so each branch has to move i past its token
    // before it calls add; calling it earlier would give raw() a text that is too short.
    auto add = [&](Kind kind, int from, QString text, QString key = {}, QString value = {}) {
        Token t;
        t.kind = kind;
        t.pos = from;
        t.length = i - from;
        t.text = std::move(text);
        t.key = std::move(key);
        t.value = std::move(value);
        tokens.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = s[i];
        const int from = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            // A quote inside is written twice; both kinds become one SQLite literal.
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    // In 'it''s' the first inner quote is followed by another of its kind, so one
                    // quote is kept and both are skipped. The other kind of quote has no meaning
                    // inside the literal and is copied like a letter.
                    if (i + 1 < n && s[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += s[i++];
            }
            if (!closed)
                fail(QStringLiteral("unbalanced quotes in %1").arg(s.mid(from, 40)));
            // The text without quotes is kept in value as well, because a literal that meets a
            // date column is later read as a day from there and not from its quoted form.
            add(Kind::String, from, quoteText(value), {}, value);
        } else if (c == u'[') {
            // The first closing bracket ends the name. Whatever lies between, spaces and keywords
            // included, belongs to it, and quoteName makes it fit for SQLite.
            const int end = int(s.indexOf(u']', i + 1));
            if (end < 0)
                fail(QStringLiteral("unbalanced brackets in %1").arg(s.mid(from, 40)));
            const QString name = s.mid(i + 1, end - i - 1);
            i = end + 1;
            add(Kind::Name, from, quoteName(name), name.toLower(), name);
        } else if (c == u'#') {
            const int end = int(s.indexOf(u'#', i + 1));
            if (end < 0)
                fail(QStringLiteral("unbalanced date literal in %1").arg(s.mid(from, 40)));
            const QString body = s.mid(i + 1, end - i - 1);
            i = end + 1;
            // The literal becomes its day number at once, so later stages see a plain number whose
            // date flag gives it the Date type. A body that names no day ends the translation.
            const auto day = DayNumberOfText(body);
            if (!day)
                fail(QStringLiteral("invalid date literal '#%1#'").arg(body));
            add(Kind::Number, from, dayNumberText(*day));
            tokens.back().date = true;
        } else if (c == u':' && i + 1 < n && isWordChar(s[i + 1])) {
            ++i;
            while (i < n && isWordChar(s[i]))
                ++i;
            // Placeholders are numbered by appearance and not by name: ":a ... :a" yields ?1 and
            // ?2 and two entries in paramNames. A value therefore has to be bound for each
            // occurrence.
            paramNames << s.mid(from + 1, i - from - 1);
            add(Kind::Param, from, u'?' + QString::number(paramNames.size()));
        } else if (c == u'?') {
            ++i;
            // The empty name keeps the list in step with the numbers, so that entry k - 1 belongs
            // to ?k also when named and unnamed parameters are mixed.
            paramNames << QString();
            add(Kind::Param, from, u'?' + QString::number(paramNames.size()));
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit() &&
                                   (tokens.empty() || (tokens.back().kind != Kind::Word &&
                                                       tokens.back().kind != Kind::Name &&
                                                       tokens.back().text != u")")))) {
            // A leading dot begins a number only where no word, name or ")" stands before it: the
            // .5 in "a + .5" is a number, while the dot after a table name stays a qualifier.
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                // The exponent is looked at ahead with j and taken only if a digit follows: 1e5
                // and 2E-3 are one token each, while in 1ex the number ends at 1 and ex becomes
                // the next token.
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            QString text = s.mid(from, i - from);
            if (text.startsWith(u'.'))
                text.prepend(u'0');
            add(Kind::Number, from, text);
        } else if (c.isLetter() || c == u'_') {
            while (i < n && (isWordChar(s[i]) || s[i] == u'$'))
                ++i;
            const QString word = s.mid(from, i - from);
            add(Kind::Word, from, word, word.toLower(), word);
        } else {
            const QChar next = i + 1 < n ? s[i + 1] : QChar();
            // Pairs are tried before single characters, else <= would fall apart into < and =,
            // which parseCompare would read as two comparisons.
            if ((c == u'<' && (next == u'>' || next == u'=')) || (c == u'>' && next == u'=') ||
                (c == u'!' && next == u'=')) {
                i += 2;
                const QString op = s.mid(from, 2);
                add(Kind::Op, from, op, op);
                continue;
            }
            // Any character not handled so far and not in this list is refused by name. A
            // reference such as t!c stops here, as does a colon with no word after it.
            static const QString single = QStringLiteral("(),.;*+-/\\&=<>^");
            if (!single.contains(c))
                unsupported(QString(c));
            ++i;
            const QString op(c);
            add(Kind::Op, from, op, op);
        }
    }
    return tokens;
}

// A table or subquery of a FROM clause, in the order the query names them.
struct Source {
    QString table; // table name as written; empty for a subquery
    QString alias; // alias as written; empty when none
    QString ref;   // SQLite text that qualifies its columns
    QStringList columns;
    // Stays false after loading when the lookup gave nothing. A star over such a source cannot be
    // expanded and is left for SQLite to resolve.
    bool columnsKnown = false;
    // Set before the first lookup, so that a source without known columns is not asked for again.
    bool loaded = false;

    // The name by which a qualifier finds this source. Once a table has an alias its own name no
    // longer matches: in "orders AS o" the label is o.
    QString label() const { return alias.isEmpty() ? table : alias; }
};

// One node of a FROM clause.
struct FromNode {
    enum Type { Table, Query, Paren, Join } type = Table;
    QString text;                                 // Table and Query: the emitted reference
    std::vector<std::unique_ptr<FromNode>> items; // Paren: comma-separated contents
    std::unique_ptr<FromNode> left, right;        // Join
    QString op;                                   // Join: "INNER JOIN", "LEFT JOIN" ...
    // op reads "LEFT JOIN" for these joins too. This flag makes emitNode swap the operands and
    // lets messages speak of a RIGHT JOIN.
    bool rightJoin = false;
    // condFrom stays -1 when the join has no ON; emitNode and collectInner test it before they
    // translate the range.
    int condFrom = -1, condTo = -1; // Join: the ON condition's tokens
    // An index and not a pointer, because the vector of sources still grows while the rest of the
    // clause is parsed.
    int source = -1;                // Table and Query: index into the sources
};

using FromList = std::vector<std::unique_ptr<FromNode>>;

// One item of a select list.
struct Item {
    QString expr;   // emitted expression
    QString qual;   // column reference: qualifier as written (may be empty)
    QString column; // column reference: column name
    bool isColumn = false;
    bool isStar = false; // a star whose columns are unknown, left to SQLite
    bool date = false;   // an expression whose value is a date
    QString source;      // a column's source (alias or table), when known
    QString alias;       // explicit alias
    QString name;        // the result field name
};

// The table an INSERT ... SELECT stores into, and its columns in the order
// the select's result columns fill them.
struct InsertTarget {
    QString table;
    QStringList columns;
};

// A translated select or UNION. For a UNION the items are those of its first select, which also
// gives the result columns their names.
struct Query {
    QString sql;
    std::vector<Item> items;
    // Cleared by parseItems or expandSource when a star could not be expanded. The items then no
    // longer match the result columns one to one, so run() reports no field names and TOP falls
    // back to LIMIT.
    bool namesKnown = true;
    bool ordered = false; // carries its own ORDER BY or LIMIT
    QStringList names() const {
        QStringList list;
        for (const Item& item : items)
            list << item.name;
        return list;
    }
};

// Holds the state for a single statement and is used for one run(). After rewriteWords the tokens
// are not changed again, which is why the parsing and emitting methods can be const and can be
// entered again for nested selects.
class Rewriter {
public:
    Rewriter(const JetTranslator::ColumnLookup& columns,
             const JetTranslator::DateColumnTest& isDate,
             const JetTranslator::DateColumnTest& isBoolean)
        : m_columnLookup(columns), m_isDate(isDate), m_isBoolean(isBoolean) {}

    JetTranslation run(const QString& jetSql) {
        JetTranslation result;
        m_source = jetSql;
        m_tokens = tokenize(jetSql, result.paramNames);
        m_count = int(m_tokens.size());
        // One trailing semicolon is dropped. matchParentheses refuses any that is left, so a
        // second statement behind the first is not accepted, and a lone ";" ends as an empty
        // statement.
        if (m_count > 0 && isOp(m_count - 1, u";")) {
            m_tokens.pop_back();
            --m_count;
        }
        if (m_count == 0)
            fail(QStringLiteral("empty statement"));
        static const QSet<QString> statements = {u"select"_s, u"insert"_s, u"update"_s,
                                                 u"delete"_s};
        // The opening word is checked before the words are rewritten, so CREATE, for instance, is
        // reported itself rather than some later name that rewriteWords does not know as a
        // function.
        if (!isOp(0, u"(") && !(at(0).kind == Kind::Word && statements.contains(at(0).key)))
            unsupported(raw(0).toUpper());
        // Both passes cover the whole statement before a range is translated: step() and
        // startsQuery() read match, while isName() and the expression parser read call and the new
        // token kinds.
        matchParentheses();
        rewriteWords();

        if (isWord(0, u"select") || isOp(0, u"(")) {
            if (!startsQuery(0, m_count))
                unexpected(0);
            const Query q = translateQuery(0, m_count);
            result.sql = q.sql;
            // The three lists run in parallel, one entry per result column. With a star left to
            // SQLite the positions would be wrong, so all three stay empty.
            if (q.namesKnown) {
                result.fieldNames = q.names();
                for (const Item& item : q.items) {
                    result.dateFields << item.date;
                    result.fieldSources << item.source;
                }
            }
        } else if (isWord(0, u"insert")) {
            result.sql = translateInsert();
        } else if (isWord(0, u"update")) {
            result.sql = translateUpdate();
        } else {
            result.sql = translateDelete();
        }
        // The list has grown only as far as the highest marked parameter. It is filled up to one
        // entry per parameter here; a statement that marks none leaves the result's list empty.
        if (!m_dateParameters.isEmpty()) {
            m_dateParameters.resize(result.paramNames.size());
            result.dateParameters = std::move(m_dateParameters);
        }
        return result;
    }

private:
    // References to the callables a JetTranslator owns, so a Rewriter must not outlive it. Each of
    // them may be empty and is tested before it is called.
    const JetTranslator::ColumnLookup& m_columnLookup;
    const JetTranslator::DateColumnTest& m_isDate;
    const JetTranslator::DateColumnTest& m_isBoolean;
    QString m_source;
    std::vector<Token> m_tokens;
    int m_count = 0;
    // The parameters whose bound text is read as a day, by appearance (see
    // JetTranslation::dateParameters).
    mutable QList<DateParameter> m_dateParameters;
    // The tables of the statement or select whose expressions are being
    // emitted, so that a message can name a column's table.
    mutable std::vector<Source>* m_sources = nullptr;

    // Makes `sources` those of the expressions emitted while it lives.
    class SourcesInScope {
    public:
        SourcesInScope(const Rewriter& r, std::vector<Source>& sources)
            : m_rewriter(r), m_outer(r.m_sources) {
            r.m_sources = &sources;
        }
        // Putting the outer list back makes the enclosing select's tables current again after a
        // subquery. As a destructor it also runs when the translation throws, so the pointer is
        // not left on a vector that has gone.
        ~SourcesInScope() { m_rewriter.m_sources = m_outer; }
        SourcesInScope(const SourcesInScope&) = delete;
        SourcesInScope& operator=(const SourcesInScope&) = delete;

    private:
        const Rewriter& m_rewriter;
        std::vector<Source>* m_outer;
    };

    // A column as a message names it: "table.column" where its table is
    // known, else as the statement writes it.
    QString columnLabel(const QString& written) const {
        // With a qualifier the source whose label matches gives the table; without one it is the
        // first source that has the column. With "orders AS o" in scope, o.due becomes orders.due.
        // A subquery has no table name, so the reference is then returned as written.
        if (!m_sources)
            return written;
        const qsizetype dot = written.lastIndexOf(u'.');
        const QString qual = dot < 0 ? QString() : written.left(dot);
        const QString name = written.mid(dot + 1);
        for (Source& src : *m_sources) {
            if (!qual.isEmpty() && src.label().compare(qual, Qt::CaseInsensitive) != 0)
                continue;
            loadColumns(src);
            if (qual.isEmpty() && !src.columns.contains(name, Qt::CaseInsensitive))
                continue;
            return src.table.isEmpty() ? written : src.table + u'.' + name;
        }
        return written;
    }

    // The token's text as written.
    QString raw(int i) const { return m_source.mid(at(i).pos, at(i).length); }

    // ---- token tests

    bool isWord(int i, QStringView word) const {
        // An index outside the list simply gives false, so looking ahead to i + 2 or back to -1
        // needs no check. The limit is the whole statement and not the clause being read: code
        // that must stay in a range compares i with its end as well.
        return i >= 0 && i < m_count && m_tokens[size_t(i)].kind == Kind::Word &&
               m_tokens[size_t(i)].key == word;
    }
    bool isOp(int i, QStringView op) const {
        return i >= 0 && i < m_count && m_tokens[size_t(i)].kind == Kind::Op &&
               m_tokens[size_t(i)].key == op;
    }
    // Accepts a bracketed name, or a bare word that is neither a called function nor a keyword. A
    // word behind a dot is not put to this test; the callers take any word there.
    bool isName(int i) const {
        return i >= 0 && i < m_count &&
               (m_tokens[size_t(i)].kind == Kind::Name ||
                (m_tokens[size_t(i)].kind == Kind::Word && !m_tokens[size_t(i)].call &&
                 !keywords().contains(m_tokens[size_t(i)].key)));
    }
    // Unlike isWord and isOp this does not check the index, so i has to be known to lie inside the
    // list.
    const Token& at(int i) const { return m_tokens[size_t(i)]; }
    Token& at(int i) { return m_tokens[size_t(i)]; }

    // The index may be the end of an inner range. The token named is then the one behind the
    // range, such as the closing parenthesis of a subquery.
    [[noreturn]] void unexpected(int i) const {
        if (i >= m_count)
            fail(QStringLiteral("unexpected end of statement"));
        fail(QStringLiteral("unexpected '%1'").arg(raw(i)));
    }

    void expectWord(int i, QStringView word) const {
        if (!isWord(i, word))
            unexpected(i);
    }

    // The next index after the token at i, stepping over a parenthesised group.
    int step(int i) const { return isOp(i, u"(") ? at(i).match + 1 : i + 1; }

    // First index in [from, to) at parenthesis depth 0 whose token satisfies test.
    template <typename Test> int findTop(int from, int to, Test test) const {
        // An opening parenthesis is itself tested, but step() then jumps behind its partner. A
        // WHERE inside a subquery is thus not mistaken for the WHERE of the statement around it.
        for (int i = from; i < to; i = step(i))
            if (test(i))
                return i;
        return -1;
    }
    int findWord(int from, int to, QStringView word) const {
        return findTop(from, to, [&](int i) { return isWord(i, word); });
    }

    // Ranges between the depth-0 commas of [from, to).
    std::vector<std::pair<int, int>> splitCommas(int from, int to) const {
        // "a, f(b, c), d" gives three ranges, as the comma inside the call is stepped over. Empty
        // ranges are refused, so a caller can read the token at a; a caller that allows an empty
        // list has to test for it before calling.
        std::vector<std::pair<int, int>> parts;
        int start = from;
        for (int i = from; i < to; i = step(i)) {
            if (isOp(i, u",")) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
        parts.emplace_back(start, to);
        for (const auto& [a, b] : parts)
            if (a >= b)
                fail(QStringLiteral("empty list item"));
        return parts;
    }

    // A select (possibly parenthesised, possibly a UNION) starts at i.
    bool startsQuery(int i, int end) const {
        if (isWord(i, u"select"))
            return true;
        // Parentheses count as a query only if nothing but UNION or ORDER follows the inner group.
        // "(select a from t) + 1" is therefore left to the expression parser, although a select
        // stands at its start.
        if (isOp(i, u"(") && startsQuery(i + 1, at(i).match)) {
            const int after = at(i).match + 1;
            return after >= end || isWord(after, u"union") || isWord(after, u"order");
        }
        return false;
    }

    // ---- local rewrites

    void matchParentheses() {
        // The stack holds the positions still open, and each ")" pairs with the latest of them. An
        // unpaired one ends the translation, so after this pass the match of a parenthesis can be
        // used without a further check.
        std::vector<int> open;
        for (int i = 0; i < m_count; ++i) {
            if (isOp(i, u"(")) {
                open.push_back(i);
            } else if (isOp(i, u")")) {
                if (open.empty())
                    fail(QStringLiteral("unbalanced parentheses"));
                at(i).match = open.back();
                at(open.back()).match = i;
                open.pop_back();
            } else if (isOp(i, u";")) {
                unsupported(QStringLiteral(";"));
            }
        }
        if (!open.empty())
            fail(QStringLiteral("unbalanced parentheses"));
    }

    // Function names, True/False, Mod and the words with no SQLite form.
    void rewriteWords() {
        for (int i = 0; i < m_count; ++i) {
            Token& tok = at(i);
            if (tok.kind != Kind::Word)
                continue;
            // A word after a dot is a column whatever it spells, so t.pivot and t.mod pass through
            // unchanged.
            const bool qualified = isOp(i - 1, u".");
            if (unsupportedWords().contains(tok.key) && !qualified)
                unsupported(raw(i).toUpper());
            // After INTO the word before "(" is the table with its column list. Without this
            // exception "INSERT INTO orders (id)" would be refused for an unknown function.
            if (isOp(i + 1, u"(") && !qualified && !keywords().contains(tok.key) &&
                !isWord(i - 1, u"into")) {
                if (jetFunctions().contains(tok.key))
                    tok.text = QStringLiteral("jet_") + tok.key;
                else if (nativeAggregates().contains(tok.key))
                    tok.text = tok.key;
                else
                    fail(QStringLiteral("unknown function '%1'").arg(raw(i)));
                tok.call = true;
                continue;
            }
            // A word next to a dot is part of a column reference, so True and Mod stay plain names
            // there.
            if (qualified || isOp(i + 1, u"."))
                continue;
            if (tok.key == u"true" || tok.key == u"false") {
                // The text is the stored form, 1 or 0. The flag gives the literal its Boolean type
                // in parsePrimary, and boolValue turns the 1 into Jet's -1 where a value is
                // wanted.
                tok.kind = Kind::Number;
                tok.boolean = true;
                tok.text = tok.key == u"true" ? QStringLiteral("1") : QStringLiteral("0");
            } else if (tok.key == u"mod") {
                // As an operator token it is found by parseMod, which looks for %, and it can no
                // longer be taken for a column name.
                tok.kind = Kind::Op;
                tok.text = tok.key = QStringLiteral("%");
            }
        }
    }

    // ---- emission

    static void append(QString& out, const QString& piece, bool glue = false) {
        // Puts one space between two pieces except after "(", "." or a space and before ",", ")"
        // or ".". glue leaves out the space between a function name and its parenthesis.
        if (piece.isEmpty())
            return;
        if (!out.isEmpty() && !glue) {
            const QChar last = out.back();
            const QChar first = piece.front();
            if (last != u'(' && last != u'.' && last != u' ' && first != u',' && first != u')' &&
                first != u'.')
                out += u' ';
        }
        out += piece;
    }

    // The tokens of [from, to) in SQLite form; subqueries are translated.
    QString sqlOf(int from, int to) const {
        // Copies tokens without reading them as an expression. It serves the column list of an
        // INSERT and a star whose qualifier matches no source. A nested select is translated, and
        // i is set to its closing parenthesis so that the loop goes on behind it.
        QString out;
        for (int i = from; i < to; ++i) {
            const Token& tok = at(i);
            if (isOp(i, u"(") && startsQuery(i + 1, tok.match)) {
                const Query sub = translateQuery(i + 1, tok.match);
                append(out, tok.pre + u'(' + sub.sql + u')' + at(tok.match).post);
                i = tok.match;
                continue;
            }
            const bool glue = isOp(i, u"(") && i > 0 && at(i - 1).call;
            if (tok.pre.isEmpty() && tok.post.isEmpty())
                append(out, tok.text, glue);
            else
                append(out, tok.pre + tok.text + tok.post, glue);
        }
        return out;
    }

    // ---- expressions
    //
    // Expressions are parsed with Jet's precedence (^, unary minus, * /, \, Mod,
    // + -, &, comparisons, Not, And, Or) and emitted fully parenthesised, each
    // with the type Jet gives it, so that a date stays a date through
    // aggregates, arithmetic, IIf and Nz.

    enum class Type { Unknown, Number, Text, Date, Boolean };
    // Value: a number or text is wanted (a comparison gives -1 when true).
    // Condition: a truth value is wanted. Storage: a value written to a column
    // (booleans are stored 1/0).
    enum class Ctx { Value, Condition, Storage };

    // A parsed expression that owns its operands. The type is set while parsing, bottom up, and
    // read while emitting, so a parser method has to fill in the operands before it derives a type
    // from them.
    struct Node {
        enum Kind {
            Leaf,
            Column,
            BoolColumn,
            Literal,
            Null,
            Star,
            Unary,
            Binary,
            Call,
            Compare,
            Logic,
            Not,
            Like,
            Between,
            In,
            IsNull,
            Exists,
            Subquery
        } kind = Leaf;
        // A Subquery or Exists node holds its translated select here, without the parentheses. A
        // jet_concat call holds "&", by which emitCall knows that dates among its arguments become
        // text; other calls leave this empty.
        QString sql; // Leaf, Column, Literal: the text; Unary, Binary, Compare, Logic: op
        Type type = Type::Unknown;
        // The order is fixed per kind. Like: subject, pattern and perhaps the escape text.
        // Between: value, lower bound, upper bound. In: the tested value first, then the items or
        // a single Subquery; with no items the list is empty.
        std::vector<std::unique_ptr<Node>> args;
        // Set for NOT LIKE, NOT BETWEEN, NOT IN, IS NOT NULL and NOT EXISTS. A NOT in front of any
        // other condition becomes a node of its own.
        bool negated = false;
        QString name;    // Call: the SQLite function name
        QString written; // Literal: a quoted text's value; Column: the name as written
    };
    using NodePtr = std::unique_ptr<Node>;

    static NodePtr node(Node::Kind kind, Type type = Type::Unknown) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->type = type;
        return n;
    }

    // The expression of [from, to) in SQLite form.
    QString exprSql(int from, int to, Ctx ctx = Ctx::Value) const {
        Type type;
        return exprSql(from, to, ctx, type);
    }
    QString exprSql(int from, int to, Ctx ctx, Type& type) const {
        if (from >= to)
            unexpected(from);
        int i = from;
        const NodePtr n = parseOr(i, to);
        // The parser stops at the first token it has no use for. Unless that is the end of the
        // range the text is no single expression: in "a b" the b is reported.
        if (i != to)
            unexpected(i);
        type = n->type;
        return emitExpr(*n, ctx);
    }

    QString exprList(int from, int to, Ctx ctx) const {
        QStringList parts;
        for (const auto& [a, b] : splitCommas(from, to))
            parts << exprSql(a, b, ctx);
        return parts.join(QStringLiteral(", "));
    }

    // Each level takes i at the first token of its operand and leaves it behind the last token it
    // used. The loops group to the left, so "a OR b OR c" is emitted as ((a OR b) OR c), and each
    // level calls the one that binds tighter.
    NodePtr parseOr(int& i, int to) const {
        NodePtr left = parseAnd(i, to);
        while (i < to && isWord(i, u"or")) {
            ++i;
            auto n = node(Node::Logic, Type::Boolean);
            n->sql = QStringLiteral("OR");
            n->args.push_back(std::move(left));
            n->args.push_back(parseAnd(i, to));
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseAnd(int& i, int to) const {
        NodePtr left = parseNot(i, to);
        while (i < to && isWord(i, u"and")) {
            ++i;
            auto n = node(Node::Logic, Type::Boolean);
            n->sql = QStringLiteral("AND");
            n->args.push_back(std::move(left));
            n->args.push_back(parseNot(i, to));
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseNot(int& i, int to) const {
        // NOT applies to a whole comparison: "NOT a = b" gives (NOT (a = b)). NOT EXISTS is passed
        // down instead, and parsePrimary makes one negated node of it.
        if (i < to && isWord(i, u"not") && !isWord(i + 1, u"exists")) {
            ++i;
            auto n = node(Node::Not, Type::Boolean);
            n->args.push_back(parseNot(i, to));
            return n;
        }
        return parseCompare(i, to);
    }

    static bool isCompareOp(const Token& t) {
        return t.kind == Kind::Op &&
               (t.key == u"=" || t.key == u"<>" || t.key == u"<" || t.key == u">" ||
                t.key == u"<=" || t.key == u">=" || t.key == u"!=");
    }

    NodePtr parseCompare(int& i, int to) const {
        NodePtr left = parseConcat(i, to);
        while (i < to) {
            if (isCompareOp(at(i))) {
                auto n = node(Node::Compare, Type::Boolean);
                // Inequality is kept in one spelling, because emitCompare tests the operator for
                // "=" and "<>" to choose how booleans compare.
                n->sql = at(i).key == u"!=" ? QStringLiteral("<>") : at(i).key;
                ++i;
                // SQLite has no comparison with ANY, SOME or ALL, so these are refused here with
                // their own name instead of failing later as misplaced keywords.
                if (isWord(i, u"any") || isWord(i, u"some") || isWord(i, u"all"))
                    unsupported(raw(i).toUpper());
                n->args.push_back(std::move(left));
                n->args.push_back(parseConcat(i, to));
                left = std::move(n);
                continue;
            }
            // k is the position of the operator word behind an optional NOT. i itself is not moved
            // until LIKE, BETWEEN or IN has been recognised, so the loop can stop with the NOT
            // still unread.
            const bool negated = isWord(i, u"not");
            const int k = negated ? i + 1 : i;
            if (isWord(k, u"like")) {
                i = k + 1;
                auto n = node(Node::Like, Type::Boolean);
                n->negated = negated;
                n->args.push_back(std::move(left));
                n->args.push_back(parseConcat(i, to));
                if (i < to && isWord(i, u"escape")) {
                    ++i;
                    n->args.push_back(parseConcat(i, to));
                }
                left = std::move(n);
            } else if (isWord(k, u"between")) {
                i = k + 1;
                auto n = node(Node::Between, Type::Boolean);
                n->negated = negated;
                n->args.push_back(std::move(left));
                // The bounds are parsed one level below the comparisons, so they cannot take in
                // the AND between them. In "x BETWEEN 1 AND 5 AND y = 2" the first AND belongs to
                // BETWEEN and the second is left to parseAnd.
                n->args.push_back(parseConcat(i, to));
                if (!isWord(i, u"and"))
                    unexpected(i);
                ++i;
                n->args.push_back(parseConcat(i, to));
                left = std::move(n);
            } else if (isWord(k, u"in")) {
                i = k + 1;
                if (!isOp(i, u"("))
                    unexpected(i);
                auto n = node(Node::In, Type::Boolean);
                n->negated = negated;
                n->args.push_back(std::move(left));
                const int close = at(i).match;
                if (startsQuery(i + 1, close)) {
                    auto sub = node(Node::Subquery);
                    // Stored without parentheses, as the In case of emitExpr supplies those of the
                    // list. A second pair would turn the select into a single value and so test
                    // against its first row alone.
                    sub->sql = translateQuery(i + 1, close).sql;
                    n->args.push_back(std::move(sub));
                } else if (close > i + 1) {
                    // An empty list "()" stays empty: it holds no value, so IN
                    // selects nothing and NOT IN everything, as SQLite reads it.
                    for (const auto& [a, b] : splitCommas(i + 1, close)) {
                        int j = a;
                        n->args.push_back(parseOr(j, b));
                        if (j != b)
                            unexpected(j);
                    }
                }
                i = close + 1;
                left = std::move(n);
            } else if (!negated && isWord(i, u"is")) {
                auto n = node(Node::IsNull, Type::Boolean);
                ++i;
                if (isWord(i, u"not")) {
                    n->negated = true;
                    ++i;
                }
                // IS is taken with NULL or NOT NULL and nothing else; "x IS True" is refused at
                // this point.
                if (!isWord(i, u"null"))
                    unexpected(i);
                ++i;
                n->args.push_back(std::move(left));
                left = std::move(n);
            } else {
                break;
            }
        }
        return left;
    }

    NodePtr binary(const QString& op, NodePtr left, NodePtr right, Type type) const {
        auto n = node(Node::Binary, type);
        n->sql = op;
        n->args.push_back(std::move(left));
        n->args.push_back(std::move(right));
        return n;
    }

    NodePtr parseConcat(int& i, int to) const {
        NodePtr left = parseAdd(i, to);
        if (!(i < to && isOp(i, u"&")))
            return left;
        // A chain becomes one call with all its operands: "a & b & c" gives jet_concat(a, b, c).
        auto n = node(Node::Call, Type::Text);
        n->name = QStringLiteral("jet_concat");
        n->sql = QStringLiteral("&");
        n->args.push_back(std::move(left));
        while (i < to && isOp(i, u"&")) {
            ++i;
            n->args.push_back(parseAdd(i, to));
        }
        return n;
    }

    // A date counts as a number here because it is held as a day number. Unknown and Boolean do
    // not, which sends a + between such operands to jet_add or leaves it to the rules below.
    static bool numeric(Type t) { return t == Type::Number || t == Type::Date; }

    NodePtr parseAdd(int& i, int to) const {
        NodePtr left = parseMod(i, to);
        while (i < to && (isOp(i, u"+") || isOp(i, u"-"))) {
            const bool plus = isOp(i, u"+");
            ++i;
            NodePtr right = parseMod(i, to);
            const Type a = left->type, b = right->type;
            Type type = Type::Number;
            // A date moved by a number stays a date, while the difference of two dates is a count
            // of days: with date columns, d + 1 and d - 1 are dates and d2 - d1 is a number. The
            // result type matters when the sum later meets a text or goes into LIKE.
            if (plus && (a == Type::Date || b == Type::Date))
                type = Type::Date;
            else if (!plus && a == Type::Date && b != Type::Date)
                type = Type::Date;
            // With a number or date on either side + is arithmetic and falls through to the end:
            // "qty + 1" gives (qty + 1). Two columns of unknown type, "a + b", give jet_add(a, b).
            if (plus && !numeric(a) && !numeric(b) && left->kind != Node::Literal &&
                right->kind != Node::Literal) {
                // + joins two texts and adds anything else: decided by the values.
                auto n = node(Node::Call,
                              a == Type::Text && b == Type::Text ? Type::Text : Type::Unknown);
                n->name = QStringLiteral("jet_add");
                n->args.push_back(std::move(left));
                n->args.push_back(std::move(right));
                left = std::move(n);
                continue;
            }
            // At least one side is a literal by now, so two texts can be joined directly: 'a' +
            // 'b' gives ('a' || 'b'). In SQLite + would add them as numbers.
            if (plus && a == Type::Text && b == Type::Text) {
                left = binary(QStringLiteral("||"), std::move(left), std::move(right), Type::Text);
                continue;
            }
            // One side is text and the other has no settled type, as in "name + 'x'", so the
            // choice is again left to jet_add when the value is known.
            if (plus && (a == Type::Text || b == Type::Text) && !numeric(a) && !numeric(b)) {
                auto n = node(Node::Call, Type::Unknown);
                n->name = QStringLiteral("jet_add");
                n->args.push_back(std::move(left));
                n->args.push_back(std::move(right));
                left = std::move(n);
                continue;
            }
            left = binary(plus ? QStringLiteral("+") : QStringLiteral("-"), std::move(left),
                          std::move(right), type);
        }
        return left;
    }

    NodePtr parseMod(int& i, int to) const {
        NodePtr left = parseIntDiv(i, to);
        while (i < to && isOp(i, u"%")) {
            ++i;
            auto n = node(Node::Call, Type::Number);
            // Mod binds looser than * and \, so "10 Mod 4 * 2" gives jet_mod(10, (4 * 2)) and not
            // the remainder times two.
            n->name = QStringLiteral("jet_mod");
            n->args.push_back(std::move(left));
            n->args.push_back(parseIntDiv(i, to));
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseIntDiv(int& i, int to) const {
        NodePtr left = parseMul(i, to);
        while (i < to && isOp(i, u"\\")) {
            ++i;
            auto n = node(Node::Call, Type::Number);
            n->name = QStringLiteral("jet_intdiv");
            n->args.push_back(std::move(left));
            n->args.push_back(parseMul(i, to));
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseMul(int& i, int to) const {
        NodePtr left = parseUnary(i, to);
        while (i < to && (isOp(i, u"*") || isOp(i, u"/"))) {
            const bool times = isOp(i, u"*");
            ++i;
            NodePtr right = parseUnary(i, to);
            // / always divides in floating point.
            left = binary(times ? QStringLiteral("*") : QStringLiteral("* 1.0 /"), std::move(left),
                          std::move(right), Type::Number);
        }
        return left;
    }

    NodePtr parseUnary(int& i, int to) const {
        // A plus sign is dropped. Minus binds looser than ^, so "-2 ^ 2" gives (-jet_power(2, 2)),
        // that is -4. A negated date keeps the type Date.
        if (i < to && (isOp(i, u"-") || isOp(i, u"+"))) {
            const bool minus = isOp(i, u"-");
            ++i;
            NodePtr operand = parseUnary(i, to);
            if (!minus)
                return operand;
            auto n = node(Node::Unary, operand->type == Type::Date ? Type::Date : Type::Number);
            n->sql = QStringLiteral("-");
            n->args.push_back(std::move(operand));
            return n;
        }
        return parsePower(i, to);
    }

    NodePtr parsePower(int& i, int to) const {
        NodePtr left = parsePrimary(i, to);
        // Powers group to the left: "2 ^ 3 ^ 2" gives jet_power(jet_power(2, 3), 2), which is 64
        // and not 512.
        while (i < to && isOp(i, u"^")) {
            ++i;
            NodePtr right;
            // parsePrimary would refuse the sign. Going through parseUnary also means that a
            // further ^ belongs to the signed exponent: "2 ^ -1 ^ 2" gives jet_power(2,
            // (-jet_power(1, 2))).
            if (isOp(i, u"-") || isOp(i, u"+"))
                right = parseUnary(i, to); // 2 ^ -1
            else
                right = parsePrimary(i, to);
            auto n = node(Node::Call, Type::Number);
            n->name = QStringLiteral("jet_power");
            n->args.push_back(std::move(left));
            n->args.push_back(std::move(right));
            left = std::move(n);
        }
        return left;
    }

    // Functions whose value is a date.
    static bool returnsDate(const QString& key) {
        static const QSet<QString> names = {u"now"_s,        u"date"_s,       u"time"_s,
                                            u"dateadd"_s,    u"dateserial"_s, u"datevalue"_s,
                                            u"timeserial"_s, u"timevalue"_s,  u"cdate"_s};
        return names.contains(key);
    }

    NodePtr parsePrimary(int& i, int to) const {
        if (i >= to)
            unexpected(i);
        const Token& tok = at(i);
        if (isOp(i, u"(")) {
            const int close = tok.match;
            if (close >= to)
                unexpected(i);
            if (startsQuery(i + 1, close)) {
                auto n = node(Node::Subquery);
                n->sql = translateQuery(i + 1, close).sql;
                i = close + 1;
                return n;
            }
            int j = i + 1;
            NodePtr inner = parseOr(j, close);
            if (j != close)
                unexpected(j);
            i = close + 1;
            return inner; // emitted parenthesised anyway
        }
        // Has to come before the keyword test further down, which would refuse both NOT and
        // EXISTS. The parentheses must hold a select; the position then moves behind them.
        if (isWord(i, u"exists") || (isWord(i, u"not") && isWord(i + 1, u"exists"))) {
            auto n = node(Node::Exists, Type::Boolean);
            n->negated = isWord(i, u"not");
            i += n->negated ? 2 : 1;
            if (!isOp(i, u"(") || !startsQuery(i + 1, at(i).match))
                unexpected(i);
            n->sql = translateQuery(i + 1, at(i).match).sql;
            i = at(i).match + 1;
            return n;
        }
        // A star where an operand is expected, as in Count(*). The star of a multiplication does
        // not get here, since parseMul takes it between two operands.
        if (isOp(i, u"*")) {
            ++i;
            auto n = node(Node::Star);
            n->sql = QStringLiteral("*");
            return n;
        }
        switch (tok.kind) {
        case Kind::String: {
            ++i;
            auto n = node(Node::Literal, Type::Text);
            n->sql = tok.text;
            n->written = tok.value;
            return n;
        }
        case Kind::Number: {
            ++i;
            auto n = node(Node::Literal, tok.date ? Type::Date : Type::Number);
            n->sql = tok.text;
            // rewriteWords turned True and False into number tokens. The Boolean type separates
            // them from a plain 1 or 0 when they are compared or emitted as a value.
            if (tok.boolean)
                n->type = Type::Boolean;
            return n;
        }
        case Kind::Param: {
            ++i;
            // A parameter has no type of its own. compared() recognises it by the leading "?" of
            // this text and marks it when it meets a date.
            auto n = node(Node::Leaf);
            n->sql = tok.text;
            return n;
        }
        case Kind::Op:
            // unexpected() does not return, so control does not run on into the cases below.
            unexpected(i);
        case Kind::Word:
        case Kind::Name:
            break;
        }
        if (tok.call)
            return parseCall(i, to);
        if (isWord(i, u"null")) {
            ++i;
            auto n = node(Node::Null);
            n->sql = QStringLiteral("NULL");
            return n;
        }
        if (tok.kind == Kind::Word && keywords().contains(tok.key))
            unexpected(i);
        // A column: name or qualifier.name.
        QString sql = tok.text;
        // sql collects every part of the reference in SQLite form, written the same parts without
        // brackets for messages, and column ends as the last part: for t.[Due] they are t."Due",
        // t.Due and Due.
        QString column = tok.value;
        QString written = tok.value;
        ++i;
        while (i + 1 < to && isOp(i, u".") &&
               (at(i + 1).kind == Kind::Word || at(i + 1).kind == Kind::Name)) {
            sql += u'.' + at(i + 1).text;
            column = at(i + 1).value;
            written += u'.' + column;
            i += 2;
        }
        auto n = node(Node::Column);
        n->sql = sql;
        n->written = written;
        // The tests get the bare column name without its table, so columns of the same name in
        // different tables get the same answer. A name that passes both tests counts as a date.
        if (m_isDate && m_isDate(column))
            n->type = Type::Date;
        else if (m_isBoolean && m_isBoolean(column))
            n->kind = Node::BoolColumn, n->type = Type::Boolean;
        return n;
    }

    NodePtr parseCall(int& i, int to) const {
        const Token& fn = at(i);
        const int open = i + 1, close = at(open).match;
        if (close >= to)
            unexpected(i);
        auto n = node(Node::Call);
        n->name = fn.text;
        const QString& key = fn.key;
        int first = open + 1;
        if (key == u"count" && isWord(first, u"distinct")) {
            // The name now holds its own opening parenthesis and ends in a space. emitCall
            // recognises it by that space and adds only the closing one: count(DISTINCT x).
            n->name += QStringLiteral("(DISTINCT ");
            ++first;
        }
        // A call without arguments, such as Now(), has an empty range here, which splitCommas
        // would refuse.
        if (close > first) {
            for (const auto& [a, b] : splitCommas(first, close)) {
                int j = a;
                n->args.push_back(parseOr(j, b));
                if (j != b)
                    unexpected(j);
            }
        }
        i = close + 1;
        // A missing argument is reported as Unknown instead of being read past the end of the
        // list.
        auto argType = [&](size_t k) {
            return k < n->args.size() ? n->args[k]->type : Type::Unknown;
        };
        if (returnsDate(key)) {
            n->type = Type::Date;
        } else if (key == u"min" || key == u"max" || key == u"first" || key == u"last") {
            // The type goes through the aggregate, so Max(d) of a date column is a date and a text
            // it is compared with is read as a day.
            n->type = argType(0);
        } else if (key == u"nz") {
            n->type = argType(0) == Type::Date ? Type::Date : Type::Unknown;
        } else if (key == u"iif") {
            // Branches of one type, or one branch that is NULL, settle the type: IIf(x, d, Null)
            // is a date when d is one, while IIf(x, d, 0) stays unknown.
            const Type a = argType(1), b = argType(2);
            const bool aNull = n->args.size() > 1 && n->args[1]->kind == Node::Null;
            const bool bNull = n->args.size() > 2 && n->args[2]->kind == Node::Null;
            if (a == b || bNull)
                n->type = a;
            else if (aNull)
                n->type = b;
        } else if (key == u"isnull" || key == u"isnumeric" || key == u"isdate" || key == u"cbool" ||
                   key == u"wordrun") {
            n->type = Type::Boolean;
        } else if (key == u"count" || key == u"sum" || key == u"avg" || key == u"year" ||
                   key == u"month" || key == u"day" || key == u"len" || key == u"datediff") {
            n->type = Type::Number;
        } else if ((key == u"format" && n->args.size() == 1) || key == u"cstr") {
            // Without a mask a date gives its short date text.
            n->type = Type::Text;
            if (argType(0) == Type::Date) {
                n->name = QStringLiteral("jet_datetext");
            }
        } else if (key == u"format" || key == u"mid" || key == u"left" || key == u"right" ||
                   key == u"trim" || key == u"ucase" || key == u"lcase") {
            n->type = Type::Text;
        }
        return n;
    }

    // ---- emission of expressions

    // A value as Jet's booleans count: -1 true, 0 false.
    QString boolValue(const Node& n) const {
        // A condition in SQLite gives 1 or 0, so changing its sign gives Jet's -1 or 0, and a null
        // stays null: (-(a = b)). A boolean column is first compared with 0, which makes -1 of a
        // stored 1 as well as of a stored -1.
        switch (n.kind) {
        case Node::BoolColumn:
            return QStringLiteral("(-(") + n.sql + QStringLiteral(" <> 0))");
        case Node::Literal:
            return n.sql == u"0" ? QStringLiteral("0") : QStringLiteral("-1");
        default:
            return QStringLiteral("(-") + emitExpr(n, Ctx::Condition) + u')';
        }
    }

    QString emitExpr(const Node& n, Ctx ctx) const {
        // Where a value is wanted a truth expression goes through boolValue, which calls back with
        // Condition, so the recursion does not loop. As a condition or for storage it keeps
        // SQLite's 1 and 0. A boolean column goes out under its plain name here in every context.
        if (n.type == Type::Boolean && n.kind != Node::BoolColumn) {
            if (ctx == Ctx::Value)
                return boolValue(n);
            if (n.kind == Node::Literal)
                return n.sql; // stored and tested as 1/0
        }
        switch (n.kind) {
        case Node::Leaf:
        case Node::Column:
        case Node::BoolColumn:
        case Node::Literal:
        case Node::Null:
        case Node::Star:
            return n.sql;
        case Node::Subquery:
            return u'(' + n.sql + u')';
        case Node::Exists:
            return (n.negated ? QStringLiteral("NOT EXISTS (") : QStringLiteral("EXISTS (")) +
                   n.sql + u')';
        case Node::Unary:
            // The parentheses matter for a nested minus: "- -1" gives (-(-1)), where two minus
            // signs side by side would start an SQL comment.
            return QStringLiteral("(-") + emitExpr(*n.args[0], Ctx::Value) + u')';
        case Node::Binary:
            return u'(' + emitExpr(*n.args[0], Ctx::Value) + u' ' + n.sql + u' ' +
                   emitExpr(*n.args[1], Ctx::Value) + u')';
        case Node::Not:
            return QStringLiteral("(NOT ") + emitExpr(*n.args[0], Ctx::Condition) + u')';
        case Node::Logic:
            return u'(' + emitExpr(*n.args[0], Ctx::Condition) + u' ' + n.sql + u' ' +
                   emitExpr(*n.args[1], Ctx::Condition) + u')';
        case Node::Compare:
            return emitCompare(n);
        case Node::Like: {
            const Node& subject = *n.args[0];
            QString left = emitExpr(subject, Ctx::Value);
            // The range form is tried first, and an empty string means that the pattern does not
            // allow it. A null date makes the range null and its NOT null too, so the row is left
            // out in both cases, as with LIKE.
            if (const QString range = yearRange(n, left); !range.isEmpty())
                return n.negated ? QStringLiteral("(NOT ") + range + u')' : range;
            // LIKE on a date is a match on the text of the date. Without the conversion the
            // pattern would be tested against the digits of the day number.
            if (subject.type == Type::Date)
                left = QStringLiteral("jet_datetext(") + left + u')';
            QString sql = u'(' + left + (n.negated ? u" NOT LIKE "_s : u" LIKE "_s) +
                          emitExpr(*n.args[1], Ctx::Value);
            if (n.args.size() > 2)
                sql += QStringLiteral(" ESCAPE ") + emitExpr(*n.args[2], Ctx::Value);
            return sql + u')';
        }
        case Node::Between: {
            // Each bound meets the tested value; a date among the three makes
            // a quoted text among them that day.
            const Node* date = firstDate(n.args);
            return u'(' + compared(*n.args[0], date) +
                   (n.negated ? u" NOT BETWEEN "_s : u" BETWEEN "_s) + compared(*n.args[1], date) +
                   QStringLiteral(" AND ") + compared(*n.args[2], date) + u')';
        }
        case Node::In: {
            // Each item meets the tested value: a date there makes a quoted
            // text in the list that day, and a date in the list the tested text.
            const Node& tested = *n.args[0];
            const Node* date = tested.type == Type::Date ? &tested : firstDate(n.args);
            QStringList items;
            for (size_t k = 1; k < n.args.size(); ++k)
                items << (n.args[k]->kind == Node::Subquery
                              ? n.args[k]->sql
                              : compared(*n.args[k],
                                         tested.type == Type::Date ? &tested : nullptr));
            return u'(' + compared(tested, date) + (n.negated ? u" NOT IN ("_s : u" IN ("_s) +
                   items.join(QStringLiteral(", ")) + QStringLiteral("))");
        }
        case Node::IsNull:
            return u'(' + emitExpr(*n.args[0], Ctx::Value) +
                   (n.negated ? u" IS NOT NULL)"_s : u" IS NULL)"_s);
        case Node::Call:
            return emitCall(n);
        }
        return {};
    }

    // A LIKE on a date column whose pattern fixes the year alone ("%2015%",
    // "%%.%%.2015") as a range of day numbers: the same rows, nulls included,
    // without turning every date into text, and open to the date index. A date
    // reads as "dd.MM.yyyy", with " hh:mm:ss" after it when it holds a time, so a
    // pattern that ends with the year also wants a whole day. Years before 1900
    // (negative day numbers, whose time runs the other way) keep the text form.
    QString yearRange(const Node& like, const QString& left) const {
        const Node& subject = *like.args[0];
        // The range writes the subject up to four times, so only a plain column qualifies; an
        // expression keeps the text form. An ESCAPE clause rules the range out too, as it can
        // change what % means.
        if (like.args.size() != 2 || subject.type != Type::Date || subject.kind != Node::Column ||
            like.args[1]->kind != Node::Literal)
            return {};
        // Matched against the quoted literal, hence the quotes at both ends. Group 2 holds the
        // year when it stands between or behind % signs, group 3 the % signs after it, and group 4
        // the year of a pattern with two dots.
        static const QRegularExpression pattern(
            QStringLiteral("^'(?:(%+)([1-9][0-9]{3})(%*)|%+\\.%+\\.([1-9][0-9]{3}))'$"));
        const QRegularExpressionMatch m = pattern.match(like.args[1]->sql);
        if (!m.hasMatch())
            return {};
        // '%2015%' fills groups 2 and 3 and allows a time after the year. '%2015' and '%%.%%.2015'
        // end with the year, so contains is false and the test for a whole day is added below.
        const bool contains = !m.captured(2).isEmpty() && !m.captured(3).isEmpty();
        const int year = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).toInt();
        if (year < 1900)
            return {};
        // Day 0 of the day numbers. For 2015 the limits are 42005 and 42370, so '%2015%' on d
        // gives (d >= 42005 AND d < 42370). The upper limit is the first day of the next year and
        // is excluded, which keeps the hours of 31 December in.
        const QDate base(1899, 12, 30);
        const QString from = QString::number(base.daysTo(QDate(year, 1, 1)));
        const QString to = QString::number(base.daysTo(QDate(year + 1, 1, 1)));
        QString range = u'(' + left + QStringLiteral(" >= ") + from + QStringLiteral(" AND ") +
                        left + QStringLiteral(" < ") + to;
        if (!contains)
            range += QStringLiteral(" AND ") + left + QStringLiteral(" = CAST(") + left +
                     QStringLiteral(" AS INTEGER)");
        return range + u')';
    }

    QString emitCall(const Node& n) const {
        QStringList args;
        for (size_t k = 0; k < n.args.size(); ++k) {
            const Node& arg = *n.args[k];
            // The test of IIf is emitted as a truth value and its other arguments as values: IIf(a
            // = b, 1, 2) gives jet_iif((a = b), 1, 2). Other functions get values throughout, so a
            // comparison passed to them arrives as -1 or 0.
            const bool condition = k == 0 && n.name == u"jet_iif";
            QString sql = emitExpr(arg, condition ? Ctx::Condition : Ctx::Value);
            // & gives a date as its short date text.
            if (n.sql == u"&" && arg.type == Type::Date)
                sql = QStringLiteral("jet_datetext(") + sql + u')';
            args << sql;
        }
        if (n.name.endsWith(u' ')) // count(DISTINCT
            return n.name + args.join(QStringLiteral(", ")) + u')';
        return n.name + u'(' + args.join(QStringLiteral(", ")) + u')';
    }

    // The first operand of a condition whose value is a date, or none.
    static const Node* firstDate(const std::vector<NodePtr>& operands) {
        for (const NodePtr& operand : operands)
            if (operand->type == Type::Date)
                return operand.get();
        return nullptr;
    }

    // An operand of a condition that meets `date` (none: no date there), in
    // SQLite form. Where it meets a date, a text is read as the day it
    // names, as where it is stored into a date column, since every number
    // sorts before every text: a quoted text becomes its day number here (and
    // is refused when it names none), a parameter is marked so that a text
    // bound to it is turned likewise, and a text an expression gives is
    // turned by jet_comparedday.
    QString compared(const Node& x, const Node* date) const {
        if (!date || x.type == Type::Date)
            return emitExpr(x, Ctx::Value);
        // Empty when the date is an expression rather than a column. DayOfDateText then speaks of
        // a comparison with a date instead of naming the column.
        const QString column = date->kind == Node::Column ? columnLabel(date->written) : QString();
        if (x.kind == Node::Literal && x.type == Type::Text)
            return dayNumberText(DayOfDateText(x.written, column, DateTextUse::Compared));
        // The value is unknown until it is bound, so the placeholder goes out unchanged and the
        // mark travels to the caller in dateParameters.
        if (x.kind == Node::Leaf && x.sql.startsWith(u'?')) {
            markDateParameter(x.sql, column, DateTextUse::Compared);
            return x.sql;
        }
        // A text computed in the statement, such as Left(s, 10), can only be turned when the query
        // runs. The column's label is passed along as a quoted text.
        if (x.type == Type::Text)
            return QStringLiteral("jet_comparedday(") + emitExpr(x, Ctx::Value) +
                   QStringLiteral(", ") + quoteText(column) + u')';
        // Numbers, booleans and operands of unknown type, such as a column that is not known as a
        // date, are left as they are.
        return emitExpr(x, Ctx::Value);
    }

    // Marks the parameter "?k" as one whose bound text is read as a day.
    void markDateParameter(const QString& parameter, const QString& column, DateTextUse use) const {
        // "?3" gives index 2. Growing the list fills skipped places with default entries, which
        // stand for parameters that met no date; run() adds the missing ones at the end.
        const qsizetype k = parameter.mid(1).toInt() - 1;
        if (k < 0)
            return;
        if (m_dateParameters.size() <= k)
            m_dateParameters.resize(k + 1);
        m_dateParameters[k] = {true, column, use};
    }

    // Comparisons: booleans compare as Jet's -1 and 0; a text that meets a
    // date compares as the day it names; texts compare by the
    // case-insensitive collation even where no column lends its own.
    QString emitCompare(const Node& n) const {
        const Node& a = *n.args[0];
        const Node& b = *n.args[1];
        if ((a.type == Type::Boolean || b.type == Type::Boolean) &&
            (n.sql == u"=" || n.sql == u"<>")) {
            // Equality of booleans is equality of truth: a stored 1, Jet's -1 and a
            // bound true all count as true.
            auto truth = [&](const Node& x) {
                // For a boolean column named flag, "flag = True" gives ((flag <> 0) = 1). The
                // literal stays 1, as it is compared with the 1 or 0 of a test and not with Jet's
                // -1.
                if (x.kind == Node::Literal && x.type == Type::Boolean)
                    return x.sql;
                if (x.type == Type::Boolean && x.kind != Node::BoolColumn)
                    return emitExpr(x, Ctx::Condition);
                // Reached by boolean columns and by the side that is not boolean, such as a
                // parameter: anything other than 0 counts as true.
                return u'(' + emitExpr(x, Ctx::Value) + QStringLiteral(" <> 0)");
            };
            return u'(' + truth(a) + u' ' + n.sql + u' ' + truth(b) + u')';
        }
        // Order depends on the number, so booleans take their Jet value here: "flag < 0" gives
        // ((-(flag <> 0)) < 0), which is true for a set flag.
        if (a.type == Type::Boolean || b.type == Type::Boolean) {
            auto side = [&](const Node& x) {
                return x.type == Type::Boolean ? boolValue(x) : emitExpr(x, Ctx::Value);
            };
            return u'(' + side(a) + u' ' + n.sql + u' ' + side(b) + u')';
        }
        // Each side is shown the other, so the text may stand on either: with a date column d, d =
        // '01.01.2015' gives (d = 42005), and two dates pass through unchanged.
        if (a.type == Type::Date || b.type == Type::Date)
            return u'(' + compared(a, &b) + u' ' + n.sql + u' ' + compared(b, &a) + u')';
        QString sql =
            u'(' + emitExpr(a, Ctx::Value) + u' ' + n.sql + u' ' + emitExpr(b, Ctx::Value);
        // Left(a, 1) = 'x' gives (jet_left(a, 1) = 'x' COLLATE NOCASE). The suffix stands on the
        // right operand, and SQLite applies such an explicit collation to the whole comparison. It
        // is left out beside a plain column and beside a number.
        const bool columns = a.kind == Node::Column || b.kind == Node::Column;
        if (!columns && !numeric(a.type) && !numeric(b.type))
            sql += QStringLiteral(" COLLATE NOCASE");
        return sql + u')';
    }

    // ---- FROM clauses

    FromList parseFromList(int from, int to, std::vector<Source>& sources) const {
        // Sources are appended as they are parsed, that is in the order of the text. Expanding a
        // bare star and finding the owner of an unqualified column both go by that order.
        FromList list;
        for (const auto& [a, b] : splitCommas(from, to)) {
            int i = a;
            list.push_back(parseJoin(i, b, sources));
            if (i != b)
                unexpected(i);
        }
        return list;
    }

    std::unique_ptr<FromNode> parseJoin(int& i, int end, std::vector<Source>& sources) const {
        auto node = parsePrimary(i, end, sources);
        while (i < end) {
            QString op;
            bool right = false;
            if (isWord(i, u"inner") && isWord(i + 1, u"join")) {
                op = QStringLiteral("INNER JOIN");
                i += 2;
            } else if ((isWord(i, u"left") || isWord(i, u"right")) &&
                       (isWord(i + 1, u"join") ||
                        (isWord(i + 1, u"outer") && isWord(i + 2, u"join")))) {
                right = isWord(i, u"right");
                // A RIGHT JOIN is stored as a LEFT JOIN with the operands still in written order;
                // emitNode turns them round. collectInner can thus find either outer join by this
                // one text.
                op = QStringLiteral("LEFT JOIN");
                i += isWord(i + 1, u"outer") ? 3 : 2;
            } else if (isWord(i, u"cross") && isWord(i + 1, u"join")) {
                op = QStringLiteral("CROSS JOIN");
                i += 2;
            } else if (isWord(i, u"join")) {
                op = QStringLiteral("JOIN");
                i += 1;
            } else if (isWord(i, u"full") || isWord(i, u"natural")) {
                unsupported(raw(i).toUpper() + QStringLiteral(" JOIN"));
            } else {
                unexpected(i);
            }
            auto join = std::make_unique<FromNode>();
            join->type = FromNode::Join;
            join->op = op;
            join->rightJoin = right;
            join->left = std::move(node);
            // The right operand is a single table, subquery or group, so "a JOIN b ON x JOIN c ON
            // y" nests to the left, and each ON has to follow directly on its own join.
            join->right = parsePrimary(i, end, sources);
            if (isWord(i, u"on")) {
                join->condFrom = i + 1;
                // The condition runs to the next join word outside parentheses. The call flag has
                // to be tested first: in "ON Left(a.k, 2) = b.k" the word left is a function and
                // does not end the condition.
                join->condTo = findTop(i + 1, end, [&](int k) {
                    return !at(k).call &&
                           (isWord(k, u"inner") || isWord(k, u"left") || isWord(k, u"right") ||
                            isWord(k, u"join") || isWord(k, u"cross") || isWord(k, u"full"));
                });
                if (join->condTo < 0)
                    join->condTo = end;
                if (join->condFrom >= join->condTo)
                    unexpected(join->condFrom);
                i = join->condTo;
            } else if (op != u"CROSS JOIN" && op != u"JOIN") {
                // INNER, LEFT and RIGHT joins need a condition, while CROSS JOIN and a bare JOIN
                // may do without.
                fail(QStringLiteral("%1 without ON").arg(right ? u"RIGHT JOIN"_s : op));
            }
            node = std::move(join);
        }
        return node;
    }

    std::unique_ptr<FromNode> parsePrimary(int& i, int end, std::vector<Source>& sources) const {
        if (i >= end)
            unexpected(i);
        auto node = std::make_unique<FromNode>();
        if (isOp(i, u"(")) {
            const int close = at(i).match;
            // The sources of the subquery are kept in the vector of its own translateCore. Here it
            // adds a single source, known to the outer select by its alias.
            if (startsQuery(i + 1, close)) {
                const Query sub = translateQuery(i + 1, close);
                i = close + 1;
                Source src;
                const QString alias = parseAlias(i, end);
                // parseAlias has moved i behind the alias, so its token stands at i - 1. value is
                // the name without brackets, used for matching, while alias is the SQLite text,
                // used in the output.
                src.alias = alias.isEmpty() ? QString() : at(i - 1).value;
                src.ref = alias;
                // The result names of the subquery serve as its columns, and loaded keeps the
                // lookup from being asked for a table that does not exist. Without an alias
                // nothing could qualify the columns, so they count as unknown and a star stays a
                // star.
                src.columns = sub.names();
                src.columnsKnown = sub.namesKnown && !alias.isEmpty();
                src.loaded = true;
                node->type = FromNode::Query;
                node->text =
                    u'(' + sub.sql + u')' + (alias.isEmpty() ? QString() : u" AS "_s + alias);
                node->source = int(sources.size());
                sources.push_back(src);
                return node;
            }
            // A group may hold a comma list or joins. Its tables go into the same list of sources,
            // so the select sees them like tables outside the group.
            node->type = FromNode::Paren;
            node->items = parseFromList(i + 1, close, sources);
            i = close + 1;
            return node;
        }
        if (!isName(i))
            unexpected(i);
        Source src;
        src.table = at(i).value;
        QString text = at(i).text;
        src.ref = text;
        ++i;
        const QString alias = parseAlias(i, end);
        if (!alias.isEmpty()) {
            src.alias = at(i - 1).value;
            src.ref = alias;
            text += u" AS "_s + alias;
        }
        node->type = FromNode::Table;
        node->text = text;
        node->source = int(sources.size());
        sources.push_back(src);
        return node;
    }

    // "[AS] alias" after a table reference; returns the alias's SQLite text.
    QString parseAlias(int& i, int end) const {
        // i moves only when an alias is found. An empty result leaves it on the word that starts
        // the next join or clause.
        if (i < end && isWord(i, u"as")) {
            if (i + 1 >= end || (at(i + 1).kind != Kind::Word && at(i + 1).kind != Kind::Name))
                unexpected(i + 1);
            i += 2;
            return at(i - 1).text;
        }
        if (i < end && (at(i).kind == Kind::Name ||
                        (at(i).kind == Kind::Word && !clauseWords().contains(at(i).key) &&
                         !keywords().contains(at(i).key)))) {
            ++i;
            return at(i - 1).text;
        }
        return {};
    }

    // A RIGHT JOIN is written as the LEFT JOIN with its operands turned round,
    // so SQLite drives the query from the preserved side and its indexes.
    QString emitNode(const FromNode& node) const {
        switch (node.type) {
        case FromNode::Table:
        case FromNode::Query:
            return node.text;
        case FromNode::Paren:
            return u'(' + emitList(node.items) + u')';
        case FromNode::Join: {
            // The condition was only noted while parsing and is translated now, when all sources
            // of the clause are in the list. columnLabel can therefore also find a table that is
            // named further on.
            const QString on = node.condFrom >= 0
                                   ? u" ON "_s + exprSql(node.condFrom, node.condTo, Ctx::Condition)
                                   : QString();
            // "a INNER JOIN b ON x RIGHT JOIN c ON y" gives "c LEFT JOIN (a INNER JOIN b ON x) ON
            // y". The former left side needs the parentheses, else c would be joined to a alone.
            if (node.rightJoin)
                return emitNode(*node.right) + u" LEFT JOIN "_s + emitOperand(*node.left) + on;
            return emitNode(*node.left) + u' ' + node.op + u' ' + emitOperand(*node.right) + on;
        }
        }
        return {};
    }

    QString emitOperand(const FromNode& node) const {
        return node.type == FromNode::Join ? u'(' + emitNode(node) + u')' : emitNode(node);
    }

    QString emitList(const FromList& list) const {
        QStringList parts;
        for (const auto& node : list)
            parts << emitNode(*node);
        return parts.join(QStringLiteral(", "));
    }

    void loadColumns(Source& src) const {
        // Columns are looked up on first need and once per source. Without a lookup, or with an
        // empty answer, the columns count as unknown.
        if (src.loaded)
            return;
        src.loaded = true;
        if (m_columnLookup)
            src.columns = m_columnLookup(src.table);
        src.columnsKnown = !src.columns.isEmpty();
    }

    // ---- select lists

    // A column reference "name" or "qualifier.name" spanning exactly [from, to).
    bool columnRef(int from, int to, QString& qual, QString& column) const {
        // Names of one or two parts count as a column reference. A longer one gives false and is
        // treated as an expression, with qual and column left as they were.
        if (to - from == 1 && isName(from)) {
            qual.clear();
            column = at(from).value;
            return at(from).pre.isEmpty() && at(from).post.isEmpty();
        }
        if (to - from == 3 && isName(from) && isOp(from + 1, u".") &&
            (at(from + 2).kind == Kind::Word || at(from + 2).kind == Kind::Name)) {
            qual = at(from).value;
            column = at(from + 2).value;
            return at(from).pre.isEmpty() && at(from + 2).post.isEmpty();
        }
        return false;
    }

    Source* findSource(std::vector<Source>& sources, const QString& label) const {
        for (Source& src : sources)
            if (src.label().compare(label, Qt::CaseInsensitive) == 0)
                return &src;
        return nullptr;
    }

    void expandSource(Source& src, std::vector<Item>& items, bool& namesKnown) const {
        loadColumns(src);
        if (!src.columnsKnown) {
            // One such source makes the names of the whole select unknown, since the number of its
            // columns cannot be told. A subquery without an alias has no text to qualify with, so
            // its star goes out bare.
            namesKnown = false;
            Item item;
            item.isStar = true;
            item.expr = src.ref.isEmpty() ? QStringLiteral("*") : src.ref + QStringLiteral(".*");
            items.push_back(item);
            return;
        }
        // One item per column gives each its own name: for two tables that both have an id,
        // nameItems can then tell a.id from b.id, which a star would leave alike.
        for (const QString& column : src.columns) {
            Item item;
            item.isColumn = true;
            item.qual = src.label();
            item.column = column;
            item.source = src.label();
            item.expr = src.ref + u'.' + quoteName(column);
            items.push_back(item);
        }
    }

    std::vector<Item> parseItems(int from, int to, std::vector<Source>& sources, bool& namesKnown,
                                 const InsertTarget* target) const {
        std::vector<Item> items;
        for (const auto& [a, b] : splitCommas(from, to)) {
            if (b - a == 1 && isOp(a, u"*")) {
                for (Source& src : sources)
                    expandSource(src, items, namesKnown);
                continue;
            }
            if (b - a == 3 && isName(a) && isOp(a + 1, u".") && isOp(a + 2, u"*")) {
                // A qualifier that matches no source leaves the star as written for SQLite to
                // judge, and the names of the select count as unknown.
                Source* src = findSource(sources, at(a).value);
                if (!src) {
                    namesKnown = false;
                    Item item;
                    item.isStar = true;
                    item.expr = sqlOf(a, b);
                    items.push_back(item);
                } else {
                    expandSource(*src, items, namesKnown);
                }
                continue;
            }
            Item item;
            int exprEnd = b;
            // At least one token has to stand before AS. The alias and AS are cut off here, so the
            // expression parser does not meet them.
            if (b - a >= 3 && isWord(b - 2, u"as") &&
                (at(b - 1).kind == Kind::Word || at(b - 1).kind == Kind::Name)) {
                item.alias = at(b - 1).value;
                exprEnd = b - 2;
            }
            item.isColumn = columnRef(a, exprEnd, item.qual, item.column);
            // A value an insert stores into a date column is stored as a day.
            const qsizetype k = qsizetype(items.size());
            if (target && k < target->columns.size() && m_isDate && m_isDate(target->columns[k])) {
                item.expr = storedValue(a, exprEnd, target->table, target->columns[k]);
            } else {
                Type type = Type::Unknown;
                item.expr = exprSql(a, exprEnd, Ctx::Value, type);
                // Set for expressions alone, for instance Max(d) or d + 1; a plain date column
                // leaves it false.
                item.date = type == Type::Date && !item.isColumn;
            }
            items.push_back(item);
        }
        return items;
    }

    // ADO's field names: a column's own name when no other result column has it,
    // "alias.column" when several do; expressions without an alias are ExprNNNN.
    void nameItems(std::vector<Item>& items, std::vector<Source>& sources) const {
        // Counts the names the result would have, without regard to case and with aliases
        // included. For "x AS id, a.id" the count of id is 2, so the alias keeps its name and the
        // column becomes a.id.
        QHash<QString, int> counts;
        for (const Item& item : items) {
            if (!item.alias.isEmpty())
                ++counts[item.alias.toLower()];
            else if (item.isColumn)
                ++counts[item.column.toLower()];
        }
        // Advances only for expressions without an alias, so they are named Expr1000, Expr1001 and
        // so on whatever stands between them.
        int expr = 1000;
        for (Item& item : items) {
            // A written qualifier is taken as the source. Otherwise it is the first source known
            // to have the column, and the source stays empty when none is.
            if (item.isColumn && item.source.isEmpty()) {
                item.source = item.qual;
                for (size_t k = 0; k < sources.size() && item.source.isEmpty(); ++k) {
                    loadColumns(sources[k]);
                    if (sources[k].columns.contains(item.column, Qt::CaseInsensitive))
                        item.source = sources[k].label();
                }
            }
            if (item.isStar) {
                continue;
            } else if (!item.alias.isEmpty()) {
                item.name = item.alias;
            } else if (!item.isColumn) {
                item.name = QStringLiteral("Expr") + QString::number(expr++);
            } else if (counts.value(item.column.toLower()) > 1) {
                // Without a written qualifier the first source that has the column supplies one.
                // If no source is known to have it, the bare name is used although another column
                // shares it.
                QString qual = item.qual;
                if (qual.isEmpty()) {
                    for (Source& src : sources) {
                        loadColumns(src);
                        if (src.columns.contains(item.column, Qt::CaseInsensitive)) {
                            qual = src.label();
                            break;
                        }
                    }
                }
                item.name = qual.isEmpty() ? item.column : qual + u'.' + item.column;
            } else {
                item.name = item.column;
            }
        }
    }

    // ---- ORDER BY

    // Splits an ORDER BY term into its expression range and direction.
    std::pair<int, QString> termDirection(int a, int b) const {
        // Returns the end of the expression and the direction with a leading space, ready to be
        // appended. At least one token has to stand before ASC or DESC.
        if (b - a >= 2 && (isWord(b - 1, u"asc") || isWord(b - 1, u"desc")))
            return {b - 1, u' ' + at(b - 1).key.toUpper()};
        return {b, QString()};
    }

    // Jet's True is -1, so a condition sorts its true rows first (the value
    // context gives it that value).
    QString orderTerms(int from, int to) const {
        QStringList terms;
        for (const auto& [a, b] : splitCommas(from, to)) {
            const auto [end, direction] = termDirection(a, b);
            terms << exprSql(a, end) + direction;
        }
        return terms.join(QStringLiteral(", "));
    }

    // ORDER BY of a UNION: each term names a column of the first select, which
    // SQLite wants as the result column's number.
    QString compoundOrderTerms(int from, int to, const std::vector<Item>& items) const {
        QStringList terms;
        for (const auto& [a, b] : splitCommas(from, to)) {
            const auto [end, direction] = termDirection(a, b);
            // A number already is a column position and is passed on. Any other term has to be a
            // plain column reference or an alias.
            if (end - a == 1 && at(a).kind == Kind::Number) {
                terms << at(a).text + direction;
                continue;
            }
            QString qual, column;
            if (!columnRef(a, end, qual, column))
                unsupported(QStringLiteral("ORDER BY ") + rawText(a, end) +
                            QStringLiteral(" in a UNION"));
            // The first pass wants both qualifier and column to match. For "SELECT id, b.id ...
            // ORDER BY b.id" it gives 2, where the looser pass below would stop at the unqualified
            // id in first place.
            int found = -1;
            for (int k = 0; k < int(items.size()) && found < 0; ++k) {
                const Item& item = items[size_t(k)];
                if (item.isColumn && item.column.compare(column, Qt::CaseInsensitive) == 0 &&
                    !qual.isEmpty() && item.qual.compare(qual, Qt::CaseInsensitive) == 0)
                    found = k;
            }
            // Matches by column name when either side lacks a qualifier, or by alias when the term
            // has none. "SELECT a.id, b.name AS n ... ORDER BY n" gives 2. Two different
            // qualifiers do not match.
            for (int k = 0; k < int(items.size()) && found < 0; ++k) {
                const Item& item = items[size_t(k)];
                const bool sameColumn = item.isColumn &&
                                        item.column.compare(column, Qt::CaseInsensitive) == 0 &&
                                        (qual.isEmpty() || item.qual.isEmpty());
                const bool sameAlias =
                    qual.isEmpty() && item.alias.compare(column, Qt::CaseInsensitive) == 0;
                if (sameColumn || sameAlias)
                    found = k;
            }
            if (found < 0)
                fail(QStringLiteral("ORDER BY %1 names no column of the UNION's result")
                         .arg(rawText(a, end)));
            // SQLite numbers result columns from 1, so the index is raised by one.
            terms << QString::number(found + 1) + direction;
        }
        return terms.join(QStringLiteral(", "));
    }

    QString rawText(int from, int to) const {
        QStringList parts;
        for (int i = from; i < to; ++i)
            parts << raw(i);
        return parts.join(u' ');
    }

    // ---- SELECT

    // One SELECT without UNION, in [from, to); `target`: the table and columns
    // an INSERT stores its result columns into, in order.
    Query translateCore(int from, int to, const InsertTarget* target = nullptr) const {
        expectWord(from, u"select");
        int i = from + 1;
        QString head = QStringLiteral("SELECT");
        bool distinctRow = false;
        if (isWord(i, u"distinct")) {
            head += QStringLiteral(" DISTINCT");
            ++i;
        } else if (isWord(i, u"all") || isWord(i, u"distinctrow")) {
            // ALL is SQLite's default and is dropped. DISTINCTROW is only noted for now, because
            // its GROUP BY depends on the sources and items that are parsed further down.
            distinctRow = isWord(i, u"distinctrow");
            ++i;
        }
        QString limit, top;
        if (isWord(i, u"top")) {
            // The count has to be a number in the text, as it is copied into the SQL; a parameter
            // or an expression is refused.
            if (i + 1 >= to || at(i + 1).kind != Kind::Number)
                unexpected(i + 1);
            top = at(i + 1).text;
            limit = QStringLiteral(" LIMIT ") + top;
            i += 2;
            if (isWord(i, u"percent"))
                unsupported(QStringLiteral("TOP ... PERCENT"));
        }
        // Clause positions at depth 0.
        int fromPos = -1, wherePos = -1, groupPos = -1, havingPos = -1, orderPos = -1;
        // step() passes over parentheses, so words of a subquery or a call do not count. The first
        // hit of each clause is kept.
        for (int k = i; k < to; k = step(k)) {
            if (isWord(k, u"into"))
                unsupported(QStringLiteral("SELECT ... INTO"));
            if (isWord(k, u"from") && fromPos < 0)
                fromPos = k;
            else if (isWord(k, u"where") && wherePos < 0)
                wherePos = k;
            else if (isWord(k, u"group") && isWord(k + 1, u"by") && groupPos < 0)
                groupPos = k;
            else if (isWord(k, u"having") && havingPos < 0)
                havingPos = k;
            else if (isWord(k, u"order") && isWord(k + 1, u"by") && orderPos < 0)
                orderPos = k;
            else if (isWord(k, u"union"))
                unexpected(k);
        }
        // A clause ends at the nearest mark behind it, or at the end of the select. Clauses that
        // are absent stay at -1 and so lie behind no position.
        const std::vector<int> marks = {fromPos, wherePos, groupPos, havingPos, orderPos};
        auto endOf = [&](int pos) {
            int end = to;
            for (int m : marks)
                if (m > pos && m < end)
                    end = m;
            return end;
        };
        // Starting from i - 1 makes a FROM that stands directly at i count as the end, so an empty
        // select list is noticed by the test below.
        const int itemsEnd = endOf(i - 1);
        if (itemsEnd <= i)
            unexpected(i);

        std::vector<Source> sources;
        // Declared after sources, so it is destroyed before them and the shared pointer does not
        // outlive the vector it points to.
        const SourcesInScope scope(*this, sources);
        FromList fromList;
        // The FROM clause is read ahead of the select list: expanding stars, naming fields and
        // labelling date columns all need the tables.
        if (fromPos >= 0)
            fromList = parseFromList(fromPos + 1, endOf(fromPos), sources);

        Query q;
        q.items = parseItems(i, itemsEnd, sources, q.namesKnown, target);
        nameItems(q.items, sources);

        QStringList columns;
        // Plain columns get an AS too, so SQLite reports exactly the names that nameItems chose. A
        // star cannot carry an alias and goes out as it is.
        for (const Item& item : q.items)
            columns << (item.isStar ? item.expr
                                    : item.expr + QStringLiteral(" AS ") + quoteName(item.name));
        QString body; // the clauses after the select list
        if (fromPos >= 0)
            body += QStringLiteral(" FROM ") + emitList(fromList);
        if (wherePos >= 0)
            body +=
                QStringLiteral(" WHERE ") + exprSql(wherePos + 1, endOf(wherePos), Ctx::Condition);
        // Skips the two words GROUP BY. DISTINCTROW brings its own grouping by row ids and applies
        // only where the select has neither GROUP BY nor HAVING.
        if (groupPos >= 0)
            body +=
                QStringLiteral(" GROUP BY ") + exprList(groupPos + 2, endOf(groupPos), Ctx::Value);
        else if (distinctRow && havingPos < 0)
            body += distinctRowGroups(q.items, sources, i, itemsEnd);
        if (havingPos >= 0)
            body += QStringLiteral(" HAVING ") +
                    exprSql(havingPos + 1, endOf(havingPos), Ctx::Condition);
        QString sql = head + u' ' + columns.join(QStringLiteral(", "));
        // The inner select numbers the rows with rank(), the outer one filters. For sort values
        // 10, 20, 20, 30 the ranks are 1, 2, 2, 4, so TOP 2 keeps three rows. The outer select
        // lists the fields by name to leave the rank out, which needs known names; without them or
        // without an ORDER BY a LIMIT does the work.
        if (orderPos >= 0 && !top.isEmpty() && q.namesKnown) {
            // TOP n keeps the rows tied with the n-th under the ORDER BY.
            QStringList names;
            for (const Item& item : q.items)
                names << quoteName(item.name);
            const QString rank = quoteName(QStringLiteral("top_rank"));
            sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM (") + sql + QStringLiteral(", rank() OVER (ORDER BY ") +
                  orderTerms(orderPos + 2, endOf(orderPos)) + QStringLiteral(") AS ") + rank +
                  body + QStringLiteral(") WHERE ") + rank + QStringLiteral(" <= ") + top +
                  QStringLiteral(" ORDER BY ") + rank;
        } else {
            sql += body;
            if (orderPos >= 0)
                sql += QStringLiteral(" ORDER BY ") + orderTerms(orderPos + 2, endOf(orderPos));
            sql += limit;
        }
        q.sql = sql;
        // translateQuery reads this to see whether the select must be wrapped before it can be
        // part of a UNION or take another ORDER BY.
        q.ordered = orderPos >= 0 || !limit.isEmpty();
        return q;
    }

    // DISTINCTROW: each row of the tables whose fields are shown comes once,
    // however many rows of the other tables it joins. Nothing to do when every
    // table shows fields, or when one of them has no row identity (a subquery).
    QString distinctRowGroups(const std::vector<Item>& items, std::vector<Source>& sources,
                              int from, int to) const {
        std::vector<bool> shown(sources.size(), false);
        auto mark = [&](const QString& label) {
            for (size_t k = 0; k < sources.size(); ++k)
                if (sources[k].label().compare(label, Qt::CaseInsensitive) == 0)
                    shown[k] = true;
        };
        for (const Item& item : items) {
            if (item.isStar)
                return {};
            if (!item.source.isEmpty())
                mark(item.source);
        }
        // Columns named inside expressions.
        for (int k = from; k < to; ++k) {
            // Walks every token of the select list, inside parentheses as well. A name behind a
            // dot is a column whose table was marked by the name before the dot; a bare name is
            // credited to the first source that has such a column.
            if (!isName(k) || isOp(k - 1, u"."))
                continue;
            if (isOp(k + 1, u".")) {
                mark(at(k).value);
                continue;
            }
            for (size_t s = 0; s < sources.size(); ++s) {
                loadColumns(sources[s]);
                if (sources[s].columns.contains(at(k).value, Qt::CaseInsensitive)) {
                    shown[s] = true;
                    break;
                }
            }
        }
        QStringList rows;
        for (size_t k = 0; k < sources.size(); ++k) {
            if (!shown[k])
                continue;
            if (sources[k].table.isEmpty())
                return {};
            // The row id stands for the whole row of a shown table. For "SELECT DISTINCTROW a.x
            // FROM a INNER JOIN b ON ..." this gives GROUP BY a.rowid, so a row of a that meets
            // three rows of b comes once.
            rows << sources[k].ref + QStringLiteral(".rowid");
        }
        if (rows.isEmpty() || int(rows.size()) == int(sources.size()))
            return {};
        return QStringLiteral(" GROUP BY ") + rows.join(QStringLiteral(", "));
    }

    // Removes parentheses that enclose the whole of [from, to).
    void stripParentheses(int& from, int& to) const {
        // Takes off a pair only if it spans the whole range. In "(select 1) union (select 2)" the
        // first parenthesis closes earlier, so both pairs stay.
        while (isOp(from, u"(") && at(from).match == to - 1) {
            ++from;
            --to;
        }
    }

    // A select, a parenthesised select or a UNION of such, in [from, to);
    // `target` as for translateCore, for each select of a UNION.
    Query translateQuery(int from, int to, const InsertTarget* target = nullptr) const {
        stripParentheses(from, to);
        std::vector<std::pair<int, int>> parts;
        QStringList ops;
        int start = from;
        for (int i = from; i < to; i = step(i)) {
            if (isWord(i, u"union")) {
                parts.emplace_back(start, i);
                const bool all = isWord(i + 1, u"all");
                ops << (all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
                // Moves onto ALL, and the loop then steps over it, so the next part begins at its
                // select.
                if (all)
                    ++i;
                start = i + 1;
            }
        }
        parts.emplace_back(start, to);

        // The last part may carry the ORDER BY of the whole.
        int orderFrom = -1;
        // Bound by reference, so that changing lastTo shortens the last part in the list itself
        // and the ORDER BY is not translated a second time with that select.
        auto& [lastFrom, lastTo] = parts.back();
        if (isOp(lastFrom, u"(")) {
            const int close = at(lastFrom).match;
            // After a last select in parentheses nothing but an ORDER BY may follow, and it
            // belongs to the whole. An ORDER BY inside the parentheses stays with that select.
            if (close + 1 < lastTo) {
                if (!isWord(close + 1, u"order") || !isWord(close + 2, u"by"))
                    unexpected(close + 1);
                orderFrom = close + 3;
                lastTo = close + 1;
            }
        } else if (parts.size() > 1) {
            // Without parentheses the ORDER BY at the end of a UNION sorts the combined result and
            // is taken off the last select. A single select does not come here and keeps its ORDER
            // BY for translateCore.
            const int order = findTop(lastFrom, lastTo, [&](int k) {
                return isWord(k, u"order") && isWord(k + 1, u"by");
            });
            if (order >= 0) {
                orderFrom = order + 2;
                lastTo = order;
            }
        }

        std::vector<Query> cores;
        for (auto [a, b] : parts) {
            stripParentheses(a, b);
            if (a >= b || !isWord(a, u"select"))
                unexpected(a);
            Query core = translateCore(a, b, target);
            // SQLite takes ORDER BY and LIMIT only at the end of a compound select, so a part that
            // has its own is put into a subquery.
            if (core.ordered && (parts.size() > 1 || orderFrom >= 0))
                core.sql = QStringLiteral("SELECT * FROM (") + core.sql + u')';
            cores.push_back(std::move(core));
        }

        // The first select gives the result its items, names and date flags. The others contribute
        // nothing but their SQL text.
        Query q = std::move(cores.front());
        if (cores.size() == 1) {
            // Met by a lone select in parentheses with an ORDER BY behind it. Its terms are
            // resolved to column positions, as for a UNION.
            if (orderFrom >= 0)
                q.sql += QStringLiteral(" ORDER BY ") + compoundOrderTerms(orderFrom, to, q.items);
            return q;
        }
        for (size_t k = 1; k < cores.size(); ++k)
            q.sql += ops[int(k - 1)] + cores[k].sql;
        if (orderFrom >= 0)
            q.sql += QStringLiteral(" ORDER BY ") + compoundOrderTerms(orderFrom, to, q.items);
        return q;
    }

    // ---- INSERT, UPDATE, DELETE

    // The value of tokens [from, to) stored into `column` of `table`. Into a
    // date column, as the Jet engine stores it there: a quoted text becomes the
    // day it names (and is refused when it names none); a parameter is marked
    // so that a text bound to it is turned likewise; an expression goes through
    // jet_storedday, which turns a text it gives. A single name, number or date
    // literal, and any value of another column, is stored as written.
    QString storedValue(int from, int to, const QString& table, const QString& column) const {
        if (!m_isDate || !m_isDate(column))
            return exprSql(from, to, Ctx::Storage);
        const QString where = table + u'.' + column;
        // More than one token counts as an expression, so Date() and t.d are wrapped as well: a
        // target orders.due gives jet_storedday(..., 'orders.due').
        if (to > from + 1)
            return QStringLiteral("jet_storedday(") + exprSql(from, to, Ctx::Storage) +
                   QStringLiteral(", ") + quoteText(where) + u')';
        const Token& tok = at(from);
        // Turned while translating, so the statement already carries the number: '01.01.2015' is
        // stored as 42005. A text that is no day throws here, before anything runs.
        if (tok.kind == Kind::String)
            return dayNumberText(StoredDayOfText(tok.value, where));
        if (tok.kind == Kind::Param)
            markDateParameter(tok.text, where, DateTextUse::Stored);
        return exprSql(from, to, Ctx::Storage);
    }

    QString translateInsert() const {
        expectWord(1, u"into");
        if (!isName(2))
            unexpected(2);
        const QString table = at(2).value;
        QString sql = QStringLiteral("INSERT INTO ") + at(2).text;
        int i = 3;
        // The columns the values go into: those named, or all in stored order.
        QStringList columns;
        // A parenthesis after the table opens either the column list or a select in parentheses.
        // The latter is left for the test further down.
        if (isOp(i, u"(") && !startsQuery(i + 1, at(i).match)) {
            // An entry that is not one bare name leaves an empty string in its place, so the
            // columns behind it still line up with their values.
            for (const auto& [a, b] : splitCommas(i + 1, at(i).match))
                columns << (b == a + 1 && isName(a) ? at(a).value : QString());
            // Copied token by token with its parentheses, since a column list is not an
            // expression.
            sql += u' ' + sqlOf(i, at(i).match + 1);
            i = at(i).match + 1;
        } else if (m_isDate && m_columnLookup) {
            columns = m_columnLookup(table);
        }
        if (isWord(i, u"values")) {
            // VALUES (a, b, ...), ...: values as they are stored.
            QStringList rows;
            for (const auto& [a, b] : splitCommas(i + 1, m_count)) {
                // Each row has to be one pair of parentheses that spans its whole range; anything
                // before or behind it is reported.
                if (!isOp(a, u"(") || at(a).match != b - 1)
                    unexpected(a);
                QStringList values;
                const auto items = splitCommas(a + 1, b - 1);
                // Values are matched to columns by position. One beyond the known columns gets an
                // empty column name.
                for (size_t k = 0; k < items.size(); ++k)
                    values << storedValue(items[k].first, items[k].second, table,
                                          qsizetype(k) < columns.size() ? columns[qsizetype(k)]
                                                                        : QString());
                rows << u'(' + values.join(QStringLiteral(", ")) + u')';
            }
            return sql + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
        }
        if (startsQuery(i, m_count)) {
            // Handing down the target lets parseItems store day numbers for the items that fill
            // date columns, in each select of a UNION.
            const InsertTarget target{table, columns};
            return sql + u' ' + translateQuery(i, m_count, &target).sql;
        }
        unexpected(i);
    }

    // Tables and ON conditions of a FROM list made only of inner joins.
    void collectInner(const FromNode& node, std::vector<const FromNode*>& tables,
                      QStringList& conditions) const {
        // Lists the tables in the order of the text and gathers the conditions of a join's two
        // sides before its own. A subquery is refused because an UPDATE target must be a table.
        switch (node.type) {
        case FromNode::Table:
            tables.push_back(&node);
            break;
        case FromNode::Query:
            unsupported(QStringLiteral("UPDATE of a subquery"));
        case FromNode::Paren:
            for (const auto& item : node.items)
                collectInner(*item, tables, conditions);
            break;
        case FromNode::Join:
            // For an inner join a condition means the same in WHERE as in ON, so it can be moved
            // there. For an outer join that would drop the unmatched rows, hence the refusal; op
            // is "LEFT JOIN" for right joins as well.
            if (node.op == u"LEFT JOIN")
                unsupported(node.rightJoin ? QStringLiteral("UPDATE ... RIGHT JOIN")
                                           : QStringLiteral("UPDATE ... LEFT JOIN"));
            collectInner(*node.left, tables, conditions);
            collectInner(*node.right, tables, conditions);
            if (node.condFrom >= 0)
                conditions << exprSql(node.condFrom, node.condTo, Ctx::Condition);
            break;
        }
    }

    // Jet's "UPDATE a INNER JOIN b ON c SET ... WHERE w" is SQLite's
    // "UPDATE a SET ... FROM b WHERE (c) AND (w)". A target column is written
    // without its qualifier.
    QString translateUpdate() const {
        const int setPos = findWord(1, m_count, u"set");
        if (setPos < 0)
            fail(QStringLiteral("UPDATE without SET"));
        int wherePos = findWord(setPos + 1, m_count, u"where");
        const int setEnd = wherePos < 0 ? m_count : wherePos;

        std::vector<Source> sources;
        const SourcesInScope scope(*this, sources);
        const FromList list = parseFromList(1, setPos, sources);
        std::vector<const FromNode*> tables;
        QStringList conditions;
        for (const auto& node : list)
            collectInner(*node, tables, conditions);

        struct Assignment {
            QString qual, column;
            QString name;         // the column's bare name
            int from = 0, to = 0; // the value's tokens
        };
        std::vector<Assignment> assignments;
        for (const auto& [a, b] : splitCommas(setPos + 1, setEnd)) {
            // The first = outside parentheses separates the column from its value. Later ones
            // belong to the value: in "flag = a = b" the value is the comparison a = b.
            const int eq = findTop(a, b, [&](int k) { return isOp(k, u"="); });
            Assignment as;
            if (eq < 0 || !columnRef(a, eq, as.qual, as.column))
                unexpected(a);
            // columnRef has accepted the tokens up to eq, so the one before eq is the column
            // itself, with or without a qualifier in front.
            as.column = at(eq - 1).text;
            as.name = at(eq - 1).value;
            if (eq + 1 >= b)
                unexpected(eq + 1);
            as.from = eq + 1;
            as.to = b;
            assignments.push_back(as);
        }

        // Without a qualifier the first table is the one changed. The list cannot be empty here,
        // as parseFromList refuses an empty clause.
        const FromNode* target = tables.front();
        QString targetLabel = sources[size_t(target->source)].label();
        for (const Assignment& as : assignments) {
            if (as.qual.isEmpty())
                continue;
            const FromNode* named = nullptr;
            for (const FromNode* table : tables)
                if (sources[size_t(table->source)].label().compare(as.qual, Qt::CaseInsensitive) ==
                    0)
                    named = table;
            if (!named)
                fail(QStringLiteral("UPDATE sets a column of unknown table '%1'").arg(as.qual));
            // Only the first assignment can move the target to another table. A later one whose
            // qualifier names a different table would mean changing two tables at once and is
            // refused.
            if (&as == &assignments.front()) {
                target = named;
                targetLabel = sources[size_t(named->source)].label();
            } else if (named != target) {
                unsupported(QStringLiteral("UPDATE of several tables"));
            }
        }

        const Source& written = sources[size_t(target->source)];
        const QString table = written.table.isEmpty() ? written.label() : written.table;
        QStringList sets;
        for (const Assignment& as : assignments)
            sets << as.column + QStringLiteral(" = ") + storedValue(as.from, as.to, table, as.name);
        // "UPDATE a INNER JOIN b ON a.k = b.k SET b.x = a.x" gives "UPDATE b SET x = a.x FROM a
        // WHERE (a.k = b.k)". The target leaves the table list, the others go to FROM.
        QString sql = QStringLiteral("UPDATE ") + target->text + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", "));
        QStringList others;
        // Compared by node and not by name, so a table joined to itself under an alias still
        // appears in FROM.
        for (const FromNode* table : tables)
            if (table != target)
                others << table->text;
        if (!others.isEmpty())
            sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
        // The statement's own condition comes after those of the joins. An OR in it is emitted in
        // parentheses of its own, so joining the parts with AND does not change its meaning.
        if (wherePos >= 0)
            conditions << exprSql(wherePos + 1, m_count, Ctx::Condition);
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        return sql;
    }

    // "DELETE FROM t", "DELETE * FROM t" and "DELETE t.* FROM t" delete rows of t.
    QString translateDelete() const {
        int i = 1;
        // What stands between DELETE and FROM is skipped; the table to delete from is taken from
        // the FROM clause.
        if (isOp(i, u"*"))
            i += 1;
        else if (isName(i) && isOp(i + 1, u".") && isOp(i + 2, u"*"))
            i += 3;
        else if (isName(i) && isWord(i + 1, u"from"))
            i += 1;
        expectWord(i, u"from");
        const int wherePos = findWord(i + 1, m_count, u"where");
        std::vector<Source> sources;
        const SourcesInScope scope(*this, sources);
        const FromList list = parseFromList(i + 1, wherePos < 0 ? m_count : wherePos, sources);
        // One plain table is accepted. A join, a comma list, a subquery or a group in parentheses
        // is refused.
        if (list.size() != 1 || list.front()->type != FromNode::Table)
            unsupported(QStringLiteral("DELETE with a join"));
        QString sql = QStringLiteral("DELETE FROM ") + list.front()->text;
        if (wherePos >= 0)
            sql += QStringLiteral(" WHERE ") + exprSql(wherePos + 1, m_count, Ctx::Condition);
        return sql;
    }
};

} // namespace

double DayOfDateText(const QString& text, const QString& column, DateTextUse use) {
    // A date in text form is tried before a number, so a text that could be read both ways counts
    // as a date.
    if (const std::optional<double> day = DayNumberOfText(text))
        return *day;
    // A day number written as text is that number, as the column's numeric
    // affinity has always stored it.
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (number && std::isfinite(value))
        return value;
    const QString where = use == DateTextUse::Stored ? QStringLiteral("stored in ") + column
                          : column.isEmpty()         ? QStringLiteral("compared with a date")
                                                     : QStringLiteral("compared with ") + column;
    throw EDatabaseError(QStringLiteral("The text \"%1\" %2 is not a date (a day is written "
                                        "dd.MM.yyyy or yyyy-MM-dd)")
                             .arg(text.left(40), where));
}

double StoredDayOfText(const QString& text, const QString& column) {
    return DayOfDateText(text, column, DateTextUse::Stored);
}

JetTranslator::JetTranslator(ColumnLookup columns, DateColumnTest isDate, DateColumnTest isBoolean)
    : m_columns(std::move(columns)), m_isDate(std::move(isDate)),
      m_isBoolean(std::move(isBoolean)) {}

const JetTranslation& JetTranslator::Translate(const QString& jetSql) {
    // The key is the statement as given, so two texts that differ only in spacing or case are
    // translated and kept separately.
    const auto found = m_cache.find(jetSql);
    if (found != m_cache.end())
        return found->second;
    // If this throws, nothing has been added to the cache, and the same text is translated afresh
    // the next time it is asked for.
    JetTranslation translation = Rewriter(m_columns, m_isDate, m_isBoolean).run(jetSql);
    // The whole cache is emptied, not single entries, and this happens before the insert, so the
    // new translation is kept.
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    // The reference points into the cache. A later call that empties the cache makes it invalid,
    // so a caller that keeps the translation across calls has to copy it.
    return m_cache.emplace(jetSql, std::move(translation)).first->second;
}
