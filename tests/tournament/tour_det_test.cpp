#include "core/color_settings.h"
#include "data/user_schema.h"
#include "panels/display_board.h"
#include "platform/chart/chart.h"
#include "platform/ui/color.h"
#include "platform/ui/string_grid.h"
#include "tests/support/recording_canvas.h"
#include "tests/tournament/tour_fixture.h"
#include "tournament/tour_det_data.h"
#include "tournament/tour_det_form.h"
#include "tournament/tour_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

QList<int> ids(const QList<TEdition>& chain) {
    QList<int> out;
    for (const TEdition& e : chain)
        out << e.Id;
    return out;
}

QStringList texts(const QList<TChampion>& champions) {
    QStringList out;
    for (const TChampion& c : champions)
        out << c.Year + u' ' + c.Text;
    return out;
}

} // namespace

TEST_F(TourDbTest, EditionsFollowTheLinksAndStopAtALoop) {
    const QList<TEdition> chain = EditionChain(db, QStringLiteral("atp"), 30);
    EXPECT_EQ(ids(chain), (QList<int>{30, 20, 10}));
    EXPECT_EQ(chain[1].Year, u"2023");
    EXPECT_EQ(chain[2].Date, u"07.02.2022");
    EXPECT_EQ(EditionIdList(chain), u"(30,20,10)");
    // 50 links to 51, which links back to 50: each edition once, then the walk ends.
    EXPECT_EQ(ids(EditionChain(db, QStringLiteral("atp"), 50)), (QList<int>{50, 51}));
    // A link to no row ends the chain with that edition, empty.
    db.Execute(QStringLiteral("update tours_atp set link_t=99 where id_t=10"));
    const QList<TEdition> broken = EditionChain(db, QStringLiteral("atp"), 20);
    EXPECT_EQ(ids(broken), (QList<int>{20, 10, 99}));
    EXPECT_FALSE(broken.last().Found);
    EXPECT_TRUE(broken.last().Year.isEmpty());
}

TEST_F(TourDbTest, ChampionsOfEveryEditionNewestFirst) {
    const QString list = EditionIdList(EditionChain(db, QStringLiteral("atp"), 30));
    EXPECT_EQ(texts(Champions(db, QStringLiteral("atp"), list, false)),
              (QStringList{"2024 Anna Berg (SWE)", "2023 Eva Fors (SWE)", "2022 Carl Dahl (NOR)"}));
    EXPECT_EQ(texts(Champions(db, QStringLiteral("atp"), list, true)),
              (QStringList{"2024 Anna Berg/Carl Dahl (SWE/NOR)"}));
    // A partner whose name two players share gets no country.
    db.Execute(QStringLiteral("update games_atp set id1_g=5, id2_g=4 where id1_g=4"));
    EXPECT_EQ(texts(Champions(db, QStringLiteral("atp"), list, true)),
              (QStringList{"2024 Eva Fors/Gus Holm (SWE/)"}));
    EXPECT_EQ(texts(Champions(db, QStringLiteral("atp"), QStringLiteral("(50,51)"), false)),
              (QStringList{"2024 Anna Berg (SWE)", "2023 Anna Berg (SWE)"}));
}

TEST_F(TourDbTest, PointsAndPrizeMoneyWithTheirCurrencies) {
    const TTourCard card = ReadTourCard(db, QStringLiteral("atp"), 30);
    const TPointsTable table = PointsTable(db, card, u',');
    EXPECT_EQ(table.Headers[1], u"Entry Points");
    EXPECT_EQ(table.Headers[2], u"Race Points");
    EXPECT_EQ(table.Headers[3], QStringLiteral("Singles, ") + QChar(0x20AC));
    EXPECT_EQ(table.Headers[4], u"Doubles, L");
    EXPECT_EQ(table.Cells[1][1], u"250");
    EXPECT_EQ(table.Cells[1][9], u"12"); // qualifiers
    EXPECT_EQ(table.Cells[3][1], u"1 500");
    EXPECT_EQ(table.Cells[3][2], u"12,5");
    EXPECT_TRUE(table.Cells[3][9].isEmpty()); // the currency mark is no value
    EXPECT_EQ(table.Cells[4][1], u"2 000 000");
    EXPECT_TRUE(table.Cells[4][12].isEmpty());
    for (int row = 1; row <= 12; ++row)
        EXPECT_TRUE(table.Cells[2][size_t(row)].isEmpty()) << row; // no race points
    EXPECT_EQ(PointsValueText(1500, u'.'), u"1,500");
    // An edition without points rows keeps the dollar headers and empty columns.
    const TPointsTable none = PointsTable(db, ReadTourCard(db, QStringLiteral("atp"), 20), u',');
    EXPECT_EQ(none.Headers[3], u"Singles, $");
    EXPECT_EQ(none.Headers[4], u"Doubles, $");
    EXPECT_TRUE(none.Cells[1][1].isEmpty());
}

