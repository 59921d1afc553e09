// The exporter's workbook: sheets, rows of tournaments and matches, and each
// match's figures against the prediction module's own result.

#include "export/exporter_workbook.h"
#include "platform/excel/excel.h"
#include "prediction/predict_presets.h"
#include "prediction/prediction_data.h"
#include "tests/export/export_fixture.h"

#include <sqlite3.h>

namespace {

class ExporterWorkbook : public ExportDb {
protected:
    // Runs the export on the fixture's week and returns its workbook.
    const ExcelWorkbook& run(const TExportRunOptions& options) {
        ExcelApplication excel;
        written = WriteExportWorkbook(excel, db, tournaments, options);
        excel.Show();
        EXPECT_EQ(books.size(), 1u);
        return books.back();
    }

    TExportRunOptions options(bool predict) {
        TExportRunOptions o;
        o.Today = today;
        o.Bookie = 1;
        o.Params = LoadExportPreset(data, "Default");
        o.WithPrediction = [predict] { return predict; };
        return o;
    }

    static QVariant value(const ExcelWorksheet& sheet, int row, int col) {
        return sheet.Value(row, col);
    }

    // The rows below row 1 with a value in column 1 and nothing in column 2.
    static std::vector<int> headerRows(const ExcelWorksheet& sheet) {
        std::vector<int> rows;
        for (const auto& [key, cell] : sheet.CellMap())
            if (key.first > 1 && key.second == 1 && cell.Value.isValid() &&
                !sheet.FindCell(key.first, 2))
                rows.push_back(key.first);
        return rows;
    }

