// The match query and the player view's filter clause: golden texts of every
// term and opponent code, and the same clauses run on a fixture database.

#include "browser/match_query.h"
#include "platform/format/date_format.h"
#include "tests/browser/browser_fixture.h"

#include <functional>

namespace {

// Holds the expected SQL to the exact character, spaces and brackets included, and then checks on
// a small database which matches the same clauses select. The text tests go from the parts (select
// text, opponent condition, year pattern, pair ids) up to the whole clause, which clauseWith
// builds from a reset filter with one change. The database tests make the same kind of change
// through Run, which puts select text, clause and parameter values together and returns tour ids
// in row order. Clause and values must come from the same filter, because its date range decides
// how many placeholders there are.
TEST(MatchQuery, SelectJoinsEveryPartOfAMatchRowForTourAndBookie) {
    // Odds are joined twice because an odds row may name the two players in either order: odds1
    // matches them as the game does, odds2 with the ids swapped. The bookmaker test sits in the
    // join conditions, not after "where", so a match without odds from bookmaker 2 keeps its row
    // with null odds. Seedings and categories are left joined for the same reason. The text ends
    // in "where " so that a filter clause can follow directly; rounds and courts carry no tour
    // suffix.
    const QString expected =
        "select player1.*, player2.*, tour.*, courts.*, rounds.*, game.*, seed1.seeding, "
        "seed2.seeding, odds1.k1, odds1.k2, odds2.k1, odds2.k2 from (odds_wta as odds1 right "
        "join ((((((((games_wta as game inner join players_wta as player1 on game.id1_g = "
        "player1.id_p) inner join players_wta as player2 on game.id2_g = player2.id_p) left join "
        "seed_wta as seed1 on (game.id1_g = seed1.id_p_s) and (game.id_t_g = seed1.id_t_s)) left "
        "join seed_wta as seed2 on (game.id2_g = seed2.id_p_s) and (game.id_t_g = "
        "seed2.id_t_s)) inner join rounds on game.id_r_g = rounds.id_r) inner join (courts inner "
        "join tours_wta as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) left "
        "join categories_wta as cat1 on player1.id_p = cat1.id_p) left join categories_wta as "
        "cat2 on player2.id_p = cat2.id_p) on (((odds1.id_r_o = game.id_r_g) and (odds1.id_t_o = "
        "game.id_t_g) and (odds1.id2_o = game.id2_g) and (odds1.id1_o = game.id1_g)) and "
        "(odds1.id_b_o=2))) left join odds_wta as odds2 on (((game.id1_g = odds2.id2_o) and "
        "(game.id2_g = odds2.id1_o) and (game.id_r_g = odds2.id_r_o) and (game.id_t_g = "
        "odds2.id_t_o)) and (odds2.id_b_o=2)) where ";
    EXPECT_EQ(MatchSelectText(QStringLiteral("wta"), 2), expected);
}

// Opponent conditions for the player 42 ranked 57; the opponent is the side
// that is not the player, except for the codes about the player himself.
TEST(MatchQuery, EveryOpponentCodeAndItsNegationGiveTheirCondition) {
    // Shared by the plain and the negated ASI text, which differ in "in" against "not in". The
    // order of the codes counts, since the whole text is compared.
    const QString asia = "'CHN','JPN','THA','SIN','INA','QAT','UAE','OMA','MAS','VIE','IRI','KUW',"
                         "'TPE','KOR','IND','PAK','PHI','KSA','TJK','TKM','HKG','IRQ','KAZ','KGZ'";
    // Negation is not a plain "not". For TP1 to TP4, TPS and TPT both forms are false for an
    // opponent without a ranking, because comparing null gives no match. TPC, TPD and TP5 to TP9
    // take "is null" into exactly one of their two forms, so unranked opponents fall on one side
    // there. With TP8 and TP9 an opponent ranked exactly 57 is in neither form.
    const struct {
        // The last three codes, ALL, TPZ and CTX, give an empty text in both forms, so an unknown
        // code restricts nothing. The category codes run on through three prefixes: CT0 to CT9
        // reach cat1 to cat10, CB0 to CB9 reach cat11 to cat20, and CC0 to CC9 reach cat21 to
        // cat30.
        const char* Code;
        // The ranking 57 shows up in TP8 and TP9 alone; the other ranking codes have fixed limits.
        // TPN to TPR ask about the player himself and therefore test the id with = instead of <>.
        QString Plain;
        // In the seeding codes TPK to TPP the part game.id_r_g>3 stays as it is under negation;
        // just the seeding test is turned round, with a missing seeding counted as "not marked".
        // The negated category codes have no such null test, so an opponent without a categories
        // row matches neither form.
        QString Negated;
    } cases[] = {
        {"FRA",
         "(((player1.country_p='FRA') and (game.id1_g <>42)) or ((player2.country_p='FRA') and "
         "(game.id2_g <>42)))",
         "(((player1.country_p<>'FRA') and (game.id1_g <>42)) or ((player2.country_p<>'FRA') and "
         "(game.id2_g <>42)))"},
        {"ASI",
         "(((player1.country_p in (" + asia +
             ")) and (game.id1_g <>42)) or ((player2.country_p "
             "in (" +
             asia + ")) and (game.id2_g <>42)))",
         "(((player1.country_p not in (" + asia +
             ")) and (game.id1_g <>42)) or "
             "((player2.country_p not in (" +
             asia + ")) and (game.id2_g <>42)))"},
        {"TPC",
         "(((player1.rank_p>100 and player1.rank_p<200) and (game.id1_g <>42)) or "
         "((player2.rank_p>100 and player2.rank_p<200) and (game.id2_g <>42)))",
         "(((player1.rank_p<=100 or player1.rank_p>=200 or player1.rank_p is null) and "
         "(game.id1_g <>42)) or ((player2.rank_p<=100 or player2.rank_p>=200 or player2.rank_p "
         "is null) and (game.id2_g <>42)))"},
        {"TPD",
         "(((player1.rank_p>100 and player1.rank_p<300) and (game.id1_g <>42)) or "
         "((player2.rank_p>100 and player2.rank_p<300) and (game.id2_g <>42)))",
         "(((player1.rank_p<=100 or player1.rank_p>=300 or player1.rank_p is null) and "
         "(game.id1_g <>42)) or ((player2.rank_p<=100 or player2.rank_p>=300 or player2.rank_p "
         "is null) and (game.id2_g <>42)))"},
        {"TP1",
         "(((player1.rank_p<=10) and (game.id1_g <>42)) or ((player2.rank_p<=10) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>10) and (game.id1_g <>42)) or ((player2.rank_p>10) and "
         "(game.id2_g <>42)))"},
        {"TP2",
         "(((player1.rank_p<=25) and (game.id1_g <>42)) or ((player2.rank_p<=25) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>25) and (game.id1_g <>42)) or ((player2.rank_p>25) and "
         "(game.id2_g <>42)))"},
        {"TP3",
         "(((player1.rank_p<=50) and (game.id1_g <>42)) or ((player2.rank_p<=50) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>50) and (game.id1_g <>42)) or ((player2.rank_p>50) and "
         "(game.id2_g <>42)))"},
        {"TP4",
         "(((player1.rank_p<=100) and (game.id1_g <>42)) or ((player2.rank_p<=100) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>100) and (game.id1_g <>42)) or ((player2.rank_p>100) and "
         "(game.id2_g <>42)))"},
        {"TPS",
         "(((player1.rank_p<=300) and (game.id1_g <>42)) or ((player2.rank_p<=300) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>300) and (game.id1_g <>42)) or ((player2.rank_p>300) and "
         "(game.id2_g <>42)))"},
        {"TPT",
         "(((player1.rank_p<=500) and (game.id1_g <>42)) or ((player2.rank_p<=500) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>500) and (game.id1_g <>42)) or ((player2.rank_p>500) and "
         "(game.id2_g <>42)))"},
        {"TP5",
         "(((player1.rank_p>100 or player1.rank_p is null) and (game.id1_g <>42)) or "
         "((player2.rank_p>100 or player2.rank_p is null) and (game.id2_g <>42)))",
         "((player1.rank_p<=100 and (game.id1_g <>42)) or (player2.rank_p<=100 and "
         "(game.id2_g <>42)))"},
        {"TP6",
         "(((player1.rank_p>300 or player1.rank_p is null) and (game.id1_g <>42)) or "
         "((player2.rank_p>300 or player2.rank_p is null) and (game.id2_g <>42)))",
         "((player1.rank_p<=300 and (game.id1_g <>42)) or (player2.rank_p<=300 and "
         "(game.id2_g <>42)))"},
        {"TP7",
         "((((player1.rank_p>500) or (player1.rank_p is null)) and (game.id1_g <>42)) or "
         "(((player2.rank_p>500) or (player2.rank_p is null)) and (game.id2_g <>42)))",
         "(((player1.rank_p<=500) and (game.id1_g <>42)) or ((player2.rank_p<=500) and "
         "(game.id2_g <>42)))"},
        {"TP8",
         "(((player1.rank_p>57 or player1.rank_p is null) and (game.id1_g <>42)) or "
         "((player2.rank_p>57 or player2.rank_p is null) and (game.id2_g <>42)))",
         "(((player1.rank_p<57) and (game.id1_g <>42)) or ((player2.rank_p<57) and "
         "(game.id2_g <>42)))"},
        {"TP9",
         "(((player1.rank_p<57) and (game.id1_g <>42)) or ((player2.rank_p<57) and "
         "(game.id2_g <>42)))",
         "(((player1.rank_p>57 or player1.rank_p is null) and (game.id1_g <>42)) or "
         "((player2.rank_p>57 or player2.rank_p is null) and (game.id2_g <>42)))"},
        {"TPA",
         "(((player1.country_p=country_t) and (game.id1_g <>42) and "
         "(player1.country_p<>player2.country_p)) or ((player2.country_p=country_t) and "
         "(game.id2_g <>42) and (player1.country_p<>player2.country_p)))",
         "(((player1.country_p<>country_t) and (game.id1_g <>42) and "
         "(player1.country_p<>player2.country_p)) or ((player2.country_p<>country_t) and "
         "(game.id2_g <>42) and (player1.country_p<>player2.country_p)))"},
        {"TPB", "(player1.country_p=player2.country_p)", "(player1.country_p<>player2.country_p)"},
        {"TPK",
         "game.id_r_g>3 and (((WordRun(seed1.seeding, 'LL')) and (game.id1_g<>42)) or "
         "((WordRun(seed2.seeding, 'LL')) and (game.id2_g<>42)))",
         "game.id_r_g>3 and ((((not WordRun(seed1.seeding, 'LL')) or (seed1.seeding is null)) and "
         "(game.id1_g<>42)) or (((not WordRun(seed2.seeding, 'LL')) or (seed2.seeding is null)) "
         "and "
         "(game.id2_g<>42)))"},
        {"TPL",
         "game.id_r_g>3 and (((WordRun(seed1.seeding, 'q')) and (game.id1_g<>42)) or "
         "((WordRun(seed2.seeding, 'q')) and (game.id2_g<>42)))",
         "game.id_r_g>3 and ((((not WordRun(seed1.seeding, 'q')) or (seed1.seeding is null)) and "
         "(game.id1_g<>42)) or (((not WordRun(seed2.seeding, 'q')) or (seed2.seeding is null)) and "
         "(game.id2_g<>42)))"},
        {"TPM",
         "game.id_r_g>3 and ((((seed1.seeding='1') or (seed1.seeding='1WC')) and "
         "(game.id1_g<>42)) or (((seed2.seeding='1') or (seed2.seeding='1WC')) and "
         "(game.id2_g<>42)))",
         "game.id_r_g>3 and (((((seed1.seeding<>'1') and (seed1.seeding<>'1WC')) or "
         "(seed1.seeding is null)) and (game.id1_g<>42)) or ((((seed2.seeding<>'1') and "
         "(seed2.seeding<>'1WC')) or (seed2.seeding is null)) and (game.id2_g<>42)))"},
        {"TPN",
         "game.id_r_g>3 and (((WordRun(seed1.seeding, 'LL')) and (game.id1_g=42)) or "
         "((WordRun(seed2.seeding, 'LL')) and (game.id2_g=42)))",
         "game.id_r_g>3 and ((((not WordRun(seed1.seeding, 'LL')) or (seed1.seeding is null)) and "
         "(game.id1_g=42)) or (((not WordRun(seed2.seeding, 'LL')) or (seed2.seeding is null)) and "
         "(game.id2_g=42)))"},
        {"TPO",
         "game.id_r_g>3 and (((WordRun(seed1.seeding, 'q')) and (game.id1_g=42)) or "
         "((WordRun(seed2.seeding, 'q')) and (game.id2_g=42)))",
         "game.id_r_g>3 and ((((not WordRun(seed1.seeding, 'q')) or (seed1.seeding is null)) and "
         "(game.id1_g=42)) or (((not WordRun(seed2.seeding, 'q')) or (seed2.seeding is null)) and "
         "(game.id2_g=42)))"},
        {"TPP",
         "game.id_r_g>3 and ((((seed1.seeding='1') or (seed1.seeding='1WC')) and "
         "(game.id1_g=42)) or (((seed2.seeding='1') or (seed2.seeding='1WC')) and "
         "(game.id2_g=42)))",
         "game.id_r_g>3 and (((((seed1.seeding<>'1') and (seed1.seeding<>'1WC')) or "
         "(seed1.seeding is null)) and (game.id1_g=42)) or ((((seed2.seeding<>'1') and "
         "(seed2.seeding<>'1WC')) or (seed2.seeding is null)) and (game.id2_g=42)))"},
        {"TPQ",
         "((((odds1.k1 < odds1.k2) or (odds2.k2 < odds2.k1)) and (game.id1_g=42)) or "
         "(((odds1.k1 > odds1.k2) or (odds2.k2 > odds2.k1)) and (game.id2_g=42)))",
         "((((odds1.k1 > odds1.k2) or (odds2.k2 > odds2.k1)) and (game.id1_g=42)) or "
         "(((odds1.k1 < odds1.k2) or (odds2.k2 < odds2.k1)) and (game.id2_g=42)))"},
        {"TPR",
         "((((odds1.k1 > odds1.k2) or (odds2.k2 > odds2.k1)) and (game.id1_g=42)) or "
         "(((odds1.k1 < odds1.k2) or (odds2.k2 < odds2.k1)) and (game.id2_g=42)))",
         "((((odds1.k1 < odds1.k2) or (odds2.k2 < odds2.k1)) and (game.id1_g=42)) or "
         "(((odds1.k1 > odds1.k2) or (odds2.k2 > odds2.k1)) and (game.id2_g=42)))"},
        {"CT0",
         "(((cat1.cat1=true) and (game.id1_g<>42)) or ((cat2.cat1=true) and (game.id2_g<>42)))",
         "(((cat1.cat1<>true) and (game.id1_g<>42)) or ((cat2.cat1<>true) and (game.id2_g<>42)))"},
        {"CT9",
         "(((cat1.cat10=true) and (game.id1_g<>42)) or ((cat2.cat10=true) and (game.id2_g<>42)))",
         "(((cat1.cat10<>true) and (game.id1_g<>42)) or ((cat2.cat10<>true) and "
         "(game.id2_g<>42)))"},
        {"CB0",
         "(((cat1.cat11=true) and (game.id1_g<>42)) or ((cat2.cat11=true) and (game.id2_g<>42)))",
         "(((cat1.cat11<>true) and (game.id1_g<>42)) or ((cat2.cat11<>true) and "
         "(game.id2_g<>42)))"},
        {"CB9",
         "(((cat1.cat20=true) and (game.id1_g<>42)) or ((cat2.cat20=true) and (game.id2_g<>42)))",
         "(((cat1.cat20<>true) and (game.id1_g<>42)) or ((cat2.cat20<>true) and "
         "(game.id2_g<>42)))"},
        {"CC0",
         "(((cat1.cat21=true) and (game.id1_g<>42)) or ((cat2.cat21=true) and (game.id2_g<>42)))",
         "(((cat1.cat21<>true) and (game.id1_g<>42)) or ((cat2.cat21<>true) and "
         "(game.id2_g<>42)))"},
        {"CC9",
         "(((cat1.cat30=true) and (game.id1_g<>42)) or ((cat2.cat30=true) and (game.id2_g<>42)))",
         "(((cat1.cat30<>true) and (game.id1_g<>42)) or ((cat2.cat30<>true) and "
         "(game.id2_g<>42)))"},
        {"ALL", "", ""},
        {"TPZ", "", ""},
        {"CTX", "", ""},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.Code);
        // The ranking goes in as text, the way the next test also passes blank or non-numeric
        // ones. The player id 42 is a number and appears on both sides of the "or", since the
        // player may stand in either place of a match row.
        EXPECT_EQ(BuildMatchFilter(code, 42, QStringLiteral("57"), false), c.Plain) << c.Code;
        EXPECT_EQ(BuildMatchFilter(code, 42, QStringLiteral("57"), true), c.Negated) << c.Code;
    }
}

