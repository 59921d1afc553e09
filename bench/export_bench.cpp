// The workbook exporter over every pending singles match of the full demo
// database's week of draws (on a copy with the men's surface rating computed),
// with the prediction: the draws read, every match's rows, places, odds and
// prediction written into the in-memory workbook,
// against the same rows read the best plain way through the SQLite C API (each
// kind of read once for a whole tour, statements prepared once) and the same
// cells written into a plain grid, the cells both sides write compared; neither
// side writes the file. Then the real exporter window (shown, its button
// clicked until the workbook file is written), warm against the same run
// without the window, and the first export of a fresh process through the
// window against the first export of a fresh process without it. Last, the
// surface lists the exporter reads, on a small and the full database.

#include "bench/bench_data.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "export/export_services.h"
#include "export/exporter_data.h"
#include "export/exporter_form.h"
#include "export/exporter_workbook.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "prediction/predict_params.h"
#include "stats/surface_rating.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QPushButton>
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
#include <memory>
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
            // The stored rank as it stands; ">900" when there is none.
            m.Ranks[p] = sqlite3_column_type(st, 6 + 5 * p) == SQLITE_NULL
                             ? QStringLiteral(">900")
                             : columnText(st, 6 + 5 * p);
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
    // Each match once, then the tournaments they name (each once, by id),
    // joined to them in memory (date, category and surface), then put newest
    // first (tournament date, round, match date, each falling; a missing date
    // last).
    const auto dateOrNone = [](sqlite3_stmt* st, int column) {
        return sqlite3_column_type(st, column) == SQLITE_NULL
                   ? -std::numeric_limits<double>::infinity()
                   : sqlite3_column_double(st, column);
    };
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
        int Id1, Id2, Round, Tour;
        double TourDate, MatchDate; // -infinity when missing
        int Category, Court;
        quint32 ScoreStart, ScoreSize;
    };
    std::vector<PlainGame> played;
    played.reserve(matches.size() * 150); // the players' careers
    std::string scores;
    std::vector<int> named;
    std::unordered_set<int> namedOnce;
    rows += drain(games, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 5) == SQLITE_NULL)
            return;
        const auto* score = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        const int scoreSize = sqlite3_column_bytes(st, 2);
        const int tour = sqlite3_column_int(st, 5);
        played.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                          sqlite3_column_int(st, 4), tour, 0, dateOrNone(st, 3), 0, 0,
                          quint32(scores.size()), quint32(scoreSize)});
        scores.append(score ? score : "", size_t(scoreSize));
        if (namedOnce.insert(tour).second)
            named.push_back(tour);
    });
    struct PlainTournament {
        double Date;
        int Category, Court;
    };
    std::unordered_map<int, PlainTournament> tournaments;
    const std::string namedList = jsonList(named);
    sqlite3_stmt* tours = prepare(db, "select id_t, date_t, rank_t, id_c_t from tours_" + t +
                                          " where id_t in (select value from json_each(?1))");
    sqlite3_bind_text(tours, 1, namedList.c_str(), int(namedList.size()), SQLITE_STATIC);
    rows += drain(tours, [&](sqlite3_stmt* st) {
        tournaments.emplace(sqlite3_column_int(st, 0),
                            PlainTournament{dateOrNone(st, 1), sqlite3_column_int(st, 2),
                                            sqlite3_column_int(st, 3)});
    });
    sqlite3_finalize(tours);
    std::unordered_set<int> people;
    size_t kept = 0;
    for (const PlainGame& game : played) {
        const auto tournament = tournaments.find(game.Tour);
        if (tournament == tournaments.end())
            continue;
        PlainGame& joined = played[kept++];
        joined = game;
        joined.TourDate = tournament->second.Date;
        joined.Category = tournament->second.Category;
        joined.Court = tournament->second.Court;
        people.insert(game.Id1);
        people.insert(game.Id2);
    }
    played.resize(kept);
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
        // The draw's own orientation when it has one row, else the other way
        // round when that has one; a price of 0 is no price.
        double k[2] = {0, 0};
        int found[2] = {0, 0};
        double prices[2][2] = {};
        rows += drain(odds, [&](sqlite3_stmt* st) {
            const int way = sqlite3_column_int(st, 0) == m.Id1 ? 0 : 1;
            ++found[way];
            prices[way][way] = sqlite3_column_double(st, 1);
            prices[way][1 - way] = sqlite3_column_double(st, 2);
        });
        for (int way = 0; way < 2; ++way)
            if (found[way] == 1) {
                if (prices[way][0] != 0 && prices[way][1] != 0)
                    std::copy(prices[way], prices[way] + 2, k);
                break;
            }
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

