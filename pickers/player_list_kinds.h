#pragma once
// The player picker's list: the 68 kinds of list with their conditions, the
// search over `players_` with its fall-back, and the texts of the card shown
// for the selected player or pair. Plain functions of the tour, the search
// text and the database, so tests run them without the window.
//
// The search text enters the query only as a bound LIKE pattern in which "%",
// "_" and the escape character stand for themselves; the conditions of the
// kinds carry program constants only, written through the quoting helper.

#include "core/language_table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <span>

class TCustomADODataSet;

inline constexpr int PlayerListKindCount = 68;
inline constexpr int TopRankedKind = 0;      // ranks 1 to 500
inline constexpr int TopHundredKind = 1;     // ranks 1 to 100
inline constexpr int AllSinglesKind = 2;     // every singles player
inline constexpr int PairsKind = 3;          // doubles pairs
inline constexpr int BirthdayKind = 4;       // born on today's day and month
inline constexpr int FirstCountryKind = 5;   // 33 countries, 5 to 37
inline constexpr int FirstCategoryKind = 38; // the user's 30 categories, 38 to 67

// The open draw slots of singles and doubles: never listed.
inline constexpr int OpenSinglesSlotId = 3700;
inline constexpr int OpenDoublesSlotId = 3699;

// The country code of a country kind (5 to 37), lower case; empty for other kinds.
QString PlayerListCountryCode(int kind);

// The text of a kind in the list-kind box: a language entry, or a category name
// for the kinds 38 to 67.
QString PlayerListKindText(int kind, const TLangTable& langTable,
                           std::span<const QString> categoryNames);

// Today's day and month as the birthday kind matches them: the short date format
// with every "yyyy" and then every "yy" removed ("dd.MM.yyyy" gives "12.12." on
// 12 December).
QString BirthdayDayMonth(const QDate& today, const QString& shortDateFormat = "dd.MM.yyyy");

// The condition a kind appends to the list query; empty for no kind (-1) and
// for kinds outside the table.
QString PlayerListKindClause(int kind, const QDate& today = QDate::currentDate());

// The list query of a tour: the ids, names, countries and birth dates of
// `players_` (joined with the user's categories) whose names match the bound
// LIKE pattern :1, without the open draw slots, followed by the kind's clause.
QString PlayerListCommandText(const QString& tourSuffix, const QString& kindClause);

// The LIKE pattern of a search text: the text anywhere in the name, matched literally.
QString PlayerSearchPattern(const QString& searchText);

// A search text holding "/" asks for pairs.
int PlayerListKindFor(const QString& searchText, int kind);

struct TPlayerList {
    QStringList Names;  // sorted without regard to case
    QList<int> Ids;     // each name's player
    QStringList Labels; // what the list shows for each: PlayerListLabel
    int Kind = -1;      // the kind finally listed (after the fall-back)
};

// What the list shows for a player: the name, and where another listed player
// bears the same name (in any letter case, as the database compares names),
// what tells them apart: "Bo Dane (NOR, 02.03.1990)", the country or the
// birth date alone when the other is unknown, the id when both are.
QString PlayerListLabel(const QString& name, bool nameShared, const QString& country,
                        const QString& birthDate, int id);

// A player a name search found: what a list shows for him (PlayerListLabel)
// and the id the list's choice is read by.
struct TFoundPlayer {
    int Id = 0;
    QString Name;
    QString Label;
};
// The players of an open data set with the fields id_p, name_p, country_p and
// date_p, in its order, labelled against each other; or, where the data set
// also has the field namesakes (how many players bear the name in all), by it.
QList<TFoundPlayer> FoundPlayers(TCustomADODataSet& dataSet);

// Runs the list query on the data set (left open on the last query). A text
// with "/" lists pairs; when the top 500 or top 100 find nothing for a text
// without "/", every singles player is searched instead.
TPlayerList RunPlayerList(TCustomADODataSet& dataSet, const QString& tourSuffix,
                          const QString& searchText, int kind,
                          const QDate& today = QDate::currentDate());

// The two partners of a pair entry: the text before the first "/" and after it.
// False for an entry without "/".
bool SplitPairEntry(const QString& entry, QString& first, QString& second);

// Tables whose players the card looks up: the tour's own, or for a mixed pair
// the man in "atp" and the woman in "wta".
QString FirstPartnerTour(const QString& tourSuffix);
QString SecondPartnerTour(const QString& tourSuffix);

// One player as the card shows it (column texts; empty when null).
struct TCardPlayer {
    bool Found = false;
    QString Country;
    QString BirthDate;
    QString Rank;
    QString DoublesRank;
    QString DoublesProgress;
    QString Prize;
};

// The player of that exact name in `players_` of the tour (bound, not spliced):
// the row of the id while it bears the name, else the first of the name.
TCardPlayer ReadCardPlayer(TCustomADODataSet& dataSet, const QString& tourSuffix,
                           const QString& name, int id = 0);

// The birth date, or "N/A" when empty.
QString CardBirthText(const QString& birthDate);
// Singles rank, "  |  ", doubles rank; an empty rank shows as ">900".
QString CardRankText(const QString& rank, const QString& doublesRank);
// A partner's doubles rank and progress: "12 (+3)", "12 (-2)", "12 (0)"; ">900"
// when both are empty.
QString CardDoublesText(const QString& doublesRank, const QString& doublesProgress);
