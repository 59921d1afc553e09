// The update window and the local import window: the states and texts each
// outcome leaves on screen, the close guard, retry and unattended runs.

#include "data/add_to_db_form.h"
#include "data/update_form.h"
#include "platform/ui/message_box.h"

#include "tests/data/tennis_db_fixture.h"
#include "tests/data/update_server.h"
#include "tests/support/window_check.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// Language entries read "E<n>", so every text shows where it came from.
const TLangTable& testLanguage() {
    // Built once and kept for the whole process, because context() hands out its address and the
    // windows read their texts through that pointer. Entry 120 reads "E120", so an expected text
    // names its table index directly.
    static const TLangTable table = [] {
        TLangTable t;
        for (int n = 0; n < LangTableSize; ++n)
            t[size_t(n)] = QStringLiteral("E%1").arg(n);
        return t;
    }();
    return table;
}

// Gives each test its own server, a database at version 1200 and recorders for whatever the window
// reports outward: message boxes, cleared views, finished updates and the request to end the
// program.
class UpdateWindowTest : public TennisDbTest {
protected:
    UpdateWindowTest() {
        // The script date has the month first: #01/03/2024# is 3 January, the same day as
        // "03.01.2024" in dbDate. The database row and the two strings must agree, since the
        // windows work with both.
        exec("update version set ver=1200, dat=#01/03/2024#");
        dbVersion = "1200";
        dbDate = "03.01.2024";
        // Message boxes are recorded as "caption: text" and answered with Ok, so no test waits for
        // a click. The handler captures this, which is why the destructor has to remove it before
        // the fixture goes away.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << caption + ": " + text;
            return QMessageBox::Ok;
        });
    }
    ~UpdateWindowTest() override { SetMessageBoxHandler({}); }

    TUpdateWindowContext context() {
        TUpdateWindowContext c;
        // The context holds pointers into the fixture, and the windows write a new version and
        // date back through them. A form must therefore not outlive the test body that created it.
        c.Connection = &db;
        c.LangTable = &testLanguage();
        c.DbVersion = &dbVersion;
        c.DbDate = &dbDate;
        c.ProgramVersion = "6.9.0";
        c.UpdateURL = server.url("/check");
        c.ClearMainView = [this] { ++viewsCleared; };
        c.DatabaseWritten = [this] { ++written; };
        // Bounds a request that gets no reply to five seconds, so a fault in a test ends in a
        // failure and not in a hang.
        c.ApplyProxy = [](HttpClient& client) { client.setTimeout(5000); };
        c.Terminate = [this] { terminated = true; };
        c.LocalUpdateDir = folder.FilePath("updates");
        return c;
    }
    // Runs the steps one tick after the other until the check ends.
    static void runCheck(TUpdateForm& form) {
        // Calls the timer's slot directly, so no event loop has to run between the steps. The loop
        // ends when a step stops Timer1; if a test has already stopped the timer, nothing runs at
        // all.
        while (form.Timer1->isActive())
            form.Timer1Timer();
    }
    static QStringList images(const TUpdateForm& form) {
        QStringList states;
        for (const QLabel* image :
             {form.Image1, form.Image2, form.Image3, form.Image4, form.Image5})
            states << TUpdateForm::ImageState(image);
        return states;
    }

    UpdateServer server;
    QString dbVersion;
    QString dbDate;
    QStringList messages;
    int viewsCleared = 0;
    int written = 0; // updates and imports that went through
    bool terminated = false;
};

