/*
 * Simulates two tennis tours and mixed doubles week by week, writes the outcome as update scripts,
 * and can import such scripts into a database. WriteDemoScripts writes the base rows, then calls
 * PlayWeek on the men's, women's and mixed worlds in turn up to the current week, and ends with
 * Finish. The worlds share one writer and one context but count their own ids. Within a tour,
 * points of finished events shape the next ranking, which shapes later entry lists. Weeks must be
 * played in ascending order, as points, injuries and partnerships carry over.
 */
#include "tools/demo_generator.h"

#include "core/countries.h"
#include "data/rank_refresh.h"
#include "data/tennis_schema.h"
#include "data/update_check.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "tools/demo_names.h"
#include "tools/demo_random.h"
#include "tools/demo_scores.h"
#include "tools/demo_script_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// The players_ row of a doubles team: its id, the two names joined by "/", the
// first player's country; no birth date, ranking or surface figures.
QStringList TeamPlayerRow(int id, const QString& name, const QString& country) {
    // Twelve values are listed here and the loop below pads the row with nulls to 22, the width
    // insertPlayer and playerRow write. A column added to the players tables has to be added in
    // all these places.
    QStringList row = {SqlInt(id), SqlText(name), SqlNull(), SqlText(country),
                       SqlNull(),  SqlNull(),     SqlNull(), SqlInt(0),
                       SqlInt(0),  SqlInt(0),     SqlInt(0), SqlInt(0)};
    while (row.size() < 22)
        row << SqlNull();
    return row;
}

// ---------------------------------------------------------------------------
// Sizes

struct SizeParams {
    int Seasons;    // seasons played, the current one included
    int WeeksBack;  // tiny: weeks played before the current one instead
    int Players;    // singles players a tour
    int TourSeries; // category 2 series
    int ChallengerSeries;
    int FuturesSeries;
    int CupNations;   // nations of the cup draw (a power of two)
    int RankedCap;    // players listed in a weekly ranking at most
    int FuturesSkip;  // players ranked above this skip category 0 events
    int CareerBonus;  // seasons added to every career (small worlds keep their players)
    int FactsMinimum; // matches of a season for a facts row
};

// The values are positional, in the order SizeParams declares its fields, so a field put in the
// middle shifts the ones after it. Tiny sets WeeksBack to 8, which makes WriteDemoScripts ignore
// Seasons; the other two have 0 there and start with the first week of a season.
SizeParams paramsFor(DemoSize size) {
    switch (size) {
    case DemoSize::Tiny:
        return {1, 8, 300, 8, 8, 8, 4, 150, 60, 30, 3};
    case DemoSize::Small:
        return {5, 0, 1000, 12, 24, 48, 8, 700, 60, 12, 10};
    case DemoSize::Full:
        break;
    }
    // Some players' careers end before the first season; about 60,000 remain.
    return {25, 0, 72000, 40, 150, 470, 16, 2000, 250, 0, 10};
}

// ---------------------------------------------------------------------------
// Points and prize money rows

enum Column { Win, Fin, Sem, Qtr, For, Thr, Sec, Fir, Qlf, Q3, Q2, Q1, ColumnCount };
using PointsValues = std::array<int, ColumnCount>;

// Indexes the points and prize tables and goes into the row ids below, so reordering the levels
// moves stored ids. FinalsLevel stays behind the five regular levels because writeBaseScript loops
// up to it and writes its points row apart.
enum Level {
    SlamLevel,
    MastersLevel,
    TourLevel,
    ChallengerLevel,
    FuturesLevel,
    FinalsLevel,
    LevelCount
};

// Values follow the order of Column: the winner, then the losers of the final, semifinal and so on
// down to the qualifying rounds. A qualifier collects twice: 25 from Qlf at a slam plus 10 for
// losing in the first round make 35.
constexpr PointsValues kAtpPoints[LevelCount] = {
    {2000, 1200, 720, 360, 180, 90, 45, 10, 25, 16, 8, 0},
    {1000, 600, 360, 180, 0, 90, 45, 10, 16, 8, 0, 0},
    {250, 150, 90, 45, 0, 0, 20, 0, 12, 6, 0, 0},
    {100, 60, 35, 18, 0, 0, 8, 0, 5, 3, 0, 0},
    {25, 15, 8, 3, 0, 0, 1, 1, 0, 0, 0, 0},
    {500, 400, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0},
};
constexpr PointsValues kWtaPoints[LevelCount] = {
    {2000, 1300, 780, 430, 240, 130, 70, 10, 40, 30, 20, 2},
    {1000, 650, 390, 215, 0, 120, 65, 10, 30, 20, 0, 2},
    {280, 180, 110, 60, 0, 0, 30, 1, 18, 12, 0, 1},
    {125, 81, 47, 25, 0, 0, 14, 1, 6, 4, 0, 1},
    {50, 30, 16, 8, 0, 0, 4, 1, 2, 1, 0, 1},
    {500, 400, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0},
};
// The year-end finals row: its semifinal winners earn the final's points too.
constexpr int kFinalsRow = 21;
// Fractions of the level's kPrizeBase, in the same column order as the points.
constexpr double kPrizeShares[ColumnCount] = {1,     0.5,  0.27, 0.15,  0.09,  0.055,
                                              0.035, 0.02, 0.01, 0.007, 0.005, 0.003};
// The singles winner's prize by level. writeEdition multiplies the same figure by 5 or 9 for the
// prize text of the whole tournament.
constexpr int kPrizeBase[LevelCount] = {3000000, 1000000, 120000, 18000, 3600, 2500000};

// The number is both the index of the sign in moneyText and a part of the prize row id.
enum Currency { Dollar, Euro, Pound, CurrencyCount };

// Men's levels get rows 1 to 5 and women's 11 to 15, so the women's masters row is 11 + 1 = 12.
// The finals of both tours share one row.
int rankingRowId(bool women, Level level) {
    return level == FinalsLevel ? kFinalsRow : (women ? 11 : 1) + int(level);
}
// Hundreds tell the tour, tens the level, and the last digit the currency and discipline: women's
// masters in euros, doubles, is 100 + 100 + 10 + 2 + 1 = 213. The last digit reaches 5 at most, so
// two combinations cannot share an id.
int prizeRowId(bool women, Level level, Currency currency, bool doubles) {
    return 100 + (women ? 100 : 0) + int(level) * 10 + int(currency) * 2 + (doubles ? 1 : 0);
}
// The doubles figure is for the whole team; award halves it for one player. The semifinal column
// of a tour event gives 120000 * 0.27 = 32400 in singles and 9720 in doubles.
int prizeValue(Level level, int column, bool doubles) {
    return int(std::lround(kPrizeBase[level] * kPrizeShares[column] * (doubles ? 0.3 : 1.0)));
}
const PointsValues& pointsOf(bool women, Level level) {
    return women ? kWtaPoints[level] : kAtpPoints[level];
}

