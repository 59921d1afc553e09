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

// A year written with one or two digits, placed in the window around this year.
int expandShortYear(int year) {
    const int floor = QDate::currentDate().year() - 50;
    int full = floor / 100 * 100 + year;
    if (full < floor)
        full += 100;
    return full;
}

bool parseNumber(const QString& part, int maxDigits, int& value) {
    if (part.isEmpty() || part.size() > maxDigits)
        return false;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    value = part.toInt();
    return true;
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

bool TryParseDateText(const QString& text, double& dayNumber, QChar dateSeparator) {
    const QStringList parts = text.trimmed().split(dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int day = 0, month = 0, year = QDate::currentDate().year();
    if (!parseNumber(parts[0], 2, day) || !parseNumber(parts[1], 2, month))
        return false;
    if (parts.size() == 3) {
        if (!parseNumber(parts[2], 4, year))
            return false;
        if (parts[2].size() <= 2)
            year = expandShortYear(year);
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    dayNumber = DateToDayNumber(date);
    return true;
}

std::optional<double> TimeOfDayText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toLower();
    if (!half.isEmpty())
        hour = hour % 12 + (half == u"pm" ? 12 : 0);
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time.msecsSinceStartOfDay() / double(kMsecsPerDay);
}

std::optional<double> DayNumberOfText(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    double fraction = 0;
    if (blank >= 0) {
        const auto time = TimeOfDayText(trimmed.mid(blank + 1));
        if (!time)
            return std::nullopt;
        fraction = *time;
    }
    double day = 0;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})$"));
    if (const auto m = iso.match(datePart); m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return std::nullopt;
        day = DateToDayNumber(date);
    } else if (const auto u = us.match(datePart); u.hasMatch()) {
        int year = u.captured(3).toInt();
        if (u.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        const QDate date(year, u.captured(1).toInt(), u.captured(2).toInt());
        if (!date.isValid())
            return std::nullopt;
        day = DateToDayNumber(date);
    } else if (!TryParseDateText(datePart, day)) {
        return std::nullopt;
    }
    return day < 0 ? day - fraction : day + fraction;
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
