// The workbook exporter over every pending singles match of the full demo
// database's week of draws, with the prediction: the draws read, every match's
// rows, places, odds and prediction written into the in-memory workbook,
// against the same rows read the best plain way through the SQLite C API (each
// kind of read once for a whole tour, statements prepared once) and the same
// cells written into a plain grid; neither side writes the file. And the first
// export of a fresh process on its own, from the button to the file written.

#include "bench/bench_data.h"
#include "data/tennis_schema.h"
#include "export/exporter_data.h"
#include "export/exporter_workbook.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/format/date_format.h"
#include "prediction/predict_params.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const QDate kToday(2024, 7, 3); // the day the benchmark database was made for

// The yardstick: the same rows read the best plain way through the SQLite C
// API, each kind of read once for a whole tour where the program reads it for a
// tour, a statement prepared once and bound again where it reads it for each
// match, and every cell the workbook shows written into a plain grid of texts
// and numbers.

// Steps a prepared statement to its end, reading every column of every row, and
// resets it for the next binding. Returns the number of rows.
int drain(sqlite3_stmt* stmt, const std::function<void(sqlite3_stmt*)>& row = {}) {
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        if (row)
            row(stmt);
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(stmt, c) == SQLITE_TEXT
                                         ? double(sqlite3_column_bytes(stmt, c))
                                         : sqlite3_column_double(stmt, c));
    }
    sqlite3_reset(stmt);
    return rows;
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    return stmt;
}

