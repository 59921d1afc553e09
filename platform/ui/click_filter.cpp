/*
 * Runs callbacks on a widget's mouse and resize events through event filters, so the widget needs
 * no subclass. Each public call creates one filter, which installs itself on the widget and, as
 * its child, is deleted with it.
 */
#include "platform/ui/click_filter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), m_widget(widget), m_type(type), m_handler(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == m_type) {
            // The cast holds because OnClick and OnDoubleClick pass only mouse event types.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_widget->rect().contains(mouse->position().toPoint())) {
                m_handler();
                // Qt asks the filter installed last first, and true ends the event: after two
                // OnClick calls on one widget, only the later handler runs.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_widget;
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

class ResizeFilter : public QObject {
public:
    ResizeFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget), m_widget(widget), m_handler(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Resize)
            m_handler();
        // A resize is passed on, so the widget and earlier filters still get it, after the
        // handler.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_widget;
    std::function<void()> m_handler;
};

} // namespace

void OnClick(QWidget* widget, std::function<void()> handler) {
    new ClickFilter(widget, QEvent::MouseButtonRelease, std::move(handler));
}

void OnDoubleClick(QWidget* widget, std::function<void()> handler) {
    new ClickFilter(widget, QEvent::MouseButtonDblClick, std::move(handler));
}

void OnResize(QWidget* widget, std::function<void()> handler) {
    new ResizeFilter(widget, std::move(handler));
}
