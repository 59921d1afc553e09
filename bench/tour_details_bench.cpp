// Opening the details of the tournament with the most editions: the window
// built end to end (card, the chain of editions, points and prize money, the
// champions of every edition, the chart and the statistics list of the newest
// edition, the controls filled), against the same queries run bare through the
// SQLite C API with every column of every row read.

#include "core/color_settings.h"
#include "bench/bench_data.h"
#include "tournament/tour_det_data.h"
#include "tournament/tour_det_form.h"
#include "tournament/tour_services.h"

#include <QHash>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The men's tournament whose chain of editions along `link_t` is longest.
int LongestChainTournament(sqlite3* db) {
    QHash<int, int> links;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id_t, link_t FROM tours_atp", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        links.insert(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
    sqlite3_finalize(st);
    int best = 0, bestLength = 0;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        int length = 0;
        for (int id = it.key(); id > 0 && length <= links.size(); id = links.value(id))
            ++length;
        if (length > bestLength) {
            best = it.key();
            bestLength = length;
        }
    }
    return best;
}

// Runs a statement with its integer or text arguments and reads every column
// of every row; returns the rows.
int Run(sqlite3* db, const char* sql, const QList<QVariant>& args = {},
        QList<QList<QVariant>>* out = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].typeId() == QMetaType::QString) {
            const QByteArray text = args[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(st, i + 1, args[i].toInt());
        }
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QVariant> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                row << sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(st, c);
                break;
            case SQLITE_TEXT:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                break;
            default:
                row << QVariant();
            }
        }
        if (out)
            out->append(row);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

const char* const kFinals =
    "SELECT p1.name_p, p2.name_p, p1.country_p, p2.country_p, t.name_t, t.id_t, t.date_t, "
    "t.rank_t, r.name_r, c.name_c, c.id_c, g.id_r_g, g.result_g, g.date_g FROM games_atp g "
    "JOIN players_atp p1 ON p1.id_p = g.id1_g JOIN players_atp p2 ON p2.id_p = g.id2_g "
    "JOIN tours_atp t ON t.id_t = g.id_t_g JOIN rounds r ON r.id_r = g.id_r_g "
    "JOIN courts c ON c.id_c = t.id_c_t WHERE g.id_t_g IN (SELECT value FROM json_each(?1)) "
    "AND g.id_r_g = 12 AND p1.name_p %1 LIKE '%/%' ORDER BY t.date_t, r.id_r, g.date_g";

// The window's queries, bare.
int BareQueries(sqlite3* db, int tourId) {
    int rows = 0;
    QList<QList<QVariant>> card;
    rows += Run(db, "SELECT * FROM tours_atp WHERE id_t = ?1", {tourId}, &card);
    QList<int> chain;
    for (int id = tourId; id > 0 && !chain.contains(id);) {
        chain << id;
        QList<QList<QVariant>> edition;
        rows += Run(db, "SELECT * FROM tours_atp WHERE id_t = ?1", {id}, &edition);
        id = edition.isEmpty() ? 0 : edition[0][7].toInt(); // link_t
    }
    for (int column : {9, 10, 11, 12}) // entry_t, race_t, singles_t, doubles_t
        if (card[0][column].toInt() > 0)
            rows += Run(db, "SELECT * FROM points WHERE id_pnt = ?1", {card[0][column].toInt()});
    QStringList ids;
    for (int id : chain)
        ids << QString::number(id);
    const QString list = u'[' + ids.join(u',') + u']';
    rows += Run(db, QString::fromLatin1(kFinals).arg(QStringLiteral("NOT")).toUtf8(), {list});
    QList<QList<QVariant>> pairs;
    rows += Run(db, QString::fromLatin1(kFinals).arg(QString()).toUtf8(), {list}, &pairs);
    for (const QList<QVariant>& pair : pairs)
        for (const QString& name : pair[0].toString().split(u'/'))
            rows += Run(db, "SELECT country_p FROM players_atp WHERE name_p = ?1", {name});
    rows += Run(db,
                "SELECT name_p, id_r_g, result_g FROM games_atp JOIN players_atp ON id1_g = id_p "
                "WHERE id_t_g = ?1 AND name_p NOT LIKE '%/%' ORDER BY id_r_g",
                {tourId});
    rows += Run(db,
                "SELECT p1.id_p, p1.name_p, p2.name_p, t.id_c_t, t.name_t, t.date_t, g.result_g, "
                "g.date_g, s.*, r.name_r FROM stat_atp s JOIN players_atp p2 ON s.id2 = p2.id_p "
                "JOIN players_atp p1 ON s.id1 = p1.id_p JOIN tours_atp t ON s.id_t = t.id_t "
                "JOIN games_atp g ON s.id_r = g.id_r_g AND s.id_t = g.id_t_g AND s.id2 = g.id2_g "
                "AND s.id1 = g.id1_g JOIN rounds r ON s.id_r = r.id_r WHERE s.id_t = ?1 AND "
                "p1.name_p NOT LIKE '%/%' ORDER BY t.date_t, s.id_t DESC, s.id_r DESC, g.date_g",
                {tourId});
    return rows;
}

int g_tourId = 0;

void BM_TourDetailsWindow(benchmark::State& state) {
    const QString path = BenchDatabase();
    tourServices().ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
    int editions = 0;
    for (auto _ : state) {
        TTourDetForm form(g_tourId, nullptr);
        editions = int(form.Editions.size());
        benchmark::DoNotOptimize(editions);
    }
    state.counters["editions"] = editions;
}

// The window's data alone, through the database layer, without its controls.
void BM_TourDetailsData(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const QString atp = QStringLiteral("atp");
    const TColorSettings colors = DefaultColorSettings();
    for (auto _ : state) {
        const TTourCard card = ReadTourCard(db, atp, g_tourId);
        const QList<TEdition> chain = EditionChain(db, atp, g_tourId);
        const QString list = EditionIdList(chain);
        benchmark::DoNotOptimize(PointsTable(db, card, u','));
        benchmark::DoNotOptimize(Champions(db, atp, list, false));
        benchmark::DoNotOptimize(Champions(db, atp, list, true));
        benchmark::DoNotOptimize(EditionChartBars(db, atp, g_tourId, false, colors));
        TADODataSet stats;
        stats.Connection = &db;
        stats.SetCommandText(EditionStatsCommand(atp, g_tourId, false));
        stats.Open();
        benchmark::DoNotOptimize(stats.RecordCount());
    }
}

void BM_TourDetailsBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = BareQueries(db, g_tourId);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

// The same queries on a connection opened for them, as the window opens its own.
void BM_TourDetailsBareSqliteOwnConnection(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        rows = BareQueries(db, g_tourId);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_TourDetailsWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourDetailsData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourDetailsBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourDetailsBareSqliteOwnConnection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        g_tourId = LongestChainTournament(db);
        sqlite3_close(db);
    });
}
