// The biorhythm values of a known birth date and day, and the tournaments of
// the adjacent weeks on the career fixture.

#include "details/adjacent_weeks.h"
#include "details/biorhythm.h"
#include "tests/details/career_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(Biorhythm, ValuesOfAKnownDayAndLabels) {
    const QDate birth(1990, 3, 1);
    const struct {
        bool Exact;
        int Physical, Emotional, Intellectual;
    } cases[] = {{false, 81, -43, 18}, {true, 98, -11, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Exact);
        const TBiorhythm bio = ComputeBiorhythm(birth, birth.addDays(100), c.Exact);
        EXPECT_EQ(bio.Values[0][7], c.Physical);
        EXPECT_EQ(bio.Values[1][7], c.Emotional);
        EXPECT_EQ(bio.Values[2][7], c.Intellectual);
    }
    // The birth day itself is zero in every cycle; the day before is truncated toward zero.
    const TBiorhythm atBirth = ComputeBiorhythm(birth, birth, false);
    EXPECT_EQ(atBirth.Values[0][7], 0);
    EXPECT_EQ(atBirth.Values[0][6], -26); // sin(-0.273...) * 100 = -26.98
    EXPECT_EQ(atBirth.Labels[1], QStringLiteral("23/02"));
    EXPECT_TRUE(atBirth.Labels[0].isEmpty());
    EXPECT_EQ(atBirth.Labels[13], QStringLiteral("07/03"));
}

class AdjacentWeeksTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildCareerFixture(db);
        const struct {
            int Id;
            const char* Name;
            QDate Date;
        } tours[] = {{120, "Winston", QDate(2021, 8, 23)},
                     {121, "Cleveland", QDate(2021, 8, 22)},
                     {122, "Metz", QDate(2021, 9, 6)}};
        for (const auto& t : tours)
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, 1, 1)"),
                       {t.Id, QString::fromLatin1(t.Name), DateToDayNumber(t.Date)});
        // Last week: doubles at Winston, singles at Cleveland (a tournament of the
        // Sunday before, whose match is dated in the week).
        db.Execute(QStringLiteral("insert into games_atp values (10, 11, 120, 4, '6-1 6-1', :1), "
                                  "(1, 3, 121, 5, '6-1 6-1', :2)"),
                   {DateToDayNumber(QDate(2021, 8, 25)), DateToDayNumber(QDate(2021, 8, 24))});
        // Next week's draw holds a pair of the player; this week's holds Gil Hart.
        db.Execute(QStringLiteral("insert into today_atp (tour, id1, id2, round, draw) values "
                                  "(122, 13, 0, 4, 1), (107, 4, 0, 4, 2)"));
    }
    TempProgramFolder folder;
    TADOConnection db{QStringLiteral("Data Source=Vantero.mdb")};
};

TEST_F(AdjacentWeeksTest, LastThisAndNextWeek) {
    EXPECT_EQ(LastWeekSunday(QDate(2021, 9, 1)), QDate(2021, 8, 29));
    EXPECT_EQ(LastWeekSunday(QDate(2021, 9, 5)),
              QDate(2021, 8, 29)); // a Sunday: the week ending today
    EXPECT_EQ(LastWeekSunday(QDate(2021, 8, 30)), QDate(2021, 8, 29));

    const QDate today(2021, 9, 1);
    const TAdjacentWeeks all = AdjacentWeeks(db, QStringLiteral("atp"), {1, 10, 13}, today);
    EXPECT_EQ(all.Previous, QStringLiteral(">1"));
    EXPECT_EQ(all.Current, QStringLiteral("U.S. Open - New York")); // a match without a date
    EXPECT_EQ(all.Next, QStringLiteral("Metz"));

    // Without the pairs: one tournament last week, none entered next week.
    const TAdjacentWeeks alone = AdjacentWeeks(db, QStringLiteral("atp"), {1}, today);
    EXPECT_EQ(alone.Previous, QStringLiteral("Cleveland"));
    EXPECT_EQ(alone.Next, QStringLiteral("?"));

    // Entered in this week's draw without a match yet.
    const TAdjacentWeeks drawn = AdjacentWeeks(db, QStringLiteral("atp"), {4}, today);
    EXPECT_EQ(drawn.Previous, QStringLiteral("-"));
    EXPECT_EQ(drawn.Current, QStringLiteral("U.S. Open - New York"));
}

} // namespace
