#pragma once
// A small men's-tour database for the rankings and facts windows.
//
// Ranking weeks (Mondays): 01.01.2024 (the earliest), 08.01.2024 and, after a
// week without a ranking, 22.01.2024 (the latest). Players 1 to 17 are
// "Player 01" ... "Player 17"; player 18 is "Zoë Ñúñez" (no ranking), 19 and 20
// share the name "Sam Lee".
//   01.01 and 08.01: players 1 to 16 at places 1 to 16.
//   22.01: 1, 16, 2, 4, 5, ..., 14, 17, 3: player 16 climbs 14 places, player 3
//          falls 13, player 17 is new and player 15 dropped out.
// Stored positions are twice the place (the lists count places themselves).
// Points: 08.01 player i has 2000 - 10 i; 22.01 each player 5 more; 01.01 each
// 3 less than on 08.01.
// Doubles: players 2, 5, 1 ranked 1, 2, 3 (moves "+2", "-1", empty).
// Titles (ch_p): 1: 5, 2: 3, 3: 3, 4: 3, 5: 1. Prize money: 1: 900, 2: 1500
// (no birth date), 3: 300.
// Facts 2023 (mf_f > 0): players 1, 2, 3; player 4 with mf_f 0.

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

inline double Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

class StatsDbTest : public ::testing::Test {
protected:
    StatsDbTest() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        Fill();
    }

    static QString Name(int id) {
        if (id == 18)
            return QStringLiteral("Zoë Ñúñez");
        if (id == 19 || id == 20)
            return QStringLiteral("Sam Lee");
        return QStringLiteral("Player %1").arg(id, 2, 10, QChar(u'0'));
    }

    void Rank(double week, const QList<int>& order, int pointsShift) {
        for (int i = 0; i < order.size(); ++i)
            db.Execute(QStringLiteral("insert into ratings_atp (id_p_r, date_r, pos_r, point_r) "
                                      "values (:1, :2, :3, :4)"),
                       {order[i], week, 2 * (i + 1), 2000 - 10 * order[i] + pointsShift});
    }

    void Fill() {
        for (int id = 1; id <= 20; ++id)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p, date_p, "
                                      "rank_p, point_p) values (:1, :2, :3, :4, :5, :6)"),
                       {id, Name(id), id % 2 ? QStringLiteral("ESP") : QStringLiteral("FRA"),
                        id == 2 ? QVariant() : QVariant(Day(1990, 1, id)), id <= 17 ? id : 0,
                        2000 - 10 * id});
        QList<int> first;
        for (int id = 1; id <= 16; ++id)
            first << id;
        Rank(Day(2024, 1, 1), first, -3);
        Rank(Day(2024, 1, 8), first, 0);
        Rank(Day(2024, 1, 22), {1, 16, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 3}, 5);
        db.Execute(QStringLiteral("update players_atp set dr_p=1, dp_p=2, do_p=700 where id_p=2"));
        db.Execute(QStringLiteral("update players_atp set dr_p=2, dp_p=-1, do_p=600 where id_p=5"));
        db.Execute(QStringLiteral("update players_atp set dr_p=3, do_p=500 where id_p=1"));
        const int titles[][2] = {{1, 5}, {2, 3}, {3, 3}, {4, 3}, {5, 1}};
        for (const auto& t : titles)
            db.Execute(QStringLiteral("update players_atp set ch_p=:1 where id_p=:2"),
                       {t[1], t[0]});
        const int prizes[][2] = {{1, 900}, {2, 1500}, {3, 300}};
        for (const auto& p : prizes)
            db.Execute(QStringLiteral("update players_atp set prize_p=:1 where id_p=:2"),
                       {p[1], p[0]});
        // id, won, lost, tb won, tb lost, mf, aces, df, srv1, prize
        const int facts[][10] = {{1, 40, 10, 8, 4, 20, 200, 40, 60, 1234567},
                                 {2, 30, 12, 9, 3, 10, 150, 30, 65, 0},
                                 {3, 20, 15, 5, 5, 25, 250, 10, 55, 99000},
                                 {4, 1, 1, 0, 0, 0, 0, 0, 0, 5}};
        for (const auto& f : facts)
            db.Execute(QStringLiteral("insert into facts_atp (id_p_f, year_f, tmw_f, tml_f, tbw_f, "
                                      "tbl_f, mf_f, aces_f, df_f, srv1_f, won1_f, won2_f, sgw_f, "
                                      "bps_f, pwr1s_f, pwr2s_f, bpw_f, rgw_f, prize_f) values "
                                      "(:1, 2023, :2, :3, :4, :5, :6, :7, :8, :9, 70, 50, 80, 60, "
                                      "30, 50, 40, 20, :10)"),
                       {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
    }

    TempProgramFolder folder;
    TADOConnection db;
};