// The column a player earns by losing in this round.
int lossColumn(int round) {
    // Codes without a case have no column of their own: 8 for group matches, 11 for the bronze
    // match, 13 to 17 for the cup. award returns at once on the -1.
    switch (round) {
    case 1:
        return Q1;
    case 2:
        return Q2;
    case 3:
        return Q3;
    case 4:
        return Fir;
    case 5:
        return Sec;
    case 6:
        return Thr;
    case 7:
        return For;
    case 9:
        return Qtr;
    case 10:
        return Sem;
    case 12:
        return Fin;
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------
// Calendar

enum class EventKind { Knockout, Finals, Cup, Olympics, Exhibition };

// One recurring tournament of the calendar. PlayWeek compares Week with the ISO week of the Monday
// being played, and openEdition gives each edition held a new id.
struct Series {
    EventKind Kind = EventKind::Knockout;
    QString Name;
    // Index into DemoCities(). The cup and the Olympics leave it at 0 and draw a city anew for
    // each edition.
    int City = 0;
    // 0 futures, 1 challengers, 2 tour events, 3 masters and finals, 4 slams, 5 the cup, 6 the
    // Olympics and exhibitions. Many chances below are chosen by comparing this number, so its
    // order carries meaning.
    int Category = 0;
    int Surface = 1;
    int Week = 1; // ISO week of the main draw's start
    int Draw = 32;
    Level Rank = FuturesLevel;
    Currency Money = Dollar;
    bool Doubles = false;
    // False makes award give no ranking points and writeEdition write 0 for the rating rows.
    bool Rated = true;
    bool MissingDate = false; // an edition kept without its date
    int CupRound = 0;         // 1 = first round of the cup
    QString Tier, PageCode, Site;
    // Id of the latest edition, 0 before the first. writeEdition stores it in the next edition's
    // row as the link back.
    int LastEdition = 0;
};

// Shape of one knockout edition, filled by playKnockout from the category and draw size. Direct
// entries are what Draw leaves after Qualifiers and Wildcards: 128 - 16 - 8 = 104 at a slam.
struct DrawFormat {
    int Draw = 32, Qualifiers = 0, QualDraw = 0, Wildcards = 0, Seeds = 0, BestOf = 3;
    std::vector<int> Rounds, QualRounds;
};

// Round codes from the first round to the final. Smaller draws drop codes from the middle, so
// quarterfinal, semifinal and final stay 9, 10 and 12 and lossColumn works for the sizes listed. A
// size without a case gets just the last two rounds.
std::vector<int> mainRounds(int draw) {
    switch (draw) {
    case 128:
        return {4, 5, 6, 7, 9, 10, 12};
    case 64:
        return {4, 5, 6, 9, 10, 12};
    case 32:
        return {4, 5, 9, 10, 12};
    case 16:
        return {4, 9, 10, 12};
    case 8:
        return {9, 10, 12};
    default:
        return {10, 12};
    }
}

// Seed numbers by draw place: 1 at the top, 2 at the bottom, 3 and 4 at the
// halves' other ends and so on, so that seeds meet as late as possible.
std::vector<int> bracketOrder(int size) {
    // Each pass doubles the list by placing beside seed s its opponent m + 1 - s: {1}, {1, 2}, {1,
    // 4, 2, 3}, {1, 8, 4, 5, 2, 7, 3, 6}. First-round neighbours thus add up to size + 1. The size
    // has to be a power of two, or the list comes out longer than asked.
    std::vector<int> order{1};
    while (int(order.size()) < size) {
        const int m = int(order.size()) * 2;
        std::vector<int> next;
        for (int s : order) {
            next.push_back(s);
            next.push_back(m + 1 - s);
        }
        order = std::move(next);
    }
    return order;
}

// The first test that fits decides, so their order matters. In week 30 a European city gets 2 from
// the second test, while a city elsewhere fails all the week tests and ends at 1.
int surfaceFor(DemoRandom& random, int week, bool europe, int category) {
    if (category == 0 && random.Chance(0.08))
        return 6; // acrylic
    if ((week >= 14 && week <= 22) || (week >= 28 && week <= 31 && europe))
        return 2;
    // Category 2 and above gets 5 in these weeks; a lower event gets it three times in ten and 2
    // otherwise.
    if (week >= 23 && week <= 27)
        return category >= 2 || random.Chance(0.3) ? 5 : 2;
    if (week >= 38 || (week <= 9 && europe)) {
        if (category <= 1 && random.Chance(0.2))
            return 4; // carpet
        // The random draw is taken only for cities outside Europe. Drawing in more cases would
        // shift the random numbers of the series created after this one.
        return europe || random.Chance(0.5) ? 3 : 1;
    }
    return 1;
}

// Falls back to the code itself when the table has no country row for it, so a futures name is not
// left without a country.
QString countryNameOf(const QString& code) {
    for (const TCountryRow& row : CountryTable())
        if (row.Kind == TCountryKind::Country && code == QLatin1StringView(row.Code))
            return QString::fromLatin1(row.Name);
    return code;
}

// Latitude as degrees and minutes in one number (minutes as the first two
// decimals), as the world map reads it.
double degreesMinutes(double decimal) {
    // The fraction becomes minutes: 48.85 has 0.85 * 60 = 51 minutes and gives 48.51, and -33.87
    // gives -33.52. The work is done on the absolute value so that the minutes round the same way
    // south of the equator.
    const double a = std::abs(decimal);
    const int degrees = int(a);
    // A fraction such as 0.999 rounds to 60 minutes, which is not a valid value; the cap keeps it
    // at 59 and does not carry into the degrees.
    const int minutes = std::min(59, int(std::lround((a - degrees) * 60)));
    return (decimal < 0 ? -1 : 1) * (degrees + minutes / 100.0);
}

// The signs are UTF-8 strings, hence fromUtf8. The fixed US locale groups digits with commas
// whatever the machine's settings: 600000 dollars becomes "$600,000".
QString moneyText(qint64 amount, Currency currency) {
    static const char* const signs[] = {"$", "\u20ac", "\u00a3"};
    return QString::fromUtf8(signs[currency]) +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(amount);
}

// A web-address part of a name: "Rio de Janeiro Open" -> "rio-de-janeiro-open".
QString slug(const QString& name) {
    // A run of other characters becomes a single dash, as one is added only when the text does not
    // end with one: "U.S. Open - New York" gives "u-s-open-new-york". Letters outside ASCII count
    // as separators too.
    QString out;
    for (QChar c : name.toLower()) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (!out.endsWith(u'-'))
            out += u'-';
    }
    while (out.endsWith(u'-'))
        out.chop(1);
    return out;
}

QDate mondayOf(const QDate& day) {
    // Qt numbers Monday 1 and Sunday 7, so a Monday moves by 0 days and a Sunday by -6.
    return day.addDays(1 - day.dayOfWeek());
}

// The first Monday of a season: the Monday of ISO week 1.
QDate seasonStart(int year) {
    // 4 January lies in ISO week 1 in any year. In 2025 it was a Saturday, so that season starts
    // on Monday 30 December 2024.
    return mondayOf(QDate(year, 1, 4));
}

// The date an edition is stored under: its Monday, or 1 January when that
// Monday falls on 29, 30 or 31 December.
QDate editionDate(const QDate& monday) {
    // These are the days on which ISO week 1 can begin in the old year. Storing 30 December 2024
    // as 1 January 2025 keeps the edition in the calendar year of its season.
    if (monday.month() == 12 && monday.day() >= 29)
        return QDate(monday.year() + 1, 1, 1);
    return monday;
}

// ---------------------------------------------------------------------------
// People

struct SeasonFacts {
    // Sums of the season under way: recordFacts and award fill them, writeFacts turns them into a
    // row, and beginSeason clears them. The serve and return figures cover just the matches
    // counted in WithStats, while Won and Lost also count matches without statistics.
    int Won = 0, Lost = 0, TbWon = 0, TbLost = 0, WithStats = 0, Aces = 0, DoubleFaults = 0;
    qint64 ServePoints = 0, FirstIn = 0, FirstWon = 0, SecondPoints = 0, SecondWon = 0;
    qint64 BpFaced = 0, BpSaved = 0, BpChances = 0, BpWon = 0;
    qint64 RetFirst = 0, RetFirstWon = 0, RetSecond = 0, RetSecondWon = 0;
    qint64 ServiceGames = 0, ReturnGames = 0;
    qint64 Prize = 0;
};

// Ids are dense and players are stored in id order, which lets indexOf compute the place in
// m_players without a lookup.
struct Player {
    int Id = 0;
    QString Name;
    QDate Birth;
    QString Country;
    // First and last season of the career, both included.
    int Debut = 0, Retire = 0;
    // Strength before surface and age. In playMatch a lead of 400 means winning about ten matches
    // in eleven.
    double Base = 1500;
    // Surfaces 1 to 6 have a bonus or a penalty added to Base; element 0 is unused.
    std::array<double, 7> Surface{};
    // Week indexes, not dates: the player is free in weeks greater than both. Starting at -1000
    // leaves everyone free in week 0.
    int InjuredUntil = -1000, BusyUntil = -1000;
    // Running totals over 52 weeks, kept by applyDue. They are whole points for the women too; the
    // factor of 100 is applied when a row is written.
    int Points = 0, DoublesPoints = 0;
    qint64 Prize = 0;
    int Titles = 0; // the career's singles titles: finals won outside team competitions
    // Inserted prevents a second players row. Top100 is set by writeRanking and stays set, so one
    // week among the best hundred is enough for the extra row in Finish.
    bool Inserted = false, Top100 = false;
    // Doubles places in the newest ranking week and in the one before, 0 for none. Finish writes
    // their difference as the movement.
    int DoublesRank = 0, DoublesRankBefore = 0;
    SeasonFacts Facts;
};

struct Team {
    int Id = 0;
    // teamOf stores the lower id first, so a pair has one team whichever way round it is asked
    // for.
    int First = 0, Second = 0; // player ids
};

// One match as the draw places it: side A in the first place of its row.
struct Match {
    // Ids of players or of teams. Sides stay in draw order and AWins tells the result, because
    // writeCurrentDraw has to report on which side the winner stood.
    int A = 0, B = 0;
    bool AWins = true;
    DemoScore Score;
    // Position is the match number within its round, from 1. The winner of match p goes on to
    // match (p + 1) / 2.
    int Round = 0, Position = 0;
    QDate Date;
    double AChance = 0.5; // A's chance before the match
    int Winner() const { return AWins ? A : B; }
    int Loser() const { return AWins ? B : A; }
};

struct MatchRules {
    // Several callers fill this struct with a brace list, so the order of the four fields is part
    // of its use.
    int Surface = 1;
    int BestOf = 3;
    bool Doubles = false;
    bool AdvantageFinalSet = false;
};

// The ids that stand for open places of a draw and must never be given out.
bool reservedPlayerId(int id) {
    return id == SinglesPlaceholderId || id == DoublesPlaceholderId;
}
bool reservedTournamentId(int id) {
    // Result lines keep every row of these two tournaments' pairs.
    return id == 13233 || id == 16726;
}

// Everything the worlds write, and when.
struct Context {
    // The worlds hold a reference to this object, so it has to outlive them. It is const to them,
    // yet Writer leads to a shared writer to which they all append.
    SizeParams Params;
    QDate Start;  // Monday of the first week played
    QDate Today;  // the current day
    int LastWeek; // index of the current week
    DemoScriptWriter* Writer;
};

// ---------------------------------------------------------------------------
// One tour ("atp" or "wta")

class TourWorld {
public:
    // The due lists have LastWeek + 60 entries: 0 to 51 hold points from the year before the
    // start, an event of week w books at w + 52, and a two-week event in the last week reaches
    // LastWeek + 53.
    TourWorld(const Context& context, DemoRandom random, const QString& tour)
        : m_ctx(context), m_random(random), m_tour(tour), m_women(tour == u"wta"),
          m_due(size_t(context.LastWeek + 60)), m_doublesDue(size_t(context.LastWeek + 60)) {
        createPlayers();
        createCalendar();
    }

    // Weeks have to come from 0 upwards without a gap, since each call books and expires exactly
    // one week's points.
    void PlayWeek(int week);
    // Writes the last season's facts, which no beginSeason would write any more, and the players'
    // career fields. Call it once, after the last week.
    void Finish();

    const std::vector<Player>& Players() const { return m_players; }
    // Takes ids of singles players, not of teams, since the index is computed from the id.
    const Player& PlayerById(int id) const { return m_players[size_t(indexOf(id))]; }
    // Indexes of the players with points, best first.
    std::vector<int> RankingOrder() const;
    DemoTourSummary Summary() const { return m_summary; }
    double Strength(int side, int surface, const QDate& day) const;

private:
    // Ids of singles players run from 1 past the two placeholders; teams follow.
    int indexOf(int id) const { return id < SinglesPlaceholderId - 1 ? id - 1 : id - 3; }
    // Players and teams share this counter. createPlayers has to use it before any team does, so
    // that the singles players get consecutive ids apart from the two placeholders skipped here;
    // indexOf subtracts 1 before that gap and 3 after it.
    int nextId() {
        do
            ++m_lastId;
        while (reservedPlayerId(m_lastId));
        return m_lastId;
    }
    // Edition ids count separately from player ids and skip the two reserved tournaments.
    int nextEdition() {
        do
            ++m_lastEdition;
        while (reservedTournamentId(m_lastEdition));
        return m_lastEdition;
    }
    QDate mondayOfWeek(int week) const { return m_ctx.Start.addDays(7 * week); }
    DemoScriptWriter& out() { return *m_ctx.Writer; }
    QString table(const char* base) const { return QString::fromLatin1(base) + m_tour; }

    void createPlayers();
    void createCalendar();
    // Takes a copy, so the caller's object stays usable after the call.
    void addSeries(Series s) { m_series.push_back(std::move(s)); }
    void insertPlayer(Player& p);
    int teamOf(int first, int second);
    // Player and team ids never coincide, so this lookup is what tells a singles side from a
    // doubles side.
    bool isTeam(int id) const { return m_teamIndex.count(id) != 0; }
    void beginSeason(int season);
    void writeFacts(int season);
    void writeRanking(const QDate& date);
    void applyDue(int week);
    void injuries(int week);
    void rankDoubles(int Player::*place);

    // One edition of a series this week.
    struct Event {
        // Points into m_series, which the constructor fills and play does not enlarge. Adding a
        // series during a week could leave this pointer dangling.
        Series* S = nullptr;
        int Id = 0;
        QDate Monday;
        int Weeks = 1;
        // Set when the edition's last day is today or later. Then results are written just for
        // matches dated before today, and no points or prize money are awarded.
        bool Current = false;
    };
    Event openEdition(Series& s, const QDate& monday, int weeks);
    void writeEdition(const Event& e, const QString& name, const QString& country,
                      const DemoCity& city);

    Match playMatch(int a, int b, const MatchRules& rules, int week);
    std::vector<std::vector<Match>> playDraw(const std::vector<int>& places,
                                             const std::vector<int>& rounds,
                                             const MatchRules& rules, int week,
                                             const std::function<QDate(int, int)>& dateOf);
    void writeMatch(const Event& e, const Match& m, const MatchRules& rules);
    void countTitle(const Event& e, const Match& m, bool doubles);
    void recordFacts(const Match& m, const QStringList& stats);
    void award(const Event& e, int player, int column, bool doubles, int week);
    void awardDraw(const Event& e, const std::vector<std::vector<Match>>& rounds, bool doubles,
                   int week);
    void writeSeeds(const Event& e, const std::map<int, QString>& seeding);
    void writeCurrentDraw(const Event& e, const std::vector<std::vector<Match>>& rounds,
                          const std::vector<int>& codes, bool doubles,
                          const std::map<int, const Match*>& slotSource, int bestOf);
    void writeOdds(const Event& e, int first, int second, int round, double firstChance,
                   int bestOf);

    void playKnockout(Series& s, int week);
    std::vector<std::vector<Match>> playDoubles(const Event& e, int teams, const MatchRules& rules,
                                                int span, int week, std::vector<int>& codes);
    void playFinals(Series& s, int week);
    void playCup(Series& s, int week);
    void playOlympics(Series& s, int week);
    void playExhibition(Series& s, int week);
    QDate dayOf(const Event& e, int offset) const { return e.Monday.addDays(offset); }
    std::vector<int> available(const std::vector<char>& taken, int week) const;

    // A reference, not a copy: see Context for the lifetime this needs.
    const Context& m_ctx;
    DemoRandom m_random;
    QString m_tour;
    bool m_women;
    std::vector<Player> m_players;
    std::vector<Team> m_teams;
    // Team id to index in m_teams.
    std::unordered_map<int, size_t> m_teamIndex;
    std::map<std::pair<int, int>, int> m_teamOfPair;
    std::vector<Series> m_series;
    // Pairs of player id and points. The list of a played week is read by applyDue when its points
    // are added and again 52 weeks later when they are taken off.
    std::vector<std::vector<std::pair<int, int>>> m_due, m_doublesDue; // by week + 52
    std::vector<int> m_rankPosition; // by player index, 0 when unranked
    int m_lastId = 0;
    int m_lastEdition = 0;
    int m_season = 0;
    // The week's entry lists: singles players and doubles teams in the order they
    // get their places, and who has one already.
    struct WeekEntries {
        std::vector<int> Queue;
        // Set while the events of a week are played, biggest first, so that a player enters one
        // singles draw a week. Doubles has flags of its own, so the same player can still play
        // doubles in that week.
        std::vector<char> Taken; // by player index
        std::vector<std::pair<int, int>> DoublesQueue;
        std::vector<char> DoublesTaken;
    } m_week;
    std::vector<int> m_partner; // doubles partner by player index, kept for two seasons
    // No season divided by 2 gives -1, so the first season draws partners.
    int m_partnerEra = -1;
    // The nations still in the cup, in bracket order. playCup replaces the list by the winners
    // after each round, and beginSeason empties it.
    std::vector<QString> m_cupField;
    DemoTourSummary m_summary;
};

void TourWorld::createPlayers() {
    const SizeParams& p = m_ctx.Params;
    // The Thursday of a week decides its ISO year, so three days after the starting Monday give
    // the right season even when that Monday falls in December.
    const int firstSeason = m_ctx.Start.addDays(3).year();
    const int lastSeason = m_ctx.Today.year();
    std::set<QString> names;
    DemoRandom random = m_random.Fork(11);
    m_players.reserve(size_t(p.Players));
    for (int i = 0; i < p.Players; ++i) {
        Player pl;
        pl.Id = nextId();
        // A name that is unique and no prefix of another: the ranking refresh finds
        // last week's row of a player by the beginning of the name.
        for (;;) {
            QString name = DemoFirstName(random, m_women) + u' ' + DemoSurname(random);
            if (random.Chance(0.05))
                name = DemoFirstName(random, m_women) + u' ' + name;
            // Two neighbours in the sorted set are enough to check. A longer name that begins with
            // this one would come directly at or after it. A shorter one would be its direct
            // predecessor, since anything sorted between them would begin with the shorter name
            // too, which the set does not allow.
            auto next = names.lower_bound(name);
            if (next != names.end() && next->startsWith(name))
                continue;
            if (next != names.begin() && name.startsWith(*std::prev(next)))
                continue;
            names.insert(name);
            pl.Name = name;
            break;
        }
        pl.Country = DemoCountry(random);
        if (i == 0) {
            // The long career the benchmarks follow.
            pl.Base = 2330;
            pl.Debut = firstSeason;
            pl.Retire = lastSeason;
        } else {
            // Spread around 1480 with a deviation of 170, so 1820 is two deviations up.
            pl.Base = 1480 + 170 * random.Normal();
            // Debuts run from eight seasons before the first season up to and including the last
            // one, so the first weeks already have players in mid-career.
            const int span = lastSeason - firstSeason + 9;
            pl.Debut = firstSeason - 8 + random.Below(span);
            // Better players last longer: a base of 1750 gives 2 + 350 / 70 = 7 seasons, give or
            // take the random part. The clamp keeps 1 to 18 seasons before the bonus of small
            // worlds is added.
            const int length =
                std::clamp(int(2 + (pl.Base - 1400) / 70 + 3 * random.Normal()), 1, 18) +
                p.CareerBonus;
            pl.Retire = pl.Debut + length - 1;
        }
        // Players are in their teens or just past them at the debut: the birth year is the debut
        // year less 17 to 21.
        pl.Birth = QDate(pl.Debut - random.Between(17, 21), 1, 1).addDays(random.Below(365));
        for (int s = 1; s <= 6; ++s)
            pl.Surface[size_t(s)] = 60 * random.Normal();
        m_players.push_back(pl);
    }
    // Points of the year before the first week, so the first rankings have a
    // shape; they expire during the first season.
    for (Player& pl : m_players) {
        // Players who debut in the first season start without points, the long-career player among
        // them, and so do those who have already retired.
        if (pl.Debut >= firstSeason || pl.Retire < firstSeason)
            continue;
        // The exponential makes the top steep: a base of 2300 gives 4800 to 11200 points, a base
        // of 1480 about 17 to 39.
        const double total =
            8000 * std::exp((pl.Base - 2300) / 145.0) * (0.6 + 0.8 * random.Unit());
        // Every active player holds a point at least: the first lists are full.
        const int whole = std::max(1, int(total));
        // The total is spread over up to twelve random weeks. The division drops the remainder: 30
        // points in 12 parts give 12 shares of 2, so 24 count. Points grows by the same shares, so
        // that exactly what was added expires later.
        const int parts = std::min(12, whole);
        for (int k = 0; k < parts; ++k) {
            const int share = whole / parts;
            // Entries 0 to 51 stand for the 52 weeks before the start. applyDue only ever
            // subtracts these, which is why the points are added to the total right here.
            m_due[size_t(random.Below(52))].push_back({pl.Id, share});
            pl.Points += share;
        }
    }
}

void TourWorld::createCalendar() {
    // A generator of its own, so the number of draws taken for the players does not enter into the
    // calendar's draws.
    DemoRandom random = m_random.Fork(23);
    const auto cities = DemoCities();
    // A name that is not in the list gives city 0.
    auto cityOf = [&](const char* name) {
        for (size_t i = 0; i < cities.size(); ++i)
            if (QLatin1StringView(cities[i].Name) == QLatin1StringView(name))
                return int(i);
        return 0;
    };
    // Has to run before addSeries, because the codes are built from the number of series so far,
    // which is the index the new one will get. The first slam thus gets "0300" and the second
    // "0307".
    auto common = [&](Series& s) {
        s.Money = cities[size_t(s.City)].Europe ? Euro : Dollar;
        if (QLatin1StringView(cities[size_t(s.City)].Country) == QLatin1StringView("GBR"))
            s.Money = Pound;
        if (s.Category >= 2)
            s.PageCode =
                QStringLiteral("%1").arg(300 + int(m_series.size()) * 7, 4, 10, QLatin1Char('0'));
        if (m_women)
            s.Site = QString::number(800 + int(m_series.size()));
    };
    struct Slam {
        const char* Name;
        const char* City;
        int Surface, Week;
    };
    // Named as the results service names them: event, " - ", city.
    const Slam slams[] = {{"Australian Open - Melbourne", "Melbourne", 1, 3},
                          {"French Open - Paris", "Paris", 2, 21},
                          {"Wimbledon - London", "London", 5, 26},
                          {"U.S. Open - New York", "New York", 1, 35}};
    for (const Slam& slam : slams) {
        Series s;
        s.Name = QString::fromLatin1(slam.Name);
        s.City = cityOf(slam.City);
        s.Category = 4;
        s.Surface = slam.Surface;
        s.Week = slam.Week;
        s.Draw = 128;
        s.Rank = SlamLevel;
        s.Doubles = true;
        s.Tier = QStringLiteral("Grand Slam");
        common(s);
        addSeries(s);
    }
    struct Masters {
        const char* City;
        int Surface, Week;
    };
    const Masters masters[] = {{"Indian Wells", 1, 10}, {"Miami", 1, 12},    {"Monte Carlo", 2, 15},
                               {"Madrid", 2, 18},       {"Rome", 2, 19},     {"Montreal", 1, 32},
                               {"Cincinnati", 1, 33},   {"Shanghai", 1, 41}, {"Paris", 3, 44}};
    for (const Masters& m : masters) {
        // The women's tour leaves this one out, so it has eight masters events to the men's nine.
        if (m_women && QLatin1StringView(m.City) == QLatin1StringView("Monte Carlo"))
            continue;
        Series s;
        s.City = cityOf(m.City);
        s.Name = QString::fromLatin1(m.City) +
                 (m_women ? QStringLiteral(" Open") : QStringLiteral(" Masters"));
        s.Category = 3;
        s.Surface = m.Surface;
        s.Week = m.Week;
        s.Draw = 64;
        s.Rank = MastersLevel;
        s.Doubles = true;
        s.Tier = m_women ? QStringLiteral("WTA 1000") : QStringLiteral("Masters 1000");
        common(s);
        addSeries(s);
    }
    {
        Series s;
        s.Kind = EventKind::Finals;
        s.City = cityOf("Turin");
        s.Name = QStringLiteral("Tour Finals");
        s.Category = 3;
        s.Surface = 3;
        s.Week = 46;
        s.Draw = 8;
        s.Rank = FinalsLevel;
        s.Tier = QStringLiteral("Finals");
        common(s);
        addSeries(s);
    }
    // CupNations has to be a power of two: 4 nations give 2 rounds, 16 give 4.
    const int nationsRounds = int(std::log2(m_ctx.Params.CupNations));
    const int cupWeeks[] = {6, 14, 38, 47};
    for (int r = 0; r < nationsRounds; ++r) {
        Series s;
        s.Kind = EventKind::Cup;
        s.CupRound = r + 1;
        s.City = 0;
        s.Name = (m_women ? QStringLiteral("Fed Cup") : QStringLiteral("Davis Cup")) +
                 QStringLiteral(" World Group");
        s.Category = 5;
        s.Surface = r % 2 ? 2 : 3;
        // Shorter cups use the last weeks of the list, so the final stays in week 47: with 2
        // rounds the indexes are 2 and 3, giving weeks 38 and 47.
        s.Week = cupWeeks[4 - nationsRounds + r];
        s.Rated = false;
        s.Tier = QStringLiteral("World Group");
        addSeries(s);
    }
    {
        Series s;
        s.Kind = EventKind::Olympics;
        s.City = 0;
        s.Name = QStringLiteral("Olympic Games");
        s.Category = 6;
        s.Surface = 1;
        s.Week = 30;
        s.Draw = 64;
        s.Rated = false;
        s.Tier = QStringLiteral("Olympics");
        addSeries(s);
    }
    {
        Series s;
        s.Kind = EventKind::Exhibition;
        s.City = cityOf("Dubai");
        s.Name = QStringLiteral("Champions Exhibition");
        s.Category = 6;
        s.Surface = 6;
        s.Week = 51;
        s.Draw = 4;
        s.Rated = false;
        s.Tier = QStringLiteral("Exhibition");
        addSeries(s);
        // An old exhibition whose date is not known: held once, stored in 1900.
        s.Name = QStringLiteral("Legends Exhibition");
        s.City = cityOf("Monte Carlo");
        s.Surface = 2;
        s.Week = 2;
        s.MissingDate = true;
        addSeries(s);
    }
    // Makes a number of smaller events of one category in random cities and weeks. Since the weeks
    // are drawn freely, some weeks get several events and others may get none.
    auto lowerSeries = [&](int count, int category) {
        std::map<QString, int> perCountry;
        for (int i = 0; i < count; ++i) {
            Series s;
            s.City = random.Below(int(cities.size()));
            const DemoCity& city = cities[size_t(s.City)];
            s.Category = category;
            s.Week = random.Between(1, 50);
            s.Surface = surfaceFor(random, s.Week, city.Europe, category);
            // One tour event in five has 64 places, which also changes its tier text from 250 to
            // 500 and its prize text.
            s.Draw = category == 2 && random.Chance(0.2) ? 64 : 32;
            s.Rank = category == 2 ? TourLevel : category == 1 ? ChallengerLevel : FuturesLevel;
            s.Doubles = category >= 1;
            const QString cityName = QString::fromLatin1(city.Name);
            if (category == 2) {
                static const char* const endings[] = {" Open", " Championships", " Cup", " Trophy",
                                                      " Classic"};
                s.Name = cityName + QString::fromLatin1(random.Pick<const char*>(endings));
                s.Tier = (m_women ? QStringLiteral("WTA ") : QStringLiteral("ATP ")) +
                         (s.Draw == 64 ? QStringLiteral("500") : QStringLiteral("250"));
            } else if (category == 1) {
                s.Name = cityName +
                         (m_women ? QStringLiteral(" Ladies Open") : QStringLiteral(" Challenger"));
                s.Tier = m_women ? QStringLiteral("W100") : QStringLiteral("Challenger 100");
            } else if (m_women) {
                s.Name = QStringLiteral("ITF ") + cityName;
                s.Tier = QStringLiteral("W25");
            } else {
                const QString country = QString::fromLatin1(city.Country);
                // Events of one country are numbered in the order they are created, not by week.
                // The counter belongs to this call, so a second call for category 0 would start
                // again at 1.
                s.Name = countryNameOf(country) + QStringLiteral(" F") +
                         QString::number(++perCountry[country]);
                s.Tier = QStringLiteral("M25");
            }
            common(s);
            addSeries(s);
        }
    };
    lowerSeries(m_ctx.Params.TourSeries, 2);
    lowerSeries(m_ctx.Params.ChallengerSeries, 1);
    lowerSeries(m_ctx.Params.FuturesSeries, 0);
    // Whatever the day, its week has draws under way (with a qualifying): a
    // week the calendar leaves empty, such as the season's last, gets a tour
    // event and a challenger of its own.
    const int todayWeek = mondayOf(m_ctx.Today).weekNumber();
    // Challengers and tour events count here. Futures do not, and neither do slams or masters.
    const bool drawsToday = std::any_of(m_series.begin(), m_series.end(), [&](const Series& s) {
        return s.Kind == EventKind::Knockout && s.Week == todayWeek && s.Category >= 1 &&
               s.Category <= 2;
    });
    if (!drawsToday) {
        const size_t first = m_series.size();
        lowerSeries(1, 2);
        lowerSeries(1, 1);
        // Both new series come with a random week. The week is replaced by the current one, and
        // the surface has to be chosen again because it depends on the week.
        for (size_t i = first; i < m_series.size(); ++i) {
            Series& s = m_series[i];
            s.Week = todayWeek;
            s.Surface =
                surfaceFor(random, todayWeek, DemoCities()[size_t(s.City)].Europe, s.Category);
        }
    }
}

double TourWorld::Strength(int side, int surface, const QDate& day) const {
    // A team is as strong as the average of its two players on that surface and day.
    if (isTeam(side)) {
        const Team& t = m_teams[m_teamIndex.at(side)];
        return (Strength(t.First, surface, day) + Strength(t.Second, surface, day)) / 2;
    }
    const Player& p = m_players[size_t(indexOf(side))];
    const double age = p.Birth.daysTo(day) / 365.25;
    // The best age is 26 and the loss grows with the square of the distance: 72 at age 20, 200 at
    // 36. The cap of 450 is reached 15 years away, so very old players do not sink without limit.
    const double ageLoss = std::min(450.0, 2.0 * (age - 26) * (age - 26));
    // The clamp keeps the index within the surfaces that have a value.
    return p.Base + p.Surface[size_t(std::clamp(surface, 1, 6))] - ageLoss;
}

// Called for everyone active at the start of a season, hence the guard. A player whose career
// ended before the first week normally has no row at all.
void TourWorld::insertPlayer(Player& p) {
    if (p.Inserted)
        return;
    p.Inserted = true;
    // Ranking fields are left to the ranking refresh; the surface rating fields to
    // the ranking window.
    out().Insert(table("players_"),
                 {SqlInt(p.Id), SqlText(p.Name), SqlDate(p.Birth), SqlText(p.Country), SqlNull(),
                  SqlNull(),    SqlNull(),       SqlInt(0),        SqlInt(0),          SqlInt(0),
                  SqlInt(0),    SqlInt(0),       SqlNull(),        SqlNull(),          SqlNull(),
                  SqlNull(),    SqlNull(),       SqlNull(),        SqlNull(),          SqlNull(),
                  SqlNull(),    SqlNull()});
    ++m_summary.Players;
}

// Returns the pair's team and creates it, with its row in the players table, the first time the
// two play together. Later events and seasons reuse the same id.
int TourWorld::teamOf(int first, int second) {
    // Sorting the ids makes (7, 3) and (3, 7) the same key.
    if (second < first)
        std::swap(first, second);
    const auto key = std::make_pair(first, second);
    auto it = m_teamOfPair.find(key);
    if (it != m_teamOfPair.end())
        return it->second;
    Team t{nextId(), first, second};
    // Taken before push_back, when the size still equals the index the new team will have.
    m_teamIndex[t.Id] = m_teams.size();
    m_teams.push_back(t);
    m_teamOfPair[key] = t.Id;
    const Player& a = m_players[size_t(indexOf(first))];
    const Player& b = m_players[size_t(indexOf(second))];
    out().Insert(table("players_"), TeamPlayerRow(t.Id, a.Name + u'/' + b.Name, a.Country));
    ++m_summary.Players;
    return t.Id;
}

void TourWorld::beginSeason(int season) {
    // Has to come before the loop below clears the facts. The season is 0 on the first call, when
    // there is nothing to write yet.
    if (m_season != 0)
        writeFacts(m_season);
    m_season = season;
    for (Player& p : m_players) {
        p.Facts = SeasonFacts();
        if (p.Debut <= season && p.Retire >= season)
            insertPlayer(p);
    }
    m_cupField.clear();
    // Doubles partnerships last two seasons.
    if (season / 2 != m_partnerEra) {
        // Integer division gives 2024 and 2025 the same value, so partners are drawn anew in even
        // years, besides the first season.
        m_partnerEra = season / 2;
        std::vector<int> order(m_players.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        m_random.Shuffle(order);
        m_partner.assign(m_players.size(), 0);
        // Flipping the lowest bit pairs places 0 and 1, 2 and 3 and so on in the shuffled order.
        // With an odd number the last player becomes his own partner, and PlayWeek's id comparison
        // then makes no team of him.
        for (size_t i = 0; i < order.size(); ++i)
            m_partner[size_t(order[i])] = order[(i ^ 1) < order.size() ? i ^ 1 : i];
    }
}

void TourWorld::writeFacts(int season) {
    // Rounded whole percent, and 0 when nothing was counted, which also avoids a division by zero.
    auto percent = [](qint64 part, qint64 whole) {
        return SqlInt(whole > 0 ? qint64(std::lround(100.0 * double(part) / double(whole))) : 0);
    };
    for (Player& p : m_players) {
        const SeasonFacts& f = p.Facts;
        // Players with few matches or no statistics get no row for the season.
        if (f.Won + f.Lost < m_ctx.Params.FactsMinimum || f.WithStats == 0)
            continue;
        // Some columns are derived. Games held are service games less the breaks, which are break
        // points faced but not saved: with 100 games, 30 faced and 18 saved, 12 were lost and 88
        // percent held. Return games won are break points won over return games.
        out().Insert(table("facts_"),
                     {SqlInt(p.Id), SqlInt(season), SqlInt(f.Won), SqlInt(f.Lost), SqlInt(f.TbWon),
                      SqlInt(f.TbLost), SqlInt(f.WithStats), SqlInt(f.Aces), SqlInt(f.DoubleFaults),
                      percent(f.FirstIn, f.ServePoints), percent(f.FirstWon, f.FirstIn),
                      percent(f.SecondWon, f.SecondPoints),
                      percent(f.ServiceGames - (f.BpFaced - f.BpSaved), f.ServiceGames),
                      percent(f.BpSaved, f.BpFaced), percent(f.RetFirstWon, f.RetFirst),
                      percent(f.RetSecondWon, f.RetSecond), percent(f.BpWon, f.BpChances),
                      percent(f.BpWon, f.ReturnGames), SqlInt(f.Prize)});
    }
}

// Books the points that fall due this week and removes those due 52 weeks earlier, so the totals
// cover a rolling year. List w + 52 is added in week w, and list w, filled one year before, is
// subtracted. Running it twice for one week would count points twice.
void TourWorld::applyDue(int week) {
    for (const auto& [id, points] : m_due[size_t(week + 52)]) {
        Player& p = m_players[size_t(indexOf(id))];
        p.Points += points;
    }
    if (week >= 0)
        for (const auto& [id, points] : m_due[size_t(week)]) // awarded 52 weeks before
            m_players[size_t(indexOf(id))].Points -= points;
    for (const auto& [id, points] : m_doublesDue[size_t(week + 52)])
        m_players[size_t(indexOf(id))].DoublesPoints += points;
    if (week >= 0)
        for (const auto& [id, points] : m_doublesDue[size_t(week)])
            m_players[size_t(indexOf(id))].DoublesPoints -= points;
}

// Returns indexes into m_players, not ids. Equal points are ordered by id, which makes the order
// fixed and repeatable.
std::vector<int> TourWorld::RankingOrder() const {
    std::vector<int> order;
    for (const Player& p : m_players)
        if (p.Points > 0)
            order.push_back(indexOf(p.Id));
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Player& x = m_players[size_t(a)];
        const Player& y = m_players[size_t(b)];
        return x.Points != y.Points ? x.Points > y.Points : x.Id < y.Id;
    });
    return order;
}