// A prize column without a list of its own names the currency the tournament
// pays in: that of the other prize list.
TEST_F(TourDbTest, APrizeColumnWithoutItsListTakesTheTournamentsCurrency) {
    const QString euro = QStringLiteral("\u20ac");
    const struct {
        int Singles, Doubles; // the points rows of the edition (0: none)
        QString SinglesHead, DoublesHead;
    } cases[] = {
        {2, 0, "Singles, " + euro, "Doubles, " + euro}, // paid in euros, no doubles list
        {0, 3, "Singles, L", "Doubles, L"},
        {2, 3, "Singles, " + euro, "Doubles, L"}, // each list its own
        {0, 0, "Singles, $", "Doubles, $"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Singles << " " << c.Doubles);
        db.Execute(QStringLiteral("update tours_atp set singles_t=:1, doubles_t=:2 where id_t=30"),
                   {c.Singles, c.Doubles});
        const TPointsTable table =
            PointsTable(db, ReadTourCard(db, QStringLiteral("atp"), 30), u',');
        EXPECT_EQ(table.Headers[3], c.SinglesHead);
        EXPECT_EQ(table.Headers[4], c.DoublesHead);
    }
}

TEST_F(TourDbTest, CardAndTourPageLinks) {
    const TTourCard card = ReadTourCard(db, QStringLiteral("atp"), 30);
    EXPECT_EQ(card.SiteUrl, u"https://lyon.example");
    EXPECT_EQ(card.Tier, u"250");
    EXPECT_EQ(FedPageUrl(QStringLiteral("atp"), card.Name, {}, card.Rank, card.FedPageUrl, {}),
              QStringLiteral("https://www.atptour.com/Tennis/Tournaments/lyon.aspx"));
    struct Case {
        const char* Tour;
        const char* Name;
        int Rank;
        const char* Code;
        const char* Url;
    } cases[] = {
        {"wta", "Open - Paris St. Louis", 3, "x123",
         "https://www.wtatennis.com/tournament/2019-paris-st-louis-france-77"},
        {"atp", "Open", 1, "abcdef", ""}, // categories 0 and 1 have no page
        {"atp", "Open", 4, " ab ", ""},   // nor a code of two characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(FedPageUrl(QLatin1String(c.Tour), QLatin1String(c.Name), QStringLiteral("France"),
                             c.Rank, QLatin1String(c.Code), QStringLiteral(" 77 ")),
                  QLatin1String(c.Url))
            << c.Name;
}

TEST(TourChart, MeanGamesOfCompletedMatchesPerRound) {
    TColorSettings colors = DefaultColorSettings();
    const QList<QPair<int, QString>> matches = {{4, "6-4 6-4"},
                                                {4, "7-6(3) 6-0"},
                                                {4, "6-1 ret."}, // the retirement does not count
                                                {10, "6-3 6-4"},
                                                {11, "6-0 6-0"}, // no bar for the bronze match
                                                {12, "w/o"},     // nor for a final without games
                                                {9, "6-7(2) 7-6(5) 6-4"}};
    const QList<TChartBar> bars = ChartBars(matches, colors);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[0].Label, u"First");
    EXPECT_DOUBLE_EQ(bars[0].Value, (20 + 19) / 2.0);
    EXPECT_EQ(bars[0].Color, colors.FirstCol);
    EXPECT_EQ(bars[1].Label, u"1/4");
    EXPECT_DOUBLE_EQ(bars[1].Value, 36);
    EXPECT_EQ(bars[2].Label, u"1/2");
    EXPECT_DOUBLE_EQ(bars[2].Value, 19);
    EXPECT_EQ(bars[2].Color, colors.F2Col);
}

