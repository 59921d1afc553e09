/*
 * Builds the About dialog in code, fills it from the main form and makes three of its labels work
 * as links. The constructor lays out the widgets, calls FormCreate for the translated texts and
 * then sizes and places the window. Clicks on the links arrive through eventFilter, which hands
 * each one to its click method. Accepting or rejecting the dialog hides it, and hideEvent then
 * stores its position once. Texts and link actions come from the global MainForm; without it the
 * link labels stay empty and a click on them does nothing.
 */
#include "app/about_box.h"

#include "app/main_form.h"
#include "core/program_pictures.h"
#include "online/contact_form.h"
#include "platform/desktop/desktop_services.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_place.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

namespace {
// A QLabel has no clicked signal, so this gives only the look of a link; the event filter set in
// the constructor makes it react.
QLabel* linkLabel(QWidget* parent, const char* name, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    SetFixedTextColor(label, color);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

QString TAboutBox::RussianPage() {
    return QStringLiteral("https://www.vantero.example/index_rus.html");
}
QString TAboutBox::RussianContactMail() {
    return QStringLiteral("support-ru@vantero.example");
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    // The dialog takes the size its texts need (the link line is the widest).
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    // Under this constraint the user cannot resize the dialog, and it grows by itself when a label
    // gets a longer text.
    column->setSizeConstraint(QLayout::SetFixedSize);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setTextFormat(Qt::PlainText);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(33, 33);
    ProgramIcon->setPixmap(ProgramPicture(QSize(33, 33)));
    ProductName = boldLabel(Panel1, "ProductName", QStringLiteral("Vantero"));
    MakerLine = new QLabel(QStringLiteral("Pelmarex tennis software"), Panel1);
    MakerLine->setTextFormat(Qt::PlainText);
    MakerLine->setObjectName(QStringLiteral("MakerLine"));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(ProductName);
    names->addWidget(MakerLine);
    grid->addWidget(ProgramIcon, 0, 0, Qt::AlignTop);
    grid->addLayout(names, 0, 1);
    grid->setRowMinimumHeight(1, 8);
    Version = new QLabel(Panel1);
    Version->setTextFormat(Qt::PlainText);
    Version->setObjectName(QStringLiteral("Version"));
    grid->addWidget(Version, 2, 0, 1, 2);
    Label5 = new QLabel(Panel1);
    Label5->setTextFormat(Qt::PlainText);
    Label5->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(Label5, 3, 0, 1, 2);
    grid->setRowMinimumHeight(4, 8);
    Label1 = boldLabel(Panel1, "Label1", QStringLiteral("WWW:"));
    Label2 = linkLabel(Panel1, "Label2", Qt::blue);
    grid->addWidget(Label1, 5, 0);
    grid->addWidget(Label2, 5, 1);
    Label3 = boldLabel(Panel1, "Label3", QStringLiteral("E-mail:"));
    Label4 = linkLabel(Panel1, "Label4", Qt::blue);
    grid->addWidget(Label3, 6, 0);
    grid->addWidget(Label4, 6, 1);
    grid->setRowMinimumHeight(7, 12);
    Label8 = linkLabel(Panel1, "Label8", QColor(0x80, 0, 0));
    Label8->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label8, 8, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // A link left out of this list would still look clickable but do nothing.
    for (QLabel* link : {Label2, Label4, Label8})
        link->installEventFilter(this);
    column->addWidget(Panel1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setMinimumWidth(75);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(OKButton); });
    column->addWidget(OKButton, 0, Qt::AlignHCenter);

    // These are the displayed texts only; the click methods choose for themselves which address to
    // open.
    if (MainForm) {
        Label2->setText(MainForm->VisibleURL);
        Label4->setText(MainForm->AboutMail);
    }
    // Must run before adjustSize, because the version and database lines filled in here count
    // towards the size that is centred below.
    FormCreate(this);
    adjustSize();

    // Place: the stored one with Save_WP, else centred on the screen.
    bool placed = false;
    if (MainForm && MainForm->Save_WP) {
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("About"), true, false);
        // A stored place without a Position leaves placed false, so the centring below still
        // applies.
        if (place.Position) {
            RestoreWindowPlace(this, place.Position);
            placed = true;
        }
    }
    // rect() starts at 0,0, so the difference of the two centres is the new top left corner. On an
    // available area of 1920 by 1040 at the origin, a 300 by 200 dialog goes to (959 - 149, 519 -
    // 99) = (810, 420).
    if (!placed)
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::FormCreate(QObject*) {
    if (!MainForm)
        return;
    const TLangTable& t = MainForm->LangTable;
    Version->setText(t[63] + u' ' + MainForm->ProgramVersion);
    Label5->setText(t[64] + u' ' + MainForm->DbVersion + QStringLiteral(" (") + MainForm->DbDate +
                    u')');
    Label8->setText(t[858]);
}

// The title is set at each paint rather than in FormCreate, so it follows a language table that
// changes while the dialog exists.
void TAboutBox::paintEvent(QPaintEvent* event) {
    if (MainForm)
        setWindowTitle(MainForm->LangTable[60]);
    QDialog::paintEvent(event);
}

// Hiding the dialog is enough: the position is saved through hideEvent, not here.
void TAboutBox::OKButtonClick(QObject*) {
    accept();
}

void TAboutBox::Label2Click(QObject*) {
    if (!MainForm)
        return;
    // An "r" in the language slot picks the fixed Russian page; with another code the main form's
    // AboutURL is opened.
    const bool russian = MainForm->LangTable[LangCodeSlot] == QStringLiteral("r");
    MainForm->OpenURL(russian ? RussianPage() : MainForm->AboutURL, false);
}

void TAboutBox::Label4Click(QObject*) {
    if (!MainForm)
        return;
    const bool russian = MainForm->LangTable[LangCodeSlot] == QStringLiteral("r");
    const QString address =
        QStringLiteral("mailto:") + (russian ? RussianContactMail() : MainForm->AboutMail);
    // The message comes only for an address that counts as openable and still did not open; for a
    // refused address this method shows nothing.
    if (!OpenWebAddress(address) && IsOpenableWebAddress(address))
        MainForm->TellNotOpened(address);
}

void TAboutBox::Label8Click(QObject*) {
    if (!MainForm)
        return;
    auto* form = new TContactForm(this);
    form->SetContext(1, QString(), QString());
    MainForm->OpenModal(ContactForm, form, this);
}

// hideEvent can run more than once in the dialog's life; m_closed lets only the first hide store
// the position.
void TAboutBox::FormClose(QObject*) {
    if (m_closed)
        return;
    m_closed = true;
    if (MainForm)
        MainForm->SavePosition(QStringLiteral("About"), x(), y());
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    FormClose(this);
    QDialog::hideEvent(event);
}

// A click counts at the release of any mouse button. The base class's answer is returned instead
// of true, so the label still receives the event.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label2)
            Label2Click(Label2);
        else if (watched == Label4)
            Label4Click(Label4);
        else if (watched == Label8)
            Label8Click(Label8);
    }
    return QDialog::eventFilter(watched, event);
}
