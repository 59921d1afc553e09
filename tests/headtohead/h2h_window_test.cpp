// The head-to-head window's summary, coming tournament, recent-form and
// biorhythm tabs on the small fixture, driven through their controls.

#include "core/language_table.h"
#include "data/user_schema.h"
#include "details/biorhythm.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "panels/display_board.h"
#include "platform/chart/chart.h"
#include "platform/desktop/desktop_services.h"
#include "platform/excel/excel.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "prediction/predict_params.h"
#include "tests/headtohead/h2h_fixture.h"
#include "tests/support/test_support.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

// Surrounds each window test with temporary settings, user databases, one match with odds and a
// set of replacement services. The form reaches the rest of the program through the global
// headServices(), so SetUp fills that object before a test builds a THeadForm. Some of the lambdas
// hold this, and TearDown must clear them before the fixture is gone. A test that needs other data
// or services changes them before constructing the form, which loads its content while it is being
// built.
class H2HWindow : public H2HDb {
protected:
    void SetUp() override {
        // Redirects the settings to the temporary folder first, so that the steps after it neither
        // read nor change the user's own.
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        // The final at Event 2024: Ana the favourite at 1.5 against 2.6.
        db.Execute("insert into odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, k2)"
                   " values (1, 2, 20, 4, 1, 1.5, 2.6)");
        HeadServices& services = headServices();
        // Assigning a fresh object drops whatever an earlier test has set, including services that
        // are not named below.
        services = HeadServices();
        // Each text becomes E and its entry number, so an expected "E288 Hard:" also proves which
        // language entry the label uses.
        services.LangText = [](int entry) { return QStringLiteral("E%1").arg(entry); };
        services.TourSuffix = [] { return QStringLiteral("atp"); };
        services.ProgramDir = [this] { return folder.Path() + u'/'; };
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        services.EventTourId = [this] { return eventTourId; };
        services.SetEventTourId = [this](int id) { eventTourId = id; };
        services.EventRound = [] { return 9; };
        services.OpenZodiacPage = [this](int sign) { zodiacPages << sign; };
        // Boxes are recorded and answered at once, since a real one would wait for a click. Tests
        // then require the list to be empty, or to hold the one message they provoke.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
        // Workbooks are written, never handed to a desktop program.
        SetDesktopOpener([](const QUrl&) { return true; });
    }
    // The services, handlers and settings path are global and would otherwise carry over into the
    // next test of the same process.
    void TearDown() override {
        headServices() = HeadServices();
        SetMessageBoxHandler({});
        SetDesktopOpener(nullptr);
        TRegistry::SetStorePath(QString());
    }

    // The loser comes from 3 - winner, which works for players 1 and 2 only. Any tour other than
    // 20 gets the name and date of the 2023 edition.
    static THeadPairMatch pair(int winner, int tour, const char* date, const char* round,
                               const char* score) {
        THeadPairMatch m;
        m.WinnerId = winner;
        m.LoserId = 3 - winner;
        m.WinnerName = winner == 1 ? "Ana Alpha" : "Bea Beta";
        m.LoserName = winner == 1 ? "Bea Beta" : "Ana Alpha";
        m.TourId = tour;
        m.TourName = tour == 20 ? "Event 2024" : "Event 2023";
        m.TourDate = tour == 20 ? "10.06.2024" : "12.06.2023";
        m.TourRank = 2;
        m.CourtId = 1;
        m.CourtName = "Hard";
        m.RoundName = QString::fromLatin1(round);
        m.Result = QString::fromLatin1(score);
        m.MatchDate = QString::fromLatin1(date);
        return m;
    }

