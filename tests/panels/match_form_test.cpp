// The match statistics window: its entry fields, derived fields and percentage
// panels, and the lines it files in the statistics file.

#include "data/tennis_schema.h"
#include "data/update_script.h"
#include "panels/match_entry.h"
#include "panels/match_form.h"
#include "panels/panel_services.h"
#include "panels/stat_row.h"
#include "panels/stats_panel.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/mail.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/support/bounded_child.h"
#include "tests/support/box_answer.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

const QString connectionString = "Data Source=Vantero.mdb";

// Joins n NULLs with commas between them and none at either end, so that a long expected insert
// can be pieced together; nulls(2) gives NULL,NULL.
QString nulls(int n) {
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << "NULL";
    return list.join(',');
}

TEST(MatchEntry, FieldsStandForTheirColumns) {
    // Field numbers are not places in the table: fast_1 is field 35 but the sixteenth figure of an
    // insert. The mapping is therefore pinned by name, in both directions.
    const std::pair<int, const char*> cases[] = {
        {1, "fs_1"},     {2, "fsof_1"},   {3, "fs_2"},     {4, "fsof_2"}, {5, "aces_1"},
        {6, "aces_2"},   {12, "w1sof_1"}, {16, "w2sof_1"}, {19, "wis_1"}, {25, "rpw_1"},
        {26, "rpwof_1"}, {27, "rpw_2"},   {28, "rpwof_2"}, {29, "na_1"},  {33, "tpw_1"},
        {35, "fast_1"},  {36, "fast_2"},  {39, "a2s_1"},   {40, "a2s_2"},
    };
    for (const auto& [field, column] : cases) {
        EXPECT_EQ(MatchEntryColumn(field), column) << field;
        EXPECT_EQ(MatchEntryField(column), field) << column;
    }
    // Comparing sets ignores the order, so what counts is that fields and schema cover the same
    // columns. A figure added to the schema without an entry field fails here.
    QSet<QString> all;
    for (int f = 1; f <= MatchEntryFieldCount; ++f)
        all.insert(MatchEntryColumn(f));
    const QStringList columns = StatFigureColumns();
    EXPECT_EQ(all, QSet<QString>(columns.begin(), columns.end()));
    // One past the last field gives an empty name, not an error.
    EXPECT_EQ(MatchEntryColumn(41), "");
    // 34 and 35 pin the lower edge of the speed fields.
    EXPECT_FALSE(IsSpeedField(34));
    EXPECT_TRUE(IsSpeedField(35));
    EXPECT_TRUE(IsSpeedField(40));
}

// A refused text still yields NULL, so Refused is what tells a bad entry from an empty one. Miles
// are converted when both flags are set: 120 becomes 193 (120 x 1.609 = 193.08) and 75 becomes 120
// (120.7, cut and not rounded). A speed without mph, or a plain count with it, stays as typed.
TEST(MatchEntry, FigureAndTimeValues) {
    struct FigureCase {
        const char* text;
        bool speed, mph;
        const char* value;
        bool refused;
    } figures[] = {
        {"", false, false, "NULL", false},   {"  ", true, true, "NULL", false},
        {"12", false, false, "12", false},   {" 7", false, true, "7", false},
        {"abc", false, false, "NULL", true}, {"1.5", false, false, "NULL", true},
        {"120", true, true, "193", false},   {"75", true, true, "120", false},
        {"120", true, false, "120", false},  {"120", false, true, "120", false},
        {"-5", true, true, "-8", false}, // truncated toward zero
    };
    for (const FigureCase& c : figures) {
        const EntryValue v = EntryFigureValue(c.text, c.speed, c.mph);
        EXPECT_EQ(v.Text, c.value) << c.text;
        EXPECT_EQ(v.Refused, c.refused) << c.text;
    }

    // An untouched mask and a zero time both count as not recorded and raise no complaint, while a
    // half-filled mask or 75 minutes is refused. An accepted time gets a two-digit hour and double
    // quotes, ready to stand in the insert.
    struct TimeCase {
        const char* shown;
        const char* value;
        bool refused;
    } times[] = {
        {"_:__:__", "NULL", false},         {"0:00:00", "NULL", false},
        {" :  :  ", "NULL", false},         {"", "NULL", false},
        {"1:02:03", "\"01:02:03\"", false}, {"0:45:10", "\"00:45:10\"", false},
        {"1:__:__", "NULL", true},          {"1:75:00", "NULL", true},
        {"1:02:9_", "NULL", true},
    };
    for (const TimeCase& c : times) {
        const EntryValue v = EntryTimeValue(c.shown);
        EXPECT_EQ(v.Text, c.value) << c.shown;
        EXPECT_EQ(v.Refused, c.refused) << c.shown;
    }

    // The way back from the database: a date part is dropped, and the hour loses its leading zero
    // to fit the one-digit hour of the mask.
    EXPECT_EQ(EntryTimeFromStored("01:02:03"), "1:02:03");
    EXPECT_EQ(EntryTimeFromStored("30.12.1899 02:01:00"), "2:01:00");
    EXPECT_EQ(EntryTimeFromStored(""), "");
}

