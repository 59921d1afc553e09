#include "core/grand_slams.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

// Letters and the accents that combine with them: what a word is made of.
constexpr const char* kLetter = "[\\p{L}\\p{M}]";
// Whatever is neither letter nor digit separates the words of a spelling.
constexpr const char* kSeparators = "[^\\p{L}\\p{M}\\p{N}]+";

// The pattern of one spelling: its words in order, any run of separators where
// the spelling has a blank or a hyphen, no letter right before or right after.
QString spellingPattern(const QString& spelling, bool qualifyingCounts) {
    QStringList words;
    for (const QString& word :
         spelling.split(QRegularExpression(QStringLiteral("[ -]")), Qt::SkipEmptyParts))
        words << QRegularExpression::escape(word);
    QString pattern = QStringLiteral("(?<!%1)").arg(QLatin1String(kLetter)) +
                      words.join(QLatin1String(kSeparators)) +
                      QStringLiteral("(?!%1)").arg(QLatin1String(kLetter));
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
