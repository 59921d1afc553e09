/*
 * Runs the HTTP client against small servers inside the test process and compares what the client
 * reports with what the server received. The fixture registers its routes, starts the server, and
 * each request then blocks its caller while the event loop keeps running, so timers can act in the
 * middle of it. Handlers run on the server's own threads and leave a copy of the request in a
 * shared record, which the tests read once the call has returned. Failures arrive as exceptions
 * that carry a status code and a kind. The redirect rule is also tested on its own, without a
 * server.
 */
#include "platform/net/http_client.h"

#include "tests/support/local_http_server.h"
#include "tests/support/test_support.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port that was free a moment ago: nothing listens there.
int closedPort() {
    // The port in the zeroed address is 0, so bind lets the system choose a free one and
    // getsockname reads it back. Closing the socket gives the port up, and a later connection to
    // it is refused.
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(sock);
    return ntohs(address.sin_port);
}

// What the server saw of the last request.
struct SeenRequest {
    // Held while a handler thread writes the fields below.
    std::mutex lock;
    std::string method, path, version, body, contentType, accept, userAgent, proxyAuth;
    httplib::Params params;

    // Copies what it needs, as the request belongs to the handler's call. A header that was not
    // sent is recorded as an empty text.
    void record(const httplib::Request& request) {
        std::lock_guard guard(lock);
        method = request.method;
        path = request.path;
        version = request.version;
        body = request.body;
        contentType = request.get_header_value("Content-Type");
        accept = request.get_header_value("Accept");
        userAgent = request.get_header_value("User-Agent");
        proxyAuth = request.get_header_value("Proxy-Authorization");
        params = request.params;
    }
};

// The framework builds a new fixture for each test, so no recorded request carries over from one
// test to the next.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        auto& s = server.server();
        s.Get("/text", [this](const httplib::Request& request, httplib::Response& response) {
            seen.record(request);
            response.set_content("line 0\r\nline 1\n", "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& request, httplib::Response& response) {
            seen.record(request);
            response.set_content("OK", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        s.Get("/broken",
              [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/text");
        });
        // Keeps the handler waiting, so the client gets not even a status line. The time-out,
        // abort and nested request tests rely on this.
        s.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            server.holdUntilReleased();
            response.set_content("late", "text/plain");
        });
        // A body that never ends, sent in chunks without a declared length.
        s.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/plain", [](size_t, httplib::DataSink& sink) {
                    // Static, so the 64 KiB are built once and not for each chunk. The write
                    // reports failure when the client has gone, and that result ends the otherwise
                    // endless body.
                    static const std::string chunk(64 * 1024, 'x');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        s.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(200 * 1024, 'x'), "text/plain");
        });
        // This leads back to the same server, but under the name localhost instead of 127.0.0.1.
        // The client compares the written host, so this counts as leaving it.
        s.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(
                QStringLiteral("http://localhost:%1/text").arg(server.port()).toStdString());
        });
        // Another port of the same host: another server.
        s.Get("/otherport", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(
                QStringLiteral("http://127.0.0.1:%1/text").arg(server.port() + 1).toStdString());
        });
        server.start();
    }

    LocalHttpServer server;
    SeenRequest seen;
};

TEST_F(HttpClientTest, GetReturnsBodyAndSendsRequestHeaders) {
    HttpClient client;
    client.setAccept(QStringLiteral("text/html, */*"));
    client.setUserAgent(QStringLiteral("Vantero test"));
    const QByteArray body = client.get(server.url(QStringLiteral("/text?p1=1200&p2=01.02.2024")));
    EXPECT_EQ(body, QByteArray("line 0\r\nline 1\n"));
    EXPECT_EQ(client.responseCode(), 200);
    EXPECT_TRUE(client.statusLine().startsWith(QStringLiteral("HTTP/1.1 200")));
    // The handler records the request before it sets the answer, so the fields are filled by the
    // time get returns.
    EXPECT_EQ(seen.accept, "text/html, */*");
    EXPECT_EQ(seen.userAgent, "Vantero test");
    EXPECT_EQ(seen.version, "HTTP/1.1");
    EXPECT_EQ(seen.params.find("p1")->second, "1200");
    EXPECT_EQ(seen.params.find("p2")->second, "01.02.2024");
}

TEST_F(HttpClientTest, RemovingAHeaderStopsSendingIt) {
    HttpClient client;
    client.setUserAgent(QStringLiteral("first"));
    client.setUserAgent(QStringLiteral("second"));
    EXPECT_EQ(client.requestHeader(QStringLiteral("user-agent")), QStringLiteral("second"));
    // An empty value removes the header. The lookup above used another letter case, so names are
    // matched without regard to it.
    client.setRequestHeader(QStringLiteral("User-Agent"), QString());
    client.get(server.url(QStringLiteral("/text")));
    EXPECT_EQ(seen.userAgent.find("second"), std::string::npos);
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
    HttpClient client;
    EXPECT_EQ(client.get(server.url(QStringLiteral("/moved"))), QByteArray("line 0\r\nline 1\n"));
    // The code is that of the final answer, not of the redirect before it.
    EXPECT_EQ(client.responseCode(), 200);
}