QString columnText(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// A list of integers as a JSON array, bound as one text.
std::string jsonList(const std::vector<int>& ids) {
    std::string list = "[";
    for (int id : ids)
        list += (list.size() > 1 ? "," : "") + std::to_string(id);
    return list + "]";
}

// One cell of the plain grid.
struct PlainCell {
    int Row = 0, Column = 0;
    QString Text;
    double Number = 0;
};

// One pending match of the week's draws as the list reads it.
struct PlainMatch {
    int Tour = 0, Round = 0, Id1 = 0, Id2 = 0;
    QString Names[2], Countries[2], Born[2], Ranks[2];
};

// The reads of one tour and the cells of its sheet. Returns the rows read.
int plainTour(sqlite3* db, const std::string& t, std::vector<PlainCell>& sheet) {
    int rows = 0;
    sqlite3_stmt* list = prepare(
        db, "select today.tour, rounds.id_r, player1.id_p, player1.name_p, player1.country_p,"
            " player1.date_p, player1.rank_p, player2.id_p, player2.name_p, player2.country_p,"
            " player2.date_p, player2.rank_p from rounds, players_" +
                t + " as player1, players_" + t + " as player2, today_" + t +
                " as today where player1.id_p=today.id1 and player2.id_p=today.id2 and"
                " today.round=rounds.id_r and today.id1 not in (3699, 3700) and today.id2"
                " not in (3699, 3700) and today.result='' and player1.name_p not like '%/%'"
                " order by today.tour, today.round desc, today.draw");
    std::vector<PlainMatch> matches;
    rows += drain(list, [&](sqlite3_stmt* st) {
        PlainMatch m;
        m.Tour = sqlite3_column_int(st, 0);
        m.Round = sqlite3_column_int(st, 1);
        m.Id1 = sqlite3_column_int(st, 2);
        m.Id2 = sqlite3_column_int(st, 7);
        for (int p = 0; p < 2; ++p) {
            m.Names[p] = columnText(st, 3 + 5 * p);
            m.Countries[p] = columnText(st, 4 + 5 * p);
            m.Born[p] = sqlite3_column_type(st, 5 + 5 * p) == SQLITE_NULL
                            ? QString()
                            : QDate(1899, 12, 30)
                                  .addDays(sqlite3_column_int(st, 5 + 5 * p))
                                  .toString(QStringLiteral("dd.MM.yyyy"));
            const int rank = sqlite3_column_int(st, 6 + 5 * p);
            m.Ranks[p] = rank > 0 ? QString::number(rank) : QStringLiteral(">900");
        }
        matches.push_back(std::move(m));
    });
    sqlite3_finalize(list);
    rows += DrainDirect(db,
                        "select id_t, name_t from tours_" + t +
                            " where id_t in (select tour "
                            "from today_" +
                            t + ")",
                        {});
    if (matches.empty())
        return rows;

    // Every player of the week, every match of theirs newest first, then both
    // players' rank and country of every match, each player once: one statement
    // each for the whole tour.
    std::vector<int> ids;
    for (const PlainMatch& m : matches)
        for (int id : {m.Id1, m.Id2})
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    const std::string idList = jsonList(ids);
    sqlite3_stmt* players = prepare(db, "select id_p, rank_p, country_p, date_p from players_" + t +
                                            " where id_p in (select value from json_each(?1))");
    sqlite3_bind_text(players, 1, idList.c_str(), int(idList.size()), SQLITE_STATIC);
    rows += drain(players);
    sqlite3_finalize(players);
    rows += DrainDirect(
        db, "select id_r, count(*) from rounds where id_r is not null group by id_r", {});
    rows += DrainDirect(
        db, "select id_c, count(*) from courts where id_c is not null group by id_c", {});
    // Each match once, joined in memory to its tournament's date, category
    // and surface (the tournaments read in one pass), then put newest first
    // (tournament date, round, match date, each falling; a missing date last).
    const auto dateOrNone = [](sqlite3_stmt* st, int column) {
        return sqlite3_column_type(st, column) == SQLITE_NULL
                   ? -std::numeric_limits<double>::infinity()
                   : sqlite3_column_double(st, column);
    };
    struct PlainTournament {
        double Date;
        int Category, Court;
    };
    std::unordered_map<int, PlainTournament> tournaments;
    sqlite3_stmt* tours = prepare(db, "select id_t, date_t, rank_t, id_c_t from tours_" + t +
                                          " where id_t is not null");
    rows += drain(tours, [&](sqlite3_stmt* st) {
        tournaments.emplace(sqlite3_column_int(st, 0),
                            PlainTournament{dateOrNone(st, 1), sqlite3_column_int(st, 2),
                                            sqlite3_column_int(st, 3)});
    });
    sqlite3_finalize(tours);
    sqlite3_stmt* games =
        prepare(db, "select id1_g, id2_g, result_g, date_g, id_r_g, id_t_g from games_" + t +
                        " where " + WideMatchIndexCondition +
                        " and id1_g in (select value from json_each(?1)) union all select id1_g,"
                        " id2_g, result_g, date_g, id_r_g, id_t_g from games_" +
                        t + " where " + WideMatchIndexCondition +
                        " and id2_g in (select value from json_each(?1)) and (id1_g is null or "
                        "id1_g not in (select value from json_each(?1)))");
    sqlite3_bind_text(games, 1, idList.c_str(), int(idList.size()), SQLITE_STATIC);
    // Each match's figures in a compact row, its score a span of one text;
    // the order is a list of the rows' places.
    struct PlainGame {
        int Id1, Id2, Round;
        double TourDate, MatchDate; // -infinity when missing
        int Category, Court;
        quint32 ScoreStart, ScoreSize;
    };
    std::vector<PlainGame> played;
    played.reserve(matches.size() * 150); // the players' careers
    std::string scores;
    std::unordered_set<int> people;
    rows += drain(games, [&](sqlite3_stmt* st) {
        const auto tournament = tournaments.find(sqlite3_column_int(st, 5));
        if (tournament == tournaments.end())
            return;
        const auto* score = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        const int scoreSize = sqlite3_column_bytes(st, 2);
        played.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                          sqlite3_column_int(st, 4), tournament->second.Date, dateOrNone(st, 3),
                          tournament->second.Category, tournament->second.Court,
                          quint32(scores.size()), quint32(scoreSize)});
        scores.append(score ? score : "", size_t(scoreSize));
        people.insert(sqlite3_column_int(st, 0));
        people.insert(sqlite3_column_int(st, 1));
    });
    sqlite3_finalize(games);
    std::vector<quint32> order(played.size());
    for (size_t place = 0; place < order.size(); ++place)
        order[place] = quint32(place);
    std::stable_sort(order.begin(), order.end(), [&played](quint32 a, quint32 b) {
        const PlainGame& x = played[a];
        const PlainGame& y = played[b];
        return std::tie(x.TourDate, x.Round, x.MatchDate) >
               std::tie(y.TourDate, y.Round, y.MatchDate);
    });
    benchmark::DoNotOptimize(order);
    benchmark::DoNotOptimize(scores);
    benchmark::DoNotOptimize(played);
    // Both players' rank and country, each player once.
    const std::string peopleList = jsonList(std::vector<int>(people.begin(), people.end()));
    sqlite3_stmt* ranks = prepare(db, "select id_p, rank_p, country_p from players_" + t +
                                          " where id_p in (select value from json_each(?1))");
    sqlite3_bind_text(ranks, 1, peopleList.c_str(), int(peopleList.size()), SQLITE_STATIC);
    rows += drain(ranks);
    sqlite3_finalize(ranks);

    // Each tournament's header row, country and chain of editions once; each
    // surface's points list once; each match's odds through one statement.
    sqlite3_stmt* header = prepare(db, "select id_c, name_c, name_t, rank_t, country_t, date_t,"
                                       " prize_t, tier_t from courts, tours_" +
                                           t + " where id_c=id_c_t and id_t=?1");
    sqlite3_stmt* chain = prepare(
        db, "with recursive chain(id, n) as (select ?1, 0 union select tour.link_t, chain.n + 1 "
            "from chain join tours_" +
                t +
                " as tour on tour.id_t=chain.id where tour.link_t>0 "
                "and chain.n<100) select tour.*, tour.link_t from chain join tours_" +
                t + " as tour on tour.id_t=chain.id order by chain.n");
    sqlite3_stmt* odds = prepare(db, "select id1_o, k1, k2 from odds_" + t +
                                         " where ((id1_o=?1 and id2_o=?2) or (id1_o=?2 and "
                                         "id2_o=?1)) and id_t_o=?3 and id_r_o=?4 and id_b_o=1");
    static const char* const columns[] = {"hardpoint_p", "claypoint_p", "ihardpoint_p",
                                          "carpetpoint_p", "grasspoint_p"};
    std::map<int, std::map<int, int>> places; // by court
    int row = 2, tournament = -1, court = 0, number = 0;
    for (const PlainMatch& m : matches) {
        if (m.Tour != tournament) {
            tournament = m.Tour;
            row += tournament == matches.front().Tour ? 0 : 2;
            sqlite3_bind_int(header, 1, tournament);
            QString text;
            rows += drain(header, [&](sqlite3_stmt* st) {
                court = sqlite3_column_int(st, 0);
                text = columnText(st, 2) + u',' + columnText(st, 4) + u',' + columnText(st, 1);
            });
            sheet.push_back({row, 1, text});
            row += 2;
            number = 0;
            sqlite3_bind_int(chain, 1, tournament);
            rows += drain(chain);
            if (court >= 1 && court <= 5 && !places.count(court)) {
                std::map<int, int>& list = places[court];
                const std::string column = columns[court - 1];
                sqlite3_stmt* points =
                    prepare(db, "select id_p from players_" + t + " where " + column +
                                    ">0 order by " + column + " desc, id_p");
                rows += drain(points, [&list](sqlite3_stmt* st) {
                    list.emplace(sqlite3_column_int(st, 0), int(list.size()) + 1);
                });
                sqlite3_finalize(points);
            }
        }
        sqlite3_bind_int(odds, 1, m.Id1);
        sqlite3_bind_int(odds, 2, m.Id2);
        sqlite3_bind_int(odds, 3, m.Tour);
        sqlite3_bind_int(odds, 4, m.Round);
        double k[2] = {0, 0};
        rows += drain(odds, [&k](sqlite3_stmt* st) {
            k[0] = sqlite3_column_double(st, 1);
            k[1] = sqlite3_column_double(st, 2);
        });
        sheet.push_back({row, 1, {}, double(++number)});
        const std::map<int, int>& list = places[court];
        for (int p = 0; p < 2; ++p) {
            sheet.push_back({row + p, 2, m.Names[p]});
            sheet.push_back({row + p, 3, m.Countries[p]});
            sheet.push_back({row + p, 4, m.Born[p]});
            sheet.push_back({row + p, 5, {}, 0.5});
            sheet.push_back({row + p, 7, m.Ranks[p]});
            const auto place = list.find(p == 0 ? m.Id1 : m.Id2);
            sheet.push_back({row + p, 8, place == list.end() ? QStringLiteral("N/A") : QString(),
                             place == list.end() ? 0.0 : double(place->second)});
            sheet.push_back({row + p, 9, {}, k[p]});
        }
        row += 2;
    }
    for (sqlite3_stmt* stmt : {header, chain, odds})
        sqlite3_finalize(stmt);
    return rows;
}

