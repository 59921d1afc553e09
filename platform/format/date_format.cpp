#include "platform/format/date_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

QDate epoch() {
    return QDate(1899, 12, 30);
}

// Splits a day number into whole days and milliseconds of the day; the time of
// a negative day number is its fraction's absolute value, as the platform has it.
bool splitDayNumber(double dayNumber, qint64& days, qint64& msecs) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e9)
        return false;
    double whole = 0;
    const double fraction = std::modf(dayNumber, &whole);
    days = qint64(whole);
    msecs = qint64(std::llround(std::fabs(fraction) * kMsecsPerDay));
    if (msecs >= kMsecsPerDay) {
        msecs = 0;
        days += dayNumber < 0 ? -1 : 1;
    }
    return true;
}

// Calendar day and time of day of a day number; false for no valid date.
bool toDateAndTime(double dayNumber, QDate& date, QTime& time) {
    qint64 days = 0, msecs = 0;
    if (!splitDayNumber(dayNumber, days, msecs))
        return false;
    date = epoch().addDays(days);
    time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    return date.isValid();
}

QString twoDigits(int n) {
    if (n >= 0 && n < 100) {
        const QChar digits[] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

double DateToDayNumber(const QDate& date) {
    return date.isValid() ? double(epoch().daysTo(date)) : 0.0;
}

double DateTimeToDayNumber(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0.0;
    const double days = DateToDayNumber(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDate DayNumberToDate(double dayNumber) {
    QDate date;
    QTime time;
    return toDateAndTime(dayNumber, date, time) ? date : QDate();
}

QDateTime DayNumberToDateTime(double dayNumber) {
    QDate date;
    QTime time;
    return toDateAndTime(dayNumber, date, time) ? QDateTime(date, time) : QDateTime();
}

double Today() {
    return DateToDayNumber(QDate::currentDate());
}

double Now() {
    return DateTimeToDayNumber(QDateTime::currentDateTime());
}

// The texts below are built from the date and the time separately, so that a
// time that a daylight-saving change skips locally is still written as stored.
QString DateText(double dayNumber) {
    QDate date;
    QTime time;
    if (!toDateAndTime(dayNumber, date, time))
        return {};
    // Written digit by digit: lists of tens of thousands of dates show quickly.
    const int y = date.year();
    if (y < 1 || y > 9999)
        return QLocale::c().toString(date, QStringLiteral("dd.MM.yyyy"));
    const int d = date.day(), m = date.month();
    const char16_t text[] = {
        char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'.',
        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'.',
        char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
        char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString DateTimeText(double dayNumber) {
    QDate date;
    QTime time;
    if (!toDateAndTime(dayNumber, date, time))
        return {};
    return QLocale::c().toString(date, QStringLiteral("dd.MM.yyyy")) + u' ' +
           QLocale::c().toString(time, QStringLiteral("hh:mm:ss"));
}

QString DateFieldText(double dayNumber) {
    QDate date;
    QTime time;
    if (!toDateAndTime(dayNumber, date, time))
        return {};
    return time.msecsSinceStartOfDay() == 0 ? DateText(dayNumber) : DateTimeText(dayNumber);
}

QString DayMonthText(double dayNumber, QChar dateSeparator) {
    const QDate date = DayNumberToDate(dayNumber);
    return date.isValid() ? twoDigits(date.day()) + dateSeparator + twoDigits(date.month())
                          : QString();
}

// ---- the one reader of days written as text

namespace {

// The digits of an ASCII digit run of at most `most` characters, or -1.
int digitsOf(QStringView part, int most) {
    if (part.isEmpty() || part.size() > most)
        return -1;
    int value = 0;
    for (QChar c : part) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A year as written: four digits as they are, one or two by the two-digit
// rule, three never (a cut year).
int yearOf(QStringView part) {
    if (part.size() == 3)
        return -1;
    const int year = digitsOf(part, 4);
    return year >= 0 && part.size() <= 2 ? FullYearOfTwoDigits(year) : year;
}

std::optional<double> dayOf(int year, int month, int day) {
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return DateToDayNumber(date);
}

// A day written in digits with one separator twice: "d.M.yy(yy)" (the
// program's short date, day first), "yyyy-M-d" or "yyyy/M/d" (year first),
// "M/d/yy(yy)" or "M-d-yy(yy)" (month first, as Jet writes its literals).
std::optional<double> numericDay(QStringView text) {
    qsizetype first = 0;
    while (first < text.size() && text[first] != u'/' && text[first] != u'.' && text[first] != u'-')
        ++first;
    if (first == 0 || first == text.size())
        return std::nullopt;
    const QChar sep = text[first];
    const qsizetype second = text.indexOf(sep, first + 1);
    if (second < 0 || text.indexOf(sep, second + 1) >= 0)
        return std::nullopt;
    const QStringView a = text.first(first);
    const QStringView b = text.sliced(first + 1, second - first - 1);
    const QStringView c = text.sliced(second + 1);
    if (sep == u'.')
        return dayOf(yearOf(c), digitsOf(b, 2), digitsOf(a, 2));
    if (a.size() == 4)
        return dayOf(digitsOf(a, 4), digitsOf(b, 2), digitsOf(c, 2));
    return dayOf(yearOf(c), digitsOf(a, 2), digitsOf(b, 2));
}

// The month of an English month name or its first three letters or more (0
// when none).
int monthOfName(QStringView name) {
    static const char* const names[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    if (name.size() < 3)
        return 0;
    const QString lower = name.toString().toLower();
    for (int m = 0; m < 12; ++m)
        if (QLatin1StringView(names[m]).startsWith(lower))
            return m + 1;
    return 0;
}

// A day whose month is written as a name: "31 Dec 2024", "31-Dec-24",
// "Dec 31, 2024", "December 31 2024".
std::optional<double> namedMonthDay(const QString& text) {
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[-/ ]+([A-Za-z]{3,})\\.?[-/ ,]+(\\d{1,4})$"));
    static const QRegularExpression monthFirst(
        QStringLiteral("^([A-Za-z]{3,})\\.?[-/ ]+(\\d{1,2}),?[-/ ]+(\\d{1,4})$"));
    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.capturedView(2));
        return dayOf(yearOf(m.capturedView(3)), month > 0 ? month : -1,
                     digitsOf(m.capturedView(1), 2));
    }
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.capturedView(1));
        return dayOf(yearOf(m.capturedView(3)), month > 0 ? month : -1,
                     digitsOf(m.capturedView(2), 2));
    }
    return std::nullopt;
}

// The day of a text without its time: in digits, with the month named, or
// the program's short date without its year (this year).
std::optional<double> dayPart(const QString& text) {
    if (const auto day = numericDay(text))
        return day;
    double day = 0;
    if (TryParseDateText(text, day))
        return day;
    return namedMonthDay(text);
}

// The time of day at the end of a text: where it starts, and its fraction.
struct TimeAtEnd {
    qsizetype start = -1;
    double fraction = 0;
};

TimeAtEnd timeAtEnd(const QString& text) {
    static const QRegularExpression clock(QStringLiteral(
        "(?:^|\\s)(\\d{1,2}(?::\\d{1,2}(?::\\d{1,2})?\\s*(?:[AaPp][Mm])?|\\s*[AaPp][Mm]))$"));
    const auto m = clock.match(text);
    if (!m.hasMatch())
        return {};
    const auto fraction = TimeOfDayText(m.captured(1));
    if (!fraction)
        return {};
    return {m.capturedStart(1), *fraction};
}

} // namespace

int FullYearOfTwoDigits(int year) {
    return year < 30 ? 2000 + year : 1900 + year;
}

bool TryParseDateText(const QString& text, double& dayNumber, QChar dateSeparator) {
    const QStringList parts = text.trimmed().split(dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    const int year = parts.size() == 3 ? yearOf(parts[2]) : QDate::currentDate().year();
    const auto day = dayOf(year, digitsOf(parts[1], 2), digitsOf(parts[0], 2));
    if (!day)
        return false;
    dayNumber = *day;
    return true;
}

std::optional<double> TimeOfDayText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*([AaPp][Mm])?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toLower();
    if (half.isEmpty() && m.captured(2).isEmpty())
        return std::nullopt; // a bare number is no time
    if (!half.isEmpty()) {
        // 12 AM is midnight, 12 PM noon; an hour past 12 has no half of the day.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == u"pm" ? 12 : 0);
    }
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time.msecsSinceStartOfDay() / double(kMsecsPerDay);
}

std::optional<double> DayNumberOfText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // Days in digits alone come first: a script gives one on nearly every line.
    if (const auto day = numericDay(trimmed))
        return day;
    const QString whole = trimmed.toString();
    const TimeAtEnd time = timeAtEnd(whole);
    std::optional<double> day = 0.0; // a time alone is that time on day 0
    if (time.start < 0)
        day = dayPart(whole);
    else if (time.start > 0)
        day = dayPart(whole.first(time.start).trimmed());
    if (!day)
        return std::nullopt;
    return *day < 0 ? *day - time.fraction : *day + time.fraction;
}

QString JetDateLiteral(double dayNumber) {
    const QDate date = DayNumberToDate(dayNumber);
    if (!date.isValid())
        return {};
    const int year = date.year();
    const QString yearText =
        year >= 0 && year < 100 ? QStringLiteral("20") + twoDigits(year) : QString::number(year);
    return u'#' + twoDigits(date.month()) + u'/' + twoDigits(date.day()) + u'/' + yearText + u'#';
}

QString DecimalToDot(const QString& text, QChar savedSeparator) {
    QString out = text;
    return savedSeparator == u'.' ? out : out.replace(savedSeparator, u'.');
}

QString DotToDecimal(const QString& text, QChar savedSeparator) {
    QString out = text;
    return savedSeparator == u'.' ? out : out.replace(u'.', savedSeparator);
}

int LatestPlausibleYear() {
    return QDate::currentDate().year() + PlausibleYearsAhead;
}

double FirstPlausibleDay() {
    return DateToDayNumber(QDate(EarliestPlausibleYear, 1, 1));
}

double PlausibleDaysEnd() {
    return DateToDayNumber(QDate(LatestPlausibleYear() + 1, 1, 1));
}

bool IsPlausibleYear(int year) {
    return year >= EarliestPlausibleYear && year <= LatestPlausibleYear();
}
