/*
 * Builds the SQL of a player's match list as text, and separately the values for its date
 * placeholders. MatchSelectText gives the joins and ends in an open where; PlayerFilterClause
 * follows with the season or date term, the player and pair ids, one term for each active filter
 * and the ordering. Opponent codes go through BuildMatchFilter, where an empty text means no
 * condition. PlayerFilterParameters must get the same filter as the text, since both decide by
 * DateFrom and EveryYear how many placeholders there are.
 */
#include "browser/match_query.h"

#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QStringList>

#include <cmath>

namespace {

// Ranking position that stands in for a player without one.
constexpr int kNoRank = 900;

// The countries of the code "ASI".
const char* const kAsianCountries[] = {"CHN", "JPN", "THA", "SIN", "INA", "QAT", "UAE", "OMA",
                                       "MAS", "VIE", "IRI", "KUW", "TPE", "KOR", "IND", "PAK",
                                       "PHI", "KSA", "TJK", "TKM", "HKG", "IRQ", "KAZ", "KGZ"};

// Yields the quoted codes separated by commas, ready to stand between the brackets of an SQL in
// list.
QString asianCountryList() {
    QStringList codes;
    for (const char* code : kAsianCountries)
        codes << QuotedSql(QString::fromLatin1(code));
    return codes.join(u',');
}

// The usual shape of an opponent condition: a + P + b + P + c.
QString shaped(const QString& a, const QString& p, const QString& b,
               const QString& c = QStringLiteral(")))")) {
    // Bracket rule for callers: a and b must each leave three brackets open just before the id,
    // because the default c closes exactly three. With player 7 a country condition reads
    // (((player1.country_p='X') and (game.id1_g <>7)) or ((player2.country_p='X') and (game.id2_g
    // <>7))).
    return a + p + b + p + c;
}

// A seeding condition on both sides ("seed1", "seed2") with the player's own
// side compared by `side` ("<>" the opponent, "=" the player himself).
QString seedingCondition(const QString& code, bool negate, const QString& side, const QString& p) {
    // The side operator decides whose seed is read: with "<>" and player 7, seed1 counts only
    // where game.id1_g <>7, that is where the winner is the opponent. Each variant also demands a
    // round id above 3, negated or not.
    QString one, two;
    if (code == u"LL" || code == u"q") {
        // The mark as a word of its own, in any letter case ("q", "Q", "5q",
        // "(LL)"), never letters inside another mark.
        const auto marked = [&code](const char* seed) {
            return QStringLiteral("WordRun(") + QLatin1String(seed) +
                   QStringLiteral(".seeding, '") + code + QStringLiteral("')");
        };
        if (!negate)
            return shaped("game.id_r_g>3 and (((" + marked("seed1") + ") and (game.id1_g" + side, p,
                          ")) or ((" + marked("seed2") + ") and (game.id2_g" + side);
        // A player without a seed row comes out of the left join with a null seeding, and a
        // comparison with null is never true in SQL. The negated form therefore asks for null
        // itself; without that, unseeded players would drop out.
        return shaped("game.id_r_g>3 and ((((not " + marked("seed1") +
                          ") or (seed1.seeding is null)) and (game.id1_g" + side,
                      p,
                      ")) or (((not " + marked("seed2") +
                          ") or (seed2.seeding is null)) and (game.id2_g" + side);
    }
    // The first seed, with or without a wild card.
    if (!negate)
        return shaped(
            "game.id_r_g>3 and ((((seed1.seeding='1') or (seed1.seeding='1WC')) and "
            "(game.id1_g" +
                side,
            p, ")) or (((seed2.seeding='1') or (seed2.seeding='1WC')) and (game.id2_g" + side);
    return shaped("game.id_r_g>3 and (((((seed1.seeding<>'1') and (seed1.seeding<>'1WC')) or "
                  "(seed1.seeding is null)) and (game.id1_g" +
                      side,
                  p,
                  ")) or ((((seed2.seeding<>'1') and (seed2.seeding<>'1WC')) or "
                  "(seed2.seeding is null)) and (game.id2_g" +
                      side);
}

// The player was the favourite (lower price) on whichever side of whichever
// odds row holds his price; favourite false: the outsider.
QString favouriteCondition(bool favourite, const QString& p) {
    // odds1 holds the pair in the match's order, so k1 is the winner's price; odds2 holds it the
    // other way round, so there k2 is. Winner prices of 1.40 against 2.90 in odds1 make the first
    // text true.
    const QString winnerCheaper =
        QStringLiteral("((odds1.k1 < odds1.k2) or (odds2.k2 < odds2.k1))");
    const QString loserCheaper = QStringLiteral("((odds1.k1 > odds1.k2) or (odds2.k2 > odds2.k1))");
    // The favourite is either the winner of a match with the cheaper winner or the loser of one
    // with the cheaper loser; for the outsider the two texts change places. Equal or absent prices
    // satisfy neither comparison, so such a match is listed under neither.
    return shaped("((" + (favourite ? winnerCheaper : loserCheaper) + " and (game.id1_g=", p,
                  ")) or (" + (favourite ? loserCheaper : winnerCheaper) + " and (game.id2_g=");
}

// The ranking text as a number for the ranking comparisons.
QString rankNumber(const QString& playerRank) {
    // A blank or non-numeric ranking text becomes 900, so for that player an opponent ranked 850
    // counts as above him and one ranked 950 as below.
    int rank = 0;
    if (!TryStrToInt(playerRank.trimmed(), rank))
        rank = kNoRank;
    return QString::number(rank);
}

// Codes "CT0".."CT9", "CB0".."CB9", "CC0".."CC9": the user category 1 to 30;
// 0 for any other code.
int userCategory(const QString& code) {
    // CT0 gives 1, CT9 gives 10, CB0 gives 11 and CC9 gives 30. Counting from 1 keeps 0 free for
    // "not a category", which BuildMatchFilter tests.
    if (code.size() != 3 || code[2] < u'0' || code[2] > u'9')
        return 0;
    const int digit = code[2].unicode() - u'0';
    if (code.startsWith(u"CT"))
        return digit + 1;
    if (code.startsWith(u"CB"))
        return 11 + digit;
    if (code.startsWith(u"CC"))
        return 21 + digit;
    return 0;
}

// The top-N codes.
int topLimit(const QString& code) {
    // The caller reads a result of 0 as "not one of these codes" and goes on to its further tests,
    // so an entry must not have the limit 0.
    static const struct {
        const char* Code;
        int Limit;
    } limits[] = {{"TP1", 10}, {"TP2", 25}, {"TP3", 50}, {"TP4", 100}, {"TPS", 300}, {"TPT", 500}};
    for (const auto& l : limits)
        if (code == QLatin1String(l.Code))
            return l.Limit;
    return 0;
}

// A date term group compares a dated match by its own date and an undated one
// by its tournament's date; the end bound is the day after the range's last
// day, so that the last day counts whole.
const char* const kDateGroup = "((game.date_g is null) and tour.date_t>=:1 and tour.date_t<:2) or "
                               "((game.date_g is not null) and game.date_g>=:3 and game.date_g<:4)";

// Seasons that EveryYear spans: the current one and the nine before it.
constexpr int kEveryYearSeasons = 10;

// The seasons' term, or the date range's; empty when every season is shown.
// A tournament without a date (stored in 1900, or none at all) belongs to no
// season: it is listed whichever seasons are left out, as the head-to-head
// view and the details list it; only a date range leaves it out.
QString dateTerm(const TMatchFilter& filter) {
    if (filter.DateFrom == 0) {
        QStringList seasonsOut;
        // Years[0] stands for the seasons before FirstSeparateSeason, so hiding it excludes each
        // of them one by one down to 1990. From index 1 on, Years[k] is the season
        // FirstSeparateSeason - 1 + k. An empty list counts as everything shown.
        if (!filter.Years.value(0, true))
            for (int season = FirstSeparateSeason - 1; season >= 1990; --season)
                seasonsOut << QStringLiteral("date_t not like") + YearPattern(season);
        for (int k = 1; k < filter.Years.size(); ++k)
            if (!filter.Years[k])
                seasonsOut << QStringLiteral("date_t not like") +
                                  YearPattern(FirstSeparateSeason - 1 + k);
        if (seasonsOut.isEmpty())
            return {};
        return QStringLiteral("(date_t is null or (") + seasonsOut.join(QStringLiteral(" and ")) +
               QStringLiteral("))");
    }
    const QString group = QLatin1String(kDateGroup);
    if (!filter.EveryYear)
        return u'(' + group + u')';
    // The copies are identical, placeholders included, so the statement takes forty values, four
    // for each season. PlayerFilterParameters delivers them with the same season count.
    QStringList groups;
    for (int k = 0; k < kEveryYearSeasons; ++k)
        groups << group;
    return u'(' + groups.join(QStringLiteral(" or ")) + u')';
}

// The pairs' condition rebuilt from the ids of the list, so nothing but numbers
// reaches the query; empty when the list holds none.
QString doublesCondition(const QList<int>& ids) {
    if (ids.isEmpty())
        return {};
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    const QString list = texts.join(u',');
    // Ids 12 and 34 give: game.id1_g in (12,34) or game.id2_g in (12,34). The text has no outer
    // brackets, so whoever joins it to other terms with "and" must add them.
    return "game.id1_g in (" + list + ") or game.id2_g in (" + list + ")";
}

// The bound of the player's own price: the value with at most three decimals
// and a decimal point, whatever separator the user has.
QString oddsTerm(float bound, const char* op, const QString& p) {
    // Widening a float to double brings in stray digits: 1.85 becomes about 1.85000002, and three
    // decimals turn it back into 1.85. The fixed point matters because a decimal comma would split
    // the number in the SQL text.
    QString x = FormatFloat(QStringLiteral("###.###"), double(bound), u'.');
    if (x.isEmpty()) // a bound that rounds to nothing
        x = QStringLiteral("0");
    const QString o = QString::fromLatin1(op);
    // The player can stand first or second in either odds row, which makes four places for his
    // price. Each comparison is tied to the id beside it, so the opponent's price cannot satisfy
    // the bound.
    return " and (((odds1.k1 " + o + " " + x + ") and (odds1.id1_o = " + p + ")) or ((odds1.k2 " +
           o + " " + x + ") and (odds1.id2_o = " + p + ")) or ((odds2.k1 " + o + " " + x +
           ") and (odds2.id1_o = " + p + ")) or ((odds2.k2 " + o + " " + x +
           ") and (odds2.id2_o = " + p + ")))";
}

// ALL adds nothing, and a code without the letters MT is compared as a country with the
// tournament's. The other codes choose a range of coordinates from the table, except MTA, which
// uses the country passed in as cardCountry. An MT code found in neither place adds nothing.
QString placeTerm(const QString& code, const QString& cardCountry) {
    if (code == u"ALL")
        return {};
    if (!code.contains(u"MT"))
        return " and tour.country_t =" + QuotedSql(code);
    static const struct {
        const char* Code;
        const char* Term;
    } regions[] = {
        {"MT0", " and latitude_t>14 and longitude_t<-30"},
        {"MT1", " and latitude_t<14 and longitude_t<-30"},
        {"MT2", " and latitude_t>37 and (longitude_t>-30 and longitude_t<40)"},
        {"MT3", " and ((latitude_t>37 and longitude_t>40) or (latitude_t>25 and latitude_t<37 and "
                "longitude_t>33) or (latitude_t>15 and latitude_t<25 and longitude_t>40) or "
                "(latitude_t>-12 and latitude_t<15 and longitude_t>30))"},
        {"MT4", " and ((latitude_t<37 and longitude_t<30 and longitude_t>-30) or (latitude_t<15 "
                "and longitude_t<60 and longitude_t>-30))"},
        {"MT5", " and latitude_t<-12 and longitude_t>100"},
        {"MT6", " and latitude_t>0"},
        {"MT7", " and latitude_t<0"},
        {"MT8", " and longitude_t<0"},
        {"MT9", " and longitude_t>0"},
    };
    for (const auto& r : regions)
        if (code == QLatin1String(r.Code))
            return QString::fromLatin1(r.Term);
    if (code == u"MTA")
        return " and tour.country_t=" + QuotedSql(cardCountry);
    return {};
}

// Codes 1 and 2 ask for a first set won or lost, 3 to 16 for one exact score as the player saw it,
// and other codes add no term. The patterns have a wildcard only at their end, so a matching score
// in a later set does not count.
QString firstSetTerm(int code, const QString& p) {
    // The player's first set read from the winner's side when he won and
    // mirrored when he lost.
    static const char* const kWonSets = "(result_g like '6-0%') or (result_g like '6-1%') or "
                                        "(result_g like '6-2%') or (result_g like '6-3%') or "
                                        "(result_g like '6-4%') or (result_g like '7-5%') or "
                                        "(result_g like '7-6%')";
    static const char* const kLostSets = "(result_g like '0-6%') or (result_g like '1-6%') or "
                                         "(result_g like '2-6%') or (result_g like '3-6%') or "
                                         "(result_g like '4-6%') or (result_g like '5-7%') or "
                                         "(result_g like '6-7%')";
    if (code == 1 || code == 2) {
        // Code 2 swaps the two id columns: a result opening with 6-3 then counts when the player
        // lost the match, and one opening with 3-6 when he won it.
        const QString winner = QLatin1String(code == 1 ? "game.id1_g=" : "game.id2_g=");
        const QString loser = QLatin1String(code == 1 ? "game.id2_g=" : "game.id1_g=");
        return " and (((" + QLatin1String(kWonSets) + ") and " + winner + p + ") or ((" +
               QLatin1String(kLostSets) + ") and " + loser + p + "))";
    }
    static const char* const kScores[] = {"6-0", "6-1", "6-2", "6-3", "6-4", "7-5", "7-6",
                                          "6-7", "5-7", "4-6", "3-6", "2-6", "1-6", "0-6"};
    if (code < 3 || code > 16)
        return {};
    // Codes 3 to 16 map to the fourteen entries, so the range test and the table must change
    // together. Code 9 picks 7-6, which is looked for as 7-6 in matches the player won and as 6-7
    // in those he lost.
    const QString s = QLatin1String(kScores[code - 3]);
    const QString mirror = s.section(u'-', 1, 1) + u'-' + s.section(u'-', 0, 0);
    return " and (((result_g like '" + s + "%') and game.id1_g=" + p + ") or ((result_g like '" +
           mirror + "%') and game.id2_g=" + p + "))";
}

// The day of a season with the month and day of a stored date; 29 February
// falls on 28 February in a season without it.
double seasonDay(int season, double stored) {
    // A stored 29 February 2024 moved to season 2023 becomes 28 February 2023; without that step
    // the date built below would be invalid.
    const QDate date = DayNumberToDate(stored);
    int day = date.day();
    if (date.month() == 2 && day == 29 && !QDate::isLeapYear(season))
        day = 28;
    return DateToDayNumber(QDate(season, date.month(), day));
}

// The odds table is joined twice, once with the two ids in the match's order and once swapped,
// because a pair can be stored either way. Odds, seeds and user categories are outer joins, so a
// match without them stays in the list. The bookmaker's id is tested inside the joins for the same
// reason: in the where part it would drop matches without odds. The text ends in "where ", so a
// condition must follow.
QString matchSelectText(const QString& t, int bookie) {
    const QString b = QString::number(bookie);
    return "select player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, seed1.seeding, "
           "seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 from (odds_" +
           t + " as odds1 right join ((((((((games_" + t + " as game inner join players_" + t +
           " as player1 on game.id1_g = player1.id_p) inner join players_" + t +
           " as player2 on game.id2_g = player2.id_p) left join seed_" + t +
           " as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = seed1.id_t_s)) left join "
           "seed_" +
           t +
           " as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = seed2.id_t_s))"
           " inner join rounds on game.id_r_g = rounds.id_r) inner join (courts inner join tours_" +
           t +
           " as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) left join "
           "categories_" +
           t + " as cat1 on player1.id_p = cat1.id_p) left join categories_" + t +
           " as cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = game.id_r_g) and "
           "(odds1.id_t_o = game.id_t_g) and (odds1.id2_o = game.id2_g) and (odds1.id1_o = "
           "game.id1_g)) and (odds1.id_b_o=" +
           b + "))) left join odds_" + t +
           " as odds2 on (((game.id1_g = odds2.id2_o) and (game.id2_g = odds2.id1_o) and "
           "(game.id_r_g = odds2.id_r_o) and (game.id_t_g = odds2.id_t_o)) and (odds2.id_b_o=" +
           b + ")) where ";
}
} // namespace

