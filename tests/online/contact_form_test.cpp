// The feedback form: the fields it posts, the answers it takes, its modes.

#include "online/contact_form.h"
#include "tests/online/online_fixture.h"
#include "tests/support/local_http_server.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <mutex>

namespace {

// The first pair with the name wins. A name that is absent gives "<missing>" and not an empty
// string, so a field left out cannot pass for one posted empty.
QString field(const HttpFormFields& fields, const QString& name) {
    for (const auto& f : fields)
        if (f.first == name)
            return f.second;
    return QStringLiteral("<missing>");
}

// The words are put in exactly where the characters stood, with no spaces added: "a=b & c?" turns
// "=" into "ravno_symbol" between a and b, while the spaces around "&" stay. The last argument is
// fixed at 0.25 so that "rnd" has a value that can be checked.
TEST(ContactFields, WordsStandForTheCharactersTheReceiverSplitsOn) {
    const HttpFormFields fields = ContactFields(
        3, 5, QStringLiteral("me@x.example"), QStringLiteral("a=b & c?"),
        QStringLiteral("A & B - C: 6-4"), QStringLiteral("Roland Garros & Co (Paris)"), 0.25);
    QStringList names;
    for (const auto& f : fields)
        names << f.first;
    // Comparing the whole list checks the order of the fields and also that no further field is
    // posted.
    EXPECT_EQ(names, (QStringList{"mode", "error", "email", "msg", "match", "tour", "rnd"}));
    EXPECT_EQ(field(fields, "mode"), "3");
    EXPECT_EQ(field(fields, "error"), "5");
    EXPECT_EQ(field(fields, "msg"), "aravno_symbolb ampersand_symbol cquestion_symbol");
    // "match" keeps its "&" as typed, while "tour" has it replaced. Applying the replacement to
    // all fields alike would fail here.
    EXPECT_EQ(field(fields, "match"), "A & B - C: 6-4");
    EXPECT_EQ(field(fields, "tour"), "Roland Garros ampersand_symbol Co (Paris)");
    EXPECT_EQ(field(fields, "rnd"), "0.25");
}

class ContactFormTest : public OnlineFixture {};

// Mode 1 offers the address line, filled with "@", and hides Panel1; mode 3 does the reverse and
// names the match and the tournament. Each form is shown before the checks because isVisible() is
// false for any child of a window that is not shown.
TEST_F(ContactFormTest, ContextChoosesTheModeAndItsFields) {
    TContactForm about;
    about.SetContext(1, {}, {});
    about.show();
    EXPECT_EQ(about.Mode(), 1);
    EXPECT_TRUE(about.Edit1->isVisible());
    EXPECT_EQ(about.Edit1->text(), "@");
    EXPECT_FALSE(about.Panel1->isVisible());
    EXPECT_EQ(about.Label2->text(), "T841");

    TContactForm report;
    report.SetContext(3, QStringLiteral("A - B: 6-4"), QStringLiteral("Paris & Co (01.06.2024)"));
    report.show();
    EXPECT_EQ(report.Mode(), 3);
    EXPECT_FALSE(report.Edit1->isVisible());
    EXPECT_TRUE(report.Panel1->isVisible());
    EXPECT_EQ(report.Label3->text(), "T847 A - B: 6-4");
    EXPECT_EQ(report.Label4->text(), "T848 Paris & Co (01.06.2024)");

    // The mode's fields also change in a window that is already open: the address line appears,
    // empty this time and without the "@", and Panel1 goes.
    report.RadioButton4->click();
    EXPECT_TRUE(report.Edit1->isVisible());
    EXPECT_TRUE(report.Edit1->text().isEmpty());
    EXPECT_FALSE(report.Panel1->isVisible());
    EXPECT_EQ(report.Label4->text(), "T846");
}

TEST_F(ContactFormTest, PostsEncodedFieldsAndClosesAfterOK) {
    LocalHttpServer server;
    // The handler runs on a thread of the HTTP server, so what it stores is written and read under
    // this lock.
    std::mutex lock;
    httplib::Params received;
    std::string version;
    server.server().Post("/contact", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(lock);
        received = req.params;
        version = req.version;
        res.set_content("OK", "text/plain");
    });
    server.start();
    settings.ContactURL = server.url(QStringLiteral("/contact"));