void TourWorld::writeRanking(const QDate& date) {
    const std::vector<int> order = RankingOrder();
    m_rankPosition.assign(m_players.size(), 0);
    // Players beyond the cap get no row and keep position 0. The entry list then treats them as
    // unranked for their chance to play, though their points still place them ahead of players
    // with none.
    const int listed = std::min(int(order.size()), m_ctx.Params.RankedCap);
    const QString when = SqlDate(date);
    for (int i = 0; i < listed; ++i) {
        Player& p = m_players[size_t(order[size_t(i)])];
        m_rankPosition[size_t(order[size_t(i)])] = i + 1;
        if (i < 100)
            p.Top100 = true;
        // The women's tour keeps its points with two decimals, as hundredths.
        out().Insert(table("ratings_"), {SqlInt(p.Id), when, SqlInt(i + 1),
                                         SqlInt(m_women ? qint64(p.Points) * 100 : p.Points)});
    }
    m_summary.RankingRows += listed;
}

// A player who is healthy this week has a 0.15 percent chance of an injury. It runs before the
// entry lists are made, so someone hurt now already misses this week.
void TourWorld::injuries(int week) {
    const QDate monday = mondayOfWeek(week);
    for (Player& p : m_players) {
        if (p.Debut > m_season || p.Retire < m_season || p.InjuredUntil >= week)
            continue;
        if (!m_random.Chance(0.0015))
            continue;
        // The last week missed is 2 to 8 weeks away; the player is back in the week after it.
        p.InjuredUntil = week + m_random.Between(2, 8);
        out().Insert(table("injury_"),
                     {SqlInt(p.Id), SqlDate(monday.addDays(m_random.Below(7))),
                      SqlText(QString::fromLatin1(m_random.Pick(DemoInjuries())))});
    }
}

