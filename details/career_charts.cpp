/*
 * Computes weekly chart figures from the tournament, match and ranking tables. A caller can take
 * the season's start from the first function, its length from the second and pass both to the
 * third. Matches are then sorted into weeks by whole days from that start. The ranking chart
 * stands apart: it loads list sizes and the player's positions for the whole period into two
 * hashes keyed by day, then picks a list for each week in memory.
 */
#include "details/career_charts.h"

#include "details/career.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <QHash>

#include <algorithm>

std::optional<QDate> FirstTournamentMonday(TADOConnection& db, const QString& tourSuffix,
                                           int year) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select min(date_t) from tours_%1 where date_t>=:1 and "
                                     "date_t<:2")
                          .arg(tourSuffix));
    query.Parameters()[0].Value = DateToDayNumber(QDate(year, 1, 1));
    query.Parameters()[1].Value = DateToDayNumber(QDate(year + 1, 1, 1));
    query.Open();
    // An aggregate query returns a row even when no tournament matches, so the null test is what
    // detects an empty year.
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return std::nullopt;
    const QDate first = DayNumberToDate(query.Fields(0)->AsFloat());
    // Weekdays count from 1 for Monday, so a Wednesday moves back two days. The result can lie in
    // the previous year: 1 January 2020 gives 30 December 2019.
    return first.addDays(1 - first.dayOfWeek());
}

int SeasonWeekCount(const QDate& start, int seasonYear) {
    const qint64 days = start.daysTo(QDate(seasonYear + 1, 1, 1));
    // Rounds up, so a part week at the end counts. From 30 December 2019 to 1 January 2021 are 368
    // days, and (368 + 6) / 7 gives 53 weeks. A start after the end gives 0.
    return int(std::max<qint64>(0, (days + 6) / 7));
}

std::vector<TSeasonWeek> SeasonWeeks(TADOConnection& db, const QString& tourSuffix, int playerId,
                                     const QDate& start, int weeks) {
    std::vector<TSeasonWeek> result(size_t(std::max(0, weeks)));
    if (result.empty())
        return result;
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(CareerMatchSelect(tourSuffix) +
                      QStringLiteral("tour.date_t>=:1 and tour.date_t<:2 and (game.id1_g=:3 or "
                                     "game.id2_g=:4)") +
                      CareerMatchOrder());
    query.Parameters()[0].Value = DateToDayNumber(start);
    query.Parameters()[1].Value = DateToDayNumber(start.addDays(7 * weeks));
    query.Parameters()[2].Value = playerId;
    query.Parameters()[3].Value = playerId;
    query.Open();
    TField* date = query.FieldByName(QStringLiteral("tour.date_t"));
    TField* name = query.FieldByName(QStringLiteral("tour.name_t"));
    for (query.First(); !query.Eof(); query.Next()) {
        // Whole weeks from the start: day 6 is still week 0, day 7 is week 1.
        const qint64 week = start.daysTo(DayNumberToDate(date->AsDateTime())) / 7;
        if (week < 0 || week >= qint64(result.size()))
            continue;
        TSeasonWeek& w = result[size_t(week)];
        // Rows come oldest first, so the week keeps the name of its earliest tournament even when
        // later rows belong to another.
        if (w.Matches++ == 0)
            w.Tournament = name->AsString();
    }
    return result;
}

std::vector<TRankingWeek> RankingWeeks(TADOConnection& db, const QString& tourSuffix, int playerId,
                                       int year, const QDate& today) {
    std::vector<TRankingWeek> weeks;
    QDate monday(year, 1, 1);
    while (monday.dayOfWeek() != 1)
        monday = monday.addDays(1);
    for (int i = 0; i < 52 && monday <= today; ++i, monday = monday.addDays(7))
        weeks.push_back({monday, 0});
    // front() and back() below need at least one week; a year whose first Monday is after today
    // has none.
    if (weeks.empty())
        return weeks;

    constexpr int kWeeksToTry = 25;
    const QDate earliestAllowed(2003, 1, 1);
    // Reaches 24 weeks before the first Monday, so the search below finds its older lists already
    // loaded.
    const QDate from = weeks.front().Monday.addDays(-7 * (kWeeksToTry - 1));
    const QDate to = weeks.back().Monday;
    // The size of every list in the range, and the player's position in each.
    QHash<qint64, int> listSize;
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select date_r, count(*) from ratings_%1 where date_r>=:1 and "
                                     "date_r<=:2 group by date_r")
                          .arg(tourSuffix));
    query.Parameters()[0].Value = DateToDayNumber(from);
    query.Parameters()[1].Value = DateToDayNumber(to);
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        listSize.insert(DayNumberToDate(query.Fields(0)->AsDateTime()).toJulianDay(),
                        query.Fields(1)->AsInteger());
    QHash<qint64, int> position;
    query.Close();
    // The position is one more than the number of players with a smaller pos_r in the same list,
    // so equal values share it: 10, 20, 20, 40 become 1, 2, 2, 4.
    query.SQL.SetText(
        QStringLiteral("select mine.date_r, (select count(*) from ratings_%1 as other "
                       "where other.date_r=mine.date_r and other.pos_r<mine.pos_r) "
                       "from ratings_%1 as mine where mine.id_p_r=:1 and "
                       "mine.date_r>=:2 and mine.date_r<=:3")
            .arg(tourSuffix));
    query.Parameters()[0].Value = playerId;
    query.Parameters()[1].Value = DateToDayNumber(from);
    query.Parameters()[2].Value = DateToDayNumber(to);
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        position.insert(DayNumberToDate(query.Fields(0)->AsDateTime()).toJulianDay(),
                        query.Fields(1)->AsInteger() + 1);

    for (TRankingWeek& week : weeks) {
        QDate list = week.Monday;
        for (int attempt = 0; attempt < kWeeksToTry; ++attempt) {
            // A date without a list reads as size 0 and is passed over. The first full list ends
            // the search even if the player is missing from it, which leaves position 0 rather
            // than an older one.
            if (listSize.value(list.toJulianDay()) >= kFullRankingList) {
                week.Position = position.value(list.toJulianDay());
                break;
            }
            // Steps of exactly seven days from a Monday, so only lists dated on Mondays are found.
            list = list.addDays(-7);
            if (list <= earliestAllowed)
                break;
        }
    }
    return weeks;
}
