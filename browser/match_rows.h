#pragma once
// The rows of the main grid and the score boards' counts, as a plain function
// of the match list's data set, so tests read them without a window.
//
// Grid row r shows record r of the match list (row 0 is the header). Columns:
//   0 winner, 1 loser: seed prefix "(3) " (main-draw rounds only), then the
//     name, a doubles pair written with short names ("R. Nadal/M. Lopez")
//   2 tournament name followed by its category digit (a marker for the painter)
//   3 match date followed by "g", or the tournament's date followed by "t"
//   4 round name, 5 surface name, 6 score text as stored
//   7, 8 the winner's and the loser's price, whichever way the odds row is stored
//   9 tournament id, 10 and 11 the two names as stored (hidden columns)
//
// The counts are kept from the reference player's side (the shown player, or
// player 1 of a head-to-head view), told by id, for the eleven boards: all matches, the
// surfaces 1 to 5, tie-break sets, finals, semifinals, best of 3, best of 5;
// once over all rows and once over the rows of the current season.

#include "core/language_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TCustomADODataSet;
class TField;

inline constexpr int kMatchGridColumns = 12;

// Won and lost counts of one board.
struct TWinLoss {
    int Won = 0;
    int Lost = 0;
    bool operator==(const TWinLoss&) const = default;
};

// The boards in order: pair k belongs to board k.
enum TBoardPair {
    bpAll = 0,
    bpHard = 1, // pairs 1 to 5: surfaces 1 to 5
    bpClay = 2,
    bpIhard = 3,
    bpCarpet = 4,
    bpGrass = 5,
    bpTiebreaks = 6,
    bpFinals = 7,
    bpSemifinals = 8,
    bpBestOf3 = 9,
    bpBestOf5 = 10,
};
inline constexpr int kBoardPairCount = 11;
using TBoardRecord = std::array<TWinLoss, kBoardPairCount>;

// The view the rows are counted for.
struct TMatchRowContext {
    // The reference side (the shown player with the pairs his list shows, or
    // player 1 of a head-to-head view) as ids of the list's tour: a row is won
    // when its winner's id (id1_g) is one of them, lost otherwise.
    QList<int> ReferenceIds;
    QChar DecimalSeparator = u','; // of the prices
    QDate Today = QDate::currentDate();
};

struct TMatchRows {
    QList<QStringList> Rows; // kMatchGridColumns texts per record, in the data set's order
    // Records (0-based) whose cells or counts could not be completed; the cells
    // not written stay empty and the counts made before the failure stay.
    QList<int> FailedRows;
    TBoardRecord AllTime;
    TBoardRecord Season;
};

// The header texts of columns 0 to 8: entries 40 to 46 of the language table, "K1", "K2".
QStringList MatchGridHeader(const TLangTable& lang);

// "(" + seeding without trailing blanks + ") "; empty for an empty seeding and in
// the qualifying rounds (codes below 4).
QString SeedPrefix(const QString& seeding, int roundCode);
// The name cell: the seed prefix and the name, a pair as its partners' short names.
QString MatchGridName(const QString& seedPrefix, const QString& storedName);

// The current season as an open interval of dates: from 31 December of the year
// before to 31 December of this year, or, on 31 December, the year after.
struct TSeasonInterval {
    QDate After;
    QDate Before;
    bool Contains(const QDate& date) const {
        return date.isValid() && date > After && date < Before;
    }
};
TSeasonInterval CurrentSeason(const QDate& today);

// How often a text occurs in the score, each search resuming one character
// after the previous hit.
int CountOccurrences(const QString& score, const QString& text);

// Adds one row to the records: the pairs it counts in, won or lost from the
// reference side, to allTime and, when inSeason, to season. surface is the
// court id, round the round code. A score whose set tokens are not numbers
// raises EConvertError after the pairs counted before the set-count boards.
void CountMatchRow(bool won, int surface, int round, const QString& score, bool inSeason,
                   TBoardRecord& allTime, TBoardRecord& season);

// The fields of a match list, found once per list; a field the list lacks is
// null here and fails each record at the place it is read.
struct TMatchListFields {
    explicit TMatchListFields(TCustomADODataSet& data);
    TField* Seed1;
    TField* Seed2;
    TField* Round;
    TField* TourId;
    TField* Result;
    TField* Name1;
    TField* Name2;
    TField* TourName;
    TField* Category;
    TField* MatchDate;
    TField* TourDate;
    TField* Surface;
    TField* RoundName;
    TField* CourtId;
    TField* WinnerId;
    TField* LoserId;
    TField* Odds1K1;
    TField* Odds1K2;
    TField* Odds2K1;
    TField* Odds2K2;
};

// A price with at most three decimals; a missing price gives the empty text.
QString MatchPriceText(const TField& price, QChar decimalSeparator);
// The seed prefix of side 0 (the winner) or 1 of a record.
QString MatchSeedPrefix(const TMatchListFields& fields, int record, int side);
// The text of one grid cell (column 0 to 11, see above) of a record (0-based),
// made from the list's values when it is drawn or read. A field the list lacks
// or a value that cannot be read throws; MatchCellTextOrEmpty gives "" then.
QString MatchCellText(const TMatchListFields& fields, int record, int col,
                      QChar decimalSeparator);
QString MatchCellTextOrEmpty(const TMatchListFields& fields, int record, int col,
                             QChar decimalSeparator);
// Adds a record to the boards' counts (see CountMatchRow); throws for a record
// whose round, score, court or winner cannot be read.
void CountMatchRecord(const TMatchListFields& fields, int record, const TMatchRowContext& context,
                      const TSeasonInterval& season, TBoardRecord& allTime,
                      TBoardRecord& seasonRecord);

// Reads the data set from its first record to past its last. A failure in the
// seedings or the round code of a record reaches the caller; a failure later in
// a record marks it failed and the reading goes on. afterRow, when given, runs
// after each record with its index and whether it failed.
TMatchRows BuildMatchRows(TCustomADODataSet& data, const TMatchRowContext& context,
                          const std::function<void(int record, bool failed)>& afterRow = {});
