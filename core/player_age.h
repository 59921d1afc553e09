#pragma once
// A player's age and the days to the next birthday, as the player cards show
// them.

#include <QDate>
#include <QString>

#include <optional>

class QLabel;

struct TAgeFigures {
    QString Age;           // whole years, or "N/A"
    QString Days;          // days to this year's birthday (negative once past), or "N/A"
    bool Birthday = false; // today is the birthday
};

// The figures for a birth date text in the program's short date format. An
// empty text or "N/A" gives "N/A" twice; a text that is no date gives nothing.
// This year's birthday is the birth day and month in today's year; a 29 February
// in a common year moves to the next year that has one, and the days count to
// it. The age is the true age: a player born on 29 February is a year older from
// 1 March in common years.
std::optional<TAgeFigures> AgeFigures(const QString& birthDate,
                                      const QDate& today = QDate::currentDate());

// Writes the figures into the labels: their texts, or with append their texts
// followed by "/" and the new ones (the second player of a pair in the same
// labels). On the birthday the days and birth-date labels turn red. A birth date
// that is no date leaves every label untouched.
void ShowAge(const QString& birthDate, QLabel* age, QLabel* days, QLabel* birthLabel, bool append,
             const QDate& today = QDate::currentDate());