    std::vector<TExportTournament> tournaments = ReadExportTournaments(db);
    int written = 0;
};

TEST_F(ExporterWorkbook, MatchRowsHoldPlayersRanksPlacesOddsAndTheModulesPrediction) {
    const ExcelWorkbook& book = run(options(true));
    EXPECT_EQ(written, 6);
    const ExcelWorksheet& atp = book.Worksheets().Item(1);
    const ExcelWorksheet& wta = book.Worksheets().Item(2);
    EXPECT_EQ(atp.Name(), "ATP");
    EXPECT_EQ(wta.Name(), "WTA");

    // The same prediction through the module for Ana Alpha - Bea Beta at Event 2024.
    TPredictionRequest request;
    request.PlayerIds = {1, 2};
    request.CourtId = 1;
    request.EventTourId = 20;
    request.Today = today;
    const TPredictParams params = LoadExportPreset(data, "Default");
    const TPredictionResult r =
        ComputePrediction(ReadPredictionInputs(db, request, params), params);
    ASSERT_NE(r.Chance, 0.5f);

    // Rows 6 and 7: the tournament's second listed match.
    const struct {
        int row, col;
        QVariant value;
    } cells[] = {
        {6, 1, 2.0},
        {6, 2, "Ana Alpha"},
        {7, 2, "Bea Beta"},
        {6, 3, "ESP"},
        {7, 3, "FRA"},
        {6, 4, "10.01.1995"},
        {7, 4, "01.07.1997"},
        {6, 5, ExportChanceValue(r.Chance)},
        {7, 5, ExportChanceValue(1 - r.Chance)},
        {6, 6, r.EmptyRecord[0] ? QVariant("N/A") : QVariant()},
        {7, 6, r.EmptyRecord[1] ? QVariant("N/A") : QVariant()},
        {6, 7, 5.0},
        {7, 7, 12.0},
        {6, 8, 2.0}, // hard-court places: Bea Beta 1200 points, Ana Alpha 900
        {7, 8, 1.0},
        {6, 9, 1.5},
        {7, 9, 2.6},
        {7, 1, QVariant()},
    };
    for (const auto& c : cells)
        EXPECT_EQ(value(atp, c.row, c.col), c.value) << c.row << ',' << c.col;
    EXPECT_NEAR(value(atp, 6, 5).toDouble() + value(atp, 7, 5).toDouble(), 1.0, 1e-9);
    EXPECT_EQ(atp.EffectiveFormat(6, 5).NumberFormat, QString::fromLatin1(ExportChanceFormat));

    // Unranked and without hard-court points: text where a number cannot be.
    EXPECT_EQ(value(atp, 8, 7), ">900");
    EXPECT_EQ(value(atp, 8, 8), "N/A");
    EXPECT_EQ(value(atp, 9, 8), 4.0);
    EXPECT_EQ(value(atp, 8, 9), 4.1); // odds stored the other way round
    EXPECT_EQ(value(atp, 9, 9), 1.2);
    EXPECT_FALSE(value(atp, 8, 4).isValid()); // no birth date
    // Acrylic has no points list; odds with a price of 0 are left out.
    EXPECT_EQ(value(wta, 10, 8), "N/A");
    EXPECT_EQ(value(wta, 11, 8), "N/A");
    EXPECT_FALSE(value(wta, 4, 9).isValid());
}

TEST_F(ExporterWorkbook, SheetsNumberTheirColumnsAndPlaceHeadersAndMatchesByTheRowRule) {
    const ExcelWorkbook& book = run(options(true));
    const ExcelWorksheet& atp = book.Worksheets().Item(1);
    const ExcelWorksheet& wta = book.Worksheets().Item(2);
    for (const ExcelWorksheet* sheet : {&atp, &wta})
        for (int c = 1; c <= ExportColumnCount; ++c) {
            EXPECT_EQ(sheet->Value(1, c), double(c));
            for (const auto& border : sheet->EffectiveFormat(1, c).Borders)
                EXPECT_EQ(border, (ExcelBorder{xlContinuous, xlThin, {}}));
        }
    EXPECT_EQ(atp.ColumnWidth(2), 24);
    EXPECT_EQ(atp.EffectiveFormat(3, 6).NumberFormat, "@");
    EXPECT_NE(wta.EffectiveFormat(3, 6).NumberFormat, "@");
    EXPECT_EQ(wta.EffectiveFormat(3, 22).NumberFormat, "@");
    EXPECT_EQ(wta.ColumnWidth(23), 20);
    EXPECT_EQ(atp.EffectiveFormat(4, 2).HorizontalAlignment, xlCenter);

    // Three matches of Event 2024 take rows 4 to 9, so Clay Cup's header is row 12.
    EXPECT_EQ(headerRows(atp), (std::vector<int>{2, 12}));
    EXPECT_EQ(atp.Value(2, 1), "Event 2024, World Tour, ESP, Hard, 03.06.2024, $1 000 000");
    EXPECT_EQ(atp.EffectiveFormat(2, 1).HorizontalAlignment, xlLeft);
    EXPECT_EQ(atp.Value(14, 1), 1.0);
    EXPECT_EQ(atp.Value(14, 2), "Dan Delta");
    EXPECT_EQ(headerRows(wta), (std::vector<int>{2, 8}));
    EXPECT_EQ(wta.Value(8, 1), "Sun Cup, Non WTA Events + Juniors, AUS, Acrylic, 03.06.2024");

    // A match is framed, divided by a dashed line, and only a tournament's first
    // match has a line above it.
    const auto edge = [&atp](int row, int col, int index) {
        return atp.EffectiveFormat(row, col).Borders[size_t(index)];
    };
    const int top = 1, bottom = 2;
    for (int c = 1; c <= ExportColumnCount; ++c) {
        EXPECT_EQ(edge(4, c, top), (ExcelBorder{xlContinuous, xlThin, {}})) << c;
        EXPECT_EQ(edge(4, c, bottom), (ExcelBorder{xlDash, xlThin, {}})) << c;
        EXPECT_EQ(edge(5, c, bottom), (ExcelBorder{xlContinuous, xlThin, {}})) << c;
        EXPECT_FALSE(edge(6, c, top)) << c;
    }
}

TEST_F(ExporterWorkbook, WithoutPredictionAndWithMarksOnlyChosenMatchesAreNumberedAndWritten) {
    tournaments[0].Matches[1].Selected = false; // Ana Alpha - Bea Beta
    tournaments[3].Checked = false;             // Grass Open
    const ExcelWorkbook& book = run(options(false));
    EXPECT_EQ(written, 4);
    const ExcelWorksheet& atp = book.Worksheets().Item(1);
    EXPECT_EQ(headerRows(atp), (std::vector<int>{2, 10}));
    EXPECT_EQ(atp.Value(6, 1), 2.0);
    EXPECT_EQ(atp.Value(6, 2), "Cid Gamma");
    EXPECT_EQ(atp.Value(6, 9), 4.1); // odds are written without the prediction too
    for (int row : {4, 5, 6, 7})
        for (int col : {5, 6, 8})
            EXPECT_FALSE(atp.Value(row, col).isValid()) << row << ',' << col;
    EXPECT_EQ(book.Worksheets().Item(2).Value(2, 1),
              "Sun Cup, Non WTA Events + Juniors, AUS, Acrylic, 03.06.2024");
}

TEST_F(ExporterWorkbook, OnlyWomensMatchesLeaveTheMensSheetWithItsNumbers) {
    for (size_t t = 0; t < 3; ++t)
        tournaments[t].Checked = false;
    const ExcelWorkbook& book = run(options(false));
    EXPECT_EQ(book.Worksheets().Item(1).CellMap().size(), size_t(ExportColumnCount));
    EXPECT_EQ(headerRows(book.Worksheets().Item(2)), (std::vector<int>{2, 8}));
}

TEST_F(ExporterWorkbook, MarksChangedDuringTheRunCountAndAStopEndsIt) {
    TExportRunOptions o = options(false);
    std::vector<std::pair<size_t, size_t>> reached;
    o.Reached = [&reached](size_t t, size_t m) { reached.emplace_back(t, m); };
    o.Step = [this](int done) {
        if (done == 1) {
            tournaments[0].Matches[2].Selected = false; // not yet written: left out
            tournaments[0].Matches[0].Selected = false; // written already: stays
        }
        return done < 3;
    };
    const ExcelWorkbook& book = run(o);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(reached, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {0, 1}, {1, 0}}));
    const ExcelWorksheet& atp = book.Worksheets().Item(1);
    EXPECT_EQ(headerRows(atp), (std::vector<int>{2, 10}));
    EXPECT_EQ(book.Worksheets().Item(2).CellMap().size(), 0u); // never reached
}

} // namespace

