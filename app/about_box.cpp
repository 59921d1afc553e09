#include "app/about_box.h"

#include "app/main_form.h"
#include "app/program_pictures.h"
#include "online/contact_form.h"
#include "platform/desktop/desktop_services.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

namespace {
QLabel* linkLabel(QWidget* parent, const char* name, const char* color) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(color)));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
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
    setFixedSize(264, 295);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setGeometry(8, 8, 249, 190);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 33, 33);
    ProgramIcon->setPixmap(ProgramPicture(QSize(33, 33)));
    ProductName = boldLabel(Panel1, "ProductName", QStringLiteral("Vantero"));
    ProductName->setGeometry(52, 8, 190, 16);
    MakerLine = new QLabel(QStringLiteral("Pelmarex tennis software"), Panel1);
    MakerLine->setObjectName(QStringLiteral("MakerLine"));
    MakerLine->setGeometry(52, 26, 190, 16);
    Version = new QLabel(Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(8, 56, 233, 16);
    Label5 = new QLabel(Panel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(8, 76, 233, 16);
    Label1 = boldLabel(Panel1, "Label1", QStringLiteral("WWW:"));
    Label1->setGeometry(8, 104, 50, 16);
    Label2 = linkLabel(Panel1, "Label2", "blue");
    Label2->setGeometry(60, 104, 181, 16);
    Label3 = boldLabel(Panel1, "Label3", QStringLiteral("E-mail:"));
    Label3->setGeometry(8, 124, 50, 16);
    Label4 = linkLabel(Panel1, "Label4", "blue");
    Label4->setGeometry(60, 124, 181, 16);
    Label8 = linkLabel(Panel1, "Label8", "maroon");
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setGeometry(4, 156, 241, 16);
    for (QLabel* link : {Label2, Label4, Label8})
        link->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(95, 204, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(OKButton); });

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Raised);
    Panel3->setGeometry(8, 238, 249, 49);
    Label7 = new QLabel(Panel3);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(2, 2, 245, 45);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setWordWrap(true);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(9);
    Label7->setFont(small);
    Label7->setStyleSheet(QStringLiteral("color: grey;"));

    // Place: the stored one with Save_WP, else centred on the screen.
    bool placed = false;
    if (MainForm && MainForm->Save_WP) {
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("About"), true, false);
        if (place.Position) {
            move(*place.Position);
            placed = true;
        }
    }
    if (!placed)
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    if (MainForm) {
        Label2->setText(MainForm->VisibleURL);
        Label4->setText(MainForm->AboutMail);
    }
    FormCreate(this);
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

void TAboutBox::paintEvent(QPaintEvent* event) {
    if (MainForm)
        setWindowTitle(MainForm->LangTable[60]);
    QDialog::paintEvent(event);
}

void TAboutBox::OKButtonClick(QObject*) {
    accept();
}

void TAboutBox::Label2Click(QObject*) {
    if (!MainForm)
        return;
    const bool russian = MainForm->LangTable[LangCodeSlot] == QStringLiteral("r");
    MainForm->OpenURL(russian ? RussianPage() : MainForm->AboutURL, false);
}

void TAboutBox::Label4Click(QObject*) {
    if (!MainForm)
        return;
    const bool russian = MainForm->LangTable[LangCodeSlot] == QStringLiteral("r");
    OpenWebAddress(QStringLiteral("mailto:") +
                   (russian ? RussianContactMail() : MainForm->AboutMail));
}

void TAboutBox::Label8Click(QObject*) {
    if (!MainForm)
        return;
    auto* form = new TContactForm(this);
    form->SetContext(1, QString(), QString());
    MainForm->OpenModal(ContactForm, form);
}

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