TEST_F(TourDbTest, ChartOfAnEditionCountsItsSinglesOrDoubles) {
    const TColorSettings colors = DefaultColorSettings();
    const QList<TChartBar> singles = EditionChartBars(db, QStringLiteral("atp"), 30, false, colors);
    ASSERT_EQ(singles.size(), 2); // the first round's match was not played out
    EXPECT_DOUBLE_EQ(singles[0].Value, 19);
    EXPECT_DOUBLE_EQ(singles[1].Value, 39);
    const QList<TChartBar> doubles = EditionChartBars(db, QStringLiteral("atp"), 30, true, colors);
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0].Round, 12);
    EXPECT_DOUBLE_EQ(doubles[0].Value, 20);
}

TEST_F(TourDbTest, APlayersRecordOverEveryEdition) {
    TADODataSet rows;
    rows.Connection = &db;
    rows.SetCommandText(
        PlayerRecordCommand(QStringLiteral("atp"), 1, QStringLiteral("(30,20,10)")));
    rows.Open();
    const TPlayerRecord record = BuildPlayerRecord(rows, 1);
    ASSERT_EQ(record.Rows.size(), 6);
    // Newest first: the 2024 final (a win with three tie-breaks).
    EXPECT_EQ(record.Rows[0],
              (QStringList{"Anna Berg", "Carl Dahl", "11.02.20243", "Final", "Clay",
                           "7-6(4) 6-7(5) 7-6(2)", "2-1", "-1", "39", "Lyon Open"}));
    // The retirement: no set score, difference or total.
    EXPECT_EQ(record.Rows[1].mid(5, 3), (QStringList{"6-1 ret.", "", ""}));
    // The 2023 final lost 4-6 3-6: the set score turned round, 12 against 7 games.
    EXPECT_EQ(record.Rows[2].mid(5, 4), (QStringList{"6-4 6-3", "0-2", "5", "19"}));
    EXPECT_EQ(record.Matches, (TWonLost{4, 2}));
    EXPECT_EQ(record.Finals, (TWonLost{1, 2}));
    EXPECT_EQ(record.Tiebreaks, (TWonLost{2, 1}));
    EXPECT_EQ(record.Sets, (TWonLost{2 + 1 + 2 + 2 + 1, 1 + 2 + 2}));
    EXPECT_EQ(record.Games, (TWonLost{20 + 6 + 7 + 12 + 12 + 13, 19 + 1 + 12 + 4 + 15 + 0}));
    const std::array<int, 10> scores{0, 0, 0, 0, 0, 0, 2, 1, 1, 1};
    EXPECT_EQ(record.SetScores, scores);
}

// A tournament id that names no edition (0 on a database with far dates) gives
// an empty chain: its list "()" selects no champion and no match, no error.
TEST_F(TourDbTest, EmptyChainHasNoChampionsAndNoRecord) {
    const QList<TEdition> chain = EditionChain(db, QStringLiteral("atp"), 0);
    EXPECT_TRUE(chain.isEmpty());
    const QString list = EditionIdList(chain);
    EXPECT_EQ(list, u"()");
    for (const bool doubles : {false, true})
        EXPECT_TRUE(Champions(db, QStringLiteral("atp"), list, doubles).isEmpty()) << doubles;
    TADODataSet rows;
    rows.Connection = &db;
    rows.SetCommandText(PlayerRecordCommand(QStringLiteral("atp"), 1, list));
    rows.Open();
    EXPECT_EQ(rows.RecordCount(), 0);
    EXPECT_EQ(BuildPlayerRecord(rows, 1).Matches, (TWonLost{0, 0}));
}

TEST_F(TourDbTest, SearchTextIsMatchedLiterally) {
    const auto labels = [this](const QString& text) {
        QStringList shown;
        for (const TFoundPlayer& player : SearchPlayers(db, QStringLiteral("atp"), text))
            shown << player.Label;
        return shown;
    };
    EXPECT_EQ(labels(QStringLiteral("berg")), (QStringList{"Anna Berg"})); // the pair is left out
    EXPECT_TRUE(labels(QStringLiteral("a\"_%'")).isEmpty());
    EXPECT_EQ(labels(QString()).size(), 5);
}