    // Label3 and Label9 carry the birth dates from which the biorhythms are computed. The pair's
    // matches are handed over ready-made, so a meeting added to the database does not enter this
    // list by itself.
    THeadSubject subject() const {
        THeadSubject s;
        s.Tour = "atp";
        s.H2HName1 = s.Label2 = "Ana Alpha";
        s.H2HName2 = s.Label8 = "Bea Beta";
        s.H2HId1 = 1;
        s.H2HId2 = 2;
        s.Label3 = "10.01.1995";
        s.Label9 = "01.07.1997";
        s.PairMatches = {pair(1, 20, "11.06.2024", "First", "6-4 6-4"),
                         pair(2, 21, "16.06.2023", "1/2", "7-5 3-6 6-3")};
        return s;
    }

    // The label is looked up by the panel's object name with Caption behind it. A missing label
    // gives "(none)", so the test fails on a text and not on a null pointer.
    QString caption(QFrame* panel) {
        auto* label = panel->findChild<QLabel*>(panel->objectName() + "Caption");
        return label ? label->text() : QStringLiteral("(none)");
    }

    QTemporaryDir config;
    int eventTourId = 20;
    QStringList messages;
    QList<int> zodiacPages;
};

TEST_F(H2HWindow, SummaryTableBoardsAndChart) {
    THeadForm form(nullptr, subject());
    // Asserted first, with the texts printed, so that a failed loading step is named before the
    // grids that depend on it are read.
    ASSERT_TRUE(form.StepFailures.isEmpty()) << form.StepFailures.join(u'\n').toStdString();
    ASSERT_EQ(form.Grid3->RowCount(), 2);
    EXPECT_EQ(form.Grid3->RowTexts(0),
              (QStringList{"Ana Alpha", "Bea Beta", "Event 20242", "11.06.2024g", "First", "Hard",
                           "6-4 6-4", "2-0", "-4", "20"}));
    EXPECT_EQ(form.Grid3->RowTexts(1).mid(7), (QStringList{"1-2", "2", "30"}));
    // Each board gives both players' shares of their sum. Ana's games are 12 + 14 = 26 and Bea's 8
    // + 16 = 24, so 26 of 50 makes 52%.
    EXPECT_EQ(form.MatchesBoard->Hint(), "50% - 50%");
    EXPECT_EQ(form.SetsBoard->Hint(), "60% - 40%");         // 3 sets to 2
    EXPECT_EQ(form.GamesBoard->Hint(), "52% - 48%");        // 26 games to 24
    EXPECT_EQ(form.SetScoreBoards[0]->Hint(), "100% - 0%"); // Ana's 2-0
    EXPECT_EQ(form.SetScoreBoards[1]->Hint(), "0% - 100%"); // Bea's 2-1
    // No match ended 3-2, and without a sum there are no shares: the hint is empty, not a pair of
    // zeros.
    EXPECT_EQ(form.SetScoreBoards[4]->Hint(), "");
    ASSERT_EQ(form.Series5->Count(), 10);
    EXPECT_EQ(form.Series5->Label(3), "20-21");
    EXPECT_EQ(form.Series5->YValue(3), 1);
    EXPECT_EQ(form.Series5->YValue(8), 1); // 30 games
    // Changes the chart to the best-of-five bars. Both matches were decided by two won sets, so
    // none fits and the sum of the bars falls to 0.
    form.RadioButton2->click();
    EXPECT_EQ(form.Series5->Label(0), "<28");
    // The first bar's label reaches the drawn chart as written.
    form.Chart2->Render(QSize(400, 200));
    QStringList drawn;
    // The labels are read back from the drawn scene. If "<28" were taken as rich text, the < would
    // open a tag and the label would be missing from the plain text.
    for (QGraphicsItem* item : DrawnView(*form.Chart2)->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            drawn << text->toPlainText();
    EXPECT_TRUE(drawn.contains("<28")) << drawn.join(u'|').toStdString();
    EXPECT_EQ(form.Series5->Total(), 0);
    // Every number and label stands whole inside the chart, the top one too,
    // at the chart's least size and larger.
    form.RadioButton1->click();
    for (const QSize size : {form.Chart2->minimumSize(), QSize(400, 260)}) {
        form.Chart2->Render(size);
        for (QGraphicsItem* item : DrawnView(*form.Chart2)->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            // The document margin is blank space around the letters. It is taken off because only
            // the letters themselves have to lie inside the chart.
            const double margin = text->document()->documentMargin();
            EXPECT_TRUE(
                QRectF(QPointF(0, 0), size)
                    .contains(text->sceneBoundingRect().adjusted(margin, margin, -margin, -margin)))
                << text->toPlainText().toStdString() << " is cut at " << size.width() << "x"
                << size.height();
        }
    }
    // The per-year boards: the current season first, then 2024 chosen.
    EXPECT_TRUE(form.YearRadios.last()->isChecked());
    form.findChild<QRadioButton*>("Radio2024")->click();
    EXPECT_EQ(form.WinLoseBoard1->Hint(), "100% - 0%"); // Ana won both matches of 2024
}

TEST_F(H2HWindow, ComingTournamentAndRecordsThere) {
    THeadForm form(nullptr, subject());
    EXPECT_EQ(form.TourPanelCaption->text(),
              "Event 2024,   Val d'Or,   Hard,   $500 000,   Quarterfinal.");
    EXPECT_EQ(form.EventCountry, "Val d'Or");
    EXPECT_EQ(form.EventRoundName, "Quarterfinal");
    EXPECT_EQ(form.CourtComboBox->currentIndex(), 0);
    EXPECT_TRUE(form.Label6->isHidden()) << "the court box's caption";
    EXPECT_EQ(form.Court1Label->text(), "E288 Hard:");
    EXPECT_EQ(form.Strana2Label->text(), "E290 (Val d'Or):");
    // The court grid has its 50 rows however few matches there are, while the 4 tournament matches
    // are padded to 7 rows. Cells takes the column first, so (0, 4) is the first blank row, and
    // TourRecords holds the 4 matches without the padding.
    EXPECT_EQ(form.Court1Grid->RowCount(), 50);
    EXPECT_EQ(form.Tour1Grid->RowCount(), 7);
    EXPECT_EQ(form.Tour1Grid->Cells(3, 1), "1/2");
    EXPECT_EQ(form.Tour1Grid->Cells(0, 4), "");
    EXPECT_EQ(form.Tour2Grid->Cells(0, 0), "Ana Alpha");
    EXPECT_EQ(form.Country1Grid->RowCount(), 7);
    EXPECT_EQ(form.TourRecords[0].size(), 4u);
    EXPECT_EQ(form.Tour1Grid->ColWidths(0), form.Grid1->ColWidths(0));

    // Acrylic is not in the court box: no court is chosen.
    db.Execute("update tours_atp set id_c_t=6 where id_t=20");
    // The court is read during construction, so the changed row needs a second form. Its label
    // still names Acrylic although the box has nothing selected.
    THeadForm acrylic(nullptr, subject());
    EXPECT_EQ(acrylic.CourtComboBox->currentIndex(), -1);
    EXPECT_EQ(acrylic.CourtComboBox->currentText(), "");
    EXPECT_EQ(acrylic.Court1Label->text(), "E288 Acrylic:");
}

TEST_F(H2HWindow, TabCaptionsInTheBuiltInLanguage) {
    InitResources();
    // Static because the lambda below captures nothing, and because the services keep that lambda
    // until TearDown, when a local table would already be gone.
    static TLangTable english;
    LoadLanguageFile(LanguageFilePath(folder.Path(), "English"), english);
    // Has to be in place before the form is built, as the tab captions are fetched at that time.
    headServices().LangText = [](int entry) { return english[size_t(entry)]; };
    THeadForm form(nullptr, subject());
    const auto caption = [&form](QWidget* tab) {
        return form.PageControl1->tabText(form.PageControl1->indexOf(tab));
    };
    EXPECT_EQ(caption(form.TabSheet1), "Profiles");
    EXPECT_EQ(caption(form.TabSheet9), "Statistics");
    // Each tab says what it holds: no two share a caption.
    QStringList captions;
    for (int tab = 0; tab < form.PageControl1->count(); ++tab)
        captions << form.PageControl1->tabText(tab);
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), form.PageControl1->count()) << captions.join(u'|').toStdString();
}

