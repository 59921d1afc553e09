// The workbook exporter over every pending singles match of the full demo
// database's week of draws, with the prediction: the draws read, every match's
// rows, places, odds and prediction written into the in-memory workbook,
// against the same statements run directly through the SQLite C API with every
// row read, each tournament's country and chain of editions read once.

#include "bench/bench_data.h"
#include "export/exporter_data.h"
#include "export/exporter_workbook.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/format/date_format.h"
#include "prediction/predict_params.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const QDate kToday(2024, 7, 3); // the day the benchmark database was made for

struct BareMatch {
    std::string Tour;
    double Id1 = 0, Id2 = 0, TourId = 0, Round = 0;
};

// The week's matches as the exporter lists them, read once outside the timing.
std::vector<BareMatch> weekMatches() {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    std::vector<BareMatch> matches;
    for (const TExportTournament& t : ReadExportTournaments(db))
        for (const TExportMatch& m : t.Matches)
            matches.push_back({t.Tour().toStdString(), double(m.Id1), double(m.Id2),
                               double(t.TourId), double(m.RoundId)});
    return matches;
}

const std::vector<BareMatch>& benchMatches() {
    static const std::vector<BareMatch> matches = weekMatches();
    return matches;
}

void BM_ExportRun(benchmark::State& state) {
    QTemporaryDir folder;
    SetWorkbookFolder(folder.path());
    SetSpreadsheetProgramCheck([] { return true; });
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    benchMatches();
    TExportRunOptions options;
    options.Today = kToday;
    options.Params = DefaultPredictParams();
    int written = 0;
    for (auto _ : state) {
        const std::vector<TExportTournament> tournaments = ReadExportTournaments(db);
        ExcelApplication excel;
        written = WriteExportWorkbook(excel, db, tournaments, options);
    }
    state.counters["matches"] = written;
    SetSpreadsheetProgramCheck(nullptr);
    SetWorkbookFolder(QString());
}

// What one match of the run reads: the prediction's statements and the odds.
// What a tournament's first match reads for all its matches: the tournament's
// country and its chain of editions (as the list of their ids).
std::string bareTournament(sqlite3* db, const BareMatch& m, int& rows) {
    const std::string& t = m.Tour;
    rows += DrainDirect(db, "select country_t from tours_" + t + " where id_t=?", {m.TourId});
    // Each edition's whole row, as the chain is read, up to a link to no row or
    // back into the chain.
    std::vector<int> chain{int(m.TourId)};
    sqlite3_stmt* edition = nullptr;
    sqlite3_prepare_v2(db, ("select *, link_t from tours_" + t + " where id_t=?1").c_str(), -1,
                       &edition, nullptr);
    for (int id = int(m.TourId);;) {
        sqlite3_reset(edition);
        sqlite3_bind_int(edition, 1, id);
        if (sqlite3_step(edition) != SQLITE_ROW)
            break;
        const int columns = sqlite3_column_count(edition);
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(edition, c));
        ++rows;
        id = sqlite3_column_int(edition, columns - 1);
        if (id <= 0 || std::find(chain.begin(), chain.end(), id) != chain.end())
            break;
        chain.push_back(id);
    }
    sqlite3_finalize(edition);
    std::string list;
    for (int id : chain)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

int bareMatch(sqlite3* db, const BareMatch& m, int court, const TPredictParams& p, double today,
              const std::string& list) {
    const std::string t = m.Tour;
    const double p1 = m.Id1;
    const double p2 = m.Id2;
    int rows = 0;
    for (double id : {p1, p2})
        rows += DrainDirect(
            db, "select rank_p, country_p, date_p from players_" + t + " where id_p=?", {id});
    for (double id : {p1, p2})
        rows +=
            DrainDirect(db,
                        "select id1_g=?1 as won, rank_t, date_t>=?2 as recent, "
                        "date_t>=?3 as middle, id_c_t=?4 as oncourt, count(*) as n from games_" +
                            t + ", tours_" + t +
                            " where (id1_g=?1 or id2_g=?1) and id_t=id_t_g and date_t is not null"
                            " and rank_t is not null group by won, rank_t, recent, middle, oncourt",
                        {id, today - p.k1time, today - p.k2time, double(court)});
    rows += DrainDirect(
        db,
        "select game.id1_g, game.result_g, tour.id_c_t from games_" + t + " as game, tours_" + t +
            " as tour, rounds, courts where tour.id_t=game.id_t_g and "
            "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and "
            "((game.id1_g=?1 and game.id2_g=?2) or (game.id1_g=?2 and game.id2_g=?1)) "
            "order by tour.date_t desc, rounds.id_r desc",
        {p1, p2});
    for (auto [id, other] : {std::pair{p1, p2}, {p2, p1}})
        for (const char* side :
             {"id1_g=?1 and id_t=id_t_g and id2_g=id_p", "id2_g=?1 and id_t=id_t_g and id1_g=id_p"})
            rows += DrainDirect(
                db,
                "select count(*) from games_" + t + ", players_" + t + ", tours_" + t + " where " +
                    side + " and country_p=(select country_p from players_" + t + " where id_p=?2)",
                {id, other});
    for (double id : {p1, p2})
        rows += DrainDirect(db,
                            "select game.id1_g, player1.rank_p, player2.rank_p from players_" + t +
                                " as player1, players_" + t + " as player2, tours_" + t +
                                " as tour, rounds, courts, games_" + t +
                                " as game where player1.id_p=game.id1_g and player2.id_p=game.id2_g"
                                " and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and"
                                " courts.id_c=tour.id_c_t and (game.id1_g=?1 or game.id2_g=?1)"
                                " order by tour.date_t desc, rounds.id_r desc, game.date_g desc"
                                " limit " +
                                std::to_string(p.knum),
                            {id});
    for (double id : {p1, p2}) {
        rows += DrainDirect(db,
                            "select result_g from games_" + t + ", tours_" + t +
                                " where (id1_g=?1 or id2_g=?1) and (date_g>=?2 or date_t>=?2)"
                                " and id_t=id_t_g",
                            {id, today - p.kust});
        rows += DrainDirect(db,
                            "select result_g from games_" + t + ", tours_" + t +
                                " where id2_g=?1 and (date_g>=?2 or date_t>=?2) and id_t=id_t_g",
                            {id, today - p.kotk});
    }
    for (double id : {p1, p2})
        rows += DrainDirect(db,
                            "select game.id1_g, game.id_r_g from games_" + t + " as game, tours_" +
                                t + " as tour, rounds, courts where game.id_t_g in (" + list +
                                ") and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and"
                                " courts.id_c=tour.id_c_t and (game.id1_g=?1 or game.id2_g=?1)"
                                " order by tour.date_t desc, rounds.id_r desc, game.date_g desc",
                            {id});
    rows += DrainDirect(db,
                        "select id1_o, k1, k2 from odds_" + t +
                            " where ((id1_o=?1 and id2_o=?2) or (id1_o=?2 and id2_o=?1))"
                            " and id_t_o=?3 and id_r_o=?4 and id_b_o=1",
                        {p1, p2, m.TourId, m.Round});
    return rows;
}

