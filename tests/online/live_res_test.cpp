// The live-score window: reading the service's answer, and the window against
// a local service (an answer, a 404, a time-out, an answer for a match the
// person has left).

#include "online/live_res_form.h"
#include "tests/online/online_fixture.h"
#include "tests/support/local_http_server.h"

#include <QLabel>
#include <QTimer>
#include <QUrlQuery>

#include <mutex>

// Fields are split at "|" or at line breaks: one that is not used here, the score, the points, and
// a flag. In "1-30-15" the leading 1 puts the star in front, "*30-15"; a leading 2 puts it behind,
// "40-0*". A last field of 0 leaves the points empty, and a missing second number leaves its dash,
// "*15-".
TEST(LiveScore, ReadsTheAnswer) {
    const struct {
        const char* Answer;
        // 0 when the score could be read, 951 for the answer "NF", 952 when there are too few
        // fields.
        int Entry;
        const char* Score;
        const char* Points;
    } cases[] = {
        {"NF", 951, "", ""},
        {"x|2-1 4-3|1-30-15|1", 0, "2-1 4-3", "*30-15"},
        {"x|6-4 2-2|2-40-0|0", 0, "6-4 2-2", ""},
        {"x|6-4 2-2|2-40-0|1", 0, "6-4 2-2", "40-0*"},
        {"x|6-4|", 952, "", ""},
        {"x", 952, "", ""},
        {"x\n6-4 1-0\n1-15\n1", 0, "6-4 1-0", "*15-"},
    };
    for (const auto& c : cases) {
        const TLiveScoreView view = ReadLiveScore(QString::fromLatin1(c.Answer));
        EXPECT_EQ(view.ScoreEntry, c.Entry) << c.Answer;
        EXPECT_EQ(view.Score, QString::fromLatin1(c.Score)) << c.Answer;
        EXPECT_EQ(view.Points, QString::fromLatin1(c.Points)) << c.Answer;
    }
}

TEST(LiveScore, AddressCarriesTheMatchEncoded) {
    // The second id contains "&" and "=". Put into the address unencoded it would end early and
    // add a parameter "x" of its own, which the last check rules out.
    const TLiveMatch match{"12", "34&x=1", "A", "B", "500", "4", "", ""};
    const QUrl url(LiveScoreUrl("https://host.example/", "wta", match));
    EXPECT_EQ(url.path(), "/cgi-bin/get_score.cgi");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("db"), "wta");
    // Full decoding is asked for because the default form may leave delimiters such as "&"
    // percent-encoded.
    EXPECT_EQ(query.queryItemValue("id2", QUrl::FullyDecoded), "34&x=1");
    EXPECT_EQ(query.queryItemValue("id_t"), "500");
    EXPECT_EQ(query.queryItemValue("id_r"), "4");
    EXPECT_FALSE(query.hasQueryItem("x"));
}

// An answer whose fields are markup: a table far larger than any screen and a
// picture read from a device.
constexpr const char* kMarkupAnswer =
    "x|<table width=3000 height=3000><tr><td>x</td></tr></table>|1-<img src=\"/dev/zero\">-0|1";

// The first id of a match picks what the service does: "404" is an error, "slow" a late answer,
// "markup" an answer made of tags. Any other id comes back as the games of the second set, so "7"
// gives "6-4 2-7" and shows which match an answer belongs to.
class LiveResWindowTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        server.server().Get("/cgi-bin/get_score.cgi",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                const std::string id1 = request.get_param_value("id1");
                                {
                                    // Requests are handled on the server's threads. The lock ends
                                    // with this block, before the slow answer is held back, so
                                    // that a second request can be noted meanwhile.
                                    std::lock_guard lock(mutex);
                                    asked.push_back(id1);
                                }
                                if (id1 == "404") {
                                    response.status = 404;
                                    return;
                                }
                                if (id1 == "slow")
                                    server.holdUntilReleased(std::chrono::milliseconds(1500));
                                if (id1 == "markup") {
                                    response.set_content(kMarkupAnswer, "text/plain");
                                    return;
                                }
                                response.set_content("x|6-4 2-" + id1 + "|1-30-15|1", "text/plain");
                            });
        server.start();
        onlineServices().LiveScoreBase = server.url("/");
        // Shorter than the 1500 ms for which the slow answer is held, so "slow" times out unless a
        // test raises this.
        onlineServices().RequestTimeoutMs = 700;
        form = new TLiveResForm();
    }
    void TearDown() override {
        // The window goes first, while the server and the rest of the fixture still exist.
        delete form;
        OnlineFixture::TearDown();
    }
    static TLiveMatch Match(const QString& id1, const QString& name1 = "Abel Corder") {
        return {id1, "2", name1, "Bruno Dane", "100", "4", "ESP", "FRA"};
    }

    LocalHttpServer server;
    std::mutex mutex;
    std::vector<std::string> asked;
    TLiveResForm* form = nullptr;
};

