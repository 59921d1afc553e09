// The Jet functions that translated SQL calls, registered on an SQLite
// connection as jet_<name>. Dates are day numbers (days since 1899-12-30, the
// fraction the time of day); booleans are 1 and 0, as the tables store them.

#include "platform/db/jet_translator.h"

#include "platform/db/sqlite_value.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/format/word_run.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Args = sqlite3_value**;

constexpr qint64 kSecondsPerDay = 86400;

// ---- values in and out

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Asked before arguments are converted: numberOf and dateOf give no value for a Null, which would
// turn a Null result into a type mismatch.
bool anyNull(int argc, Args argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

QString rawText(sqlite3_value* v) {
    // The text has to be fetched before its size, because sqlite3_value_bytes counts the bytes of
    // the form the value was last converted to.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(v)) : QString();
}

// A number as Jet writes it when it turns it into text.
QString numberText(double value) {
    double whole = 0;
    // Below 1e15 a whole double converts to an integer exactly, so 3.0 becomes "3" without a
    // decimal part. Other values are written with the program's decimal separator.
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 1e15)
        return QString::number(qint64(whole));
    return FloatToStr(value, FieldDecimalSeparator());
}

// The text form that the text functions share. A Null gives an empty text, so a function that must
// answer Null has to test for it first.
QString textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    case SQLITE_NULL:
        return {};
    default:
        return rawText(v);
    }
}

// A text that is a number, with a point or the program's decimal separator.
std::optional<double> parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The form with a point is tried first. Only when it fails is the program's separator
    // replaced: with a comma as separator, "12,5" fails, becomes "12.5" and is read as 12.5.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok && trimmed.contains(FieldDecimalSeparator()))
        value = QLocale::c().toDouble(QString(trimmed).replace(FieldDecimalSeparator(), u'.'), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// No value for a Null, a blob, or a text that is not a number; callers mostly turn that into a
// type mismatch.
std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return parseNumber(rawText(v));
    default:
        return std::nullopt;
    }
}

// A date as CDate reads it: a text that names a day, or a time alone.
std::optional<double> parseDate(const QString& text) {
    return DayNumberOfText(text);
}

// A number is taken as a day number as it stands, without a range check; a text has to name a date
// or a time.
std::optional<double> dateOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return parseDate(rawText(v));
    default:
        return std::nullopt;
    }
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Whole values as integers, others as reals.
void resultNumber(sqlite3_context* ctx, double value) {
    double whole = 0;
    // The limit lies below 2^53 (about 9.007e15), up to which a double holds whole numbers
    // exactly. 4.0 is returned as the integer 4, 4.5 as a real.
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 9e15)
        sqlite3_result_int64(ctx, qint64(whole));
    else
        sqlite3_result_double(ctx, value);
}

// Sets the statement's error but does not leave the calling function, so a caller has to return
// right after it.
void resultError(sqlite3_context* ctx, const char* message) {
    sqlite3_result_error(ctx, message, -1);
}

void mismatch(sqlite3_context* ctx) {
    resultError(ctx, "Data type mismatch in a Jet function");
}
void invalidCall(sqlite3_context* ctx) {
    resultError(ctx, "Invalid procedure call");
}

// True (with the error set) when a text of `count` characters would pass the
// connection's length limit: the text is never built.
bool tooLong(sqlite3_context* ctx, double count) {
    // A limit of -1 asks for the present value and changes nothing. The count is compared as a
    // double, before a caller converts it to an integer.
    const int limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    if (count <= limit)
        return false;
    sqlite3_result_error_toobig(ctx);
    return true;
}

// Numeric arguments; false (with the error set) when one is not a number.
bool numbers(sqlite3_context* ctx, int argc, Args argv, double* out) {
    // Fills out from the front and stops at the first argument that is no number, so out needs
    // room for argc values and must not be used after false. A Null fails here too.
    for (int i = 0; i < argc; ++i) {
        const auto value = numberOf(argv[i]);
        if (!value) {
            mismatch(ctx);
            return false;
        }
        out[i] = *value;
    }
    return true;
}

// Any number but zero is true, so both 1 and -1 count. A text is true when it reads "true" in any
// case or is a number other than zero; "false" and other words are not numbers and give false, as
// does Null.
bool truth(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const QString text = rawText(v).trimmed().toLower();
        if (text == u"true")
            return true;
        const auto value = parseNumber(text);
        return value && *value != 0;
    }
    return !isNull(v) && sqlite3_value_double(v) != 0;
}

// Banker's rounding, as Jet's conversions and Round do it.
double roundEven(double value) {
    // Relies on the default rounding mode, to nearest with halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value);
}

// ---- day numbers

// Day numbers below zero keep the time of day as a positive fraction; the
// linear value runs straight through time, so arithmetic works on it.
double toLinear(double v) {
    if (v >= 0)
        return v;
    // For -1.25 the day is -1 and the time a quarter of a day, so the linear value is -0.75, six
    // hours after the start of day -1. Without this, adding hours to an early date would move its
    // time backwards.
    const double whole = std::trunc(v);
    return whole + std::fabs(v - whole);
}

double fromLinear(double linear) {
    if (linear >= 0)
        return linear;
    // The way back from toLinear: -0.75 has the floor -1 and the fraction 0.25, which gives -1.25
    // again.
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return fraction == 0 ? day : day - fraction;
}

qint64 dayOf(double v) {
    // The small addition, under a tenth of a millisecond, lets a value that arithmetic left just
    // short of midnight count as the day it was meant to be.
    return qint64(std::floor(toLinear(v) + 1e-9));
}

qint64 secondsOf(double v) {
    // Rounded to the nearest second, because most times have no exact fraction: ten o'clock is
    // 0.41666... of a day and may come out a hair below 36000.
    return std::llround(toLinear(v) * kSecondsPerDay);
}

QDate calendarDate(double v) {
    // Day 0 is 30 December 1899, so day 2 is 1 January 1900.
    return QDate(1899, 12, 30).addDays(dayOf(v));
}

// Seconds since midnight of the day number's day.
int secondOfDay(double v) {
    return int(secondsOf(v) - dayOf(v) * kSecondsPerDay);
}

// The inverse of secondsOf: takes seconds on the straight line of time and gives a day number in
// the stored form, also for times before day 0.
double fromSeconds(qint64 seconds) {
    return fromLinear(double(seconds) / kSecondsPerDay);
}

// Weekday 1 (the first day of the week, Sunday by default) to 7.
int weekday(const QDate& date, int firstDay) {
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0 before the 1 is
    // added.
    const int sundayBased = date.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    // With Monday (2) as first day, a Monday gives (2 - 2 + 7) % 7 + 1 = 1 and a Sunday (1 - 2 +
    // 7) % 7 + 1 = 7. Adding 7 keeps the remainder from going negative.
    return (sundayBased - firstDay + 7) % 7 + 1;
}

