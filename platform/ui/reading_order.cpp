#include "platform/ui/reading_order.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

// Controls that stand a pixel or two into each other still read side by side
// (or one below the other).
constexpr int kOverlap = 2;

// Splits the places, sorted by their start along one axis, where a gap crosses
// the whole set; the groups in order.
template <class Start, class End>
std::vector<std::vector<int>> groupsAlong(std::vector<int> indices,
                                          const std::vector<QRect>& places, Start start, End end) {
    std::stable_sort(indices.begin(), indices.end(),
                     [&](int a, int b) { return start(places[a]) < start(places[b]); });
    std::vector<std::vector<int>> groups;
    int reach = 0;
    for (int i : indices) {
        if (groups.empty() || start(places[i]) > reach - kOverlap) {
            groups.emplace_back();
            reach = end(places[i]);
        }
        groups.back().push_back(i);
        reach = std::max(reach, end(places[i]));
    }
    return groups;
}

void readInto(const std::vector<int>& indices, const std::vector<QRect>& places,
              std::vector<int>& order) {
    if (indices.size() <= 1) {
        order.insert(order.end(), indices.begin(), indices.end());
        return;
    }
    const auto rows = groupsAlong(
        indices, places, [](const QRect& r) { return r.top(); },
        [](const QRect& r) { return r.top() + r.height(); });
    if (rows.size() > 1) {
        for (const auto& row : rows)
            readInto(row, places, order);
        return;
    }
    const auto columns = groupsAlong(
        indices, places, [](const QRect& r) { return r.left(); },
        [](const QRect& r) { return r.left() + r.width(); });
    if (columns.size() > 1) {
        for (const auto& column : columns)
            readInto(column, places, order);
        return;
    }
    // Controls on top of each other: by their top, then their left edge.
    std::vector<int> rest = indices;
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) {
        const QRect &ra = places[a], &rb = places[b];
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    order.insert(order.end(), rest.begin(), rest.end());
}

// A control that may hold the focus in its window: it takes the focus itself
// (not through another control standing in for it) and is shown. Controls that
// take it only by a click are placed too: a radio button of a group takes Tab
// only while it is the checked one, and the order must not change with that.
bool isStop(const QWidget* w, const QWidget* window) {
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && w->window() == window &&
           w->isVisibleTo(window);
}

} // namespace

std::vector<int> ReadingOrder(const std::vector<QRect>& places) {
    std::vector<int> indices(places.size());
    for (size_t i = 0; i < places.size(); ++i)
        indices[i] = int(i);
    std::vector<int> order;
    order.reserve(places.size());
    readInto(indices, places, order);
    return order;
}

namespace {

// Where the control is seen in the container: its rectangle cut to the panels
// and scrolled areas it lies in, so that scrolling a strip of controls moves
// none of them before or after what stands beside the strip.
QRect seenPlace(const QWidget* control, const QWidget* container) {
    QRect place(control->mapTo(container, QPoint(0, 0)), control->size());
    for (const QWidget* p = control->parentWidget(); p && p != container; p = p->parentWidget())
        place &= QRect(p->mapTo(container, QPoint(0, 0)), p->size());
    return place;
}

// The stops inside the container in reading order: its shown children that
// are stops or hold some are read as blocks, each block then in its own order.
// A block stands where its stops are seen, not where its panel reaches: a
// panel as large as the window may hold a few controls at its foot.
std::vector<QWidget*> stopsIn(QWidget* container, QWidget* window) {
    std::vector<std::vector<QWidget*>> blocks;
    std::vector<QRect> places;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(window))
            continue;
        std::vector<QWidget*> block;
        if (isStop(w, window))
            block.push_back(w);
        const std::vector<QWidget*> inner = stopsIn(w, window);
        block.insert(block.end(), inner.begin(), inner.end());
        if (block.empty())
            continue;
        QRect place;
        for (const QWidget* stop : block)
            place |= seenPlace(stop, container);
        if (place.isEmpty())
            place = w->geometry();
        blocks.push_back(std::move(block));
        places.push_back(place);
    }
    std::vector<QWidget*> stops;
    for (int i : ReadingOrder(places))
        stops.insert(stops.end(), blocks[size_t(i)].begin(), blocks[size_t(i)].end());
    return stops;
}

std::vector<QWidget*> ArrangedStops(QWidget* window) {
    const std::vector<QWidget*> stops = stopsIn(window, window);
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return stops;
}

bool takesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled();
}

// A control that Tab reaches inside a scrolled strip is scrolled into sight,
// also when Tab came from outside the strip.
void showWhenTabbedTo(QWidget* control, Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            if (area->widget() && area->widget()->isAncestorOf(control))
                area->ensureWidgetVisible(control);
            return;
        }
}

class TabKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            showWhenTabbedTo(static_cast<QWidget*>(watched),
                             static_cast<QFocusEvent*>(event)->reason());
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->windowType() == Qt::Popup)
            return false;
        const std::vector<QWidget*> all = ArrangedStops(window);
        std::vector<QWidget*> stops;
        std::copy_if(all.begin(), all.end(), std::back_inserter(stops), takesTab);
        // From the last stop Tab goes round to the first, and Shift+Tab from the
        // first to the last, whatever else the window's chain holds.
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        if (stops.size() < 2 || !focus || focus != (forward ? stops.back() : stops.front()))
            return false;
        (forward ? stops.front() : stops.back())
            ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

} // namespace

void ArrangeTabOrder(QWidget* window) {
    if (window)
        ArrangedStops(window);
}

QWidget* FirstStopIn(QWidget* container) {
    if (!container)
        return nullptr;
    for (QWidget* w : stopsIn(container, container->window()))
        if (takesTab(w))
            return w;
    return nullptr;
}

void InstallReadingOrderTabs() {
    static TabKeyFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TabKeyFilter(qApp);
    qApp->installEventFilter(filter);
}
