#pragma once
// The benchmarks' tennis database: the demo generator's full size (25 seasons,
// about 60,000 players and a million matches a tour, weekly rankings, statistics,
// odds), built once through the update scripts and the local import and kept in
// the build folder ("bench-data/", or $VANTERO_BENCH_DIR). The first build takes
// several minutes.

#include "tools/demo_generator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Path of the database file, building it when it is missing.
QString BenchDatabase();
// The demo generator's small size (five seasons, about a thousand players a
// tour) with the same seed and day, "demo_small.mdb" beside the full one: for
// figures that should follow the size of the data. Built in seconds.
QString BenchSmallDatabase();
// A copy of a benchmark database with the men's surface rating computed, as a
// person who computed it meets the windows (the generated database has none,
// and the places then read "not computed"). Made once a run beside the source.
QString RatedBenchCopy(const QString& source);

// The men's player with the longest career: about 1,500 to 2,000 matches.
inline constexpr int kBenchPlayer = DemoStarPlayer;

// A new database file with the tennis schema and the 5,000 men ("Player 1" ...
// "Player 5000") that the generated update-script lines name.
void CreateScriptBenchDatabase(const QString& file);

struct sqlite3;

// The benchmark database opened read-only through the SQLite C API, with the page
// settings the database layer uses.
sqlite3* OpenBenchDatabaseDirect();
// Another database file opened the same way.
sqlite3* OpenDatabaseDirect(const QString& path);
struct sqlite3_stmt;
class QVariant;
class TCustomADODataSet;

// An order-sensitive checksum over every column of every row, each value as
// SQLite holds it: nothing, a number (integers and reals alike, as a double)
// or a text (its UTF-8 bytes). Two sides that give the same rows with the same
// columns in the same order give the same checksum.
class RowChecksum {
public:
    void AddNull();
    void AddNumber(double value);
    void AddText(const QByteArray& utf8);
    // A value as the database layer holds it.
    void AddValue(const QVariant& value);
    // A column of a statement's current row.
    void AddColumn(sqlite3_stmt* stmt, int column);
    void EndRow();
    quint64 Value() const { return m_hash; }

private:
    void mix(const void* bytes, size_t size);
    quint64 m_hash = 1469598103934665603ULL;
};
// Every column of every row of an open data set, from its first row on.
quint64 DataSetChecksum(TCustomADODataSet& set);

// The player view's match query in its best hand-written SQLite form, run for one
// player with every column of every row read: the yardstick of the benchmarks.
// Returns the number of rows; with `checksum` their checksum too.
int RunDirectPlayerQuery(sqlite3* db, int player, quint64* checksum = nullptr);

// The match query's joins and columns by hand, up to its WHERE: both players, both
// seedings, the round, the tournament with its court, both players' categories
// and the first bookmaker's odds either way round.
extern const char* const kDirectMatchSelect;
// Runs a statement with the integers bound to ?1, ?2 ... and reads every column of
// every row. Returns the number of rows; with `checksum` their checksum too.
int RunDirectQuery(sqlite3* db, const char* sql, std::initializer_list<int> values,
                   quint64* checksum = nullptr);

// The first column of the first row of a statement, with `bind` bound to ?1 when
// it is not 0; 0 without a row.
int DirectFirstInt(sqlite3* db, const char* sql, int bind = 0);
// Runs a statement with the numbers bound to ?1, ?2 ... and steps it to its end,
// reading every column of every row. Returns the number of rows.
int DrainDirect(sqlite3* db, const std::string& sql, const std::vector<double>& binds);
// The first column of a statement's first row with the numbers bound to ?1,
// ?2 ...; 0 without a row.
double DirectFirstNumber(sqlite3* db, const std::string& sql, const std::vector<double>& binds);

