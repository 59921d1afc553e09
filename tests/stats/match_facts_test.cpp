#include "stats/match_facts.h"
#include "tests/stats/stats_fixture.h"

#include <random>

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

// One match won or lost: W L M A A/M D D/M 1st-in 1st-won 2nd-won saved won. The
// averages have one decimal each, whole or not, so that a column reads alike.
#define WIN "1 0 1 5 5.0 1 1.0 60% 66% 50% 66% 66%"
#define LOSS "0 1 1 2 2.0 3 3.0 50% 0% 40% 33% 33%"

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
         {"Player 01: 1 2 3 9 3.0 7 2.3 53% 66% 42% 40% 50%",
          "Player 02: 1 1 2 7 3.5 4 2.0 55% 66% 44% 44% 55%", "Player 03: " LOSS,
          "Zoë Ñúñez: " WIN}},
        // Hard courts: tournament 2 drops out.
        {2023,
         1,
         {"Player 01: 1 1 2 7 3.5 4 2.0 55% 66% 44% 44% 55%", "Player 02: " LOSS,
          "Player 03: " LOSS, "Zoë Ñúñez: " WIN}},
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

namespace {

// Players 1 to 17 ranked, 18 to 20 not, the pair "A/B"; tournaments of every
// surface and of category 6 across three seasons; statistics rows drawn at
// random, some with missing figures, some of a player against himself.
class MatchFactsRandomTest : public StatsDbTest {
protected:
    MatchFactsRandomTest() {
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, rank_p) values "
                                  "(30, 'A/B', 0)"));
        std::mt19937 random(52);
        const auto pick = [&random](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        for (int t = 1; t <= 12; ++t)
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, 'T', :2, :3, :4)"),
                       {t, Day(2022 + t % 3, pick(1, 12), pick(1, 28)), t % 4 ? pick(0, 5) : 6,
                        t % 5 + 1});
        const QStringList figures{"aces_1",  "df_1",  "fs_1",    "fsof_1", "w1s_1",
                                  "w1sof_1", "w2s_1", "w2sof_1", "bp_1",   "bpof_1",
                                  "aces_2",  "df_2",  "fs_2",    "fsof_2", "w1s_2",
                                  "w1sof_2", "w2s_2", "w2sof_2", "bp_2",   "bpof_2"};
        for (int r = 0; r < 120; ++r) {
            const int winner = r % 17 == 0 ? 30 : pick(1, 20);
            const int loser = r % 23 == 0 ? winner : pick(1, 20);
            QVariantList values{winner, loser, pick(1, 12), r};
            for (int f = 0; f < figures.size(); ++f)
                values << (pick(0, 15) == 0 ? QVariant() : QVariant(pick(0, 40)));
            QStringList marks;
            for (int i = 1; i <= values.size(); ++i)
                marks << QStringLiteral(":%1").arg(i);
            db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r, ") +
                           figures.join(u',') + QStringLiteral(") values (") + marks.join(u',') +
                           u')',
                       values);
        }
    }

    // The list as a player-by-player reading gives it: the players seen on
    // either side at a tournament of the season and surface outside category
    // 6 (pairs left out), ranked ones by rank, then the unranked, equal ranks
    // by id; each with the sums of all his rows of the season and surface.
    QList<MatchFactsPlayer> expected(int season, int surface) {
        const QString where =
            QStringLiteral(" from stat_atp, tours_atp where stat_atp.id_t=tours_atp.id_t and "
                           "date_t>=:1 and date_t<:2") +
            (surface ? QStringLiteral(" and id_c_t=") + QString::number(surface) : QString());
        const QVariantList season2{Day(season, 1, 1), Day(season + 1, 1, 1)};
        TADOQuery seen;
        seen.Connection = &db;
        seen.SQL.SetText(QStringLiteral("select id_p, name_p, country_p, rank_p from players_atp "
                                        "where name_p not like '%/%' and id_p in (select id1") +
                         where + QStringLiteral(" and rank_t<>6 union select id2") + where +
                         QStringLiteral(" and rank_t<>6) order by iif(rank_p=0, 1, 0), rank_p, "
                                        "id_p"));
        for (int i = 0; i < 4; ++i)
            seen.Parameters()[i].Value = season2[i % 2];
        seen.Open();
        QList<MatchFactsPlayer> players;
        for (seen.First(); !seen.Eof(); seen.Next()) {
            MatchFactsPlayer p;
            p.Id = seen.Fields(0)->AsInteger();
            p.Name = seen.Fields(1)->AsString();
            p.Country = seen.Fields(2)->AsString();
            p.Rank = seen.Fields(3)->AsInteger();
            TADOQuery rows;
            rows.Connection = &db;
            rows.SQL.SetText(QStringLiteral("select *") + where +
                             QStringLiteral(" and (id1=:3 or id2=:4)"));
            const QVariantList values{season2[0], season2[1], p.Id, p.Id};
            for (int i = 0; i < 4; ++i)
                rows.Parameters()[i].Value = values[i];
            rows.Open();
            MatchFactsSums& s = p.Sums;
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const bool won = rows.FieldByName(QStringLiteral("id1"))->AsInteger() == p.Id;
                const QString me = won ? QStringLiteral("_1") : QStringLiteral("_2");
                const QString him = won ? QStringLiteral("_2") : QStringLiteral("_1");
                const auto f = [&rows](const QString& name) {
                    TField* field = rows.FieldByName(name);
                    return field->IsNull() ? 0 : field->AsInteger();
                };
                ++(won ? s.W : s.L);
                ++s.M;
                s.A += f("aces" + me);
                s.D += f("df" + me);
                s.FS += f("fs" + me);
                s.FSOF += f("fsof" + me);
                s.W1 += f("w1s" + me);
                s.W1OF += f("w1sof" + me);
                s.W2 += f("w2s" + me);
                s.W2OF += f("w2sof" + me);
                s.BP += f("bp" + me);
                s.BPOF += f("bpof" + me);
                s.OBP += f("bp" + him);
                s.OBPOF += f("bpof" + him);
            }
            players << p;
        }
        return players;
    }

    static QStringList shown(const QList<MatchFactsPlayer>& players) {
        QStringList rows;
        for (int n = 0; n < players.size(); ++n)
            rows << QString::number(players[n].Id) + u' ' +
                        MatchFactsRow(players[n], n + 1, u'.').join(u' ');
        return rows;
    }
};

} // namespace