TEST(MatchEntry, PercentagesAndSums) {
    // 40 of 65 is 61.5 %, cut to 61. The third argument is the mark returned when no percentage
    // can be had: a zero divisor, or one side empty or not a number.
    EXPECT_EQ(EntryPercent("40", "65", "ER"), "61");
    EXPECT_EQ(EntryPercent("40", "0", "ER"), "ER");
    EXPECT_EQ(EntryPercent("", "65", "ER"), "ER");
    EXPECT_EQ(EntryPercent("4x", "65", "ER"), "ER");
    EXPECT_EQ(EntryPercent("", "", "ER"), ""); // nothing typed
    // The first list is added and the second taken away: 40 + 25 - 30 - 12 = 23. A negative result
    // is passed on, but one empty entry voids the whole sum instead of counting as zero.
    EXPECT_EQ(EntrySum({"40", "25"}, {"30", "12"}), "23");
    EXPECT_EQ(EntrySum({"65"}, {"70"}), "-5");
    EXPECT_EQ(EntrySum({"65", ""}, {"40"}), "");
}

TEST(MatchEntry, StatisticsFileLines) {
    StatsFileEntry entry;
    entry.Id1 = 1;
    entry.Id2 = 2;
    entry.IdT = 3;
    entry.IdR = 12;
    entry.TourSuffix = "atp";
    entry.Time = "_:__:__";
    // Everything empty: the key and forty-one NULLs, compressed into runs.
    StatsFileLines out = BuildStatsFileLines(entry);
    // Forty figures and the time make 41 NULLs, split as 12 + 12 + 12 + 5.
    EXPECT_EQ(out.Lines, QStringList{"iaa (1,2,3,12,12NU,12NU,12NU,5NU)"});
    EXPECT_TRUE(out.Refused.isEmpty());

    // Some figures, speeds in miles per hour, a time, one figure refused.
    entry.Fields[0] = "40";   // fs_1
    entry.Fields[1] = "65";   // fsof_1
    entry.Fields[4] = "x1";   // aces_1: refused
    // Fields counts from 0 while field numbers count from 1, so field 35 sits at index 34.
    entry.Fields[34] = "120"; // fast_1
    entry.Fields[35] = "75";  // fast_2
    entry.Fields[24] = "30";  // rpw_1
    entry.MilesPerHour = true;
    entry.Time = "1:02:03";
    entry.TourSuffix = "wta";
    entry.Replace = true;
    out = BuildStatsFileLines(entry);
    // The same row spelled out in table order. Thirteen NULLs cover the refused aces_1 and the
    // twelve figures before fast_1, seventeen lead to fast_2, two to rpw_1 and three to the time.
    // With the five figures given, that makes 5 + 35 = 40.
    const QString insert = "iaw (1,2,3,12,40,65," + nulls(13) + ",193," + nulls(17) + ",120," +
                           nulls(2) + ",30," + nulls(3) + ",\"01:02:03\")";
    ASSERT_EQ(out.Lines.size(), 2);
    EXPECT_EQ(out.Lines[0], "delete from stat_wta where id1=1 and id2=2 and id_t=3 and id_r=12");
    // Thirteen NULLs come out as 12NU,NULL because a single one is written in full; seventeen come
    // out as 12NU,5NU.
    EXPECT_EQ(out.Lines[1], "iaw (1,2,3,12,40,65,12NU,NULL,193,12NU,5NU,120,2NU,30,3NU,"
                            "\"01:02:03\")");
    // mid(3) takes off the abbreviation iaw and leaves the blank and the value list, which must
    // match what the expander makes of the compressed line.
    EXPECT_EQ(ExpandUpdateScript(out.Lines[1]), "insert into stat_wta values" + insert.mid(3));
    EXPECT_EQ(out.Refused, QStringList{"x1"});

    // The mixed tour's table has no abbreviation: its insert is written in full.
    entry.TourSuffix = "mxt";
    out = BuildStatsFileLines(entry);
    EXPECT_TRUE(out.Lines[0].startsWith("delete from stat_mxt where "));
    // Just the head is written out; the runs of NULL stay compressed.
    EXPECT_TRUE(out.Lines[1].startsWith("insert into stat_mxt values (1,2,3,12,40,65,12NU,"));
}