QString MatchSelectText(const QString& tourSuffix, int bookie) {
    // Every view of the main window starts with this text: the last one built is kept.
    thread_local QString lastSuffix;
    thread_local int lastBookie = 0;
    thread_local QString last;
    // The suffix and the bookmaker are the only inputs of the text and thus the whole key of this
    // cache. Anything else the text comes to depend on must be compared here too, or a stale query
    // is returned.
    if (last.isEmpty() || tourSuffix != lastSuffix || bookie != lastBookie) {
        last = matchSelectText(tourSuffix, bookie);
        lastSuffix = tourSuffix;
        lastBookie = bookie;
    }
    return last;
}

// Codes are tested in turn and the first hit returns. A condition on the opponent is written
// twice, once for each side of the match, and each half demands that this side's id differs from
// the player's. That is how country, rank or category is read from the opponent's row, whether the
// player won or lost.
QString BuildMatchFilter(const QString& code, int playerId, const QString& playerRank,
                         bool negate) {
    const QString p = QString::number(playerId);
    const QString eq = negate ? QStringLiteral("<>") : QStringLiteral("=");
    // Negation swaps the operators inside the condition. A "not" around the whole would also
    // negate the id tests that pick the opponent's side.
    const QString le = negate ? QStringLiteral(">") : QStringLiteral("<=");
    const QString in = negate ? QStringLiteral("not ") : QString();

    if (code == u"ALL")
        return {};
    // What holds none of these letter pairs is taken as a country code. A new family of codes must
    // be excluded here as well, or it would be compared with country_p and never reach its own
    // branch.
    if (code != u"ASI" && !code.contains(u"TP") && !code.contains(u"CT") && !code.contains(u"CB") &&
        !code.contains(u"CC")) {
        const QString country = QuotedSql(code);
        return shaped("(((player1.country_p" + eq + country + ") and (game.id1_g <>", p,
                      ")) or ((player2.country_p" + eq + country + ") and (game.id2_g <>");
    }
    if (code == u"ASI") {
        const QString list = "in (" + asianCountryList() + ")";
        return shaped("(((player1.country_p " + in + list + ") and (game.id1_g <>", p,
                      ")) or ((player2.country_p " + in + list + ") and (game.id2_g <>");
    }
    if (code == u"TPC" || code == u"TPD") {
        // Both bounds are exclusive: TPC takes ranks 101 to 199 and TPD 101 to 299. The negated
        // form lists null separately, so unranked opponents count as outside the band.
        const QString upper = code == u"TPC" ? QStringLiteral("200") : QStringLiteral("300");
        if (!negate)
            return shaped(
                "(((player1.rank_p>100 and player1.rank_p<" + upper + ") and (game.id1_g <>", p,
                ")) or ((player2.rank_p>100 and player2.rank_p<" + upper + ") and (game.id2_g <>");
        return shaped("(((player1.rank_p<=100 or player1.rank_p>=" + upper +
                          " or player1.rank_p is null) and (game.id1_g <>",
                      p,
                      ")) or ((player2.rank_p<=100 or player2.rank_p>=" + upper +
                          " or player2.rank_p is null) and (game.id2_g <>");
    }
    // TP1 gives player1.rank_p<=10, and negated player1.rank_p>10.
    if (const int limit = topLimit(code)) {
        const QString n = QString::number(limit);
        return shaped("(((player1.rank_p" + le + n + ") and (game.id1_g <>", p,
                      ")) or ((player2.rank_p" + le + n + ") and (game.id2_g <>");
    }
    // An unranked opponent counts as beyond the limit: the plain code asks for null along with the
    // larger ranks, and the negated one leaves him out.
    if (code == u"TP5" || code == u"TP6") {
        const QString n = code == u"TP5" ? QStringLiteral("100") : QStringLiteral("300");
        if (!negate)
            return shaped(
                "(((player1.rank_p>" + n + " or player1.rank_p is null) and (game.id1_g <>", p,
                ")) or ((player2.rank_p>" + n + " or player2.rank_p is null) and (game.id2_g <>");
        return shaped("((player1.rank_p<=" + n + " and (game.id1_g <>", p,
                      ")) or (player2.rank_p<=" + n + " and (game.id2_g <>");
    }
    if (code == u"TP7") {
        if (!negate)
            return shaped("((((player1.rank_p>500) or (player1.rank_p is null)) and (game.id1_g <>",
                          p,
                          ")) or (((player2.rank_p>500) or (player2.rank_p is null)) and "
                          "(game.id2_g <>");
        return shaped("(((player1.rank_p<=500) and (game.id1_g <>", p,
                      ")) or ((player2.rank_p<=500) and (game.id2_g <>");
    }
    if (code == u"TP8" || code == u"TP9") {
        // TP8 and a negated TP9 both ask for opponents ranked below the player, the other two
        // combinations for those above him. With rank 40 that is >40 or null against <40, so an
        // opponent who also has 40 is in neither group.
        const QString r = rankNumber(playerRank);
        // Below the player (a larger number) or unranked; else above him.
        if ((code == u"TP8") != negate)
            return shaped(
                "(((player1.rank_p>" + r + " or player1.rank_p is null) and (game.id1_g <>", p,
                ")) or ((player2.rank_p>" + r + " or player2.rank_p is null) and (game.id2_g <>");
        return shaped("(((player1.rank_p<" + r + ") and (game.id1_g <>", p,
                      ")) or ((player2.rank_p<" + r + ") and (game.id2_g <>");
    }
    // The opponent's country is compared with the tournament's, and opponents from the player's
    // own country are left out. That second test follows the id in both halves, which is why the
    // closing part is passed here in place of the default, and it stays the same when negated.
    if (code == u"TPA")
        return shaped("(((player1.country_p" + eq + "country_t) and (game.id1_g <>", p,
                      ") and (player1.country_p<>player2.country_p)) or ((player2.country_p" + eq +
                          "country_t) and (game.id2_g <>",
                      ") and (player1.country_p<>player2.country_p)))");
    // Whether the two countries are equal does not depend on who won, so no player id is needed.
    if (code == u"TPB")
        return "(player1.country_p" + eq + "player2.country_p)";
    if (code == u"TPK")
        return seedingCondition(QStringLiteral("LL"), negate, QStringLiteral("<>"), p);
    if (code == u"TPL")
        return seedingCondition(QStringLiteral("q"), negate, QStringLiteral("<>"), p);
    if (code == u"TPM")
        return seedingCondition(QStringLiteral("1"), negate, QStringLiteral("<>"), p);
    if (code == u"TPN")
        return seedingCondition(QStringLiteral("LL"), negate, QStringLiteral("="), p);
    if (code == u"TPO")
        return seedingCondition(QStringLiteral("q"), negate, QStringLiteral("="), p);
    if (code == u"TPP")
        return seedingCondition(QStringLiteral("1"), negate, QStringLiteral("="), p);
    // A negated TPQ builds the same text as TPR, and a negated TPR the same as TPQ.
    if (code == u"TPQ" || code == u"TPR")
        return favouriteCondition((code == u"TPQ") != negate, p);
    // CB1 is category 12 and tests the column cat12 in the opponent's categories row.
    if (const int n = userCategory(code)) {
        const QString cat = QString::number(n);
        return shaped("(((cat1.cat" + cat + eq + "true) and (game.id1_g<>", p,
                      ")) or ((cat2.cat" + cat + eq + "true) and (game.id2_g<>");
    }
    return {};
}

