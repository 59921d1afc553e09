#include "tests/support/keyboard_check.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QRect placeIn(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Whether a person sees the control: its rectangle inside the window and the
// panels and scrolled areas it lies in, not too small to see.
bool seen(const QWidget* w, const QWidget* window) {
    QRect place = placeIn(w, window) & window->rect();
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        place &= placeIn(p, window);
    return place.width() >= 4 && place.height() >= 4;
}

} // namespace

QList<QWidget*> TabStops(QWidget* window, QStringList* unseen, int limit) {
    QList<QWidget*> stops;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* next = QApplication::focusWidget();
        // A date box takes Tab from one of its parts to the next.
        if (next && next == focus)
            continue;
        if (!next || next->window() != window || stops.contains(next))
            break;
        stops << next;
        // Seen when it has the keys: a scrolled strip shows the control it reaches.
        if (unseen && !seen(next, window))
            *unseen << nameOf(next);
    }
    return stops;
}

QStringList StopNames(const QList<QWidget*>& stops) {
    QStringList names;
    for (const QWidget* w : stops)
        names << nameOf(w);
    return names;
}

bool ShowsFocus(QWidget* control) {
    QWidget* window = control->window();
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = control->grab().toImage();
    // The focus on the window itself: no control of it has the keys.
    window->setFocus(Qt::TabFocusReason);
    if (control->hasFocus())
        control->clearFocus();
    QApplication::processEvents();
    const QImage unfocused = control->grab().toImage();
    return focused != unfocused;
}

QStringList OutOfReadingOrder(const QList<QWidget*>& stops, QWidget* window) {
    QStringList faults;
    for (int i = 1; i < stops.size(); ++i) {
        const QRect before = placeIn(stops[i - 1], window);
        const QRect now = placeIn(stops[i], window);
        const bool sameRow = now.top() < before.bottom() && before.top() < now.bottom();
        const bool earlier = sameRow ? now.left() < before.left() : now.top() < before.top();
        if (earlier)
            faults << nameOf(stops[i]) + QStringLiteral(" comes after ") + nameOf(stops[i - 1]);
    }
    return faults;
}