qint64 floorDiv(qint64 a, qint64 b) {
    // C++ division cuts towards zero, so -1 / 60 is 0. The correction makes it -1, which places a
    // second before day 0 in the minute before it.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// ---- Format masks

QString formatDate(double v, const QString& mask) {
    const QDate date = calendarDate(v);
    const int seconds = secondOfDay(v);
    const int hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
    const QLocale c = QLocale::c();
    // Looked for in the whole mask beforehand, because the hour usually stands in front of the
    // marker that changes how it is written.
    const bool twelve = mask.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive) ||
                        mask.contains(QStringLiteral("a/p"), Qt::CaseInsensitive);
    auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString out;
    // Tells the two meanings of "m" apart: after an hour field it is the minute, elsewhere the
    // month. Separators leave the flag alone, so in "hh:mm" the colon does not end it.
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar ch = mask[i];
        const QChar lower = ch.toLower();
        if (ch == u'"' || ch == u'\'') {
            // Quoted text is copied as it is. Without a closing quote the rest of the mask is
            // taken as text.
            const int end = int(mask.indexOf(ch, i + 1));
            out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? int(mask.size()) : end + 1;
            continue;
        }
        // The character behind a backslash is written literally. A backslash at the very end has
        // nothing to protect and is written itself.
        if (ch == u'\\' && i + 1 < mask.size()) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        // Tested before the runs of letters, or the "m" in the marker would be written as a month
        // or a minute. The case of the marker's first letter decides between AM and am.
        if (mask.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            const QString marker = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += ch.isUpper() ? marker : marker.toLower();
            i += 5;
            continue;
        }
        if (mask.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
            const QString marker = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += ch.isUpper() ? marker : marker.toLower();
            i += 3;
            continue;
        }
        // Equal letters in a row form one field, whatever their case, and the length of the run
        // chooses how it is written.
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lower)
            ++run;
        // On the twelve-hour clock 0 and 12 are both shown as 12, and 13 as 1.
        const int shown = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
        switch (lower.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += two(date.day());
            else if (run == 3)
                out += c.toString(date, QStringLiteral("ddd"));
            else if (run == 4)
                out += c.toString(date, QStringLiteral("dddd"));
            else
                out += DateText(v);
            afterHour = false;
            break;
        case 'm':
            // With the time 14:05, "hh:mm" gives 14:05. Three or more letters name the month even
            // behind an hour.
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(minute) : two(minute);
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += two(date.month());
            else if (run == 3)
                out += c.toString(date, QStringLiteral("MMM"));
            else
                out += c.toString(date, QStringLiteral("MMMM"));
            afterHour = false;
            break;
        case 'y':
            // A single "y" is the day of the year, two give the last two digits, and any other
            // length gives the full year.
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
            afterHour = false;
            break;
        case 'h':
            out += run == 1 ? QString::number(shown) : two(shown);
            afterHour = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(minute) : two(minute);
            afterHour = false;
            break;
        case 's':
            out += run == 1 ? QString::number(second) : two(second);
            afterHour = false;
            break;
        case 'w':
            if (run == 1) {
                out += QString::number(weekday(date, 1));
            } else {
                const QDate first(date.year(), 1, 1);
                // The days of the first week that fall before 1 January. When that day is a
                // Wednesday the offset is 3, so 5 January, a Sunday, gives (4 + 3) / 7 + 1 = 2 and
                // opens the second week.
                const int offset = weekday(first, 1) - 1;
                out += QString::number((date.dayOfYear() - 1 + offset) / 7 + 1);
            }
            afterHour = false;
            break;
        case 'q':
            out += QString::number((date.month() - 1) / 3 + 1);
            afterHour = false;
            break;
        case 'c':
            // Written once, however long the run of "c" is.
            out += DateFieldText(v);
            break;
        default:
            // Other characters pass through as often as they stand there, except that a slash is
            // written as a point.
            out += QString(run, ch == u'/' ? QChar(u'.') : ch);
            break;
        }
        i += run;
    }
    return out;
}

// Sorts a mask into dates or numbers by the characters that are not quoted or escaped. A 0 or #
// makes it a number mask even beside date letters, so #,##0 followed by a quoted "days" formats a
// number.
bool isDateMask(const QString& mask) {
    QString bare;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar ch = mask[i];
        if (ch == u'"' || ch == u'\'') {
            const int end = int(mask.indexOf(ch, i + 1));
            i = end < 0 ? int(mask.size()) : end;
        } else if (ch == u'\\') {
            ++i;
        } else {
            bare += ch.toLower();
        }
    }
    if (bare.contains(u'0') || bare.contains(u'#'))
        return false;
    for (QChar ch : bare)
        if (QStringLiteral("dmyhnswqc").contains(ch))
            return true;
    return false;
}

// Named formats are tried first, then the mask's own characters. A value that does not suit the
// format comes back as its plain text and raises no error.
QString formatValue(sqlite3_value* v, const QString& mask) {
    const QString name = mask.trimmed().toLower();
    const std::optional<double> number = numberOf(v);
    if (name.isEmpty() || name == u"general number")
        return textOf(v);
    if (name == u"short date" || name == u"medium date" || name == u"long date" ||
        name == u"general date" || name == u"short time" || name == u"medium time" ||
        name == u"long time") {
        // Read again as a date, because a text that names a day has no value in number.
        const auto day = dateOf(v);
        if (!day)
            return textOf(v);
        if (name == u"general date")
            return DateFieldText(*day);
        if (name == u"short time")
            return formatDate(*day, QStringLiteral("hh:nn"));
        if (name == u"medium time" || name == u"long time")
            return formatDate(*day, QStringLiteral("hh:nn:ss"));
        if (name == u"long date")
            return formatDate(*day, QStringLiteral("d mmmm yyyy"));
        // Reached by both "short date" and "medium date", which are written alike.
        return DateText(*day);
    }
    if (name == u"yes/no" || name == u"true/false" || name == u"on/off") {
        const bool on = truth(v);
        if (name == u"yes/no")
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (name == u"true/false")
            return on ? QStringLiteral("True") : QStringLiteral("False");
        return on ? QStringLiteral("On") : QStringLiteral("Off");
    }
    if (name == u"fixed" || name == u"standard" || name == u"percent" || name == u"currency") {
        if (!number)
            return textOf(v);
        // "Standard" and "currency" share the last picture, with groups of thousands and two
        // decimals.
        const QString picture = name == u"fixed"     ? QStringLiteral("0.00")
                                : name == u"percent" ? QStringLiteral("0.00%")
                                                     : QStringLiteral("#,##0.00");
        return FormatFloat(picture, *number, FieldDecimalSeparator());
    }
    // The original mask goes on from here, not the lowered name, so literal text inside it keeps
    // its case.
    if (isDateMask(mask)) {
        const auto day = dateOf(v);
        return day ? formatDate(*day, mask) : textOf(v);
    }
    if (!number)
        return textOf(v);
    return FormatFloat(mask, *number, FieldDecimalSeparator());
}

// ---- the functions

void fnIIf(sqlite3_context* ctx, int, Args argv) {
    // SQLite has worked out both values before this call, so an error in the one not chosen still
    // fails the statement.
    sqlite3_result_value(ctx, truth(argv[0]) ? argv[1] : argv[2]);
}

// a & b: Null counts as an empty text; all operands Null give Null.
void fnConcat(sqlite3_context* ctx, int argc, Args argv) {
    QString text;
    // Kept apart from the text, since operands that are empty texts must give an empty text and
    // not Null.
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        any = true;
        text += textOf(argv[i]);
    }
    if (!any)
        return sqlite3_result_null(ctx);
    resultText(ctx, text);
}

// The arguments are pairs of condition and value. The first true condition wins, a Null condition
// counts as false, and when none holds the result is Null.
void fnSwitch(sqlite3_context* ctx, int argc, Args argv) {
    if (argc % 2 != 0)
        return invalidCall(ctx);
    for (int i = 0; i < argc; i += 2)
        if (truth(argv[i]))
            return sqlite3_result_value(ctx, argv[i + 1]);
    sqlite3_result_null(ctx);
}

