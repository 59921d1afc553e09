/*
 * Fetches a match's movement and point-by-point files and turns the answers into grid rows, memo
 * lines and export texts. Both download functions pass their two addresses to one fetch routine,
 * then hand the lines to the readers of odds_data.h, telling them whether the exchanged name was
 * the one found. The time-outs are shared by the whole program and reach a client in
 * PrepareOddsClient, so that call has to come before the request.
 */
#include "today/odds_download.h"

#include "platform/net/http_client.h"

namespace {
int connectTimeoutMs = 10000;
int totalTimeoutMs = 30000;
} // namespace

void SetOddsTimeouts(int connectMs, int totalMs) {
    connectTimeoutMs = connectMs;
    totalTimeoutMs = totalMs;
}

void PrepareOddsClient(HttpClient& client) {
    client.setConnectTimeout(connectTimeoutMs);
    client.setTimeout(totalTimeoutMs);
}

namespace {

// One GET; the status decides, an error answer is no exception here.
int getLines(HttpClient& client, const QString& url, OddsFetch& fetch) {
    // When get throws, Lines keep what they held, so FetchOddsFile clears them before it returns a
    // failure.
    try {
        fetch.Lines = BodyLines(client.get(url));
        return client.responseCode();
    } catch (const EHttpError& e) {
        fetch.Error = e.Message;
        fetch.Failure = e.Failure;
        return e.ResponseCode;
    }
}

} // namespace

OddsFetch FetchOddsFile(HttpClient& client, const QString& url, const QString& swappedUrl) {
    OddsFetch fetch;
    fetch.ResponseCode = getLines(client, url, fetch);
    if (fetch.ResponseCode == 200) {
        fetch.Outcome = OddsFetchOutcome::Found;
        return fetch;
    }
    // Only a 404 leads on to the second address; after a 500, say, Outcome keeps its initial
    // Failed and the exchanged name is not asked for.
    if (fetch.ResponseCode != 404) {
        fetch.Lines.clear();
        return fetch;
    }
    // The 404 of the first name is an expected answer and must not appear as the error of the
    // second request.
    fetch.Error.clear();
    fetch.Failure = HttpFailure::Other;
    fetch.ResponseCode = getLines(client, swappedUrl, fetch);
    if (fetch.ResponseCode == 200)
        fetch.Outcome = OddsFetchOutcome::FoundSwapped;
    else {
        fetch.Lines.clear();
        fetch.Outcome =
            fetch.ResponseCode == 404 ? OddsFetchOutcome::Missing : OddsFetchOutcome::Failed;
    }
    return fetch;
}

MovementDownload DownloadMovement(HttpClient& client, const OddsAddresses& addresses, bool pinnacle,
                                  bool reverse, const OddsTextServices& services) {
    const OddsFetch fetch = pinnacle ? FetchOddsFile(client, addresses.Pin, addresses.PinSwapped)
                                     : FetchOddsFile(client, addresses.MF, addresses.MFSwapped);
    MovementDownload download;
    download.Outcome = fetch.Outcome;
    download.Failure = fetch.Failure;
    if (fetch.Outcome == OddsFetchOutcome::Found || fetch.Outcome == OddsFetchOutcome::FoundSwapped)
        download.Table =
            ReadMovementFile(fetch.Lines, pinnacle, fetch.Outcome == OddsFetchOutcome::FoundSwapped,
                             reverse, services);
    return download;
}

PointDownload DownloadPoints(HttpClient& client, const OddsAddresses& addresses) {
    const OddsFetch fetch =
        FetchOddsFile(client, addresses.PointByPoint, addresses.PointByPointSwapped);
    PointDownload download;
    download.Outcome = fetch.Outcome;
    download.Failure = fetch.Failure;
    if (fetch.Outcome == OddsFetchOutcome::Found || fetch.Outcome == OddsFetchOutcome::FoundSwapped)
        download.Points =
            ReadPointFile(fetch.Lines, fetch.Outcome == OddsFetchOutcome::FoundSwapped);
    return download;
}

QString MovementExportText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        if (row.isEmpty() || row[0].isEmpty())
            continue;
        for (const QString& cell : row)
            text += cell.trimmed() + u' ';
        // The blank after the row's last cell becomes the row end: cells "a" and "b" give "a b|".
        if (!text.isEmpty())
            text[text.size() - 1] = u'|';
    }
    return text;
}

QString PointsExportText(const QStringList& shownLines) {
    QString text;
    for (const QString& line : shownLines)
        text += line.trimmed() + u' ';
    if (!text.isEmpty())
        text.chop(1);
    return text;
}
