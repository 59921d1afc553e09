/*
 * Reads biorhythm curves for single days, sorts their values into eight bands and turns a player's
 * career into a win-loss record by band. AnalyseBiorhythm runs the query, computes the curves at
 * the date of each match, counts the result through BiorhythmBin and keeps a text row for the
 * list. BandRows turns those counts into the band table, and WriteBiorhythmWorkbook takes rows of
 * the list's layout to Excel. The word "win" in a row's first cell decides its colour there.
 */
#include "headtohead/h2h_biorhythm.h"

#include "details/biorhythm.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/format/date_format.h"

int BiorhythmValue(int curve, const QDate& birth, const QDate& day, bool exactLengths) {
    return ComputeBiorhythm(birth, day, exactLengths).Values[size_t(curve)][BioCentreDay];
}

// Counting half days and subtracting the whole ones rounds to the nearest day. With normal fonts x
// = 14 gives offset 10 and day 0, x = 15 gives 1 - 0 = day 1, and x = 37 gives 3 - 1 = day 2.
int BiorhythmDayAt(int x, int largeFonts) {
    const int offset = x - 4;
    // Integer division truncates towards zero, so without this test positions just left of the
    // first day would read as day 0.
    if (offset < 0)
        return -1;
    const int day = offset / (11 + 3 * largeFonts) - offset / (22 + 6 * largeFonts);
    return std::min(day, BioDays - 1);
}

// A value on a limit goes to the band nearer zero: 75 is in band 1 and -75 in band 6. The order
// must stay that of BiorhythmBandLabels.
int BiorhythmBin(int value) {
    if (value > 75)
        return 0;
    if (value > 50)
        return 1;
    if (value > 25)
        return 2;
    if (value >= 0)
        return 3;
    if (value >= -25)
        return 4;
    if (value >= -50)
        return 5;
    if (value >= -75)
        return 6;
    return 7;
}

QStringList BiorhythmBandLabels() {
    return {"75...100", "50...75",   "25...50",   "0...25",
            "0...-25",  "-25...-50", "-50...-75", "-75...-100"};
}

// The counts are indexed by curve first but the table runs by band, hence the swapped loops.
std::vector<QStringList> TBioAnalysis::BandRows() const {
    const QStringList labels = BiorhythmBandLabels();
    std::vector<QStringList> rows;
    for (int b = 0; b < BioBands; ++b) {
        QStringList row{labels[b]};
        for (int c = 0; c < BioCurves; ++c)
            row << QString::number(Wins[size_t(c)][size_t(b)]) + QStringLiteral(" - ") +
                       QString::number(Losses[size_t(c)][size_t(b)]);
        rows.push_back(row);
    }
    return rows;
}

TBioAnalysis AnalyseBiorhythm(TADOConnection& db, const QString& tour, int playerId,
                              const QDate& birth, bool exactLengths) {
    TBioAnalysis analysis;
    TADODataSet set;
    set.Connection = &db;
    // The two id_p and two name_p columns are told apart by their table alias. Undated matches are
    // left out because the curves need a day.
    set.SetCommandText("select player1.id_p, player2.id_p, result_g, date_g, player1.name_p,"
                       " player2.name_p from players_" +
                       tour + " as player1, players_" + tour + " as player2, games_" + tour +
                       " where (id1_g=:1 or id2_g=:2) and player1.id_p=id1_g"
                       " and player2.id_p=id2_g and date_g is not null order by date_g desc");
    set.Parameters()[0].Value = playerId;
    set.Parameters()[1].Value = playerId;
    set.Open();
    analysis.Rows.reserve(size_t(set.RecordCount()));
    for (set.First(); !set.Eof(); set.Next()) {
        // id1_g holds the winner, so the player won when player1 is he.
        const bool won = set.FieldByName(QStringLiteral("player1.id_p"))->AsInteger() == playerId;
        const double day = set.FieldByName(QStringLiteral("date_g"))->AsDateTime();
        const QDate date = DayNumberToDate(day);
        const TBiorhythm bio = ComputeBiorhythm(birth, date, exactLengths);
        QStringList row{won ? QStringLiteral("win") : QStringLiteral("loss"),
                        set.FieldByName(won ? QStringLiteral("player2.name_p")
                                            : QStringLiteral("player1.name_p"))
                            ->AsString(),
                        DateText(day), set.FieldByName(QStringLiteral("result_g"))->AsString()};
        for (int c = 0; c < BioCurves; ++c) {
            const int value = bio.Values[size_t(c)][BioCentreDay];
            auto& counts = won ? analysis.Wins : analysis.Losses;
            // A match adds one count to each curve, so a curve's wins and losses over the eight
            // bands add up to the number of rows.
            ++counts[size_t(c)][size_t(BiorhythmBin(value))];
            row << QString::number(value);
        }
        analysis.Rows.push_back(row);
    }
    return analysis;
}

int BioListColumnWidth(int col, int rowCount, int largeFonts) {
    const int L = largeFonts;
    switch (col) {
    case 0:
        return 22 + 6 * L;
    case 1:
        return 98 + 25 * L;
    case 2:
        return 60 + 7 * L;
    case 3:
        return 86 + 29 * L + (rowCount < 16 ? 16 : 0);
    default:
        return 25 + 5 * L;
    }
}

int BioBandColumnWidth(int col, int largeFonts) {
    return col == 0 ? 60 + 18 * largeFonts : 50 + 12 * largeFonts;
}

ExcelWorksheet& WriteBiorhythmWorkbook(ExcelApplication& excel,
                                       const std::vector<QStringList>& rows, int winColor,
                                       int loseColor) {
    excel.Visible = true;
    excel.ScreenUpdating = true;
    excel.Workbooks().Add();
    ExcelWorkbook& book = excel.Workbooks().Item(1);
    // Cells name their colour by palette slot: 1 to 3 are the curves, 4 a win and 5 a loss.
    for (int c = 0; c < BioCurves; ++c)
        book.SetColors(c + 1, BioCurveColors[size_t(c)]);
    book.SetColors(4, winColor);
    book.SetColors(5, loseColor);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.SetName(QStringLiteral("Vantero"));
    static constexpr double widths[BioListColumns] = {4, 30, 10, 20, 4, 4, 4};
    for (int j = 0; j < BioListColumns; ++j)
        sheet.Columns(j + 1).SetColumnWidth(widths[j]);
    // With no rows this is -1 and the sheet keeps just its name and column widths.
    const int last = int(rows.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QStringList& row = rows[size_t(i)];
        const bool won = !row.isEmpty() && row[0] == u"win";
        for (int j = 0; j < BioListColumns; ++j) {
            const ExcelRange cell = sheet.Cells(i + 1, j + 1);
            cell.SetValue(j < row.size() ? row[j] : QString());
            for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlEdgeLeft})
                cell.Borders(edge).SetWeight(xlThin);
            // The medium frame must follow the thin edges, which would otherwise overwrite it.
            if (i == last)
                cell.Borders(xlEdgeBottom).SetWeight(xlMedium);
            if (i == 0)
                cell.Borders(xlEdgeTop).SetWeight(xlMedium);
            if (j == 0)
                cell.Borders(xlEdgeLeft).SetWeight(xlMedium);
            if (j == BioListColumns - 1)
                cell.Borders(xlEdgeRight).SetWeight(xlMedium);
            // Columns 4 to 6 map to slots 1 to 3.
            cell.Interior().SetColorIndex(j < 4 ? (won ? 4 : 5) : j - 3);
        }
    }
    return sheet;
}
