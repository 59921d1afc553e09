// Number and date texts of the platform layer.

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/format/word_run.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <stdexcept>

namespace {

// The separators come last and have defaults, so a row names them only when it departs from a
// comma and a blank: {"###.###", 1.85, "1.85", '.'} changes the decimal sign alone, while another
// thousands sign means writing both.
struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
    char decimal = ',';
    char thousand = ' ';
};

TEST(FormatFloat, MasksGiveTheProgramsTexts) {
    // In a mask the point marks the decimals and the comma the grouping, whatever characters the
    // text is to show. A 0 forces a digit and a # shows one only when needed: 0.5 gives ",5" under
    // "###.###", while 0.3 gives "0,3" under "#0.#". Rounding comes before grouping, so 999.999
    // under "#,##0.##" becomes 1000.00 and then "1 000".
    const MaskCase cases[] = {
        // prices: at most three decimals, no leading zero, nothing for zero
        {"###.###", 0, ""},
        {"###.###", 1.85, "1,85"},
        {"###.###", 1.85, "1.85", '.'},
        {"###.###", 0.5, ",5"},
        {"###.###", 2.0, "2"},
        {"###.###", 1.23456, "1,235"},
        {"###.###", 1.0005, "1,001"}, // half away from zero on the 15-digit value
        {"###.###", -1.5, "-1,5"},
        {"###.###", 1234.5, "1234,5"},
        {"###.####", 1.85, "1,85"},
        {"###.####", 0.12345, ",1235"},
        {"###.####", 0, ""},
        // percentages and ratios: at least one integer digit
        {"##0.#", 66.666, "66,7"},
        {"##0.#", 50.0, "50"},
        {"##0.#", 0, "0"},
        {"##0.#", 0.04, "0"},
        {"##0.#", 0.05, "0,1"},
        {"##0.#", 99.96, "100"},
        {"##0.#", -2.25, "-2,3"},
        {"##0.#", -0.04, "0"}, // rounds to zero: no minus sign
        {"##0.##", 33.3333, "33,33"},
        {"##0.##", 12.5, "12,5"},
        {"##0.##", 0.005, "0,01"},
        {"##0.##", 200.0 / 3, "66.67", '.'},
        {"#0.#", 5.25, "5,3"},
        {"#0.#", 0.3, "0,3"},
        {"#0.#", 12, "12"},
        // grouping by threes
        {"#,##0.##", 1234.567, "1 234,57"},
        {"#,##0.##", 0, "0"},
        {"#,##0.##", 999.999, "1 000"},
        {"#,##0.##", -1234567.891, "-1 234 567,89"},
        {"#,##0.##", 1234.567, "1.234,57", ',', '.'},
        {"###,###,###", 0, ""},
        {"###,###,###", 123, "123"},
        {"###,###,###", 1000, "1 000"},
        {"###,###,###", 1234567, "1,234,567", '.', ','},
        {"###,###,###", 1234567890, "1 234 567 890"},
        {"###,###,###.##", 1500.5, "1 500,5"},
        {"###,###,###.##", 2000, "2 000"},
        {"###,###,###.##", 0.25, ",25"},
        // whole numbers
        {"#####", -3.6, "-4"},
        {"#####", 0.4, ""},
        {"#####", -0.4, ""},
        {"#####", 0.5, "1"},
        {"#####", 12.5, "13"},
        {"#####", 1234567, "1234567"},
        // percent multiplies by 100
        {"##0%", 0.5, "50%"},
        {"##0%", 0.004, "0%"},
        {"##0%", 1, "100%"},
        {"##0%", 0.3333, "33%"},
        // fixed decimals and literal text
        {"0.00", 2.5, "2,50"},
        {"0.00", 0, "0,00"},
        {"$#,##0", 1234, "$1 234"},
        {"0.0 'pts'", 2.25, "2,3 pts"},
        {"\"#\"0", 7, "#7"},
        {".##", 12.5, "12,5"},
    };
    // Run forwards and backwards: no mask leaks into the text of the next one.
    for (const bool backwards : {false, true}) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // In the backward pass i = 0 takes the last row, so a row follows another neighbour
            // than in the forward pass.
            const MaskCase& c = cases[backwards ? std::size(cases) - 1 - i : i];
            EXPECT_EQ(FormatFloat(QString::fromLatin1(c.mask), c.value, QLatin1Char(c.decimal),
                                  QLatin1Char(c.thousand)),
                      QString::fromUtf8(c.expected))
                << c.mask << " of " << c.value;
        }
    }
}

