/*
 * A timer does the work because it keeps firing while a message box runs its own event loop. Poll
 * first waits for a visible box to become the active window, records its state and sends the key;
 * later ticks watch whether it closes.
 */
#include "tests/support/box_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
// Ticks of the poll: every 10 ms, up to 3 s for a box that will not close.
constexpr int PollMs = 10;
constexpr int GiveUpTicks = 300;

QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}
} // namespace

BoxAnswer::BoxAnswer(Qt::Key key) : m_key(key) {
    m_timer.setInterval(PollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

BoxAnswer::~BoxAnswer() {
    m_timer.stop();
}

void BoxAnswer::Poll() {
    if (Seen) {
        // The key was sent: the box should be gone by now.
        if (!m_box || !m_box->isVisible()) {
            Answered = true;
            m_timer.stop();
        } else if (++m_waited > GiveUpTicks) {
            m_timer.stop();
            m_box->done(QMessageBox::Cancel);
        }
        return;
    }
    QMessageBox* box = shownBox();
    if (!box || QApplication::activeWindow() != box) {
        // Only ticks with a box that is not active count; without a box the wait has no limit.
        if (box && ++m_waited > GiveUpTicks) {
            m_timer.stop();
            box->done(QMessageBox::Cancel);
        }
        return;
    }
    // Set before the hook and the key, which may run events: a nested tick then takes the branch
    // above and sends no second key.
    Seen = true;
    m_waited = 0;
    m_box = box;
    Text = box->text();
    if (OnShown)
        OnShown(box);
    // Read after the hook, which may have moved the focus.
    QWidget* focused = QApplication::focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(focused))
        Focused = box->standardButton(button);
    if (box->defaultButton())
        Default = box->standardButton(box->defaultButton());
    QTest::keyClick(focused && focused->window() == box ? focused : box, m_key);
    if (!m_box || !m_box->isVisible()) {
        Answered = true;
        m_timer.stop();
    }
}
