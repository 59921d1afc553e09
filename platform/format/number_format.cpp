/*
 * Turns doubles into text and text into numbers with separators the caller passes in, so no locale
 * takes part. The mask, general, fixed and money formatters break a value into a Decimal, round
 * its digits as text and cut them into an integer and a fraction part; the printf-style formatter
 * hands the value straight to std::to_chars. Money texts are built on the mask formatter, and a
 * stored money text is parsed first and then written the same way. The parsers rest on Try forms
 * that report failure by their result and leave the output untouched. The last parsed mask is kept
 * between calls, one per thread.
 */
#include "platform/format/number_format.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A value as decimal digits: value = 0.<digits> x 10^point. Digits carry no
// leading or trailing zeros; zero has no digits.
struct Decimal {
    std::string digits;
    // Counted from the left end of the digits: 600 is "6" with point 3, 66.666 is "66666" with
    // point 2, and 0.05 is "5" with point -1.
    int point = 0;
    // Stays set when rounding leaves nothing, so code that writes a sign after rounding must ask
    // isZero() too; otherwise -0.3 under the mask "0" would read "-0".
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// Few enough digits for binary noise to vanish: 0.1 + 0.2 comes out as 0.3, not
// 0.30000000000000004.
constexpr int kSignificantDigits = 15;

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Gives zero a single form. If 0.004 rounded to two decimals kept its point of -2,
    // fractionDigits would return "00" for it and an optional-digit mask would show decimals.
    if (d.digits.empty())
        d.point = 0;
}

// The value to 15 significant digits, rounded to nearest as the conversion does.
Decimal toDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    // One digit before the point and 14 after it: 66.666 gives "6.66660000000000e+01". The sign
    // was taken above, so only the magnitude is converted.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             kSignificantDigits - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    for (const char* c = buf; c < e; ++c)
        if (*c != '.')
            d.digits += *c;
    // from_chars accepts a minus but no plus, so the "+" of "e+01" has to be stepped over.
    const char* exponent = e + 1;
    if (exponent < res.ptr && *exponent == '+')
        ++exponent;
    int power = 0;
    std::from_chars(exponent, res.ptr, power);
    // Scientific notation has one digit before its point and Decimal has none, hence the extra
    // one: 6.6666e+01 is 0.66666 x 10^2.
    d.point = power + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the dropped rest.
void roundDigits(Decimal& d, int keep) {
    if (keep >= int(d.digits.size()))
        return;
    // The value is below a tenth of the last place kept, so it cannot round up: 0.05 to whole
    // numbers has point -1, which makes keep -1, and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    // A keep of 0 is valid here: 0.6 to whole numbers drops its only digit, finds none left to
    // raise, and the inserted "1" with point 1 makes it 1.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // The carry runs left through nines. 9.996 to two decimals keeps "999", turns it into
        // "000", gains a leading "1" and one more integer place, and ends as "1" with point 2,
        // which is 10.
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    stripTrailingZeros(d);
}

// Works on the decimal digits and not on the binary value, so 1.005 to two decimals is "1005" with
// point 1, keeps three digits and gives 1.01, although the double lies slightly below 1.005.
void roundToDecimals(Decimal& d, int decimals) {
    roundDigits(d, d.point + decimals);
}

// Digits before the point (no leading zeros; empty for a value below 1).
std::string integerDigits(const Decimal& d) {
    if (d.point <= 0)
        return {};
    std::string s = d.digits.substr(0, std::min<size_t>(d.point, d.digits.size()));
    // Puts back the zeros that were stripped from a whole number: "6" with point 3 becomes "600".
    s.append(d.point - s.size(), '0');
    return s;
}

// Digits after the point, without trailing zeros.
std::string fractionDigits(const Decimal& d) {
    if (int(d.digits.size()) <= d.point)
        return {};
    if (d.point >= 0)
        return d.digits.substr(d.point);
    // A negative point stands for zeros between the decimal point and the first digit: "5" with
    // point -2 gives "005", the fraction of 0.005.
    return std::string(-d.point, '0') + d.digits;
}

QString specialText(double value) {
    // NaN has to be tested first: every comparison with it is false, so it would otherwise be
    // written as "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Needs a value other than zero, since it reads the first digit unasked. FloatToStr returns
// earlier for zero, and in FloatToStrFixed a point above the precision rules zero out.
QString scientificText(const Decimal& d, QChar decimalSeparator) {
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1)
        out += decimalSeparator + QString::fromLatin1(d.digits.substr(1));
    out += QStringLiteral("E") + QString::number(d.point - 1);
    return out;
}

