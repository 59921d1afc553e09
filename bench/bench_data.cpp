/*
 * Supplies what the benchmarks share: generated databases that are kept between runs, plain SQLite
 * readers that serve as the yardstick, and the timing and comparison of the two sides. A run
 * enters through RunCoreBenchmarks or RunWidgetBenchmarks, which prepare the environment, the
 * application object and the benchmark library in that order. The direct readers work on a
 * connection the caller passes in and finalize their statement before returning. Checksums and
 * FirstDifference tell whether program and yardstick read the same data, and TimeInTurn measures
 * them alternately.
 */
#include "bench/bench_data.h"

#include "data/tennis_schema.h"
#include "platform/chart/chart.h"
#include "platform/db/ado.h"
#include "platform/ui/svg_drawing.h"
#include "stats/surface_rating.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A fixed seed and day, so that every build folder measures the same data.
DemoOptions benchOptions(DemoSize size) {
    DemoOptions options;
    options.Seed = 1;
    options.Size = size;
    options.Today = QDate(2024, 7, 3);
    options.WeeksPerScript = 13;
    return options;
}

void build(const QString& path, DemoSize size) {
    // The scripts lie beside the database for the time of the build; the folder removes itself
    // when this function ends, also by an exception.
    QTemporaryDir scripts(QFileInfo(path).absolutePath() + QStringLiteral("/scripts-XXXXXX"));
    if (!scripts.isValid())
        throw std::runtime_error("Cannot create a folder for the benchmark scripts");
    if (size == DemoSize::Full)
        std::fprintf(stderr, "Generating the benchmark database (several minutes)...\n");
    WriteDemoScripts(benchOptions(size), scripts.path());
    const LocalImport::Result result = BuildDemoDatabase(scripts.path(), path);
    // Throwing here leaves benchDatabase before its rename, so a partly filled database does not
    // get the final name.
    if (result.outcome != LocalImport::Outcome::Completed)
        throw std::runtime_error(
            ("The benchmark scripts did not apply: " + result.failedFile + ": " + result.reason)
                .toStdString());
}

} // namespace

namespace {

// The database of that size in the benchmarks' folder, built when missing. A
// database built before the last schema change gets it as the program's
// start-up would give it, once a run.
QString benchDatabase(DemoSize size, const char* fileName, bool& ensured) {
    const QString dir = qEnvironmentVariableIsSet("VANTERO_BENCH_DIR")
                            ? qEnvironmentVariable("VANTERO_BENCH_DIR")
                            : QDir::current().filePath(QStringLiteral("bench-data"));
    const QString path = QDir(dir).filePath(QString::fromLatin1(fileName));
    if (!QFile::exists(path)) {
        QDir().mkpath(dir);
        // Built under another name and renamed at the end: an interrupted build leaves a .partial
        // file, which the next run deletes before it starts over.
        const QString partial = path + QStringLiteral(".partial");
        QFile::remove(partial);
        build(partial, size);
        QFile::rename(partial, path);
    }
    // The flag belongs to the calling function, so the full and the small database are each
    // brought up to date once per process.
    if (!ensured) {
        EnsureTennisDatabase(QStringLiteral("Data Source=") + path);
        ensured = true;
    }
    return path;
}

} // namespace

QString BenchDatabase() {
    static bool ensured = false;
    return benchDatabase(DemoSize::Full, "demo_full.mdb", ensured);
}

QString BenchSmallDatabase() {
    static bool ensured = false;
    return benchDatabase(DemoSize::Small, "demo_small.mdb", ensured);
}

QString RatedBenchCopy(const QString& source) {
    // One rated copy for each source path, reused by later calls. The folders remove themselves
    // when the map is destroyed at the end of the process.
    static std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[source];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(QFileInfo(source).absolutePath() +
                                                 QStringLiteral("/rated-XXXXXX"));
        const QString copy = folder->filePath(QStringLiteral("rated.mdb"));
        // A failed copy or rating would leave the figures measuring an empty
        // file or empty places: the run stops instead.
        if (!folder->isValid() || !QFile::copy(source, copy))
            throw std::runtime_error("could not copy " + source.toStdString() + " to rate it");
        // The ratings are written into the copy, so the source stays unrated for the other
        // benchmarks.
        TADOConnection db(QStringLiteral("Data Source=") + copy);
        db.Open();
        const auto ratings = ComputeSurfaceRatings(db, QStringLiteral("atp"));
        if (!ratings)
            throw std::runtime_error("the surface rating of " + copy.toStdString() + " failed");
        SaveSurfaceRatings(db, QStringLiteral("atp"), *ratings);
        db.Close();
    }
    return folder->filePath(QStringLiteral("rated.mdb"));
}

