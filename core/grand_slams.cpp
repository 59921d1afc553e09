#include "core/grand_slams.h"

#include "platform/format/word_run.h"

#include <QStringList>

#include <array>

int GrandSlamEvent(const QString& tourName, bool wholeNames) {
    struct Event {
        QStringList Spellings;
        QStringList Marks; // each spelling followed by " -"
    };
    static const std::array<Event, 4> events = [] {
        const std::array<QStringList, 4> spellings{{
            {QStringLiteral("Australian Open")},
            {QStringLiteral("French Open"), QStringLiteral("Roland Garros")},
            {QStringLiteral("Wimbledon")},
            {QStringLiteral("U.S. Open"), QStringLiteral("US Open")},
        }};
        std::array<Event, 4> made;
        for (size_t e = 0; e < made.size(); ++e)
            for (const QString& spelling : spellings[e]) {
                made[e].Spellings << spelling;
                made[e].Marks << spelling + QStringLiteral(" -");
            }
        return made;
    }();
    const QStringView whole = QStringView(tourName).trimmed();
    for (int e = 0; e < 4; ++e) {
        const Event& event = events[size_t(e)];
        for (qsizetype s = 0; s < event.Spellings.size(); ++s)
            if (ContainsWordRun(tourName, event.Marks[s]) ||
                (wholeNames && whole.compare(event.Spellings[s], Qt::CaseInsensitive) == 0))
                return e;
    }
    if (wholeNames && ContainsWordRun(tourName, u"Australian Open Qualifying"))
        return 0;
    return -1;
}
