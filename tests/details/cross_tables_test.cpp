// The details window's win-loss cross-tables on a handful of matches: seasons,
// surfaces, categories, rounds, final scores, sets, tie-breaks and games, the
// totals and the cell colours; and the copy of a match list that leaves its
// cursor in place.

#include "core/code_tables.h"
#include "core/color_settings.h"
#include "data/tennis_schema.h"
#include "details/cross_tables.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the language table: entry 231 is the word the totals carry, and any other entry
// comes back as its number, so an expected label such as E241 names the entry the table asked for.
QString Lang(int entry) {
    return entry == 231 ? QStringLiteral("Total") : QStringLiteral("E%1").arg(entry);
}

// Player 1's singles; the loss is to another player of the same name.
std::vector<TCrossMatch> Matches() {
    // The id decides whose win it is, and the score reads from the winner's side: "6-4 7-6(3)" won
    // by player 6 is a 0-2 defeat for player 1.
    const auto m = [](const char* winner, int id, QDate date, int surface, int category, int round,
                      const char* score) {
        return TCrossMatch{QString::fromLatin1(winner), id, date, surface, category, round,
                           QString::fromLatin1(score)};
    };
    // The first two dates sit at season edges: 31 December 2014 still belongs to "<2015", 1
    // January 2022 already to 2022.
    return {
        m("Ana Bell", 1, QDate(2014, 12, 31), 1, 2, 4, "6-3 6-3"),
        m("Ana Bell", 6, QDate(2022, 1, 1), 2, 3, 12, "6-4 7-6(3)"),
        m("Ana Bell", 1, QDate(2020, 3, 2), 5, 1, 5, "w/o"),
        m("Ana Bell", 1, QDate(2021, 3, 2), 6, 2, 8, "6-4 3-6 6-2"),
        m("Ana Bell/Cy Dorn", 1, QDate(2021, 3, 2), 1, 2, 4, "6-4 6-4"), // doubles: skipped
        m("Ana Bell", 1, QDate(2019, 5, 6), 1, 2, 6, "6-4 x-2"),         // unreadable score
    };
}

// The last season is fixed at 2022, so the expected row counts do not change with the current
// date.
TCrossTable Build(int view, const std::vector<TCrossMatch>& matches = Matches()) {
    return BuildCrossTable(view, matches, 1, {Lang, QStringLiteral("atp"), 2022}, 0);
}

// The cell in the row labelled rowLabel and the column labelled colLabel.
QString Cell(const TCrossTable& t, const QString& rowLabel, const QString& colLabel) {
    // Row 0 and column 0 hold the labels, so the search starts at 1. Cells are indexed row first,
    // and the first matching pair wins.
    for (int r = 1; r < t.RowCount(); ++r)
        for (int c = 1; c < t.ColCount(); ++c)
            if (t.Cells[size_t(r)][0] == rowLabel && t.Cells[0][c] == colLabel)
                return t.Cells[size_t(r)][c];
    // No count is ever written this way, so a label missing from the table fails the comparison.
    return QStringLiteral("?");
}