// The odds are joined twice because a row may hold the pair in either order: odds1 matches the
// order of the game, odds2 the reverse. The left joins keep matches without seeding, category or
// odds, while a match lacking its player, round, tour or court drops out. The text ends in a blank
// so that a WHERE can be appended directly.
const char* const kDirectMatchSelect =
    "SELECT player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, seed1.seeding, "
    "seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 "
    "FROM games_atp AS game "
    "JOIN players_atp AS player1 ON game.id1_g = player1.id_p "
    "JOIN players_atp AS player2 ON game.id2_g = player2.id_p "
    "LEFT JOIN seed_atp AS seed1 ON game.id1_g = seed1.id_p_s AND game.id_t_g = seed1.id_t_s "
    "LEFT JOIN seed_atp AS seed2 ON game.id2_g = seed2.id_p_s AND game.id_t_g = seed2.id_t_s "
    "JOIN rounds ON game.id_r_g = rounds.id_r "
    "JOIN tours_atp AS tour ON game.id_t_g = tour.id_t "
    "JOIN courts ON courts.id_c = tour.id_c_t "
    "LEFT JOIN categories_atp AS cat1 ON player1.id_p = cat1.id_p "
    "LEFT JOIN categories_atp AS cat2 ON player2.id_p = cat2.id_p "
    "LEFT JOIN odds_atp AS odds1 ON odds1.id1_o = game.id1_g AND odds1.id2_o = game.id2_g "
    "  AND odds1.id_t_o = game.id_t_g AND odds1.id_r_o = game.id_r_g AND odds1.id_b_o = 1 "
    "LEFT JOIN odds_atp AS odds2 ON odds2.id1_o = game.id2_g AND odds2.id2_o = game.id1_g "
    "  AND odds2.id_t_o = game.id_t_g AND odds2.id_r_o = game.id_r_g AND odds2.id_b_o = 1 ";

namespace {
// ?1 stands twice but is bound once, so one value finds the player on either side. Dates from 2 up
// to but not including 367 are left out: 366 goes, 367 stays. A null date goes too, as the
// condition is then null.
const std::string kDirectSql =
    std::string(kDirectMatchSelect) +
    "WHERE (game.id1_g = ?1 OR game.id2_g = ?1) AND NOT (tour.date_t >= 2 AND tour.date_t < 367) "
    "ORDER BY tour.date_t DESC, tour.rank_t, game.date_g DESC, rounds.id_r DESC";
} // namespace

sqlite3* OpenBenchDatabaseDirect() {
    return OpenDatabaseDirect(BenchDatabase());
}

sqlite3* OpenDatabaseDirect(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Up to 1 GiB of the file may be memory-mapped. A negative cache_size counts in KiB, so 65536
    // of them make a 64 MiB page cache.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536", nullptr, nullptr,
                 nullptr);
    return db;
}

void RowChecksum::mix(const void* bytes, size_t size) {
    // FNV-1a over the bytes.
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        // The xor comes before the multiplication, which is the 1a order; the product wraps modulo
        // 2^64.
        m_hash ^= data[i];
        m_hash *= 1099511628211ULL;
    }
}

// The leading letter tells the kinds apart, so a null, a zero and an empty text feed different
// bytes.
void RowChecksum::AddNull() {
    mix("N", 1);
}

void RowChecksum::AddNumber(double value) {
    mix("D", 1);
    // The raw bytes are hashed, so 0.0 and -0.0 give different sums although they compare equal.
    mix(&value, sizeof value);
}

// The length goes in before the bytes. Without it the one text "aTb" and the two texts "a" and "b"
// would feed the same bytes, as the T of the second text's mark looks like content.
void RowChecksum::AddText(const QByteArray& utf8) {
    const quint64 size = quint64(utf8.size());
    mix("T", 1);
    mix(&size, sizeof size);
    mix(utf8.constData(), size_t(utf8.size()));
}

// Must sort values into the same kinds as AddColumn, or equal data would give unequal sums.
// Integers are widened to double on both sides, so 7 and 7.0 count as the same value.
void RowChecksum::AddValue(const QVariant& value) {
    if (value.isNull())
        AddNull();
    else if (value.typeId() == QMetaType::QString)
        AddText(value.toString().toUtf8());
    else if (value.typeId() == QMetaType::QByteArray)
        AddText(value.toByteArray());
    else
        AddNumber(value.toDouble());
}

