// The rankings window: opening it on the newest week (its own connection, the
// week and the week before, the movements, the surface, titles and prize-money
// lists, the controls filled; the window built, not shown) against the same
// queries run bare through the SQLite C API on a connection of its own, the same
// cell texts built by hand and set into a tabbed dialog of eight plain table
// views (built, not shown); and the surface rating of every ranked player
// against two whole statements reading its matches (the ranked players' matches
// at rated tournaments, as winners and as losers) run bare with every row read,
// and against one grouped hand-written query computing the same figures.

#include "bench/bench_data.h"
#include "platform/db/ado.h"
#include "stats/ranking_lists.h"
#include "stats/rating_form.h"
#include "stats/stats_services.h"
#include "stats/surface_rating.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sqlite3.h>

namespace {

// Runs a statement with real arguments and reads every column of every row.
int Run(sqlite3* db, const char* sql, std::initializer_list<double> args = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int i = 0;
    for (double a : args)
        sqlite3_bind_double(st, ++i, a);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

double First(sqlite3* db, const char* sql, std::initializer_list<double> args = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int i = 0;
    for (double a : args)
        sqlite3_bind_double(st, ++i, a);
    double value = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return value;
}

const char* const kWeek = "SELECT id_p, name_p, country_p, point_r, pos_r FROM players_atp, "
                          "ratings_atp WHERE id_p = id_p_r AND date_r = ?1 ORDER BY pos_r";

int BareOpening(sqlite3* db) {
    const double latest = First(db, "SELECT max(date_r) FROM ratings_atp");
    First(db, "SELECT min(date_r) FROM ratings_atp");
    int rows = Run(db, kWeek, {latest});
    const double previous =
        First(db, "SELECT max(date_r) FROM ratings_atp WHERE date_r < ?1", {latest});
    rows += Run(db, kWeek, {previous});
    rows += Run(db, "SELECT name_p, country_p, rank_p, point_p, hardpoint_p, hardtour_p FROM "
                    "players_atp WHERE hardpoint_p > 0 ORDER BY hardpoint_p DESC, id_p");
    rows += Run(db, "SELECT name_p, country_p, date_p, prize_p FROM players_atp WHERE prize_p <> 0 "
                    "ORDER BY prize_p DESC");
    rows += Run(db, "SELECT name_p, country_p, ch_p FROM players_atp WHERE ch_p <> 0 ORDER BY "
                    "ch_p DESC");
    return rows;
}

// Every ranked player's points and tournaments per surface in one statement.
const char* const kGroupedRating = R"(
WITH m AS (
  SELECT g.id1_g AS pid, 1 AS won, t.id_t AS tid, t.id_c_t AS s, t.rating_t AS rt, g.id_r_g AS r
  FROM games_atp g JOIN tours_atp t ON t.id_t = g.id_t_g
  JOIN players_atp p1 ON p1.id_p = g.id1_g JOIN players_atp p2 ON p2.id_p = g.id2_g
  JOIN rounds ON rounds.id_r = g.id_r_g JOIN courts ON courts.id_c = t.id_c_t
  WHERE t.rating_t > 0 AND p1.rank_p > 0
  UNION ALL
  SELECT g.id2_g, 0, t.id_t, t.id_c_t, t.rating_t, g.id_r_g
  FROM games_atp g JOIN tours_atp t ON t.id_t = g.id_t_g
  JOIN players_atp p1 ON p1.id_p = g.id1_g JOIN players_atp p2 ON p2.id_p = g.id2_g
  JOIN rounds ON rounds.id_r = g.id_r_g JOIN courts ON courts.id_c = t.id_c_t
  WHERE t.rating_t > 0 AND p2.rank_p > 0),
fw AS (SELECT DISTINCT pid, tid FROM m WHERE won = 1 AND r = 4)
SELECT m.pid, m.s, count(DISTINCT m.tid), CAST(sum(CASE
  WHEN won = 1 AND r IN (3, 8) THEN p.qlf_pnt WHEN won = 1 AND r = 12 THEN p.win_pnt
  WHEN won = 1 AND r = 10 AND m.rt = 21 THEN p.fin_pnt WHEN won = 1 THEN 0
  WHEN r = 1 THEN p.q1_pnt WHEN r = 2 THEN p.q2_pnt WHEN r = 3 THEN p.q3_pnt
  WHEN r = 4 THEN p.fir_pnt WHEN r = 5 THEN CASE WHEN fw.pid IS NULL THEN p.fir_pnt ELSE p.sec_pnt END
  WHEN r = 6 THEN p.thr_pnt WHEN r = 7 THEN p.for_pnt WHEN r = 9 THEN p.qtr_pnt
  WHEN r = 10 THEN p.sem_pnt WHEN r = 12 THEN p.fin_pnt ELSE 0 END) AS INTEGER)
FROM m JOIN points p ON p.id_pnt = m.rt LEFT JOIN fw ON fw.pid = m.pid AND fw.tid = m.tid
WHERE m.s BETWEEN 1 AND 5 GROUP BY m.pid, m.s)";

// A plain table model over rows of texts: the least a Qt view needs to show them.
class RowsModel : public QAbstractTableModel {
public:
    RowsModel(QList<QStringList> rows, int columns, QObject* parent)
        : QAbstractTableModel(parent), m_rows(std::move(rows)), m_columns(columns) {}
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return m_columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        const QStringList& row = m_rows[index.row()];
        return index.column() < row.size() ? row[index.column()] : QString();
    }

private:
    QList<QStringList> m_rows;
    int m_columns;
};

