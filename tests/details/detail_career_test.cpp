// The details window's career, cross-table, chart and biorhythm tabs on the
// career fixture (career_fixture.h), driven through the window's controls.

#include "core/code_tables.h"
#include "core/language_table.h"
#include "data/user_schema.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/settings/registry.h"
#include "platform/ui/color.h"
#include "platform/ui/string_grid.h"
#include "tests/details/career_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString Lang(int entry) {
    return entry == 231 ? QStringLiteral("Total") : QStringLiteral("E%1").arg(entry);
}

// Shows the window on its card and lets the career load, as opening it does.
void ShowLoaded(TDetailForm& form) {
    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(form.CareerLoaded(), 5000);
}

// Clicks a tab of the window.
void ClickTab(TDetailForm& form, QWidget* tab) {
    QTabBar* bar = form.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(form.PageControl1->indexOf(tab)).center());
    QApplication::processEvents();
}

// The width a text takes in the grid's font, bold or not, with the painter's
// 2 pixels in from either side.
int Needed(const TStringGrid* grid, const QString& text, bool bold = false) {
    QFont font = grid->font();
    font.setBold(bold);
    return QFontMetrics(font).horizontalAdvance(text) + 4;
}

// Every row of the grid is in its drawing area, from the header to the last.
void ExpectEveryCellInView(const TStringGrid* grid) {
    for (int row = 0; row < grid->RowCount(); ++row) {
        const QRect cell = grid->CellRect(0, row);
        EXPECT_FALSE(cell.isEmpty()) << "row " << row;
        EXPECT_LE(cell.bottom(), grid->viewport()->height()) << "row " << row;
    }
    for (int col = 0; col < grid->ColCount(); ++col) {
        const QRect cell = grid->CellRect(col, 0);
        EXPECT_FALSE(cell.isEmpty()) << "column " << col;
        EXPECT_LE(cell.right(), grid->viewport()->width()) << "column " << col;
    }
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
    // (QTest's waiting macros would not report to this test: wait here.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CareerLoaded(); }, 5000));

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

TEST_F(DetailCareer, TitlesGridsSizedWhenTheirTabShowsAndOnResize) {
    TDetailForm form(nullptr, Subject());
    ShowLoaded(form); // the titles tab was hidden while the career loaded
    ClickTab(form, form.TabSheet3);
    for (TStringGrid* titles : {form.Grid1, form.Grid2}) {
        SCOPED_TRACE(titles->objectName().toStdString());
        ASSERT_TRUE(titles->isVisible());
        // The name (less its category digit), date and surface are whole, and
        // the columns fill the drawing area.
        for (int row = 0; row < titles->RowCount(); ++row) {
            EXPECT_GE(titles->ColWidths(0), Needed(titles, titles->Cells(0, row).chopped(1)));
            EXPECT_GE(titles->ColWidths(1), Needed(titles, titles->Cells(1, row)));
            EXPECT_GE(titles->ColWidths(2), Needed(titles, titles->Cells(2, row)));
        }
        const int used = titles->ColWidths(0) + titles->ColWidths(1) + titles->ColWidths(2) +
                         3 * titles->GridLineWidth();
        EXPECT_EQ(used, titles->viewport()->width());
    }
    // A wider window gives the names the room.
    const int before = form.Grid1->ColWidths(0);
    form.resize(form.width() + 150, form.height());
    QApplication::processEvents();
    EXPECT_GT(form.Grid1->ColWidths(0), before);
    EXPECT_EQ(form.Grid1->ColWidths(0) + form.Grid1->ColWidths(1) + form.Grid1->ColWidths(2) +
                  3 * form.Grid1->GridLineWidth(),
              form.Grid1->viewport()->width());
}

TEST_F(DetailCareer, CareerGridColumnsHoldTheirWidestTexts) {
    TDetailForm form(nullptr, Subject());
    ShowLoaded(form);
    // Dates, "Qualifying", tournaments, years, the events' names, "WON" in bold.
    for (TStringGrid* grid : {form.StringGrid1, form.StringGrid2, form.GrandGridSingles,
                              form.GrandGridDoubles, form.RetSGrid}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const bool list = grid == form.StringGrid1 || grid == form.StringGrid2;
        for (int col = 0; col < grid->ColCount(); ++col)
            for (int row = 0; row < grid->RowCount(); ++row) {
                QString text = grid->Cells(col, row);
                if (list && col == 2)
                    text.chop(1); // the category digit is never written
                if (text.isEmpty())
                    continue;
                EXPECT_GE(grid->ColWidths(col), Needed(grid, text, text == QLatin1String("WON")))
                    << col << ", " << row << ": " << text.toStdString();
            }
    }
    EXPECT_EQ(form.StringGrid1->Cells(3, 3), RoundName(3)); // a qualifying round is listed
}

TEST_F(DetailCareer, NameCellsAreColouredByTheSideNotByTheName) {
    // The other Ana Bell (6) beat Ana Bell (1) in Rome: in each one's list only
    // the cell of the window's own player takes the colour; Gil Hart/Ana Bell
    // (13) beat Ed Fox/Gil Hart in the doubles list of Ana Bell (1).
    TColorSettings colors = DefaultColorSettings();
    colors.WinCol = 0x00AA00;
    colors.LoseCol = 0x0000AA;
    detailsServices().Colors = [colors] { return colors; };
    const QColor white = ColorFromTColor(0xFFFFFF), win = ColorFromTColor(colors.WinCol),
                 lose = ColorFromTColor(colors.LoseCol);
    const auto fillOf = [](TStringGrid* grid, int col, int row) {
        RecordingCanvas canvas;
        grid->DrawCell(canvas, col, row, QRect(0, 0, 100, 20), {});
        return canvas.calls(CanvasCall::Fill).back().fill; // the painter draws over the default
    };
    const auto rowOf = [](TStringGrid* grid, const QString& tournament) {
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->Cells(9, row) == tournament)
                return row;
        return -1;
    };
    const struct {
        int Id;
        QColor Winner, Loser;
    } sides[] = {{1, white, lose}, {6, win, white}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.Id);
        TDetailSubject subject = Subject();
        subject.PlayerId = side.Id;
        TDetailForm form(nullptr, subject);
        ShowLoaded(form);
        const int rome = rowOf(form.StringGrid1, QStringLiteral("Rome"));
        ASSERT_GE(rome, 0);
        EXPECT_EQ(form.StringGrid1->Cells(0, rome), form.StringGrid1->Cells(1, rome));
        EXPECT_EQ(fillOf(form.StringGrid1, 0, rome), side.Winner);
        EXPECT_EQ(fillOf(form.StringGrid1, 1, rome), side.Loser);
        if (side.Id != 1)
            continue;
        const int doubles = rowOf(form.StringGrid2, QStringLiteral("Australian Open Qualifying"));
        ASSERT_GE(doubles, 0);
        EXPECT_EQ(fillOf(form.StringGrid2, 0, doubles), win);
        EXPECT_EQ(fillOf(form.StringGrid2, 1, doubles), white);
    }
}

