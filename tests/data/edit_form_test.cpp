// The correction tool: the lines it composes, the file it mails, and the
// direct operations on the local database.

#include "data/correction_lines.h"
#include "data/data_services.h"
#include "data/edit_form.h"
#include "data/update_script.h"
#include "platform/desktop/mail.h"
#include "platform/ui/message_box.h"
#include "tests/data/tennis_db_fixture.h"
#include "tests/support/bounded_child.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {

TEST(CorrectionLines, LinesAreWrittenInTheUpdateScriptLanguage) {
    // The four numbers come out in the order winner, loser, tournament, round.
    const TMatchKey match{1234, 567, 890, 9};
    struct Case {
        QString line;
        QString expected;
    };
    // Dates are written month first, so 3 May becomes 05/03. A quote mark inside a score is
    // doubled, which is why the score ending in "ret" closes with three quote marks: two for the
    // inner one and one that ends the string.
    const Case cases[] = {
        {DateCorrectionLine("wta", QDate(2021, 5, 3), match),
         "ugw (date_g=#05/03/2021# where id1_g=1234 and id2_g=567 and id_t_g=890 and id_r_g=9"},
        {DateCorrectionLine("atp", QDate(1999, 11, 25), match),
         "uga (date_g=#11/25/1999# where id1_g=1234 and id2_g=567 and id_t_g=890 and id_r_g=9"},
        // The mixed tour's table has no abbreviation: the statement is written in full.
        {ScoreCorrectionLine("mxt", "6-4 7-6(5)", match),
         "update games_mxt set result_g=\"6-4 7-6(5)\" where id1_g=1234 and id2_g=567 and "
         "id_t_g=890 and id_r_g=9"},
        {ScoreCorrectionLine("atp", "6-4 \"ret\"", match),
         "uga (result_g=\"6-4 \"\"ret\"\"\" where id1_g=1234 and id2_g=567 and id_t_g=890 and "
         "id_r_g=9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected);
    const QStringList years = CorrectionYears(QDate::currentDate().year());
    EXPECT_EQ(years.first(), "1986");
    EXPECT_EQ(years.last(), QString::number(QDate::currentDate().year()));
}

// Gives the form a database with the same small set of rows for men and women, and replaces its
// surroundings: message boxes and mails are recorded instead of shown or sent. Tests steer it
// through the tour and the answer, both of which are read at the moment of use.
class EditFormTest : public TennisDbTest {
protected:
    void SetUp() override {
        DataServices& s = dataServices();
        // Clears the services as a whole first, so that nothing set elsewhere stays in the members
        // not assigned below.
        s = DataServices();
        // Each text is its own number, so a check such as "T564" tells which text the form asked
        // for.
        s.LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
        s.TourSuffix = [this] { return tour; };
        s.ProgramDir = [this] { return folder.Path() + u'/'; };
        // Answers at once in place of a modal box, which would wait for a click. Questions and
        // plain messages both end up in the same list, so the counts in the tests include both.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            captions << caption;
            return answer;
        });
        SetMailSender([this](const MailMessage& m) {
            mails << m;
            return true;
        });
        const int year = QDate::currentDate().year();
        // Both tours get the same ids, so an operation that reached the wrong tour's tables would
        // find matching rows there and show up in the checks.
        for (const QString& t : {QStringLiteral("atp"), QStringLiteral("wta")}) {
            exec("insert into players_" + t + " (id_p, name_p) values (1234, 'Núñez R.')");
            exec("insert into players_" + t + " (id_p, name_p) values (567, 'O''Neil T.')");
            // Dates are stored as days since 30 December 1899, hence the difference of two Julian
            // day numbers. Rome lies in the current year, which is the year the form opens with.
            exec("insert into tours_" + t +
                     " (id_t, name_t, date_t, rank_t, id_c_t) values "
                     "(890, 'Rome', :1, 2, 2)",
                 {QDate(year, 5, 10).toJulianDay() - QDate(1899, 12, 30).toJulianDay()});
            // Sofia lies a year back, so it stays out of the form's first tournament list. Its
            // surface, 4, is the one shown as Carpet, and the surface tests count on it.
            exec("insert into tours_" + t +
                     " (id_t, name_t, date_t, rank_t, id_c_t) values "
                     "(891, 'Sofia', :1, 1, 4)",
                 {QDate(year - 1, 2, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay()});
            // The match has no date of its own; the mixed tour test relies on this NULL to see
            // that the women's row was not touched.
            exec("insert into games_" + t + " values (1234, 567, 890, 9, '6-4 6-3', NULL)");
            exec("insert into seed_" + t + " (id_t_s) values (890)");
            exec("insert into facts_" + t + " (id_p_f) values (1)");
        }
    }
    // The handlers and services hold a pointer to this fixture, so they have to be removed before
    // it is destroyed.
    void TearDown() override {
        SetMailSender(nullptr);
        SetMessageBoxHandler(nullptr);
        dataServices() = DataServices();
    }

    QString tour = QStringLiteral("wta");
    // Yes by default, so a test that does not set it confirms the questions it meets.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList messages, captions;
    QList<MailMessage> mails;
};

TEST_F(EditFormTest, ChosenMatchGivesCorrectionLinesThatAreMailedAsAFile) {
    TEditForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "T564");
    EXPECT_EQ(form.ComboBox1->currentText(), QString::number(QDate::currentDate().year()));
    // Only Rome is listed, as Sofia belongs to the year before.
    EXPECT_EQ(form.ComboBox2->count(), 1);

    QTest::mouseClick(form.Button4, Qt::LeftButton); // no tournament chosen yet
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());

    form.ComboBox2->setCurrentIndex(0);
    // Calls the handler directly, so filling the grid does not depend on whether setCurrentIndex
    // sends a signal.
    form.ComboBox2Change();
    ASSERT_EQ(form.DBGrid1->rowCount(), 1);
    EXPECT_EQ(form.DBGrid1->item(0, 0)->text(), "Núñez R.");
    EXPECT_EQ(form.DBGrid1->item(0, 5)->text(), "6-4 6-3");
    EXPECT_EQ(form.DBGrid1->columnWidth(5), 155);
    // The headings are the window's words, not the query's field names.
    const char* const headings[] = {"Winner",     "Loser", "Tournament date",
                                    "Match date", "Round", "Score"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(form.DBGrid1->horizontalHeaderItem(c)->text(), headings[c]);

    // The date comes from the picker and the score from the edit field. Each button adds one line
    // to the memo, and the key in both lines is that of the grid's match.
    form.DateTimePicker1->setDate(QDate(2021, 5, 3));
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    form.Edit1->setText(QStringLiteral("6-4 7-6(5)"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    const QString lines =
        "ugw (date_g=#05/03/2021# where id1_g=1234 and id2_g=567 and id_t_g=890 and id_r_g=9\n"
        "ugw (result_g=\"6-4 7-6(5)\" where id1_g=1234 and id2_g=567 and id_t_g=890 and "
        "id_r_g=9";
    EXPECT_EQ(form.Memo1->toPlainText(), lines);

    // From here the texts need a place for the file's name. The first arg() fills in the number
    // and the second puts a literal %1 where %2 stood, so 439 gives "T439 %1" for the form to
    // complete.
    dataServices().LangText = [](int n) {
        return QStringLiteral("T%1 %2").arg(n).arg(QStringLiteral("%1"));
    };
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QFile file(folder.FilePath(QStringLiteral("update.vdb")));
    // Sending says where the file went and that the mail program has it.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("T439 ") + QDir::toNativeSeparators(file.fileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file ends with a line break that the memo's text does not have.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), lines + u'\n');
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].To, QStringList{QString::fromLatin1(MakerContactMail)});
    EXPECT_EQ(mails[0].Subject, "Update for Vantero database");
    EXPECT_EQ(mails[0].Attachments, QStringList{file.fileName()});
    EXPECT_EQ(form.Memo1->toPlainText(), lines); // the lines stay

    // Without a mail program the file stays and the message says so.
    SetMailSender([](const MailMessage&) { return false; });
    // Text 440 replaces 439 when the sender returns false. The path is still named, so the user
    // can find the file and send it himself.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("T440 ") + QDir::toNativeSeparators(file.fileName()));

    // Empties the memo. The click that follows ends before sending, since a failed send would have
    // added another message.
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton); // nothing to send
    EXPECT_EQ(mails.size(), 1);
    EXPECT_EQ(messages.size(), 2);
}