TEST_F(H2HWindow, RecentFormFollowsItsControls) {
    THeadForm form(nullptr, subject());
    // The index of an entry is the Period option: 1 means the last 10 matches, 5 and 6 mean 28 and
    // 364 days. The handler is called directly, so the figures are recomputed whatever the change
    // of index itself triggers.
    form.ComboBox1->addItems({"5", "10", "25", "50", "100", "28", "364"});
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change();
    // Ana: four 2-0 wins, lost 1-2 and 0-2, and her own retirement.
    const QStringList sets = [&] {
        QStringList texts;
        // The rows keep the order of SetScores: 0 to 3 are 2-0, 2-1, 1-2 and 0-2, and 10 and 11
        // are the player's own and the opponent's retirements.
        for (int row = 0; row < 12; ++row)
            texts << form.Set1Grid->Cells(1, row);
        return texts;
    }();
    EXPECT_EQ(sets, (QStringList{"4", "0", "1", "1", "0", "0", "0", "0", "0", "0", "1", "0"}));
    // The match with odds supplies these figures. Ana won as favourite at 1.5, so a stake of 100
    // brings 50; Bea lost the same match as underdog and with it a stake of 50.
    EXPECT_EQ(caption(form.Fav1Panel), "1-0");
    EXPECT_EQ(caption(form.Dog2Panel), "0-1");
    EXPECT_EQ(caption(form.BR1Panel), "+50");
    EXPECT_EQ(caption(form.BR2Panel), "-50");
    EXPECT_EQ(form.Tot1Grid->RowTexts(0), (QStringList{"14", "1"}));
    EXPECT_EQ(form.Label9->text(), ">: 1"); // 30 games against 21.5
    // The spin box counts in tenths, so 200 moves the line from 21.5 to 20 games and two of Ana's
    // matches now equal it.
    form.UpDown1->setValue(200);
    EXPECT_EQ(form.Edit1->text(), "20");
    EXPECT_EQ(form.Label14->text(), "=: 2");
    form.HardCheckBox->click(); // the 20 games on clay stay
    EXPECT_EQ(form.Label14->text(), "=: 1");
    // The win with odds was on Hard. Without it the balance is 0, and the text of 0 is empty.
    EXPECT_EQ(caption(form.BR1Panel), "");
}

