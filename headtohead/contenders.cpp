/*
 * Finds the players whom both members of a pair have met and turns their matches into grid rows,
 * cell looks and an Excel sheet. CommonOpponents runs first, and its list goes into
 * ContenderBlocks, which reads the names, then the matches of each player, and hands the rows out
 * by opponent. The look and export functions work on the finished row texts alone, so they rely on
 * the cell order that matchRow sets. No state is kept between calls; database errors pass through
 * to the caller.
 */
#include "headtohead/contenders.h"

#include "core/player_names.h"
#include "headtohead/head_grid_look.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"

#include <QSet>

#include <map>

namespace {

// Position here is the radio button's index and must match the order of ContendersPeriodCaptions.
constexpr int kPeriodDays[] = {90, 180, 365, 720, 1095};
// The order fixes cells 7 to 16 of a match row: the winner's five, then the loser's five.
// ContendersHeads lists its "[1]" and "[2]" heads in the same order, so a change in one needs the
// same change in the other.
const char* const kStatFields[] = {"fs_1", "fsof_1", "aces_1", "df_1", "tpw_1",
                                   "fs_2", "fsof_2", "aces_2", "df_2", "tpw_2"};

// The opponents of one player in the period, in the order the query gives the
// player's matches.
std::vector<int> opponentsOf(TADOConnection& db, const QString& tour, int id, double fromDay) {
    TADODataSet set;
    set.Connection = &db;
    // A table name cannot be a bound parameter, so the tour suffix is joined into the text while
    // the day and ids are bound. The comparison is strict: a tournament that began on fromDay
    // itself is left out.
    set.SetCommandText("select id1_g, id2_g from games_" + tour + ", tours_" + tour +
                       " where id_t_g=id_t and date_t>:1 and (id1_g=:2 or id2_g=:3)");
    set.Parameters()[0].SetAsDateTime(fromDay);
    // The id is bound twice because it stands under two markers, once for matches won and once for
    // matches lost.
    set.Parameters()[1].Value = id;
    set.Parameters()[2].Value = id;
    set.Open();
    std::vector<int> found;
    found.reserve(size_t(set.RecordCount()));
    for (set.First(); !set.Eof(); set.Next()) {
        // The first id is the winner, so the opponent is whichever side is not the player. Someone
        // met three times appears three times here; CommonOpponents drops the repeats.
        const int winner = set.FieldByName(QStringLiteral("id1_g"))->AsInteger();
        found.push_back(winner == id ? set.FieldByName(QStringLiteral("id2_g"))->AsInteger()
                                     : winner);
    }
    return found;
}

QStringList matchRow(TCustomADODataSet& set, bool doubles) {
    auto text = [&set](const char* field) {
        return set.FieldByName(QLatin1String(field))->AsString();
    };
    QString winner = text("player1.name_p"), loser = text("player2.name_p");
    if (doubles) {
        winner = ShortPairName(winner);
        loser = ShortPairName(loser);
    }
    // A match without a date of its own shows the tournament's, and the last letter tells which it
    // is. The marker must stay a single character, because the export cuts exactly one from this
    // cell and one from the tournament cell before it.
    const QString played = text("date_g");
    QStringList row{winner,
                    loser,
                    text("name_t") + text("rank_t"),
                    played.isEmpty() ? text("date_t") + u't' : played + u'g',
                    text("name_r"),
                    text("name_c"),
                    text("result_g")};
    // Ten statistics after the seven cells above make the 17 of kContendersColumns.
    for (const char* field : kStatFields)
        row << text(field);
    return row;
}

// The match rows against one opponent and their players' ids, in step.
struct TMatchRows {
    std::vector<QStringList> Rows;
    std::vector<std::array<int, 2>> Ids;
};

// Every match of the player against any of the opponents in the period, by
// tournament start, round and date, handed out by opponent.
std::map<int, TMatchRows> matchesAgainst(TADOConnection& db, const QString& tour, int player,
                                         const std::vector<int>& opponents, double fromDay,
                                         const std::map<int, bool>& doubles) {
    const int n = int(opponents.size());
    TADODataSet set;
    set.Connection = &db;
    // The left join on stat_ keeps matches that have no statistics, while the inner joins drop a
    // match whose tournament, court, round or player row is absent. The player's id and the
    // opponents' list are each needed twice, for matches won and matches lost.
    set.SetCommandText(
        "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, tour.name_t, "
        "tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, courts.name_c, courts.id_c, "
        "game.id_r_g, game.result_g, game.date_g, stat.* "
        "from (((courts inner join (tours_" +
        tour + " as tour inner join (rounds inner join games_" + tour +
        " as game on rounds.id_r = game.id_r_g) on tour.id_t = game.id_t_g) on courts.id_c = "
        "tour.id_c_t) left join stat_" +
        tour +
        " as stat on (game.id_r_g = stat.id_r) and (game.id_t_g = stat.id_t) and "
        "(game.id2_g = stat.id2) and (game.id1_g = stat.id1)) inner join players_" +
        tour + " as player1 on game.id1_g = player1.id_p) inner join players_" + tour +
        " as player2 on game.id2_g = player2.id_p where date_t>:1 and ((game.id1_g=:2 and "
        "game.id2_g in (" +
        ParameterMarks(3, n) + ")) or (game.id2_g=:" + QString::number(3 + n) +
        " and game.id1_g in (" + ParameterMarks(4 + n, n) +
        "))) order by tour.date_t, rounds.id_r, game.date_g");
    // Parameter indexes start at 0 and markers at 1. With two opponents, index 0 is the day, 1 the
    // player, 2 and 3 the opponents, 4 the player again, and 5 and 6 the opponents again, matching
    // markers :1 to :7.
    TParameters& params = set.Parameters();
    params[0].SetAsDateTime(fromDay);
    params[1].Value = player;
    params[2 + n].Value = player;
    for (int i = 0; i < n; ++i) {
        params[2 + i].Value = opponents[size_t(i)];
        params[3 + n + i].Value = opponents[size_t(i)];
    }
    set.Open();
    std::map<int, TMatchRows> byOpponent;
    for (set.First(); !set.Eof(); set.Next()) {
        const int winner = set.FieldByName(QStringLiteral("player1.id_p"))->AsInteger();
        const int loser = set.FieldByName(QStringLiteral("player2.id_p"))->AsInteger();
        // One query serves all the opponents, so each record is sorted into its opponent's entry
        // here; the query's order survives within an entry.
        const int opponent = winner == player ? loser : winner;
        const auto team = doubles.find(opponent);
        TMatchRows& rows = byOpponent[opponent];
        // An opponent absent from the map is treated as a single player. Rows and Ids must grow
        // together, since the form pairs them by index.
        rows.Rows.push_back(matchRow(set, team != doubles.end() && team->second));
        rows.Ids.push_back({winner, loser});
    }
    return byOpponent;
}

} // namespace