// Ids in player order, not by ranking. It ignores who planned to play this week, which is how a
// wild card can go to someone outside the entry list.
std::vector<int> TourWorld::available(const std::vector<char>& taken, int week) const {
    std::vector<int> ids;
    for (const Player& p : m_players) {
        const size_t i = size_t(indexOf(p.Id));
        if (p.Debut <= m_season && p.Retire >= m_season && p.InjuredUntil < week &&
            p.BusyUntil < week && !taken[i])
            ids.push_back(p.Id);
    }
    return ids;
}

// Uses up an edition id and counts the tournament, so call it only once the field is certain. The
// caller still has to set Current and write the row with writeEdition.
TourWorld::Event TourWorld::openEdition(Series& s, const QDate& monday, int weeks) {
    Event e;
    e.S = &s;
    e.Id = nextEdition();
    e.Monday = monday;
    e.Weeks = weeks;
    ++m_summary.Tournaments;
    return e;
}

void TourWorld::writeEdition(const Event& e, const QString& name, const QString& country,
                             const DemoCity& city) {
    Series& s = *e.S;
    const bool women = m_women;
    // The previous edition's id has to be read before it is overwritten, or the row would link to
    // itself.
    const int link = s.LastEdition;
    s.LastEdition = e.Id;
    // Unrated series write 0. The race field below is filled for category 2 and up only.
    const int rating = !s.Rated ? 0 : rankingRowId(women, s.Rank);
    const int race = s.Rated && s.Category >= 2 ? rating : 0;
    // The cup, the Olympics and exhibitions carry no prize text and no prize rows, in line with
    // award, which pays only knockouts and finals.
    const bool prized = s.Kind != EventKind::Cup && s.Kind != EventKind::Exhibition &&
                        s.Kind != EventKind::Olympics;
    // A rough total from the winner's prize: 5 times for small draws, 9 times from 64 places up. A
    // tour event with 32 places shows 120000 * 5 = 600,000.
    const qint64 total = qint64(kPrizeBase[s.Rank]) * (s.Draw >= 64 ? 9 : 5);
    out().Insert(table("tours_"),
                 {SqlInt(e.Id), SqlText(name),
                  SqlDate(s.MissingDate ? QDate(1900, 1, 1) : editionDate(e.Monday)),
                  SqlInt(s.Category), SqlInt(s.Surface), SqlText(country),
                  SqlText(prized ? moneyText(total, s.Money) : QString()), SqlInt(link),
                  SqlInt(rating), SqlInt(s.Rated ? rating : 0), SqlInt(race),
                  SqlInt(prized ? prizeRowId(women, s.Rank, s.Money, false) : 0),
                  SqlInt(prized && s.Doubles ? prizeRowId(women, s.Rank, s.Money, true) : 0),
                  s.MissingDate ? SqlNull() : SqlReal(degreesMinutes(city.Latitude), 2),
                  s.MissingDate ? SqlNull() : SqlReal(city.Longitude, 2), SqlText(s.Site),
                  SqlText(QStringLiteral("https://www.example.com/tournaments/") + slug(name)),
                  SqlText(s.Tier), SqlText(s.PageCode)});
}

// Decides the winner from the strengths first and makes a score to fit afterwards. The round,
// position and date are left for the caller to fill.
Match TourWorld::playMatch(int a, int b, const MatchRules& rules, int week) {
    Match m;
    m.A = a;
    m.B = b;
    const QDate day = mondayOfWeek(week);
    const double diff = Strength(a, rules.Surface, day) - Strength(b, rules.Surface, day);
    // The usual rating formula: equal strength gives 0.5, a lead of 200 about 0.76 and a lead of
    // 400 about 0.91.
    m.AChance = 1.0 / (1.0 + std::pow(10.0, -diff / 400.0));
    m.AWins = m_random.Chance(m.AChance);
    const double winnerChance = m.AWins ? m.AChance : 1 - m.AChance;
    DemoEnding ending = DemoEnding::Completed;
    // One number decides the ending: 0.6 percent walkovers, 1.8 percent retirements and 0.1
    // percent defaults. The limits are cumulative, so changing one moves the share of the next.
    const double r = m_random.Unit();
    if (r < 0.006)
        ending = DemoEnding::Walkover;
    else if (r < 0.024)
        ending = DemoEnding::Retired;
    else if (r < 0.025)
        ending = DemoEnding::Default;
    DemoScoreRules scoreRules;
    scoreRules.BestOf = rules.BestOf;
    scoreRules.MatchTiebreak = rules.Doubles;
    scoreRules.AdvantageFinalSet = rules.AdvantageFinalSet;
    // The winner's chance is pulled towards one half before the score is made: 0.9 becomes 0.74,
    // and an upset at 0.2 becomes 0.32.
    m.Score = MakeDemoScore(m_random, scoreRules, 0.5 + (winnerChance - 0.5) * 0.6, ending);
    // A player who retires or gives a walkover is often hurt.
    if ((ending == DemoEnding::Retired || ending == DemoEnding::Walkover) && !rules.Doubles &&
        week < m_ctx.LastWeek - 1) {
        Player& p = m_players[size_t(indexOf(m.Loser()))];
        // Someone already out beyond this week keeps the longer injury. The check comes first, so
        // no random number is drawn for such a player.
        if (p.InjuredUntil < week + 1 && m_random.Chance(0.6)) {
            p.InjuredUntil = week + m_random.Between(1, 4);
            out().Insert(table("injury_"),
                         {SqlInt(p.Id), SqlDate(day.addDays(m_random.Below(7))),
                          SqlText(QString::fromLatin1(m_random.Pick(DemoInjuries())))});
        }
    }
    return m;
}

std::vector<std::vector<Match>> TourWorld::playDraw(const std::vector<int>& places,
                                                    const std::vector<int>& rounds,
                                                    const MatchRules& rules, int week,
                                                    const std::function<QDate(int, int)>& dateOf) {
    std::vector<std::vector<Match>> played;
    // Neighbours meet, and the winners move up in the same order, which keeps the bracket intact.
    // The number of places should be a power of two, as a leftover side at the end of a round
    // would be dropped.
    std::vector<int> alive = places;
    // The round list may end before one side is left: a qualifying of 32 with two rounds stops
    // with eight winners.
    for (size_t k = 0; k < rounds.size() && alive.size() >= 2; ++k) {
        std::vector<Match> matches;
        std::vector<int> next;
        for (size_t j = 0; j + 1 < alive.size(); j += 2) {
            Match m = playMatch(alive[j], alive[j + 1], rules, week);
            m.Round = rounds[k];
            m.Position = int(j / 2) + 1;
            m.Date = dateOf(int(k), m.Position);
            next.push_back(m.Winner());
            matches.push_back(m);
        }
        played.push_back(std::move(matches));
        alive = std::move(next);
    }
    return played;
}

// Adds one singles match to both players' season sums; doubles are left out. Statistics are
// optional: with none, only wins, losses and tie-breaks are counted.
void TourWorld::recordFacts(const Match& m, const QStringList& stats) {
    if (isTeam(m.A))
        return;
    const int sides[2] = {m.Winner(), m.Loser()};
    // Tie-breaks from the score: 7-6 sets for the winner, 6-7 sets for the loser.
    int tbWinner = 0, tbLoser = 0;
    // The score text is written from the winner's side, so a set beginning with 7-6 is the
    // winner's tie-break and 6-7 the loser's.
    for (const QString& token : m.Score.Text.split(u' ')) {
        if (token.startsWith(QStringLiteral("7-6")))
            ++tbWinner;
        else if (token.startsWith(QStringLiteral("6-7")))
            ++tbLoser;
    }
    const int games = m.Score.WinnerGames + m.Score.LoserGames;
    for (int s = 0; s < 2; ++s) {
        SeasonFacts& f = m_players[size_t(indexOf(sides[s]))].Facts;
        (s == 0 ? f.Won : f.Lost)++;
        f.TbWon += s == 0 ? tbWinner : tbLoser;
        f.TbLost += s == 0 ? tbLoser : tbWinner;
        if (stats.isEmpty() || stats[0] == u"NULL")
            continue;
        // The row holds 18 values for the winner and then 18 for the loser, so value k of a side
        // is at side * 18 + k.
        auto v = [&](int side, int k) { return stats[side * 18 + k].toLongLong(); };
        const int o = 1 - s;
        ++f.WithStats;
        f.Aces += int(v(s, 2));
        f.DoubleFaults += int(v(s, 3));
        f.ServePoints += v(s, 1);
        f.FirstIn += v(s, 0);
        f.FirstWon += v(s, 5);
        f.SecondPoints += v(s, 8);
        f.SecondWon += v(s, 7);
        // Break points a player faces are the opponent's chances, and those saved are the chances
        // the opponent did not take.
        f.BpFaced += v(o, 11);
        f.BpSaved += v(o, 11) - v(o, 10);
        f.BpChances += v(s, 11);
        f.BpWon += v(s, 10);
        f.RetFirst += v(o, 0);
        // Return points come from the opponent's serve: with 40 first serves in and 28 of them won
        // by the server, the returner won 12.
        f.RetFirstWon += v(o, 0) - v(o, 5);
        f.RetSecond += v(o, 8);
        f.RetSecondWon += v(o, 8) - v(o, 7);
        // The games are split evenly between serving and returning: 6-4 6-3 has 19 games and
        // counts 9 for each, the odd one being dropped.
        f.ServiceGames += games / 2;
        f.ReturnGames += games / 2;
    }
}

void TourWorld::writeOdds(const Event& e, int first, int second, int round, double firstChance,
                          int bestOf) {
    // Four matches in five get rows from two bookmakers, the rest from one.
    const int bookmakers = m_random.Chance(0.8) ? 2 : 1;
    for (int b = 1; b <= bookmakers; ++b) {
        // Some rows name the sides the other way round.
        const bool reversed = m_random.Chance(0.3);
        // The first bookmaker takes 7 to 9 percent, the second 4 to 6.
        const double margin = (b == 1 ? 1.07 : 1.04) + m_random.Unit() * 0.02;
        QStringList values = {SqlInt(reversed ? second : first), SqlInt(reversed ? first : second),
                              SqlInt(e.Id), SqlInt(round), SqlInt(b)};
        // When the ids are swapped the chance has to be swapped too, or the odds would favour the
        // wrong side. Each bookmaker sees it slightly differently, and the limits keep it away
        // from 0 and 1, however large the random part.
        const double chance = std::clamp(
            (reversed ? 1 - firstChance : firstChance) + 0.04 * m_random.Normal(), 0.02, 0.98);
        values << MakeDemoOddsValues(m_random, chance, bestOf, margin);
        out().Insert(table("odds_"), values);
    }
}

// Writes a finished match of a completed edition or of the already played part of a finals, cup,
// Olympic or exhibition event. Knockout draws still under way go through writeCurrentDraw instead.
void TourWorld::writeMatch(const Event& e, const Match& m, const MatchRules& rules) {
    out().Insert(table("games_"),
                 {SqlInt(m.Winner()), SqlInt(m.Loser()), SqlInt(e.Id), SqlInt(m.Round),
                  SqlText(m.Score.Text), e.S->MissingDate ? SqlNull() : SqlDate(m.Date)});
    ++m_summary.Matches;
    countTitle(e, m, rules.Doubles);
    const int category = e.S->Category;
    QStringList stats;
    const bool walkover = m.Score.Text == u"w/o";
    // Bigger events have statistics more often: 70, 30 or 5 percent of singles matches. A walkover
    // has none, as nothing was played.
    if (!rules.Doubles && !walkover &&
        m_random.Chance(category >= 2   ? 0.7
                        : category == 1 ? 0.3
                                        : 0.05)) {
        stats = MakeDemoStatValues(m_random, m.Score, m_women);
        out().Insert(table("stat_"), QStringList{SqlInt(m.Winner()), SqlInt(m.Loser()),
                                                 SqlInt(e.Id), SqlInt(m.Round)} +
                                         stats);
    }
    // Called even when no statistics were made; the empty list still counts the win and the loss.
    recordFacts(m, stats);
    if (!rules.Doubles && !e.S->MissingDate &&
        m_random.Chance(category >= 2   ? 0.9
                        : category == 1 ? 0.6
                                        : 0.15))
        writeOdds(e, m.Winner(), m.Loser(), m.Round, m.AWins ? m.AChance : 1 - m.AChance,
                  rules.BestOf);
}

// A singles final won counts as a title of the winner, as the details window
// counts titles: every final but those of the team competition (the cup).
void TourWorld::countTitle(const Event& e, const Match& m, bool doubles) {
    if (!doubles && m.Round == 12 && e.S->Kind != EventKind::Cup && !isTeam(m.Winner()))
        ++m_players[size_t(indexOf(m.Winner()))].Titles;
}

void TourWorld::award(const Event& e, int player, int column, bool doubles, int week) {
    if (column < 0)
        return;
    const Series& s = *e.S;
    const int points = s.Rated ? pointsOf(m_women, s.Rank)[size_t(column)] : 0;
    // Points count from the week the event ends: for a two-week slam that is the week after it
    // began, and they expire 52 weeks after that.
    const int dueWeek = week + e.Weeks - 1;
    Player& p = m_players[size_t(indexOf(player))];
    if (points > 0)
        (doubles ? m_doublesDue : m_due)[size_t(dueWeek + 52)].push_back({player, points});
    if (s.Kind == EventKind::Knockout || s.Kind == EventKind::Finals) {
        // A team's prize is shared, so a slam doubles title brings 3000000 * 0.3 / 2 = 450000 to
        // each partner. The sum goes to the career and to the season's facts.
        const int prize = prizeValue(s.Rank, column, doubles) / (doubles ? 2 : 1);
        p.Prize += prize;
        p.Facts.Prize += prize;
    }
}

void TourWorld::awardDraw(const Event& e, const std::vector<std::vector<Match>>& rounds,
                          bool doubles, int week) {
    // Both members of a team receive the full points, always on the doubles list, whatever the
    // flag passed in.
    auto give = [&](int side, int column) {
        if (isTeam(side)) {
            const Team& t = m_teams[m_teamIndex.at(side)];
            award(e, t.First, column, true, week);
            award(e, t.Second, column, true, week);
        } else {
            award(e, side, column, doubles, week);
        }
    };
    for (const auto& round : rounds)
        for (const Match& m : round) {
            // Everybody loses once in a knockout, so paying the losers by round covers the field;
            // the champion and the qualifiers need the two extra cases below.
            give(m.Loser(), lossColumn(m.Round));
            if (m.Round == 12)
                give(m.Winner(), Win);
            // Round 3 is the deciding qualifying round whatever the number of rounds, so its
            // winners qualify and its losers take the Q3 column.
            if (m.Round == 3)
                give(m.Winner(), Qlf);
        }
}