// Goes from 1200 to 1203 in three files. The second constructor argument switches automatic
// closing on, which is why Timer2 is expected to run at the end.
TEST_F(UpdateWindowTest, CompletedCheckShowsEveryStepDone) {
    server.goAhead(1203);
    for (int v : {1201, 1202, 1203})
        server.file("up00" + std::to_string(v) + ".vdb", script(v));
    TUpdateForm form(nullptr, true, context());
    // The form is shown because isVisible() is false for every child of a window that is not.
    // Tests that leave the form unshown ask isHidden() instead, which reports only whether the
    // widget itself was hidden.
    form.show();
    EXPECT_EQ(form.windowTitle(), "E106");
    runCheck(form);

    EXPECT_EQ(images(form), QStringList({"upd_end", "upd_end", "upd_end", "upd_end", "upd_end"}));
    EXPECT_EQ(form.StatusText(1, 0), "E120");
    EXPECT_EQ(form.StatusText(1, 1), "E121 1203");
    EXPECT_EQ(form.StatusText(2, 0), "Last: 12.01.2024");
    EXPECT_EQ(form.StatusText(2, 1), "1500 players");
    EXPECT_EQ(dbVersion, "1203");
    // Comes from dat=#01/10/2024# in the scripts, read month first. The 12.01.2024 in the status
    // line above is a different date, taken from the server's answer.
    EXPECT_EQ(dbDate, "10.01.2024");
    EXPECT_EQ(form.ProgressBar1->maximum(), 3);
    EXPECT_EQ(form.ProgressBar1->value(), 3);
    EXPECT_FALSE(form.ProgressBar1->isVisible());
    EXPECT_FALSE(form.Label6->isVisible()); // same program version
    EXPECT_TRUE(form.Button2->isVisible());
    EXPECT_EQ(form.Button2->text(), "E119");
    EXPECT_FALSE(form.Button1->isVisible());
    EXPECT_TRUE(form.CanClose);
    EXPECT_TRUE(form.Timer2->isActive()); // automatic closing
    EXPECT_GE(viewsCleared, 5);
    // One call for the whole run, not one for each of the three files.
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(messages.isEmpty());
}

// The counterpart of the next test: both show E116 and "E122 0", but a plain "noupdate" leaves the
// window open, while a go-ahead for the version already present starts the closing timer.
TEST_F(UpdateWindowTest, NoUpdateStaysOpenEvenWithAutomaticClosing) {
    server.answer("noupdate\r\n");
    TUpdateForm form(nullptr, true, context());
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E116");
    EXPECT_EQ(form.StatusText(1, 1), "E122 0");
    // The empty names are steps never reached: the run ends after the third picture.
    EXPECT_EQ(images(form), QStringList({"upd_end", "upd_end", "upd_end", "", ""}));
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_FALSE(form.Button2->isHidden());
    EXPECT_TRUE(form.Button1->isHidden());
}

TEST_F(UpdateWindowTest, GoAheadWithoutNewerVersionClosesWithAutomaticClosing) {
    server.goAhead(1200);
    TUpdateForm form(nullptr, true, context());
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E116");
    EXPECT_EQ(form.StatusText(1, 1), "E122 0");
    EXPECT_TRUE(form.Timer2->isActive());
}

TEST_F(UpdateWindowTest, BadAnswerOffersRetryThatStartsAfresh) {
    // Differs from a go-ahead in its capital U and in the missing address line. The run must end
    // as a bad answer, with the error on the fourth picture and the database untouched.
    server.answer("Update\r\n1201\r\n");
    TUpdateForm form(nullptr, false, context());
    runCheck(form);
    EXPECT_TRUE(form.BadAnswer);
    EXPECT_EQ(TUpdateForm::ImageState(form.Image4), "upd_err");
    EXPECT_FALSE(form.Button1->isHidden());
    EXPECT_FALSE(form.Button2->isHidden());
    EXPECT_EQ(dbVersion, "1200");

    server.goAhead(1201);
    server.file("up001201.vdb", script(1201));
    // The click itself only resets the window and starts Timer1 again; the second check does not
    // begin until runCheck() drives it. That is why the pictures can be seen empty in between.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_FALSE(form.BadAnswer);
    EXPECT_EQ(images(form), QStringList({"", "", "", "", ""}));
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E120");
    EXPECT_EQ(dbVersion, "1201");
    EXPECT_TRUE(form.ProgressBar1->isHidden()); // one file: no progress bar
}