// One match with stored statistics (players 1 and 2 in tournament 1) and one
// without (players 1 and 3 in tournament 2), both finals.
class MatchFormTest : public ::testing::Test {
protected:
    // The order matters: the tables are created before rows go in, and the services are saved
    // before they are replaced. A test builds its form afterwards, because the form looks for
    // stored statistics while it is being constructed.
    void SetUp() override {
        TRegistry::SetStorePath(folder.FilePath("Pelmarex/Vantero.conf"));
        EnsureTennisDatabase(connectionString);
        TADOConnection db(connectionString);
        db.Open();
        for (auto [id, name] : {std::pair{1, "Alpha A."}, {2, "Beta B."}, {3, "Gamma C."}})
            db.Execute("insert into players_atp (id_p, name_p) values (:1, :2)",
                       {id, QString::fromUtf8(name)});
        // Tour t pairs player 1 with player t + 1, so tour 1 is the match against Beta and tour 2
        // the one against Gamma.
        for (int t : {1, 2}) {
            const double date = DateToDayNumber(QDate(2021, 3, 1).addDays(7 * t));
            db.Execute(
                "insert into tours_atp (id_t, name_t, date_t, id_c_t) values (:1, :2, :3, 1)",
                {t, "Tour " + QString::number(t), date});
            db.Execute("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) "
                       "values (1, :1, :2, 12, '6-4 6-4', :3)",
                       {t + 1, t, date + 6});
        }
        // Figures not named here stay NULL and must load as empty boxes.
        db.Execute("insert into stat_atp (id1, id2, id_t, id_r, fs_1, fsof_1, aces_1, fast_1, "
                   "rpw_2, mt) values (1, 2, 1, 12, 40, 64, 7, 198, 25, '01:32:05')");

        saved = panelServices();
        PanelServices& s = panelServices();
        // Texts become T and their number, so an expectation names the entry asked for and not its
        // wording.
        s.LangText = [](int entry) { return "T" + QString::number(entry); };
        s.TourSuffix = [] { return QStringLiteral("atp"); };
        s.ConnectionString = [] { return connectionString; };
        s.ProgramDir = [this] { return folder.Path() + "/"; };
        // Reads answer at the time of the call, so a test can change its reply between two clicks.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << caption + "|" + text;
            return answer;
        });
        SetMailSender([this](const MailMessage& m) {
            mails << m;
            return true;
        });
        SetDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }

    // The handlers capture this fixture. Left in place, they would reach into a destroyed object
    // when a later test triggers them.
    void TearDown() override {
        panelServices() = saved;
        SetMessageBoxHandler(nullptr);
        SetMailSender(nullptr);
        SetDesktopOpener(nullptr);
        TRegistry::SetStorePath(QString());
    }

    // The four numbers are id1, id2, id_t and id_r, the key of the statistics row inserted in
    // SetUp.
    std::unique_ptr<TMatchForm> stored() {
        return std::make_unique<TMatchForm>(1, 2, 1, 12, "Alpha A.", "Beta B.", nullptr);
    }
    std::unique_ptr<TMatchForm> unstored() {
        return std::make_unique<TMatchForm>(1, 3, 2, 12, "Alpha A.", "Gamma C.", nullptr);
    }

    // A file that cannot be opened gives the entry <missing>, whereas an emptied one gives an
    // empty list, so the two cannot be confused. SkipEmptyParts drops the piece after the last
    // line end.
    QStringList fileLines() {
        QFile f(folder.FilePath("stats.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {"<missing>"};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Delivers the focus-out event straight to the box, so neither a shown window nor real
    // keyboard focus is needed. sendEvent returns after the handlers have run, and the derived
    // fields can be read at once.
    static void leave(QLineEdit* edit) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
    }

    // Members are initialised in order of declaration, so the application object exists before
    // anything else here and before the forms.
    QApplication& app = TestApplication();
    TempProgramFolder folder;
    PanelServices saved;
    QStringList messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QList<MailMessage> mails;
    QStringList opened;
};

TEST_F(MatchFormTest, MatchWithoutStatisticsOpensOnTheEntryTabAndSavesInsertsOnly) {
    auto form = unstored();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    // isHidden asks about the button itself; isVisible would be false in any case, because the
    // form is not shown.
    EXPECT_TRUE(form->Button6->isHidden());
    // No empty table to look at: the view tab is not offered.
    EXPECT_FALSE(form->PageControl1->isTabEnabled(form->PageControl1->indexOf(form->TabSheet1)));
    for (int panel = 1; panel <= 12; ++panel)
        EXPECT_EQ(form->Panel(panel)->text(), "") << panel;
    EXPECT_EQ(form->P2Label->text(), "Gamma C.");
    EXPECT_EQ(form->KeyValues, " (1,3,2,12,");
    EXPECT_EQ(form->KeyWhere, "id1=1 and id2=3 and id_t=2 and id_r=12");

    form->Edit(5)->setText("9");
    form->Edit(35)->setText("120");
    form->CheckBox1->setChecked(true);
    form->MaskEdit1->setText("1:02:03");
    form->Button2->click();
    form->Edit(5)->setText("9");
    form->Button2->click(); // a second save appends a second insert, still no delete

    // Aces are the third figure, hence 2NU before the 9; after twelve NULLs follows fast_1, with
    // 120 miles turned into 193. By the second save the time is cleared, so its NULL joins the
    // last run: 2 + 1 + 12 + 12 + 12 + 2 = 41 values.
    EXPECT_EQ(fileLines(), QStringList({"iaa (1,3,2,12,2NU,9,12NU,193,12NU,12NU,\"01:02:03\")",
                                        "iaa (1,3,2,12,2NU,9,12NU,12NU,12NU,2NU)"}));
    EXPECT_EQ(form->Edit(5)->text(), ""); // cleared after the save
    EXPECT_EQ(form->MaskEdit1->displayText(), "_:__:__");
    // Cleared boxes show nothing, not the error mark.
    form->Edit(1)->setText("30");
    form->Edit(2)->setText("60");
    EXPECT_EQ(form->Panel(1)->text(), "50");
    form->Button2->click();
    for (int panel = 1; panel <= 12; ++panel)
        EXPECT_EQ(form->Panel(panel)->text(), "") << panel;
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MatchFormTest, StoredStatisticsShowAndLoadAndSaveReplacesTheRow) {
    auto form = stored();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_FALSE(form->Button6->isHidden());
    EXPECT_EQ(form->Stats->DataSet.RecordCount(), 1);

    form->Button6->click();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->Edit(1)->text(), "40");
    EXPECT_EQ(form->Edit(2)->text(), "64");
    EXPECT_EQ(form->Edit(35)->text(), "198");
    EXPECT_EQ(form->Edit(3)->text(), "");
    EXPECT_EQ(form->MaskEdit1->displayText(), "1:32:05");
    // 40 of 64 is 62.5 %, cut to 62.
    EXPECT_EQ(form->Panel(1)->text(), "62");
    // Fields load in order, so a stored receiving-points figure outlasts the
    // recomputation that the serve fields before it set off.
    EXPECT_EQ(form->Edit(27)->text(), "25");

    form->Button2->click();
    // The loaded figures go back unchanged. rpw_2 is the 39th figure, after 3 values, 12 NULLs,
    // the speed and 22 more NULLs; the lone NULL behind it is rpwof_2. The delete in front keeps
    // the insert from adding a second row for the key.
    EXPECT_EQ(fileLines(),
              QStringList({"delete from stat_atp where id1=1 and id2=2 and id_t=1 and id_r=12",
                           "iaa (1,2,1,12,40,64,7,12NU,198,12NU,10NU,25,NULL,\"01:32:05\")"}));
}

