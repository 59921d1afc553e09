/*
 * Reads column names and declared types out of the text of a CREATE TABLE statement. The text is
 * first cut into tokens, which hold positions and no text of their own, so each helper needs the
 * same statement string beside the token. One pass over the tokens then splits the bracketed list
 * at its outer commas, leaves out table constraints and takes the type up to the first column
 * constraint. Malformed text raises no error: an unclosed quote or comment runs to the end of the
 * statement.
 */
#include "platform/db/declared_types.h"

#include <algorithm>
#include <array>

namespace {

// A half-open piece of the statement, quotes included for Quoted and Text. A Mark is exactly one
// character long.
struct Token {
    enum Kind { Word, Quoted, Text, Mark } kind;
    qsizetype from; // where it starts in the statement
    qsizetype to;   // one past its end
};

// Letters, digits, '_' and '$' make words, as does any character past ASCII.
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'$' || u > 0x7f;
}

// Splits the statement into words, quoted names, string literals and single
// marks, leaving out blanks and comments.
QList<Token> tokensOf(const QString& sql) {
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Gives the place one past the closing quote, or the statement's end when there is none. For
    // "a""b" the doubled quote at 2 and 3 is stepped over and the result is 6. A closing square
    // bracket has no doubled form.
    const auto quotedUntil = [&](QChar close) {
        // A doubled closing quote stands for itself inside the quotes.
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == close) {
                if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = quotedUntil(c == u'[' ? QChar(u']') : c);
            tokens.append({Token::Quoted, i, end});
            i = end;
        } else if (c == u'\'') {
            const qsizetype end = quotedUntil(c);
            tokens.append({Token::Text, i, end});
            i = end;
        } else if (isWordChar(c)) {
            qsizetype j = i + 1;
            // A point stays inside a word, which keeps a number such as 1.5 in one token.
            while (j < n && (isWordChar(sql[j]) || sql[j] == u'.'))
                ++j;
            tokens.append({Token::Word, i, j});
            i = j;
        } else {
            tokens.append({Token::Mark, i, i + 1});
            ++i;
        }
    }
    return tokens;
}

// A name as SQLite reads it: without its quotes, a doubled quote inside as one.
QString nameOf(const QString& sql, const Token& token) {
    const QStringView text = QStringView(sql).sliced(token.from, token.to - token.from);
    if (token.kind != Token::Quoted && token.kind != Token::Text)
        return text.toString();
    const QChar close = text.front() == u'[' ? QChar(u']') : text.front();
    // Takes off the closing quote only when it is there. The size test matters for a lone quote,
    // which is both front and back and would otherwise be counted twice.
    const QStringView inside =
        text.sliced(1, text.size() - (text.size() > 1 && text.back() == close ? 2 : 1));
    QString name = inside.toString();
    const QChar doubled[] = {close, close};
    if (close != u']' && inside.contains(QStringView(doubled, 2)))
        name.replace(QString(doubled, 2), QString(close));
    return name;
}

// Only bare words qualify, in upper or lower case. A column named "check" in quotes is therefore a
// name and does not start a constraint.
template <size_t N>
bool isWord(const QString& sql, const Token& token, const std::array<QLatin1StringView, N>& words) {
    if (token.kind != Token::Word)
        return false;
    const QStringView text = QStringView(sql).sliced(token.from, token.to - token.from);
    return std::any_of(words.begin(), words.end(), [text](QLatin1StringView word) {
        return text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
    });
}

bool isMark(const QString& sql, const Token& token, QChar mark) {
    return token.kind == Token::Mark && sql[token.from] == mark;
}

} // namespace

QList<DeclaredColumn> DeclaredColumnsOf(const QString& createTable) {
    // Words that begin a table's constraint in place of a column, and words that
    // begin a column's constraint and so end its type.
    static constexpr std::array tableConstraint = {
        QLatin1StringView("CONSTRAINT"), QLatin1StringView("PRIMARY"),
        QLatin1StringView("UNIQUE"), QLatin1StringView("CHECK"), QLatin1StringView("FOREIGN")};
    static constexpr std::array columnConstraint = {
        QLatin1StringView("CONSTRAINT"), QLatin1StringView("PRIMARY"),
        QLatin1StringView("NOT"),        QLatin1StringView("NULL"),
        QLatin1StringView("UNIQUE"),     QLatin1StringView("CHECK"),
        QLatin1StringView("DEFAULT"),    QLatin1StringView("COLLATE"),
        QLatin1StringView("REFERENCES"), QLatin1StringView("GENERATED"),
        QLatin1StringView("AS")};
    static constexpr std::array virtualWord = {QLatin1StringView("VIRTUAL")};

    const QList<Token> tokens = tokensOf(createTable);
    QList<DeclaredColumn> columns;
    // In CREATE VIRTUAL TABLE the second token is the word VIRTUAL.
    if (tokens.size() > 1 && isWord(createTable, tokens[1], virtualWord))
        return columns;
    qsizetype i = 0;
    while (i < tokens.size() && !isMark(createTable, tokens[i], u'('))
        ++i;
    // Steps past the opening bracket. With no bracket at all, i is now beyond the tokens, the loop
    // does not run and the list stays empty.
    ++i;
    while (i < tokens.size()) {
        // One definition: its tokens up to a comma or the closing bracket at its
        // own depth.
        const qsizetype first = i;
        // Keeps inner commas from splitting a definition: the comma in DECIMAL(10,2) stands at
        // depth 1. A closing bracket met at depth 0 is the table's own.
        int depth = 0;
        for (; i < tokens.size(); ++i) {
            if (isMark(createTable, tokens[i], u'('))
                ++depth;
            else if (isMark(createTable, tokens[i], u')') && depth-- == 0)
                break;
            else if (depth == 0 && isMark(createTable, tokens[i], u','))
                break;
        }
        const qsizetype end = i;
        // Skips an empty definition, and one that opens with a table constraint.
        if (first < end && !isWord(createTable, tokens[first], tableConstraint)) {
            DeclaredColumn column{nameOf(createTable, tokens[first]), QString()};
            qsizetype last = first; // the type's last token
            int typeDepth = 0;
            for (qsizetype t = first + 1; t < end; ++t) {
                // Looked for outside brackets only. In "price DECIMAL(10, 2) NOT NULL" the loop
                // stops at NOT, and last stays on the bracket after 2.
                if (typeDepth == 0 && isWord(createTable, tokens[t], columnConstraint))
                    break;
                if (isMark(createTable, tokens[t], u'('))
                    ++typeDepth;
                else if (isMark(createTable, tokens[t], u')'))
                    --typeDepth;
                last = t;
            }
            // The type is cut from the statement in one piece, so its blanks stay as written. A
            // column without a type keeps an empty one.
            if (last > first)
                column.type = QStringView(createTable)
                                  .sliced(tokens[first + 1].from,
                                          tokens[last].to - tokens[first + 1].from)
                                  .toString();
            columns.append(column);
        }
        // The table's closing bracket ends the list, so options behind it, such as WITHOUT ROWID,
        // are not read as columns.
        if (i >= tokens.size() || isMark(createTable, tokens[i], u')'))
            break;
        ++i;
    }
    return columns;
}
