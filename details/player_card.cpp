/*
 * Turns a player's stored texts into the strings and flags of the card, without widgets or a
 * database. CardTexts first settles whether the birth date is usable and only then fills in
 * weekday, age, birthday and sign; the sign's number then selects both its name and its range of
 * dates.
 */
#include "details/player_card.h"

#include "core/player_age.h"
#include "core/zodiac.h"
#include "platform/format/date_format.h"

TCardTexts CardTexts(const QString& name, const QString& country, const QString& birthText,
                     const TLangText& lang, const QDate& today) {
    // An empty function yields empty texts; calling it would throw.
    const auto text = [&lang](int entry) { return lang ? lang(entry) : QString(); };
    TCardTexts card;
    card.NameLine = name + QStringLiteral(" (") + country + u')';
    double dayNumber = 0;
    const std::optional<TAgeFigures> figures = AgeFigures(birthText, today);
    // The parse stands last, so dayNumber is set whenever execution gets past this check.
    if (birthText.isEmpty() || birthText == u"N/A" || !figures ||
        !TryParseDateText(birthText, dayNumber)) {
        card.BirthDate = QStringLiteral("N/A");
        card.ZodiacName = text(272);
        return card;
    }
    card.BirthDate = birthText;
    card.BirthKnown = true;
    // QDate counts Monday as 1 and Sunday as 7. The remainder by 7 makes Sunday 0, which gives 199
    // + 0 + 1 = 200, while Saturday gives 206.
    const QDate birth = DayNumberToDate(dayNumber);
    // Weekday entries 200 (Sunday) to 206 (Saturday).
    card.Weekday = u'(' + text(199 + birth.dayOfWeek() % 7 + 1) + u')';
    card.Age = figures->Age;
    card.Days = figures->Days;
    card.Birthday = figures->Birthday;
    card.ZodiacIndex = ZodiacSignOfDate(birth);
    // Signs 0 to 11 are entries 248 to 259.
    card.ZodiacName = text(248 + card.ZodiacIndex);
    card.ZodiacDates = ZodiacDatesText(card.ZodiacIndex);
    return card;
}

QString ZodiacDatesText(int sign) {
    static const char* const dates[] = {"20.01-18.02", "19.02-20.03", "21.03-19.04", "20.04-20.05",
                                        "21.05-21.06", "22.06-22.07", "23.07-22.08", "23.08-22.09",
                                        "23.09-23.10", "24.10-22.11", "23.11-21.12", "22.12-19.01"};
    return sign >= 0 && sign < 12 ? QString::fromLatin1(dates[sign]) : QString();
}

QString BestRankText(const QString& bestRank, const QString& firstWeek) {
    if (bestRank.isEmpty())
        return QStringLiteral(">500");
    return firstWeek.isEmpty() ? bestRank : bestRank + QStringLiteral(" (") + firstWeek + u')';
}
