// The odds window driven as a person does: loaded from the main list, its
// stored odds, its downloads from a local server, the copies, the replay and
// the graph.

#include "tests/support/test_support.h"
#include "tests/today/odds_fixture.h"

#include "platform/chart/chart.h"
#include "platform/ui/string_grid.h"
#include "today/graph_form.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const QString pinLine = QStringLiteral("2024-03-05\t14:20:00\t1.85\t2.05\t22.5\t1.8\t2.0\t1.5\t-1.5"
                                       "\t1.9\t1.9\n");

QStringList memoLines(const QPlainTextEdit* memo) {
    return memo->toPlainText().isEmpty() ? QStringList() : memo->toPlainText().split(u'\n');
}

} // namespace

TEST_F(OddsWindowTest, StoredOddsFollowTheShownPairInBothOrientations) {
    // Paris: stored winner first; the Tokyo final's row names the loser first.
    ShowMatchOfTour(1);
    EXPECT_EQ(OddsForm->Label1->text(), QStringLiteral("Abel Corder"));
    EXPECT_EQ(OddsForm->Grid->ColCount(), 14);
    EXPECT_EQ(OddsForm->MFGrid->ColCount(), 15);
    EXPECT_EQ(OddsForm->Grid->RowTexts(1).mid(0, 3), QStringList({"Marathonbet", "1,5", "2,6"}));
    EXPECT_EQ(OddsForm->Grid->RowTexts(2).mid(0, 3), QStringList({"Pinnacle", "", ""}));
    EXPECT_EQ(OddsForm->Grid->RowTexts(0).mid(10), QStringList({"2-0", "2-1", "1-2", "0-2"}));
    EXPECT_EQ(OddsForm->PinGrid->RowTexts(0).mid(0, 4), QStringList({"E43", "E781", "K1", "K2"}));
    EXPECT_TRUE(OddsForm->URLs.Pin.endsWith(QStringLiteral("/odds/1-2-1-12-atp-pin.txt")));
    EXPECT_TRUE(OddsForm->Label3->text().startsWith(QStringLiteral("7-6(5) 6-7(3) 7-6(4)     ")));

    ShowMatchOfTour(2);
    EXPECT_EQ(OddsForm->Label1->text(), QStringLiteral("Cy Evers"));
    EXPECT_EQ(OddsForm->Grid->RowTexts(1).mid(0, 3), QStringList({"Marathonbet", "2", "1,8"}));
    EXPECT_FALSE(OddsForm->Flag1->isHidden());
}

TEST_F(OddsWindowTest, OddsPictureAndFollowingTheMainGrid) {
    form->Grid->SetRow(1);
    form->OImageClick();
    ASSERT_TRUE(OddsForm->isVisible());
    const QString first = OddsForm->Label2->text();
    // A new selection in the main grid reloads the open window.
    form->Grid->SetRow(3);
    form->ADODataSet1.SetRecNo(3);
    const QString third =
        form->ADODataSet1.FieldByName(QStringLiteral("player2.name_p"))->AsString();
    EXPECT_EQ(OddsForm->Label2->text(), third);
    EXPECT_NE(first, third);
    // Closing only hides the window and stores its choices.
    OddsForm->CheckBox1->setChecked(true);
    OddsForm->close();
    EXPECT_FALSE(OddsForm->isVisible());
    TRegistry reg;
    reg.OpenKey(form->LangTable[LangKeySlot], false);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("AutoDownload")));
}