void fnChoose(sqlite3_context* ctx, int argc, Args argv) {
    const auto index = numberOf(argv[0]);
    // The index stands in argv[0], so choice k is simply argv[k] and runs from 1 to argc - 1. A
    // fraction is cut off, 2.9 choosing the second; an index that is no number becomes 0 and gives
    // Null.
    const qint64 k = index ? qint64(std::trunc(*index)) : 0;
    if (k < 1 || k >= argc)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, argv[k]);
}

// Year, Month ... of a date.
template <int Part> void fnDatePart(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto day = dateOf(argv[0]);
    if (!day)
        return mismatch(ctx);
    const QDate date = calendarDate(*day);
    const int seconds = secondOfDay(*day);
    int value = 0;
    // The part numbers 0 to 5 are fixed by the table below, from jet_year to jet_second.
    switch (Part) {
    case 0:
        value = date.year();
        break;
    case 1:
        value = date.month();
        break;
    case 2:
        value = date.day();
        break;
    case 3:
        value = seconds / 3600;
        break;
    case 4:
        value = seconds / 60 % 60;
        break;
    default:
        value = seconds % 60;
        break;
    }
    sqlite3_result_int(ctx, value);
}

void fnWeekday(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto day = dateOf(argv[0]);
    const auto first = argc > 1 ? numberOf(argv[1]) : std::optional<double>(1);
    if (!day || !first)
        return mismatch(ctx);
    // A first day below 1 is taken as Sunday.
    sqlite3_result_int(ctx, weekday(calendarDate(*day), *first < 1 ? 1 : int(*first)));
}

void fnFormat(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A Null mask is treated like a missing one and gives the value's plain text.
    const QString mask = argc > 1 && !isNull(argv[1]) ? rawText(argv[1]) : QString();
    resultText(ctx, formatValue(argv[0], mask));
}

void fnMid(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // The -1 stands for a missing length and means the rest of the text.
    double args[2] = {0, -1};
    if (!numbers(ctx, argc - 1, argv + 1, args))
        return;
    // A negative length is refused only when it was passed, so that the default -1 gets through.
    if (args[0] < 1 || (argc > 2 && args[1] < 0))
        return invalidCall(ctx);
    // Jet counts characters from 1 and Qt from 0: for "abcdef" with start 3 and length 2 this is
    // mid(2, 2), "cd". A start past the end gives an empty text.
    resultText(ctx, textOf(argv[0]).mid(qsizetype(args[0]) - 1,
                                        argc > 2 ? qsizetype(args[1]) : qsizetype(-1)));
}

template <bool Left> void fnSide(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double count = 0;
    if (!numbers(ctx, 1, argv + 1, &count))
        return;
    if (count < 0)
        return invalidCall(ctx);
    const QString text = textOf(argv[0]);
    // A fraction of the count is cut off, and a count longer than the text gives the whole text.
    resultText(ctx, Left ? text.left(qsizetype(count)) : text.right(qsizetype(count)));
}

void fnLen(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units. A number is measured by its text, so 12.5 has length 4.
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// InStr([start,] text, sought [, compare]): 1-based position, 0 when absent;
// compare 0 matches case, the default (text comparison) ignores it.
void fnInStr(sqlite3_context* ctx, int argc, Args argv) {
    if (argc < 2 || argc > 4)
        return invalidCall(ctx);
    // Where the text stands among the arguments: with two there is no start, with three or four
    // the start comes first.
    const int base = argc == 2 ? 0 : 1;
    if (isNull(argv[base]) || isNull(argv[base + 1]))
        return sqlite3_result_null(ctx);
    double start = 1;
    if (base == 1 && !numbers(ctx, 1, argv, &start))
        return;
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4) {
        const auto compare = numberOf(argv[3]);
        // Only a compare argument of 0 asks for exact case; other values, Null included, leave the
        // comparison without regard to case.
        if (compare && *compare == 0)
            cs = Qt::CaseSensitive;
    }
    if (start < 1)
        return invalidCall(ctx);
    const QString text = textOf(argv[base]);
    const QString sought = textOf(argv[base + 1]);
    // Handled as doubles, before the start is converted. An empty sought text may stand just
    // behind the last character: in "abc" from 4 it is found at 4, while a sought letter there
    // gives 0.
    if (start > text.size() + 1 || (start > text.size() && !sought.isEmpty()))
        return sqlite3_result_int(ctx, 0);
    // indexOf gives -1 when nothing is found, so adding 1 yields both the 1-based position and the
    // 0 for absent.
    sqlite3_result_int64(ctx, text.indexOf(sought, qsizetype(start) - 1, cs) + 1);
}

