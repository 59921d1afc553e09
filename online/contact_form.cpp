/*
 * Collects a message of one of four modes, posts it as form fields and thanks the user before
 * closing itself. RadioButton1Click shows the boxes that the chosen mode needs, and SetContext can
 * choose a mode and hand over the match and tour texts beforehand. Button1Click sends; on success
 * it starts Timer1, whose tick accepts the dialog. Leaving through reject first passes MayClose,
 * while hiding the form by whatever route aborts a running request and saves the position. The
 * state of IdHTTP and Timer1 tells the methods whether a message is on its way or already taken.
 */
#include "online/contact_form.h"

#include "core/settings_values.h"
#include "online/online_services.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/question.h"
#include "platform/ui/window_place.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <random>

TContactForm* ContactForm = nullptr;

namespace {
// The message box's pale green.
const QColor kMemoColor(240, 255, 240);
} // namespace

// Works on copies, so the caller's texts stay as typed. A message "a&b=c" becomes
// "aampersand_symbolbravno_symbolc".
HttpFormFields ContactFields(int mode, int error, const QString& email, const QString& message,
                             const QString& match, const QString& tour, double random) {
    QString msg = message;
    msg.replace(u'&', QStringLiteral("ampersand_symbol"));
    msg.replace(u'?', QStringLiteral("question_symbol"));
    msg.replace(u'=', QStringLiteral("ravno_symbol"));
    QString tourText = tour;
    tourText.replace(u'&', QStringLiteral("ampersand_symbol"));
    return {{QStringLiteral("mode"), QString::number(mode)},
            {QStringLiteral("error"), QString::number(error)},
            {QStringLiteral("email"), email},
            {QStringLiteral("msg"), msg},
            {QStringLiteral("match"), match},
            {QStringLiteral("tour"), tourText},
            {QStringLiteral("rnd"), QString::number(random)}};
}

