/*
 * Runs one HTTP request at a time for each client through libcurl and turns the outcome into a
 * body or an EHttpError. get() and postRaw() check the address and fill a Request, post() encodes
 * its fields for postRaw(), and both paths end in perform(). That sets up the curl handle, runs
 * the transfer, in a worker thread where the caller has an event dispatcher, and translates the
 * result. Meanwhile curl calls appendBody(), collectHeader() and checkAbort(), which work on the
 * Request and on the abort flag in Running. The shared pointer to Running lets perform() learn
 * after its loop that the client was destroyed.
 */
#include "platform/net/http_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QUrl>

#include <thread>

#include "platform/net/curl_library.h"

bool RedirectAllowed(const QUrl& from, const QUrl& to) {
    // The same server: scheme, host and port (a missing port is the scheme's own).
    const QString scheme = to.scheme().toLower();
    // Both schemes must be equal, so a step from http up to https is refused as well as one down.
    if (scheme != from.scheme().toLower() || (scheme != u"http" && scheme != u"https"))
        return false;
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int defaultPort = scheme == u"https" ? 443 : 80;
    // For https a missing port and an explicit 443 compare as equal, while 8443 differs from both.
    return to.port(defaultPort) == from.port(defaultPort);
}

namespace {

// The address as curl wants it: characters that may not stand in an address
// (blanks, non-ASCII letters) percent-encoded, everything else left as written.
QByteArray encodedUrl(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    // Thrown before perform() starts, so the client stays idle and still shows the status and
    // headers of its previous answer.
    if (!parsed.isValid() || (scheme != u"http" && scheme != u"https"))
        throw EHttpError(QStringLiteral("Invalid address: %1").arg(url), 0,
                         HttpFailure::BadAddress);
    return parsed.toEncoded();
}

} // namespace

QString HttpFailureText(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::BadAddress:
        return QStringLiteral("The address is not a web address.");
    case HttpFailure::NoAnswer:
        return QStringLiteral("The server did not answer.");
    case HttpFailure::Refused:
        return QStringLiteral("The server refused the connection.");
    case HttpFailure::TimeOut:
        return QStringLiteral("The server took too long to answer.");
    case HttpFailure::TooLarge:
        return QStringLiteral("The server's answer is too large.");
    case HttpFailure::Redirect:
        return QStringLiteral("The server sent the request to another address, which is not "
                              "followed.");
    case HttpFailure::Status:
        return QStringLiteral("The server answered with an error.");
    case HttpFailure::Aborted:
        return QStringLiteral("The request was cancelled.");
    // Leaves the switch for the general sentence at the end.
    case HttpFailure::Other:
        break;
    }
    return QStringLiteral("The request failed.");
}

bool HttpServerUnreachable(HttpFailure failure) {
    return failure == HttpFailure::NoAnswer || failure == HttpFailure::Refused ||
           failure == HttpFailure::TimeOut;
}

// One request's inputs and results, shared with the worker thread. The caller
// waits for the worker to end before it reads the results.
struct HttpClient::Request {
    QByteArray url;
    QUrl current; // the address of the answer being read (after redirects)
    QString redirectTarget;
    bool isPost = false;
    // curl reads the body from this buffer without copying it, so it must stay unchanged until the
    // transfer ends.
    QByteArray body;
    QByteArray contentType;

    qint64 bodyLimit = 0;
    // This flag and badRedirect record why a callback stopped the transfer; curl's own result code
    // would only say that a write failed.
    bool tooLarge = false;
    bool badRedirect = false;
    QByteArray answer;
    QByteArray headers;
    QByteArray statusLine;
    long responseCode = 0;
    CURLcode result = CURLE_OK;
    // Starts as an empty text, by which perform() can tell that curl wrote no message of its own.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Called once for each piece of the body as it arrives. With a limit of 65536 bytes, 60000 stored
// and 6000 offered, the sum of 66000 is over the limit and nothing of that piece is kept; an
// answer of exactly 65536 bytes passes.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* request = static_cast<HttpClient::Request*>(target);
    const size_t bytes = size * count;
    // Stop at the limit: returning less than was offered ends the transfer.
    if (request->answer.size() + qint64(bytes) > request->bodyLimit) {
        request->tooLarge = true;
        return 0;
    }
    request->answer.append(data, qsizetype(bytes));
    return bytes;
}

