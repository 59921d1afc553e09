/*
 * Fetches the score of one followed match and shows it in three panels: names, score and points.
 * Follow stores the match, and RefreshScore builds its address, asks through IdHTTP1, has
 * ReadLiveScore split the answer and fills the labels. A click on the lower panels or a tick of
 * Timer1 leads to the same RefreshScore, which stops the timer before asking and starts it again
 * afterwards. RefreshScore can be entered again while its request is waiting; m_generation then
 * tells the waiting call that its answer is out of date.
 */
#include "online/live_res_form.h"

#include "core/countries.h"
#include "online/online_services.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/named_widget.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

TLiveResForm* LiveResForm = nullptr;

TLiveResForm* EnsureLiveResForm() {
    if (!LiveResForm)
        LiveResForm = new TLiveResForm();
    return LiveResForm;
}

// The ids and the round are texts taken from table columns, so the address is returned fully
// encoded; a space in one of them goes out as %20.
QString LiveScoreUrl(const QString& base, const QString& tour, const TLiveMatch& match) {
    QUrl url(base + QStringLiteral("cgi-bin/get_score.cgi"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("db"), tour);
    query.addQueryItem(QStringLiteral("id1"), match.Id1);
    query.addQueryItem(QStringLiteral("id2"), match.Id2);
    query.addQueryItem(QStringLiteral("id_t"), match.TourId);
    query.addQueryItem(QStringLiteral("id_r"), match.Round);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// For example "OK|6-4 3-2|1-30-15|1" gives the score "6-4 3-2" and the points "*30-15"; with 2 as
// the server the points read "30-15*". If the last field is not "1" the score stands alone.
TLiveScoreView ReadLiveScore(const QString& answer) {
    QString text = answer;
    // The pair "\r\n" has to go first: replacing only "\n" would leave a "\r" on the field before
    // it, and "NF\r" would not match "NF".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|")).replace(u'\n', u'|');
    const QStringList fields = text.split(u'|');
    // Reading past the end gives an empty text, so a short answer such as "OK|6-4" has an empty
    // third field and ends as entry 952.
    const auto field = [&fields](int n) { return n < fields.size() ? fields[n] : QString(); };
    TLiveScoreView view;
    // Tested before the third field, because a bare "NF" has no third field either and would
    // otherwise be shown as 952.
    if (field(0) == u"NF") {
        view.ScoreEntry = 951;
        return view;
    }
    if (field(2).isEmpty()) {
        view.ScoreEntry = 952;
        return view;
    }
    view.Score = field(1);
    const QStringList game = field(2).split(u'-');
    const auto part = [&game](int n) { return n < game.size() ? game[n] : QString(); };
    if (field(3) == u"1")
        view.Points = (part(0) == u"1" ? QStringLiteral("*") : QString()) + part(1) + u'-' +
                      part(2) + (part(0) == u"2" ? QStringLiteral("*") : QString());
    return view;
}

namespace {

// The large bold font is set on the frame, and the labels made inside it inherit it.
QFrame* scorePanel(QWidget* parent, const QString& name) {
    auto* panel = NamedWidget<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont f = panel->font();
    f.setBold(true);
    f.setPointSize(16);
    panel->setFont(f);
    return panel;
}

QLabel* scoreLabel(QWidget* parent, const QString& name, const QColor& color) {
    auto* label = NamedWidget<QLabel>(parent, name);
    SetFixedTextColor(label, color);
    return label;
}

} // namespace

TLiveResForm::TLiveResForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("LiveResForm"));

    Panel1 = scorePanel(this, QStringLiteral("Panel1"));
    Flag1 = NamedWidget<QLabel>(Panel1, QStringLiteral("Flag1"));
    Flag2 = NamedWidget<QLabel>(Panel1, QStringLiteral("Flag2"));
    for (QLabel* flag : {Flag1, Flag2})
        flag->setFixedSize(25, 17);
    Label1 = scoreLabel(Panel1, QStringLiteral("Label1"), Qt::blue);
    Label2 = scoreLabel(Panel1, QStringLiteral("Label2"), Qt::blue);
    auto* names = new QGridLayout(Panel1);
    names->addWidget(Flag1, 0, 0);
    names->addWidget(Label1, 0, 1);
    names->addWidget(Flag2, 1, 0);
    names->addWidget(Label2, 1, 1);
    names->setColumnStretch(1, 1);

    Panel2 = scorePanel(this, QStringLiteral("Panel2"));
    Label3 = scoreLabel(Panel2, QStringLiteral("Label3"), Qt::red);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    (new QVBoxLayout(Panel2))->addWidget(Label3);
    Panel3 = scorePanel(this, QStringLiteral("Panel3"));
    Label4 = scoreLabel(Panel3, QStringLiteral("Label4"), QColor(0, 128, 0));
    Label4->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(Panel3))->addWidget(Label4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel3, 1);
    // The labels cover most of their panels, so they are watched as well; Panel1 with the names
    // does not react to clicks.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel2, Label3, Panel3, Label4})
        w->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is not started here but at the end of RefreshScore, so the 15 seconds run from the
    // end of one request to the start of the next.
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, [this] { Panel2Click(); });
    IdHTTP1.setBodyLimit(HttpAnswerLimit);
    resize(360, 220);
}