TEST_F(MatchFactsRandomTest, ListAndSumsMatchAPlayerByPlayerReading) {
    for (int season : {2022, 2023, 2024})
        for (int surface = 0; surface <= 5; ++surface) {
            SCOPED_TRACE(QStringLiteral("%1 surface %2").arg(season).arg(surface).toStdString());
            const QStringList want = shown(expected(season, surface));
            EXPECT_FALSE(want.isEmpty() && surface == 0);
            EXPECT_EQ(shown(MatchFactsList(db, QStringLiteral("atp"), season, surface)), want);
        }
}

// Rows as the statement hands them over: a player whose figures are all
// missing shows zeros and "0%", one without a rank or country comes after the
// ranked ones with an empty country, an accented name stays whole and a
// figure stored with a fraction counts as the nearest whole number.
TEST_F(StatsDbTest, MatchFactsRowsReadMissingAndFractionalValuesAsShown) {
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                              "values (1, 'T1', :1, 2, 1)"),
               {Day(2023, 5, 1)});
    db.Execute(QStringLiteral("update players_atp set rank_p=null, country_p=null where id_p=3"));
    // Player 1 beats 3 with no figures at all; 18 beats 2 with 2.6 aces and
    // 2.4 double faults on record.
    db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r) values (1, 3, 1, 4)"));
    db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r, aces_1, df_1, fs_1, "
                              "fsof_1) values (18, 2, 1, 4, 2.6, 2.4, 3, 4)"));
    QStringList shown;
    int place = 0;
    for (const MatchFactsPlayer& p : MatchFactsList(db, QStringLiteral("atp"), 2023, 0))
        shown << MatchFactsRow(p, ++place, u'.').join(u'|');
    EXPECT_EQ(shown, (QStringList{
                         "1|Player 01|ESP|1|0|1|0|0.0|0|0.0|0%|0%|0%|0%|0%",
                         "2|Player 02|FRA|0|1|1|0|0.0|0|0.0|0%|0%|0%|0%|0%",
                         "3|Player 03||0|1|1|0|0.0|0|0.0|0%|0%|0%|0%|0%",
                         "4|Zoë Ñúñez|FRA|1|0|1|3|3.0|2|2.0|75%|0%|0%|0%|0%",
                     }));
}