TEST_F(HttpClientTest, PostSendsEncodedFormFields) {
    HttpClient client;
    // Unencoded, the & and = in the second value would split it into a field "text" with "a" and
    // another field "b". The blank and the ü check the rest of the encoding.
    const QByteArray answer = client.post(server.url(QStringLiteral("/form")),
                                          {{QStringLiteral("name"), QStringLiteral("Anna Lee")},
                                           {QStringLiteral("text"), QStringLiteral("a&b=c ü")}});
    EXPECT_EQ(answer, QByteArray("OK"));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.params.find("name")->second, "Anna Lee");
    EXPECT_EQ(seen.params.find("text")->second, "a&b=c ü");
}

TEST_F(HttpClientTest, RawPostWithHttp10SendsTheLineUnchanged) {
    HttpClient client;
    client.setHttp10(true);
    const QByteArray line = "3|12|mail@example.org|text with blanks & signs\r\n";
    EXPECT_EQ(client.postRaw(server.url(QStringLiteral("/form")), line), QByteArray("OK"));
    EXPECT_EQ(seen.version, "HTTP/1.0");
    EXPECT_EQ(seen.body, line.toStdString());
}

TEST_F(HttpClientTest, HttpErrorStatusRaisesWithCodeAndStatusLine) {
    struct Case {
        const char* path;
        int code;
    };
    for (const Case& c : {Case{"/missing", 404}, Case{"/broken", 500}}) {
        HttpClient client;
        try {
            client.get(server.url(QString::fromLatin1(c.path)));
            ADD_FAILURE() << c.path << " did not fail";
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.ResponseCode, c.code) << c.path;
            EXPECT_TRUE(e.Message.contains(QString::number(c.code))) << e.Message.toStdString();
            EXPECT_EQ(client.responseCode(), c.code);
        }
    }
}

TEST_F(HttpClientTest, SilentServerRunsIntoTheTotalTimeOutWhileEventsFlow) {
    HttpClient client;
    client.setTimeout(300);
    int ticks = 0;
    // Ticks can only be counted if the blocking call runs the event loop. In 300 ms a 20 ms timer
    // could fire about 15 times; the test asks for 5, which leaves room for a slow machine.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    try {
        client.get(server.url(QStringLiteral("/silent")));
        ADD_FAILURE() << "no time-out";
    } catch (const EHttpError& e) {
        // No status line arrived, so there is no code to report.
        EXPECT_EQ(e.ResponseCode, 0);
        EXPECT_TRUE(e.Message.contains(QStringLiteral("/silent"))) << e.Message.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GE(ticks, 5) << "the event loop did not run during the request";
    EXPECT_FALSE(client.busy());
}

TEST_F(HttpClientTest, RefusedConnectionAndBadAddressRaise) {
    HttpClient client;
    client.setConnectTimeout(1000);
    client.setTimeout(2000);
    try {
        client.get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
        ADD_FAILURE() << "no refusal";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.Failure, HttpFailure::Refused);
    }
    EXPECT_EQ(client.responseCode(), 0);
    EXPECT_THROW(client.get(QStringLiteral("no address")), EHttpError);
    // A well-formed address of a local file must raise too, instead of returning the file's
    // content.
    EXPECT_THROW(client.get(QStringLiteral("file:///etc/passwd")), EHttpError);
}

TEST_F(HttpClientTest, AbortStopsARunningRequestAtOnce) {
    HttpClient client;
    // Set up before the blocking call, since it fires from the event loop inside get.
    QTimer::singleShot(50, [&] { client.abort(); });
    QElapsedTimer clock;
    clock.start();
    try {
        client.get(server.url(QStringLiteral("/silent")));
        ADD_FAILURE() << "not aborted";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Request aborted")));
        EXPECT_EQ(e.Failure, HttpFailure::Aborted);
    }
    // No time-out was set on this client, so an early end comes from the abort.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(client.busy());
}

