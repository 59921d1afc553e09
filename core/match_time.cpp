#include "core/match_time.h"

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr int kServerZoneHours = 3; // the zone today's starting times are kept in
constexpr qint64 kMsecsPerDay = 86400000;

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The wall-clock time at an instant in the zone, moved by the user's hours. The
// result is a UTC value used only for its date and time fields, so no daylight
// change of the computer's own zone can shift it again.
QDateTime localWallClock(const QDateTime& instant, int timeZoneShift, const QTimeZone& zone) {
    const int offset = zone.isValid() ? zone.offsetFromUtc(instant) : 0;
    return instant.toUTC().addSecs(qint64(offset) + qint64(timeZoneShift) * 3600);
}

// A stored day number read as date and time fields, without any zone.
QDateTime wallClockOfDayNumber(double dayNumber) {
    const QDate date = DayNumberToDate(dayNumber);
    double whole = 0;
    const double fraction = std::modf(dayNumber, &whole);
    const qint64 msecs = std::llround(std::fabs(fraction) * kMsecsPerDay) % kMsecsPerDay;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
}

int stampPart(const QString& stamp, int from, int length) {
    return StrToInt(stamp.mid(from, length));
}

} // namespace

QString ServerTimeToLocal(const QString& stamp, int timeZoneShift, const QTimeZone& zone) {
    if (stamp.size() != 19)
        return QStringLiteral("Error");
    const int year = stampPart(stamp, 0, 4);
    const int month = stampPart(stamp, 5, 2);
    const int day = stampPart(stamp, 8, 2);
    const int hour = stampPart(stamp, 11, 2);
    const int minute = stampPart(stamp, 14, 2);
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const QTime time(hour, minute);
    if (!time.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    const QDateTime local = localWallClock(QDateTime(date, time, Qt::UTC), timeZoneShift, zone);
    return QString::number(local.date().year()) + u'-' + twoDigits(local.date().month()) + u'-' +
           twoDigits(local.date().day()) + u' ' + twoDigits(local.time().hour()) + u':' +
           twoDigits(local.time().minute());
}

QString MatchTimeText(double start, int timeZoneShift, const QTimeZone& zone) {
    const QDateTime utc = wallClockOfDayNumber(start).addSecs(-kServerZoneHours * 3600);
    const QDateTime local = localWallClock(utc, timeZoneShift, zone);
    return twoDigits(local.date().day()) + u'.' + twoDigits(local.date().month()) + u' ' +
           twoDigits(local.time().hour()) + u':' + twoDigits(local.time().minute());
}