TEST_F(MatchFormTest, MixedMatchFileChangesOnlyTheMixedStatistics) {
    {
        // The same match, with 4 aces, goes into both the women's and the mixed tables, so that
        // lines aimed at the wrong table would show up in a row that is checked below.
        TADOConnection db(connectionString);
        db.Open();
        for (const char* tour : {"wta", "mxt"}) {
            const QString t = QLatin1String(tour);
            db.Execute("insert into players_" + t + " select * from players_atp");
            db.Execute("insert into tours_" + t + " select * from tours_atp");
            db.Execute("insert into games_" + t + " select * from games_atp");
            db.Execute("insert into stat_" + t +
                       " (id1, id2, id_t, id_r, aces_1) values (1, 2, 1, 12, 4)");
        }
    }
    panelServices().TourSuffix = [] { return QStringLiteral("mxt"); };
    auto form = stored();
    form->Button6->click();
    EXPECT_EQ(form->Edit(5)->text(), "4");
    form->Edit(5)->setText("11");
    form->Button2->click();

    // Applied as the maker applies a mailed file, the lines replace the mixed
    // row and leave the women's row of the same key as it was.
    TADOConnection db(connectionString);
    db.Open();
    ExecUpdateScript(db, QStringLiteral("stats.txt"), fileLines());
    for (const auto& [table, aces] : {std::pair{"stat_mxt", 11}, {"stat_wta", 4}}) {
        TADODataSet rows;
        // The data set borrows the connection, so db has to outlive rows.
        rows.Connection = &db;
        rows.SetCommandText(QStringLiteral("select aces_1 from ") + QLatin1String(table));
        rows.Open();
        ASSERT_EQ(rows.RecordCount(), 1) << table;
        EXPECT_EQ(rows.Fields(0)->AsInteger(), aces) << table;
    }
}

