/*
 * Checks how a player's matches are sorted by the state of three biorhythm curves on the day of
 * play. The band and day look-ups are tested on plain numbers, then the analysis runs on the
 * fixture's database and its rows go on to the workbook export. The expected curve values come
 * from the same value function that the analysis is compared with, so these tests check its use
 * and not its formula.
 */
#include "headtohead/h2h_biorhythm.h"

#include "platform/excel/excel.h"
#include "tests/headtohead/h2h_fixture.h"

namespace {

TEST(Biorhythm, BandsAndReadOut) {
    const int bands[][2] = {{100, 0}, {76, 0},  {75, 1},  {51, 1},  {50, 2},  {25, 3},  {0, 3},
                            {-1, 4},  {-25, 4}, {-26, 5}, {-50, 5}, {-75, 6}, {-76, 7}, {-100, 7}};
    // Limits fall to the band nearer zero: 75 is in band 1 and 76 in band 0, -25 in band 4 and -26
    // in band 5. Zero counts as positive.
    for (const auto& b : bands)
        EXPECT_EQ(BiorhythmBin(b[0]), b[1]) << b[0];
    // Day under the mouse: 22 pixels a day from 4, inside the table.
    const int days[][3] = {{3, 0, -1}, {4, 0, 0},    {14, 0, 0},    {15, 0, 1},
                           {37, 0, 2}, {320, 0, 14}, {2000, 0, 14}, {32, 1, 1}};
    // The day changes half-way between two positions: 14 is still day 0, while 15, 11 pixels past
    // 4, is day 1. Far to the right the result stays at 14.
    for (const auto& d : days)
        EXPECT_EQ(BiorhythmDayAt(d[0], d[1]), d[2]) << d[0];
}

class BiorhythmDb : public H2HDb {};

TEST_F(BiorhythmDb, AnalysisCountsEveryDatedMatchByBand) {
    const QDate birth(1995, 1, 10);
    const TBioAnalysis a = AnalyseBiorhythm(db, "atp", 1, birth, false);
    // Player 1 has seven matches, one without a date.
    ASSERT_EQ(a.Rows.size(), 6u);
    // Rows run from the newest match to the oldest; cells 4 to 6 hold the three curves.
    EXPECT_EQ(a.Rows[0].mid(0, 4), (QStringList{"win", "Bea Beta", "11.06.2024", "6-4 6-4"}));
    EXPECT_EQ(a.Rows[2].mid(0, 2), (QStringList{"loss", "Cid O'Gamma"}));
    EXPECT_EQ(a.Rows[4].mid(0, 2), (QStringList{"loss", "Dan Delta"})); // retired
    const QDate day(2024, 6, 11);
    EXPECT_EQ(a.Rows[0][4], QString::number(BiorhythmValue(0, birth, day, false)));
    EXPECT_EQ(a.Rows[0][6], QString::number(BiorhythmValue(2, birth, day, false)));
    int wins = 0, losses = 0;
    for (int c = 0; c < BioCurves; ++c)
        for (int b = 0; b < BioBands; ++b) {
            wins += a.Wins[size_t(c)][size_t(b)];
            losses += a.Losses[size_t(c)][size_t(b)];
        }
    // Three matches won and three lost, each counted once for every curve.
    EXPECT_EQ(wins, 3 * 3);
    EXPECT_EQ(losses, 3 * 3);
    const int band = BiorhythmBin(BiorhythmValue(1, birth, day, false));
    EXPECT_GE(a.Wins[1][size_t(band)], 1);
    const auto table = a.BandRows();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[3][0], "0...25");
    EXPECT_TRUE(table[0][1].contains(" - "));
    EXPECT_TRUE(AnalyseBiorhythm(db, "atp", 99, birth, false).Rows.empty());
}

TEST_F(BiorhythmDb, WorkbookRepeatsTheListColours) {
    const TBioAnalysis a = AnalyseBiorhythm(db, "atp", 1, QDate(1995, 1, 10), false);
    SetWorkbookFolder(folder.Path());
    SetSpreadsheetProgramCheck([] { return true; });
    ExcelApplication excel;
    ExcelWorksheet& sheet = WriteBiorhythmWorkbook(excel, a.Rows, 0x00FF00, 0x0000FF);
    SetWorkbookFolder(QString());
    SetSpreadsheetProgramCheck(nullptr);
    const ExcelWorkbook& book = excel.Workbooks().Item(1);
    EXPECT_EQ(sheet.Name(), "Vantero");
    EXPECT_EQ(book.Colors(4), 0x00FF00);
    EXPECT_EQ(book.Colors(1), 0x4763FF);
    EXPECT_EQ(sheet.Value(1, 1).toString(), "win");
    EXPECT_EQ(sheet.Value(1, 2).toString(), "Bea Beta");
    // Cells refer to palette entries, so the win colour is checked through entry 4, set above.
    EXPECT_EQ(sheet.Cells(1, 1).Interior().Color(), ExcelColor::FromIndex(4));
    EXPECT_EQ(sheet.Cells(3, 4).Interior().Color(), ExcelColor::FromIndex(5));
    EXPECT_EQ(sheet.Cells(3, 6).Interior().Color(), ExcelColor::FromIndex(2));
    // Row 6 is the last match and closes the list with a heavier line.
    EXPECT_EQ(sheet.Cells(6, 3).Borders(xlEdgeBottom).Weight(), xlMedium);
    EXPECT_EQ(sheet.Cells(3, 3).Borders(xlEdgeBottom).Weight(), xlThin);
    EXPECT_EQ(sheet.Value(7, 1), QVariant());
}

} // namespace