TEST(FormatFloat, OddsStepsLandOnTenths) {
    // The odds boxes step by 0.1 in single precision and show the result with "###.###".
    float x = 1.0f;
    // Each step adds in double and cuts the sum back to single precision, so x may end about 1e-7
    // away from 1.5. The three decimals of the mask round that away.
    for (int i = 0; i < 5; ++i)
        x = float(double(x) + 0.1);
    EXPECT_EQ(FormatFloat("###.###", x), QStringLiteral("1,5"));
}

// NaN and infinity have no digits to lay out, so a fixed word comes back, with the sign kept for
// negative infinity. An empty mask does not mean an empty text: the number is written out.
TEST(FormatFloat, SpecialValuesAndEmptyMask) {
    EXPECT_EQ(FormatFloat("##0.#", std::nan("")), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat("##0.#", -INFINITY), QStringLiteral("-INF"));
    EXPECT_EQ(FormatFloat("", 2.5), QStringLiteral("2,5"));
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 as a double and reads "0,3".
// The plain form ends at fifteen whole digits, so 999999999999999 is written out and 1e15 turns to
// "1E15". On the small side 0.0001 is still plain and 0.00001 becomes "1E-5".
TEST(FloatToStr, GeneralTextHasNoTrailingZerosAndFifteenDigits) {
    struct {
        double value;
        char decimal;
        const char* expected;
    } const cases[] = {
        {0, ',', "0"},
        {0.1, ',', "0,1"},
        {2.5, '.', "2.5"},
        {100, ',', "100"},
        {-1.25, ',', "-1,25"},
        {1.0 / 3, ',', "0,333333333333333"},
        {0.1 + 0.2, ',', "0,3"},
        {25 * 0.1, ',', "2,5"},
        {999999999999999, ',', "999999999999999"},
        {1e15, ',', "1E15"},
        {1.5e20, ',', "1,5E20"},
        {0.0001, ',', "0,0001"},
        {0.00001, ',', "1E-5"},
        {-2.5e-7, '.', "-2.5E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, QLatin1Char(c.decimal)), QString::fromLatin1(c.expected))
            << c.value;
}

// The second argument is the number of significant digits, the third the number of decimals. The
// decimals are padded with zeros, so 12 gives "12.0", where a mask such as "#0.#" drops them.
TEST(FloatToStrFixed, ExactDecimalsWithinPrecision) {
    EXPECT_EQ(FloatToStrFixed(5.26, 5, 1), QStringLiteral("5,3"));
    EXPECT_EQ(FloatToStrFixed(0, 5, 1), QStringLiteral("0,0"));
    EXPECT_EQ(FloatToStrFixed(12, 5, 1, u'.'), QStringLiteral("12.0"));
    EXPECT_EQ(FloatToStrFixed(-0.04, 5, 1), QStringLiteral("0,0"));
    EXPECT_EQ(FloatToStrFixed(-7.25, 5, 2), QStringLiteral("-7,25"));
    EXPECT_EQ(FloatToStrFixed(3, 5, 0), QStringLiteral("3"));
    // Six whole digits exceed the precision of five, so the fixed form gives way to an exponent,
    // and 1.23456 rounds to 1,2346.
    EXPECT_EQ(FloatToStrFixed(123456, 5, 1), QStringLiteral("1,2346E5"));
}

// Ties are rounded differently than in FormatFloat, so the two cannot be exchanged: 12.5 gives
// "12" with "%.0f" but "13" with the mask "#####". Width and flags count as in printf: "%5.1f"
// pads "2.2" to five characters.
TEST(FormatC, AlwaysWritesAPointAndRoundsLikePrintf) {
    struct {
        const char* format;
        double value;
        const char* expected;
    } const cases[] = {
        {"%2.2f", 50, "50.00"},
        {"%2.2f", 0, "0.00"},
        {"%2.2f", 100, "100.00"},
        {"%2.2f", 3.1, "3.10"},
        {"%2.2f", 9, "9.00"},
        {"%2.2f", 0.125, "0.12"}, // an exact binary tie goes to even, as printf does
        {"%2.2f", 0.375, "0.38"},
        {"%2.2f", 2.675, "2.67"}, // 2.675 is a hair below in binary
        {"%2.1f", 5, "5.0"},
        {"%2.1f", -3, "-3.0"},
        {"%2.1f", 1.5, "1.5"},
        {"%5.1f", 2.25, "  2.2"},
        {"%-6.2f|", 1.5, "1.50  |"},
        {"%+.1f", 3, "+3.0"},
        {"%05.1f", -2.5, "-02.5"},
        {"%.0f%%", 12.5, "12%"},
        {"x=%f", 1, "x=1.000000"},
        {"%.3e", 1234.5, "1.234e+03"},
        {"%g", 0.5, "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatC(c.format, c.value), QString::fromLatin1(c.expected)) << c.format;
    // An integer conversion would make printf read an int where a double was passed, which is
    // undefined, so the format is turned down. The exception is a standard one, not the
    // EConvertError of the parsing functions.
    EXPECT_THROW(FormatC("%d", 1), std::invalid_argument);
}

// The other separator is a foreign character, not grouping: "1.85" with a comma fails instead of
// reading 185. Blanks are accepted around the number but not inside it. Digits may be missing on
// one side of the separator, but not on both. "1e400" is well formed yet beyond the range of a
// double, so it fails too.
TEST(TryStrToFloat, AcceptsOnlyTheGivenSeparator) {
    struct {
        const char* text;
        char decimal;
        bool ok;
        double value;
    } const cases[] = {
        {"1,85", ',', true, 1.85},   {"1.85", ',', false, 0},  {"1.85", '.', true, 1.85},
        {" 2,5 ", ',', true, 2.5},   {",5", ',', true, 0.5},   {"5,", ',', true, 5},
        {"-1,5E2", ',', true, -150}, {"+3", ',', true, 3},     {"1e-2", '.', true, 0.01},
        {"", ',', false, 0},         {"1e", ',', false, 0},    {"abc", ',', false, 0},
        {"1,2,3", ',', false, 0},    {"1 000", ',', false, 0}, {"1e400", '.', false, 0},
        {",", ',', false, 0},        {"-", ',', false, 0},     {"12x", ',', false, 0},
    };
    for (const auto& c : cases) {
        // No row expects this value, so the last check also shows that a failed call leaves the
        // caller's variable alone.
        double value = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), value, QLatin1Char(c.decimal)), c.ok)
            << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

// The throwing form refuses what TryStrToFloat refuses for the same separator. FAIL ends the test
// when nothing is thrown, so it cannot pass by missing the catch block.
TEST(TryStrToFloat, StrToFloatNamesTheText) {
    try {
        StrToFloat(QStringLiteral("1.85"), u',');
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("'1.85' is not a valid floating point value"));
    }
}

// Stricter on blanks than TryStrToFloat: " 5" is read but "5 " is not. Leading zeros do not mean
// octal, so "007" is 7. Past the 32-bit range the text is refused, not wrapped. The lowest value
// is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
TEST(StrToInt, DecimalIntegersOnly) {
    struct {
        const char* text;
        bool ok;
        int value;
    } const cases[] = {
        {"6", true, 6},
        {"-12", true, -12},
        {"+7", true, 7},
        {" 5", true, 5},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"5 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"RET", false, 0},
        {"6-", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), value), c.ok) << c.text;
        // The three functions must agree on what a number is: where TryStrToInt returns false,
        // StrToInt throws and StrToIntDef hands back its default.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
        } else {
            EXPECT_THROW(StrToInt(QString::fromLatin1(c.text)), EConvertError) << c.text;
            EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), 42), 42) << c.text;
        }
    }
}

