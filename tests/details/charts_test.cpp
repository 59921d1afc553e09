// The details window's season bars and ranking curve: the weeks of a season
// with their tournaments, where a season begins, the weekly ranking positions
// of a year, and the chart tab driven through its buttons.

#include "data/user_schema.h"
#include "details/career_charts.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/settings/registry.h"
#include "tests/details/career_fixture.h"
#include "tests/support/test_support.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Charts : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        BuildCareerFixture(db);
        // A full list on 4 January 2021 with Ana Bell ninth by points but
        // seventh in the list (no positions 7 and 8); a short list a week later;
        // a full list without her on 18 January.
        RunInTransaction(db, [this] {
            const double first = DateToDayNumber(QDate(2021, 1, 4));
            const double third = DateToDayNumber(QDate(2021, 1, 18));
            db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, date_r, pos_r) values "
                                      "(1, :1, 9)"),
                       {first});
            for (int i = 0; i < 499; ++i) {
                const int pos = i < 6 ? i + 1 : i + 4;
                db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, date_r, pos_r) "
                                          "values (:1, :2, :3), (:4, :5, :6)"),
                           {2000 + i, first, pos, 2000 + i, third, i + 1});
            }
            db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, date_r, pos_r) values "
                                      "(1, :1, 3), (2600, :2, 500)"),
                       {DateToDayNumber(QDate(2021, 1, 11)), third});
        });
    }
    void TearDown() override {
        detailsServices() = DetailsServices();
        TRegistry::SetStorePath(QString());
    }

    TempProgramFolder folder;
    QTemporaryDir config;
    TADOConnection db{QStringLiteral("Data Source=Vantero.mdb")};
};

TEST_F(Charts, SeasonWeeksAndStarts) {
    const QDate start(2021, 1, 1);
    const int count = SeasonWeekCount(start, 2021);
    EXPECT_EQ(count, 53); // the last days of December have a week
    const std::vector<TSeasonWeek> weeks = SeasonWeeks(db, QStringLiteral("atp"), 1, start, count);
    ASSERT_EQ(int(weeks.size()), 53);
    EXPECT_EQ(weeks[1].Matches, 1);
    EXPECT_EQ(weeks[1].Tournament, QStringLiteral("Australian Open Qualifying"));
    EXPECT_EQ(weeks[18].Tournament, QStringLiteral("Rome"));
    EXPECT_EQ(weeks[34].Matches, 1);
    EXPECT_EQ(weeks[39].Tournament, QStringLiteral("Acrylic Open"));
    EXPECT_EQ(weeks[2].Matches, 0);
    EXPECT_TRUE(weeks[2].Tournament.isEmpty());
    int total = 0;
    for (const TSeasonWeek& w : weeks)
        total += w.Matches;
    EXPECT_EQ(total, 4);
    // Two matches in one week of 2020 (Melbourne, from the Monday of its week).
    const std::vector<TSeasonWeek> melbourne =
        SeasonWeeks(db, QStringLiteral("atp"), 1, QDate(2020, 1, 20), 1);
    EXPECT_EQ(melbourne[0].Matches, 2);

    // Season starts: the Monday of the year's first tournament.
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t) values (300, 'Early', "
                              ":1)"),
               {DateToDayNumber(QDate(2022, 1, 1))}); // a Saturday
    EXPECT_EQ(FirstTournamentMonday(db, QStringLiteral("atp"), 2022), QDate(2021, 12, 27));
    EXPECT_EQ(FirstTournamentMonday(db, QStringLiteral("atp"), 2021), QDate(2021, 1, 11));
    EXPECT_EQ(FirstTournamentMonday(db, QStringLiteral("atp"), 2015), std::nullopt);
    EXPECT_EQ(SeasonWeekCount(QDate(2021, 12, 27), 2022), 53);
}

TEST_F(Charts, RankingWeeksOfAYear) {
    const std::vector<TRankingWeek> weeks =
        RankingWeeks(db, QStringLiteral("atp"), 1, 2021, QDate(2021, 1, 20));
    ASSERT_EQ(weeks.size(), 3u); // no Monday after today
    EXPECT_EQ(weeks[0].Monday, QDate(2021, 1, 4));
    EXPECT_EQ(weeks[0].Position, 7);
    EXPECT_EQ(weeks[1].Position, 7); // a short list: the week before counts
    EXPECT_EQ(weeks[2].Position, 0); // missing from a full list
    const std::vector<TRankingWeek> past =
        RankingWeeks(db, QStringLiteral("atp"), 2020, 2020, QDate(2021, 1, 20));
    EXPECT_EQ(past.size(), 52u);
    EXPECT_EQ(past.front().Monday, QDate(2020, 1, 6));
}