// Two players of one name: the search tells them apart as the player picker
// does, and each is found with his own id, "Gus" or "HOLM" alike.
TEST_F(TourDbTest, SearchTellsPlayersOfOneNameApart) {
    // One country and no birth date: only the ids tell them apart.
    QStringList alike;
    for (const TFoundPlayer& player : SearchPlayers(db, QStringLiteral("atp"), "gus holm"))
        alike << player.Label;
    alike.sort();
    EXPECT_EQ(alike, (QStringList{"Gus Holm (DEN, #6)", "Gus Holm (DEN, #7)"}));
    db.Execute(QStringLiteral("update players_atp set date_p=:1 where id_p=7"), {Day(1995, 4, 3)});
    for (const char* text : {"Gus", "HOLM", "s Ho"}) {
        QStringList found;
        for (const TFoundPlayer& player :
             SearchPlayers(db, QStringLiteral("atp"), QString::fromLatin1(text)))
            found << QStringLiteral("%1 %2 %3").arg(player.Id).arg(player.Name, player.Label);
        found.sort();
        EXPECT_EQ(found, (QStringList{"6 Gus Holm Gus Holm (DEN)",
                                      "7 Gus Holm Gus Holm (DEN, 03.04.1995)"}))
            << text;
    }
    // A name inside another name is no second player of it.
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                              "(8, 'Gus Holmer', 'FIN')"));
    QStringList labels;
    for (const TFoundPlayer& player : SearchPlayers(db, QStringLiteral("atp"), "Holmer"))
        labels << player.Label;
    EXPECT_EQ(labels, QStringList{"Gus Holmer"});
}

// A match between two players of one name counts for the one of the id.
TEST_F(TourDbTest, ARecordCountsTheMatchesOfItsPlayersId) {
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (7, 6, 20, 4, '6-2 6-2')"));
    for (const auto& [id, expected] :
         {std::pair{6, TWonLost{0, 1}}, std::pair{7, TWonLost{1, 0}}}) {
        TADODataSet rows;
        rows.Connection = &db;
        rows.SetCommandText(
            PlayerRecordCommand(QStringLiteral("atp"), id, QStringLiteral("(30,20,10)")));
        rows.Open();
        EXPECT_EQ(BuildPlayerRecord(rows, id).Matches, expected) << id;
    }
}

// ---- The window ---------------------------------------------------------------------------

class TourDetFormTest : public TourDbTest {
protected:
    TourDetFormTest() {
        TourServices& s = tourServices();
        saved = s;
        s = TourServices();
        s.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        s.ProgramDir = [this] { return folder.Path() + u'/'; };
        s.PlayerName = [this] { return playerName; };
        s.SetPlayerName = [this](const QString& name) { playerName = name; };
        s.OpenURL = [this](const QString& url, bool rewrite) {
            opened << url + (rewrite ? QStringLiteral(" rewritten") : QString());
        };
    }
    ~TourDetFormTest() override { tourServices() = saved; }

    TourServices saved;
    QString playerName = QStringLiteral("Main Player");
    QStringList opened;
};

TEST_F(TourDetFormTest, ShowsTheCardEditionsChampionsAndPoints) {
    TTourDetForm form(30, nullptr);
    EXPECT_EQ(form.NameLabel->text(), u"Lyon Open");
    EXPECT_EQ(form.DateLabel->text(), u"05.02.2024");
    EXPECT_EQ(form.StringGrid->RowCount(), 2);
    EXPECT_EQ(form.StringGrid->RowTexts(0), (QStringList{"06.02.2023", "EUR 600 000", "Clay"}));
    EXPECT_EQ(form.SinglesWinnerGrid->RowCount(), 3);
    EXPECT_EQ(form.SinglesWinnerGrid->Cells(1, 1), u"Eva Fors (SWE)");
    EXPECT_EQ(form.SinglesWinnerGrid->ColWidths(1), 216);
    EXPECT_EQ(form.PointsGrid->Cells(3, 0), QStringLiteral("Singles, ") + QChar(0x20AC));
    EXPECT_EQ(form.PointsGrid->Cells(0, 5), u"Fourth");
    EXPECT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.Series4->Count(), 2);
    EXPECT_EQ(form.ADODataSet4.RecordCount(), 1); // the final's statistics
    EXPECT_TRUE(form.Panel6->isVisibleTo(&form));
    // The links: the site as stored, the tour's page through the rewriting.
    form.OfSiteLabelClick();
    form.FedPageLabelClick();
    EXPECT_EQ(opened, (QStringList{"https://lyon.example",
                                   "https://www.atptour.com/Tennis/Tournaments/lyon.aspx "
                                   "rewritten"}));
    // Doubles on the chart: the year list stays.
    form.RadioButton2->click();
    EXPECT_EQ(form.Series4->Count(), 1);
    EXPECT_EQ(form.ADODataSet4.RecordCount(), 0);
    form.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(form.Series4->Count(), 0);
    EXPECT_EQ(form.ComboBox1->count(), 3);
    // Commands whose windows are missing are disabled and say so.
    EXPECT_FALSE(form.EditButton->isEnabled());
    EXPECT_FALSE(form.EditButton->toolTip().isEmpty());
}