TEST_F(DetailCareer, CrossTablesShowEveryRowUpToTheTotals) {
    TDetailForm form(nullptr, Subject());
    ShowLoaded(form);
    ClickTab(form, form.TabSheet4);
    // Seasons to this year, surfaces, categories, set scores: each view whole.
    for (const int view : {0, 3, 1, 5}) {
        SCOPED_TRACE(view);
        form.ComboBox1->setCurrentIndex(view);
        QApplication::processEvents();
        ExpectEveryCellInView(form.MainGrid);
    }
    form.ComboBox1->setCurrentIndex(0);
    QApplication::processEvents();
    const int last = form.MainGrid->RowCount() - 1;
    EXPECT_EQ(form.MainGrid->Cells(0, last), QStringLiteral("Total"));
    EXPECT_EQ(form.MainGrid->Cells(0, last - 1), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(form.MainGrid->Cells(7, last), QStringLiteral("1-1"));
    ExpectEveryCellInView(form.MainGrid);
}

TEST_F(DetailCareer, GrandSlamGridsKnowEveryNameOfTheEvents) {
    // Titles at events named as public results name them, in any letter case;
    // doubles count the same names as singles.
    TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
    db.Execute(
        QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                       "values (120, 'Roland Garros', :1, 4, 2), (121, 'US Open', :2, 4, 1), "
                       "(122, 'US Open - New York', :3, 4, 1), "
                       "(123, 'Roland Garros - Paris', :4, 4, 2), (124, 'Us Open', :5, 4, 1), "
                       "(125, 'roland garros - paris', :6, 4, 2)"),
        {DateToDayNumber(QDate(2019, 5, 27)), DateToDayNumber(QDate(2019, 8, 26)),
         DateToDayNumber(QDate(2018, 8, 27)), DateToDayNumber(QDate(2017, 5, 29)),
         DateToDayNumber(QDate(2023, 8, 28)), DateToDayNumber(QDate(2016, 5, 23))});
    db.Execute(
        QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                       "values (1, 2, 120, 12, '6-1 6-1 6-1'), (1, 3, 121, 12, '6-2 6-2 6-2'), "
                       "(3, 1, 122, 10, '6-4 6-4 6-4'), (13, 11, 120, 4, '6-3 6-3'), "
                       "(13, 11, 123, 4, '6-3 6-3'), (1, 2, 124, 12, '6-3 7-6(5) 6-3'), "
                       "(13, 11, 125, 4, '6-4 6-4')"),
        {});
    db.Close();
    TDetailForm form(nullptr, Subject());
    ShowLoaded(form);
    const int lastYear = QDate::currentDate().year();
    const struct {
        int Year, Event;
        const char* Singles;
        const char* Doubles;
    } cells[] = {{2023, 4, "WON", "-"}, {2019, 2, "WON", "First"}, {2019, 4, "WON", "-"},
                 {2018, 4, "1/2", "-"}, {2017, 2, "-", "First"},   {2016, 2, "-", "First"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Year * 10 + c.Event);
        const int row = lastYear - c.Year + 1;
        EXPECT_EQ(form.GrandGridSingles->Cells(c.Event, row), QLatin1String(c.Singles));
        EXPECT_EQ(form.GrandGridDoubles->Cells(c.Event, row), QLatin1String(c.Doubles));
    }
    // The titles list and the grid count the same finals.
    EXPECT_EQ(form.Grid1->Cells(0, 0), QStringLiteral("Us Open4"));
    EXPECT_EQ(form.Grid1->Cells(0, 3), QStringLiteral("US Open4"));
    EXPECT_EQ(form.Grid1->Cells(0, 4), QStringLiteral("Roland Garros4"));
}

TEST_F(DetailCareer, BiorhythmHeadingHasItsOwnEntry) {
    TDetailForm form(nullptr, Subject());
    form.FormShow();
    EXPECT_EQ(form.Label19->text(), Lang(348) + u':');
    // The English words of the heading and of the category captions.
    TLangTable english;
    english.fill(QString());
    InitResources();
    LoadLanguageFile(QStringLiteral(":/Lang/English.lng"), english);
    EXPECT_EQ(english[348], QStringLiteral("Biorhythm"));
    EXPECT_EQ(english[86], QStringLiteral("Categories"));
}

} // namespace
