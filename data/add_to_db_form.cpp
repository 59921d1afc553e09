/*
 * Builds a dialog that starts an import by itself and reports how it ended. The constructor lays
 * out the captions, panels and hidden log, has the main view cleared and starts a timer. The
 * timer's one run does the whole import in the window's own thread through LocalImport, whose
 * callbacks update the panel and the log on the way. The context supplies the connection, the
 * texts and the hooks, and its version and date are written back only after a completed import.
 */
#include "data/add_to_db_form.h"

#include "data/local_import.h"
#include "data/update_script.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TAddToDBForm* AddToDBForm = nullptr;

namespace {

QLabel* boldLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* panel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumHeight(21);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(4);
    return label;
}

} // namespace

TAddToDBForm::TAddToDBForm(QWidget* owner, TUpdateWindowContext context)
    : QDialog(owner), m_context(std::move(context)) {
    setObjectName(QStringLiteral("AddToDBForm"));
    // Captions and their panels top to bottom, the button under them and the
    // log (shown on a failure) below; the window grows and shrinks.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    // The window is never narrower than its longest caption or message.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    // The rows hold the addresses of the member pointers, so the loop below both creates the
    // widgets and fills Label1 to Panel4, which have no value until then.
    QLabel** const lines[][2] = {
        {&Label1, &Panel1}, {&Label2, &Panel2}, {&Label3, &Panel3}, {&Label4, &Panel4}};
    const char* const names[][2] = {
        {"Label1", "Panel1"}, {"Label2", "Panel2"}, {"Label3", "Panel3"}, {"Label4", "Panel4"}};
    for (int k = 0; k < 4; ++k) {
        *lines[k][0] = boldLabel(this, names[k][0]);
        *lines[k][1] = panel(this, names[k][1]);
        column->addWidget(*lines[k][0]);
        column->addWidget(*lines[k][1]);
        column->addSpacing(6);
    }

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setMinimumWidth(85);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    column->addWidget(Button1, 0, Qt::AlignHCenter);

    // The log of the file being applied, hidden until a failure shows it.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(104);
    Memo1->hide();
    column->addWidget(Memo1, 1);
    column->addStretch();
    // The size hint is taken while the log is hidden, so the window opens without room for it;
    // ShowLog adds that room later.
    resize(329, sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The import reuses the main window's data set for the version: its view goes.
    if (m_context.ClearMainView)
        m_context.ClearMainView();

    // The timer can fire only once control is back in the event loop, so the constructor has
    // returned before the import begins.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TAddToDBForm::FormShow() {
    setWindowTitle(m_context.Lang(106));
    Button1->setText(m_context.Lang(119));
    Label1->setText(m_context.Lang(316));
    Label2->setText(m_context.Lang(317));
    Label3->setText(m_context.Lang(318));
    Label4->setText(m_context.Lang(319));
}

void TAddToDBForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

QString TAddToDBForm::VersionText(const QString& version) {
    // Every version of the window in one form, six digits as in the update
    // files' names; a version that is no number as it is stored.
    bool number = false;
    // "1234" becomes "001234". For "12a" or an empty text toInt reports failure, and the text
    // comes back unchanged.
    const int value = version.trimmed().toInt(&number);
    return number ? QStringLiteral("%1").arg(value, 6, 10, QChar(u'0')) : version;
}

void TAddToDBForm::Timer1Timer() {
    // Stopped before anything else: the import processes events while it runs, and a timer still
    // active would fire in the middle of it and start a second import.
    Timer1->stop();
    const QString version = m_context.DbVersion ? *m_context.DbVersion : QString();
    Panel1->setText(m_context.LocalUpdateDir);
    Panel2->setText(VersionText(version));

    // The context must hold a connection here, since it is dereferenced; DbVersion, DbDate and the
    // two hooks may be null or empty.
    LocalImport import(*m_context.Connection);
    import.FileStarted = [this](const QString& name) {
        Panel4->setText(m_context.Lang(321) + u' ' + name);
    };
    import.FileLoaded = [this](const QString&, const QString& logText) {
        Memo1->setPlainText(logText);
        // Run keeps control of the thread until it returns, so the window can repaint during the
        // import only through this call.
        QCoreApplication::processEvents();
    };
    LocalImport::Result result;
    try {
        result = import.Run(m_context.LocalUpdateDir, version);
    } catch (const std::exception& e) {
        // A local version that is no number, or a failing database.
        ShowMessageBox(this, QString::fromUtf8(e.what()), m_context.Lang(1), QMessageBox::Critical);
        // Leaving here skips the outcome switch, so the stored version and date keep their old
        // values.
        return;
    }
    if (result.newestVersion)
        Panel3->setText(VersionText(QString::number(*result.newestVersion)));
    switch (result.outcome) {
    case LocalImport::Outcome::NoFiles:
        Panel4->setText(m_context.Lang(320));
        Panel3->setText(QStringLiteral("-"));
        break;
    case LocalImport::Outcome::NothingNewer:
        Panel4->setText(m_context.Lang(116));
        break;
    case LocalImport::Outcome::Failed:
        Panel4->setText(result.failedLine < 0
                            ? QStringLiteral("%1 %2").arg(m_context.Lang(322), result.failedFile)
                            : QStringLiteral("%1 %2, line %3")
                                  .arg(m_context.Lang(322), result.failedFile)
                                  .arg(result.failedLine + 1));
        // The tooltip repeats the text for a panel too narrow to show it whole.
        Panel4->setToolTip(Panel4->text());
        // The whole failure in the window's visible part: the log opens below the
        // panels with the file, line, reason and what was rolled back.
        Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Replaces the log text that FileLoaded may have put here for an earlier file.
        Memo1->setPlainText(result.message);
        ShowLog();
        break;
    case LocalImport::Outcome::Completed:
        // The hook runs before the version and date are stored, so a hook that reads them through
        // the context still sees the old values.
        if (m_context.DatabaseWritten)
            m_context.DatabaseWritten();
        Panel4->setText(m_context.Lang(120));
        Label2->setText(m_context.Lang(323));
        SetFixedTextColor(Label2, Qt::red);
        // Writes through the pointer, so the variable that the context points to changes, not a
        // copy held by the window.
        if (m_context.DbVersion)
            *m_context.DbVersion = result.version.ver;
        if (m_context.DbDate)
            *m_context.DbDate = result.version.dat;
        Panel2->setText(VersionText(result.version.ver));
        break;
    }
}

void TAddToDBForm::Button1Click() {
    close();
}

void TAddToDBForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Escape)
        close();
    const bool all = shift.testFlag(Qt::ControlModifier) && shift.testFlag(Qt::AltModifier) &&
                     shift.testFlag(Qt::ShiftModifier);
    // Ctrl+Alt+Shift+U opens the log whatever the outcome was, while without it only a failure
    // does.
    if (all && key == Qt::Key_U)
        ShowLog();
}

void TAddToDBForm::ShowLog() {
    // isHidden asks about the log itself, not about the window being on screen. A second call
    // therefore changes nothing and leaves the window's size alone.
    if (!Memo1->isHidden())
        return;
    Memo1->show();
    // The hint now counts the log; the larger of the two heights keeps a window that was already
    // taller from shrinking.
    resize(width(), qMax(height(), sizeHint().height()));
}

void TAddToDBForm::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key(), event->modifiers());
    // FormKeyDown has already closed the window on Escape, and QDialog would reject it once more.
    // Other keys go on to QDialog, which makes Enter press the default button.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}
