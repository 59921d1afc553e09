// Applying a generated update file of 200,000 lines shaped like real data (for
// every match a result line, an odds line and a 45-value statistics line, and
// weekly ranking lines and player updates; no key inserted twice) through the
// update pipeline: the file read and its text checked, then each line split off
// and applied, in one transaction. Against the same changes made directly through the SQLite
// C API in one transaction from values already in memory: one statement
// prepared for each shape of change and its values bound. Both sides run with
// the database layer's page settings (write-ahead log, 64 MiB cache, memory
// mapping) on fresh databases. Counters: lines per second of both, their ratio,
// and the ratio of applying the lines alone.

#include "bench/bench_data.h"
#include "data/local_import.h"
#include "data/tennis_schema.h"
#include "data/update_script.h"
#include "platform/db/ado.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kScriptLines = 200000;

// The shapes of the changes, as statements with their values bound.
const char* const kShapes[] = {
    "delete from games_atp where ((id1_g=?1 and id2_g=?2) or (id1_g=?2 and id2_g=?1)) and "
    "id_t_g=?3 and id_r_g=4",
    "insert into games_atp values (?1,?2,?3,4,?4,?5)",
    "update today_atp set result=?1 where id1=?2 and id2=?3 and round=4 and draw=?4 and tour=?5",
    "update today_atp set id1=?1 where round=5 and draw=?2 and tour=?3 and id1=3700",
    "update today_atp set id2=?1 where round=5 and draw=?2 and tour=?3 and id2=3700",
    "insert into odds_atp values (?1,?2,?3,4,1,?4,?5,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,"
    "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)",
    "update players_atp set rank_p=?1, point_p=?2, prize_p=?3 where id_p=?4",
    "insert into ratings_atp values (?1,?2,?3,?4)",
    "insert into stat_atp values (?1,?2,?3,4,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,"
    "?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,"
    "?40,?41,?42,?43,?44)",
};
enum Shape {
    DeleteGame,
    InsertGame,
    TodayResult,
    TodayFirst,
    TodaySecond,
    Odds,
    Player,
    Rating,
    Statistics
};

// Texts are the script's own constants; dates are day numbers bound as real
// numbers, as the database layer binds every date.
using Value = std::variant<long long, double, const char*>;
struct DirectChange {
    Shape shape;
    std::vector<Value> values;
};

// The script as the pipeline reads it, and the same changes by shape and values.
struct GeneratedScript {
    QStringList lines;
    std::vector<DirectChange> direct;
};

GeneratedScript generate(int lineCount) {
    GeneratedScript s;
    const int base = int(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 1)));
    for (int i = 0; s.lines.size() < lineCount; ++i) {
        // The i-th match of the script: no pair meets twice at one tournament,
        // and no player gets two ranking lines on one day, so every row an
        // insert line adds has a key of its own.
        const int match = i / 4;
        const int winner = 1 + match % 5000;
        const int loser = 1 + (match * 7 + 1) % 5000;
        const int tournament = 100 + match % 2000 + 2000 * (match / 10000);
        const int draw = 1 + match % 32;
        const int day = base + match / 500;
        const QDate date = QDate(1899, 12, 30).addDays(day);
        const QString jetDate = date.toString(QStringLiteral("#MM/dd/yyyy#"));
        switch (i % 4) {
        case 0: // a result line and the four statements it stands for
            s.lines << QStringLiteral("a,%1,%2,%3,4,\"6-4 7-6(5)\",%4,0,%5,5,0")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament)
                           .arg(jetDate)
                           .arg(draw);
            s.direct.push_back({DeleteGame, {winner, loser, tournament}});
            s.direct.push_back(
                {InsertGame, {winner, loser, tournament, "6-4 7-6(5)", double(day)}});
            s.direct.push_back({TodayResult, {"6-4 7-6(5)", winner, loser, draw, tournament}});
            s.direct.push_back(draw % 2
                                   ? DirectChange{TodayFirst, {winner, draw / 2 + 1, tournament}}
                                   : DirectChange{TodaySecond, {winner, draw / 2, tournament}});
            break;
        case 1: // the match's odds: five keys, two prices, the other markets empty
            s.lines << QStringLiteral("ioa (%1,%2,%3,4,1,1.85,2.05,12NU,5NU)")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament);
            s.direct.push_back({Odds, {winner, loser, tournament, 1.85, 2.05}});
            break;
        case 2:
            if (i % 8 == 6) { // the player's standing after the ranking week
                const int rank = i % 1500 + 1, points = 1000 + i % 9000;
                s.lines << QStringLiteral("upa (rank_p=%1, point_p=%2, prize_p=%3 where id_p=%4")
                               .arg(rank)
                               .arg(points)
                               .arg(points * 10)
                               .arg(winner);
                s.direct.push_back({Player, {rank, points, points * 10, winner}});
                break;
            }
            s.lines << QStringLiteral("ira (%1,%2,%3,%4)")
                           .arg(winner)
                           .arg(jetDate)
                           .arg(i % 1500 + 1)
                           .arg(1000 + i % 9000);
            s.direct.push_back({Rating, {winner, double(day), i % 1500 + 1, 1000 + i % 9000}});
            break;
        case 3: { // the match's statistics: 40 figures and the duration
            QString figures;
            std::vector<Value> values{winner, loser, tournament};
            for (int n = 0; n < 40; ++n) {
                const int figure = (i + n * 7) % 60;
                figures += QString::number(figure) + u',';
                values.push_back(figure);
            }
            values.push_back("01:32:10");
            s.lines << QStringLiteral("iaa (%1,%2,%3,4,%4\"01:32:10\")")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament)
                           .arg(figures);
            s.direct.push_back({Statistics, std::move(values)});
            break;
        }
        }
    }
    return s;
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The page settings the database layer gives every connection.
const char* const kPageSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                  "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536";

