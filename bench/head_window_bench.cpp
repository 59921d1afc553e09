// Opening the head-to-head window for the generator's two busiest men, on a
// copy of the benchmark database with the men's surface rating computed: the
// window built end to end (the pair's matches as the main window's view hands
// them over, the pair's draws and the coming tournament they give, both
// profiles with their surface places, both careers with the bookmaker's
// prices, the coming tournament's card and chain of editions, each player's
// records on its court, at its editions and in its country, both statistics
// panels with their connections, every control filled). Against the same
// statements run bare through the SQLite C API on one connection opened for
// each run, with every column of every row read as it is stored, their rows
// shown in a dialog of plain controls (ten tabs, labels for the profiles, a
// table for every match list); and, for reading the figures, the statements
// alone. The surface places alone are timed on the small database and the full
// one.

#include "bench/bench_data.h"
#include "browser/head_to_head_view.h"
#include "browser/match_query.h"
#include "core/rank_services.h"
#include "headtohead/head_event.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "platform/db/ado.h"
#include "platform/ui/standard_icon.h"
#include "stats/surface_rating.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Pair {
    int Player1 = 0;
    int Player2 = 0;
    QString Name1, Name2;
};

QString nameOf(sqlite3* db, int id) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select name_p from players_atp where id_p=?1", -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, id);
    QString name;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return name;
}

Pair g_pair;

// A copy of a benchmark database with the men's surface rating computed, as a
// person who computed it meets the window (the generated database has none, and
// the places then read "not computed"). Made once a run beside the source.
QString ratedCopy(const QString& source) {
    static std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[source];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(QFileInfo(source).absolutePath() +
                                                 QStringLiteral("/rated-XXXXXX"));
        const QString copy = folder->filePath(QStringLiteral("rated.mdb"));
        QFile::copy(source, copy);
        TADOConnection db(QStringLiteral("Data Source=") + copy);
        db.Open();
        SaveSurfaceRatings(db, QStringLiteral("atp"),
                           *ComputeSurfaceRatings(db, QStringLiteral("atp")));
        db.Close();
    }
    return folder->filePath(QStringLiteral("rated.mdb"));
}

QString ratedFull() {
    return ratedCopy(BenchDatabase());
}

// The rows of one statement, every column as SQLite holds it (an integer, a
// real number, a text or nothing), as the database layer keeps its rows.
using Rows = std::vector<QVariantList>;

// What the bare side read, kept for the dialog that shows it.
struct HeadRows {
    int Statements = 0;
    int Count = 0;
    Rows Profiles[2], Careers[2], Records[2][3], Stats[2], Editions;
    std::vector<double> Places[2];
};

// Runs a statement with `binds` bound to ?1, ?2 ... (integers as integers),
// reads every column of every row as it is stored and returns the rows.
Rows readRows(sqlite3* db, HeadRows& out, const char* sql, const QVariantList& binds) {
    ++out.Statements;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; i < binds.size(); ++i) {
        if (binds[i].typeId() == QMetaType::QString) {
            const QByteArray text = binds[i].toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (binds[i].typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, binds[i].toDouble());
        } else {
            sqlite3_bind_int(stmt, i + 1, binds[i].toInt());
        }
    }
    Rows rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << qlonglong(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            default:
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                    sqlite3_column_bytes(stmt, c));
            }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    out.Count += int(rows.size());
    return rows;
}