TEST(CrossTables, SizesLabelsAndWidthsOfEveryView) {
    // Rows x columns with seasons from 2015 to 2022, as each view lays out.
    const int sizes[kCrossViewCount][2] = {{11, 8}, {9, 7}, {9, 8}, {11, 12}, {8, 12},
                                           {6, 11}, {7, 8}, {9, 7}, {9, 7}};
    for (int view = 0; view < kCrossViewCount; ++view) {
        SCOPED_TRACE(view);
        // With no matches the layout is still complete, as rows and columns come from the view and
        // the last season, not from the data.
        const TCrossTable empty = Build(view, {});
        EXPECT_EQ(empty.RowCount(), sizes[view][0]);
        EXPECT_EQ(empty.ColCount(), sizes[view][1]);
        EXPECT_EQ(int(empty.Widths.size()), empty.ColCount());
        // An empty list gives zeros everywhere.
        const QString zero = view == 3 || view == 4 ? QStringLiteral("0") : QStringLiteral("0-0");
        // The loops run to the table's own sizes, so a wrong size is reported above without
        // reading out of bounds here.
        for (int r = 1; r < empty.RowCount(); ++r)
            for (int c = 1; c < empty.ColCount(); ++c)
                EXPECT_EQ(empty.Cells[size_t(r)][c], zero);
    }
    const TCrossTable seasons = Build(0, {});
    // Eleven rows in view 0: the header, "<2015", the eight seasons 2015 to 2022 and the totals,
    // which puts 2022 in row 9.
    EXPECT_EQ(seasons.Cells[1][0], QStringLiteral("<2015"));
    EXPECT_EQ(seasons.Cells[9][0], QStringLiteral("2022"));
    EXPECT_EQ(seasons.Cells[10][0], QStringLiteral("Total"));
    EXPECT_EQ(seasons.Cells[0][6], QStringLiteral("Acrylic"));
    EXPECT_EQ(Build(1, {}).Cells[7][0], QStringLiteral("Non ATP Events "));
    EXPECT_EQ(Build(5, {}).Cells[5][0], QStringLiteral("E245"));
    EXPECT_EQ(Build(3, {}).Widths,
              (std::vector<int>{55, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 55}));
    // The views run from 0 to 8; an index past them gives a table without cells.
    EXPECT_TRUE(Build(9, {}).Cells.empty());
    // Seasons run to the last season given.
    EXPECT_EQ(BuildCrossTable(0, {}, 1, {Lang, QStringLiteral("atp"), 2026}, 0).RowCount(), 15);
}

TEST(CrossTables, CountsOfEachView) {
    const TCrossTable seasons = Build(0);
    EXPECT_EQ(Cell(seasons, "<2015", "Hard"), "1-0"); // 31 December 2014
    EXPECT_EQ(Cell(seasons, "2022", "Clay"), "0-1");  // a loss though the name is the same
    EXPECT_EQ(Cell(seasons, "2020", "Grass"), "1-0"); // a walkover counts here
    EXPECT_EQ(Cell(seasons, "2019", "Hard"), "1-0");  // an unreadable score counts here
    EXPECT_EQ(Cell(seasons, "Total", "Hard"), "2-0");
    EXPECT_EQ(Cell(seasons, "Total", "Total"), "4-1");

    // This view has seven columns against eight for the seasons, with none for Acrylic, so the
    // 2021 win drops out of its totals as well.
    const TCrossTable categories = Build(1);
    EXPECT_EQ(Cell(categories, CategoryName(2, "atp"), "Hard"), "2-0");
    EXPECT_EQ(Cell(categories, "Total", "Total"), "3-1"); // surface 6 counts nowhere

    const TCrossTable rounds = Build(2);
    EXPECT_EQ(Cell(rounds, "Final", "Clay"), "0-1");
    EXPECT_EQ(Cell(rounds, "Total", "Total"), "3-1"); // the round-robin match is absent

    // Columns are final scores in sets and cells are plain counts, so only the 2014, 2021 and 2022
    // matches remain.
    const TCrossTable scores = Build(3);
    EXPECT_EQ(Cell(scores, "<2015", "2-0"), "1");
    EXPECT_EQ(Cell(scores, "2022", "0-2"), "1");
    EXPECT_EQ(Cell(scores, "2021", "2-1"), "1");
    EXPECT_EQ(Cell(scores, "Total", "Total"), "3"); // no walkover, no unreadable score
    EXPECT_EQ(Cell(Build(4), "Acrylic", "2-1"), "1");

    // Rows are the sets in order, columns the final score of the match. The 2021 win, 6-4 3-6 6-2,
    // therefore adds a lost second set and a won third set under 2-1.
    const TCrossTable sets = Build(5);
    EXPECT_EQ(Cell(sets, "E241", "0-2"), "0-1");
    EXPECT_EQ(Cell(sets, "E242", "0-2"), "0-1");
    EXPECT_EQ(Cell(sets, "E242", "2-1"), "0-1");
    EXPECT_EQ(Cell(sets, "E243", "2-1"), "1-0");
    // Only the 2014 match counts: the 2019 one is also on surface 1, but its unreadable score
    // drops even the readable first set.
    EXPECT_EQ(Cell(Build(6), "E241", "Hard"), "1-0");

    EXPECT_EQ(Cell(Build(7), CategoryName(3, "atp"), "Clay"), "0-1"); // 7-6(3) lost
    const TCrossTable games = Build(8);
    // Games are summed over the sets, so 6-3 6-3 gives 12-6; the walkover on grass adds none.
    EXPECT_EQ(Cell(games, CategoryName(2, "atp"), "Hard"), "12-6");
    EXPECT_EQ(Cell(games, CategoryName(1, "atp"), "Grass"), "0-0");
}

