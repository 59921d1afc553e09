#include "data/update_script.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// "NULL,NULL,...": n values joined by single commas.
QString nullRun(int n) {
    QStringList values;
    for (int i = 0; i < n; ++i)
        values << QStringLiteral("NULL");
    return values.join(u',');
}

struct Abbreviation {
    const char* shortForm;
    const char* longForm;
};

// The statement kind, the table and "a" for the men's tour; the women's forms
// differ only in the third letter and the suffix.
constexpr std::array<Abbreviation, 14> menAbbreviations{{
    {"iga (", "insert into games_atp values ("},
    {"ita (", "insert into tours_atp values ("},
    {"ipa (", "insert into players_atp values ("},
    {"isa (", "insert into seed_atp values ("},
    {"ida (", "insert into today_atp values ("},
    {"ira (", "insert into ratings_atp values ("},
    {"iaa (", "insert into stat_atp values ("},
    {"ifa (", "insert into facts_atp values ("},
    {"ija (", "insert into injury_atp values ("},
    {"ioa (", "insert into odds_atp values ("},
    {"uda (", "update today_atp set "},
    {"upa (", "update players_atp set "},
    {"uta (", "update tours_atp set "},
    {"uga (", "update games_atp set "},
}};

// All 28 abbreviations in the order they are expanded: the men's fourteen, then
// the women's.
const QList<std::pair<QString, QString>>& abbreviations() {
    static const QList<std::pair<QString, QString>> list = [] {
        QList<std::pair<QString, QString>> result;
        for (const Abbreviation& a : menAbbreviations)
            result.append({QString::fromLatin1(a.shortForm), QString::fromLatin1(a.longForm)});
        for (const Abbreviation& a : menAbbreviations) {
            QString shortForm = QString::fromLatin1(a.shortForm);
            shortForm[2] = u'w';
            result.append(
                {shortForm, QString::fromLatin1(a.longForm)
                                .replace(QStringLiteral("_atp "), QStringLiteral("_wta "))});
        }
        return result;
    }();
    return list;
}

// A value a script line stores, as it is bound.
struct ScriptValue {
    enum Kind : unsigned char { Null, Integer, Real, Text };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QString text;

    static ScriptValue ofInteger(qint64 value) { return {Integer, value, 0, {}}; }
    static ScriptValue ofReal(double value) { return {Real, 0, value, {}}; }
    static ScriptValue ofText(QString value) { return {Text, 0, 0, std::move(value)}; }

    QVariant toVariant() const {
        switch (kind) {
        case Integer:
            return QVariant(qlonglong(integer));
        case Real:
            return QVariant(real);
        case Text:
            return QVariant(text);
        case Null:
            break;
        }
        return QVariant();
    }
};
using ScriptValues = std::vector<ScriptValue>;

// Runs the statements of script lines with their values. A line on its own
// takes the connection's general path; the lines of a whole script run on a
// statement prepared once for each statement text and kept for the run, the
// values bound by their kind. Both bind the same values in the same places.
class StatementRunner {
public:
    StatementRunner(TADOConnection& db, bool prepared) : m_db(db), m_prepared(prepared) {}

    TADOConnection& db() { return m_db; }
    // A text for the expanded statement of one line at a time.
    QString& statementBuffer() { return m_statement; }
    // A list of values to fill for one statement; emptied by each call.
    ScriptValues& scratch() {
        m_scratch.clear();
        return m_scratch;
    }

    void run(const QString& jet, std::span<const ScriptValue> values) {
        runEach(jet, values.size(), [&](size_t i) -> const ScriptValue& { return values[i]; });
    }
    // The values of a result line's statements, named rather than copied.
    void run(const QString& jet, std::initializer_list<const ScriptValue*> values) {
        runEach(jet, values.size(),
                [&](size_t i) -> const ScriptValue& { return *values.begin()[i]; });
    }

private:
    // Runs `jet` with `count` values, valueAt(i) the i-th.
    template <typename ValueAt> void runEach(const QString& jet, size_t count, ValueAt valueAt) {
        if (!m_prepared || count == 0) {
            QVariantList list;
            list.reserve(qsizetype(count));
            for (size_t i = 0; i < count; ++i)
                list << valueAt(i).toVariant();
            m_db.Execute(jet, list);
            return;
        }
        TPreparedStatement& statement = prepared(jet);
        const int expected = statement.ParameterCount();
        if (count < size_t(expected))
            throw EDatabaseError(QStringLiteral("Parameter %1 has no value").arg(count + 1));
        for (int i = 0; i < expected; ++i) {
            const ScriptValue& value = valueAt(size_t(i));
            switch (value.kind) {
            case ScriptValue::Null:
                statement.BindNull(i + 1);
                break;
            case ScriptValue::Integer:
                statement.BindInt(i + 1, value.integer);
                break;
            case ScriptValue::Real:
                statement.BindDouble(i + 1, value.real);
                break;
            case ScriptValue::Text:
                statement.BindText(i + 1, value.text);
                break;
            }
        }
        statement.Step();
    }

    TPreparedStatement& prepared(const QString& jet) {
        // Most texts are copies of the ones built once for each shape: the same
        // shared characters, found without reading them. A kept copy holds its
        // characters, so an equal pointer and size are an equal text.
        for (const auto& [text, statement] : m_recent)
            if (text.constData() == jet.constData() && text.size() == jet.size())
                return *statement;
        const auto found = m_statements.find(jet);
        if (found != m_statements.end())
            return *found->second;
        TPreparedStatement* statement =
            m_statements.emplace(jet, std::make_unique<TPreparedStatement>(m_db, jet))
                .first->second.get();
        if (m_recent.size() < 16)
            m_recent.emplace_back(jet, statement);
        return *statement;
    }

    TADOConnection& m_db;
    bool m_prepared;
    std::unordered_map<QString, std::unique_ptr<TPreparedStatement>> m_statements;
    std::vector<std::pair<QString, TPreparedStatement*>> m_recent;
    ScriptValues m_scratch;
    QString m_statement;
};