const char* const kCareer =
    "select p1.name_p, p2.name_p, p1.id_p, p2.id_p, t.name_t, t.id_t, t.date_t, t.rank_t, "
    "r.name_r, c.name_c, c.id_c, g.id_r_g, g.result_g, g.date_g, o1.k1, o1.k2, o2.k1, o2.k2 "
    "from games_atp g join players_atp p1 on p1.id_p = g.id1_g join players_atp p2 on "
    "p2.id_p = g.id2_g left join seed_atp s1 on s1.id_p_s = g.id1_g and s1.id_t_s = g.id_t_g "
    "left join seed_atp s2 on s2.id_p_s = g.id2_g and s2.id_t_s = g.id_t_g join rounds r on "
    "r.id_r = g.id_r_g join tours_atp t on t.id_t = g.id_t_g join courts c on c.id_c = t.id_c_t "
    "left join odds_atp o1 on o1.id1_o = g.id1_g and o1.id2_o = g.id2_g and o1.id_t_o = "
    "g.id_t_g and o1.id_r_o = g.id_r_g and o1.id_b_o = 1 left join odds_atp o2 on o2.id1_o = "
    "g.id2_g and o2.id2_o = g.id1_g and o2.id_t_o = g.id_t_g and o2.id_r_o = g.id_r_g and "
    "o2.id_b_o = 1 where not (t.date_t >= 2 and t.date_t < 368) and (g.id1_g = ?1 or g.id2_g = "
    "?1) order by t.date_t, r.id_r, g.date_g";

const char* const kSurfacePoints =
    "select hardpoint_p, hardtour_p, claypoint_p, claytour_p, ihardpoint_p, ihardtour_p, "
    "carpetpoint_p, carpettour_p, grasspoint_p, grasstour_p from players_atp where id_p = ?1";

// A player's place on a surface: those with more points, and those with as
// many and a smaller id, each counted through the surface's points index.
const char* const kSurfaceColumns[] = {"hardpoint_p", "claypoint_p", "ihardpoint_p",
                                       "carpetpoint_p", "grasspoint_p"};
std::string placeBefore(const char* column, bool tie) {
    return std::string("select count(*) from players_atp where ") + column +
           (tie ? " = ?1 and id_p < ?2" : " > ?1");
}

const char* const kStatsPanel =
    "select p1.id_p, p1.name_p, p2.name_p, t.id_c_t, t.name_t, t.date_t, g.result_g, g.date_g, "
    "s.*, r.name_r from stat_atp s join players_atp p2 on s.id2 = p2.id_p join players_atp p1 "
    "on s.id1 = p1.id_p join tours_atp t on s.id_t = t.id_t join games_atp g on s.id_r = "
    "g.id_r_g and s.id_t = g.id_t_g and s.id2 = g.id2_g and s.id1 = g.id1_g join rounds r on "
    "s.id_r = r.id_r where s.rowid in (select rowid from stat_atp where id1 = ?1 union all "
    "select rowid from stat_atp where id2 = ?1) order by t.date_t, s.id_t, s.id_r, g.date_g";

const char* const kEventTour =
    "select * from tours_atp t join courts c on c.id_c = t.id_c_t where t.id_t = ?1";
const char* const kEdition = "select * from tours_atp where id_t = ?1";

// A player's matches of one record list: the filter, then the player's ids.
const char* const kRecordSelect =
    "select p1.name_p, p2.name_p, g.id1_g, t.name_t, t.date_t, t.rank_t, r.id_r, r.name_r, "
    "c.name_c, g.result_g, g.date_g from games_atp g join players_atp p1 on p1.id_p = g.id1_g "
    "join players_atp p2 on p2.id_p = g.id2_g join tours_atp t on t.id_t = g.id_t_g join rounds "
    "r on r.id_r = g.id_r_g join courts c on c.id_c = t.id_c_t where ";
const char* const kRecordOrder =
    " and (g.id1_g = ?2 or g.id2_g = ?2) order by t.date_t desc, r.id_r desc, g.date_g desc";

