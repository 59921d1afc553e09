// The main grid's workbook: the columns of each optional group, the focus
// side's sets and games, the downloads of each row, and an export that works
// on its own copy of the list and can be cancelled.

#include "tests/today/odds_fixture.h"

#include "platform/excel/excel.h"

#include <QLabel>
#include <QProgressDialog>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace {

class MainGridExport : public OddsWindowTest {
protected:
    void SetUp() override {
        OddsWindowTest::SetUp();
        SetWorkbookFolder(exportDir.path());
        SetSpreadsheetProgramCheck([] { return true; });
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { books.push_back(book); });
        for (bool TSettingsValues::*group :
             {&TSettingsValues::ExpOdds, &TSettingsValues::ExpRating, &TSettingsValues::ExpSFT,
              &TSettingsValues::ExpOddsMove, &TSettingsValues::ExpScoring, &TSettingsValues::ExpMS,
              &TSettingsValues::ExpSeed})
            form.get()->*group = false;
        form->CreateCardControls();
        form->Label1->setText(QStringLiteral("Abel Corder"));
    }
    void TearDown() override {
        SetWorkbookShownHook(nullptr);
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

    QTemporaryDir exportDir;
    std::vector<ExcelWorkbook> books;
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
    form->ExcelButtonClick();
    const ExcelWorksheet& sheet = Sheet();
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
