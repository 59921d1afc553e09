#pragma once
// A blocking HTTP client on libcurl. The caller waits for the answer, but the
// transfer runs in a worker thread while the caller turns a local event loop, so
// windows keep painting during a request. Every request has a connect time-out
// and a total time-out; HTTPS uses the system's certificates.
//
// Bounds of every request:
//  - the body of an answer is kept up to a limit (setBodyLimit; HttpPageLimit
//    unless set): a longer answer fails with HttpFailure::TooLarge, and nothing
//    past the limit is kept in memory;
//  - redirects are followed only to the same server: the same scheme, host and
//    port (HttpFailure::Redirect);
//  - abort() stops a running request within a tenth of a second; a window that
//    closes while its request runs calls it, so the person gets control back at
//    once. A client destroyed while its request runs (its window went with its
//    owner) stops it the same way; the call then fails as aborted without
//    touching the client, and its caller must not touch the window either.
//
// Use: set the limit for the kind of answer, call get() or post(), catch
// EHttpError and show HttpFailureText(e.Failure) (plus e.Message in a log).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>
#include <stdexcept>

// Why a request failed, in the terms a person understands.
enum class HttpFailure {
    BadAddress, // the address is not an http(s) address
    NoAnswer,   // the server could not be found or sent nothing usable
    Refused,    // the server refused the connection
    TimeOut,    // the connection or the whole request took too long
    TooLarge,   // the answer is longer than the request's limit
    Redirect,   // a redirect to another server (scheme, host or port)
    Status,     // the server answered with an error status (400 and above)
    Aborted,    // abort() was called
    Other       // anything else (certificates, a busy client)
};
// A plain sentence for the failure ("The server did not answer.").
QString HttpFailureText(HttpFailure failure);
// True when the server could not be reached (not found, refused, too slow):
// the next request to it would most likely fail the same way.
bool HttpServerUnreachable(HttpFailure failure);

// A failed request. Message holds the technical detail (with the address),
// ResponseCode is the HTTP status when the server answered, else 0.
class EHttpError : public std::runtime_error {
public:
    explicit EHttpError(const QString& message, int responseCode = 0,
                        HttpFailure failure = HttpFailure::Other)
        : std::runtime_error(message.toStdString()), Message(message), ResponseCode(responseCode),
          Failure(responseCode >= 400 ? HttpFailure::Status : failure) {}
    QString Message;
    int ResponseCode;
    HttpFailure Failure;
};

// True when a redirect from `from` to `to` may be followed: the same scheme
// (http or https), host and port.
bool RedirectAllowed(const QUrl& from, const QUrl& to);

// Body limits by the kind of answer, in bytes.
inline constexpr qint64 HttpAnswerLimit = 64 * 1024;       // a short status answer
inline constexpr qint64 HttpPageLimit = 16 * 1024 * 1024;  // a page or a list
inline constexpr qint64 HttpFileLimit = 128 * 1024 * 1024; // a downloaded file

// Proxy of the requests; an empty host means a direct connection.
struct HttpProxySettings {
    QString host;
    int port = 0; // 0: the proxy's default port
    QString user; // empty: no proxy authentication
    QString password;
};

// Form fields of a POST, in order: name and value, sent URL-encoded.
using HttpFormFields = QList<QPair<QString, QString>>;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Request headers sent with every request; setting a name again replaces it,
    // an empty value removes it.
    void setRequestHeader(const QString& name, const QString& value);
    QString requestHeader(const QString& name) const;
    // The usual pair: "Accept" and "User-Agent".
    void setAccept(const QString& value) { setRequestHeader(QStringLiteral("Accept"), value); }
    void setUserAgent(const QString& value) {
        setRequestHeader(QStringLiteral("User-Agent"), value);
    }

    void setProxy(const HttpProxySettings& proxy) { m_proxy = proxy; }
    const HttpProxySettings& proxy() const { return m_proxy; }

    // Time-outs in milliseconds: for the connection alone and for the whole request.
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int connectTimeout() const { return m_connectTimeoutMs; }
    int timeout() const { return m_timeoutMs; }

    // The longest body kept; a longer answer fails with HttpFailure::TooLarge.
    void setBodyLimit(qint64 bytes) { m_bodyLimit = bytes; }
    qint64 bodyLimit() const { return m_bodyLimit; }

    // Speak HTTP/1.0 instead of HTTP/1.1 (some form handlers want it).
    void setHttp10(bool on) { m_http10 = on; }

    // GET of the address; the body of a successful answer (status below 400).
    QByteArray get(const QString& url);
    // POST of form fields ("name=value&..." URL-encoded).
    QByteArray post(const QString& url, const HttpFormFields& fields);
    // POST of a body sent as it is, with the given content type.
    QByteArray
    postRaw(const QString& url, const QByteArray& body,
            const QString& contentType = QStringLiteral("application/x-www-form-urlencoded"));

    // Status code of the last answer (0 when none arrived), its status line
    // ("HTTP/1.1 200 OK") and its headers as received.
    int responseCode() const { return m_responseCode; }
    QString statusLine() const { return m_statusLine; }
    QByteArray responseHeaders() const { return m_responseHeaders; }

    // True while a request of this client runs (a window uses it to ignore input
    // that would start a second one).
    bool busy() const { return m_busy; }
    // Asks a running request to stop; it then fails with "Request aborted"
    // (HttpFailure::Aborted) within a tenth of a second. Without a running
    // request it does nothing.
    void abort() {
        if (m_busy)
            m_running->abort = true;
    }

    // One request's state, shared with the transfer thread (internal).
    struct Request;
    // What a running request shares with its transfer thread; it outlives the
    // client, so a request whose client went away ends without it (internal).
    struct Running {
        std::atomic<bool> abort = false;
        bool clientGone = false;
    };

private:
    QByteArray perform(Request& request);

    QList<QPair<QString, QString>> m_headers;
    HttpProxySettings m_proxy;
    int m_connectTimeoutMs = 15000;
    int m_timeoutMs = 60000;
    bool m_http10 = false;
    qint64 m_bodyLimit = HttpPageLimit;
    int m_responseCode = 0;
    QString m_statusLine;
    QByteArray m_responseHeaders;
    bool m_busy = false;
    std::shared_ptr<Running> m_running = std::make_shared<Running>();
};
