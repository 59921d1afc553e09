#include "platform/ui/window_place.h"

#include "platform/ui/modal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace {

// The distance from a point to a rectangle (zero inside it).
double distanceTo(const QRect& area, const QPoint& point) {
    const int dx = qMax(0, qMax(area.left() - point.x(), point.x() - area.right()));
    const int dy = qMax(0, qMax(area.top() - point.y(), point.y() - area.bottom()));
    return std::hypot(double(dx), double(dy));
}

// The screen the window belongs on: the one that shows the most of its title
// bar, else the nearest to the title bar's middle.
QRect screenFor(const QRect& titleBar, const QList<QRect>& screens) {
    QRect best;
    qint64 bestShown = 0;
    for (const QRect& area : screens) {
        const QRect shown = area & titleBar;
        const qint64 pixels = qint64(shown.width()) * shown.height();
        if (!shown.isEmpty() && pixels > bestShown) {
            best = area;
            bestShown = pixels;
        }
    }
    if (bestShown > 0)
        return best;
    double nearest = 0;
    for (const QRect& area : screens) {
        const double distance = distanceTo(area, titleBar.center());
        if (best.isNull() || distance < nearest) {
            best = area;
            nearest = distance;
        }
    }
    return best;
}

// Keeps the window in reach once more when it is first shown: its final size
// is known then.
class ReachOnShow : public QObject {
public:
    explicit ReachOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            KeepWindowInReach(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

QRect ReachableFrame(const QRect& frame, const QList<QRect>& screens, int titleHeight,
                     const QSize& least) {
    if (screens.isEmpty() || frame.isEmpty())
        return frame;
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), qMax(1, titleHeight)));
    const QRect area = screenFor(titleBar, screens);
    if (area.isEmpty())
        return frame;
    QRect reached = frame;
    reached.setWidth(qMin(frame.width(), qMax(area.width(), least.width())));
    reached.setHeight(qMin(frame.height(), qMax(area.height(), least.height())));
    // A window larger than the screen keeps its top left corner, and so its
    // title bar, on it.
    reached.moveLeft(
        qBound(area.left(), reached.left(), qMax(area.left(), area.right() - reached.width() + 1)));
    reached.moveTop(
        qBound(area.top(), reached.top(), qMax(area.top(), area.bottom() - reached.height() + 1)));
    return reached;
}

void KeepWindowInReach(QWidget* window) {
    if (!window || !window->isWindow())
        return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // Before the window manager has framed the window, its title bar is taken
    // as the style's, above the window's contents.
    const bool framed = window->isVisible() && window->frameGeometry() != window->geometry();
    const int title =
        framed ? window->geometry().top() - window->frameGeometry().top()
               : window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QRect frame =
        framed ? window->frameGeometry() : QRect(window->pos(), window->size() + QSize(0, title));
    const QSize decoration = frame.size() - window->size();
    const QRect reached = ReachableFrame(frame, screens, title, window->minimumSize() + decoration);
    if (reached.size() != frame.size())
        window->resize(reached.size() - decoration);
    if (reached.topLeft() != frame.topLeft())
        window->move(window->pos() + (reached.topLeft() - frame.topLeft()));
}

void RestoreWindowPlace(QWidget* window, std::optional<QPoint> position,
                        std::optional<QSize> size) {
    // Nothing stored: the window keeps the place and size its code gave it.
    if (!window || (!position && !size))
        return;
    if (size && size->width() > 0 && size->height() > 0)
        window->resize(size->expandedTo(window->minimumSize()));
    if (position) {
        window->move(*position);
        MarkStoredPlace(window);
    }
    KeepWindowInReach(window);
    new ReachOnShow(window);
}
