#include "platform/ui/wrapped_label.h"

#include <QEvent>

namespace {

// Widths a layout asks about while it settles: a few at a time.
constexpr size_t kMostKeptHeights = 8;

} // namespace

TWrappedLabel::TWrappedLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
}

TWrappedLabel::Measured TWrappedLabel::current() const {
    return {text(), textFormat(), alignment(), wordWrap(), contentsMargins(), indent(), margin()};
}

int TWrappedLabel::heightForWidth(int width) const {
    const Measured now = current();
    if (!(now == m_measured)) {
        m_measured = now;
        m_heights.clear();
    }
    for (const auto& [asked, height] : m_heights)
        if (asked == width)
            return height;
    const int height = QLabel::heightForWidth(width);
    if (m_heights.size() == kMostKeptHeights)
        m_heights.erase(m_heights.begin());
    m_heights.emplace_back(width, height);
    return height;
}

void TWrappedLabel::changeEvent(QEvent* event) {
    // A font or style changes the lines' lengths and heights.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange)
        m_heights.clear();
    QLabel::changeEvent(event);
}
