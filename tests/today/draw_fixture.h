#pragma once
// Draws for the draw window's tests, as the window reads them and as a small
// tennis database holds them: knock-out draws of any size where player k meets
// player k + 1 in the first round and the lower id wins (except every 7th
// match, an upset), seeds for ids 1 to 8 and a wild card for id 9, and a
// handful of score texts with tie-breaks, a retirement, a walkover and a
// bracketed match tie-break. Players 3 and 5 share one name, so only ids tell
// them apart.

#include "data/tennis_schema.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "today/draw_data.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

inline QString FixtureName(int id, bool doubles = false) {
    if (id == SinglesPlaceholderId || id == DoublesPlaceholderId)
        return doubles ? QStringLiteral("TBA/TBA") : QStringLiteral("TBA");
    const QString single =
        id == 3 || id == 5 ? QStringLiteral("Jan Novák") : QStringLiteral("Abel Corder%1").arg(id);
    return doubles ? single + QStringLiteral("/Bo Dane%1").arg(id) : single;
}

inline QString FixtureSeed(int id) {
    return id <= 8 ? QString::number(id) : id == 9 ? QStringLiteral("WC") : QString();
}

inline QString FixtureResult(int n) {
    static const char* const results[] = {"6-4 6-3",      "7-6(5) 6-7(10) 6-4",
                                          "6-3 2-1 ret.", "6-4 3-6 [10-8]",
                                          "w/o",          "6-2 6-7(8) 7-6(3)"};
    return QString::fromLatin1(results[n % 6]);
}

// The round code of column c of a main draw of R rounds, or of a qualifying
// draw (codes 1 to 3).
inline int FixtureRoundCode(int c, int rounds, bool qualifying) {
    if (qualifying)
        return 1 + c;
    return c == rounds - 1 ? 12 : c == rounds - 2 ? 10 : c == rounds - 3 ? 9 : 4 + c;
}

// The matches of a knock-out draw of `places` first-round places over
// `columns` rounds, by column. Each row: round, place, winner or upper side
// first.
inline std::vector<std::vector<TDrawRow>> FixtureKnockOut(int places, int columns, bool qualifying,
                                                          bool doubles) {
    const int rounds = qualifying ? 0 : columns;
    std::vector<int> players(static_cast<size_t>(places));
    for (int k = 0; k < places; ++k)
        players[size_t(k)] = k + 1;
    std::vector<std::vector<TDrawRow>> draw;
    int count = 0;
    for (int c = 0; c < columns; ++c) {
        std::vector<TDrawRow> column;
        std::vector<int> winners;
        for (size_t k = 0; 2 * k + 1 < players.size(); ++k) {
            TDrawRow row;
            row.Round = FixtureRoundCode(c, rounds, qualifying);
            row.Draw = int(k) + 1;
            row.Id1 = players[2 * k];
            row.Id2 = players[2 * k + 1];
            row.Name1 = FixtureName(row.Id1, doubles);
            row.Name2 = FixtureName(row.Id2, doubles);
            row.Seed1 = FixtureSeed(row.Id1);
            row.Seed2 = FixtureSeed(row.Id2);
            row.Result = FixtureResult(count);
            const bool upset = ++count % 7 == 0;
            winners.push_back(upset ? std::max(row.Id1, row.Id2) : std::min(row.Id1, row.Id2));
            column.push_back(row);
        }
        draw.push_back(column);
        players = winners;
    }
    return draw;
}

// The draw as a past tournament: every match played, winner first, the rows
// latest round first.
inline TDrawData FixturePastDraw(int places, int columns, bool qualifying = false,
                                 bool doubles = false) {
    TDrawData data;
    data.Qualifying = qualifying;
    data.Doubles = doubles;
    data.Name = QStringLiteral("Alpha/Beta Open");
    data.Country = QStringLiteral("FRA");
    data.Date = DateToDayNumber(QDate(2024, 5, 6));
    data.Surface = 2;
    int count = 0;
    std::vector<TDrawRow> ordered;
    for (const auto& column : FixtureKnockOut(places, columns, qualifying, doubles))
        for (TDrawRow row : column) {
            const bool upset = ++count % 7 == 0;
            const bool firstWins = upset ? row.Id1 > row.Id2 : row.Id1 < row.Id2;
            if (!firstWins) {
                std::swap(row.Id1, row.Id2);
                std::swap(row.Name1, row.Name2);
                std::swap(row.Seed1, row.Seed2);
            }
            row.Draw = 0;
            ordered.push_back(row);
        }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TDrawRow& a, const TDrawRow& b) { return a.Round > b.Round; });
    data.Rows = ordered;
    return data;
}

// The draw as this week's: the first two rounds played, the third with its
// players and no result, the later rounds open.
inline TDrawData FixtureCurrentDraw(int places, int rounds, bool doubles = false) {
    TDrawData data = FixturePastDraw(places, rounds, false, doubles);
    data.FromToday = true;
    data.Rows.clear();
    const auto draw = FixtureKnockOut(places, rounds, false, doubles);
    const int open = doubles ? DoublesPlaceholderId : SinglesPlaceholderId;
    for (int c = 0; c < rounds; ++c)
        for (TDrawRow row : draw[size_t(c)]) {
            if (c >= 2)
                row.Result.clear();
            if (c >= 3) {
                row.Id1 = row.Id2 = open;
                row.Name1.clear();
                row.Name2.clear();
                row.Seed1.clear();
                row.Seed2.clear();
            }
            data.Rows.push_back(row);
        }
    return data;
}

// Writes the draw into the tennis database as tournament `tourId` of the men's
// tour: players, the tournament, seeds, and the rows into today_ (current) or
// games_ (past).
inline void WriteFixtureDraw(TADOConnection& db, int tourId, const TDrawData& data) {
    QList<int> written;
    auto player = [&](int id, const QString& name) {
        if (written.contains(id))
            return;
        written.append(id);
        db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (:1, :2)"),
                   {id, id == SinglesPlaceholderId || id == DoublesPlaceholderId
                            ? FixtureName(id, data.Doubles)
                            : name});
        const QString seed = FixtureSeed(id);
        if (!seed.isEmpty())
            db.Execute(QStringLiteral("insert into seed_atp (id_t_s, id_p_s, seeding) values "
                                      "(:1, :2, :3)"),
                       {tourId, id, seed + QStringLiteral(" ")});
    };
    db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, id_c_t, "
                              "country_t, prize_t) values (:1, :2, :3, 2, :4, :5, :6)"),
               {tourId, data.Name, data.Date, data.Surface, data.Country, data.Prize});
    for (const TDrawRow& row : data.Rows) {
        player(row.Id1, row.Name1);
        player(row.Id2, row.Name2);
        if (data.FromToday)
            db.Execute(QStringLiteral("insert into today_atp (tour, id1, id2, round, draw, "
                                      "result) values (:1, :2, :3, :4, :5, :6)"),
                       {tourId, row.Id1, row.Id2, row.Round, row.Draw, row.Result});
        else
            db.Execute(
                QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                               "result_g, date_g) values (:1, :2, :3, :4, :5, :6)"),
                {row.Id1, row.Id2, tourId, row.Round, row.Result, data.Date + 7 - row.Round * 0.1});
    }
}