// Answers past the limit and redirects that leave the host fail with their own
// failure kind; nothing past the limit is kept.
TEST_F(HttpClientTest, BoundsOfARequestFailWithTheirKind) {
    struct Case {
        const char* path;
        qint64 limit;
        HttpFailure failure;
    };
    // A limit of -1 keeps the client's own limit and selects the short time-out instead.
    // "/endless" declares no length, so its size can only be noticed while the body arrives. The
    // "/large" row holds only while HttpAnswerLimit is below 200 KiB.
    const Case cases[] = {
        {"/endless", 1024 * 1024, HttpFailure::TooLarge},
        {"/large", HttpAnswerLimit, HttpFailure::TooLarge},
        {"/elsewhere", HttpPageLimit, HttpFailure::Redirect},
        {"/otherport", HttpPageLimit, HttpFailure::Redirect},
        {"/silent", -1, HttpFailure::TimeOut},
    };
    for (const Case& c : cases) {
        HttpClient client;
        // The long time-out keeps a slow transfer from ending as TimeOut before the expected
        // failure shows.
        client.setTimeout(c.limit < 0 ? 300 : 10000);
        if (c.limit >= 0)
            client.setBodyLimit(c.limit);
        try {
            client.get(server.url(QString::fromLatin1(c.path)));
            ADD_FAILURE() << c.path << " did not fail";
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.Failure, c.failure) << c.path << ": " << e.Message.toStdString();
            EXPECT_FALSE(HttpFailureText(e.Failure).isEmpty());
        }
    }
    HttpClient client;
    // A body of exactly the limit is still accepted.
    client.setBodyLimit(200 * 1024);
    EXPECT_EQ(client.get(server.url(QStringLiteral("/large"))).size(), 200 * 1024);
}

// Where a redirect may lead: the same server only, that is the same scheme, host
// (in any case) and port (a missing port is the scheme's own).
TEST(HttpRedirect, SameSchemeHostAndPortOnly) {
    // Even the step from http to https is refused, as the scheme differs. Port 443 written out
    // equals a missing port under https. The host has to match as a whole:
    // "h.example.other.example" only begins with the allowed name.
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://h.example/a", "http://h.example/b", false},
        {"https://h.example/a", "HTTP://h.example:80/b", false},
        {"https://h.example/a", "https://H.EXAMPLE:8443/b", false},
        {"https://h.example/a", "https://H.EXAMPLE:443/b", true},
        {"http://h.example:8080/a", "http://h.example:8080/b", true},
        {"http://h.example:8080/a", "http://h.example/b", false},
        {"http://h.example/a", "http://h.example:81/b", false},
        {"http://h.example/a", "https://h.example/b", false},
        {"http://h.example/a", "http://h.example/b?c=d", true},
        {"http://h.example/a", "http://other.example/b", false},
        {"https://h.example/a", "https://h.example.other.example/b", false},
        {"http://h.example/a", "ftp://h.example/b", false},
        {"http://h.example/a", "file:///etc/passwd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            RedirectAllowed(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))),
            c.allowed)
            << c.from << " -> " << c.to;
}

TEST_F(HttpClientTest, SecondRequestFromInsideTheWaitIsRefused) {
    HttpClient client;
    client.setTimeout(400);
    bool refused = false;
    // Fires while the outer request waits on "/silent". The inner call has to fail at once and
    // leave the outer one running until its own time-out of 400 ms.
    QTimer::singleShot(30, [&] {
        EXPECT_TRUE(client.busy());
        try {
            client.get(server.url(QStringLiteral("/text")));
        } catch (const EHttpError&) {
            refused = true;
        }
    });
    EXPECT_THROW(client.get(server.url(QStringLiteral("/silent"))), EHttpError);
    EXPECT_TRUE(refused);
}

// The proxy gets the full address and the credentials; a request without proxy
// settings ignores the proxies of the environment.
TEST_F(HttpClientTest, ProxySettingsRouteTheRequestThroughTheProxy) {
    LocalHttpServer proxy;
    SeenRequest atProxy;
    std::string target;
    // The pattern takes any path, because a proxy is sent the full address instead of a path on
    // its own server.
    proxy.server().Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        atProxy.record(request);
        target = request.target;
        response.set_content("via proxy", "text/plain");
    });
    proxy.start();

    HttpClient client;
    client.setProxy({QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("user"),
                     QStringLiteral("secret")});
    // Names under .invalid are reserved and never resolve, so this answer can only have come
    // through the proxy.
    EXPECT_EQ(client.get(QStringLiteral("http://updates.invalid/check?p1=5")),
              QByteArray("via proxy"));
    EXPECT_EQ(target, "http://updates.invalid/check?p1=5");
    EXPECT_EQ(atProxy.proxyAuth, "Basic dXNlcjpzZWNyZXQ="); // user:secret

    // The proxy is still running and would answer "via proxy", so the body below shows that the
    // variable was ignored.
    qputenv("http_proxy", proxy.url().toUtf8());
    HttpClient direct;
    EXPECT_EQ(direct.get(server.url(QStringLiteral("/text"))), QByteArray("line 0\r\nline 1\n"));
    // The environment belongs to the whole process and would otherwise reach the tests that
    // follow.
    qunsetenv("http_proxy");
}

} // namespace
