#pragma once
// A small tennis database for the tournament windows: one tournament held three
// times, linked newest to oldest, and a pair of editions whose links form a
// loop.
//
//   tour  name              date        link  points (entry, race, singles, doubles)
//   30    Lyon Open         05.02.2024  20    1, 0, 2, 3
//   20    Lyon Open         06.02.2023  10
//   10    Lyon Open         07.02.2022  0
//   50    Loop Cup          01.05.2024  51    (51 links back to 50)
//   51    Loop Cup          01.05.2023  50
//   60    Tokyo Indoor      01.10.2024  0     (Tokyo: 35.41 N, 139.42 E)
//   70    Nowhere Challenge 01.11.2024  0     (no stored place)
//
// Lyon stands at 45.45 N, 4.50 E. Points: row 1 entry points (winner 250, finalist
// 150 ... ), row 2 singles prize in euros (qlf_pnt -2, winner 1500, finalist
// 12.5), row 3 doubles prize in the currency written "L" (qlf_pnt -3).
//
// Players: 1 Anna Berg (SWE), 2 Carl Dahl (NOR), 3 Eva Fors (SWE), 4 "Anna
// Berg/Carl Dahl", 5 "Eva Fors/Gus Holm", 6 Gus Holm (DEN), 7 Gus Holm (DEN),
// a second player of the same name.
// Matches (winner first):
//   2024 (30): 1 d. 2 Final 7-6(4) 6-7(5) 7-6(2); 2 d. 3 1/2 6-3 6-4;
//              1 d. 3 First 6-1 ret.; pair 4 d. pair 5 Final 6-4 6-4
//   2023 (20): 3 d. 1 Final 6-4 6-3; 1 d. 2 1/2 6-2 6-2
//   2022 (10): 2 d. 1 Final 6-4 3-6 6-3; 1 d. 3 Second 6-0 6-0
//   50, 51: 1 d. 2 Final 6-1 6-1 each
//   60: 1 d. 3 First 6-3 6-3;  70: 1 d. 2 First 6-4 6-4

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

class TourDbTest : public ::testing::Test {
protected:
    TourDbTest() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        Fill();
    }

    static double Day(int y, int m, int d) { return DateToDayNumber(QDate(y, m, d)); }

    void Fill() {
        const struct {
            int Id;
            const char* Name;
            const char* Country;
        } players[] = {{1, "Anna Berg", "SWE"},      {2, "Carl Dahl", "NOR"},
                       {3, "Eva Fors", "SWE"},       {4, "Anna Berg/Carl Dahl", ""},
                       {5, "Eva Fors/Gus Holm", ""}, {6, "Gus Holm", "DEN"},
                       {7, "Gus Holm", "DEN"}};
        for (const auto& p : players)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                                      "(:1, :2, :3)"),
                       {p.Id, QString::fromUtf8(p.Name), QString::fromLatin1(p.Country)});
        const struct {
            int Id;
            const char* Name;
            double Date;
            int Link;
            QVariant Lat;
            double Long;
            int Entry, Singles, Doubles;
        } tours[] = {
            {30, "Lyon Open", Day(2024, 2, 5), 20, 45.45, 4.50, 1, 2, 3},
            {20, "Lyon Open", Day(2023, 2, 6), 10, 45.45, 4.50, 0, 0, 0},
            {10, "Lyon Open", Day(2022, 2, 7), 0, 45.45, 4.50, 0, 0, 0},
            {50, "Loop Cup", Day(2024, 5, 1), 51, 40.0, 10.0, 0, 0, 0},
            {51, "Loop Cup", Day(2023, 5, 1), 50, 40.0, 10.0, 0, 0, 0},
            {60, "Tokyo Indoor", Day(2024, 10, 1), 0, 35.41, 139.42, 0, 0, 0},
            {70, "Nowhere Challenge", Day(2024, 11, 1), 0, QVariant(), 0, 0, 0, 0},
        };
        for (const auto& t : tours)
            db.Execute(
                QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t, "
                               "country_t, prize_t, link_t, entry_t, race_t, singles_t, "
                               "doubles_t, latitude_t, longitude_t, url_t, tier_t, "
                               "reserve_char_t) values (:1, :2, :3, 3, 2, 'FRA', "
                               "'EUR 600,000', :4, :5, 0, :6, :7, :8, :9, "
                               "' https://lyon.example ', ' 250 ', ' lyon ')"),
                {t.Id, QString::fromUtf8(t.Name), t.Date, t.Link, t.Entry, t.Singles, t.Doubles,
                 t.Lat, t.Long});
        db.Execute(QStringLiteral("insert into points (id_pnt, win_pnt, fin_pnt, sem_pnt, qtr_pnt, "
                                  "qlf_pnt) values (1, 250, 150, 90, 45, 12)"));
        db.Execute(QStringLiteral("insert into points (id_pnt, win_pnt, fin_pnt, qlf_pnt) values "
                                  "(2, 1500, 12.5, -2)"));
        db.Execute(QStringLiteral("insert into points (id_pnt, win_pnt, q1_pnt, qlf_pnt) values "
                                  "(3, 2000000, 0, -3)"));
        const struct {
            int W, L, T, R;
            const char* Score;
            double Date;
        } games[] = {
            {1, 2, 30, 12, "7-6(4) 6-7(5) 7-6(2)", Day(2024, 2, 11)},
            {2, 3, 30, 10, "6-3 6-4", Day(2024, 2, 10)},
            {1, 3, 30, 4, "6-1 ret.", Day(2024, 2, 6)},
            {4, 5, 30, 12, "6-4 6-4", Day(2024, 2, 11)},
            {3, 1, 20, 12, "6-4 6-3", Day(2023, 2, 12)},
            {1, 2, 20, 10, "6-2 6-2", Day(2023, 2, 11)},
            {2, 1, 10, 12, "6-4 3-6 6-3", Day(2022, 2, 13)},
            {1, 3, 10, 5, "6-0 6-0", Day(2022, 2, 8)},
            {1, 2, 50, 12, "6-1 6-1", Day(2024, 5, 6)},
            {1, 2, 51, 12, "6-1 6-1", Day(2023, 5, 6)},
            {1, 3, 60, 4, "6-3 6-3", Day(2024, 10, 2)},
            {1, 2, 70, 4, "6-4 6-4", Day(2024, 11, 2)},
        };
        for (const auto& g : games)
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g, date_g) values (:1, :2, :3, :4, :5, :6)"),
                       {g.W, g.L, g.T, g.R, QString::fromLatin1(g.Score), g.Date});
        db.Execute(QStringLiteral("insert into stat_atp (id1, id2, id_t, id_r, fs_1, fsof_1, mt) "
                                  "values (1, 2, 30, 12, 45, 70, '0 2:31')"));
    }

    TempProgramFolder folder;
    TADOConnection db;
};