// True for the word NULL in any case, told without a general comparison: a
// script holds many of them.
bool isNullWord(QStringView text) {
    constexpr char16_t word[] = u"null";
    if (text.size() != 4)
        return false;
    for (qsizetype k = 0; k < 4; ++k)
        if ((text[k].unicode() | 0x20) != word[k])
            return false;
    return true;
}

// The text of a quoted SQL literal ("6-4 6-3" or '6-4 6-3', the quote doubled
// inside), or a null value for NULL.
ScriptValue textField(QStringView field) {
    if (isNullWord(field))
        return {};
    if (field.size() >= 2) {
        const QChar quote = field.front();
        if ((quote == u'"' || quote == u'\'') && field.back() == quote) {
            const QStringView inner = field.sliced(1, field.size() - 2);
            // Inside, a quote comes only doubled, the pairs read from the left.
            bool doubledQuotes = false;
            for (qsizetype k = 0; k < inner.size(); ++k) {
                if (inner[k] != quote)
                    continue;
                if (k + 1 == inner.size() || inner[k + 1] != quote)
                    throw EConvertError(QStringLiteral("'%1' is not a quoted text").arg(field));
                doubledQuotes = true;
                ++k;
            }
            QString text = inner.toString();
            if (doubledQuotes)
                text.replace(QString(2, quote), QString(quote));
            return ScriptValue::ofText(std::move(text));
        }
    }
    throw EConvertError(QStringLiteral("'%1' is not a quoted text").arg(field));
}

// The day number of a Jet date literal "#...#", read as every day text is
// read (DayNumberOfText); nothing when the text is no such literal.
std::optional<double> dateOfLiteral(QStringView field) {
    if (field.size() < 3 || field.front() != u'#' || field.back() != u'#')
        return std::nullopt;
    return DayNumberOfText(field.sliced(1, field.size() - 2));
}

// The day number of a Jet date literal "#MM/DD/YYYY#", or a null value for NULL.
ScriptValue dateField(QStringView field) {
    if (isNullWord(field))
        return {};
    const std::optional<double> day = dateOfLiteral(field);
    if (!day)
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(field));
    return ScriptValue::ofReal(*day);
}

QString tourSuffixOfLetter(QStringView letter) {
    if (letter == u"a")
        return QStringLiteral("atp");
    if (letter == u"w")
        return QStringLiteral("wta");
    throw EConvertError(QStringLiteral("'%1' is not a tour letter").arg(letter));
}

} // namespace

EUpdateScriptError::EUpdateScriptError(const QString& fileName, int lineIndex,
                                       const QString& lineText, const QString& reason)
    : std::runtime_error(
          (lineIndex < 0
               ? QStringLiteral("%1: %3").arg(fileName, reason)
               : QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineIndex + 1).arg(reason))
              .toStdString()),
      FileName(fileName), LineIndex(lineIndex), LineText(QuotedLine(lineText)),
      Reason(QuotedLine(reason)) {}

QString QuotedLine(const QString& line) {
    if (line.size() <= QuotedLineLength)
        return line;
    return line.left(QuotedLineLength) + QStringLiteral("...");
}

QString UpdateFailureText(const EUpdateScriptError& error, const QString& rolledBack) {
    QStringList lines;
    lines << QStringLiteral("File: %1").arg(error.FileName);
    if (error.LineIndex >= 0)
        lines << QStringLiteral("Line: %1").arg(error.LineIndex + 1);
    lines << QStringLiteral("Reason: %1").arg(error.Reason);
    if (error.LineIndex >= 0)
        lines << QStringLiteral("Text: %1").arg(error.LineText);
    if (!rolledBack.isEmpty())
        lines << rolledBack;
    return lines.join(u'\n');
}

namespace {

int scriptTimeBudgetMs = ScriptStatementTimeBudgetMs;

} // namespace

void SetScriptStatementTimeBudget(int ms) {
    scriptTimeBudgetMs = ms > 0 ? ms : ScriptStatementTimeBudgetMs;
}

namespace {

// The long form of the abbreviation whose three letters are `letters`, null
// when they are none.
const QString* abbreviationOfLetters(QStringView letters) {
    for (const auto& [shortForm, longForm] : abbreviations())
        if (shortForm[2] == letters[2] && shortForm[1] == letters[1] && shortForm[0] == letters[0])
            return &longForm;
    return nullptr;
}

// The text of "<run>NU": NULL values joined by commas.
const QString& nullRunText(int run) {
    static const std::array<QString, 13> runs = [] {
        std::array<QString, 13> texts;
        for (int r = 2; r <= 12; ++r)
            texts[size_t(r)] = nullRun(r);
        return texts;
    }();
    return runs[size_t(run)];
}

// ExpandUpdateScript written into `result`, whose buffer serves every line of
// a script.
void expandInto(const QString& line, QString& result) {
    // Quoted text (a tournament "Miami, Florida (USA)") is data and stays as
    // written; a quote inside a literal is doubled, which the scan reads as
    // closing and reopening the same literal. Outside quotes, NULL runs and
    // abbreviations are expanded in one pass: no expansion creates another
    // form, so this equals replacing each form in turn (two-digit runs first, so
    // "12NU" is never read as "1" and "2NU"). A form lies wholly within one
    // stretch between quoted literals and after the last expansion.
    // Room for the longest opening and a few NULL runs.
    result.resize(0);
    result.reserve(line.size() + 160);
    const QStringView text(line);
    const qsizetype n = text.size();
    qsizetype stretch = 0; // where the unquoted stretch being read starts
    qsizetype copied = 0;  // the text before this is in the result
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = text[k];
        if (c == u'"' || c == u'\'') {
            qsizetype close = text.indexOf(c, k + 1);
            if (close < 0)
                close = n - 1; // unbalanced: the statement's own parser reports it
            k = close;
            stretch = close + 1;
            continue;
        }
        if (k + 1 == n)
            break;
        const qsizetype first = std::max(stretch, copied); // the first character a form may take
        if (c == u'N' && text[k + 1] == u'U' && k - stretch >= 1) {
            const QChar d1 = text[k - 1];
            int run = 0, digits = 0;
            if (k - stretch >= 2 && text[k - 2] == u'1' && d1 >= u'0' && d1 <= u'2')
                run = 10 + (d1.unicode() - u'0'), digits = 2;
            else if (d1 >= u'2' && d1 <= u'9')
                run = d1.unicode() - u'0', digits = 1;
            if (run > 0 && k - digits >= first) {
                result += text.mid(copied, k - digits - copied);
                result += nullRunText(run);
                copied = k + 2;
                ++k;
            }
        } else if (c == u' ' && text[k + 1] == u'(' && k - stretch >= 3 && k - 3 >= first) {
            if (const QString* longForm = abbreviationOfLetters(text.mid(k - 3, 3))) {
                result += text.mid(copied, k - 3 - copied);
                result += *longForm;
                copied = k + 2;
                ++k;
            }
        }
    }
    result += text.mid(copied);
}

} // namespace