// The map is ordered by id, so the rows come in id order and not in seed order.
void TourWorld::writeSeeds(const Event& e, const std::map<int, QString>& seeding) {
    for (const auto& [id, text] : seeding)
        out().Insert(table("seed_"), {SqlInt(e.Id), SqlInt(id), SqlText(text)});
}

void TourWorld::writeCurrentDraw(const Event& e, const std::vector<std::vector<Match>>& rounds,
                                 const std::vector<int>& codes, bool doubles,
                                 const std::map<int, const Match*>& slotSource, int bestOf) {
    // The id written for a place whose player is not known yet. Doubles draws use the team
    // placeholder.
    const int open = doubles ? DoublesPlaceholderId : SinglesPlaceholderId;
    const QDate& today = m_ctx.Today;
    auto played = [&](const Match& m) { return m.Date < today; };
    // Every place of the draw as it stood before the first match: the first
    // round with its players (places waiting for a qualifier or a lucky loser
    // open), the later rounds open.
    for (size_t k = 0; k < codes.size(); ++k) {
        // Each round has half the places of the one before: 16 matches in the first round give 16,
        // 8, 4, 2 and 1.
        const int positions = int(rounds[0].size()) >> k;
        for (int j = 1; j <= positions; ++j) {
            int id1 = open, id2 = open;
            QDate date;
            if (k < rounds.size() && size_t(j - 1) < rounds[k].size()) {
                const Match& m = rounds[k][size_t(j - 1)];
                if (k == 0) {
                    // Draw places are counted from 1, two to a match: match j holds places 2j - 1
                    // and 2j. A place fed from the qualifying is written open even if its player
                    // is already known, and is filled by the update further down.
                    id1 = slotSource.count(2 * j - 1) ? open : m.A;
                    id2 = slotSource.count(2 * j) ? open : m.B;
                }
                // Matches further ahead than the day after tomorrow are written without a date.
                if (m.Date <= today.addDays(2))
                    date = m.Date;
            }
            out().Insert(table("today_"), {SqlInt(e.Id), SqlInt(id1), SqlInt(id2), SqlInt(codes[k]),
                                           SqlInt(j), SqlText(QString()), SqlDate(date)});
        }
    }
    // Places filled from the qualifying once its deciding match is over.
    for (const auto& [slot, source] : slotSource) {
        if (!played(*source))
            continue;
        // Place 5 belongs to index (5 - 1) / 2 = 2, the third match, and being odd it is side A,
        // stored in id1; place 6 is side B of the same match.
        const Match& first = rounds[0][size_t((slot - 1) / 2)];
        const int id = slot % 2 ? first.A : first.B;
        const char* place = slot % 2 ? "id1" : "id2";
        // The condition also asks for the placeholder in that place, so a place already filled is
        // not overwritten.
        out().Update(table("today_"), QStringLiteral("%1=%2").arg(QLatin1StringView(place)).arg(id),
                     QStringLiteral("tour=%1 and round=%2 and draw=%3 and %4=%5")
                         .arg(e.Id)
                         .arg(codes[0])
                         .arg((slot + 1) / 2)
                         .arg(QLatin1StringView(place))
                         .arg(open));
    }
    for (size_t k = 0; k < rounds.size(); ++k)
        for (const Match& m : rounds[k]) {
            // The whole draw was played in advance, so the results of today and later are known
            // here and must not be written; such matches can at most get odds.
            if (!played(m)) {
                auto placeKnown = [&](int place) {
                    const auto it = slotSource.find(place);
                    return it == slotSource.end() || played(*it->second);
                };
                // Odds need both sides settled. Match 3 of a later round is fed by matches 5 and 6
                // of the round before, indexes 4 and 5; in the first round only places fed from
                // the qualifying can still be open.
                const bool known =
                    k > 0 ? played(rounds[k - 1][size_t(2 * m.Position - 2)]) &&
                                played(rounds[k - 1][size_t(2 * m.Position - 1)])
                          : placeKnown(2 * m.Position - 1) && placeKnown(2 * m.Position);
                if (known && !doubles && m_random.Chance(0.8))
                    writeOdds(e, m.A, m.B, m.Round, m.AChance, bestOf);
                continue;
            }
            // 0 means that no round follows: the final, or the deciding round of a qualifying.
            const int next = k + 1 < codes.size() ? codes[k + 1] : 0;
            // The argument !m.AWins says that the winner stood in the second place of the row.
            out().Result(m_tour, m.Winner(), m.Loser(), e.Id, m.Round, m.Score.Text, m.Date,
                         !m.AWins, m.Position, next, doubles);
            ++m_summary.Matches;
            countTitle(e, m, doubles);
            if (!doubles && m.Score.Text != u"w/o" && m_random.Chance(0.5))
                out().Insert(table("stat_"), QStringList{SqlInt(m.Winner()), SqlInt(m.Loser()),
                                                         SqlInt(e.Id), SqlInt(m.Round)} +
                                                 MakeDemoStatValues(m_random, m.Score, m_women));
        }
}

// The doubles draw of an edition: the best free teams of the week's doubles list
// (challengers leave the top teams to the bigger events). Empty when too few
// teams are free.
std::vector<std::vector<Match>> TourWorld::playDoubles(const Event& e, int teams,
                                                       const MatchRules& rules, int span, int week,
                                                       std::vector<int>& codes) {
    std::vector<std::pair<int, int>> chosen;
    // Skips the first twenty teams still free, so it counts those left over by bigger events and
    // not places in the list.
    int skip = e.S->Category <= 1 ? 20 : 0;
    for (const auto& [first, second] : m_week.DoublesQueue) {
        if (int(chosen.size()) == teams)
            break;
        if (m_week.DoublesTaken[size_t(indexOf(first))] ||
            m_week.DoublesTaken[size_t(indexOf(second))])
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        chosen.push_back({first, second});
    }
    // Returns before anybody is marked as taken, so the teams stay free for a smaller event of the
    // same week.
    if (int(chosen.size()) < teams)
        return {};
    // The list is in the order of the teams' points: the first quarter is seeded.
    std::vector<int> teamIds;
    for (const auto& [first, second] : chosen) {
        m_week.DoublesTaken[size_t(indexOf(first))] = 1;
        m_week.DoublesTaken[size_t(indexOf(second))] = 1;
        teamIds.push_back(teamOf(first, second));
    }
    const int seeds = teams / 4;
    const std::vector<int> order = bracketOrder(teams);
    std::vector<int> rest(teamIds.begin() + seeds, teamIds.end());
    m_random.Shuffle(rest);
    std::vector<int> places;
    size_t r = 0;
    for (int i = 0; i < teams; ++i) {
        const int seed = order[size_t(i)];
        // Places whose bracket number is beyond the seeds take the shuffled rest in turn. There
        // are exactly teams - seeds such places, so rest runs out with the last one.
        places.push_back(seed <= seeds ? teamIds[size_t(seed - 1)] : rest[r++]);
    }
    std::map<int, QString> seeding;
    for (int k = 0; k < seeds; ++k)
        seeding[teamIds[size_t(k)]] = QString::number(k + 1);
    writeSeeds(e, seeding);
    codes = mainRounds(teams);
    const int n = int(codes.size());
    // Rounds are spread so that the final falls on the last day: with four rounds over six days
    // they fall on days 2, 3, 5 and 6. The singles draw starts on day 0, so doubles begins later.
    return playDraw(places, codes, rules, week, [&](int k, int) {
        return dayOf(e, int(std::floor((k + 1) * double(span) / n + 0.5)));
    });
}

// Picks the entries, plays the qualifying, then the singles and doubles draws, and writes
// everything. The order is fixed by what each step needs: the qualifying winners fill places in
// the main draw, and the seeds are written after the qualifiers and the lucky loser are known.
void TourWorld::playKnockout(Series& s, int week) {
    std::vector<char>& taken = m_week.Taken;
    DrawFormat f;
    f.Draw = s.Draw;
    f.Rounds = mainRounds(s.Draw);
    f.Seeds = s.Draw / 4;
    // Men's slams are best of five, everything else best of three; the doubles rules below reset
    // it.
    f.BestOf = s.Category == 4 && !m_women ? 5 : 3;
    switch (s.Category) {
    case 4:
        f.Qualifiers = 16, f.QualDraw = 128, f.Wildcards = 8, f.QualRounds = {1, 2, 3};
        break;
    case 3:
        f.Qualifiers = 8, f.QualDraw = 32, f.Wildcards = 4, f.QualRounds = {1, 3};
        break;
    case 0:
        f.Qualifiers = 8, f.QualDraw = 32, f.Wildcards = 3, f.QualRounds = {1, 3};
        break;
    default:
        // A draw of 32 gets 4 qualifiers from 16 players and, after 3 wild cards, 25 direct
        // entries.
        f.Qualifiers = s.Draw / 8, f.QualDraw = s.Draw / 2, f.Wildcards = 3, f.QualRounds = {1, 3};
        break;
    }
    // Top players stay away from small events: challengers go without the first 30 and futures
    // without the number given by the size. 0 skips nobody.
    const int skipAbove = s.Category == 0 ? m_ctx.Params.FuturesSkip : s.Category == 1 ? 30 : 0;
    std::vector<int> pool; // queue order, players still free this week
    for (int id : m_week.Queue) {
        const int i = indexOf(id);
        if (taken[size_t(i)])
            continue;
        const int pos = m_rankPosition[size_t(i)];
        if (skipAbove && pos > 0 && pos <= skipAbove)
            continue;
        pool.push_back(id);
    }
    const int direct = f.Draw - f.Qualifiers - f.Wildcards;
    // This also guarantees that at least Qualifiers + Wildcards players remain after the direct
    // entries, so the picks from rest below cannot run out.
    if (int(pool.size()) < f.Draw)
        return; // not enough players this week: the edition is not held
    std::vector<int> main(pool.begin(), pool.begin() + direct);
    std::vector<int> rest(pool.begin() + direct, pool.end());
    // Wild cards: players from further down, now and then a star who had not
    // planned to play.
    std::map<int, QString> seeding;
    std::set<int> wildcards;
    for (int w = 0; w < f.Wildcards; ++w) {
        int id = 0;
        if (w == 0 && m_random.Chance(0.1)) {
            const std::vector<int> idle = available(taken, week);
            if (!idle.empty()) {
                const int candidate =
                    idle[size_t(m_random.Below(std::min<int>(20, int(idle.size()))))];
                if (std::find(pool.begin(), pool.end(), candidate) == pool.end())
                    id = candidate;
            }
        }
        if (id == 0) {
            // A wild card comes from the next 120 players in line and is removed from rest, so the
            // same player cannot enter the qualifying as well.
            const int window = std::min<int>(int(rest.size()), 120);
            const size_t at = size_t(m_random.Below(window));
            id = rest[at];
            rest.erase(rest.begin() + std::ptrdiff_t(at));
        }
        main.push_back(id);
        wildcards.insert(id);
    }
    for (int id : main)
        taken[size_t(indexOf(id))] = 1;
    // Qualifying: the next players in line; the futures take anybody free.
    int qualDraw = f.QualDraw;
    // The qualifying is halved until enough players are left for it, down to two players for each
    // place. With 4 places and 10 players left, 16 becomes 8; with 7 left it ends at 4 and no
    // qualifying is held.
    while (qualDraw >= 2 * f.Qualifiers && int(rest.size()) < qualDraw)
        qualDraw /= 2;
    std::vector<int> qualifying;
    if (qualDraw >= 2 * f.Qualifiers) {
        if (s.Category == 0) {
            for (int i = 0; i < qualDraw; ++i) {
                const size_t at = size_t(m_random.Below(int(rest.size())));
                qualifying.push_back(rest[at]);
                rest.erase(rest.begin() + std::ptrdiff_t(at));
            }
        } else {
            qualifying.assign(rest.begin(), rest.begin() + qualDraw);
        }
        for (int id : qualifying)
            taken[size_t(indexOf(id))] = 1;
    } else {
        // Too few for a qualifying: its places go to the next players in line.
        for (int i = 0; i < f.Qualifiers; ++i) {
            // Main then has as many players as the draw has places, and no place is left over for
            // qualifiers.
            main.push_back(rest[size_t(i)]);
            taken[size_t(indexOf(rest[size_t(i)]))] = 1;
        }
    }

    // Opened only now, so an event that was not held uses no id.
    Event e = openEdition(s, mondayOfWeek(week), s.Category == 4 ? 2 : 1);
    const DemoCity& city = DemoCities()[size_t(s.City)];
    const int span = e.Weeks == 2 ? 13 : 6;
    const QDate lastDay = dayOf(e, span);
    // Counts the last day itself as under way: on the day of the final the edition is still
    // current.
    e.Current = lastDay >= m_ctx.Today;
    writeEdition(e, s.Name, QString::fromLatin1(city.Country), city);

    // Seeds by the ranking among the main draw's players.
    std::sort(main.begin(), main.end(), [&](int a, int b) {
        const Player& x = m_players[size_t(indexOf(a))];
        const Player& y = m_players[size_t(indexOf(b))];
        return x.Points != y.Points ? x.Points > y.Points : x.Id < y.Id;
    });
    // A quarter of the draw is seeded: 8 of 32. A wild card among them gets both marks, such as
    // "3WC".
    for (int k = 0; k < f.Seeds && k < int(main.size()); ++k)
        seeding[main[size_t(k)]] = QString::number(k + 1);
    for (int id : wildcards)
        seeding[id] += QStringLiteral("WC");

    const std::vector<int> order = bracketOrder(f.Draw);
    std::vector<int> places(size_t(f.Draw), 0);
    std::vector<int> freeSlots;
    for (int i = 0; i < f.Draw; ++i) {
        if (order[size_t(i)] <= f.Seeds && order[size_t(i)] <= int(main.size()))
            places[size_t(i)] = main[size_t(order[size_t(i)] - 1)];
        else
            freeSlots.push_back(i);
    }
    // Without this shuffle the unseeded players would fill the draw from the top in ranking order.
    m_random.Shuffle(freeSlots);
    std::vector<int> others(main.begin() + std::min<int>(f.Seeds, int(main.size())), main.end());
    // The qualifiers' places are the first free ones after the others.
    size_t nextFree = 0;
    for (int id : others)
        places[size_t(freeSlots[nextFree++])] = id;
    // What is left equals the number of qualifiers: of 32 places, 8 go to seeds, 20 to the other
    // entries, and 4 remain.
    const std::vector<int> qualifierSlots(freeSlots.begin() + std::ptrdiff_t(nextFree),
                                          freeSlots.end());

    MatchRules rules;
    rules.Surface = s.Surface;
    rules.BestOf = f.BestOf;
    rules.AdvantageFinalSet = s.Category == 4 && m_random.Chance(0.5);
    const std::vector<int>& qr = f.QualRounds;
    std::vector<std::vector<Match>> qualRounds;
    // The pointers lead into qualRounds, so that vector must not change once the map is filled.
    std::map<int, const Match*> slotSource; // draw place (1-based) -> deciding qualifying match
    std::vector<int> qualRoundCodes;
    if (!qualifying.empty()) {
        const int qualRoundCount = int(std::log2(qualDraw / f.Qualifiers));
        // The deciding round is always the qualifying round proper; a longer
        // qualifying starts with its first round.
        qualRoundCodes.assign(qr.end() - qualRoundCount, qr.end());
        if (qualRoundCount >= 2)
            qualRoundCodes.front() = 1;
        m_random.Shuffle(qualifying);
        // Qualifying ends before the main draw starts: two rounds fall on the Saturday and Sunday
        // before, and a slam's three rounds on Wednesday to Friday, two days earlier.
        const int firstDay = -qualRoundCount - (e.Weeks == 2 ? 2 : 0);
        qualRounds = playDraw(qualifying, qualRoundCodes, rules, week,
                              [&](int k, int) { return dayOf(e, firstDay + k); });
        const std::vector<Match>& deciding = qualRounds.back();
        for (size_t q = 0; q < deciding.size() && q < qualifierSlots.size(); ++q) {
            places[size_t(qualifierSlots[q])] = deciding[q].Winner();
            seeding[deciding[q].Winner()] = QStringLiteral("q");
            // Keyed by the draw place counted from 1, while the vector of places counts from 0.
            slotSource[qualifierSlots[q] + 1] = &deciding[q];
        }
        // Now and then a player withdraws after the qualifying: a loser of its
        // last round takes the place.
        if (m_random.Chance(0.25) && !others.empty()) {
            // Taken from the unseeded entries, so the seed numbers keep their places in the draw.
            // If a wild card is picked, nobody withdraws.
            const int withdrawn = others[size_t(m_random.Below(int(others.size())))];
            if (!wildcards.count(withdrawn)) {
                const Match& luckyFrom = deciding[size_t(m_random.Below(int(deciding.size())))];
                for (int i = 0; i < f.Draw; ++i)
                    if (places[size_t(i)] == withdrawn) {
                        places[size_t(i)] = luckyFrom.Loser();
                        // The place now depends on the qualifying match the lucky loser lost, so a
                        // current draw shows it open until that match is over.
                        slotSource[i + 1] = &luckyFrom;
                    }
                seeding.erase(withdrawn);
                // The withdrawn player's mark is gone and the lucky loser's is set before the
                // seeds are written.
                seeding[luckyFrom.Loser()] = QStringLiteral("LL");
            }
        }
    }
    writeSeeds(e, seeding);

    const int n = int(f.Rounds.size());
    std::vector<int> roundDay;
    // The first round is on day 0 and the final on the last day: 32 places over six days give days
    // 0, 2, 3, 5 and 6.
    for (int k = 0; k < n; ++k)
        roundDay.push_back(int(std::floor(k * double(span) / (n - 1) + 0.5)));
    const auto mainDate = [&](int k, int position) {
        int day = roundDay[size_t(k)];
        // Where two days lie between the first rounds, the even-numbered matches of the first
        // round move to the second day. A draw of 64 in one week has no such gap and plays them
        // all on Monday.
        if (k == 0 && roundDay[1] - roundDay[0] >= 2 && position % 2 == 0)
            ++day;
        return dayOf(e, day);
    };
    const auto mainRoundsPlayed = playDraw(places, f.Rounds, rules, week, mainDate);

    MatchRules doublesRules = rules;
    doublesRules.BestOf = 3;
    doublesRules.Doubles = true;
    doublesRules.AdvantageFinalSet = false;
    std::vector<int> doublesCodes;
    const auto doublesRounds =
        s.Doubles ? playDoubles(e, f.Draw / 2, doublesRules, span, week, doublesCodes)
                  : std::vector<std::vector<Match>>();

    // A slam lasts two weeks, so its main draw entries are kept out of next week's lists.
    // Qualifiers are not in this list.
    for (int id : main)
        if (e.Weeks == 2)
            m_players[size_t(indexOf(id))].BusyUntil = week + 1;

    // Returns without awarding anything: an edition under way has not earned its points yet.
    if (e.Current) {
        // This week's draws: the places as they stand today.
        std::map<int, const Match*> none;
        if (!qualRounds.empty())
            writeCurrentDraw(e, qualRounds, qualRoundCodes, false, none, rules.BestOf);
        writeCurrentDraw(e, mainRoundsPlayed, f.Rounds, false, slotSource, rules.BestOf);
        if (!doublesRounds.empty())
            writeCurrentDraw(e, doublesRounds, doublesCodes, true, none, 3);
        return;
    }
    for (const auto& round : qualRounds)
        for (const Match& m : round)
            writeMatch(e, m, rules);
    for (const auto& round : mainRoundsPlayed)
        for (const Match& m : round)
            writeMatch(e, m, rules);
    for (const auto& round : doublesRounds)
        for (const Match& m : round)
            writeMatch(e, m, doublesRules);
    // Points and prize money follow after all matches are written, for the qualifying as well,
    // whose winners get their Qlf points here.
    awardDraw(e, qualRounds, false, week);
    awardDraw(e, mainRoundsPlayed, false, week);
    awardDraw(e, doublesRounds, true, week);
}

