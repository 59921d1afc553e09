// The details window's career for the generator's busiest man, as a person
// waits for it: the window open on its career tab, his singles matches, his
// doubles pairs and their matches read and summed up (titles, Grand Slam grid,
// streaks, surfaces, tie-breaks, retirements) through the database layer, the
// grids and panels filled and widened, the pies' slices set and the window
// repainted; against the same three queries run bare through the SQLite C API
// with every column of every row read into a plain row, the same summaries
// written out in plain code over those rows, and their texts shown in plain Qt
// tables and labels in a tabbed dialog. For reading the figures, the load and
// summaries alone on both sides.

#include "bench/bench_data.h"
#include "data/user_schema.h"
#include "details/career.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "platform/db/ado.h"
#include "platform/settings/registry.h"
#include "platform/ui/string_grid.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace {

QString g_name;

const char* const kCareerSql =
    "SELECT p1.name_p, p2.name_p, p1.id_p, p2.id_p, t.name_t, t.id_t, t.date_t, t.rank_t, "
    "r.name_r, c.name_c, c.id_c, g.id_r_g, g.result_g, g.date_g FROM games_atp g "
    "JOIN players_atp p1 ON p1.id_p = g.id1_g JOIN players_atp p2 ON p2.id_p = g.id2_g "
    "JOIN tours_atp t ON t.id_t = g.id_t_g JOIN rounds r ON r.id_r = g.id_r_g "
    "JOIN courts c ON c.id_c = t.id_c_t WHERE g.id1_g IN (SELECT value FROM json_each(?1)) OR "
    "g.id2_g IN (SELECT value FROM json_each(?1)) ORDER BY t.date_t, r.id_r, g.date_g";

// One row of the career query, as read.
struct BareMatch {
    QString Winner, Loser;
    int WinnerId = 0, LoserId = 0;
    QString Tour;
    int TourId = 0;
    double TourDate = 0;
    int Category = 0;
    QString RoundName, SurfaceName;
    int Surface = 0, Round = 0;
    QString Score;
    double MatchDate = 0;
};

QString text(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

// The matches of the ids, oldest first as the query gives them.
std::vector<BareMatch> BareMatches(sqlite3* db, const QList<int>& ids) {
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    const QByteArray list = (u'[' + texts.join(u',') + u']').toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kCareerSql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, list.constData(), int(list.size()), SQLITE_STATIC);
    std::vector<BareMatch> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({text(st, 0), text(st, 1), sqlite3_column_int(st, 2),
                        sqlite3_column_int(st, 3), text(st, 4), sqlite3_column_int(st, 5),
                        sqlite3_column_double(st, 6), sqlite3_column_int(st, 7), text(st, 8),
                        text(st, 9), sqlite3_column_int(st, 10), sqlite3_column_int(st, 11),
                        text(st, 12), sqlite3_column_double(st, 13)});
    sqlite3_finalize(st);
    return rows;
}

// The pairs as the program finds them: a range of the name index for the pairs
// that open with the name, a scan for those that end with it; a pair counts
// when the name is one of its two sides.
QList<int> BarePairs(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id_p, name_p FROM players_atp WHERE name_p >= ?1 AND name_p < ?2 "
                       "UNION ALL SELECT id_p, name_p FROM players_atp WHERE name_p LIKE ?3 "
                       "ESCAPE '\\'",
                       -1, &st, nullptr);
    const QByteArray from = (g_name + u'/').toUtf8();
    const QByteArray to = (g_name + u'0').toUtf8();
    const QByteArray second = ("%/" + g_name + u'%').toUtf8();
    sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, to.constData(), int(to.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 3, second.constData(), int(second.size()), SQLITE_STATIC);
    QList<int> pairs;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QStringList sides = text(st, 1).split(u'/');
        if (sides.size() == 2 && (sides[0].trimmed().compare(g_name, Qt::CaseInsensitive) == 0 ||
                                  sides[1].trimmed().compare(g_name, Qt::CaseInsensitive) == 0))
            pairs.append(sqlite3_column_int(st, 0));
    }
    sqlite3_finalize(st);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// The Grand Slam event of a tournament name, singles and doubles alike: a