TEST_F(TourDetFormTest, NotesFollowTheEditionsByTheirOwnKeys) {
    TADOConnection notes(QStringLiteral("Data Source=") + folder.FilePath("mynotes.mdb"));
    OpenCreatingFile(notes);
    CreateNotesSchema(notes);
    notes.Execute(QStringLiteral("insert into notes (id, Note) values (200020, :1)"),
                  {QStringLiteral("<p>Rain all week</p>")});
    // Another tour's note under the key of the 2022 edition is not that edition's.
    notes.Execute(QStringLiteral("insert into notes (id, Note, tour) values (200010, :1, 'mxt')"),
                  {QStringLiteral("<p>A mixed pair</p>")});
    TTourDetForm form(30, nullptr);
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(form.TourLabel->text(), u"Lyon Open (05.02.2024)");
    form.NextButtonClick(); // already the newest: nothing
    EXPECT_EQ(form.EditionIndex, 0);
    form.PrevButton->click();
    EXPECT_EQ(form.DBRichEdit1->toPlainText(), u"Rain all week");
    EXPECT_EQ(form.ShownNoteKey(), 200020);
    form.PrevButton->click();
    form.PrevButton->click(); // the oldest: nothing more
    EXPECT_EQ(form.EditionIndex, 2);
    EXPECT_EQ(form.TourLabel->text(), u"Lyon Open (07.02.2022)");
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().isEmpty());
    // The editor, once it exists, is opened on the shown edition's key.
    int key = 0;
    tourServices().OpenNotes = [&](QWidget*, int k, const QString&) { key = k; };
    form.EditButtonClick();
    EXPECT_EQ(key, 200010);
    EXPECT_TRUE(form.NoteTimer->isActive()); // the note is read again without blocking
}

TEST_F(TourDetFormTest, PictureIsReadUnderItsOneFileName) {
    // Edition 30 is shown from "0030.jpg" only; a five-digit name is not tried.
    const struct {
        const char* File;
        bool Shown;
    } cases[] = {{"0030.jpg", true}, {"00030.jpg", false}};
    for (const auto& c : cases) {
        QDir(folder.Path()).mkpath(QStringLiteral("tours/atp"));
        const QString file = folder.FilePath(QStringLiteral("tours/atp/") + QLatin1String(c.File));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(file, "JPG"));
        TTourDetForm form(30, nullptr);
        const QImage shown = form.Image->pixmap().toImage();
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_EQ(middle.red() > 200 && middle.green() < 60, c.Shown) << c.File;
        QFile::remove(file);
    }
}

TEST_F(TourDetFormTest, FindsAPlayerAndShowsTheRecord) {
    {
        TTourDetForm form(30, nullptr);
        form.PageControl1->setCurrentWidget(form.TabSheet4);
        for (const char* key : {"KeyButton1", "KeyButton4", "KeyButton17"}) // b, e, r
            form.findChild<QToolButton*>(QLatin1String(key))->click();
        EXPECT_EQ(form.Edit->text(), u"ber");
        ASSERT_EQ(form.ListBox1->count(), 1);
        form.ListBox1DblClick();
        EXPECT_EQ(form.RecordPlayerId, 1);
        EXPECT_EQ(playerName, u"Anna Berg");
        EXPECT_EQ(form.StringGrid1->RowCount(), 6);
        EXPECT_EQ(form.AllBoard->Display1->Cells(), DisplayNumberCells(4, 3));
        EXPECT_EQ(form.SetGrid->Cells(1, 6), u"2");
        EXPECT_TRUE(form.Button1->isVisibleTo(&form));
        EXPECT_FALSE(form.Button1->isEnabled()); // the statistics window comes later
        form.SpeedButton2Click();
        EXPECT_EQ(form.Edit->text(), u"be");
        form.close();
    }
    EXPECT_EQ(playerName, u"Main Player"); // given back when the window closes
}