// A cell's value as text for comparing both sides: a number (or a text that
// is one) in its shortest form, nothing for an empty text.
QString comparable(const QVariant& value) {
    if (!value.isValid())
        return {};
    bool number = false;
    const double figure = value.toString().toDouble(&number);
    return number ? QString::number(figure, 'g', 15) : value.toString();
}

// Compares every cell the yardstick writes with the program's workbook: the
// names, countries, birth dates, ranks, places and prices of every match's two
// rows and the numbers of the matches (not the chances, which the yardstick
// does not compute, nor the headers' texts). A price of 0 is no price. Returns
// the cells compared, or -1 when a cell differs (printed).
int compareCells(ExcelApplication& excel, const std::vector<PlainCell> (&sheets)[2]) {
    int compared = 0;
    for (int s = 0; s < 2; ++s)
        for (const PlainCell& cell : sheets[s]) {
            if ((cell.Column == 1 && !cell.Text.isEmpty()) || cell.Column == 5)
                continue; // a tournament's header, a chance
            const QString plain =
                !cell.Text.isEmpty() ? comparable(cell.Text)
                : cell.Column == 9 && cell.Number == 0
                    ? QString()
                    : (cell.Column >= 2 && cell.Column <= 4 ? QString() : comparable(cell.Number));
            const QString program = comparable(
                excel.Workbooks().Item(1).Worksheets().Item(s + 1).Value(cell.Row, cell.Column));
            if (plain != program) {
                std::fprintf(stderr, "sheet %d, row %d, column %d: %s against %s\n", s + 1,
                             cell.Row, cell.Column, qPrintable(program), qPrintable(plain));
                return -1;
            }
            ++compared;
        }
    return compared;
}

// The full database with the men's surface rating computed, as a person who
// computed it exports: the places are read and written.
QString ratedFull() {
    return RatedBenchCopy(BenchDatabase());
}

// The program's warm export against its yardstick, in turn within every
// iteration: the week's list read and the workbook written on an open
// connection, against the same rows read and the same cells written into a
// plain grid of texts.
void BM_ExportInTurn(benchmark::State& state) {
    QTemporaryDir folder;
    SetWorkbookFolder(folder.path());
    SetSpreadsheetProgramCheck([] { return true; });
    TADOConnection program(QStringLiteral("Data Source=") + ratedFull());
    program.Open();
    TExportRunOptions options;
    options.Today = kToday;
    options.Params = DefaultPredictParams();
    sqlite3* db = OpenDatabaseDirect(ratedFull());
    int written = 0;
    int rows = 0;
    std::unique_ptr<ExcelApplication> excel;
    std::vector<PlainCell> sheets[2];
    TimeInTurn(
        state,
        [&] {
            const std::vector<TExportTournament> tournaments = ReadExportTournaments(program);
            excel = std::make_unique<ExcelApplication>();
            written = WriteExportWorkbook(*excel, program, tournaments, options);
        },
        [&] {
            rows = 0;
            for (std::vector<PlainCell>& sheet : sheets)
                sheet.clear();
            rows += plainTour(db, "atp", sheets[0]);
            rows += plainTour(db, "wta", sheets[1]);
            benchmark::DoNotOptimize(sheets);
        });
    sqlite3_close(db);
    const int compared = compareCells(*excel, sheets);
    if (compared < 0)
        state.SkipWithError("the workbook and the yardstick's grid differ");
    state.counters["matches"] = written;
    state.counters["rows"] = rows;
    state.counters["cells"] = double(sheets[0].size() + sheets[1].size());
    state.counters["cells_compared"] = compared;
    SetSpreadsheetProgramCheck(nullptr);
    SetWorkbookFolder(QString());
}

