// Result entry: the checks of a score, its mirror and paste forms, and the save
// that stores the match, records it in the draw and moves the winner on, all or
// nothing.

#include "data/result_entry.h"
#include "tests/today/today_fixture.h"

TEST(ResultScore, ChecksGiveTheReasonsEntry) {
    const struct {
        const char* Score;
        int Entry;
    } cases[] = {
        {"6-4 3-6 7-6(4)", 0}, {"6-4 2-1 ret.", 0},       {"w/o", 0},
        {"6-4 3-6 [10-8]", 0}, {"6-4 6-7(5) 6-4 7-5", 0}, {"", 811},
        {"6-4 2-1 ret", 812},  {"6-4 x-2", 815},          {"6-4  6-3", 815},
        {"4-6 3-6", 813},      {"6-4 4-6 3-6", 813},      {"6-4 3-6", 814},
        {"6-4", 814},          {"6-4 6-4 3-6 4-6", 814},
        // Texts that read as no score at all, or as more than a match holds.
        {"hello world", 815}, {"nonsense", 815}, {"<b>now</b>", 815}, {"6--4 6-4", 815},
        {"-4-6 4-6", 815}, {"999999999-0", 815}, {"6-4 6-4 6-4 6-4 6-4 6-4 6-4", 815},
        {"6-4 w/o 6-4", 815}, {"7-6(99999999999) 6-4", 815},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultScoreError(QString::fromLatin1(c.Score)), c.Entry) << c.Score;
}

TEST(ResultScore, MirrorAndPaste) {
    const struct {
        const char* Typed;
        const char* Mirrored;
    } mirrors[] = {{"6-4 6-7(5) 6-3", "4-6 7-6(5) 3-6"},
                   {"7-6(5) ret.", "6-7(5) ret."},
                   {"w/o", "w/o"},
                   {"6-4 3-6 [10-8]", "4-6 6-3 [8-10]"},
                   {"", ""}};
    for (const auto& c : mirrors)
        EXPECT_EQ(MirrorScore(QString::fromLatin1(c.Typed)), QString::fromLatin1(c.Mirrored))
            << c.Typed;
    EXPECT_EQ(PastedScore("  64 36 76 (5) "), "6-4 3-6 7-6(5)");
    EXPECT_EQ(PastedScore("6:4 6:3"), "6-4 6-3");
    EXPECT_EQ(PastedScore("W.O."), "w/o");
}

TEST(ResultScore, LongSetsAndTwoDigitTiebreaksSurvivePastingAndChecks) {
    const struct {
        const char* Pasted;
        const char* Score;
    } cases[] = {
        {"6-4 7-6(16)", "6-4 7-6(16)"},
        {"6-7(15) 6-4 6-2", "6-7(15) 6-4 6-2"},
        {"6-4 3-6 16-14", "6-4 3-6 16-14"},
        {"6-4 3-6 6-7(10) 7-6(12) 70-68", "6-4 3-6 6-7(10) 7-6(12) 70-68"},
        {"6:4 3:6 16:14", "6-4 3-6 16-14"},
        {"64 76 (16)", "6-4 7-6(16)"},
        {"67(15) 64 62", "6-7(15) 6-4 6-2"},
    };
    for (const auto& c : cases) {
        const QString score = PastedScore(QString::fromLatin1(c.Pasted));
        EXPECT_EQ(score, QString::fromLatin1(c.Score)) << c.Pasted;
        EXPECT_EQ(ResultScoreError(score), 0) << c.Pasted;
        EXPECT_EQ(MirrorScore(MirrorScore(score)), score) << c.Pasted;
    }
}

class ResultSaveTest : public TodayDbTest {
protected:
    TResultMatch Match(int draw, int id1, int id2, int round = 4) {
        TResultMatch m;
        m.RowId1 = id1;
        m.RowId2 = id2;
        m.TourId = 100;
        m.Round = round;
        m.Draw = draw;
        return m;
    }
};

