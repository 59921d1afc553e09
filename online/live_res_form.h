#pragma once
// The live-score window: the running score of one match of the current week,
// asked of the maker's live-score service every 15 seconds while the window is
// visible. Made when first opened, it lives until the main window goes, stays
// on top and closing only hides it.
// Today's matches hands it a copy of the chosen match, so it never reads a
// window that may have closed; an answer that arrives for a match the person
// has since left is dropped.

#include "platform/net/http_client.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// The match followed, as today's matches list it (texts of its columns).
struct TLiveMatch {
    QString Id1, Id2, Name1, Name2, TourId, Round, Country1, Country2;
};

// The request's address under the service's base (ending with "/").
QString LiveScoreUrl(const QString& base, const QString& tour, const TLiveMatch& match);

// What an answer shows: the score line (a language entry when ScoreEntry is
// not 0, else Score) and the points of the current game with a "*" at the
// server, empty when the service says not to show them.
struct TLiveScoreView {
    int ScoreEntry = 0; // 951 match unknown, 952 no live data
    QString Score;
    QString Points;
};
// Reads an answer "status|score|server-points1-points2|show" ("|" or line
// breaks between fields; missing fields are empty).
TLiveScoreView ReadLiveScore(const QString& answer);

// What the window says when the score could not be fetched: the language
// table's "download failed" sentence (`failed`), why in plain words, the
// server asked, and what the person can do while the window asks again every
// `retrySeconds`.
QString LiveScoreFailureText(const QString& failed, HttpFailure failure, int responseCode,
                             const QString& address, int retrySeconds);

class TLiveResForm : public QWidget {
    Q_OBJECT
public:
    explicit TLiveResForm(QWidget* owner = nullptr);

    QFrame *Panel1, *Panel2, *Panel3;
    QLabel *Flag1, *Flag2, *Label1, *Label2, *Label3, *Label4;
    QTimer* Timer1;
    HttpClient IdHTTP1;

    // The match to follow (a copy), used by every refresh from now on.
    void Follow(const TLiveMatch& match);
    const TLiveMatch& Match() const { return m_match; }
    // Asks for the score of the followed match and shows it; nothing while the
    // window is hidden or no match was handed over.
    void RefreshScore();
    void Panel2Click() { RefreshScore(); }
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowNames();
    TLiveMatch m_match;
    bool m_hasMatch = false;
    int m_generation = 0;
};

extern TLiveResForm* LiveResForm;

// The live-score window, made the first time the person opens it.
TLiveResForm* EnsureLiveResForm();
