/*
 * Reads ranking and player tables and turns them into rows of text, and picks the fill colours
 * that go with them. For the weekly ranking a date is first resolved to a stored week,
 * ReadRankingWeek loads that week in ranking order, and BuildWeekLists compares it with an earlier
 * one. Row lists and id lists are filled in step, so an index in one belongs to the same index in
 * the other. Colours travel as fill numbers: 1 to 25 point into RankingPalette, 0 means unfilled.
 * Nothing is kept between calls except in the database.
 */
#include "stats/ranking_lists.h"

#include "core/program_context.h"
#include "platform/db/ado.h"
#include "platform/db/sqlite_value.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Runs a query whose first field is a date and sets the parameters by position from day numbers. A
// min or max over no rows still returns one row holding null, so the null test is what detects "no
// such week". The time of day is cut off the result.
std::optional<double> dateOf(TADOConnection& db, const QString& sql, const QVariantList& params) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(sql);
    for (int i = 0; i < params.size(); ++i)
        query.Parameters()[i].SetAsDateTime(params[i].toDouble());
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return std::nullopt;
    return std::floor(query.Fields(0)->AsFloat());
}

// A row held back until the whole week is walked, because movers are listed by the size of the
// move and not by place.
struct Mover {
    int Move = 0;
    int Id = 0;
    QStringList Cells;
};

// Callers that need no ids pass null.
void appendIdOf(QList<int>* ids, int id) {
    if (ids)
        ids->append(id);
}

} // namespace

// Any suffix other than exactly "atp" counts as storing hundredths.
bool PointsInHundredths(const QString& tourSuffix) {
    return tourSuffix != QLatin1String("atp");
}

// With hundredths a stored 123450 reads as 1234.5, otherwise as 123450.
QString RankingPointsText(double stored, bool hundredths, QChar decimal) {
    return FloatToStr(hundredths ? stored / 100 : stored, decimal);
}

// Places are positions in the given lists, counted from 1, so both must arrive in ranking order.
// Without a previous week only the ranking is filled, its move and change cells left empty; an
// empty previous week instead makes every player new.
TWeekLists BuildWeekLists(const QList<TRankingEntry>& week,
                          const std::optional<QList<TRankingEntry>>& previous, bool hundredths,
                          QChar decimal) {
    TWeekLists lists;
    // Looking players up by id avoids a search through the other list for each one. Should an id
    // occur twice, its later index wins.
    QHash<int, int> previousPlace; // id -> index in the previous list
    QHash<int, int> thisPlace;
    if (previous)
        for (int i = 0; i < previous->size(); ++i)
            previousPlace.insert((*previous)[i].Id, i);
    for (int i = 0; i < week.size(); ++i)
        thisPlace.insert(week[i].Id, i);

    std::vector<Mover> climbers, fallers;
    for (int i = 0; i < week.size(); ++i) {
        const TRankingEntry& e = week[i];
        const int place = i + 1;
        const QString points = RankingPointsText(e.Points, hundredths, decimal);
        QString move, change;
        if (previous) {
            const auto found = previousPlace.constFind(e.Id);
            if (found == previousPlace.constEnd()) {
                move = change = QStringLiteral("?");
                lists.New.append({QString::number(place), e.Name, e.Country, points});
                lists.NewIds.append(e.Id);
            } else {
                const TRankingEntry& before = (*previous)[*found];
                // Positive means a climb: index 11 before (place 12) and place 5 now give 7, shown
                // as "+7". A fall brings its own minus sign, and no move shows "0".
                const int m = (*found + 1) - place;
                move = (m > 0 ? QStringLiteral("+") : QString()) + QString::number(m);
                const double diff = e.Points - before.Points;
                // Hundredths keep their fraction, a difference of 250 becoming 2.5; other points
                // are rounded to a whole number.
                change = hundredths ? FloatToStr(diff / 100, decimal)
                                    : QString::number(std::llround(diff));
                const QStringList cells{QString::number(place), e.Name, e.Country, move};
                // The threshold itself is excluded: a move of exactly MoverThreshold places enters
                // neither list.
                if (m > MoverThreshold)
                    climbers.push_back({m, e.Id, cells});
                else if (m < -MoverThreshold)
                    fallers.push_back({m, e.Id, cells});
            }
        }
        lists.Ranking.append({QString::number(place), e.Name, e.Country, points, move, change});
        lists.RankingIds.append(e.Id);
    }
    // Comparing sizes lets one rule serve both lists: a fall of 30 comes before one of 12. The
    // stable sort leaves equal moves in ranking order.
    const auto byMove = [](const Mover& a, const Mover& b) {
        return std::abs(a.Move) > std::abs(b.Move);
    };
    std::stable_sort(climbers.begin(), climbers.end(), byMove);
    std::stable_sort(fallers.begin(), fallers.end(), byMove);
    for (const Mover& m : climbers) {
        lists.Up.append(m.Cells);
        lists.UpIds.append(m.Id);
    }
    for (const Mover& m : fallers) {
        lists.Down.append(m.Cells);
        lists.DownIds.append(m.Id);
    }
    // Players who dropped out are shown with the place and points they had in the previous week.
    if (previous)
        for (int i = 0; i < previous->size(); ++i) {
            const TRankingEntry& e = (*previous)[i];
            if (!thisPlace.contains(e.Id)) {
                lists.Out.append({QString::number(i + 1), e.Name, e.Country,
                                  RankingPointsText(e.Points, hundredths, decimal)});
                lists.OutIds.append(e.Id);
            }
        }
    return lists;
}

