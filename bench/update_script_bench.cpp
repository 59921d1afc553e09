// Applying a generated update file of 200,000 lines shaped like real data (for
// every match a result line, an odds line and a 45-value statistics line, and
// weekly ranking lines and player updates) through the update pipeline: the
// file read and its text checked, then each line split off and applied, in one
// transaction. Against the same changes made directly through the SQLite C API
// in one transaction from values already in memory: one statement prepared for
// each shape of change and its values bound. The keys are drawn at random, into
// tables that already hold rows of their own random keys (100,000 matches with
// their odds, half with statistics, 200,000 ranking rows) and the week's draws
// the result lines fill; both sides start from copies of that file, run with
// the database layer's page settings (write-ahead log, 64 MiB cache, memory
// mapping), and must end with the same rows in every table the script writes.
// Counters: lines per second of both, their ratio, and the ratio of applying
// the lines alone.

#include "bench/bench_data.h"
#include "bench/bound_changes.h"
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

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kScriptLines = 200000;

// A match's place in the week's draws, which its result line fills.
struct DrawPlace {
    int Tournament, Draw, Winner, Loser;
};

// The script as the pipeline reads it, and the same changes by shape and values.
struct GeneratedScript {
    QStringList lines;
    std::vector<BoundChange> direct;
    std::vector<DrawPlace> draws;
};

// The draw line's id of an open singles place.
constexpr int OpenPlace = 3700;

// The keys of the script's matches and of the rows the tables hold before it:
// players, tournaments and days drawn at random (a fixed seed), so that the
// inserts land all over the tables' keys and not at their ends. No pair meets
// twice at one tournament and no player has two ranking rows on one day, so
// every row an insert adds has a key of its own.
struct KeyDrawer {
    std::mt19937 random{20240703};
    std::set<std::tuple<int, int, int>> pairs;
    std::set<std::pair<int, int>> ratingDays;
    std::map<int, int> drawsUsed; // by tournament
    int firstDay = int(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 1)));

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
    std::tuple<int, int, int> match() {
        for (;;) {
            const int winner = between(1, 5000), loser = between(1, 5000);
            const int tournament = between(100, 4099);
            if (winner != loser && pairs.emplace(winner, loser, tournament).second &&
                pairs.emplace(loser, winner, tournament).second)
                return {winner, loser, tournament};
        }
    }
    int ratingDay(int player) {
        for (;;) {
            const int day = firstDay - between(0, 3000);
            if (ratingDays.emplace(player, day).second)
                return day;
        }
    }
};