// Without a replacement value a Null becomes an empty text, not 0.
void fnNz(sqlite3_context* ctx, int argc, Args argv) {
    if (!isNull(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Month-based and time-based steps of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Blanks around the name and its case do not matter. "m" is the month and "n" the minute; "y" is
// the day of the year and "yyyy" the year. No value tells the caller to raise an invalid call.
std::optional<Interval> intervalOf(sqlite3_value* v) {
    const QString name = textOf(v).trimmed().toLower();
    if (name == u"yyyy")
        return Interval::Year;
    if (name == u"q")
        return Interval::Quarter;
    if (name == u"m")
        return Interval::Month;
    if (name == u"y")
        return Interval::DayOfYear;
    if (name == u"d")
        return Interval::Day;
    if (name == u"w")
        return Interval::Weekday;
    if (name == u"ww")
        return Interval::Week;
    if (name == u"h")
        return Interval::Hour;
    if (name == u"n")
        return Interval::Minute;
    if (name == u"s")
        return Interval::Second;
    return std::nullopt;
}

void fnDateAdd(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const auto interval = intervalOf(argv[0]);
    const auto count = numberOf(argv[1]);
    const auto day = dateOf(argv[2]);
    // An unknown interval name and a count or date that cannot be read are told as different
    // errors.
    if (!interval || !count || !day)
        return !interval ? invalidCall(ctx) : mismatch(ctx);
    // A fraction of the count is dropped towards zero, so 1.9 months move the date by one.
    const qint64 k = qint64(std::trunc(*count));
    const qint64 seconds = secondsOf(*day);
    switch (*interval) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const int months = int(*interval == Interval::Year      ? k * 12
                               : *interval == Interval::Quarter ? k * 3
                                                                : k);
        // addMonths stays within the target month: 31 January plus one month is the last day of
        // February.
        const QDate moved = calendarDate(*day).addMonths(months);
        const qint64 whole = qint64(DateToDayNumber(moved));
        // The time of day is added back in seconds, and fromSeconds turns the sum into the stored
        // form, which matters for dates before day 0.
        return sqlite3_result_double(ctx, fromSeconds(whole * kSecondsPerDay + secondOfDay(*day)));
    }
    // All three names move by plain days; a weekday step does not leave out weekends.
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        return sqlite3_result_double(ctx, fromSeconds(seconds + k * kSecondsPerDay));
    case Interval::Week:
        return sqlite3_result_double(ctx, fromSeconds(seconds + k * 7 * kSecondsPerDay));
    case Interval::Hour:
        return sqlite3_result_double(ctx, fromSeconds(seconds + k * 3600));
    case Interval::Minute:
        return sqlite3_result_double(ctx, fromSeconds(seconds + k * 60));
    case Interval::Second:
        return sqlite3_result_double(ctx, fromSeconds(seconds + k));
    }
}

// Start of the calendar week (by its first day) holding the day number's day.
qint64 weekStart(double v, int firstDay) {
    // A Wednesday in a week that starts on Sunday is weekday 4, so the week starts three days
    // earlier.
    return dayOf(v) - (weekday(calendarDate(v), firstDay) - 1);
}

// DateDiff counts the boundaries of the interval crossed between the dates.
void fnDateDiff(sqlite3_context* ctx, int argc, Args argv) {
    // Covers the interval and both dates only. A Null first day of the week is refused below as a
    // type mismatch.
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const auto interval = intervalOf(argv[0]);
    const auto d1 = dateOf(argv[1]);
    const auto d2 = dateOf(argv[2]);
    const auto first = argc > 3 ? numberOf(argv[3]) : std::optional<double>(1);
    if (!interval || !d1 || !d2 || !first)
        return !interval ? invalidCall(ctx) : mismatch(ctx);
    const QDate a = calendarDate(*d1), b = calendarDate(*d2);
    qint64 value = 0;
    switch (*interval) {
    case Interval::Year:
        // Compares the years alone: from 31 December to 1 January is one year, though a single day
        // has passed.
        value = b.year() - a.year();
        break;
    case Interval::Quarter:
        // Numbers the quarters straight through the years, so the difference also holds across a
        // year's end.
        value = (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
        break;
    case Interval::Month:
        value = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        value = dayOf(*d2) - dayOf(*d1);
        break;
    case Interval::Weekday:
        // Counts full spans of seven days, unlike Week, which counts week starts. From a Saturday
        // to the next day this gives 1 / 7 = 0.
        value = (dayOf(*d2) - dayOf(*d1)) / 7;
        break;
    case Interval::Week:
        // From a Saturday to the next day, with weeks starting on Sunday, the two week starts lie
        // seven days apart and the result is 1.
        value = (weekStart(*d2, int(*first)) - weekStart(*d1, int(*first))) / 7;
        break;
    case Interval::Hour:
        // Numbers the hours from day 0 and subtracts, so 10:59 to 11:00 is one hour. Floor
        // division keeps this right for times before day 0.
        value = floorDiv(secondsOf(*d2), 3600) - floorDiv(secondsOf(*d1), 3600);
        break;
    case Interval::Minute:
        value = floorDiv(secondsOf(*d2), 60) - floorDiv(secondsOf(*d1), 60);
        break;
    case Interval::Second:
        value = secondsOf(*d2) - secondsOf(*d1);
        break;
    }
    sqlite3_result_int64(ctx, value);
}

void fnDatePartOf(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const auto interval = intervalOf(argv[0]);
    const auto day = dateOf(argv[1]);
    const auto firstValue = argc > 2 ? numberOf(argv[2]) : std::optional<double>(1);
    if (!interval || !day || !firstValue)
        return !interval ? invalidCall(ctx) : mismatch(ctx);
    // As in fnWeekday, a first day below 1 means Sunday.
    const int first = *firstValue < 1 ? 1 : int(*firstValue);
    const QDate date = calendarDate(*day);
    const int seconds = secondOfDay(*day);
    int value = 0;
    switch (*interval) {
    case Interval::Year:
        value = date.year();
        break;
    case Interval::Quarter:
        value = (date.month() - 1) / 3 + 1;
        break;
    case Interval::Month:
        value = date.month();
        break;
    case Interval::DayOfYear:
        value = date.dayOfYear();
        break;
    case Interval::Day:
        value = date.day();
        break;
    case Interval::Weekday:
        value = weekday(date, first);
        break;
    case Interval::Week: {
        // The same count of weeks as the "ww" mask in formatDate, but with the first day the
        // caller asked for: the week that holds 1 January is week 1.
        const int offset = weekday(QDate(date.year(), 1, 1), first) - 1;
        value = (date.dayOfYear() - 1 + offset) / 7 + 1;
        break;
    }
    case Interval::Hour:
        value = seconds / 3600;
        break;
    case Interval::Minute:
        value = seconds / 60 % 60;
        break;
    case Interval::Second:
        value = seconds % 60;
        break;
    }
    sqlite3_result_int(ctx, value);
}

// DateSerial carries months and days beyond their ranges into the next unit;
// years 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
void fnDateSerial(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    double v[3];
    if (!numbers(ctx, 3, argv, v))
        return;
    qint64 year = qint64(roundEven(v[0]));
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Months counted from year 0, starting at 0. For year 2005 and month 14 this is 24060 + 13 =
    // 24073, which splits into year 2006 and remainder 1, February.
    const qint64 months = year * 12 + qint64(roundEven(v[1])) - 1;
    const QDate first(int(floorDiv(months, 12)), int(months - floorDiv(months, 12) * 12) + 1, 1);
    // Starts from the first of the month and adds days, so day 0 is the last day of the month
    // before and day 32 runs on into the next.
    const QDate date = first.addDays(qint64(roundEven(v[2])) - 1);
    // Catches a year that QDate cannot hold, such as year 0; adding days to an invalid date leaves
    // it invalid.
    if (!date.isValid())
        return invalidCall(ctx);
    sqlite3_result_double(ctx, DateToDayNumber(date));
}

void fnTimeSerial(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    double v[3];
    if (!numbers(ctx, 3, argv, v))
        return;
    // The parts are added without range checks, so 90 minutes carry into the hours: 5400 seconds,
    // or 0.0625 of a day. A negative sum gives a time before day 0.
    const qint64 seconds =
        qint64(roundEven(v[0])) * 3600 + qint64(roundEven(v[1])) * 60 + qint64(roundEven(v[2]));
    sqlite3_result_double(ctx, fromSeconds(seconds));
}

// One body for jet_datevalue, which keeps the day, and jet_timevalue, which keeps the time as a
// fraction of a day.
template <bool DatePart> void fnDateValue(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto day = dateOf(argv[0]);
    if (!day)
        return mismatch(ctx);
    if (DatePart)
        sqlite3_result_double(ctx, double(dayOf(*day)));
    else
        sqlite3_result_double(ctx, double(secondOfDay(*day)) / kSecondsPerDay);
}

void fnNow(sqlite3_context* ctx, int, Args) {
    sqlite3_result_double(ctx, Now());
}
void fnDate(sqlite3_context* ctx, int, Args) {
    sqlite3_result_double(ctx, Today());
}
void fnTime(sqlite3_context* ctx, int, Args) {
    sqlite3_result_double(ctx, Now() - Today());
}

// Val reads the number at the start of a text, blanks inside ignored; 0 when
// there is none.
void fnVal(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A number needs no reading and comes back as a real.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    QString text = rawText(argv[0]);
    // Blanks go first, so "1 2 3" reads as 123. The patterns below are static and therefore built
    // once.
    text.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    static const QRegularExpression hex(QStringLiteral("^&[Hh]([0-9A-Fa-f]+)"));
    static const QRegularExpression octal(QStringLiteral("^&[Oo]([0-7]+)"));
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([EeDd][+-]?\\d+)?"));
    // The prefixed forms, &H and &O, are tried before the decimal one, which would not match their
    // ampersand and give 0.
    if (const auto m = hex.match(text); m.hasMatch())
        return sqlite3_result_double(ctx, double(m.captured(1).toLongLong(nullptr, 16)));
    if (const auto m = octal.match(text); m.hasMatch())
        return sqlite3_result_double(ctx, double(m.captured(1).toLongLong(nullptr, 8)));
    const auto m = decimal.match(text);
    if (!m.hasMatch())
        return sqlite3_result_double(ctx, 0);
    QString number = m.captured(0);
    number.replace(u'd', u'e').replace(u'D', u'e');
    sqlite3_result_double(ctx, QLocale::c().toDouble(number));
}

void fnCStr(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]));
}