TEST_F(OddsWindowTest, DownloadsTrySwappedNamesAndSkipMalformedLines) {
    // Pinnacle under the swapped name only, Marathonbet with one bad line, the
    // point-by-point record of 12 lines under the swapped name.
    Put("/odds/2-1-1-12-atp-pin.txt", pinLine);
    Put("/odds/1-2-1-12-atp-mf.txt",
        QStringLiteral("2024-03-05\t14:20:00\t1.5\t2.5\t22.5\t1.8\t2.0\t-2.5\t2.5\t1.9\t1.9\t2.2\t4"
                       "\t5\t6\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\nnot a line\n"));
    QString points;
    for (int i = 0; i < 12; ++i)
        points += QStringLiteral("[%1*-0]\n").arg(i % 2 ? 15 : 30);
    Put("/livescore/2-1-1-12-atp.txt", points);
    ShowMatchOfTour(1);

    OddsForm->SpeedButton(1)->click();
    EXPECT_EQ(OddsForm->PinGrid->Cells(2, 1), QStringLiteral("2,05")); // K1 and K2 exchanged
    EXPECT_EQ(OddsForm->PinGrid->Cells(3, 1), QStringLiteral("1,85"));
    EXPECT_EQ(OddsForm->PinGrid->Cells(4, 1), QStringLiteral("-1,5"));
    EXPECT_EQ(OddsForm->PinGrid->Cells(8, 1), QStringLiteral("22,5"));
    EXPECT_EQ(OddsForm->PinGrid->RowCount(), 12);
    EXPECT_EQ(OddsForm->BestK1Row[1], 1);
    EXPECT_EQ(OddsForm->StatusBar1->text(), QStringLiteral("E783"));

    OddsForm->SpeedButton(6)->click();
    EXPECT_EQ(OddsForm->MFGrid->Cells(11, 1), QStringLiteral("2,2"));
    EXPECT_EQ(OddsForm->MFGrid->Cells(0, 2), QString());
    EXPECT_EQ(OddsForm->StatusBar1->text(), QStringLiteral("E783 (E1160 1)"));

    OddsForm->SpeedButton(11)->click();
    EXPECT_EQ(memoLines(OddsForm->Memo3).size(), 12);
    EXPECT_EQ(memoLines(OddsForm->Memo3).first(), QStringLiteral("[0-30*]"));
    EXPECT_FALSE(OddsForm->SpeedButton(12)->isHidden());
    // Point lines are left out of the shown memo unless asked for.
    EXPECT_TRUE(memoLines(OddsForm->Memo1).isEmpty());
    OddsForm->CheckBox2->click();
    EXPECT_EQ(memoLines(OddsForm->Memo1).size(), 12);

    // Copies: the Pinnacle list with its header line, each line ended by CR LF.
    OddsForm->SpeedButton(2)->click();
    const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(copied.size(), 3);
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral("05.03\t")));
    EXPECT_EQ(copied[1].count(u'\t'), 11);
}

TEST_F(OddsWindowTest, MissingFilesTimeOutsAndStaleAnswers) {
    ShowMatchOfTour(1);
    OddsForm->SpeedButton(1)->click();
    EXPECT_EQ(OddsForm->StatusBar1->text(), QStringLiteral("E780"));
    OddsForm->SpeedButton(11)->click();
    EXPECT_EQ(OddsForm->StatusBar1->text(), QStringLiteral("E775"));
    EXPECT_TRUE(OddsForm->SpeedButton(12)->isHidden());

    // An answer that does not come in time.
    SetOddsTimeouts(2000, 300);
    Put("/odds/1-2-1-12-atp-mf.txt", QStringLiteral("hold"));
    OddsForm->SpeedButton(6)->click();
    EXPECT_EQ(OddsForm->StatusBar1->text(),
              QStringLiteral("E774 ") + HttpFailureText(HttpFailure::TimeOut));
    EXPECT_TRUE(OddsForm->SpeedButton(6)->isEnabled());

    // Another match shown while a download runs: the request stops and its
    // answer never reaches the new match.
    SetOddsTimeouts(2000, 2000);
    Put("/odds/1-2-1-12-atp-pin.txt", QStringLiteral("hold"));
    Put("/odds/3-1-2-10-atp-pin.txt", pinLine);
    QTimer::singleShot(100, OddsForm, [this] { ShowMatchOfTour(2); });
    OddsForm->SpeedButton(1)->click();
    EXPECT_EQ(OddsForm->Label1->text(), QStringLiteral("Cy Evers"));
    EXPECT_EQ(OddsForm->PinGrid->Cells(0, 1), QString());
    EXPECT_FALSE(OddsForm->StatusBar1->text().startsWith(QStringLiteral("E774")));
}