TEST_F(LiveResWindowTest, ShowsTheScoreAndPollsWhileVisible) {
    form->Follow(Match("1"));
    form->RefreshScore(); // hidden: nothing is asked
    EXPECT_TRUE(asked.empty());
    form->show();
    // Returns with the answer already shown, so the labels can be checked straight away.
    form->RefreshScore();
    EXPECT_EQ(form->Label1->text(), "Abel Corder");
    EXPECT_EQ(form->Label3->text(), "6-4 2-1");
    EXPECT_EQ(form->Label4->text(), "*30-15");
    EXPECT_FALSE(form->Flag1->isHidden());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 15000);
    EXPECT_EQ(form->windowTitle(), "T950");
    form->hide();
    EXPECT_FALSE(form->Timer1->isActive());
}

// A failure says what failed (the server's error, no answer in time, no
// server at all), which server was asked and what the person can do.
TEST_F(LiveResWindowTest, FailuresSayWhatFailedWhereAndWhatToDoAndKeepThePoints) {
    form->show();
    form->Follow(Match("1"));
    // A good answer comes first, so that Label4 has "*30-15" to keep through the failures below.
    form->RefreshScore();
    // Host and port as the text has to name them. From here on "server" means this string and not
    // the fixture's server.
    const QString server = QUrl(onlineServices().LiveScoreBase).host() + ":" +
                           QString::number(QUrl(onlineServices().LiveScoreBase).port());
    const struct {
        const char* Id;
        const char* Why;
        const char* Todo;
    } cases[] = {
        {"404", "error 404", "busy"},
        {"slow", "too long", "online"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        form->Follow(Match(QString::fromLatin1(c.Id)));
        form->RefreshScore();
        const QString text = form->Label3->text();
        EXPECT_TRUE(text.startsWith("T774 ")) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.Why)) << qPrintable(text);
        EXPECT_TRUE(text.contains(server)) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.Todo)) << qPrintable(text);
        EXPECT_TRUE(text.contains("every 15 seconds")) << qPrintable(text);
        EXPECT_EQ(form->Label4->text(), "*30-15");
        // A failure does not end the polling; the next try comes with the timer.
        EXPECT_TRUE(form->Timer1->isActive());
    }
    // Offline: nothing listens where the service should be.
    onlineServices().LiveScoreBase = "http://127.0.0.1:1/";
    form->Follow(Match("1"));
    form->RefreshScore();
    const QString text = form->Label3->text();
    EXPECT_TRUE(text.contains("127.0.0.1:1")) << qPrintable(text);
    EXPECT_TRUE(text.contains("online")) << qPrintable(text);
}

// Names and answers are shown as the text they are: the window keeps its size
// and reads no picture.
TEST_F(LiveResWindowTest, MarkupInTheAnswerAndTheNamesIsShownAsText) {
    form->show();
    form->Follow(Match("markup", "<b>Abel</b> <img src=\"/dev/zero\">"));
    form->RefreshScore();
    EXPECT_EQ(form->Label1->text(), "<b>Abel</b> <img src=\"/dev/zero\">");
    EXPECT_EQ(form->Label3->text(), "<table width=3000 height=3000><tr><td>x</td></tr></table>");
    for (QLabel* label : {form->Label1, form->Label3, form->Label4}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // text() returns the raw string in either format, so the checks above would pass even if
        // the tags were rendered. The format and the height show that they are not: a rendered
        // table would ask for 3000 pixels.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_LT(label->sizeHint().height(), 100);
    }
    EXPECT_LT(form->sizeHint().height(), 1000);
}

TEST_F(LiveResWindowTest, AnswerForAMatchLeftMeanwhileIsDropped) {
    form->show();
    form->Follow(Match("slow"));
    // Raised above the 1500 ms hold, so the slow answer really arrives, late, and does not end as
    // a time-out.
    onlineServices().RequestTimeoutMs = 5000;
    // While the slow answer is awaited the person picks a pair.
    QTimer::singleShot(200, form, [this] {
        form->Follow(Match("7", "Abel Corder/Bruno Dane"));
        form->RefreshScore();
    });
    // Waits for the slow answer while the timer above switches to match "7" and asks for its score
    // from inside this wait. If the late answer were still used, Label3 would read "6-4 2-slow".
    form->RefreshScore();
    EXPECT_EQ(form->Label1->text(), "Abel Corder/Bruno Dane");
    EXPECT_EQ(form->Label3->text(), "6-4 2-7");
    // A pair has no single flag to show, so Flag1 is hidden although the match carries a country.
    EXPECT_TRUE(form->Flag1->isHidden());
    std::lock_guard lock(mutex);
    EXPECT_EQ(asked.back(), "7");
}
