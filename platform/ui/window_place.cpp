#include "platform/ui/window_place.h"

#include "platform/ui/modal.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

const char* const kPinnedCorner = "vanteroPinnedCorner";
const char* const kPinnedContents = "vanteroPinnedContents";
const char* const kFrameOnShow = "vanteroFrameOnShow";

// Framed: shown, with a frame around its contents (for a moment while it is
// being framed, a frame reported may not hold the contents yet).
bool isFramed(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return window->isVisible() && frame != window->geometry() &&
           frame.contains(window->geometry());
}

QMargins marginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect contents = window->geometry();
    return {contents.left() - frame.left(), contents.top() - frame.top(),
            frame.right() - contents.right(), frame.bottom() - contents.bottom()};
}

// Before a window is framed, QWidget::move places the contents of a native
// window that exists already, and how a native window made later reads the
// position depends on the platform: the native window is made now, given the
// window's size and told that the position is its frame's.
void pinFrame(QWidget* window, const QPoint& corner) {
    window->winId();
    if (QWindow* handle = window->windowHandle()) {
        if (handle->size() != window->size())
            handle->resize(window->size());
        if (handle->framePosition() != corner || handle->position() != corner)
            handle->setFramePosition(corner);
    }
    // Until the window shows, some platforms report a position that mixes
    // frame and contents: the corner is kept for as long as nothing else
    // moves the window's contents.
    window->setProperty(kPinnedCorner, corner);
    window->setProperty(kPinnedContents, window->geometry().topLeft());
}

// Where the window's frame was put while the window was not framed, as long
// as nothing else has moved it since; nothing otherwise.
std::optional<QPoint> pinnedCorner(const QWidget* window) {
    const QVariant corner = window->property(kPinnedCorner);
    if (corner.isValid() &&
        window->property(kPinnedContents).toPoint() == window->geometry().topLeft())
        return corner.toPoint();
    return std::nullopt;
}

// Puts the frame once more where it was put as the window shows: a resize or
// a move after it was placed would otherwise have the native window take the
// position as its contents'. The place is the frame's own from then on.
class FrameOnShow : public QObject {
public:
    explicit FrameOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (const std::optional<QPoint> corner = pinnedCorner(window))
                MoveFrameTo(window, *corner);
            else if (!isFramed(window))
                MoveFrameTo(window, window->pos());
            window->setProperty(kPinnedCorner, QVariant());
            window->setProperty(kPinnedContents, QVariant());
            window->setProperty(kFrameOnShow, QVariant());
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Keeps the window in reach of the screens that exist now, its frame's
// corner taken as `corner` when one is given; `showing`, as it shows, when
// the frame is put there whatever the platform made of the place meanwhile.
// Returns the frame's corner.
QPoint keepInReach(QWidget* window, bool showing, std::optional<QPoint> corner = std::nullopt) {
    // The size the window's layout gives it, which a layout left pending
    // would otherwise give it only after it has shown.
    if (QLayout* layout = window->layout(); showing && layout)
        layout->activate();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QMargins decoration = WindowDecoration(window);
    QRect frame = ExpectedFrame(window);
    if (corner)
        frame.moveTopLeft(*corner);
    const QSize around(decoration.left() + decoration.right(),
                       decoration.top() + decoration.bottom());
    const QRect reached =
        ReachableFrame(frame, screens, decoration.top(), window->minimumSize() + around);
    if (reached.size() != frame.size())
        window->resize(reached.size() - around);
    if (showing || reached.topLeft() != ExpectedFrame(window).topLeft())
        MoveFrameTo(window, reached.topLeft());
    return reached.topLeft();
}

// Keeps the window in reach once more when it is first shown, with its
// final size, and once the window manager has framed it, when its frame is
// known rather than foreseen, puts it where it was put and keeps it in reach
// again. A window manager frames a window without a word to it when the
// contents stay where they were: the frame is looked for while it is due. A
// layout that settles after the window showed (captions set as it shows) may
// still grow it: for a moment after it is framed it is kept in reach as it
// grows; a resize by the person after that is theirs.
class ReachOnShow : public QObject {
public:
    explicit ReachOnShow(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        m_look.setInterval(kLookMs);
        connect(&m_look, &QTimer::timeout, this, [this] { lookForFrame(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || m_busy)
            return false;
        // The moves made here send events of their own.
        const QScopedValueRollback<bool> busy(m_busy, true);
        switch (event->type()) {
        case QEvent::Show:
            m_corner = keepInReach(m_window, true, pinnedCorner(m_window));
            m_shown = true;
            m_look.start();
            break;
        case QEvent::Resize:
            if (m_framed)
                keepInReach(m_window, false);
            else if (m_shown) // the place is the one chosen, whatever is reported meanwhile
                m_corner = keepInReach(m_window, false, m_corner);
            break;
        case QEvent::Move:
            if (m_framed)
                keepInReach(m_window, false);
            break;
        case QEvent::Hide:
            if (m_shown)
                finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kLookMs = 50;
    static constexpr int kLooks = 60; // three seconds
    static constexpr int kSettleMs = 500;
    QWidget* m_window;
    QTimer m_look;
    int m_looked = 0;
    bool m_shown = false;
    bool m_framed = false;
    bool m_busy = false;
    QPoint m_corner; // where the frame was put as the window showed

    void lookForFrame() {
        if (!isFramed(m_window)) {
            if (++m_looked >= kLooks)
                finish();
            return;
        }
        m_look.stop();
        // Framed at last: where the window was put, which a window manager
        // may not have taken, and in reach with the real frame.
        {
            const QScopedValueRollback<bool> busy(m_busy, true);
            keepInReach(m_window, false, m_corner);
        }
        m_framed = true;
        QTimer::singleShot(kSettleMs, this, [this] { finish(); });
    }

    void finish() {
        m_look.stop();
        m_window->removeEventFilter(this);
        deleteLater();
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
    if (window && window->isWindow())
        keepInReach(window, false);
}


QMargins WindowDecoration(const QWidget* window) {
    if (isFramed(window))
        return marginsOf(window);
    const QWidget* like = nullptr;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && isFramed(other) &&
            (!like || (other->windowType() == window->windowType() &&
                       like->windowType() != window->windowType())))
            like = other;
    if (like)
        return marginsOf(like);
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0};
}

QRect ExpectedFrame(const QWidget* window) {
    if (isFramed(window))
        return window->frameGeometry();
    // Before it is framed, a window's position is its frame's corner.
    return {pinnedCorner(window).value_or(window->pos()),
            window->size().grownBy(WindowDecoration(window))};
}

void MoveFrameTo(QWidget* window, const QPoint& corner) {
    window->move(corner);
    if (isFramed(window))
        return;
    pinFrame(window, corner);
    if (!window->isVisible() && !window->property(kFrameOnShow).toBool()) {
        window->setProperty(kFrameOnShow, true);
        new FrameOnShow(window);
    }
}

void RestoreWindowPlace(QWidget* window, std::optional<QPoint> position,
                        std::optional<QSize> size) {
    // Nothing stored: the window keeps the place and size its code gave it.
    if (!window || (!position && !size))
        return;
    if (size && size->width() > 0 && size->height() > 0)
        window->resize(size->expandedTo(window->minimumSize()));
    if (position) {
        MoveFrameTo(window, *position);
        MarkStoredPlace(window);
    }
    KeepWindowInReach(window);
    new ReachOnShow(window);
}