// The window's statements, bare, in its order.
HeadRows bareQueries(sqlite3* db) {
    HeadRows out;
    const int ids[] = {g_pair.Player1, g_pair.Player2};
    // The pair's draws give the coming tournament.
    QList<int> draws[2];
    for (int i = 0; i < 2; ++i)
        for (const QVariantList& row :
             readRows(db, out,
                      "select distinct tour.id_t from tours_atp tour, today_atp today where "
                      "tour.id_t = today.tour and (today.id1 = ?1 or today.id2 = ?1)",
                      {ids[i], ids[i]}))
            draws[i] << row[0].toInt();
    const int event = ChooseEventTournament(draws[0], draws[1]);
    for (int i = 0; i < 2; ++i) {
        out.Profiles[i] = readRows(db, out,
                                   "select player.*, cat.* from players_atp player left join "
                                   "categories_atp cat on cat.id_p = player.id_p where "
                                   "player.id_p = ?1",
                                   {ids[i]});
        // The surface places: the player's points, then on each surface where
        // he has points those placed before him.
        const Rows points = readRows(db, out, kSurfacePoints, {ids[i]});
        for (int s = 0; s < 5 && !points.empty(); ++s) {
            const double value = points[0][2 * s].toDouble();
            if (value <= 0)
                continue;
            double before = 0;
            for (const bool tie : {false, true})
                before += readRows(db, out, placeBefore(kSurfaceColumns[s], tie).c_str(),
                                   tie ? QVariantList{value, ids[i]} : QVariantList{value})[0][0]
                              .toDouble();
            out.Places[i].push_back(before);
        }
    }
    for (int i = 0; i < 2; ++i)
        out.Careers[i] = readRows(db, out, kCareer, {ids[i]});
    // The coming tournament's card, its chain of editions, each player's
    // records on its court, at its editions and in its country.
    const Rows card = event ? readRows(db, out, kEventTour, {event}) : Rows();
    if (!card.empty()) {
        QList<int> chain;
        for (int id = event; id > 0 && !chain.contains(id);) {
            chain << id;
            const Rows edition = readRows(db, out, kEdition, {id});
            if (edition.empty())
                break;
            out.Editions.push_back(edition[0]);
            id = edition[0][7].toInt(); // link_t
        }
        QString inList;
        for (int id : chain)
            inList += (inList.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
        const QByteArray court = QByteArray(kRecordSelect) + "t.id_c_t = ?1" + kRecordOrder;
        const QByteArray editions =
            QByteArray(kRecordSelect) + "g.id_t_g in (" + inList.toLatin1() + ")" + kRecordOrder;
        const QByteArray country = QByteArray(kRecordSelect) + "t.country_t = ?1" + kRecordOrder;
        for (int i = 0; i < 2; ++i) {
            out.Records[i][0] = readRows(db, out, court.constData(), {card[0][4].toInt(), ids[i]});
            out.Records[i][1] = readRows(db, out, editions.constData(), {0, ids[i]});
            out.Records[i][2] = readRows(db, out, country.constData(), {card[0][5], ids[i]});
        }
    }
    // The statistics tab: each player's panel with his matches' statistics.
    for (int i = 0; i < 2; ++i)
        out.Stats[i] = readRows(db, out, kStatsPanel, {ids[i]});
    return out;
}

// The window by hand: a dialog of ten tabs holding plain controls of the
// window's kinds, as many of each as it has (labels, radio buttons, tool buttons
// with pictures, check boxes, group boxes, frames, combo boxes, buttons, line
// edits, a spin box, a progress bar, digit displays for the score boards, text
// views for the notes, empty frames for the charts and a table for each of its
// grids). The profiles and surface places fill labels; both careers, the pair's
// own matches, the six record lists and both statistics lists fill tables.
int bareWindow(int* widgets) {
    sqlite3* db = OpenDatabaseDirect(ratedFull());
    const HeadRows rows = bareQueries(db);
    sqlite3_close(db);

    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(g_pair.Name1), 0, 0);
    names->addWidget(new QLabel(g_pair.Name2), 0, 1);
    layout->addLayout(names);
    auto* tabs = new QTabWidget;
    layout->addWidget(tabs, 1);
    constexpr int kPages = 10;
    QGridLayout* grids[kPages];
    for (QGridLayout*& grid : grids) {
        auto* page = new QWidget;
        grid = new QGridLayout(page);
        tabs->addTab(page, QString());
    }
    int placed = 0;
    const auto place = [&](QWidget* control) {
        QGridLayout* grid = grids[placed % kPages];
        grid->addWidget(control, placed / kPages / 8, placed / kPages % 8);
        ++placed;
        return control;
    };

    // The lists: each a table of its rows.
    Rows pair;
    for (const QVariantList& match : rows.Careers[0])
        if (match[2].toInt() == g_pair.Player2 || match[3].toInt() == g_pair.Player2)
            pair.push_back(match);
    std::vector<const Rows*> lists{&rows.Careers[0], &rows.Careers[1], &pair, &rows.Stats[0],
                                   &rows.Stats[1]};
    for (const auto& records : rows.Records)
        for (const Rows& list : records)
            lists.push_back(&list);
    const Rows none;
    while (lists.size() < 32) // the window's other grids: titles, Grand Slams, form, ...
        lists.push_back(&none);
    for (const Rows* list : lists) {
        auto* grid = new QTableWidget(std::max(int(list->size()), 10), 7);
        for (int r = 0; r < int(list->size()); ++r)
            for (int c = 0; c < 7 && c < (*list)[size_t(r)].size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem((*list)[size_t(r)][c].toString()));
        place(grid);
    }

    // The profiles' fields and surface places, then the other labels.
    QStringList texts;
    for (int i = 0; i < 2; ++i) {
        if (!rows.Profiles[i].empty())
            for (const QVariant& field : rows.Profiles[i].front().mid(0, 14))
                texts << field.toString();
        for (double before : rows.Places[i])
            texts << QString::number(before + 1);
    }
    for (int i = 0; i < 153; ++i)
        place(new QLabel(i < texts.size() ? texts[i] : QStringLiteral("Label %1").arg(i)));
    for (int i = 0; i < 35; ++i)
        place(new QRadioButton(QString::number(1990 + i)));
    const QIcon picture = StandardIcon(&window, QStyle::SP_ArrowRight);
    for (int i = 0; i < 36; ++i) {
        auto* button = new QToolButton;
        button->setIcon(picture);
        place(button);
    }
    for (int i = 0; i < 8; ++i) {
        place(new QCheckBox(QStringLiteral("Check %1").arg(i)));
        place(new QGroupBox(QStringLiteral("Group %1").arg(i)));
    }
    for (int i = 0; i < 25; ++i) // the frames and the charts' places
        place(new QFrame);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QComboBox;
        box->addItems({QStringLiteral("Hard"), QStringLiteral("Clay"), QStringLiteral("Grass")});
        place(box);
        place(new QPushButton(QStringLiteral("Button %1").arg(i)));
    }
    for (int i = 0; i < 2; ++i)
        place(new QLineEdit);
    place(new QSpinBox);
    place(new QProgressBar);
    for (int i = 0; i < 10; ++i) { // the score boards: two counters each
        auto* board = new QFrame;
        auto* counters = new QVBoxLayout(board);
        for (int k = 0; k < 2; ++k)
            counters->addWidget(new QLCDNumber(3));
        place(board);
    }
    for (int i = 0; i < 4; ++i)
        place(new QTextBrowser);
    *widgets = int(window.findChildren<QWidget*>().size());
    return rows.Count;
}

