#pragma once
// The profile texts of the head-to-head window: the cards copied from the
// main window's head-to-head view, each player's (or team's) row of players_
// with its category flags, and the joined texts of a team's two members.

#include "headtohead/head_subject.h"

#include <QString>
#include <QStringList>

#include <array>

class TADODataSet;

struct THeadProfileRow {
    bool Found = false;
    int Id = 0;
    QString Name;
    int Points = 0;           // point_p
    double Prize = 0;         // prize_p
    int DoublesRank = 0;      // dr_p
    double DoublesPoints = 0; // do_p
    QString BirthDate;        // date_p as text, empty when unknown
    std::array<bool, 30> Categories{};
};

// The row of a player or team by id in the tour; a missing row reads as
// zeros, empty texts and clear flags. Database errors reach the caller.
THeadProfileRow ReadProfileById(TADODataSet& data, const QString& tourSuffix, int id);
// The row of a player by stored name (bound as it stands). Several players
// may share a name: the one with doubles ranking data wins, else the first
// by id. An empty name reads as a missing row.
THeadProfileRow ReadProfileByName(TADODataSet& data, const QString& tourSuffix,
                                  const QString& name);

// The names of the set flags, each followed by a line feed.
QString CategoryLines(const std::array<bool, 30>& flags, const std::array<QString, 30>& names);
// The names of the set flags in column order.
QStringList CategoryNameList(const std::array<bool, 30>& flags,
                             const std::array<QString, 30>& names);

// A team's rank, prize and points fields: the first member's value, "/", the
// second's. Doubles points are shown in hundreds outside the men's tour.
struct THeadMemberTexts {
    QString Rank, Prize, Points;
};
THeadMemberTexts MemberTexts(const THeadProfileRow& first, const THeadProfileRow& second,
                             const QString& tourSuffix);

// The card texts that come from the view's labels.
struct THeadCardTexts {
    QString Birthdate1, Birthdate2;
    QString CountryCaption;
    QString Country1, Country2;
    QString RankCaption1, RankCaption2; // singles only
    QString Rank1, Rank2;               // singles only
};
THeadCardTexts HeadCardTexts(const THeadSubject& subject, bool doubles);