// Gets one header line per call, line end included. Returning anything but the full size makes
// curl end the transfer.
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto* request = static_cast<HttpClient::Request*>(target);
    const QByteArray line(data, qsizetype(size * count));
    // A redirect or an interim "100 Continue" starts a new set of headers: keep
    // only those of the final answer.
    if (line.startsWith("HTTP/")) {
        request->headers.clear();
        request->statusLine = line.trimmed();
    }
    // A redirect is checked before curl follows it; the address it leads to
    // becomes the base of the next one.
    const QByteArray status = request->statusLine.mid(request->statusLine.indexOf(' ') + 1, 1);
    // For "HTTP/1.1 302 Found" the character after the first blank is "3". A status line without a
    // blank gives its own first letter instead, which never matches.
    if (status == "3" && line.toLower().startsWith("location:")) {
        // The 9 characters of "location:" are cut off. A relative target is resolved against the
        // current address: from path /a/b, "c" leads to /a/c.
        const QUrl target =
            request->current.resolved(QUrl::fromEncoded(line.mid(9).trimmed(), QUrl::TolerantMode));
        if (!RedirectAllowed(request->current, target)) {
            request->badRedirect = true;
            request->redirectTarget = target.toString();
            return 0;
        }
        request->current = target;
    }
    request->headers.append(line);
    return size * count;
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, the same code the
// transfer loop sets when it sees the flag itself.
int checkAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // A request still waiting in a local event loop below: it stops, and finds
    // the client gone when its loop returns.
    if (m_busy) {
        // Nothing waits for the worker here: perform() holds its own reference to Running, so both
        // flags outlive the client. clientGone is read by perform() after the transfer, not by the
        // worker.
        m_running->abort = true;
        m_running->clientGone = true;
    }
}

// Names match in any letter case, so a name has one entry at most. Setting "accept" after "Accept"
// changes the value but keeps the first spelling and its place in the order.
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

