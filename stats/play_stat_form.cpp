/*
 * Shows one player's summed match figures over a list of matches copied beforehand.
 * CopyStatMatches takes that copy from a data set, the constructor builds the controls and starts
 * a one-shot timer, and the timer's handler reads the name and the sums over the form's own
 * connection and fills the grids. Texts, tour, font scale and connection string come from
 * statsServices(), which must be ready before the form is constructed.
 */
#include "stats/play_stat_form.h"

#include "platform/ui/message_box.h"
#include "platform/ui/string_grid.h"
#include "stats/stats_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

TPlayStatForm* PlayStatForm = nullptr;

// A data set that is not open gives an empty list.
QList<StatMatch> CopyStatMatches(TCustomADODataSet& list, const QString& tourField) {
    QList<StatMatch> matches;
    if (!list.Active())
        return matches;
    // The loop leaves the set behind its last record, so the place is noted here and restored
    // afterwards.
    const int at = list.RecNo();
    for (list.First(); !list.Eof(); list.Next())
        matches << StatMatch{list.FieldByName(QStringLiteral("id1_g"))->AsInteger(),
                             list.FieldByName(QStringLiteral("id2_g"))->AsInteger(),
                             list.FieldByName(tourField)->AsInteger(),
                             list.FieldByName(QStringLiteral("id_r_g"))->AsInteger(),
                             list.FieldByName(QStringLiteral("result_g"))->AsString()};
    if (at > 0)
        list.SetRecNo(at);
    return matches;
}

// The list is taken by value and moved in, so later changes to the caller's list do not reach the
// window.
TPlayStatForm::TPlayStatForm(QWidget* Owner, int PlayerId_, bool FromTournament_,
                             QList<StatMatch> List)
    : QDialog(Owner), PlayerId(PlayerId_), FromTournament(FromTournament_),
      m_list(std::move(List)) {
    setObjectName(QStringLiteral("PlayStatForm"));
    const StatsServices& s = statsServices();
    ADOConnection1.ConnectionString = s.Connection();
    const int large = s.Large();
    setWindowTitle(s.Text(StatGridText::FirstHeading));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // Whose figures these are: the player's name over the grids.
    PlayerLabel = new QLabel(this);
    PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
    // Without this Qt guesses the format and could read markup in a name as rich text.
    PlayerLabel->setTextFormat(Qt::PlainText);
    QFont bold = PlayerLabel->font();
    bold.setBold(true);
    PlayerLabel->setFont(bold);
    layout->addWidget(PlayerLabel);
    QStringList headings, names;
    // The headings and the figure names are runs of consecutive text numbers, so their order in
    // the text table decides the order in the grids.
    for (int i = 0; i < 5; ++i)
        headings << s.Text(StatGridText::FirstHeading + i);
    for (int i = 0; i < StatFigureCount; ++i)
        names << s.Text(StatGridText::FirstName + i);
    const int width = 150 + 34 * large;
    auto* grids = new QVBoxLayout;
    layout->addLayout(grids);
    Grids = BuildStatGrids(this, grids, 2, width, width, 16 + 4 * large, headings, names);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(9);
    layout->addWidget(ProgressBar1);
    layout->addStretch();
    // The queries block the user interface thread; the delay lets the constructor return and the
    // window appear first.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

TPlayStatForm::~TPlayStatForm() = default;

// An empty name leaves the heading alone in the title, without a trailing dash.
void TPlayStatForm::ShowPlayerName(const QString& name) {
    PlayerLabel->setText(name);
    setWindowTitle(name.isEmpty() ? statsServices().Text(StatGridText::FirstHeading)
                                  : statsServices().Text(StatGridText::FirstHeading) +
                                        QStringLiteral(" - ") + name);
}

void TPlayStatForm::Timer1Timer(QObject*) {
    // If the handler is called directly before the timer fires, this keeps the figures from being
    // computed a second time.
    Timer1->stop();
    const StatsServices& s = statsServices();
    // A maximum of 1 gives an empty bar; with 0 Qt would show a busy indicator. The events are
    // processed so that it is painted before the reads begin.
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(0);
    QApplication::processEvents();
    // The name is set before the sums are read, so it stays visible when only the sums fail.
    try {
        ShowPlayerName(StatPlayerName(ADOConnection1, s.Tour(), PlayerId));
        SetStatColumn(Grids, 0,
                      StatFigureTexts(ListStatSums(ADOConnection1, s.Tour(), m_list, PlayerId),
                                      false, s.Decimal()));
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), s.Text(1), QMessageBox::Critical);
    }
    // Placed after the catch so that the bar also goes away on an error.
    ProgressBar1->hide();
}