// spelling as whole words, any separators inside it, not joined by a hyphen to
// a word before it nor followed by a word naming another event; a qualifying
// tournament only for the Australian Open.
int SlamOf(const QString& name) {
    const auto event = [](const char* spelling, bool qualifyingCounts) {
        return QRegularExpression(
            QStringLiteral("(?<![\\p{L}])(?<![\\p{L}]\\p{Pd})(%1)(?![\\p{L}])"
                           "(?!\\W+(?:series|juniors?|boys|girls|wheelchair|legends|exhibition|"
                           "cup|invitational)(?![\\p{L}]))%2")
                .arg(QLatin1String(spelling),
                     qualifyingCounts ? QString() : QStringLiteral("(?!\\s+qualifying)")),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::UseUnicodePropertiesOption);
    };
    static const QRegularExpression events[] = {
        event("Australian\\W+Open", true), event("French\\W+Open|Roland\\W+Garros", false),
        event("Wimbledon", false), event("U\\.S\\.\\W+Open|US\\W+Open", false)};
    for (int e = 0; e < 4; ++e)
        if (events[e].match(name).hasMatch())
            return e;
    return -1;
}

// The tie-break points of a score from the winner's side: each set "a-b(n)"
// gives its loser n points and its winner n + 2 (at least 7, at least 10 in a
// match tie-break 1-0 or 0-1); a bracketed match tie-break "[a-b]" its own
// points.
void TiePoints(const QString& score, int& first, int& second) {
    first = second = 0;
    for (const QString& token : score.split(u' ', Qt::SkipEmptyParts)) {
        if (token.startsWith(u'[')) {
            const QStringList points = token.mid(1, token.size() - 2).split(u'-');
            if (points.size() == 2) {
                first += points[0].toInt();
                second += points[1].toInt();
            }
            continue;
        }
        const qsizetype open = token.indexOf(u'(');
        if (open < 0)
            continue;
        const int lost = token.mid(open + 1, token.indexOf(u')') - open - 1).toInt();
        const QStringList games = token.left(open).split(u'-');
        if (games.size() != 2)
            continue;
        const bool matchTiebreak = games[0].toInt() + games[1].toInt() == 1;
        const int won = std::max(matchTiebreak ? 10 : 7, lost + 2);
        const bool firstWon = games[0].toInt() > games[1].toInt();
        first += firstWon ? won : lost;
        second += firstWon ? lost : won;
    }
}

int YearOf(double day) {
    return QDate(1899, 12, 30).addDays(qint64(day)).year();
}

// The career's summaries in plain code: newest first, wins by id, titles,
// Grand Slam grid, streaks, matches, wins and tie-break points by surface,
// retirements.
struct BareCareer {
    std::vector<BareMatch> Matches;
    std::vector<bool> Won;
    std::vector<const BareMatch*> Titles, Retirements;
    std::vector<std::array<QString, 4>> Slams;
    int LongestWin = 0, LongestLose = 0, Current = 0;
    std::array<int, 7> Matches1{}, Wins{}, TieWon{}, TieLost{};
};

BareCareer Summarize(std::vector<BareMatch> rows, const QList<int>& ids) {
    BareCareer c;
    std::reverse(rows.begin(), rows.end());
    c.Matches = std::move(rows);
    const int firstYear = 1986;
    int lastYear = QDate::currentDate().year();
    // Dates more than ten years ahead are strays that stay out of the grid.
    const int latestYear = lastYear + 10;
    for (const BareMatch& m : c.Matches)
        if (m.TourDate > 0 && YearOf(m.TourDate) <= latestYear && SlamOf(m.Tour) >= 0)
            lastYear = std::max(lastYear, YearOf(m.TourDate));
    std::array<QString, 4> empty;
    empty.fill(QStringLiteral("-"));
    c.Slams.assign(size_t(lastYear - firstYear + 1), empty);
    int run = 0;
    bool runWon = false;
    for (const BareMatch& m : c.Matches) {
        const bool won = ids.contains(m.WinnerId);
        c.Won.push_back(won);
        if (m.Surface >= 1 && m.Surface <= 6) {
            int first = 0, second = 0;
            TiePoints(m.Score, first, second);
            c.TieWon[size_t(m.Surface)] += won ? first : second;
            c.TieLost[size_t(m.Surface)] += won ? second : first;
            ++c.Matches1[size_t(m.Surface)];
            c.Wins[size_t(m.Surface)] += won;
        }
        if (!won &&
            (m.Score.contains(QLatin1String("ret")) || m.Score.contains(QLatin1String("w/o")) ||
             m.Score.contains(QLatin1String("def"))))
            c.Retirements.push_back(&m);
        const int event = SlamOf(m.Tour);
        if (event >= 0 && m.TourDate > 0 && YearOf(m.TourDate) <= latestYear) {
            const int year = std::max(YearOf(m.TourDate), firstYear);
            QString& cell = c.Slams[size_t(year - firstYear)][size_t(event)];
            if (cell == QLatin1String("-"))
                cell = m.Round == 12 && won ? QStringLiteral("WON") : m.RoundName;
        }
        if (m.Round == 12 && won && m.Category != 5)
            c.Titles.push_back(&m);
        if (run > 0 && won != runWon) {
            int& longest = runWon ? c.LongestWin : c.LongestLose;
            longest = std::max(longest, run);
            if (c.Current == 0)
                c.Current = run;
            run = 0;
        }
        runWon = won;
        ++run;
    }
    if (run > 0) {
        int& longest = runWon ? c.LongestWin : c.LongestLose;
        longest = std::max(longest, run);
        if (c.Current == 0)
            c.Current = run;
    }
    return c;
}

