#pragma once
// Biorhythms of the head-to-head window: the read-out of the curves (computed
// by details/biorhythm.h) under the mouse, and a player's record by biorhythm
// band over every dated match of his career, with its workbook.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class ExcelApplication;
class ExcelWorksheet;
class TADOConnection;

inline constexpr int BioCurves = 3; // physical, emotional, intellectual
inline constexpr int BioDays = 15;  // day 7 is the centre date
inline constexpr int BioCentreDay = 7;
inline constexpr int BioBands = 8;
// The curves' colours (0x00BBGGRR) in labels, grid columns and workbooks.
inline constexpr std::array<int, BioCurves> BioCurveColors = {0x4763FF, 0x7FFF00, 0xFFBF00};

// A curve's value in percent on a day (the curves of details/biorhythm.h).
int BiorhythmValue(int curve, const QDate& birth, const QDate& day, bool exactLengths);
// The day of the curves (0 to 14) under a mouse position x of a chart whose
// first day is at 4 pixels and whose days are 22 (28 with large fonts) pixels
// apart; -1 left of the first day, 14 right of the last.
int BiorhythmDayAt(int x, int largeFonts);

// ---- Record by band ----------------------------------------------------------------

// Band 0 "75...100" (above 75) to band 7 "-75...-100" (below -75); 0 is in band 3.
int BiorhythmBin(int value);
QStringList BiorhythmBandLabels();

inline constexpr int BioListColumns = 7;
struct TBioAnalysis {
    // One row a dated match, newest first: "win" or "loss", the opponent, the
    // date, the score and the three values of the match day.
    std::vector<QStringList> Rows;
    // [curve][band]
    std::array<std::array<int, BioBands>, BioCurves> Wins{};
    std::array<std::array<int, BioBands>, BioCurves> Losses{};
    // Row b of the band table: label, then "wins - losses" of each curve.
    std::vector<QStringList> BandRows() const;
};
// Every dated match of the player (players_.id_p without tour offset), the
// retired and walkover ones included, with the values of its day.
TBioAnalysis AnalyseBiorhythm(TADOConnection& db, const QString& tour, int playerId,
                              const QDate& birth, bool exactLengths);

// Column widths of the match list (column 3 is 16 wider below 16 rows) and of
// the band table.
int BioListColumnWidth(int col, int rowCount, int largeFonts);
int BioBandColumnWidth(int col, int largeFonts);

// Writes the match list into a new workbook on sheet "Vantero": no heading, thin
// borders with a medium frame, columns 1 to 4 in the win or loss colour and the
// three values in the curves' colours, through the workbook's palette.
ExcelWorksheet& WriteBiorhythmWorkbook(ExcelApplication& excel,
                                       const std::vector<QStringList>& rows, int winColor,
                                       int loseColor);