TEST_F(MatchFormTest, LeavingFieldsFillsDerivedFieldsAndPanels) {
    auto form = unstored();
    form->Edit(1)->setText("40");
    form->Edit(2)->setText("65");
    // The panel is right while typing, before a field has been left.
    EXPECT_EQ(form->Panel(1)->text(), "61");
    leave(form->Edit(2));
    // Leaving box 2 copies the 65 points served to box 28 and puts the remainder after first
    // serves, 65 - 40 = 25, in box 16.
    EXPECT_EQ(form->Edit(28)->text(), "65");
    EXPECT_EQ(form->Edit(16)->text(), "25");
    leave(form->Edit(1));
    EXPECT_EQ(form->Edit(12)->text(), "40");
    EXPECT_EQ(form->Edit(27)->text(), ""); // won on serve not typed yet

    form->Edit(11)->setText("30");
    form->Edit(15)->setText("12");
    EXPECT_EQ(form->Panel(2)->text(), "75");
    EXPECT_EQ(form->Panel(3)->text(), "48");
    // No field is left here: the change in box 15 completes (40 + 25) - (30 + 12), and panel 11
    // follows from the new box 27.
    EXPECT_EQ(form->Edit(27)->text(), "23");  // 65 played - 42 won
    EXPECT_EQ(form->Panel(11)->text(), "35"); // 23 of 65

    form->Edit(13)->setText("20");
    form->Edit(17)->setText("10");
    form->Edit(3)->setText("35");
    form->Edit(4)->setText("50");
    leave(form->Edit(3));
    leave(form->Edit(4));
    EXPECT_EQ(form->Edit(14)->text(), "35");
    EXPECT_EQ(form->Edit(18)->text(), "15");
    EXPECT_EQ(form->Edit(26)->text(), "50");
    EXPECT_EQ(form->Edit(25)->text(), "20"); // 50 - 30
    EXPECT_EQ(form->Panel(5)->text(), "40");
    leave(form->Edit(25));
    // Points won on serve plus points won receiving. The two totals, 62 and 53, add up to 115, the
    // 65 + 50 points served by both players.
    EXPECT_EQ(form->Edit(33)->text(), "62"); // 30 + 12 + 20
    leave(form->Edit(27));
    EXPECT_EQ(form->Edit(34)->text(), "53"); // 20 + 10 + 23

    form->Edit(22)->setText("0");
    form->Edit(21)->setText("3");
    EXPECT_EQ(form->Panel(4)->text(), "ER");
    form->Edit(16)->setText("x");
    // A text that is no number voids the sum, so box 27 goes empty. Panel 11 then has one side
    // empty and 65 on the other, which gives the mark and not a blank.
    EXPECT_EQ(form->Edit(27)->text(), "");
    EXPECT_EQ(form->Panel(11)->text(), "ER");

    form->Button1->click();
    for (int f = 1; f <= MatchEntryFieldCount; ++f)
        EXPECT_EQ(form->Edit(f)->text(), "") << f;
}

