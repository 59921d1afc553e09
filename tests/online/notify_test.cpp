// The notification subscription: its four requests and what the window makes
// of the service's answers.

#include "online/notify_form.h"
#include "online/notify_requests.h"
#include "tests/online/online_fixture.h"
#include "tests/support/local_http_server.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <mutex>

namespace {

// Checks the notification subscription in two layers: address builders and answer readers as plain
// functions, then the window, driven by clicks and focus against a local HTTP server. A window
// test sets a script's body with Answer, opens the form, turns the event loop until the account
// query has left a status, then compares status texts, widgets and recorded queries. The server's
// handlers share those bodies and queries with the test under one mutex. A hold marker instead of
// a body leaves a request waiting, which the timeout, close and owner tests need.
const QString Base = QStringLiteral("https://n.example/");
const QString Code = QStringLiteral("Ab3Ab3Ab3Ab3Ab3Ab");

TEST(NotifyRequests, AddressesCarryEncodedValuesAndTheChannelFlags) {
    struct Case {
        QString url;
        QString expected;
    };
    // The user value takes three decimal digits a character: A is 65, 0 is 48, z is 122, giving
    // 065048122. The event number sent is one above the index passed, so 2 becomes e=3. A comma in
    // the parameter goes out as a dot, so 1,5 &x ends as 1.5%20%26x. For target 5, plus and equals
    // signs are spelled as marker words; for target 1 they are only percent-encoded.
    const Case cases[] = {
        {AccountQueryUrl(Base, QStringLiteral("A0z")),
         "https://n.example/cgi-bin/tl_vantero.cgi?user=065048122"},
        {SubscribeUrl(Base, Code, QStringLiteral("1234_5678_9012_4"), 2, 4, QString()),
         "https://n.example/cgi-bin/tl_events.cgi?u=Ab3Ab3Ab3Ab3Ab3Ab-VDB&i=1234_5678_9012_4"
         "&e=3&t=0&q=0&m=0&s=1&g=0&v=0&k="},
        {SubscribeUrl(Base, Code, QStringLiteral("1_2_3_4"), 7, 1, QStringLiteral("1,5 &x")),
         "https://n.example/cgi-bin/tl_events.cgi?u=Ab3Ab3Ab3Ab3Ab3Ab-VDB&i=1_2_3_4"
         "&e=8&t=0&q=0&m=0&s=0&g=1&v=0&k=1.5%20%26x"},
        {CancelUrl(Base, Code, QStringLiteral("1_2_3_4"), 11),
         "https://n.example/cgi-bin/tl_events.cgi?u=Ab3Ab3Ab3Ab3Ab3Ab-VDB&i=1_2_3_4"
         "&e=12&t=0&q=0&m=0&s=0&g=0&v=0"},
        {ContactChangeUrl(Base, Code, 5, QStringLiteral("+7=99")),
         "https://n.example/cgi-bin/tl_change.cgi?force=1&userid=Ab3Ab3Ab3Ab3Ab3Ab-VDB"
         "&target=5&email=%3Cplus%3E7%3Cravno%3E99"},
        {ContactChangeUrl(Base, Code, 1, QStringLiteral("a+b=c@x.example")),
         "https://n.example/cgi-bin/tl_change.cgi?force=1&userid=Ab3Ab3Ab3Ab3Ab3Ab-VDB"
         "&target=1&email=a%2Bb%3Dc%40x.example"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.url, c.expected);
    EXPECT_EQ(ChannelFlags(3), "m=1&s=0&g=0&v=0");
    // Channel 9 matches no flag and leaves all four at 0 instead of failing.
    EXPECT_EQ(ChannelFlags(9), "m=0&s=0&g=0&v=0");
}

TEST(NotifyRequests, AnswersAreReadWithinTheirLines) {
    const TAccountAnswer ok =
        ReadAccountAnswer(AnswerLines("OK\r\nme@x.example\r\n+100\r\n@me\r\n+200\r\n12\r\n"));
    EXPECT_EQ(ok.StatusEntry, 0);
    EXPECT_EQ(ok.Mail, "me@x.example");
    EXPECT_EQ(ok.Viber, "+200");
    EXPECT_EQ(ok.Balance, "12");
    EXPECT_EQ(ReadAccountAnswer(AnswerLines("OK\nme@x.example\n")).StatusEntry, 957);
    EXPECT_EQ(ReadAccountAnswer(AnswerLines("expired\n")).StatusEntry, 955);
    EXPECT_EQ(ReadAccountAnswer(AnswerLines("welcome")).StatusEntry, -1);

    // The refusal words must match the whole line, so nosms2 gives 0, while OK may have text after
    // it. Case matters: ok gives 0, no entry.
    const std::pair<const char*, int> subscribe[] = {
        {"nomail", 983}, {"nosms", 984}, {"notelegram", 985}, {"noviber", 986},
        {"OK 17", 963},  {"ERROR", 987}, {"nosms2", 0},       {"ok", 0}};
    for (const auto& [line, entry] : subscribe)
        EXPECT_EQ(SubscribeAnswerEntry(QString::fromLatin1(line)), entry) << line;
}

TEST(NotifyRequests, AccountCodeIsMadeOnceAndKeptInTheSecretStore) {
    SetSecrets(nullptr);
    const QString code = NotifyAccountCode();
    EXPECT_EQ(code.size(), 17);
    // A second call returns the stored code instead of making another; its 17 characters at three
    // digits each give the 51 digits checked below.
    EXPECT_EQ(NotifyAccountCode(), code);
    EXPECT_EQ(Secrets().ReadSecret(NotifyAccountSecretKey()), code);
    EXPECT_EQ(AccountDigits(code).size(), 51);
    SetSecrets(nullptr);
}

// A notification service on 127.0.0.1 that answers each script with a text
// set by the test and records the queries it got.
class NotifyFormTest : public OnlineFixture {
protected:
    void SetUp() override {
        // Has to come first: the base set-up replaces the whole OnlineServices value, which would
        // drop a NotifyBase set earlier.
        OnlineFixture::SetUp();
        Secrets().WriteSecret(NotifyAccountSecretKey(), Code);
        for (const char* script : {"tl_vantero.cgi", "tl_change.cgi", "tl_events.cgi"}) {
            const std::string path = std::string("/cgi-bin/") + script;
            server.server().Get(path, [this, path](const httplib::Request& req,
                                                   httplib::Response& res) {
                std::string body;
                {
                    std::lock_guard guard(lock);
                    // Records the raw target rather than decoded parameters, so tests can compare
                    // the percent-encoding exactly as sent.
                    queries.append(QString::fromStdString(path) + u'?' +
                                   QString::fromStdString(
                                       req.target.substr(req.target.find('?') == std::string::npos
                                                             ? req.target.size()
                                                             : req.target.find('?') + 1)));
                    body = answers.value(QString::fromStdString(path)).toStdString();
                }
                // The guard's block has ended, so a waiting request does not own the mutex and the
                // test can still call Answer or Queries.
                if (body == "<hold>") {
                    server.holdUntilReleased(std::chrono::seconds(5));
                    return;
                }
                res.set_content(body, "text/plain");
            });
        }
        server.start();
        onlineServices().NotifyBase = server.url(QStringLiteral("/"));
    }

    void Answer(const char* script, const QString& body) {
        std::lock_guard guard(lock);
        answers[QStringLiteral("/cgi-bin/") + QString::fromLatin1(script)] = body;
    }
    QStringList Queries() {
        std::lock_guard guard(lock);
        return queries;
    }

    TNotifyMatch match{"1234", "5678", "9012", "4", "Núñez R.", "O'Neil T.", "Rome"};
    std::mutex lock;
    QHash<QString, QString> answers;
    QStringList queries;
    // As the last member it is destroyed first, while the mutex, answers and queries its handlers
    // use still exist.
    LocalHttpServer server;
};

TEST_F(NotifyFormTest, AccountAnswerFillsTheContacts) {
    Answer("tl_vantero.cgi", QStringLiteral("OK\nme@x.example\n+100\n@me\n+200\n12\n"));
    TNotifyForm form(nullptr, match);
    form.show();
    ASSERT_TRUE(WaitFor([&] { return !form.Status(0).isEmpty(); }));
    EXPECT_EQ(form.Status(0), "OK");
    EXPECT_EQ(form.Edit1->text(), "me@x.example");
    EXPECT_EQ(form.Edit2->text(), "+100");
    EXPECT_EQ(form.Edit3->text(), "@me");
    EXPECT_EQ(form.Edit4->text(), "+200");
    EXPECT_EQ(form.Status(1), "Sms: 12");
    EXPECT_EQ(Queries().value(0), "/cgi-bin/tl_vantero.cgi?user=" + AccountDigits(Code));
    EXPECT_EQ(form.Label5->text(), "Núñez R.");
    EXPECT_EQ(form.MatchKey, "1234_5678_9012_4");
}

TEST_F(NotifyFormTest, RefusedOrShortAccountAnswersShowTheCloseButton) {
    // The short OK answer does contain a mail address, yet Edit1 must stay empty: a cut-off answer
    // is refused before its contact is shown.
    const std::pair<QString, QString> cases[] = {
        {"expired\n", "T955"}, {"unknown", "T954"}, {"OK\nme@x.example\n", "T957"}};
    for (const auto& [body, status] : cases) {
        SCOPED_TRACE(body.toStdString());
        Answer("tl_vantero.cgi", body);
        TNotifyForm form(nullptr, match);
        form.show();
        ASSERT_TRUE(WaitFor([&] { return !form.Status(0).isEmpty(); }));
        EXPECT_EQ(form.Status(0), status);
        EXPECT_TRUE(form.Button2->isVisible());
        EXPECT_EQ(form.Button2->y(), 8);
        EXPECT_FALSE(form.Button1->isVisible());
        EXPECT_TRUE(form.Edit1->text().isEmpty());
    }
}

TEST_F(NotifyFormTest, UnreachableServiceOffersRetry) {
    Answer("tl_vantero.cgi", QStringLiteral("<hold>"));
    // Shorter than the server's hold, so the window gives up by timeout and shows entry 956.
    onlineServices().RequestTimeoutMs = 300;
    TNotifyForm form(nullptr, match);
    form.show();
    ASSERT_TRUE(WaitFor([&] { return !form.Status(0).isEmpty(); }));
    EXPECT_EQ(form.Status(0), "T956");
    EXPECT_TRUE(form.Button1->isVisible());
    EXPECT_EQ(form.Button1->text(), "T107");

    // The held request has already read its marker, so the new body serves only the query that the
    // retry click sends.
    Answer("tl_vantero.cgi", QStringLiteral("OK\na\nb\nc\nd\n3\n"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return form.Status(0) == "OK"; }));
    EXPECT_FALSE(form.Button1->isVisible());
}

// Closing the window while the service has not answered ends the request at
// once.
TEST_F(NotifyFormTest, ClosingDuringARequestEndsIt) {
    Answer("tl_vantero.cgi", QStringLiteral("<hold>"));
    onlineServices().RequestTimeoutMs = 10000;
    TNotifyForm form(nullptr, match);
    form.show();
    QElapsedTimer clock;
    bool wasBusy = false;
    // The request waits in a loop of its own: the close comes from there.
    QTimer::singleShot(300, &form, [&] {
        wasBusy = form.IdHTTP1.busy();
        clock.start();
        form.close();
    });
    ASSERT_TRUE(WaitFor([&] { return clock.isValid() && !form.IdHTTP1.busy(); }));
    EXPECT_TRUE(wasBusy);
    // The request limit is 10 s and the hold is given 5 s, so ending within 1000 ms shows that
    // closing stopped the request, not a timeout.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(NotifyFormTest, SubscribeSendsKindChannelAndParameterAndShowsTheAnswer) {
    Answer("tl_vantero.cgi", QStringLiteral("OK\na\nb\nc\nd\n3\n"));
    TNotifyForm form(nullptr, match);
    form.show();
    ASSERT_TRUE(WaitFor([&] { return form.Status(0) == "OK"; }));

    QTest::mouseClick(form.EventPanels[7], Qt::LeftButton);
    EXPECT_TRUE(form.Edit5->isVisible());
    EXPECT_EQ(form.Edit5->y(), form.EventPanels[7]->y());
    form.Edit5->setText(QStringLiteral("1,75"));
    QTest::mouseClick(form.EventPanels[3], Qt::LeftButton); // hides the field, keeps its text
    EXPECT_FALSE(form.Edit5->isVisible());
    QTest::mouseClick(form.Panel4, Qt::LeftButton);
    EXPECT_EQ(form.Channel, 4);

    const std::pair<QString, QString> cases[] = {
        {"OK, subscribed", "T963"}, {"nosms", "T984"}, {"ER 2", "T987"}, {"later", ""}};
    // The status is read right after the click without WaitFor, as the click returns only when the
    // request has finished. The order counts too: the unknown answer, later, must clear the T987
    // left by the case before it.
    for (const auto& [body, status] : cases) {
        Answer("tl_events.cgi", body);
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        EXPECT_EQ(form.Status(0), status) << body.toStdString();
    }
    // Panel 3 was clicked last, hence e=4, and channel 4 gives s=1. The parameter is sent although
    // its field is hidden, with 1,75 written as 1.75.
    EXPECT_EQ(Queries().last(), "/cgi-bin/tl_events.cgi?u=" + Code +
                                    "-VDB&i=1234_5678_9012_4&e=4&t=0&q=0&m=0&s=1&g=0&v=0&k=1.75");

    // Cancelling gives entry 963 even for an arbitrary text. Its address has no k and sends every
    // channel flag as 0, although channel 4 was picked.
    Answer("tl_events.cgi", QStringLiteral("whatever"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(form.Status(0), "T963");
    EXPECT_EQ(Queries().last(), "/cgi-bin/tl_events.cgi?u=" + Code +
                                    "-VDB&i=1234_5678_9012_4&e=4&t=0&q=0&m=0&s=0&g=0&v=0");
}

TEST_F(NotifyFormTest, ContactChangeGoesToTheFieldEnteredLast) {
    Answer("tl_vantero.cgi", QStringLiteral("OK\na\nb\nc\nd\n3\n"));
    Answer("tl_change.cgi", QStringLiteral("anything"));
    TNotifyForm form(nullptr, match);
    form.show();
    // Button3 appears when a contact field gets the focus, and a field receives focus only in an
    // active window.
    form.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return form.Status(0) == "OK"; }));
    EXPECT_FALSE(form.Button3->isVisible());
    form.Edit4->setFocus();
    ASSERT_TRUE(WaitFor([&] { return form.Button3->isVisible(); }, 2000));
    EXPECT_EQ(form.ContactTarget, 5);
    EXPECT_EQ(form.Button3->y(), form.Edit4->y() - 2);
    form.Edit4->setText(QStringLiteral("+3=4"));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(form.Status(0), "T963");
    EXPECT_EQ(Queries().last(), "/cgi-bin/tl_change.cgi?force=1&userid=" + Code +
                                    "-VDB&target=5&email=%3Cplus%3E3%3Cravno%3E4");

