#pragma once
// What the match statistics window computes from its entry fields: the forty
// figure fields Edit1 .. Edit40 and the `stat_` column each stands for, the
// percentage panels, the derived fields, and the lines a save appends to the
// statistics file: the update-script lines that replace the match's `stat_` row
// in the maker's database.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

inline constexpr int MatchEntryFieldCount = 40;

// The `stat_` column of figure field n (1 to 40): the rows of the statistics in
// display order, each with player 1's field(s) before player 2's and a won field
// before its played field ("fs_1", "fsof_1", "fs_2", "fsof_2", "aces_1" ...).
QString MatchEntryColumn(int field);
// The figure field of a column, 0 for none.
int MatchEntryField(const QString& column);
// Fields 35 to 40: the serve speeds.
bool IsSpeedField(int field);

// A whole number as the fields take it (an optional sign and digits, blanks
// around it allowed); nothing for any other text.
std::optional<int> EntryInteger(const QString& text);
// A percentage panel: won × 100 / played in whole numbers, or the error mark
// when a field is not a number or played is 0.
QString EntryPercent(const QString& won, const QString& played, const QString& errorMark);
// The sum of `plus` minus the sum of `minus`, or empty when one of them is not
// a number.
QString EntrySum(const QStringList& plus, const QStringList& minus = {});

// The text an insert line gets for a value, and whether the typed text was refused
// (the window then shows it in an error box and writes NULL).
struct EntryValue {
    QString Text;
    bool Refused = false;
};
// A figure: NULL when empty, the whole number otherwise; a speed typed in miles
// per hour becomes km/h (× 1.609, truncated toward zero).
EntryValue EntryFigureValue(const QString& text, bool speed, bool milesPerHour);
// The match time as the masked field shows it ("h:mm:ss", blanks as "_" or " "):
// NULL when empty or all zero, otherwise "0h:mm:ss" in double quotes. A time that
// is only partly typed or has minutes or seconds above 59 is refused.
EntryValue EntryTimeValue(const QString& shown);
// A stored `mt` as the masked field takes it: "01:02:03" becomes "1:02:03"; a
// date part before a blank is dropped.
QString EntryTimeFromStored(const QString& stored);

// The key of the match's `stat_` row in the texts the lines use.
QString MatchKeyValues(int id1, int id2, int idT, int idR); // " (1,2,3,4,"
QString MatchKeyWhere(int id1, int id2, int idT, int idR);  // "id1=1 and id2=2 and ..."

struct StatsFileEntry {
    int Id1 = 0;
    int Id2 = 0;
    int IdT = 0;
    int IdR = 0;
    QString TourSuffix;
    std::array<QString, MatchEntryFieldCount> Fields; // Edit1 .. Edit40
    QString Time;                                     // MaskEdit1 as shown
    bool MilesPerHour = false;
    bool Replace = false; // the match has stored statistics: delete them first
};

struct StatsFileLines {
    QStringList Lines;   // without line breaks
    QStringList Refused; // typed texts refused, in the order they were read
};

// The delete line (when replacing) and the insert line, NULL runs compressed;
// both name the entry's own tour's table (the mixed tour's insert in full).
StatsFileLines BuildStatsFileLines(const StatsFileEntry& entry);