// The exporter window's surroundings in a folder of the run: the tennis
// database, a "MyData.mdb" of its own (the presets with their "Default" rows),
// the settings file; workbooks only written, never opened.
void setUpExporterWindow(const QTemporaryDir& folder, const QString& database) {
    qputenv("VANTERO_NO_OPEN", "1");
    SetWorkbookFolder(folder.filePath(QStringLiteral("Export")));
    SetSpreadsheetProgramCheck([] { return true; });
    TRegistry::SetStorePath(folder.filePath(QStringLiteral("Vantero.conf")));
    const QString data = folder.filePath(QStringLiteral("MyData.mdb"));
    TADOConnection presets(QStringLiteral("Data Source=") + data);
    OpenCreatingFile(presets);
    CreateMyDataSchema(presets);
    presets.Close();
    exportServices().ConnectionString = [database] {
        return QStringLiteral("Data Source=") + database;
    };
    exportServices().DataConnectionString = [data] {
        return QStringLiteral("Data Source=") + data;
    };
}

// The workbook files written so far.
int workbookFiles(const QTemporaryDir& folder) {
    return int(QDir(folder.filePath(QStringLiteral("Export")))
                   .entryList(QDir::Files | QDir::NoDotAndDotDot)
                   .size());
}

// The window's button clicked; it returns once the workbook file is written.
// Returns the matches written, 0 when no new file was written.
int clickExport(TExporterForm& form, const QTemporaryDir& folder) {
    const int before = workbookFiles(folder);
    form.Button1->click();
    return workbookFiles(folder) > before ? form.LastRunWritten : 0;
}

// The run without the window, as above, the file written.
int exportWithoutWindow(TADOConnection& db, const std::vector<TExportTournament>& tournaments) {
    TExportRunOptions options;
    options.Today = kToday;
    options.Params = DefaultPredictParams();
    ExcelApplication excel;
    const int written = WriteExportWorkbook(excel, db, tournaments, options);
    excel.Visible = false; // written, not handed to a spreadsheet program
    excel.Show();
    return written;
}

// The real window warm, against the same run without it: the window shown once
// with its week's list, then within every iteration its button clicked until
// the workbook file is written, and on its own open connection the run without
// the window (the preset the window reads is the default one), the file written.
void BM_ExportWindowInTurn(benchmark::State& state) {
    QTemporaryDir folder;
    setUpExporterWindow(folder, ratedFull());
    TExporterForm form(nullptr);
    form.Today = kToday;
    form.show();
    QApplication::processEvents();
    TADOConnection db(QStringLiteral("Data Source=") + ratedFull());
    db.Open();
    const std::vector<TExportTournament> tournaments = ReadExportTournaments(db);
    int window = 0, bare = 0;
    TimeInTurn(
        state, [&] { window = clickExport(form, folder); },
        [&] { bare = exportWithoutWindow(db, tournaments); });
    if (window == 0 || window != bare)
        state.SkipWithError("the window wrote no workbook, or not the same matches");
    state.counters["matches"] = window;
}

// The first export of a process, as a person meets it after starting the
// program and opening the exporter: the exporter's connection opened and its
// list of the week's matches read, then the run timed from the button to the
// workbook file written (the writer's library loaded on the way); through the
// real window (shown, its button clicked) or without it. Prints the
// milliseconds, the matches written and the processor milliseconds of the run;
// run by BM_ExportFirstRunOfAProcess in a process of its own, on the database
// it names.
const char* const kFirstRunArgument = "--first-export-of-this-process";
const char* const kFirstWindowRunArgument = "--first-export-through-the-window";

