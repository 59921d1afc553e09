// Opening the details of the tournament with the most editions: the window
// built end to end (card, the chain of editions, points and prize money, the
// champions of every edition, the chart and the statistics list of the newest
// edition, the controls filled), against the same queries run bare through the
// SQLite C API with every column of every row read, once with their rows shown
// in a dialog of plain controls of the same kinds.

#include "core/color_settings.h"
#include "bench/bench_data.h"
#include "tournament/tour_det_data.h"
#include "tournament/tour_det_form.h"
#include "tournament/tour_services.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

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
        // The lowest id among equally long chains: the same tournament every run.
        if (length > bestLength || (length == bestLength && it.key() < best)) {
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

// The rows the window shows, as the bare queries give them.
struct BareRows {
    QList<QList<QVariant>> Card, Editions, Points, Singles, Doubles, Bars, Stats;
};

// The window's queries, bare.
int BareQueries(sqlite3* db, int tourId, BareRows* shown = nullptr) {
    BareRows scratch;
    BareRows& out = shown ? *shown : scratch;
    int rows = 0;
    QList<QList<QVariant>>& card = out.Card;
    rows += Run(db, "SELECT * FROM tours_atp WHERE id_t = ?1", {tourId}, &card);
    QList<int> chain;
    for (int id = tourId; id > 0 && !chain.contains(id);) {
        chain << id;
        QList<QList<QVariant>> edition;
        rows += Run(db, "SELECT * FROM tours_atp WHERE id_t = ?1", {id}, &edition);
        id = edition.isEmpty() ? 0 : edition[0][7].toInt(); // link_t
        out.Editions += edition;
    }
    for (int column : {9, 10, 11, 12}) // entry_t, race_t, singles_t, doubles_t
        if (card[0][column].toInt() > 0)
            rows += Run(db, "SELECT * FROM points WHERE id_pnt = ?1", {card[0][column].toInt()},
                        &out.Points);
    QStringList ids;
    for (int id : chain)
        ids << QString::number(id);
    const QString list = u'[' + ids.join(u',') + u']';
    rows += Run(db, QString::fromLatin1(kFinals).arg(QStringLiteral("NOT")).toUtf8(), {list},
                &out.Singles);
    QList<QList<QVariant>>& pairs = out.Doubles;
    rows += Run(db, QString::fromLatin1(kFinals).arg(QString()).toUtf8(), {list}, &pairs);
    for (const QList<QVariant>& pair : pairs)
        for (const QString& name : pair[0].toString().split(u'/'))
            rows += Run(db, "SELECT country_p FROM players_atp WHERE name_p = ?1", {name});
    rows += Run(db,
                "SELECT name_p, id_r_g, result_g FROM games_atp JOIN players_atp ON id1_g = id_p "
                "WHERE id_t_g = ?1 AND name_p NOT LIKE '%/%' ORDER BY id_r_g",
                {tourId}, &out.Bars);
    rows += Run(db,
                "SELECT p1.id_p, p1.name_p, p2.name_p, t.id_c_t, t.name_t, t.date_t, g.result_g, "
                "g.date_g, s.*, r.name_r FROM stat_atp s JOIN players_atp p2 ON s.id2 = p2.id_p "
                "JOIN players_atp p1 ON s.id1 = p1.id_p JOIN tours_atp t ON s.id_t = t.id_t "
                "JOIN games_atp g ON s.id_r = g.id_r_g AND s.id_t = g.id_t_g AND s.id2 = g.id2_g "
                "AND s.id1 = g.id1_g JOIN rounds r ON s.id_r = r.id_r WHERE s.id_t = ?1 AND "
                "p1.name_p NOT LIKE '%/%' ORDER BY t.date_t, s.id_t DESC, s.id_r DESC, g.date_g",
                {tourId}, &out.Stats);
    return rows;
}

// A plain table filled with the rows' texts.
QTableWidget* BareTable(QWidget* parent, const QList<QList<QVariant>>& rows, int columns) {
    auto* table = new QTableWidget(int(rows.size()), columns, parent);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < rows[r].size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r][c].toString()));
    return table;
}

