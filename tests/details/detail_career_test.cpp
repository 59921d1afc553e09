// The details window's career, cross-table, chart and biorhythm tabs on the
// career fixture (career_fixture.h), driven through the window's controls.

#include "core/code_tables.h"
#include "data/user_schema.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/settings/registry.h"
#include "platform/ui/string_grid.h"
#include "tests/details/career_fixture.h"
#include "tests/support/test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString Lang(int entry) {
    return entry == 231 ? QStringLiteral("Total") : QStringLiteral("E%1").arg(entry);
}

class DetailCareer : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        BuildCareerFixture(db);
        db.Close();
        DetailsServices& services = detailsServices();
        services = DetailsServices();
        services.LangText = Lang;
        services.TourSuffix = [] { return QStringLiteral("atp"); };
        services.ProgramDir = [this] { return folder.Path() + u'/'; };
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        services.DisableDoubles = [this] { return noDoubles; };
        services.CurrentMatches = [] {
            return std::vector<TCrossMatch>{{QStringLiteral("Ana Bell"), 1, QDate(2020, 1, 6), 1, 2,
                                             12, QStringLiteral("7-6(5) 6-4")},
                                            {QStringLiteral("Cy Dorn"), 2, QDate(2021, 8, 30), 1, 4,
                                             4, QStringLiteral("6-4 6-4")}};
        };
    }
    void TearDown() override {
        detailsServices() = DetailsServices();
        TRegistry::SetStorePath(QString());
    }
    TDetailSubject Subject() {
        TDetailSubject s;
        s.PlayerId = 1;
        s.NoteKey = 1;
        s.Tour = QStringLiteral("atp");
        s.Name = QStringLiteral("Ana Bell");
        s.BirthDate = QStringLiteral("N/A");
        return s;
    }

    TempProgramFolder folder;
    QTemporaryDir config;
    bool noDoubles = false;
};

TEST_F(DetailCareer, LoadsListsTitlesGridsAndPanels) {
    TDetailForm form(nullptr, Subject());
    form.FormShow();
    EXPECT_FALSE(form.CareerLoaded());
    // The timer starts the load once the window's loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(form.CareerLoaded(), 5000);

    EXPECT_EQ(form.StringGrid1->RowCount(), kCareerListRows);
    EXPECT_EQ(form.StringGrid1->Cells(9, 0), QStringLiteral("Acrylic Open"));
    EXPECT_EQ(form.StringGrid1->Cells(2, 0), QStringLiteral("04.10.20211"));
    EXPECT_EQ(form.StringGrid1->Cells(9, 10), QStringLiteral("U.S. Open - New York"));
    EXPECT_TRUE(form.StringGrid1->Cells(0, 11).isEmpty());
    EXPECT_EQ(form.StringGrid2->Cells(0, 0), QStringLiteral("G. Hart/A. Bell"));

    EXPECT_EQ(form.Grid1->RowCount(), 2);
    EXPECT_EQ(form.Grid1->Cells(0, 0), QStringLiteral("Australian Open - Melbourne4"));
    EXPECT_EQ(form.Grid2->RowCount(), 1);
    const int lastYear = QDate::currentDate().year();
    EXPECT_EQ(form.GrandGridSingles->Cells(1, lastYear - 2020 + 1), QStringLiteral("WON"));
    EXPECT_EQ(form.GrandGridSingles->Cells(3, lastYear - 2020 + 1), QStringLiteral("Third"));
    EXPECT_EQ(form.GrandGridSingles->Cells(0, lastYear - 1986 + 1), QStringLiteral("1986"));
    EXPECT_EQ(form.GrandGridDoubles->Cells(1, lastYear - 2020 + 1), QStringLiteral("WON"));

    EXPECT_EQ(form.Win1Panel->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Lose1Panel->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Current1Panel->text(), QStringLiteral("1 win"));
    EXPECT_EQ(form.Current2Panel->text(), QStringLiteral("1 win"));
    EXPECT_EQ(form.RetSGrid->Cells(0, 0), QStringLiteral("Cy Dorn"));
    EXPECT_EQ(form.RetSGrid->Cells(2, 1), QStringLiteral("6-2 1-0 ret."));
    EXPECT_TRUE(form.RetDGrid->Cells(0, 0).isEmpty());

    // Tie-break points of all surfaces, then of hard courts only.
    EXPECT_EQ(form.TieWinPanel->text(), QStringLiteral("26"));
    EXPECT_EQ(form.TieLosePanel->text(), QStringLiteral("18"));
    form.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    EXPECT_EQ(form.TieWinPanel->text(), QStringLiteral("19"));
    EXPECT_EQ(form.TieLosePanel->text(), QStringLiteral("15"));

    // Pies of matches, then of wins, by surface 1 to 5.
    ASSERT_EQ(form.PieSeries2->Count(), 3);
    EXPECT_EQ(form.PieSeries2->Label(0), QStringLiteral("Hard"));
    EXPECT_EQ(form.PieSeries2->YValue(0), 7);
    form.RadioButton8->click();
    ASSERT_EQ(form.PieSeries2->Count(), 2);
    EXPECT_EQ(form.PieSeries2->YValue(1), 1);
    EXPECT_EQ(form.PieSeries3->YValue(0), 2);
}

