#pragma once
// The exporter's workbook: the sheet "ATP" for the men's tournaments and "WTA"
// for the women's, each with the column numbers 1 to 9 in row 1, a header row
// per written tournament and two rows per written match (player 1 above player
// 2): match number, name, country, birth date, predicted chance, "N/A" for a
// player with an empty period in the records, rank, place in the surface's
// points list and stored odds. The first tournament of a sheet has its header
// in row 2, its first match two rows below; two empty rows separate one
// tournament's last match from the next header.

#include "export/exporter_data.h"
#include "prediction/predict_params.h"

#include <QDate>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ExcelApplication;
class ExcelWorksheet;
class TADOConnection;

inline constexpr const char* ExportAtpSheetName = "ATP";
inline constexpr const char* ExportWtaSheetName = "WTA";
inline constexpr int ExportColumnCount = 9;
// Percentages are numbers shown with two decimals.
inline constexpr const char* ExportChanceFormat = "0.00%";

// What a match's two rows show.
struct TExportMatchCells {
    int Number = 1; // within its tournament, from 1
    TExportMatch Match;
    // With the prediction: each player's place in the surface's points list
    // (nothing: not in it, shown "N/A"), player 1's chance and whether each
    // player's records have an empty period.
    bool Predicted = false;
    std::array<std::optional<int>, 2> Places;
    float Chance = 0.5f;
    std::array<bool, 2> EmptyRecord{};
    std::optional<std::pair<double, double>> Odds;
};

// Widths, formats, alignment and the numbered row 1 of a new sheet.
void SetUpExportSheet(ExcelWorksheet& sheet, bool womens);
// The tournament's header text in column 1 of the row, aligned left.
void WriteExportHeader(ExcelWorksheet& sheet, int row, const QString& text);
// The match's two rows from `row` on, framed by thin lines and divided by a
// dashed one; the first match of a tournament also gets a line above it.
void WriteExportMatch(ExcelWorksheet& sheet, int row, bool firstOfTournament,
                      const TExportMatchCells& cells);
// A chance (0 to 1) as the cell holds it: rounded to hundredths of a percent.
double ExportChanceValue(float chance);

struct TExportRunOptions {
    QDate Today = QDate::currentDate();
    int Bookie = 1;
    TPredictParams Params;
    // Read for each match: whether to predict it.
    std::function<bool()> WithPrediction;
    // Called when a tournament (index) and one of its matches are reached.
    std::function<void(size_t tournament, size_t match)> Reached;
    // Called after each written match with the number written so far; false stops the run.
    std::function<bool(int written)> Step;
    // Called between the reading steps of a prediction, so a window can repaint.
    std::function<void()> Yield;
};

// Writes the chosen matches of the chosen tournaments into a new workbook of
// the application. Marks are read as the run reaches them, so a change made
// while it runs counts for what is not written yet. Returns the matches written.
int WriteExportWorkbook(ExcelApplication& excel, TADOConnection& db,
                        const std::vector<TExportTournament>& tournaments,
                        const TExportRunOptions& options);
