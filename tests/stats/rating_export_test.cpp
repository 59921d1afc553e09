/*
 * Checks the workbooks that WriteRankingWorkbook makes from a TRankingExport: the ranking, the
 * change lists, a surface list and prize money. Each test fills the export with text rows, writes
 * them into a one-sheet workbook and reads back values, fills, borders or widths. Sheet rows and
 * columns count from 1 and the head takes the first row of a list, so Rows[1] lands in sheet row
 * 2. Fills are compared as palette indexes, and the colour behind an index is checked through
 * book.Colors.
 */
#include "platform/excel/excel.h"
#include "stats/rating_export.h"

#include <gtest/gtest.h>

namespace {

QList<QStringList> block(int rows, int cols, const QString& text = QStringLiteral("x")) {
    QList<QStringList> list;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row << text;
        list << row;
    }
    return list;
}

// Gives the weight of one edge of a cell, 0 when it has no border there. Borders holds left, top,
// bottom and right in that order, and any edge other than the first three is read as right.
int weight(const ExcelWorksheet& sheet, int row, int col, int edge) {
    // The format is a value: keep it while its border is read.
    const ExcelFormat format = sheet.EffectiveFormat(row, col);
    const auto& border = format.Borders[size_t(edge == xlEdgeLeft     ? 0
                                               : edge == xlEdgeTop    ? 1
                                               : edge == xlEdgeBottom ? 2
                                                                      : 3)];
    return border ? border->Weight : 0;
}

} // namespace

// The palette index a cell is filled with; 0 for none.
int FillIndex(const ExcelWorksheet& sheet, int row, int col) {
    const auto interior = sheet.EffectiveFormat(row, col).Interior;
    // A fill given in another way than by palette index also reads as 0, so 0 here means "no
    // indexed fill".
    if (!interior || interior->kind != ExcelColor::Kind::Index)
        return 0;
    return interior->value;
}

TEST(RatingExport, RankingRowsAreFilledByTheirMovementInsideAMediumOutline) {
    TRankingExport what;
    what.Columns = 6;
    what.Rows = {{"No.", "Player", "", "", "Move", ""}};
    // The moves stand in the fifth column, while the fills are read from the third: the colour has
    // to reach beyond the cell that decides it.
    for (const char* move : {"+3", "-12", "0", "?", "", "-600", "-499"})
        what.Rows.append({"1", "A", "ESP", "10", QLatin1String(move), "1"});
    ExcelWorkbook book(1);
    WriteRankingWorkbook(book, what);
    const ExcelWorksheet& sheet = book.Worksheets().Item(1);
    EXPECT_EQ(book.Colors(12), 0xD1CE00);
    // A fall of more than 499 places is left unfilled.
    const int fills[] = {12, 1, 7, 9, 10, 0, 0, 8};
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(FillIndex(sheet, r + 1, 3), fills[r]) << r;
    EXPECT_EQ(weight(sheet, 1, 1, xlEdgeTop), xlMedium);
    EXPECT_EQ(weight(sheet, 1, 1, xlEdgeLeft), xlMedium);
    // Row 3 lies inside the list, so its top edge is thin; only the outer edges are medium, such
    // as the right one of column 6 and the bottom one of row 8.
    EXPECT_EQ(weight(sheet, 3, 3, xlEdgeTop), xlThin);
    EXPECT_EQ(weight(sheet, 3, 6, xlEdgeRight), xlMedium);
    EXPECT_EQ(weight(sheet, 8, 2, xlEdgeBottom), xlMedium);
    EXPECT_FALSE(sheet.FindCell(9, 1)); // the list's own rows, no padding
    EXPECT_FALSE(sheet.FindCell(2, 7));
}

TEST(RatingExport, ChangeListsStandUnderTheirCaptions) {
    TRankingExport what;
    what.Page = TRankingExport::Changes;
    for (size_t i = 0; i < 4; ++i) {
        what.Captions[i] = QStringLiteral("List %1").arg(i);
        what.Lists[i] = block(8, 4);
    }
    ExcelWorkbook book(1);
    WriteRankingWorkbook(book, what);
    const ExcelWorksheet& sheet = book.Worksheets().Item(1);
    // A caption and its 8 rows take 9 sheet rows with no gap between lists, so captions stand at
    // 1, 10, 19 and 28 and the last list ends at row 36.
    const int captions[] = {1, 10, 19, 28};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.Value(captions[i], 1).toString(), QStringLiteral("List %1").arg(i));
        EXPECT_EQ(FillIndex(sheet, captions[i], 1), 0);
        EXPECT_EQ(FillIndex(sheet, captions[i] + 1, 1), 12);
        // Every cell holds "x", so the fill cannot come from a movement: it depends on which list
        // this is, 17 for the first up to 20 for the fourth.
        EXPECT_EQ(FillIndex(sheet, captions[i] + 2, 4), 17 + i);
        EXPECT_EQ(weight(sheet, captions[i] + 8, 4, xlEdgeBottom), xlMedium);
    }
    EXPECT_FALSE(sheet.FindCell(37, 1));
}

