// The common-opponents search for the generator's two busiest men over every
// season: the opponents both have met, their names and each player's matches
// against them with the statistics, read through the database layer into the
// blocks the window shows, against the same queries run bare through the
// SQLite C API with every column of every row read; after the runs the blocks
// are compared with the plain statements' rows (opponents, names, each match's
// winner, loser, tournament, round, surface and score).

#include "bench/bench_data.h"
#include "headtohead/contenders.h"
#include "platform/db/ado.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

int g_player1 = 0;
int g_player2 = 0;

// "?first, ?first+1, ..." for count parameters.
std::string marks(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ", ?" : "?") + std::to_string(first + i);
    return text;
}

std::vector<int> bareOpponents(sqlite3* db, int id) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "select id1_g, id2_g from games_atp, tours_atp where id_t_g=id_t and "
                       "date_t>?1 and (id1_g=?2 or id2_g=?2)",
                       -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, 0.0);
    sqlite3_bind_int(stmt, 2, id);
    std::vector<int> found;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int winner = sqlite3_column_int(stmt, 0);
        found.push_back(winner == id ? sqlite3_column_int(stmt, 1) : winner);
    }
    sqlite3_finalize(stmt);
    return found;
}

// The player's matches against the opponents, every column of every row read;
// with `row` each row is handed to it as well. Returns the rows.
int bareMatches(sqlite3* db, int player, const std::vector<int>& opponents,
                const std::function<void(sqlite3_stmt*)>& row = {}) {
    const int n = int(opponents.size());
    const std::string sql =
        "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, tour.name_t, "
        "tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, courts.name_c, courts.id_c, "
        "game.id_r_g, game.result_g, game.date_g, stat.* from games_atp game "
        "join rounds on rounds.id_r = game.id_r_g join tours_atp tour on tour.id_t = game.id_t_g "
        "join courts on courts.id_c = tour.id_c_t left join stat_atp stat on game.id_r_g = "
        "stat.id_r and game.id_t_g = stat.id_t and game.id2_g = stat.id2 and game.id1_g = "
        "stat.id1 join players_atp player1 on game.id1_g = player1.id_p join players_atp player2 "
        "on game.id2_g = player2.id_p where date_t>?1 and ((game.id1_g=?2 and game.id2_g in (" +
        marks(3, n) + ")) or (game.id2_g=?2 and game.id1_g in (" + marks(3, n) +
        "))) order by tour.date_t, rounds.id_r, game.date_g";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, 0.0);
    sqlite3_bind_int(stmt, 2, player);
    for (int i = 0; i < n; ++i)
        sqlite3_bind_int(stmt, 3 + i, opponents[size_t(i)]);
    if (!row)
        return ReadEveryRow(stmt);
    int rows = 0;
    for (; sqlite3_step(stmt) == SQLITE_ROW; ++rows)
        row(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

// The common opponents the plain way, in the order of the first player's matches.
std::vector<int> bareCommon(sqlite3* db) {
    const std::vector<int> first = bareOpponents(db, g_player1);
    const std::vector<int> second = bareOpponents(db, g_player2);
    const std::unordered_set<int> met(second.begin(), second.end());
    std::unordered_set<int> listed;
    std::vector<int> common;
    for (const int opponent : first) {
        if (int(common.size()) >= kMaxContenders)
            break;
        if (opponent == g_player1 || opponent == g_player2 || !met.count(opponent) ||
            !listed.insert(opponent).second)
            continue;
        common.push_back(opponent);
    }
    return common;
}

int bareSearch(sqlite3* db) {
    const std::vector<int> common = bareCommon(db);
    if (common.empty())
        return 0;
    const std::string names =
        "select id_p, name_p from players_atp where id_p in (" + marks(1, int(common.size())) + ")";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, names.c_str(), -1, &stmt, nullptr);
    for (size_t i = 0; i < common.size(); ++i)
        sqlite3_bind_int(stmt, int(i) + 1, common[i]);
    int rows = ReadEveryRow(stmt);
    rows += bareMatches(db, g_player1, common);
    rows += bareMatches(db, g_player2, common);
    return rows;
}