void TourWorld::playFinals(Series& s, int week) {
    std::vector<char>& taken = m_week.Taken;
    std::vector<int> field;
    // The field comes from the points and not from the week's queue, so a qualified player takes
    // part even if the entry list left him out.
    for (int i : RankingOrder()) {
        const Player& p = m_players[size_t(i)];
        if (taken[size_t(i)] || p.InjuredUntil >= week || p.Retire < m_season)
            continue;
        field.push_back(p.Id);
        if (field.size() == 8)
            break;
    }
    if (field.size() < 8)
        return;
    for (int id : field)
        taken[size_t(indexOf(id))] = 1;
    Event e = openEdition(s, mondayOfWeek(week), 1);
    const DemoCity& city = DemoCities()[size_t(s.City)];
    e.Current = dayOf(e, 6) >= m_ctx.Today;
    writeEdition(e, s.Name, QString::fromLatin1(city.Country), city);
    std::map<int, QString> seeding;
    for (int k = 0; k < 8; ++k)
        seeding[field[size_t(k)]] = QString::number(k + 1);
    writeSeeds(e, seeding);
    MatchRules rules{s.Surface, 3, false, false};
    // Two groups of four; everyone plays everyone in the group, the two best of
    // each go to the semifinals.
    const int groups[2][4] = {{0, 3, 4, 7}, {1, 2, 5, 6}};
    std::vector<Match> matches;
    std::vector<int> advancing[2];
    for (int g = 0; g < 2; ++g) {
        std::map<int, int> wins;
        int position = 1;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                Match m = playMatch(field[size_t(groups[g][a])], field[size_t(groups[g][b])], rules,
                                    week);
                m.Round = 8;
                m.Position = position++;
                // For one player the sums with the other three members differ, so nobody plays
                // twice a day: the first member plays on days 1, 2 and 3, the last on days 3, 0
                // and 1.
                m.Date = dayOf(e, (a + b) % 4);
                wins[m.Winner()]++;
                matches.push_back(m);
            }
        std::vector<int> members;
        for (int k = 0; k < 4; ++k)
            members.push_back(field[size_t(groups[g][k])]);
        // Stable, so players with equal wins stay in ranking order.
        std::stable_sort(members.begin(), members.end(),
                         [&](int a, int b) { return wins[a] > wins[b]; });
        advancing[g] = {members[0], members[1]};
    }
    // The group winners meet the runners-up of the other group.
    Match sf1 = playMatch(advancing[0][0], advancing[1][1], rules, week);
    Match sf2 = playMatch(advancing[1][0], advancing[0][1], rules, week);
    sf1.Round = sf2.Round = 10;
    sf1.Position = 1;
    sf2.Position = 2;
    sf1.Date = sf2.Date = dayOf(e, 5);
    Match finalMatch = playMatch(sf1.Winner(), sf2.Winner(), rules, week);
    finalMatch.Round = 12;
    finalMatch.Position = 1;
    finalMatch.Date = dayOf(e, 6);
    matches.insert(matches.end(), {sf1, sf2, finalMatch});
    for (const Match& m : matches) {
        // All matches are played here even if the final lies ahead; those of today and later are
        // not written.
        if (e.Current && m.Date >= m_ctx.Today)
            continue;
        writeMatch(e, m, rules);
    }
    if (e.Current)
        return;
    for (const Match& m : matches) {
        // A group win earns the Qlf column, 200 points. A champion without a defeat gets 3 * 200 +
        // 400 + 500 = 1500.
        if (m.Round == 8)
            award(e, m.Winner(), Qlf, false, week);
        if (m.Round == 10) {
            award(e, m.Winner(), Fin, false, week);
            award(e, m.Loser(), Sem, false, week);
        }
        if (m.Round == 12) {
            award(e, m.Winner(), Win, false, week);
            award(e, m.Loser(), Fin, false, week);
        }
    }
}

// Each cup series is one round. The nations that win are kept in m_cupField for the next round's
// series later in the same season, so the rounds have to be played in calendar order.
void TourWorld::playCup(Series& s, int week) {
    std::vector<char>& taken = m_week.Taken;
    // The field is chosen at the first round of the season: the nations with the
    // best two players.
    const std::vector<int> order = RankingOrder();
    // The field is also chosen when a world starts in mid-season and the first round was never
    // played.
    if (s.CupRound == 1 || m_cupField.empty()) {
        std::map<QString, int> strength, count;
        for (int i : order) {
            const Player& p = m_players[size_t(i)];
            // The order is by points, so the first two players met for a country are its best two.
            if (count[p.Country] < 2) {
                strength[p.Country] += p.Points;
                count[p.Country]++;
            }
        }
        std::vector<std::pair<int, QString>> nations;
        for (const auto& [country, points] : strength)
            if (count[country] == 2)
                nations.push_back({-points, country});
        std::sort(nations.begin(), nations.end());
        m_cupField.clear();
        const int wanted = m_ctx.Params.CupNations;
        for (int k = 0; k < wanted && k < int(nations.size()); ++k)
            m_cupField.push_back(nations[size_t(k)].second);
        if (int(m_cupField.size()) < wanted) {
            m_cupField.clear();
            return;
        }
        // Bracket order: 1 against the last, 2 against the second last, ...
        const std::vector<int> bracket = bracketOrder(wanted);
        std::vector<QString> placed;
        // With four nations the order becomes 1, 4, 2, 3, and the loop below pairs neighbours: 1
        // against 4 and 2 against 3.
        for (int b : bracket)
            placed.push_back(m_cupField[size_t(b - 1)]);
        m_cupField = placed;
    }
    if (m_cupField.size() < 2)
        return;
    Event e = openEdition(s, mondayOfWeek(week), 1);
    const DemoCity& city = DemoCities()[size_t(m_random.Below(int(DemoCities().size())))];
    e.Current = dayOf(e, 6) >= m_ctx.Today;
    writeEdition(e, s.Name, QString::fromLatin1(city.Country), city);
    MatchRules rules{s.Surface, m_women ? 3 : 5, false, false};
    MatchRules doublesRules{s.Surface, 3, true, false};
    std::vector<QString> winners;
    for (size_t t = 0; t + 1 < m_cupField.size(); t += 2) {
        const QString nation[2] = {m_cupField[t], m_cupField[t + 1]};
        std::vector<int> team[2];
        for (int side = 0; side < 2; ++side)
            for (int i : order) {
                const Player& p = m_players[size_t(i)];
                if (p.Country == nation[side] && !taken[size_t(i)] && p.InjuredUntil < week &&
                    p.Retire >= m_season && p.Debut <= m_season) {
                    team[side].push_back(p.Id);
                    if (team[side].size() == 2)
                        break;
                }
            }
        if (team[0].size() < 2 || team[1].size() < 2) {
            // A tie without two free players on both sides is not played. The nation with more of
            // them goes through, the first one when they are equal.
            winners.push_back(team[0].size() >= team[1].size() ? nation[0] : nation[1]);
            continue;
        }
        for (int side = 0; side < 2; ++side)
            for (int id : team[side])
                taken[size_t(indexOf(id))] = 1;
        // Rubbers: two singles, the doubles, the reverse singles.
        struct Rubber {
            int Round, A, B; // indexes into the teams; -1: the doubles
            int Day;
        };
        // The first two rubbers cross the teams' players and the last two match them by strength,
        // so each player meets both opponents. Round codes 13 to 17 tell the rubbers apart, and
        // the doubles pair uses the same two players.
        const Rubber rubbers[] = {
            {13, 0, 1, 4}, {14, 1, 0, 4}, {15, -1, -1, 5}, {16, 0, 0, 6}, {17, 1, 1, 6}};
        int won = 0;
        for (const Rubber& r : rubbers) {
            const bool doubles = r.A < 0;
            const int a = doubles ? teamOf(team[0][0], team[0][1]) : team[0][size_t(r.A)];
            const int b = doubles ? teamOf(team[1][0], team[1][1]) : team[1][size_t(r.B)];
            Match m = playMatch(a, b, doubles ? doublesRules : rules, week);
            m.Round = r.Round;
            m.Position = int(t / 2) + 1;
            m.Date = dayOf(e, r.Day);
            won += m.AWins ? 1 : 0;
            // The rubbers count towards the tie in any case, so the next round has its nations
            // even when this one is still under way.
            if (!(e.Current && m.Date >= m_ctx.Today))
                writeMatch(e, m, doubles ? doublesRules : rules);
        }
        // Five rubbers are played, so three decide the tie and a draw is impossible.
        winners.push_back(won >= 3 ? nation[0] : nation[1]);
    }
    // The bracket order is kept, so neighbours can meet in the next round. After the final one
    // nation remains, and the size check above then stops further use.
    m_cupField = winners;
}

void TourWorld::playOlympics(Series& s, int week) {
    std::vector<char>& taken = m_week.Taken;
    std::vector<int> field;
    std::map<QString, int> perCountry;
    for (int i : RankingOrder()) {
        const Player& p = m_players[size_t(i)];
        // No country sends more than four players.
        if (taken[size_t(i)] || p.InjuredUntil >= week || p.Retire < m_season ||
            perCountry[p.Country] >= 4)
            continue;
        perCountry[p.Country]++;
        field.push_back(p.Id);
        if (int(field.size()) == s.Draw)
            break;
    }
    // The draw is not filled up: with fewer than 64 ranked players free, the event is left out.
    if (int(field.size()) < s.Draw)
        return;
    for (int id : field)
        taken[size_t(indexOf(id))] = 1;
    Event e = openEdition(s, mondayOfWeek(week), 1);
    const DemoCity& city = DemoCities()[size_t(m_random.Below(int(DemoCities().size())))];
    e.Current = dayOf(e, 6) >= m_ctx.Today;
    writeEdition(e, s.Name, QString::fromLatin1(city.Country), city);
    const std::vector<int> order = bracketOrder(s.Draw);
    const int seeds = s.Draw / 4;
    std::vector<int> rest(field.begin() + seeds, field.end());
    m_random.Shuffle(rest);
    std::vector<int> places;
    std::map<int, QString> seeding;
    size_t r = 0;
    for (int i = 0; i < s.Draw; ++i) {
        const int seed = order[size_t(i)];
        places.push_back(seed <= seeds ? field[size_t(seed - 1)] : rest[r++]);
        if (seed <= seeds)
            seeding[field[size_t(seed - 1)]] = QString::number(seed);
    }
    writeSeeds(e, seeding);
    MatchRules rules{s.Surface, 3, false, false};
    const std::vector<int> codes = mainRounds(s.Draw);
    // One round a day from Monday: six rounds put the final on day 5, and the bronze match follows
    // on day 6.
    auto rounds = playDraw(places, codes, rules, week, [&](int k, int) { return dayOf(e, k); });
    // The semifinal losers play for the bronze.
    const std::vector<Match>& semis = rounds[rounds.size() - 2];
    Match bronze = playMatch(semis[0].Loser(), semis[1].Loser(), rules, week);
    bronze.Round = 11;
    bronze.Position = 1;
    bronze.Date = dayOf(e, 6);
    rounds.push_back({bronze});
    for (const auto& round : rounds)
        for (const Match& m : round)
            if (!(e.Current && m.Date >= m_ctx.Today))
                writeMatch(e, m, rules);
}