TEST_F(DetailCareer, DoublesSwitchedOff) {
    noDoubles = true;
    TDetailForm form(nullptr, Subject());
    form.LoadCareer();
    EXPECT_TRUE(form.CareerLoaded());
    // Hidden or shown on their own tabs (only the first tab is in view).
    EXPECT_TRUE(form.StringGrid2->isHidden());
    EXPECT_FALSE(form.Label44->isHidden());
    EXPECT_EQ(form.Label46->text(), Lang(993));
    EXPECT_TRUE(form.Chart4->isHidden());
    EXPECT_FALSE(form.Chart3->isHidden());
    EXPECT_TRUE(form.StringGrid2->Cells(0, 0).isEmpty());
}

TEST_F(DetailCareer, CrossTablesOfTheMainList) {
    TDetailForm form(nullptr, Subject());
    EXPECT_EQ(form.ComboBox1->count(), 9);
    EXPECT_EQ(form.ComboBox1->itemText(8), Lang(224));
    // View 0: seasons by surface.
    EXPECT_EQ(form.MainGrid->RowCount(), 2 + (QDate::currentDate().year() - 2015 + 1) + 1);
    EXPECT_EQ(form.MainGrid->Cells(1, 7), QStringLiteral("1-0")); // 2020 on hard
    EXPECT_EQ(form.MainGrid->Cells(1, 8), QStringLiteral("0-1")); // 2021 on hard
    form.ComboBox1->setCurrentIndex(7);                           // tie-breaks
    EXPECT_EQ(form.MainGrid->ColCount(), 7);
    EXPECT_EQ(form.MainGrid->Cells(0, 3), CategoryName(2, "atp"));
    EXPECT_EQ(form.MainGrid->Cells(1, 3), QStringLiteral("1-0"));
    EXPECT_EQ(form.MainGrid->Cells(6, 8), QStringLiteral("1-0"));
}

} // namespace

namespace {

TEST_F(DetailCareer, BiorhythmButtonsAndReadOut) {
    TDetailSubject subject = Subject();
    subject.BirthDate = QStringLiteral("01.03.1990");
    TDetailForm form(nullptr, subject);
    form.ChosenDate = QDate(1990, 3, 1).addDays(100);
    form.ShowBiorhythm();
    EXPECT_EQ(form.PhysicLabel->text(), QStringLiteral("81 %"));
    EXPECT_EQ(form.EmotLabel->text(), QStringLiteral("-43 %"));
    EXPECT_EQ(form.IntelLabel->text(), QStringLiteral("18 %"));
    EXPECT_EQ(form.BioDate->text(), QStringLiteral("09.06.1990:"));
    ASSERT_EQ(form.Series1->Count(), 15);
    EXPECT_EQ(form.Series1->Label(13), QStringLiteral("15/06"));
    // A day on: the chart moves with the chosen date.
    form.SpeedButton4->click();
    EXPECT_EQ(form.ChosenDate, QDate(1990, 6, 10));
    EXPECT_EQ(form.Series1->YValue(6), 81);
    form.SpeedButton2->click();
    EXPECT_EQ(form.ChosenDate, QDate(1990, 5, 11));
    // Without a birth date the chart keeps what it showed.
    TDetailForm unknown(nullptr, Subject());
    EXPECT_EQ(unknown.Series1->Count(), 0);
    unknown.SpeedButton1->click();
    EXPECT_EQ(unknown.Series1->Count(), 0);
}

TEST_F(DetailCareer, AdjacentWeeksButton) {
    TDetailForm form(nullptr, Subject());
    EXPECT_EQ(form.NextValPanel->text(), QStringLiteral("?"));
    ASSERT_TRUE(form.Button3->isEnabled());
    form.Button3->click();
    // The fixture's matches are long past: nothing last or this week, no entry next week.
    EXPECT_EQ(form.PrevValPanel->text(), QStringLiteral("-"));
    EXPECT_EQ(form.CurrValPanel->text(), QStringLiteral("-"));
    EXPECT_EQ(form.NextValPanel->text(), QStringLiteral("?"));
    EXPECT_TRUE(form.Button3->isEnabled());
}

} // namespace
