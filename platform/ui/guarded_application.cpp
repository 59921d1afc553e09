#include "platform/ui/guarded_application.h"

#include "platform/ui/message_box.h"
#include "platform/ui/window_title.h"

#include <QEvent>
#include <QWidget>

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ShowEscapedError(QObject* receiver, const QString& message) {
    // The handler may have deleted its receiver before it failed: only a widget
    // that still exists names the window.
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (static_cast<QObject*>(widget) == receiver) {
            window = widget->window();
            break;
        }
    if (!window || !window->isVisible())
        window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();
    const QString caption = QApplication::applicationDisplayName();
    ShowMessageBox(window, message, caption, QMessageBox::Critical);
}

namespace {

// A window's title never keeps the dots of the menu caption it was taken from.
void StripTitleEllipsis(QWidget* widget) {
    if (!widget->isWindow())
        return;
    const QString title = WindowTitleWithoutEllipsis(widget->windowTitle());
    if (title != widget->windowTitle())
        widget->setWindowTitle(title);
}

} // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    QString message;
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (event->type() == QEvent::WindowTitleChange && receiver->isWidgetType())
            StripTitleEllipsis(static_cast<QWidget*>(receiver));
        return handled;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("An unexpected error occurred.");
    }
    // Shown outside the handler's catch; a failure of the box itself is dropped
    // rather than let out.
    try {
        ShowEscapedError(receiver, message);
    } catch (...) {
    }
    return false;
}

bool RunShowingFailure(QWidget* owner, const QString& caption, const std::function<void()>& work,
                       const std::function<void()>& restore) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        if (restore)
            restore();
        ShowMessageBox(owner, QString::fromUtf8(error.what()), caption, QMessageBox::Critical);
        return false;
    }
}