// A ranking text that holds no number is replaced by 900, so TP8 then asks for opponents ranked
// below 900 or unranked, and TP9 for those ranked above 900. Without the substitute the comparison
// would have no right-hand side and the SQL would not parse.
TEST(MatchQuery, RankingCodesCompareWith900WithoutARanking) {
    // Empty, blank and non-numeric text are three separate ways to have no ranking, and they must
    // end in the same number.
    for (const char* rank : {"", "  ", "n/a"}) {
        const QString below =
            BuildMatchFilter(QStringLiteral("TP8"), 7, QString::fromLatin1(rank), false);
        // The first half of the condition is enough here, because the complete texts are compared
        // in the test of the opponent codes; the part that changes with the ranking is the number
        // after the sign.
        EXPECT_TRUE(below.startsWith(QStringLiteral("(((player1.rank_p>900 or"))) << rank;
        const QString above =
            BuildMatchFilter(QStringLiteral("TP9"), 7, QString::fromLatin1(rank), false);
        // The bracket after 900 shows that TP9 adds no null test: an unranked opponent is never
        // above the player.
        EXPECT_TRUE(above.startsWith(QStringLiteral("(((player1.rank_p<900)"))) << rank;
    }
}

TEST(MatchQuery, CountryCodesAreQuotedLiterals) {
    // A code that is no known group is compared as a country, whatever its length. Its single
    // quote is doubled, so X') or (1=1 stays one string literal and its bracket and "or" remain
    // text instead of becoming part of the condition.
    EXPECT_EQ(BuildMatchFilter(QStringLiteral("X') or (1=1"), 3, QString(), false),
              QStringLiteral("(((player1.country_p='X'') or (1=1') and (game.id1_g <>3)) or "
                             "((player2.country_p='X'') or (1=1') and (game.id2_g <>3)))"));
}

