#pragma once
// The head-to-head view's decisions as plain functions: the ranking line of a
// player card, the recent-player list after a comparison, the tours in which
// a pair's members are looked up and the condition of the match list.

#include <QString>

#include <array>

// The ranking fields of a player's row, as stored (texts; empty when null).
struct TH2HRankFields {
    QString Rank;            // rank_p
    QString Progress;        // progress_p
    QString DoublesRank;     // dr_p
    QString DoublesProgress; // dp_p
};

// The card's ranking line: singles rank with its progress (and the best
// ranking in brackets when showBest is on; bestRank empty reads ">500"), then
// "  |  " and the doubles rank with its progress. The second card writes one
// blank before the progress where the first writes two.
QString H2HRankingLine(const TH2HRankFields& fields, bool showBest, const QString& bestRank,
                       bool firstCard);

// Puts the two compared names at the head of a recent-player list unless they
// are already in it; the first is inserted before the second, so a new second
// name ends up first.
void AddRecentPair(std::array<QString, 8>& recent, const QString& name1, const QString& name2);

// The tours whose players tables hold a pair's first and second members: the
// current tour for both, except the mixed tour (men first, women second).
QString PairMemberTour(const QString& tourSuffix, bool secondMember);

// The condition and order of the matches between two players (ids of the
// current tour), on one court (0 or less: all courts).
QString H2HCondition(int id1, int id2, int surface);

// Whether two sides make a comparison: both names set, and the names
// different or, for two players who share a name, their known ids (0 when
// unknown).
inline bool IsH2HPair(const QString& name1, const QString& name2, int id1 = 0, int id2 = 0) {
    return !name1.isEmpty() && !name2.isEmpty() &&
           (name1 != name2 || (id1 > 0 && id2 > 0 && id1 != id2));
}