// The pipeline's side, as the local import and the update run it: the file read
// and its text checked, then its lines split off and applied one by one in one
// transaction. Returns the seconds of reading and checking, and of splitting and
// applying.
std::pair<double, double> applyThroughPipeline(const QString& database, const QString& file) {
    TADOConnection db(QStringLiteral("Data Source=") + database);
    db.Open();
    const QString name = QFileInfo(file).fileName();
    const auto start = std::chrono::steady_clock::now();
    const ScriptBytes script = CheckedScriptBytes(ReadRegularFile(file, name), name);
    const double reading = seconds(start);
    const auto applying = std::chrono::steady_clock::now();
    db.BeginTrans();
    ApplyScriptText(db, name, script);
    db.CommitTrans();
    const double applied = seconds(applying);
    db.Close();
    return {reading, applied};
}

// The yardstick: the same changes from values in memory, one statement
// prepared for each shape and its values bound, with the same page settings.
// Returns the seconds, or a negative number with the failure in `error`.
double applyDirectly(const QString& database, const std::vector<DirectChange>& changes,
                     std::string& error) {
    sqlite3* raw = nullptr;
    sqlite3_open(database.toUtf8().constData(), &raw);
    sqlite3_exec(raw, kPageSettings, nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt*> prepared;
    for (const char* shape : kShapes) {
        prepared.push_back(nullptr);
        sqlite3_prepare_v2(raw, shape, -1, &prepared.back(), nullptr);
    }
    for (const DirectChange& change : changes) {
        sqlite3_stmt* stmt = prepared[size_t(change.shape)];
        for (size_t v = 0; v < change.values.size(); ++v) {
            const int n = int(v) + 1;
            if (const auto* number = std::get_if<long long>(&change.values[v]))
                sqlite3_bind_int64(stmt, n, *number);
            else if (const auto* real = std::get_if<double>(&change.values[v]))
                sqlite3_bind_double(stmt, n, *real);
            else
                sqlite3_bind_text(stmt, n, std::get<const char*>(change.values[v]), -1,
                                  SQLITE_STATIC);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE && error.empty())
            error = sqlite3_errmsg(raw);
        sqlite3_reset(stmt);
    }
    for (sqlite3_stmt* stmt : prepared)
        sqlite3_finalize(stmt);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    const double spent = seconds(start);
    sqlite3_close(raw);
    return spent;
}

// Each iteration applies the script both ways on fresh databases, the side
// that goes first alternating; the counters are the medians of the iterations.
void BM_ApplyUpdateScript(benchmark::State& state) {
    const GeneratedScript script = generate(kScriptLines);
    QTemporaryDir dir;
    const QString scriptFile = dir.filePath(QStringLiteral("up000001.vdb"));
    {
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the script");
            return;
        }
        file.write(script.lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    std::vector<double> pipeline, applying, direct, ratios, applyRatios;
    int iteration = 0;
    for (auto _ : state) {
        const QString pipelineFile = dir.filePath(QStringLiteral("pipeline.mdb"));
        const QString directFile = dir.filePath(QStringLiteral("direct.mdb"));
        for (const QString& file : {pipelineFile, directFile}) {
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(file + QLatin1String(suffix));
            CreateScriptBenchDatabase(file);
        }
        std::string error;
        std::pair<double, double> ours;
        double theirs = 0;
        if (iteration++ % 2 == 0) {
            ours = applyThroughPipeline(pipelineFile, scriptFile);
            theirs = applyDirectly(directFile, script.direct, error);
        } else {
            theirs = applyDirectly(directFile, script.direct, error);
            ours = applyThroughPipeline(pipelineFile, scriptFile);
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double total = ours.first + ours.second;
        state.SetIterationTime(total);
        pipeline.push_back(total);
        applying.push_back(ours.second);
        direct.push_back(theirs);
        ratios.push_back(total / theirs);
        applyRatios.push_back(ours.second / theirs);
    }
    state.counters["lines_per_s"] = kScriptLines / median(pipeline);
    state.counters["apply_lines_per_s"] = kScriptLines / median(applying);
    state.counters["direct_lines_per_s"] = kScriptLines / median(direct);
    state.counters["ratio_to_direct"] = median(ratios);
    state.counters["apply_ratio_to_direct"] = median(applyRatios);
    state.counters["file_MiB"] = double(QFileInfo(scriptFile).size()) / (1024 * 1024);
}

BENCHMARK(BM_ApplyUpdateScript)
    ->Iterations(3)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
