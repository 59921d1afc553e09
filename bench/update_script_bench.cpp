// Applying a generated update script of 200,000 lines shaped like real data (for
// every match a result line, an odds line and a 45-value statistics line, and
// weekly ranking lines and player updates) in one transaction through the update
// pipeline, against the same changes made directly through the SQLite C API in
// one transaction: one statement prepared for each shape of change and its
// values bound. Counters: lines per second of both and their ratio; the two
// sides alternate within each repetition.

#include "bench/bench_data.h"
#include "data/tennis_schema.h"
#include "data/update_script.h"
#include "platform/db/ado.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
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

// Texts are the script's own constants.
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
        const int winner = 1 + i % 5000;
        const int loser = 1 + (i * 7 + 1) % 5000;
        const int tournament = 100 + i % 2000;
        const int draw = 1 + i % 32;
        const int day = base + i % 300;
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
                {InsertGame, {winner, loser, tournament, "6-4 7-6(5)", (long long)day}});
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
            s.direct.push_back({Rating, {winner, (long long)day, i % 1500 + 1, 1000 + i % 9000}});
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

void BM_ApplyUpdateScript(benchmark::State& state) {
    const GeneratedScript script = generate(kScriptLines);
    double pipelineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString pipelineFile = dir.filePath(QStringLiteral("pipeline.mdb"));
        const QString directFile = dir.filePath(QStringLiteral("direct.mdb"));
        CreateScriptBenchDatabase(pipelineFile);
        CreateScriptBenchDatabase(directFile);

        TADOConnection db(QStringLiteral("Data Source=") + pipelineFile);
        db.Open();
        auto start = std::chrono::steady_clock::now();
        db.BeginTrans();
        ApplyScriptLines(db, QStringLiteral("up000001.vdb"), script.lines);
        db.CommitTrans();
        pipelineSeconds = seconds(start);
        state.SetIterationTime(pipelineSeconds);
        db.Close();

        sqlite3* raw = nullptr;
        sqlite3_open(directFile.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        start = std::chrono::steady_clock::now();
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::vector<sqlite3_stmt*> prepared;
        for (const char* shape : kShapes) {
            prepared.push_back(nullptr);
            sqlite3_prepare_v2(raw, shape, -1, &prepared.back(), nullptr);
        }
        for (const DirectChange& change : script.direct) {
            sqlite3_stmt* stmt = prepared[size_t(change.shape)];
            for (size_t v = 0; v < change.values.size(); ++v) {
                const int n = int(v) + 1;
                if (const auto* number = std::get_if<long long>(&change.values[v]))
                    sqlite3_bind_int64(stmt, n, *number);
                else if (const auto* real = std::get_if<double>(&change.values[v]))
                    sqlite3_bind_double(stmt, n, *real);
                else {
                    sqlite3_bind_text(stmt, n, std::get<const char*>(change.values[v]), -1,
                                      SQLITE_STATIC);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(raw));
            sqlite3_reset(stmt);
        }
        for (sqlite3_stmt* stmt : prepared)
            sqlite3_finalize(stmt);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        directSeconds = seconds(start);
        sqlite3_close(raw);
    }
    state.counters["lines_per_s"] = kScriptLines / pipelineSeconds;
    state.counters["direct_lines_per_s"] = kScriptLines / directSeconds;
    state.counters["ratio_to_direct"] = pipelineSeconds / directSeconds;
}

BENCHMARK(BM_ApplyUpdateScript)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
