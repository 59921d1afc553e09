/*
 * Answers a file dialog from a timer, because a modal dialog holds up the code that opened it. The
 * ticks have two phases: until Seen is set they look for a visible, active dialog and type into
 * it; after that they watch for it to go away. m_waited limits both phases, and the timer stops
 * once the dialog is found gone or has been rejected.
 */
#include "tests/support/file_dialog_answer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
// Ticks of the poll: every 10 ms, up to 3 s for a dialog that will not close.
constexpr int PollMs = 10;
constexpr int GiveUpTicks = 300;

QFileDialog* shownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
} // namespace

FileDialogAnswer::FileDialogAnswer(QString name) : m_name(std::move(name)) {
    m_timer.setInterval(PollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

FileDialogAnswer::~FileDialogAnswer() {
    m_timer.stop();
}

void FileDialogAnswer::Poll() {
    // The key below runs the question's own event loop, which ticks this poll.
    if (m_busy)
        return;
    if (Seen) {
        if (!m_dialog || !m_dialog->isVisible()) {
            Closed = true;
            m_timer.stop();
        } else if (++m_waited > GiveUpTicks) {
            m_timer.stop();
            m_dialog->reject();
        }
        return;
    }
    QFileDialog* dialog = shownDialog();
    if (!dialog || QApplication::activeWindow() != dialog) {
        // Ticks count here only while a dialog is visible but not active, so a test may take its
        // time before opening one.
        if (dialog && ++m_waited > GiveUpTicks) {
            m_timer.stop();
            dialog->reject();
        }
        return;
    }
    Seen = true;
    m_waited = 0;
    m_dialog = dialog;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        m_timer.stop();
        dialog->reject();
        return;
    }
    m_busy = true;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, m_name);
    QTest::keyClick(edit, Qt::Key_Return);
    // Ask m_dialog, not dialog: the keys may have closed and deleted the dialog, and the QPointer
    // is then null.
    if (m_dialog && m_dialog->isVisible()) {
        StayedOpen = true;
        QTest::keyClick(m_dialog->focusWidget() ? m_dialog->focusWidget() : m_dialog.data(),
                        Qt::Key_Escape);
    }
    m_busy = false;
    if (!m_dialog || !m_dialog->isVisible()) {
        Closed = true;
        m_timer.stop();
    }
}
