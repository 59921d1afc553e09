#pragma once
// The rows of one tournament's draw as the draw window and its report read
// them: the current week's draw from today_ (every match with its round and
// its place in the round) or a past tournament from games_ (winner first, no
// places), main draw or qualifying, singles or doubles. The bracket of a past
// tournament is rebuilt backwards from its final; players are followed by
// their ids.

#include <QString>

#include <vector>

class TADOConnection;

struct TDrawRow {
    int Round = 0; // round code
    int Draw = 0;  // place within its round, from 1 (current draws only)
    int Id1 = 0, Id2 = 0;
    // Upper and lower side of a current draw's place, winner and loser of a
    // past match. An open place of a current draw has an empty name.
    QString Name1, Name2;
    QString Seed1, Seed2; // trailing blanks removed
    QString Result;
};

struct TDrawData {
    int TourId = 0;
    bool FromToday = false;
    bool Qualifying = false;
    bool Doubles = false;
    QString TourSuffix = QStringLiteral("atp");
    // The tournament, from the first row.
    QString Name, Country, Prize;
    double Date = 0;
    int Surface = 0;
    std::vector<TDrawRow> Rows; // in query order
};

// The draw query with the tournament id as its one parameter: current draws
// ordered by round and place, past ones by round code descending and match
// date descending.
QString DrawQueryText(const QString& tourSuffix, bool fromToday, bool qualifying, bool doubles);

// Reads the draw; a current draw without a row is read from the played
// matches instead (FromToday false then). Database errors reach the caller.
TDrawData LoadDraw(TADOConnection& db, const QString& tourSuffix, int tourId, bool fromToday,
                   bool qualifying, bool doubles);

// A draw needs at least this many rows to be shown.
inline constexpr int kMinDrawRows = 8;

// Rounds of a main draw's bracket (4 to 7 for 16 to 128 first-round places),
// 0 when the rows give no bracket.
int DrawRounds(const TDrawData& data);

// The window's caption: tournament, country, date, surface, prize and what
// the draw is ("Main Draw Singles." ...).
QString DrawCaption(const TDrawData& data);

// One match of a bracket as a box shows it.
struct TDrawMatch {
    int Id1 = 0, Id2 = 0;
    QString Name1, Name2, Seed1, Seed2, Result;
    bool Present = true; // false: no box (a past qualifying match not found)
};

TDrawMatch DrawMatchOf(const TDrawRow& row);

// A past main draw of R rounds rebuilt from its final: column c (0 the first
// round, R - 1 the final) holds 2^(R - 1 - c) matches, each with its winner
// in the upper row. A match that is not in the data leaves its box and the
// earlier boxes of its branch empty; a first-round player without a match has
// a bye.
std::vector<std::vector<TDrawMatch>> RebuildPastMainDraw(const TDrawData& data, int rounds);

// A past qualifying draw rebuilt from its last round: up to three columns
// (only the rounds the data holds), the last round in the last column. A
// player not found in the second round gets no box there; one not found in
// the first round gets a bye.
std::vector<std::vector<TDrawMatch>> RebuildPastQualifying(const TDrawData& data);

// A qualifying draw by column: the round codes 1, 2 and 3 that have rows, in
// that order, with their matches (a current draw's in query order, a past
// draw's rebuilt), without seeds. A past draw without a last round has no
// columns.
struct TQualifyingDraw {
    std::vector<int> Codes;
    std::vector<std::vector<TDrawMatch>> Columns;
};
TQualifyingDraw QualifyingDraw(const TDrawData& data);

// The column of a current main draw's round code in a bracket of R rounds; -1
// for a code that has no place in a knock-out draw (round robin, bronze match,
// rubbers).
int MainDrawColumn(int round, int rounds);

// A file name from the tournament's name: every character that a file name
// cannot hold becomes "-", dots and blanks at either end go, and a long name
// is cut between two characters so that it holds at most 250 bytes, leaving
// room for the extension within a file name's 255. Where nothing is left (a
// name of dots, a first character longer than the bound) the name is "Draw".
QString DrawFileName(const QString& tournamentName);
