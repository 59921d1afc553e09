// The local import as a person runs it on the full database: a folder of
// twenty update files of 16,000 lines shaped like real data (for every match a
// result line, an odds line and a statistics line, plus ranking lines and
// player updates, each file ending with its version; the last file brings a
// new ranking week), numbered after the database's own version, applied by
// LocalImport::Run into a copy of the benchmark database: every file read, its
// text checked and its lines applied under the statement guard, all in one
// transaction, the version each file left checked, then the ranking refresh of
// both tours and the planner statistics. Against prepared-and-bound code
// through the SQLite C API making the same changes from values in memory on
// another copy: one statement prepared for each shape of change, in one
// transaction, then the same ranking refresh (the same statements, prepared and
// bound) and the same planner statistics, with the database layer's page
// settings. After every iteration both copies are compared table by table
// (every table the import writes): both sides end with the same rows. The two
// sides take turns going first; the counters are each side's fastest iteration
// and the median of the iterations' ratios.

#include "bench/bench_data.h"
#include "bench/bound_changes.h"
#include "data/local_import.h"
#include "data/rank_refresh.h"
#include "data/update_check.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace {

constexpr int kFiles = 20;
constexpr int kLinesPerFile = 16000;
// Players of the new ranking week the last file brings.
constexpr int kNewWeekPlayers = 1500;

// The import's files and the same changes by shape and values.
struct GeneratedImport {
    std::vector<QString> files; // by version, from the first new one
    std::vector<BoundChange> changes;
    int lines = 0;
};

const QDate kEpoch(1899, 12, 30);

QString jetDate(int day) {
    return kEpoch.addDays(day).toString(QStringLiteral("#MM/dd/yyyy#"));
}

// One file's lines from `first` on, and their changes.
void generateFile(GeneratedImport& out, int version, int first, double newWeek, bool last) {
    QString script;
    int lines = 0;
    for (int i = first; lines < kLinesPerFile - 1; ++i, ++lines) {
        const int winner = 1 + i % 5000;
        const int loser = 1 + (i * 7 + 1) % 5000;
        const int tournament = 100 + i % 2000;
        const int draw = 1 + i % 32;
        const int day = int(kEpoch.daysTo(QDate(2000, 1, 1))) + i % 9000;
        const QString w = QString::number(winner), l = QString::number(loser),
                      t = QString::number(tournament);
        switch (i % 4) {
        case 0:
            script += QStringLiteral("a,%1,%2,%3,4,\"6-4 7-6(5)\",%4,0,%5,5,0\n")
                          .arg(w, l, t, jetDate(day))
                          .arg(draw);
            out.changes.push_back({DeleteGame, {winner, loser, tournament}});
            out.changes.push_back(
                {InsertGame, {winner, loser, tournament, "6-4 7-6(5)", double(day)}});
            out.changes.push_back({TodayResult, {"6-4 7-6(5)", winner, loser, draw, tournament}});
            out.changes.push_back({draw % 2 ? TodayFirst : TodaySecond,
                                   {winner, draw % 2 ? draw / 2 + 1 : draw / 2, tournament}});
            break;
        case 1:
            script += QStringLiteral("ioa (%1,%2,%3,4,1,1.85,2.05,12NU,5NU)\n").arg(w, l, t);
            out.changes.push_back({Odds, {winner, loser, tournament, 1.85, 2.05}});
            break;
        case 2:
            if (i % 8 == 6) {
                const int rank = i % 1500 + 1, points = 1000 + i % 9000, prize = points * 10;
                script += QStringLiteral("upa (rank_p=%1, point_p=%2, prize_p=%3 where id_p=%4\n")
                              .arg(rank)
                              .arg(points)
                              .arg(prize)
                              .arg(winner);
                out.changes.push_back({Player, {rank, points, prize, winner}});
                break;
            }
            script += QStringLiteral("ira (%1,%2,%3,%4)\n")
                          .arg(w, jetDate(day))
                          .arg(i % 1500 + 1)
                          .arg(1000 + i % 9000);
            out.changes.push_back({Rating, {winner, double(day), i % 1500 + 1, 1000 + i % 9000}});
            break;
        case 3: {
            QString figures;
            BoundChange change{Statistics, {winner, loser, tournament}};
            for (int n = 0; n < 40; ++n) {
                figures += QString::number((i + n * 7) % 60) + u',';
                change.values.push_back((i + n * 7) % 60);
            }
            change.values.push_back("01:32:10");
            script += QStringLiteral("iaa (%1,%2,%3,4,%4\"01:32:10\")\n").arg(w, l, t, figures);
            out.changes.push_back(std::move(change));
            break;
        }
        }
    }
    if (last)
        for (int place = 1; place <= kNewWeekPlayers; ++place, ++lines) {
            const int points = 20000 - place * 10;
            script += QStringLiteral("ira (%1,%2,%3,%4)\n")
                          .arg(place)
                          .arg(jetDate(int(newWeek)))
                          .arg(place)
                          .arg(points);
            out.changes.push_back({Rating, {place, newWeek, place, points}});
        }
    script += QStringLiteral("update version set ver=%1\n").arg(version);
    out.changes.push_back({Version, {version}});
    out.files.push_back(script);
    out.lines += lines + 1;
}

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        std::abort();
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The page settings the database layer gives every connection.
const char* const kPageSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                  "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536";

