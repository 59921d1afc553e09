/*
 * Turns the records of a match data set into grid texts and win/loss counts. TMatchListFields
 * looks the columns up once, and the cell and count functions then read them by record index.
 * BuildMatchRows drives both for each record: first the twelve cells, then the counts, which
 * CountMatchRecord reads and CountMatchRow spreads over the boards. A column the list lacks shows
 * up only when it is read through need, as an exception that BuildMatchRows turns into a failed
 * row, except for the seedings and the round.
 */
#include "browser/match_rows.h"

#include "core/player_names.h"
#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <cmath>

namespace {

// A pair written with its partners' short names; false for a single name.
bool shortPairForm(const QString& name, QString& shortForm) {
    QString first, second;
    if (!SplitPair(name, first, second))
        return false;
    shortForm = ShortName(first) + u'/' + ShortName(second);
    return true;
}

// A field of the list in one record; a field the list lacks fails there.
TField need(const TField* field, const char* name, int record) {
    if (!field)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
    return field->At(record);
}

// The tournament's date when it can be read; an invalid date otherwise, so the
// row falls in no season.
QDate tourDateOf(const TField* field, int record) {
    // Unlike need, a missing column is no failure here: the match still counts in the all-time
    // record, just not in the season.
    if (!field || field->At(record).IsNull())
        return {};
    try {
        // The floor drops the time of day, so 45000.75 is read as day 45000.
        return DayNumberToDate(std::floor(field->At(record).AsDateTime()));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QString MatchPriceText(const TField& price, QChar separator) {
    return FormatFloat(QStringLiteral("###.###"), price.AsFloat(), separator);
}

QStringList MatchGridHeader(const TLangTable& lang) {
    QStringList header;
    // Both ends are included: seven entries, and with K1 and K2 nine texts. The hidden columns 9
    // to 11 get no header text.
    for (int entry = 40; entry <= 46; ++entry)
        header << lang[size_t(entry)];
    header << QStringLiteral("K1") << QStringLiteral("K2");
    return header;
}

QString SeedPrefix(const QString& seeding, int roundCode) {
    if (roundCode < 4)
        return {};
    // Trimming comes before the empty test, so a seeding of blanks alone gives no "() ". "3  " in
    // round 4 gives "(3) ".
    qsizetype end = seeding.size();
    while (end > 0 && seeding[end - 1] == u' ')
        --end;
    if (end == 0)
        return {};
    QString prefix;
    prefix.reserve(end + 3);
    prefix += u'(';
    prefix += QStringView(seeding).left(end);
    prefix += u") ";
    return prefix;
}

QString MatchGridName(const QString& seedPrefix, const QString& storedName) {
    QString pair;
    // The reference binds to one of two existing strings without a copy, so pair has to be
    // declared outside the condition to outlive it.
    const QString& shown = shortPairForm(storedName, pair) ? pair : storedName;
    return seedPrefix.isEmpty() ? shown : seedPrefix + shown;
}

TSeasonInterval CurrentSeason(const QDate& today) {
    const int year = today.year();
    const QDate lastDay(year, 12, 31);
    // Both ends are excluded. On 15 June 2024 the result is 31 December 2023 to 31 December 2024,
    // so 1 January to 30 December count. On 31 December 2024 the test fails and the interval
    // already covers 2025.
    if (lastDay > today)
        return {QDate(year - 1, 12, 31), lastDay};
    return {lastDay, QDate(year + 1, 12, 31)};
}

int CountOccurrences(const QString& score, const QString& text) {
    int count = 0;
    for (qsizetype at = score.indexOf(text); at >= 0; at = score.indexOf(text, at + 1))
        ++count;
    return count;
}

void CountMatchRow(bool won, int surface, int round, const QString& score, bool inSeason,
                   TBoardRecord& allTime, TBoardRecord& season) {
    // The pair is used as an array index without a range check, so callers must pass a value below
    // kBoardPairCount.
    const auto add = [&](int pair, int wins, int losses) {
        allTime[size_t(pair)].Won += wins;
        allTime[size_t(pair)].Lost += losses;
        if (inSeason) {
            season[size_t(pair)].Won += wins;
            season[size_t(pair)].Lost += losses;
        }
    };
    const auto addMatch = [&](int pair) { add(pair, won ? 1 : 0, won ? 0 : 1); };

    addMatch(bpAll);
    // The surface id serves directly as the board index. Without this range test an id of 6 would
    // be counted as tie-breaks and 0 a second time under all matches.
    if (surface >= 1 && surface <= 5)
        addMatch(surface);
    if (round == 12)
        addMatch(bpFinals);
    if (round == 10)
        addMatch(bpSemifinals);
    // Tie-break sets: the score is written from the winner's side.
    const int winnerSets = CountOccurrences(score, QStringLiteral("7-6"));
    // For "7-6 6-7 7-6" the winner has 2 tie-break sets and the loser 1. If the reference side
    // lost that match, its board gains 1 won and 2 lost.
    const int loserSets = CountOccurrences(score, QStringLiteral("6-7"));
    if (won)
        add(bpTiebreaks, winnerSets, loserSets);
    else
        add(bpTiebreaks, loserSets, winnerSets);
    // Best of 3 or 5 by the sets played; an unfinished match ("0") counts in neither.
    int first = 0, second = 0;
    if (!SetsWon(score, first, second))
        return;
    // The winner's sets come first, so 2-0 and 2-1 are best of 3, and 3-0 to 3-2 best of 5.
    // Another count, such as 1-0, goes to neither board.
    if (first == 2 && second <= 1)
        addMatch(bpBestOf3);
    else if (first == 3 && second <= 2)
        addMatch(bpBestOf5);
}

// The dotted names tell apart equal columns of a table joined twice, such as the two seedings.
// They have to match the column names the data set gives.
TMatchListFields::TMatchListFields(TCustomADODataSet& data)
    : Seed1(data.FindField(QStringLiteral("seed1.seeding"))),
      Seed2(data.FindField(QStringLiteral("seed2.seeding"))),
      Round(data.FindField(QStringLiteral("id_r_g"))), TourId(data.FindField(QStringLiteral("id_t"))),
      Result(data.FindField(QStringLiteral("result_g"))),
      Name1(data.FindField(QStringLiteral("player1.name_p"))),
      Name2(data.FindField(QStringLiteral("player2.name_p"))),
      TourName(data.FindField(QStringLiteral("name_t"))),
      Category(data.FindField(QStringLiteral("rank_t"))),
      MatchDate(data.FindField(QStringLiteral("date_g"))),
      TourDate(data.FindField(QStringLiteral("date_t"))),
      Surface(data.FindField(QStringLiteral("name_c"))),
      RoundName(data.FindField(QStringLiteral("name_r"))),
      CourtId(data.FindField(QStringLiteral("id_c"))),
      WinnerId(data.FindField(QStringLiteral("id1_g"))),
      LoserId(data.FindField(QStringLiteral("id2_g"))),
      Odds1K1(data.FindField(QStringLiteral("odds1.k1"))),
      Odds1K2(data.FindField(QStringLiteral("odds1.k2"))),
      Odds2K1(data.FindField(QStringLiteral("odds2.k1"))),
      Odds2K2(data.FindField(QStringLiteral("odds2.k2"))) {}

QString MatchSeedPrefix(const TMatchListFields& f, int record, int side) {
    // The round is read before the seeding, so an unreadable round fails the record even if it has
    // no seeding.
    const int round = need(f.Round, "id_r_g", record).AsInteger();
    return side == 0 ? SeedPrefix(need(f.Seed1, "seed1.seeding", record).AsString(), round)
                     : SeedPrefix(need(f.Seed2, "seed2.seeding", record).AsString(), round);
}

QString MatchCellText(const TMatchListFields& f, int record, int col, QChar decimalSeparator) {
    switch (col) {
    case 0:
        return MatchGridName(MatchSeedPrefix(f, record, 0),
                             need(f.Name1, "player1.name_p", record).AsString());
    case 1:
        return MatchGridName(MatchSeedPrefix(f, record, 1),
                             need(f.Name2, "player2.name_p", record).AsString());
    case 2:
        return need(f.TourName, "name_t", record).AsString() +
               need(f.Category, "rank_t", record).AsString();
    case 3: {
        const TField matchDate = need(f.MatchDate, "date_g", record);
        return matchDate.IsNull() ? need(f.TourDate, "date_t", record).AsString() + u't'
                                  : matchDate.AsString() + u'g';
    }
    case 4:
        return need(f.RoundName, "name_r", record).AsString();
    case 5:
        return need(f.Surface, "name_c", record).AsString();
    case 6:
        return need(f.Result, "result_g", record).AsString();
    case 7:
    case 8: {
        // The winner's price is k2 of a row stored loser first, else k1 of one
        // stored winner first.
        const bool loserFirst = !need(f.Odds2K1, "odds2.k1", record).IsNull();
        // With a loser-first row of k1 3.2 and k2 1.4, column 7 shows 1.4 and column 8 shows 3.2.
        // If both odds rows are present, the loser-first one is used; if neither is, the price
        // read is null.
        const TField price =
            col == 7 ? (loserFirst ? need(f.Odds2K2, "odds2.k2", record)
                                   : need(f.Odds1K1, "odds1.k1", record))
                     : (loserFirst ? need(f.Odds2K1, "odds2.k1", record)
                                   : need(f.Odds1K2, "odds1.k2", record));
        return MatchPriceText(price, decimalSeparator);
    }
    case 9:
        return need(f.TourId, "id_t", record).AsString();
    case 10:
        return need(f.Name1, "player1.name_p", record).AsString();
    case 11:
        return need(f.Name2, "player2.name_p", record).AsString();
    default:
        return {};
    }
}

QString MatchCellTextOrEmpty(const TMatchListFields& f, int record, int col,
                             QChar decimalSeparator) {
    try {
        return MatchCellText(f, record, col, decimalSeparator);
    } catch (const std::exception&) {
        return {};
    }
}

void CountMatchRecord(const TMatchListFields& f, int record, const TMatchRowContext& context,
                      const TSeasonInterval& season, TBoardRecord& allTime,
                      TBoardRecord& seasonRecord) {
    // Every value is read before CountMatchRow starts, the court included, so a missing one leaves
    // both records untouched. Only a score that fails inside CountMatchRow leaves part of its
    // counts behind.
    const int round = need(f.Round, "id_r_g", record).AsInteger();
    const QString score = need(f.Result, "result_g", record).AsString();
    const bool won = context.ReferenceIds.contains(need(f.WinnerId, "id1_g", record).AsInteger());
    // The tournament's date decides the season, not the match's own date.
    const bool inSeason = season.Contains(tourDateOf(f.TourDate, record));
    CountMatchRow(won, need(f.CourtId, "id_c", record).AsInteger(), round, score, inSeason,
                  allTime, seasonRecord);
}

TMatchRows BuildMatchRows(TCustomADODataSet& data, const TMatchRowContext& context,
                          const std::function<void(int, bool)>& afterRow) {
    TMatchRows result;
    const TMatchListFields f(data);
    // Taken once before the loop, so all rows are measured against the same season.
    const TSeasonInterval seasonDates = CurrentSeason(context.Today);
    const int count = data.RecordCount();
    result.Rows.reserve(count);
    for (int j = 0; j < count; ++j) {
        // Seedings and round are read before the guarded part: a data set
        // without them cannot be shown at all.
        MatchSeedPrefix(f, j, 0);
        MatchSeedPrefix(f, j, 1);
        // The row is added with twelve empty texts before anything can fail in the guarded part,
        // which keeps row j equal to record j even for failed records.
        QStringList& cells = result.Rows.emplace_back(kMatchGridColumns);
        bool failed = false;
        try {
            // The order decides what a failing record still shows. If the price in column 7 cannot
            // be read, all cells but 7 and 8 are already filled.
            for (int col : {9, 6, 0, 1, 2, 3, 5, 4, 10, 11, 7, 8})
                cells[col] = MatchCellText(f, j, col, context.DecimalSeparator);
            // Counting follows the last cell, so a record with an unreadable cell is in no board
            // at all.
            CountMatchRecord(f, j, context, seasonDates, result.AllTime, result.Season);
        } catch (const std::exception&) {
            failed = true;
            result.FailedRows << j;
        }
        // Called for failed records too. It stands outside the try block, so an exception thrown
        // by the callback ends the whole reading.
        if (afterRow)
            afterRow(j, failed);
    }
    // The cursor ends past the last record, as a reading to the end leaves it.
    data.Last();
    data.Next();
    return result;
}
