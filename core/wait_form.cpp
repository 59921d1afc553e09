/*
 * Shows a small frameless window that stays on top, with a picture, a progress bar and, on
 * request, a Cancel button. EnsureWaitForm creates the shared form on first use and returns the
 * same one afterwards. The button and Escape merely run the callback given to SetCancel; hiding
 * the form or ending the work is left to that callback. A click on the picture hides the form and
 * cancels nothing.
 */
#include "core/wait_form.h"

#include "core/program_context.h"
#include "core/program_pictures.h"
#include "platform/ui/fixed_colors.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TWaitForm* WaitForm = nullptr;

TWaitForm* EnsureWaitForm() {
    if (!WaitForm)
        WaitForm = new TWaitForm();
    return WaitForm;
}

TWaitForm::TWaitForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("WaitForm"));
    setFixedSize(183, 149);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(rect());

    const int largeFonts = programContext().Large();
    Image = new QLabel(Panel1);
    Image->setTextFormat(Qt::PlainText);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setPixmap(ProgramPicture(QSize(176, 105)));
    Image->resize(176, 105);
    // Centres the picture: (183 - 176) / 2 gives a left edge of 3. Each unit of largeFonts lowers
    // it by 16 pixels.
    Image->move((width() - Image->width()) / 2, 3 + 16 * largeFonts);
    // QLabel has no clicked signal, so eventFilter picks up the mouse release.
    Image->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("Please, wait..."), Panel1);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = Label1->font();
    font.setBold(true);
    font.setPixelSize(16);
    Label1->setFont(font);
    SetFixedTextColor(Label1, Qt::red);
    Label1->move(35, 108);
    Label1->adjustSize();

    Progress = new QProgressBar(Panel1);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(8, 132, 161, 10);
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);

    CancelButton = new QPushButton(QStringLiteral("Cancel"), Panel1);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->hide();
    // Reads m_onCancel at the click, so the callback set last is the one that runs.
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (m_onCancel)
            m_onCancel();
    });
}

void TWaitForm::SetCancel(std::function<void()> onCancel) {
    m_onCancel = std::move(onCancel);
    const bool shown = bool(m_onCancel);
    const int buttonHeight = CancelButton->sizeHint().height();
    // With a button 24 high the form grows to 179; the button ends at 170, leaving 9 below it. An
    // empty callback restores 149.
    setFixedSize(183, shown ? 149 + buttonHeight + 6 : 149);
    Panel1->setGeometry(rect());
    CancelButton->setGeometry(8, 146, 167, buttonHeight);
    CancelButton->setVisible(shown);
    if (shown)
        CancelButton->setFocus(Qt::OtherFocusReason);
}

void TWaitForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_onCancel) {
        m_onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TWaitForm::ImageClick(QObject*) {
    hide();
}

bool TWaitForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image && event->type() == QEvent::MouseButtonRelease) {
        ImageClick(Image);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