// The details window on the busiest man, open on its singles career tab with
// its own connection, as a person meets it: the careers loaded, their grids and
// panels filled and widened to their texts, the pies' slices set, the window
// repainted. The window is made once; each iteration loads the careers again,
// as the window's timer does after it opens.
struct DetailWindow {
    QTemporaryDir folder;
    std::unique_ptr<TDetailForm> form;

    DetailWindow() {
        TRegistry::SetStorePath(folder.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.path());
        DetailsServices& services = detailsServices();
        const QString path = BenchDatabase();
        services.ConnectionString = [path] { return QStringLiteral("Data Source=") + path; };
        services.TourSuffix = [] { return QStringLiteral("atp"); };
        services.ProgramDir = [this] { return folder.path() + u'/'; };
        TDetailSubject subject;
        subject.PlayerId = kBenchPlayer;
        subject.NoteKey = kBenchPlayer;
        subject.Tour = QStringLiteral("atp");
        subject.Name = g_name;
        subject.BirthDate = QStringLiteral("N/A");
        form = std::make_unique<TDetailForm>(nullptr, subject);
        form->show();
        form->PageControl1->setCurrentWidget(careerTab(*form));
        QApplication::processEvents();
    }
    ~DetailWindow() {
        form.reset();
        detailsServices() = DetailsServices();
        TRegistry::SetStorePath(QString());
    }
    // The tab holding the singles match list.
    static QWidget* careerTab(TDetailForm& form) {
        for (int i = 0; i < form.PageControl1->count(); ++i)
            if (form.PageControl1->widget(i)->isAncestorOf(form.StringGrid1))
                return form.PageControl1->widget(i);
        return form.PageControl1->currentWidget();
    }
};

// The yardstick's window: the same kinds of grids and panels as plain Qt
// controls in tabs, filled with the plain summaries' texts.
struct PlainCareerWindow {
    QDialog dialog;
    QTabWidget* tabs = new QTabWidget(&dialog);
    // Singles, then doubles: match list, titles, Grand Slam grid, retirements.
    QTableWidget* grids[2][4];
    QLabel* panels[2][5]; // longest win and loss streaks, current, tie-breaks won and lost
    // The pies' slices: count, surface name and colour, by kind.
    std::vector<std::tuple<int, QString, QColor>> pies[2];

    PlainCareerWindow() {
        (new QVBoxLayout(&dialog))->addWidget(tabs);
        for (int kind = 0; kind < 2; ++kind) {
            auto* page = new QWidget(tabs);
            auto* layout = new QVBoxLayout(page);
            for (int g = 0; g < 4; ++g) {
                grids[kind][g] = new QTableWidget(page);
                layout->addWidget(grids[kind][g]);
            }
            for (int p = 0; p < 5; ++p) {
                panels[kind][p] = new QLabel(page);
                layout->addWidget(panels[kind][p]);
            }
            tabs->addTab(page, QString());
        }
        dialog.show();
        QApplication::processEvents();
    }

