// Opening today's matches window on the generated full-size database and
// choosing its busiest tournament: the window's own connection, the tournament
// list, the first tournament's matches and card, then the busiest one's, all
// through the database layer and onto the controls. Against the same queries
// run directly through the SQLite C API on a connection of their own, their rows
// shown in a dialog of the same controls built by hand (labels, radio buttons,
// tool buttons with their pictures, the list, check boxes, the card, a combo
// box, a table for the matches, the search line with its keyboard), the same
// layouts holding them; and, for reading the figures, the queries alone. After
// the runs the texts the window shows (the tournament list, the busiest
// tournament's matches with their times, names, seeds, countries, rounds and
// prices, the card's country, date, prize money and site) are compared with
// the hand-built dialog's.

#include "bench/bench_data.h"
#include "core/code_tables.h"
#include "data/tennis_schema.h"
#include "pickers/onscreen_keyboard.h"
#include "platform/db/ado.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/string_grid.h"
#include "today/today_form.h"
#include "today/today_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

int busiestTour(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT tour FROM today_atp GROUP BY tour ORDER BY count(*) DESC LIMIT 1",
                       -1, &stmt, nullptr);
    const int tour = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return tour;
}

const char* const kDirectListSql =
    "SELECT DISTINCT name_t, id_t, rank_t FROM today_atp JOIN tours_atp ON tour = id_t "
    "WHERE rank_t <> 6 AND rank_t IN (2, 3, 4, 1, 5, 0) ORDER BY rank_t DESC, name_t, id_t";
const char* const kDirectOthersSql =
    "SELECT DISTINCT name_t, id_t, rank_t FROM today_atp JOIN tours_atp ON tour = id_t "
    "WHERE rank_t = 6 ORDER BY rank_t DESC, name_t, id_t";
const char* const kDirectMatchSql =
    "SELECT p1.id_p, p2.id_p, p1.name_p, p2.name_p, p1.country_p, p2.country_p, s1.seeding, "
    "s2.seeding, t.tour, t.round, t.draw, o1.k1, o1.k2, o2.k1, o2.k2, t.date_game "
    "FROM today_atp t JOIN players_atp p1 ON t.id1 = p1.id_p JOIN players_atp p2 ON t.id2 = "
    "p2.id_p LEFT JOIN seed_atp s1 ON t.id1 = s1.id_p_s AND t.tour = s1.id_t_s "
    "LEFT JOIN seed_atp s2 ON t.id2 = s2.id_p_s AND t.tour = s2.id_t_s "
    "LEFT JOIN odds_atp o1 ON t.tour = o1.id_t_o AND t.round = o1.id_r_o AND t.id2 = o1.id2_o "
    "AND t.id1 = o1.id1_o AND o1.id_b_o = ?1 "
    "LEFT JOIN odds_atp o2 ON t.id2 = o2.id1_o AND t.id1 = o2.id2_o AND t.round = o2.id_r_o "
    "AND t.tour = o2.id_t_o AND o2.id_b_o = ?2 "
    "WHERE t.tour = ?3 AND t.id1 <> 3700 AND t.id2 <> 3700 AND t.id1 <> 3699 AND t.id2 <> 3699 "
    "AND t.result = '' AND p1.name_p NOT LIKE '%/%' "
    "ORDER BY t.date_game IS NULL, t.date_game, t.round, t.draw";
const char* const kDirectCardSql = "SELECT * FROM tours_atp WHERE id_t = ?1";

void useTodayDatabase() {
    todayServices().ConnectionString = [] {
        return QStringLiteral("Data Source=") + BenchDatabase();
    };
}

// The rows the window shows, read bare: the list, and the chosen tournament's
// matches and card.
struct TourRows {
    std::vector<std::pair<QString, int>> List;
    std::vector<QStringList> Matches;
    QStringList Card;
};

QString columnText(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

void readList(sqlite3* db, const char* sql, TourRows& rows) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.List.emplace_back(columnText(stmt, 0), sqlite3_column_int(stmt, 1));
    sqlite3_finalize(stmt);
}

// The prices of columns `first` and `second`, player 1's first, with up to
// four decimals.
QString oddsText(sqlite3_stmt* stmt, int first, int second) {
    if (sqlite3_column_type(stmt, first) == SQLITE_NULL)
        return {};
    return PlainDecimalText(sqlite3_column_double(stmt, first), 4) + QStringLiteral(" - ") +
           PlainDecimalText(sqlite3_column_double(stmt, second), 4);
}