TEST_F(OddsWindowTest, ReplayShowsTheBoardsAfterEachStep) {
    OddsForm->Label1->setText(QStringLiteral("Abel Corder"));
    OddsForm->Label2->setText(QStringLiteral("Bo Dane"));
    OddsForm->Memo3->setPlainText(
        QStringLiteral("0-0\n[15*-0]\n[15*-15]\n[40-A*]\n1-0\n6-4 3-6 2-1\nab\n[0-0]"));
    ASSERT_FALSE(PlayForm);
    OddsForm->SpeedButton(12)->click(); // makes the replay window and starts it
    ASSERT_TRUE(PlayForm);
    EXPECT_TRUE(PlayForm->isVisible());
    PlayForm->CheckBox1->setChecked(true);
    EXPECT_TRUE(PlayForm->Timer1->isActive());
    EXPECT_EQ(PlayForm->Label2->text(), QStringLiteral("Bo Dane"));
    const struct {
        int Steps;
        const char* Match1;
        const char* Match2;
        const char* Game1;
        const char* Game2;
        bool Serve1, Serve2;
        int Sounds;
    } cases[] = {
        {1, "     0", "     0", "00", "00", false, false, 0},
        {3, "     0", "     0", "15", "15", true, false, 2},
        {4, "     0", "     0", "40", "AD", false, true, 3},
        {6, "   632", "   461", "00", "00", false, true, 5},
        {8, "   632", "   461", "00", "00", false, false, 5},
    };
    int done = 0;
    for (const auto& c : cases) {
        while (done < c.Steps) {
            PlayForm->Timer1Timer();
            ++done;
        }
        EXPECT_EQ(PlayForm->MatchBoard->Display1->Cells(),
                  DisplayTextCells(QString::fromLatin1(c.Match1), 6))
            << c.Steps;
        EXPECT_EQ(PlayForm->MatchBoard->Display2->Cells(),
                  DisplayTextCells(QString::fromLatin1(c.Match2), 6))
            << c.Steps;
        EXPECT_EQ(PlayForm->GameBoard->Display1->Cells(),
                  DisplayTextCells(QString::fromLatin1(c.Game1), 2))
            << c.Steps;
        EXPECT_EQ(PlayForm->GameBoard->Display2->Cells(),
                  DisplayTextCells(QString::fromLatin1(c.Game2), 2))
            << c.Steps;
        EXPECT_EQ(!PlayForm->Image1->isHidden(), c.Serve1) << c.Steps;
        EXPECT_EQ(!PlayForm->Image2->isHidden(), c.Serve2) << c.Steps;
        EXPECT_EQ(sounds, c.Sounds) << c.Steps;
    }
    EXPECT_TRUE(PlayForm->Timer1->isActive());
    PlayForm->Timer1Timer(); // past the last line: the replay ends
    EXPECT_FALSE(PlayForm->Timer1->isActive());

    // Pause and continue keep the place.
    PlayForm->StartReplay();
    PlayForm->Button1->click();
    EXPECT_FALSE(PlayForm->Timer1->isActive());
    EXPECT_EQ(PlayForm->Button1->text(), QStringLiteral("E872"));
    PlayForm->Button1->click();
    EXPECT_TRUE(PlayForm->Timer1->isActive());
}

