// The head-to-head view's rules: the cards' ranking line, the recent-player
// list, the pair members' tours and the list between two players or pairs on
// the fixture, with and without a surface.

#include "browser/head_to_head_view.h"
#include "browser/match_query.h"
#include "tests/browser/browser_fixture.h"

namespace {

TEST(HeadToHeadView, RankingLineOfEachCard) {
    // Fields holds a rank and its change, then a second rank and its change. An empty rank prints
    // as >900 without a change; a change that is empty or -1000 prints as (?), and a positive one
    // gains a plus. The best rank appears only with ShowBest, as [>500] when empty. First puts two
    // spaces instead of one before the first change.
    const struct {
        TH2HRankFields Fields;
        bool ShowBest;
        const char* Best;
        bool First;
        const char* Line;
    } cases[] = {
        {{"57", "3", "120", "-4"}, true, "12", true, "57  (+3) [12]  |  120 (-4)"},
        {{"57", "3", "120", "5"}, true, "12", false, "57 (+3) [12]  |  120 (+5)"},
        {{"8", "-1000", "", ""}, false, "", true, "8  (?)  |  >900"},
        {{"8", "0", "", ""}, false, "", true, "8  (0)  |  >900"},
        {{"", "", "40", "0"}, true, "", true, ">900 [>500]  |  40 (0)"},
        {{"", "", "", ""}, false, "3", true, ">900  |  >900"},
        {{"9", "-5", "70", ""}, false, "", true, "9  (-5)  |  70 (?)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(H2HRankingLine(c.Fields, c.ShowBest, QString::fromLatin1(c.Best), c.First),
                  QString::fromLatin1(c.Line))
            << c.Line;
}

TEST(HeadToHeadView, RecentPairEntersAtTheHeadUnlessKnown) {
    using List = std::array<QString, 8>;
    const List full = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // The first name goes in before the second, so with x and y the second ends up at the head and
    // g and h drop off. A known name is not moved to the head. For x and h both names must be
    // looked up before x is inserted: a later lookup would miss h and add it again.
    const struct {
        const char *First, *Second;
        List Result;
    } cases[] = {
        {"x", "y", {"y", "x", "a", "b", "c", "d", "e", "f"}},
        {"c", "y", {"y", "a", "b", "c", "d", "e", "f", "g"}},
        {"c", "e", full},
        // The second stood last: the first pushes it out and it is not added back.
        {"x", "h", {"x", "a", "b", "c", "d", "e", "f", "g"}},
    };
    for (const auto& c : cases) {
        List recent = full;
        AddRecentPair(recent, QString::fromLatin1(c.First), QString::fromLatin1(c.Second));
        EXPECT_EQ(recent, c.Result) << c.First << ' ' << c.Second;
    }
}

TEST(HeadToHeadView, PairMembersOfMixedTeamsComeFromBothTours) {
    EXPECT_EQ(PairMemberTour("mxt", false), "atp");
    EXPECT_EQ(PairMemberTour("mxt", true), "wta");
    EXPECT_EQ(PairMemberTour("wta", true), "wta");
    EXPECT_TRUE(IsH2HPair("a", "b"));
    EXPECT_FALSE(IsH2HPair("a", "a"));
    EXPECT_FALSE(IsH2HPair("a", ""));
    // Two players of one name compare when their ids are known and differ.
    EXPECT_TRUE(IsH2HPair("a", "a", 5, 6));
    EXPECT_FALSE(IsH2HPair("a", "a", 5, 5));
    EXPECT_FALSE(IsH2HPair("a", "a", 5, 0));
    EXPECT_FALSE(IsH2HPair("", "", 5, 6));
}

class HeadToHeadDb : public BrowserDbTest {
protected:
    QList<int> Run(int id1, int id2, int surface) {
        TADODataSet data;
        OpenQuery(data,
                  MatchSelectText(QStringLiteral("atp"), 1) + H2HCondition(id1, id2, surface));
        return TourIds(data);
    }
};

TEST_F(HeadToHeadDb, ListsBothDirectionsNewestFirstAndNarrowsBySurface) {
    // Surfaces 0 and -1 both leave the list whole, while 4 keeps only tour 6, played on that
    // court. The match at tour 2 is stored without a date of its own and must still come ahead of
    // tour 5.
    const struct {
        int Id1, Id2, Surface;
        QList<int> Tours;
    } cases[] = {{1, 2, 0, {1, 6}}, {2, 1, 0, {1, 6}}, {1, 2, 4, {6}}, {1, 2, -1, {1, 6}},
                 {1, 2, 2, {}},     {7, 6, 0, {7}},    {6, 7, 6, {7}}, {1, 3, 0, {2, 5}}};
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Id1, c.Id2, c.Surface), c.Tours)
            << c.Id1 << '-' << c.Id2 << ' ' << c.Surface;
}

} // namespace