QString ExpandUpdateScript(const QString& line) {
    QString result;
    expandInto(line, result);
    return result;
}

namespace {

// The abbreviation of a statement opening, or the opening itself when the
// language has none for it.
QString abbreviatedOpening(const QString& longForm) {
    for (const auto& [shortForm, expansion] : abbreviations())
        if (expansion == longForm)
            return shortForm;
    return longForm;
}

} // namespace

QString ScriptInsertOpening(const QString& table, const QString& tourSuffix) {
    return abbreviatedOpening(QStringLiteral("insert into ") + table + tourSuffix +
                              QStringLiteral(" values ("));
}

QString ScriptUpdateOpening(const QString& table, const QString& tourSuffix) {
    return abbreviatedOpening(QStringLiteral("update ") + table + tourSuffix +
                              QStringLiteral(" set "));
}

QString CompressNulls(const QString& statement) {
    QString result = statement;
    for (int n = 12; n >= 2; --n)
        result.replace(nullRun(n), QString::number(n) + QStringLiteral("NU"));
    return result;
}

QString NormalizeScore(const QString& score) {
    // A set typed without its dash is a token of exactly two digits, or two
    // digits right before a tie-break's bracket ("76(5)"). Digits next to other
    // digits, a dash or inside brackets belong to a written score ("16-14",
    // "7-6(16)", "[10-8]") and stay as they are.
    static const QRegularExpression typedSet(QStringLiteral(
        "(?<![^ ])(?=(?:60|61|62|63|64|75|76|06|16|56|65|26|36|46|57|67|54|53|52|51|50|05|15|25|"
        "35|45)(?:$| |\\())([0-9])([0-9])"));
    QString s = score;
    s.replace(QStringLiteral("   "), QStringLiteral(" "));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(u'/', u'-');
    s.remove(u',');
    s.replace(typedSet, QStringLiteral("\\1-\\2"));
    s.replace(QStringLiteral("w-o"), QStringLiteral("w/o"));
    s.replace(QStringLiteral("wo"), QStringLiteral("w/o"));
    s.replace(QStringLiteral("w.o."), QStringLiteral("w/o"));
    s.replace(QStringLiteral("walkover"), QStringLiteral("w/o"));
    return s;
}

bool IsResultLine(const QString& line) {
    return line.size() >= 2 && (line[0] == u'a' || line[0] == u'w') && line[1] == u',';
}

void ExecSql(TADOConnection& db, const QString& jetSql) {
    db.Execute(jetSql);
}

bool RoundAdvances(int round, int nextRound) {
    return round != 3 && round != 8 && round <= 10 && nextRound != 0;
}

namespace {

// The statements of result lines for one tour, built once for each tour rather
// than once for each line.
struct ResultStatements {
    QString DeleteGame, InsertGame, SwappedResult, Result, AdvanceFirst, AdvanceSecond;
};

ResultStatements buildResultStatements(const QString& suffix) {
    ResultStatements r;
    r.DeleteGame = QStringLiteral("delete from games_%1 where ((id1_g=:1 and id2_g=:2) or "
                                  "(id1_g=:3 and id2_g=:4)) and id_t_g=:5 and id_r_g=:6")
                       .arg(suffix);
    r.InsertGame = QStringLiteral("insert into games_%1 values (:1,:2,:3,:4,:5,:6)").arg(suffix);
    r.SwappedResult = QStringLiteral("update today_%1 set id1=:1,id2=:2,result=:3 where id1=:4 "
                                     "and id2=:5 and round=:6 and draw=:7 and tour=:8")
                          .arg(suffix);
    r.Result = QStringLiteral("update today_%1 set result=:1 where id1=:2 and id2=:3 and "
                              "round=:4 and draw=:5 and tour=:6")
                   .arg(suffix);
    r.AdvanceFirst = QStringLiteral("update today_%1 set id1=:1 where round=:2 and draw=:3 and "
                                    "tour=:4 and id1=:5")
                         .arg(suffix);
    r.AdvanceSecond = QStringLiteral("update today_%1 set id2=:1 where round=:2 and draw=:3 and "
                                     "tour=:4 and id2=:5")
                          .arg(suffix);
    return r;
}

const ResultStatements& resultStatements(const QString& suffix) {
    static const ResultStatements atp = buildResultStatements(QStringLiteral("atp"));
    static const ResultStatements wta = buildResultStatements(QStringLiteral("wta"));
    if (suffix == u"atp")
        return atp;
    if (suffix == u"wta")
        return wta;
    // Other suffixes are the tests' own tables: built anew, kept as the last one.
    static ResultStatements other;
    other = buildResultStatements(suffix);
    return other;
}

ScriptValue integerValue(qint64 value) {
    return ScriptValue::ofInteger(value);
}

void advanceWinner(StatementRunner& run, const QString& tourSuffix, int tournament, int round,
                   int draw, int nextRound, int winner, bool doubles) {
    if (!RoundAdvances(round, nextRound))
        return;
    const int placeholder = doubles ? DoublesPlaceholderId : SinglesPlaceholderId;
    // Positions 2k-1 and 2k feed position k of the next round; the place is taken
    // only while it is still open.
    const ResultStatements& statements = resultStatements(tourSuffix);
    const ScriptValue w = integerValue(winner), r = integerValue(nextRound),
                      t = integerValue(tournament), p = integerValue(placeholder);
    if (draw % 2 != 0) {
        const ScriptValue d = integerValue(draw / 2 + 1);
        run.run(statements.AdvanceFirst, {&w, &r, &d, &t, &p});
    } else {
        const ScriptValue d = integerValue(draw / 2);
        run.run(statements.AdvanceSecond, {&w, &r, &d, &t, &p});
    }
}

void applyResult(StatementRunner& run, const QString& line);

} // namespace