TEST_F(OddsWindowTest, ReplayIntervalStaysBetweenAFifthAndFiveSeconds) {
    OddsForm->SpeedButton(12)->click();
    ASSERT_TRUE(PlayForm);
    const struct {
        const char* Typed;
        int Interval;
        const char* Shown;
    } cases[] = {{"0,25", 250, "0,25"}, {"10", 5000, "5"},    {"0,1", 200, "0,2"},
                 {"-1", 5000, "5"},     {"abc", 5000, "abc"}, {"1,5", 1500, "1,5"}};
    for (const auto& c : cases) {
        PlayForm->Edit1->setText(QString::fromLatin1(c.Typed));
        EXPECT_EQ(PlayForm->Interval(), c.Interval) << c.Typed;
        EXPECT_EQ(PlayForm->Edit1->text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
    EXPECT_EQ(form->ReplayInterval, 1500);
    PlayForm->Edit1->setText(QStringLiteral("4,95"));
    PlayForm->UpButton->click();
    EXPECT_EQ(PlayForm->Interval(), 5000);
    EXPECT_EQ(PlayForm->Edit1->text(), QStringLiteral("5"));
}

TEST_F(OddsWindowTest, GraphPlotsTheChosenGridsChanges) {
    ShowMatchOfTour(1);
    const char* const rows[][4] = {{"05.03", "10:00", "1,80", "2,00"},
                                   {"05.03", "10:05", "1,80", "2,00"},
                                   {"05.03", "10:10", "1,75", "2,10"},
                                   {"05.03", "10:15", "1,75", "2,05"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            OddsForm->PinGrid->SetCell(c, r + 1, QString::fromLatin1(rows[r][c]));
    OddsForm->GraphSource = true;
    TGraphForm graph(OddsForm);
    EXPECT_EQ(graph.windowTitle(), QStringLiteral("E877 (E879)"));
    ASSERT_EQ(graph.Series1->Count(), 3);
    EXPECT_EQ(graph.Series1->Label(1), QStringLiteral("10:10"));
    EXPECT_DOUBLE_EQ(graph.Series1->YValue(2), 1.75);
    EXPECT_EQ(graph.Series2->Count(), 0);
    EXPECT_TRUE(graph.EmptyLabel->isHidden());
    graph.RadioButton3->click();
    EXPECT_EQ(graph.Series2->Count(), 3);
    EXPECT_EQ(graph.Series2->ValueColor(0), QColor(Qt::blue));
    graph.RadioButton2->click();
    EXPECT_EQ(graph.Series1->Count(), 0);

    // Every figure on the axes is written with the program's decimal separator.
    for (QAbstractAxis* axis : DrawnView(*graph.Chart1)->chart()->axes()) {
        EXPECT_TRUE(axis->isVisible());
        auto* numbers = qobject_cast<QCategoryAxis*>(axis);
        if (numbers && axis->orientation() == Qt::Vertical) {
            EXPECT_TRUE(numbers->categoriesLabels().filter(QStringLiteral(".")).isEmpty())
                << numbers->categoriesLabels().join(u' ').toStdString();
        }
    }

    // The Marathonbet list was never downloaded: its button opens an empty
    // chart, with no axes around a range that no value set, that says why.
    QList<QAbstractAxis*> shownAxes{nullptr};
    int series = -1;
    QString words;
    QTimer::singleShot(0, [&] {
        if (!GraphForm)
            return;
        series = GraphForm->Series1->Count() + GraphForm->Series2->Count();
        if (GraphForm->EmptyLabel->isVisible())
            words = GraphForm->EmptyLabel->text();
        shownAxes.clear();
        for (QAbstractAxis* axis : DrawnView(*GraphForm->Chart1)->chart()->axes())
            if (axis->isVisible())
                shownAxes << axis;
        GraphForm->reject();
    });
    QTest::mouseClick(OddsForm->SpeedButton(9), Qt::LeftButton);
    EXPECT_EQ(series, 0);
    EXPECT_TRUE(shownAxes.isEmpty());
    EXPECT_EQ(words, QStringLiteral("E885"));
}

TEST_F(OddsWindowTest, KeysCopyTheListsAndEscCloses) {
    Put("/odds/1-2-1-12-atp-pin.txt", pinLine);
    ShowMatchOfTour(1);
    OddsForm->show();
    QApplication::setActiveWindow(OddsForm);
    OddsForm->SpeedButton(1)->click();
    OddsForm->Memo1->setFocus();
    OddsForm->SpeedButton(2)->click();
    const QString button = QApplication::clipboard()->text();
    EXPECT_EQ(button.count(QStringLiteral("\r\n")), 2);
    QApplication::clipboard()->clear();
    QTest::keyClick(OddsForm->Memo1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), button);
    QTest::keyClick(OddsForm->Memo1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count(QStringLiteral("\r\n")), 3);
    QTest::keyClick(OddsForm->Memo1, Qt::Key_Escape);
    EXPECT_FALSE(OddsForm->isVisible());
}

TEST_F(OddsWindowTest, AutomaticDownloadRunsOnceTheWindowIsShown) {
    Put("/odds/1-2-1-12-atp-pin.txt", pinLine);
    OddsForm->CheckBox1->setChecked(true);
    ShowMatchOfTour(1); // loaded while hidden: nothing yet
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(OddsForm->Timer1->isActive());
    OddsForm->show();
    // Pinnacle, then the point file and Marathonbet under both names each; the
    // last of them is missing.
    // (QTest's own waiting macros report to QTest, not to this test: wait here.)
    EXPECT_TRUE(QTest::qWaitFor([this] { return RequestCount() == 5; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return OddsForm->StatusBar1->text() == QStringLiteral("E780"); }, 5000));
    EXPECT_EQ(OddsForm->PinGrid->Cells(3, 1), QStringLiteral("2,05"));
}

TEST_F(OddsWindowTest, TheLastMatchChosenGetsItsDownloadsThoughOneWasRunning) {
    // The first match's Pinnacle answer is held back; the person moves on to
    // the second match in the main grid while it is awaited.
    Put("/odds/1-2-1-12-atp-pin.txt", QStringLiteral("hold"));
    Put("/odds/3-1-2-10-atp-pin.txt", pinLine);
    const auto rowOfTour = [this](int tourId) {
        TADODataSet& data = form->ADODataSet1;
        for (data.First(); !data.Eof(); data.Next())
            if (data.FieldByName(QStringLiteral("id_t"))->AsInteger() == tourId)
                return data.RecNo();
        return -1;
    };
    const int first = rowOfTour(1), second = rowOfTour(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    OddsForm->CheckBox1->setChecked(true);
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (!OddsForm->Downloading())
            return;
        chooser.stop();
        form->Grid->SetRow(second);
    });
    chooser.start();
    form->Grid->SetRow(first);
    form->OImageClick();
    // Pinnacle found, then the point file and Marathonbet missing under both
    // names: the status ends on the missing file, the grid holds the answer.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return OddsForm->StatusBar1->text() == QStringLiteral("E780"); }, 8000));
    EXPECT_FALSE(chooser.isActive());
    EXPECT_EQ(OddsForm->Label1->text(), QStringLiteral("Cy Evers"));
    EXPECT_EQ(OddsForm->PinGrid->Cells(2, 1), QStringLiteral("1,85"));
    EXPECT_TRUE(OddsForm->Button4->isEnabled());
}

TEST_F(OddsWindowTest, PanelsAndColumnsStandClearOfEachOther) {
    form->LangTable[786] = QStringLiteral("Download the three lists on opening");
    ShowMatchOfTour(1);
    OddsForm->Grid->SetCell(2, 1, QStringLiteral("12,085"));
    OddsForm->PinGrid->SetCell(3, 1, QStringLiteral("112,25"));
    OddsForm->show();
    OddsForm->FormResize();
    // The download panel and every grid end left of the point lines.
    for (QWidget* left : std::initializer_list<QWidget*>{OddsForm->Panel3, OddsForm->Grid,
                                                         OddsForm->PinGrid, OddsForm->MFGrid})
        EXPECT_LT(left->geometry().right(), OddsForm->Memo1->x())
            << left->objectName().toStdString();
    EXPECT_LT(OddsForm->PinGrid->geometry().right(), OddsForm->Panel3->x());
    EXPECT_GE(OddsForm->Panel3->width(), OddsForm->CheckBox1->geometry().right());
    // A column is as wide as its widest text.
    for (TStringGrid* grid : {OddsForm->Grid, OddsForm->PinGrid, OddsForm->MFGrid})
        for (int c = 0; c < grid->ColCount(); ++c)
            for (int r = 0; r < grid->RowCount(); ++r)
                EXPECT_GT(grid->ColWidths(c), grid->TextWidth(grid->Cells(c, r)) + 2)
                    << grid->objectName().toStdString() << ' ' << c << ',' << r;

    // The replay window's boards stand clear of each other and of the names.
    OddsForm->SpeedButton(12)->click();
    ASSERT_TRUE(PlayForm && PlayForm->isVisible());
    const QRect game = PlayForm->GameBoard->geometry();
    EXPECT_FALSE(PlayForm->MatchBoard->geometry().intersects(game));
    for (QWidget* panel : {PlayForm->Panel1, PlayForm->Panel2})
        EXPECT_FALSE(panel->geometry().intersects(game)) << panel->objectName().toStdString();
    EXPECT_LE(PlayForm->Panel1->geometry().right(), PlayForm->width() - 1);
}
