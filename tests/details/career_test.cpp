// The career of a player from the fixture in career_fixture.h: match lists,
// titles, Grand Slam results, streaks, surface counts, tie-break points and
// retirements, with wins decided by ids and pairs found by whole names.

#include "core/grand_slams.h"
#include "details/career.h"
#include "headtohead/head_career.h"
#include "tests/details/career_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

class Career : public ::testing::Test {
protected:
    void SetUp() override { BuildCareerFixture(db); }
    TempProgramFolder folder;
    TADOConnection db{QStringLiteral("Data Source=Vantero.mdb")};
};

TEST_F(Career, SinglesListsTitlesStreaksAndSurfaces) {
    int pumps = 0;
    const TCareer career = LoadCareer(db, QStringLiteral("atp"), {1}, [&pumps] { ++pumps; });
    EXPECT_GE(pumps, 1);
    ASSERT_EQ(career.Matches.size(), 11u);
    // Newest first; the loss to the other Ana Bell is a loss, decided by id.
    QStringList tours;
    QString outcomes;
    for (size_t i = 0; i < career.Matches.size(); ++i) {
        tours << career.Matches[i].TourName;
        outcomes += career.Won[i] ? u'W' : u'L';
    }
    EXPECT_EQ(tours.first(), QStringLiteral("Acrylic Open"));
    EXPECT_EQ(tours.last(), QStringLiteral("U.S. Open - New York"));
    EXPECT_EQ(outcomes, QStringLiteral("WLLWWLWWWLW"));

    // Finals won, newest first; the team competition's final is no title.
    ASSERT_EQ(career.Titles.size(), 2u);
    EXPECT_EQ(career.Titles[0].TourName, QStringLiteral("Australian Open - Melbourne"));
    EXPECT_EQ(career.Titles[0].Category, 4);
    EXPECT_EQ(career.Titles[1].TourName, QStringLiteral("Doha"));
    EXPECT_EQ(career.Titles[1].TourDate, QDate(2020, 1, 6));
    EXPECT_EQ(career.Titles[1].SurfaceName, QStringLiteral("Hard"));

    EXPECT_EQ(career.Streaks.LongestWin, 3);
    EXPECT_EQ(career.Streaks.LongestLose, 2);
    EXPECT_EQ(career.Streaks.CurrentText(), QStringLiteral("1 win"));

    // Surfaces 1 to 6; surface 6 is counted too.
    EXPECT_EQ(career.MatchesBySurface, (std::array<int, 7>{0, 7, 2, 0, 0, 1, 1}));
    EXPECT_EQ(career.WinsBySurface, (std::array<int, 7>{0, 5, 1, 0, 0, 0, 1}));
    // 7-6(5) and 7-6(10) won on hard; 6-7(3) in a lost match on grass.
    EXPECT_EQ(career.TieWon, (std::array<int, 7>{0, 19, 0, 0, 0, 7, 0}));
    EXPECT_EQ(career.TieLost, (std::array<int, 7>{0, 15, 0, 0, 0, 3, 0}));

    ASSERT_EQ(career.Retirements.size(), 2u);
    EXPECT_EQ(career.Retirements[0].WinnerName, QStringLiteral("Cy Dorn"));
    EXPECT_EQ(career.Retirements[0].Score, QStringLiteral("w/o"));
    EXPECT_EQ(career.Retirements[1].TourDate, QDate(2021, 5, 10));
}

