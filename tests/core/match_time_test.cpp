/*
 * Checks two conversions into the user's clock, one from a server stamp in text form and one from
 * a match's starting time held as a day number. One table drives both through a parameterized
 * test, so a row holds the inputs and the expected text of each. Separate tests cover malformed
 * stamps and starting minutes. The zone is passed as an argument, so the expected texts do not
 * depend on the machine's own time zone.
 */
#include "core/match_time.h"

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <gtest/gtest.h>

namespace {

// The fraction of a day number is the time of day: 18:30 is 1110 minutes, and 1110 / 1440.0 adds
// about 0.7708. With an integer divisor the time would be lost.
double dayNumber(int year, int month, int day, int hour, int minute) {
    return DateToDayNumber(QDate(year, month, day)) + (hour * 60 + minute) / 1440.0;
}

QTimeZone zone(const char* id) {
    return QTimeZone(QByteArray(id));
}

struct ZoneCase {
    const char* Zone; // IANA name, or empty for a fixed offset
    int FixedHours;
    int Shift; // the user's "tz"
    const char* Stamp;
    const char* Local;
    QDate MatchDay;
    const char* MatchText; // of 14:00 at UTC+3 on MatchDay
};

// Server stamps are UTC, starting times UTC+3; both are shown at the zone's real
// offset at that instant, then moved by the user's hours.
const ZoneCase kZoneCases[] = {
    {"", 3, 0, "2022-05-01 12:30:45", "2022-05-01 15:30", QDate(2022, 5, 1), "01.05 14:00"},
    {"", 3, 0, "2022-12-31 23:30:00", "2023-01-01 02:30", QDate(2022, 12, 31), "31.12 14:00"},
    {"", 3, 1, "2022-05-01 12:30:45", "2022-05-01 16:30", QDate(2022, 5, 1), "01.05 15:00"},
    {"", 0, 0, "2022-05-01 12:30:45", "2022-05-01 12:30", QDate(2022, 5, 1), "01.05 11:00"},
    {"", 5, 0, "2022-05-01 12:30:45", "2022-05-01 17:30", QDate(2022, 5, 1), "01.05 16:00"},
    {"Europe/Moscow", 0, 0, "2022-05-01 12:30:45", "2022-05-01 15:30", QDate(2022, 5, 1),
     "01.05 14:00"},
    // Daylight saving counts only while it is in force.
    {"Europe/Berlin", 0, 0, "2022-05-01 12:30:00", "2022-05-01 14:30", QDate(2022, 5, 1),
     "01.05 13:00"},
    {"Europe/Berlin", 0, 0, "2022-01-15 12:30:00", "2022-01-15 13:30", QDate(2022, 1, 15),
     "15.01 12:00"},
    {"America/New_York", 0, 0, "2022-05-01 12:30:00", "2022-05-01 08:30", QDate(2022, 5, 1),
     "01.05 07:00"},
    {"America/New_York", 0, -8, "2022-01-02 03:00:00", "2022-01-01 14:00", QDate(2022, 1, 2),
     "01.01 22:00"},
    {"Asia/Kolkata", 0, 0, "2022-05-01 12:30:00", "2022-05-01 18:00", QDate(2022, 5, 1),
     "01.05 16:30"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoneCase; without it a case would be printed as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << (*c.Zone ? c.Zone : "fixed") << " " << c.FixedHours << "h, tz " << c.Shift << ", "
        << c.Stamp;
}

class MatchTimeZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(MatchTimeZones, TimesAreShownInTheLocalClock) {
    const ZoneCase& c = GetParam();
    // An empty name selects the fixed offset, which Qt takes in seconds: 3 hours become 10800.
    const QTimeZone tz = *c.Zone ? zone(c.Zone) : QTimeZone(c.FixedHours * 3600);
    if (!tz.isValid())
        GTEST_SKIP() << "time zone " << c.Zone << " is not installed";
    EXPECT_EQ(ServerTimeToLocal(QString::fromLatin1(c.Stamp), c.Shift, tz),
              QString::fromLatin1(c.Local));
    // 14:00 at UTC+3 is 11:00 UTC. New York in January makes that 06:00, and a shift of -8 leads
    // to 22:00 on the day before.
    const double start = DateToDayNumber(c.MatchDay) + 14 / 24.0;
    EXPECT_EQ(MatchTimeText(start, c.Shift, tz), QString::fromLatin1(c.MatchText));
}

INSTANTIATE_TEST_SUITE_P(Zones, MatchTimeZones, ::testing::ValuesIn(kZoneCases));

TEST(MatchTime, StampsOfAnotherLengthAreAnErrorAndBadPartsRaise) {
    const QTimeZone utc3(3 * 3600);
    // One character short, 18 instead of 19.
    EXPECT_EQ(ServerTimeToLocal(QStringLiteral("2022-05-01 12:30:4"), 0, utc3),
              QStringLiteral("Error"));
    EXPECT_EQ(ServerTimeToLocal(QString(), 0, utc3), QStringLiteral("Error"));
    // The separators may be anything.
    EXPECT_EQ(ServerTimeToLocal(QStringLiteral("2022/05/01T12:30:xx"), 0, utc3),
              QStringLiteral("2022-05-01 15:30"));
    // These three have the full length, so their parts are read: a letter in the hour, 30 February
    // and hour 24 raise instead of giving the error text.
    EXPECT_THROW(ServerTimeToLocal(QStringLiteral("2022-05-01 1x:30:00"), 0, utc3), EConvertError);
    EXPECT_THROW(ServerTimeToLocal(QStringLiteral("2022-02-30 12:30:00"), 0, utc3), EConvertError);
    EXPECT_THROW(ServerTimeToLocal(QStringLiteral("2022-05-01 24:30:00"), 0, utc3), EConvertError);
}

TEST(MatchTime, MinutesOfTheStartingTimeAreKept) {
    EXPECT_EQ(MatchTimeText(dayNumber(2022, 3, 14, 18, 30), 0, QTimeZone(3 * 3600)),
              QStringLiteral("14.03 18:30"));
}

} // namespace