TEST_F(H2HWindow, BiorhythmCurvesStepsAndAnalysis) {
    THeadForm form(nullptr, subject());
    const QDate birth(1995, 1, 10);
    // Place 7 is today, the middle of 15 days with seven on either side. The test and the form
    // each take the current date, so the values agree only if both ran on the same day.
    const TBiorhythm today = ComputeBiorhythm(birth, QDate::currentDate(), false);
    ASSERT_EQ(form.Series1->Count(), 15);
    EXPECT_EQ(form.Series1->YValue(7), today.Values[0][7]);
    EXPECT_EQ(form.Series1->Title(), "E212");
    EXPECT_EQ(form.TodayE1Label->text(), QString::number(today.Values[1][7]));
    EXPECT_EQ(form.PhysicLabel1->text(), QString::number(today.Values[0][7]) + " %");
    EXPECT_EQ(form.LineSeries1->Count(), 15);
    // Thirty one-day steps reach where one step of thirty days does.
    for (int i = 0; i < 30; ++i)
        form.SpeedButton4->click();
    // Kept for comparison: the next two clicks together must lead to the same date, today plus 30
    // days, and to the same values.
    const auto stepped = form.BioValues;
    form.SpeedButton2->click();
    form.SpeedButton3->click();
    EXPECT_EQ(form.BioValues, stepped);
    EXPECT_EQ(form.BioDate1, QDate::currentDate().addDays(30));

    // The button is a toggle. The first click puts the match list in place of the chart and
    // changes the text from E416 to E417; the second click restores both.
    form.Bio1Button->click();
    EXPECT_FALSE(form.Bio1Grid->isHidden());
    EXPECT_TRUE(form.Chart->isHidden());
    EXPECT_EQ(form.Bio1Button->text(), "E417");
    EXPECT_EQ(form.Bio1Grid->RowCount(), 6); // the undated match is left out
    EXPECT_EQ(form.Bio1Grid->Cells(0, 0), "win");
    EXPECT_EQ(form.Bio1Grid->Cells(1, 0), "Bea Beta");
    EXPECT_EQ(form.BioAn1Grid->Cells(0, 3), "0...25");
    // Results are told from the side of the player whose list it is, so Bea's list can open with a
    // loss while Ana's opens with a win.
    EXPECT_EQ(form.Bio2Grid->Cells(0, 0), "loss");
    form.Bio1Button->click();
    EXPECT_TRUE(form.Bio1Grid->isHidden());
    EXPECT_EQ(form.Bio1Button->text(), "E416");

    // The workbook of player 2's list goes to the export folder.
    SetWorkbookFolder(folder.FilePath("Export"));
    // Reports a spreadsheet program as present, so the export does not depend on the machine. This
    // and the export folder are global and are put back right after the click.
    SetSpreadsheetProgramCheck([] { return true; });
    form.Excel2SpeedButton->click();
    SetWorkbookFolder(QString());
    SetSpreadsheetProgramCheck(nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(QDir(folder.FilePath("Export")).entryList({"*.xlsx"}).size(), 1);
}

TEST_F(H2HWindow, BandTablesShowEveryBandAndCurveAtTheDefaultAndLeastSize) {
    THeadForm form(nullptr, subject());
    // The grids get their real size only when their tab is the current one and the window is
    // shown, and the visible counts depend on that size.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.show();
    form.Bio1Button->click();
    // Both sizes are copied into the list before the first resize, so the default size is still
    // the one the form opened with.
    for (const QSize& size : {form.size(), form.minimumSize()}) {
        form.resize(size);
        // Lets the pending layout and resize events run. Without it the counts could still belong
        // to the previous size.
        QCoreApplication::processEvents();
        for (TStringGrid* bands : {form.BioAn1Grid, form.BioAn2Grid}) {
            // Adds the grid's name to a failure message, since the same two checks serve both
            // grids.
            SCOPED_TRACE(bands->objectName().toStdString());
            EXPECT_EQ(bands->VisibleColCount(), 4) << size.width() << "x" << size.height();
            EXPECT_EQ(bands->VisibleRowCount(), 8) << size.width() << "x" << size.height();
        }
    }
    form.hide();
}

TEST_F(H2HWindow, UnknownBirthDateLeavesTheCurvesEmpty) {
    THeadSubject s = subject();
    // Bea's birth date cannot be read as a date. Her curves then get no points, and the analysis
    // can still be opened but has nothing in its first row.
    s.Label9 = "N/A";
    THeadForm form(nullptr, s);
    EXPECT_EQ(form.LineSeries1->Count(), 0);
    form.Bio1Button->click();
    EXPECT_EQ(form.Bio2Grid->Cells(0, 0), "");
}

TEST_F(H2HWindow, WithoutComingMatchTheRecordsStayEmpty) {
    // Tournament 0 means that no match is coming. This must not count as a failed step; the record
    // grids are simply left blank.
    eventTourId = 0;
    THeadForm form(nullptr, subject());
    EXPECT_TRUE(form.StepFailures.isEmpty());
    EXPECT_EQ(form.EventCountry, "");
    EXPECT_EQ(form.Court1Grid->Cells(0, 0), "");
    EXPECT_EQ(form.CourtComboBox->currentIndex(), 0);
    // Without a tournament the court box falls back on its first item and keeps its caption. That
    // differs from a tournament on an unlisted court, which selects nothing.
    EXPECT_FALSE(form.Label6->isHidden());
}

} // namespace

