/*
 * Answers two kinds of question from the tour's tables, whose names end in the tour suffix.
 * Surface places are counted from the players' points columns: the player's own figures are read
 * first, then the players ahead of him on each surface. A rank at a date is found in the weekly
 * lists: a name or a list row is first resolved to a player id, the date or the tournament's start
 * becomes a Monday, and the search steps back week by week until a list is full enough to count.
 */
#include "core/rank_services.h"

#include "core/player_names.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QLabel>

#include <array>

namespace {

struct SurfaceColumns {
    const char* Prefix; // of the points and tournaments columns
    const char* Label;
};

// The order is shared by the surface numbers 1 to 5, the column pairs and texts of
// SurfaceRankTexts and the labels of ShowSurfaceRanks; a change here must be made there too. The
// prefix is put before "point_p" and "tour_p", as in "claypoint_p".
const std::array<SurfaceColumns, 5> kSurfaces{{{"hard", "Hard: "},
                                               {"clay", "Clay: "},
                                               {"ihard", "I.hard: "},
                                               {"carpet", "Carpet: "},
                                               {"grass", "Grass: "}}};

// A full weekly list: weeks with fewer players are lists still being filled.
constexpr int kFullWeek = 500;
// The starting week is one of these, so the last one tried lies 24 weeks before it.
constexpr int kWeeksToTry = 25;

// Qt counts Monday as 1 and Sunday as 7, so a Monday stays, a Wednesday goes back 2 days and a
// Sunday 6.
double mondayOnOrBefore(double dayNumber) {
    const QDate day = DayNumberToDate(dayNumber);
    return DateToDayNumber(day.addDays(1 - day.dayOfWeek()));
}

// Calling an empty std::function throws, and the callers' default is an empty one.
void pump(const std::function<void()>& pumpMessages) {
    if (pumpMessages)
        pumpMessages();
}

// The figure a statement of SurfacePlaceStatements reads: a count, or with
// `any` whether there is a row.
int countOf(TADOConnection& db, const QString& statement, const QVariantList& values,
            bool any = false) {
    TADOQuery count;
    count.Connection = &db;
    count.SQL.SetText(statement);
    // Values are bound by position, so their order must follow :1, :2 in the statement.
    for (int i = 0; i < values.size(); ++i)
        count.Parameters()[i].Value = values[i];
    count.Open();
    // A count statement gives one row even when nothing matches, so its first field can be read;
    // the "any" statement may give no row at all, so there only the rows are counted.
    return any ? count.RecordCount() : count.Fields(0)->AsInteger();
}

} // namespace

// The surface must be 1 to 5, as it is used as an index without a check. SurfaceRankTexts picks
// the three statements by their place in the list, so their order matters.
QStringList SurfacePlaceStatements(const QString& tourSuffix, int surface) {
    const QString column =
        QString::fromLatin1(kSurfaces[size_t(surface - 1)].Prefix) + QStringLiteral("point_p");
    const QString rows = QStringLiteral(" from players_") + tourSuffix + QStringLiteral(" where ");
    return {QStringLiteral("select top 1 id_p") + rows + column + QStringLiteral(" is not null"),
            QStringLiteral("select count(*)") + rows + column + QStringLiteral(">:1"),
            QStringLiteral("select count(*)") + rows + column + QStringLiteral("=:1 and id_p<:2")};
}

QStringList SurfaceRankTexts(TADOConnection& db, const QString& tourSuffix, int playerId) {
    // The player's own points first; then, on each surface where he has points,
    // the players placed before him: more points, or as many and a smaller id.
    QStringList columns;
    // Points and tournaments alternate, so surface i has its points at 2 * i and its tournaments
    // at 2 * i + 1.
    for (const SurfaceColumns& surface : kSurfaces)
        columns << QString::fromLatin1(surface.Prefix) + QStringLiteral("point_p")
                << QString::fromLatin1(surface.Prefix) + QStringLiteral("tour_p");
    TADOQuery own;
    own.Connection = &db;
    own.SQL.SetText(QStringLiteral("select %1 from players_%2 where id_p=:1")
                        .arg(columns.join(QStringLiteral(", ")), tourSuffix));
    own.Parameters()[0].Value = playerId;
    own.Open();
    std::array<double, kSurfaces.size()> points{};
    for (size_t i = 0; i < kSurfaces.size(); ++i) {
        // A missing player and an empty column both count as 0 points and so end up as "NR" below,
        // not as an error.
        TField* field = own.IsEmpty() ? nullptr : own.FieldByName(columns[int(2 * i)]);
        points[i] = field && !field->IsNull() ? field->AsFloat() : 0;
    }
    // Whether the rating was ever computed for the tour: the computation writes
    // every ranked player's columns (0 without points), which are empty before.
    bool rated = false;
    // One figure on any surface is enough for the whole tour, so the loop stops at the first one
    // found.
    for (int surface = 1; surface <= int(kSurfaces.size()) && !rated; ++surface)
        rated = countOf(db, SurfacePlaceStatements(tourSuffix, surface)[0], {}, true) > 0;
    QStringList texts;
    for (size_t i = 0; i < kSurfaces.size(); ++i) {
        const QString label = QString::fromLatin1(kSurfaces[i].Label);
        if (!rated) {
            texts << label + QStringLiteral("not computed");
            continue;
        }
        if (points[i] <= 0) {
            texts << label + QStringLiteral("NR");
            continue;
        }
        const QStringList place = SurfacePlaceStatements(tourSuffix, int(i) + 1);
        // The two counts cannot overlap, so their sum is the number of players ahead. With 14
        // players on more points and 2 on as many with smaller ids, the place is 17.
        const int before =
            countOf(db, place[1], {points[i]}) + countOf(db, place[2], {points[i], playerId});
        // Reached only with points above 0, which means that the player's row exists and its
        // fields can be read.
        texts << label + QString::number(before + 1) + QStringLiteral(" (") +
                     own.FieldByName(columns[int(2 * i)])->AsString() + QStringLiteral(" pnt, ") +
                     own.FieldByName(columns[int(2 * i + 1)])->AsString() + QStringLiteral(" trn)");
    }
    return texts;
}