    TContactForm form;
    form.SetContext(3, QStringLiteral("Núñez - O'Neil: 7-6(5)"), QStringLiteral("Rome & Co (x)"));
    form.show();
    // The buttons count from 0 and the posted "error" from 1: button 1 arrives as "2".
    form.ErrorButtons[1]->setChecked(true);
    // A bare plus in a form body is decoded as a space, so the plus comes back only if it was
    // percent-encoded. The line break is posted as "\r\n".
    form.Memo1->setPlainText(QStringLiteral("score+date = wrong?\nline two"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_TRUE(messages.isEmpty());
    // The click returns once the post is over. Success is told in the message box's own text, not
    // in a separate message.
    EXPECT_EQ(form.Memo1->toPlainText(), "T859");
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(version, "HTTP/1.0");
        const auto value = [&](const char* name) {
            const auto it = received.find(name);
            return it == received.end() ? QStringLiteral("<missing>")
                                        : QString::fromStdString(it->second);
        };
        EXPECT_EQ(value("mode"), "3");
        EXPECT_EQ(value("error"), "2");
        EXPECT_EQ(value("msg"), "score+date ravno_symbol wrongquestion_symbol\r\nline two");
        // The accents survive only if the text was posted as UTF-8, which is how the received
        // bytes are read back here.
        EXPECT_EQ(value("match"), "Núñez - O'Neil: 7-6(5)");
        EXPECT_EQ(value("tour"), "Rome ampersand_symbol Co (x)");
    }
    // The window does not have to be gone as soon as the click returns; it gets up to three
    // seconds to close by itself.
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }, 3000));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Only the exact body "OK" with a good status counts as sent: "OK" plus a line break fails, and so
// does "OK" under status 500.
TEST_F(ContactFormTest, AnythingButOKIsReportedAndTheMessageStays) {
    struct Case {
        const char* name;
        // Status 0 stands for no server: the local one is not started and the address points to a
        // port where no answer is expected.
        int status;
        const char* body;
    };
    const Case cases[] = {{"OK with a line break", 200, "OK\r\n"},
                          {"other answer", 200, "busy"},
                          {"server error", 500, "OK"},
                          {"no server", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.server().Post("/contact", [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        if (c.status)
            server.start();
        settings.ContactURL = c.status ? server.url(QStringLiteral("/contact"))
                                       : QStringLiteral("http://127.0.0.1:1/contact");
        // The list belongs to the fixture and is shared by the passes, so it is emptied for the
        // count below to cover this case alone.
        messages.clear();
        TContactForm form;
        form.SetContext(1, {}, {});
        form.show();
        form.Memo1->setPlainText(QStringLiteral("hello"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, "T860");
        EXPECT_EQ(messages[0].caption, "T1");
        EXPECT_EQ(form.Memo1->toPlainText(), "hello");
        EXPECT_TRUE(form.isVisible());
        // After a failure Timer1 must not be running, and the window stays open with the text for
        // another try.
        EXPECT_FALSE(form.Timer1->isActive());
    }
}

// Esc, the cancel button and the window's close button ask before a typed
// message is thrown away, as the note editor does: Cancel stays with the text,
// No closes, Yes sends (and a failed send stays with the text). Nothing typed:
// no question.
TEST_F(ContactFormTest, TypedTextIsNotThrownAwayWithoutAQuestion) {
    // Nothing is expected to answer here, so the case that replies Yes runs into a failed send.
    settings.ContactURL = QStringLiteral("http://127.0.0.1:1/contact");
    enum How { Esc, CancelButton, CloseButton };
    // Asked and Closed are what each row expects. Text of spaces only counts as nothing typed: "
    // " closes without a question, although the prepared answer is Cancel.
    const struct {
        const char* Typed;
        How Closing;
        QMessageBox::StandardButton Answer;
        bool Asked, Closed;
    } cases[] = {
        {"", Esc, QMessageBox::Cancel, false, true},
        {"   ", CancelButton, QMessageBox::Cancel, false, true},
        {"the score is wrong", Esc, QMessageBox::Cancel, true, false},
        {"the score is wrong", CancelButton, QMessageBox::Cancel, true, false},
        {"the score is wrong", CloseButton, QMessageBox::Cancel, true, false},
        {"the score is wrong", Esc, QMessageBox::No, true, true},
        {"the score is wrong", CloseButton, QMessageBox::No, true, true},
        {"the score is wrong", Esc, QMessageBox::Yes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " " + std::to_string(c.Closing) + " " +
                     std::to_string(c.Answer));
        messages.clear();
        answer = c.Answer;
        TContactForm form;
        form.SetContext(1, {}, {});
        form.show();
        QTest::keyClicks(form.Memo1, QString::fromLatin1(c.Typed));
        switch (c.Closing) {
        case Esc:
            // The key goes to the text box and not to the window, so it has to pass through the
            // box to reach the dialog.
            QTest::keyClick(form.Memo1, Qt::Key_Escape);
            break;
        case CancelButton:
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            break;
        case CloseButton:
            form.close();
            break;
        }
        // This has to stop the test on a mismatch, because the next checks read messages[0].
        ASSERT_EQ(messages.isEmpty(), !c.Asked);
        if (c.Asked) {
            EXPECT_EQ(messages[0].text, "T725");
            EXPECT_EQ(messages[0].caption, "T347");
        }
        EXPECT_EQ(form.isVisible(), !c.Closed);
        if (!c.Closed) {
            EXPECT_EQ(form.Memo1->toPlainText(), QString::fromLatin1(c.Typed));
        }
        // Yes sent the message; the send failed and said so.
        if (c.Answer == QMessageBox::Yes) {
            // The question is entry 0 and the failure entry 1. value() gives an empty entry when
            // there is no second message, so a missing report fails the comparison instead of
            // reading past the end.
            EXPECT_EQ(messages.value(1).text, "T860");
        }
    }
}

// Closing the window while the server has not answered ends the request at once,
// without a message, and gives the person control back.
TEST_F(ContactFormTest, ClosingDuringTheSendEndsTheRequest) {
    LocalHttpServer server;
    server.server().Post("/contact", [&](const httplib::Request&, httplib::Response& res) {
        server.holdUntilReleased(std::chrono::seconds(5));
        res.set_content("OK", "text/plain");
    });
    server.start();
    settings.ContactURL = server.url(QStringLiteral("/contact"));
    // The server holds its answer for up to 5 seconds and the time-out is 10, so an end within 2
    // seconds can only come from the closing.
    onlineServices().RequestTimeoutMs = 10000;
    TContactForm form;
    form.SetContext(1, {}, {});
    form.show();
    form.Memo1->setPlainText(QStringLiteral("hello"));
    // The click below does not return until the post has ended, so this timer fires from inside
    // that wait.
    QTimer::singleShot(200, &form, [&] { form.close(); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.IdHTTP.busy());
    // The box still holds "hello", yet closing during a send asks no question.
    EXPECT_TRUE(messages.isEmpty());
}

// The window's owner goes away while the server has not answered: the request
// ends at once, the window goes with its owner and nothing of it is touched
// afterwards.
TEST_F(ContactFormTest, OwnerGoingAwayDuringTheSendEndsTheRequest) {
    LocalHttpServer server;
    server.server().Post("/contact", [&](const httplib::Request&, httplib::Response& res) {
        server.holdUntilReleased(std::chrono::seconds(5));
        res.set_content("OK", "text/plain");
    });
    server.start();
    settings.ContactURL = server.url(QStringLiteral("/contact"));
    onlineServices().RequestTimeoutMs = 10000;
    auto* owner = new QWidget;
    // The owner deletes the form as its child; the QPointer then turns null, which lets the test
    // see that the form is gone without touching it.
    QPointer<TContactForm> form = new TContactForm(owner);
    form->SetContext(1, {}, {});
    owner->show();
    form->show();
    form->Memo1->setPlainText(QStringLiteral("hello"));
    QElapsedTimer clock;
    // The owner goes while the post waits in its own loop.
    QTimer waiting;
    waiting.setInterval(20);
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        // Waiting for busy() makes sure the owner goes in the middle of a request and not before
        // it. The timer is stopped first, so no further tick can reach the delete.
        if (form && form->IdHTTP.busy()) {
            waiting.stop();
            clock.start();
            delete owner;
        }
    });
    waiting.start();
    // The button is destroyed while its own click is still running, and control comes back here
    // only after the post's loop has ended.
    form->Button1->click();
    // The clock starts just before the delete. If the request was never seen busy, it is still
    // invalid and the test fails here.
    EXPECT_TRUE(clock.isValid());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
