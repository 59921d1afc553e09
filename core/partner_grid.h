#pragma once
// The grid of a player's doubles partners: one row per team the player played
// in, with the team's wins and losses overall and on each surface.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TADOConnection;

struct TPartnerGridData {
    // Seven cells a row: the partner, "wins-losses" on hard, clay, indoor hard,
    // carpet and grass, then over all matches. Row 0 is the header.
    QList<QStringList> Rows;
    // The grid row (1 for the first team) of the team of player and partner, in
    // either order; -1 when no team matches, which leaves the grid's tag as it was.
    int PartnerRow = -1;
};

// Column widths of the partner grid: the surface columns 35 + 9 x large fonts,
// the total column 47; the partner column is 136 when every row fits in view
// and keeps its width otherwise.
int PartnerColumnWidth(int column, bool largeFonts);
inline constexpr int kPartnerNameWidth = 136;

// The rows for a player's teams (players_ rows named "name/player" or
// "player/name", matched literally) under the header partnerHeader, "Hard",
// "Clay", "I.hard", "Carpet", "Grass", totalHeader. Every match of a team counts,
// retirements and walkovers included; acrylic matches count only in the total.
// Database errors reach the caller. pumpMessages, when given, runs after the
// header and once at the end, so windows keep painting.
TPartnerGridData PartnerGridData(TADOConnection& db, const QString& tourSuffix,
                                 const QString& player, const QString& partner,
                                 const QString& partnerHeader, const QString& totalHeader,
                                 const std::function<void()>& pumpMessages = {});