// The program's warm export against its yardstick, in turn within every
// iteration: the week's list read and the workbook written on an open
// connection, against the same rows read and the same cells written into a
// plain grid of texts.
void BM_ExportInTurn(benchmark::State& state) {
    QTemporaryDir folder;
    SetWorkbookFolder(folder.path());
    SetSpreadsheetProgramCheck([] { return true; });
    TADOConnection program(QStringLiteral("Data Source=") + BenchDatabase());
    program.Open();
    TExportRunOptions options;
    options.Today = kToday;
    options.Params = DefaultPredictParams();
    sqlite3* db = OpenBenchDatabaseDirect();
    int written = 0;
    int rows = 0;
    size_t cells = 0;
    TimeInTurn(
        state,
        [&] {
            const std::vector<TExportTournament> tournaments = ReadExportTournaments(program);
            ExcelApplication excel;
            written = WriteExportWorkbook(excel, program, tournaments, options);
        },
        [&] {
            rows = 0;
            std::vector<PlainCell> sheets[2];
            rows += plainTour(db, "atp", sheets[0]);
            rows += plainTour(db, "wta", sheets[1]);
            cells = sheets[0].size() + sheets[1].size();
            benchmark::DoNotOptimize(sheets);
        });
    sqlite3_close(db);
    state.counters["matches"] = written;
    state.counters["rows"] = rows;
    state.counters["cells"] = double(cells);
    SetSpreadsheetProgramCheck(nullptr);
    SetWorkbookFolder(QString());
}

