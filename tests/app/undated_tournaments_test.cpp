// A match at a tournament stored without its date (a day of 1900) counts in
// every view and board the same way: the player view and its boards, with any
// seasons left out, the head-to-head view, the details career and the
// head-to-head window's career; only a date range leaves it out.

#include "app/main_form.h"
#include "details/career.h"
#include "headtohead/head_career.h"
#include "tests/app/main_window_fixture.h"

#include <QDate>

#include <numeric>

namespace {

// Besides the browser database: Bo Dane (2) beat Abel Corder (1) 6-2 6-2 on
// clay at the "Old Cup" (tour 20), whose date is not known.
class UndatedTournament : public MainWindowOnTestDb {
protected:
    void SetUp() override {
        MainWindowOnTestDb::SetUp();
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                                  "values (20, 'Old Cup', :1, 2, 2)"),
                   {Day(1900, 1, 1)});
        AddGame(2, 1, 20, 5, QStringLiteral("6-2 6-2"));
    }
    void Show(const QString& name) {
        form->PlayerName = name;
        form->SelectRow = 1;
        form->ViewTour = form->TourSuffix;
        form->ShowPlayer(false);
    }
    bool Listed() const {
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            if (form->Grid->Cells(9, row) == QLatin1String("20"))
                return true;
        return false;
    }
};

TEST_F(UndatedTournament, CountsInThePlayerViewAsInTheHeadToHeadView) {
    form->MatchFilter = ResetMatchFilter(QDate::currentDate().year());
    Show(QStringLiteral("Abel Corder"));
    EXPECT_TRUE(Listed());
    // Seven matches of the fixture (the pair's not in a singles list) and this one.
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{4, 4}));
    EXPECT_EQ(form->AllTimeRecord[bpClay], (TWinLoss{0, 2}));

    // Seasons left out leave it in: it belongs to none of them.
    form->MatchFilter.Years.fill(false);
    Show(QStringLiteral("Abel Corder"));
    EXPECT_TRUE(Listed());
    EXPECT_EQ(form->Grid->RowCount(), 2);

    // A date range leaves it out by its meaning.
    form->MatchFilter = ResetMatchFilter(QDate::currentDate().year());
    form->MatchFilter.DateFrom = Day(2000, 1, 1);
    form->MatchFilter.DateTo = Day(2030, 1, 1);
    Show(QStringLiteral("Abel Corder"));
    EXPECT_FALSE(Listed());

    form->H2HName1 = QStringLiteral("Abel Corder");
    form->H2HName2 = QStringLiteral("Bo Dane");
    form->ShowHeadToHead();
    EXPECT_TRUE(Listed());
    EXPECT_EQ(form->AllTimeRecord[bpAll], (TWinLoss{1, 2}));
}

TEST_F(UndatedTournament, CountsInBothCareersButInNoSeason) {
    const TCareer details = LoadCareer(db, QStringLiteral("atp"), {1});
    EXPECT_EQ(details.Matches.size(), 8u);

    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(CareerQueryText(QStringLiteral("atp")));
    for (int k = 0; k < 4; ++k) // bookmaker 1 twice, then player 1 twice
        query.Parameters()[k].Value = 1;
    query.Open();
    const int year = QDate::currentDate().year();
    const THeadCareer head = BuildHeadCareer(ReadHeadCareerMatches(query), 1, false, year, u',');
    EXPECT_EQ(head.ListRows.size(), 8u);
    EXPECT_EQ(head.BySurface[1], 2); // two clay matches, the undated one among them
    const int seasonMatches = std::accumulate(head.YearWins.begin(), head.YearWins.end(), 0) +
                              std::accumulate(head.YearLosses.begin(), head.YearLosses.end(), 0);
    EXPECT_EQ(seasonMatches, 7);
}

} // namespace
