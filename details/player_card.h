#pragma once
// The texts of the details window's player card, as plain functions of the
// player's data and today's date: the name line, the birth date with its
// weekday, the age and the days to the birthday, the zodiac sign and the best
// ranking.

#include <QDate>
#include <QString>

#include <functional>

// Language-table entries by number.
using TLangText = std::function<QString(int)>;

struct TCardTexts {
    QString NameLine;  // "name (country)"
    QString BirthDate; // the birth date text, or "N/A"
    bool BirthKnown = false;
    QString Weekday;       // "(Sunday)"
    QString Age;           // whole years
    QString Days;          // days to this year's birthday, negative once past
    bool Birthday = false; // today is the birthday: the date and days in red
    int ZodiacIndex = -1;  // 0 to 11, -1 without a birth date
    QString ZodiacName;    // the sign's name, or the "unknown" entry
    QString ZodiacDates;   // "20.01-18.02", empty without a sign
};

// The card of a player whose main-window card shows these texts. A birth date
// that is empty, "N/A" or no date shows as "N/A" with no age and no sign.
TCardTexts CardTexts(const QString& name, const QString& country, const QString& birthText,
                     const TLangText& lang, const QDate& today = QDate::currentDate());

// The dates of zodiac sign 0 to 11 ("20.01-18.02" ... "22.12-19.01"); empty otherwise.
QString ZodiacDatesText(int sign);

// The best ranking and the first week at it, "3 (14.08.2006)"; ">500" when the
// player has no ranking rows (an empty best rank).
QString BestRankText(const QString& bestRank, const QString& firstWeek);