TEST_F(Charts, ChartTabButtons) {
    DetailsServices& services = detailsServices();
    services.TourSuffix = [] { return QStringLiteral("atp"); };
    services.ProgramDir = [this] { return folder.Path() + u'/'; };
    services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
    TDetailSubject subject;
    subject.PlayerId = 1;
    subject.Tour = QStringLiteral("atp");
    subject.Name = QStringLiteral("Ana Bell");
    subject.BirthDate = QStringLiteral("N/A");
    TDetailForm form(nullptr, subject);

    form.Button8->click();
    EXPECT_TRUE(form.Button8->isEnabled());
    const int year = form.TodayYear;
    EXPECT_EQ(form.Series4->Count(), SeasonWeekCount(QDate(year, 1, 1), year));
    EXPECT_EQ(int(form.WeekHints[3].size()), form.BarSeries3->Count());
    EXPECT_FALSE(form.Chart6->isHidden());

    form.findChild<QRadioButton*>(QStringLiteral("Radio2021"))->click();
    form.Button2->click();
    EXPECT_TRUE(form.Button2->isEnabled());
    EXPECT_TRUE(form.Chart6->isHidden());
    ASSERT_EQ(form.Series5->Count(), 2);
    EXPECT_EQ(form.Series5->YValue(0), 7);
    EXPECT_EQ(form.Series5->Label(0), QStringLiteral("4.1"));
    EXPECT_EQ(form.Series6->Count(), 0);
    EXPECT_EQ(form.Chart2->LeftAxis().Minimum(), 6);
    EXPECT_EQ(form.Chart2->LeftAxis().Maximum(), 8);
    // A year in which the player is never ranked keeps the whole range.
    form.findChild<QRadioButton*>(QStringLiteral("Radio2015"))->click();
    form.Button2->click();
    EXPECT_EQ(form.Series5->Count(), 0);
    EXPECT_EQ(form.Chart2->LeftAxis().Maximum(), 900);
}

TEST_F(Charts, ChartTabOpensOnTheSeasonBarsOnce) {
    DetailsServices& services = detailsServices();
    services.TourSuffix = [] { return QStringLiteral("atp"); };
    services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
    TDetailSubject subject;
    subject.PlayerId = 1;
    subject.Tour = QStringLiteral("atp");
    subject.Name = QStringLiteral("Ana Bell");
    subject.BirthDate = QStringLiteral("N/A");
    TDetailForm form(nullptr, subject);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTabBar* tabs = form.PageControl1->tabBar();
    const int charts = form.PageControl1->indexOf(form.TabSheet6);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(charts).center());
    ASSERT_EQ(form.PageControl1->currentWidget(), form.TabSheet6);
    const int year = form.TodayYear;
    EXPECT_EQ(form.Series4->Count(), SeasonWeekCount(QDate(year, 1, 1), year))
        << "the season bars, not four empty frames";
    EXPECT_TRUE(form.SeasonMode);

    // Back on the tab later, the chart chosen last stays.
    form.Button2->click();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(charts).center());
    EXPECT_FALSE(form.SeasonMode);
    EXPECT_TRUE(form.Chart6->isHidden());
}

TEST_F(Charts, SeasonStartAndRankingYearAreSeparateChoices) {
    detailsServices().ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
    TDetailSubject subject;
    subject.PlayerId = 1;
    subject.Tour = QStringLiteral("atp");
    subject.Name = QStringLiteral("Ana Bell");
    subject.BirthDate = QStringLiteral("N/A");
    TDetailForm form(nullptr, subject);
    form.PageControl1->setCurrentWidget(form.TabSheet6);
    form.show();
    // On opening: a season start and the current year are both chosen.
    EXPECT_TRUE(form.WeekRadioButton->isChecked());
    EXPECT_TRUE(form.YearRadios.last()->isChecked());
    // Choosing a year keeps the season start; choosing a start keeps the year.
    auto* year2021 = form.findChild<QRadioButton*>(QStringLiteral("Radio2021"));
    QTest::mouseClick(form.TourRadioButton, Qt::LeftButton);
    QTest::mouseClick(year2021, Qt::LeftButton);
    EXPECT_TRUE(year2021->isChecked());
    EXPECT_TRUE(form.TourRadioButton->isChecked());
    EXPECT_FALSE(form.WeekRadioButton->isChecked());
    QTest::mouseClick(form.WeekRadioButton, Qt::LeftButton);
    EXPECT_TRUE(form.WeekRadioButton->isChecked());
    EXPECT_TRUE(year2021->isChecked());
    EXPECT_EQ(form.SeasonStartMonth, (std::array<int, 4>{1, 1, 1, 1}));
}

} // namespace