TEST(CrossTables, CellColours) {
    const TColorSettings colors = DefaultColorSettings();
    const auto color = [&colors](const char* text, int col, int row) {
        return CrossCellColor(QString::fromLatin1(text), col, row, QStringLiteral("Total"),
                              QStringLiteral("atp"), colors);
    };
    EXPECT_EQ(color("", 0, 0), 0x0000FF);
    EXPECT_EQ(color("3-1", 2, 3), 0xFFFFFF);
    // No colour belongs to this label, which the empty result tells apart from a real colour
    // value.
    EXPECT_EQ(color("<2015", 0, 1), std::nullopt);
    EXPECT_EQ(color("Hard", 1, 0), colors.HardCol);
    EXPECT_EQ(color("Total", 0, 9), colors.AllCol);
    EXPECT_EQ(color("Final", 0, 7), colors.FCol);
    // The trailing space is part of the label, just as view 1 writes it.
    EXPECT_EQ(color("Non ATP Events ", 0, 7), colors.Rang6Col);
    EXPECT_EQ(color("Grass", 3, 3), colors.GrassCol); // wherever the text stands
}

TEST(CrossTables, CopyOfTheMatchListKeepsItsCursor) {
    TempProgramFolder folder;
    // Declared after the folder and before the list, so the list goes first and the folder last;
    // the list keeps a pointer to this connection.
    TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
    OpenCreatingFile(db);
    CreateTennisSchema(db);
    db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (1, 'A'), (2, 'B')"));
    // Day 43831 is 1 January 2020, counted from 30 December 1899. Court 1 is not inserted here:
    // the inner join below relies on the schema's own row.
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) values "
                              "(9, 'Doha', 43831, 2, 1)"));
    db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (1, 2, 9, 4, '6-1 6-1'), (2, 1, 9, 5, '6-2 6-2')"));
    TADODataSet list;
    list.Connection = &db;
    // Ordering by round fixes the rows: round 4, won by player 1, then round 5, won by player 2.
    list.SetCommandText(QStringLiteral(
        "select player1.*, player2.*, tour.*, courts.*, game.* from games_atp as game, players_atp "
        "as player1, players_atp as player2, tours_atp as tour, courts where "
        "player1.id_p=game.id1_g "
        "and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and courts.id_c=tour.id_c_t order "
        "by "
        "game.id_r_g"));
    list.Open();
    // Moving to the last row shows both things at once: the copy must still begin at the first
    // row, and the cursor must be back on record 2 afterwards.
    list.Last();
    const std::vector<TCrossMatch> copy = CrossMatchesOf(list);
    EXPECT_EQ(list.RecNo(), 2);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].WinnerId, 2);
    EXPECT_EQ(copy[1].Round, 5);
    EXPECT_EQ(copy[0].TourDate, QDate(2020, 1, 1));
    EXPECT_EQ(copy[0].Surface, 1);
    EXPECT_EQ(copy[0].Category, 2);
}

} // namespace
