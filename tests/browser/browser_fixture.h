#pragma once
// A small tennis database for the match browser's tests: one reference player
// (id 1, "Abel Corder", France, ranked 57) with seven singles matches in seven
// tournaments, one doubles match of his pair, seedings, odds stored either way
// round and user categories. Each match has a tournament of its own, so a
// query's rows are told apart by their tournament id:
//
//   tour  date        cat court        place (lat, long)      match
//   1     01.11.2024  3   I.hard (3)   FRA (48.8, 2.3)        1 d. 2  7-6(5) 6-7(3) 7-6(4)  Final
//   2     01.10.2024  2   Hard (1)     JPN (35.6, 139.7)      3 d. 1  6-4 6-3  1/2, undated
//   3     20.03.2023  3   Hard (1)     USA (25.7, -80.2)      1 d. 5  6-1 3-1 ret.  First
//   4     28.05.2023  4   Clay (2)     FRA (48.8, 2.3)        4 d. 1  w/o  q-Second, undated
//   5     01.07.2016  4   Grass (5)    GBR (51.4, -0.2)       1 d. 3  6-0 6-2  Second
//   6     01.05.2010  1   Carpet (4)   ESP (40.4, -3.7)       2 d. 1  6-7(2) 6-3 6-4  1/4
//   7     01.02.2024  2   Acrylic (6)  AUS (-33.8, 151.2)     pair 6 d. pair 7  6-3 6-4  First
//   8     01.03.2015  0   Hard (1)     BRA (-23.5, -46.6)     1 d. 4  5-7 7-5 6-2  q-First
//
// Players: 1 Abel Corder FRA 57; 2 Bo Dane ESP 5; 3 Cy Evers JPN 150; 4 Di Fox
// FRA unranked; 5 Ed Gale USA 250; pairs 6 "Abel Corder/Bo Dane" and 7 "Cy
// Evers/Di Fox". Seedings: tour 1 player 1 "4 " and player 2 "1"; tour 2
// player 1 "q"; tour 3 player 5 "LL"; tour 5 player 3 "q" and player 1 "1WC".
// Odds of bookmaker 1: match 1 stored winner first (1.5, 2.6); match 2 stored
// loser first (player 1's 1.8, player 3's 2.0). Bookmaker 2: match 5 (1.1, 7).
// Categories: player 3 in category 1, player 2 in category 15.

#include "browser/match_rows.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/browser/qt_printers.h"
#include "tests/support/test_support.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const TWinLoss& counts, std::ostream* os) {
    *os << counts.Won << '-' << counts.Lost;
}

