#pragma once
// A small men's-tour career in "Vantero.mdb" of the current program folder:
// Ana Bell (id 1) with singles matches from 1980 to 2021 and doubles with two
// pairs. Another player named Ana Bell (id 6) beats her once; "Ana Bellis/Ed
// Fox" is no pair of hers. Dates are tournament dates; matches carry no date
// of their own unless given.
//
// Singles, newest first (W won, L lost by Ana Bell id 1):
//   Acrylic Open 04.10.2021 (surface 6)  First     W 6-4 6-4 over Ed Fox
//   U.S. Open - New York 30.08.2021      First     L w/o to Cy Dorn
//   Rome 10.05.2021 (clay)               First     L 6-2 1-0 ret. to Ana Bell (id 6)
//   Australian Open Qualifying 2021      Qualif.   W 6-0 6-0 over Gil Hart
//   Davis Cup 15.09.2020 (clay, cat 5)   Final     W 6-2 6-2 over Cy Dorn
//   Wimbledon 29.06.2020 (grass)         Third     L 6-7(3) 6-4 6-4 6-3 to Ed Fox
//   Australian Open - Melbourne 2020     Final     W 6-4 3-6 7-6(10) 6-3 over Cy Dorn
//   Australian Open - Melbourne 2020     First     W 6-1 6-1 6-1 over Ed Fox
//   Doha 06.01.2020 (cat 2)              Final     W 7-6(5) 6-4 over Cy Dorn
//   U.S. Open - New York 25.08.1980      Second    L 6-4 6-4 to Ed Fox
//   U.S. Open - New York 25.08.1980      First     W 6-3 6-4 over Cy Dorn
// Doubles (pairs 10 "Ana Bell/Cy Dorn" and 13 "Gil Hart/Ana Bell"), newest first:
//   Australian Open Qualifying 2021  13 beat 11     W
//   Wimbledon 2020                   11 beat 13     L (exact name: no doubles event)
//   Australian Open - Melbourne 2020 10 beat 11 in the final  W

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <QDate>

inline void BuildCareerFixture(TADOConnection& db) {
    OpenCreatingFile(db);
    CreateTennisSchema(db);
    const struct {
        int Id;
        const char* Name;
    } players[] = {{1, "Ana Bell"},
                   {2, "Cy Dorn"},
                   {3, "Ed Fox"},
                   {4, "Gil Hart"},
                   {6, "Ana Bell"},
                   {10, "Ana Bell/Cy Dorn"},
                   {11, "Ed Fox/Gil Hart"},
                   {12, "Ana Bellis/Ed Fox"},
                   {13, "Gil Hart/Ana Bell"}};
    for (const auto& p : players)
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (:1, :2)"),
                   {p.Id, QString::fromUtf8(p.Name)});
    const struct {
        int Id;
        const char* Name;
        QDate Date;
        int Category;
        int Court;
    } tours[] = {{100, "Australian Open - Melbourne", QDate(2020, 1, 20), 4, 1},
                 {101, "Doha", QDate(2020, 1, 6), 2, 1},
                 {102, "Wimbledon", QDate(2020, 6, 29), 4, 5},
                 {103, "Davis Cup", QDate(2020, 9, 15), 5, 2},
                 {104, "U.S. Open - New York", QDate(1980, 8, 25), 4, 1},
                 {105, "Australian Open Qualifying", QDate(2021, 1, 11), 4, 1},
                 {106, "Rome", QDate(2021, 5, 10), 3, 2},
                 {107, "U.S. Open - New York", QDate(2021, 8, 30), 4, 1},
                 {108, "Acrylic Open", QDate(2021, 10, 4), 1, 6}};
    for (const auto& t : tours)
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t) "
                                  "values (:1, :2, :3, :4, :5)"),
                   {t.Id, QString::fromUtf8(t.Name), DateToDayNumber(t.Date), t.Category, t.Court});
    const struct {
        int Winner, Loser, Tour, Round;
        const char* Score;
    } games[] = {{1, 2, 104, 4, "6-3 6-4"},
                 {3, 1, 104, 5, "6-4 6-4"},
                 {1, 2, 101, 12, "7-6(5) 6-4"},
                 {1, 3, 100, 4, "6-1 6-1 6-1"},
                 {1, 2, 100, 12, "6-4 3-6 7-6(10) 6-3"},
                 {3, 1, 102, 6, "6-7(3) 6-4 6-4 6-3"},
                 {1, 2, 103, 12, "6-2 6-2"},
                 {1, 4, 105, 3, "6-0 6-0"},
                 {6, 1, 106, 4, "6-2 1-0 ret."},
                 {2, 1, 107, 4, "w/o"},
                 {1, 3, 108, 4, "6-4 6-4"},
                 // Doubles.
                 {10, 11, 100, 12, "6-4 6-4"},
                 {11, 13, 102, 4, "6-4 6-4"},
                 {13, 11, 105, 3, "6-3 6-3"},
                 {12, 11, 101, 4, "6-3 6-3"}};
    for (const auto& g : games)
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                                  "values (:1, :2, :3, :4, :5)"),
                   {g.Winner, g.Loser, g.Tour, g.Round, QString::fromLatin1(g.Score)});
}
