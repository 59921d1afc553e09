// The grid menu's rules: the pair clause of a player's teams (names with
// apostrophes included), the partner items of a row, the partner submenu's
// choices, the player view's SI and DO switches and the error report's texts.

#include "browser/grid_menu.h"
#include "browser/match_query.h"
#include "tests/browser/browser_fixture.h"

namespace {

TEST(GridMenu, PairClauseListsTheIdsForBothSides) {
    EXPECT_EQ(PairIdClause({12, 34}), "game.id1_g in (12,34) or game.id2_g in (12,34)");
    EXPECT_EQ(PairIdClause({6}), "game.id1_g in (6) or game.id2_g in (6)");
    EXPECT_EQ(PairIdClause({}), QString());
}

TEST(GridMenu, PartnerItemsOfSinglesAndDoublesRows) {
    TPartnerItems items = PartnerItems("Abel Corder", "");
    EXPECT_FALSE(items.ShowFirstPair);
    EXPECT_FALSE(items.ShowSecondPair);
    items = PartnerItems("A One/B Two", "C Three/D Four");
    EXPECT_TRUE(items.ShowFirstPair);
    EXPECT_TRUE(items.ShowSecondPair);
    EXPECT_EQ(QStringList({items.First1, items.Second1, items.First2, items.Second2}),
              QStringList({"A One", "B Two", "C Three", "D Four"}));
    items = PartnerItems("(2) A One/B Two", "Solo");
    EXPECT_TRUE(items.ShowFirstPair);
    EXPECT_FALSE(items.ShowSecondPair);
    EXPECT_EQ(items.First1, "A One");
}

TEST(GridMenu, PartnerChoiceByTag) {
    const struct {
        int Tag, Partner, Kind;
        const char* Tour;
    } cases[] = {{0, 0, 0, "atp"}, {1, 0, 1, "atp"},  {5, 1, 2, "wta"},
                 {6, 2, 0, "atp"}, {10, 3, 1, "wta"}, {11, 3, 2, "wta"}};
    for (const auto& c : cases) {
        const TPartnerChoice choice = PartnerChoiceOf(c.Tag);
        EXPECT_EQ(choice.Partner, c.Partner) << c.Tag;
        EXPECT_EQ(choice.Kind, c.Kind) << c.Tag;
        EXPECT_EQ(choice.MixedTour, QString::fromLatin1(c.Tour)) << c.Tag;
    }
}

TEST(GridMenu, PlayerViewSinglesAndDoublesSwitches) {
    const QString L = QStringLiteral("game.id1_g in (6) or game.id2_g in (6)");
    // Start (ids, doubles), SI or DO, acts, end (ids, doubles).
    const struct {
        QString Ids;
        bool Doubles, IsSI, Acts;
        QString EndIds;
        bool EndDoubles;
    } cases[] = {
        {"", false, true, false, "", false}, // SI on singles only: nothing
        {L, false, true, true, L, true},     // SI on both: doubles only
        {L, true, true, true, L, false},     // SI on doubles only: both
        {"", false, false, true, L, false},  // DO on singles only: both
        {L, false, false, true, "", false},  // DO on both: singles only
        {L, true, false, false, L, true},    // DO on doubles only: nothing
    };
    for (const auto& c : cases) {
        QString ids = c.Ids;
        bool doubles = c.Doubles;
        const bool acts =
            c.IsSI ? TogglePlayerSingles(ids, doubles, L) : TogglePlayerDoubles(ids, doubles, L);
        EXPECT_EQ(acts, c.Acts);
        EXPECT_EQ(ids, c.EndIds);
        EXPECT_EQ(doubles, c.EndDoubles);
    }
}

TEST(GridMenu, ErrorReportTextsDropTheMarkerLetters) {
    const TErrorReportTexts texts = ErrorReportTexts(
        {"(4) Abel Corder", "Bo Dane", "Paris3", "03.11.2024g", "Final", "I.hard", "7-6 6-4"});
    EXPECT_EQ(texts.Match, "(4) Abel Corder - Bo Dane: 7-6 6-4");
    EXPECT_EQ(texts.Tournament, "Paris (03.11.2024)");
}

TEST_F(BrowserDbTest, PairIdsOfAPlayerOrAPairWithApostrophesInNames) {
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (20, :1)"),
               {QStringLiteral("Ann O'Connell")});
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (21, :1)"),
               {QStringLiteral("Ann O'Connell/Bo Dane")});
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (22, :1)"),
               {QStringLiteral("Cy Evers/Ann O'Connell")});
    const auto ids = [this](const char* name) {
        QList<int> found = PairIdsOf(db, QStringLiteral("atp"), QString::fromUtf8(name));
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(ids("Abel Corder"), QList<int>({6}));
    EXPECT_EQ(ids("Bo Dane"), QList<int>({6, 21}));
    EXPECT_EQ(ids("Ann O'Connell"), QList<int>({21, 22}));
    EXPECT_EQ(ids("Cy Evers/Di Fox"), QList<int>({7}));
    // A pair is itself whole: not a pair whose name holds it.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (23, :1), (24, :2)"),
               {QStringLiteral("Cy Evers/Di Foxley"), QStringLiteral("Ty Cy Evers/Di Fox")});
    EXPECT_EQ(ids("Cy Evers/Di Fox"), QList<int>({7}));
    EXPECT_EQ(ids("Ed Gale"), QList<int>());
    // A part of a name is no partner.
    EXPECT_EQ(ids("Dane"), QList<int>());
}

} // namespace
