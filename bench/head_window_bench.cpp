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
#include "core/score_text.h"
#include "headtohead/h2h_records.h"
#include "headtohead/h2h_summary.h"
#include "headtohead/head_career.h"
#include "headtohead/head_event.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "panels/stats_panel.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/string_grid.h"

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

#include <algorithm>
#include <array>
#include <cmath>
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

QString ratedFull() {
    return RatedBenchCopy(BenchDatabase());
}

using Rows = DirectRows;

// What the bare side read, kept for the dialog that shows it.
struct HeadRows {
    int Statements = 0;
    int Count = 0;
    Rows Profiles[2], Points[2], Careers[2], Records[2][3], Stats[2], Editions;
    std::vector<double> Places[2];
};

// Runs a statement with `binds` bound to ?1, ?2 ... and reads every column of
// every row as it is stored, counting the statement and its rows.
Rows readRows(sqlite3* db, HeadRows& out, const char* sql, const QVariantList& binds) {
    ++out.Statements;
    Rows rows = ReadDirectRows(db, sql, binds);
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
        const Rows& points = out.Points[i] = readRows(db, out, kSurfacePoints, {ids[i]});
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

// ---- What the window shows against the yardstick's rows ---------------------

// A column's value as the window writes it: nothing empty, a number in its
// digits (a decimal comma in a real number), a text as it is.
QString shownValue(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    return value.toString();
}

// A date column as the window writes it: "dd.MM.yyyy", its time of day after
// it when it has one; nothing without a date.
QString shownDate(const QVariant& day) {
    if (day.isNull())
        return {};
    const double number = day.toDouble();
    return PlainDateText(number, number != std::floor(number));
}

// A price with at most three decimals and a decimal comma; none for 0.
QString shownPrice(const QVariant& value) {
    return PlainDecimalText(value.toDouble(), 3);
}

// A set score seen from the other side: "2-1" as "1-2".
QString turned(const QString& sets) {
    const qsizetype dash = sets.indexOf(u'-');
    return dash < 0 ? sets : sets.mid(dash + 1) + u'-' + sets.left(dash);
}

// The figures of a score from one side, read by the program's score reader:
// the sets won, the games lost less the games won, all the games; none for a
// score it cannot read or that ended early.
QStringList scoreFigures(const QString& score, bool fromWinner) {
    try {
        const int total = TotalGames(score);
        if (total == 0)
            return {QString(), QString(), QString()};
        int first = 0, second = 0;
        CountGames(score, first, second);
        const QString sets = SetScore(score);
        return {fromWinner ? sets : turned(sets),
                QString::number(fromWinner ? second - first : first - second),
                QString::number(total)};
    } catch (const EConvertError&) {
        return {QString(), QString(), QString()};
    }
}

// One row of the career statement as the window's match list shows it: the
// names, the date (of the match, else of its tournament) with the category
// digit, round, surface, score, tournament, the figures from the player's
// side and the winner's price first (a row stored the other way round wins).
QStringList careerListRow(const QVariantList& m, int player) {
    const bool won = m[2].toInt() == player;
    const QVariant& day = m[13].isNull() ? m[6] : m[13];
    QStringList row = {m[0].toString(),
                       m[1].toString(),
                       (day.isNull() ? QString() : PlainDateText(std::floor(day.toDouble()))) +
                           QString::number(m[7].toInt()),
                       m[8].toString(),
                       m[9].toString(),
                       m[12].toString(),
                       m[4].toString()};
    row << scoreFigures(m[12].toString(), won);
    if (!shownValue(m[16]).isEmpty())
        row << shownPrice(m[17]) << shownPrice(m[16]);
    else
        row << shownPrice(m[14]) << shownPrice(m[15]);
    return row;
}

// The pair's match (a career row) as the window's table of their matches shows
// it, the figures from player 1's side; the date ends in "g" for the match's
// own date, in "t" for its tournament's.
QStringList pairRow(const QVariantList& m) {
    QStringList row = {m[0].toString(),
                       m[1].toString(),
                       m[4].toString() + QString::number(m[7].toInt()),
                       m[13].isNull() ? shownDate(m[6]) + u't' : shownDate(m[13]) + u'g',
                       m[8].toString(),
                       m[9].toString(),
                       m[12].toString()};
    return row << scoreFigures(m[12].toString(), m[2].toInt() == g_pair.Player1);
}

// A record list's row: names, date with the category digit, round, court,
// score, tournament.
QStringList recordRow(const QVariantList& m) {
    const QString day = shownDate(m[10]);
    return {m[0].toString(),
            m[1].toString(),
            (day.isEmpty() ? shownDate(m[4]) : day) + shownValue(m[5]),
            m[7].toString(),
            m[8].toString(),
            m[9].toString(),
            m[3].toString()};
}

// Every cell of the grid's first `columns` columns against the plain rows, a
// missing row or cell counting as empty.
void compareGrid(FirstDifference& diff, const std::string& what, const TStringGrid* grid,
                 int columns, const std::vector<QStringList>& plain) {
    const int rows = std::max(grid->RowCount(), int(plain.size()));
    for (int r = 0; r < rows && !diff.Found(); ++r)
        for (int c = 0; c < columns; ++c)
            diff.Same(what + ", row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1),
                      r < grid->RowCount() ? grid->Cells(c, r) : QString(),
                      r < int(plain.size()) ? plain[size_t(r)].value(c) : QString());
}

// Each season's wins and losses of a career as the window counts them, from
// 1986 (earlier seasons with it) to this year or the latest season played,
// dates more than ten years ahead and undated tournaments in none.
std::array<std::vector<int>, 2> seasonCounts(const Rows& career, int player) {
    const int thisYear = QDate::currentDate().year();
    std::array<std::vector<int>, 2> counts;
    for (auto& list : counts)
        list.assign(size_t(std::max(1, thisYear - 1985)), 0);
    for (const QVariantList& m : career) {
        if (m[6].isNull())
            continue;
        const int year = QDate(1899, 12, 30).addDays(qint64(std::floor(m[6].toDouble()))).year();
        if (year == 1900 || year > thisYear + PlausibleYearsAhead)
            continue;
        const size_t slot = size_t(std::max(0, year - 1986));
        for (auto& list : counts)
            if (slot >= list.size())
                list.resize(slot + 1, 0);
        ++counts[m[2].toInt() == player ? 0 : 1][slot];
    }
    return counts;
}

// What the window shows against the yardstick's rows: the profiles' points and
// prize money, the surface places, both careers' lists and seasons, the pair's
// matches, the six record lists and both statistics lists.
void compareWindow(FirstDifference& diff, THeadForm& form, sqlite3* db) {
    const HeadRows rows = bareQueries(db);
    QStringList columns;
    ReadDirectRows(db, "select * from players_atp limit 0", {}, &columns);
    const int ids[] = {g_pair.Player1, g_pair.Player2};
    const QLabel* points[] = {form.PointValue1Label, form.PointValue2Label};
    const QLabel* prizes[] = {form.PrizeValue1Label, form.PrizeValue2Label};
    const std::array<QLabel*, 5> surfaces[] = {
        {form.HardPanel1, form.ClayPanel1, form.IhardPanel1, form.CarpetPanel1, form.GrassPanel1},
        {form.HardPanel2, form.ClayPanel2, form.IhardPanel2, form.CarpetPanel2, form.GrassPanel2}};
    const TStringGrid* careers[] = {form.Grid1, form.Grid2};
    const std::vector<int>* seasons[2][2] = {{&form.YearWins1, &form.YearLosses1},
                                             {&form.YearWins2, &form.YearLosses2}};
    const TStringGrid* records[2][3] = {{form.Court1Grid, form.Tour1Grid, form.Country1Grid},
                                        {form.Court2Grid, form.Tour2Grid, form.Country2Grid}};
    TStats* const stats[] = {form.Stats1, form.Stats2};
    for (int i = 0; i < 2; ++i) {
        const std::string who = "player " + std::to_string(i + 1) + "'s ";
        // The profile: points ("N/A" for none), the prize money when there is one.
        const QVariantList profile =
            rows.Profiles[i].empty() ? QVariantList() : rows.Profiles[i][0];
        const qint64 point =
            std::llround(profile.value(columns.indexOf(QStringLiteral("point_p"))).toDouble());
        diff.Same(who + "points", points[i]->text(),
                  point == 0 ? QStringLiteral("N/A") : QString::number(point));
        const double prize = profile.value(columns.indexOf(QStringLiteral("prize_p"))).toDouble();
        if (prize >= 1)
            diff.Same(who + "prize money", prizes[i]->text(), PlainMoneyText(prize));
        // The surface places, each surface where he has points with its place.
        const char* const labels[] = {"Hard: ", "Clay: ", "I.hard: ", "Carpet: ", "Grass: "};
        const QVariantList figures = rows.Points[i].empty() ? QVariantList() : rows.Points[i][0];
        size_t placed = 0;
        for (int s = 0; s < 5; ++s) {
            QString text = QLatin1String(labels[s]);
            if (figures.value(2 * s).toDouble() <= 0)
                text += QStringLiteral("NR");
            else
                text += QString::number(rows.Places[i].at(placed++) + 1) + QStringLiteral(" (") +
                        shownValue(figures[2 * s]) + QStringLiteral(" pnt, ") +
                        shownValue(figures[2 * s + 1]) + QStringLiteral(" trn)");
            diff.Same(who + "surface place " + std::to_string(s + 1),
                      surfaces[i][size_t(s)]->text(), text);
        }
        // The career: the newest matches in the list, every match in the seasons.
        std::vector<QStringList> list;
        for (auto m = rows.Careers[i].rbegin();
             m != rows.Careers[i].rend() && list.size() < size_t(kCareerListRows); ++m)
            list.push_back(careerListRow(*m, ids[i]));
        compareGrid(diff, who + "matches", careers[i], 12, list);
        const auto counts = seasonCounts(rows.Careers[i], ids[i]);
        for (int k = 0; k < 2; ++k) {
            const std::string kind = k == 0 ? "wins" : "losses";
            diff.Same(who + "seasons of " + kind, double(seasons[i][k]->size()),
                      double(counts[size_t(k)].size()));
            for (size_t y = 0; y < counts[size_t(k)].size() && y < seasons[i][k]->size(); ++y)
                diff.Same(who + kind + " in season " + std::to_string(1986 + y),
                          (*seasons[i][k])[y], counts[size_t(k)][y]);
        }
        // The records on the court (the newest 50), at the editions (all) and
        // in the country (the newest 30).
        const size_t caps[] = {50, rows.Records[i][1].size(), 30};
        const char* const kinds[] = {"records on the court", "records at the tournament",
                                     "records in the country"};
        for (int k = 0; k < 3; ++k) {
            std::vector<QStringList> shown;
            for (const QVariantList& m : rows.Records[i][k])
                if (shown.size() < caps[k])
                    shown.push_back(recordRow(m));
            compareGrid(diff, who + kinds[k], records[i][k], RecordColumns, shown);
        }
        // The statistics panel's list: every column of every row.
        RowChecksum sum;
        for (const QVariantList& row : rows.Stats[i]) {
            for (const QVariant& value : row)
                sum.AddValue(value);
            sum.EndRow();
        }
        diff.Same(who + "statistics rows", stats[i]->DataSet.RecordCount(),
                  double(rows.Stats[i].size()));
        diff.Same(who + "statistics list's checksum",
                  QString::number(DataSetChecksum(stats[i]->DataSet)),
                  QString::number(sum.Value()));
    }
    // The pair's own matches, newest first.
    std::vector<QStringList> pair;
    for (auto m = rows.Careers[0].rbegin(); m != rows.Careers[0].rend(); ++m)
        if ((*m)[2].toInt() == g_pair.Player2 || (*m)[3].toInt() == g_pair.Player2)
            pair.push_back(pairRow(*m));
    compareGrid(diff, "the pair's matches", form.Grid3, H2HTableColumns, pair);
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
    // What the window shows is what the yardstick's rows give.
    THeadForm form(nullptr, subject);
    sqlite3* db = OpenDatabaseDirect(path);
    FirstDifference diff;
    compareWindow(diff, form, db);
    sqlite3_close(db);
    diff.Report(state);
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
    const QString path = RatedBenchCopy(state.range(0) ? BenchSmallDatabase() : BenchDatabase());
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
