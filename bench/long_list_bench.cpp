// The main window's longest lists on the full database, as a person meets them:
// the program started on the benchmark database (its splash, settings and
// start-up view), then the tournament button's list of the user's own dates,
// 16.11.2006 to 14.12.2010, singles and doubles (about 100,000 matches), and
// the list of the whole 2023 season, each shown through the real window and
// then left for the view before it (the Back button).
//
// For each list: when its first screen of rows is painted, when it is whole
// and painted, the longest stretch in which the window's event loop did not
// answer (a timer asks every 5 ms), and the process's private memory before,
// at its highest while the list loads, after it and after the next view. The
// yardstick reads the same rows through the SQLite C API with a hand-written
// statement, every column of every row, and notes when its first screen of
// rows and its last row were read; after the runs both sides' rows are
// compared, every column of every row. Times are the fastest of the loads,
// memory and the longest stretches their medians; the longest stretch of all
// loads is kept beside them for the target.

#include "app/main_form.h"
#include "app/startup.h"
#include "bench/bench_data.h"
#include "browser/tour_view.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/format/date_format.h"
#include "platform/settings/secret_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/string_grid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// ---- The process's memory ---------------------------------------------------------------

// The process's private memory (RssAnon of /proc/self/status) in MiB: the rows,
// texts and caches it holds, without the database file's pages the
// connections map in.
double privateMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// ---- The lists --------------------------------------------------------------------------

struct ListCase {
    int TourId = 0;
    int Year = 0;
    QDate From, To;
    // The yardstick's statement: the same rows, bound to ?1 and ?2.
    std::string DirectSql;
    int DirectFrom = 0, DirectTo = 0;
};

int dayOf(const QDate& date) {
    return int(DateToDayNumber(date));
}

const std::string kIntervalWhere =
    "WHERE ((game.date_g >= ?1 AND game.date_g <= ?2) OR (tour.date_t >= ?1 AND tour.date_t <= "
    "?2 AND game.date_g IS NULL)) AND game.id_r_g > 3 "
    "ORDER BY tour.date_t, tour.id_t, game.date_g DESC, rounds.id_r DESC";
const std::string kSeasonWhere = "WHERE tour.date_t >= ?1 AND tour.date_t < ?2 AND game.id_r_g > 3 "
                                 "ORDER BY tour.date_t, tour.id_t, rounds.id_r DESC";

ListCase intervalCase() {
    ListCase c;
    c.TourId = kIntervalList;
    c.From = QDate(2006, 11, 16);
    c.To = QDate(2010, 12, 14);
    c.DirectSql = std::string(kDirectMatchSelect) + kIntervalWhere;
    c.DirectFrom = dayOf(c.From);
    c.DirectTo = dayOf(c.To);
    return c;
}

ListCase seasonCase() {
    ListCase c;
    c.TourId = kSeasonList;
    c.Year = 2023;
    c.DirectSql = std::string(kDirectMatchSelect) + kSeasonWhere;
    c.DirectFrom = dayOf(QDate(2023, 1, 1));
    c.DirectTo = dayOf(QDate(2024, 1, 1));
    return c;
}

// ---- The program ------------------------------------------------------------------------

QStringList& shownMessages() {
    static QStringList messages;
    return messages;
}