// A named pipe, or a link to another file, standing at the correction file's
// name is replaced by the file: nothing waits for a reader, nothing is
// written through the link, and the file is mailed. Run in a child with a
// time limit, so that a wait fails the test.
TEST_F(EditFormTest, APipeOrLinkAtTheUpdateFilesNameIsReplacedNotWaitedOnOrWrittenThrough) {
    TEditForm form;
    form.show();
    // The memo is filled directly, since only the writing and mailing of the file matter here.
    const QString lines = QStringLiteral("uga (result_g=\"6-4\" where id1_g=1234");
    form.Memo1->setPlainText(lines);
    dataServices().LangText = [](int n) { return QStringLiteral("T%1 %2").arg(n).arg(u"%1"); };
    const QString path = folder.FilePath(QStringLiteral("update.vdb"));
    // Stands for a file that the link points to; its content is compared at the end.
    const QString other = folder.FilePath(QStringLiteral("other.txt"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's\n");
    }
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"pipe", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link", [&] { return QFile::link(other, path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves an ordinary file at this name, and neither mkfifo nor QFile::link
        // replaces an existing one.
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        // What the child records in messages and mails stays in the child's memory, so these
        // checks run there and the lists here stay empty for the next case. The written file is
        // visible to both processes and is checked afterwards.
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                QTest::mouseClick(form.Button1, Qt::LeftButton);
                return messages.size() == 1 && messages[0].startsWith(QStringLiteral("T439")) &&
                       mails.size() == 1 && form.isVisible();
            },
            200, 20000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
        // Reading alone would not tell: through a link that was still there, the same lines could
        // come from the other file.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), lines + u'\n');
    }
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unchanged content shows that the link itself was replaced and its target not written to.
    EXPECT_EQ(file.readAll(), "someone else's\n");
}

