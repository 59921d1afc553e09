#pragma once
// The lists of the rankings window as texts: the weekly singles ranking with
// each player's movement and points change against the week before, the four
// lists of that week's changes (new, dropped, climbing and falling players),
// the doubles ranking, the titles list and the prize-money list; the week
// navigation over the stored ranking weeks; and the colour bands the window
// and its workbook share. The readers take the tennis database and the tour;
// the builders are plain functions of rows.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TADOConnection;

// One player of a weekly ranking, in the list's order (place = index + 1).
struct TRankingEntry {
    int Id = 0;
    QString Name;
    QString Country;
    double Points = 0; // as stored: hundredths of a point for the women's tour
};

// Points as the lists show them: whole points for "atp", stored hundredths
// divided by 100 for the other tours.
bool PointsInHundredths(const QString& tourSuffix);
QString RankingPointsText(double stored, bool hundredths, QChar decimal);

// The grids of one singles week: Ranking rows of 6 cells (place, name,
// country, points, movement, points change); New, Out, Up and Down rows of 4.
// Each list's Ids hold the id of each row's player, in step with its rows:
// two players can share a name, and a row stands for the one it shows.
struct TWeekLists {
    QList<QStringList> Ranking;
    QList<QStringList> New;
    QList<QStringList> Out;
    QList<QStringList> Up;
    QList<QStringList> Down;
    QList<int> RankingIds;
    QList<int> NewIds;
    QList<int> OutIds;
    QList<int> UpIds;
    QList<int> DownIds;
};

// Moves of more than this many places make a player a climber or a faller.
inline constexpr int MoverThreshold = 12;

// Builds the lists of a week. Players are matched with the previous week by
// id; places are list places. Without a previous week (the earliest stored
// one) the movement columns stay empty and the change lists hold nothing.
// Climbers and fallers come largest move first, equal moves in place order.
TWeekLists BuildWeekLists(const QList<TRankingEntry>& week,
                          const std::optional<QList<TRankingEntry>>& previous, bool hundredths,
                          QChar decimal);

// ---- Reading ----------------------------------------------------------------------------

// The week's ranking in the order of its positions.
QList<TRankingEntry> ReadRankingWeek(TADOConnection& db, const QString& tourSuffix, double week);
// The first and last stored weeks; empty when the tour has no ranking.
std::optional<double> EarliestRankingWeek(TADOConnection& db, const QString& tourSuffix);
std::optional<double> LatestRankingWeek(TADOConnection& db, const QString& tourSuffix);
// The stored week before (after) a date; empty at the earliest (latest) week.
std::optional<double> PreviousRankingWeek(TADOConnection& db, const QString& tourSuffix,
                                          double date);
std::optional<double> NextRankingWeek(TADOConnection& db, const QString& tourSuffix, double date);
// The week a picked date shows: the latest stored week on or before the
// date's Monday; the earliest week when the date lies before it.
std::optional<double> RankingWeekOfDate(TADOConnection& db, const QString& tourSuffix, double date);

// The lists below, when given ids, also fill it with the id of each row's
// player, in step with the rows.
//
// The doubles ranking: rows of 5 cells (place, name, country, points, move).
QList<QStringList> ReadDoublesRanking(TADOConnection& db, const QString& tourSuffix, QChar decimal,
                                      QList<int>* ids = nullptr);
// The titles list: rows of 4 cells; equal counts share the place of the first.
QList<QStringList> ReadTitlesList(TADOConnection& db, const QString& tourSuffix,
                                  QList<int>* ids = nullptr);
// The prize-money list: rows of 5 cells (place, name, birth date or "N/A",
// country, "$" and the amount).
QList<QStringList> ReadMoneyList(TADOConnection& db, const QString& tourSuffix,
                                 QList<int>* ids = nullptr);
inline constexpr int MoneyListAmountColumn = 4;

// ---- Colours ----------------------------------------------------------------------------

// The ranking workbook's palette, colour values 0x00BBGGRR for indexes 1 to 25;
// 21 to 25 are the five surface colours given (hard, clay, indoor hard,
// carpet, grass).
std::array<int, 25> RankingPalette(const std::array<int, 5>& surfaceColors);
inline constexpr int HeadFill = 12;

// The palette index of a movement text: "?" 10; 1-5 1, 6-10 2, 11-15 3, 16
// and more 4; -1..-5 5, -6..-10 6, -11..-15 7, -16..-499 8; 0 9; 0 (no fill)
// for a fall of 500 places or more and for a text that is no whole number.
int MovementFill(const QString& movement);
// The palette index of a surface list row's place against the official rank:
// better 3, worse 7, equal 9; 0 when the rank cell is empty.
int PlaceAgainstRankFill(const QString& place, const QString& rank);
// The colour value of a palette index (white for 0).
int RankingColor(int fill, const std::array<int, 5>& surfaceColors);