// The window by hand: the queries on a connection of its own, then a dialog of
// four pages with controls of the same kinds holding the same rows.
int BareWindow(int tourId) {
    sqlite3* db = OpenBenchDatabaseDirect();
    BareRows rows;
    const int count = BareQueries(db, tourId, &rows);
    sqlite3_close(db);

    QDialog window;
    window.setFixedSize(753, 496);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(8, 56, 737, 433);
    auto* name = new QLabel(rows.Card[0][1].toString(), &window);
    name->setGeometry(40, 8, 600, 24);
    QWidget* pages[4];
    for (QWidget*& page : pages) {
        page = new QWidget(tabs);
        tabs->addTab(page, QString());
    }
    // The card: captions and values, the editions and both lists of winners.
    for (int i = 0; i < 14; ++i)
        (new QLabel(rows.Card[0][i % rows.Card[0].size()].toString(), pages[0]))
            ->setGeometry(224 + 104 * (i % 2), 8 + 24 * (i / 2), 100, 17);
    BareTable(pages[0], rows.Editions, 3)->setGeometry(546, 17, 176, 193);
    BareTable(pages[0], rows.Singles, 3)->setGeometry(4, 227, 253, 174);
    BareTable(pages[0], rows.Doubles, 3)->setGeometry(268, 227, 351, 174);
    // The points and prize money.
    QString points;
    for (const QList<QVariant>& row : rows.Points)
        for (const QVariant& cell : row)
            points += cell.toString() + u' ';
    (new QTextBrowser(pages[1]))->setPlainText(points);
    new QLabel(QStringLiteral("Points"), pages[1]);
    // The chart's page: its choices and one bar label a player.
    auto* choice = new QComboBox(pages[2]);
    for (const QList<QVariant>& row : rows.Editions)
        choice->addItem(row[2].toString());
    new QRadioButton(QStringLiteral("Singles"), pages[2]);
    new QRadioButton(QStringLiteral("Doubles"), pages[2]);
    for (const QList<QVariant>& row : rows.Bars)
        new QLabel(row[0].toString(), pages[2]);
    // The statistics list.
    new QLabel(QStringLiteral("Statistics"), pages[3]);
    new QLineEdit(pages[3]);
    auto* list = new QListWidget(pages[3]);
    for (const QList<QVariant>& row : rows.Stats)
        list->addItem(row[1].toString() + QStringLiteral(" - ") + row[2].toString());
    new QPushButton(QStringLiteral("Statistics"), pages[3]);
    return count;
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
    // The program's data is the bare queries': every column of every statistics
    // row, the editions' ids in order, as many champions of each kind.
    sqlite3* direct = OpenBenchDatabaseDirect();
    BareRows bare;
    BareQueries(direct, g_tourId, &bare);
    sqlite3_close(direct);
    RowChecksum bareStats;
    for (const QList<QVariant>& row : bare.Stats) {
        for (const QVariant& value : row)
            bareStats.AddValue(value);
        bareStats.EndRow();
    }
    TADODataSet stats;
    stats.Connection = &db;
    stats.SetCommandText(EditionStatsCommand(atp, g_tourId, false));
    stats.Open();
    QList<int> editions, bareEditions;
    for (const TEdition& edition : EditionChain(db, atp, g_tourId))
        if (edition.Found)
            editions << edition.Id;
    for (const QList<QVariant>& edition : bare.Editions)
        bareEditions << edition[0].toInt();
    const QString list = EditionIdList(EditionChain(db, atp, g_tourId));
    if (DataSetChecksum(stats) != bareStats.Value() || editions != bareEditions ||
        Champions(db, atp, list, false).size() != bare.Singles.size() ||
        Champions(db, atp, list, true).size() != bare.Doubles.size())
        state.SkipWithError("the program's data differs from the bare queries'");
    state.counters["statistics_rows"] = stats.RecordCount();
}

void BM_TourDetailsBareSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = BareQueries(db, g_tourId);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

void BM_TourDetailsBareWindow(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state)
        rows = BareWindow(g_tourId);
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
BENCHMARK(BM_TourDetailsBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourDetailsBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourDetailsBareSqliteOwnConnection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        g_tourId = LongestChainTournament(db);
        sqlite3_close(db);
    });
}