TEST_F(MatchFormTest, RefusedFigureIsReportedAndWrittenAsNull) {
    auto form = unstored();
    form->Edit(7)->setText("a1");
    form->MaskEdit1->setText("1:7");
    form->Button2->click();
    // The mask pads the typed 1:7 to 1:7_:__, and the time is reported before the figures. Both go
    // out as NULL, so the line equals that of an empty entry.
    EXPECT_EQ(messages, QStringList({"Error!|Error: 1:7_:__", "Error!|Error: a1"}));
    EXPECT_EQ(fileLines(), QStringList{"iaa (1,3,2,12,12NU,12NU,12NU,5NU)"});
}

TEST_F(MatchFormTest, UnwritableFileKeepsTheEntry) {
    ASSERT_TRUE(QDir(folder.Path()).mkdir("stats.txt")); // a folder where the file belongs
    auto form = unstored();
    form->Edit(5)->setText("9");
    form->Button2->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("T1|T102\n" + folder.FilePath("stats.txt")))
        << messages.first().toStdString();
    // A failed write must not clear the boxes as a successful save does, or the typed figures
    // would be lost.
    EXPECT_EQ(form->Edit(5)->text(), "9");
}

// A named pipe, or a link to another file, standing at the statistics file's
// name is replaced by the file, by the save and by the emptying: nothing
// waits for a reader and nothing is written through the link. Run in a child,
// so that a wait fails the test.
TEST_F(MatchFormTest, APipeOrLinkAtTheFilesNameIsReplacedNotWaitedOnOrWrittenThrough) {
    const QString path = folder.FilePath("stats.txt");
    const QString other = folder.FilePath("other.txt");
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"pipe", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link", [&] { return QFile::link(other, path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("someone else's\n");
        }
        for (const bool emptying : {false, true}) {
            // Clears what the round before left at the name; for a link this removes the link, not
            // its target.
            QFile::remove(path);
            ASSERT_TRUE(c.make());
            auto form = unstored();
            form->Edit(5)->setText("9");
            messages.clear();
            // Yes lets the emptying get past its question, the one message it may show. Saving may
            // show none.
            answer = QMessageBox::Yes;
            const ChildOutcome outcome = RunBoundedChild(
                [&] {
                    if (emptying)
                        form->Button4->click();
                    else
                        form->Button2->click();
                    // Counted inside the lambda, because a child process changes its own copy of
                    // messages and not the one held here.
                    return messages.size() == (emptying ? 1 : 0);
                },
                200, 20000);
            EXPECT_TRUE(outcome.Finished);
            EXPECT_TRUE(outcome.Succeeded);
            // isFile follows links and would accept one that leads to a regular file, so isSymLink
            // has to rule that out.
            EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
            // Zero lines also proves that the emptied file exists, since a missing one would count
            // as one entry.
            EXPECT_EQ(fileLines().size(), emptying ? 0 : 1);
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "someone else's\n");
        }
    }
}

