// The main grid's workbook: the columns of each optional group, the focus
// side's sets and games, the downloads of each row, and an export that works
// on its own copy of the list and can be cancelled.

#include "tests/today/odds_fixture.h"

#include "app/startup.h"
#include "browser/grid_export.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "tests/support/box_answer.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

class MainGridExport : public OddsWindowTest {
protected:
    void SetUp() override {
        OddsWindowTest::SetUp();
        SetWorkbookFolder(exportDir.path());
        SetSpreadsheetProgramCheck([] { return true; });
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { books.push_back(book); });
        SetDesktopOpener([](const QUrl&) { return true; });
        for (bool TSettingsValues::*group :
             {&TSettingsValues::ExpOdds, &TSettingsValues::ExpRating, &TSettingsValues::ExpSFT,
              &TSettingsValues::ExpOddsMove, &TSettingsValues::ExpScoring, &TSettingsValues::ExpMS,
              &TSettingsValues::ExpSeed})
            form.get()->*group = false;
        form->CreateCardControls();
        form->Label1->setText(QStringLiteral("Abel Corder"));
        for (int entry : {1162, 1163})
            form->LangTable[size_t(entry)] = QStringLiteral("E%1 %2 %3 %4 %5").arg(entry);
        form->LangTable[1164] = QStringLiteral("E1164 %1 %2 %3");
    }
    void TearDown() override {
        SetWorkbookShownHook(nullptr);
        SetDesktopOpener(nullptr);
        SetSpreadsheetProgramCheck(nullptr);
        SetWorkbookFolder(QString());
        OddsWindowTest::TearDown();
    }

    const ExcelWorksheet& Sheet() {
        EXPECT_EQ(books.size(), 1u);
        return books.back().Worksheets().Item(1);
    }
    // The sheet row of a tournament's match.
    int RowOf(const ExcelWorksheet& sheet, const QString& tournament) {
        for (int row = 2; row < 20; ++row)
            if (sheet.Value(row, 3).toString() == tournament)
                return row;
        return -1;
    }

    // The server path of the first row's odds-movement file, as the export asks it.
    std::string FirstMovementPath() {
        form->ADODataSet1.First();
        const GridExportMatch first = GridExportMatchOf(form->ADODataSet1);
        OddsMatch match;
        match.Id1 = first.Id1;
        match.Id2 = first.Id2;
        match.TourId = first.TourId;
        match.Round = first.Round;
        match.Tour = form->TourSuffix;
        const QString url = OddsFileAddresses(match, form->OddsBase, form->LiveScoreBase).MF;
        return QUrl(url).path().toStdString();
    }

    QTemporaryDir exportDir;
    std::vector<ExcelWorkbook> books;
};

