/*
 * Lets the user subscribe to notices about one match, cancel them and change the contact addresses
 * they go to. The constructor builds the window and starts Timer1, which asks for the account and
 * fills the contact fields; clicks on the panels then set EventKind and Channel, which the
 * subscribe button sends with MatchKey. Every request goes through Request, which leaves the
 * answer in the hidden Memo1. The window can be destroyed while a request waits, so callers check
 * for WindowGone before they touch a member.
 */
#include "online/notify_form.h"

#include "online/notify_requests.h"
#include "online/online_services.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

TNotifyForm* NotifyForm = nullptr;

namespace {

const QColor EventSelected(255, 191, 0);
const QColor ChannelSelected(0, 191, 255);

QFrame* panel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* p = NamedWidget<QFrame>(parent, name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAutoFillBackground(true);
    p->setGeometry(geometry);
    return p;
}

// The label lets mouse events through to the frame below, which is the object eventFilter watches;
// otherwise clicks on the text would not select the panel. The inset of 2 pixels keeps the sunken
// edge visible.
QLabel* caption(QFrame* panel, const QString& text) {
    auto* l = new QLabel(text, panel);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(panel->rect().adjusted(2, 2, -2, -2));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

TNotifyForm::TNotifyForm(QWidget* owner, const TNotifyMatch& match) : QDialog(owner) {
    setObjectName(QStringLiteral("NotifyForm"));
    // The size is fixed because everything below is placed at absolute pixel positions.
    setFixedSize(517, 390);
    const OnlineServices& s = onlineServices();

    Panel5 = panel(this, QStringLiteral("Panel5"), QRect(0, 0, 517, 47));
    Panel5->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPixelSize(16);
    Label5 = NamedWidget<QLabel>(Panel5, QStringLiteral("Label5"));
    Label6 = NamedWidget<QLabel>(Panel5, QStringLiteral("Label6"));
    Label5->setGeometry(4, 3, 509, 20);
    Label6->setGeometry(4, 23, 509, 20);
    for (QLabel* l : {Label5, Label6}) {
        l->setFont(nameFont);
        SetFixedTextColor(l, Qt::blue);
        l->setAlignment(Qt::AlignCenter);
    }
    Panel6 = panel(this, QStringLiteral("Panel6"), QRect(0, 47, 517, 25));
    Label7 = NamedWidget<QLabel>(Panel6, QStringLiteral("Label7"));
    Label7->setGeometry(4, 2, 509, 21);
    Label7->setAlignment(Qt::AlignCenter);
    QFont tourFont = font();
    tourFont.setBold(true);
    Label7->setFont(tourFont);
    SetFixedTextColor(Label7, QColor(0x80, 0, 0));

    // The index serves as tag, event kind and offset into the language table: panel 2 carries tag
    // 2, shows entry 967 and sits at y = 73 + 48 = 121.
    for (int i = 0; i < 12; ++i) {
        QFrame* p =
            panel(this, QStringLiteral("EventPanel%1").arg(i), QRect(4, 73 + 24 * i, 120, 24));
        p->setProperty("tag", i);
        caption(p, s.Text(965 + i));
        p->installEventFilter(this);
        EventPanels[size_t(i)] = p;
    }

    // These arrays run in parallel, one position for each channel row. Row 0 is Telegram with
    // Panel1, Label3, Edit3 and entry 960. The panel's tag is the row plus one and becomes the
    // channel number sent, so reordering rows changes what is subscribed.
    const char* channels[] = {"Telegram", "Viber", "E-mail", "SMS"};
    QFrame** channelPanels[] = {&Panel1, &Panel2, &Panel3, &Panel4};
    QLabel** labels[] = {&Label3, &Label4, &Label1, &Label2};
    QLineEdit** edits[] = {&Edit3, &Edit4, &Edit1, &Edit2};
    const char* labelNames[] = {"Label3", "Label4", "Label1", "Label2"};
    const char* editNames[] = {"Edit3", "Edit4", "Edit1", "Edit2"};
    const int labelEntries[] = {960, 964, 958, 959};
    for (int i = 0; i < 4; ++i) {
        const int top = 84 + 52 * i;
        QFrame* p = panel(this, QStringLiteral("Panel%1").arg(i + 1), QRect(172, top, 105, 41));
        p->setProperty("tag", i + 1);
        caption(p, QString::fromLatin1(channels[i]));
        p->installEventFilter(this);
        *channelPanels[i] = p;
        *labels[i] = NamedWidget<QLabel>(this, QString::fromLatin1(labelNames[i]));
        (*labels[i])->setText(s.Text(labelEntries[i]));
        (*labels[i])->setGeometry(284, top - 2, 145, 17);
        *edits[i] = NamedWidget<QLineEdit>(this, QString::fromLatin1(editNames[i]));
        (*edits[i])->setGeometry(284, top + 16, 145, 24);
        (*edits[i])->installEventFilter(this);
    }
    // Hidden until a contact field gets the focus; EditEnter then places it beside that field.
    Button3 = NamedWidget<QPushButton>(this, QStringLiteral("Button3"));
    Button3->setText(s.Text(961));
    Button3->setGeometry(434, 0, 79, 28);
    Button3->hide();

    Edit5 = NamedWidget<QLineEdit>(this, QStringLiteral("Edit5"));
    Edit5->setGeometry(126, 73, 40, 24);
    Edit5->hide();

    Button4 = NamedWidget<QPushButton>(this, QStringLiteral("Button4"));
    Button4->setText(s.Text(980));
    Button4->setGeometry(172, 296, 165, 28);
    Button5 = NamedWidget<QPushButton>(this, QStringLiteral("Button5"));
    Button5->setText(s.Text(981));
    Button5->setGeometry(345, 296, 168, 28);
    Button1 = NamedWidget<QPushButton>(this, QStringLiteral("Button1"));
    Button1->setGeometry(172, 330, 165, 28);
    Button1->hide();
    Button2 = NamedWidget<QPushButton>(this, QStringLiteral("Button2"));
    Button2->setGeometry(345, 330, 168, 28);
    Button2->hide();

    // Never shown: it holds the lines of the last answer, which Timer1Timer and Button4Click read
    // back.
    Memo1 = NamedWidget<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Memo1->hide();

    auto* bar = NamedWidget<QStatusBar>(this, QStringLiteral("StatusBar1"));
    bar->setGeometry(0, 366, 517, 24);
    bar->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setTextFormat(Qt::PlainText);
    StatusPanel0->setMinimumWidth(415);
    StatusPanel1 = new QLabel(bar);
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusPanel1->setMinimumWidth(50);
    bar->addWidget(StatusPanel0, 1);
    bar->addWidget(StatusPanel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The account is asked for from the event loop, after the constructor has returned, and once
    // for each start of the timer.
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

    setWindowTitle(s.Text(953));
    for (QFrame* p : EventPanels)
        SetPaletteFill(p, QPalette::Button);
    for (QFrame* p : {Panel2, Panel3, Panel4})
        SetPaletteFill(p, QPalette::Button);
    // The highlighted panels and the values of EventKind and Channel have to agree, as the user
    // sees the first and the requests send the second.
    SetFixedFill(EventPanels[2], EventSelected);
    SetFixedFill(Panel1, ChannelSelected);
    EventKind = 2;
    Channel = 1;
    Timer1->start();
    // The subscribe button has the focus at first, so no contact field counts
    // as entered before the user enters one.
    Button4->setFocus();

    // Identifies the match in the subscribe and cancel requests: players 12 and 34, tournament 5
    // and round 3 give "12_34_5_3".
    MatchKey = match.Player1Id + u'_' + match.Player2Id + u'_' + match.TourId + u'_' + match.Round;
    Label5->setText(match.Player1Name);
    Label6->setText(match.Player2Name);
    Label7->setText(match.TourText);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TNotifyForm::Base() const {
    return onlineServices().NotifyBase;
}

QString TNotifyForm::Status(int panel) const {
    return (panel == 0 ? StatusPanel0 : StatusPanel1)->text();
}

// The global is cleared only while it still points to this window, so destroying one window does
// not lose the pointer to another.
TNotifyForm::~TNotifyForm() {
    if (NotifyForm == this)
        NotifyForm = nullptr;
}

// The window may be deleted while get waits, and Memo1 goes with it. The guarded pointer is
// therefore tested before any member is used, on the normal path and on the error path alike.
TNotifyForm::Answer TNotifyForm::Request(const QString& url) {
    const QPointer<TNotifyForm> self(this);
    onlineServices().Prepare(IdHTTP1);
    try {
        const QByteArray answer = IdHTTP1.get(url);
        if (!self)
            return Answer::WindowGone;
        Memo1->setPlainText(AnswerLines(answer).join(u'\n'));
        return Answer::Received;
    } catch (const EHttpError&) {
        return self ? Answer::Failed : Answer::WindowGone;
    }
}

// Gives the cleared status a chance to be painted before a request starts. The events handled may
// also destroy the window; false means that the caller must return without using a member.
bool TNotifyForm::LetEventsRun() {
    const QPointer<TNotifyForm> self(this);
    QCoreApplication::processEvents();
    return !self.isNull();
}

void TNotifyForm::Timer1Timer() {
    Timer1->stop();
    if (IdHTTP1.busy())
        return;
    const OnlineServices& s = onlineServices();
    const Answer account = Request(AccountQueryUrl(Base(), NotifyAccountCode()));
    if (account == Answer::WindowGone)
        return;
    // Without an answer the user can try again with Button1, which restarts the timer, or close
    // the window with Button2.
    if (account == Answer::Failed) {
        StatusPanel0->setText(s.Text(956));
        Button1->setText(s.Text(107));
        Button2->setText(s.Text(119));
        Button1->show();
        Button2->show();
        return;
    }
    const TAccountAnswer answer = ReadAccountAnswer(Memo1->toPlainText().split(u'\n'));
    // A positive entry is a message to show, and zero means the account data can be used. A
    // negative one leaves the status and the fields as they are.
    if (answer.StatusEntry > 0) {
        StatusPanel0->setText(s.Text(answer.StatusEntry));
        Button2->setText(s.Text(119));
        // Puts the close button over the names: from y = 8 with a height of 31 it ends at 39,
        // within the 47 pixels of Panel5.
        Button2->move(Button2->x(), 8);
        Button2->resize(Button2->width(), 31);
        Button2->show();
        Button2->raise();
    } else if (answer.StatusEntry == 0) {
        StatusPanel0->setText(QStringLiteral("OK"));
        Edit1->setText(answer.Mail);
        Edit2->setText(answer.Sms);
        Edit3->setText(answer.Telegram);
        Edit4->setText(answer.Viber);
        StatusPanel1->setText(QStringLiteral("Sms: ") + answer.Balance);
        // Both buttons may still be showing from an earlier failed attempt.
        Button1->hide();
        Button2->hide();
    }
}

void TNotifyForm::hideEvent(QHideEvent* event) {
    // Closing while a request runs ends it at once; no new one starts.
    Timer1->stop();
    IdHTTP1.abort();
    QDialog::hideEvent(event);
}

void TNotifyForm::Button1Click() {
    StatusPanel0->clear();
    Timer1->start();
}

void TNotifyForm::Button2Click() {
    reject();
}

// Sends the contact field last entered. IdHTTP1 is shared by all requests of the window, so a
// click while one is running is ignored.
void TNotifyForm::Button3Click() {
    if (IdHTTP1.busy())
        return;
    StatusPanel0->clear();
    if (!LetEventsRun())
        return;
    // The numbers have to match those set in EditEnter; with any other value nothing is sent.
    QLineEdit* field = ContactTarget == 1   ? Edit1
                       : ContactTarget == 2 ? Edit2
                       : ContactTarget == 4 ? Edit3
                       : ContactTarget == 5 ? Edit4
                                            : nullptr;
    if (!field)
        return;
    const Answer answer =
        Request(ContactChangeUrl(Base(), NotifyAccountCode(), ContactTarget, field->text()));
    if (answer != Answer::WindowGone)
        StatusPanel0->setText(onlineServices().Text(answer == Answer::Received ? 963 : 962));
}

void TNotifyForm::Button4Click() {
    if (IdHTTP1.busy())
        return;
    StatusPanel0->clear();
    if (!LetEventsRun())
        return;
    const Answer answer = Request(
        SubscribeUrl(Base(), NotifyAccountCode(), MatchKey, EventKind, Channel, Edit5->text()));
    if (answer == Answer::WindowGone)
        return;
    if (answer == Answer::Failed) {
        StatusPanel0->setText(onlineServices().Text(962));
        return;
    }
    // Only the first line of the answer decides the message; entry 0 leaves the status empty.
    const int entry = SubscribeAnswerEntry(Memo1->toPlainText().section(u'\n', 0, 0));
    StatusPanel0->setText(entry ? onlineServices().Text(entry) : QString());
}

// The request names the match and the event kind but no channel, so the selected channel plays no
// part in cancelling.
void TNotifyForm::Button5Click() {
    if (IdHTTP1.busy())
        return;
    StatusPanel0->clear();
    if (!LetEventsRun())
        return;
    const Answer answer = Request(CancelUrl(Base(), NotifyAccountCode(), MatchKey, EventKind));
    if (answer != Answer::WindowGone)
        StatusPanel0->setText(onlineServices().Text(answer == Answer::Received ? 963 : 962));
}

// Serves all four channel panels: each gets the plain fill back first, so that just one stays
// highlighted.
void TNotifyForm::Panel1Click(QFrame* panel) {
    for (QFrame* p : {Panel1, Panel2, Panel3, Panel4})
        SetPaletteFill(p, QPalette::Button);
    SetFixedFill(panel, ChannelSelected);
    Channel = panel->property("tag").toInt();
}

void TNotifyForm::EventPanelClick(QFrame* panel) {
    for (QFrame* p : EventPanels)
        SetPaletteFill(p, QPalette::Button);
    SetFixedFill(panel, EventSelected);
    const int kind = panel->property("tag").toInt();
    // These four kinds take a value, typed into Edit5, which moves to the row of the chosen event;
    // for kind 4 that is y = 73 + 96 = 169.
    const bool withParameter = kind == 4 || kind == 5 || kind == 7 || kind == 8;
    Edit5->move(Edit5->x(), panel->y());
    Edit5->setVisible(withParameter);
    EventKind = kind;
}

void TNotifyForm::EditEnter(QLineEdit* edit) {
    Button3->move(Button3->x(), edit->y() - 2);
    Button3->show();
    ContactTarget = edit == Edit1 ? 1 : edit == Edit2 ? 2 : edit == Edit3 ? 4 : 5;
}

// Handles clicks on the frames, which have no click signal of their own, and the focus entering a
// contact field, by Tab as well as by mouse. The event is still passed on, so the fields keep
// their normal behaviour.
bool TNotifyForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QFrame* p : EventPanels)
            if (watched == p)
                EventPanelClick(p);
        for (QFrame* p : {Panel1, Panel2, Panel3, Panel4})
            if (watched == p)
                Panel1Click(p);
    } else if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
            if (watched == e)
                EditEnter(e);
    }
    return QDialog::eventFilter(watched, event);
}

void OpenNotifyForm(QWidget* opener, const TNotifyMatch& match) {
    // The window goes with its opener when the opener goes first.
    const QPointer<TNotifyForm> form = new TNotifyForm(opener, match);
    NotifyForm = form;
    ExecModal(form, opener);
    // If the opener was destroyed during the modal loop it has already deleted the window; the
    // guarded pointer is then null and the delete does nothing.
    delete form.data();
    NotifyForm = nullptr;
}