TEST_F(ResultSaveTest, WinnerMovesIntoTheRightPlaceOfTheNextRound) {
    const int before = GamesCount();
    SaveResult(db, "atp", Match(1, 1, 2), 1, 2, "6-4 3-6 7-6(4)", 46000);
    // Draw 2 was held 3-4; the lower side won after the swap.
    SaveResult(db, "atp", Match(2, 3, 4), 4, 3, "6-3 6-2", 46000);
    EXPECT_EQ(GamesCount(), before + 2);

    const Slot first = SlotAt(100, 4, 1);
    EXPECT_EQ(first.Result, "6-4 3-6 7-6(4)");
    const Slot second = SlotAt(100, 4, 2);
    EXPECT_EQ(second.Id1, 4); // the row names the winner first
    EXPECT_EQ(second.Id2, 3);
    EXPECT_EQ(second.Result, "6-3 6-2");
    const Slot next = SlotAt(100, 5, 1);
    EXPECT_EQ(next.Id1, 1); // from odd position 1
    EXPECT_EQ(next.Id2, 4); // from even position 2

    TADODataSet game;
    game.Connection = &db;
    game.SetCommandText("select id1_g, id2_g, result_g, date_g from games_atp where id_t_g=100 "
                        "and id_r_g=4 and id1_g=4");
    game.Open();
    ASSERT_EQ(game.RecordCount(), 1);
    EXPECT_EQ(game.Fields(1)->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(game.Fields(3)->AsDateTime(), 46000);
}

TEST_F(ResultSaveTest, OddAndEvenPositionsFeedTheirPlaces) {
    // Position 3 feeds the first place of position 2; a filled place stays.
    SaveResult(db, "atp", Match(3, 5, 6), 6, 5, "7-5 7-5", 46000);
    EXPECT_EQ(SlotAt(100, 5, 2).Id1, 6);
    EXPECT_EQ(SlotAt(100, 5, 2).Id2, 3700);
    AddSlot(100, 4, 6, 7, 9);
    SaveResult(db, "atp", Match(6, 7, 9), 7, 9, "6-0 6-0", 46000);
    EXPECT_EQ(SlotAt(100, 5, 3).Id1, 8); // already filled: unchanged
    EXPECT_EQ(SlotAt(100, 5, 3).Id2, 7); // even position 6: second place of position 3
}

TEST_F(ResultSaveTest, LastQualifyingRoundAndFinalMoveNobody) {
    for (int round : {3, 12}) {
        AddSlot(300, round, 1, 1, 2);
        AddSlot(300, round + 1, 1, 3700, 3700);
        TResultMatch match = Match(1, 1, 2, round);
        match.TourId = 300;
        SaveResult(db, "atp", match, 1, 2, "6-1 6-1", 46000);
        EXPECT_EQ(SlotAt(300, round, 1).Result, "6-1 6-1") << round;
        EXPECT_EQ(SlotAt(300, round + 1, 1).Id1, 3700) << round;
    }
}

TEST_F(ResultSaveTest, FailingSaveLeavesBothTablesAsTheyWere) {
    const int before = GamesCount();
    // The draw holds no such row (ids that were never drawn together).
    EXPECT_THROW(SaveResult(db, "atp", Match(1, 1, 3), 1, 3, "6-1 6-1", 46000), std::exception);
    EXPECT_EQ(GamesCount(), before);
    // A match saved once cannot be saved again.
    SaveResult(db, "atp", Match(1, 1, 2), 1, 2, "6-1 6-1", 46000);
    EXPECT_THROW(SaveResult(db, "atp", Match(1, 1, 2), 1, 2, "6-2 6-2", 46000), std::exception);
    EXPECT_EQ(GamesCount(), before + 1);
    EXPECT_EQ(SlotAt(100, 4, 1).Result, "6-1 6-1");
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(ResultSaveTest, QuotesInTheScoreAreStoredAsTyped) {
    SaveResult(db, "atp", Match(1, 1, 2), 1, 2, "6-4 6-4 \"x\" '", 46000);
    EXPECT_EQ(SlotAt(100, 4, 1).Result, "6-4 6-4 \"x\" '");
}
