#include "stats/money_cells.h"

#include "platform/excel/excel.h"

#include <QRegularExpression>

#include <optional>

namespace {

struct Money {
    double Amount = 0;
    QString Currency;
};

// A sign, the currency sign, then digits in groups of three after the first,
// apart by one kind of separator or none.
std::optional<Money> moneyOf(const QString& text) {
    static const QRegularExpression money(
        QStringLiteral("^(-?)([^\\d\\s-]*)\\s*"
                       "(\\d{1,3}(?:([ ,.\\x{00a0}\\x{202f}])\\d{3}(?:\\4\\d{3})*)?|\\d+)$"));
    const QRegularExpressionMatch match = money.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(3);
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Money{match.captured(1).isEmpty() ? amount : -amount, match.captured(2)};
}

} // namespace

void WriteMoneyCell(const ExcelRange& cell, const QString& shown) {
    const std::optional<Money> money = moneyOf(shown);
    if (!money) {
        cell.SetValue(shown);
        return;
    }
    cell.SetValue(money->Amount);
    QString currency = money->Currency;
    currency.remove(u'"'); // the format quotes the sign
    cell.SetNumberFormat(QStringLiteral("\"%1\"#,##0").arg(currency));
}
