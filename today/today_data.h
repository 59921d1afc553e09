#pragma once
// What today's matches window shows, as functions of data: the tournaments of
// the current draws under the window's filters, the open matches of one
// tournament with seeds, round, start time and odds, the texts of the grid's
// cells, the colours that paint them, the search and the clipboard texts.

#include "core/color_settings.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TADOConnection;
class TCustomADODataSet;

// The tournament list's filters: the category boxes and the week.
struct TTodayFilter {
    bool MainTour = true;    // categories 2, 3 and 4
    bool Challengers = true; // category 1
    bool Cups = true;        // category 5
    bool Others = true;      // category 6, listed after all others
    bool Futures = true;     // category 0
    int Week = 0;            // 0 all of the draws, 1 this week, 2 next week
};

// The Monday of this week (weekOffset 0) or of the next (1) as the draws keep
// it: a Monday 29, 30 or 31 December stands for 1 January of the next year.
QDate TodayWeekMonday(const QDate& today, int weekOffset);

// The category condition of the first list query: empty when no box of
// categories 0 to 5 is checked, else " and (rank_t=2 or ... )".
QString TodayCategoryCondition(const TTodayFilter& filter);

struct TTodayTour {
    int Id = 0;
    QString Name;
};

// The tournaments of today_<tour> under the filter, in list order: categories 5
// down to 0 by name and id, then the category 6 ones. Every tournament is
// listed once, however many there are.
QList<TTodayTour> LoadTodayTournaments(TADOConnection& db, const QString& tour,
                                       const TTodayFilter& filter, const QDate& today);

// The players of a user category: their ids, which tell a singles player, and
// their names, which tell a half of a pair (a pair's stored name joins its
// members' names and knows no ids of theirs).
struct TCategoryPlayers {
    QList<int> Ids;
    QStringList Names;
    bool isEmpty() const { return Ids.isEmpty() && Names.isEmpty(); }
};
// The players of user category k (1 to 30); none for any other k.
TCategoryPlayers LoadCategoryPlayers(TADOConnection& db, const QString& tour, int k);

// The match query of a tournament: tournament id and bookmaker are its
// parameters (the bookmaker twice, then the tournament, when odds are read).
struct TTodayMatchQuery {
    QString Sql;
    bool ReadsOdds = false;
};
TTodayMatchQuery TodayMatchQuery(const QString& tour, bool showOdds, bool doubles);
// Opens the data set on the open matches of the tournament, timed ones first by
// time, then by round and draw position.
void OpenTodayMatches(TCustomADODataSet& data, const QString& tour, bool showOdds, bool doubles,
                      int tourId, int bookie);

// One open match as the window and the windows it opens read it.
struct TTodayMatch {
    int Id1 = 0, Id2 = 0;
    QString Name1, Name2;
    QString Country1, Country2; // empty for the tour "mxt"
    QString Seed1, Seed2;       // seeding texts, empty when unseeded
    int TourId = 0, Round = 0, Draw = 0;
    std::optional<double> Start; // day number at UTC+3
    // The chosen bookmaker's odds on the row's two players as stored, in the
    // match's order (odds1) and reversed (odds2); none when absent.
    std::optional<double> Odds1K1, Odds1K2, Odds2K1, Odds2K2;

    bool Doubles() const { return Name1.contains(u'/'); }
};
// The current record of a data set opened by OpenTodayMatches.
TTodayMatch ReadTodayMatch(TCustomADODataSet& data, bool withCountries, bool withOdds);

// The names cell: seeds in parentheses before the names, countries after the
// singles' names: "(2) Alpha A. (ESP) - Beta B. (FRA)".
QString TodayNamesText(const TTodayMatch& match);
// The odds cell: player 1's odds first, "k1 - k2", the reversed row winning
// when both are stored; each number with up to four decimals.
QString TodayOddsText(const TTodayMatch& match, QChar decimalSeparator);
// A player (or a half of a pair) of the match belongs to the category: a
// singles player by his id (another player can bear his name), a half of a
// pair by the name (case aside).
bool InPlayerCategory(const TTodayMatch& match, const TCategoryPlayers& categoryPlayers);

// The cells of a grid row: time, names, round, odds, category mark.
QStringList TodayRowCells(const TTodayMatch& match, bool showOdds, QChar decimalSeparator,
                          const TCategoryPlayers& categoryPlayers,
                          const std::function<QString(double)>& timeText);

// The brush of a cell before selection: round colours, the category highlight
// on the names cell, the start-time colours on the time cell of a match row.
// `todayDate` is today as "dd.mm".
QColor TodayCellColor(int col, const QString& text, const QStringList& rowCells,
                      const QString& todayDate, const TColorSettings& colors);

// The first row whose names cell holds the text (ignoring case); -1 for none or
// an empty text.
int TodaySearchRow(const QStringList& namesCells, const QString& text);

// Ctrl+C: the names cell, with odds shown also the round and the odds.
QString TodayRowClipboardText(const QStringList& rowCells, bool showOdds);
// Ctrl+A: every non-empty names cell, one a line.
QString TodayAllNamesText(const QStringList& namesCells);