// CInt and CLng: banker's rounding within the type's range.
template <qint64 Low, qint64 High> void fnCInteger(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    if (!numbers(ctx, 1, argv, &v))
        return;
    // Rounded before the range is checked: for CInt 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows.
    const double r = roundEven(v);
    if (r < double(Low) || r > double(High))
        return resultError(ctx, "Overflow");
    sqlite3_result_int64(ctx, qint64(r));
}

// Serves jet_csng as well, so a value converted to single keeps its full double precision.
void fnCDbl(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    if (numbers(ctx, 1, argv, &v))
        sqlite3_result_double(ctx, v);
}

void fnCCur(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    // Keeps four decimals: 1.23456 becomes 12345.6, is rounded to 12346 and gives 1.2346.
    if (numbers(ctx, 1, argv, &v))
        sqlite3_result_double(ctx, roundEven(v * 10000) / 10000);
}

void fnCDate(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto day = dateOf(argv[0]);
    if (!day)
        return mismatch(ctx);
    sqlite3_result_double(ctx, *day);
}

void fnCBool(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Follows truth(), so a text that is neither "true" nor a number gives 0 and no error.
    sqlite3_result_int(ctx, truth(argv[0]) ? 1 : 0);
}

// Int rounds down, Fix towards zero; whole inputs stay as they are.
template <bool Floor> void fnWhole(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // An integer is passed on untouched, because a detour through double would lose digits beyond
    // 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    double v = 0;
    // The two differ below zero: for -2.5 Int gives -3 and Fix gives -2.
    if (numbers(ctx, 1, argv, &v))
        resultNumber(ctx, Floor ? std::floor(v) : std::trunc(v));
}

void fnAbs(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        // The smallest 64-bit integer has no positive counterpart, so negating it would overflow;
        // it goes on to be handled as a real.
        if (v != std::numeric_limits<qint64>::min())
            return sqlite3_result_int64(ctx, v < 0 ? -v : v);
    }
    double v = 0;
    if (numbers(ctx, 1, argv, &v))
        sqlite3_result_double(ctx, std::fabs(v));
}

void fnSgn(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    if (numbers(ctx, 1, argv, &v))
        sqlite3_result_int(ctx, v > 0 ? 1 : v < 0 ? -1 : 0);
}

void fnSqr(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    if (!numbers(ctx, 1, argv, &v))
        return;
    // Refused here because the square root would be NaN, which SQLite turns into a Null without an
    // error.
    if (v < 0)
        return invalidCall(ctx);
    sqlite3_result_double(ctx, std::sqrt(v));
}

// Round(x [, decimals]) rounds half to even, as Jet does.
void fnRound(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // The second value stays 0 when no decimals are given.
    double v[2] = {0, 0};
    if (!numbers(ctx, argc, argv, v))
        return;
    const int decimals = int(v[1]);
    if (decimals < 0)
        return invalidCall(ctx);
    const double scale = std::pow(10.0, decimals);
    // Taken to 15 digits first, so 2.675 scaled is 267.5 and not 267.4999...
    const double scaled = QString::number(v[0] * scale, 'g', 15).toDouble();
    // With two decimals 2.675 is scaled to 267.5, rounded to the even 268 and gives 2.68; 2.665
    // goes from 266.5 to 266 and gives 2.66.
    const double rounded = roundEven(scaled) / scale;
    if (decimals == 0)
        resultNumber(ctx, rounded);
    else
        sqlite3_result_double(ctx, rounded);
}

// Trim, LTrim, RTrim remove blanks only.
template <bool Front, bool Back> void fnTrim(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString text = textOf(argv[0]);
    qsizetype from = 0, to = text.size();
    // The test from < to ends the loop on a text of blanks alone, and the second loop then has
    // nothing left to take.
    while (Front && from < to && text[from] == u' ')
        ++from;
    while (Back && to > from && text[to - 1] == u' ')
        --to;
    resultText(ctx, text.mid(from, to - from));
}

template <bool Upper> void fnCase(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString text = textOf(argv[0]);
    // Uses Unicode's case rules, under which a text can change its length: a German sharp s
    // becomes "SS" in upper case.
    resultText(ctx, Upper ? text.toUpper() : text.toLower());
}

void fnSpace(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double count = 0;
    if (!numbers(ctx, 1, argv, &count))
        return;
    if (count < 0)
        return invalidCall(ctx);
    // Comes after the check for a negative count and before the conversion to an integer, so a
    // huge count ends as an error and not as an attempt to allocate it.
    if (tooLong(ctx, count))
        return;
    resultText(ctx, QString(qsizetype(count), u' '));
}

// Str writes a number with a point and a leading blank for the sign's place.
void fnStr(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double v = 0;
    if (!numbers(ctx, 1, argv, &v))
        return;
    double whole = 0;
    const QString text = std::modf(v, &whole) == 0.0 && std::fabs(whole) < 1e15
                             ? QString::number(qint64(whole))
                             : FloatToStr(v, u'.');
    // 5 gives " 5" and -5 gives "-5". Zero gets the blank too.
    resultText(ctx, v >= 0 ? u' ' + text : text);
}

void fnString(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    double count = 0;
    if (!numbers(ctx, 1, argv, &count))
        return;
    QChar ch;
    // A text gives its first character and a number is a character code: the text "65" repeats
    // "6", the number 65 repeats "A".
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString text = rawText(argv[1]);
        if (text.isEmpty())
            return invalidCall(ctx);
        ch = text[0];
    } else {
        ch = QChar(char16_t(sqlite3_value_int(argv[1])));
    }
    if (count < 0)
        return invalidCall(ctx);
    if (tooLong(ctx, count))
        return;
    resultText(ctx, QString(qsizetype(count), ch));
}

void fnIsNull(sqlite3_context* ctx, int, Args argv) {
    sqlite3_result_int(ctx, isNull(argv[0]) ? 1 : 0);
}

void fnIsNumeric(sqlite3_context* ctx, int, Args argv) {
    // Uses the same reading as the arithmetic functions, so a text with the program's decimal
    // separator counts as numeric.
    sqlite3_result_int(ctx, !isNull(argv[0]) && numberOf(argv[0]) ? 1 : 0);
}

void fnIsDate(sqlite3_context* ctx, int, Args argv) {
    // Only texts can qualify. A stored day number looks like any other number to SQLite and gives
    // 0.
    sqlite3_result_int(
        ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseDate(rawText(argv[0])) ? 1 : 0);
}

void fnAsc(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString text = textOf(argv[0]);
    if (text.isEmpty())
        return invalidCall(ctx);
    // The code of the first UTF-16 unit; fnChr turns such a code back into a character.
    sqlite3_result_int(ctx, text[0].unicode());
}

void fnChr(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double code = 0;
    if (!numbers(ctx, 1, argv, &code))
        return;
    // Checked before the conversion to a 16-bit unit, which would otherwise wrap a larger code
    // round to another character.
    if (code < 0 || code > 0xFFFF)
        return invalidCall(ctx);
    resultText(ctx, QString(QChar(char16_t(code))));
}

