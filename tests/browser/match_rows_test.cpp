// The rows of the main grid and the score boards' counts, read from the player
// view's query on the fixture database.

#include "browser/match_query.h"
#include "browser/match_rows.h"
#include "tests/browser/browser_fixture.h"

namespace {

// Checks how query records become the main grid's rows and the score boards' win-loss counts. The
// first tests call the helpers for seeds, names, seasons and scores directly. The database tests
// turn a filter into command text and parameters, open the query, and let BuildMatchRows walk it
// to the end, collecting cell texts, failed row numbers and the all-time and season records. The
// context handed to BuildMatchRows decides whose wins are counted, through its reference ids, and
// which season applies, through its date.
TEST(MatchRows, SeedPrefixOnlyInTheMainDraw) {
    // The blanks after the seed are cut before the brackets are added, so "4  " gives "(4) ". The
    // second argument is the round: 4, the first round, already shows the seed, while 3 and 0
    // below do not.
    EXPECT_EQ(SeedPrefix(QStringLiteral("4  "), 4), QStringLiteral("(4) "));
    EXPECT_EQ(SeedPrefix(QStringLiteral("WC"), 12), QStringLiteral("(WC) "));
    EXPECT_EQ(SeedPrefix(QStringLiteral("3"), 3), QString());
    EXPECT_EQ(SeedPrefix(QStringLiteral("3"), 0), QString());
    // A seed of blanks alone counts as no seed, so no empty brackets appear even in round 5.
    EXPECT_EQ(SeedPrefix(QStringLiteral(" "), 5), QString());
    EXPECT_EQ(SeedPrefix(QString(), 5), QString());
}

TEST(MatchRows, PairsAreWrittenWithShortNames) {
    // Only a name with a slash is shortened. In each half every word but the last becomes an
    // initial, so "Abel Bruno Corder" gives "A. B. Corder"; the seed prefix is put in front
    // unchanged.
    EXPECT_EQ(MatchGridName(QStringLiteral("(2) "), QStringLiteral("Abel Bruno Corder/Bo Dane")),
              QStringLiteral("(2) A. B. Corder/B. Dane"));
    EXPECT_EQ(MatchGridName(QString(), QStringLiteral("Abel Corder")),
              QStringLiteral("Abel Corder"));
}

TEST(MatchRows, SeasonIsTheOpenYearUpToItsLastDay) {
    // Both bounds are exclusive: the interval holds the days after After and before Before. So 31
    // December 2024 falls outside the season asked for in June, and also outside the one asked for
    // on that day, which starts after it.
    const TSeasonInterval june = CurrentSeason(QDate(2024, 6, 1));
    EXPECT_EQ(june.After, QDate(2023, 12, 31));
    EXPECT_EQ(june.Before, QDate(2024, 12, 31));
    EXPECT_TRUE(june.Contains(QDate(2024, 1, 1)));
    EXPECT_TRUE(june.Contains(QDate(2024, 12, 30)));
    EXPECT_FALSE(june.Contains(QDate(2023, 12, 31)));
    EXPECT_FALSE(june.Contains(QDate(2024, 12, 31)));
    EXPECT_FALSE(june.Contains(QDate()));
    // On 31 December the season is the coming year.
    const TSeasonInterval last = CurrentSeason(QDate(2024, 12, 31));
    EXPECT_EQ(last.After, QDate(2024, 12, 31));
    EXPECT_EQ(last.Before, QDate(2025, 12, 31));
}

TEST(MatchRows, CountingFollowsTheBoardsRules) {
    const struct {
        const char* Name;
        bool Won;
        int Surface, Round;
        const char* Score;
        // The pairs are wins and losses in board order: all matches, hard, clay, I.hard, carpet,
        // grass, tie-breaks, finals, semifinals, best of three, best of five. Scores are written
        // from the winner's side, so "6-7(4) 7-6(5) 7-6(3)" gives tie-breaks 2-1 when Won is true
        // and 1-2 when it is false.
        TBoardRecord Expected;
    } cases[] = {
        {"tie-breaks won",
         true,
         1,
         4,
         "6-7(4) 7-6(5) 7-6(3)",
         {{{1, 0}, {1, 0}, {}, {}, {}, {}, {2, 1}, {}, {}, {1, 0}, {}}}},
        {"tie-breaks lost",
         false,
         1,
         4,
         "6-7(4) 7-6(5) 7-6(3)",
         {{{0, 1}, {0, 1}, {}, {}, {}, {}, {1, 2}, {}, {}, {0, 1}, {}}}},
        {"retired final",
         true,
         2,
         12,
         "6-4 3-1 ret.",
         {{{1, 0}, {}, {1, 0}, {}, {}, {}, {}, {1, 0}, {}, {}, {}}}},
        {"walkover semifinal lost",
         false,
         5,
         10,
         "w/o",
         {{{0, 1}, {}, {}, {}, {}, {0, 1}, {}, {}, {0, 1}, {}, {}}}},
        {"acrylic five sets",
         true,
         6,
         5,
         "6-4 3-6 6-7(2) 6-3 7-5",
         {{{1, 0}, {}, {}, {}, {}, {}, {0, 1}, {}, {}, {}, {1, 0}}}},
        {"retired with a tie-break",
         false,
         3,
         4,
         "7-6(1) 2-1 ret.",
         {{{0, 1}, {}, {}, {0, 1}, {}, {}, {0, 1}, {}, {}, {}, {}}}},
    };
    for (const auto& c : cases) {
        // The same two records go through both calls. The first call has the season flag off and
        // must leave season empty; the second turns it on, so season then holds exactly one match.
        // By then allTime holds the match twice, which is why it is compared only after the first
        // call.
        TBoardRecord allTime{}, season{};
        CountMatchRow(c.Won, c.Surface, c.Round, QString::fromLatin1(c.Score), false, allTime,
                      season);
        EXPECT_EQ(allTime, c.Expected) << c.Name;
        EXPECT_EQ(season, TBoardRecord{}) << c.Name;
        CountMatchRow(c.Won, c.Surface, c.Round, QString::fromLatin1(c.Score), true, allTime,
                      season);
        EXPECT_EQ(season, c.Expected) << c.Name;
    }
    // A set token that is no number fails after the boards before the set count.
    TBoardRecord allTime{}, season{};
    EXPECT_ANY_THROW(
        CountMatchRow(true, 1, 12, QStringLiteral("7-6(5) x-2"), true, allTime, season));
    // Nothing is rolled back when the call throws: the win on all matches, hard, tie-breaks and
    // finals stays. The boards left out of the initializer are 0-0, so this also proves that
    // neither set-count board was touched.
    EXPECT_EQ(allTime, (TBoardRecord{{{1, 0}, {1, 0}, {}, {}, {}, {}, {1, 0}, {1, 0}}}));
}

TEST(MatchRows, OccurrencesOverlapByOneCharacter) {
    EXPECT_EQ(CountOccurrences(QStringLiteral("7-6-7-6"), QStringLiteral("7-6")), 2);
    EXPECT_EQ(CountOccurrences(QStringLiteral("6-7-6"), QStringLiteral("6-7")), 1);
    // The hits start at 0 and 1 and share the middle letter, so the search does not skip the whole
    // text it has just found.
    EXPECT_EQ(CountOccurrences(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(CountOccurrences(QString(), QStringLiteral("7-6")), 0);
}

class MatchRowsOnDb : public BrowserDbTest {
protected:
    // Opens player 1's query for the filter and builds the rows from it. When calls is given, the
    // callback stores each reported row number with its failed flag; a null pointer just drops the
    // reports.
    TMatchRows Fill(const TMatchFilter& filter, const TMatchRowContext& context,
                    QList<std::pair<int, bool>>* calls = nullptr) {
        OpenQuery(query,
                  PlayerViewCommandText(filter, 1, QString(), QString(), QStringLiteral("atp"), 1),
                  PlayerFilterParameters(filter));
        return BuildMatchRows(query, context, [calls](int record, bool failed) {
            if (calls)
                calls->append({record, failed});
        });
    }
    static TMatchRowContext PlayerContext() {
        TMatchRowContext context;
        context.ReferenceIds = {1};
        // A fixed day keeps the season at 2024 whatever the clock says.
        context.Today = QDate(2024, 6, 1);
        return context;
    }
    // A member rather than a local of Fill, so that a test can still look at the query after the
    // rows are built.
    TADODataSet query;
};

TEST_F(MatchRowsOnDb, SinglesRowsCarryEveryColumnWithItsMarkers) {
    const TMatchRows rows = Fill(ResetMatchFilter(2025), PlayerContext());
    // The winner stands in the first column whichever side the viewed player took: Abel Corder is
    // first in four rows and second in three, the 4-3 counted below. The letter after the date
    // tells its source: g for the match's own date, t for the tournament's start when the match
    // has none, as in Tokyo.
    const QStringList expected[] = {
        {"(4) Abel Corder", "(1) Bo Dane", "Paris3", "03.11.2024g", "Final", "I.hard",
         "7-6(5) 6-7(3) 7-6(4)", "1,5", "2,6", "1", "Abel Corder", "Bo Dane"},
        {"Cy Evers", "(q) Abel Corder", "Tokyo2", "01.10.2024t", "1/2", "Hard", "6-4 6-3", "2",
         "1,8", "2", "Cy Evers", "Abel Corder"},
        {"Di Fox", "Abel Corder", "Roland4", "28.05.2023t", "q-Second", "Clay", "w/o", "", "", "4",
         "Di Fox", "Abel Corder"},
        {"Abel Corder", "(LL) Ed Gale", "Miami3", "22.03.2023g", "First", "Hard", "6-1 3-1 ret.",
         "", "", "3", "Abel Corder", "Ed Gale"},
        {"(1WC) Abel Corder", "(q) Cy Evers", "London4", "03.07.2016g", "Second", "Grass",
         "6-0 6-2", "", "", "5", "Abel Corder", "Cy Evers"},
        {"Abel Corder", "Di Fox", "Santos0", "02.03.2015g", "q-First", "Hard", "5-7 7-5 6-2", "",
         "", "8", "Abel Corder", "Di Fox"},
        {"Bo Dane", "Abel Corder", "Madrid1", "03.05.2010g", "1/4", "Carpet", "6-7(2) 6-3 6-4", "",
         "", "6", "Bo Dane", "Abel Corder"},
    };
    // An assertion that stops the test, because the loop below indexes seven rows.
    ASSERT_EQ(rows.Rows.size(), 7);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(rows.Rows[j], expected[j]) << "row " << j;
    EXPECT_TRUE(rows.FailedRows.isEmpty());
    EXPECT_TRUE(query.Eof());

    // All matches 4-3; Hard 2-1, Clay 0-1, I.hard 1-0, Carpet 0-1, Grass 1-0;
    // tie-breaks 2-1 won in the final and 1 won in the lost quarterfinal;
    // final 1-0, semifinal 0-1; best of 3 without the retirement and walkover.
    const TBoardRecord allTime{
        {{4, 3}, {2, 1}, {0, 1}, {1, 0}, {0, 1}, {1, 0}, {3, 1}, {1, 0}, {0, 1}, {3, 2}, {0, 0}}};
    // Best of three gets five of the seven matches: wins in Paris, London and Santos, losses in
    // Tokyo and Madrid.
    EXPECT_EQ(rows.AllTime, allTime);
    // The season of 1 June 2024: the final in Paris and the semifinal in Tokyo.
    const TBoardRecord season{
        {{1, 1}, {0, 1}, {}, {1, 0}, {}, {}, {2, 1}, {1, 0}, {0, 1}, {1, 1}, {}}};
    // Both matches are later than the context's day, 1 June 2024, and still count: the season runs
    // to the end of the year, not up to today.
    EXPECT_EQ(rows.Season, season);
}

TEST_F(MatchRowsOnDb, DoublesRowsCountThroughThePairsIds) {
    TMatchFilter filter = ResetMatchFilter(2025);
    filter.DoublesIds = QStringLiteral("game.id1_g in (6) or game.id2_g in (6)");
    filter.Doubles = true;
    TMatchRowContext context = PlayerContext();
    // The listed game carries pair ids, here 6 for Abel Corder/Bo Dane, so the player's own id 1
    // would not be found among its sides. PlayerViewIds supplies the ids that belong to the player
    // under this filter.
    context.ReferenceIds = PlayerViewIds(filter, 1);
    const TMatchRows rows = Fill(filter, context);
    ASSERT_EQ(rows.Rows.size(), 1);
    EXPECT_EQ(rows.Rows[0].mid(0, 7),
              QStringList({"A. Corder/B. Dane", "C. Evers/D. Fox", "Sydney2", "03.02.2024g",
                           "First", "Acrylic", "6-3 6-4"}));
    // The last two columns keep the full names although the first two show the short ones.
    EXPECT_EQ(rows.Rows[0].mid(10), QStringList({"Abel Corder/Bo Dane", "Cy Evers/Di Fox"}));
    // A win, in the season; acrylic has no board of its own.
    EXPECT_EQ(rows.AllTime[bpAll], (TWinLoss{1, 0}));
    EXPECT_EQ(rows.AllTime[bpBestOf3], (TWinLoss{1, 0}));
    EXPECT_EQ(rows.Season[bpAll], (TWinLoss{1, 0}));
    // Walks the five court boards, which relies on their enumerators following one another from
    // hard to grass.
    for (int pair = bpHard; pair <= bpGrass; ++pair)
        EXPECT_EQ(rows.AllTime[size_t(pair)], TWinLoss{}) << pair;

    // The pair itself as the reference.
    TMatchRowContext pairContext = PlayerContext();
    // Pair 7 is Cy Evers/Di Fox, the losers in Sydney, so the same single row now counts 0-1.
    pairContext.ReferenceIds = {7};
    EXPECT_EQ(Fill(filter, pairContext).AllTime[bpAll], (TWinLoss{0, 1}));
}

TEST_F(MatchRowsOnDb, ALossToALongerNameIsALoss) {
    // "Bo Danek" holds "Bo Dane" and "B. Danek" holds "B. Dane": neither win is Bo Dane's.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                              "(9, 'Bo Danek', 'CZE'), (10, 'Abel Corder/Bo Danek', 'FRA/CZE')"));
    // The arguments are winner, loser, tournament and round. Bo Danek beats Bo Dane in tournament
    // 5, played on grass, which is the 0-1 on the grass board below.
    AddGame(9, 2, 5, 4, QStringLiteral("6-4 6-4"), Day(2016, 7, 2));
    AddGame(10, 6, 7, 5, QStringLiteral("6-4 6-4"), Day(2024, 2, 4));
    TMatchFilter filter = ResetMatchFilter(2025);
    // Doubles stays unset here, so the player's singles and the pair's matches are listed
    // together.
    filter.DoublesIds = QStringLiteral("game.id1_g in (6) or game.id2_g in (6)");
    // Fill always asks for player 1, so the query for player 2 is opened by hand.
    OpenQuery(query,
              PlayerViewCommandText(filter, 2, QString(), QString(), QStringLiteral("atp"), 1),
              PlayerFilterParameters(filter));
    TMatchRowContext context = PlayerContext();
    context.ReferenceIds = PlayerViewIds(filter, 2);
    const TMatchRows rows = BuildMatchRows(query, context);
    // Lost the Paris final and to Bo Danek, won in Madrid; the pair won in
    // Sydney and lost to Abel Corder/Bo Danek.
    ASSERT_EQ(rows.Rows.size(), 5);
    // Sides are told apart by id. A search for the name inside the winner's text would take both
    // Danek wins for Bo Dane's and give 4-1.
    EXPECT_EQ(rows.AllTime[bpAll], (TWinLoss{2, 3}));
    EXPECT_EQ(rows.AllTime[bpGrass], (TWinLoss{0, 1}));
}

TEST_F(MatchRowsOnDb, HeadToHeadCountsFromPlayerOnesSide) {
    TMatchRowContext context = PlayerContext();
    // The query is still player 1's; only the counting side changes. Cy Evers won the Tokyo
    // semifinal and lost in London, so the record is 1-1 and its semifinal part 1-0.
    context.ReferenceIds = {3}; // Cy Evers
    TMatchFilter filter = ResetMatchFilter(2025);
    filter.Opponent1Code = QStringLiteral("ASI");
    const TMatchRows rows = Fill(filter, context);
    ASSERT_EQ(rows.Rows.size(), 2);
    EXPECT_EQ(rows.AllTime[bpAll], (TWinLoss{1, 1}));
    EXPECT_EQ(rows.AllTime[bpSemifinals], (TWinLoss{1, 0}));
}

TEST_F(MatchRowsOnDb, FailingRowIsReportedAndTheFillGoesOn) {
    // A score with a set that is no number, in the current season.
    AddGame(1, 5, 1, 4, QStringLiteral("7-6(2) 6-x"), Day(2024, 11, 2));
    QList<std::pair<int, bool>> calls;
    const TMatchRows rows = Fill(ResetMatchFilter(2025), PlayerContext(), &calls);
    ASSERT_EQ(rows.Rows.size(), 8);
    // Paris: the final first, then the first-round match.
    EXPECT_EQ(rows.FailedRows, QList<int>({1}));
    // The callback runs once for each row, good or bad, in row order, and carries the failed flag
    // for row 1 alone.
    ASSERT_EQ(calls.size(), 8);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(calls[j], std::make_pair(j, j == 1)) << j;
    // A row whose counting fails still keeps its cell texts, including the score that could not be
    // counted.
    EXPECT_EQ(rows.Rows[1][0], QStringLiteral("(4) Abel Corder"));
    EXPECT_EQ(rows.Rows[1][6], QStringLiteral("7-6(2) 6-x"));
    // Counted up to the set count: all, hard, tie-breaks; not best of 3.
    EXPECT_EQ(rows.AllTime[bpAll], (TWinLoss{5, 3}));
    EXPECT_EQ(rows.AllTime[bpTiebreaks], (TWinLoss{4, 1}));
    EXPECT_EQ(rows.AllTime[bpBestOf3], (TWinLoss{3, 2}));
    EXPECT_EQ(rows.Season[bpAll], (TWinLoss{2, 1}));
    // The rows after it are read as usual.
    EXPECT_EQ(rows.Rows[7][9], QStringLiteral("6"));
}

TEST_F(MatchRowsOnDb, UnreadableTournamentDateCountsInNoSeason) {
    // Paris without a date; the query leaves the season term out so that its
    // final is listed.
    db.Execute(QStringLiteral("update tours_atp set date_t = null where id_t = 1"));
    // The condition is appended straight to MatchSelectText, so it has to bring its own order
    // clause as well.
    OpenQuery(query, MatchSelectText(QStringLiteral("atp"), 1) +
                         QStringLiteral("(game.id1_g=1 or game.id2_g=1) order by tour.date_t "
                                        "desc, rank_t, game.date_g desc, rounds.id_r desc"));
    const TMatchRows rows = BuildMatchRows(query, PlayerContext());
    ASSERT_EQ(rows.Rows.size(), 7);
    EXPECT_EQ(rows.AllTime[bpAll], (TWinLoss{4, 3}));
    // Only Tokyo is left in the season.
    EXPECT_EQ(rows.Season[bpAll], (TWinLoss{0, 1}));
    EXPECT_EQ(rows.Season[bpFinals], TWinLoss{});
}

TEST_F(MatchRowsOnDb, PricesUseTheSeparatorInForce) {
    TMatchRowContext context = PlayerContext();
    // The other tests leave the separator at its default and get "1,5" and "2,6" for the same two
    // prices.
    context.DecimalSeparator = u'.';
    const TMatchRows rows = Fill(ResetMatchFilter(2025), context);
    EXPECT_EQ(rows.Rows[0][7], QStringLiteral("1.5"));
    EXPECT_EQ(rows.Rows[0][8], QStringLiteral("2.6"));
}

} // namespace