TEST(StrToInt, ErrorNamesTheText) {
    try {
        StrToInt(QStringLiteral("RET"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("'RET' is not a valid integer value"));
        EXPECT_STREQ(e.what(), "'RET' is not a valid integer value");
    }
}

// Day 0 is 30 December 1899 and earlier dates are negative. Whole days are exact in a double,
// which is why plain equality is enough in both directions.
TEST(DayNumber, CalendarDaysCountFromTheEpoch) {
    struct {
        QDate date;
        double day;
    } const cases[] = {
        {QDate(1899, 12, 30), 0},     {QDate(1899, 12, 31), 1},   {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1},    {QDate(2000, 1, 1), 36526}, {QDate(2022, 3, 5), 44625},
        {QDate(2022, 11, 15), 44880}, {QDate(2023, 1, 1), 44927},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToDayNumber(c.date), c.day) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DayNumberToDate(c.day), c.date) << c.day;
    }
    // An invalid date gives the same 0 as 30 December 1899, so the number alone does not tell the
    // two apart. The way back differs: NaN gives an invalid date.
    EXPECT_EQ(DateToDayNumber(QDate()), 0);
    EXPECT_FALSE(DayNumberToDate(std::nan("")).isValid());
}

// The whole part picks the day and the size of the fraction the time, also below zero: -1.25 is
// day -1, 29 December 1899, at 0.25 * 24 = 6 o'clock, not six hours before that day.
// 44625.999999999 lies 0.0864 ms before midnight and so rounds into the next day.
TEST(DayNumber, FractionIsTheTimeOfDay) {
    struct {
        double day;
        QDateTime expected;
    } const cases[] = {
        {44625.75, QDateTime(QDate(2022, 3, 5), QTime(18, 0))},
        {44625.5, QDateTime(QDate(2022, 3, 5), QTime(12, 0))},
        {44880 + 18.5 / 24, QDateTime(QDate(2022, 11, 15), QTime(18, 30))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},         // the time of a negative day
        {44625.999999999, QDateTime(QDate(2022, 3, 6), QTime(0, 0))}, // rounds to the ms
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumberToDateTime(c.day), c.expected) << c.day;
        // 1e-8 of a day is 0.864 ms. The last row needs such a margin, as it comes back as 44626,
        // off by 1e-9.
        EXPECT_NEAR(DateTimeToDayNumber(c.expected), c.day, 1e-8) << c.day;
    }
    // The date alone must round like the date with time, or the two would name different days for
    // one number. The next line shows that an ordinary evening hour does not carry over.
    EXPECT_EQ(DayNumberToDate(44625.999999999), QDate(2022, 3, 6));
    EXPECT_EQ(DayNumberToDate(44625.75), QDate(2022, 3, 5));
}