// A tournament's matches as the table's five texts a row, and its card.
void readTournament(sqlite3* db, int tour, TourRows& rows) {
    rows.Matches.clear();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kDirectMatchSql, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, 1);
    sqlite3_bind_int(stmt, 2, 1);
    sqlite3_bind_int(stmt, 3, tour);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // The start as the window shows it without the main window's time
        // zone: the day and the time.
        QString start;
        if (sqlite3_column_type(stmt, 15) != SQLITE_NULL)
            start = PlainDateText(sqlite3_column_double(stmt, 15), true);
        const QString seed1 = columnText(stmt, 6), seed2 = columnText(stmt, 7);
        const QString names =
            (seed1.isEmpty() ? QString() : QStringLiteral("(") + seed1 + QStringLiteral(") ")) +
            columnText(stmt, 2) + QStringLiteral(" (") + columnText(stmt, 4) +
            QStringLiteral(") - ") +
            (seed2.isEmpty() ? QString() : QStringLiteral("(") + seed2 + QStringLiteral(") ")) +
            columnText(stmt, 3) + QStringLiteral(" (") + columnText(stmt, 5) + u')';
        // The row stored the other way round names player 2 first.
        QString odds = oddsText(stmt, 11, 12);
        if (const QString reversed = oddsText(stmt, 14, 13); !reversed.isEmpty())
            odds = reversed;
        rows.Matches.push_back(
            {start, names, RoundName(sqlite3_column_int(stmt, 9)), odds, QString()});
    }
    sqlite3_finalize(stmt);
    rows.Card.clear();
    sqlite3_prepare_v2(db, kDirectCardSql, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, tour);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            rows.Card << columnText(stmt, c);
    sqlite3_finalize(stmt);
}

// The prize money as the window writes it: the stored amount with the
// program's separators after its currency (a dollar when it has none; a
// currency in letters stands apart), a text that is no amount as it is,
// "N/A" for none.
QString prizeText(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return QStringLiteral("N/A");
    qsizetype first = 0;
    while (first < text.size() && !text[first].isDigit())
        ++first;
    QString currency = text.left(first).trimmed();
    QString digits = text.mid(first);
    for (const char16_t separator : {u',', u'.', u' ', u'\'', u'\u00a0', u'\u202f'})
        digits.remove(QChar(separator));
    bool number = !digits.isEmpty();
    for (const QChar c : digits)
        number = number && c.isDigit();
    if (!number)
        return stored;
    if (currency.isEmpty())
        currency = QStringLiteral("$");
    else if (currency.back().isLetter())
        currency += u' ';
    return PlainMoneyText(digits.toDouble(), currency);
}

// The controls of the window by hand, every one of the window's kinds and
// counts, in the same layouts.
struct BareTodayWindow {
    QDialog Window;
    QLabel* Card[6]{};
    QLabel *Country = nullptr, *Court = nullptr;
    QListWidget* List = nullptr;
    QTableWidget* Table = nullptr;

    QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap picture) {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setIcon(StandardIcon(parent, picture));
        button->setIconSize(QSize(24, 24));
        return button;
    }

    BareTodayWindow() {
        auto* date = new QLabel(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QFont dateFont(QStringLiteral("Liberation Sans"));
        dateFont.setPixelSize(23);
        dateFont.setBold(true);
        date->setFont(dateFont);
        auto* top = new QHBoxLayout;
        top->addWidget(date);
        for (const char* week : {"ALL", "CW", "NW"})
            top->addWidget(new QRadioButton(QLatin1String(week)));
        auto* tools = new QFrame;
        auto* toolLayout = new QHBoxLayout(tools);
        for (QStyle::StandardPixmap picture :
             {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_FileDialogContentsView,
              QStyle::SP_DirHomeIcon, QStyle::SP_MessageBoxInformation,
              QStyle::SP_FileDialogListView, QStyle::SP_FileDialogNewFolder,
              QStyle::SP_DialogSaveButton, QStyle::SP_MessageBoxWarning})
            toolLayout->addWidget(toolButton(tools, picture));
        top->addStretch();
        top->addWidget(tools);

        List = new QListWidget;
        QFont listFont = List->font();
        listFont.setBold(true);
        listFont.setPointSize(11);
        List->setFont(listFont);
        auto* boxes = new QVBoxLayout;
        for (const char* kind :
             {"Main Tour", "Challengers", "Futures", "Davis Cup", "Non ATP + Juniors", "Columns"})
            boxes->addWidget(new QCheckBox(QLatin1String(kind)));
        auto* listRow = new QHBoxLayout;
        listRow->addWidget(List, 1);
        listRow->addLayout(boxes);

        auto* card = new QGridLayout;
        const char* captions[] = {"Category", "Country", "Court", "Date", "Prize money", "Site"};
        for (int c = 0; c < 6; ++c) {
            card->addWidget(new QLabel(QLatin1String(captions[c])), 0, c);
            if (c == 1 || c == 2) { // the country and the court, each with a picture
                auto* panel = new QFrame;
                panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                auto* inside = new QHBoxLayout(panel);
                inside->addWidget(new QLabel);
                QLabel*& text = c == 1 ? Country : Court;
                text = new QLabel;
                inside->addWidget(text, 1);
                card->addWidget(panel, 1, c);
            } else {
                Card[c] = new QLabel;
                Card[c]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                Card[c]->setAlignment(Qt::AlignCenter);
                card->addWidget(Card[c], 1, c);
            }
        }

        auto* gridHead = new QHBoxLayout;
        gridHead->addWidget(new QLabel(QStringLiteral("Matches:")));
        auto* categories = new QComboBox;
        categories->addItem(QStringLiteral("No player category"));
        gridHead->addWidget(categories);
        gridHead->addWidget(new QCheckBox(QStringLiteral("Doubles")));
        for (QStyle::StandardPixmap picture :
             {QStyle::SP_FileDialogInfoView, QStyle::SP_DialogApplyButton, QStyle::SP_MediaPlay})
            gridHead->addWidget(toolButton(&Window, picture));
        Table = new QTableWidget(10, 5);
        auto* menu = new QMenu(&Window);
        menu->addAction(QStringLiteral("Copy"));

        auto* search = new QFrame;
        auto* picture = new QLabel(search);
        picture->setPixmap(StandardIcon(&Window, QStyle::SP_FileDialogContentsView).pixmap(24, 24));
        auto* searchColumn = new QGridLayout;
        searchColumn->addWidget(new QLabel(QStringLiteral("Search:"), search), 0, 0, 1, 4);
        searchColumn->addWidget(new QLineEdit(search), 1, 0);
        int column = 1;
        for (QStyle::StandardPixmap button :
             {QStyle::SP_DialogResetButton, QStyle::SP_ArrowBack, QStyle::SP_FileDialogNewFolder})
            searchColumn->addWidget(toolButton(search, button), 1, column++);
        // The keys' pictures are drawn once for the run, as the window keeps them.
        static std::array<QIcon, KeyboardKeyCount> keyIcons;
        auto* keys = new QGridLayout;
        keys->setSpacing(0);
        for (int i = 0; i < KeyboardKeyCount; ++i) {
            if (keyIcons[size_t(i)].isNull())
                keyIcons[size_t(i)] = QIcon(KeyboardKeyPicture(i, 0));
            auto* key = new QToolButton(search);
            key->setAutoRaise(true);
            key->setFixedSize(KeyboardKeySize, KeyboardKeySize);
            key->setIcon(keyIcons[size_t(i)]);
            key->setIconSize(QSize(KeyboardKeySize - 2, KeyboardKeySize - 2));
            keys->addWidget(key, i / 14, i % 14);
        }
        auto* searchLayout = new QHBoxLayout(search);
        searchLayout->addWidget(picture);
        searchLayout->addLayout(searchColumn, 1);
        searchLayout->addLayout(keys);

        auto* layout = new QVBoxLayout(&Window);
        layout->addLayout(top);
        layout->addWidget(new QLabel(QStringLiteral("Tournaments:")));
        layout->addLayout(listRow, 1);
        layout->addLayout(card);
        layout->addLayout(gridHead);
        layout->addWidget(Table, 3);
        layout->addWidget(search);
    }

    void show(const TourRows& rows) {
        Table->setRowCount(std::max(int(rows.Matches.size()), 10));
        for (int r = 0; r < int(rows.Matches.size()); ++r)
            for (int c = 0; c < 5; ++c)
                Table->setItem(r, c, new QTableWidgetItem(rows.Matches[size_t(r)][c]));
        // The card as the window fills it without the main window: the country,
        // the date, the prize money and the tournament's site.
        if (rows.Card.size() < 17)
            return;
        Country->setText(rows.Card[5]);
        Card[3]->setText(
            QDate(1899, 12, 30).addDays(qint64(rows.Card[2].toDouble())).toString(u"dd.MM.yyyy"));
        Card[4]->setText(prizeText(rows.Card[6]));
        Card[5]->setToolTip(rows.Card[16]);
        Card[5]->setEnabled(!rows.Card[16].isEmpty());
    }
};