    static void fill(QTableWidget* grid, const std::vector<QStringList>& rows, int columns) {
        grid->clear();
        grid->setRowCount(int(rows.size()));
        grid->setColumnCount(columns);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < columns && c < rows[size_t(r)].size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
        grid->resizeColumnsToContents();
    }

    void show(const BareCareer& career, int kind) {
        const auto date = [](double day) {
            return QDate(1899, 12, 30).addDays(qint64(day)).toString(QStringLiteral("dd.MM.yyyy"));
        };
        std::vector<QStringList> list, titles, slams, retired;
        for (size_t i = 0; i < career.Matches.size() && i < 50; ++i) {
            const BareMatch& m = career.Matches[i];
            list.push_back(
                {m.Winner, m.Loser,
                 date(m.MatchDate > 0 ? m.MatchDate : m.TourDate) + QString::number(m.Category),
                 m.RoundName, m.SurfaceName, m.Score, m.Score, QString::number(i),
                 QString::number(i), m.Tour});
        }
        for (const BareMatch* t : career.Titles)
            titles.push_back(
                {t->Tour + QString::number(t->Category), date(t->TourDate), t->SurfaceName});
        for (size_t y = 0; y < career.Slams.size(); ++y)
            slams.push_back({QString::number(1986 + int(y)), career.Slams[y][0], career.Slams[y][1],
                             career.Slams[y][2], career.Slams[y][3]});
        for (size_t i = 0; i < career.Retirements.size() && i < 4; ++i)
            retired.push_back({career.Retirements[i]->Winner, date(career.Retirements[i]->TourDate),
                               career.Retirements[i]->Score});
        fill(grids[kind][0], list, 10);
        fill(grids[kind][1], titles, 3);
        fill(grids[kind][2], slams, 5);
        fill(grids[kind][3], retired, 3);
        int tieWon = 0, tieLost = 0;
        pies[kind].clear();
        for (int s = 1; s <= 5; ++s) {
            tieWon += career.TieWon[size_t(s)];
            tieLost += career.TieLost[size_t(s)];
            if (career.Matches1[size_t(s)] != 0)
                pies[kind].emplace_back(career.Matches1[size_t(s)], QString::number(s),
                                        QColor::fromRgb(QRgb(0x204080 * s)));
        }
        const int figures[] = {career.LongestWin, career.LongestLose, career.Current, tieWon,
                               tieLost};
        for (int p = 0; p < 5; ++p)
            panels[kind][p]->setText(QString::number(figures[p]));
    }
};

// The details window's career against the plain window, in turn within every
// iteration.
void BM_CareerWindowInTurn(benchmark::State& state) {
    DetailWindow window;
    sqlite3* db = OpenBenchDatabaseDirect();
    PlainCareerWindow plain;
    TimeInTurn(
        state,
        [&] {
            window.form->LoadCareer();
            QApplication::processEvents();
        },
        [&] {
            const BareCareer singles = Summarize(BareMatches(db, {kBenchPlayer}), {kBenchPlayer});
            plain.show(singles, 0);
            const QList<int> pairs = BarePairs(db);
            const BareCareer doubles = Summarize(BareMatches(db, pairs), pairs);
            plain.show(doubles, 1);
            QApplication::processEvents();
        });
    sqlite3_close(db);
    state.counters["list_rows"] = window.form->StringGrid1->RowCount();
    state.counters["titles"] = window.form->Grid1->RowCount();
}

// What both sides made of a career, in one checksum: every match in order
// (both names and ids, tournament name and id, category, round and surface
// with their names, score) and whether the side won it, the titles'
// tournaments, the Grand Slam grid, the streaks, the matches, wins and
// tie-break points by surface and the retirements' winners and scores.
quint64 careerChecksum(const TCareer& c) {
    RowChecksum sum;
    for (size_t i = 0; i < c.Matches.size(); ++i) {
        const TCareerMatch& m = c.Matches[i];
        for (const QString* text :
             {&m.WinnerName, &m.LoserName, &m.TourName, &m.RoundName, &m.SurfaceName, &m.Score})
            sum.AddText(text->toUtf8());
        for (int number :
             {m.WinnerId, m.LoserId, m.TourId, m.Category, m.Surface, m.Round, int(c.Won[i])})
            sum.AddNumber(number);
        sum.EndRow();
    }
    for (const TCareerTitle& t : c.Titles)
        sum.AddText(t.TourName.toUtf8());
    sum.EndRow();
    for (const auto& year : c.GrandSlams.Years)
        for (const QString& cell : year)
            sum.AddText(cell.toUtf8());
    sum.EndRow();
    for (int number : {c.Streaks.LongestWin, c.Streaks.LongestLose, c.Streaks.Current})
        sum.AddNumber(number);
    for (const auto* list : {&c.MatchesBySurface, &c.WinsBySurface, &c.TieWon, &c.TieLost})
        for (int number : *list)
            sum.AddNumber(number);
    sum.EndRow();
    for (const TCareerRetirement& r : c.Retirements) {
        sum.AddText(r.WinnerName.toUtf8());
        sum.AddText(r.Score.toUtf8());
    }
    return sum.Value();
}