TEST_F(UpdateWindowTest, FailingFileIsReportedAndTheVersionReread) {
    server.goAhead(1203);
    server.file("up001201.vdb", script(1201));
    // Four good lines and a fifth with too few values. The expected "E1485" in the message is
    // entry E148 followed by the line number 5. The four good rows go with the rollback, while
    // up001201.vdb stays applied, so the version ends at 1201.
    server.file("up001202.vdb", "iga (7,2,500,4,\"6-4\",NULL)\r\niga (8,2,500,4,\"6-4\",NULL)\r\n"
                                "iga (9,2,500,4,\"6-4\",NULL)\r\niga (1,2,500,4,\"6-4\",NULL)\r\n"
                                "iga (10,2)\r\n");
    TUpdateForm form(nullptr, true, context());
    runCheck(form);
    ASSERT_EQ(messages.size(), 1);
    // The line as an editor numbers it, the reason, and what was undone.
    EXPECT_TRUE(messages[0].startsWith("E1: E146E147up001202.vdb\nE1485\nE149iga (10,2)\nReason: "))
        << messages[0].toStdString();
    EXPECT_TRUE(
        messages[0].endsWith("\nThis file was rolled back; the files before it stay applied."));
    EXPECT_EQ(form.StatusText(1, 0), "E145");
    EXPECT_EQ(form.StatusText(1, 1), "E1");
    EXPECT_EQ(dbVersion, "1201");
    EXPECT_TRUE(form.CanClose);
    EXPECT_FALSE(form.Timer2->isActive());                      // the user reads the message
    EXPECT_NE(TUpdateForm::ImageState(form.Image5), "upd_end"); // no refresh step
    // Stays 0 although up001201.vdb is in the database: the callback stands for a completed run,
    // not for single files.
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(terminated);
}

// A newest version that cannot be right is told in words with Retry and Close;
// no file is fetched.
TEST_F(UpdateWindowTest, ImplausibleNewestVersionIsAMessageWithRetry) {
    // The largest 32-bit signed number, a version below the database's 1200, and a word that is no
    // number. The messages are cleared in each round so that the count of one holds for that case
    // alone.
    for (const char* newest : {"2147483647", "1100", "soon"}) {
        messages.clear();
        server.answer(std::string("update\r\n") + newest + "\r\n" +
                      server.url("/files/").toStdString() + "\r\n6.9.0\r\n");
        TUpdateForm form(nullptr, true, context());
        runCheck(form);
        ASSERT_EQ(messages.size(), 1) << newest;
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(newest))) << messages[0].toStdString();
        EXPECT_EQ(TUpdateForm::ImageState(form.Image3), "upd_err");
        EXPECT_FALSE(form.Button1->isHidden());
        EXPECT_FALSE(form.Button2->isHidden());
        EXPECT_FALSE(form.StatusText(1, 0).isEmpty());
        EXPECT_TRUE(form.CanClose);
    }
    // The log covers all three rounds. It holds paths without their query, so a check with
    // parameters still reads "/check", and any file request would show up here.
    for (const std::string& path : server.requests())
        EXPECT_EQ(path, "/check");
    EXPECT_EQ(dbVersion, "1200");
}

// An answer whose text mixes encodings names itself by its address and the
// line, with Retry and Close; a retry with a sound answer goes through.
TEST_F(UpdateWindowTest, AnswerMixingEncodingsIsAMessageWithRetry) {
    server.answer("update\r\n1201\r\n" + server.url("/files/").toStdString() +
                  "\r\n6.9.0\r\nMu\xc3\xb1oz\r\nMu\xf1oz\r\n");
    TUpdateForm form(nullptr, false, context());
    runCheck(form);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("E1: " + server.url("/check?p1=1200")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(", line 6: ")) << messages[0].toStdString();
    EXPECT_EQ(TUpdateForm::ImageState(form.Image1), "upd_err");
    EXPECT_FALSE(form.StatusText(1, 0).isEmpty());
    EXPECT_FALSE(form.Button1->isHidden());
    EXPECT_FALSE(form.Button2->isHidden());
    EXPECT_TRUE(form.CanClose);

    server.goAhead(1201);
    server.file("up001201.vdb", script(1201));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E120");
    EXPECT_EQ(dbVersion, "1201");
}

