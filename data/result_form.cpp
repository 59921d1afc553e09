/*
 * Lays out the score-entry dialog, lets the user turn the pair round, and passes a checked score
 * to SaveResult. Once the save succeeds the input is locked and Timer1 runs the dialog down to its
 * close. Countdown is the state the handlers share: above zero it means the result is stored but
 * the opener has not been told yet. The timer, Esc and the window's close button can each end that
 * state, and each stops the timer and zeroes Countdown before calling OnStored, so the opener
 * hears of a save once.
 */
#include "data/result_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/picker_pictures.h"
#include "core/player_names.h"
#include "core/settings_values.h"
#include "data/data_services.h"
#include "platform/format/date_format.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TResultForm* ResultForm = nullptr;

namespace {

void colourText(QLabel* label, const QColor& color, bool bold = true) {
    SetFixedTextColor(label, color);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

} // namespace

// Id1 starts as the winner. WinnerId and LoserId follow the swap button, while RowId1 and RowId2
// keep the order passed in, so the match can still be identified after a swap.
TResultForm::TResultForm(QWidget* Owner, int Id1, int Id2, int TourId_, int Round_,
                         const QString& Name1, const QString& Name2, const QString& TourName,
                         int Draw_)
    : QDialog(Owner), WinnerId(Id1), LoserId(Id2), RowId1(Id1), RowId2(Id2), TourId(TourId_),
      Round(Round_), Draw(Draw_) {
    setObjectName(QStringLiteral("ResultForm"));
    SetHelpTopic(this, 18);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label3 = NamedWidget<QLabel>(this, QStringLiteral("Label3"));
    Label4 = NamedWidget<QLabel>(this, QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colourText(Label3, QColor(0, 128, 128));
    colourText(Label4, QColor(0, 128, 128));

    Panel1 = NamedWidget<QFrame>(this, QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = NamedWidget<QLabel>(Panel1, QStringLiteral("Label1"));
    Label2 = NamedWidget<QLabel>(Panel1, QStringLiteral("Label2"));
    Label5 = NamedWidget<QLabel>(Panel1, QStringLiteral("Label5"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    colourText(Label1, Qt::blue);
    colourText(Label2, Qt::blue);
    colourText(Label5, QColor(128, 0, 0));
    // Name1 alone decides the form of both names. The shortened text has to keep its slash,
    // because Button2Click reads the label again to set match.Doubles.
    const bool pair = Name1.contains(u'/');
    Label1->setText(pair ? ShortPairName(Name1) : Name1);
    Label2->setText(pair ? ShortPairName(Name2) : Name2);
    Label5->setText(TourName);
    auto* panelLayout = new QGridLayout(Panel1);
    panelLayout->addWidget(Label1, 0, 0);
    panelLayout->addWidget(Label2, 0, 1);
    panelLayout->addWidget(Label5, 1, 0, 1, 2);

    Button1 = NamedWidget<QPushButton>(this, QStringLiteral("Button1"));
    Label6 = NamedWidget<QLabel>(this, QStringLiteral("Label6"));
    Edit1 = NamedWidget<QLineEdit>(this, QStringLiteral("Edit1"));
    // QLineEdit applies this limit to setText as well, so pasted and mirrored scores are cut to 55
    // characters too.
    Edit1->setMaxLength(55);
    Label6->setBuddy(Edit1);
    SpeedButton5 = NamedWidget<QToolButton>(this, QStringLiteral("SpeedButton5"));
    SpeedButton5->setAutoRaise(true);
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::Paste));
    SpeedButton1 = NamedWidget<QToolButton>(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setText(QStringLiteral("\u21c4"));
    Button2 = NamedWidget<QPushButton>(this, QStringLiteral("Button2"));
    // Enter in the score field then acts as a click on this button.
    Button2->setDefault(true);

    Panel2 = NamedWidget<QFrame>(this, QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label7 = NamedWidget<QLabel>(Panel2, QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    colourText(Label7, Qt::red, false);
    auto* statusLayout = new QVBoxLayout(Panel2);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    statusLayout->addWidget(Label7);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label3, 0, 0);
    layout->addWidget(Label4, 0, 1);
    layout->addWidget(Panel1, 1, 0, 1, 2);
    auto* swapRow = new QHBoxLayout;
    swapRow->addStretch();
    swapRow->addWidget(Button1);
    swapRow->addStretch();
    layout->addLayout(swapRow, 2, 0, 1, 2);
    auto* scoreRow = new QHBoxLayout;
    scoreRow->addWidget(Label6);
    scoreRow->addWidget(Edit1, 1);
    scoreRow->addWidget(SpeedButton5);
    scoreRow->addWidget(SpeedButton1);
    scoreRow->addWidget(Button2);
    layout->addLayout(scoreRow, 3, 0, 1, 2);
    layout->addWidget(Panel2, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats and is not started here; Button2Click starts it after a successful save,
    // and whichever handler ends the countdown must stop it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // Only the connection string is set here; the connection is opened by the first save that
    // passes the score check.
    ADOConnection1.ConnectionString = dataServices().Connection();
    // Has to come after the widgets are created, since it writes captions and tooltips through
    // their pointers.
    FormCreate();
    setMinimumWidth(430);

    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("Result"), dataServices().SavePlaces(), false);
    RestoreWindowPlace(this, place.Position);
    Edit1->setFocus();
}

void TResultForm::FormCreate() {
    const DataServices& s = dataServices();
    setWindowTitle(s.Text(805));
    Label3->setText(s.Text(806));
    Label4->setText(s.Text(807));
    Button1->setText(s.Text(808));
    Label6->setText(s.Text(809));
    Button2->setText(s.Text(810));
    Label7->setText(s.Text(816));
    SpeedButton5->setToolTip(s.Text(304));
    SpeedButton1->setToolTip(s.Text(991));
    // Buttons keep their whole caption whatever the language's wording.
    for (QPushButton* button : {Button1, Button2})
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
}

// Ids and label texts swap together, so Label1 keeps showing the side held in WinnerId. With ids
// 10 and 20, one click gives WinnerId 20 and LoserId 10 while RowId1 stays 10; a second click
// restores the start. The typed score is left as it is.
void TResultForm::Button1Click() {
    std::swap(WinnerId, LoserId);
    const QString first = Label1->text();
    Label1->setText(Label2->text());
    Label2->setText(first);
}

void TResultForm::SpeedButton5Click() {
    // Replaces the whole field rather than inserting at the cursor; the score is checked only when
    // Button2 is clicked.
    Edit1->setText(PastedScore(QApplication::clipboard()->text()));
}

void TResultForm::SpeedButton1Click() {
    Edit1->setText(MirrorScore(Edit1->text()));
}

// The opening text is set directly in FormCreate, so the switch to 12 points comes with the first
// status message.
void TResultForm::ShowStatus(const QString& text) {
    QFont f = Label7->font();
    f.setPointSize(12);
    Label7->setFont(f);
    Label7->setText(text);
}

void TResultForm::Button2Click() {
    if (Countdown > 0 || !Button2->isEnabled())
        return;
    const DataServices& s = dataServices();
    const QString score = Edit1->text();
    // Zero means the score is accepted; another value is the number of the text to show. Nothing
    // has been disabled yet, so the user can correct the score and try again.
    if (const int error = ResultScoreError(score); error != 0) {
        ShowMessageBox(this, s.Text(error), s.Text(1), QMessageBox::Critical);
        return;
    }
    // Stays disabled while saving and while a failure message is open, which together with the
    // check at the top keeps a second save from starting. After success it is not enabled again.
    Button2->setEnabled(false);
    TResultMatch match;
    match.RowId1 = RowId1;
    match.RowId2 = RowId2;
    match.TourId = TourId;
    match.Round = Round;
    match.Draw = Draw;
    // A pair's name holds "/"; the first label names one side whichever way round.
    match.Doubles = Label1->text().contains(u'/');
    try {
        // A retry after a failed save reuses the connection if it is already open.
        if (!ADOConnection1.Connected())
            ADOConnection1.Open();
        SaveResult(ADOConnection1, s.Tour(), match, WinnerId, LoserId, score, ::Today());
    } catch (const std::exception&) {
        // Countdown is still 0 here, so closing the dialog after a failure does not call OnStored.
        ShowStatus(s.Text(817));
        ShowMessageBox(this, s.Text(817), s.Text(1), QMessageBox::Critical);
        Button2->setEnabled(true);
        return;
    }
    // The result is stored: nothing in the window changes it any more.
    Edit1->setReadOnly(true);
    Button1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    SpeedButton5->setEnabled(false);
    // Shows 5 at once; the next four ticks show 4, 3, 2 and 1, and the fifth closes the dialog.
    Countdown = 5;
    ShowStatus(s.Text(818) + QString::number(Countdown));
    Timer1->start();
}

void TResultForm::Timer1Timer() {
    if (--Countdown > 0) {
        ShowStatus(dataServices().Text(818) + QString::number(Countdown));
        return;
    }
    // Stopped and zeroed before OnStored, so that neither a further tick nor a close event during
    // or after the callback reports the save again.
    Timer1->stop();
    Countdown = 0;
    if (OnStored)
        OnStored();
    accept();
}

void TResultForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        dataServices().Help(HelpTopic(this));
        return;
    }
    // Esc during the countdown closes at once; the opener still reloads.
    if (event->key() == Qt::Key_Escape && Countdown > 0) {
        Timer1->stop();
        Countdown = 0;
        if (OnStored)
            OnStored();
        // The base class would reject on Esc; accepting gives the same dialog result as when the
        // countdown runs out.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog::closeEvent rejects the dialog even when the result is stored, so the opener must rely
// on OnStored rather than on the dialog's result code.
void TResultForm::closeEvent(QCloseEvent* event) {
    if (Countdown > 0) {
        Timer1->stop();
        Countdown = 0;
        if (OnStored)
            OnStored();
    }
    QDialog::closeEvent(event);
}

// Accepting, rejecting and closing all hide the dialog, so this one hook saves the position for
// each of them.
void TResultForm::hideEvent(QHideEvent* event) {
    FormClose();
    QDialog::hideEvent(event);
}

void TResultForm::FormClose() {
    // Only the first hide stores the position; later ones return here.
    if (m_closed)
        return;
    m_closed = true;
    // The key must match the one the constructor passes to ReadWindowPlace, or the saved position
    // would not be found.
    SavePosition(QStringLiteral("Result"), x(), y());
}
