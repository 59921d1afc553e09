#pragma once
// The coming match's tournament in the head-to-head window and each player's
// earlier matches on its court, at all editions of it and in its country. The
// lists share the first seven columns of the players' match lists: winner, loser,
// date with the category digit, round, court, score and (hidden) tournament name,
// newest first. Every value enters the statements as a bound parameter.

#include "prediction/prediction_model.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TADOConnection;
struct TEdition;

// The coming match's tournament with its court.
struct TEventTour {
    int Id = 0;        // id_t
    int CourtId = 0;   // id_c_t, 1 ("Hard") to 6 ("Acrylic")
    int Category = 0;  // rank_t
    QString Name;      // name_t
    QString Country;   // country_t
    QString CourtName; // name_c
    QString Prize;     // prize_t as text; empty when none
};

// The tournament of the tour's tables; nothing when it is not there.
std::optional<TEventTour> ReadEventTour(TADOConnection& db, const QString& tour, int tourId);

// The round text of a coming match: "<round> round" for the codes 1 to 8,
// "Quarterfinal", "Semifinal" and "Final" for 9, 10 and 12; empty for any other.
QString EventRoundText(int round);
// "name,   country,   court[,   prize][,   round]."
QString EventTourCaption(const TEventTour& event, const QString& roundText);
// The court box's item for a court code: "Hard" to "Grass" for 1 to 5; any
// other code (Acrylic among them) chooses no item (-1), so the prediction runs
// on no court.
int CourtComboIndex(int courtId);

enum class TRecordList { Court, Tournament, Country };

inline constexpr int RecordColumns = 7;
inline constexpr int CourtListRows = 50;   // the court list always has 50 rows
inline constexpr int CountryListRows = 30; // the country list shows the newest 30
inline constexpr int RecordListMinRows = 7;

// A player's matches of one list, newest first: on the event's court, at its
// editions (the ids of the tournament's edition chain; at every category-5 event
// when it is one: team competitions have no editions of their own) or in its
// country. The court list holds the newest 50
// matches, the country list the newest 30, the tournament list all of them.
// Names go through `shortName` when it is given (doubles pairs). A player id of
// 0 gives no rows.
struct TRecordRow {
    QStringList Cells; // the grid's seven texts
    int WinnerId = 0;
    int RoundId = 0;
    int LoserId = 0;
};
std::vector<TRecordRow> ReadRecordList(TADOConnection& db, const QString& tour, TRecordList list,
                                       int playerId, const TEventTour& event,
                                       const QList<TEdition>& editions,
                                       QString (*shortName)(const QString&) = nullptr);
// The tournament list as the prediction's record at the tournament reads it.
std::vector<TEditionMatch> EditionMatchesOf(const std::vector<TRecordRow>& rows);
// The grid's row count for a list of `matches` rows.
int RecordListRowCount(TRecordList list, int matches);