// Makes a like pattern in which only the year is fixed: for 2023, dd.MM.yyyy becomes '%%.%%.2023'
// and M/d/yy becomes '%%/%%/23'. The leading blank lets callers append the result directly after
// "like". A season that does not have four digits gives an empty text.
QString YearPattern(int season, const QString& shortDateFormat) {
    const QString year = QString::number(season);
    if (year.size() != 4)
        return {};
    QString text = shortDateFormat;
    for (const char* part : {"dd", "d", "MM", "M", "mm", "m"})
        text.replace(QLatin1String(part), QStringLiteral("%%"));
    // The long year must be filled in first: replacing yy inside yyyy would turn 2023 into 2323.
    if (text.contains(u"yyyy"))
        text.replace(QStringLiteral("yyyy"), year);
    if (text.contains(u"yy"))
        text.replace(QStringLiteral("yy"), year.right(2));
    return " '" + text + "'";
}

// Reads ids back from a condition of the shape doublesCondition writes. Its opening "game.id1_g in
// (" is 15 characters long, and the list runs up to the first closing bracket, so ids 12 and 34
// come back from "game.id1_g in (12,34) or ...". The offset is fixed, so that wording must not
// change on its own. Parts that are not numbers are skipped, and a text of 15 characters or fewer
// gives an empty list.
QList<int> DoublesIdList(const QString& doublesIds) {
    QString list = doublesIds.mid(15);
    const qsizetype close = list.indexOf(u')');
    if (close >= 0)
        list.truncate(close);
    QList<int> ids;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        int id = 0;
        if (TryStrToInt(part.trimmed(), id))
            ids << id;
    }
    return ids;
}