QTemporaryDir& programFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The program started as a person starts it, on the benchmark database under
// the program's own file name, with settings of its own: its windows made, the
// splash gone, the start-up view on the main window.
void startProgram() {
    QDir root(programFolder().path());
    for (const char* folder : {"program", "config", "cache"})
        root.mkpath(QLatin1String(folder));
    QFile::link(BenchDatabase(), root.filePath(QStringLiteral("program/Vantero.mdb")));
    qputenv("VANTERO_HOME", root.filePath(QStringLiteral("program")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
    qputenv("VANTERO_NO_OPEN", "1");
    SetSecrets(nullptr);
    SetDesktopOpener([](const QUrl&) { return true; });
    SetMessageBoxHandler([](QWidget*, const QString& text, const QString&, QMessageBox::Icon,
                            QMessageBox::StandardButtons) {
        shownMessages() << text;
        return QMessageBox::Ok;
    });
    CreateLongLivedWindows({}, 10);
    if (!MainForm || MainForm->StartupFailed)
        return;
    // No update window while the lists are timed.
    if (MainForm->Timer10)
        MainForm->Timer10->stop();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The view a person goes back to from the lists: the busiest man's
    // matches, chosen as the player picker leaves him.
    sqlite3* db = OpenBenchDatabaseDirect();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select name_p from players_atp where id_p=?1", -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, kBenchPlayer);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        MainForm->PlayerName =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    MainForm->PlayerNameId = kBenchPlayer;
    MainForm->MatchFilter = MainForm->PlayerDialogFilter;
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->LoadPlayerView(false);
    QApplication::processEvents();
    // The messages of the first start (the file's check) are not the lists'.
    shownMessages().clear();
}

// What a person sees of one list.
struct ListFigures {
    double FirstRowsMs = 0;   // the first screen of rows painted
    double CompleteMs = 0;    // every row in the grid and painted
    double LongestGapMs = 0;  // the longest stretch without an answer
    int Rows = 0;
    double BeforeMiB = 0, PeakMiB = 0, AfterMiB = 0, SwitchedMiB = 0;
    double HeldBytes = 0; // what the data set says its rows hold
};

// Watches the main window while a list loads: a timer that asks every 5 ms
// (its answers' times), the grid's paints (the first one with a screen of
// rows) and the private memory at every answer.
class ListWatch : public QObject {
public:
    explicit ListWatch(TMainForm& form) : m_form(form) {
        m_clock.start();
        m_answers.push_back(0);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_answers.push_back(m_clock.nsecsElapsed() / 1e6);
            m_listBegun = m_listBegun || m_form.ADODataSet1.Opening();
            m_peak = std::max(m_peak, privateMiB());
        });
        m_timer.start();
        qApp->installEventFilter(this);
    }
    ~ListWatch() override { qApp->removeEventFilter(this); }

    void Stop() {
        m_timer.stop();
        m_answers.push_back(m_clock.nsecsElapsed() / 1e6);
    }
    double FirstRowsMs() const { return m_firstRows; }
    double NowMs() const { return m_clock.nsecsElapsed() / 1e6; }
    double PeakMiB() const { return m_peak; }
    double LongestGapMs() const {
        double longest = 0;
        for (size_t k = 1; k < m_answers.size(); ++k)
            longest = std::max(longest, m_answers[k] - m_answers[k - 1]);
        return longest;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        TStringGrid* grid = m_form.Grid;
        // Only the new list's rows count, not those of the view before it: the
        // grid takes the list's rows once its reading has begun.
        if (m_firstRows < 0 && event->type() == QEvent::Paint && grid &&
            watched == grid->viewport()) {
            m_listBegun = m_listBegun || m_form.ADODataSet1.Opening();
            const int shown = grid->RowCount() - grid->FixedRows();
            const int screen = std::max(1, grid->VisibleRowCount());
            const int read = m_form.ADODataSet1.RecordCount();
            if (m_listBegun && read > 0 && shown >= std::min(screen, read))
                m_firstRows = m_clock.nsecsElapsed() / 1e6;
        }
        return false;
    }

private:
    TMainForm& m_form;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::vector<double> m_answers;
    double m_firstRows = -1;
    bool m_listBegun = false; // the list's reading was seen under way
    double m_peak = 0;
};

// The Tournament button's list, as the button leaves it after its picker:
// singles and doubles, no qualifying, every court and category.
ListFigures showList(TMainForm& form, const ListCase& list) {
    ListFigures figures;
    figures.BeforeMiB = privateMiB();
    ListWatch watch(form);
    form.PickedTourId = list.TourId;
    form.PickedTourSingles = false;
    form.PickedTourDoubles = false;
    form.PickedTourQualifying = false;
    form.PickedTourCourt = 0;
    form.PickedTourCategory = 0;
    form.PickedTourYear = list.Year;
    if (list.From.isValid()) {
        form.IntervalFrom = DateToDayNumber(list.From);
        form.IntervalTo = DateToDayNumber(list.To);
    }
    form.ShowPickedTour();
    // The last rows painted.
    QApplication::processEvents();
    watch.Stop();
    figures.CompleteMs = watch.NowMs();
    figures.FirstRowsMs = watch.FirstRowsMs() >= 0 ? watch.FirstRowsMs() : figures.CompleteMs;
    figures.LongestGapMs = watch.LongestGapMs();
    figures.Rows = form.Grid ? form.Grid->RowCount() - 1 : 0;
    figures.AfterMiB = privateMiB();
    figures.HeldBytes = double(form.ADODataSet1.HeldBytes());
    figures.PeakMiB = std::max({watch.PeakMiB(), figures.AfterMiB, figures.BeforeMiB});
    return figures;
}

// The player's view before the list again, through the Back button.
double leaveList(TMainForm& form) {
    form.BackButtonClick();
    QApplication::processEvents();
    return privateMiB();
}

// ---- The yardstick -------------------------------------------------------------------------

struct PlainFigures {
    double FirstRowsMs = 0; // a screen of rows read
    double CompleteMs = 0;  // every row read
    int Rows = 0;
};

// Every column of one row into a checksum of its own.
quint64 statementRowSum(sqlite3_stmt* stmt) {
    RowChecksum sum;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        sum.AddColumn(stmt, c);
    sum.EndRow();
    return sum.Value();
}