TEST_F(Career, GrandSlamGridsOfBothKinds) {
    const TCareer singles = LoadCareer(db, QStringLiteral("atp"), {1});
    const TGrandSlamResults& s = singles.GrandSlams;
    EXPECT_GE(s.LastYear, QDate::currentDate().year());
    EXPECT_EQ(s.Cell(2021, 0), QStringLiteral("Qualifying")); // the qualifying event counts
    EXPECT_EQ(s.Cell(2021, 3), QStringLiteral("First"));
    EXPECT_EQ(s.Cell(2020, 0), QStringLiteral("WON"));
    EXPECT_EQ(s.Cell(2020, 2), QStringLiteral("Third")); // the exact name counts in singles
    EXPECT_EQ(s.Cell(2020, 1), QStringLiteral("-"));
    // 1980 counts for 1986; the later round of that event wins the cell.
    EXPECT_EQ(s.Cell(1986, 3), QStringLiteral("Second"));
    EXPECT_EQ(s.Cell(1985, 3), QStringLiteral("-"));
    EXPECT_EQ(s.Cell(2020, 4), QStringLiteral("-"));

    const QList<int> pairs = DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("Ana Bell"));
    EXPECT_EQ(pairs, (QList<int>{10, 13}));
    const TCareer doubles = LoadCareer(db, QStringLiteral("atp"), pairs);
    ASSERT_EQ(doubles.Matches.size(), 3u);
    EXPECT_EQ(doubles.Won, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(doubles.GrandSlams.Cell(2020, 0), QStringLiteral("WON"));
    // Doubles name their events as singles do: the exact name and the
    // qualifying event count.
    EXPECT_EQ(doubles.GrandSlams.Cell(2020, 2), QStringLiteral("First"));
    EXPECT_EQ(doubles.GrandSlams.Cell(2021, 0), QStringLiteral("Qualifying"));
    ASSERT_EQ(doubles.Titles.size(), 1u);
    EXPECT_EQ(doubles.Streaks.CurrentText(), QStringLiteral("1 win"));
    EXPECT_EQ(doubles.Streaks.LongestLose, 1);

    // A row of the doubles list shows short pair names.
    const QStringList row = CareerMatchRow(doubles.Matches[0], true, TCareerKind::Doubles);
    EXPECT_EQ(row[0], QStringLiteral("G. Hart/A. Bell"));
    EXPECT_EQ(row[2], QStringLiteral("11.01.20214"));
}

TEST_F(Career, NoMatchesAndNoPairs) {
    const TCareer none = LoadCareer(db, QStringLiteral("atp"), {});
    EXPECT_TRUE(none.Matches.empty());
    EXPECT_EQ(none.Streaks.CurrentText(), QString());
    EXPECT_EQ(none.GrandSlams.Cell(2020, 0), QStringLiteral("-"));
    EXPECT_TRUE(DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("Cy")).isEmpty());
    EXPECT_TRUE(
        DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("Ed Fox/Gil Hart")).isEmpty());
}

TEST_F(Career, PairNamesMatchLiterally) {
    // "_" and "%" in a name stand only for themselves.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (20, 'Al_x/Bo'), "
                              "(21, 'Alyx/Bo'), (22, 'Bo/50% Al'), (23, 'Bo/50X Al')"));
    EXPECT_EQ(DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("Al_x")), QList<int>{20});
    EXPECT_EQ(DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("50% Al")), QList<int>{22});
    EXPECT_EQ(DoublesPairIds(db, QStringLiteral("atp"), QStringLiteral("ed fox")),
              (QList<int>{11, 12}));
}