void AdvanceWinner(TADOConnection& db, const QString& tourSuffix, int tournament, int round,
                   int draw, int nextRound, int winner, bool doubles) {
    StatementRunner run(db, false);
    advanceWinner(run, tourSuffix, tournament, round, draw, nextRound, winner, doubles);
}

void ApplyResult(TADOConnection& db, const QString& line) {
    StatementRunner run(db, false);
    applyResult(run, line);
}

namespace {

void applyResult(StatementRunner& run, const QString& line) {
    // The fields read in place: a script holds a result line for every match.
    QVarLengthArray<QStringView, 12> f;
    for (const QStringView field : QStringView(line).tokenize(u','))
        f.push_back(field);
    if (f.size() != 11)
        throw EConvertError(
            QStringLiteral("A result line has eleven fields, this one has %1").arg(f.size()));
    const QString suffix = tourSuffixOfLetter(f[0]);
    const int winner = StrToInt(f[1]);
    const int loser = StrToInt(f[2]);
    const int tournament = StrToInt(f[3]);
    const int round = StrToInt(f[4]);
    const ScriptValue score = textField(f[5]);
    const ScriptValue date = dateField(f[6]);
    const bool swapped = f[7] == u"1";
    const int draw = StrToInt(f[8]);
    const int nextRound = StrToInt(f[9]);
    const int doubles = StrToInt(f[10]);

    // In these two tournaments a pair may meet twice in one round: their matches
    // are only ever added.
    const ResultStatements& statements = resultStatements(suffix);
    const ScriptValue w = integerValue(winner), l = integerValue(loser),
                      t = integerValue(tournament), r = integerValue(round), d = integerValue(draw);
    if (f[3] != u"13233" && f[3] != u"16726")
        run.run(statements.DeleteGame, {&w, &l, &l, &w, &t, &r});
    run.run(statements.InsertGame, {&w, &l, &t, &r, &score, &date});

    // The draw row ends with the winner in the first place whichever way round
    // it held the pair.
    if (swapped)
        run.run(statements.SwappedResult, {&w, &l, &score, &l, &w, &r, &d, &t});
    else
        run.run(statements.Result, {&score, &w, &l, &r, &d, &t});

    // Qualifying, round robin and "no next round" are told by their texts, as the
    // producer of the scripts writes them.
    if (f[4] == u"3" || f[4] == u"8" || f[9] == u"0")
        return;
    advanceWinner(run, suffix, tournament, round, draw, nextRound, winner, doubles != 0);
}

} // namespace

int NextRound(TADOConnection& db, const QString& tourSuffix, int tournament, int round,
              bool doubles) {
    if (round == 3 || round == 8 || round > 10)
        return 0;
    if (round == 10)
        return 12;
    TADODataSet rounds;
    rounds.Connection = &db;
    // Doubles teams are the players named "first/second".
    rounds.SetCommandText(
        QStringLiteral("select distinct round from today_%1, players_%1 where "
                       "id1=id_p and name_p %2 :1 and tour=:2 order by round")
            .arg(tourSuffix, doubles ? QStringLiteral("like") : QStringLiteral("not like")));
    rounds.Parameters()[0].Value = QStringLiteral("%/%");
    rounds.Parameters()[1].Value = tournament;
    rounds.Open();
    for (rounds.First(); !rounds.Eof(); rounds.Next()) {
        if (rounds.Fields(0)->AsInteger() == round) {
            rounds.Next();
            return rounds.Eof() ? 0 : rounds.Fields(0)->AsInteger();
        }
    }
    return 0;
}

namespace {

// One literal of an insert line as the value it stores: NULL, a quoted text, a
// #MM/DD/YYYY# date or a plain number. False for anything else (the line then
// goes through the translator as a whole).
bool literalValue(QStringView text, ScriptValue& value) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == u'"' || first == u'\'') {
        if (text.size() < 2 || text.back() != first)
            return false;
        QString inner = text.mid(1, text.size() - 2).toString();
        if (inner.contains(first))
            inner.replace(QString(2, first), QString(first));
        value = ScriptValue::ofText(std::move(inner));
        return true;
    }
    if (first == u'#') {
        // A literal that is no date goes to the translator.
        const std::optional<double> day = dateOfLiteral(text);
        if (!day)
            return false;
        value = ScriptValue::ofReal(*day);
        return true;
    }
    if (isNullWord(text)) {
        value = ScriptValue();
        return true;
    }
    // Most literals are short whole numbers: their digits summed up at once.
    if (text.size() <= 18) {
        const qsizetype signs = first == u'-' || first == u'+' ? 1 : 0;
        qint64 number = 0;
        qsizetype k = signs;
        for (; k < text.size() && text[k].unicode() >= u'0' && text[k].unicode() <= u'9'; ++k)
            number = number * 10 + (text[k].unicode() - u'0');
        if (k == text.size() && k > signs) {
            value = ScriptValue::ofInteger(first == u'-' ? -number : number);
            return true;
        }
    }
    // A sign, ASCII digits and at most one point; read without a copy of the
    // text, as the standard library reads numbers (the closest double).
    QVarLengthArray<char, 64> latin(text.size());
    bool digits = false, point = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else if (!(k == 0 && (c == u'-' || c == u'+')))
            return false;
        latin[k] = char(c);
    }
    if (!digits)
        return false;
    const char* begin = latin.data() + (latin[0] == '+' ? 1 : 0);
    const char* end = latin.data() + latin.size();
    if (point) {
        double number = 0;
        const auto [stop, error] = std::from_chars(begin, end, number);
        if (error != std::errc() || stop != end || !std::isfinite(number))
            return false;
        value = ScriptValue::ofReal(number);
        return true;
    }
    qlonglong number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end)
        return false;
    value = ScriptValue::ofInteger(number);
    return true;
}