// Closing the window while the server stalls ends the request at once, without
// a message.
TEST_F(UpdateWindowTest, ClosingDuringAStalledRequestCancelsIt) {
    server.silent();
    TUpdateWindowContext c = context();
    // Far longer than the one second allowed below, so a run that merely waited for its timeout
    // could not pass. Only a real cancellation is quick enough.
    c.ApplyProxy = [](HttpClient& client) { client.setTimeout(20000); };
    TUpdateForm form(nullptr, false, c);
    form.show();
    // Fires while runCheck() is inside the stalled request, so it depends on events being
    // processed during that wait. A blocking request would never see the close.
    QTimer::singleShot(100, &form, [&] { form.close(); });
    QElapsedTimer clock;
    clock.start();
    runCheck(form);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(form.IdHTTP1.busy());
}

// A failed request says in words what went wrong.
TEST_F(UpdateWindowTest, RequestFailureIsSaidInWords) {
    server.checkStatus(500);
    TUpdateForm form(nullptr, false, context());
    runCheck(form);
    // Compared with the function's own result, so rewording the message does not break the test.
    EXPECT_EQ(form.StatusText(1, 0), HttpFailureText(HttpFailure::Status));
}

// Automatic closing is off here, so the running Timer2 comes from the unattended mode alone. The
// failure shows on the first picture, and the program is asked to end without any message box.
TEST_F(UpdateWindowTest, RequestFailureEndsAnUnattendedRunWithoutAMessage) {
    server.checkStatus(404);
    TUpdateWindowContext c = context();
    c.Unattended = true;
    c.UnattendedUpdate = true;
    TUpdateForm form(nullptr, false, c);
    runCheck(form);
    EXPECT_EQ(TUpdateForm::ImageState(form.Image1), "upd_err");
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateWindowTest, UnattendedRunClosesAfterNoUpdateAndAfterAFailedFile) {
    TUpdateWindowContext c = context();
    c.Unattended = true;
    server.answer("noupdate\r\n");
    {
        // The inner block destroys the first form before the second starts, so only one window at
        // a time works on the fixture's version strings.
        TUpdateForm form(nullptr, false, c);
        runCheck(form);
        EXPECT_TRUE(form.Timer2->isActive());
    }
    server.goAhead(1201);
    // A statement the update must refuse. With nobody there to read a message box, the failure is
    // expected in the log with its file name.
    server.file("up001201.vdb", "DROP TABLE games_atp\r\n");
    TUpdateForm form(nullptr, false, c);
    runCheck(form);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form.Memo1->toPlainText().contains("up001201.vdb"));
}

TEST_F(UpdateWindowTest, VersionZeroAsksNothing) {
    // Only the string changes; the version table still says 1200. The empty request log shows that
    // the window goes by the string and stops before it contacts the server.
    dbVersion = "0";
    TUpdateForm form(nullptr, false, context());
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E144");
    EXPECT_EQ(form.StatusText(1, 1), "E1");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateWindowTest, NewerProgramVersionShowsTheDownloadLink) {
    server.answer("update\n1200\nhttp://127.0.0.1:1/\n7.0.0\n");
    TUpdateWindowContext c = context();
    QString opened;
    c.DownloadPageURL = "https://example.org/download.html";
    c.OpenURL = [&](const QString& url) { opened = url; };
    TUpdateForm form(nullptr, false, c);
    form.show();
    runCheck(form);
    EXPECT_TRUE(form.Label6->isVisible());
    QTest::mouseClick(form.Label6, Qt::LeftButton);
    EXPECT_EQ(opened, "https://example.org/download.html");
}