void RowChecksum::AddColumn(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        AddNull();
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        AddNumber(sqlite3_column_double(stmt, column));
        break;
    // Text and blobs go in by their bytes, as strings and byte arrays do in AddValue.
    default:
        AddText(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           sqlite3_column_bytes(stmt, column)));
    }
}

// Marks where a row ends, so two rows of one column differ from one row of two columns with the
// same values.
void RowChecksum::EndRow() {
    mix("R", 1);
}

// Reads from the first row to the last and leaves the cursor on the first row, not where the
// caller had it. The order of rows and fields counts, so a query compared with this one must
// return both in the same order.
quint64 DataSetChecksum(TCustomADODataSet& set) {
    RowChecksum sum;
    for (set.First(); !set.Eof(); set.Next()) {
        for (int c = 0; c < set.FieldCount(); ++c)
            sum.AddValue(set.Fields(c)->Value());
        sum.EndRow();
    }
    set.First();
    return sum.Value();
}

int RunDirectPlayerQuery(sqlite3* db, int player, quint64* checksum) {
    return RunDirectQuery(db, kDirectSql.c_str(), {player}, checksum);
}

// Binds the values to parameters 1, 2 and so on in list order, reads the cells by their type and
// returns the number of rows. With a null checksum the cells are not hashed, which keeps that cost
// out of the measured time.
int RunDirectQuery(sqlite3* db, const char* sql, std::initializer_list<int> values,
                   quint64* checksum) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int position = 0;
    for (int value : values)
        sqlite3_bind_int(stmt, ++position, value);
    int rows = 0;
    // Gives the values read a use; DoNotOptimize below keeps the compiler from dropping the sum.
    long long sink = 0;
    RowChecksum sum;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            if (checksum)
                sum.AddColumn(stmt, c);
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                sink += (long long)sqlite3_column_double(stmt, c);
                break;
            case SQLITE_TEXT:
                sink += sqlite3_column_bytes(stmt, c);
                break;
            default:
                break;
            }
        }
        sum.EndRow();
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    if (checksum)
        *checksum = sum.Value();
    return rows;
}

// A bind of 0 means that nothing is bound, so a ?1 in the statement then stays null. The result is
// 0 for no row, for a null and for a real zero alike.
int DirectFirstInt(sqlite3* db, const char* sql, int bind) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (bind)
        sqlite3_bind_int(stmt, 1, bind);
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

// Asks each cell for both its length and its integer value whatever its type, so SQLite has to
// write numbers as text and parse texts as numbers. That is more work per cell than in
// RunDirectQuery, so row counts may be compared between the two but times may not.
int DrainDirect(sqlite3* db, const std::string& sql, const std::vector<double>& binds) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    for (size_t i = 0; i < binds.size(); ++i)
        sqlite3_bind_double(stmt, int(i) + 1, binds[i]);
    int rows = 0;
    long long sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sink += sqlite3_column_bytes(stmt, c) + sqlite3_column_int(stmt, c);
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    return rows;
}

// As in DirectFirstInt, 0 also stands for no row or a null; here the list says what is bound, so a
// 0 can be bound too.
double DirectFirstNumber(sqlite3* db, const std::string& sql, const std::vector<double>& binds) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    for (size_t i = 0; i < binds.size(); ++i)
        sqlite3_bind_double(stmt, int(i) + 1, binds[i]);
    const double value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

DirectRows ReadDirectRows(sqlite3* db, const char* sql, const QVariantList& binds,
                          QStringList* names) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // The names come from the prepared statement, not from a row, so they are filled even when the
    // query finds nothing.
    if (names) {
        names->clear();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            *names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    }
    for (int i = 0; i < binds.size(); ++i) {
        if (binds[i].typeId() == QMetaType::QString) {
            const QByteArray text = binds[i].toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, because the buffer ends with this
            // block, before the first step.
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (binds[i].typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, binds[i].toDouble());
        } else {
            // Whatever is neither a string nor a double is bound as a 64-bit integer.
            sqlite3_bind_int64(stmt, i + 1, binds[i].toLongLong());
        }
    }
    DirectRows rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << qlonglong(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                // An invalid variant keeps a null cell apart from 0 and from an empty text.
                row << QVariant();
                break;
            default:
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                    sqlite3_column_bytes(stmt, c));
            }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Day 0 is 30 December 1899 and the fraction is the time of day: 1.5 gives 31.12.1899 12:00:00.