TEST_F(EditFormTest, MixedTourLinesCorrectOnlyTheMixedMatch) {
    // The same match key in the women's and the mixed tables.
    exec("insert into players_mxt (id_p, name_p) values (1234, 'Núñez R./Ruiz P.')");
    exec("insert into players_mxt (id_p, name_p) values (567, 'O''Neil T./Ott K.')");
    exec("insert into tours_mxt (id_t, name_t, date_t, rank_t, id_c_t) values "
         "(890, 'Paris', :1, 4, 2)",
         {QDate(QDate::currentDate().year(), 6, 1).toJulianDay() -
          QDate(1899, 12, 30).toJulianDay()});
    exec("insert into games_mxt values (1234, 567, 890, 9, '6-4 6-3', NULL)");
    // Set before the form is built, so that the form works on the mixed tables from the start.
    tour = QStringLiteral("mxt");

    TEditForm form;
    form.show();
    form.ComboBox2->setCurrentIndex(0);
    form.ComboBox2Change();
    ASSERT_EQ(form.DBGrid1->rowCount(), 1);
    form.DateTimePicker1->setDate(QDate(2021, 6, 5));
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    form.Edit1->setText(QStringLiteral("7-6(5) 6-4"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);

    // Applied as the maker applies a mailed file, the lines change the mixed
    // match and leave the women's match of the same key as it was.
    ExecUpdateScript(db, QStringLiteral("update.vdb"), form.Memo1->toPlainText().split(u'\n'));
    // The script carries 06/05/2021 and the result reads 05.06.2021: the month-first date was
    // stored as 5 June and not turned into 6 May.
    EXPECT_EQ(rows("select result_g, date_g from games_mxt"), QStringList{"7-6(5) 6-4|05.06.2021"});
    EXPECT_EQ(rows("select result_g, date_g from games_wta"), QStringList{"6-4 6-3|NULL"});
}

TEST_F(EditFormTest, TourDataIsDeletedWholeOrNotAtAll) {
    TEditForm form;
    answer = QMessageBox::No;
    // With No the click ends at the question, and the match is still there.
    QTest::mouseClick(form.Button7, Qt::LeftButton);
    EXPECT_EQ(count("games_wta"), 1);

    answer = QMessageBox::Yes;
    QTest::mouseClick(form.Button7, Qt::LeftButton);
    for (const QString& table : TourDataTables("wta"))
        EXPECT_EQ(count(table), 0) << table.toStdString();
    EXPECT_EQ(count("games_atp"), 1);
    // One question for each of the two clicks; a successful deletion adds no message of its own.
    EXPECT_EQ(messages.size(), 2);

    // A failing last delete leaves the men's tables as they were.
    db.ExecuteNative(QStringLiteral("drop table facts_atp"));
    // The facts table comes last in the order of deletion, so the other five tables have been
    // emptied by the time the error occurs. Matches and players can only still be there if the
    // whole operation was undone.
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 4); // the question and the error
    EXPECT_EQ(count("games_atp"), 1);
    EXPECT_EQ(count("players_atp"), 2);
}

