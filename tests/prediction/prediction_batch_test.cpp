#include "prediction/predict_params.h"
#include "tests/prediction/prediction_fixture.h"

#include <QStringList>

#include <algorithm>
#include <random>
#include <string>

namespace {

// The fixture's players and matches, and many more drawn at random: players
// without a country or with an empty one, tournaments without a date, category
// or surface, some linked to earlier editions, one id listed twice, matches
// without a date, in rounds that are not in the rounds table, of a player
// against himself, with scores of every kind.
class PredictionBatchTest : public PredictionDb {
protected:
    PredictionBatchTest() {
        std::mt19937 random(52);
        const auto pick = [&random](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        const QVariantList countries{QVariant(), QString(), QStringLiteral("ESP"),
                                     QStringLiteral("FRA")};
        for (int id = 6; id <= 14; ++id)
            db.Execute(
                QStringLiteral("insert into players_atp (id_p, name_p, country_p, rank_p, "
                               "date_p) values (:1, :2, :3, :4, :5)"),
                {id, QStringLiteral("P%1").arg(id), countries[pick(0, 3)], pick(0, 50),
                 pick(0, 3) ? QVariant(DateToDayNumber(QDate(1990 + id, 2, 3))) : QVariant()});
        // Orders of matches are by tournament date, round and match date: no
        // two tournaments share a date, no two matches a match date, and the
        // matches without one differ in tournament or round.
        db.Execute(QStringLiteral("update games_atp set date_g=date_g+1 where id1_g=4 and "
                                  "id2_g=2 and id_t_g=21"));
        std::vector<bool> dated;
        for (int t = 30; t < 45; ++t) {
            dated.push_back(t % 7 != 0);
            const QVariant date =
                dated.back()
                    ? QVariant(DateToDayNumber(QDate(pick(2019, 2024), 1 + t % 12, 3 + t % 20)))
                    : QVariant();
            const QVariant category = t % 6 ? QVariant(pick(0, 6)) : QVariant();
            const QVariant court = t % 5 ? QVariant(pick(1, 5)) : QVariant();
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t, country_t, link_t) values (:1, 'T', :2, :3, :4, "
                                      "'ESP', :5)"),
                       {t, date, category, court, t % 3 ? t - 1 : 0});
        }
        // A tournament id listed twice: the readings join each of its rows.
        db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t, "
                                  "country_t, link_t) values (32, 'T', :1, 4, 2, 'FRA', 0)"),
                   {DateToDayNumber(QDate(2018, 6, 15))});
        const QStringList scores{"6-4 6-4",  "7-6(5) 3-6 6-3", "6-3 2-1 ret.", "w/o",
                                 "4-1 ret.", "6-0 def.",       "abc",          ""};
        for (int m = 0; m < 400; ++m) {
            const int winner = pick(1, 15); // 15 is in no players' row
            const int loser = m % 41 == 0 ? winner : pick(1, 15);
            int tour = pick(30, 45); // 45 is in no tournaments' row
            int round = m % 29 == 0 ? 99 : pick(1, 12);
            QVariant date = DateToDayNumber(QDate(2024, 1, 1)) - m * 5;
            if (m % 9 == 0 && dated[size_t(m / 9 % 15)]) {
                tour = 30 + m / 9 % 15;
                round = 1 + m / 9 % 12;
                date = QVariant();
            }
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g, date_g) values (:1, :2, :3, :4, :5, :6)"),
                       {winner, loser, tour, round, scores[pick(0, int(scores.size()) - 1)], date});
        }
    }

    static QString text(const TLevelRecord& r) {
        return QStringLiteral("%1/%2/%3/%4 ")
            .arg(r.MainWins)
            .arg(r.LowerWins)
            .arg(r.MainLosses)
            .arg(r.LowerLosses);
    }

    // Every input as text, a line for the match, each player and each meeting.
    static std::string dump(const TPredictionInputs& in) {
        QStringList lines;
        lines << QStringLiteral("court %1 event %2").arg(in.CourtId).arg(in.EventCountry);
        for (size_t i = 0; i < 2; ++i) {
            const TPredictPlayer& p = in.Players[i];
            QString line = QStringLiteral("player %1 rank %2 %3 age %4 ")
                               .arg(p.Id)
                               .arg(p.Rank)
                               .arg(p.Country)
                               .arg(p.Age.value_or(-1));
            for (size_t period = 0; period < 3; ++period)
                line += text(in.AllCourts[period][i]) + text(in.OnCourt[period][i]);
            line += QStringLiteral("compatriots %1-%2 games %3 retirements %4 recent")
                        .arg(in.CompatriotWins[i])
                        .arg(in.CompatriotLosses[i])
                        .arg(in.RecentGames[i])
                        .arg(in.RetirementLosses[i]);
            for (const TRecentMatch& m : in.Recent[i])
                line +=
                    QStringLiteral(" %1:%2:%3").arg(m.WinnerId).arg(m.WinnerRank).arg(m.LoserRank);
            if (in.Editions) {
                line += QStringLiteral(" editions");
                for (const TEditionMatch& m : (*in.Editions)[i])
                    line += QStringLiteral(" %1:%2").arg(m.RoundId).arg(m.WinnerId);
            }
            lines << line;
        }
        for (const THeadToHeadMatch& m : in.HeadToHead)
            lines << QStringLiteral("met %1 %2 %3").arg(m.Score).arg(m.CourtId).arg(m.WinnerId);
        return lines.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(PredictionBatchTest, GivesEachMatchTheInputsItsOwnReadingGives) {
    TPredictParams params = neutral();
    params.knum = 5;
    TPredictParams allRecent = neutral();
    allRecent.knum = 0;
    allRecent.log1 = true;
    const QDate today(2024, 1, 1);
    for (const TPredictParams& p : {params, allRecent}) {
        std::vector<TPredictionRequest> requests;
        for (int a = 1; a <= 14; a += 3)
            for (int b : {a + 1, a + 2, a}) {
                if (b > 14)
                    continue;
                TPredictionRequest r;
                r.PlayerIds = {a, b};
                r.CourtId = b % 6; // 0 for no court
                r.EventTourId = b % 4 ? 30 + b : 0;
                if (r.EventTourId)
                    r.Event = ReadPredictionEvent(db, QStringLiteral("atp"), r.EventTourId);
                r.Today = today;
                requests.push_back(r);
            }
        const TPredictionBatch batch(db, QStringLiteral("atp"), requests, p);
        for (const TPredictionRequest& r : requests) {
            SCOPED_TRACE(QStringLiteral("%1 against %2")
                             .arg(r.PlayerIds[0])
                             .arg(r.PlayerIds[1])
                             .toStdString());
            const std::optional<TPredictionInputs> read = batch.Inputs(r);
            ASSERT_TRUE(read);
            EXPECT_EQ(dump(*read), dump(ReadPredictionInputs(db, r, p)));
        }
    }
}

TEST_F(PredictionBatchTest, LeavesWhatItDidNotReadToTheMatchsOwnReading) {
    TPredictionRequest r = request();
    r.Event = ReadPredictionEvent(db, QStringLiteral("atp"), r.EventTourId);
    const TPredictionBatch batch(db, QStringLiteral("atp"), {r}, neutral());
    EXPECT_TRUE(batch.Inputs(r));
    TPredictionRequest other = r;
    other.PlayerIds = {1, 4}; // 4 was not read
    EXPECT_FALSE(batch.Inputs(other));
    other = r;
    other.Today = r.Today.addDays(1);
    EXPECT_FALSE(batch.Inputs(other));
    other = r;
    other.Event.reset(); // the tournament's reads are missing
    EXPECT_FALSE(batch.Inputs(other));
    // A player who is not in the database: his own reading reports it.
    TPredictionRequest missing = r;
    missing.PlayerIds = {1, 15};
    EXPECT_FALSE(TPredictionBatch(db, QStringLiteral("atp"), {missing}, neutral()).Inputs(missing));
}

// The latest matches are taken as their own reading takes them: those that
// share the place of the last one counted come along.
TEST_F(PredictionBatchTest, LatestMatchesKeepThoseThatShareTheLastPlace) {
    for (int loser : {7, 8, 9})
        db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                  "result_g) values (6, :1, 31, 12, '6-1 6-1')"),
                   {loser});
    db.Execute(QStringLiteral("update tours_atp set date_t=:1 where id_t=31"),
               {DateToDayNumber(QDate(2025, 1, 1))});
    TPredictParams p = neutral();
    p.knum = 2;
    TPredictionRequest r;
    r.PlayerIds = {6, 10};
    r.Today = QDate(2025, 2, 1);
    const TPredictionBatch batch(db, QStringLiteral("atp"), {r}, p);
    std::optional<TPredictionInputs> read = batch.Inputs(r);
    ASSERT_TRUE(read);
    TPredictionInputs alone = ReadPredictionInputs(db, r, p);
    ASSERT_EQ(alone.Recent[0].size(), 3u);
    // Matches that share a place come in either order.
    for (TPredictionInputs* in : {&*read, &alone})
        std::sort(
            in->Recent[0].begin(), in->Recent[0].end(),
            [](const TRecentMatch& a, const TRecentMatch& b) { return a.LoserRank < b.LoserRank; });
    EXPECT_EQ(dump(*read), dump(alone));
}