// One element of a parsed picture mask.
struct MaskItem {
    enum Kind { Zero, Hash, Point, Literal } kind;
    // Filled for Literal items only; the other kinds take their text from the value.
    QString text;
};

struct Mask {
    std::vector<MaskItem> items;
    bool grouping = false;
    bool percent = false;
    int integerPlaces = 0; // placeholders before the point
    int minInteger = 0;    // from the first '0' before the point to the point
    int maxDecimals = 0;   // placeholders after the point
    int minDecimals = 0;   // up to the last '0' after the point
};

// Reads the mask once from left to right. The meaning of a character depends on what came before
// it: after the first point, a further "." or "," is plain text, and nothing inside quotes counts
// as a placeholder, a separator or a percent sign.
Mask parseMask(const QString& text) {
    Mask m;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the mask as its text.
            const qsizetype stop = end < 0 ? text.size() : end;
            m.items.push_back({MaskItem::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            m.items.push_back({c == u'0' ? MaskItem::Zero : MaskItem::Hash, {}});
            if (afterPoint) {
                ++m.maxDecimals;
                // A '0' also makes the '#' places before it obligatory: ".0#0#" has four decimals
                // at most and three at least.
                if (c == u'0')
                    m.minDecimals = m.maxDecimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = m.integerPlaces;
                ++m.integerPlaces;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            m.items.push_back({MaskItem::Point, {}});
        } else if (c == u',' && !afterPoint) {
            m.grouping = true;
        } else {
            if (c == u'%')
                m.percent = true;
            m.items.push_back({MaskItem::Literal, QString(c)});
        }
    }
    // "##0" has its first zero at place 2 of 3, so one digit is obligatory; "0##" makes all three
    // obligatory.
    m.minInteger = firstZero < 0 ? 0 : m.integerPlaces - firstZero;
    return m;
}

// Writes the integer digits that belong to integer placeholder `place`.
void appendIntegerDigits(QString& out, const std::string& digits, int place, int places,
                         bool grouping, QChar thousandSeparator) {
    const int n = int(digits.size());
    // Digits are aligned to the right end of the placeholders, so this is negative for a place the
    // number does not reach, and the loop then writes nothing. With "#,##0", the value 5 appears
    // only at the last place, while 1234567 puts "1234" into the first.
    const int last = n - places + place;     // the digit this placeholder holds
    const int first = place == 0 ? 0 : last; // the first placeholder takes the excess
    for (int i = std::max(first, 0); i <= last; ++i) {
        out += QLatin1Char(digits[i]);
        // A separator follows a digit when a multiple of three digits remains, except after the
        // last one, where zero remains.
        if (grouping && i < n - 1 && (n - 1 - i) % 3 == 0)
            out += thousandSeparator;
    }
}

// The parsed form of a mask: callers format whole columns with one mask, so
// the last mask read is kept.
const Mask& parsedMask(const QString& text) {
    // The returned reference stays tied to this one slot: the next call on the same thread with a
    // different mask overwrites what it refers to.
    thread_local QString lastText;
    thread_local Mask last = parseMask(lastText);
    if (text != lastText) {
        // The text is stored after the parse, so if parsing throws, the old text still matches the
        // old mask.
        last = parseMask(text);
        lastText = text;
    }
    return last;
}

} // namespace

QString FormatFloat(const QString& mask, double value, QChar decimalSeparator,
                    QChar thousandSeparator) {
    const Mask& m = parsedMask(mask);
    if (mask.isEmpty())
        return FloatToStr(value, decimalSeparator);
    // Scaling comes before the finite test because it can overflow: a huge percentage is then
    // written as "INF" and never reaches the digit conversion.
    if (m.percent)
        value *= 100;
    if (!std::isfinite(value))
        return specialText(value);

    Decimal d = toDecimal(value);
    // With "##0.#", 66.666 keeps 2 + 1 digits and becomes "667", that is "66" and "7". After this
    // step the fraction is never longer than the mask's decimal places.
    roundToDecimals(d, m.maxDecimals);
    std::string whole = integerDigits(d);
    if (int(whole.size()) < m.minInteger)
        whole.insert(0, m.minInteger - whole.size(), '0');
    std::string fraction = fractionDigits(d);
    if (int(fraction.size()) < m.minDecimals)
        fraction.append(m.minDecimals - fraction.size(), '0');

    // The sign goes in front of everything, even literals that open the mask; MoneyText relies on
    // finding it as the first character.
    QString out = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
    int integerPlace = 0;
    int decimalPlace = 0;
    bool afterPoint = false;
    for (const MaskItem& item : m.items) {
        switch (item.kind) {
        case MaskItem::Literal:
            out += item.text;
            break;
        case MaskItem::Point:
            afterPoint = true;
            if (m.integerPlaces == 0) // a mask like ".##" still shows the integer part
                appendIntegerDigits(out, whole, 0, 1, m.grouping, thousandSeparator);
            // The separator depends on the padded fraction, so 50 under "##0.#" ends without one,
            // while "0.0" writes "50,0".
            if (!fraction.empty())
                out += decimalSeparator;
            break;
        case MaskItem::Zero:
        case MaskItem::Hash:
            if (!afterPoint) {
                appendIntegerDigits(out, whole, integerPlace++, m.integerPlaces, m.grouping,
                                    thousandSeparator);
            } else {
                if (decimalPlace < int(fraction.size()))
                    out += QLatin1Char(fraction[decimalPlace]);
                ++decimalPlace;
            }
            break;
        }
    }
    return out;
}