void TourWorld::playExhibition(Series& s, int week) {
    std::vector<char>& taken = m_week.Taken;
    // Four players from the top thirty, or old stars for the undated one.
    std::vector<int> field;
    if (s.MissingDate) {
        for (Player& p : m_players)
            if (p.Debut < m_season - 3 && p.Base > 1700 && field.size() < 4) {
                insertPlayer(p);
                field.push_back(p.Id);
            }
    } else {
        // The ranking order makes the first thirty free players the best ones; shuffling then
        // picks four of them.
        std::vector<int> top;
        for (int i : RankingOrder()) {
            const Player& p = m_players[size_t(i)];
            if (!taken[size_t(i)] && p.InjuredUntil < week && p.Retire >= m_season)
                top.push_back(p.Id);
            if (top.size() == 30)
                break;
        }
        m_random.Shuffle(top);
        field.assign(top.begin(),
                     top.begin() + std::min<std::ptrdiff_t>(4, std::ptrdiff_t(top.size())));
    }
    if (field.size() < 4)
        return;
    for (int id : field)
        taken[size_t(indexOf(id))] = 1;
    Event e = openEdition(s, mondayOfWeek(week), 1);
    const DemoCity& city = DemoCities()[size_t(s.City)];
    e.Current = !s.MissingDate && dayOf(e, 6) >= m_ctx.Today;
    writeEdition(e, s.Name, QString::fromLatin1(city.Country), city);
    MatchRules rules{s.Surface, 3, false, false};
    std::map<int, int> wins;
    std::vector<Match> matches;
    int position = 1;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            Match m = playMatch(field[size_t(a)], field[size_t(b)], rules, week);
            m.Round = 8;
            m.Position = position++;
            // Each of the days 3, 4 and 5 has two group matches with four different players, and
            // day 6 is left for the final.
            m.Date = dayOf(e, 3 + (a + b) % 3);
            wins[m.Winner()]++;
            matches.push_back(m);
        }
    // Players with equal wins stay in the order of the field.
    std::stable_sort(field.begin(), field.end(), [&](int a, int b) { return wins[a] > wins[b]; });
    Match finalMatch = playMatch(field[0], field[1], rules, week);
    finalMatch.Round = 12;
    finalMatch.Position = 1;
    finalMatch.Date = dayOf(e, 6);
    matches.push_back(finalMatch);
    for (const Match& m : matches)
        if (!(e.Current && m.Date >= m_ctx.Today))
            writeMatch(e, m, rules);
}

// The pointer to a member lets the same code fill either of the two rank fields. Sorting negated
// points with ids puts the best first and breaks ties by id; players without points get 0.
void TourWorld::rankDoubles(int Player::*place) {
    std::vector<std::pair<int, int>> order;
    for (Player& p : m_players) {
        p.*place = 0;
        if (p.DoublesPoints > 0)
            order.push_back({-p.DoublesPoints, p.Id});
    }
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        m_players[size_t(indexOf(order[i].second))].*place = int(i) + 1;
}