// The result is a quoted LIKE pattern with a leading space, ready to be put behind the operator.
// Day and month fields become wildcards whether they are written with one letter or two, the
// separators stay, and the year takes the place it has in the format.
TEST(MatchQuery, YearPatternWritesTheSeasonInTheDateFormat) {
    const struct {
        // Seasons need four digits: 999 and 12345 give an empty text rather than a pattern that
        // could match other years.
        int Season;
        // The length of the year field counts: with yy the season 2008 is written 08, so the
        // pattern fits dates stored with two-digit years.
        const char* Format;
        const char* Pattern;
    } cases[] = {
        {2015, "dd.MM.yyyy", " '%%.%%.2015'"},
        {1999, "M/d/yyyy", " '%%/%%/1999'"},
        {2021, "yyyy-MM-dd", " '2021-%%-%%'"},
        {2008, "dd.MM.yy", " '%%.%%.08'"},
        {999, "dd.MM.yyyy", ""},
        {12345, "dd.MM.yyyy", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearPattern(c.Season, QString::fromLatin1(c.Format)),
                  QString::fromLatin1(c.Pattern))
            << c.Season << c.Format;
    // Called without a format, the function puts the year last, behind points. The clause tests
    // below expect this same form in their date terms.
    EXPECT_EQ(YearPattern(2016), QStringLiteral(" '%%.%%.2016'"));
}

// The ids are read back out of the SQL condition of the pairs, so this function depends on how
// that condition is written.
TEST(MatchQuery, DoublesIdListKeepsOnlyNumbers) {
    // The condition names the same ids twice, once for each side of the match, yet the result
    // holds each id once and in the order written.
    EXPECT_EQ(DoublesIdList(QStringLiteral("game.id1_g in (12,34) or game.id2_g in (12,34)")),
              QList<int>({12, 34}));
    // An entry that is not a number is skipped without ending the list, so 7 after x is still
    // found. Text behind the closing bracket adds nothing.
    EXPECT_EQ(DoublesIdList(QStringLiteral("game.id1_g in (12, x,7); drop table games_atp")),
              QList<int>({12, 7}));
    EXPECT_TRUE(DoublesIdList(QString()).isEmpty());
}

// Decides whose matches a view shows. With a pair condition and Doubles or Mixed set, the pair ids
// replace the player; with a pair condition alone they follow the player's own id. Without a pair
// condition the player's id stays, even if Doubles is set, so the list is not empty in any of
// these cases.
TEST(MatchQuery, ViewIdsAreThoseWhoseMatchesTheClauseLists) {
    const QString pairs = QStringLiteral("game.id1_g in (12,34) or game.id2_g in (12,34)");
    const struct {
        const char* Name;
        // The same SQL condition that goes into the clause; the ids 12 and 34 are taken out of it.
        QString DoublesIds;
        bool Doubles, Mixed;
        QList<int> Ids;
    } cases[] = {
        {"singles", QString(), false, false, {5}},
        {"singles and pairs", pairs, false, false, {5, 12, 34}},
        {"pairs only", pairs, true, false, {12, 34}},
        {"mixed pairs", pairs, false, true, {12, 34}},
        {"doubles without pairs", QString(), true, false, {5}},
    };
    for (const auto& c : cases) {
        // A new filter for each case, so that flags set by one case do not reach the next.
        TMatchFilter filter = ResetMatchFilter(2025);
        filter.DoublesIds = c.DoublesIds;
        filter.Doubles = c.Doubles;
        filter.Mixed = c.Mixed;
        EXPECT_EQ(PlayerViewIds(filter, 5), c.Ids) << c.Name;
    }
}

// ---- The clause, term by term ------------------------------------------------------

const QString kOrder =
    QStringLiteral(" order by tour.date_t desc, rank_t, game.date_g desc, rounds.id_r desc");
// Every season shown: no date term, undated tournaments included.
const QString kAllSeasons;
// Both sides have to be asked, because a row holds the winner as id1_g and the loser as id2_g, as
// the "won" and "lost" cases below show. The brackets keep the "or" together when further terms
// are added with "and".
const QString kPlayer = QStringLiteral("(game.id1_g=42 or game.id2_g=42)");

// The clause of the reset filter with one change, for the player 42 ranked 57
// from "FRA".
QString clauseWith(const std::function<void(TMatchFilter&)>& change) {
    // Starting from a reset filter in each call means that a difference from the plain clause can
    // come from the one change alone.
    TMatchFilter filter = ResetMatchFilter(2025);
    change(filter);
    // Ranking and country are passed beside the filter because they belong to the player's card.
    // They appear in the text just for codes that refer to them, such as TP8 or MTA.
    return PlayerFilterClause(filter, 42, QStringLiteral("57"), QStringLiteral("FRA"));
}

TEST(MatchClause, ResetFilterHasOnlyTheDateAndPlayerTerms) {
    // With nothing restricted there is no leading "and": the player term comes first and the later
    // terms bring their own " and ". The sort order closes the clause, so no term may be added
    // behind it.
    EXPECT_EQ(clauseWith([](TMatchFilter&) {}), kAllSeasons + kPlayer + kOrder);
    // The command is the select text and the clause set directly one after the other, which works
    // because the select text ends in "where ". The country is empty here and changes nothing,
    // since no term of the reset filter uses it.
    EXPECT_EQ(PlayerViewCommandText(ResetMatchFilter(2025), 42, QStringLiteral("57"), QString(),
                                    QStringLiteral("atp"), 1),
              MatchSelectText(QStringLiteral("atp"), 1) + kAllSeasons + kPlayer + kOrder);
}

TEST(MatchClause, SeasonsLeftOutAreExcludedByTheirPatterns) {
    // A tournament without a date belongs to no season left out.
    QStringList early;
    // Seasons 2014 down to 1990 are listed one by one, newest first, which makes 25 patterns. They
    // are joined by "and", since a date must miss each of them. The doubled percent signs pass
    // through arg() unchanged; %1 alone is replaced.
    for (int season = 2014; season >= 1990; --season)
        early << QStringLiteral("date_t not like '%%.%%.%1'").arg(season);
    // The leading null test is needed because "not like" on a null date gives null, which would
    // drop undated tournaments as if their season were hidden.
    TMatchFilter startup = StartupMatchFilter(2025);
    EXPECT_EQ(PlayerFilterClause(startup, 42, QString(), QString()),
              "(date_t is null or (" + early.join(" and ") + ")) and " + kPlayer + kOrder);
    // Entries 1 to n: the seasons 2015 onwards, up to the current one.
    EXPECT_EQ(clauseWith([](TMatchFilter& f) {
                  // Entry i stands for the season 2014 + i when the filter is made for 2025: entry
                  // 1 is 2015 and entry 11 is 2025. These are the two patterns expected below, in
                  // rising order.
                  f.Years[1] = false;
                  f.Years[11] = false;
              }),
              "(date_t is null or (date_t not like '%%.%%.2015' and date_t not like "
              "'%%.%%.2025')) and " +
                  kPlayer + kOrder);
}

TEST(MatchClause, DateRangeComparesDatedMatchesByTheirOwnDate) {
    // A match with its own date is judged by it, and one without falls back to the date of its
    // tournament. The two branches exclude each other, so a dated match is not let in by its
    // tournament's date. The lower bound is inclusive and the upper one exclusive, and each branch
    // needs its own pair of values.
    const QString group = "((game.date_g is null) and tour.date_t>=:1 and tour.date_t<:2) or "
                          "((game.date_g is not null) and game.date_g>=:3 and game.date_g<:4)";
    EXPECT_EQ(clauseWith([](TMatchFilter& f) {
                  f.DateFrom = 45000;
                  f.DateTo = 45100;
                  // With the seasons all switched off, the clause would otherwise carry a term for
                  // each of them; the expected text has none, so the range replaces the season
                  // term altogether.
                  f.Years.fill(false); // a range ignores the seasons
              }),
              "(" + group + ") and " + kPlayer + kOrder);
    QStringList groups;
    // One copy of the group for each of ten seasons. The copies repeat the names :1 to :4, while
    // the next test expects 40 separate values, so the values belong to the placeholders by
    // position and not by number.
    for (int k = 0; k < 10; ++k)
        groups << group;
    EXPECT_EQ(clauseWith([](TMatchFilter& f) {
                  f.DateFrom = 45000;
                  f.DateTo = 45100;
                  // The dates are the same as above; this flag alone turns one group into ten
                  // joined by "or", inside one outer bracket that keeps the player term apart.
                  f.EveryYear = true;
              }),
              "(" + groups.join(QStringLiteral(" or ")) + ") and " + kPlayer + kOrder);
}

// The values have to stand in the order of the placeholders in the clause: start and end for the
// tournament date, then the same two for the match date, and so on for each season.
TEST(MatchClause, DateParametersFollowTheRangeAndTheLastTenSeasons) {
    TMatchFilter filter = ResetMatchFilter(2025);
    // Without a range the clause has no placeholders, so a value returned here would have nothing
    // to bind to.
    EXPECT_TRUE(PlayerFilterParameters(filter).isEmpty());
    filter.DateFrom = DateToDayNumber(QDate(2019, 2, 28));
    filter.DateTo = DateToDayNumber(QDate(2019, 4, 1));
    // The end bound is the day after the last day, which thus counts whole.
    const double end = DateToDayNumber(QDate(2019, 4, 2));
    // No reference day is given here, as a single range does not depend on the current season.
    EXPECT_EQ(PlayerFilterParameters(filter),
              QList<double>({filter.DateFrom, end, filter.DateFrom, end}));

    // 29 February falls on 28 February in seasons without it; the stored years
    // do not matter.
    filter.EveryYear = true;
    filter.DateFrom = DateToDayNumber(QDate(2020, 2, 29));
    // The end lies in an earlier year than the start on purpose of the check: with EveryYear set
    // just day and month are taken from both dates, so 2001 against 2020 makes no reversed range.
    filter.DateTo = DateToDayNumber(QDate(2001, 3, 15));
    // The reference day is passed in, so the seasons count back from 2025 whatever day the test
    // runs on.
    const QList<double> values = PlayerFilterParameters(filter, QDate(2025, 6, 1));
    // Ten seasons with four values each. The assertion ends the test on a wrong size, because the
    // loop below would otherwise read past the end of the list.
    ASSERT_EQ(values.size(), 40);
    for (int k = 0; k < 10; ++k) {
        // k runs from 2025 back to 2016. With k = 1 the season is 2024 and its four values start
        // at index 4.
        const int season = 2025 - k;
        // Of these ten seasons 2016, 2020 and 2024 have a 29 February; the other seven must start
        // on the 28th and not slip to 1 March.
        const QDate from(season, 2, QDate::isLeapYear(season) ? 29 : 28);
        EXPECT_EQ(DayNumberToDate(values[4 * k]), from) << season;
        // 16 March is the exclusive bound for the last day 15 March, as in the single range.
        EXPECT_EQ(DayNumberToDate(values[4 * k + 1]), QDate(season, 3, 16)) << season;
        EXPECT_EQ(values[4 * k + 2], values[4 * k]);
        EXPECT_EQ(values[4 * k + 3], values[4 * k + 1]);
    }
}

// Since the whole clause is compared, a case fails not just when its term is wrong but also when
// the term lands in another place or another term appears beside it.
TEST(MatchClause, EachTermAppearsInItsPlace) {
    const QString pairs = "game.id1_g in (6,8) or game.id2_g in (6,8)";
    // Four alternatives, because the player may be first or second in an odds row and the row may
    // be joined as odds1 or odds2. The id test picks the column with his own odds, k1 for id1_o
    // and k2 for id2_o. The float 1.85f must be written as 1.85, without the digits of its binary
    // rounding.
    const QString oddsAbove =
        " and (((odds1.k1 > 1.85) and (odds1.id1_o = 42)) or ((odds1.k2 > 1.85) and (odds1.id2_o "
        "= 42)) or ((odds2.k1 > 1.85) and (odds2.id1_o = 42)) or ((odds2.k2 > 1.85) and "
        "(odds2.id2_o = 42)))";
    // A value below one is written without its leading zero, so 0.5 becomes .5 in the text.
    const QString oddsBelow =
        " and (((odds1.k1 < .5) and (odds1.id1_o = 42)) or ((odds1.k2 < .5) and (odds1.id2_o = "
        "42)) or ((odds2.k1 < .5) and (odds2.id1_o = 42)) or ((odds2.k2 < .5) and (odds2.id2_o = "
        "42)))";
    const QString france = "(((player1.country_p='FRA') and (game.id1_g <>42)) or "
                           "((player2.country_p='FRA') and (game.id2_g <>42)))";
    const QString top10 = "(((player1.rank_p<=10) and (game.id1_g <>42)) or ((player2.rank_p<=10) "
                          "and (game.id2_g <>42)))";
    // The switches are not in the order of the database ids. Surface entries 0 to 5 stand for the
    // court ids 1, 4, 3, 5, 2 and 6. Category entries 0 to 4 stand for the ranks 1, 4, 3, 2 and 5,
    // entry 6 for rank 0 and entry 7 for rank 6. Entry 5 is no rank at all but the rounds above 3.
    // With several switched off, the terms follow a fixed order of their own, as "no courts" and
    // "no kinds" show.
    const struct {
        const char* Name;
        // Some of these functions hold references to the local texts above. They are called within
        // this test, while those texts still exist.
        std::function<void(TMatchFilter&)> Change;
        QString PlayerTerm; // empty: the player's own matches
        QString Terms;      // the terms between the player term and the order
    } cases[] = {
        {"pairs only",
         [&](TMatchFilter& f) {
             f.DoublesIds = pairs;
             // With Doubles set the player's own id disappears from the term, and the pair
             // condition stands alone in its brackets. Mixed has the same effect in the next case.
             f.Doubles = true;
         },
         "(" + pairs + ")", ""},
        {"mixed pairs",
         [&](TMatchFilter& f) {
             f.DoublesIds = pairs;
             f.Mixed = true;
         },
         "(" + pairs + ")", ""},
        {"singles and pairs", [&](TMatchFilter& f) { f.DoublesIds = pairs; },
         "(game.id1_g=42 or game.id2_g=42 or " + pairs + ")", ""},
        {"no hard", [](TMatchFilter& f) { f.Surfaces[0] = false; }, "", " and id_c_t <> 1"},
        {"no carpet", [](TMatchFilter& f) { f.Surfaces[1] = false; }, "", " and id_c_t <> 4"},
        {"no indoor", [](TMatchFilter& f) { f.Surfaces[2] = false; }, "", " and id_c_t <> 3"},
        {"no grass", [](TMatchFilter& f) { f.Surfaces[3] = false; }, "", " and id_c_t <> 5"},
        {"no clay", [](TMatchFilter& f) { f.Surfaces[4] = false; }, "", " and id_c_t <> 2"},
        {"no acrylic", [](TMatchFilter& f) { f.Surfaces[5] = false; }, "", " and id_c_t <> 6"},
        {"no courts", [](TMatchFilter& f) { f.Surfaces.fill(false); }, "",
         " and id_c_t <> 1 and id_c_t <> 3 and id_c_t <> 2 and id_c_t <> 5 and id_c_t <> 4 and "
         "id_c_t <> 6"},
        {"no challengers", [](TMatchFilter& f) { f.Categories[0] = false; }, "",
         " and tour.rank_t <> 1"},
        {"no slams", [](TMatchFilter& f) { f.Categories[1] = false; }, "", " and tour.rank_t <> 4"},
        {"no masters", [](TMatchFilter& f) { f.Categories[2] = false; }, "",
         " and tour.rank_t <> 3"},
        {"no world tour", [](TMatchFilter& f) { f.Categories[3] = false; }, "",
         " and tour.rank_t <> 2"},
        {"no team cups", [](TMatchFilter& f) { f.Categories[4] = false; }, "",
         " and tour.rank_t <> 5"},
        {"no qualifying", [](TMatchFilter& f) { f.Categories[5] = false; }, "",
         " and game.id_r_g > 3"},
        {"no futures", [](TMatchFilter& f) { f.Categories[6] = false; }, "",
         " and tour.rank_t <> 0"},
        {"no other events", [](TMatchFilter& f) { f.Categories[7] = false; }, "",
         " and tour.rank_t <> 6"},
        {"no kinds", [](TMatchFilter& f) { f.Categories.fill(false); }, "",
         " and tour.rank_t <> 1 and tour.rank_t <> 2 and tour.rank_t <> 3 and tour.rank_t <> 4 "
         "and tour.rank_t <> 5 and tour.rank_t <> 0 and tour.rank_t <> 6 and game.id_r_g > 3"},
        {"odds above", [](TMatchFilter& f) { f.OddsAbove = 1.85f; }, "", oddsAbove},
        {"odds below", [](TMatchFilter& f) { f.OddsBelow = 0.5f; }, "", oddsBelow},
        {"both odds bounds",
         [](TMatchFilter& f) {
             // The two bounds give two independent terms, the upper limit always second. A match
             // has to satisfy both, so bounds like these, above 1.85 and below .5, are valid SQL
             // that no single price can meet.
             f.OddsAbove = 1.85f;
             f.OddsBelow = 0.5f;
         },
         "", oddsAbove + oddsBelow},
        {"round", [](TMatchFilter& f) { f.Round = 9; }, "", " and id_r_g=9"},
        {"won", [](TMatchFilter& f) { f.ResultWin = true; }, "", " and game.id1_g = 42"},
        {"lost", [](TMatchFilter& f) { f.ResultLoss = true; }, "", " and game.id2_g = 42"},
        {"won as a pair",
         [&](TMatchFilter& f) {
             f.DoublesIds = pairs;
             f.Doubles = true;
             // The result has to be asked for the same ids as the player term. In a view of pairs
             // only, the win is therefore tested with the ids 6 and 8 taken from the pair
             // condition, and 42 does not appear.
             f.ResultWin = true;
         },
         "(" + pairs + ")", " and game.id1_g in (6,8)"},
        {"lost as player or pair",
         [&](TMatchFilter& f) {
             f.DoublesIds = pairs;
             // Here the player and his pairs are both shown, so a loss of either counts. The two
             // tests are joined by "or" and need the brackets to stay one term.
             f.ResultLoss = true;
         },
         "(game.id1_g=42 or game.id2_g=42 or " + pairs + ")",
         " and (game.id2_g=42 or game.id2_g in (6,8))"},
        {"retired",
         [](TMatchFilter& f) {
             f.ResultWin = true;
             // Retirement is a term of its own beside the win, so both must hold. The marks are
             // searched anywhere in the result, because "ret." follows the games played so far.
             f.ResultRetired = true;
         },
         "",
         " and game.id1_g = 42 and (game.result_g like '%ret.%' or game.result_g like '%w/o%')"},
        {"opponent 1 alone", [](TMatchFilter& f) { f.Opponent1Code = "FRA"; }, "",
         " and " + france},
        {"opponent 2 alone even with or",
         [](TMatchFilter& f) {
             f.Opponent2Code = "TP1";
             // With one opponent condition there is nothing to join, so the flag is ignored and
             // the extra brackets of the joined form are left out.
             f.OrOpponents = true;
         },
         "", " and " + top10},
        {"both opponents joined by and",
         [](TMatchFilter& f) {
             f.Opponent1Code = "FRA";
             f.Opponent2Code = "TP1";
         },
         "", " and ((" + france + ") and (" + top10 + "))"},
        {"both opponents joined by or",
         [](TMatchFilter& f) {
             f.Opponent1Code = "FRA";
             f.Opponent2Code = "TP1";
             // Each condition gets its own brackets and the pair another one around it. Without
             // the outer ones the "or" would reach over the terms before it.
             f.OrOpponents = true;
         },
         "", " and ((" + france + ") or (" + top10 + "))"},
        {"negated all adds nothing",
         [](TMatchFilter& f) {
             f.NotOpponent1 = true;
             // Negating "all" must not turn into "none": an empty condition stays empty in both
             // forms.
             f.NotOpponent2 = true;
         },
         "", ""},
        {"unknown code counts as all",
         [](TMatchFilter& f) {
             // An unknown code yields an empty condition and is treated as if no first opponent
             // were chosen, so the second stands alone and without a dangling "and".
             f.Opponent1Code = "TPZ";
             f.Opponent2Code = "FRA";
         },
         "", " and " + france},
        {"place country", [](TMatchFilter& f) { f.PlaceCode = "GBR"; }, "",
         " and tour.country_t ='GBR'"},
        {"home country", [](TMatchFilter& f) { f.PlaceCode = "MTA"; }, "",
         " and tour.country_t='FRA'"},
        {"unknown region", [](TMatchFilter& f) { f.PlaceCode = "MTX"; }, "", ""},
        {"first set won", [](TMatchFilter& f) { f.FirstSet = 1; }, "",
         " and ((((result_g like '6-0%') or (result_g like '6-1%') or (result_g like '6-2%') or "
         "(result_g like '6-3%') or (result_g like '6-4%') or (result_g like '7-5%') or "
         "(result_g like '7-6%')) and game.id1_g=42) or (((result_g like '0-6%') or (result_g "
         "like '1-6%') or (result_g like '2-6%') or (result_g like '3-6%') or (result_g like "
         "'4-6%') or (result_g like '5-7%') or (result_g like '6-7%')) and game.id2_g=42))"},
        {"first set lost", [](TMatchFilter& f) { f.FirstSet = 2; }, "",
         " and ((((result_g like '6-0%') or (result_g like '6-1%') or (result_g like '6-2%') or "
         "(result_g like '6-3%') or (result_g like '6-4%') or (result_g like '7-5%') or "
         "(result_g like '7-6%')) and game.id2_g=42) or (((result_g like '0-6%') or (result_g "
         "like '1-6%') or (result_g like '2-6%') or (result_g like '3-6%') or (result_g like "
         "'4-6%') or (result_g like '5-7%') or (result_g like '6-7%')) and game.id1_g=42))"},
        {"all terms in order",
         [](TMatchFilter& f) {
             // The order in which the fields are set has no influence. The clause follows its
             // fixed order: surface, category, odds, round, result, opponent, place and first set.
             f.Surfaces[4] = false;
             f.Categories[1] = false;
             f.OddsAbove = 1.85f;
             f.Round = 12;
             f.ResultWin = true;
             f.Opponent1Code = "FRA";
             f.PlaceCode = "MT6";
             f.FirstSet = 3;
         },
         "",
         " and id_c_t <> 2 and tour.rank_t <> 4" + oddsAbove + " and id_r_g=12" +
             " and game.id1_g = 42 and " + france + " and latitude_t>0" +
             " and (((result_g like '6-0%') and game.id1_g=42) or ((result_g like '0-6%') and "
             "game.id2_g=42))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clauseWith(c.Change), kAllSeasons +
                                            (c.PlayerTerm.isEmpty() ? kPlayer : c.PlayerTerm) +
                                            c.Terms + kOrder)
            << c.Name;
}

TEST(MatchClause, EveryPlaceCodeAndFirstSetCodeGivesItsTerm) {
    const struct {
        // The limits are strict comparisons. A place exactly on latitude 0, for example, belongs
        // to neither MT6 nor MT7, and a place without coordinates matches none of the ten regions.
        const char* Code;
        const char* Term;
    } places[] = {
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
        {"ALL", ""},
    };
    // ALL is tested with the regions because it has to leave the clause as it is without a place.
    for (const auto& p : places)
        EXPECT_EQ(clauseWith([&](TMatchFilter& f) { f.PlaceCode = QString::fromLatin1(p.Code); }),
                  kAllSeasons + kPlayer + QString::fromLatin1(p.Term) + kOrder)
            << p.Code;

    // Index 0 belongs to code 3, because codes 1 and 2 mean any first set won or lost. The scores
    // are those seen from the player's side, first the seven won sets and then the seven lost
    // ones.
    const char* const scores[] = {"6-0", "6-1", "6-2", "6-3", "6-4", "7-5", "7-6",
                                  "6-7", "5-7", "4-6", "3-6", "2-6", "1-6", "0-6"};
    // The same set seen from the other side; both lists must keep the same order. A result is
    // written from the winner's view, so when the player lost the match his 4-6 is stored as 6-4.
    // Code 12 gives index 9, that is 4-6 here above and 6-4 in this list.
    const char* const mirrors[] = {"0-6", "1-6", "2-6", "3-6", "4-6", "5-7", "6-7",
                                   "7-6", "7-5", "6-4", "6-3", "6-2", "6-1", "6-0"};
    for (int code = 3; code <= 16; ++code) {
        const QString term =
            QStringLiteral(" and (((result_g like '%1%') and game.id1_g=42) or "
                           "((result_g like '%2%') and game.id2_g=42))")
                .arg(QLatin1String(scores[code - 3]), QLatin1String(mirrors[code - 3]));
        EXPECT_EQ(clauseWith([&](TMatchFilter& f) { f.FirstSet = code; }),
                  kAllSeasons + kPlayer + term + kOrder)
            << code;
    }
    // 16 is the last code; a number beyond it adds no term instead of reading a score that does
    // not exist.
    EXPECT_EQ(clauseWith([](TMatchFilter& f) { f.FirstSet = 17; }), kAllSeasons + kPlayer + kOrder);
}

TEST(MatchClause, CardCountryIsQuotedAndOddsUseAPoint) {
    TMatchFilter filter = ResetMatchFilter(2025);
    // MTA stands for the player's own country, so the value comes from the last argument and not
    // from the filter.
    filter.PlaceCode = QStringLiteral("MTA");
    filter.OddsAbove = 2.25f;
    const QString clause = PlayerFilterClause(filter, 1, QString(), QStringLiteral("O'L\"x"));
    // The single quote is doubled to stay inside the literal, while the double quote has no
    // meaning there and is kept as it is.
    EXPECT_TRUE(clause.contains(QStringLiteral(" and tour.country_t='O''L\"x'")))
        << clause.toStdString();
    EXPECT_TRUE(clause.contains(QStringLiteral("(odds1.k1 > 2.25)"))) << clause.toStdString();
}

// ---- The clauses on a database -----------------------------------------------------

class MatchClauseOnDb : public BrowserDbTest {
protected:
    // Runs the changed filter for player 1 of the atp tables and returns the tours of the matches
    // found, in the order of the query. Bookmaker, ranking and country can be replaced for the
    // cases that depend on them.
    QList<int> Run(const std::function<void(TMatchFilter&)>& change, int bookie = 1,
                   const QString& rank = QStringLiteral("57"),
                   const QString& country = QStringLiteral("FRA")) {
        TMatchFilter filter = ResetMatchFilter(2025);
        change(filter);
        TADODataSet query;
        OpenQuery(query,
                  PlayerViewCommandText(filter, 1, rank, country, QStringLiteral("atp"), bookie),
                  PlayerFilterParameters(filter, QDate(2024, 6, 1)));
        return TourIds(query);
    }
};

TEST_F(MatchClauseOnDb, ResetFilterListsThePlayersSinglesLatestFirst) {
    // Tour 7 is absent because its match belongs to the pair 6, which the reset filter does not
    // ask for.
    EXPECT_EQ(Run([](TMatchFilter&) {}), QList<int>({1, 2, 4, 3, 5, 8, 6}));
    // Without odds, seedings or categories rows every match is still listed.
    db.Execute(QStringLiteral("delete from odds_atp"));
    db.Execute(QStringLiteral("delete from seed_atp"));
    db.Execute(QStringLiteral("delete from categories_atp"));
    EXPECT_EQ(Run([](TMatchFilter&) {}), QList<int>({1, 2, 4, 3, 5, 8, 6}));
}

TEST_F(MatchClauseOnDb, EachTermSelectsItsMatches) {
    // A condition for one pair, the id 6; it brings in the match at tour 7.
    const QString pair6 = QStringLiteral("game.id1_g in (6) or game.id2_g in (6)");
    const auto day = [](int y, int m, int d) { return DateToDayNumber(QDate(y, m, d)); };
    const struct {
        const char* Name;
        std::function<void(TMatchFilter&)> Change;
        // The order counts as well as the content: latest first, as in the unfiltered list 1, 2,
        // 4, 3, 5, 8, 6.
        QList<int> Tours;
    } cases[] = {
        {"startup seasons",
         [](TMatchFilter& f) { f = StartupMatchFilter(2025); },
         {1, 2, 4, 3, 5, 8}},
        {"season 2016 hidden", [](TMatchFilter& f) { f.Years[2] = false; }, {1, 2, 4, 3, 8, 6}},
        {"range",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2023, 1, 1);
             f.DateTo = day(2024, 1, 1);
         },
         {4, 3}},
        {"one day",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2023, 3, 22);
             // Equal start and end still cover a whole day, because the end is moved to 23 March
             // before it is compared with "<".
             f.DateTo = day(2023, 3, 22);
         },
         {3}},
        {"range ending on the match's day",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2023, 3, 1);
             f.DateTo = day(2023, 3, 22);
         },
         {3}},
        {"range ending the day before the match",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2023, 3, 1);
             // The bound becomes 22 March, exclusive, so the match of that day is just outside;
             // the case before has one day more and finds it.
             f.DateTo = day(2023, 3, 21);
         },
         {}},
        {"undated match on its tournament's day",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2023, 5, 28);
             // The match at tour 4 has no date of its own and is found through the tournament's
             // date, the first branch of the date group.
             f.DateTo = day(2023, 5, 28);
         },
         {4}},
        {"every year in March",
         [&](TMatchFilter& f) {
             f.DateFrom = day(1999, 3, 1);
             f.DateTo = day(1999, 4, 1);
             // The stored year 1999 plays no part. Both matches lie in March of one of the seasons
             // 2015 to 2024.
             f.EveryYear = true;
         },
         {3, 8}},
        {"every year up to the match's day",
         [&](TMatchFilter& f) {
             f.DateFrom = day(1999, 3, 1);
             f.DateTo = day(1999, 3, 2);
             f.EveryYear = true;
         },
         {8}},
        {"every year across the new year",
         [&](TMatchFilter& f) {
             f.DateFrom = day(2000, 12, 1);
             f.DateTo = day(2001, 1, 31);
             // Both days are placed in the same season, so the range for 2024 runs from 1 December
             // 2024 to before 1 February 2024 and holds nothing. The same is true of each other
             // season.
             f.EveryYear = true;
         },
         {}},
        {"pair only",
         [&](TMatchFilter& f) {
             f.DoublesIds = pair6;
             f.Doubles = true;
         },
         {7}},
        {"singles and pair",
         [&](TMatchFilter& f) { f.DoublesIds = pair6; },
         {1, 2, 7, 4, 3, 5, 8, 6}},
        {"no hard", [](TMatchFilter& f) { f.Surfaces[0] = false; }, {1, 4, 5, 6}},
        {"no qualifying", [](TMatchFilter& f) { f.Categories[5] = false; }, {1, 2, 3, 5, 6}},
        {"no masters", [](TMatchFilter& f) { f.Categories[2] = false; }, {2, 4, 5, 8, 6}},
        {"odds above", [](TMatchFilter& f) { f.OddsAbove = 1.6f; }, {2}},
        {"odds below", [](TMatchFilter& f) { f.OddsBelow = 1.6f; }, {1}},
        {"final", [](TMatchFilter& f) { f.Round = 12; }, {1}},
        {"won", [](TMatchFilter& f) { f.ResultWin = true; }, {1, 3, 5, 8}},
        {"lost", [](TMatchFilter& f) { f.ResultLoss = true; }, {2, 4, 6}},
        {"retired", [](TMatchFilter& f) { f.ResultRetired = true; }, {4, 3}},
        {"french opponent", [](TMatchFilter& f) { f.Opponent1Code = "FRA"; }, {4, 8}},
        {"not french",
         [](TMatchFilter& f) {
             f.Opponent1Code = "FRA";
             // Together with the case before this splits the seven matches completely: 4 and 8
             // have a French opponent, the other five do not.
             f.NotOpponent1 = true;
         },
         {1, 2, 3, 5, 6}},
        {"asian", [](TMatchFilter& f) { f.Opponent1Code = "ASI"; }, {2, 5}},
        {"top 10", [](TMatchFilter& f) { f.Opponent1Code = "TP1"; }, {1, 6}},
        {"outside top 10, ranked",
         [](TMatchFilter& f) {
             f.Opponent1Code = "TP1";
             // Tours 4 and 8 are missing from both this list and the top 10, since their opponents
             // have no ranking. The next case, TP5, does include them through its null test.
             f.NotOpponent1 = true;
         },
         {2, 3, 5}},
        {"outside top 100 or unranked",
         [](TMatchFilter& f) { f.Opponent2Code = "TP5"; },
         {2, 4, 3, 5, 8}},
        {"ranked 101 to 199, negated",
         [](TMatchFilter& f) {
             f.Opponent1Code = "TPC";
             // Just tours 2 and 5 drop out, the opponents ranked between 100 and 200. The unranked
             // ones at 4 and 8 stay, because this negation names null.
             f.NotOpponent1 = true;
         },
         {1, 4, 3, 8, 6}},
        {"ranked below the player",
         [](TMatchFilter& f) { f.Opponent1Code = "TP8"; },
         {2, 4, 3, 5, 8}},
        {"ranked above the player", [](TMatchFilter& f) { f.Opponent1Code = "TP9"; }, {1, 6}},
        {"from the tournament's country",
         [](TMatchFilter& f) { f.Opponent1Code = "TPA"; },
         {2, 3, 6}},
        {"compatriots", [](TMatchFilter& f) { f.Opponent1Code = "TPB"; }, {4, 8}},
        {"lucky loser", [](TMatchFilter& f) { f.Opponent1Code = "TPK"; }, {3}},
        {"qualifier", [](TMatchFilter& f) { f.Opponent1Code = "TPL"; }, {5}},
        {"first seed", [](TMatchFilter& f) { f.Opponent1Code = "TPM"; }, {1}},
        {"the player a qualifier", [](TMatchFilter& f) { f.Opponent1Code = "TPO"; }, {2}},
        {"the player first seed", [](TMatchFilter& f) { f.Opponent1Code = "TPP"; }, {5}},
        {"favourite", [](TMatchFilter& f) { f.Opponent1Code = "TPQ"; }, {1, 2}},
        {"outsider", [](TMatchFilter& f) { f.Opponent1Code = "TPR"; }, {}},
        {"category 1", [](TMatchFilter& f) { f.Opponent1Code = "CT0"; }, {2, 5}},
        {"category 15", [](TMatchFilter& f) { f.Opponent1Code = "CB4"; }, {1, 6}},
        {"french or asian",
         [](TMatchFilter& f) {
             f.Opponent1Code = "FRA";
             f.Opponent2Code = "ASI";
             // The union of the two single results: 4 and 8 for FRA, 2 and 5 for ASI, listed again
             // by date.
             f.OrOpponents = true;
         },
         {2, 4, 5, 8}},
        {"french and outside top 100",
         [](TMatchFilter& f) {
             f.Opponent1Code = "FRA";
             f.Opponent2Code = "TP5";
         },
         {4, 8}},
        {"in France", [](TMatchFilter& f) { f.PlaceCode = "FRA"; }, {1, 4}},
        {"home country", [](TMatchFilter& f) { f.PlaceCode = "MTA"; }, {1, 4}},
        {"Europe", [](TMatchFilter& f) { f.PlaceCode = "MT2"; }, {1, 4, 5, 6}},
        {"South America", [](TMatchFilter& f) { f.PlaceCode = "MT1"; }, {8}},
        {"Oceania", [](TMatchFilter& f) { f.PlaceCode = "MT5"; }, {}},
        {"first set won", [](TMatchFilter& f) { f.FirstSet = 1; }, {1, 3, 5, 6}},
        {"first set lost", [](TMatchFilter& f) { f.FirstSet = 2; }, {2, 8}},
        {"first set 6-0", [](TMatchFilter& f) { f.FirstSet = 3; }, {5}},
        {"first set 7-6", [](TMatchFilter& f) { f.FirstSet = 9; }, {1, 6}},
        {"first set 4-6", [](TMatchFilter& f) { f.FirstSet = 12; }, {2}},
    };
    // The first set cases show the mirrored score at work: tour 6 is a lost match and still counts
    // as a first set won 7-6, so its result must begin with 6-7. Tour 4 appears under neither won
    // nor lost, as its result begins with no finished set.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Change), c.Tours) << c.Name;
}

