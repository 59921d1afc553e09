// Applying a generated update script of 200,000 lines shaped like real data (for
// every match a result line, an odds line and a 45-value statistics line, and
// weekly ranking lines and player updates) in one transaction through the update
// pipeline, against executing the same statements directly through the SQLite
// C API in one transaction. Counters: lines per second of both and their ratio.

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
#include <vector>

namespace {

constexpr int kScriptLines = 200000;

// The script as the pipeline reads it, and the same changes as plain SQLite
// statements.
struct GeneratedScript {
    QStringList lines;
    std::vector<std::string> direct;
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
        const std::string w = std::to_string(winner), l = std::to_string(loser),
                          t = std::to_string(tournament), d = std::to_string(draw),
                          dn = std::to_string(day);
        switch (i % 4) {
        case 0: // a result line and the four statements it stands for
            s.lines << QStringLiteral("a,%1,%2,%3,4,\"6-4 7-6(5)\",%4,0,%5,5,0")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament)
                           .arg(jetDate)
                           .arg(draw);
            s.direct.push_back("delete from games_atp where ((id1_g=" + w + " and id2_g=" + l +
                               ") or (id1_g=" + l + " and id2_g=" + w + ")) and id_t_g=" + t +
                               " and id_r_g=4");
            s.direct.push_back("insert into games_atp values (" + w + "," + l + "," + t +
                               ",4,'6-4 7-6(5)'," + dn + ")");
            s.direct.push_back("update today_atp set result='6-4 7-6(5)' where id1=" + w +
                               " and id2=" + l + " and round=4 and draw=" + d + " and tour=" + t);
            s.direct.push_back(
                draw % 2 ? "update today_atp set id1=" + w + " where round=5 and draw=" +
                               std::to_string(draw / 2 + 1) + " and tour=" + t + " and id1=3700"
                         : "update today_atp set id2=" + w + " where round=5 and draw=" +
                               std::to_string(draw / 2) + " and tour=" + t + " and id2=3700");
            break;
        case 1: // the match's odds: five keys, two prices, the other markets empty
            s.lines << QStringLiteral("ioa (%1,%2,%3,4,1,1.85,2.05,12NU,5NU)")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament);
            {
                std::string nulls;
                for (int n = 0; n < 17; ++n)
                    nulls += ",NULL";
                s.direct.push_back("insert into odds_atp values (" + w + "," + l + "," + t +
                                   ",4,1,1.85,2.05" + nulls + ")");
            }
            break;
        case 2:
            if (i % 8 == 6) { // the player's standing after the ranking week
                const int rank = i % 1500 + 1, points = 1000 + i % 9000;
                s.lines << QStringLiteral("upa (rank_p=%1, point_p=%2, prize_p=%3 where id_p=%4")
                               .arg(rank)
                               .arg(points)
                               .arg(points * 10)
                               .arg(winner);
                s.direct.push_back("update players_atp set rank_p=" + std::to_string(rank) +
                                   ", point_p=" + std::to_string(points) +
                                   ", prize_p=" + std::to_string(points * 10) + " where id_p=" + w);
                break;
            }
            s.lines << QStringLiteral("ira (%1,%2,%3,%4)")
                           .arg(winner)
                           .arg(jetDate)
                           .arg(i % 1500 + 1)
                           .arg(1000 + i % 9000);
            s.direct.push_back("insert into ratings_atp values (" + w + "," + dn + "," +
                               std::to_string(i % 1500 + 1) + "," +
                               std::to_string(1000 + i % 9000) + ")");
            break;
        case 3: { // the match's statistics: 40 figures and the duration
            QString figures;
            std::string direct;
            for (int n = 0; n < 40; ++n) {
                const int figure = (i + n * 7) % 60;
                figures += QString::number(figure) + u',';
                direct += std::to_string(figure) + ",";
            }
            s.lines << QStringLiteral("iaa (%1,%2,%3,4,%4\"01:32:10\")")
                           .arg(winner)
                           .arg(loser)
                           .arg(tournament)
                           .arg(figures);
            s.direct.push_back("insert into stat_atp values (" + w + "," + l + "," + t + ",4," +
                               direct + "'01:32:10')");
            break;
        }
        }
    }
    return s;
}

// The schema and the 5,000 players the script's lines name.
void freshDatabase(const QString& file) {
    TADOConnection db(QStringLiteral("Data Source=") + file);
    OpenCreatingFile(db);
    CreateTennisSchema(db);
    db.BeginTrans();
    for (int id = 1; id <= 5000; ++id)
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (:1, :2)"),
                   {id, QStringLiteral("Player %1").arg(id)});
    db.CommitTrans();
    db.Close();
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
        freshDatabase(pipelineFile);
        freshDatabase(directFile);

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
        for (const std::string& statement : script.direct)
            if (sqlite3_exec(raw, statement.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError(sqlite3_errmsg(raw));
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        directSeconds = seconds(start);
        sqlite3_close(raw);
    }
    state.counters["lines_per_s"] = kScriptLines / pipelineSeconds;
    state.counters["direct_lines_per_s"] = kScriptLines / directSeconds;
    state.counters["ratio_to_direct"] = pipelineSeconds / directSeconds;
}

BENCHMARK(BM_ApplyUpdateScript)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
