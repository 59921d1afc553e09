#pragma once
// The program's date-time values and their texts. A date-time value is a day
// number: days since 1899-12-30 as a double, its fraction the time of day
// (0.75 is 18:00). Negative day numbers count back from that day, the fraction
// still being the time of day. Texts use the program's own short date format
// "dd.MM.yyyy", never the locale of the desktop.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Day number of a calendar day (midnight); an invalid date gives 0.
double DateToDayNumber(const QDate& date);
// Day number of a local date and time, to the millisecond.
double DateTimeToDayNumber(const QDateTime& dateTime);
// Calendar day of a day number, after rounding it to the millisecond.
QDate DayNumberToDate(double dayNumber);
// Date and time of a day number, rounded to the millisecond (local time).
QDateTime DayNumberToDateTime(double dayNumber);

// The years a stored match, ranking or birth date can fall in: from the first
// recorded tennis to ten years ahead. Dates outside are refused when stored,
// and tables built from dates and walks over weeks or days stop at them.
inline constexpr int EarliestPlausibleYear = 1870;
inline constexpr int PlausibleYearsAhead = 10;
int LatestPlausibleYear();
bool IsPlausibleYear(int year);
// The same span as day numbers: its first day, and the first day after it.
double FirstPlausibleDay();
double PlausibleDaysEnd();

// Today at midnight, and now, as day numbers.
double Today();
double Now();

// "dd.MM.yyyy" of the day number's calendar day.
QString DateText(double dayNumber);
// "dd.MM.yyyy hh:mm:ss".
QString DateTimeText(double dayNumber);
// How a data set shows a date field: "dd.MM.yyyy", followed by " hh:mm:ss"
// only when the time of day is not midnight.
QString DateFieldText(double dayNumber);
// Day and month joined by the date separator ("05.03"), as chart axes label days.
QString DayMonthText(double dayNumber, QChar dateSeparator = u'.');

// Days written as text are read by one reader, whether they stand in a quoted
// text given for a date, between # in a Jet SQL literal, in an update file or
// in a field: every form, year rule and time of day below is read alike on
// every path.

// The year a one- or two-digit year stands for, as the database engine reads
// it: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
int FullYearOfTwoDigits(int year);

// Reads a date written day, month, year with the given separator (the
// program's short date "dd.MM.yyyy"): one or two digits for day and month; a
// year of four digits, or of one or two by FullYearOfTwoDigits; a missing year
// is this year. Leading and trailing blanks are allowed, nothing else.
bool TryParseDateText(const QString& text, double& dayNumber, QChar dateSeparator = u'.');

// A time of day written "h:mm" or "h:mm:ss", optionally followed by AM or PM,
// or an hour followed by AM or PM ("5 PM"), as the fraction of a day it is.
// With AM or PM the hour runs from 1 to 12 (12 AM is midnight); nothing for
// any other text ("13:00 PM", "25:00", a bare number).
std::optional<double> TimeOfDayText(const QString& text);
// The day a text names, as a day number (the time of day its fraction): the
// program's short date "d.M.yyyy" (TryParseDateText), "yyyy-M-d" and
// "yyyy/M/d", "M/d/yyyy" and "M-d-yyyy", a day with its month named in
// English ("31 Dec 2024", "31-Dec-2024", "Dec 31, 2024"); two-digit years by
// FullYearOfTwoDigits; each optionally followed by a blank and a time of day
// (TimeOfDayText). A time alone is that time on day 0 (30.12.1899). Blanks
// around the text are allowed. Nothing for a text that names no day: a word,
// an impossible day (29.02.2023), a bare number or an empty text.
std::optional<double> DayNumberOfText(QStringView text);

// The Jet SQL literal of the day number's calendar day: "#MM/DD/YYYY#", month
// and day with two digits; a year below 100 is taken as 20YY. The time is ignored.
QString JetDateLiteral(double dayNumber);

// Every occurrence of the user's saved decimal separator replaced by ".", so a
// number formatted for the user can enter SQL text.
QString DecimalToDot(const QString& text, QChar savedSeparator);
// Every "." replaced by the user's saved decimal separator, so a number written
// with a point can go through the text-to-number conversion.
QString DotToDecimal(const QString& text, QChar savedSeparator);