// Reads a statement line of the common shapes word by word. Every method
// skips the blanks before what it reads and returns false, reading nothing,
// when the text there is not what it reads.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    qsizetype length() const { return m_text.size(); }

    bool atEnd() {
        skipBlanks();
        return m_at == m_text.size();
    }
    // A table or column name.
    bool name(QStringView& out) {
        skipBlanks();
        qsizetype end = m_at;
        while (end < m_text.size() &&
               (isNameChar(m_text[end]) ||
                (end > m_at && m_text[end].isDigit() && m_text[end].unicode() < 128)))
            ++end;
        if (end == m_at)
            return false;
        out = m_text.mid(m_at, end - m_at);
        m_at = end;
        return true;
    }
    // A keyword, in any case, as a whole word (the keywords are lower-case
    // ASCII).
    bool keyword(QLatin1StringView word) {
        const qsizetype at = m_at;
        QStringView read;
        if (name(read) && read.size() == word.size()) {
            bool same = true;
            for (qsizetype k = 0; same && k < read.size(); ++k)
                same = (read[k].unicode() | 0x20) == char16_t(word[k].unicode());
            if (same)
                return true;
        }
        m_at = at;
        return false;
    }
    // A run of NULL values written short ("12NU" down to "2NU") as a whole
    // literal, and the number of values it stands for.
    bool nullRun(int& count) {
        skipBlanks();
        qsizetype at = m_at;
        int run = 0;
        if (at < m_text.size() && m_text[at] >= u'2' && m_text[at] <= u'9') {
            run = m_text[at].unicode() - u'0';
            at += 1;
        } else if (at + 1 < m_text.size() && m_text[at] == u'1' && m_text[at + 1] >= u'0' &&
                   m_text[at + 1] <= u'2') {
            run = 10 + (m_text[at + 1].unicode() - u'0');
            at += 2;
        } else {
            return false;
        }
        if (at + 2 > m_text.size() || m_text[at] != u'N' || m_text[at + 1] != u'U')
            return false;
        at += 2;
        if (at < m_text.size() && !endsPlainLiteral(m_text[at]))
            return false;
        m_at = at;
        count = run;
        return true;
    }
    bool symbol(QLatin1StringView symbol) {
        skipBlanks();
        if (m_text.size() - m_at < symbol.size())
            return false;
        for (qsizetype k = 0; k < symbol.size(); ++k)
            if (m_text[m_at + k].unicode() != char16_t(symbol[k].unicode()))
                return false;
        m_at += symbol.size();
        return true;
    }
    // A comparison operator, "<>" and the ordered ones before "<" and ">".
    bool comparison(QLatin1StringView& out) {
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (symbol(QLatin1StringView(op))) {
                out = QLatin1StringView(op);
                return true;
            }
        }
        return false;
    }
    // A literal (NULL, a quoted text, a #MM/DD/YYYY# date, a plain number) and
    // the value it stores.
    bool literal(ScriptValue& value) {
        skipBlanks();
        if (m_at == m_text.size())
            return false;
        qsizetype end = m_at + 1;
        const QChar first = m_text[m_at];
        if (first == u'"' || first == u'\'') {
            // A doubled quote stands for one quote inside the text.
            while (end < m_text.size()) {
                if (m_text[end] == first) {
                    if (end + 1 < m_text.size() && m_text[end + 1] == first) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            if (end == m_text.size())
                return false;
            ++end;
        } else if (first == u'#') {
            end = m_text.indexOf(u'#', m_at + 1);
            if (end < 0)
                return false;
            ++end;
        } else if (isNullWord(m_text.mid(m_at, 4)) &&
                   (m_at + 4 == m_text.size() || endsPlainLiteral(m_text[m_at + 4]))) {
            value.kind = ScriptValue::Null;
            m_at += 4;
            return true;
        } else {
            // Most literals are short unsigned whole numbers: summed up while
            // their end is looked for, up to 18 digits (no overflow).
            bool digitsOnly = isDigit(first);
            qint64 number = first.unicode() - u'0';
            for (; end < m_text.size() && !endsPlainLiteral(m_text[end]); ++end) {
                if (digitsOnly && isDigit(m_text[end]) && end - m_at < 18)
                    number = number * 10 + (m_text[end].unicode() - u'0');
                else
                    digitsOnly = false;
            }
            if (digitsOnly && end - m_at <= 18) {
                value.kind = ScriptValue::Integer;
                value.integer = number;
                m_at = end;
                return true;
            }
        }
        if (!literalValue(m_text.mid(m_at, end - m_at), value))
            return false;
        m_at = end;
        return true;
    }

private:
    static bool isNameChar(QChar c) { return c.unicode() < 128 && (c.isLetter() || c == u'_'); }
    static bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
    // A comma, a closing bracket or a blank; the letters, digits and signs of
    // a plain literal all lie above the comma in ASCII.
    static bool endsPlainLiteral(QChar c) {
        const char16_t u = c.unicode();
        if (u > u',' && u < 128)
            return false;
        return u == u',' || u == u')' || isBlank(c);
    }
    // QChar::isSpace, ASCII told without a table look-up.
    static bool isBlank(QChar c) {
        const char16_t u = c.unicode();
        if (u > u' ' && u < 128)
            return false;
        return u == u' ' || (u >= u'\t' && u <= u'\r') || (u >= 128 && c.isSpace());
    }
    void skipBlanks() {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
    }
    QStringView m_text;
    qsizetype m_at = 0;
};

// A statement line as Jet text with a positional parameter in place of every
// literal, and the literals' values in order.
struct BoundLine {
    QString jet;
    ScriptValues& values;

    void addValue(ScriptValue&& value) {
        values.push_back(std::move(value));
        // The placeholder ":n" written in place: a script line has many of them.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, values.size()).ptr;
        jet += u':';
        jet += QLatin1StringView(digits, end);
    }
    // Room for the statement text and its values, so they grow without copies.
    void reserveFor(qsizetype lineLength) { jet.reserve(lineLength + 64); }
};

// The statement of an insert line into `table` with these values, built once
// for each table and shape: a NULL is written into the statement (a run of
// them fills the unused columns of many lines), every other value is a
// parameter. The NULL values are taken out of `values`, which then match the
// parameters.
const QString& insertStatement(QStringView table, ScriptValues& values) {
    struct Shape {
        QString Table;
        std::vector<char> Nulls; // for each value, whether it is NULL
        QString Jet;
    };
    static std::vector<Shape> shapes;
    const auto isNull = [](const ScriptValue& v) { return v.kind == ScriptValue::Null; };
    const auto fits = [&](const Shape& shape) {
        if (shape.Nulls.size() != values.size())
            return false;
        for (size_t k = 0; k < values.size(); ++k)
            if (bool(shape.Nulls[k]) != isNull(values[k]))
                return false;
        return shape.Table == table;
    };
    const auto found = std::find_if(shapes.begin(), shapes.end(), fits);
    if (found != shapes.end()) {
        std::erase_if(values, isNull);
        return found->Jet;
    }
    std::vector<char> nulls(values.size());
    std::transform(values.begin(), values.end(), nulls.begin(), isNull);
    std::erase_if(values, isNull);
    QString jet = QStringLiteral("insert into ") + table.toString() + QStringLiteral(" values (");
    int parameter = 0;
    for (size_t k = 0; k < nulls.size(); ++k) {
        if (k > 0)
            jet += QStringLiteral(", ");
        jet += nulls[k] ? QStringLiteral("NULL") : u':' + QString::number(++parameter);
    }
    jet += u')';
    if (shapes.size() >= 64)
        shapes.clear();
    shapes.push_back({table.toString(), std::move(nulls), jet});
    return shapes.back().Jet;
}

// "<literal>, ...)" to the end of the line (with NULL runs such as "12NU" among
// the values when `nullRuns`), then the insert statement for `table` with them.
bool readInsertValues(LineReader& in, QStringView table, bool nullRuns, BoundLine& out) {
    do {
        int run = 0;
        if (nullRuns && in.nullRun(run))
            out.values.resize(out.values.size() + size_t(run));
        else if (!in.literal(out.values.emplace_back()))
            return false;
    } while (in.symbol(QLatin1StringView(",")));
    if (!in.symbol(QLatin1StringView(")")) || !in.atEnd())
        return false;
    out.jet = insertStatement(table, out.values);
    return true;
}

// "insert into <table> values (<literal>, ...)".
bool readInsertLine(LineReader& in, BoundLine& out) {
    QStringView table;
    if (!in.keyword(QLatin1StringView("insert")) || !in.keyword(QLatin1StringView("into")) ||
        !in.name(table) || !in.keyword(QLatin1StringView("values")) ||
        !in.symbol(QLatin1StringView("(")))
        return false;
    return readInsertValues(in, table, false, out);
}

// "update <table> set <column> = <literal>, ... [where <column> <comparison>
// <literal> and ...]". A condition on NULL keeps the translator's reading of
// "= NULL", so it does not take this shape.
bool readUpdateLine(LineReader& in, BoundLine& out) {
    QStringView table;
    if (!in.keyword(QLatin1StringView("update")) || !in.name(table) ||
        !in.keyword(QLatin1StringView("set")))
        return false;
    out.reserveFor(in.length());
    out.jet += QLatin1StringView("update ");
    out.jet += table;
    out.jet += QLatin1StringView(" set ");
    do {
        QStringView column;
        ScriptValue value;
        if (!in.name(column) || !in.symbol(QLatin1StringView("=")) || !in.literal(value))
            return false;
        if (!out.values.empty())
            out.jet += QStringLiteral(", ");
        out.jet += column;
        out.jet += u'=';
        out.addValue(std::move(value));
    } while (in.symbol(QLatin1StringView(",")));
    if (in.keyword(QLatin1StringView("where"))) {
        out.jet += QStringLiteral(" where ");
        bool first = true;
        do {
            QStringView column;
            QLatin1StringView op;
            ScriptValue value;
            if (!in.name(column) || !in.comparison(op) || !in.literal(value) ||
                value.kind == ScriptValue::Null)
                return false;
            if (!first)
                out.jet += QStringLiteral(" and ");
            first = false;
            out.jet += column;
            out.jet += op;
            out.addValue(std::move(value));
        } while (in.keyword(QLatin1StringView("and")));
    }
    return in.atEnd();
}

// Insert and update lines with literal values only are the bulk of every
// script. They run as one prepared statement per table and shape with the
// literals bound, so a line costs no translation of its own. False when the
// line has another shape (it then goes through the translator as a whole).
bool execBoundLine(StatementRunner& run, const QString& statement) {
    BoundLine line{{}, run.scratch()};
    LineReader insert(statement);
    if (!readInsertLine(insert, line)) {
        line.jet.clear();
        line.values.clear();
        LineReader update(statement);
        if (!readUpdateLine(update, line))
            return false;
    }
    run.run(line.jet, line.values);
    return true;
}

// The table of the insert abbreviation a line opens with ("games_atp" for
// "iga ("), empty when it opens with none.
QStringView insertAbbreviationTable(const QString& line) {
    if (line.size() < 5 || line[0] != u'i' || line[3] != u' ' || line[4] != u'(')
        return {};
    const QString* longForm = abbreviationOfLetters(QStringView(line).first(3));
    if (!longForm)
        return {};
    // "insert into <table> values ("
    constexpr qsizetype opening = 12, closing = 9;
    return QStringView(*longForm).sliced(opening, longForm->size() - opening - closing);
}

// An insert line written through its abbreviation with literals and NULL runs
// only ("iaa (1,2,...,12NU)"), read in place: the statement and values its
// expansion gives, the line not expanded. False for any other line, which then
// goes the way of every line: outside quoted literals such a line holds no
// other form to expand.
bool readAbbreviatedInsert(const QString& line, BoundLine& out) {
    const QStringView table = insertAbbreviationTable(line);
    if (table.isEmpty())
        return false;
    LineReader in(QStringView(line).sliced(5));
    return readInsertValues(in, table, true, out);
}

void applyScriptLine(StatementRunner& run, const QString& line) {
    if (IsResultLine(line)) {
        applyResult(run, line);
        return;
    }
    if (BoundLine inPlace{{}, run.scratch()}; readAbbreviatedInsert(line, inPlace)) {
        run.run(inPlace.jet, inPlace.values);
        return;
    }
    QString& statement = run.statementBuffer();
    expandInto(line, statement);
    if (!execBoundLine(run, statement))
        ExecSql(run.db(), statement);
}

} // namespace

