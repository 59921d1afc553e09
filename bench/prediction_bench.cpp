// One match prediction for the generator's two busiest men: every input read
// through the database layer and the arithmetic, against the same statements run
// directly through the SQLite C API with every row read.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "prediction/prediction_data.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

struct Pair {
    int Player1 = 0;
    int Player2 = 0;
    int EventTour = 0;
};

// The two players with the most matches, and the newest tournament with earlier
// editions at which the first of them played.
const Pair& benchPair() {
    static const Pair pair = [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        Pair p;
        const BusiestPair busiest = BusiestMen(db);
        p.Player1 = busiest.Player1;
        p.Player2 = busiest.Player2;
        p.EventTour = DirectFirstInt(db,
                                     "select id_t from tours_atp, games_atp where id_t=id_t_g and "
                                     "link_t>0 and (id1_g=?1 or id2_g=?1) order by date_t desc",
                                     p.Player1);
        sqlite3_close(db);
        return p;
    }();
    return pair;
}

void BM_PredictionRun(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const Pair& pair = benchPair();
    TPredictionRequest request;
    request.PlayerIds = {pair.Player1, pair.Player2};
    request.CourtId = 1;
    request.EventTourId = pair.EventTour;
    const TPredictParams params = DefaultPredictParams();
    volatile float chance = 0; // kept, so the run is not optimised away
    for (auto _ : state) {
        const TPredictionInputs inputs = ReadPredictionInputs(db, request, params);
        chance = ComputePrediction(inputs, params).Chance;
    }
    state.counters["chance"] = chance;
}

void BM_PredictionBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const Pair& pair = benchPair();
    const double today = DateToDayNumber(QDate::currentDate());
    const double p1 = pair.Player1;
    const double p2 = pair.Player2;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (double id : {p1, p2})
            rows += DrainDirect(
                db, "select rank_p, country_p, date_p from players_atp where id_p=?", {id});
        for (double id : {p1, p2})
            rows += DrainDirect(db,
                                "select id1_g=?1 as won, rank_t, date_t>=?2 as recent, "
                                "date_t>=?3 as middle, id_c_t=?4 as oncourt, count(*) as n "
                                "from games_atp, tours_atp where (id1_g=?1 or id2_g=?1) and "
                                "id_t=id_t_g and date_t is not null and rank_t is not null "
                                "group by won, rank_t, recent, middle, oncourt",
                                {id, today - 365, today - 730, 1});
        rows +=
            DrainDirect(db,
                        "select game.id1_g, game.result_g, tour.id_c_t from games_atp as game, "
                        "tours_atp as tour, rounds, courts where tour.id_t=game.id_t_g and "
                        "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and "
                        "((game.id1_g=?1 and game.id2_g=?2) or (game.id1_g=?2 and game.id2_g=?1)) "
                        "order by tour.date_t desc, rounds.id_r desc",
                        {p1, p2});
        for (auto [id, other] : {std::pair{p1, p2}, {p2, p1}}) {
            rows += DrainDirect(db,
                                "select count(*) from games_atp, players_atp, tours_atp where "
                                "id1_g=?1 and id_t=id_t_g and id2_g=id_p and country_p="
                                "(select country_p from players_atp where id_p=?2)",
                                {id, other});
            rows += DrainDirect(db,
                                "select count(*) from games_atp, players_atp, tours_atp where "
                                "id2_g=?1 and id_t=id_t_g and id1_g=id_p and country_p="
                                "(select country_p from players_atp where id_p=?2)",
                                {id, other});
        }
        for (double id : {p1, p2})
            rows +=
                DrainDirect(db,
                            "select game.id1_g, player1.rank_p, player2.rank_p from players_atp "
                            "as player1, players_atp as player2, tours_atp as tour, rounds, "
                            "courts, games_atp as game where player1.id_p=game.id1_g and "
                            "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
                            "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and "
                            "(game.id1_g=?1 or game.id2_g=?1) order by tour.date_t desc, "
                            "rounds.id_r desc, game.date_g desc limit 10",
                            {id});
        for (double id : {p1, p2}) {
            rows += DrainDirect(db,
                                "select result_g from games_atp, tours_atp where (id1_g=?1 or "
                                "id2_g=?1) and (date_g>=?2 or date_t>=?2) and id_t=id_t_g",
                                {id, today - 20});
            rows += DrainDirect(db,
                                "select result_g from games_atp, tours_atp where id2_g=?1 and "
                                "(date_g>=?2 or date_t>=?2) and id_t=id_t_g",
                                {id, today - 45});
        }
        std::vector<int> chain{pair.EventTour};
        for (int id = pair.EventTour; chain.size() <= 100;) {
            id = DirectFirstInt(db, "select link_t from tours_atp where id_t=?", id);
            if (id <= 0)
                break;
            chain.push_back(id);
        }
        std::string list;
        for (int id : chain)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        const std::string editions =
            "select game.id1_g, game.id_r_g from games_atp as game, tours_atp as tour, rounds, "
            "courts where game.id_t_g in (" +
            list +
            ") and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and "
            "courts.id_c=tour.id_c_t and (game.id1_g=?1 or game.id2_g=?1) order by "
            "tour.date_t desc, rounds.id_r desc, game.date_g desc";
        for (double id : {p1, p2})
            rows += DrainDirect(db, editions.c_str(), {id});
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_PredictionRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PredictionBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv);
}