// The second Gus Holm (7) beat Carl Dahl at Lyon in 2023: chosen from the list
// by what tells him apart, his record is read by his id; the first has none.
TEST_F(TourDetFormTest, TheRecordOfThePlayerChosenWhereTwoShareAName) {
    db.Execute(QStringLiteral("update players_atp set date_p=:1 where id_p=7"), {Day(1995, 4, 3)});
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (7, 2, 20, 4, '6-2 6-2')"));
    TTourDetForm form(30, nullptr);
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.Edit->setText(QStringLiteral("holm"));
    QStringList listed;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        listed << form.ListBox1->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"Gus Holm (DEN)", "Gus Holm (DEN, 03.04.1995)"}));
    const struct {
        const char* Label;
        int Id;
        TWonLost Record;
    } choices[] = {{"Gus Holm (DEN, 03.04.1995)", 7, {1, 0}}, {"Gus Holm (DEN)", 6, {0, 0}}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.Label);
        const QList<QListWidgetItem*> items =
            form.ListBox1->findItems(QString::fromLatin1(choice.Label), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        form.ListBox1->setCurrentItem(items.front());
        emit form.ListBox1->itemDoubleClicked(items.front());
        EXPECT_EQ(form.RecordPlayerId, choice.Id);
        EXPECT_EQ(playerName, u"Gus Holm");
        EXPECT_EQ(form.AllBoard->Display1->Cells(), DisplayNumberCells(choice.Record.Won, 3));
        EXPECT_EQ(form.StringGrid1->Cells(0, 0),
                  choice.Record.Won ? QStringLiteral("Gus Holm") : QString());
    }
}

// The two Gus Holms met at Lyon in 2023: in each one's record only his own
// cell takes the colour, though both cells bear the one name.
TEST_F(TourDetFormTest, NameCellsAreColouredByTheSideNotByTheName) {
    db.Execute(QStringLiteral("update players_atp set date_p=:1 where id_p=7"), {Day(1995, 4, 3)});
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (7, 6, 20, 4, '6-2 6-2')"));
    TSettingsValues values;
    values.Colors.WinCol = 0x00AA00;
    values.Colors.LoseCol = 0x0000AA;
    tourServices().Settings = [&values] { return &values; };
    const QColor white = ColorFromTColor(0xFFFFFF), win = ColorFromTColor(0x00AA00),
                 lose = ColorFromTColor(0x0000AA);
    TTourDetForm form(30, nullptr);
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.Edit->setText(QStringLiteral("holm"));
    const auto fillOf = [&form](int col) {
        RecordingCanvas canvas;
        form.StringGrid1->DrawCell(canvas, col, 0, QRect(0, 0, 100, 20), {});
        return canvas.calls(CanvasCall::Fill).back().fill; // the painter draws over the default
    };
    const struct {
        const char* Label;
        QColor Winner, Loser;
    } choices[] = {{"Gus Holm (DEN, 03.04.1995)", win, white}, {"Gus Holm (DEN)", white, lose}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.Label);
        const QList<QListWidgetItem*> items =
            form.ListBox1->findItems(QString::fromLatin1(choice.Label), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        form.ListBox1->setCurrentItem(items.front());
        emit form.ListBox1->itemDoubleClicked(items.front());
        ASSERT_EQ(form.StringGrid1->Cells(0, 0), form.StringGrid1->Cells(1, 0));
        EXPECT_EQ(fillOf(0), choice.Winner);
        EXPECT_EQ(fillOf(1), choice.Loser);
    }
}

TEST_F(TourDetFormTest, OpensOnATournamentIdOfNoEditionWithEmptyLists) {
    TTourDetForm form(0, nullptr);
    EXPECT_EQ(form.ComboBox1->count(), 0);
    EXPECT_TRUE(form.SinglesWinnerGrid->Cells(1, 0).isEmpty());
    EXPECT_TRUE(form.DoublesWinnerGrid->Cells(1, 0).isEmpty());
    // A player's record over no edition is empty too.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.Edit->setText(QStringLiteral("berg"));
    ASSERT_EQ(form.ListBox1->count(), 1);
    form.ListBox1->setCurrentRow(0);
    form.ListBox1DblClick();
    EXPECT_EQ(form.RecordPlayerId, 1);
    EXPECT_TRUE(form.StringGrid1->Cells(0, 0).isEmpty());
    EXPECT_EQ(form.AllBoard->Display1->Cells(), DisplayNumberCells(0, 3));
}

TEST_F(TourDetFormTest, TheStatisticsChartSaysWhatItsFiguresAre) {
    tourServices().LangText = [](int entry) { return QStringLiteral("E%1").arg(entry); };
    TTourDetForm form(30, nullptr);
    form.show();
    EXPECT_EQ(form.Chart2->Title(), QStringLiteral("E732"));
    form.hide();
}