// The first export of a process, as a person meets it after starting the
// program and opening the exporter: the window's connection open and its list
// of the week's matches read, then the run timed from the button to the
// workbook file written (the writer's library loaded on the way). Prints the
// milliseconds, the matches written and the processor milliseconds of the run;
// run by BM_ExportFirstRunOfAProcess in a process of its own.
const char* const kFirstRunArgument = "--first-export-of-this-process";

int firstRunOfThisProcess() {
    QTemporaryDir folder;
    SetWorkbookFolder(folder.path());
    SetSpreadsheetProgramCheck([] { return true; });
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const std::vector<TExportTournament> tournaments = ReadExportTournaments(db);
    TExportRunOptions options;
    options.Today = kToday;
    options.Params = DefaultPredictParams();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    ExcelApplication excel;
    const int written = WriteExportWorkbook(excel, db, tournaments, options);
    excel.Visible = false; // written, not handed to a spreadsheet program
    excel.Show();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double processorMs = double(std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC;
    std::printf("%.3f %d %.3f\n", ms, written, processorMs);
    return written > 0 ? 0 : 1;
}

// Each iteration starts this program again for one first export and takes the
// time it reports.
void BM_ExportFirstRunOfAProcess(benchmark::State& state) {
    BenchDatabase(); // built and brought up to date before the children start
    int matches = 0;
    std::vector<double> processor; // the children's processor time of the run, in ms
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kFirstRunArgument)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the first export's process failed");
            return;
        }
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput())
                                        .simplified()
                                        .split(u' ', Qt::SkipEmptyParts);
        if (figures.size() != 3) {
            state.SkipWithError("the first export's process printed no time");
            return;
        }
        state.SetIterationTime(figures[0].toDouble() / 1000);
        matches = figures[1].toInt();
        processor.push_back(figures[2].toDouble());
    }
    state.counters["matches"] = matches;
    state.counters["processor_ms"] = MedianOf(processor);
}

} // namespace

BENCHMARK(BM_ExportInTurn)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFirstRunOfAProcess)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The workbooks are written through the writer's library, as the program does.
    SetXlsxWriterLibrary(QStringLiteral(VANTERO_XLSX_LIBRARY));
    if (argc == 2 && std::strcmp(argv[1], kFirstRunArgument) == 0) {
        QCoreApplication app(argc, argv);
        return firstRunOfThisProcess();
    }
    return RunCoreBenchmarks(argc, argv);
}
