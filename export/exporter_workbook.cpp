/*
 * Fills a new two-sheet workbook with the chosen matches. WriteExportWorkbook first has readChosen
 * fetch in bulk what is marked at the start, then walks the tournaments in order, writing a header
 * and a pair of rows per match. Whatever the bulk read lacks, because it was marked later, is read
 * singly at that point. The callbacks in the options may change the marks between steps, so marks
 * are tested again on arrival. The vector itself must keep its size and order during the run,
 * since the loops index into it.
 */
#include "export/exporter_workbook.h"

#include "platform/excel/excel.h"
#include "platform/format/number_format.h"
#include "prediction/prediction_data.h"

#include <map>

namespace {

// Entry c - 1 belongs to sheet column c, as Excel counts columns from 1.
constexpr double kColumnWidths[ExportColumnCount] = {4, 24, 5, 10, 10, 6, 6, 6, 6};

void thin(const ExcelRange& cell, int edge) {
    cell.Borders(edge).SetWeight(xlThin);
}

// The chance a row shows: player 1's on the first row, the rest on the second.
double rowChance(float chance, int player) {
    // The complement is taken before rounding, and each row is then rounded by itself: a chance of
    // 0.6234 gives 0.6234 and 0.3766.
    return ExportChanceValue(player == 0 ? chance : 1 - chance);
}

// What a run reads at its start for the tournaments and matches chosen then:
// each tournament's header row and reads, and the inputs of every prediction,
// each kind of them for all the matches of a tour in one statement. What is
// chosen later while the run goes on is read when the run reaches it.
struct TRunReads {
    // Keyed by tour and tournament id together, so equal ids in the two tours stay apart.
    std::map<std::pair<QString, int>, TExportTourRow> Tours;
    std::map<std::pair<QString, int>, TPredictionEvent> Events;
    std::map<QString, TPredictionBatch> Predictions; // by tour
};

// Used both for the bulk read and for the single match later, so that both describe a match by the
// same fields.
TPredictionRequest predictionRequest(const TExportTournament& tournament, const TExportMatch& match,
                                     const TExportTourRow& tourRow,
                                     const std::optional<TPredictionEvent>& event,
                                     const TExportRunOptions& options) {
    TPredictionRequest request;
    request.Tour = tournament.Tour();
    request.PlayerIds = {match.Id1, match.Id2};
    request.CourtId = tourRow.CourtId;
    request.EventTourId = tournament.TourId;
    request.Today = options.Today;
    request.Event = event;
    return request;
}

TRunReads readChosen(TADOConnection& db, const std::vector<TExportTournament>& tournaments,
                     const TExportRunOptions& options) {
    TRunReads reads;
    // Without a callback the run predicts. The call must also come before options.Params is used
    // below, because the callback may be what loads it. If the answer is no, Events and
    // Predictions stay empty and a prediction switched on later is read match by match.
    const bool predicting = !options.WithPrediction || options.WithPrediction();
    std::map<QString, std::vector<TPredictionRequest>> requests;
    for (const TExportTournament& t : tournaments) {
        if (!t.Checked || t.SelectedCount() == 0)
            continue;
        const std::pair key(t.Tour(), t.TourId);
        // The reference stays valid while more tournaments are added, since a std::map does not
        // move its entries. For a repeated key the first row is kept.
        const TExportTourRow& row =
            reads.Tours.emplace(key, ReadExportTourRow(db, key.first, t.TourId)).first->second;
        if (!predicting)
            continue;
        // A tournament with id 0 has no event to read; its requests carry an empty one.
        std::optional<TPredictionEvent> event;
        if (t.TourId != 0)
            event = reads.Events.emplace(key, ReadPredictionEvent(db, key.first, t.TourId))
                        .first->second;
        for (const TExportMatch& m : t.Matches)
            if (m.Selected)
                requests[key.first].push_back(predictionRequest(t, m, row, event, options));
    }
    // The requests were grouped by tour above, so one batch is built per tour, directly inside the
    // map.
    for (const auto& [tour, list] : requests)
        reads.Predictions.try_emplace(tour, db, tour, list, options.Params);
    return reads;
}

} // namespace

// Rounds by way of text: 0.123456 becomes 12.3456, then "12.35", then 0.1235. The cell thus holds
// the same figure that its two-decimal percent format shows.
double ExportChanceValue(float chance) {
    // The two decimals of the percentage, as "%2.2f" rounds them.
    return FormatC("%2.2f", double(chance) * 100).toDouble() / 100;
}

