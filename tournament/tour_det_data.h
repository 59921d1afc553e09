#pragma once
// What the tournament details window shows, as plain functions of the tennis
// database and of the rows read: the tournament's card and links, the chain of
// its editions along `link_t`, the champions of every edition, points and prize
// money per round, the chart of mean games per round and a player's record over
// all editions. Every value that comes from the database or the person enters
// SQL as a bound parameter; edition ids are integers this code writes itself.

#include "pickers/player_list_kinds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TADOConnection;
class TCustomADODataSet;
struct TColorSettings;

// ---- Card and links -----------------------------------------------------------

struct TTourCard {
    bool Found = false;
    int Id = 0;
    QString Name, Date, Prize, Tier, Country, SiteUrl, FedPageUrl;
    int Rank = 0, Surface = 0, Link = 0;
    int EntryPoints = 0, RacePoints = 0, SinglesPrize = 0, DoublesPrize = 0;
    double Latitude = 0, Longitude = 0;
    bool HasLatitude = false;
};

// The tours' own web sites, scheme and host.
inline constexpr const char* MensTourSite = "https://www.atptour.com";
inline constexpr const char* WomensTourSite = "https://www.wtatennis.com";

// The card of a tournament edition; Found is false when no row has the id.
TTourCard ReadTourCard(TADOConnection& db, const QString& tourSuffix, int tourId);
// The tour's page of a tournament: for "wta" the site's tournament page named
// by the name and country slugs and `site_t`; for "atp" the page of the code in
// `reserve_char_t`. Empty for categories 0 and 1 or a code of 2 characters or
// fewer.
QString FedPageUrl(const QString& tourSuffix, const QString& name, const QString& countryName,
                   int rank, const QString& reserveChar, const QString& site);
// The name slug: lower case, the part up to " - " dropped, points removed,
// blanks as "-".
QString TourNameSlug(const QString& name);

// ---- Editions -----------------------------------------------------------------

struct TEdition {
    int Id = 0;
    bool Found = false; // a link to no row ends the chain with an empty edition
    QString Name, Date, Year, Prize, SurfaceName;
};
// The given edition first, then each previous one along `link_t`. The walk
// stops at a link of 0 or below, at a link naming no row (that edition is kept,
// empty) and at an id already in the chain (a loop in the data); it has no cap.
QList<TEdition> EditionChain(TADOConnection& db, const QString& tourSuffix, int tourId);
// "(812,610,402)".
QString EditionIdList(const QList<TEdition>& chain);

// ---- Champions ----------------------------------------------------------------

struct TChampion {
    QString Year;
    QString Text; // "Name (ESP)", "A/B (ESP/ARG)"
};
// The finals of every edition, newest first: singles, or doubles with each
// partner's country when exactly one player has that name.
QList<TChampion> Champions(TADOConnection& db, const QString& tourSuffix,
                           const QString& editionIdList, bool doubles);

// ---- Points and prize money ---------------------------------------------------

// The grid's 4 value columns by 12 round rows, and the 4 headers.
struct TPointsTable {
    std::array<QString, 5> Headers;               // [1..4]
    std::array<std::array<QString, 13>, 5> Cells; // [column 1..4][row 1..12]
};
// The `points` columns of rows 1 to 12: winner, finalist, SF, QF, fourth,
// third, second, first round, qualifiers, the three qualifying rounds.
const std::array<const char*, 13>& PointsColumnNames();
// Column 0's texts of rows 1 to 12.
QStringList PointsRowLabels();
// A value as the grid shows it: grouped by threes, at most two decimals; empty
// for 0 or below.
QString PointsValueText(double value, QChar decimalSeparator);
TPointsTable PointsTable(TADOConnection& db, const TTourCard& card, QChar decimalSeparator);

// ---- Chart --------------------------------------------------------------------

struct TChartBar {
    int Round = 0;
    QString Label;
    double Value = 0; // mean games of the round's completed matches
    int Color = 0;    // colour value 0x00BBGGRR
};
// Bars from (round code, score text) pairs: rounds 1 to 10 and 12 in order,
// only those with a completed match.
QList<TChartBar> ChartBars(const QList<QPair<int, QString>>& matches, const TColorSettings& colors);
QList<TChartBar> EditionChartBars(TADOConnection& db, const QString& tourSuffix, int editionId,
                                  bool doubles, const TColorSettings& colors);
// The statistics list of an edition (singles or doubles), as the export writes it.
QString EditionStatsCommand(const QString& tourSuffix, int editionId, bool doubles);

// ---- A player's record --------------------------------------------------------

// The players whose name holds the text (a quote, "%" or "_" matches only
// itself), singles only, without the open-slot placeholders; where two bear
// one name, each label tells them apart, as the player picker does.
QList<TFoundPlayer> SearchPlayers(TADOConnection& db, const QString& tourSuffix,
                                  const QString& text);
// The player's matches at the editions, oldest first (the statistics window
// reads "id_r_g", "id_t", "id1_g", "id2_g" and "result_g" of each row).
QString PlayerRecordCommand(const QString& tourSuffix, int playerId, const QString& editionIdList);

struct TWonLost {
    int Won = 0, Lost = 0;
    bool operator==(const TWonLost&) const = default;
};
struct TPlayerRecord {
    QList<QStringList> Rows;                // newest first, ten columns of the match list
    std::vector<std::array<int, 2>> RowIds; // each row's winner and loser id
    TWonLost Matches, Finals, Tiebreaks, Sets, Games;
    std::array<int, 10> SetScores{}; // 3-0 3-1 3-2 2-3 1-3 0-3 2-0 2-1 1-2 0-2
};
// "3-0", "3-1", "3-2", "2-3", "1-3", "0-3", "2-0", "2-1", "1-2", "0-2".
QStringList SetScoreLabels();
// The record of the player of the id from the rows of PlayerRecordCommand
// (walked from the last row).
TPlayerRecord BuildPlayerRecord(TCustomADODataSet& rows, int playerId);
