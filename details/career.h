#pragma once
// A player's career as plain data: the matches of a player (or of the doubles
// pairs a player belongs to) read from the tennis database newest first, and
// what the career windows derive from them: titles, the result at each Grand
// Slam event by year, winning and losing streaks, matches and wins by surface,
// tie-break points by surface and the matches lost by retirement, walkover or
// default. The details window and the head-to-head window both build their
// career tabs from these functions.
//
// Usage:
//   const QList<int> ids = {playerId};                          // singles
//   const TCareer singles = LoadCareer(db, "atp", ids);
//   const QList<int> pairs = DoublesPairIds(db, "atp", playerName);
//   const TCareer doubles = LoadCareer(db, "atp", pairs);
// A window that reads the match rows with extra columns of its own (odds,
// seedings) selects at least the columns of CareerMatchSelect under the same
// names, turns each row into a TCareerMatch with CareerMatchFromRow and calls
// SummarizeCareer.
//
// Wins and losses are decided by ids: a match is won when its winner's id is
// one of the side's ids. Every value enters SQL as a bound parameter.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TADOConnection;
class TCustomADODataSet;

// One match as the career queries return it.
struct TCareerMatch {
    QString WinnerName; // player1.name_p (games_.id1_g)
    QString LoserName;  // player2.name_p (games_.id2_g)
    int WinnerId = 0;
    int LoserId = 0;
    QString TourName;
    int TourId = 0;
    QDate TourDate;
    int Category = 0; // tours_.rank_t, 0 to 6
    QString RoundName;
    QString SurfaceName;
    int Surface = 0; // courts.id_c, 1 to 6
    int Round = 0;   // games_.id_r_g; 12 is the final
    QString Score;   // from the winner's side
    QDate MatchDate; // null when the match has no date of its own
};

// Singles and doubles differ in how names are shown.
enum class TCareerKind { Singles, Doubles };

// The round code of a final.
inline constexpr int kFinalRound = 12;
// The category code of team competitions, whose finals are no titles.
inline constexpr int kTeamCategory = 5;

// The select list and joins of the career queries, up to and including the
// final " where ", for a tour suffix ("atp", "wta"). Columns, by name:
// player1.name_p, player2.name_p, player1.id_p, player2.id_p, tour.name_t,
// tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, courts.name_c,
// courts.id_c, game.id_r_g, game.result_g, game.date_g.
QString CareerMatchSelect(const QString& tourSuffix);
// " order by tour.date_t, rounds.id_r, game.date_g": oldest first.
QString CareerMatchOrder();
// The current row of a data set opened on CareerMatchSelect (or a query with
// the same column names) as a match.
TCareerMatch CareerMatchFromRow(TCustomADODataSet& row);

// Every match in which one of the ids is the winner or the loser, newest first
// (the reverse of CareerMatchOrder). An empty id list gives no matches.
// pump, when given, runs after the query (windows keep painting). Database
// errors reach the caller.
std::vector<TCareerMatch> ReadCareerMatches(TADOConnection& db, const QString& tourSuffix,
                                            const QList<int>& ids,
                                            const std::function<void()>& pump = {});

// The ids of the doubles pairs ("A/B") of which the player is a member, in id
// order: pairs whose stored name opens with the player's whole name followed
// by "/" or holds it after the "/" as the whole second side (case as the
// database compares names). A name that is empty or itself holds "/" has no
// pairs.
QList<int> DoublesPairIds(TADOConnection& db, const QString& tourSuffix, const QString& playerName);

// A player's result at each Grand Slam event by year: "-" (not played), the
// round name of the player's furthest round, or "WON".
struct TGrandSlamResults {
    static constexpr int FirstYear = 1986;     // earlier matches count for this year
    int LastYear = FirstYear;                  // the newest year held
    std::vector<std::array<QString, 4>> Years; // index year - FirstYear

    // "-" for a year outside FirstYear..LastYear or an event outside 0..3.
    QString Cell(int year, int event) const;
};

struct TCareerTitle {
    QString TourName;
    int Category = 0;
    QDate TourDate;
    QString SurfaceName;
};

// A match the side lost by retirement, walkover or default.
struct TCareerRetirement {
    QString WinnerName; // the full stored name (a pair's whole name)
    QDate TourDate;
    QString Score;
};

// Streaks over the matches, counting from the newest.
struct TCareerStreaks {
    int LongestWin = 0;
    int LongestLose = 0;
    int Current = 0; // the run of the newest matches; 0 without matches
    bool CurrentWon = false;
    // "7 win" or "3 lose"; empty without matches. The win and lose words are
    // the program's own texts.
    QString CurrentText() const;
};

// The figures of one match from the side's point of view.
struct TMatchFigures {
    bool Counted = false;   // false for retirements, walkovers, defaults and unreadable scores
    QString SetScore;       // the side's sets first: "2-1"
    int GameDifference = 0; // the opponent's games minus the side's
    int TotalGames = 0;
};

struct TCareer {
    std::vector<TCareerMatch> Matches; // newest first
    std::vector<bool> Won;             // per match: the side won it
    std::vector<TCareerTitle> Titles;  // finals won outside team competitions, newest first
    TGrandSlamResults GrandSlams;
    TCareerStreaks Streaks;
    // By surface code 1 to 6 (index 0 and codes outside the table are not counted).
    std::array<int, 7> MatchesBySurface{}, WinsBySurface{}, TieWon{}, TieLost{};
    std::vector<TCareerRetirement> Retirements; // newest first, all of them
};

// The career of the side whose ids are given, from its matches newest first.
// lastYear is the newest year of the Grand Slam table (this year by default; a
// newer match widens it). A score the readers cannot read counts no
// tie-breaks and no figures; the match still counts.
TCareer SummarizeCareer(std::vector<TCareerMatch> matches, const QList<int>& sideIds,
                        int lastYear = QDate::currentDate().year());
// ReadCareerMatches followed by SummarizeCareer.
TCareer LoadCareer(TADOConnection& db, const QString& tourSuffix, const QList<int>& sideIds,
                   const std::function<void()>& pump = {});

// Set score, game difference and total games of a match for the side.
TMatchFigures MatchFigures(const QString& score, bool won);
// True for a score text that marks a retirement, walkover or default.
bool IsRetirementScore(const QString& score);

// A tournament stored without its date: none at all, or a day of the year 1900,
// which the data uses for a missing date. Such a match counts in the lists and
// records but in no season or year of a grid.
bool IsUndatedTournament(const QDate& tourDate);

// The ten texts of a match-list row: winner, loser (short pair names for
// doubles), the match date (or the tournament's) followed by the category
// digit, round, surface, score, the side's set score, game difference, total
// games (the last three empty when not counted), tournament.
QStringList CareerMatchRow(const TCareerMatch& match, bool won, TCareerKind kind);
// Matches won and lost by tournament year, index year - firstYear; years
// outside firstYear..lastYear are left out.
struct TYearRecord {
    int Wins = 0;
    int Losses = 0;
};
std::vector<TYearRecord> RecordByYear(const TCareer& career, int firstYear, int lastYear);
