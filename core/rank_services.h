#pragma once
// A player's ranks: the places in the surface rating (the points per surface
// that the ranking window computes into players_) and the position in the
// official weekly ranking list of a date.

#include <QString>
#include <QStringList>

#include <functional>

class TADOConnection;
class QLabel;

// The texts for hard, clay, indoor hard, carpet and grass, in this order: the
// surface's label and the player's place among the players with points there
// (best first, ties by id), as
// "Clay: 17 (1234 pnt, 9 trn)", or the label and "NR" when the player has no
// points there. Before the rating was first computed for the tour (every
// player's columns empty) each text is the label and "not computed".
// Database errors reach the caller.
QStringList SurfaceRankTexts(TADOConnection& db, const QString& tourSuffix, int playerId);
// The statements that place a player on a surface (1 to 5), each reaching its
// rows through the surface column's index: whether any player has a figure
// there (a row or none), how many have more points than :1, how many have as
// many as :1 and an id below :2.
QStringList SurfacePlaceStatements(const QString& tourSuffix, int surface);
// Where the surface ranks come from and how to get them anew: the hint of
// every label that shows one.
QString SurfaceRankHint();
// Writes SurfaceRankTexts into the five labels (a null label is skipped), each
// with SurfaceRankHint as its hint.
void ShowSurfaceRanks(TADOConnection& db, const QString& tourSuffix, int playerId, QLabel* hard,
                      QLabel* clay, QLabel* indoorHard, QLabel* carpet, QLabel* grass);

// The player's position in the weekly ranking list at a date. The week is the
// Monday on or before the date text ("dd.MM.yyyy"), or, with an empty date, on
// or before the start of the tournament tourId. A week counts when its list
// holds 500 players or more; otherwise the week before is tried, at most 25
// weeks in all and never back to 1 January 2003. The answer is the position
// (1 for the top) or "Not" when the player is missing from that list; verbose
// puts the player's country, ", ", weekLabel, " ", the week's date and ": "
// before it. Empty when the name is empty, not exactly one player has the name,
// the tournament is not found once, or no full week was found. A date text that
// is no date or a tourId that is no integer raises EConvertError; database
// errors reach the caller. pumpMessages, when given, runs before each week's
// query and after each step back, so windows keep painting.
QString RankAtDate(TADOConnection& db, const QString& tourSuffix, const QString& name,
                   const QString& tourId, const QString& date, bool verbose,
                   const QString& weekLabel, const std::function<void()>& pumpMessages = {});
// The same for the player of an id, where two players can share a name:
// empty when no player has the id.
QString RankAtDateOfId(TADOConnection& db, const QString& tourSuffix, int playerId,
                       const QString& tourId, const QString& date, bool verbose,
                       const QString& weekLabel, const std::function<void()>& pumpMessages = {});
// The rank at a date of the player a list row shows: by the row's id where the
// list keeps it, else by the grid cell's name (FullName) when it is shared by
// no other player.
QString RankAtDateOfRow(TADOConnection& db, const QString& tourSuffix, int playerId,
                        const QString& gridName, const QString& date, bool verbose,
                        const QString& weekLabel);