TEST(DayNumber, TodayAndNowAreTheClock) {
    EXPECT_EQ(Today(), DateToDayNumber(QDate::currentDate()));
    EXPECT_GE(Now(), Today());
    // The extra 0.0001 of a day is 8.64 seconds of slack.
    EXPECT_LT(Now(), Today() + 1.0001);
}

// The functions differ in the time of day: DateText drops it, DateTimeText writes it even at
// midnight, and DateFieldText writes it only when there is one.
TEST(DateText, ProgramsShortDateFormat) {
    EXPECT_EQ(DateText(44625), QStringLiteral("05.03.2022"));
    EXPECT_EQ(DateText(44625.75), QStringLiteral("05.03.2022"));
    EXPECT_EQ(DateText(2), QStringLiteral("01.01.1900"));
    EXPECT_EQ(DateTimeText(44625.5), QStringLiteral("05.03.2022 12:00:00"));
    EXPECT_EQ(DateTimeText(44625), QStringLiteral("05.03.2022 00:00:00"));
    EXPECT_EQ(DateFieldText(44625), QStringLiteral("05.03.2022"));
    EXPECT_EQ(DateFieldText(44880 + 18.5 / 24), QStringLiteral("15.11.2022 18:30:00"));
    EXPECT_EQ(DayMonthText(44625), QStringLiteral("05.03"));
    EXPECT_EQ(DayMonthText(44561, u'/'), QStringLiteral("31/12"));
    // NaN names no day. A null and an empty QString compare equal, so either passes.
    EXPECT_EQ(DateText(std::nan("")), QString());
}