void SetUpExportSheet(ExcelWorksheet& sheet, bool womens) {
    // Centres the whole sheet; WriteExportHeader later sets its own cell back to the left.
    sheet.Cells().SetHorizontalAlignment(xlCenter);
    for (int c = 1; c <= ExportColumnCount; ++c)
        sheet.Columns(c).SetColumnWidth(kColumnWidths[c - 1]);
    // The text format keeps Excel from turning the birth dates, which are written as strings, into
    // date values.
    sheet.Columns(4).SetNumberFormat(QStringLiteral("@"));
    sheet.Columns(5).SetNumberFormat(QString::fromLatin1(ExportChanceFormat));
    if (!womens) {
        sheet.Columns(6).SetNumberFormat(QStringLiteral("@"));
    } else {
        // The women's sheet keeps room for columns that stay empty.
        sheet.Columns(10, 21).SetColumnWidth(6);
        sheet.Columns(49).SetColumnWidth(6);
        // Together with the ranges around it this covers columns 10 to 49 without a gap: 10 to 21,
        // these three, 23, 26 to 38, 39 to 48 and 49.
        for (int c : {22, 24, 25}) {
            sheet.Columns(c).SetColumnWidth(10);
            sheet.Columns(c).SetNumberFormat(QStringLiteral("@"));
        }
        sheet.Columns(23).SetColumnWidth(20);
        sheet.Columns(39, 48).SetColumnWidth(20);
        sheet.Columns(26, 38).SetColumnWidth(8);
    }
    for (int c = 1; c <= ExportColumnCount; ++c) {
        const ExcelRange cell = sheet.Cells(1, c);
        cell.SetValue(c);
        for (int edge : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight})
            thin(cell, edge);
    }
}

void WriteExportHeader(ExcelWorksheet& sheet, int row, const QString& text) {
    const ExcelRange cell = sheet.Cells(row, 1);
    cell.SetValue(text);
    // Column 1 is just 4 wide. Aligned left, the text runs on over the empty cells to its right.
    cell.SetHorizontalAlignment(xlLeft);
}

void WriteExportMatch(ExcelWorksheet& sheet, int row, bool firstOfTournament,
                      const TExportMatchCells& cells) {
    for (int c = 1; c <= ExportColumnCount; ++c) {
        const ExcelRange first = sheet.Cells(row, c);
        const ExcelRange second = sheet.Cells(row + 1, c);
        thin(first, xlEdgeLeft);
        thin(first, xlEdgeRight);
        first.Borders(xlEdgeBottom).SetLineStyle(xlDash);
        thin(first, xlEdgeBottom);
        thin(second, xlEdgeBottom);
        thin(second, xlEdgeLeft);
        thin(second, xlEdgeRight);
        // Later matches need no top line of their own, as they start directly below the lower line
        // of the match before.
        if (firstOfTournament)
            thin(first, xlEdgeTop);
    }
    const TExportMatch& m = cells.Match;
    sheet.Cells(row, 1).SetValue(cells.Number);
    // Index c picks the column and p the player: the second player's country is texts[1][1] and
    // goes to row + 1, column 3. An empty text leaves its cell untouched.
    const QString* texts[][2] = {
        {&m.Name1, &m.Name2}, {&m.Country1, &m.Country2}, {&m.BirthDate1, &m.BirthDate2}};
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 2; ++p)
            if (!texts[c][p]->isEmpty())
                sheet.Cells(row + p, 2 + c).SetValue(*texts[c][p]);
    // A rank that is a number is stored as one; an unranked player's ">900" is text.
    sheet.Cells(row, 7).SetValue(m.Rank1);
    sheet.Cells(row + 1, 7).SetValue(m.Rank2);
    // Without a prediction columns 5, 6 and 8 stay blank, which tells such a match apart from a
    // predicted one whose player has no place and shows "N/A".
    if (cells.Predicted) {
        for (int p = 0; p < 2; ++p) {
            const auto& place = cells.Places[size_t(p)];
            if (place)
                sheet.Cells(row + p, 8).SetValue(*place);
            else
                sheet.Cells(row + p, 8).SetValue("N/A");
            sheet.Cells(row + p, 5).SetValue(rowChance(cells.Chance, p));
            if (cells.EmptyRecord[size_t(p)])
                sheet.Cells(row + p, 6).SetValue("N/A");
        }
    }
    // No stored odds leave column 9 blank.
    if (cells.Odds) {
        sheet.Cells(row, 9).SetValue(cells.Odds->first);
        sheet.Cells(row + 1, 9).SetValue(cells.Odds->second);
    }
}