TEST_F(Career, PairMembersMatchAccentedNamesInAnyCaseOnEitherSide) {
    db.Execute(QString::fromUtf8(
        "insert into players_atp (id_p, name_p) values (30, 'élan öst/Bo'), (31, 'Bo/ÉLAN ÖST'), "
        "(32, 'Élan Östen/Bo'), (33, 'Elan Ost/Bo'), (34, 'Bo/Élan Öst/Cy'), (35, 'Élan Öst/Élan "
        "Öst'), (36, 'Bo/Élan Ö'), (37, 'Élan Ö/Bo')"));
    const struct {
        const char* Name;
        QList<int> Pairs;
    } cases[] = {
        {"Élan Öst", {30, 31, 35}}, // accents count; a third name is no whole side
        {" élan öst ", {30, 31, 35}}, {"Elan Ost", {33}},
        {"Élan Ö", {36, 37}},         {"Élan Östen", {32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DoublesPairIds(db, QStringLiteral("atp"), QString::fromUtf8(c.Name)), c.Pairs);
    }
}

TEST(CareerFigures, SetScoreGamesAndMarks) {
    const struct {
        const char* Score;
        bool Won;
        bool Counted;
        const char* Sets;
        int Difference;
        int Total;
    } cases[] = {
        {"6-4 3-6 6-3", true, true, "2-1", -2, 28},
        {"6-4 3-6 6-3", false, true, "1-2", 2, 28},
        {"6-4 10-8", true, true, "2-0", -4, 28}, // two-digit games read whole
        {"6-4 7-6(5)", false, true, "0-2", 3, 23},
        {"6-2 1-0 ret.", false, false, "", 0, 0},
        {"w/o", true, false, "", 0, 0},
        {"6-4 6-", true, false, "", 0, 0}, // unreadable: shown as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Score);
        const TMatchFigures f = MatchFigures(QString::fromLatin1(c.Score), c.Won);
        EXPECT_EQ(f.Counted, c.Counted);
        EXPECT_EQ(f.SetScore, QLatin1String(c.Sets));
        EXPECT_EQ(f.GameDifference, c.Difference);
        EXPECT_EQ(f.TotalGames, c.Total);
    }
    EXPECT_TRUE(IsRetirementScore(QStringLiteral("6-2 def.")));
    EXPECT_FALSE(IsRetirementScore(QStringLiteral("6-2 6-2")));

    // An unreadable score still counts the match, without tie-breaks.
    TCareerMatch match;
    match.WinnerId = 1;
    match.Surface = 2;
    match.Score = QStringLiteral("7-6(x) 6-");
    const TCareer career = SummarizeCareer({match}, {1}, 2020);
    EXPECT_EQ(career.MatchesBySurface[2], 1);
    EXPECT_EQ(career.TieWon[2], 0);
}

TEST(CareerFigures, GrandSlamYearsPastTheTable) {
    // A Grand Slam match after the table's last year widens it.
    TCareerMatch future;
    future.TourName = QStringLiteral("Wimbledon - London");
    future.TourDate = QDate(2031, 6, 30);
    future.RoundName = QStringLiteral("First");
    future.WinnerId = 2;
    const TCareer career = SummarizeCareer({future}, {1}, 2025);
    EXPECT_EQ(career.GrandSlams.LastYear, 2031);
    EXPECT_EQ(career.GrandSlams.Cell(2031, 2), QStringLiteral("First"));
    const std::vector<TYearRecord> years = RecordByYear(career, 2030, 2031);
    EXPECT_EQ(years[1].Losses, 1);
    EXPECT_EQ(years[0].Wins + years[0].Losses, 0);

    // A stray date far past the plausible years leaves the grid at the real
    // ones; the match itself stays in the list.
    TCareerMatch stray = future;
    stray.TourDate = QDate(2000000, 7, 1);
    const TCareer bounded = SummarizeCareer({future, stray}, {1}, 2025);
    EXPECT_EQ(bounded.GrandSlams.LastYear, 2031);
    EXPECT_EQ(bounded.GrandSlams.Years.size(), size_t(2031 - TGrandSlamResults::FirstYear + 1));
    EXPECT_EQ(bounded.Matches.size(), 2u);
}

TEST(CareerFigures, FinalWonAtATournamentWhoseNameHoldsASpellingIsNoGrandSlam) {
    // "Cyprus Open - Nicosia" holds "us open -" inside a word: its final fills
    // no US Open cell, while the US Open's own final does.
    TCareerMatch cyprus;
    cyprus.TourName = QStringLiteral("Cyprus Open - Nicosia");
    cyprus.TourDate = QDate(2023, 4, 10);
    cyprus.RoundName = QStringLiteral("Final");
    cyprus.Round = kFinalRound;
    cyprus.WinnerId = 1;
    TCareerMatch usOpen = cyprus;
    usOpen.TourName = QStringLiteral("US Open - New York");
    usOpen.TourDate = QDate(2022, 8, 29);
    const TCareer career = SummarizeCareer({cyprus, usOpen}, {1}, 2024);
    EXPECT_EQ(career.GrandSlams.Cell(2023, 3), QStringLiteral("-"));
    EXPECT_EQ(career.GrandSlams.Cell(2022, 3), QStringLiteral("WON"));
}

// A title at a Grand Slam event stands in the titles list and shows "WON" in
// the grid under every name the event is stored with, for a doubles pair as
// for a singles player and in the head-to-head window as in the details window.
TEST(CareerFigures, TitleAtAGrandSlamShowsWonInTheGridUnderEveryStoredName) {
    const char* names[] = {"Wimbledon", "Wimbledon - London", "Roland-Garros",
                           "Australian Open 2024", "U.S. Open"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TCareerMatch final;
        final.TourName = QString::fromLatin1(name);
        final.TourDate = QDate(2023, 6, 26);
        final.RoundName = QStringLiteral("Final");
        final.Round = kFinalRound;
        final.Category = 4;
        final.WinnerId = 7; // a pair's id, as the doubles pass reads it
        const int event = GrandSlamEvent(final.TourName);
        ASSERT_GE(event, 0);
        const TCareer career = SummarizeCareer({final}, {7}, 2024);
        ASSERT_EQ(career.Titles.size(), 1u);
        EXPECT_EQ(career.GrandSlams.Cell(2023, event), QStringLiteral("WON"));

        THeadCareerMatch head;
        head.Match = final;
        const THeadCareer headCareer = BuildHeadCareer({head}, 7, true, 2024, u',');
        EXPECT_EQ(headCareer.GrandSlams.Cell(2023, event), QStringLiteral("WON"));
    }
}

} // namespace