// Steps a statement with real arguments, handing each row to `row`.
template <typename Row>
void EachRow(sqlite3* db, const char* sql, std::initializer_list<double> args, Row row) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int i = 0;
    for (double a : args)
        sqlite3_bind_double(st, ++i, a);
    while (sqlite3_step(st) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
}

QString Text(sqlite3_stmt* st, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

struct WeekEntry {
    int Id;
    QString Name, Country;
    double Points;
};

QList<WeekEntry> BareWeek(sqlite3* db, double week) {
    QList<WeekEntry> entries;
    EachRow(db, kWeek, {week}, [&](sqlite3_stmt* st) {
        entries.append(
            {sqlite3_column_int(st, 0), Text(st, 1), Text(st, 2), sqlite3_column_double(st, 3)});
    });
    return entries;
}

// The window's lists by hand: the same statements on a connection of its own,
// the same texts, in a dialog of eight plain table views. With `shown` the
// eight lists' rows are copied there too.
int BareWindow(std::vector<QList<QStringList>>* shown = nullptr) {
    sqlite3* db = OpenBenchDatabaseDirect();
    const double latest = First(db, "SELECT max(date_r) FROM ratings_atp");
    First(db, "SELECT min(date_r) FROM ratings_atp");
    const QList<WeekEntry> week = BareWeek(db, latest);
    const QList<WeekEntry> before =
        BareWeek(db, First(db, "SELECT max(date_r) FROM ratings_atp WHERE date_r < ?1", {latest}));
    QHash<int, int> beforePlace, thisPlace;
    for (int i = 0; i < before.size(); ++i)
        beforePlace.insert(before[i].Id, i + 1);
    QList<QStringList> ranking, fresh, out, up, down;
    for (int i = 0; i < week.size(); ++i) {
        const WeekEntry& e = week[i];
        thisPlace.insert(e.Id, i + 1);
        const QString place = QString::number(i + 1);
        const QString points = QString::number(e.Points);
        const int was = beforePlace.value(e.Id);
        if (!was) {
            fresh.append({place, e.Name, e.Country, points});
            ranking.append(
                {place, e.Name, e.Country, points, QStringLiteral("?"), QStringLiteral("?")});
            continue;
        }
        const int move = was - (i + 1);
        const QString moveText =
            (move > 0 ? QStringLiteral("+") : QString()) + QString::number(move);
        ranking.append({place, e.Name, e.Country, points, moveText,
                        QString::number(std::llround(e.Points - before[was - 1].Points))});
        if (move > 12)
            up.append({place, e.Name, e.Country, moveText});
        else if (move < -12)
            down.append({place, e.Name, e.Country, moveText});
    }
    // The biggest movements first.
    const auto byMove = [](const QStringList& a, const QStringList& b) {
        return std::abs(a[3].toInt()) > std::abs(b[3].toInt());
    };
    std::stable_sort(up.begin(), up.end(), byMove);
    std::stable_sort(down.begin(), down.end(), byMove);
    for (int i = 0; i < before.size(); ++i)
        if (!thisPlace.contains(before[i].Id))
            out.append({QString::number(i + 1), before[i].Name, before[i].Country,
                        QString::number(before[i].Points)});
    QList<QStringList> surface, titles, money;
    EachRow(db,
            "SELECT name_p, country_p, rank_p, point_p, hardpoint_p, hardtour_p FROM players_atp "
            "WHERE hardpoint_p > 0 ORDER BY hardpoint_p DESC, id_p",
            {}, [&](sqlite3_stmt* st) {
                surface.append({QString::number(surface.size() + 1), Text(st, 2), Text(st, 0),
                                Text(st, 1), Text(st, 4), Text(st, 3), Text(st, 5)});
            });
    EachRow(db,
            "SELECT name_p, country_p, ch_p FROM players_atp WHERE ch_p <> 0 ORDER BY ch_p DESC",
            {}, [&](sqlite3_stmt* st) {
                const QString count = Text(st, 2);
                QString place = QString::number(titles.size() + 1);
                if (!titles.isEmpty() && titles.last()[3] == count)
                    place = titles.last()[0];
                titles.append({place, Text(st, 0), Text(st, 1), count});
            });
    const QDate dayZero(1899, 12, 30);
    EachRow(
        db,
        "SELECT name_p, country_p, date_p, prize_p FROM players_atp WHERE prize_p <> 0 ORDER BY "
        "prize_p DESC",
        {}, [&](sqlite3_stmt* st) {
            QString born = QStringLiteral("N/A");
            if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
                int y = 0, m = 0, d = 0;
                dayZero.addDays(sqlite3_column_int(st, 2)).getDate(&y, &m, &d);
                const char16_t digits[] = {char16_t(u'0' + d / 10),
                                           char16_t(u'0' + d % 10),
                                           u'.',
                                           char16_t(u'0' + m / 10),
                                           char16_t(u'0' + m % 10),
                                           u'.',
                                           char16_t(u'0' + y / 1000),
                                           char16_t(u'0' + y / 100 % 10),
                                           char16_t(u'0' + y / 10 % 10),
                                           char16_t(u'0' + y % 10)};
                born = QString(reinterpret_cast<const QChar*>(digits), 10);
            }
            // The amount in whole dollars, its thousands split by spaces.
            const long long amount = std::llround(sqlite3_column_double(st, 3));
            QString digits = QString::number(std::llabs(amount));
            for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
                digits.insert(at, u' ');
            money.append({QString::number(money.size() + 1), Text(st, 0), born, Text(st, 1),
                          (amount < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits});
        });
    sqlite3_close(db);

    QDialog window;
    auto* tabs = new QTabWidget(&window);
    (new QVBoxLayout(&window))->addWidget(tabs);
    const int players = int(ranking.size());
    const std::pair<QList<QStringList>*, int> lists[] = {{&ranking, 6}, {&fresh, 4}, {&out, 4},
                                                         {&up, 4},      {&down, 4},  {&surface, 7},
                                                         {&titles, 4},  {&money, 5}};
    if (shown)
        for (const auto& list : lists)
            shown->push_back(*list.first);
    for (const auto& [rows, columns] : lists) {
        auto* view = new QTableView(tabs);
        view->setModel(new RowsModel(std::move(*rows), columns, view));
        tabs->addTab(view, QString());
    }
    return players;
}

void BM_RankingsWindowOpening(benchmark::State& state) {
    const QString path = BenchDatabase();
    statsServices().ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
    int rows = 0;
    for (auto _ : state) {
        TRatingForm form(nullptr);
        form.Timer1->stop();
        form.Timer1Timer();
        rows = form.Grid->RowCount();
    }
    state.counters["players"] = rows - 1;
    // Every cell of the window's eight lists is the plain side's.
    TRatingForm form(nullptr);
    form.Timer1->stop();
    form.Timer1Timer();
    std::vector<QList<QStringList>> plain;
    BareWindow(&plain);
    const TStringGrid* grids[] = {form.Grid,     form.NewGrid, form.OutGrid,   form.UpGrid,
                                  form.DownGrid, form.SurGrid, form.ChampGrid, form.MoneyGrid};
    for (size_t g = 0; g < std::size(grids); ++g) {
        const QList<QStringList>& list = plain[g];
        // A grid keeps one empty row under its heading when its list is empty.
        bool same = grids[g]->RowCount() - 1 == std::max(int(list.size()), 1) &&
                    (!list.isEmpty() || grids[g]->RowTexts(1).join(QString()).isEmpty());
        if (!same)
            std::fprintf(stderr, "list %zu: %d rows against %d\n", g, grids[g]->RowCount() - 1,
                         int(list.size()));
        for (int r = 0; same && r < list.size(); ++r)
            for (int c = 0; same && c < list[r].size(); ++c)
                if (grids[g]->Cells(c, r + 1) != list[r][c]) {
                    std::fprintf(stderr, "list %zu, row %d, column %d: %s against %s\n", g, r + 1,
                                 c, qPrintable(grids[g]->Cells(c, r + 1)), qPrintable(list[r][c]));
                    same = false;
                }
        if (!same) {
            state.SkipWithError("the window's lists differ from the plain side's");
            return;
        }
    }
}

// The window's lists alone, through the database layer, without its controls.
void BM_RankingsData(benchmark::State& state) {
    TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
    db.Open();
    const QString atp = QStringLiteral("atp");
    for (auto _ : state) {
        const double latest = *LatestRankingWeek(db, atp);
        EarliestRankingWeek(db, atp);
        if (state.range(0) == 0) {
            const QList<TRankingEntry> week = ReadRankingWeek(db, atp, latest);
            const auto before = PreviousRankingWeek(db, atp, latest);
            benchmark::DoNotOptimize(
                BuildWeekLists(week, ReadRankingWeek(db, atp, *before), false, u','));
        } else if (state.range(0) == 1) {
            benchmark::DoNotOptimize(ReadSurfaceList(db, atp, 1));
            benchmark::DoNotOptimize(ReadTitlesList(db, atp));
        } else {
            benchmark::DoNotOptimize(ReadMoneyList(db, atp));
        }
    }
}

void BM_RankingsBareSqlite(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        rows = BareOpening(db);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows;
}

void BM_RankingsBareWindow(benchmark::State& state) {
    int players = 0;
    for (auto _ : state)
        players = BareWindow();
    state.counters["players"] = players;
}

// The rating saves what it computes into players_: both of its sides run on a
// copy of the benchmark database made once a run, so the others never see a
// changed file.
QString ratingCopy() {
    static QTemporaryDir folder(QFileInfo(BenchDatabase()).absolutePath() +
                                QStringLiteral("/rating-XXXXXX"));
    const QString copy = folder.filePath(QStringLiteral("rating.mdb"));
    if (!QFile::exists(copy))
        QFile::copy(BenchDatabase(), copy);
    return copy;
}

// The rating's matches read the plain way, in two whole statements: one for
// the ranked players' wins and one for their losses.
const char* const kRatedSides[] = {
    "select player1.id_p, tour.id_t, courts.id_c, tour.rating_t, game.id_r_g from players_atp as "
    "player1, players_atp as player2, tours_atp as tour, rounds, courts, games_atp as game where "
    "player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
    "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and tour.rating_t>0 and "
    "player1.rank_p>0",
    "select player2.id_p, tour.id_t, courts.id_c, tour.rating_t, game.id_r_g from players_atp as "
    "player1, players_atp as player2, tours_atp as tour, rounds, courts, games_atp as game where "
    "player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
    "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and tour.rating_t>0 and "
    "player2.rank_p>0"};

// The yardstick's plain save: the surfaces' columns cleared, one statement
// prepared and bound for each player, in one transaction.
void savePlainly(sqlite3* db, const std::vector<TSurfaceRating>& ratings) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "update players_atp set hardpoint_p=NULL, hardtour_p=NULL, "
                 "claypoint_p=NULL, claytour_p=NULL, ihardpoint_p=NULL, ihardtour_p=NULL, "
                 "carpetpoint_p=NULL, carpettour_p=NULL, grasspoint_p=NULL, grasstour_p=NULL",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* save = nullptr;
    sqlite3_prepare_v2(db,
                       "update players_atp set hardpoint_p=?1, hardtour_p=?2, claypoint_p=?3, "
                       "claytour_p=?4, ihardpoint_p=?5, ihardtour_p=?6, carpetpoint_p=?7, "
                       "carpettour_p=?8, grasspoint_p=?9, grasstour_p=?10 where id_p=?11",
                       -1, &save, nullptr);
    for (const TSurfaceRating& r : ratings) {
        for (size_t s = 0; s < RatedSurfaces; ++s) {
            sqlite3_bind_int(save, int(2 * s + 1), r.Points[s]);
            sqlite3_bind_int(save, int(2 * s + 2), r.Tournaments[s]);
        }
        sqlite3_bind_int(save, 11, r.PlayerId);
        sqlite3_step(save);
        sqlite3_reset(save);
    }
    sqlite3_finalize(save);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// What the person waits for, the rating computed and saved, against its
// yardstick: the rating's matches read by two statements run bare with every
// row read, then the same ratings saved the plain way with the database layer's
// page settings (the ratings are the program's, computed once before); both in
// turn within every iteration, on the same copy. Before each side the log is
// written back into the file, untimed: otherwise the side that happens to cross
// the log's limit writes back the other side's changes too, and the iterations'
// ratios split into two groups far apart.
void BM_SurfaceRatingAgainstTwoStatements(benchmark::State& state) {
    TADOConnection program(QStringLiteral("Data Source=") + ratingCopy());
    program.Open();
    const std::vector<TSurfaceRating> computed =
        *ComputeSurfaceRatings(program, QStringLiteral("atp"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(ratingCopy()).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA "
                 "mmap_size=1073741824; PRAGMA cache_size=-65536",
                 nullptr, nullptr, nullptr);
    size_t players = 0;
    int rows = 0;
    TimeInTurn(
        state,
        [&] {
            const auto ratings = ComputeSurfaceRatings(program, QStringLiteral("atp"));
            SaveSurfaceRatings(program, QStringLiteral("atp"), *ratings);
            players = ratings->size();
        },
        [&] {
            rows = Run(db, kRatedSides[0]) + Run(db, kRatedSides[1]);
            savePlainly(db, computed);
        },
        [&] { sqlite3_exec(db, "PRAGMA wal_checkpoint(RESTART)", nullptr, nullptr, nullptr); });
    sqlite3_close(db);
    state.counters["players"] = double(players);
    state.counters["rows"] = rows;
}

void BM_SurfaceRatingGroupedSqlite(benchmark::State& state) {
    sqlite3* db = OpenBenchDatabaseDirect();
    int rows = 0;
    for (auto _ : state)
        rows = Run(db, kGroupedRating);
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_RankingsWindowOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingsData)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingsBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingsBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRatingAgainstTwoStatements)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRatingGroupedSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
