#pragma once
// What the odds window, the replay, the odds graph and the main grid's export
// decide from data: the file addresses of a match, the stored odds of both
// bookmakers turned to the shown pair, the odds-movement and point-by-point
// files read into grid rows and memo lines, the clipboard texts, one replay step
// and the graph's points. The windows only move these results onto controls.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// The match a window shows, as a match list's record gives it.
struct OddsMatch {
    int Id1 = 0; // player 1 (shown on the left)
    int Id2 = 0;
    QString Name1;
    QString Name2;
    int TourId = 0;
    int Round = 0;
    QString Country1;
    QString Country2;
    QString Tour; // "atp", "wta" or "mxt"
};

// The addresses of a match's three files, with the players in the match's order
// and exchanged.
struct OddsAddresses {
    QString PointByPoint, PointByPointSwapped;
    QString Pin, PinSwapped;
    QString MF, MFSwapped;
};
// "id1-id2-tournament-round-tour" under the two base addresses.
OddsAddresses OddsFileAddresses(const OddsMatch& match, const QString& oddsBase,
                                const QString& liveScoreBase);

// An odds value as the stored-odds grid writes it ("###.####"): at most four
// decimals, no trailing zeros, nothing for 0.
QString OddsValueText(double value, QChar decimalSeparator);

// One stored row of odds_: column name (lower case) to value, a null read as 0.
struct StoredOddsRecord {
    int Bookmaker = 0;       // 1 Marathonbet, 2 Pinnacle
    int Id1 = 0;             // id1_o
    bool BestOfFive = false; // its k30 is not empty
    std::map<QString, double> Values;
};
// Cells 1 to 15 of the record's row in the stored-odds grid (index 0 is column
// 1), turned round when the record names player 2 first; the set-score cells
// follow the record's own best-of-three or best-of-five form.
QStringList StoredOddsCells(const StoredOddsRecord& record, int matchId1, QChar decimalSeparator);

// The score line of a match from the main list: the result, five blanks, the
// sets, the games difference (second side minus first, with its sign), the
// total and the games of each side, after their labels; "-" for a set score or
// total of 0. A result the score readers cannot read shows alone.
QString OddsScoreLine(const QString& result, const QString& setsLabel, const QString& handicapLabel,
                      const QString& totalLabel);

// Converters the movement files need from the main window.
struct OddsTextServices {
    std::function<QString(const QString&)> ServerTimeToLocal; // "YYYY-MM-DD HH:MM:SS" to local
    std::function<QString(const QString&)> DotToDecimal;      // "1.85" as the user writes it
};

// A movement file read into grid rows (row 1 onwards of the grid).
struct MovementTable {
    QList<QStringList> Rows; // 11 cells (Pinnacle) or 17 (Marathonbet) a row
    int BestK1Row = -1;      // grid row of the highest K1, -1 for none
    int BestK2Row = -1;
    int Skipped = 0; // lines that could not be read
};
// The lines of a "-pin.txt" (pinnacle) or "-mf.txt" file; swapped when the file
// came under the exchanged name (its player 1 is the shown player 2); reverse
// lists the file bottom up. A line with too few fields, a time stamp that is no
// time or a value that is no number is skipped and counted; empty lines are
// passed over.
MovementTable ReadMovementFile(const QStringList& lines, bool pinnacle, bool swapped, bool reverse,
                               const OddsTextServices& services);

// A point-by-point file's lines for the window: a file found under the exchanged
// name is turned round line by line; a line that cannot be turned is skipped and
// counted.
struct PointLines {
    QStringList Lines;
    int Skipped = 0;
};
PointLines ReadPointFile(const QStringList& lines, bool swapped);
// The lines the memo shows: without point lines ("[") unless they are wanted,
// without empty lines and without a line equal to the one before it.
QStringList ShownPointLines(const QStringList& lines, bool showPointLines);

// A downloaded body as lines, split at CR, LF or CR LF; a last line break does
// not make an empty line.
QStringList BodyLines(const QByteArray& body);

// Clipboard text of grid rows: a movement grid's rows with a text in column 0,
// each cell followed by a TAB; the stored-odds grid's rows, each cell followed
// by a blank. Every line ends with CR LF.
QString MovementCopyText(const QList<QStringList>& rows);
QString StoredOddsCopyText(const QList<QStringList>& rows);

// One step of the replay: what a line of the point-by-point record shows.
struct ReplayStep {
    enum class Kind { None, Score, Point };
    Kind What = Kind::None;
    QString Upper; // the match board's six cells or the game board's two
    QString Lower;
    bool Serve1 = false; // point lines: who serves
    bool Serve2 = false;
    bool Sound = false; // a new score worth a sound
};
ReplayStep ReplayLine(const QString& line);

// The odds graph's points: (time, value) where K1 or K2 changed, from grid rows
// (row 1 onwards: column 1 time, 2 K1, 3 K2). A row without a time ends the
// list; a row whose K1 or K2 is empty or no number adds nothing.
struct GraphPoint {
    QString Label;
    double Value = 0;
    bool operator==(const GraphPoint&) const = default;
};
struct GraphSeries {
    QList<GraphPoint> K1;
    QList<GraphPoint> K2;
};
GraphSeries OddsGraphSeries(const QList<QStringList>& rows, bool showK1, bool showK2);

// A number as the grids show it, with a comma or a point.
bool ReadGridNumber(const QString& text, double& value);