QString FloatToStr(double value, QChar decimalSeparator) {
    if (!std::isfinite(value))
        return specialText(value);
    const Decimal d = toDecimal(value);
    if (d.isZero())
        return QStringLiteral("0");
    // Plain notation covers up to 15 integer digits and down to 0.0001 (point -3); 1E15 has point
    // 16 and 0.00001 has point -4, so both turn scientific.
    if (d.point > kSignificantDigits || d.point < -3)
        return scientificText(d, decimalSeparator);
    std::string whole = integerDigits(d);
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    const std::string fraction = fractionDigits(d);
    if (!fraction.empty())
        out += decimalSeparator + QString::fromLatin1(fraction);
    return out;
}

// Limits the significant digits first and the decimals second; the choice of notation lies between
// the two because the first rounding can add an integer digit.
QString FloatToStrFixed(double value, int precision, int digits, QChar decimalSeparator) {
    if (!std::isfinite(value))
        return specialText(value);
    precision = std::clamp(precision, 1, kSignificantDigits);
    digits = std::max(digits, 0);
    Decimal d = toDecimal(value);
    roundDigits(d, precision);
    // With precision 5, 99999.6 rounds to 100000, whose point is 6, and is written "1E5".
    if (d.point > precision)
        return scientificText(d, decimalSeparator);
    roundToDecimals(d, digits);
    std::string whole = integerDigits(d);
    std::string fraction = fractionDigits(d);
    // The count is unsigned, so the fraction must not be longer than `digits`; the rounding to
    // decimals just above ensures that.
    fraction.append(digits - fraction.size(), '0');
    QString out = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
    out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    if (digits > 0)
        out += decimalSeparator + QString::fromLatin1(fraction);
    return out;
}

QString MoneyText(double amount, QChar decimalSeparator, const QString& currency) {
    // The thousands mark must differ from the decimal separator in use, hence a blank beside a
    // comma.
    const QChar thousands = decimalSeparator == u',' ? u' ' : u',';
    // The last place of the mask is a '0', so an amount that rounds to zero still shows "0" after
    // the currency.
    QString digits = FormatFloat(QStringLiteral("#,##0"), amount, decimalSeparator, thousands);
    // The sign of a negative amount stands before the currency's: "-$5".
    if (digits.startsWith(u'-'))
        return u'-' + currency + digits.mid(1);
    return currency + digits;
}

QString MoneyTextOf(const QString& stored, QChar decimalSeparator) {
    const QString text = stored.trimmed();
    // A sign, then digits in groups of three after the first, all groups split
    // by one kind of separator (or by none).
    static const QRegularExpression money(QStringLiteral(
        "^(\\D*?)\\s*(\\d{1,3}(?:([,. \\x{00a0}\\x{202f}'])\\d{3}(?:\\3\\d{3})*)?|\\d+)$"));
    const QRegularExpressionMatch match = money.match(text);
    // Anything else goes back unchanged, outer blanks included: "100-200" has digits on both sides
    // of a sign, "1.85" has no group of three, and "1,234.567" mixes two separators.
    if (!match.hasMatch())
        return stored;
    QString amount = match.captured(2);
    // Drops the group separators, so "27,000,000" is read as 27000000.
    amount.remove(QRegularExpression(QStringLiteral("\\D")));
    bool ok = false;
    const double value = amount.toDouble(&ok);
    if (!ok)
        return stored;
    QString sign = match.captured(1).trimmed();
    // The empty case must come first, because back() needs at least one character.
    if (sign.isEmpty())
        sign = QStringLiteral("$");
    else if (sign.back().isLetter())
        sign += u' '; // a currency written in letters stands apart: "EUR 600 000"
    return MoneyText(value, decimalSeparator, sign);
}