TEST(DateText, ParsesDayMonthYear) {
    // A text without a year takes the current one, so the expected number has to be worked out at
    // run time.
    const double thisYearMarch5 = DateToDayNumber(QDate(QDate::currentDate().year(), 3, 5));
    // The whole text has to be a date: blanks around it are fine, but a time of day, a fifth year
    // digit or a letter in front makes it fail, as does a day the month lacks.
    struct {
        const char* text;
        bool ok;
        double day;
    } const cases[] = {
        {"05.03.2022", true, 44625},
        {"5.3.2022", true, 44625},
        {" 05.03.2022 ", true, 44625},
        {"05.03.22", true, 44625},                              // 00 to 29 are 2000 to 2029
        {"05.03.75", true, DateToDayNumber(QDate(1975, 3, 5))}, // 30 to 99 are 1930 to 1999
        {"5.3", true, thisYearMarch5},
        {"01.01.1900", true, 2},
        {"31.02.2022", false, 0},
        {"05/03/2022", false, 0},
        {"", false, 0},
        {"  .  .    ", false, 0},
        {"05.03.2022 10:00", false, 0},
        {"05.03.20222", false, 0},
        {"a5.03.2022", false, 0},
    };
    for (const auto& c : cases) {
        double day = -99;
        EXPECT_EQ(TryParseDateText(QString::fromLatin1(c.text), day), c.ok) << c.text;
        EXPECT_EQ(day, c.ok ? c.day : -99) << c.text;
    }
    double day = 0;
    // The slash refused in the table is accepted once it is named as the separator, and the day
    // still comes first.
    EXPECT_TRUE(TryParseDateText(QStringLiteral("05/03/2022"), day, u'/'));
    EXPECT_EQ(day, 44625);
}