int firstRunOfThisProcess(bool throughWindow, const QString& database) {
    QTemporaryDir folder;
    setUpExporterWindow(folder, database);
    std::unique_ptr<TExporterForm> form;
    TADOConnection db(QStringLiteral("Data Source=") + database);
    std::vector<TExportTournament> tournaments;
    if (throughWindow) {
        form = std::make_unique<TExporterForm>(nullptr);
        form->Today = kToday;
        form->show();
        QApplication::processEvents();
    } else {
        db.Open();
        tournaments = ReadExportTournaments(db);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    const int written =
        throughWindow ? clickExport(*form, folder) : exportWithoutWindow(db, tournaments);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double processorMs = double(std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC;
    std::printf("%.3f %d %.3f\n", ms, written, processorMs);
    return written > 0 && workbookFiles(folder) == 1 ? 0 : 1;
}

// The figures a first-export process printed: milliseconds, matches, processor
// milliseconds; empty when it failed.
std::vector<double> firstRunFigures(const char* argument, const QString& database) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argument), database});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return {};
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput())
                                    .simplified()
                                    .split(u' ', Qt::SkipEmptyParts);
    if (figures.size() != 3)
        return {};
    return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble()};
}

// Each iteration starts this program twice, for a first export through the
// window and for one without it, the first of them taking turns; the
// iteration's time is the window's. Counters: the matches, the window's
// processor time, the run without the window and the median of the window's
// ratios to it.
void BM_ExportFirstRunOfAProcess(benchmark::State& state) {
    // Built, brought up to date and rated before the children start.
    const QString database = ratedFull();
    int matches = 0;
    std::vector<double> processor, bare, ratios;
    bool windowFirst = true;
    for (auto _ : state) {
        std::vector<double> window, without;
        for (const bool throughWindow : {windowFirst, !windowFirst})
            (throughWindow ? window : without) = firstRunFigures(
                throughWindow ? kFirstWindowRunArgument : kFirstRunArgument, database);
        windowFirst = !windowFirst;
        if (window.empty() || without.empty() || window[1] != without[1]) {
            state.SkipWithError("a first export's process failed or wrote other matches");
            return;
        }
        state.SetIterationTime(window[0] / 1000);
        matches = int(window[1]);
        processor.push_back(window[2]);
        bare.push_back(without[0]);
        ratios.push_back(window[0] / without[0]);
    }
    state.counters["matches"] = matches;
    state.counters["processor_ms"] = MedianOf(processor);
    state.counters["without_window_ms"] = MedianOf(bare);
    state.counters["ratio_to_without_window"] = MedianOf(ratios);
}

// Each surface's list of places as the exporter reads it for the men (once a
// run, through the surface's points index), on the small database (argument 1)
// and the full one (0), each with its rating computed: the list holds the rated
// players, so its time follows them and not the players in the table.
// Counters: the players in the table and the places listed on all surfaces.
void BM_ExportSurfaceLists(benchmark::State& state) {
    const QString path = RatedBenchCopy(state.range(0) ? BenchSmallDatabase() : BenchDatabase());
    sqlite3* direct = OpenDatabaseDirect(path);
    const int players = DirectFirstInt(direct, "select count(*) from players_atp");
    sqlite3_close(direct);
    TADOConnection db(QStringLiteral("Data Source=") + path);
    db.Open();
    size_t listed = 0;
    for (auto _ : state) {
        listed = 0;
        for (int court = 1; court <= RatedSurfaces; ++court) {
            const std::map<int, int> places = ReadSurfacePlaces(db, QStringLiteral("atp"), court);
            listed += places.size();
            benchmark::DoNotOptimize(places);
        }
    }
    state.counters["players"] = players;
    state.counters["listed"] = double(listed);
}

} // namespace

BENCHMARK(BM_ExportInTurn)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWindowInTurn)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFirstRunOfAProcess)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSurfaceLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The workbooks are written through the writer's library, as the program does.
    SetXlsxWriterLibrary(QStringLiteral(VANTERO_XLSX_LIBRARY));
    for (const bool throughWindow : {false, true})
        if (argc == 3 && std::strcmp(argv[1], throughWindow ? kFirstWindowRunArgument
                                                            : kFirstRunArgument) == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            return firstRunOfThisProcess(throughWindow, QString::fromLocal8Bit(argv[2]));
        }
    return RunWidgetBenchmarks(argc, argv);
}
