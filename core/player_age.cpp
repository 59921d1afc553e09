/*
 * Works out a player's age and the days to the birthday, and puts them into labels. ShowAge gets
 * both texts and the birthday flag from AgeFigures, and without figures it returns before it
 * changes a label. Each of the label pointers may be null.
 */
#include "core/player_age.h"

#include "platform/format/date_format.h"
#include "platform/ui/fixed_colors.h"

#include <QLabel>
#include <QPalette>

namespace {

// The birthday in the given year, or in the next one of the three following
// years in which that day exists.
QDate birthdayFrom(const QDate& birth, int year) {
    // Only 29 February needs more than the first pass: from 2025 the loop stops at 29 February
    // 2028.
    for (int y = year; y <= year + 3; ++y) {
        const QDate day(y, birth.month(), birth.day());
        if (day.isValid())
            return day;
    }
    return {};
}

void paintRed(QLabel* label) {
    if (!label)
        return;
    SetFixedTextColor(label, Qt::red);
}

void putText(QLabel* label, const QString& text, bool append) {
    if (label)
        label->setText(append ? label->text() + u'/' + text : text);
}

} // namespace

std::optional<TAgeFigures> AgeFigures(const QString& birthDate, const QDate& today) {
    TAgeFigures figures{QStringLiteral("N/A"), QStringLiteral("N/A"), false};
    if (birthDate.isEmpty() || birthDate == u"N/A")
        return figures;
    double dayNumber = 0;
    if (!TryParseDateText(birthDate, dayNumber))
        return std::nullopt;
    const QDate birth = DayNumberToDate(dayNumber);
    const QDate birthday = birthdayFrom(birth, today.year());
    // Compares with the birth date itself, not the moved birthday: a player born on 29 February
    // 2004 is 20 on 28 February 2025 and 21 on 1 March.
    const bool beforeAnniversary = today.month() < birth.month() ||
                                   (today.month() == birth.month() && today.day() < birth.day());
    const int age = today.year() - birth.year() - (beforeAnniversary ? 1 : 0);
    const qint64 days = today.daysTo(birthday);
    figures.Age = QString::number(age);
    figures.Days = QString::number(days);
    figures.Birthday = days == 0;
    return figures;
}

void ShowAge(const QString& birthDate, QLabel* age, QLabel* days, QLabel* birthLabel, bool append,
             const QDate& today) {
    const std::optional<TAgeFigures> figures = AgeFigures(birthDate, today);
    if (!figures)
        return;
    // Red is only set here and not taken back, so with append one partner's birthday colours the
    // shared labels for both.
    if (figures->Birthday) {
        paintRed(days);
        paintRed(birthLabel);
    }
    putText(age, figures->Age, append);
    putText(days, figures->Days, append);
}
