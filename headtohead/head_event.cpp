#include "headtohead/head_event.h"

int ChooseEventTournament(const QList<int>& first, const QList<int>& second) {
    // One or two tournaments are taken; none, or three and more, take nothing.
    const auto taken = [](const QList<int>& found, int index) {
        return found.size() >= 1 && found.size() <= 2 && index < found.size() ? found[index] : 0;
    };
    const int a1 = taken(first, 0), a2 = taken(first, 1);
    const int b1 = taken(second, 0), b2 = taken(second, 1);
    if (a1 > 0 && (a1 == b1 || a1 == b2))
        return a1;
    if (a2 > 0 && (a2 == b1 || a2 == b2))
        return a2;
    if (a1 > 0 && b1 == 0)
        return a1;
    if (b1 > 0 && a1 == 0)
        return b1;
    return 0;
}