int ContendersPeriodDays(int periodIndex) {
    // PeriodIndex of the form returns -1 when no button is checked, and that ends here as 365
    // days.
    if (periodIndex < 0 || periodIndex >= int(std::size(kPeriodDays)))
        return 365;
    return kPeriodDays[periodIndex];
}

QStringList ContendersPeriodCaptions() {
    return {QStringLiteral("3 months"), QStringLiteral("6 months"), QStringLiteral("1 year"),
            QStringLiteral("2 years"), QStringLiteral("3 years")};
}

QStringList ContendersHeads(const QStringList& visibleHeads) {
    QStringList heads = visibleHeads;
    for (const char* side : {"[1]", "[2]"})
        for (const char* figure : {"FS", "FS of", "Aces", "DF", "Points"})
            heads << QStringLiteral("%1 %2").arg(QLatin1String(figure), QLatin1String(side));
    return heads;
}

std::vector<int> CommonOpponents(TADOConnection& db, const QString& tourSuffix, int id1, int id2,
                                 double fromDay, int cap) {
    // Player 1's list sets the order and player 2's serves only as a membership test. If player 1
    // met 5, 7, 5, 9 and player 2 met 9, 5, the result is 5, 9.
    const std::vector<int> first = opponentsOf(db, tourSuffix, id1, fromDay);
    const std::vector<int> second = opponentsOf(db, tourSuffix, id2, fromDay);
    const QSet<int> met(second.begin(), second.end());
    std::vector<int> common;
    QSet<int> listed;
    for (const int opponent : first) {
        // Tested before adding, so a cap of 0 gives an empty list.
        if (int(common.size()) >= cap)
            break;
        // The pair's own matches: player 2 is no opponent of player 2.
        if (opponent == id1 || opponent == id2 || !met.contains(opponent) ||
            listed.contains(opponent))
            continue;
        listed.insert(opponent);
        common.push_back(opponent);
    }
    return common;
}