// A tournament's country and editions are the same for each of its matches: the
// run reads them once a tournament, however many of its matches it predicts.
TEST_F(ExporterWorkbook, EachTournamentsEditionsAreReadOnce) {
    QStringList reads;
    const auto trace = [](unsigned, void* context, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        const QString text = QString::fromUtf8(sql).simplified().toLower();
        sqlite3_free(sql);
        if (text.contains(QLatin1String("from tours_")) && !text.contains(QLatin1String("courts")))
            static_cast<QStringList*>(context)->append(text);
        return 0;
    };
    sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_STMT, trace, &reads);
    run(options(true));
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);

    EXPECT_EQ(written, 6);
    ASSERT_FALSE(reads.isEmpty());
    QStringList once = reads;
    once.removeDuplicates();
    EXPECT_EQ(reads.size(), once.size());
}

// The predictions' inputs come from one reading of the players' matches a tour,
// however many matches the run predicts; a match chosen while the run goes on
// is read on its own when the run reaches it, with the module's own result.
TEST_F(ExporterWorkbook, MatchesAreReadTogetherAndOneChosenLateOnItsOwn) {
    QStringList reads;
    const auto trace = [](unsigned, void* context, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        const QString text = QString::fromUtf8(sql).simplified().toLower();
        sqlite3_free(sql);
        // The matches' readings, not the look-ups of the tables' columns.
        if (text.contains(QLatin1String("games_")) && !text.contains(QLatin1String("pragma")))
            static_cast<QStringList*>(context)->append(text);
        return 0;
    };
    tournaments[0].Matches[1].Selected = false; // Ana Alpha - Bea Beta, chosen later
    TExportRunOptions o = options(true);
    o.Step = [this](int done) {
        if (done == 1)
            tournaments[0].Matches[1].Selected = true;
        return true;
    };
    sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_STMT, trace, &reads);
    const ExcelWorkbook& book = run(o);
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(written, 6);

    TPredictionRequest request;
    request.PlayerIds = {1, 2};
    request.CourtId = 1;
    request.EventTourId = 20;
    request.Today = today;
    const TPredictParams params = LoadExportPreset(data, "Default");
    QStringList alone;
    sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_STMT, trace, &alone);
    const TPredictionResult r =
        ComputePrediction(ReadPredictionInputs(db, request, params), params);
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);
    const ExcelWorksheet& atp = book.Worksheets().Item(1);
    EXPECT_EQ(value(atp, 6, 2), "Ana Alpha");
    EXPECT_EQ(value(atp, 6, 5), ExportChanceValue(r.Chance));
    EXPECT_EQ(value(atp, 7, 5), ExportChanceValue(1 - r.Chance));

    // One reading for each tour's matches chosen at the start; the late match's
    // own reading is the only other one of the matches.
    const qsizetype together = std::count_if(reads.begin(), reads.end(), [](const QString& sql) {
        return sql.contains(QLatin1String("id1_g in ("));
    });
    EXPECT_EQ(together, 2);
    EXPECT_EQ(reads.size() - together, alone.size());
}
