#include "core/help_topic.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

constexpr char kHelpTopic[] = "helpTopic";

// The window `window` was opened from: the window of its parent widget, or the
// window the system keeps it above when it has no parent widget.
const QWidget* ownerWindow(const QWidget* window) {
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    const QWindow* handle = window->windowHandle();
    const QWindow* above = handle ? handle->transientParent() : nullptr;
    if (!above)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* candidate : windows)
        if (candidate->windowHandle() == above)
            return candidate;
    return nullptr;
}

} // namespace

void SetHelpTopic(QWidget* window, int topic) {
    window->setProperty(kHelpTopic, topic);
}

int HelpTopic(const QWidget* window) {
    return window ? window->property(kHelpTopic).toInt() : 0;
}

int NearestHelpTopic(const QWidget* widget) {
    // The number of steps is bounded: an owner chain cannot be longer than
    // the number of windows, and a loop would otherwise never end.
    int steps = int(QApplication::topLevelWidgets().size()) + 1;
    for (const QWidget* window = widget ? widget->window() : nullptr; window && steps-- > 0;
         window = ownerWindow(window))
        if (const int topic = HelpTopic(window))
            return topic;
    return 0;
}
