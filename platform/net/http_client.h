#pragma once
// A blocking HTTP client on libcurl. The caller waits for the answer, but the
// transfer runs in a worker thread while the caller turns a local event loop, so
// windows keep painting during a request. Every request has a connect time-out
// and a total time-out; HTTPS uses the system's certificates.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <stdexcept>

// A failed request: no connection, a time-out, an HTTP error status, a bad
// address. ResponseCode is the HTTP status when the server answered, else 0.
class EHttpError : public std::runtime_error {
public:
    explicit EHttpError(const QString& message, int responseCode = 0)
        : std::runtime_error(message.toStdString()), Message(message), ResponseCode(responseCode) {}
    QString Message;
    int ResponseCode;
};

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
    // Asks a running request to stop; it then fails with "Request aborted".
    void abort() { m_abort = true; }

private:
    struct Request;
    QByteArray perform(Request& request);

    QList<QPair<QString, QString>> m_headers;
    HttpProxySettings m_proxy;
    int m_connectTimeoutMs = 15000;
    int m_timeoutMs = 60000;
    bool m_http10 = false;
    int m_responseCode = 0;
    QString m_statusLine;
    QByteArray m_responseHeaders;
    bool m_busy = false;
    std::atomic<bool> m_abort = false;
};