int WriteExportWorkbook(ExcelApplication& excel, TADOConnection& db,
                        const std::vector<TExportTournament>& tournaments,
                        const TExportRunOptions& options) {
    // Must be set before the workbook is added: the women's part takes its second sheet by index.
    excel.SheetsInNewWorkbook = 2;
    excel.Visible = true;
    excel.ScreenUpdating = true;
    ExcelWorkbook& book = excel.Workbooks().Add();
    ExcelWorksheet* sheet = &book.Worksheets().Item(1);
    sheet->SetName(QString::fromLatin1(ExportAtpSheetName));
    SetUpExportSheet(*sheet, false);
    // The switch to the second sheet goes one way, so the men's tournaments have to come before
    // the women's in the list.
    bool womensSheet = false;
    int header = 2;
    int written = 0;
    // Places by tour and court, read once a run.
    std::map<std::pair<QString, int>, std::map<int, int>> placeLists;
    const auto yield = [&options] {
        if (options.Yield)
            options.Yield();
    };
    // Done before the first header is written, with the marks as they stand now. The yield after
    // it lets the window answer once this longer read is over.
    const TRunReads reads = readChosen(db, tournaments, options);
    yield();

    for (size_t t = 0; t < tournaments.size(); ++t) {
        // Tested again because the marks may have changed since readChosen. Once a tournament has
        // begun, its matches' own marks decide.
        if (!tournaments[t].Checked || tournaments[t].SelectedCount() == 0)
            continue;
        const QString tour = tournaments[t].Tour();
        // The second sheet is named and formatted when the first women's tournament is reached,
        // and its rows start again at 2.
        if (!tournaments[t].IsAtp && !womensSheet) {
            sheet = &book.Worksheets().Item(2);
            sheet->SetName(QString::fromLatin1(ExportWtaSheetName));
            SetUpExportSheet(*sheet, true);
            book.Worksheets().Activate(*sheet);
            womensSheet = true;
            header = 2;
        }
        const std::pair key(tour, tournaments[t].TourId);
        // Missing here means the tournament was not chosen when the run began.
        const auto readRow = reads.Tours.find(key);
        const TExportTourRow tourRow = readRow != reads.Tours.end()
                                           ? readRow->second
                                           : ReadExportTourRow(db, tour, tournaments[t].TourId);
        // The tournament's country and editions, read at its first predicted match.
        std::optional<TPredictionEvent> event;
        WriteExportHeader(*sheet, header, TournamentHeaderText(tourRow, tour, tournaments[t].Name));
        int row = header + 2;
        int number = 1;
        for (size_t m = 0; m < tournaments[t].Matches.size(); ++m) {
            // The mark is read now: it may have changed since the run began.
            if (!tournaments[t].Matches[m].Selected)
                continue;
            if (options.Reached)
                options.Reached(t, m);
            TExportMatchCells cells;
            cells.Number = number;
            // A copy, so the row is written from one state of the match even if marks change
            // during the yields below.
            cells.Match = tournaments[t].Matches[m];
            if (!options.WithPrediction || options.WithPrediction()) {
                cells.Predicted = true;
                // Tournaments of one tour on the same court share a list. An empty list is kept as
                // well and not read again.
                auto list = placeLists.find({tour, tourRow.CourtId});
                if (list == placeLists.end())
                    list = placeLists
                               .emplace(std::pair(tour, tourRow.CourtId),
                                        ReadSurfacePlaces(db, tour, tourRow.CourtId))
                               .first;
                const int ids[2] = {cells.Match.Id1, cells.Match.Id2};
                for (size_t p = 0; p < 2; ++p) {
                    const auto place = list->second.find(ids[p]);
                    // A player not found keeps an empty place, which WriteExportMatch shows as
                    // "N/A".
                    if (place != list->second.end())
                        cells.Places[p] = place->second;
                }
                yield();
                // Reached for predicted matches, so a tournament without any costs no event read
                // here. After the first one the value is reused for the rest of the tournament.
                if (!event && tournaments[t].TourId != 0) {
                    const auto read = reads.Events.find(key);
                    event = read != reads.Events.end()
                                ? read->second
                                : ReadPredictionEvent(db, tour, tournaments[t].TourId);
                }
                TPredictionRequest request =
                    predictionRequest(tournaments[t], cells.Match, tourRow, event, options);
                request.Progress = [&yield](int) { yield(); };
                const auto batch = reads.Predictions.find(tour);
                std::optional<TPredictionInputs> inputs;
                // The batch may be absent, when predicting was off at the start, or may give no
                // inputs for this match; in both cases the inputs are read singly below.
                if (batch != reads.Predictions.end())
                    inputs = batch->second.Inputs(request);
                if (!inputs)
                    inputs = ReadPredictionInputs(db, request, options.Params);
                const TPredictionResult result = ComputePrediction(*inputs, options.Params);
                cells.Chance = result.Chance;
                cells.EmptyRecord = result.EmptyRecord;
            }
            // Read whether or not the match was predicted.
            cells.Odds = ReadStoredOdds(db, tour, cells.Match.Id1, cells.Match.Id2,
                                        tournaments[t].TourId, cells.Match.RoundId, options.Bookie);
            WriteExportMatch(*sheet, row, number == 1, cells);
            row += 2;
            ++number;
            ++written;
            // Asked after the rows are complete, so a stop leaves no half-written match and the
            // returned count includes this one. Without a callback the run goes on to the end.
            if (options.Step && !options.Step(written))
                return written;
        }
        // With the header in row 2 and three matches in rows 4 to 9, row is now 10 and the next
        // header goes to 12, leaving 10 and 11 empty.
        header = row + 2;
    }
    return written;
}
