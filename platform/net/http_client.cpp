#include "platform/net/http_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QUrl>

#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address as curl wants it: characters that may not stand in an address
// (blanks, non-ASCII letters) percent-encoded, everything else left as written.
QByteArray encodedUrl(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        throw EHttpError(QStringLiteral("Invalid address: %1").arg(url));
    return parsed.toEncoded();
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

// One request's inputs and results, shared with the worker thread. The caller
// waits for the worker to end before it reads the results.
struct HttpClient::Request {
    QByteArray url;
    bool isPost = false;
    QByteArray body;
    QByteArray contentType;

    QByteArray answer;
    QByteArray headers;
    QByteArray statusLine;
    long responseCode = 0;
    CURLcode result = CURLE_OK;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

struct HeaderSink {
    QByteArray* headers;
    QByteArray* statusLine;
};

size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<HeaderSink*>(target);
    const QByteArray line(data, qsizetype(size * count));
    // A redirect or an interim "100 Continue" starts a new set of headers: keep
    // only those of the final answer.
    if (line.startsWith("HTTP/")) {
        sink->headers->clear();
        *sink->statusLine = line.trimmed();
    }
    sink->headers->append(line);
    return size * count;
}

int checkAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

} // namespace

HttpClient::HttpClient() {
    initCurlOnce();
}

HttpClient::~HttpClient() = default;

void HttpClient::setRequestHeader(const QString& name, const QString& value) {
    for (qsizetype i = 0; i < m_headers.size(); ++i) {
        if (m_headers[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                m_headers.removeAt(i);
            else
                m_headers[i].second = value;
            return;
        }
    }
    if (!value.isEmpty())
        m_headers.append({name, value});
}

QString HttpClient::requestHeader(const QString& name) const {
    for (const auto& header : m_headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

QByteArray HttpClient::get(const QString& url) {
    Request request;
    request.url = encodedUrl(url);
    return perform(request);
}

QByteArray HttpClient::post(const QString& url, const HttpFormFields& fields) {
    QByteArray body;
    for (const auto& field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return postRaw(url, body);
}

QByteArray HttpClient::postRaw(const QString& url, const QByteArray& body,
                               const QString& contentType) {
    Request request;
    request.url = encodedUrl(url);
    request.isPost = true;
    request.body = body;
    request.contentType = contentType.toUtf8();
    return perform(request);
}

QByteArray HttpClient::perform(Request& request) {
    if (m_busy)
        throw EHttpError(QStringLiteral("A request is already running"));
    m_busy = true;
    m_abort = false;
    m_responseCode = 0;
    m_statusLine.clear();
    m_responseHeaders.clear();

    CURL* curl = curl_easy_init();
    if (!curl) {
        m_busy = false;
        throw EHttpError(QStringLiteral("Cannot start an HTTP request"));
    }

    curl_slist* headerList = nullptr;
    for (const auto& header : m_headers)
        headerList = curl_slist_append(
            headerList, (header.first + QStringLiteral(": ") + header.second).toUtf8().constData());
    if (request.isPost) {
        headerList =
            curl_slist_append(headerList, ("Content-Type: " + request.contentType).constData());
        headerList = curl_slist_append(headerList, "Expect:");
    }

    HeaderSink sink{&request.headers, &request.statusLine};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION,
                     m_http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request.answer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abort);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, request.errorText);
    if (request.isPost) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    // Only the program's own proxy setting counts: an empty host turns off the
    // proxies that the environment would otherwise impose.
    const QByteArray proxyHost = m_proxy.host.toUtf8();
    const QByteArray proxyUser = m_proxy.user.toUtf8();
    const QByteArray proxyPassword = m_proxy.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
    if (!proxyHost.isEmpty()) {
        if (m_proxy.port > 0)
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxy.port));
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }

    // The transfer runs in a worker thread; the caller turns a local event loop
    // until it ends, so its windows keep painting.
    auto transfer = [curl, &request] {
        request.result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &request.responseCode);
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread()->eventDispatcher()) {
        QEventLoop loop;
        std::thread worker([&] {
            transfer();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    } else {
        transfer();
    }

    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    m_busy = false;
    m_responseCode = int(request.responseCode);
    m_statusLine = QString::fromLatin1(request.statusLine);
    m_responseHeaders = request.headers;

    if (request.result != CURLE_OK) {
        QString error;
        if (request.result == CURLE_ABORTED_BY_CALLBACK)
            error = QStringLiteral("Request aborted");
        else if (request.errorText[0])
            error = QString::fromUtf8(request.errorText);
        else
            error = QString::fromUtf8(curl_easy_strerror(request.result));
        throw EHttpError(error + QStringLiteral(" (") + QString::fromUtf8(request.url) + ')');
    }
    if (m_responseCode >= 400) {
        const QString status = m_statusLine.isEmpty()
                                   ? QStringLiteral("HTTP error %1").arg(m_responseCode)
                                   : m_statusLine;
        throw EHttpError(status, m_responseCode);
    }
    return request.answer;
}