// Makes the same three-way choice as the id term in PlayerFilterClause: the player alone without
// pairs, the pairs alone for doubles or mixed, otherwise both. A change to one must be made in the
// other.
QList<int> PlayerViewIds(const TMatchFilter& filter, int playerId) {
    const QList<int> pairIds = DoublesIdList(filter.DoublesIds);
    if (pairIds.isEmpty())
        return {playerId};
    if (filter.Doubles || filter.Mixed)
        return pairIds;
    return QList<int>{playerId} + pairIds;
}

// The optional terms after the ids bring their own leading " and ", while the date term ends with
// one. The id term is present in every case and stands between them, so the clause is well formed
// whichever filters are off.
QString PlayerFilterClause(const TMatchFilter& filter, int playerId, const QString& rankText,
                           const QString& cardCountry) {
    const QString p = QString::number(playerId);
    const QString dates = dateTerm(filter);
    QString clause = dates.isEmpty() ? QString() : dates + QStringLiteral(" and ");

    // The player, his pairs, or both.
    const QList<int> pairIds = DoublesIdList(filter.DoublesIds);
    const QString pairs = doublesCondition(pairIds);
    if (pairs.isEmpty())
        clause += "(game.id1_g=" + p + " or game.id2_g=" + p + ")";
    else if (filter.Doubles || filter.Mixed)
        clause += "(" + pairs + ")";
    else
        clause += "(game.id1_g=" + p + " or game.id2_g=" + p + " or " + pairs + ")";

    // Courts hidden, in the order Hard, I.hard, Clay, Grass, Carpet, Acrylic.
    static const struct {
        // Flag is the index in Surfaces and Court the stored court id, and the two orders differ:
        // a false Surfaces[2] adds id_c_t <> 3.
        int Flag;
        int Court;
    } courts[] = {{0, 1}, {2, 3}, {4, 2}, {3, 5}, {1, 4}, {5, 6}};
    for (const auto& c : courts)
        if (!filter.Surfaces[size_t(c.Flag)])
            clause += " and id_c_t <> " + QString::number(c.Court);

    // Kinds of tournament hidden, then the qualifying rounds.
    static const struct {
        // Flag 5 has no entry because it hides the qualifying rounds, which are told by the round
        // id and not by the kind of tournament. Flag 6 stands for the stored kind 0.
        int Flag;
        int Category;
    } categories[] = {{0, 1}, {3, 2}, {2, 3}, {1, 4}, {4, 5}, {6, 0}, {7, 6}};
    for (const auto& c : categories)
        if (!filter.Categories[size_t(c.Flag)])
            clause += " and tour.rank_t <> " + QString::number(c.Category);
    if (!filter.Categories[5])
        clause += QStringLiteral(" and game.id_r_g > 3");

    // Zero switches a bound off. The comparisons are strict, so "above 1.5" leaves out a price of
    // exactly 1.5.
    if (filter.OddsAbove != 0)
        clause += oddsTerm(filter.OddsAbove, ">", p);
    if (filter.OddsBelow != 0)
        clause += oddsTerm(filter.OddsBelow, "<", p);

    if (filter.Round != 0)
        clause += " and id_r_g=" + QString::number(filter.Round);

    // Results, for the player himself and for his pairs.
    QStringList idTexts;
    for (int id : pairIds)
        idTexts << QString::number(id);
    const QString l = idTexts.join(u',');
    // The winner's id is in game.id1_g and the loser's in game.id2_g, so a win or a loss is a test
    // of one column. Without pairs that is a plain comparison with the player's id.
    const auto resultTerm = [&](const QString& column) {
        if (pairs.isEmpty())
            return " and " + column + " = " + p;
        if (filter.Doubles)
            return " and " + column + " in (" + l + ")";
        return " and (" + column + "=" + p + " or " + column + " in (" + l + "))";
    };
    if (filter.ResultWin)
        clause += resultTerm(QStringLiteral("game.id1_g"));
    if (filter.ResultLoss)
        clause += resultTerm(QStringLiteral("game.id2_g"));
    if (filter.ResultRetired)
        clause +=
            QStringLiteral(" and (game.result_g like '%ret.%' or game.result_g like '%w/o%')");

    // Opponents: one condition alone when the other code is "ALL". A code
    // without a condition (one an older preset may hold) counts as "ALL", so it
    // cannot leave a dangling "and" in the query.
    const QString c1 =
        BuildMatchFilter(filter.Opponent1Code, playerId, rankText, filter.NotOpponent1);
    const QString c2 =
        BuildMatchFilter(filter.Opponent2Code, playerId, rankText, filter.NotOpponent2);
    const bool all1 = c1.isEmpty();
    const bool all2 = c2.isEmpty();
    // A seeding condition has an "and" outside its brackets, so each condition gets brackets of
    // its own when the two are joined.
    if (all1 && !all2)
        clause += " and " + c2;
    else if (!all1 && all2)
        clause += " and " + c1;
    else if (!all1 && !all2)
        clause += " and ((" + c1 + (filter.OrOpponents ? ") or (" : ") and (") + c2 + "))";

    clause += placeTerm(filter.PlaceCode, cardCountry);
    clause += firstSetTerm(filter.FirstSet, p);
    // The ordering closes the text, so a new condition must be added before this point.
    clause +=
        QStringLiteral(" order by tour.date_t desc, rank_t, game.date_g desc, rounds.id_r desc");
    return clause;
}