// The order inside a week matters: injuries first, then the entry lists from last week's ranking,
// then the events, then the points, and last the ranking of the next Monday. Points won this week
// thus cannot affect this week's entries.
void TourWorld::PlayWeek(int week) {
    const QDate monday = mondayOfWeek(week);
    int isoYear = 0;
    const int isoWeek = monday.weekNumber(&isoYear);
    // Compares ISO years, so a Monday on 30 December already opens the new season.
    if (isoYear != m_season)
        beginSeason(isoYear);
    if (week == 0)
        writeRanking(monday); // the ranking the data starts from
    injuries(week);

    // This week's entry list: the ranking order, then the unranked by their form;
    // not everyone plays every week.
    std::vector<std::pair<double, int>> keyed;
    std::vector<std::pair<double, std::pair<int, int>>> keyedTeams;
    auto free = [&](const Player& p) {
        return p.Debut <= m_season && p.Retire >= m_season && p.InjuredUntil < week &&
               p.BusyUntil < week;
    };
    for (const Player& p : m_players) {
        if (!free(p))
            continue;
        const int pos = m_rankPosition.empty() ? 0 : m_rankPosition[size_t(indexOf(p.Id))];
        // The top 20 enter 55 percent of the weeks, the next 80 players 70 percent and the rest
        // 80.
        double plays = pos > 0 && pos <= 20 ? 0.55 : pos > 0 && pos <= 100 ? 0.7 : 0.8;
        // The benchmarks' player keeps a lighter schedule over his long career.
        if (p.Id == DemoStarPlayer && !m_women)
            plays *= 0.87;
        if (m_random.Chance(plays)) {
            // A player with points gets a key above a billion, far beyond any form figure, so all
            // of them precede those without. Keys are stored negated because the sort is
            // ascending.
            const double key = p.Points > 0 ? 1e9 + p.Points : p.Base + 100 * m_random.Normal();
            keyed.push_back({-key, p.Id});
        }
        const Player& partner = m_players[size_t(m_partner[size_t(indexOf(p.Id))])];
        // The id comparison lets a pair be entered once, when its lower id comes up, and rules out
        // a player who is his own partner.
        if (p.Id < partner.Id && free(partner) && m_random.Chance(0.6)) {
            const int points = p.DoublesPoints + partner.DoublesPoints;
            const double key =
                points > 0 ? 1e9 + points : (p.Base + partner.Base) / 2 + 100 * m_random.Normal();
            keyedTeams.push_back({-key, {p.Id, partner.Id}});
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::sort(keyedTeams.begin(), keyedTeams.end());
    m_week.Queue.clear();
    for (const auto& k : keyed)
        m_week.Queue.push_back(k.second);
    m_week.DoublesQueue.clear();
    for (const auto& k : keyedTeams)
        m_week.DoublesQueue.push_back(k.second);
    m_week.Taken.assign(m_players.size(), 0);
    m_week.DoublesTaken.assign(m_players.size(), 0);

    // The week's events, the biggest first.
    std::vector<Series*> events;
    // Pointers into m_series, valid because the vector does not grow during play.
    for (Series& s : m_series) {
        if (s.Week != isoWeek)
            continue;
        if (s.Kind == EventKind::Olympics && isoYear % 4 != 0)
            continue;
        if (s.MissingDate && week != 0)
            continue;
        events.push_back(&s);
    }
    // A slam gives 0, finals 1, the cup 2, the Olympics 3, an exhibition 5, and other knockouts 7
    // for masters down to 10 for futures. The order decides who gets the players, as an event
    // finds only those not yet taken.
    auto priority = [](const Series* s) {
        switch (s->Kind) {
        case EventKind::Finals:
            return 1;
        case EventKind::Cup:
            return 2;
        case EventKind::Olympics:
            return 3;
        case EventKind::Exhibition:
            return 5;
        case EventKind::Knockout:
            break;
        }
        return s->Category == 4 ? 0 : 10 - s->Category;
    };
    // Stable, so events of equal priority keep their calendar order.
    std::stable_sort(events.begin(), events.end(),
                     [&](const Series* a, const Series* b) { return priority(a) < priority(b); });
    for (Series* s : events) {
        switch (s->Kind) {
        case EventKind::Knockout:
            playKnockout(*s, week);
            break;
        case EventKind::Finals:
            playFinals(*s, week);
            break;
        case EventKind::Cup:
            playCup(*s, week);
            break;
        case EventKind::Olympics:
            playOlympics(*s, week);
            break;
        case EventKind::Exhibition:
            playExhibition(*s, week);
            break;
        }
    }

    // Follows the events, whose awards of this week it books.
    applyDue(week);
    const QDate nextMonday = monday.addDays(7);
    // False in the current week, whose next Monday is still ahead. The newest ranking is therefore
    // the one of this week's Monday, written while playing the week before.
    if (nextMonday <= m_ctx.Today) {
        // Doubles places of the newest ranking week and of the one before, for the
        // players' doubles fields.
        if (week + 2 == m_ctx.LastWeek)
            rankDoubles(&Player::DoublesRankBefore);
        if (week + 1 == m_ctx.LastWeek)
            rankDoubles(&Player::DoublesRank);
        writeRanking(nextMonday);
    }
}

void TourWorld::Finish() {
    writeFacts(m_season);
    for (Player& p : m_players) {
        if (!p.Inserted)
            continue;
        // Nothing to add to the row written at the start; players without a row were skipped
        // above.
        if (p.Prize == 0 && p.Titles == 0 && p.DoublesRank == 0)
            continue;
        // Positive when the player moved up: from 12 to 9 gives 3. Someone ranked now but not the
        // week before gets the mark for a new entry.
        const int movement = p.DoublesRank == 0         ? 0
                             : p.DoublesRankBefore == 0 ? NewEntryProgress
                                                        : p.DoublesRankBefore - p.DoublesRank;
        out().Update(table("players_"),
                     QStringLiteral("prize_p=%1, ch_p=%2, dr_p=%3, dp_p=%4, do_p=%5")
                         .arg(p.Prize)
                         .arg(p.Titles)
                         .arg(p.DoublesRank)
                         .arg(movement)
                         .arg(m_women ? qint64(p.DoublesPoints) * 100 : p.DoublesPoints),
                     QStringLiteral("id_p=%1").arg(p.Id));
        if (p.Top100) {
            // The dashes of the slug are removed, leaving the name's ASCII letters and digits as
            // one word.
            const QString handle = slug(p.Name).remove(u'-');
            // Six players in ten get all three addresses. The others get the first and, half the
            // time, the third, so the third is present for about eight in ten.
            const bool all = m_random.Chance(0.6);
            out().Insert(QStringLiteral("ep_") + m_tour,
                         {SqlInt(p.Id),
                          SqlText(QStringLiteral("https://twitter.example.com/") + handle),
                          all ? SqlText(QStringLiteral("https://facebook.example.com/") + handle)
                              : SqlNull(),
                          all || m_random.Chance(0.5)
                              ? SqlText(QStringLiteral("https://instagram.example.com/") + handle)
                              : SqlNull()});
        }
    }
}

// ---------------------------------------------------------------------------
// Mixed doubles: teams of a man and a woman at the slams and the Olympics. The
// mixed set has no rankings and no current draws; its players and teams are
// rows of its own, written in full (its tables have no abbreviations).

class MixedWorld {
public:
    // Keeps references to both tours and reads their players, so they have to outlive it.
    MixedWorld(const Context& context, DemoRandom random, const TourWorld& men,
               const TourWorld& women)
        : m_ctx(context), m_random(random), m_men(men), m_women(women) {}

    // Run it after both tours have played the same week: it then sees their newest points and
    // injuries.
    void PlayWeek(int week);
    DemoTourSummary Summary() const { return m_summary; }

private:
    struct Pair {
        int Id = 0;
        int Man = 0, Woman = 0; // ids in the men's and the women's sets
    };
    DemoScriptWriter& out() { return *m_ctx.Writer; }
    int nextId() {
        do
            ++m_lastId;
        while (reservedPlayerId(m_lastId));
        return m_lastId;
    }
    int nextEdition() {
        do
            ++m_lastEdition;
        while (reservedTournamentId(m_lastEdition));
        return m_lastEdition;
    }
    int playerRow(const Player& p, bool woman);
    int pairOf(int man, int woman);
    void playEvent(int week, int series, const QString& name, int category, int surface, int draw,
                   int firstDay, bool bronze);

    const Context& m_ctx;
    DemoRandom m_random;
    const TourWorld& m_men;
    const TourWorld& m_women;
    // The mixed tables number their players anew, so one person has a different id here than on
    // the tour.
    std::map<std::pair<bool, int>, int> m_playerIds; // (woman, tour id) -> mixed id
    std::map<std::pair<int, int>, Pair> m_pairs;     // (man, woman) -> team
    std::unordered_map<int, Pair> m_pairById;
    std::map<int, int> m_lastOfSeries;
    int m_lastId = 0;
    int m_lastEdition = 0;
    DemoTourSummary m_summary;
};

// Writes the row the first time a player appears in a mixed team and returns the known id
// afterwards.
int MixedWorld::playerRow(const Player& p, bool woman) {
    const auto key = std::make_pair(woman, p.Id);
    const auto it = m_playerIds.find(key);
    if (it != m_playerIds.end())
        return it->second;
    const int id = nextId();
    m_playerIds[key] = id;
    out().Insert(QStringLiteral("players_mxt"),
                 {SqlInt(id), SqlText(p.Name), SqlDate(p.Birth), SqlText(p.Country), SqlNull(),
                  SqlNull(),  SqlNull(),       SqlInt(0),        SqlInt(0),          SqlInt(0),
                  SqlInt(0),  SqlInt(0),       SqlNull(),        SqlNull(),          SqlNull(),
                  SqlNull(),  SqlNull(),       SqlNull(),        SqlNull(),          SqlNull(),
                  SqlNull(),  SqlNull()});
    ++m_summary.Players;
    return id;
}

// Returns the team of this man and woman and creates it when needed. Both players' rows are
// written before the team's own row.
int MixedWorld::pairOf(int man, int woman) {
    const auto key = std::make_pair(man, woman);
    const auto it = m_pairs.find(key);
    if (it != m_pairs.end())
        return it->second.Id;
    const Player& m = m_men.PlayerById(man);
    const Player& w = m_women.PlayerById(woman);
    playerRow(m, false);
    playerRow(w, true);
    Pair pair{nextId(), man, woman};
    m_pairs[key] = pair;
    m_pairById[pair.Id] = pair;
    out().Insert(QStringLiteral("players_mxt"),
                 TeamPlayerRow(pair.Id, m.Name + u'/' + w.Name, m.Country));
    ++m_summary.Players;
    return pair.Id;
}

void MixedWorld::PlayWeek(int week) {
    const QDate monday = m_ctx.Start.addDays(7 * week);
    int isoYear = 0;
    // The Monday is computed as in the tours, so week numbers mean the same in all three worlds.
    const int isoWeek = monday.weekNumber(&isoYear);
    // The mixed draw of a slam is played in its second week.
    static const struct {
        const char* Name;
        int Week, Surface;
    } slams[] = {{"Australian Open - Melbourne", 4, 1},
                 {"French Open - Paris", 22, 2},
                 {"Wimbledon - London", 27, 5},
                 {"U.S. Open - New York", 36, 1}};
    for (int i = 0; i < 4; ++i)
        if (slams[i].Week == isoWeek)
            playEvent(week, i, QString::fromLatin1(slams[i].Name), 4, slams[i].Surface, 32, 0,
                      false);
    if (isoWeek == 30 && isoYear % 4 == 0)
        playEvent(week, 4, QStringLiteral("Olympic Games"), 6, 1, 16, 2, true);
}

// Plays one mixed draw from the entries to the final. Nothing is given back to the tours: no
// points, prize money or injuries come from these matches.
void MixedWorld::playEvent(int week, int series, const QString& name, int category, int surface,
                           int draw, int firstDay, bool bronze) {
    const QDate monday = m_ctx.Start.addDays(7 * week);
    // The best available players of both tours, paired at random.
    auto pick = [&](const TourWorld& tour) {
        std::vector<int> ids;
        // Collects up to twice as many players as needed, 64 for a draw of 32; after the shuffle
        // the first half is used.
        for (int i : tour.RankingOrder()) {
            const Player& p = tour.Players()[size_t(i)];
            if (p.InjuredUntil < week && p.Retire >= monday.year())
                ids.push_back(p.Id);
            if (int(ids.size()) == draw * 2)
                break;
        }
        return ids;
    };
    std::vector<int> men = pick(m_men), women = pick(m_women);
    // Left before an edition id is used when either tour cannot fill the draw.
    if (int(men.size()) < draw || int(women.size()) < draw)
        return;
    m_random.Shuffle(men);
    m_random.Shuffle(women);
    std::vector<int> teams;
    for (int k = 0; k < draw; ++k)
        teams.push_back(pairOf(men[size_t(k)], women[size_t(k)]));
    auto points = [&](int team) {
        const Pair& p = m_pairById.at(team);
        return m_men.PlayerById(p.Man).Points + m_women.PlayerById(p.Woman).Points;
    };
    // The teams' singles points added together give the order for the seeds.
    std::stable_sort(teams.begin(), teams.end(),
                     [&](int a, int b) { return points(a) > points(b); });

    const int id = nextEdition();
    ++m_summary.Tournaments;
    // A series not seen before gives 0, so its first edition links to nothing.
    const int link = m_lastOfSeries[series];
    m_lastOfSeries[series] = id;
    const DemoCity& city = DemoCities()[size_t(m_random.Below(int(DemoCities().size())))];
    out().Insert(QStringLiteral("tours_mxt"),
                 {SqlInt(id), SqlText(name), SqlDate(editionDate(monday)), SqlInt(category),
                  SqlInt(surface), SqlText(QString::fromLatin1(city.Country)), SqlText(QString()),
                  SqlInt(link), SqlInt(0), SqlInt(0), SqlInt(0), SqlInt(0), SqlInt(0),
                  SqlReal(degreesMinutes(city.Latitude), 2), SqlReal(city.Longitude, 2),
                  SqlText(QString()),
                  SqlText(QStringLiteral("https://www.example.com/tournaments/") + slug(name)),
                  SqlText(QStringLiteral("Mixed doubles")), SqlText(QString())});
    const int seeds = draw / 4;
    const std::vector<int> order = bracketOrder(draw);
    std::vector<int> rest(teams.begin() + seeds, teams.end());
    m_random.Shuffle(rest);
    std::vector<int> alive;
    size_t r = 0;
    // The seeds go to their bracket places and the shuffled rest fills the others, as in the
    // tours' draws.
    for (int i = 0; i < draw; ++i)
        alive.push_back(order[size_t(i)] <= seeds ? teams[size_t(order[size_t(i)] - 1)]
                                                  : rest[r++]);
    for (int k = 0; k < seeds; ++k)
        out().Insert(QStringLiteral("seed_mxt"),
                     {SqlInt(id), SqlInt(teams[size_t(k)]), SqlText(QString::number(k + 1))});

    auto strength = [&](int team) {
        const Pair& p = m_pairById.at(team);
        return (m_men.Strength(p.Man, surface, monday) +
                m_women.Strength(p.Woman, surface, monday)) /
               2;
    };
    auto play = [&](int a, int b, int round, const QDate& date) {
        // The same formula as in playMatch, with the team's strength as the average of its two
        // members in their own tours.
        const double chance = 1.0 / (1.0 + std::pow(10.0, -(strength(a) - strength(b)) / 400.0));
        const bool aWins = m_random.Chance(chance);
        DemoScoreRules rules;
        rules.MatchTiebreak = true;
        const DemoScore score =
            MakeDemoScore(m_random, rules, 0.5 + ((aWins ? chance : 1 - chance) - 0.5) * 0.6,
                          m_random.Chance(0.01) ? DemoEnding::Walkover : DemoEnding::Completed);
        const int winner = aWins ? a : b, loser = aWins ? b : a;
        // The winner is returned even for a match that is not written, so the draw can run to its
        // end.
        if (date < m_ctx.Today) {
            out().Insert(QStringLiteral("games_mxt"),
                         {SqlInt(winner), SqlInt(loser), SqlInt(id), SqlInt(round),
                          SqlText(score.Text), SqlDate(date)});
            ++m_summary.Matches;
        }
        return std::make_pair(winner, loser);
    };
    const std::vector<int> codes = mainRounds(draw);
    std::vector<int> semiLosers;
    for (size_t k = 0; k < codes.size(); ++k) {
        std::vector<int> next;
        // A free day follows the second round: five rounds from day 0 fall on days 0, 1, 3, 4 and
        // 5, and the Olympic four from day 2 on days 2, 3, 5 and 6.
        const QDate date = monday.addDays(firstDay + int(k) + (k >= 2 ? 1 : 0));
        for (size_t j = 0; j + 1 < alive.size(); j += 2) {
            const auto [winner, loser] = play(alive[j], alive[j + 1], codes[k], date);
            next.push_back(winner);
            if (codes[k] == 10)
                semiLosers.push_back(loser);
        }
        alive = std::move(next);
    }
    if (bronze && semiLosers.size() == 2)
        play(semiLosers[0], semiLosers[1], 11, monday.addDays(6));
}

// ---------------------------------------------------------------------------
// The first script: code rows, addresses, the links catalogue, the placeholders

void writeBaseScript(DemoScriptWriter& w) {
    // Writes the id and then the twelve values in the order of Column, which is therefore also the
    // column order of the points table.
    auto pointsRow = [&](int id, const PointsValues& values) {
        QStringList row = {SqlInt(id)};
        for (int v : values)
            row << SqlInt(v);
        w.Insert(QStringLiteral("points"), row);
    };
    for (bool women : {false, true}) {
        for (int level = SlamLevel; level < FinalsLevel; ++level)
            pointsRow(rankingRowId(women, Level(level)), pointsOf(women, Level(level)));
    }
    // One row serves both tours, so the finals lines of the two points tables have to stay equal.
    pointsRow(kFinalsRow, kAtpPoints[FinalsLevel]);
    // Prize money rows; -2 and -3 in the qualifier column switch the currency
    // sign of the tournament window to the euro and the pound.
    for (bool women : {false, true})
        for (int level = 0; level < LevelCount; ++level)
            for (int currency = 0; currency < CurrencyCount; ++currency)
                for (bool doubles : {false, true}) {
                    // Prize rows share the points table; their ids start at 100, clear of the
                    // ranking rows, which end at 21.
                    PointsValues values{};
                    for (int c = 0; c < ColumnCount; ++c)
                        values[size_t(c)] = prizeValue(Level(level), c, doubles);
                    // This replaces the prize of the Qlf column in the stored row. The players'
                    // own prize sums are not affected, as award computes them without the row.
                    if (currency != Dollar)
                        values[Qlf] = currency == Euro ? -2 : -3;
                    pointsRow(prizeRowId(women, Level(level), Currency(currency), doubles), values);
                }

    const QString site = QStringLiteral("https://www.example.com/");
    const std::pair<int, QString> urls[] = {
        {0, site + QStringLiteral("search?tour=atp&player=")},
        {1, site + QStringLiteral("search?tour=wta&player=")},
        {2, site + QStringLiteral("horoscope/")},
        {3, site + QStringLiteral("ru/horoscope/")},
        {10, site + QStringLiteral("news/")},
        {11, site + QStringLiteral("forum/")},
        {12, site + QStringLiteral("shop/")},
        {14, QStringLiteral("http://old.example.com/")},
        {15, site},
        {16, QStringLiteral("http://photos.example.net/")},
        {17, QStringLiteral("https://photos.example.net/")},
        {20, site + QStringLiteral("ru/odds/")},
        {21, site + QStringLiteral("odds/")},
        {22, QStringLiteral("http://live.example.org/")},
        {23, QStringLiteral("https://live.example.org/")},
        {24, QStringLiteral("http://stats.example.org/")},
        {25, QStringLiteral("https://stats.example.org/")},
        {100, site + QStringLiteral("about/")},
        {200, site + QStringLiteral("contact/")},
    };
    for (const auto& [id, link] : urls)
        w.Insert(QStringLiteral("url"), {SqlInt(id), SqlText(link)});
    for (int i = 30; i <= 37; ++i)
        w.Insert(QStringLiteral("url"),
                 {SqlInt(i), SqlText(site + QStringLiteral("partners/%1/").arg(i - 29))});
    // Ten addresses a tour: 500 to 509 for the men and 600 to 609 for the women.
    for (int i = 0; i < 10; ++i) {
        w.Insert(QStringLiteral("url"),
                 {SqlInt(500 + i), SqlText(site + QStringLiteral("live/atp/%1").arg(i + 1))});
        w.Insert(QStringLiteral("url"),
                 {SqlInt(600 + i), SqlText(site + QStringLiteral("live/wta/%1").arg(i + 1))});
    }

    struct Link {
        int Lang;
        const char* Category;
        const char* Name;
        const char* Address;
    };
    static const Link links[] = {
        {8, "Tours", "Men's tour", "https://men.example.com/"},
        {8, "Tours", "Women's tour", "https://women.example.com/"},
        {8, "Tours", "Futures and challengers", "https://itf.example.com/"},
        {8, "Results", "Live scores", "https://live.example.org/"},
        {8, "Results", "Results archive", "https://results.example.org/"},
        {8, "Statistics", "Match statistics", "https://stats.example.org/"},
        {0, "News", "Tennis news", "https://news.example.net/"},
        {0, "News", "Tennis magazine", "https://magazine.example.net/"},
        {1, "News", "Tennis news (Russian)", "https://ru.news.example.net/"},
        {8, "Odds", "Odds comparison", "https://odds.example.com/"},
        {0, "Forums", "Tennis forum", "https://forum.example.com/"},
        {1, "Forums", "Tennis forum (Russian)", "https://ru.forum.example.com/"},
    };
    for (const Link& l : links)
        w.Insert(QStringLiteral("links"),
                 {SqlInt(0), SqlInt(l.Lang), SqlText(QString::fromLatin1(l.Category)),
                  SqlText(QString::fromLatin1(l.Name)), SqlText(QString::fromLatin1(l.Address))});

    // The rows that stand for open places of the draws.
    for (const char* tour : {"atp", "wta", "mxt"}) {
        // Each of the three sets gets both placeholders, under the ids that nextId skips.
        const QString table = QStringLiteral("players_") + QString::fromLatin1(tour);
        for (const auto& [id, name] : {std::make_pair(SinglesPlaceholderId, "TBA"),
                                       std::make_pair(DoublesPlaceholderId, "TBA/TBA")})
            w.Insert(table, {SqlInt(id), SqlText(QString::fromLatin1(name)),
                             SqlNull(),  SqlText(QString()),
                             SqlNull(),  SqlNull(),
                             SqlNull(),  SqlInt(0),
                             SqlInt(0),  SqlInt(0),
                             SqlInt(0),  SqlInt(0),
                             SqlNull(),  SqlNull(),
                             SqlNull(),  SqlNull(),
                             SqlNull(),  SqlNull(),
                             SqlNull(),  SqlNull(),
                             SqlNull(),  SqlNull()});
    }
}

} // namespace

// Accepts exactly the three lower-case words. For other text it returns false and leaves size as
// it was.
bool ParseDemoSize(const QString& text, DemoSize& size) {
    if (text == u"tiny")
        size = DemoSize::Tiny;
    else if (text == u"small")
        size = DemoSize::Small;
    else if (text == u"full")
        size = DemoSize::Full;
    else
        return false;
    return true;
}

// Plays all three worlds up to today and leaves a folder with nothing but this run's scripts among
// the update files. An invalid Today in the options means the current date.
DemoSummary WriteDemoScripts(const DemoOptions& options, const QString& folder) {
    const SizeParams params = paramsFor(options.Size);
    const QDate today = options.Today.isValid() ? options.Today : QDate::currentDate();
    // Tiny goes back 8 weeks from this Monday. The others start with a season: five seasons ending
    // in 2025 begin on Monday 4 January 2021.
    const QDate start = params.WeeksBack > 0 ? mondayOf(today).addDays(-7 * params.WeeksBack)
                                             : seasonStart(today.year() - params.Seasons + 1);
    // Both days are Mondays, so the division is exact; tiny gets 56 / 7 = 8 and plays weeks 0 to
    // 8.
    const int lastWeek = int(start.daysTo(mondayOf(today)) / 7);

    // Scripts of an earlier run would be applied after ours: remove them.
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    for (const QString& name : LocalUpdateFiles(folder))
        dir.remove(name);

    DemoScriptWriter writer(folder);
    writeBaseScript(writer);
    // The base rows form a script of their own, dated the day before the first week, ahead of
    // everything that refers to them.
    writer.Finish(start.addDays(-1));

    // Declared before the worlds, which keep a reference to it, so it is destroyed after them.
    const Context context{params, start, today, lastWeek, &writer};
    DemoRandom root(options.Seed);
    TourWorld men(context, root.Fork(1), QStringLiteral("atp"));
    TourWorld women(context, root.Fork(2), QStringLiteral("wta"));
    MixedWorld mixed(context, root.Fork(3), men, women);
    // At least 1, as the remainder below would otherwise divide by zero.
    const int weeksPerScript = std::max(1, options.WeeksPerScript);
    for (int week = 0; week <= lastWeek; ++week) {
        men.PlayWeek(week);
        women.PlayWeek(week);
        mixed.PlayWeek(week);
        // With 4 weeks a script the first one closes after week 3, dated 27 days after the start,
        // a Sunday. The current week never closes here, so its rows share the last script with
        // what Finish writes.
        if (week < lastWeek && (week + 1) % weeksPerScript == 0)
            writer.Finish(start.addDays(7 * week + 6));
    }
    men.Finish();
    women.Finish();
    // Comes after both Finish calls, so the season's facts and career fields are still in the last
    // script.
    writer.Finish(today);

    DemoSummary summary;
    summary.Scripts = writer.ScriptsWritten();
    summary.Lines = writer.TotalLines();
    summary.Atp = men.Summary();
    summary.Wta = women.Summary();
    summary.Mxt = mixed.Summary();
    return summary;
}

// Imports the scripts of a folder, for example those made by WriteDemoScripts, into the given
// database file.
LocalImport::Result BuildDemoDatabase(const QString& scriptFolder, const QString& databaseFile) {
    const QString connection =
        QStringLiteral("Data Source=") + QFileInfo(databaseFile).absoluteFilePath();
    // Has to come before Open, because the tables need to exist when the version is read and the
    // scripts run.
    EnsureTennisDatabase(connection);
    TADOConnection db(connection);
    db.Open();
    const DbVersionInfo version = ReadDbVersion(db);
    LocalImport import(db);
    // The import is told the version the database has now.
    LocalImport::Result result = import.Run(scriptFolder, version.ver);
    db.Close();
    return result;
}
