// One match prediction for the generator's two busiest men: every input read
// through the database layer and the arithmetic, against the same statements run
// directly through the SQLite C API with every row read. After the runs the
// yardstick's rows are made into the prediction's inputs in plain code and
// compared with the program's, field by field, and so is the chance computed
// from each.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "prediction/prediction_data.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <string>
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

// The yardstick's rows, kept for the comparison after the runs: the
// players, each player's grouped records, the pair's matches, each player's
// matches against the other's compatriots as winner and as loser, his latest
// matches, his matches of the load and retirement windows, the coming
// tournament's country and each player's matches at its editions.
struct BareRows {
    DirectRows Players[2], Records[2], HeadToHead, Compatriots[2][2], Recent[2], Games[2],
        Retirements[2], Event, Editions[2];
};

// The same statements as the program's reading, run directly. Without `keep`
// every column of every row is read and dropped (the timed runs); with it the
// rows are kept there. Returns the rows read.
int bareRun(sqlite3* db, const Pair& pair, const TPredictParams& params, BareRows* keep) {
    const double today = DateToDayNumber(QDate::currentDate());
    const double p1 = pair.Player1;
    const double p2 = pair.Player2;
    // Without `keep` nothing is kept: `kept` only names the lists.
    BareRows unused;
    BareRows& kept = keep ? *keep : unused;
    const auto run = [&](DirectRows& into, const std::string& sql,
                         const std::vector<double>& binds) {
        if (!keep)
            return DrainDirect(db, sql, binds);
        QVariantList values;
        for (double bind : binds)
            values << bind;
        into = ReadDirectRows(db, sql.c_str(), values);
        return int(into.size());
    };
    int rows = 0;
    const double ids[] = {p1, p2};
    for (int i = 0; i < 2; ++i)
        rows += run(kept.Players[i],
                    "select rank_p, country_p, date_p from players_atp where id_p=?", {ids[i]});
    for (int i = 0; i < 2; ++i)
        rows += run(kept.Records[i],
                    "select id1_g=?1 as won, rank_t, date_t>=?2 as recent, "
                    "date_t>=?3 as middle, id_c_t=?4 as oncourt, count(*) as n "
                    "from games_atp, tours_atp where (id1_g=?1 or id2_g=?1) and "
                    "id_t=id_t_g and date_t is not null and rank_t is not null "
                    "group by won, rank_t, recent, middle, oncourt",
                    {ids[i], today - params.k1time, today - params.k2time, 1});
    rows += run(kept.HeadToHead,
                "select game.id1_g, game.result_g, tour.id_c_t from games_atp as game, "
                "tours_atp as tour, rounds, courts where tour.id_t=game.id_t_g and "
                "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and "
                "((game.id1_g=?1 and game.id2_g=?2) or (game.id1_g=?2 and game.id2_g=?1)) "
                "order by tour.date_t desc, rounds.id_r desc",
                {p1, p2});
    rows +=
        run(kept.Event, "select country_t from tours_atp where id_t=?", {double(pair.EventTour)});
    for (int i = 0; i < 2; ++i) {
        rows += run(kept.Compatriots[i][0],
                    "select count(*) from games_atp, players_atp, tours_atp where "
                    "id1_g=?1 and id_t=id_t_g and id2_g=id_p and country_p="
                    "(select country_p from players_atp where id_p=?2)",
                    {ids[i], ids[1 - i]});
        rows += run(kept.Compatriots[i][1],
                    "select count(*) from games_atp, players_atp, tours_atp where "
                    "id2_g=?1 and id_t=id_t_g and id1_g=id_p and country_p="
                    "(select country_p from players_atp where id_p=?2)",
                    {ids[i], ids[1 - i]});
    }
    for (int i = 0; i < 2; ++i)
        rows += run(kept.Recent[i],
                    "select game.id1_g, player1.rank_p, player2.rank_p from players_atp "
                    "as player1, players_atp as player2, tours_atp as tour, rounds, "
                    "courts, games_atp as game where player1.id_p=game.id1_g and "
                    "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
                    "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and "
                    "(game.id1_g=?1 or game.id2_g=?1) order by tour.date_t desc, "
                    "rounds.id_r desc, game.date_g desc limit ?2",
                    {ids[i], double(params.knum)});
    for (int i = 0; i < 2; ++i) {
        rows += run(kept.Games[i],
                    "select result_g from games_atp, tours_atp where (id1_g=?1 or "
                    "id2_g=?1) and (date_g>=?2 or date_t>=?2) and id_t=id_t_g",
                    {ids[i], today - params.kust});
        rows += run(kept.Retirements[i],
                    "select result_g from games_atp, tours_atp where id2_g=?1 and "
                    "(date_g>=?2 or date_t>=?2) and id_t=id_t_g",
                    {ids[i], today - params.kotk});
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
    for (int i = 0; i < 2; ++i)
        rows += run(kept.Editions[i], editions, {ids[i]});
    return rows;
}

void BM_PredictionBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const Pair& pair = benchPair();
    const TPredictParams params = DefaultPredictParams();
    int rows = 0;
    for (auto _ : state)
        rows = bareRun(db, pair, params, nullptr);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

// The games of a score as written: every set "a-b" (tie-break points in
// brackets aside) gives a + b games, a bracketed match tie-break one game; a
// walkover or a match not played none; a retirement or default ends the
// count where its word begins. A set that is not two numbers (an empty one
// between two blanks too) leaves the whole score uncounted.
int plainGames(QString score) {
    if (score.contains(u'w') || score.contains(u'n'))
        return 0;
    qsizetype cut = score.indexOf(u'r');
    if (cut < 0)
        cut = score.indexOf(u'd');
    if (cut >= 0)
        score.truncate(cut);
    // The sets are one blank apart; a blank at the end closes the last one.
    QStringList sets = score.split(u' ');
    if (sets.last().isEmpty())
        sets.removeLast();
    int games = 0;
    for (const QString& set : sets) {
        if (set.startsWith(u'[')) {
            ++games;
            continue;
        }
        const QStringList sides = set.section(u'(', 0, 0).split(u'-');
        bool first = false, second = false;
        games += sides.value(0).toInt(&first) + sides.value(1).toInt(&second);
        if (sides.size() != 2 || !first || !second)
            return 0;
    }
    return games;
}

// The prediction's inputs made from the yardstick's rows in plain code.
TPredictionInputs plainInputs(const BareRows& rows, const Pair& pair,
                              const TPredictParams& params) {
    TPredictionInputs in;
    in.CourtId = 1;
    const QDate today = QDate::currentDate();
    const int ids[] = {pair.Player1, pair.Player2};
    for (int i = 0; i < 2; ++i) {
        TPredictPlayer& player = in.Players[size_t(i)];
        player.Id = ids[i];
        if (rows.Players[i].empty())
            continue;
        const QVariantList& row = rows.Players[i].front();
        player.Rank = row[0].toInt();
        player.Country = row[1].toString();
        // Whole years lived by today.
        if (!row[2].isNull()) {
            const QDate born = QDate(1899, 12, 30).addDays(row[2].toLongLong());
            player.Age = today.year() - born.year() -
                         (today.month() < born.month() ||
                                  (today.month() == born.month() && today.day() < born.day())
                              ? 1
                              : 0);
        }
    }
    for (int i = 0; i < 2; ++i)
        for (const QVariantList& row : rows.Records[i]) {
            // won, category, recent, middle, on the court, count.
            const int category = row[1].toInt();
            const bool main = category > 1;
            if (!main && category != 1 && !(params.log1 && category == 0))
                continue;
            const bool won = row[0].toInt() != 0, recent = row[2].toInt() != 0;
            const bool middle = row[3].toInt() != 0, onCourt = row[4].toInt() != 0;
            const int count = row[5].toInt();
            const int period = recent ? 0 : middle ? 1 : 2;
            for (auto* records : {&in.AllCourts, &in.OnCourt}) {
                if (records == &in.OnCourt && !onCourt)
                    continue;
                TLevelRecord& record = (*records)[size_t(period)][size_t(i)];
                (won ? (main ? record.MainWins : record.LowerWins)
                     : (main ? record.MainLosses : record.LowerLosses)) += count;
            }
        }
    for (const QVariantList& row : rows.HeadToHead)
        in.HeadToHead.push_back({row[1].toString(), row[2].toInt(), row[0].toInt()});
    if (!rows.Event.empty())
        in.EventCountry = rows.Event.front()[0].toString();
    for (int i = 0; i < 2; ++i) {
        in.CompatriotWins[size_t(i)] = rows.Compatriots[i][0].front()[0].toInt();
        in.CompatriotLosses[size_t(i)] = rows.Compatriots[i][1].front()[0].toInt();
        for (const QVariantList& row : rows.Recent[i])
            in.Recent[size_t(i)].push_back({row[0].toInt(), row[1].toInt(), row[2].toInt()});
        for (const QVariantList& row : rows.Games[i])
            in.RecentGames[size_t(i)] += plainGames(row[0].toString());
        for (const QVariantList& row : rows.Retirements[i]) {
            const QString score = row[0].toString();
            in.RetirementLosses[size_t(i)] +=
                score.contains(QLatin1String("ret.")) || score.contains(QLatin1String("w/o"));
        }
    }
    std::array<std::vector<TEditionMatch>, 2> editions;
    for (int i = 0; i < 2; ++i)
        for (const QVariantList& row : rows.Editions[i])
            editions[size_t(i)].push_back({row[1].toInt(), row[0].toInt()});
    in.Editions = editions;
    return in;
}

// Every input of the program's reading against the plain one, field by field.
void compareInputs(FirstDifference& diff, const TPredictionInputs& program,
                   const TPredictionInputs& plain) {
    const auto record = [&](const std::string& what, const TLevelRecord& a, const TLevelRecord& b) {
        diff.Same(what, a.Text(), b.Text());
    };
    diff.Same("the court", program.CourtId, plain.CourtId);
    diff.Same("the tournament's country", program.EventCountry, plain.EventCountry);
    for (size_t i = 0; i < 2; ++i) {
        const std::string who = "player " + std::to_string(i + 1) + "'s ";
        const TPredictPlayer &a = program.Players[i], &b = plain.Players[i];
        diff.Same(who + "id", a.Id, b.Id);
        diff.Same(who + "rank", a.Rank, b.Rank);
        diff.Same(who + "country", a.Country, b.Country);
        diff.Same(who + "age", a.Age.value_or(-1), b.Age.value_or(-1));
        for (size_t period = 0; period < 3; ++period) {
            const std::string when = " in period " + std::to_string(period + 1);
            record(who + "record" + when, program.AllCourts[period][i], plain.AllCourts[period][i]);
            record(who + "record on the court" + when, program.OnCourt[period][i],
                   plain.OnCourt[period][i]);
        }
        diff.Same(who + "wins against compatriots", program.CompatriotWins[i],
                  plain.CompatriotWins[i]);
        diff.Same(who + "losses against compatriots", program.CompatriotLosses[i],
                  plain.CompatriotLosses[i]);
        diff.Same(who + "latest matches", double(program.Recent[i].size()),
                  double(plain.Recent[i].size()));
        for (size_t m = 0; m < program.Recent[i].size() && m < plain.Recent[i].size(); ++m) {
            const std::string match = who + "latest match " + std::to_string(m + 1) + ", ";
            const TRecentMatch &x = program.Recent[i][m], &y = plain.Recent[i][m];
            diff.Same(match + "winner", x.WinnerId, y.WinnerId);
            diff.Same(match + "winner's rank", x.WinnerRank, y.WinnerRank);
            diff.Same(match + "loser's rank", x.LoserRank, y.LoserRank);
        }
        diff.Same(who + "recent games", program.RecentGames[i], plain.RecentGames[i]);
        diff.Same(who + "recent losses by retirement", program.RetirementLosses[i],
                  plain.RetirementLosses[i]);
    }
    diff.Same("the pair's matches", double(program.HeadToHead.size()),
              double(plain.HeadToHead.size()));
    for (size_t m = 0; m < program.HeadToHead.size() && m < plain.HeadToHead.size(); ++m) {
        const std::string match = "the pair's match " + std::to_string(m + 1) + ", ";
        const THeadToHeadMatch &x = program.HeadToHead[m], &y = plain.HeadToHead[m];
        diff.Same(match + "score", x.Score, y.Score);
        diff.Same(match + "court", x.CourtId, y.CourtId);
        diff.Same(match + "winner", x.WinnerId, y.WinnerId);
    }
    diff.Same("the editions read", program.Editions.has_value(), plain.Editions.has_value());
    if (program.Editions && plain.Editions)
        for (size_t i = 0; i < 2; ++i) {
            const auto &a = (*program.Editions)[i], &b = (*plain.Editions)[i];
            const std::string who = "player " + std::to_string(i + 1) + "'s ";
            diff.Same(who + "matches at the editions", double(a.size()), double(b.size()));
            for (size_t m = 0; m < a.size() && m < b.size(); ++m) {
                const std::string match = who + "match at the editions " + std::to_string(m + 1);
                diff.Same(match + ", round", a[m].RoundId, b[m].RoundId);
                diff.Same(match + ", winner", a[m].WinnerId, b[m].WinnerId);
            }
        }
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
    TPredictionInputs inputs;
    for (auto _ : state) {
        inputs = ReadPredictionInputs(db, request, params);
        chance = ComputePrediction(inputs, params).Chance;
    }
    state.counters["chance"] = chance;
    // The last run's inputs are the ones the yardstick's rows give, and so is
    // the chance computed from them.
    sqlite3* direct = OpenBenchDatabaseDirect();
    BareRows rows;
    bareRun(direct, pair, params, &rows);
    sqlite3_close(direct);
    const TPredictionInputs plain = plainInputs(rows, pair, params);
    FirstDifference diff;
    compareInputs(diff, inputs, plain);
    diff.Same("the chance", ComputePrediction(inputs, params).Chance,
              ComputePrediction(plain, params).Chance);
    diff.Report(state);
}

} // namespace

BENCHMARK(BM_PredictionRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PredictionBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv);
}