void fnReplace(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const QString sought = textOf(argv[1]);
    QString text = textOf(argv[0]);
    // The search respects case, unlike the comparisons and LIKE in this file. With nothing to seek
    // the text stays as it is.
    if (!sought.isEmpty())
        text.replace(sought, textOf(argv[2]));
    resultText(ctx, text);
}

// A date as a data set shows it, which is what LIKE compares in Jet.
void fnDateText(sqlite3_context* ctx, int, Args argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return resultText(ctx, DateFieldText(sqlite3_value_double(argv[0])));
    // A text or blob is handed on unchanged.
    default:
        return sqlite3_result_value(ctx, argv[0]);
    }
}

// A computed value as a date column stores it or a condition compares it
// with a date (the column named by the second argument): a text becomes the
// day it names, as a quoted text written there does; anything else stays as
// it is.
void dayOfDateValue(sqlite3_context* ctx, Args argv, DateTextUse use) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[0]);
    // Caught here so that the statement fails with the exception's own message, which guardedCall
    // would not read from its Message member.
    try {
        sqlite3_result_double(ctx, DayOfDateText(rawText(argv[0]), rawText(argv[1]), use));
    } catch (const EDatabaseError& e) {
        const QByteArray message = e.Message.toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

void fnStoredDay(sqlite3_context* ctx, int, Args argv) {
    dayOfDateValue(ctx, argv, DateTextUse::Stored);
}

void fnComparedDay(sqlite3_context* ctx, int, Args argv) {
    dayOfDateValue(ctx, argv, DateTextUse::Compared);
}

// WordRun(text, run): the run stands in the text as whole words.
void fnWordRun(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, ContainsWordRun(textOf(argv[0]), textOf(argv[1])) ? 1 : 0);
}

// a + b: two texts are joined; anything else is added as numbers.
void fnAdd(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // Asked before the operands are read as numbers: the texts "1" and "2" give "12", while the
    // text "1" and the number 2 give 3.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        return resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
    // Applies SQLite's numeric conversion, so a text such as "2" counts as an integer here.
    const int t0 = sqlite3_value_numeric_type(argv[0]), t1 = sqlite3_value_numeric_type(argv[1]);
    if (t0 == SQLITE_INTEGER && t1 == SQLITE_INTEGER) {
        sqlite3_int64 sum = 0;
        // Integers are added exactly. When the sum does not fit in 64 bits the code falls through
        // and adds the operands as reals.
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]),
                                    &sum))
            return sqlite3_result_int64(ctx, sum);
    }
    double v[2];
    if (numbers(ctx, 2, argv, v))
        resultNumber(ctx, v[0] + v[1]);
}

// a \ b and a Mod b: both operands rounded to whole numbers; the quotient is
// truncated and the remainder takes the sign of a.
template <bool Remainder> void fnWholeDivision(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    double v[2];
    if (!numbers(ctx, 2, argv, v))
        return;
    const qint64 a = qint64(roundEven(v[0])), b = qint64(roundEven(v[1]));
    // Tested after the rounding, since a divisor such as 0.4 becomes 0 only there.
    if (b == 0)
        return resultError(ctx, "Division by zero");
    sqlite3_result_int64(ctx, Remainder ? a % b : a / b);
}

void fnPower(sqlite3_context* ctx, int, Args argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    double v[2];
    // A whole result comes back as an integer, 2 ^ 3 as 8. A power with no real result is NaN,
    // which SQLite returns as Null.
    if (numbers(ctx, 2, argv, v))
        resultNumber(ctx, std::pow(v[0], v[1]));
}

// First and Last: the value of the group's first and last row.
struct Kept {
    // A copy owned by the aggregate: lastStep frees it when it takes a newer one, keptFinal when
    // the group ends.
    sqlite3_value* value;
    // Tells that a row was seen, so that a first value of Null is kept and not replaced by a later
    // row's.
    bool set;
};

void firstStep(sqlite3_context* ctx, int, Args argv) {
    // SQLite gives the same block for each row of a group, filled with zeros at first, so set
    // starts as false.
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (!kept)
        return sqlite3_result_error_nomem(ctx);
    if (!kept->set) {
        // The argument is valid only during this call, so it has to be copied to last until the
        // group ends.
        kept->value = sqlite3_value_dup(argv[0]);
        kept->set = true;
    }
}

// Replaces the kept value with each row, in the order in which SQLite visits the group.
void lastStep(sqlite3_context* ctx, int, Args argv) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (!kept)
        return sqlite3_result_error_nomem(ctx);
    if (kept->set)
        sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->set = true;
}

void keptFinal(sqlite3_context* ctx) {
    // A size of 0 asks for the block without creating one: a group without rows gives none, and
    // the result is Null.
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
    if (!kept || !kept->set || !kept->value)
        return sqlite3_result_null(ctx);
    // The result is set before the copy is freed, because SQLite takes its own copy from it here.
    sqlite3_result_value(ctx, kept->value);
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

// ---- text comparison: case-insensitive over all of Unicode, as Jet compares

// The collation of text columns (declared NOCASE) and of comparisons the
// translator marks. Pure ASCII texts are compared byte by byte with A-Z folded,
// which orders them exactly as the general rule below does.
int compareText(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    // The texts come with lengths and need not end in a zero byte, so the loop runs over the
    // shorter one.
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        unsigned ca = a[i], cb = b[i];
        // Up to here both texts were ASCII and equal but for case, so i is a character boundary in
        // both, and comparing what is left decides the whole.
        if ((ca | cb) & 0x80u) {
            const QString ta = QString::fromUtf8(reinterpret_cast<const char*>(a + i), n1 - i);
            const QString tb = QString::fromUtf8(reinterpret_cast<const char*>(b + i), n2 - i);
            return ta.compare(tb, Qt::CaseInsensitive);
        }
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return int(ca) - int(cb);
    }
    // One text begins with the other, or they are equal: "ab" sorts before "abc", with a result of
    // -1.
    return n1 - n2;
}

// Jet's LIKE: % any run, _ one character, [abc], [a-g] and [!x] one character of
// (or not of) a list, an escape character when given; case-insensitive as above.
struct LikeToken {
    // The type decides which other fields count: c for Char, ranges and negated for Set, none for
    // Run and One.
    enum Type { Run, One, Char, Set } type = Char;
    QChar c;
    // Both ends belong to a range; a single listed character is a range from itself to itself.
    QList<std::pair<QChar, QChar>> ranges;
    bool negated = false;

    // Answers for one character. A Run stands for any number of them, so it gives false here and
    // the matching loop has to handle it beforehand.
    bool matches(QChar x) const {
        switch (type) {
        case One:
            return true;
        case Char:
            return x == c;
        case Set: {
            bool in = false;
            for (const auto& [lo, hi] : ranges)
                in = in || (x >= lo && x <= hi);
            // Flips the answer for a negated list.
            return in != negated;
        }
        case Run:
            break;
        }
        return false;
    }
};