TEST_F(UpdateWindowTest, EscapeCannotCloseWhileFilesAreApplied) {
    server.answer("noupdate\r\n");
    TUpdateForm form(nullptr, false, context());
    // With the timer stopped, no check step can change CanClose behind the test's back. The flag
    // is then set by hand to stand for files being applied, and both Escape and close() have to
    // respect it.
    form.Timer1->stop();
    form.show();
    form.CanClose = false;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());
    form.CanClose = true;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(UpdateWindowTest, LogKeysShowTheLog) {
    TUpdateForm form(nullptr, false, context());
    form.Timer1->stop();
    const int normal = form.height();
    const auto all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // The window reacts to a sequence: B does nothing until K has been pressed with the same three
    // modifiers. The first call proves that B alone leaves the height as it was.
    form.FormKeyDown(Qt::Key_B, all); // not armed
    EXPECT_EQ(form.height(), normal);
    form.FormKeyDown(Qt::Key_K, all);
    form.FormKeyDown(Qt::Key_B, all);
    EXPECT_EQ(form.height(), 395);
}

TEST_F(UpdateWindowTest, ShortFormForARequestByMail) {
    server.answer("mailed\r\n");
    TUpdateWindowContext c = context();
    // The flag alters the window before any request, in title, labels and height, and it also
    // alters the request itself, which then carries "mail" in p5.
    c.UpdateByMail = true;
    TUpdateForm form(nullptr, false, c);
    form.show();
    EXPECT_EQ(form.windowTitle(), "E315");
    EXPECT_TRUE(form.Label4->isHidden());
    EXPECT_TRUE(form.Label5->isHidden());
    EXPECT_EQ(form.height(), 209);
    runCheck(form);
    EXPECT_EQ(form.StatusText(1, 0), "E324");
    EXPECT_EQ(server.param("p5"), "mail");
}

// ---------------------------------------------------------------------------
// The local import window

class AddToDBWindowTest : public UpdateWindowTest {
protected:
    void file(int version, const std::string& text) {
        // Creates the folder on first use and succeeds if it is already there. The file is flushed
        // and closed when f goes out of scope, so a form opened after this call reads it complete.
        QDir().mkpath(folder.FilePath("updates"));
        QFile f(QDir(folder.FilePath("updates")).filePath(UpdateFileName(version)));
        // In a helper, ASSERT_TRUE leaves only the helper: the test is marked as failed but
        // carries on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(text));
    }
    static void run(TAddToDBForm& form) {
        form.show();
        // A single tick does the whole import, unlike the online window, which needs the loop in
        // runCheck().
        form.Timer1Timer();
    }
};

TEST_F(AddToDBWindowTest, ImportShowsVersionsAndTheNewVersion) {
    for (int v : {1201, 1202, 1203})
        file(v, script(v));
    TAddToDBForm form(nullptr, context());
    run(form);
    EXPECT_EQ(form.Panel1->text(), folder.FilePath("updates"));
    // Versions are shown with six digits, as in the file names: 1203 becomes 001203.
    EXPECT_EQ(form.Panel3->text(), "001203");
    EXPECT_EQ(form.Panel4->text(), "E120");
    EXPECT_EQ(form.Label2->text(), "E323");
    EXPECT_EQ(form.Panel2->text(), "001203") << "the new version in the form of the old one";
    EXPECT_EQ(dbVersion, "1203");
    EXPECT_TRUE(form.Memo1->toPlainText().contains("ver=1203"));
    EXPECT_EQ(viewsCleared, 1);
    EXPECT_EQ(written, 1);
}