QString SurfaceRankHint() {
    return QStringLiteral(
        "The place among the players with ranking points on the surface, in the surface "
        "rating. Rankings \u2192 Surface rating \u2192 \"Compute the rating\" computes it "
        "anew from the matches in the database.");
}

void ShowSurfaceRanks(TADOConnection& db, const QString& tourSuffix, int playerId, QLabel* hard,
                      QLabel* clay, QLabel* indoorHard, QLabel* carpet, QLabel* grass) {
    // All texts are read before the first label is touched, so a database error leaves the labels
    // as they were.
    const QStringList texts = SurfaceRankTexts(db, tourSuffix, playerId);
    const std::array<QLabel*, 5> labels{hard, clay, indoorHard, carpet, grass};
    for (int i = 0; i < int(labels.size()); ++i)
        if (labels[i]) {
            labels[i]->setText(texts[i]);
            labels[i]->setToolTip(SurfaceRankHint());
        }
}

QString RankAtDate(TADOConnection& db, const QString& tourSuffix, const QString& name,
                   const QString& tourId, const QString& date, bool verbose,
                   const QString& weekLabel, const std::function<void()>& pumpMessages) {
    if (name.isEmpty())
        return {};
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(
        QStringLiteral("select id_p from players_%1 where name_p=:1").arg(tourSuffix));
    query.Parameters()[0].Value = name;
    query.Open();
    // With a shared name there is no telling whose rank is meant, so the answer is empty, as for
    // an unknown name.
    if (query.RecordCount() != 1)
        return {};
    return RankAtDateOfId(db, tourSuffix, query.FieldByName(QStringLiteral("id_p"))->AsInteger(),
                          tourId, date, verbose, weekLabel, pumpMessages);
}

QString RankAtDateOfId(TADOConnection& db, const QString& tourSuffix, int playerId,
                       const QString& tourId, const QString& date, bool verbose,
                       const QString& weekLabel, const std::function<void()>& pumpMessages) {
    double week = 0;
    if (!date.isEmpty()) {
        double dayNumber = 0;
        // The date is checked before any query here, so a bad one raises even when the id is
        // unknown.
        if (!TryParseDateText(date, dayNumber))
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(date));
        week = mondayOnOrBefore(dayNumber);
    }

    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(
        QStringLiteral("select country_p from players_%1 where id_p=:1").arg(tourSuffix));
    query.Parameters()[0].Value = playerId;
    query.Open();
    if (query.RecordCount() != 1)
        return {};
    // Taken out now because the same query object is closed and reused below.
    const QString country = query.FieldByName(QStringLiteral("country_p"))->AsString();

    // The tournament id is read only in this case; with a date given it may be empty.
    if (date.isEmpty()) {
        query.Close();
        query.SQL.SetText(
            QStringLiteral("select date_t from tours_%1 where id_t=:1").arg(tourSuffix));
        query.Parameters()[0].Value = StrToInt(tourId);
        query.Open();
        if (query.RecordCount() != 1)
            return {};
        week = mondayOnOrBefore(query.FieldByName(QStringLiteral("date_t"))->AsDateTime());
    }

    const double firstWeekAllowed = DateToDayNumber(QDate(2003, 1, 1));
    query.Close();
    // The text is set once and only the date changes from week to week. The order by position is
    // essential, as the rank is counted from the order of the rows.
    query.SQL.SetText(QStringLiteral("select id_p_r from ratings_%1 where date_r=:1 order by pos_r")
                          .arg(tourSuffix));
    for (int attempt = 0; attempt < kWeeksToTry; ++attempt) {
        pump(pumpMessages);
        query.Close();
        query.Parameters()[0].SetAsDateTime(week);
        query.Open();
        if (query.RecordCount() >= kFullWeek) {
            const QString prefix = verbose ? country + QStringLiteral(", ") + weekLabel + u' ' +
                                                 DateText(week) + QStringLiteral(": ")
                                           : QString();
            // The rank is the row's number in the list, not the value of pos_r.
            for (int position = 1; !query.Eof(); query.Next(), ++position)
                if (query.FieldByName(QStringLiteral("id_p_r"))->AsInteger() == playerId)
                    return prefix + QString::number(position);
            // A full list without the player settles the question; older weeks are not searched
            // for him.
            return prefix + QStringLiteral("Not");
        }
        week -= 7;
        pump(pumpMessages);
        // 1 January 2003 was a Wednesday, so Monday 6 January is the last week a step back can
        // reach; the next step, to 30 December 2002, ends the search.
        if (week <= firstWeekAllowed)
            return {};
    }
    return {};
}

QString RankAtDateOfRow(TADOConnection& db, const QString& tourSuffix, int playerId,
                        const QString& gridName, const QString& date, bool verbose,
                        const QString& weekLabel) {
    // An id of 0 or below means that the row has none. No tournament id is passed on either way,
    // so the date text has to be given.
    if (playerId > 0)
        return RankAtDateOfId(db, tourSuffix, playerId, QString(), date, verbose, weekLabel);
    return RankAtDate(db, tourSuffix, FullName(db, tourSuffix, gridName), QString(), date, verbose,
                      weekLabel);
}
