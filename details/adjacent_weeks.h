#pragma once
// The tournaments a player played last week, plays this week and is entered in
// next week: last and this week from the played matches, this week also from
// the week's draws when the matches do not decide it, next week from the draws
// alone. The player's doubles pairs count alike. Weeks run Monday to Sunday.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;

// The Sunday that ends last week: today - 7 on a Sunday, else the latest Sunday.
QDate LastWeekSunday(const QDate& today);

// Tournaments (distinct names) with a match of one of the ids whose own date
// lies from monday to monday + 6, or, for a match without a date, whose
// tournament's date does.
QStringList TournamentsPlayed(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                              const QDate& monday);
// Tournaments starting on monday whose draws hold one of the ids.
QStringList TournamentsInDraws(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                               const QDate& monday);

// "none" for no tournament, the name of one, ">1" for more.
QString WeekText(const QStringList& names, const QString& none);

struct TAdjacentWeeks {
    QString Previous; // "-" when none
    QString Current;  // "-" when none
    QString Next;     // "?" when none
};
// The three texts for the ids (the player's own and his pairs') seen from today.
// Database errors reach the caller.
TAdjacentWeeks AdjacentWeeks(TADOConnection& db, const QString& tourSuffix, const QList<int>& ids,
                             const QDate& today);