// The month comes first, the other way round than in DateText: 5 March 2022 is 03/05, which
// written day first would name 3 May without any error. Years below 100 move to the 2000s: the
// year 22 becomes 2022 and 5 becomes 2005.
TEST(JetDateLiteral, MonthFirstWithLeadingZeros) {
    struct {
        double day;
        const char* expected;
    } const cases[] = {
        {DateToDayNumber(QDate(2023, 1, 1)), "#01/01/2023#"},
        {44880 + 18.5 / 24, "#11/15/2022#"}, // the time is ignored
        {44625, "#03/05/2022#"},
        {44561, "#12/31/2021#"},
        {DateToDayNumber(QDate(22, 6, 1)), "#06/01/2022#"},
        {DateToDayNumber(QDate(5, 6, 1)), "#06/01/2005#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetDateLiteral(c.day), QString::fromLatin1(c.expected)) << c.day;
}

// Both functions swap characters and do not parse numbers, so "1.2.3" comes out as "1,2,3". The
// second argument is the user's decimal sign: DecimalToDot turns it into a point, DotToDecimal
// turns points into it.
TEST(DecimalSeparator, ConvertsEveryOccurrence) {
    struct {
        const char* text;
        char saved;
        const char* toDot;
        const char* toDecimal;
    } const cases[] = {
        {"1,85", ',', "1.85", "1,85"},    {"1.85", ',', "1.85", "1,85"},
        {"1.2.3", ',', "1.2.3", "1,2,3"}, {"1,2,3", ',', "1.2.3", "1,2,3"},
        {"1,85", '.', "1,85", "1,85"}, // with the user's "." both leave the text alone
        {"1.85", '.', "1.85", "1.85"},    {"", ',', "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DecimalToDot(text, QLatin1Char(c.saved)), QString::fromLatin1(c.toDot)) << c.text;
        EXPECT_EQ(DotToDecimal(text, QLatin1Char(c.saved)), QString::fromLatin1(c.toDecimal))
            << c.text;
    }
}

// The day a text names, as a text given for a date column is read: the
// program's short date and ISO dates, with a time of day or blanks around
// them, or a time alone; no day for a word, an impossible day, a bare number
// or no text.
TEST(DateText, DayNumberOfTextReadsTheDayATextNames) {
    const double end2024 = DateToDayNumber(QDate(2024, 12, 31));
    // The separator decides the order: "1.2.2024" is 1 February, while "12/31/2024" is read month
    // first. Unlike with TryParseDateText, a time may follow the date and is added as a fraction,
    // 10:30 as 10.5 / 24. A bad time spoils a good date.
    const struct {
        const char* Text;
        std::optional<double> Day;
    } cases[] = {
        {"31.12.2024", end2024},
        {"2024-12-31", end2024},
        {" 31.12.2024 ", end2024},
        {"31.12.2024 10:30", end2024 + 10.5 / 24},
        {"2024-12-31 18:00:00", end2024 + 0.75},
        {"12/31/2024", end2024},
        {"1.2.2024", DateToDayNumber(QDate(2024, 2, 1))},
        {"29.02.2024", DateToDayNumber(QDate(2024, 2, 29))},
        {"31.12.9999", DateToDayNumber(QDate(9999, 12, 31))},
        {"29.02.2023", std::nullopt},
        {"31.04.2024", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"31.12.2024 25:00", std::nullopt},
        {"31.12.2024x", std::nullopt},
        {"soon", std::nullopt},
        {"10:30", 10.5 / 24}, // a time alone is that time on day 0
        {"45000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<double> day = DayNumberOfText(QString::fromLatin1(c.Text));
        // Ends the test on a mismatch, so the values below are read only when both exist.
        ASSERT_EQ(day.has_value(), c.Day.has_value());
        if (day) {
            EXPECT_NEAR(*day, *c.Day, 1e-9);
        }
    }
    // 6:15 PM is minute 1095 of 1440. A text that is not understood would give -1, far outside the
    // tolerance.
    EXPECT_NEAR(TimeOfDayText(QStringLiteral("6:15 PM")).value_or(-1), (18 * 60 + 15) / 1440.0,
                1e-9);
    EXPECT_FALSE(TimeOfDayText(QStringLiteral("31.12.2024")));
}

// A letter next to the match rules it out, but only at an end where the run has a letter itself.
// So "us open -" is not found in "Cyprus Open - Nicosia", where an r stands before it, while "-"
// is found in "-x". An empty run is not found.
TEST(WordRun, FoundOnlyAsWholeWordsInAnyLetterCase) {
    const struct {
        const char* Text;
        const char* Run;
        bool Found;
    } cases[] = {
        {"US Open - New York", "us open -", true},
        {"Cyprus Open - Nicosia", "us open -", false},
        {"Cyprus Open - Nicosia", "Cyprus Open", true},
        // A later occurrence counts when an earlier one lies inside a word.
        {"Belarus Open / US Open - Minsk", "US Open -", true},
        {"Wimbledon", "WIMBLEDON", true},
        {"Wimbledonian", "Wimbledon", false},
        {"Pre Wimbledon", "Wimbledon", true},
        {"(Wimbledon)", "Wimbledon", true},
        {"Davis Cup - Final", "Davis Cup", true},
        {"Davis Cupola", "Davis Cup", false},
        {"Masters 1000 - Rome", "Masters", true},
        {"Grandmasters", "Masters", false},
        {"ITF", "itf", true},
        {"Mitford", "itf", false},
        // Digits stand beside marks as seeds and amounts.
        {"ITF25 - Antalya", "ITF", true},
        {"1WC", "WC", true},
        {"5q", "Q", true},
        {"SQ", "q", false},
        {"ALL", "LL", false},
        // A run that opens or ends with a separator carries its boundary there.
        {"U.S. Open", "U.S.", true},
        {"-x", "-", true},
        {"Wimbledon", "", false},
        {"", "Wimbledon", false},
        // Accented letters are letters of the word.
        {"Roland Garrosé", "Roland Garros", false},
        {"Zürich Open", "rich Open", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " / " + c.Run);
        EXPECT_EQ(ContainsWordRun(QString::fromUtf8(c.Text), QString::fromUtf8(c.Run)), c.Found);
    }
}

} // namespace

// Money reads one way wherever it is shown: the sign, the whole amount grouped
// by thousands with the separator that goes with the decimal one. Stored texts
// in any grouping come out the same; what is no sign and amount stays as it is.
TEST(MoneyFormat, OneFormForAmountsAndStoredTexts) {
    // The decimal sign does not appear in the text, since the fraction is dropped. It only picks
    // the grouping character: a comma goes with "." and a blank with ",".
    const struct {
        double amount;
        QChar decimal;
        const char* currency;
        const char* text;
    } amounts[] = {{64282600, u'.', "$", "$64,282,600"},
                   {64282600, u',', "$", "$64 282 600"},
                   {1080000.4, u'.', "$", "$1,080,000"},
                   {0, u'.', "$", "$0"},
                   {999, u',', "$", "$999"},
                   {600000, u',', "\u20ac", "\u20ac600 000"},
                   {-5000, u'.', "$", "-$5,000"},
                   {1500, u'.', "", "1,500"}};
    for (const auto& c : amounts)
        EXPECT_EQ(MoneyText(c.amount, c.decimal, QString::fromUtf8(c.currency)),
                  QString::fromUtf8(c.text))
            << c.text;

    // Groups of three count whether split by commas, blanks or points, so "€ 600.000" is six
    // hundred thousand. A currency in letters is set off by a blank, a symbol is not, and a bare
    // number gets "$". "$1,5" has no group of three and "$1,000.000" mixes two separators, so both
    // come back untouched.
    const struct {
        const char* stored;
        QChar decimal;
        const char* text;
    } stored[] = {
        {"$27,000,000", u'.', "$27,000,000"},
        {"$27,000,000", u',', "$27 000 000"},
        {"$11 129 250", u'.', "$11,129,250"},
        {"\u20ac600,000", u'.', "\u20ac600,000"},
        {"\u20ac 600.000", u',', "\u20ac600 000"},
        {"1080000", u'.', "$1,080,000"},
        {" $64282600 ", u'.', "$64,282,600"},
        {"L 500,000", u'.', "L 500,000"},
        {"", u'.', ""},
        {"$1.5M", u'.', "$1.5M"},
        {"EUR600,000", u',', "EUR 600 000"},
        {"$1,5", u',', "$1,5"},
        {"$100,000-$200,000", u'.', "$100,000-$200,000"},
        {"$1,000.000", u'.', "$1,000.000"},
        {"N/A", u'.', "N/A"},
    };
    for (const auto& c : stored)
        EXPECT_EQ(MoneyTextOf(QString::fromUtf8(c.stored), c.decimal), QString::fromUtf8(c.text))
            << c.stored;
}
