#pragma once
// The statistics sums and figure texts over a small set of matches.
//
// Tournaments: 500 (04.03.2024, main tour, hard, previous edition 480), 480
// (06.03.2023, Grand Slam, clay), 300 (06.05.2024, challenger, grass).
// Matches with statistics (winner first):
//   m1 1-2 at 500 round 10 "6-4 7-6(5)"        m2 2-1 at 480 round 5 "7-6(3) 6-7(2) 6-3"
//   m3 1-3 at 300 round 2 "6-2 6-1"            m5 4-1 at 300 round 4 "6-3 6-3"
// m4 1-4 at 500 round 8 has no statistics; m6 5-6 at 300 round 1 has two rows.
// Every statistics row has the same figures (winner: tpw 60, aces 5, df 1, fs 30
// of 50, w1s 20 of 30, w2s 10 of 20, bp 4 of 6; loser: tpw 40, aces 2, df 3, fs 25
// of 50, w1s 15 of 25, w2s 10 of 25, bp 1 of 3) except m5's winner tpw, left empty.
// Categories: players 1, 2, 3 have rows, only 3 is in category 5; 4 has none.

#include "stats/stat_figures.h"
#include "tests/stats/stats_fixture.h"

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

template <class Base> class StatMatchesFixture : public Base {
protected:
    using Base::db;
    StatMatchesFixture() {
        const auto tour = [&](int id, QDate date, int rank, int surface, int link) {
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t, link_t) values (:1, :2, :3, :4, :5, :6)"),
                       {id, "T" + QString::number(id), DateToDayNumber(date), rank, surface, link});
        };
        tour(500, QDate(2024, 3, 4), 2, 1, 480);
        tour(480, QDate(2023, 3, 6), 4, 2, 0);
        tour(300, QDate(2024, 5, 6), 1, 5, 0);
        match(1, 2, 500, 10, "6-4 7-6(5)", QDate(2024, 3, 9), 1);
        match(2, 1, 480, 5, "7-6(3) 6-7(2) 6-3", QDate(2023, 3, 8), 1);
        match(1, 3, 300, 2, "6-2 6-1", QDate(2024, 5, 6), 1);
        match(1, 4, 500, 8, "6-0 6-0", QDate(2024, 3, 8), 0);
        match(4, 1, 300, 4, "6-3 6-3", QDate(2024, 5, 8), 1);
        match(5, 6, 300, 1, "6-1 6-1", QDate(2024, 5, 5), 2);
        db.Execute(QStringLiteral("update stat_atp set tpw_1=null where id1=4"));
        for (int id : {1, 2, 3})
            db.Execute(QStringLiteral("insert into categories_atp (id_p, cat5) values (:1, :2)"),
                       {id, id == 3});
    }

    void match(int w, int l, int t, int r, const char* score, QDate date, int statRows) {
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, "
                                  "date_g) values (:1, :2, :3, :4, :5, :6)"),
                   {w, l, t, r, QString::fromLatin1(score), DateToDayNumber(date)});
        list << StatMatch{w, l, t, r, QString::fromLatin1(score)};
        for (int i = 0; i < statRows; ++i)
            db.Execute(QStringLiteral(
                           "insert into stat_atp (id1, id2, id_t, id_r, tpw_1, aces_1, df_1, fs_1, "
                           "fsof_1, w1s_1, w1sof_1, w2s_1, w2sof_1, bp_1, bpof_1, tpw_2, aces_2, "
                           "df_2, fs_2, fsof_2, w1s_2, w1sof_2, w2s_2, w2sof_2, bp_2, bpof_2) "
                           "values (:1, :2, :3, :4, 60, 5, 1, 30, 50, 20, 30, 10, 20, 4, 6, 40, 2, "
                           "3, 25, 50, 15, 25, 10, 25, 1, 3)"),
                       {w, l, t, r});
    }

    QStringList figures(const StatsFilter& filter, int player = 1, int other = 2) {
        StatsFilter f = filter;
        if (!f.From.isValid())
            f.From = QDate(1990, 1, 1);
        if (!f.To.isValid())
            f.To = QDate(2026, 12, 31);
        return StatFigureTexts(PlayerStatSums(db, "atp", f, player, other), true, u'.');
    }

    QList<StatMatch> list;
};