GeneratedScript generate(int lineCount, KeyDrawer& keys) {
    GeneratedScript s;
    int winner = 0, loser = 0, tournament = 0, draw = 0, day = 0;
    QString jetDate;
    for (int i = 0; s.lines.size() < lineCount; ++i) {
        if (i % 4 == 0) {
            std::tie(winner, loser, tournament) = keys.match();
            draw = ++keys.drawsUsed[tournament];
            day = keys.firstDay + keys.between(0, 180);
            jetDate = QDate(1899, 12, 30).addDays(day).toString(QStringLiteral("#MM/dd/yyyy#"));
        }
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
                                   ? BoundChange{TodayFirst, {winner, draw / 2 + 1, tournament}}
                                   : BoundChange{TodaySecond, {winner, draw / 2, tournament}});
            s.draws.push_back({tournament, draw, winner, loser});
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
            {
                const int ratingDay = keys.ratingDay(winner);
                s.lines << QStringLiteral("ira (%1,%2,%3,%4)")
                               .arg(winner)
                               .arg(QDate(1899, 12, 30)
                                        .addDays(ratingDay)
                                        .toString(QStringLiteral("#MM/dd/yyyy#")))
                               .arg(i % 1500 + 1)
                               .arg(1000 + i % 9000);
                s.direct.push_back(
                    {Rating, {winner, double(ratingDay), i % 1500 + 1, 1000 + i % 9000}});
            }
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

// Runs one statement of the template's filling with its integers bound.
void insertRow(sqlite3* db, sqlite3_stmt* stmt, std::initializer_list<long long> values) {
    int n = 0;
    for (long long value : values)
        sqlite3_bind_int64(stmt, ++n, value);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
}

// The database both sides start from: the tennis schema, the 5,000 men, rows
// already in every table the script writes (matches, odds, statistics and
// ranking rows of their own random keys) and the week's draws the result lines
// fill: each match's place in its round and the open place of the next round
// it moves into.
void createTemplate(const QString& file, const GeneratedScript& script, KeyDrawer& keys) {
    CreateScriptBenchDatabase(file);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const auto prepare = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return stmt;
    };
    sqlite3_stmt* game = prepare("insert into games_atp values (?1,?2,?3,?4,'6-3 6-3',?5)");
    sqlite3_stmt* odds = prepare("insert into odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, "
                                 "k2) values (?1,?2,?3,?4,1,1.5,2.5)");
    sqlite3_stmt* stat =
        prepare("insert into stat_atp (id1, id2, id_t, id_r, fs_1, fsof_1, aces_1, df_1, fs_2, "
                "fsof_2, aces_2, df_2, mt) values (?1,?2,?3,?4,40,60,5,2,35,60,3,4,'01:40:00')");
    sqlite3_stmt* rating = prepare("insert into ratings_atp values (?1,?2,?3,?4)");
    sqlite3_stmt* today = prepare(
        "insert into today_atp (tour, id1, id2, round, draw, result) values (?1,?2,?3,?4,?5,'')");
    for (int m = 0; m < 100000; ++m) {
        const auto [winner, loser, tournament] = keys.match();
        const int round = keys.between(1, 12);
        insertRow(db, game,
                  {winner, loser, tournament, round, keys.firstDay - keys.between(0, 9000)});
        insertRow(db, odds, {winner, loser, tournament, round});
        if (m % 2 == 0)
            insertRow(db, stat, {winner, loser, tournament, round});
        insertRow(db, rating, {winner, keys.ratingDay(winner), keys.between(1, 1500), 1000});
        insertRow(db, rating, {loser, keys.ratingDay(loser), keys.between(1, 1500), 1000});
    }
    std::set<std::pair<int, int>> openPlaces;
    for (const auto& [tournament, draw, winner, loser] : script.draws) {
        insertRow(db, today, {tournament, winner, loser, 4, draw});
        if (openPlaces.emplace(tournament, (draw + 1) / 2).second)
            insertRow(db, today, {tournament, OpenPlace, OpenPlace, 5, (draw + 1) / 2});
    }
    for (sqlite3_stmt* stmt : {game, odds, stat, rating, today})
        sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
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
double applyDirectly(const QString& database, const std::vector<BoundChange>& changes,
                     std::string& error) {
    sqlite3* raw = nullptr;
    sqlite3_open(database.toUtf8().constData(), &raw);
    sqlite3_exec(raw, kPageSettings, nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ApplyBoundChanges(raw, changes, error);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    const double spent = seconds(start);
    sqlite3_close(raw);
    return spent;
}

// Each iteration applies the script both ways on copies of the same filled
// database, the side that goes first alternating, and checks that both end
// with the same rows; the counters are each side's fastest iteration and the
// medians of the iterations' ratios.
void BM_ApplyUpdateScript(benchmark::State& state) {
    KeyDrawer keys;
    const GeneratedScript script = generate(kScriptLines, keys);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("template.mdb"));
    try {
        createTemplate(templateFile, script, keys);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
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
            QFile::copy(templateFile, file);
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
        state.PauseTiming();
        const std::string different = FirstDifferentTable(
            pipelineFile, directFile,
            {"games_atp", "today_atp", "odds_atp", "players_atp", "ratings_atp", "stat_atp"});
        state.ResumeTiming();
        if (!different.empty()) {
            state.SkipWithError(("the two sides end with different rows in " + different).c_str());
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
    state.counters["lines_per_s"] = kScriptLines / FastestOf(pipeline);
    state.counters["apply_lines_per_s"] = kScriptLines / FastestOf(applying);
    state.counters["direct_lines_per_s"] = kScriptLines / FastestOf(direct);
    state.counters["ratio_to_direct"] = MedianOf(ratios);
    state.counters["apply_ratio_to_direct"] = MedianOf(applyRatios);
    state.counters["file_MiB"] = double(QFileInfo(scriptFile).size()) / (1024 * 1024);
}

BENCHMARK(BM_ApplyUpdateScript)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