QString PlayerViewCommandText(const TMatchFilter& filter, int playerId, const QString& rankText,
                              const QString& cardCountry, const QString& tourSuffix, int bookie) {
    // With a date range set, the text holds placeholders and can run only with the values
    // PlayerFilterParameters gives for the same filter.
    return MatchSelectText(tourSuffix, bookie) +
           PlayerFilterClause(filter, playerId, rankText, cardCountry);
}

QList<double> PlayerFilterParameters(const TMatchFilter& filter, const QDate& today) {
    QList<double> values;
    if (filter.DateFrom == 0)
        return values;
    if (!filter.EveryYear) {
        // The end bound is exclusive in the query, so a range ending on day 45006 gets 45007,
        // after any time of day is cut off. Both bounds are given twice: first for the
        // tournament's date, then for the match's own.
        const double end = std::floor(filter.DateTo) + 1;
        return {filter.DateFrom, end, filter.DateFrom, end};
    }
    // Runs from the current year backwards: with a date in 2024, k = 0 is 2024 and k = 9 is 2015.
    // Each turn must add exactly four values, one set for each group that dateTerm wrote.
    for (int k = 0; k < kEveryYearSeasons; ++k) {
        const int season = today.year() - k;
        const double from = seasonDay(season, filter.DateFrom);
        // The extra day is added after the move to the season, so a range ending on 29 February
        // stops before 1 March in leap years and in others alike.
        const double to = seasonDay(season, filter.DateTo) + 1;
        values << from << to << from << to;
    }
    return values;
}