// Empty values are never stored, so an empty result means that the header is not set.
QString HttpClient::requestHeader(const QString& name) const {
    for (const auto& header : m_headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

QByteArray HttpClient::get(const QString& url) {
    // The request can live on the stack because perform() does not return before the transfer has
    // ended.
    Request request;
    request.url = encodedUrl(url);
    return perform(request);
}

QByteArray HttpClient::post(const QString& url, const HttpFormFields& fields) {
    QByteArray body;
    for (const auto& field : fields) {
        if (!body.isEmpty())
            body += '&';
        // Names and values are encoded, so their own signs cannot split a field: a = "x y" and b =
        // "1&2" become a=x%20y&b=1%262.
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
    // The local event loop below can deliver an event whose handler calls this client again. Such
    // a nested call fails here and leaves the running request untouched.
    if (m_busy)
        throw EHttpError(QStringLiteral("A request is already running"));
    m_busy = true;
    // Held here, not read through the client: the client may go while the
    // local event loop below runs.
    const std::shared_ptr<Running> state = m_running;
    // The flag keeps its value between requests; without the reset, one abort would stop every
    // later request too.
    state->abort = false;
    // Cleared first, so that a request without an answer does not show the previous one's status
    // and headers.
    m_responseCode = 0;
    m_statusLine.clear();
    m_responseHeaders.clear();

    QString missing;
    const CurlLibrary* library = Curl(&missing);
    CURL* curl = library ? library->easy_init() : nullptr;
    // The busy mark is taken back before the throw, or the client would refuse every later
    // request. The reason is empty when the library loaded but gave no handle.
    if (!curl) {
        m_busy = false;
        throw EHttpError(QStringLiteral("Cannot start an HTTP request") +
                         (missing.isEmpty() ? QString() : QStringLiteral(": ") + missing));
    }
    const CurlLibrary& net = *library;

    curl_slist* headerList = nullptr;
    // curl copies each text into the list, so the temporary strings may go; the list itself must
    // last as long as the handle uses it.
    for (const auto& header : m_headers)
        headerList = net.slist_append(
            headerList, (header.first + QStringLiteral(": ") + header.second).toUtf8().constData());
    if (request.isPost) {
        headerList =
            net.slist_append(headerList, ("Content-Type: " + request.contentType).constData());
        // A header name without a value removes the one curl would add itself, so a larger body is
        // sent without first waiting for "100 Continue".
        headerList = net.slist_append(headerList, "Expect:");
    }

    request.bodyLimit = m_bodyLimit;
    request.current = QUrl::fromEncoded(request.url);
    // An https request may only be redirected to https.
    const bool secure = request.current.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    net.easy_setopt(curl, CURLOPT_URL, request.url.constData());
    net.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // From http this list also permits https, but collectHeader() refuses that change of scheme
    // before curl follows it.
    net.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    net.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // One redirect more than this ends the transfer with an error that is reported as
    // HttpFailure::Other.
    net.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which do not go together with several
    // threads.
    net.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The casts are needed: easy_setopt takes variable arguments, so nothing converts an int to
    // the long that curl reads.
    net.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    net.easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    net.easy_setopt(curl, CURLOPT_HTTP_VERSION,
                    m_http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    net.easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    // Also enforces the body limit for answers that do not declare their length.
    net.easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    net.easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    // A declared length past the limit fails before the body is read.
    net.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_bodyLimit));
    net.easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    net.easy_setopt(curl, CURLOPT_HEADERDATA, &request);
    // curl calls checkAbort() only while its progress reports are switched on, which this option
    // does by being 0.
    net.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    net.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    net.easy_setopt(curl, CURLOPT_XFERINFODATA, &state->abort);
    net.easy_setopt(curl, CURLOPT_ERRORBUFFER, request.errorText);
    if (request.isPost) {
        net.easy_setopt(curl, CURLOPT_POST, 1L);
        // The size is passed along, so a body with zero bytes in it is sent whole.
        net.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        net.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    // Only the program's own proxy setting counts: an empty host turns off the
    // proxies that the environment would otherwise impose.
    const QByteArray proxyHost = m_proxy.host.toUtf8();
    const QByteArray proxyUser = m_proxy.user.toUtf8();
    const QByteArray proxyPassword = m_proxy.password.toUtf8();
    net.easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
    if (!proxyHost.isEmpty()) {
        if (m_proxy.port > 0)
            net.easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxy.port));
        // A password without a user name is not passed on.
        if (!proxyUser.isEmpty()) {
            net.easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            net.easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }

    // The transfer runs in a worker thread; the caller turns a local event loop
    // until it ends, so its windows keep painting.
    // The multi interface wakes every 50 ms, so that abort() takes effect
    // at once even while the server sends nothing.
    auto transfer = [&state, &net, curl, &request] {
        CURLM* multi = net.multi_init();
        net.multi_add_handle(multi, curl);
        request.result = CURLE_OK;
        bool done = false;
        int running = 1;
        // Each turn moves the transfer on, collects its result, looks at the abort flag and only
        // then waits. A transfer that finished in this turn therefore keeps its own result even if
        // abort() came at the same time.
        while (!done) {
            if (net.multi_perform(multi, &running) != CURLM_OK) {
                // A failure of the multi interface has no code for the single transfer; this one
                // ends up as HttpFailure::Other.
                request.result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            // With the multi interface the result of a transfer arrives only as a message in this
            // queue.
            while (CURLMsg* message = net.multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    request.result = message->data.result;
                    done = true;
                }
            }
            if (done)
                break;
            if (state->abort) {
                request.result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            // Returns early when the connection has something to do, otherwise after 50 ms.
            net.multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        net.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &request.responseCode);
        // The handle leaves the multi handle before that is destroyed; it is freed later by
        // perform() itself.
        net.multi_remove_handle(multi, curl);
        net.multi_cleanup(multi);
    };
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application or an event dispatcher no local loop can run, so the transfer blocks
    // the calling thread.
    if (app && QThread::currentThread()->eventDispatcher()) {
        QEventLoop loop;
        std::thread worker([&] {
            transfer();
            // Queued, because the worker may end before exec() has started: a direct quit() would
            // then be lost and the loop would never return.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // After the join the worker uses neither the request nor the locals it captured, so the
        // results can be read.
        worker.join();
    } else {
        transfer();
    }

    net.easy_cleanup(curl);
    // Freed after the handle, which keeps a pointer to this list.
    net.slist_free_all(headerList);
    // From here on a destroyed client's members must not be touched, not even m_busy. What was
    // used up to this point is local, belongs to the caller or lies in the library table.
    if (state->clientGone)
        throw EHttpError(QStringLiteral("Request aborted"), 0, HttpFailure::Aborted);
    m_busy = false;
    // Stored before the error checks, so a caller that catches EHttpError can still read the
    // status and headers that arrived.
    m_responseCode = int(request.responseCode);
    m_statusLine = QString::fromLatin1(request.statusLine);
    m_responseHeaders = request.headers;

    if (request.result != CURLE_OK) {
        const QString address = QString::fromUtf8(request.url);
        HttpFailure failure = HttpFailure::Other;
        QString error;
        // The flags set by the callbacks come before curl's code, which does not tell a body over
        // the limit from a refused redirect. CURLE_FILESIZE_EXCEEDED covers a declared length over
        // the limit.
        if (request.tooLarge || request.result == CURLE_FILESIZE_EXCEEDED) {
            failure = HttpFailure::TooLarge;
            error = QStringLiteral("The answer is longer than %1 bytes").arg(m_bodyLimit);
        } else if (request.badRedirect) {
            failure = HttpFailure::Redirect;
            error = QStringLiteral("Redirect to %1 not followed").arg(request.redirectTarget);
        } else if (request.result == CURLE_ABORTED_BY_CALLBACK) {
            failure = HttpFailure::Aborted;
            error = QStringLiteral("Request aborted");
        } else {
            switch (request.result) {
            case CURLE_COULDNT_CONNECT:
                failure = HttpFailure::Refused;
                break;
            case CURLE_OPERATION_TIMEDOUT:
                failure = HttpFailure::TimeOut;
                break;
            // The scheme of the request itself was checked by encodedUrl(), so this code points to
            // a redirect that left the permitted protocols.
            case CURLE_UNSUPPORTED_PROTOCOL:
                failure = HttpFailure::Redirect;
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR:
            case CURLE_SEND_ERROR:
            case CURLE_PARTIAL_FILE:
            case CURLE_WEIRD_SERVER_REPLY:
                failure = HttpFailure::NoAnswer;
                break;
            default:
                break;
            }
            // The buffer holds the details of this failure; the general text for the code is used
            // when curl wrote none.
            error = request.errorText[0] ? QString::fromUtf8(request.errorText)
                                         : QString::fromUtf8(net.easy_strerror(request.result));
        }
        throw EHttpError(error + QStringLiteral(" (") + address + ')', 0, failure);
    }
    // For curl an error status is still a completed transfer, so it is checked separately. A 404
    // throws with its status line as the message, and its body is dropped.
    if (m_responseCode >= 400) {
        const QString status = m_statusLine.isEmpty()
                                   ? QStringLiteral("HTTP error %1").arg(m_responseCode)
                                   : m_statusLine;
        throw EHttpError(status, m_responseCode);
    }
    return request.answer;
}