// Takes the pattern already case-folded, because the tokens are compared as they stand with folded
// text.
std::vector<LikeToken> likeTokens(const QString& pattern, QChar escape) {
    std::vector<LikeToken> tokens;
    const int n = int(pattern.size());
    for (int i = 0; i < n; ++i) {
        LikeToken t;
        const QChar c = pattern[i];
        // Tested first, so that an escaped %, _ or [ is an ordinary character. An escape character
        // at the end of the pattern stands for itself.
        if (!escape.isNull() && c == escape && i + 1 < n) {
            t.c = pattern[++i];
        } else if (c == u'%') {
            t.type = LikeToken::Run;
        } else if (c == u'_') {
            t.type = LikeToken::One;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            // Reached only when a closing bracket follows; a "[" without one is an ordinary
            // character.
            const int end = int(pattern.indexOf(u']', i + 1));
            t.type = LikeToken::Set;
            int k = i + 1;
            // The mark negates only when something follows it, so "[!]" is a list that holds "!"
            // itself.
            if (k < end && pattern[k] == u'!' && end > k + 1) {
                t.negated = true;
                ++k;
            }
            for (; k < end; ++k) {
                // "a-g" takes three characters and makes one range. A hyphen at the start or end
                // of the list has no partner and stands for itself.
                if (k + 2 < end && pattern[k + 1] == u'-') {
                    t.ranges.append({pattern[k], pattern[k + 2]});
                    k += 2;
                } else {
                    t.ranges.append({pattern[k], pattern[k]});
                }
            }
            // Leaves i on the closing bracket, which the loop's own step then passes.
            i = end;
        } else {
            t.c = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Greedy matching with a return to the last % on a mismatch: every other token
// stands for exactly one character. `at(i)` gives the text's i-th character,
// already case-folded.
template <typename CharAt>
bool likeMatches(const std::vector<LikeToken>& tokens, int n, CharAt at) {
    // t walks the tokens and x the text; runToken and runText remember the last % and where its
    // attempt began.
    size_t t = 0;
    int x = 0;
    size_t runToken = std::string::npos;
    int runText = 0;
    while (x < n) {
        // The run is first taken as empty. It has to be tested before matches(), which gives false
        // for it.
        if (t < tokens.size() && tokens[t].type == LikeToken::Run) {
            runToken = t++;
            runText = x;
        } else if (t < tokens.size() && tokens[t].matches(at(x))) {
            ++t;
            ++x;
        } else if (runToken != std::string::npos) {
            // Lets the last % swallow one more character and tries again behind it. For "%ab" over
            // "aab" the attempt at 0 fails on the second "a", and the one at 1 succeeds. Earlier
            // runs need no second try, since the last one can take up whatever they would.
            t = runToken + 1;
            x = ++runText;
        } else {
            return false;
        }
    }
    // Runs left over match nothing, so "ab%" also matches "ab". Another token left over means the
    // text was too short.
    while (t < tokens.size() && tokens[t].type == LikeToken::Run)
        ++t;
    return t == tokens.size();
}

// A pattern parsed once for a whole statement: SQLite keeps it with the
// statement while the pattern argument (a literal or a bound parameter) stays
// the same, so a scan does not parse it again for every row.
struct CompiledLike {
    QByteArray pattern, escape; // the arguments as they came, to tell changed ones
    std::vector<LikeToken> tokens;
    // The same tokens for ASCII texts, when they are runs, single characters and
    // ASCII characters only (no lists): kRun, kOne or a case-folded byte.
    static constexpr short kRun = -1, kOne = -2;
    // Folded bytes lie between 0 and 127, so the negative marks for runs and single characters
    // cannot be mistaken for one.
    std::vector<short> ascii;
    // When false, ascii may lack tokens and must not be used for matching.
    bool asciiUsable = false;
};

// SQLite calls this when it lets go of a kept pattern; delete fits the make_unique in compileLike.
void dropCompiledLike(void* compiled) {
    delete static_cast<CompiledLike*>(compiled);
}

// like()'s pattern (and escape, when given), case-folded and parsed.
std::unique_ptr<CompiledLike> compileLike(int argc, Args argv) {
    auto compiled = std::make_unique<CompiledLike>();
    // Needs an escape text that is not empty, which fnLike checks beforehand. It is folded like
    // the pattern, or a letter used as escape would no longer be found there.
    const QChar escape = argc == 3 ? textOf(argv[2]).front().toCaseFolded() : QChar();
    compiled->tokens = likeTokens(textOf(argv[0]).toCaseFolded(), escape);
    compiled->asciiUsable = true;
    for (const LikeToken& t : compiled->tokens) {
        if (t.type == LikeToken::Run || t.type == LikeToken::One)
            compiled->ascii.push_back(t.type == LikeToken::Run ? CompiledLike::kRun
                                                               : CompiledLike::kOne);
        else if (t.type == LikeToken::Char && t.c.unicode() < 0x80)
            compiled->ascii.push_back(short(t.c.unicode()));
        else
            compiled->asciiUsable = false;
    }
    return compiled;
}

unsigned char foldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// likeMatches over ASCII bytes with ASCII tokens. After a run the text moves
// straight on to the next place where the following character stands.
bool asciiLikeMatches(const std::vector<short>& tokens, const unsigned char* text, int n) {
    const size_t count = tokens.size();
    size_t t = 0;
    int x = 0;
    size_t runToken = std::string::npos;
    int runText = 0;
    // Skips places where the character after the run cannot match: for "%b" over "aab" it goes
    // straight to 2. Behind a run followed by _ or by nothing it stays put. runText moves along,
    // so the next attempt starts one place past this one.
    const auto skipToNext = [&] {
        if (t < count && tokens[t] >= 0)
            while (x < n && foldAscii(text[x]) != tokens[t])
                ++x;
        runText = x;
    };
    while (x < n) {
        if (t < count && tokens[t] == CompiledLike::kRun) {
            runToken = t++;
            runText = x;
            skipToNext();
        } else if (t < count &&
                   (tokens[t] == CompiledLike::kOne || tokens[t] == foldAscii(text[x]))) {
            ++t;
            ++x;
        } else if (runToken != std::string::npos) {
            t = runToken + 1;
            // The next attempt begins one character after the last one, and skipToNext then finds
            // the first place worth trying.
            x = runText + 1;
            skipToNext();
        } else {
            return false;
        }
    }
    // If the sought character was not found, x has reached the end with that token still open, and
    // the count below gives false.
    while (t < count && tokens[t] == CompiledLike::kRun)
        ++t;
    return t == count;
}

bool matchesLike(const CompiledLike& like, sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto* bytes = sqlite3_value_text(value);
        const int n = sqlite3_value_bytes(value);
        // Pure ASCII folds by A-Z alone, exactly as the general path folds it;
        // the bytes are read where they are.
        if (std::all_of(bytes, bytes + n, [](unsigned char c) { return c < 0x80; })) {
            // Lists, and pattern characters beyond ASCII, need the general tokens, but the text
            // can still be read byte by byte without being converted.
            if (like.asciiUsable)
                return asciiLikeMatches(like.ascii, bytes, n);
            return likeMatches(like.tokens, n,
                               [bytes](int i) { return QChar(foldAscii(bytes[i])); });
        }
    }
    // For texts with characters beyond ASCII and for numbers, which are matched in the form textOf
    // gives them.
    const QString text = textOf(value).toCaseFolded();
    return likeMatches(like.tokens, int(text.size()), [&text](int i) { return text[i]; });
}

// A text argument's bytes as they stand in SQLite's value; empty for any other.
QByteArray rawBytes(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    // Points at SQLite's own bytes and copies nothing, so the result must not outlive the call
    // that received the value.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                   sqlite3_value_bytes(v));
}

// like(pattern, text [, escape]), SQLite's argument order for "text LIKE pattern".
void fnLike(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    // Only texts are kept: a number's text is Jet's, not the one SQLite gives.
    const QByteArray pattern = rawBytes(argv[0]);
    // A missing escape and one that is not a text both give a null array here; the tests further
    // down tell them apart.
    const QByteArray escape = argc == 3 ? rawBytes(argv[2]) : QByteArray();
    const auto* kept = static_cast<const CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    // SQLite ties the kept pattern to argument 0 alone, so the escape has to be compared here as
    // well.
    if (kept && !pattern.isNull() && kept->pattern == pattern && kept->escape == escape)
        return sqlite3_result_int(ctx, matchesLike(*kept, argv[1]) ? 1 : 0);

    if (isNull(argv[0]) || (argc == 3 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    // Must come before compileLike, which takes the first character of the escape without looking
    // at its length.
    if (argc == 3 && textOf(argv[2]).size() != 1)
        return resultError(ctx, "ESCAPE expression must be a single character");
    std::unique_ptr<CompiledLike> compiled = compileLike(argc, argv);
    // The result is set before the pattern is handed over, because SQLite may drop it at once and
    // the object would then be gone.
    sqlite3_result_int(ctx, matchesLike(*compiled, argv[1]) ? 1 : 0);
    // Kept only when the pattern, and the escape if given, came as texts, since the comparison
    // above works on their bytes.
    if (!pattern.isNull() && (argc == 2 || !escape.isNull())) {
        // Real copies, because the arrays from rawBytes point at memory that SQLite may reuse
        // after this call.
        compiled->pattern = QByteArray(pattern.constData(), pattern.size());
        compiled->escape = QByteArray(escape.constData(), escape.size());
        // release() hands ownership to SQLite, which frees the object through dropCompiledLike.
        sqlite3_set_auxdata(ctx, 0, compiled.release(), dropCompiledLike);
    }
}

struct Function {
    const char* name;
    // SQLite picks a function by name and number of arguments, so a function with an optional
    // argument has one entry for each count.
    int args; // -1: any number
    void (*call)(sqlite3_context*, int, Args);
    // False for the three clock functions. For the others SQLite may work out a call with constant
    // arguments once for the whole statement.
    bool deterministic = true;
};

// SQLite keeps pointers to these entries, so the table has to live as long as the connections do.
// The two "like" entries take the place of SQLite's own LIKE operator. Functions entered with -1
// arguments are called with whatever count the statement has.
const Function kFunctions[] = {
    {"jet_iif", 3, fnIIf},
    {"jet_concat", -1, fnConcat},
    {"jet_switch", -1, fnSwitch},
    {"jet_choose", -1, fnChoose},
    {"jet_year", 1, fnDatePart<0>},
    {"jet_month", 1, fnDatePart<1>},
    {"jet_day", 1, fnDatePart<2>},
    {"jet_hour", 1, fnDatePart<3>},
    {"jet_minute", 1, fnDatePart<4>},
    {"jet_second", 1, fnDatePart<5>},
    {"jet_weekday", 1, fnWeekday},
    {"jet_weekday", 2, fnWeekday},
    {"jet_format", 1, fnFormat},
    {"jet_format", 2, fnFormat},
    {"jet_mid", 2, fnMid},
    {"jet_mid", 3, fnMid},
    {"jet_left", 2, fnSide<true>},
    {"jet_right", 2, fnSide<false>},
    {"jet_len", 1, fnLen},
    {"jet_instr", -1, fnInStr},
    {"jet_nz", 1, fnNz},
    {"jet_nz", 2, fnNz},
    {"jet_dateadd", 3, fnDateAdd},
    {"jet_datediff", 3, fnDateDiff},
    {"jet_datediff", 4, fnDateDiff},
    {"jet_datepart", 2, fnDatePartOf},
    {"jet_datepart", 3, fnDatePartOf},
    {"jet_dateserial", 3, fnDateSerial},
    {"jet_timeserial", 3, fnTimeSerial},
    {"jet_datevalue", 1, fnDateValue<true>},
    {"jet_timevalue", 1, fnDateValue<false>},
    {"jet_now", 0, fnNow, false},
    {"jet_date", 0, fnDate, false},
    {"jet_time", 0, fnTime, false},
    {"jet_val", 1, fnVal},
    {"jet_cstr", 1, fnCStr},
    {"jet_cint", 1, fnCInteger<-32768, 32767>},
    {"jet_clng", 1, fnCInteger<-2147483648LL, 2147483647LL>},
    {"jet_cdbl", 1, fnCDbl},
    {"jet_csng", 1, fnCDbl},
    {"jet_ccur", 1, fnCCur},
    {"jet_cdate", 1, fnCDate},
    {"jet_cbool", 1, fnCBool},
    {"jet_int", 1, fnWhole<true>},
    {"jet_fix", 1, fnWhole<false>},
    {"jet_abs", 1, fnAbs},
    {"jet_sgn", 1, fnSgn},
    {"jet_sqr", 1, fnSqr},
    {"jet_round", 1, fnRound},
    {"jet_round", 2, fnRound},
    {"jet_trim", 1, fnTrim<true, true>},
    {"jet_ltrim", 1, fnTrim<true, false>},
    {"jet_rtrim", 1, fnTrim<false, true>},
    {"jet_ucase", 1, fnCase<true>},
    {"jet_lcase", 1, fnCase<false>},
    {"jet_space", 1, fnSpace},
    {"jet_str", 1, fnStr},
    {"jet_string", 2, fnString},
    {"jet_isnull", 1, fnIsNull},
    {"jet_isnumeric", 1, fnIsNumeric},
    {"jet_isdate", 1, fnIsDate},
    {"jet_asc", 1, fnAsc},
    {"jet_chr", 1, fnChr},
    {"jet_replace", 3, fnReplace},
    {"jet_datetext", 1, fnDateText},
    {"jet_storedday", 2, fnStoredDay},
    {"jet_comparedday", 2, fnComparedDay},
    {"jet_wordrun", 2, fnWordRun},
    {"jet_intdiv", 2, fnWholeDivision<false>},
    {"jet_power", 2, fnPower},
    {"jet_add", 2, fnAdd},
    {"jet_mod", 2, fnWholeDivision<true>},
    {"like", 2, fnLike},
    {"like", 3, fnLike},
};

// Every function runs through this: an exception (a value too large to hold)
// becomes the statement's error instead of unwinding through SQLite's frames.
void guardedCall(sqlite3_context* ctx, int argc, Args argv) {
    // The entry that RegisterJetFunctions passed as user data, which is how one callback serves
    // the whole table.
    const auto* f = static_cast<const Function*>(sqlite3_user_data(ctx));
    try {
        f->call(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that it is told as SQLite's own
        // out-of-memory error.
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "Function failed", -1);
    }
}

} // namespace

void RegisterJetFunctions(sqlite3* db) {
    // Replaces SQLite's built-in NOCASE, which folds ASCII letters only. Indexes on such columns
    // are sorted by this rule, so a connection that works with them needs it registered first.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, compareText, nullptr);
    for (const Function& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // SQLite takes the user data as a plain pointer, hence the const_cast; guardedCall reads
        // it back as const. It is given as the callback in place of f.call, so that no exception
        // passes through SQLite.
        sqlite3_create_function_v2(db, f.name, f.args, flags, const_cast<Function*>(&f),
                                   guardedCall, nullptr, nullptr, nullptr);
    }
    // An aggregate has no plain callback but a step and a final one. These do not pass through
    // guardedCall; they consist of calls to SQLite's C functions, which report failure without
    // exceptions.
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep,
                               keptFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, lastStep,
                               keptFinal, nullptr);
}
