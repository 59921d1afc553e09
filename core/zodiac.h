#pragma once
// Zodiac signs of birth dates, numbered 0 (Aquarius, from 20 January) to 11
// (Capricorn, from 22 December), and the addresses of their horoscope pages.

#include <QDate>
#include <QString>

// The sign of a calendar day (the year plays no part); -1 for an invalid date.
int ZodiacSignOfDate(const QDate& date);
// The sign of a date text in the program's short date format; -1 when the text
// is no date (such as "N/A").
int ZodiacSign(const QString& birthDate);
// "aquarius.html" ... "capricorn.html"; empty for a sign outside 0 to 11.
QString ZodiacPageFile(int sign);
// The horoscope page of a sign under the base address that the language selects
// (the Russian pages for the language code "r"); the base alone for a sign
// outside 0 to 11.
QString ZodiacPageAddress(int sign, const QString& baseAddress);