TContactForm::TContactForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ContactForm"));
    resize(417, 353);
    auto* top = new QVBoxLayout(this);

    Label1 = NamedWidget<QLabel>(this, QStringLiteral("Label1"));
    top->addWidget(Label1);
    auto* modes = new QGridLayout;
    QRadioButton** modeButtons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    // The group makes the modes exclusive, so Mode finds at most one checked button. The error
    // kinds get a group of their own and do not disturb this choice.
    auto* modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        *modeButtons[i] =
            NamedWidget<QRadioButton>(this, QStringLiteral("RadioButton%1").arg(i + 1));
        modeGroup->addButton(*modeButtons[i]);
        // Fills the grid by columns: RadioButton3 has i = 2 and lands in row 0, column 1.
        modes->addWidget(*modeButtons[i], i % 2, i / 2);
        connect(*modeButtons[i], &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    }
    top->addLayout(modes);

    Label3 = NamedWidget<QLabel>(this, QStringLiteral("Label3"));
    Label4 = NamedWidget<QLabel>(this, QStringLiteral("Label4"));
    for (QLabel* l : {Label3, Label4}) {
        SetFixedTextColor(l, QColor(0, 0, 0x80));
        l->setTextFormat(Qt::PlainText); // shows "&" as it is
        l->setWordWrap(true);
        top->addWidget(l);
    }
    Edit1 = NamedWidget<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit1->setMaxLength(150);
    top->addWidget(Edit1);

    Panel1 = NamedWidget<QFrame>(this, QStringLiteral("Panel1"));
    auto* kinds = new QGridLayout(Panel1);
    kinds->setContentsMargins(0, 0, 0, 0);
    auto* kindGroup = new QButtonGroup(this);
    // The number in the name is i + 5 and the grid is filled by columns, four to each: i = 4 is
    // RadioButton9, in row 0, column 1. FormShow and ErrorKind use the same index, so the order
    // must stay the same in all three.
    for (int i = 0; i < 8; ++i) {
        ErrorButtons[i] =
            NamedWidget<QRadioButton>(Panel1, QStringLiteral("RadioButton%1").arg(i + 5));
        kindGroup->addButton(ErrorButtons[i]);
        kinds->addWidget(ErrorButtons[i], i % 4, i / 4);
    }
    top->addWidget(Panel1);

    Label2 = NamedWidget<QLabel>(this, QStringLiteral("Label2"));
    top->addWidget(Label2);
    Memo1 = NamedWidget<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    SetFixedFill(Memo1, kMemoColor);
    top->addWidget(Memo1, 1);

    auto* buttons = new QHBoxLayout;
    Button1 = NamedWidget<QPushButton>(this, QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = NamedWidget<QPushButton>(this, QStringLiteral("Button2"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    top->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    IdHTTP.setAccept(QStringLiteral("text/html, */*"));
    IdHTTP.setUserAgent(QStringLiteral("Mozilla/3.0 (compatible; Vantero)"));
    IdHTTP.setHttp10(true);
    onlineServices().Prepare(IdHTTP);

    // No mode is chosen yet, so the boxes that belong to a mode stay hidden until
    // RadioButton1Click shows them.
    Edit1->hide();
    Label3->hide();
    Label4->hide();
    Panel1->hide();
    Memo1->setFocus();

    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("Contact"), onlineServices().SavePlaces(), false);
    // Only the position is restored, not a size. Without a saved one the form is centred in the
    // part of the primary screen that is free of task bars.
    if (place.Position)
        RestoreWindowPlace(this, place.Position);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Chooses a mode for the opener. The texts are stored first because mode 3 writes them into its
// labels. Modes other than 1 and 3 store the texts but leave the choice of buttons as it is.
void TContactForm::SetContext(int Mode, const QString& Match, const QString& Tour) {
    MatchText = Match;
    TourText = Tour;
    if (Mode == 1)
        RadioButton1->setChecked(true);
    else if (Mode == 3)
        RadioButton3->setChecked(true);
    else
        return;
    // setChecked does not emit clicked, so the boxes of the new mode have to be brought up by
    // hand.
    RadioButton1Click();
}

void TContactForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Runs at every show, before the base class handles the event, so the captions are read anew each
// time.
void TContactForm::FormShow() {
    const OnlineServices& s = onlineServices();
    setWindowTitle(s.Text(835));
    Label1->setText(s.Text(836));
    RadioButton1->setText(s.Text(837));
    RadioButton2->setText(s.Text(838));
    RadioButton3->setText(s.Text(839));
    RadioButton4->setText(s.Text(840));
    for (int i = 0; i < 8; ++i)
        ErrorButtons[i]->setText(s.Text(849 + i));
    // With a mode chosen, as after SetContext, Label2 already carries that mode's prompt, which
    // must not be overwritten by the general one.
    if (Mode() == 0)
        Label2->setText(s.Text(841));
    Button1->setText(s.Text(31));
    Button2->setText(s.Text(70));
}

int TContactForm::Mode() const {
    const QRadioButton* modes[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i)
        if (modes[i]->isChecked())
            return i + 1;
    return 0;
}

int TContactForm::ErrorKind() const {
    for (int i = 0; i < 8; ++i)
        if (ErrorButtons[i]->isChecked())
            return i + 1;
    return 0;
}

// Hides all the optional boxes first and then shows those of the chosen mode, so nothing of the
// previous mode remains visible. Modes 1 and 4 also reset Edit1: clicking one of them again drops
// an address already typed there.
void TContactForm::RadioButton1Click() {
    const OnlineServices& s = onlineServices();
    Edit1->hide();
    Label3->hide();
    Label4->hide();
    Panel1->hide();
    switch (Mode()) {
    case 1:
        Label2->setText(s.Text(841));
        Label4->setText(s.Text(845));
        Edit1->show();
        Label4->show();
        Edit1->setText(QStringLiteral("@"));
        break;
    case 2:
        Label2->setText(s.Text(842));
        break;
    case 3:
        Label2->setText(s.Text(843));
        Label3->setText(s.Text(847) + u' ' + MatchText);
        Label4->setText(s.Text(848) + u' ' + TourText);
        Label3->show();
        Label4->show();
        Panel1->show();
        break;
    case 4:
        Label2->setText(s.Text(844));
        Label4->setText(s.Text(846));
        Edit1->show();
        Label4->show();
        Edit1->clear();
        break;
    default:
        break;
    }
}

// The global is reset only if it points to this form; another form registered there keeps its
// place.
TContactForm::~TContactForm() {
    if (ContactForm == this)
        ContactForm = nullptr;
}

void TContactForm::Button1Click() {
    // One request at a time: a click during the post is ignored.
    if (IdHTTP.busy())
        return;
    // The window goes with its owner, which may go while events run here or
    // while the post waits: nothing of it is touched after that.
    const QPointer<TContactForm> self(this);
    // Pending events may include the one that destroys this form, hence the check right after it.
    QCoreApplication::processEvents();
    if (!self)
        return;
    const OnlineServices& s = onlineServices();
    // The clock seeds a new generator for each send, so the "rnd" field changes from post to post.
    // It is drawn around 0 and can be negative.
    std::mt19937 generator(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    const double random = std::normal_distribution<double>(0.0, 1.0)(generator);
    // The fields are gathered before the post, so typing while the request runs does not change
    // what is sent. Line ends go out as CR LF: "a\nb" is sent as "a\r\nb".
    const HttpFormFields fields = ContactFields(
        Mode(), ErrorKind(), Edit1->text(),
        Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n")), MatchText, TourText, random);
    const TSettingsValues* settings = s.Settings ? s.Settings() : nullptr;
    const QString url = settings ? settings->ContactURL : QString();
    Button1->setEnabled(false);
    QByteArray answer;
    bool ok = false;
    try {
        answer = IdHTTP.post(url, fields);
        // The comparison is exact: an answer with more around it, even a line end, counts as a
        // failure.
        ok = answer == "OK";
    } catch (const EHttpError& e) {
        if (!self)
            return;
        // The window was closed meanwhile: nobody waits for an answer.
        if (e.Failure == HttpFailure::Aborted) {
            Button1->setEnabled(true);
            return;
        }
        ok = false;
    }
    if (!self)
        return;
    Button1->setEnabled(true);
    if (!ok) {
        // The typed text is still in Memo1 at this point, so the user can press the button again
        // without writing it anew.
        ShowMessageBox(this, s.Text(860), s.Text(1), QMessageBox::Critical);
        return;
    }
    // From here on the message box serves as the thank-you note, in larger green text, until the
    // timer closes the form.
    Memo1->clear();
    QFont font = Memo1->font();
    font.setPointSize(14);
    Memo1->setFont(font);
    SetFixedColors(Memo1, QColor(0, 128, 0), kMemoColor);
    Memo1->setPlainText(s.Text(859));
    // The running timer also tells MayClose that the message has been taken, so closing during
    // this second asks nothing.
    Timer1->start();
}

void TContactForm::Button2Click() {
    reject();
}

void TContactForm::reject() {
    if (MayClose())
        QDialog::reject();
}

// Asks, as the note editor does, before a typed message is thrown away: Yes
// sends it (the form closes itself once the maker has taken it, and stays with
// the text when the send fails), No throws it away, Cancel stays. A sent
// message (the thanks are showing) leaves nothing to lose; closing while the
// message is on its way ends the request without a question.
bool TContactForm::MayClose() {
    // A message of blanks and line ends alone counts as empty and is dropped without a question.
    if (IdHTTP.busy() || Timer1->isActive() || Memo1->toPlainText().trimmed().isEmpty())
        return true;
    const OnlineServices& s = onlineServices();
    switch (AskToSaveChanges(this, s.Text(725), s.Text(347))) {
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Save:
        Button1Click();
        // Button1Click may have outlived this form, so after it no member is touched. False also
        // keeps reject from closing the form a second time after a successful send.
        return false;
    case SaveAnswer::Stay:
        return false;
    }
    return false;
}

void TContactForm::Timer1Timer() {
    // QTimer repeats by default; stopping it makes this a single tick. accept does not pass
    // through reject, so no question comes up.
    Timer1->stop();
    accept();
}

void TContactForm::hideEvent(QHideEvent* event) {
    // Closing while the message is being sent ends the request at once.
    IdHTTP.abort();
    FormClose();
    QDialog::hideEvent(event);
}

// Hiding can happen more than once in the life of a form, but the position is saved only the first
// time.
void TContactForm::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    SavePosition(QStringLiteral("Contact"), x(), y());
}
