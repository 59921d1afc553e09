#pragma once
// A small men's tour database for the head-to-head window's figures.
//
// Players: 1 Ana Alpha (born 10.01.1995), 2 Bea Beta (born 01.07.1997),
// 3 Cid O'Gamma, 4 Dan Delta.
// Tournaments (court, country, category, link_t):
//   20 Event 2024    10.06.2024  Hard  "Val d'Or"  2  link 21  (the coming one)
//   21 Event 2023    12.06.2023  Hard  "Val d'Or"  2  link 22
//   22 Event 2022    13.06.2022  Clay  "Val d'Or"  2  link 21  (a cycle back to 21)
//   23 Other Open    04.03.2024  Hard  "Valdor"    3  link 0
//   30 Team Cup 2023 01.09.2023  Clay  "GBR"       5  link 0
//   31 Team Cup 2021 01.09.2021  Hard  "ESP"       5  link 0
// Matches (winner beats loser, tournament, round, score, date):
//   1 d 2  T20 First   6-4 6-4      11.06.2024
//   2 d 1  T21 1/2     7-5 3-6 6-3  16.06.2023
//   1 d 3  T21 First   6-1 6-1      (no date: the tournament's)
//   4 d 1  T22 Second  6-3 2-1 ret. 15.06.2022
//   1 d 4  T23 First   6-2 6-2      05.03.2024
//   3 d 1  T30 Rubber1 6-4 6-4      02.09.2023
//   1 d 4  T31 Rubber2 6-3 6-3      02.09.2021

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class H2HDb : public ::testing::Test {
protected:
    H2HDb() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        seed();
    }

    static QString day(int y, int m, int d) {
        return QString::number(DateToDayNumber(QDate(y, m, d)));
    }

    void addMatch(int winner, int loser, int tour, int round, const QString& score,
                  const QString& date) {
        db.Execute("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g)"
                   " values (:1, :2, :3, :4, :5, :6)",
                   {winner, loser, tour, round, score,
                    date.isEmpty() ? QVariant() : QVariant(date.toDouble())});
    }

    void seed() {
        db.ExecuteNative("INSERT INTO players_atp (id_p, name_p, date_p, country_p) VALUES"
                         " (1, 'Ana Alpha', " +
                         day(1995, 1, 10) + ", 'ESP'), (2, 'Bea Beta', " + day(1997, 7, 1) +
                         ", 'FRA'), (3, 'Cid O''Gamma', NULL, 'FRA'),"
                         " (4, 'Dan Delta', NULL, 'ESP')");
        db.ExecuteNative(
            "INSERT INTO tours_atp (id_t, name_t, date_t, rank_t, id_c_t, country_t, prize_t,"
            " link_t) VALUES (20, 'Event 2024', " +
            day(2024, 6, 10) + ", 2, 1, 'Val d''Or', '$500,000', 21), (21, 'Event 2023', " +
            day(2023, 6, 12) + ", 2, 1, 'Val d''Or', '', 22), (22, 'Event 2022', " +
            day(2022, 6, 13) + ", 2, 2, 'Val d''Or', NULL, 21), (23, 'Other Open', " +
            day(2024, 3, 4) + ", 3, 1, 'Valdor', NULL, 0), (30, 'Team Cup 2023', " +
            day(2023, 9, 1) + ", 5, 2, 'GBR', NULL, 0), (31, 'Team Cup 2021', " + day(2021, 9, 1) +
            ", 5, 1, 'ESP', NULL, 0)");
        addMatch(1, 2, 20, 4, "6-4 6-4", day(2024, 6, 11));
        addMatch(2, 1, 21, 10, "7-5 3-6 6-3", day(2023, 6, 16));
        addMatch(1, 3, 21, 4, "6-1 6-1", {});
        addMatch(4, 1, 22, 5, "6-3 2-1 ret.", day(2022, 6, 15));
        addMatch(1, 4, 23, 4, "6-2 6-2", day(2024, 3, 5));
        addMatch(3, 1, 30, 13, "6-4 6-4", day(2023, 9, 2));
        addMatch(1, 4, 31, 14, "6-3 6-3", day(2021, 9, 2));
    }

    TempProgramFolder folder; // before db: the database is created in it
    TADOConnection db;
};