// A local port that refuses connections: bound, never listening.
class RefusingPort {
public:
    RefusingPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

TEST_F(MainGridExport, OptionalGroupsTakeTheirColumns) {
    const struct {
        bool Odds, Rating, SFT;
        std::vector<const char*> Headers; // columns 8 onwards
        int TextColumn;                   // the set column formatted as text, 0 for none
        int LastBordered;
    } cases[] = {
        {false, false, false, {}, 0, 7},
        {true, false, false, {"K1", "K2"}, 0, 9},
        {false, true, true, {"R1", "R2", "E402", "E403", "E404"}, 10, 12},
        {true, true, true, {"K1", "K2", "R1", "R2", "E402", "E403", "E404"}, 12, 14},
        {false, false, true, {"E402", "E403", "E404"}, 8, 10},
    };
    for (const auto& c : cases) {
        books.clear();
        form->ExpOdds = c.Odds;
        form->ExpRating = c.Rating;
        form->ExpSFT = c.SFT;
        form->ExcelButtonClick();
        const ExcelWorksheet& sheet = Sheet();
        EXPECT_EQ(sheet.Name(), QStringLiteral("Vantero"));
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(sheet.Value(1, col).toString(), QStringLiteral("E%1").arg(39 + col));
        for (size_t i = 0; i < c.Headers.size(); ++i)
            EXPECT_EQ(sheet.Value(1, 8 + int(i)).toString(), QString::fromLatin1(c.Headers[i]))
                << c.LastBordered;
        EXPECT_FALSE(sheet.Value(1, 8 + int(c.Headers.size())).isValid());
        const ExcelFormat last = sheet.EffectiveFormat(1, c.LastBordered);
        ASSERT_TRUE(last.Borders[3].has_value());
        EXPECT_EQ(last.Borders[3]->Weight, xlMedium);
        if (c.TextColumn) {
            EXPECT_EQ(sheet.EffectiveFormat(2, c.TextColumn).NumberFormat.value_or(QString()),
                      QStringLiteral("@"));
        }
        EXPECT_EQ(sheet.ColumnWidth(3), 35);
        EXPECT_EQ(sheet.ColumnWidth(14), 5);
    }
    // Seven matches of the list, one per sheet row.
    EXPECT_EQ(RowOf(Sheet(), QStringLiteral("Santos")) > 0, true);
    EXPECT_FALSE(Sheet().Value(9, 1).isValid());
}

TEST_F(MainGridExport, RowsShowOddsSetsFromTheFocusSideAndSeeds) {
    form->ExpOdds = true;
    form->ExpSFT = true;
    form->ExpSeed = true;
    form->ExcelButtonClick();
    const ExcelWorksheet& sheet = Sheet();
    const int paris = RowOf(sheet, QStringLiteral("Paris"));
    const int tokyo = RowOf(sheet, QStringLiteral("Tokyo"));
    const int miami = RowOf(sheet, QStringLiteral("Miami"));
    ASSERT_GT(paris, 0);
    ASSERT_GT(tokyo, 0);
    ASSERT_GT(miami, 0);
    EXPECT_EQ(sheet.Value(paris, 1).toString(), QStringLiteral("(4) Abel Corder"));
    EXPECT_EQ(sheet.Value(paris, 2).toString(), QStringLiteral("(1) Bo Dane"));
    EXPECT_EQ(sheet.Value(paris, 8).toDouble(), 1.5);
    // Tokyo: the odds row names the loser first; the player lost, so the sets
    // and games are his.
    EXPECT_EQ(sheet.Value(tokyo, 8).toDouble(), 2);
    EXPECT_EQ(sheet.Value(tokyo, 9).toDouble(), 1.8);
    EXPECT_EQ(sheet.Value(tokyo, 1).toString(), QStringLiteral("Cy Evers")); // below round 4
    EXPECT_EQ(sheet.Value(tokyo, 10).toString(), QStringLiteral("0-2"));
    EXPECT_EQ(sheet.Value(tokyo, 11).toDouble(), 5);
    EXPECT_EQ(sheet.Value(tokyo, 12).toDouble(), 19);
    EXPECT_FALSE(sheet.Value(miami, 10).isValid()); // a retirement
    EXPECT_EQ(sheet.EffectiveFormat(paris, 1).Interior, ExcelColor::FromIndex(30));
    EXPECT_EQ(sheet.EffectiveFormat(tokyo, 2).Interior, ExcelColor::FromIndex(31));
}

TEST_F(MainGridExport, LateColumnsFetchEachMatchsFiles) {
    form->ExpOddsMove = true;
    form->ExpScoring = true;
    form->ExpMS = true;
    Put("/odds/2-1-1-12-atp-mf.txt",
        QStringLiteral("2024-03-05\t14:20:00\t1.5\t2.5\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t"
                       "NULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"));
    Put("/livescore/1-2-1-12-atp.txt", QStringLiteral("0-0\n[15*-0]\n1-0\n"));
    form->LangTable[779] = QStringLiteral("Odds movement");
    form->LangTable[777] = QStringLiteral("Point by point");
    form->LangTable[643] = QStringLiteral("Match statistics");
    form->ExcelButtonClick();
    const ExcelWorksheet& sheet = Sheet();
    // Each of the three columns has its heading, as the options name them.
    EXPECT_EQ(sheet.Value(1, 8).toString(), QStringLiteral("Odds movement"));
    EXPECT_EQ(sheet.Value(1, 9).toString(), QStringLiteral("Point by point"));
    EXPECT_EQ(sheet.Value(1, 10).toString(), QStringLiteral("Match statistics"));
    const int paris = RowOf(sheet, QStringLiteral("Paris"));
    // Found under the swapped name: the winner's price first.
    const QString local = form->ServerTimeToLocal(QStringLiteral("2024-03-05 14:20:00"));
    EXPECT_EQ(sheet.Value(paris, 8).toString(), local.mid(8, 2) + u'.' + local.mid(5, 2) + u' ' +
                                                    local.mid(11, 5) + QStringLiteral(" 2,5 1,5") +
                                                    QString(11, u' ') + u'|');
    EXPECT_EQ(sheet.Value(paris, 9).toString(), QStringLiteral("0-0 1-0"));
    EXPECT_EQ(sheet.EffectiveFormat(paris, 10).HorizontalAlignment.value_or(0), xlLeft);
    EXPECT_EQ(sheet.Value(paris, 10).toString(), QString());
    EXPECT_EQ(sheet.Value(RowOf(sheet, QStringLiteral("Tokyo")), 8).toString(), QString());
}

TEST_F(MainGridExport, WorksOnACopyAndCanBeCancelled) {
    form->ExpScoring = true;
    const int count = form->ADODataSet1.RecordCount();
    // The view closes its list while the export runs: every row still comes.
    QTimer::singleShot(0, form.get(), [this] { form->ADODataSet1.Close(); });
    form->ExcelButtonClick();
    int rows = 0;
    while (Sheet().Value(rows + 2, 1).isValid())
        ++rows;
    EXPECT_EQ(rows, count);

    // A cancel stops the export after the row in hand.
    form->ADODataSet1.Open();
    books.clear();
    QTimer::singleShot(0, form.get(), [this] {
        if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")))
            progress->cancel();
    });
    form->ExcelButtonClick();
    EXPECT_TRUE(Sheet().Value(2, 1).isValid());
    EXPECT_FALSE(Sheet().Value(1 + count, 1).isValid());
    EXPECT_TRUE(form->ExcelButton == nullptr || form->ExcelButton->isEnabled());
}

// The box that tells where the workbook went comes after the progress window
// has gone and takes Enter, with or without a program for workbooks; without
// one the workbook is written all the same and the box says that no program is
// set up.
TEST_F(MainGridExport, WorkbookIsWrittenAndToldAfterTheProgressWindowHasGone) {
    SetWorkbookWrittenReport(ShowWrittenWorkbooks);
    form->LangTable[442] = QStringLiteral("Written to %1.");
    form->LangTable[101] = QStringLiteral("No program is set up.");
    SetMessageBoxHandler(nullptr); // the real box, answered by a key
    for (bool program : {true, false}) {
        SetSpreadsheetProgramCheck([program] { return program; });
        books.clear();
        bool progressUnderBox = false;
        BoxAnswer enter(Qt::Key_Return);
        enter.OnShown = [&](QMessageBox*) {
            progressUnderBox =
                form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")) != nullptr;
        };
        form->ExcelButtonClick();
        ASSERT_EQ(books.size(), 1u) << program;
        EXPECT_TRUE(enter.Answered) << program;
        EXPECT_EQ(enter.Focused, QMessageBox::Ok);
        const QStringList lines = enter.Text.split(u'\n');
        EXPECT_EQ(
            lines.value(0),
            QStringLiteral("Written to %1.").arg(QDir::toNativeSeparators(books[0].FileName)));
        EXPECT_EQ(lines.mid(1), program ? QStringList() : QStringList{form->LangTable[101]});
        EXPECT_TRUE(QFile::exists(books[0].FileName));
        EXPECT_FALSE(progressUnderBox) << program;
        EXPECT_FALSE(form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")));
        EXPECT_TRUE(form->ExcelButton == nullptr || form->ExcelButton->isEnabled());
    }
    SetWorkbookWrittenReport(nullptr);
}

// A server that cannot be reached is asked once: the rows after it ask nothing,
// every row is still written, and one line of the box says why the downloads
// stopped.
TEST_F(MainGridExport, UnreachableServerIsAskedOnceAndTheBoxSaysWhy) {
    form->ExpOddsMove = true;
    form->ExpScoring = true;
    form->ExpOdds = true;
    form->LangTable[442] = QStringLiteral("Written to %1.");
    form->LangTable[1164] = QStringLiteral("Not downloaded from match %1 of %2 on: %3");
    SetWorkbookWrittenReport(ShowWrittenWorkbooks);
    SetOddsTimeouts(300, 300);
    RefusingPort refusing;
    ASSERT_GT(refusing.Port(), 0);
    const int count = form->ADODataSet1.RecordCount();
    const struct {
        const char* Name;
        bool Refused; // else the server holds the first file past the time-out
        HttpFailure Failure;
    } cases[] = {
        {"refused", true, HttpFailure::Refused},
        {"time-out", false, HttpFailure::TimeOut},
    };
    for (const auto& c : cases) {
        books.clear();
        messages.clear();
        const QString base = c.Refused ? QStringLiteral("http://127.0.0.1:%1/").arg(refusing.Port())
                                       : server.url(QStringLiteral("/"));
        form->OddsBase = base + QStringLiteral("odds/");
        form->LiveScoreBase = base + QStringLiteral("livescore/");
        if (!c.Refused)
            Put(FirstMovementPath(), QStringLiteral("hold"));
        const size_t before = RequestCount();
        form->ExcelButtonClick();
        ASSERT_EQ(books.size(), 1u) << c.Name;
        const ExcelWorksheet& sheet = books[0].Worksheets().Item(1);
        EXPECT_TRUE(sheet.Value(1 + count, 1).isValid()) << c.Name; // every row
        EXPECT_TRUE(sheet.Value(1 + count, 8).isValid()) << c.Name; // with its stored odds
        if (!c.Refused) {
            EXPECT_EQ(RequestCount() - before, 1u) << c.Name;
        }
        ASSERT_EQ(messages.size(), 1) << c.Name;
        EXPECT_EQ(messages[0].split(u'\n').value(1),
                  QStringLiteral("Not downloaded from match 1 of %1 on: %2")
                      .arg(count)
                      .arg(HttpFailureText(c.Failure)))
            << messages[0].toStdString();
    }
    SetWorkbookWrittenReport(nullptr);
}

// While a file downloads, the progress window names it and its match; a click
// on Cancel stops the download and the export, and the box adds no note.
TEST_F(MainGridExport, ProgressNamesTheDownloadAndCancelStopsIt) {
    form->ExpOddsMove = true;
    form->LangTable[1162] = QStringLiteral("Odds movement of %1 - %2, match %3 of %4");
    form->LangTable[442] = QStringLiteral("Written to %1.");
    SetWorkbookWrittenReport(ShowWrittenWorkbooks);
    form->ADODataSet1.First();
    const GridExportMatch first = GridExportMatchOf(form->ADODataSet1);
    Put(FirstMovementPath(), QStringLiteral("hold"));
    const int count = form->ADODataSet1.RecordCount();
    QString shown;
    bool cancelEnabled = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
        auto* label = progress ? progress->findChild<QLabel*>() : nullptr;
        auto* cancel = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (!label || !cancel || RequestCount() == 0 || !label->text().startsWith(u'O'))
            return;
        watch.stop();
        shown = label->text();
        cancelEnabled = cancel->isEnabled() && cancel->isVisible();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watch.start();
    form->ExcelButtonClick();
    EXPECT_EQ(shown, QStringLiteral("Odds movement of %1 - %2, match 1 of %3")
                         .arg(first.Name1, first.Name2)
                         .arg(count));
    EXPECT_TRUE(cancelEnabled);
    EXPECT_EQ(RequestCount(), 1u);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_FALSE(books[0].Worksheets().Item(1).Value(1 + count, 1).isValid());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].contains(u'\n')) << messages[0].toStdString();
    SetWorkbookWrittenReport(nullptr);
}