class BrowserDbTest : public ::testing::Test {
protected:
    BrowserDbTest() : db(QStringLiteral("Data Source=Vantero.mdb")) {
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
            int Rank; // 0: unranked
        } players[] = {
            {1, "Abel Corder", "FRA", 57},       {2, "Bo Dane", "ESP", 5},
            {3, "Cy Evers", "JPN", 150},         {4, "Di Fox", "FRA", 0},
            {5, "Ed Gale", "USA", 250},          {6, "Abel Corder/Bo Dane", "FRA/ESP", 0},
            {7, "Cy Evers/Di Fox", "JPN/FRA", 0}};
        for (const auto& p : players)
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p, country_p, rank_p) "
                                      "values (:1, :2, :3, :4)"),
                       {p.Id, QString::fromUtf8(p.Name), QString::fromLatin1(p.Country),
                        p.Rank ? QVariant(p.Rank) : QVariant()});
        const struct {
            int Id;
            const char* Name;
            double Date;
            int Category;
            int Court;
            const char* Country;
            double Lat, Long;
        } tours[] = {{1, "Paris", Day(2024, 11, 1), 3, 3, "FRA", 48.8, 2.3},
                     {2, "Tokyo", Day(2024, 10, 1), 2, 1, "JPN", 35.6, 139.7},
                     {3, "Miami", Day(2023, 3, 20), 3, 1, "USA", 25.7, -80.2},
                     {4, "Roland", Day(2023, 5, 28), 4, 2, "FRA", 48.8, 2.3},
                     {5, "London", Day(2016, 7, 1), 4, 5, "GBR", 51.4, -0.2},
                     {6, "Madrid", Day(2010, 5, 1), 1, 4, "ESP", 40.4, -3.7},
                     {7, "Sydney", Day(2024, 2, 1), 2, 6, "AUS", -33.8, 151.2},
                     {8, "Santos", Day(2015, 3, 1), 0, 1, "BRA", -23.5, -46.6}};
        for (const auto& t : tours)
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t, country_t, latitude_t, longitude_t) values (:1, "
                                      ":2, :3, :4, :5, :6, :7, :8)"),
                       {t.Id, QString::fromLatin1(t.Name), t.Date, t.Category, t.Court,
                        QString::fromLatin1(t.Country), t.Lat, t.Long});
        const struct {
            int Winner, Loser, Tour, Round;
            const char* Score;
            double Date; // 0: undated
        } games[] = {{1, 2, 1, 12, "7-6(5) 6-7(3) 7-6(4)", Day(2024, 11, 3)},
                     {3, 1, 2, 10, "6-4 6-3", 0},
                     {1, 5, 3, 4, "6-1 3-1 ret.", Day(2023, 3, 22)},
                     {4, 1, 4, 2, "w/o", 0},
                     {1, 3, 5, 5, "6-0 6-2", Day(2016, 7, 3)},
                     {2, 1, 6, 9, "6-7(2) 6-3 6-4", Day(2010, 5, 3)},
                     {6, 7, 7, 4, "6-3 6-4", Day(2024, 2, 3)},
                     {1, 4, 8, 1, "5-7 7-5 6-2", Day(2015, 3, 2)}};
        for (const auto& g : games)
            AddGame(g.Winner, g.Loser, g.Tour, g.Round, QString::fromLatin1(g.Score), g.Date);
        const struct {
            int Tour, Player;
            const char* Seeding;
        } seeds[] = {{1, 1, "4 "}, {1, 2, "1"}, {2, 1, "q"},
                     {3, 5, "LL"}, {5, 3, "q"}, {5, 1, "1WC"}};
        for (const auto& s : seeds)
            db.Execute(QStringLiteral("insert into seed_atp (id_t_s, id_p_s, seeding) values "
                                      "(:1, :2, :3)"),
                       {s.Tour, s.Player, QString::fromLatin1(s.Seeding)});
        const struct {
            int First, Second, Tour, Round, Bookie;
            double K1, K2;
        } odds[] = {
            {1, 2, 1, 12, 1, 1.5, 2.6}, {1, 3, 2, 10, 1, 1.8, 2.0}, {1, 3, 5, 5, 2, 1.1, 7.0}};
        for (const auto& o : odds)
            db.Execute(QStringLiteral("insert into odds_atp (id1_o, id2_o, id_t_o, id_r_o, "
                                      "id_b_o, k1, k2) values (:1, :2, :3, :4, :5, :6, :7)"),
                       {o.First, o.Second, o.Tour, o.Round, o.Bookie, o.K1, o.K2});
        db.Execute(QStringLiteral("insert into categories_atp (id_p, cat1) values (3, 1)"));
        db.Execute(QStringLiteral("insert into categories_atp (id_p, cat15) values (2, 1)"));
    }

    void AddGame(int winner, int loser, int tour, int round, const QString& score,
                 double date = 0) {
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, "
                                  "date_g) values (:1, :2, :3, :4, :5, :6)"),
                   {winner, loser, tour, round, score, date ? QVariant(date) : QVariant()});
    }

    // Opens the command text with the date parameters in order.
    void OpenQuery(TADODataSet& query, const QString& text, const QList<double>& dates = {}) {
        query.Connection = &db;
        query.Close();
        query.SetCommandText(text);
        for (int i = 0; i < dates.size(); ++i)
            query.Parameters()[i].SetAsDateTime(dates[i]);
        query.Open();
    }

    // The tournament ids of the rows, in their order.
    QList<int> TourIds(TADODataSet& query) {
        QList<int> ids;
        for (query.First(); !query.Eof(); query.Next())
            ids << query.FieldByName(QStringLiteral("id_t"))->AsInteger();
        return ids;
    }

    TempProgramFolder folder;
    TADOConnection db;
};