// The pair's matches as the main window's head-to-head view lists them and
// hands them to the window (read before the window opens, as there).
std::vector<THeadPairMatch> pairMatches(const QString& path) {
    TADOConnection db(QStringLiteral("Data Source=") + path);
    db.Open();
    TADODataSet view;
    view.Connection = &db;
    view.SetCommandText(MatchSelectText(QStringLiteral("atp"), 1) +
                        H2HCondition(g_pair.Player1, g_pair.Player2, 0));
    view.Open();
    const auto text = [&view](const char* name) {
        return view.FieldByName(QLatin1String(name))->AsString();
    };
    const auto number = [&view](const char* name) {
        return view.FieldByName(QLatin1String(name))->AsInteger();
    };
    std::vector<THeadPairMatch> matches;
    for (view.First(); !view.Eof(); view.Next())
        matches.push_back({text("player1.name_p"), text("player2.name_p"), number("player1.id_p"),
                           number("player2.id_p"), number("id_t"), text("name_t"), text("date_t"),
                           number("rank_t"), number("id_c"), text("name_c"), number("id_r_g"),
                           text("name_r"), text("result_g"), text("date_g")});
    return matches;
}

void BM_HeadWindow(benchmark::State& state) {
    const QString path = ratedFull();
    headServices().ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
    THeadSubject subject;
    subject.Tour = QStringLiteral("atp");
    subject.H2HName1 = subject.Label2 = g_pair.Name1;
    subject.H2HName2 = subject.Label8 = g_pair.Name2;
    subject.H2HId1 = g_pair.Player1;
    subject.H2HId2 = g_pair.Player2;
    subject.PairMatches = pairMatches(path);
    int rows = 0, widgets = 0;
    for (auto _ : state) {
        THeadForm form(nullptr, subject);
        rows = form.Grid1->RowCount();
        widgets = int(form.findChildren<QWidget*>().size());
        benchmark::DoNotOptimize(rows);
        if (!form.StepFailures.isEmpty())
            state.SkipWithError(form.StepFailures.join(u'\n').toUtf8().constData());
    }
    state.counters["widgets"] = widgets;
    state.counters["pair_matches"] = double(subject.PairMatches.size());
}

