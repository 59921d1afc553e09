#include "stats/match_facts.h"
#include "tests/stats/stats_fixture.h"

namespace {

// Tournaments: 1 hard 2023, 2 clay 2023, 3 hard 2023 of category 6, 4 hard 2022.
// Player 1 (rank 1) beats 2 at 1 and at 4, loses to 2 at 2 and to 5 at 3;
// player 18 (rank 0) beats 3 at 1; player 5 plays only at 3 (category 6);
// the pair "A/B" beats "C/D" at 1.
class MatchFactsTest : public StatsDbTest {
protected:
    MatchFactsTest() {
        const auto tour = [&](int id, QDate date, int rank, int surface) {
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, :4, :5)"),
                       {id, "T" + QString::number(id), DateToDayNumber(date), rank, surface});
        };
        tour(1, QDate(2023, 3, 6), 2, 1);
        tour(2, QDate(2023, 12, 31), 2, 2);
        tour(3, QDate(2023, 1, 1), 6, 1);
        tour(4, QDate(2022, 12, 31), 2, 1);
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, rank_p) values "
                                  "(30, 'A/B', 0), (31, 'C/D', 0)"));
        // Winner's figures: aces 5, df 1, fs 30/50, w1s 20/30, w2s 10/20, bp 4/6;
        // loser's: aces 2, df 3, fs 25/50, w1s 0/0, w2s 10/25, bp 1/3.
        const auto match = [&](int w, int l, int t) {
            db.Execute(
                QStringLiteral(
                    "insert into stat_atp (id1, id2, id_t, id_r, aces_1, df_1, fs_1, fsof_1, "
                    "w1s_1, w1sof_1, w2s_1, w2sof_1, bp_1, bpof_1, aces_2, df_2, fs_2, "
                    "fsof_2, w1s_2, w1sof_2, w2s_2, w2sof_2, bp_2, bpof_2) values (:1, :2, "
                    ":3, 4, 5, 1, 30, 50, 20, 30, 10, 20, 4, 6, 2, 3, 25, 50, 0, 0, 10, "
                    "25, 1, 3)"),
                {w, l, t});
        };
        match(1, 2, 1);
        match(1, 2, 4);
        match(2, 1, 2);
        match(18, 3, 1);
        match(5, 1, 3);
        match(30, 31, 1);
    }
};

} // namespace

// One match won or lost: W L M A A/M D D/M 1st-in 1st-won 2nd-won saved won.
#define WIN "1 0 1 5 5 1 1 60% 66% 50% 66% 66%"
#define LOSS "0 1 1 2 2 3 3 50% 0% 40% 33% 33%"

TEST_F(MatchFactsTest, SumsEachPlayersSideBySeasonAndSurface) {
    struct Case {
        int season, surface;
        QStringList rows; // "name: W L M A avgA D avgD fs w1 w2 saved won"
    } cases[] = {
        // All surfaces of 2023 (1 January and 31 December included): player 1's
        // category 6 loss counts for him; player 5, seen only there, and the
        // pairs are not listed; unranked 18 comes last.
        {2023,
         0,
         {"Player 01: 1 2 3 9 3 7 2.3 53% 66% 42% 40% 50%",
          "Player 02: 1 1 2 7 3.5 4 2 55% 66% 44% 44% 55%", "Player 03: " LOSS, "Zoë Ñúñez: " WIN}},
        // Hard courts: tournament 2 drops out.
        {2023,
         1,
         {"Player 01: 1 1 2 7 3.5 4 2 55% 66% 44% 44% 55%", "Player 02: " LOSS, "Player 03: " LOSS,
          "Zoë Ñúñez: " WIN}},
        {2023, 2, {"Player 01: " LOSS, "Player 02: " WIN}},
        {2022, 1, {"Player 01: " WIN, "Player 02: " LOSS}},
        {2021, 0, {}},
        {2023, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 surface %2").arg(c.season).arg(c.surface).toStdString());
        QStringList shown;
        int place = 0;
        for (const MatchFactsPlayer& p :
             MatchFactsList(db, QStringLiteral("atp"), c.season, c.surface)) {
            const QStringList cells = MatchFactsRow(p, ++place, u'.');
            ASSERT_EQ(cells.size(), MatchFactsColumns);
            EXPECT_EQ(cells[0], QString::number(place));
            shown << cells[1] + ": " + cells.mid(3).join(u' ');
        }
        EXPECT_EQ(shown, c.rows);
    }
}
