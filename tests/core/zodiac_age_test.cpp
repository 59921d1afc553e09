/*
 * Checks three calculations on birth dates given as dd.mm.yyyy text: the zodiac sign's number, the
 * address of the sign's page, and the age with the days to the birthday. The age is tested first
 * as plain figures and then as shown in labels. Today's date is passed in, so the results do not
 * depend on the day the tests run.
 */
#include "core/player_age.h"
#include "core/zodiac.h"

#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Signs are numbered from Aquarius, 0, which starts on 20 January. Number 11 spans the turn of the
// year, from 22 December to 19 January. Text that is no real date, such as 31 February, gives -1.
TEST(Zodiac, SignsChangeOnTheirFirstDays) {
    const struct {
        const char* Date;
        int Sign;
    } cases[] = {
        {"19.01.1990", 11}, {"20.01.1990", 0},  {"18.02.1990", 0},  {"19.02.1990", 1},
        {"20.03.1990", 1},  {"21.03.1990", 2},  {"19.04.1990", 2},  {"20.04.1990", 3},
        {"21.05.1990", 4},  {"22.06.1990", 5},  {"23.07.1990", 6},  {"23.08.1990", 7},
        {"22.09.1990", 7},  {"23.09.1990", 8},  {"23.10.1990", 8},  {"24.10.1990", 9},
        {"22.11.1990", 9},  {"23.11.1990", 10}, {"21.12.1990", 10}, {"22.12.1990", 11},
        {"31.12.1990", 11}, {"01.01.1990", 11}, {"29.02.2000", 1},  {"N/A", -1},
        {"", -1},           {"31.02.1990", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZodiacSign(QString::fromLatin1(c.Date)), c.Sign) << c.Date;
}

TEST(Zodiac, PageAddressesAddTheSignsPageToTheBase) {
    const QString base = QStringLiteral("https://example.org/zodiac/");
    EXPECT_EQ(ZodiacPageAddress(0, base), base + QStringLiteral("aquarius.html"));
    EXPECT_EQ(ZodiacPageAddress(6, base), base + QStringLiteral("leo.html"));
    EXPECT_EQ(ZodiacPageAddress(11, base), base + QStringLiteral("capricorn.html"));
    // Numbers outside 0 to 11, including the -1 of an unreadable date, lead to the base address
    // itself.
    EXPECT_EQ(ZodiacPageAddress(12, base), base);
    EXPECT_EQ(ZodiacPageAddress(-1, base), base);
}

// Days are counted to the birthday in the current year and turn negative once it is past: two days
// after 10 January gives -2, not the distance to next January.
TEST(PlayerAge, AgeAndDaysToThisYearsBirthday) {
    const struct {
        const char* Birth;
        QDate Today;
        const char* Age;
        qint64 Days;
        bool Birthday;
    } cases[] = {
        {"10.01.1990", QDate(2021, 1, 5), "30", 5, false},
        {"10.01.1990", QDate(2021, 1, 10), "31", 0, true},
        {"10.01.1990", QDate(2021, 1, 12), "31", -2, false},
        // A leap-day birthday counts to the next 29 February; the age is the true
        // age, a year more from 1 March.
        {"29.02.2000", QDate(2021, 3, 1), "21", QDate(2021, 3, 1).daysTo(QDate(2024, 2, 29)),
         false},
        {"29.02.2000", QDate(2021, 2, 28), "20", QDate(2021, 2, 28).daysTo(QDate(2024, 2, 29)),
         false},
        {"29.02.2000", QDate(2024, 2, 29), "24", 0, true},
        {"29.02.2000", QDate(2024, 3, 1), "24", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Birth);
        const auto figures = AgeFigures(QString::fromLatin1(c.Birth), c.Today);
        // Stops the test here, since the lines below read through the optional.
        ASSERT_TRUE(figures.has_value());
        EXPECT_EQ(figures->Age, QString::fromLatin1(c.Age));
        EXPECT_EQ(figures->Days, QString::number(c.Days));
        EXPECT_EQ(figures->Birthday, c.Birthday);
    }
}

// A missing date still yields figures to display, while unreadable text yields no value at all.
TEST(PlayerAge, MissingBirthDatesShowNotAvailableAndBadOnesNothing) {
    for (const char* text : {"", "N/A"}) {
        const auto figures = AgeFigures(QString::fromLatin1(text), QDate(2021, 1, 1));
        ASSERT_TRUE(figures.has_value());
        EXPECT_EQ(figures->Age, QStringLiteral("N/A"));
        EXPECT_EQ(figures->Days, QStringLiteral("N/A"));
    }
    EXPECT_FALSE(AgeFigures(QStringLiteral("unknown"), QDate(2021, 1, 1)).has_value());
}

TEST(PlayerAge, LabelsTakeOrAppendTheFiguresAndTurnRedOnTheBirthday) {
    TestApplication();
    QLabel age(QStringLiteral("25")), days(QStringLiteral("3")), birth;
    // The normal colour is read from the label because it depends on the palette in use.
    const QColor normal = days.palette().color(QPalette::WindowText);

    // With true the new figures are added after a slash to those already shown; with false, as
    // below, they replace them.
    ShowAge(QStringLiteral("10.01.1990"), &age, &days, &birth, true, QDate(2021, 1, 12));
    EXPECT_EQ(age.text(), QStringLiteral("25/31"));
    EXPECT_EQ(days.text(), QStringLiteral("3/-2"));
    EXPECT_EQ(days.palette().color(QPalette::WindowText), normal);

    ShowAge(QStringLiteral("10.01.1990"), &age, &days, &birth, false, QDate(2021, 1, 10));
    EXPECT_EQ(age.text(), QStringLiteral("31"));
    EXPECT_EQ(days.text(), QStringLiteral("0"));
    EXPECT_EQ(days.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(birth.palette().color(QPalette::WindowText), QColor(Qt::red));
    // Only the days and the birth date turn red; the age keeps its colour.
    EXPECT_NE(age.palette().color(QPalette::WindowText), QColor(Qt::red));

    // An unreadable date leaves the labels' texts from the call before in place.
    ShowAge(QStringLiteral("no date"), &age, &days, &birth, false, QDate(2021, 1, 10));
    EXPECT_EQ(age.text(), QStringLiteral("31"));
    EXPECT_EQ(days.text(), QStringLiteral("0"));
}

} // namespace
