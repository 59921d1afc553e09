#pragma once
// The surface rating: for every ranked player of a tour, the ranking points his
// results have earned on each surface (hard, clay, indoor hard, carpet, grass)
// and the number of rated tournaments he played there, from his matches at
// tournaments with a points row (`tours_.rating_t` > 0) and the `points`
// table. The ten figures are stored in `players_` (hardpoint_p, hardtour_p,
// claypoint_p ...), where the main window's surface ranks and the workbook
// exporter read them.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class TADOConnection;

inline constexpr int RatedSurfaces = 5; // surface codes 1 to 5

// The column stem of a surface code 1 to 5: "hard", "clay", "ihard", "carpet",
// "grass"; empty for any other code.
QString SurfaceColumnStem(int surface);

// One `points` row: what each result earns.
struct TPointValues {
    double Win = 0, Final = 0, Semi = 0, Quarter = 0, Fourth = 0, Third = 0, Second = 0, First = 0,
           Qualified = 0, Q3 = 0, Q2 = 0, Q1 = 0;
};

// One of a player's matches at a rated tournament.
struct TRatedMatch {
    int TourId = 0;
    int Surface = 0; // surface code of the tournament
    int Rating = 0;  // the tournament's points row
    int Round = 0;   // round code
    bool Won = false;
};

// The points one match earns: a qualifying win the qualifier's points, a
// final won the champion's; a loss the points of the round reached (a second
// round loss without a first-round win in the tournament counts as a first
// round loss); a round-robin win the qualifier's points; a semifinal win the
// finalist's points where the points row is 21. Everything else earns nothing.
double MatchPoints(const TRatedMatch& match, const TPointValues& values, bool firstRoundWon);

// A player's points and tournaments per surface (index 0 = hard ... 4 = grass).
struct TSurfaceTotals {
    std::array<double, RatedSurfaces> Points{};
    std::array<int, RatedSurfaces> Tournaments{};
};
// Sums a player's matches, given in tournament order and by round within a
// tournament; matches whose points row is missing or whose surface is not 1
// to 5 count for nothing.
TSurfaceTotals SurfaceTotals(const std::vector<TRatedMatch>& matches,
                             const std::map<int, TPointValues>& points);

// One player's stored figures: the sums truncated toward zero.
struct TSurfaceRating {
    int PlayerId = 0;
    std::array<int, RatedSurfaces> Points{};
    std::array<int, RatedSurfaces> Tournaments{};
};
TSurfaceRating StoredRating(int playerId, const TSurfaceTotals& totals);

// The matches at rated tournaments that `count` players (their ids bound to
// :1 ... :count) played on one side, winner or loser: the player's id, the
// tournament's id, its surface code and points row, and the round code; both
// players and the round and surface known. Each player's matches are read from
// the index of his side that holds every column (the condition lets the
// statement read it), not from the matches' table.
QString RatedMatchesStatement(const QString& tourSuffix, bool won, int count);

// Computes the rating of every ranked player (`rank_p` > 0) of the tour, in id
// order. The players' matches are read in steps of a few dozen players, so
// that `progress` (players done, players in all) is heard from the start: it
// runs once with 0 done before any match is read, then after each player, and
// stops the computation when it returns false; the result is then empty.
// Database errors reach the caller.
std::optional<std::vector<TSurfaceRating>>
ComputeSurfaceRatings(TADOConnection& db, const QString& tourSuffix,
                      const std::function<bool(int done, int total)>& progress = {});

// Stores the ratings in one transaction: every player's ten columns are
// cleared, then the computed players' are written. `goOn` is asked before each
// step of a few dozen players; when it answers false the transaction is rolled
// back, nothing changes and the result is false. On a failure nothing changes
// and the error reaches the caller.
bool SaveSurfaceRatings(TADOConnection& db, const QString& tourSuffix,
                        const std::vector<TSurfaceRating>& ratings,
                        const std::function<bool()>& goOn = {});

// The list of one surface (1 to 5): rows of 7 cells (place, official rank,
// name, country, surface points, ranking points, surface tournaments) of the
// players with points there, most points first, equal points by id (the
// places the other windows show). Given ids, also fills it with the id of
// each row's player, in step with the rows.
QList<QStringList> ReadSurfaceList(TADOConnection& db, const QString& tourSuffix, int surface,
                                   QList<int>* ids = nullptr);