    // The base address is read at each request, not kept from opening, so the window already open
    // now fails to connect and reports entry 962.
    onlineServices().NotifyBase = QStringLiteral("http://127.0.0.1:1/");
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(form.Status(0), "T962");
}

// The window's owner goes away while a request waits for the service (the
// account query at opening, a subscription): the request ends at once, the
// window goes with the owner and nothing of it is touched afterwards.
TEST_F(NotifyFormTest, OwnerGoingAwayDuringARequestEndsIt) {
    onlineServices().RequestTimeoutMs = 10000;
    for (const bool subscribing : {false, true}) {
        SCOPED_TRACE(subscribing);
        Answer("tl_vantero.cgi",
               subscribing ? QStringLiteral("OK\na\nb\nc\nd\n3\n") : QStringLiteral("<hold>"));
        Answer("tl_events.cgi", QStringLiteral("<hold>"));
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        QElapsedTimer clock;
        bool subscribed = false;
        // The owner goes while the request waits in its own loop, at the
        // latest after a few seconds.
        QTimer waiting;
        waiting.setInterval(20);
        QObject::connect(&waiting, &QTimer::timeout, [&] {
            // In the subscribing round the account query is busy first, while subscribed is still
            // false, so the owner stays until the second request runs. In the other round both
            // flags are false and the first busy moment counts.
            if (NotifyForm && NotifyForm->IdHTTP1.busy() && subscribed == subscribing) {
                waiting.stop();
                clock.start();
                delete owner.data();
            }
        });
        waiting.start();
        QTimer::singleShot(8000, [&] { delete owner.data(); });
        QTimer::singleShot(0, [&] {
            if (subscribing &&
                WaitFor([&] { return NotifyForm && NotifyForm->Status(0) == "OK"; })) {
                // Set before the click, because the click does not return until the request ends
                // and the poll needs the flag while it runs.
                subscribed = true;
                NotifyForm->Button4->click();
            }
        });
        OpenNotifyForm(owner, match);
        // Only the poll starts the clock, so a valid clock shows that the owner went during the
        // intended request and not through the 8 s timer.
        EXPECT_TRUE(clock.isValid());
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(NotifyForm, nullptr);
    }
}

TEST_F(NotifyFormTest, OpenerShowsTheWindowModallyOverItself) {
    Answer("tl_vantero.cgi", QStringLiteral("OK\na\nb\nc\nd\n3\n"));
    QWidget opener;
    opener.show();
    bool shown = false;
    // Queued before OpenNotifyForm because that call blocks; its modal loop runs these checks, and
    // Button2Click closes the window so that the call can return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(NotifyForm);
        shown = true;
        EXPECT_EQ(NotifyForm->parentWidget(), &opener);
        EXPECT_FALSE(opener.isEnabled());
        EXPECT_EQ(NotifyForm->Label7->text(), "Rome");
        NotifyForm->Button2Click();
    });
    OpenNotifyForm(&opener, match);
    EXPECT_TRUE(shown);
    EXPECT_EQ(NotifyForm, nullptr);
    EXPECT_TRUE(opener.isEnabled());
}

} // namespace