QString columnText(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// The blocks' opponents and, for each player and opponent in turn, every match
// row's winner, loser, tournament with its category, round, surface and score;
// from the program's blocks or from the plain statements.
quint64 blocksChecksum(const std::vector<TContenderBlock>& blocks) {
    RowChecksum sum;
    for (const TContenderBlock& block : blocks) {
        sum.AddNumber(block.OpponentId);
        sum.AddText(block.Name.toUtf8());
        for (const auto* matches : {&block.Matches1, &block.Matches2}) {
            for (const QStringList& row : *matches) {
                for (int cell : {0, 1, 2, 4, 5, 6})
                    sum.AddText(row.value(cell).toUtf8());
                sum.EndRow();
            }
            sum.EndRow();
        }
    }
    return sum.Value();
}

quint64 plainChecksum(sqlite3* db) {
    const std::vector<int> common = bareCommon(db);
    std::map<int, QString> names;
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "select id_p, name_p from players_atp where id_p = ?1", -1, &stmt,
                           nullptr);
        for (int id : common) {
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                names[id] = columnText(stmt, 1);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    std::map<int, std::vector<QStringList>> rows[2];
    for (int side = 0; side < 2; ++side) {
        const int player = side == 0 ? g_player1 : g_player2;
        bareMatches(db, player, common, [&](sqlite3_stmt* st) {
            const int winner = sqlite3_column_int(st, 2);
            const int opponent = winner == player ? sqlite3_column_int(st, 3) : winner;
            rows[side][opponent].push_back(
                {columnText(st, 0), columnText(st, 1), columnText(st, 4) + columnText(st, 7),
                 columnText(st, 8), columnText(st, 9), columnText(st, 12)});
        });
    }
    RowChecksum sum;
    for (int id : common) {
        sum.AddNumber(id);
        sum.AddText(names[id].toUtf8());
        for (auto& side : rows) {
            for (const QStringList& row : side[id]) {
                for (const QString& cell : row)
                    sum.AddText(cell.toUtf8());
                sum.EndRow();
            }
            sum.EndRow();
        }
    }
    return sum.Value();
}

void BM_Contenders(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const QString atp = QStringLiteral("atp");
    size_t matches = 0, opponents = 0;
    for (auto _ : state) {
        const std::vector<int> common = CommonOpponents(db, atp, g_player1, g_player2, 0.0);
        const std::vector<TContenderBlock> blocks =
            ContenderBlocks(db, atp, g_player1, g_player2, common, 0.0);
        opponents = blocks.size();
        matches = 0;
        for (const TContenderBlock& block : blocks)
            matches += block.Matches1.size() + block.Matches2.size();
        benchmark::DoNotOptimize(matches);
    }
    if (opponents == 0)
        state.SkipWithError("the busiest pair has no common opponent");
    // The program's blocks are the plain statements' rows.
    sqlite3* direct = OpenBenchDatabaseDirect();
    const quint64 plain = plainChecksum(direct);
    sqlite3_close(direct);
    if (blocksChecksum(ContenderBlocks(db, atp, g_player1, g_player2,
                                       CommonOpponents(db, atp, g_player1, g_player2, 0.0), 0.0)) !=
        plain)
        state.SkipWithError("the program's blocks differ from the plain statements' rows");
    state.counters["opponents"] = double(opponents);
    state.counters["matches"] = double(matches);
}

void BM_ContendersBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = bareSearch(db);
    sqlite3_close(db);
    if (rows == 0)
        state.SkipWithError("the bare queries found nothing");
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_Contenders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContendersBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        const BusiestPair pair = BusiestMen(db);
        g_player1 = pair.Player1;
        g_player2 = pair.Player2;
        sqlite3_close(db);
    });
}