// A prepared statement with numbers bound to ?1, ?2 ...
sqlite3_stmt* prepared(sqlite3* db, const std::string& sql, std::initializer_list<double> values) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    int n = 0;
    for (double value : values)
        sqlite3_bind_double(stmt, ++n, value);
    return stmt;
}

// The ranking refresh of one tour, the same statements prepared and bound: the
// newest week and the week before it within the plausible span, the fields of
// every player cleared and those of the newest week's players written, and the
// stamp, in a transaction of its own; nothing when the stamp is the newest week's.
void refreshRanksDirectly(sqlite3* db, const std::string& tour) {
    const double spanStart = FirstPlausibleDay(), spanEnd = PlausibleDaysEnd();
    const auto first = [db](sqlite3_stmt* stmt, double missing) {
        const double value =
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL
                ? sqlite3_column_double(stmt, 0)
                : missing;
        sqlite3_finalize(stmt);
        return value;
    };
    const std::string span = " from ratings_" + tour + " where date_r>=?1 and date_r<?2";
    const double none = -1e300;
    const double oldest =
        first(prepared(db, "select min(date_r)" + span, {spanStart, spanEnd}), none);
    if (oldest == none)
        return;
    const double newest =
        first(prepared(db, "select max(date_r)" + span, {spanStart, spanEnd}), none);
    const QByteArray stamp = DateText(newest).toUtf8();
    sqlite3_stmt* version = prepared(db, "select " + tour + " from version", {});
    const bool stamped =
        sqlite3_step(version) == SQLITE_ROW &&
        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(version, 0))) == stamp;
    sqlite3_finalize(version);
    if (stamped)
        return;
    double previous = 0;
    bool havePrevious = false;
    sqlite3_stmt* weeks = prepared(db,
                                   "select distinct date_r from ratings_" + tour +
                                       " where date_r<?1 and date_r>=?2 order by date_r desc",
                                   {newest, oldest});
    while (!havePrevious && sqlite3_step(weeks) == SQLITE_ROW) {
        previous = sqlite3_column_double(weeks, 0);
        havePrevious = std::fmod(newest - previous, 7.0) == 0;
    }
    sqlite3_finalize(weeks);
    const std::string list = "select id_p, point_r from players_" + tour + ", ratings_" + tour +
                             " where id_p=id_p_r and date_r=?1 order by pos_r";
    std::unordered_map<long long, int> before;
    if (havePrevious) {
        sqlite3_stmt* stmt = prepared(db, list, {previous});
        for (int place = 1; sqlite3_step(stmt) == SQLITE_ROW; ++place)
            before.try_emplace(sqlite3_column_int64(stmt, 0), place);
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, ("update players_" + tour + " set rank_p=NULL, progress_p=NULL, point_p=NULL").c_str(),
        nullptr, nullptr, nullptr);
    sqlite3_stmt* update = prepared(
        db, "update players_" + tour + " set rank_p=?1, progress_p=?2, point_p=?3 where id_p=?4",
        {});
    sqlite3_stmt* players = prepared(db, list, {newest});
    for (int rank = 1; sqlite3_step(players) == SQLITE_ROW; ++rank) {
        const long long id = sqlite3_column_int64(players, 0);
        const auto place = before.find(id);
        long long points = sqlite3_column_int64(players, 1);
        if (tour == "wta")
            points /= 100;
        sqlite3_bind_int(update, 1, rank);
        sqlite3_bind_int(update, 2,
                         place == before.end() ? NewEntryProgress : place->second - rank);
        sqlite3_bind_int64(update, 3, points);
        sqlite3_bind_int64(update, 4, id);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(players);
    sqlite3_finalize(update);
    sqlite3_stmt* stampIt = prepared(db, "update version set " + tour + "=?1", {});
    sqlite3_bind_text(stampIt, 1, stamp.constData(), int(stamp.size()), SQLITE_TRANSIENT);
    sqlite3_step(stampIt);
    sqlite3_finalize(stampIt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The yardstick: the same changes from values in memory, one statement
// prepared for each shape and its values bound, in one transaction, then the
// ranking refresh and the planner statistics. Returns the seconds, or a
// negative number with the failure in `error`.
double importDirectly(const QString& database, const std::vector<BoundChange>& changes,
                      std::string& error) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &db);
    sqlite3_exec(db, kPageSettings, nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ApplyBoundChanges(db, changes, error);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    refreshRanksDirectly(db, "atp");
    refreshRanksDirectly(db, "wta");
    sqlite3_exec(db, "PRAGMA analysis_limit=2000; ANALYZE; PRAGMA analysis_limit=0", nullptr,
                 nullptr, nullptr);
    const double spent = seconds(start);
    sqlite3_close(db);
    return spent;
}

// The program's side: LocalImport::Run on the folder, as the update window
// runs it. Returns the seconds, or a negative number with the failure in `error`.
double importThroughProgram(const QString& database, const QString& folder, int version,
                            std::string& error) {
    TADOConnection db(QStringLiteral("Data Source=") + database);
    db.Open();
    const auto start = std::chrono::steady_clock::now();
    const LocalImport::Result result = LocalImport(db).Run(folder, QString::number(version));
    const double spent = seconds(start);
    if (result.outcome != LocalImport::Outcome::Completed)
        error = ("the import did not complete: " + result.message).toStdString();
    db.Close();
    return spent;
}

// A fresh copy of the database, without a log left beside an earlier one.
void freshCopy(const QString& source, const QString& copy) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(copy + QLatin1String(suffix));
    QFile::copy(source, copy);
}

