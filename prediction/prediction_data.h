#pragma once
// Reads the prediction's inputs from the tennis database of one tour. Players
// are looked up by id; every count is a count(*) or a grouped count, every value
// a bound parameter. A player that is not in the database stops the reading
// with EPredictionError; other failures of the database raise EDatabaseError.

#include "prediction/prediction_model.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class TADOConnection;

class EPredictionError : public std::runtime_error {
public:
    explicit EPredictionError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// What the prediction reads about the coming match's tournament: its country and
// its chain of editions. Callers predicting several matches of one tournament read
// it once.
struct TPredictionEvent {
    QString Country;
    std::vector<int> Chain;
};

struct TPredictionRequest {
    QString Tour = QStringLiteral("atp"); // suffix of the per-tour tables
    std::array<int, 2> PlayerIds{};       // players_.id_p
    int CourtId = 0;                      // 1 to 5; 0 when none is chosen
    int EventTourId = 0;                  // the coming match's tournament; 0 when none
    // The matches between the two players as the caller shows them (newest
    // first); every meeting in the database when not given.
    std::optional<std::vector<THeadToHeadMatch>> HeadToHead;
    QDate Today = QDate::currentDate();
    // The tournament's reads when the caller has them already; read otherwise.
    std::optional<TPredictionEvent> Event;
    // Called with the progress (0 to 100) between the reading steps.
    std::function<void(int)> Progress;
};

// Everything the prediction reads, for both players.
TPredictionInputs ReadPredictionInputs(TADOConnection& db, const TPredictionRequest& request,
                                       const TPredictParams& params);

// The steps of the reading, for callers that have some inputs already.

// The country and edition chain of a tournament.
TPredictionEvent ReadPredictionEvent(TADOConnection& db, const QString& tour, int tourId);

// Rank, country and age of a player; EPredictionError when the id is unknown.
TPredictPlayer ReadPredictPlayer(TADOConnection& db, const QString& tour, int playerId,
                                 const QDate& today);
// A player's records in the three periods on all courts and on the court.
struct TPlayerRecords {
    std::array<TLevelRecord, 3> AllCourts{};
    std::array<TLevelRecord, 3> OnCourt{};
};
TPlayerRecords ReadPlayerRecords(TADOConnection& db, const QString& tour, int playerId, int courtId,
                                 const QDate& today, const TPredictParams& params);
// The matches between the two players, newest first.
std::vector<THeadToHeadMatch> ReadHeadToHead(TADOConnection& db, const QString& tour, int id1,
                                             int id2);
// A player's wins and losses against players of the country.
std::pair<int, int> ReadCompatriotRecord(TADOConnection& db, const QString& tour, int playerId,
                                         const QString& country);
// A player's latest matches, newest first: `count` of them, all when it is 0 or less.
std::vector<TRecentMatch> ReadRecentMatches(TADOConnection& db, const QString& tour, int playerId,
                                            int count);
// Games a player played in matches dated (or at tournaments starting) since the day.
int ReadGamesSince(TADOConnection& db, const QString& tour, int playerId, const QDate& since);
// A player's losses since the day whose score holds "ret." or "w/o".
int ReadRetirementsSince(TADOConnection& db, const QString& tour, int playerId, const QDate& since);
// The tournament and its earlier editions through link_t, up to a link to no
// row (kept) or back into the chain.
std::vector<int> ReadEditionChain(TADOConnection& db, const QString& tour, int tourId);
// A player's matches at those tournaments, newest first.
std::vector<TEditionMatch> ReadEditionMatches(TADOConnection& db, const QString& tour,
                                              const std::vector<int>& tourIds, int playerId);

// The statement that reads every match of `players` players of the tour, by
// either side, once each: the ids are bound three times, as parameters 1 to n,
// n+1 to 2n and 2n+1 to 3n.
QString BatchMatchesStatement(const QString& tour, int players);
// The statement that reads the date, category and surface of `count`
// tournaments of the tour, bound by id as parameters 1 to n.
QString BatchTournamentsStatement(const QString& tour, int count);

// The inputs of many predictions of one tour read together, as the workbook
// exporter predicts a week's matches: every match of all their players in one
// statement and the players' rows in another, each input then worked out from
// those rows as ReadPredictionInputs reads it on its own. The requests share
// Today and the parameters, and give their tournament's reads (Event) when
// they have a tournament.
class TPredictionBatch {
public:
    TPredictionBatch(TADOConnection& db, const QString& tour,
                     const std::vector<TPredictionRequest>& requests, const TPredictParams& params);

    // The inputs of a request whose players the batch read, the same as
    // ReadPredictionInputs gives; nothing for a request it cannot answer (a
    // player it did not read or that is not in the database, another day, a
    // tournament without its reads): read that one alone.
    std::optional<TPredictionInputs> Inputs(const TPredictionRequest& request) const;

private:
    // One match of a read player with what the single reads join to it. A
    // week's batch holds a hundred thousand of them, so a row is kept small:
    // its score is a span of m_scores, its players' rows places in m_people.
    struct Row {
        int Id1 = 0, Id2 = 0; // winner, loser
        int Round = 0, TourId = 0;
        int Listed = 0;               // rows the joins with rounds and courts make of it
        int Person1 = 0, Person2 = 0; // the winner's and the loser's places in m_people
        std::optional<double> MatchDate, TourDate;
        std::optional<int> Category, Court;
        quint32 ScoreStart = 0, ScoreSize = 0; // UTF-8 bytes of m_scores
    };
    // A player of some row as players_ lists him: not known when it does not.
    struct Person {
        bool Known = false;
        int Rank = 0;
        std::optional<QString> Country;
    };
    struct Player {
        TPredictPlayer Player;
        std::vector<quint32> Rows; // newest first
    };
    // The rows in read order, kept in blocks that never move: a growing array
    // would copy them into fresh memory at every doubling.
    class Rows {
    public:
        size_t size() const {
            return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * kBlock + m_blocks.back().size();
        }
        Row& operator[](size_t index) { return m_blocks[index / kBlock][index % kBlock]; }
        const Row& operator[](size_t index) const {
            return m_blocks[index / kBlock][index % kBlock];
        }
        Row& push_back(const Row& row) {
            if (m_blocks.empty() || m_blocks.back().size() == kBlock) {
                m_blocks.emplace_back();
                m_blocks.back().reserve(kBlock);
            }
            return m_blocks.back().emplace_back(row);
        }

    private:
        static constexpr size_t kBlock = 4096;
        std::vector<std::vector<Row>> m_blocks;
    };
    QString m_tour;
    QDate m_today;
    TPredictParams m_params;
    Rows m_rows;
    std::string m_scores;
    std::vector<Person> m_people;
    std::map<int, Player> m_players;

    void readMatches(TADOConnection& db, const QVariantList& ids);
    void readPeople(TADOConnection& db, const std::vector<int>& ids);
    void listNewestFirst();
    QString score(const Row& row) const;
    TPlayerRecords records(const Player& player, int courtId) const;
    // Rows in the same place of the newest-first order.
    static bool samePlace(const Row& a, const Row& b);
};
