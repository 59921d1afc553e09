#pragma once
// The facts window's own yearly figures, added up from the per-match
// statistics of stat_: for one season and all surfaces or one, every singles
// player with statistics gets his matches won and lost, aces, double faults
// and serve and return percentages.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TADOConnection;

inline constexpr int MatchFactsColumns = 15;

// One player's sums over his stat_ rows: his own side's figures and his
// opponents' break points.
struct MatchFactsSums {
    int W = 0, L = 0, M = 0, A = 0, D = 0;
    int FS = 0, FSOF = 0, W1 = 0, W1OF = 0, W2 = 0, W2OF = 0;
    int BP = 0, BPOF = 0, OBP = 0, OBPOF = 0;
};

struct MatchFactsPlayer {
    int Id = 0;
    QString Name;
    QString Country;
    int Rank = 0;
    MatchFactsSums Sums;
};

// The players of a season (surface 0: all, 1 to 5: that surface code), ranked
// players by rank first, then the unranked; each with his sums. Doubles pairs
// and players seen only at category 6 tournaments are not listed, but a listed
// player's category 6 matches count in his sums. `progress` (may be empty) is
// called after each of the reading steps with the number done and the total.
QList<MatchFactsPlayer> MatchFactsList(TADOConnection& connection, const QString& tourSuffix,
                                       int season, int surface,
                                       const std::function<void(int, int)>& progress = {});

// The season's list in one statement that reads the season's stat_ rows once,
// reached through the season's tournaments: both sides of every row summed by
// player, the players joined, doubles pairs and players seen only at category 6
// tournaments left out; ranked players by rank, then the unranked, equal ranks
// by id. Parameters 1 and 3 are the season's first day, 2 and 4 the next
// season's.
QString MatchFactsStatement(const QString& tourSuffix, int surface);

// The 15 cells of a player listed at a place.
QStringList MatchFactsRow(const MatchFactsPlayer& player, int place, QChar decimal);
// The legend of columns 3 to 14 (12 texts).
QStringList MatchFactsLegend();
// Column widths in pixels; the name column is wider when the list is empty.
int MatchFactsColumnWidth(int col, int largeFonts, bool emptyList = false);
// 100 x part / whole truncated, with "%"; "0%" when whole is 0.
QString MatchFactsPercent(int part, int whole);

class ExcelWorksheet;
// The facts window's list as shown (head row first) on the sheet "Matchfacts":
// every cell centred and bordered thin; the name column wide, the figures
// narrow and the prize money (the 22nd column) wider.
void WriteFactsSheet(ExcelWorksheet& sheet, const QList<QStringList>& rows, int columns);