std::vector<TContenderBlock> ContenderBlocks(TADOConnection& db, const QString& tourSuffix, int id1,
                                             int id2, const std::vector<int>& opponents,
                                             double fromDay, const std::function<void()>& pump) {
    std::vector<TContenderBlock> blocks;
    // An empty list would put "in ()" into the queries, which is not valid SQL.
    if (opponents.empty())
        return blocks;
    std::map<int, QString> names;
    {
        // The inner scope destroys this data set before the match queries start.
        TADODataSet set;
        set.Connection = &db;
        set.SetCommandText("select id_p, name_p from players_" + tourSuffix + " where id_p in (" +
                           ParameterMarks(1, int(opponents.size())) + ")");
        for (size_t i = 0; i < opponents.size(); ++i)
            set.Parameters()[int(i)].Value = opponents[i];
        set.Open();
        for (set.First(); !set.Eof(); set.Next())
            names[set.FieldByName(QStringLiteral("id_p"))->AsInteger()] =
                set.FieldByName(QStringLiteral("name_p"))->AsString();
    }
    // A slash in the stored name marks a doubles pair. The map must be complete before
    // matchesAgainst runs, which uses it to decide whether to shorten names.
    std::map<int, bool> doubles;
    for (const auto& [id, name] : names)
        doubles[id] = name.contains(u'/');
    // Calling an empty std::function throws, and pump is empty by default.
    if (pump)
        pump();
    auto first = matchesAgainst(db, tourSuffix, id1, opponents, fromDay, doubles);
    if (pump)
        pump();
    auto second = matchesAgainst(db, tourSuffix, id2, opponents, fromDay, doubles);
    // The opponents must be distinct: the rows are moved out of the maps, so a repeated id would
    // find them gone. An id without a name or match still gets a block, with an empty name or
    // empty lists, so blocks stay in step with opponents.
    for (const int opponent : opponents) {
        TContenderBlock block;
        block.OpponentId = opponent;
        block.Name = names[opponent];
        block.Doubles = doubles[opponent];
        block.Matches1 = std::move(first[opponent].Rows);
        block.Ids1 = std::move(first[opponent].Ids);
        block.Matches2 = std::move(second[opponent].Rows);
        block.Ids2 = std::move(second[opponent].Ids);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

TGridCellLook ContendersCellLook(const QStringList& rowTexts, int col, int row, int rowHeight,
                                 int side, const TColorSettings& colors) {
    // A row can hold fewer texts than the grid has columns; the rest are drawn as empty cells.
    const QString text = col < rowTexts.size() ? rowTexts[col] : QString();
    TGridCellLook look;
    if (row == 0) {
        look.Text = text;
        look.Background = 0xD1CE00;
    } else {
        look = PairListCellLook(text, col, side, colors);
        // The row height is what tells a separator: the form sets 3 after player 1's matches and
        // 10 after player 2's, and these numbers must agree with it. Unused blank rows have
        // another height and stay plain. A background other than white is left alone.
        const bool separator = rowTexts.value(0).isEmpty() && rowTexts.value(1).isEmpty();
        if (separator && rowHeight == 3 && look.Background == 0xFFFFFF)
            look.Background = 0x00FF00;
        else if (separator && rowHeight == 10 && look.Background == 0xFFFFFF)
            look.Background = 0x008000;
        // An opponent row has text in cell 0 and none in cell 1, whereas a match row has both
        // names.
        look.Bold = col == 0 && !text.isEmpty() && rowTexts.value(1).isEmpty();
    }
    look.Fill = look.Background;
    return look;
}

void WriteContendersWorkbook(ExcelApplication& excel, const std::vector<QStringList>& gridRows) {
    excel.Visible = true;
    excel.ScreenUpdating = true;
    excel.Workbooks().Add();
    ExcelWorkbook& book = excel.Workbooks().Item(1);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.SetName(QStringLiteral("Vantero"));
    static constexpr double widths[] = {18, 18, 35, 9.2, 8.5, 6, 23};
    for (int j = 0; j < int(std::size(widths)); ++j)
        sheet.Columns(j + 1).SetColumnWidth(widths[j]);
    // Text format has to be set before the values are written, or Excel would turn a score such as
    // 6-4 into a date. Sheet columns count from 1, so 5 is the round and 7 the score.
    sheet.Columns(5).SetNumberFormat(QStringLiteral("@"));
    sheet.Columns(7).SetNumberFormat(QStringLiteral("@"));
    for (int i = 0; i < int(gridRows.size()); ++i) {
        const QStringList& row = gridRows[size_t(i)];
        // Separators and unused rows are skipped but keep their sheet row, so gaps remain between
        // the groups.
        if (row.value(0).isEmpty())
            continue;
        for (int j = 0; j < kContendersColumns; ++j) {
            QString value = row.value(j);
            // Cuts the category digit and the date marker: "Paris2" becomes "Paris". The heading
            // row has no markers and must stay whole.
            if ((j == 2 || j == 3) && i > 0 && !value.isEmpty())
                value.chop(1);
            const ExcelRange cell = sheet.Cells(i + 1, j + 1);
            cell.SetValue(value);
            for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlEdgeLeft})
                cell.Borders(edge).SetWeight(xlThin);
        }
    }
}
