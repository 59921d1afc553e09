/*
 * Turns a birth date, given as a calendar date or as text, into a sign number and that number into
 * a page name and address. Failure travels as -1: text that does not parse or an invalid date
 * yields it, and the page lookup answers it with an empty name. The two tables share one index
 * order, so an entry moved in one must move in the other.
 */
#include "core/zodiac.h"

#include "platform/format/date_format.h"

#include <array>

namespace {

struct SignStart {
    int Month;
    int Day;
};

// First day of signs 0 to 11; a sign lasts until the day before the next one.
constexpr std::array<SignStart, 12> kSignStarts{{{1, 20},
                                                 {2, 19},
                                                 {3, 21},
                                                 {4, 20},
                                                 {5, 21},
                                                 {6, 22},
                                                 {7, 23},
                                                 {8, 23},
                                                 {9, 23},
                                                 {10, 24},
                                                 {11, 23},
                                                 {12, 22}}};

const std::array<const char*, 12> kPageFiles{"aquarius.html", "pisces.html",      "aries.html",
                                             "taurus.html",   "gemini.html",      "cancer.html",
                                             "leo.html",      "virgo.html",       "libra.html",
                                             "scorpio.html",  "sagittarius.html", "capricorn.html"};

} // namespace

int ZodiacSignOfDate(const QDate& date) {
    if (!date.isValid())
        return -1;
    // Month and day become one number that sorts like the calendar: 19 February is 219, which
    // reaches 120 and 219 but not 321, so the last match leaves sign 1.
    const int day = date.month() * 100 + date.day();
    int sign = 11; // before 20 January: still Capricorn
    for (int i = 0; i < int(kSignStarts.size()); ++i)
        if (day >= kSignStarts[i].Month * 100 + kSignStarts[i].Day)
            sign = i;
    return sign;
}

int ZodiacSign(const QString& birthDate) {
    double dayNumber = 0;
    if (!TryParseDateText(birthDate, dayNumber))
        return -1;
    return ZodiacSignOfDate(DayNumberToDate(dayNumber));
}

QString ZodiacPageFile(int sign) {
    // The cast turns -1 into a huge unsigned value, so one comparison rejects negative and too
    // large signs alike.
    return unsigned(sign) < kPageFiles.size() ? QString::fromLatin1(kPageFiles[sign]) : QString();
}

QString ZodiacPageAddress(int sign, const QString& baseAddress) {
    return baseAddress + ZodiacPageFile(sign);
}