// Walks the format once, copying plain text and replacing the single conversion. Flags, width and
// precision are read by hand in printf's order; a length modifier or "*" ends up as an unsupported
// conversion and throws.
QString FormatC(const char* format, double value) {
    QString out;
    bool used = false;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += QLatin1Char(*p);
            continue;
        }
        if (p[1] == '%') {
            out += u'%';
            ++p;
            continue;
        }
        bool left = false, plus = false, space = false, zero = false, alt = false;
        for (++p; *p && std::string_view("-+ 0#").find(*p) != std::string_view::npos; ++p) {
            left |= *p == '-';
            plus |= *p == '+';
            space |= *p == ' ';
            zero |= *p == '0';
            alt |= *p == '#';
        }
        int width = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            width = width * 10 + (*p - '0');
        int precision = 6;
        if (*p == '.') {
            precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                precision = precision * 10 + (*p - '0');
        }
        const char conv = *p;
        std::chars_format kind;
        // Setting bit 0x20 folds upper case into lower. A format that ends inside a conversion
        // arrives here with the terminating null and throws, so the loop never steps past the end
        // of the string.
        switch (conv | 0x20) {
        case 'f':
            kind = std::chars_format::fixed;
            break;
        case 'e':
            kind = std::chars_format::scientific;
            break;
        case 'g':
            kind = std::chars_format::general;
            break;
        default:
            throw std::invalid_argument(std::string("unsupported conversion in format ") + format);
        }
        if (used)
            throw std::invalid_argument(std::string("more than one value in format ") + format);
        used = true;
        // As in C, "%.0g" means one significant digit.
        if ((conv | 0x20) == 'g' && precision == 0)
            precision = 1;

        char buf[400];
        // Formats the magnitude without its sign, so that zero padding can later go between the
        // two.
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), kind, precision);
        QString body = QString::fromLatin1(buf, res.ptr - buf);
        if (alt && precision == 0 && kind == std::chars_format::fixed)
            body += u'.';
        if (conv >= 'A' && conv <= 'Z')
            body = body.toUpper();
        // Follows the sign bit as printf does: -0.04 with "%.1f" gives "-0.0", where FormatFloat
        // would drop the minus.
        QString sign = std::signbit(value) && !std::isnan(value) ? QStringLiteral("-")
                       : plus                                    ? QStringLiteral("+")
                       : space                                   ? QStringLiteral(" ")
                                                                 : QString();
        // For -2.5, "%06.1f" gives "-002.5", "%6.1f" puts two blanks before the sign, and "%-6.1f"
        // puts them after the digits. '-' overrides '0', and infinities and NaN are padded with
        // blanks even when '0' is given.
        const int pad = width - int(sign.size() + body.size());
        if (pad > 0 && left)
            body += QString(pad, u' ');
        else if (pad > 0 && zero && std::isfinite(value))
            body.prepend(QString(pad, u'0'));
        else if (pad > 0)
            sign.prepend(QString(pad, u' '));
        out += sign + body;
    }
    return out;
}

// Copies the text into an ASCII form with a point, checking each character on the way, and leaves
// the conversion to from_chars. Words such as "inf" fail for want of digits, although from_chars
// itself would take them.
bool TryStrToFloat(const QString& text, double& value, QChar decimalSeparator) {
    const QString t = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += char(t[i++].unicode());
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            ++mantissaDigits;
        } else if (c == decimalSeparator && !seenSeparator) {
            ascii += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone separator; "5," and ",5" both have a digit and
    // pass.
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ascii += char(t[i++].unicode());
        int exponentDigits = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++exponentDigits)
            ascii += char(t[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    // Whatever stopped the scan is still there, such as a blank or a thousands separator inside "1
    // 234".
    if (i != t.size())
        return false;
    // from_chars rejects a leading plus. Reading the first character is valid because at least one
    // digit has been copied by now.
    const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    double parsed = 0;
    auto res = std::from_chars(begin, ascii.data() + ascii.size(), parsed);
    // A number beyond the range of a double, such as "1E999", counts as no number.
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const QString& text, QChar decimalSeparator) {
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToInt(const QString& text, int& value) {
    return TryStrToInt(QStringView(text), value);
}

// Skips blanks only at the front: a trailing blank is not a digit and makes the text fail, unlike
// in TryStrToFloat, which trims both ends.
bool TryStrToInt(QStringView text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // Allows one more than the largest int so that "-2147483648" can pass, and stops at once
        // beyond that, which keeps a long run of digits from overflowing the 64-bit sum.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    // Catches the one magnitude let through above when it has no minus: "2147483648".
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}

int StrToInt(const QString& text) {
    return StrToInt(QStringView(text));
}

int StrToInt(QStringView text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// The default stands in for an empty text, a malformed one and a number outside the int range
// alike.
int StrToIntDef(const QString& text, int defaultValue) {
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}