// The statements alone, for reading the figures.
void BM_HeadWindowBareSqlite(benchmark::State& state) {
    HeadRows rows;
    for (auto _ : state) {
        sqlite3* db = OpenDatabaseDirect(ratedFull());
        rows = bareQueries(db);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows.Count;
    state.counters["statements"] = rows.Statements;
}

void BM_HeadWindowBareWindow(benchmark::State& state) {
    int rows = 0, widgets = 0;
    for (auto _ : state)
        rows = bareWindow(&widgets);
    // The statements of one run, for the figures.
    sqlite3* db = OpenDatabaseDirect(ratedFull());
    state.counters["statements"] = bareQueries(db).Statements;
    sqlite3_close(db);
    state.counters["rows"] = rows;
    state.counters["widgets"] = widgets;
}

// Both players' surface places as the window reads them, on the small database
// (argument 1) and the full one (0), each with its rating computed, for its own
// two busiest men: the counts walk the surfaces' indexes from the top, so the
// time follows the places shown and not the players in the table.
void BM_HeadSurfacePlaces(benchmark::State& state) {
    const QString path = ratedCopy(state.range(0) ? BenchSmallDatabase() : BenchDatabase());
    sqlite3* direct = OpenDatabaseDirect(path);
    const BusiestPair busiest = BusiestMen(direct);
    const int players = DirectFirstInt(direct, "select count(*) from players_atp");
    sqlite3_close(direct);
    TADOConnection db(QStringLiteral("Data Source=") + path);
    db.Open();
    QStringList texts;
    for (auto _ : state) {
        texts = SurfaceRankTexts(db, QStringLiteral("atp"), busiest.Player1) +
                SurfaceRankTexts(db, QStringLiteral("atp"), busiest.Player2);
        benchmark::DoNotOptimize(texts);
    }
    int places = 0;
    for (const QString& text : texts)
        places += text.section(u' ', -5, -5).toInt();
    state.counters["players"] = players;
    state.counters["places_sum"] = places;
}

} // namespace

BENCHMARK(BM_HeadSurfacePlaces)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadWindowBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadWindowBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenDatabaseDirect(ratedFull());
        const BusiestPair busiest = BusiestMen(db);
        g_pair.Player1 = busiest.Player1;
        g_pair.Player2 = busiest.Player2;
        g_pair.Name1 = nameOf(db, g_pair.Player1);
        g_pair.Name2 = nameOf(db, g_pair.Player2);
        sqlite3_close(db);
    });
}
