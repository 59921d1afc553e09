/*
 * Finds a category's number by its name and lists a player's matches against opponents marked in
 * that category. The number picks the column of the categories table that the query tests, and the
 * result is walked backwards to put the newest match first.
 */
#include "headtohead/h2h_categories.h"

#include "platform/db/ado.h"

// Numbers start at 1 so that 0 can mean no match. With equal names the first one wins.
int CategoryNumber(const std::array<QString, 30>& names, const QString& name) {
    for (size_t k = 0; k < names.size(); ++k)
        if (names[k] == name)
            return int(k) + 1;
    return 0;
}

std::vector<TCategoryMatchRow> CategoryMatchRows(TADOConnection& db, const QString& tourSuffix,
                                                 int playerId, int category) {
    std::vector<TCategoryMatchRow> rows;
    // Also catches the 0 that CategoryNumber returns for an unknown name.
    if (category < 1 || category > 30)
        return rows;
    const QString t = tourSuffix;
    // The column is ours (cat1 to cat30); the player is bound.
    const QString column = QStringLiteral("cat%1").arg(category);
    TADODataSet set;
    set.Connection = &db;
    // The aliases cat1 and cat2 are the winner's and loser's category rows, not the columns of
    // that name. The left joins keep matches where one side has no such row. If player 7 beat
    // player 12, the id tests ignore 7's own mark and the match counts when 12 is marked.
    set.SetCommandText(
        "select player1.name_p, player2.name_p, game.id1_g, game.id2_g, tour.name_t, tour.date_t, "
        "tour.rank_t, "
        "courts.name_c, rounds.name_r, game.result_g, game.date_g from (((((games_" +
        t + " as game inner join players_" + t +
        " as player1 on game.id1_g = player1.id_p) inner join players_" + t +
        " as player2 on game.id2_g = player2.id_p) inner join rounds on game.id_r_g = "
        "rounds.id_r) inner join (courts inner join tours_" +
        t +
        " as tour on courts.id_c = tour.id_c_t) on game.id_t_g = tour.id_t) left join "
        "categories_" +
        t + " as cat1 on player1.id_p = cat1.id_p) left join categories_" + t +
        " as cat2 on player2.id_p = cat2.id_p where ((game.id1_g=:1 or game.id2_g=:2) and "
        "(((cat1." +
        column + "=true) and (game.id1_g<>:3)) or ((cat2." + column +
        "=true) and (game.id2_g<>:4)))) order by tour.date_t, rounds.id_r, game.date_g");
    // The four placeholders all stand for the same player.
    for (int i = 0; i < 4; ++i)
        set.Parameters()[i].Value = playerId;
    set.Open();
    for (set.Last(); !set.Bof(); set.Prior()) {
        auto text = [&set](const char* field) {
            return set.FieldByName(QLatin1String(field))->AsString();
        };
        const QString played = text("date_g");
        rows.push_back({{text("player1.name_p"), text("player2.name_p"),
                         (played.isEmpty() ? text("date_t") : played) + text("rank_t"),
                         text("name_r"), text("name_c"), text("result_g"), text("name_t")},
                        set.FieldByName(QStringLiteral("id1_g"))->AsInteger(),
                        set.FieldByName(QStringLiteral("id2_g"))->AsInteger()});
    }
    return rows;
}