namespace {

TEST_F(H2HWindow, PredictionRunsWithTheRecordsOfTheComingTournament) {
    // Names the user database whose predict_presets table supplies the coefficient presets.
    headServices().DataConnectionString = [] { return QStringLiteral("Data Source=MyData.mdb"); };
    THeadForm form(nullptr, subject());
    ASSERT_TRUE(form.StepFailures.isEmpty()) << form.StepFailures.join(u'\n').toStdString();
    EXPECT_GE(form.PresetComboBox->count(), 1);
    // The grid is hidden until a run has finished, so the tests below take its being shown as the
    // sign that the prediction succeeded.
    EXPECT_TRUE(form.PredictGrid->isHidden());
    form.PredictSpeedButton->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_FALSE(form.PredictGrid->isHidden());
    EXPECT_TRUE(form.PredictSpeedButton->isEnabled());
    // The record at the tournament is counted (a figure, not "-").
    EXPECT_NE(form.PredictGrid->Cells(1, 18), "-");
    EXPECT_TRUE(form.PredictGrid->Cells(1, 20).endsWith(u'%'));
    EXPECT_EQ(form.PredictGrid->Cells(1, 0), "Ana Alpha");
    // Figures carry the program's decimal separator, as everywhere else.
    for (int row : {4, 9, 14, 20}) {
        EXPECT_TRUE(form.PredictGrid->Cells(1, row).contains(u',')) << row;
        EXPECT_FALSE(form.PredictGrid->Cells(1, row).contains(u'.')) << row;
    }
}

// The default coefficients: kf20 2, kf21 1, kfos 0.10, kfsur 1.20, kfgam 0.25.
TEST_F(H2HWindow, HeadToHeadCorrectionWalksTheListTheWindowShows) {
    headServices().DataConnectionString = [] { return QStringLiteral("Data Source=MyData.mdb"); };
    // A clay meeting that the view, restricted to Hard, leaves out.
    addMatch(1, 2, 22, 4, "6-2 6-2", day(2022, 6, 14));
    THeadForm form(nullptr, subject());
    // Matches on the chosen court weigh 1.20, so the figures worked out below hold only while Hard
    // is selected.
    ASSERT_EQ(form.CourtComboBox->currentText(), "Hard");
    form.PredictSpeedButton->click();
    ASSERT_FALSE(form.PredictGrid->isHidden()) << messages.join(u'\n').toStdString();
    // Place 0: Ana 6-4 6-4 on Hard, weight 1 x 1.20; place 1: Bea 7-5 3-6 6-3
    // on Hard, weight 0.90 x 1.20. Set points: Ana 2 x 1.20, Bea 1 x 1.08.
    // Games: Ana (12 x 1.20 + 14 x 1.08) x 0.25, Bea (8 x 1.20 + 16 x 1.08) x 0.25.
    const QStringList rows[] = {{"E427 (1-1)", "2,40%", "1,08%"},
                                {"E428 (26-24)", "7,38%", "6,72%"}};
    // The brackets show what was counted. With the clay meeting included they would read 2-1 in
    // matches and 38-28 in games.
    for (int row = 10; row <= 11; ++row)
        EXPECT_EQ(form.PredictGrid->RowTexts(row), rows[row - 10]) << row;
    // The grid of the pair's matches shows the same two.
    EXPECT_EQ(form.Grid3->RowCount(), 2);
}

TEST_F(H2HWindow, AcrylicTournamentIsPredictedOnNoCourt) {
    headServices().DataConnectionString = [] { return QStringLiteral("Data Source=MyData.mdb"); };
    // Code 6 has no item in the court box, so the prediction works with code 0 and not with the
    // tournament's own code.
    db.Execute("update tours_atp set id_c_t=6 where id_t=20");
    THeadForm form(nullptr, subject());
    form.PredictSpeedButton->click();
    ASSERT_FALSE(form.PredictGrid->isHidden()) << messages.join(u'\n').toStdString();
    // Court code 0: no court in row 5's label, no match on it, an even court
    // chance, and no head-to-head match weighs 1.20: set points 2 x 1 and 1 x 0.90.
    const QStringList rows[] = {{"E422 ()", "0-0 (0-0)", "0-0 (0-0)"},
                                {"E423", "0-0 (0-0)", "0-0 (0-0)"},
                                {"E424", "0-0 (0-0)", "0-0 (0-0)"},
                                {"E425", "50,00%", "50,00%"},
                                {},
                                {"E427 (1-1)", "2,00%", "0,90%"}};
    for (int row = 5; row <= 10; ++row) {
        // The blank fifth entry of rows stands for this row and keeps the index row - 5 in step
        // with the grid.
        if (row == 9)
            continue; // the base chance, from the all-court records
        EXPECT_EQ(form.PredictGrid->RowTexts(row), rows[row - 5]) << row;
    }
}

TEST_F(H2HWindow, RunShowsItsProgressAndExportWaitsForIt) {
    THeadForm form(nullptr, subject());
    form.PageControl1->setCurrentWidget(form.TabSheet8);
    // A widget counts as visible only if its window and tab are shown as well, and the recording
    // of the bar's values below relies on that.
    form.show();
    SetWorkbookFolder(folder.FilePath("Export"));
    SetSpreadsheetProgramCheck([] { return true; });
    const auto workbooks = [this] {
        return QDir(folder.FilePath("Export")).entryList({"*.xlsx"}).size();
    };
    // Before any run the button does nothing.
    form.ExcelSpeedButton->click();
    EXPECT_EQ(workbooks(), 0);

    auto* bar = form.findChild<QProgressBar*>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    QList<int> shown;
    // Notes each new value of the bar, or -1 if it changes while out of view. One list then proves
    // that the bar moves, that it is visible meanwhile and that it never goes back.
    QObject::connect(bar, &QProgressBar::valueChanged, &form,
                     [&](int value) { shown << (bar->isVisible() ? value : -1); });
    form.PredictSpeedButton->click();
    EXPECT_FALSE(form.PredictGrid->isHidden());
    EXPECT_TRUE(bar->isHidden()) << "hidden once the run is done";
    ASSERT_GE(shown.size(), 3) << "the run moves the bar";
    EXPECT_FALSE(shown.contains(-1)) << "the bar is in view while it moves";
    // Setting the bar back to a lower value at the end of the run, while the connection still
    // listens, would break this order.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    form.ExcelSpeedButton->click();
    SetWorkbookFolder(QString());
    SetSpreadsheetProgramCheck(nullptr);
    EXPECT_EQ(workbooks(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    form.hide();
}

TEST_F(H2HWindow, UnreadablePresetTableKeepsTheBuiltInCoefficients) {
    {
        // The block ends this connection's life before the form opens the same database.
        TADOConnection data(QStringLiteral("Data Source=MyData.mdb"));
        data.Open();
        data.ExecuteNative("DROP TABLE predict_presets");
    }
    headServices().DataConnectionString = [] { return QStringLiteral("Data Source=MyData.mdb"); };
    THeadForm form(nullptr, subject());
    EXPECT_EQ(messages.size(), 1) << "the failure is told";
    // One message and no preset: the form goes on with the built-in coefficients, and the run
    // below has to work with them.
    EXPECT_TRUE(form.Predict == DefaultPredictParams());
    form.PredictSpeedButton->click();
    ASSERT_FALSE(form.PredictGrid->isHidden());
    // The period weights 1.50, 1.00 and 0.50 give a chance, not "N/A".
    EXPECT_TRUE(form.PredictGrid->Cells(1, 4).endsWith(u'%'))
        << form.PredictGrid->Cells(1, 4).toStdString();
    EXPECT_NE(form.PredictGrid->Cells(1, 20), "50.00%");
}

} // namespace