// The rows of a statement, every column as SQLite holds it: an integer
// (qlonglong), a real number (double), a text (QString) or nothing (a null
// QVariant), as the database layer keeps its rows.
using DirectRows = std::vector<QVariantList>;
// Runs a statement with `binds` bound to ?1, ?2 ... (a text as a text, a
// double as a real number, anything else as an integer) and returns its rows;
// with `names` its columns' names too.
DirectRows ReadDirectRows(sqlite3* db, const char* sql, const QVariantList& binds,
                          QStringList* names = nullptr);

// A day number (days since 30 December 1899, the time of day as its fraction)
// as "dd.MM.yyyy", with `time` as "dd.MM.yyyy hh:mm:ss".
QString PlainDateText(double dayNumber, bool time = false);
// A number with at most `decimals` decimals, rounded, without trailing zeros,
// with a decimal comma (the program's separator without settings); nothing
// for 0, as a mask of optional digits ("###.###") writes it.
QString PlainDecimalText(double value, int decimals);
// An amount of money as the program writes it with its separators: the
// currency's sign, the whole amount with its thousands split by blanks.
QString PlainMoneyText(double amount, const QString& currency = QStringLiteral("$"));

// The ids of the two men with the most matches in the database, the busiest first.
struct BusiestPair {
    int Player1 = 0;
    int Player2 = 0;
};
BusiestPair BusiestMen(sqlite3* db);

// Steps a prepared statement to its end, reading every column of every row (text
// through QString, as the database layer reads it), then finalizes it. Returns
// the number of rows.
int ReadEveryRow(sqlite3_stmt* stmt);

// The tables compared row for row between two database files (every column,
// as many rows of each): the first that differs, or an empty text.
std::string FirstDifferentTable(const QString& ours, const QString& theirs,
                                std::initializer_list<const char*> tables);

// The middle value of a list (the upper one of the two middle values of an
// even count); 0 for an empty list.
double MedianOf(std::vector<double> values);

// The smallest value of a list; 0 for an empty list. Times are given as the
// fastest run: a shared machine's speed changes by up to a half for seconds at
// a time, and the fastest run moves less between two runs than a median of a
// few.
double FastestOf(const std::vector<double>& values);

namespace benchmark {
class State;
}

// What the program gave set against what its yardstick gave, check by check
// after the runs, keeping the first difference as one line: "what: the
// program's value against the yardstick's". Once one is found the later checks
// pass without looking.
class FirstDifference {
public:
    bool Same(const std::string& what, const QString& program, const QString& plain);
    bool Same(const std::string& what, double program, double plain);
    // Two lists of rows of texts, their lengths and then cell by cell ("what,
    // row 3, column 2: ..."), rows and columns counted from 1.
    bool SameRows(const std::string& what, const std::vector<QStringList>& program,
                  const std::vector<QStringList>& plain);
    bool Found() const { return !m_text.empty(); }
    const std::string& Text() const { return m_text; }
    // Fails the benchmark with the difference's line, when there is one.
    void Report(benchmark::State& state) const;

private:
    bool differs(const std::string& what, const std::string& program, const std::string& plain);
    std::string m_text;
};
// Runs the program's side and its yardstick in turn within every iteration,
// the first of them taking turns, after one round that is not counted, so a
// slower spell of the machine weighs on both sides of a ratio. The iteration's
// time (manual) is the program side's; the counters "program_ms" and
// "plain_ms" are each side's fastest iteration, "ratio_to_plain" the median of
// the iterations' ratios. `settle`, when given, runs before each side untimed, so
// that both sides start from the same state (a side that writes does not leave
// the other its log to write back).
void TimeInTurn(benchmark::State& state, const std::function<void()>& program,
                const std::function<void()>& plain, const std::function<void()>& settle = {});

// The main of a benchmark without widgets: a core application, the benchmark
// flags, `prepare` once before the runs, then the runs.
int RunCoreBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {});

// The main of a benchmark that builds widgets: an offscreen application (no
// screen), the benchmark flags, `prepare` once before the runs, then the runs,
// then `finish` while the application still stands (windows that outlive the
// runs are closed there).
int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {},
                        const std::function<void()>& finish = {});
