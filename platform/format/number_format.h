#pragma once
// The program's own number texts. Windows never use the C locale or setlocale:
// every text that shows a number goes through these functions with the
// separators in force for the program, and every text that enters SQL uses a
// point (see DecimalToDot in date_format.h).

#include <QChar>
#include <QString>

#include <stdexcept>

// A text that is not a number where one is expected. Score parsers, settings
// fields and odds boxes rely on this error to reject bad input.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Formats a value by a picture mask:
//   '0'  a digit that is always written (leading or trailing zeros kept);
//   '#'  a digit written only when significant;
//   '.'  the place of the decimal separator (written only when decimals follow);
//   ','  anywhere before the point: group the integer digits by threes;
//   '%'  written as is, and the value is multiplied by 100 first;
//   text in single or double quotes and any other character are written as is.
// The value is taken to 15 significant digits and rounded half away from zero
// to the mask's decimals; a result that rounds to zero carries no minus sign.
// Examples with ',' as separator: "###.###" of 0 is "", of 1.85 is "1,85";
// "##0.#" of 66.666 is "66,7" and of 50 is "50"; "#####" of -3.6 is "-4".
QString FormatFloat(const QString& mask, double value, QChar decimalSeparator = u',',
                    QChar thousandSeparator = u' ');

// Money: the currency sign, then the whole amount grouped by thousands, with
// a comma beside a decimal point and a space beside a decimal comma
// ("$1,234,567" or "$1 234 567"); every text that shows money goes through it.
QString MoneyText(double amount, QChar decimalSeparator,
                  const QString& currency = QStringLiteral("$"));
// A stored money text ("$27,000,000", "\u20ac600 000", "1080000") in the form of
// MoneyText: its sign (any text before the first digit, "$" when there is none;
// a sign in letters keeps a space after it) and its whole amount. A text that is not a sign and an amount grouped by
// thousands (ranges, words, decimals) is returned as it is.
QString MoneyTextOf(const QString& stored, QChar decimalSeparator);

// The general float text: the shortest text of at most 15 significant digits,
// no trailing zeros, scientific ("1,5E20", "1E-5") only for very large or
// very small magnitudes.
QString FloatToStr(double value, QChar decimalSeparator = u',');

// Fixed notation with exactly `digits` decimals, the value first limited to
// `precision` significant digits; falls back to the general form when the
// integer part has more than `precision` digits.
QString FloatToStrFixed(double value, int precision, int digits, QChar decimalSeparator = u',');

// printf-style formatting of one double ("%2.1f", "%2.2f", "%.3e", "%g",
// with flags, width, precision and "%%"), always with a point as separator.
// Throws std::invalid_argument for a conversion other than f, e or g.
QString FormatC(const char* format, double value);

// Text to number with the given decimal separator: optional blanks around,
// optional sign, digits with at most one separator, optional exponent ("E-3").
// No other separator is accepted: with ',' the text "1.85" is no number.
bool TryStrToFloat(const QString& text, double& value, QChar decimalSeparator = u',');
// As TryStrToFloat; throws EConvertError "'x' is not a valid floating point value".
double StrToFloat(const QString& text, QChar decimalSeparator = u',');

// Decimal 32-bit integer: optional leading blanks and sign, then digits only.
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt(QStringView text, int& value);
// As TryStrToInt; throws EConvertError "'x' is not a valid integer value".
int StrToInt(const QString& text);
int StrToInt(QStringView text);
int StrToIntDef(const QString& text, int defaultValue);