// The three cases share one folder that fills up as the test goes on, so their order matters:
// first no files, then only the current version, then 1201 and 1203 with 1202 missing.
TEST_F(AddToDBWindowTest, OutcomesOtherThanAnImport) {
    TAddToDBForm empty(nullptr, context());
    run(empty);
    EXPECT_EQ(empty.Panel4->text(), "E320");
    EXPECT_EQ(empty.Panel3->text(), "-");
    EXPECT_EQ(empty.Panel2->text(), "001200");

    file(1200, script(1200));
    TAddToDBForm current(nullptr, context());
    run(current);
    EXPECT_EQ(current.Panel4->text(), "E116");

    file(1201, script(1201));
    file(1203, script(1203));
    TAddToDBForm gap(nullptr, context());
    run(gap);
    EXPECT_EQ(gap.Panel4->text(), "E322 up001202.vdb");
    EXPECT_TRUE(gap.Memo1->toPlainText().contains("rolled back"))
        << gap.Memo1->toPlainText().toStdString();
    EXPECT_EQ(gap.Label2->text(), "E317");
    // The gap undoes 1201 as well, so no match remains. The local import takes its files all or
    // none, whereas the online update keeps those applied before the failure.
    EXPECT_EQ(dbVersion, "1200");
    EXPECT_EQ(count("games_atp"), 0);
    EXPECT_EQ(written, 0);
}

} // namespace

namespace {

TEST_F(AddToDBWindowTest, StatusStaysInViewAndTheWindowResizes) {
    file(1201, script(1201));
    file(1203, script(1203)); // a gap: the failure shows the log as well
    TAddToDBForm form(nullptr, context());
    run(form);
    // Lets the pending layout events run; the positions read below would otherwise be those from
    // before the log appeared.
    QApplication::processEvents();
    EXPECT_FALSE(form.Button1->geometry().intersects(form.Panel4->geometry()));
    EXPECT_GT(form.Button1->y(), form.Panel4->geometry().bottom());
    EXPECT_TRUE(form.Memo1->isVisible());
    EXPECT_GT(form.Memo1->y(), form.Button1->geometry().bottom());
    EXPECT_TRUE(LayoutFaults(&form).isEmpty()) << LayoutFaults(&form).join(u'\n').toStdString();

    // Not a fixed size: it grows, and shrinks back to what its texts need.
    EXPECT_LT(form.minimumSize().width(), form.maximumSize().width());
    // The size is checked after the call because a window that refused to grow would otherwise
    // have its layout judged at some other size.
    const QStringList larger = LayoutFaultsAtSize(&form, 700, 600);
    EXPECT_EQ(form.size(), QSize(700, 600));
    EXPECT_TRUE(larger.isEmpty()) << larger.join(u'\n').toStdString();
    // The smallest size the layout itself asks for with the present texts, so the check follows
    // when a text gets longer.
    const QSize least = form.minimumSizeHint();
    const QStringList smallest = LayoutFaultsAtSize(&form, least.width(), least.height());
    EXPECT_TRUE(smallest.isEmpty()) << smallest.join(u'\n').toStdString();
}

} // namespace

// At 200 % the state pictures have twice the pixels of their size on screen;
// the large one is drawn at its size, not a small one stretched.
TEST(UpdateStatePictures, ArePaintedAtTheScreensRatio) {
    // On a screen with another ratio the test passes without checking anything.
    if (!AtScreenRatioTwo())
        return;
    // Side is the size on screen, Pixels the size in memory: 16 at ratio 2 gives 32, and 48 gives
    // 96. QPixmap::size() counts real pixels, so a small picture with a wrong ratio would be
    // noticed.
    const struct {
        int Side;
        QSize Pixels;
    } cases[] = {{16, {32, 32}}, {48, {96, 96}}};
    for (const auto& c : cases) {
        const QPixmap picture = UpdateStatePicture(QStringLiteral("upd_end"), c.Side);
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.size(), c.Pixels);
    }
}