TEST_F(MatchFormTest, EmptyOpenAndMailTheFile) {
    auto form = unstored();
    form->Edit(5)->setText("9");
    form->Button2->click();

    answer = QMessageBox::No;
    form->Button4->click();
    // The question names the file it empties.
    EXPECT_EQ(messages, QStringList{"T347|T658 \"" + folder.FilePath("stats.txt") + "\"?"});
    EXPECT_EQ(fileLines().size(), 1);
    answer = QMessageBox::Yes;
    form->Button4->click();
    EXPECT_EQ(fileLines(), QStringList());

    form->Button5->click();
    EXPECT_EQ(opened, QStringList{folder.FilePath("stats.txt")});

    form->Button3->click();
    // The file has just been emptied, and the mail still goes out with it attached.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].To, QStringList{"info@vantero.example"});
    EXPECT_EQ(mails[0].Cc, QStringList{"support@vantero.example"});
    EXPECT_EQ(mails[0].Subject, "Stats for Vantero database");
    EXPECT_EQ(mails[0].Body, "Hello.");
    EXPECT_EQ(mails[0].Attachments, QStringList{folder.FilePath("stats.txt")});
}

// The real question, answered by a stray Enter or Esc: the file keeps its lines.
TEST_F(MatchFormTest, EnterOrEscAtTheEmptyQuestionKeepsTheFile) {
    auto form = unstored();
    form->Edit(5)->setText("9");
    form->Button2->click();
    ASSERT_EQ(fileLines().size(), 1);
    SetMessageBoxHandler(nullptr);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Has to be set up before the click, which does not return until the real box is closed.
        // It hides the fixture's answer, which served the handler removed above.
        BoxAnswer answer(key);
        form->Button4->click();
        EXPECT_TRUE(answer.Answered) << key;
        EXPECT_EQ(answer.Text, "T658 \"" + folder.FilePath("stats.txt") + "\"?");
        EXPECT_EQ(answer.Focused, QMessageBox::No) << key;
        EXPECT_EQ(fileLines().size(), 1) << key;
    }
}

TEST_F(MatchFormTest, ShowingSetsTheTextsAndClosingKeepsThePlace) {
    auto form = unstored();
    // Showing is what fills in the texts. Those with a T come through LangText, while the names of
    // the statistics are fixed English.
    form->show();
    EXPECT_EQ(form->windowTitle(), "T643");
    EXPECT_EQ(form->PageControl1->tabText(0), "T652");
    EXPECT_EQ(form->PageControl1->tabText(1), "T653");
    EXPECT_EQ(form->Button2->text(), "T655");
    EXPECT_EQ(form->Button5->text(), "T804");
    EXPECT_EQ(form->Button6->text(), "T306");
    EXPECT_EQ(form->CheckBox1->text(), "T657");
    EXPECT_EQ(form->Label27->text(), "T781:");
    EXPECT_EQ(form->Label(1)->text(), "1st Serve %:");
    EXPECT_EQ(form->Label(9)->text(), "Receiving Points Won:");
    EXPECT_EQ(form->Label(14)->text(), "Average 2nd Serve Speed:");

    form->move(120, 80);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &escape);
    EXPECT_FALSE(form->isVisible());
    TRegistry reg;
    // Passing false means the key is not created, so opening it succeeds because closing the form
    // wrote it. The position is compared with the form's own, as a window system may not honour
    // 120 and 80 exactly.
    ASSERT_TRUE(reg.OpenKey("Software\\Pelmarex\\Vantero", false));
    EXPECT_EQ(reg.ReadInteger("MatchX0"), form->x());
    EXPECT_EQ(reg.ReadInteger("MatchY0"), form->y());
}

} // namespace