TEST(RatingExport, SurfaceListUsesTheSurfaceColourAndPlaceAgainstRank) {
    TRankingExport what;
    what.Page = TRankingExport::Surface;
    what.Columns = 7;
    // Codes count from 1 and the colours from 0, so code 2 picks 0x222222. That colour goes into
    // palette entry 22, which the cells then refer to.
    what.SurfaceCode = 2;
    what.SurfaceColors = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
    what.Rows = {{"h", "h", "h", "h", "h", "h", "h"},
                 {"1", "4", "A", "ESP", "90", "100", "3"},
                 {"2", "1", "B", "ESP", "80", "100", "3"},
                 {"3", "3", "C", "ESP", "70", "100", "3"},
                 {"4", "", "D", "ESP", "60", "100", "3"}};
    ExcelWorkbook book(1);
    WriteRankingWorkbook(book, what);
    const ExcelWorksheet& sheet = book.Worksheets().Item(1);
    EXPECT_EQ(book.Colors(22), 0x222222);
    EXPECT_EQ(FillIndex(sheet, 2, 5), 22);
    EXPECT_EQ(FillIndex(sheet, 2, 7), 22);
    EXPECT_EQ(FillIndex(sheet, 2, 6), 0);
    // The first column is the place and the second the rank: 1 against 4 is better (3), 2 against
    // 1 worse (7), 3 against 3 equal (9), and a blank rank leaves the name unfilled.
    const int places[] = {3, 7, 9, 0};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(FillIndex(sheet, r + 2, 3), places[r]);
    EXPECT_EQ(sheet.ColumnWidth(2), 5);
    EXPECT_EQ(sheet.ColumnWidth(3), 35);
}

// The prize money column holds numbers a spreadsheet sums, shown with the
// currency and thousands; the head and a text that is no amount stay text.
TEST(RatingExport, PrizeMoneyIsWrittenAsNumbersInACurrencyFormat) {
    TRankingExport what;
    what.Page = TRankingExport::Money;
    what.Columns = 5;
    what.Rows = {{"No.", "Player", "Born", "Country", "Prize money"}};
    // Blanks, commas and no-break spaces count as separators only before groups of three digits,
    // which is why "$12 34" stays text while "$1,500" becomes 1500.
    const struct {
        const char* Shown;
        QVariant Value;
    } cases[] = {
        {"$64 282 600", 64282600.0}, // thousands apart by blanks (decimal comma)
        {"$1,500", 1500.0},          // by commas (decimal point)
        {"$900", 900.0},
        {"-$5", -5.0},
        {"\u20ac12\u00a0000", 12000.0}, // another currency, a no-break space
        {"N/A", QStringLiteral("N/A")},
        {"$12 34", QStringLiteral("$12 34")}, // no amount: kept as written
    };
    for (const auto& c : cases)
        what.Rows.append({"1", "A", "01.01.1990", "ESP", QString::fromUtf8(c.Shown)});
    ExcelWorkbook book(1);
    WriteRankingWorkbook(book, what);
    const ExcelWorksheet& sheet = book.Worksheets().Item(1);
    EXPECT_EQ(sheet.Value(1, 5).toString(), QStringLiteral("Prize money"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].Shown);
        const QVariant value = sheet.Value(i + 2, 5);
        EXPECT_EQ(value, cases[i].Value);
        // Only amounts get the number format; for the two texts the value alone is compared.
        if (cases[i].Value.typeId() == QMetaType::Double) {
            const QString currency = QString::fromUtf8(cases[i].Shown).contains(u'$')
                                         ? QStringLiteral("$")
                                         : QStringLiteral("\u20ac");
            // The currency is quoted as literal text in front of the digits, so the cell itself
            // holds a plain number.
            EXPECT_EQ(sheet.EffectiveFormat(i + 2, 5).NumberFormat,
                      QStringLiteral("\"%1\"#,##0").arg(currency));
        }
        // Rows alternate between fills 15 and 16, starting with 15 below the head, whether the
        // cell holds a number or text.
        EXPECT_EQ(FillIndex(sheet, i + 2, 5), i % 2 ? 16 : 15) << "the row's fill stays";
    }
}
