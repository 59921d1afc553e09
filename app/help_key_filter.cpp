#include "app/help_key_filter.h"

#include "core/help_topic.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

HelpKeyFilter::HelpKeyFilter(std::function<void(int topic)> open, QObject* owner)
    : QObject(owner), m_open(std::move(open)) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || event == m_delivering ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !watched->isWidgetType())
        return false;
    // A key goes to the focused control first and climbs to its window while
    // no one takes it; the window is its last stop. There the filter hands the
    // key to the window itself and opens a page only when the window left it.
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) {
        // Qt's file dialog has no page of its own, and its controls take
        // every key, F1 among them, before the dialog sees it: there the key
        // opens the opener's page from the control.
        if (!qobject_cast<QFileDialog*>(window->window()))
            return false;
        m_open(NearestHelpTopic(window));
        event->accept();
        return true;
    }
    QPointer<QWidget> alive(window);
    const auto restore = qScopeGuard([this, outer = m_delivering] { m_delivering = outer; });
    m_delivering = event;
    event->accept();
    // Through notify(), as the key came: the window's own filters, its
    // handler, the application's guard, and the key stays what it was.
    const bool handled = QApplication::instance()->notify(window, event) && event->isAccepted();
    if (!handled && alive)
        m_open(NearestHelpTopic(window));
    event->accept();
    return true;
}

void InstallHelpKeyFilter(std::function<void(int topic)> open, QObject* owner) {
    QApplication::instance()->installEventFilter(new HelpKeyFilter(std::move(open), owner));
}
