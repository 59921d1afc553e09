/*
 * Shifts the fixed-size history lists by one place, so that index 0 holds the newest entry.
 */
#include "browser/view_history.h"

#include <algorithm>

void PushHistoryEntry(THistoryList& list, const THistoryEntry& entry) {
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list.front() = entry;
}

THistoryEntry TakeHistoryEntry(THistoryList& list) {
    THistoryEntry first = std::move(list.front());
    std::move(list.begin() + 1, list.end(), list.begin());
    // The move leaves the old mode number behind in the last slot; zero marks it empty.
    list.back().ViewMode = 0;
    return first;
}

QString HistoryTour(const QString& viewTour, const QString& tourSuffix) {
    return viewTour.isEmpty() ? tourSuffix : viewTour;
}