// The sum is done in UTC, where a day has 86400000 milliseconds, so no clock change shifts it.
QString PlainDateText(double dayNumber, bool time) {
    const QDateTime moment = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
                                 .addMSecs(qRound64(dayNumber * 86400000.0));
    return moment.toString(time ? QStringLiteral("dd.MM.yyyy hh:mm:ss")
                                : QStringLiteral("dd.MM.yyyy"));
}

// An exact zero gives an empty text. With two decimals 2.5 becomes "2.50" and then "2,5", 3
// becomes "3", and 0.001 becomes "0", since it is not zero before the rounding.
QString PlainDecimalText(double value, int decimals) {
    if (value == 0)
        return {};
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only when there is a point, so 100 with no decimals stays "100".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.replace(u'.', u',');
}

// Rounds to whole units and groups by threes from the right: -1234567.4 with "$" gives "-$1 234
// 567". The sign is taken from the rounded amount, so -0.4 gives "$0".
QString PlainMoneyText(double amount, const QString& currency) {
    const long long whole = std::llround(amount);
    QString digits = QString::number(std::llabs(whole));
    // Working from the right keeps the positions still to come valid after an insertion.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return (whole < 0 ? QStringLiteral("-") : QString()) + currency + digits;
}

// The union all counts a match once for each of its two players, and the first row of the
// descending count is taken. The second query leaves out the winner of the first. Without matches
// both ids are 0.
BusiestPair BusiestMen(sqlite3* db) {
    BusiestPair pair;
    pair.Player1 = DirectFirstInt(db, "select id from (select id1_g as id from games_atp union all "
                                      "select id2_g from games_atp) group by id order by count(*) "
                                      "desc");
    pair.Player2 = DirectFirstInt(db,
                                  "select id from (select id1_g as id from games_atp union all "
                                  "select id2_g from games_atp) where id <> ?1 group by id order "
                                  "by count(*) desc",
                                  pair.Player1);
    return pair;
}

// Takes over a prepared and bound statement and finalizes it, so the caller must not use it
// afterwards. Texts are made into QStrings, so their conversion is part of the measured time;
// other cells are read as doubles, a null as 0.
int ReadEveryRow(sqlite3_stmt* stmt) {
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

namespace {

// The benchmarks keep what the program keeps between runs (the toolbar's drawn
// pictures) in a folder of their own, removed when the process ends, never in
// the person's cache.
void useOwnCacheFolder() {
    static QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
}

} // namespace

// An unknown argument ends the run with 1 before prepare is called, so a mistyped option does not
// cost the preparation of data.
int RunCoreBenchmarks(int argc, char** argv, const std::function<void()>& prepare) {
    useOwnCacheFolder();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                        const std::function<void()>& finish) {
    useOwnCacheFolder();
    // Has to be set before the QApplication is made, which picks its platform then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows draw their charts and pictures through the libraries of the build.
    TChart::SetLibrary(QStringLiteral(VANTERO_CHART_LIBRARY));
    SetSvgDrawingLibrary(QStringLiteral(VANTERO_SVG_LIBRARY));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the application object still exists, so that widgets can be deleted here.
    if (finish)
        finish();
    return 0;
}

void CreateScriptBenchDatabase(const QString& file) {
    TADOConnection db(QStringLiteral("Data Source=") + file);
    OpenCreatingFile(db);
    CreateTennisSchema(db);
    // One transaction around the 5000 inserts spares SQLite a commit for each row.
    db.BeginTrans();
    for (int id = 1; id <= 5000; ++id)
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (:1, :2)"),
                   {id, QStringLiteral("Player %1").arg(id)});
    db.CommitTrans();
    db.Close();
}

// Returns the first listed table that differs, or an empty text when none does. The row counts are
// compared, then the rows of ours that theirs lacks are counted; with equal counts and no repeated
// rows this one direction is enough. Repeated rows show only through the counts, because except
// compares sets.
std::string FirstDifferentTable(const QString& ours, const QString& theirs,
                                std::initializer_list<const char*> tables) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(ours).constData(), &db);
    const QByteArray attach = "attach database '" + QFile::encodeName(theirs) + "' as theirs";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    std::string different;
    for (const char* table : tables) {
        const std::string t = table;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           ("select (select count(*) from main." + t +
                            ") - (select count(*) from theirs." + t +
                            "), (select count(*) from (select * from main." + t +
                            " except select * from theirs." + t + "))")
                               .c_str(),
                           -1, &stmt, nullptr);
        // A query that yields no row, for instance because a table does not exist, counts as a
        // difference.
        if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != 0 ||
            sqlite3_column_int(stmt, 1) != 0)
            different = t;
        sqlite3_finalize(stmt);
        if (!different.empty())
            break;
    }
    sqlite3_close(db);
    return different;
}

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3. No values
    // give 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

