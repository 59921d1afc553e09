#pragma once
// What the workbook exporter reads and decides from data: the week's pending
// singles matches of both tours with the person's choice of them, the
// tournament's header line, the stored odds of a match, the players' places in
// a surface's points list and the coefficient set of the prediction. Every
// value enters SQL as a bound parameter; failures of the database raise
// EDatabaseError.

#include "prediction/predict_params.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class TADOConnection;

// Draw-line ids that stand for an open singles and an open doubles place.
inline constexpr int OpenSinglesPlace = 3700;
inline constexpr int OpenDoublesPlace = 3699;

// One unplayed singles match of the week's draws with both players known.
struct TExportMatch {
    int Id1 = 0; // players_.id_p of the draw line's first and second player
    int Id2 = 0;
    int RoundId = 0;
    QString Rank1, Rank2; // rank_p as text, ">900" when the player has none
    QString Name1, Name2;
    QString Country1, Country2;
    QString BirthDate1, BirthDate2; // "dd.MM.yyyy", empty when unknown
    QString RoundName;
    bool Selected = true; // the person's mark; every match starts chosen
};

// One tournament of the week's draws with its pending matches, the latest round
// first and by draw position within a round.
struct TExportTournament {
    int TourId = 0;
    bool IsAtp = true; // men's tour ("atp") or women's ("wta")
    QString Name;      // name_t, empty when the tournament is not in tours_
    bool Checked = true;
    std::vector<TExportMatch> Matches;

    QString Tour() const { return IsAtp ? QStringLiteral("atp") : QStringLiteral("wta"); }
    int SelectedCount() const;
};

// Every tournament of today_atp, then every one of today_wta, by id; a tournament
// without a pending match is listed with no matches.
std::vector<TExportTournament> ReadExportTournaments(TADOConnection& db);
// The tournaments' texts in the window's lists.
QString TournamentItemText(const TExportTournament& tournament);
QString MatchItemText(const TExportMatch& match);
// The matches the run would write: those chosen in the chosen tournaments.
int SelectedMatchCount(const std::vector<TExportTournament>& tournaments);

// The tournament as its header row shows it.
struct TExportTourRow {
    bool Found = false; // the tournament has a tours_ row with a known court
    int CourtId = 0;
    int Category = 0;
    QString Name, Country, CourtName, DateText, Prize, Tier;
};
TExportTourRow ReadExportTourRow(TADOConnection& db, const QString& tour, int tourId);
// "name, category, country, court, date[, prize][, tier]"; the category in the
// wording of the tournament's own tour. A tournament that is not in the
// database shows the name from the draws alone.
QString TournamentHeaderText(const TExportTourRow& row, const QString& tour,
                             const QString& drawName);

// The decimal odds of the match's two players from the bookmaker; nothing unless
// exactly one row holds the pair in the draw's orientation, or else exactly one
// in the other, and both of its odds are not 0.
std::optional<std::pair<double, double>> ReadStoredOdds(TADOConnection& db, const QString& tour,
                                                        int id1, int id2, int tourId, int roundId,
                                                        int bookie);

// The points column of a surface (1 hard to 5 grass); empty for any other code.
QString SurfacePointsColumn(int courtId);
// The statement that lists the players with points on a surface (1 to 5) in
// the order of their places, walking the surface's points index.
QString SurfaceListStatement(const QString& tour, int courtId);
// Each player's place (from 1) in the surface's points list: players with points
// on the surface, most points first, equal points by id. Empty for a surface
// without a points column.
std::map<int, int> ReadSurfacePlaces(TADOConnection& db, const QString& tour, int courtId);

// The coefficient set of the preset with that name; without one, the preset
// "Default"; without that either, the built-in default set.
TPredictParams LoadExportPreset(TADOConnection& data, const QString& name);
