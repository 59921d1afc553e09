#include "core/grand_slams.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

// Letters and the accents that combine with them: what a word is made of.
constexpr const char* kLetter = "[\\p{L}\\p{M}]";
// Whatever is neither letter nor digit separates the words of a spelling.
constexpr const char* kSeparators = "[^\\p{L}\\p{M}\\p{N}]+";

// Words that, following a Grand Slam's name, make it another event: the series
// of tournaments before it, its juniors', wheelchair and legends' events,
// exhibitions and cups named after it.
constexpr const char* kOtherEvents =
    "(?:series|juniors?|boys|girls|wheelchair|legends|exhibition|cup|invitational)";

// The pattern of one spelling: its words in order, any run of separators where
// the spelling has a blank or a hyphen, no letter right before or right after;
// neither joined by a dash of any kind (hyphen, en or em dash) to a word
// before it ("Pre-Wimbledon") nor followed by a word that names another event
// ("US Open Series").
QString spellingPattern(const QString& spelling, bool qualifyingCounts) {
    QStringList words;
    for (const QString& word :
         spelling.split(QRegularExpression(QStringLiteral("[ -]")), Qt::SkipEmptyParts))
        words << QRegularExpression::escape(word);
    const QString letter = QLatin1String(kLetter);
    const QString separators = QLatin1String(kSeparators);
    QString pattern = QStringLiteral("(?<!%1)(?<!%1\\p{Pd})").arg(letter) +
                      words.join(separators) + QStringLiteral("(?!%1)").arg(letter);
    pattern += QStringLiteral("(?!%1%2(?!%3))")
                   .arg(separators, QLatin1String(kOtherEvents), letter);
    if (!qualifyingCounts)
        pattern += QStringLiteral("(?!\\s+qualifying)");
    return pattern;
}

} // namespace

int GrandSlamEvent(const QString& tourName) {
    static const std::array<QRegularExpression, 4> events = [] {
        const std::array<QStringList, 4> spellings{{
            {QStringLiteral("Australian Open")},
            {QStringLiteral("French Open"), QStringLiteral("Roland Garros")},
            {QStringLiteral("Wimbledon")},
            {QStringLiteral("U.S. Open"), QStringLiteral("US Open")},
        }};
        std::array<QRegularExpression, 4> made;
        for (size_t e = 0; e < made.size(); ++e) {
            QStringList patterns;
            for (const QString& spelling : spellings[e])
                patterns << spellingPattern(spelling, e == 0);
            made[e] = QRegularExpression(patterns.join(u'|'),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
        }
        return made;
    }();
    for (int e = 0; e < 4; ++e)
        if (events[size_t(e)].match(tourName).hasMatch())
            return e;
    return -1;
}