void BM_ExportBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const std::vector<BareMatch>& matches = benchMatches();
    const TPredictParams params = DefaultPredictParams();
    const double today = DateToDayNumber(kToday);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* t : {"atp", "wta"}) {
            const std::string tour = t;
            rows +=
                DrainDirect(db, "select distinct tour from today_" + tour + " order by tour", {});
            rows += DrainDirect(db,
                                "select id_t, name_t from tours_" + tour +
                                    " where id_t in (select tour from today_" + tour + ")",
                                {});
            rows += DrainDirect(
                db,
                "select today.tour, rounds.name_r, rounds.id_r, player1.id_p, player1.name_p,"
                " player1.country_p, player1.date_p, player1.rank_p, player2.id_p,"
                " player2.name_p, player2.country_p, player2.date_p, player2.rank_p from rounds,"
                " players_" +
                    tour + " as player1, players_" + tour + " as player2, today_" + tour +
                    " as today where player1.id_p=today.id1 and player2.id_p=today.id2 and"
                    " today.round=rounds.id_r and today.id1 not in (3699, 3700) and today.id2"
                    " not in (3699, 3700) and today.result='' and player1.name_p not like '%/%'"
                    " order by today.tour, today.round desc, today.draw",
                {});
        }
        std::map<std::pair<std::string, double>, int> courts;
        std::map<std::pair<std::string, double>, std::string> chains;
        std::map<std::pair<std::string, int>, bool> placeLists;
        for (const BareMatch& m : matches) {
            auto court = courts.find({m.Tour, m.TourId});
            if (court == courts.end()) {
                const std::string sql =
                    "select id_c from courts, tours_" + m.Tour + " where id_c=id_c_t and id_t=?";
                const int id = DirectFirstInt(db, sql.c_str(), int(m.TourId));
                court = courts.emplace(std::pair(m.Tour, m.TourId), id).first;
                rows +=
                    DrainDirect(db,
                                "select id_c, name_c, name_t, rank_t, country_t, date_t, prize_t,"
                                " tier_t from courts, tours_" +
                                    m.Tour + " where id_c=id_c_t and id_t=?",
                                {m.TourId});
            }
            static const char* const columns[] = {"hardpoint_p", "claypoint_p", "ihardpoint_p",
                                                  "carpetpoint_p", "grasspoint_p"};
            if (court->second >= 1 && court->second <= 5 && !placeLists[{m.Tour, court->second}]) {
                placeLists[{m.Tour, court->second}] = true;
                const std::string column = columns[court->second - 1];
                rows += DrainDirect(db,
                                    "select id_p from players_" + m.Tour + " where " + column +
                                        ">0 order by " + column + " desc, id_p",
                                    {});
            }
            auto chain = chains.find({m.Tour, m.TourId});
            if (chain == chains.end())
                chain =
                    chains.emplace(std::pair(m.Tour, m.TourId), bareTournament(db, m, rows)).first;
            rows += bareMatch(db, m, court->second, params, today, chain->second);
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
    state.counters["matches"] = double(matches.size());
}

} // namespace

BENCHMARK(BM_ExportRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The workbooks are written through the writer's library, as the program does.
    SetXlsxWriterLibrary(QStringLiteral(VANTERO_XLSX_LIBRARY));
    return RunCoreBenchmarks(argc, argv);
}