// Each direct operation asks under its own button's words and says what goes:
// which tour, which tables, how many rows; or which surface becomes which, in
// how many tournaments of each tour.
TEST_F(EditFormTest, QuestionsNameWhatTheOperationDeletesOrChanges) {
    TEditForm form;
    // Gives the men a second match, so that the texts cover the plural "2 matches" beside the
    // women's "1 match".
    exec("insert into games_atp values (567, 1234, 891, 4, '6-1 6-1', NULL)");
    // Makes three women's tournaments, two of them on Carpet, so the numbers differ between the
    // tours and a mix-up would show. It has no date and is counted all the same.
    exec("insert into tours_wta (id_t, name_t, rank_t, id_c_t) values (892, 'Linz', 1, 4)");
    answer = QMessageBox::No;
    const struct {
        QPushButton* Button;
        const char* Caption;
        const char* Text;
    } cases[] = {
        {form.Button6, "Delete ATP tennis",
         "Delete all men's tennis (ATP) from this database: 2 matches, 2 tournaments and 2 "
         "players, with their seeds, ratings and facts?\n\nThe tables games_atp, tours_atp, "
         "players_atp, seed_atp, ratings_atp, facts_atp will be emptied. This cannot be undone."},
        {form.Button7, "Delete WTA tennis",
         "Delete all women's tennis (WTA) from this database: 1 match, 3 tournaments and 2 "
         "players, with their seeds, ratings and facts?\n\nThe tables games_wta, tours_wta, "
         "players_wta, seed_wta, ratings_wta, facts_wta will be emptied. This cannot be undone."},
        {form.Button8, "Replace all surfaces",
         "Give every tournament played on Carpet the surface I.hard?\n\nThis changes 1 men's "
         "and 2 women's tournaments. This cannot be undone."},
    };
    for (const auto& c : cases) {
        // Each case has to start with empty lists, as it expects exactly one question.
        messages.clear();
        captions.clear();
        QTest::mouseClick(c.Button, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1) << c.Caption;
        EXPECT_EQ(captions[0], QString::fromUtf8(c.Caption));
        EXPECT_EQ(messages[0], QString::fromUtf8(c.Text));
    }
    // No changed nothing.
    EXPECT_EQ(count("games_atp"), 2);
    EXPECT_EQ(count("games_wta"), 1);
    // Both Carpet tournaments keep surface 4, so the refused replacement wrote nothing.
    EXPECT_EQ(rows("select id_t, id_c_t from tours_wta order by id_t"),
              (QStringList{"890|2", "891|4", "892|4"}));
}

TEST_F(EditFormTest, SurfaceIsReplacedInBothTours) {
    TEditForm form;
    // The test leaves both boxes as the form sets them: replace Carpet by I.hard.
    EXPECT_EQ(form.ComboBox3->currentText(), "Carpet");
    EXPECT_EQ(form.ComboBox4->currentText(), "I.hard");
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    // Sofia goes from 4 to 3, while Rome, on surface 2, keeps its own. One click changes the men's
    // and the women's table, although the form's tour is the women's.
    EXPECT_EQ(rows("select id_t, id_c_t from tours_atp order by id_t"),
              (QStringList{"890|2", "891|3"}));
    EXPECT_EQ(rows("select id_t, id_c_t from tours_wta order by id_t"),
              (QStringList{"890|2", "891|3"}));
}

} // namespace