quint64 careerChecksum(const BareCareer& c) {
    RowChecksum sum;
    for (size_t i = 0; i < c.Matches.size(); ++i) {
        const BareMatch& m = c.Matches[i];
        for (const QString* text :
             {&m.Winner, &m.Loser, &m.Tour, &m.RoundName, &m.SurfaceName, &m.Score})
            sum.AddText(text->toUtf8());
        for (int number :
             {m.WinnerId, m.LoserId, m.TourId, m.Category, m.Surface, m.Round, int(c.Won[i])})
            sum.AddNumber(number);
        sum.EndRow();
    }
    for (const BareMatch* t : c.Titles)
        sum.AddText(t->Tour.toUtf8());
    sum.EndRow();
    for (const auto& year : c.Slams)
        for (const QString& cell : year)
            sum.AddText(cell.toUtf8());
    sum.EndRow();
    for (int number : {c.LongestWin, c.LongestLose, c.Current})
        sum.AddNumber(number);
    for (const auto* list : {&c.Matches1, &c.Wins, &c.TieWon, &c.TieLost})
        for (int number : *list)
            sum.AddNumber(number);
    sum.EndRow();
    for (const BareMatch* r : c.Retirements) {
        sum.AddText(r->Winner.toUtf8());
        sum.AddText(r->Score.toUtf8());
    }
    return sum.Value();
}

// The career's load and summaries alone against the plain reads and
// summaries, in turn within every iteration.
void BM_CareerLoadInTurn(benchmark::State& state) {
    TADOConnection program(QStringLiteral("Data Source=") + BenchDatabase());
    program.Open();
    sqlite3* db = OpenBenchDatabaseDirect();
    const QString atp = QStringLiteral("atp");
    size_t matches = 0, plainMatches = 0;
    // The last run's careers of both sides, compared after the runs.
    TCareer careers[2];
    BareCareer plainCareers[2];
    TimeInTurn(
        state,
        [&] {
            TCareer singles = LoadCareer(program, atp, {kBenchPlayer});
            const QList<int> pairs = DoublesPairIds(program, atp, g_name);
            TCareer doubles = LoadCareer(program, atp, pairs);
            matches = singles.Matches.size() + doubles.Matches.size();
            benchmark::DoNotOptimize(matches);
            careers[0] = std::move(singles);
            careers[1] = std::move(doubles);
        },
        [&] {
            BareCareer singles = Summarize(BareMatches(db, {kBenchPlayer}), {kBenchPlayer});
            const QList<int> pairs = BarePairs(db);
            BareCareer doubles = Summarize(BareMatches(db, pairs), pairs);
            plainMatches = singles.Matches.size() + doubles.Matches.size();
            benchmark::DoNotOptimize(plainMatches);
            plainCareers[0] = std::move(singles);
            plainCareers[1] = std::move(doubles);
        });
    sqlite3_close(db);
    for (int kind = 0; kind < 2; ++kind)
        if (careerChecksum(careers[kind]) != careerChecksum(plainCareers[kind]))
            state.SkipWithError("the program's careers differ from the plain summaries");
    state.counters["matches"] = double(matches);
    state.counters["plain_matches"] = double(plainMatches);
}

} // namespace

BENCHMARK(BM_CareerWindowInTurn)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CareerLoadInTurn)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        sqlite3* db = OpenBenchDatabaseDirect();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name_p FROM players_atp WHERE id_p = ?1", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kBenchPlayer);
        if (sqlite3_step(st) == SQLITE_ROW)
            g_name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
}
