// The tournament view's rules: the week's Sunday, the command text of a
// tournament and of each period list run on the fixture with fixed dates, the
// draw buttons, the SI and DO switches and the note key.

#include "browser/match_query.h"
#include "browser/tour_view.h"
#include "tests/browser/browser_fixture.h"

namespace {

// Checks how the tournament view's options become a query condition with dates, and which buttons
// and list kinds follow from the result. The first tests compare condition texts and small rules
// directly. The database tests append the condition to the common select text, bind its dates and
// compare the tournament ids in list order. TourId holds either a real tournament or a code for a
// period list, and the two take different paths through TourViewQuery. The current day is always
// passed in, so no result depends on the clock.
TEST(TourView, LastSundayIsStrictlyBeforeTodayAndAWeekBackOnASunday) {
    // On a Sunday the result is a full week earlier: 3 November 2024 gives 27 October, not the day
    // itself.
    const struct {
        QDate Today, Sunday;
    } cases[] = {{QDate(2024, 11, 4), QDate(2024, 11, 3)},  // Monday
                 {QDate(2024, 11, 9), QDate(2024, 11, 3)},  // Saturday
                 {QDate(2024, 11, 3), QDate(2024, 10, 27)}, // Sunday
                 {QDate(2025, 1, 1), QDate(2024, 12, 29)}}; // across a new year
    for (const auto& c : cases)
        EXPECT_EQ(LastSundayBefore(c.Today), c.Sunday) << c.Today.toString().toStdString();
}

TEST(TourView, TournamentConditionKeepsKindsAndIgnoresCourtAndCategory) {
    TTourViewOptions options;
    options.TourId = 42;
    options.Court = 3;
    options.Category = 8;
    options.Qualifying = false;
    options.Singles = true;
    const TTourViewQuery query = TourViewQuery(options, QDate(2024, 11, 4));
    // Court and category are set but leave no trace, since one tournament is already fixed by its
    // id. Qualifying off becomes the round limit above 3, and singles only becomes the test for a
    // name without a slash.
    EXPECT_EQ(query.Condition,
              "(game.id_t_g=42) and game.id_r_g>3 and player1.name_p not like '%/%' order by "
              "tour.date_t, rounds.id_r desc, game.date_g desc");
    // No dates are bound, as the condition has no placeholder to fill.
    EXPECT_TRUE(query.Dates.isEmpty());
    // The arguments are qualifying, doubles and singles. With qualifying on there is no round
    // limit, and with neither kind chosen there is no name test, so the second call returns an
    // empty text.
    EXPECT_EQ(TourKindClauses(true, true, false), " and player1.name_p like '%/%'");
    EXPECT_EQ(TourKindClauses(true, false, false), QString());
}

TEST(TourView, PeriodListsNarrowByCourtAndCategoryAndHaveTheirOrder) {
    TTourViewOptions options;
    // A period code takes the place of a tournament id here, and this is what lets court and
    // category take part.
    options.TourId = kSeasonList;
    options.Year = 2024;
    options.Court = 1;
    options.Category = 8;
    // The year is searched as text inside the tournament's date. Category 8 widens to three ranks,
    // joined with "or" inside brackets so that they stay one term beside the court test. The kinds
    // are left at their defaults and add nothing.
    EXPECT_EQ(TourViewQuery(options, QDate(2024, 11, 4)).Condition,
              "(tour.date_t like '%2024%') and id_c_t=1 and (rank_t=2 or rank_t=3 or rank_t=4) "
              "order by tour.date_t, tour.id_t, rounds.id_r desc");
}

TEST(TourView, DrawButtonsFollowFinalsAndLastQualifyingRound) {
    // The draw needs more than 12 records and exactly one final: 13 records pass and 12 do not,
    // and a second final turns it off. The qualifying button needs at least 4 matches of the last
    // qualifying round, as 3 are too few. A period list turns both off, whatever the counts.
    const struct {
        int Records, Finals, Q;
        bool Period, Draw, Qualifying;
    } cases[] = {{13, 1, 0, false, true, false},
                 {12, 1, 0, false, false, false},
                 {20, 2, 4, false, false, true},
                 {20, 0, 3, false, false, false},
                 {30, 1, 8, true, false, false}};
    for (const auto& c : cases) {
        const TTourDrawButtons b = TourDrawButtons(c.Records, c.Finals, c.Q, c.Period);
        EXPECT_EQ(b.Draw, c.Draw) << c.Records << ' ' << c.Finals;
        EXPECT_EQ(b.Qualifying, c.Qualifying) << c.Q;
    }
}

TEST(TourView, SinglesAndDoublesPicturesSwitchTheListedKinds) {
    // Start state (singles, doubles), the toggle, whether it acts, end state.
    const struct {
        // Both flags false means that both kinds are listed; no case starts or ends with both
        // true.
        bool Singles, Doubles, IsSI, Acts, EndSingles, EndDoubles;
    } cases[] = {{false, false, true, true, false, true},   // SI: both -> doubles only
                 {false, true, true, true, false, false},   // SI: doubles -> both
                 {true, false, true, false, true, false},   // SI: singles only stays
                 {false, false, false, true, true, false},  // DO: both -> singles only
                 {true, false, false, true, false, false},  // DO: singles -> both
                 {false, true, false, false, false, true}}; // DO: doubles only stays
    for (const auto& c : cases) {
        // The toggles change the flags through references, so each case works on its own copies.
        bool singles = c.Singles, doubles = c.Doubles;
        const bool acts =
            c.IsSI ? ToggleTourSingles(singles, doubles) : ToggleTourDoubles(singles, doubles);
        // The return value says whether anything changed; when it is false the flags must come
        // back as they went in.
        EXPECT_EQ(acts, c.Acts);
        EXPECT_EQ(singles, c.EndSingles);
        EXPECT_EQ(doubles, c.EndDoubles);
        // Singles are listed when they are chosen or when doubles are not, so the state with both
        // flags false counts as listing singles too.
        EXPECT_EQ(TourListsSingles(singles, doubles), singles || !doubles);
    }
}

TEST(TourView, NoteKeyAndCaptionEntry) {
    // The key is the tournament's id plus a base for its tour: 200000 for atp, 300000 for wta and
    // 500000 for mxt. The same id therefore gets a different note in each tour.
    EXPECT_EQ(TourNoteKey(17, "atp"), 200017);
    EXPECT_EQ(TourNoteKey(17, "wta"), 300017);
    EXPECT_EQ(TourNoteKey(17, "mxt"), 500017);
    EXPECT_EQ(TourPeriodCaptionEntry(kRecentMatchesList), 609);
    EXPECT_EQ(TourPeriodCaptionEntry(kIntervalList), 613);

    // The own interval names its dates; other lists and a missing date keep the text.
    const double from = DateToDayNumber({2026, 5, 1}), to = DateToDayNumber({2026, 5, 31});
    EXPECT_EQ(TourPeriodCaption(kIntervalList, "Mine", from, to),
              QStringLiteral("01.05.2026 - 31.05.2026"));
    EXPECT_EQ(TourPeriodCaption(kThisWeekList, "Week", from, to), QStringLiteral("Week"));
    EXPECT_EQ(TourPeriodCaption(kIntervalList, "Mine", 0, 0), QStringLiteral("Mine"));
}

class TourViewDb : public BrowserDbTest {
protected:
    // Runs the view's query as a whole: the condition follows the select text and the dates fill
    // its placeholders. The ids come back in list order, so the expected lists check the sorting
    // as well.
    QList<int> Run(const TTourViewOptions& options, const QDate& today) {
        const TTourViewQuery query = TourViewQuery(options, today);
        TADODataSet data;
        OpenQuery(data, MatchSelectText(QStringLiteral("atp"), 1) + query.Condition, query.Dates);
        return TourIds(data);
    }
    static TTourViewOptions Period(int code) {
        TTourViewOptions options;
        options.TourId = code;
        return options;
    }
};

TEST_F(TourViewDb, EachPeriodListOnFixedDates) {
    // Matches: tour 1 on 03.11.2024, tour 7 on 03.02.2024; tour 2 (starting
    // 01.10.2024) undated.
    TTourViewOptions interval = Period(kIntervalList);
    // Tournament 7 with its match in February and undated tournament 2 with its start on 1 October
    // fall inside; tournament 1 on 3 November is just past the end.
    interval.DateFrom = Day(2024, 1, 1);
    interval.DateTo = Day(2024, 10, 31);
    TTourViewOptions season2023 = Period(kSeasonList);
    season2023.Year = 2023;
    // A copy keeps the season code, so only the year has to change.
    TTourViewOptions season2024 = season2023;
    season2024.Year = 2024;
    const struct {
        const char* Name;
        TTourViewOptions Options;
        QDate Today;
        QList<int> Tours;
    } cases[] = {
        {"recent: yesterday is in", Period(kRecentMatchesList), QDate(2024, 11, 4), {1}},
        {"recent: the day before yesterday is out",
         Period(kRecentMatchesList),
         QDate(2024, 11, 5),
         {}},
        {"this week on its Sunday", Period(kThisWeekList), QDate(2024, 11, 3), {1}},
        {"this week from Monday on", Period(kThisWeekList), QDate(2024, 11, 4), {}},
        {"last week", Period(kLastWeekList), QDate(2024, 11, 6), {1}},
        {"last week: an undated tournament by its start",
         Period(kLastWeekList),
         QDate(2024, 10, 9),
         {2}},
        {"season 2023", season2023, QDate(2024, 11, 4), {3, 4}},
        {"season 2024", season2024, QDate(2024, 11, 4), {7, 2, 1}},
        {"own interval", interval, QDate(2024, 11, 4), {7, 2}},
    };
    // The week lists turn on the Sunday before today. On Wednesday 6 November that is the 3rd, so
    // the match of that day belongs to last week. On the 3rd itself the Sunday before is 27
    // October, so the same match is still in this week. On 9 October it is the 6th, and the start
    // on 1 October falls in the week it closes.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Options, c.Today), c.Tours) << c.Name;
}

TEST_F(TourViewDb, PeriodListNarrowedByKindCourtAndCategory) {
    TTourViewOptions season = Period(kSeasonList);
    season.Year = 2024;
    const struct {
        bool Singles, Doubles;
        int Court, Category;
        // The limits add up, so a tournament must meet all of them: category 3 alone lists 7 and
        // 2, but together with court 3 nothing is left.
        QList<int> Tours;
    } cases[] = {{true, false, 0, 0, {2, 1}},  {false, true, 0, 0, {7}},  {false, false, 1, 0, {2}},
                 {false, false, 0, 3, {7, 2}}, {false, false, 0, 2, {1}}, {false, false, 3, 3, {}}};
    for (const auto& c : cases) {
        // One options object serves all the cases; setting all four fields each time keeps a case
        // from inheriting the one before.
        season.Singles = c.Singles;
        season.Doubles = c.Doubles;
        season.Court = c.Court;
        season.Category = c.Category;
        EXPECT_EQ(Run(season, QDate(2024, 11, 4)), c.Tours)
            << c.Singles << c.Doubles << ' ' << c.Court << ' ' << c.Category;
    }
}

TEST_F(TourViewDb, TournamentListsItsQualifyingOnlyWhenAsked) {
    TTourViewOptions options;
    options.TourId = 8; // one q-First match
    options.Qualifying = true;
    EXPECT_EQ(Run(options, QDate(2024, 11, 4)), QList<int>({8}));
    options.Qualifying = false;
    // The tournament's only match is in a qualifying round, so the round limit leaves an empty
    // list and not an error.
    EXPECT_EQ(Run(options, QDate(2024, 11, 4)), QList<int>());
}

TEST_F(TourViewDb, CountsFinalsAndLastQualifyingRoundOfTheList) {
    // Only the number of matches in each round matters, so the same two players can meet again and
    // again. Twelve first-round matches, four of the last qualifying round and the fixture's final
    // make at least 17 records with one final, enough for both buttons.
    for (int i = 0; i < 12; ++i)
        AddGame(3, 5, 1, 4, QStringLiteral("6-1 6-1"));
    for (int i = 0; i < 4; ++i)
        AddGame(3, 5, 1, 3, QStringLiteral("6-1 6-1"));
    TTourViewOptions options;
    options.TourId = 1;
    const TTourViewQuery query = TourViewQuery(options, QDate(2024, 11, 4));
    TADODataSet data;
    OpenQuery(data, MatchSelectText(QStringLiteral("atp"), 1) + query.Condition);
    TTourDrawButtons buttons = CountTourDrawButtons(data, false);
    EXPECT_TRUE(buttons.Draw);
    EXPECT_TRUE(buttons.Qualifying);
    // Neither kind is switched off, so this final is listed beside the singles final and makes
    // two, which takes the draw button away.
    AddGame(6, 7, 1, 12, QStringLiteral("6-1 6-1")); // the doubles final
    // The open data set does not hold the new match; closing and opening it runs the query again.
    data.Close();
    data.Open();
    EXPECT_FALSE(CountTourDrawButtons(data, false).Draw);
    // The same records read as a period list offer no qualifying button.
    EXPECT_FALSE(CountTourDrawButtons(data, true).Qualifying);
}

} // namespace