// The date must equal a stored date_r; one without a ranking gives an empty list.
QList<TRankingEntry> ReadRankingWeek(TADOConnection& db, const QString& tourSuffix, double week) {
    TADOQuery query;
    query.Connection = &db;
    // pos_r sets the order but is not handed on. The join drops a rating without a player, and
    // since BuildWeekLists counts places anew, those below move up.
    query.SQL.SetText(
        QStringLiteral("select id_p, name_p, country_p, point_r, pos_r from players_") +
        tourSuffix + QStringLiteral(", ratings_") + tourSuffix +
        QStringLiteral(" where id_p=id_p_r and date_r=:1 order by pos_r"));
    query.Parameters()[0].SetAsDateTime(week);
    query.Open();
    QList<TRankingEntry> entries;
    entries.reserve(query.RecordCount());
    // Looked up once before the loop; the fields follow the cursor and give the values of the
    // current row.
    TField* id = query.FieldByName(QStringLiteral("id_p"));
    TField* name = query.FieldByName(QStringLiteral("name_p"));
    TField* country = query.FieldByName(QStringLiteral("country_p"));
    TField* points = query.FieldByName(QStringLiteral("point_r"));
    for (query.First(); !query.Eof(); query.Next())
        entries.append({id->AsInteger(), name->AsString(), country->AsString(), points->AsFloat()});
    return entries;
}

std::optional<double> EarliestRankingWeek(TADOConnection& db, const QString& tourSuffix) {
    return dateOf(db, QStringLiteral("select min(date_r) from ratings_") + tourSuffix, {});
}

std::optional<double> LatestRankingWeek(TADOConnection& db, const QString& tourSuffix) {
    return dateOf(db, QStringLiteral("select max(date_r) from ratings_") + tourSuffix, {});
}

// Strictly before the given day: 45000.6 is cut to 45000, so a ranking dated on that same day is
// not returned as its own predecessor.
std::optional<double> PreviousRankingWeek(TADOConnection& db, const QString& tourSuffix,
                                          double date) {
    return dateOf(db,
                  QStringLiteral("select max(date_r) from ratings_") + tourSuffix +
                      QStringLiteral(" where date_r<:1"),
                  {std::floor(date)});
}

// Starts at the following midnight, 45001 for 45000.6, which skips the given day even where a
// stored date carries a time.
std::optional<double> NextRankingWeek(TADOConnection& db, const QString& tourSuffix, double date) {
    return dateOf(db,
                  QStringLiteral("select min(date_r) from ratings_") + tourSuffix +
                      QStringLiteral(" where date_r>=:1"),
                  {std::floor(date) + 1});
}

// Finds the ranking in force in the week of the date. Qt counts Monday as 1, so a Thursday (4)
// goes back three days. The bound of Monday + 1 admits a ranking dated on that Monday, with or
// without a time, but none from later in the week. A date before all rankings falls back to the
// earliest one; only a table without dates gives no result.
std::optional<double> RankingWeekOfDate(TADOConnection& db, const QString& tourSuffix,
                                        double date) {
    const QDate day = DayNumberToDate(date);
    const double monday = DateToDayNumber(day.addDays(1 - day.dayOfWeek()));
    if (const auto week = dateOf(db,
                                 QStringLiteral("select max(date_r) from ratings_") + tourSuffix +
                                     QStringLiteral(" where date_r<:1"),
                                 {monday + 1}))
        return week;
    return EarliestRankingWeek(db, tourSuffix);
}

// Places are counted from 1 in the order of dr_p, so equal or missing ranks in the table do not
// show.
QList<QStringList> ReadDoublesRanking(TADOConnection& db, const QString& tourSuffix, QChar decimal,
                                      QList<int>* ids) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(
        QStringLiteral("select id_p, name_p, country_p, dr_p, dp_p, do_p from players_") +
        tourSuffix + QStringLiteral(" where dr_p>0 order by dr_p"));
    query.Open();
    const bool hundredths = PointsInHundredths(tourSuffix);
    QList<QStringList> rows;
    int place = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        // Missing points leave the cell empty instead of showing 0.
        TField* points = query.FieldByName(QStringLiteral("do_p"));
        const QString pointsText = points->IsNull()
                                       ? QString()
                                       : (hundredths ? FloatToStr(points->AsFloat() / 100, decimal)
                                                     : FloatToStr(points->AsFloat(), decimal));
        rows.append({QString::number(++place),
                     query.FieldByName(QStringLiteral("name_p"))->AsString(),
                     query.FieldByName(QStringLiteral("country_p"))->AsString(), pointsText,
                     query.FieldByName(QStringLiteral("dp_p"))->AsString()});
        appendIdOf(ids, query.FieldByName(QStringLiteral("id_p"))->AsInteger());
    }
    return rows;
}

