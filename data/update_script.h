#pragma once
// The update-script language and its application to the tennis database.
//
// A script is a text in which every line is one change: a result line ("a," or
// "w," at its very start: a finished match of the men's or women's tour) or a
// statement line (Jet SQL, shortened by NULL runs such as "12NU" and by
// five-character abbreviations such as "iga (" for "insert into games_atp
// values ("). Scripts run inside a transaction under the connection's statement
// guard, so a script can insert, update and delete rows of the tennis tables and
// nothing else.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

class TADOConnection;

// A script line that failed: the file it came from, the zero-based index of the
// line (-1 when the file itself could not be read or was empty), the start of the
// line's text (QuotedLine) and the reason given by the database or the parser.
// what() numbers the line as an editor does, from 1.
class EUpdateScriptError : public std::runtime_error {
public:
    EUpdateScriptError(const QString& fileName, int lineIndex, const QString& lineText,
                       const QString& reason);
    QString FileName;
    int LineIndex;
    QString LineText;
    QString Reason;
};

// Messages quote at most this many characters of a line.
inline constexpr int QuotedLineLength = 200;
// The first QuotedLineLength characters of a line, "..." added when cut.
QString QuotedLine(const QString& line);
// A failure as a person reads it, one fact a line: the file, the line numbered
// from 1 (none for the file itself), the reason, the start of the line, and
// `rolledBack` (what was undone).
QString UpdateFailureText(const EUpdateScriptError& error, const QString& rolledBack);

// Bounds of a script statement: its running time, and the longest value it may
// build. A statement past either fails as its line's error.
inline constexpr int ScriptStatementTimeBudgetMs = 30000;
inline constexpr int ScriptValueLengthLimit = 1024 * 1024;

// The time budget in force (tests shorten it); 0 or less restores the default.
void SetScriptStatementTimeBudget(int ms);

// Open places of a draw hold these player ids until the player is known.
inline constexpr int SinglesPlaceholderId = 3700;
inline constexpr int DoublesPlaceholderId = 3699;

// NULL runs ("12NU" ... "2NU") and the abbreviations expanded, every occurrence
// outside quoted literals; quoted text is kept as written.
QString ExpandUpdateScript(const QString& line);
// The inverse for NULL runs only: runs of 12 down to 2 "NULL" values joined by
// commas become "12NU" ... "2NU".
QString CompressNulls(const QString& statement);
// How a written line opens an insert into (an update of) a table of a tour:
// through the abbreviation where the language has one ("iaw (", "uga ("), in
// full where it has none, as for every table of the mixed tour ("insert into
// stat_mxt values (", "update games_mxt set "). `table` is the name without
// its suffix ("stat_", "games_"); a line written so changes only its own tour.
QString ScriptInsertOpening(const QString& table, const QString& tourSuffix);
QString ScriptUpdateOpening(const QString& table, const QString& tourSuffix);
// A typed or pasted score text cleaned: blank runs shortened, "/" to "-", commas
// removed, a set typed as two digits without a dash ("64", "76(5)") given one,
// walkovers as "w/o". Written sets keep their digits: "16-14", "7-6(16)".
QString NormalizeScore(const QString& score);

// True for a result line: "a," or "w," as its first two characters.
bool IsResultLine(const QString& line);

// Runs one statement that returns no rows on the connection.
void ExecSql(TADOConnection& db, const QString& jetSql);

// Applies one result line: replaces the pair's match of that round in games_
// (kept for the two tournaments whose pairs may meet twice in a round), records
// the result in today's draw with the winner first, and advances the winner.
// Throws EConvertError for a malformed line and EDatabaseError for a failing
// statement.
void ApplyResult(TADOConnection& db, const QString& line);

// The advancement rule of the current draws: the winner of the match at draw
// position `draw` of round `round` takes his place in round `nextRound` (odd
// positions the first place of position draw/2+1, even ones the second place of
// position draw/2) while that place still holds the placeholder. Nothing moves
// for qualifying (3), round robin (8), rounds above the semifinal (10) or a
// next round of 0.
void AdvanceWinner(TADOConnection& db, const QString& tourSuffix, int tournament, int round,
                   int draw, int nextRound, int winner, bool doubles);
// True when a match of this round advances its winner into `nextRound`.
bool RoundAdvances(int round, int nextRound);

// The round that follows `round` in the tournament's current draws of the match
// kind (singles or doubles), 0 when none. The semifinal is followed by the final.
int NextRound(TADOConnection& db, const QString& tourSuffix, int tournament, int round,
              bool doubles);

// Applies one line of a script by the rule above (result line or expanded
// statement).
void ApplyScriptLine(TADOConnection& db, const QString& line);

// The largest update file read, downloaded or imported: far above a real
// update, low enough that reading one keeps the memory bounded.
inline constexpr qint64 ScriptFileLimit = 16 * 1024 * 1024;
// Why a larger file is refused, in words.
QString ScriptTooLargeText();

// The lines of a script text: CR LF, LF and CR all end a line; a break after the
// last line adds no line.
QStringList ScriptLines(const QString& text);
// A script file's bytes with their encoding told: UTF-8 when they are valid
// UTF-8 (a leading byte-order mark dropped); Latin-1 when they hold no valid
// UTF-8 multi-byte sequence at all. The lines are taken from the bytes as they
// are applied, so a file is never held as a whole text.
struct ScriptBytes {
    QByteArray Bytes;
    bool Utf8 = true;
};
// The bytes checked; bytes that mix both encodings throw EUpdateScriptError
// naming the file and the first line that is not UTF-8.
ScriptBytes CheckedScriptBytes(QByteArray bytes, const QString& fileName = QString());
// A script file's bytes as text, checked as CheckedScriptBytes checks them.
QString ScriptText(const QByteArray& bytes, const QString& fileName = QString());
// A script's text as a log shows it: at most its first 20,000 characters, with a
// line saying how much was left out.
QString ScriptLogText(const ScriptBytes& script);

// Applies the lines in order inside the caller's transaction, under the
// statement guard, each line within the time budget and the value limit. On the
// first failing line throws EUpdateScriptError naming the file and the line;
// rolling back is the caller's.
void ApplyScriptLines(TADOConnection& db, const QString& fileName, const QStringList& lines);
// The longest line of a script: far above any statement of an update, with
// room for a value of ScriptValueLengthLimit.
inline constexpr qsizetype ScriptLineLengthLimit = 2 * 1024 * 1024;
// Applies a script file as ApplyScriptLines applies the ScriptLines of its
// text, taking each line from the bytes only when the one before it went
// through: a file fails at its first bad line however many lines follow, and a
// line longer than ScriptLineLengthLimit characters fails as soon as the reader
// passes the limit. A file without text fails as an empty file.
void ApplyScriptText(TADOConnection& db, const QString& fileName, const ScriptBytes& script);
// Applies one script in a transaction of its own: committed when every line
// succeeded, rolled back as a whole on the first failing line (which is then
// thrown as EUpdateScriptError).
void ExecUpdateScript(TADOConnection& db, const QString& fileName, const QStringList& lines);

// Keeps the statement guard on (data statements on the tennis tables only) and
// the value limit for its lifetime, and restores the connection's previous state
// after (the time budget off).
class ScriptStatementGuard {
public:
    explicit ScriptStatementGuard(TADOConnection& db);
    ~ScriptStatementGuard();
    ScriptStatementGuard(const ScriptStatementGuard&) = delete;
    ScriptStatementGuard& operator=(const ScriptStatementGuard&) = delete;

private:
    TADOConnection& m_db;
    bool m_wasOn;
    int m_lengthLimit = 0;
};
