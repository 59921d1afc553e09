/*
 * Builds the text grid of a player's doubles results from the database. PartnerGridData writes the
 * header row, finds the player's teams with one query, and for each team calls teamRecords, which
 * runs a second query over that team's games and tallies wins and losses in six Record slots. The
 * slots become the cells after the partner's name, so their order must stay the same as that of
 * the header.
 */
#include "core/partner_grid.h"

#include "core/player_names.h"
#include "platform/db/ado.h"

#include <array>

namespace {

struct Record {
    int Wins = 0;
    int Losses = 0;
    QString Text() const { return QString::number(Wins) + u'-' + QString::number(Losses); }
};

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Records of one team: surfaces 1 to 5 at 0 to 4, all matches at 5.
std::array<Record, 6> teamRecords(TADOConnection& db, const QString& s, int teamId) {
    TADOQuery games;
    games.Connection = &db;
    games.SQL.SetText(
        QStringLiteral("select player1.id_p, player2.id_p, tour.id_c_t, game.result_g "
                       "from players_%1 as player1, players_%1 as player2, tours_%1 as tour, "
                       "games_%1 as game where player1.id_p=game.id1_g and "
                       "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
                       "(game.id1_g=:1 or game.id2_g=:2) order by tour.date_t, game.date_g")
            .arg(s));
    games.Parameters()[0].Value = teamId;
    games.Parameters()[1].Value = teamId;
    games.Open();
    std::array<Record, 6> records;
    for (; !games.Eof(); games.Next()) {
        // The query ties player1 to id1_g, and that side counts as the winner: a game with the
        // team in id1_g adds a win, one with it in id2_g a loss.
        const bool won = games.FieldByName(QStringLiteral("player1.id_p"))->AsInteger() == teamId;
        const int surface = games.FieldByName(QStringLiteral("id_c_t"))->AsInteger();
        auto count = [won](Record& record) { ++(won ? record.Wins : record.Losses); };
        count(records[5]);
        // Slot 5 is already counted, so a surface number outside 1 to 5 still shows in the total;
        // surface 3 goes to slot 2.
        if (surface >= 1 && surface <= 5)
            count(records[surface - 1]);
    }
    return records;
}

} // namespace

int PartnerColumnWidth(int column, bool largeFonts) {
    // Column 0 and any column above 6 fall through to the partner width; a surface column is 35,
    // or 44 with large fonts.
    if (column >= 1 && column <= 5)
        return 35 + 9 * (largeFonts ? 1 : 0);
    return column == 6 ? 47 : kPartnerNameWidth;
}

TPartnerGridData PartnerGridData(TADOConnection& db, const QString& tourSuffix,
                                 const QString& player, const QString& partner,
                                 const QString& partnerHeader, const QString& totalHeader,
                                 const std::function<void()>& pumpMessages) {
    TPartnerGridData data;
    data.Rows << QStringList{partnerHeader,
                             QStringLiteral("Hard"),
                             QStringLiteral("Clay"),
                             QStringLiteral("I.hard"),
                             QStringLiteral("Carpet"),
                             QStringLiteral("Grass"),
                             totalHeader};
    if (pumpMessages)
        pumpMessages();

    TADOQuery teams;
    teams.Connection = &db;
    teams.SQL.SetText(QStringLiteral("select id_p, name_p from players_%1 where name_p like :1 "
                                     "escape '\\' or name_p like :2 escape '\\'")
                          .arg(tourSuffix));
    // The wildcard is joined on after LikeLiteral, so that it stays a wildcard; the slash beside
    // it makes the name match a whole partner, not part of one.
    const QString literal = LikeLiteral(player);
    teams.Parameters()[0].Value = QStringLiteral("%/") + literal;
    teams.Parameters()[1].Value = literal + QStringLiteral("/%");
    teams.Open();
    for (; !teams.Eof(); teams.Next()) {
        // The size before the row is added is the index the row will get, because the header
        // already takes 0.
        const int row = int(data.Rows.size());
        QString first, second;
        SplitPair(teams.FieldByName(QStringLiteral("name_p"))->AsString(), first, second);
        if ((sameName(first, player) && sameName(second, partner)) ||
            (sameName(first, partner) && sameName(second, player)))
            data.PartnerRow = row;
        const std::array<Record, 6> records =
            teamRecords(db, tourSuffix, teams.FieldByName(QStringLiteral("id_p"))->AsInteger());
        QStringList cells{sameName(first, player) ? second : first};
        for (const Record& record : records)
            cells << record.Text();
        data.Rows << cells;
    }
    if (pumpMessages)
        pumpMessages();
    return data;
}