void ApplyScriptLine(TADOConnection& db, const QString& line) {
    StatementRunner run(db, false);
    applyScriptLine(run, line);
}

QStringList ScriptLines(const QString& text) {
    if (text.isEmpty())
        return {};
    // One pass over the characters: a script holds a line for every change.
    QStringList lines;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = begin + text.size();
    const char16_t* start = begin;
    for (const char16_t* at = begin; at != end; ++at) {
        if (*at != u'\n' && *at != u'\r')
            continue;
        lines.append(QString(reinterpret_cast<const QChar*>(start), at - start));
        if (*at == u'\r' && at + 1 != end && at[1] == u'\n')
            ++at;
        start = at + 1;
    }
    // The text after the last break; none when the text ends with a break.
    if (start != end)
        lines.append(QString(reinterpret_cast<const QChar*>(start), end - start));
    return lines;
}

namespace {

// Length of the well-formed UTF-8 multi-byte sequence at bytes[i], 0 when there
// is none (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point past U+10FFFF).
int utf8SequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const uchar lead = at(i);
    const auto continuation = [&](qsizetype k, uchar low = 0x80, uchar high = 0xBF) {
        return at(k) >= low && at(k) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// Zero-based line of a byte position, lines ended as ScriptLines ends them.
int lineOfByte(const QByteArray& bytes, qsizetype position) {
    int line = 0;
    for (qsizetype i = 0; i < position; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

QString ScriptTooLargeText() {
    return QStringLiteral("The file is larger than %1 MB, more than an update file holds")
        .arg(ScriptFileLimit / (1024 * 1024));
}

namespace {

// The length of the run of ASCII bytes at the start of `bytes`: the bulk of
// every script, read eight bytes at a time.
qsizetype asciiPrefix(QByteArrayView bytes) {
    const char* const data = bytes.data();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 eight = 0;
        std::memcpy(&eight, data + i, sizeof eight);
        if ((eight & 0x8080808080808080ULL) != 0)
            break;
    }
    while (i < bytes.size() && uchar(data[i]) < 0x80)
        ++i;
    return i;
}

// The text of some of a script's bytes, as its encoding reads them.
QString textOf(const ScriptBytes& script, QByteArrayView bytes) {
    return script.Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// The number of UTF-16 code units (the characters a QString counts) that the
// character a byte of valid UTF-8 starts takes: none for a continuation byte,
// two for a character past U+FFFF.
int utf16UnitsOfByte(uchar byte) {
    if ((byte & 0xC0) == 0x80)
        return 0;
    return byte >= 0xF0 ? 2 : 1;
}

} // namespace

ScriptBytes CheckedScriptBytes(QByteArray bytes, const QString& fileName) {
    qsizetype firstBad = -1;
    bool anyMultiByte = false;
    for (qsizetype i = 0; i < bytes.size();) {
        i += asciiPrefix(QByteArrayView(bytes).sliced(i));
        if (i == bytes.size())
            break;
        const int length = utf8SequenceLength(bytes, i);
        if (length == 0) {
            if (firstBad < 0)
                firstBad = i;
            ++i;
        } else {
            anyMultiByte = true;
            i += length;
        }
        if (firstBad >= 0 && anyMultiByte)
            break;
    }
    if (firstBad < 0) {
        // Removing the start moves no bytes.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return {std::move(bytes), true};
    }
    if (!anyMultiByte)
        return {std::move(bytes), false};
    const int line = lineOfByte(bytes, firstBad);
    throw EUpdateScriptError(fileName, line, QString(),
                             QStringLiteral("The file mixes UTF-8 text with another encoding "
                                            "(first at line %1)")
                                 .arg(line + 1));
}

QString ScriptText(const QByteArray& bytes, const QString& fileName) {
    const ScriptBytes script = CheckedScriptBytes(bytes, fileName);
    return textOf(script, script.Bytes);
}

QString ScriptLogText(const ScriptBytes& script) {
    constexpr qsizetype shown = 20000;
    // A character takes at most three bytes a UTF-16 code unit: the characters
    // shown lie within these bytes, whatever the encoding.
    const qsizetype head = std::min(script.Bytes.size(), 3 * shown + 4);
    const QString start = textOf(script, QByteArrayView(script.Bytes).first(head));
    qsizetype total = start.size();
    if (head < script.Bytes.size()) {
        total = script.Bytes.size();
        if (script.Utf8) {
            total = 0;
            for (const char byte : script.Bytes)
                total += utf16UnitsOfByte(uchar(byte));
        }
    }
    if (total <= shown)
        return start;
    return start.left(shown) +
           QStringLiteral("\n... (%1 more characters not shown)").arg(total - shown);
}

ScriptStatementGuard::ScriptStatementGuard(TADOConnection& db)
    : m_db(db), m_wasOn(db.StatementGuard()) {
    m_db.SetStatementGuard(true, TennisTableNames());
    m_lengthLimit = m_db.SetValueLengthLimit(ScriptValueLengthLimit);
}

ScriptStatementGuard::~ScriptStatementGuard() {
    m_db.StopTimeBudget();
    m_db.SetValueLengthLimit(m_lengthLimit);
    m_db.SetStatementGuard(m_wasOn, m_wasOn ? TennisTableNames() : QStringList());
}

namespace {

// Applies line `index` of a file within its time budget; any failure becomes
// the file's error at that line.
void applyNumberedLine(StatementRunner& run, TADOConnection& db, const QString& fileName, int index,
                       const QString& line) {
    try {
        db.StartTimeBudget(scriptTimeBudgetMs);
        applyScriptLine(run, line);
    } catch (const EDatabaseError& e) {
        if (db.TimeBudgetSpent())
            throw EUpdateScriptError(fileName, index, line,
                                     QStringLiteral("The statement ran longer than %1 "
                                                    "seconds and was stopped")
                                         .arg(scriptTimeBudgetMs / 1000.0));
        throw EUpdateScriptError(fileName, index, line, e.Message);
    } catch (const EConvertError& e) {
        throw EUpdateScriptError(fileName, index, line, e.Message);
    } catch (const std::exception& e) {
        throw EUpdateScriptError(fileName, index, line, QString::fromUtf8(e.what()));
    }
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The first line break in bytes [from, to), or `to` when there is none: eight
// bytes at a time, a script line being tens of bytes long.
qsizetype findLineBreak(const char* data, qsizetype from, qsizetype to) {
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    // True when one of the eight bytes equals the byte `pattern` repeats.
    const auto holds = [](quint64 eight, quint64 pattern) {
        const quint64 v = eight ^ pattern;
        return ((v - ones) & ~v & highs) != 0;
    };
    qsizetype at = from;
    for (; at + 8 <= to; at += 8) {
        quint64 eight = 0;
        std::memcpy(&eight, data + at, sizeof eight);
        if (holds(eight, ones * '\n') || holds(eight, ones * '\r'))
            break;
    }
    while (at < to && !isLineBreak(data[at]))
        ++at;
    return at;
}

// The end of the line of a script that starts at byte `from`, or -1 when the
// line holds more than ScriptLineLengthLimit characters: the bytes are read no
// further than the reader needs to pass the limit.
qsizetype lineEnd(const ScriptBytes& script, qsizetype from) {
    const char* const data = script.Bytes.constData();
    const qsizetype size = script.Bytes.size();
    // Every character takes a byte or more: a line of no more bytes than the
    // limit is within it.
    const qsizetype reach = std::min(size, from + ScriptLineLengthLimit + 1);
    qsizetype at = findLineBreak(data, from, reach);
    if (at - from <= ScriptLineLengthLimit)
        return at;
    if (!script.Utf8)
        return -1;
    qsizetype units = 0;
    for (qsizetype k = from; k < at; ++k)
        units += utf16UnitsOfByte(uchar(data[k]));
    for (;; ++at) {
        if (units > ScriptLineLengthLimit)
            return -1;
        if (at == size || isLineBreak(data[at]))
            return at;
        units += utf16UnitsOfByte(uchar(data[at]));
    }
}

// The text of a line's bytes put into `line`, whose buffer serves every line of
// a script: an ASCII line (nearly every one) reads the same in both encodings.
void setLineText(const ScriptBytes& script, QByteArrayView bytes, QString& line) {
    if (script.Utf8 && asciiPrefix(bytes) != bytes.size()) {
        line = QString::fromUtf8(bytes);
        return;
    }
    line.resize(0);
    line.append(QLatin1StringView(bytes));
}

} // namespace

void ApplyScriptLines(TADOConnection& db, const QString& fileName, const QStringList& lines) {
    ScriptStatementGuard guard(db);
    // Prepared under the guard, finalized before it ends.
    StatementRunner run(db, true);
    for (int i = 0; i < lines.size(); ++i)
        applyNumberedLine(run, db, fileName, i, lines[i]);
}

void ApplyScriptText(TADOConnection& db, const QString& fileName, const ScriptBytes& script) {
    const QByteArray& bytes = script.Bytes;
    // Every script carries its own version change: an empty one is a broken file.
    if (bytes.isEmpty())
        throw EUpdateScriptError(fileName, -1, QString(), QStringLiteral("The file is empty"));
    ScriptStatementGuard guard(db);
    StatementRunner run(db, true);
    QString line;
    qsizetype pos = 0;
    for (int index = 0; pos < bytes.size(); ++index) {
        const qsizetype end = lineEnd(script, pos);
        if (end < 0) {
            // The quoted start of the line: at most four bytes a character.
            const QByteArrayView start =
                QByteArrayView(bytes).sliced(pos).first(4 * (QuotedLineLength + 1));
            throw EUpdateScriptError(
                fileName, index, textOf(script, start).left(QuotedLineLength + 1),
                QStringLiteral("The line is longer than %1 characters, more than an update "
                               "line holds")
                    .arg(ScriptLineLengthLimit));
        }
        setLineText(script, QByteArrayView(bytes).sliced(pos, end - pos), line);
        applyNumberedLine(run, db, fileName, index, line);
        pos = end;
        // CR LF, LF and CR each end a line; a break after the last line adds none.
        if (pos < bytes.size())
            pos += bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
    }
}

void ExecUpdateScript(TADOConnection& db, const QString& fileName, const QStringList& lines) {
    db.BeginTrans();
    try {
        ApplyScriptLines(db, fileName, lines);
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}
