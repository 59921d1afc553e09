#pragma once
// The current draws of a small men's tour for today's matches and result entry:
//
//   tour  name             cat  week       matches
//   100   Alpha Open       4    this       first round: 1-2 today 18:00, 3-4 today 12:00,
//                                          5-6 no time, 7-open slot; second round of
//                                          open slots; doubles 10-11 no time; 8-9 played
//   104   Alpha Open       4    this       one match (a second tournament of that name)
//   101   Beta Challenger  1    next       one match
//   102   Gamma Cup        5    this       one match
//   103   Zeta Juniors     6    this       one match
//   105   Delta Futures    0    this       one match
//
// Players 5 and 6 share the name "Jan Novák". Seeds at 100: player 1 " 1 ",
// player 4 "WC". Odds of bookmaker 1 at 100: 1-2 stored in the match's order
// (1.85, 2.05); 3-4 stored reversed as 4-3 (3.5, 1.3); 5-6 stored both ways
// ((1.5, 2.5) and reversed (1.4, 2.9)). Bookmaker 2: 1-2 (1.9, 1.95).
// Player 3 is in user category 2; player 10's pair half "Abel Corder" too.

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

class TodayDbTest : public ::testing::Test {
protected:
    TodayDbTest() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        Fill();
    }

    static QDate ThisMonday() {
        const QDate today = QDate::currentDate();
        return today.addDays(1 - today.dayOfWeek());
    }
    static double At(const QDate& day, int hour) {
        return DateTimeToDayNumber(QDateTime(day, QTime(hour, 0)));
    }

    void AddTour(int id, const QString& name, int category, const QDate& monday,
                 const QString& url = {}, const QString& prize = {}) {
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t, "
                                  "country_t, prize_t, url_t) values (:1, :2, :3, :4, 1, 'ESP', "
                                  ":5, :6)"),
                   {id, name, DateToDayNumber(monday), category, prize, url});
    }
    void AddSlot(int tour, int round, int draw, int id1, int id2, QVariant start = {},
                 const QString& result = {}) {
        db.Execute(QStringLiteral("insert into today_atp (tour, id1, id2, round, draw, result, "
                                  "date_game) values (:1, :2, :3, :4, :5, :6, :7)"),
                   {tour, id1, id2, round, draw, result, start});
    }
    void AddOdds(int first, int second, int bookie, double k1, double k2, int tour = 100,
                 int round = 4) {
        db.Execute(QStringLiteral("insert into odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, "
                                  "k1, k2) values (:1, :2, :3, :4, :5, :6, :7)"),
                   {first, second, tour, round, bookie, k1, k2});
    }

    void Fill() {
        const struct {
            int Id;
            const char* Name;
            const char* Country;
        } players[] = {{1, "Abel Corder", "ESP"},
                       {2, "Bruno Dane", "FRA"},
                       {3, "Carl Evans", "GBR"},
                       {4, "Dan Fox", "USA"},
                       {5, "Jan Novák", "CZE"},
                       {6, "Jan Novák", "CZE"},
                       {7, "Emil Gray", "AUT"},
                       {8, "Finn Hart", "NOR"},
                       {9, "Gus Ivey", "SWE"},
                       {10, "Abel Corder/Bruno Dane", "ESP/FRA"},
                       {11, "Carl Evans/Dan Fox", "GBR/USA"},
                       {3700, "TBA", ""},
                       {3699, "TBA/TBA", ""}};
        for (const auto& p : players)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p) values "
                                      "(:1, :2, :3)"),
                       {p.Id, QString::fromUtf8(p.Name), QString::fromLatin1(p.Country)});
        const QDate monday = ThisMonday();
        const QDate today = QDate::currentDate();
        AddTour(100, QStringLiteral("Alpha Open"), 4, monday,
                QStringLiteral("https://alpha.example/"), QStringLiteral("$1,000,000"));
        AddTour(104, QStringLiteral("Alpha Open"), 4, monday);
        AddTour(101, QStringLiteral("Beta Challenger"), 1, monday.addDays(7));
        AddTour(102, QStringLiteral("Gamma Cup"), 5, monday);
        AddTour(103, QStringLiteral("Zeta Juniors"), 6, monday);
        AddTour(105, QStringLiteral("Delta Futures"), 0, monday);

        AddSlot(100, 4, 1, 1, 2, At(today, 18));
        AddSlot(100, 4, 2, 3, 4, At(today, 12));
        AddSlot(100, 4, 3, 5, 6);
        AddSlot(100, 4, 4, 7, 3700);
        AddSlot(100, 4, 5, 8, 9, {}, QStringLiteral("6-1 6-1"));
        AddSlot(100, 5, 1, 3700, 3700);
        AddSlot(100, 5, 2, 3700, 3700);
        AddSlot(100, 5, 3, 8, 3700);
        AddSlot(100, 4, 1, 10, 11);
        for (int tour : {104, 101, 102, 103, 105})
            AddSlot(tour, 4, 1, 1, 2);

        db.Execute(QStringLiteral("insert into seed_atp values (100, 1, ' 1 ')"));
        db.Execute(QStringLiteral("insert into seed_atp values (100, 4, 'WC')"));
        AddOdds(1, 2, 1, 1.85, 2.05);
        AddOdds(4, 3, 1, 3.5, 1.3);
        AddOdds(5, 6, 1, 1.5, 2.5);
        AddOdds(6, 5, 1, 1.4, 2.9);
        AddOdds(1, 2, 2, 1.9, 1.95);
        db.Execute(QStringLiteral("insert into categories_atp (id_p, cat2) values (3, 1)"));
    }

    // One row of today_atp: id1, id2 and result of tournament, round and draw.
    struct Slot {
        int Id1 = 0, Id2 = 0;
        QString Result;
        bool Found = false;
    };
    Slot SlotAt(int tour, int round, int draw) {
        TADODataSet data;
        data.Connection = &db;
        data.SetCommandText(QStringLiteral("select id1, id2, result from today_atp where "
                                           "tour=:1 and round=:2 and draw=:3 and id1<>10"));
        data.Parameters()[0].Value = tour;
        data.Parameters()[1].Value = round;
        data.Parameters()[2].Value = draw;
        data.Open();
        if (data.IsEmpty())
            return {};
        return {data.Fields(0)->AsInteger(), data.Fields(1)->AsInteger(),
                data.Fields(2)->AsString(), true};
    }
    int GamesCount() { return TableRowCount(db, QStringLiteral("games_atp")); }

    TempProgramFolder folder;
    TADOConnection db;
};