// The marks of a qualifier and a lucky loser count in any letter case, beside
// a seed or in brackets, but not as letters of another mark.
TEST_F(MatchClauseOnDb, QualifierAndLuckyLoserMarksAreWholeWordsOfTheSeeding) {
    // Takes the code by value into the inner function and runs the filter with it as the first
    // opponent.
    const auto marked = [this](const char* code) {
        return Run([code](TMatchFilter& f) { f.Opponent1Code = QString::fromLatin1(code); });
    };
    // The opponent at tour 6 has to have a seeding row before the loop, because an update on a
    // missing row changes nothing and the cases would pass or fail for the wrong reason.
    db.Execute(QStringLiteral("insert into seed_atp (id_t_s, id_p_s, seeding) values (6, 2, '')"));
    const struct {
        const char* Seeding; // the opponent's at Madrid
        // Tour 5 is always among the qualifiers and tour 3 always among the lucky losers through
        // their own seedings; the case decides whether tour 6 joins one of them. A digit or
        // bracket beside the mark does not hide it, so 5q counts, but a letter does: SQ is no
        // qualifier and ALL no lucky loser.
        QList<int> Qualifier, LuckyLoser;
    } cases[] = {
        {"Q", {5, 6}, {3}},    {"(q)", {5, 6}, {3}}, {"5q", {5, 6}, {3}}, {"SQ", {5}, {3}},
        {"(LL)", {5}, {3, 6}}, {"ll", {5}, {3, 6}},  {"ALL", {5}, {3}},   {"WC", {5}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seeding);
        // The condition names the tour and not the player, so it rewrites each seeding stored for
        // tour 6.
        db.Execute(QStringLiteral("update seed_atp set seeding=:1 where id_t_s=6"),
                   {QString::fromLatin1(c.Seeding)});
        EXPECT_EQ(marked("TPL"), c.Qualifier);
        EXPECT_EQ(marked("TPK"), c.LuckyLoser);
    }
}

// The expected lists differ from those of the earlier cases by the changed argument alone. With
// 900 in place of 57, TP8 loses tours 2, 3 and 5 and keeps the unranked opponents at 4 and 8. With
// bookmaker 2 the favourites change from tours 1 and 2 to tour 5. The country O'Land fits no
// tournament, and the empty list also shows that the doubled quote leaves a statement the database
// can run.
TEST_F(MatchClauseOnDb, RankingCodesAndBookmakerFollowTheirInputs) {
    // Without a ranking the player counts as 900.
    EXPECT_EQ(Run([](TMatchFilter& f) { f.Opponent1Code = "TP8"; }, 1, QString()),
              QList<int>({4, 8}));
    // The other bookmaker's odds are the ones joined.
    EXPECT_EQ(Run([](TMatchFilter& f) { f.Opponent1Code = "TPQ"; }, 2), QList<int>({5}));
    // A country with a quote compares as text.
    EXPECT_EQ(
        Run([](TMatchFilter& f) { f.PlaceCode = "MTA"; }, 1, QString(), QStringLiteral("O'Land")),
        QList<int>());
}

} // namespace
