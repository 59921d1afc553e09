#pragma once
// A small men's tour database for the prediction, seen on 1 June 2024 with the
// periods of 365 and 730 days (period 1 from 02.06.2023, period 2 from 02.06.2022).
//
// Players: 1 Ana Alpha (5th, ESP, born 10.01.1995, 29), 2 Bea Beta (12th, FRA,
// born 01.07.1997, 26), 3 Cid Gamma (unranked, FRA), 4 Dan Delta (40th, ESP),
// 5 Eve Epsilon (no birth date).
// Tournaments: 10 Recent Open 04.03.2024 cat 2 Hard ESP; 11 Recent Challenger
// 05.02.2024 cat 1 Clay; 12 Middle Open 09.01.2023 cat 3 Hard; 13 Old Open
// 03.05.2021 cat 4 Clay; 14 Futures 08.01.2024 cat 0 Hard; 21 Event 2023
// 12.06.2023 cat 2 Hard ESP; 20 Event 2024 10.06.2024 cat 2 Hard ESP (the coming
// match's, earlier edition 21); 22 Recent Cup 20.05.2024 cat 2 Hard GBR.
// Matches (winner beats loser, tournament, round, score):
//   m1  1 d 2  T10 Final  6-4 6-4          m6  3 d 1  T14 First  w/o
//   m2  2 d 1  T12 1/2    7-5 3-6 6-3      m7  1 d 4  T21 First  6-3 6-3
//   m3  1 d 3  T10 First  6-1 6-1          m8  1 d 3  T21 Second 6-4 6-4
//   m4  4 d 1  T11 Second 6-3 2-1 ret.     m9  4 d 2  T21 First  6-4 6-4
//   m5  2 d 3  T13 First  6-2 6-2          m10 4 d 2  T22 First  4-1 ret.

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "prediction/prediction_data.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class PredictionDb : public ::testing::Test {
protected:
    PredictionDb() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        seed();
    }

    static QString day(int y, int m, int d) {
        return QString::number(DateToDayNumber(QDate(y, m, d)));
    }

    void seed() {
        db.ExecuteNative("INSERT INTO players_atp (id_p, name_p, date_p, country_p, rank_p) VALUES"
                         " (1, 'Ana Alpha', " +
                         day(1995, 1, 10) +
                         ", 'ESP', 5),"
                         " (2, 'Bea Beta', " +
                         day(1997, 7, 1) +
                         ", 'FRA', 12),"
                         " (3, 'Cid Gamma', " +
                         day(1990, 3, 3) +
                         ", 'FRA', 0),"
                         " (4, 'Dan Delta', " +
                         day(1992, 4, 4) +
                         ", 'ESP', 40),"
                         " (5, 'Eve Epsilon', NULL, 'N/A', 300)");
        db.ExecuteNative(
            "INSERT INTO tours_atp (id_t, name_t, date_t, rank_t, id_c_t, country_t, link_t) VALUES"
            " (10, 'Recent Open', " +
            day(2024, 3, 4) +
            ", 2, 1, 'ESP', 0),"
            " (11, 'Recent Challenger', " +
            day(2024, 2, 5) +
            ", 1, 2, 'FRA', 0),"
            " (12, 'Middle Open', " +
            day(2023, 1, 9) +
            ", 3, 1, 'FRA', 0),"
            " (13, 'Old Open', " +
            day(2021, 5, 3) +
            ", 4, 2, 'ESP', 0),"
            " (14, 'Futures', " +
            day(2024, 1, 8) +
            ", 0, 1, 'ESP', 0),"
            " (21, 'Event 2023', " +
            day(2023, 6, 12) +
            ", 2, 1, 'ESP', 0),"
            " (20, 'Event 2024', " +
            day(2024, 6, 10) +
            ", 2, 1, 'ESP', 21),"
            " (22, 'Recent Cup', " +
            day(2024, 5, 20) + ", 2, 1, 'GBR', 0)");
        db.ExecuteNative(
            "INSERT INTO games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) VALUES"
            " (1, 2, 10, 12, '6-4 6-4', " +
            day(2024, 3, 10) +
            "),"
            " (2, 1, 12, 10, '7-5 3-6 6-3', " +
            day(2023, 1, 14) +
            "),"
            " (1, 3, 10, 4, '6-1 6-1', " +
            day(2024, 3, 5) +
            "),"
            " (4, 1, 11, 5, '6-3 2-1 ret.', " +
            day(2024, 2, 6) +
            "),"
            " (2, 3, 13, 4, '6-2 6-2', " +
            day(2021, 5, 4) +
            "),"
            " (3, 1, 14, 4, 'w/o', " +
            day(2024, 1, 9) +
            "),"
            " (1, 4, 21, 4, '6-3 6-3', " +
            day(2023, 6, 13) +
            "),"
            " (1, 3, 21, 5, '6-4 6-4', " +
            day(2023, 6, 14) +
            "),"
            " (4, 2, 21, 4, '6-4 6-4', " +
            day(2023, 6, 13) +
            "),"
            " (4, 2, 22, 4, '4-1 ret.', " +
            day(2024, 5, 21) + ")");
    }

    // Players 1 and 2 on hard courts for the coming tournament 20.
    TPredictionRequest request() const {
        TPredictionRequest r;
        r.PlayerIds = {1, 2};
        r.CourtId = 1;
        r.EventTourId = 20;
        r.Today = QDate(2024, 6, 1);
        return r;
    }

    // Every period weighs 1, lower levels weigh as main ones, the base chance is
    // the all-court chance and no correction acts.
    static TPredictParams neutral() {
        TPredictParams p;
        p.k1 = p.k2 = p.k3 = 1;
        p.kfchal = 1;
        p.kfsur = 1;
        p.kdifr = 1;
        p.k1time = 365;
        p.k2time = 730;
        p.kust = 20;
        p.kotk = 45;
        return p;
    }

    TempProgramFolder folder;
    TADOConnection db;
};