void TLiveResForm::FormShow() {
    setWindowTitle(onlineServices().Text(950));
}

void TLiveResForm::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// The timer is stopped for good here: when the ended request returns into RefreshScore, that call
// starts it again only if the window is visible.
void TLiveResForm::hideEvent(QHideEvent* event) {
    Timer1->stop();
    // A request still running for a window nobody sees is given up.
    IdHTTP1.abort();
    QWidget::hideEvent(event);
}

void TLiveResForm::keyPressEvent(QKeyEvent* event) {
    // Esc puts the window away, as it does the odds window beside it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TLiveResForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        Panel2Click();
    return QWidget::eventFilter(watched, event);
}

// Names the port only when the address gives one, as in "host:8080". A status failure with a known
// code turns "an error." in the reason into, say, "error 503."
QString LiveScoreFailureText(const QString& failed, HttpFailure failure, int responseCode,
                             const QString& address, int retrySeconds) {
    QString why = HttpFailureText(failure);
    if (failure == HttpFailure::Status && responseCode > 0)
        why.replace(QStringLiteral("an error."),
                    QStringLiteral("error %1.").arg(responseCode));
    const QUrl url(address);
    const QString server = url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port())
                                          : url.host();
    const QString todo =
        HttpServerUnreachable(failure)
            ? QStringLiteral("Check that the computer is online and, if it goes through a proxy, "
                             "the proxy in the settings.")
            : QStringLiteral("The service may be busy or changed.");
    // The first call fills %1 to %4 in one pass and leaves %5 for the seconds.
    return QStringLiteral("%1 %2 (server %3)\n%4 The window asks again every %5 seconds.")
        .arg(failed.trimmed(), why, server, todo)
        .arg(retrySeconds);
}

// Only stores the copy and leaves m_generation alone. RefreshScore has to follow, or a request
// already running would show its answer under the new match.
void TLiveResForm::Follow(const TLiveMatch& match) {
    m_match = match;
    m_hasMatch = true;
}

// A slash in the first name marks a pair, and that one test hides or shows both flags.
void TLiveResForm::ShowNames() {
    const bool pair = m_match.Name1.contains(u'/');
    Flag1->setVisible(!pair);
    Flag2->setVisible(!pair);
    if (!pair) {
        Flag1->setPixmap(FlagPixmap(m_match.Country1));
        Flag2->setPixmap(FlagPixmap(m_match.Country2));
    }
    Label1->setText(m_match.Name1);
    Label2->setText(m_match.Name2);
}

void TLiveResForm::RefreshScore() {
    if (!isVisible() || !m_hasMatch)
        return;
    Timer1->stop();
    ShowNames();
    // Example: a request for match A runs under generation 5 and the person picks B. This call
    // makes it 6, ends the request and returns; the waiting call finds 5 against 6, drops the
    // result and loops to ask for B. The timer stays stopped until that call is through.
    ++m_generation;
    // A request is on its way: it is stopped, and the call that made it asks
    // again for the match now followed.
    if (IdHTTP1.busy()) {
        IdHTTP1.abort();
        return;
    }
    const OnlineServices& s = onlineServices();
    while (isVisible()) {
        const int generation = m_generation;
        const TLiveMatch match = m_match;
        QByteArray body;
        bool ok = true;
        HttpFailure failure = HttpFailure::Other;
        int responseCode = 0;
        const QString address = LiveScoreUrl(s.LiveScoreBase, s.Tour(), match);
        try {
            s.Prepare(IdHTTP1);
            IdHTTP1.setBodyLimit(HttpAnswerLimit);
            body = IdHTTP1.get(address);
            responseCode = IdHTTP1.responseCode();
            ok = responseCode == 200;
            failure = HttpFailure::Status;
        } catch (const EHttpError& error) {
            ok = false;
            failure = error.Failure;
            responseCode = error.ResponseCode;
        }
        // Comes before the check of ok, so a request ended for another match is not reported as a
        // failed download.
        if (generation != m_generation)
            continue; // the person chose another match meanwhile
        // A failure replaces only the score text; the last points stay in Label4.
        if (!ok) {
            Label3->setText(LiveScoreFailureText(s.Text(774), failure, responseCode, address,
                                                 Timer1->interval() / 1000));
        } else {
            const TLiveScoreView view = ReadLiveScore(QString::fromUtf8(body).trimmed());
            Label3->setText(view.ScoreEntry ? s.Text(view.ScoreEntry) : view.Score);
            Label4->setText(view.Points);
        }
        break;
    }
    if (isVisible())
        Timer1->start();
}
