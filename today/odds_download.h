#pragma once
// Fetching a match's odds-movement and point-by-point files: a GET of the name
// with the players in the match's order and, when the server answers 404, of
// the exchanged name. The odds window and the main grid's export both call
// these; the request blocks while the event loop keeps the windows painting.

#include "platform/net/http_client.h"
#include "today/odds_data.h"

// Time-outs of these downloads, in milliseconds: 10 s to connect, 30 s in all
// unless set otherwise (tests shorten them).
void SetOddsTimeouts(int connectMs, int totalMs);

enum class OddsFetchOutcome {
    Found,        // under the match's own name
    FoundSwapped, // under the exchanged name
    Missing,      // 404 under both names
    Failed,       // another status, no answer, a time-out or a cancelled request
};

struct OddsFetch {
    OddsFetchOutcome Outcome = OddsFetchOutcome::Failed;
    QStringList Lines;
    int ResponseCode = 0;
    QString Error;                            // why a request failed
    HttpFailure Failure = HttpFailure::Other; // its kind, when Outcome is Failed
};

// Gives the client the downloads' time-outs.
void PrepareOddsClient(HttpClient& client);
// GET of the address and, on 404, of the swapped one.
OddsFetch FetchOddsFile(HttpClient& client, const QString& url, const QString& swappedUrl);

struct MovementDownload {
    OddsFetchOutcome Outcome = OddsFetchOutcome::Failed;
    HttpFailure Failure = HttpFailure::Other; // when Outcome is Failed
    MovementTable Table;
};
// The Pinnacle (pinnacle true) or Marathonbet movement file of the match, read
// into grid rows in the window's orientation.
MovementDownload DownloadMovement(HttpClient& client, const OddsAddresses& addresses, bool pinnacle,
                                  bool reverse, const OddsTextServices& services);

struct PointDownload {
    OddsFetchOutcome Outcome = OddsFetchOutcome::Failed;
    HttpFailure Failure = HttpFailure::Other; // when Outcome is Failed
    PointLines Points;
};
PointDownload DownloadPoints(HttpClient& client, const OddsAddresses& addresses);

// The export's texts of a match: the movement rows with a date, each cell
// trimmed and followed by a blank, rows ended by "|"; the shown point lines
// trimmed and joined by blanks.
QString MovementExportText(const QList<QStringList>& rows);
QString PointsExportText(const QStringList& shownLines);