double FastestOf(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

namespace {

double secondsOf(const std::function<void()>& side) {
    // The steady clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    side();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Times the two sides in pairs, so that a slow spell of the machine tends to hit both. The
// benchmark must be registered with manual time, as the iteration's time is set by hand. The
// optional settle runs before each side and outside its time.
void TimeInTurn(benchmark::State& state, const std::function<void()>& program,
                const std::function<void()>& plain, const std::function<void()>& settle) {
    const auto timed = [&](const std::function<void()>& side) {
        if (settle)
            settle();
        return secondsOf(side);
    };
    // One turn of each side is thrown away, so that filling caches is not charged to the first
    // iteration.
    timed(program);
    timed(plain);
    std::vector<double> programTimes, plainTimes, ratios;
    bool programFirst = true;
    for (auto _ : state) {
        double programSeconds = 0, plainSeconds = 0;
        if (programFirst) {
            programSeconds = timed(program);
            plainSeconds = timed(plain);
        } else {
            plainSeconds = timed(plain);
            programSeconds = timed(program);
        }
        // The order changes at each iteration, so neither side keeps the advantage of running
        // second.
        programFirst = !programFirst;
        state.SetIterationTime(programSeconds);
        programTimes.push_back(programSeconds * 1000);
        plainTimes.push_back(plainSeconds * 1000);
        // Taken within one iteration: 6 ms against 4 ms gives 1.5, whichever side ran first.
        ratios.push_back(programSeconds / plainSeconds);
    }
    state.counters["program_ms"] = FastestOf(programTimes);
    state.counters["plain_ms"] = FastestOf(plainTimes);
    // The median is moved little by a single disturbed iteration. It need not equal program_ms
    // divided by plain_ms, which are the fastest runs and may come from different iterations.
    state.counters["ratio_to_plain"] = MedianOf(ratios);
}

// Returns false so that Same can pass it straight on. Same calls this only while nothing has been
// found, so the text keeps the first difference.
bool FirstDifference::differs(const std::string& what, const std::string& program,
                              const std::string& plain) {
    m_text = what + ": \"" + program + "\" against \"" + plain + "\"";
    return false;
}

bool FirstDifference::Same(const std::string& what, const QString& program, const QString& plain) {
    // Once a difference is found, later calls return false without comparing, so checks can follow
    // one another and be judged at the end.
    if (Found() || program == plain)
        return !Found();
    return differs(what, program.toStdString(), plain.toStdString());
}

bool FirstDifference::Same(const std::string& what, double program, double plain) {
    // The comparison is exact, without a tolerance. The 17 digits written below are enough to tell
    // two unequal doubles apart in the message.
    if (Found() || program == plain)
        return !Found();
    return differs(what, QString::number(program, 'g', 17).toStdString(),
                   QString::number(plain, 'g', 17).toStdString());
}

bool FirstDifference::SameRows(const std::string& what, const std::vector<QStringList>& program,
                               const std::vector<QStringList>& plain) {
    // The counts are compared first because the loops index plain by the size of program; the
    // columns of each row are checked for the same reason. Rows and columns are numbered from 1 in
    // the message.
    if (!Same(what + ", rows", double(program.size()), double(plain.size())))
        return false;
    for (size_t r = 0; r < program.size(); ++r) {
        const std::string row = what + ", row " + std::to_string(r + 1);
        if (!Same(row + ", columns", double(program[r].size()), double(plain[r].size())))
            return false;
        for (qsizetype c = 0; c < program[r].size(); ++c)
            if (!Same(row + ", column " + std::to_string(c + 1), program[r][c], plain[r][c]))
                return false;
    }
    return true;
}

void FirstDifference::Report(benchmark::State& state) const {
    // Marks the benchmark as failed, so times of two sides that read different data do not pass
    // for a result.
    if (Found())
        state.SkipWithError(("the program and the yardstick differ: " + m_text).c_str());
}