QList<QStringList> ReadTitlesList(TADOConnection& db, const QString& tourSuffix, QList<int>* ids) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select id_p, name_p, country_p, ch_p from players_") +
                      tourSuffix + QStringLiteral(" where ch_p<>0 order by ch_p desc"));
    query.Open();
    QList<QStringList> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString count = query.FieldByName(QStringLiteral("ch_p"))->AsString();
        // Equal counts share the place of the first of them, and the next count takes its position
        // in the list: 9, 7, 7, 5 titles give places 1, 2, 2, 4. This relies on the descending
        // order of the query.
        QString place = QString::number(rows.size() + 1);
        if (!rows.isEmpty() && rows.last()[3] == count)
            place = rows.last()[0];
        rows.append({place, query.FieldByName(QStringLiteral("name_p"))->AsString(),
                     query.FieldByName(QStringLiteral("country_p"))->AsString(), count});
        appendIdOf(ids, query.FieldByName(QStringLiteral("id_p"))->AsInteger());
    }
    return rows;
}

QList<QStringList> ReadMoneyList(TADOConnection& db, const QString& tourSuffix, QList<int>* ids) {
    // Each row becomes its texts as it is read: the list holds tens of thousands
    // of players, and a data set would first keep every value of them again.
    // The texts are those of the data set's fields: the birth date as
    // "dd.MM.yyyy", the prize money in the program's one money format.
    QList<QStringList> rows;
    const QChar decimal = programContext().Decimal();
    // The row is read by position, so the indexes below must follow the order of the select list;
    // the cells put the birth date before the country.
    db.ForEachRow(QStringLiteral("select name_p, country_p, date_p, prize_p, id_p from players_") +
                      tourSuffix + QStringLiteral(" where prize_p<>0 order by prize_p desc"),
                  {}, [&rows, ids, decimal](const TRowReader& row) {
                      // A null date and one that formats to an empty text both end up as "N/A".
                      const QString born =
                          row.IsNull(2) ? QStringLiteral("N/A") : DateFieldText(row.Float(2));
                      rows.append({QString::number(rows.size() + 1), row.Text(0),
                                   born.isEmpty() ? QStringLiteral("N/A") : born, row.Text(1),
                                   MoneyText(row.Float(3), decimal)});
                      appendIdOf(ids, int(row.Int(4)));
                  });
    return rows;
}

std::array<int, 25> RankingPalette(const std::array<int, 5>& surfaceColors) {
    // Gives the first 20 entries; the last 5 start as zero and take the surface colours below.
    // Fill number n is entry n - 1, so fills 21 to 25 are the surfaces.
    std::array<int, 25> palette = {0xF0FFF0, 0xDDFBDD, 0xBBFFBB, 0x90FF90, 0xF0F0FF,
                                   0xDDDDFF, 0xBBBBFF, 0x9090FF, 0xE0FFFF, 0xEEEEAF,
                                   0xCCCCCC, 0xD1CE00, 0xFFFFE0, 0xFACE87, 0xDCF8FF,
                                   0xC4E4FF, 0xD4FF7F, 0xE1E4FF, 0xCDFAFF, 0xFACE87};
    for (int i = 0; i < 5; ++i)
        palette[size_t(20 + i)] = surfaceColors[size_t(i)];
    return palette;
}

// Fills 1 to 4 are climbs and 5 to 8 falls, in growing bands, 9 is no move and 10 the "?" that
// BuildWeekLists writes for a new player. Text that is no number gets 0.
int MovementFill(const QString& movement) {
    const QString text = movement.trimmed();
    if (text == u'?')
        return 10;
    int m = 0;
    if (!TryStrToInt(text, m))
        return 0;
    if (m == 0)
        return 9;
    // The falling bands end at 499 places: a larger fall is left unfilled, as a
    // text that is no number is, on screen and in the workbook alike.
    if (m < -499)
        return 0;
    // Bands are five places wide and the last is open: +7 gives band 1 and fill 2, -12 gives band
    // 2 and fill 7, +40 is capped at band 3 and fill 4. Zero has already returned above.
    const int band = std::min((std::abs(m) - 1) / 5, 3); // 0: 1-5 ... 3: 16 and more
    return (m > 0 ? 1 : 5) + band;
}

// Borrows the movement fills: place 12 against rank 8 gives 7, a falling shade, place 5 against
// rank 9 gives 3, a climbing one, and equality gives 9. Text that is no number counts as 0; an
// empty rank leaves the cell unfilled.
int PlaceAgainstRankFill(const QString& place, const QString& rank) {
    if (rank.trimmed().isEmpty())
        return 0;
    const int p = StrToIntDef(place, 0);
    const int r = StrToIntDef(rank, 0);
    return p > r ? 7 : p < r ? 3 : 9;
}

int RankingColor(int fill, const std::array<int, 5>& surfaceColors) {
    // Checked before indexing, as fill numbers start at 1; 0 and anything outside the palette come
    // out white.
    if (fill < 1 || fill > 25)
        return 0xFFFFFF;
    return RankingPalette(surfaceColors)[size_t(fill - 1)];
}