// The list and the first tournament, then the busiest one when it is another:
// choosing the entry already shown loads nothing again in the window either.
int bareOpening(sqlite3* db, int tour, BareTodayWindow* window) {
    TourRows rows;
    readList(db, kDirectListSql, rows);
    readList(db, kDirectOthersSql, rows);
    if (rows.List.empty())
        return 0;
    if (window)
        for (const auto& [name, id] : rows.List)
            window->List->addItem(name);
    for (int index = 0; index < int(rows.List.size()); ++index) {
        const int id = rows.List[size_t(index)].second;
        if (index > 0 && id != tour)
            continue;
        readTournament(db, id, rows);
        if (window) {
            window->List->setCurrentRow(index);
            window->show(rows);
        }
        if (id == tour)
            break;
    }
    return int(rows.Matches.size());
}

void BM_TodayWindowOpen(benchmark::State& state) {
    sqlite3* direct = OpenBenchDatabaseDirect();
    const int tour = busiestTour(direct);
    sqlite3_close(direct);
    useTodayDatabase();
    int matches = 0, widgets = 0;
    for (auto _ : state) {
        TTodayForm form(nullptr);
        for (int i = 0; i < form.Tours.size(); ++i)
            if (form.Tours[i].Id == tour)
                form.ListBox1->setCurrentRow(i);
        matches = int(form.Matches.size());
        widgets = int(form.findChildren<QWidget*>().size());
        benchmark::DoNotOptimize(matches);
    }
    state.counters["tour"] = tour;
    state.counters["matches"] = matches;
    state.counters["widgets"] = widgets;
    // What the window shows is what the hand-built dialog shows.
    TTodayForm form(nullptr);
    for (int i = 0; i < form.Tours.size(); ++i)
        if (form.Tours[i].Id == tour)
            form.ListBox1->setCurrentRow(i);
    BareTodayWindow plain;
    sqlite3* db = OpenBenchDatabaseDirect();
    bareOpening(db, tour, &plain);
    sqlite3_close(db);
    FirstDifference diff;
    diff.Same("tournaments listed", form.ListBox1->count(), plain.List->count());
    for (int i = 0; i < form.ListBox1->count() && i < plain.List->count(); ++i)
        diff.Same("tournament " + std::to_string(i + 1), form.ListBox1->item(i)->text(),
                  plain.List->item(i)->text());
    diff.Same("the chosen tournament", form.ListBox1->currentRow(), plain.List->currentRow());
    diff.Same("match rows", form.MainGrid->RowCount(), plain.Table->rowCount());
    for (int r = 0; r < form.MainGrid->RowCount() && r < plain.Table->rowCount(); ++r)
        for (int c = 0; c < 5; ++c) {
            const QTableWidgetItem* item = plain.Table->item(r, c);
            diff.Same("match row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1),
                      form.MainGrid->Cells(c, r), item ? item->text() : QString());
        }
    diff.Same("the card's country", form.Label11->text(), plain.Country->text());
    diff.Same("the card's date", form.DatePanel->text(), plain.Card[3]->text());
    diff.Same("the card's prize money", form.MoneyPanel->text(), plain.Card[4]->text());
    diff.Same("the card's site", form.Panel1->toolTip(), plain.Card[5]->toolTip());
    diff.Report(state);
}

// The same queries alone, for reading the figures.
void BM_TodayBareQueries(benchmark::State& state) {
    sqlite3* first = OpenBenchDatabaseDirect();
    const int tour = busiestTour(first);
    sqlite3_close(first);
    int matches = 0;
    for (auto _ : state) {
        sqlite3* db = OpenBenchDatabaseDirect();
        matches = bareOpening(db, tour, nullptr);
        sqlite3_close(db);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["tour"] = tour;
    state.counters["matches"] = matches;
}

void BM_TodayBareWindow(benchmark::State& state) {
    sqlite3* first = OpenBenchDatabaseDirect();
    const int tour = busiestTour(first);
    sqlite3_close(first);
    int matches = 0, widgets = 0;
    for (auto _ : state) {
        BareTodayWindow window;
        sqlite3* db = OpenBenchDatabaseDirect();
        matches = bareOpening(db, tour, &window);
        sqlite3_close(db);
        widgets = int(window.Window.findChildren<QWidget*>().size());
        benchmark::DoNotOptimize(matches);
    }
    state.counters["tour"] = tour;
    state.counters["matches"] = matches;
    state.counters["widgets"] = widgets;
}

// What opening a connection of the database layer costs on the full database
// (every window opens its own), for reading the figures above.
void BM_TodayConnectionOpen(benchmark::State& state) {
    for (auto _ : state) {
        TADOConnection db(QStringLiteral("Data Source=") + BenchDatabase());
        db.Open();
        benchmark::DoNotOptimize(TableRowCount(db, QStringLiteral("tours_atp"), "id_t=1"));
    }
}

} // namespace

BENCHMARK(BM_TodayConnectionOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayBareQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
