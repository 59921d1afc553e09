/*
 * Installed on the application object, the filter sees input events before their receivers do and
 * swallows those not meant for the one open widget, its children or its native window. The hold
 * lasts as long as the object: the constructor installs the filter and the destructor removes it.
 */
#include "platform/ui/input_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TInputHold::TInputHold(QWidget* open) : m_open(open) {
    QCoreApplication::instance()->installEventFilter(this);
}

TInputHold::~TInputHold() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TInputHold::eventFilter(QObject* watched, QEvent* event) {
    if (!isUserInput(event->type()))
        return false;
    // The pointer turns null when the widget is deleted, and from then on every input is held.
    if (m_open) {
        if (watched == m_open || (watched->isWidgetType() &&
                                  m_open->isAncestorOf(static_cast<QWidget*>(watched))))
            return false;
        // The window of the one open widget gets its own input too.
        if (auto* window = qobject_cast<QWindow*>(watched);
            window && window == m_open->windowHandle())
            return false;
    }
    event->ignore();
    return true;
}