void BM_LocalImportAgainstBoundStatements(benchmark::State& state) {
    const QString source = BenchDatabase();
    int version = 0;
    double newWeek = 0;
    {
        TADOConnection db(QStringLiteral("Data Source=") + source);
        db.Open();
        version = ReadDbVersion(db).ver.toInt();
        sqlite3_stmt* stmt = prepared(db.Handle(), "select max(date_r) from ratings_atp", {});
        if (sqlite3_step(stmt) == SQLITE_ROW)
            newWeek = sqlite3_column_double(stmt, 0) + 7;
        sqlite3_finalize(stmt);
        db.Close();
    }
    QTemporaryDir folder(QFileInfo(source).absolutePath() + QStringLiteral("/import-XXXXXX"));
    const QDir dir(folder.path());
    dir.mkpath(QStringLiteral("updates"));
    GeneratedImport import;
    for (int file = 1; file <= kFiles; ++file)
        generateFile(import, version + file, (file - 1) * kLinesPerFile, newWeek, file == kFiles);
    for (int file = 1; file <= kFiles; ++file)
        write(dir.filePath(QStringLiteral("updates/") + UpdateFileName(version + file)),
              import.files[size_t(file - 1)]);

    const QString programDb = dir.filePath(QStringLiteral("program.mdb"));
    const QString directDb = dir.filePath(QStringLiteral("direct.mdb"));
    std::vector<double> program, direct, ratios;
    // The side that goes first takes turns by iteration and, where the runner
    // starts one process of one iteration a round, by the round's number.
    bool programFirst = qEnvironmentVariableIntValue("VANTERO_BENCH_ROUND") % 2 == 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(source, programDb);
        freshCopy(source, directDb);
        state.ResumeTiming();
        std::string error;
        double ours = 0, theirs = 0;
        for (const bool programSide : {programFirst, !programFirst}) {
            if (programSide)
                ours = importThroughProgram(programDb, dir.filePath(QStringLiteral("updates")),
                                            version, error);
            else
                theirs = importDirectly(directDb, import.changes, error);
        }
        programFirst = !programFirst;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        const std::string different =
            FirstDifferentTable(programDb, directDb,
                                {"games_atp", "today_atp", "odds_atp", "players_atp", "ratings_atp",
                                 "stat_atp", "players_wta", "version"});
        state.ResumeTiming();
        if (!different.empty()) {
            state.SkipWithError(("the two sides end with different rows in " + different).c_str());
            return;
        }
        state.SetIterationTime(ours);
        program.push_back(ours);
        direct.push_back(theirs);
        ratios.push_back(ours / theirs);
    }
    state.counters["lines"] = import.lines;
    state.counters["lines_per_s"] = import.lines / FastestOf(program);
    state.counters["direct_lines_per_s"] = import.lines / FastestOf(direct);
    state.counters["ratio_to_direct"] = MedianOf(ratios);
}

BENCHMARK(BM_LocalImportAgainstBoundStatements)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv);
}