PlainFigures readPlain(sqlite3* db, const ListCase& list, int screen,
                       std::vector<quint64>* rowSums = nullptr) {
    PlainFigures figures;
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, list.DirectSql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, list.DirectFrom);
    sqlite3_bind_int(stmt, 2, list.DirectTo);
    long long sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (rowSums)
            rowSums->push_back(statementRowSum(stmt));
        else
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sink += sqlite3_column_bytes(stmt, c) + sqlite3_column_int(stmt, c);
        if (++figures.Rows == screen)
            figures.FirstRowsMs = clock.nsecsElapsed() / 1e6;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    figures.CompleteMs = clock.nsecsElapsed() / 1e6;
    if (figures.Rows < screen)
        figures.FirstRowsMs = figures.CompleteMs;
    return figures;
}

// The program's rows, each row's columns into a checksum of its own.
std::vector<quint64> dataSetRowSums(const TCustomADODataSet& set) {
    std::vector<quint64> sums;
    for (int record = 0; record < set.RecordCount(); ++record) {
        RowChecksum sum;
        for (int c = 0; c < set.FieldCount(); ++c)
            sum.AddValue(set.ValueAt(record, c));
        sum.EndRow();
        sums.push_back(sum.Value());
    }
    return sums;
}

// Both sides' rows, every column of every row. Rows that the lists' order
// leaves equal (the same tournament, round and day) may come in either order,
// so the rows are compared as sorted lists of their checksums.
bool sameRows(std::vector<quint64> program, std::vector<quint64> plain) {
    std::sort(program.begin(), program.end());
    std::sort(plain.begin(), plain.end());
    return program == plain;
}

// ---- The benchmarks ------------------------------------------------------------------------

void runList(benchmark::State& state, const ListCase& list) {
    TMainForm* form = MainForm;
    if (!form || form->StartupFailed) {
        state.SkipWithError("the program did not start");
        return;
    }
    sqlite3* direct = OpenBenchDatabaseDirect();
    const int screen = form->Grid ? std::max(1, form->Grid->VisibleRowCount()) : 40;
    std::vector<double> first, complete, gap, plainFirst, plainComplete, perRow, before, peak,
        after, switched, heldPerRow;
    int rows = 0, plainRows = 0;
    bool programFirst = true;
    for (auto _ : state) {
        ListFigures shown;
        PlainFigures plain;
        // The first of the two takes turns, so neither always finds the other's
        // pages in the cache.
        for (const bool program : {programFirst, !programFirst}) {
            if (program) {
                shown = showList(*form, list);
                shown.SwitchedMiB = leaveList(*form);
            } else {
                plain = readPlain(direct, list, screen);
            }
        }
        programFirst = !programFirst;
        state.SetIterationTime(shown.CompleteMs / 1000);
        rows = shown.Rows;
        plainRows = plain.Rows;
        first.push_back(shown.FirstRowsMs);
        complete.push_back(shown.CompleteMs);
        gap.push_back(shown.LongestGapMs);
        plainFirst.push_back(plain.FirstRowsMs);
        plainComplete.push_back(plain.CompleteMs);
        before.push_back(shown.BeforeMiB);
        peak.push_back(shown.PeakMiB);
        after.push_back(shown.AfterMiB);
        switched.push_back(shown.SwitchedMiB);
        perRow.push_back(rows ? (shown.AfterMiB - shown.BeforeMiB) * 1048576.0 / rows : 0);
        heldPerRow.push_back(rows ? shown.HeldBytes / rows : 0);
    }
    // After the runs: the list once more, its rows against the yardstick's.
    showList(*form, list);
    std::vector<quint64> plainSums;
    readPlain(direct, list, screen, &plainSums);
    const bool same = sameRows(dataSetRowSums(form->ADODataSet1), plainSums);
    leaveList(*form);
    sqlite3_close(direct);
    if (!shownMessages().isEmpty()) {
        state.SkipWithError(("a message was shown: " + shownMessages().first()).toStdString().c_str());
        return;
    }
    if (rows != plainRows || !same) {
        state.SkipWithError("the window's rows differ from the plain statement's");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["screen_rows"] = screen;
    state.counters["first_rows_ms"] = FastestOf(first);
    state.counters["complete_ms"] = FastestOf(complete);
    state.counters["longest_gap_ms"] = MedianOf(gap);
    state.counters["longest_gap_max_ms"] = *std::max_element(gap.begin(), gap.end());
    state.counters["plain_first_rows_ms"] = FastestOf(plainFirst);
    state.counters["plain_complete_ms"] = FastestOf(plainComplete);
    state.counters["before_MiB"] = MedianOf(before);
    state.counters["peak_MiB"] = MedianOf(peak);
    state.counters["after_MiB"] = MedianOf(after);
    state.counters["switched_MiB"] = MedianOf(switched);
    state.counters["bytes_per_row"] = MedianOf(perRow);
    state.counters["held_bytes_per_row"] = MedianOf(heldPerRow);
}

void BM_IntervalList(benchmark::State& state) {
    runList(state, intervalCase());
}

void BM_SeasonList(benchmark::State& state) {
    runList(state, seasonCase());
}

} // namespace

BENCHMARK(BM_IntervalList)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonList)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, startProgram, DestroyLongLivedWindows);
}
