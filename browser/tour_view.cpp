/*
 * Builds the where condition, sort order and date values of the tournament view, and decides its
 * captions and draw buttons. TourViewQuery joins a main condition with the kind clauses and, for
 * period lists, the court and category clauses. The two toggles change the flags that those kind
 * clauses are made from. Once the list is open, CountTourDrawButtons counts its rounds and leaves
 * the decision to TourDrawButtons.
 */
#include "browser/tour_view.h"

#include "pickers/tour_list.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

QDate LastSundayBefore(const QDate& today) {
    QDate day = today.addDays(-1);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(-1);
    return day;
}

QString TourKindClauses(bool qualifying, bool doubles, bool singles) {
    QString clauses;
    // Each clause opens with " and", so the result must follow a condition. Rounds 0 to 3 are the
    // qualifying ones, and a slash in the first player's name marks a pair.
    if (!qualifying)
        clauses += QStringLiteral(" and game.id_r_g>3");
    if (doubles)
        clauses += QStringLiteral(" and player1.name_p like '%/%'");
    if (singles)
        clauses += QStringLiteral(" and player1.name_p not like '%/%'");
    return clauses;
}

TTourViewQuery TourViewQuery(const TTourViewOptions& o, const QDate& today) {
    const QString kinds = TourKindClauses(o.Qualifying, o.Doubles, o.Singles);
    if (!IsTourPeriodList(o.TourId))
        return {QStringLiteral("(game.id_t_g=%1)").arg(o.TourId) + kinds +
                    QStringLiteral(" order by tour.date_t, rounds.id_r desc, game.date_g desc"),
                {}};

    const QString narrow = kinds + TourCourtClause(o.Court) + TourCategoryClause(o.Category);
    const QString byDate =
        QStringLiteral(" order by tour.date_t, tour.id_t, game.date_g desc, rounds.id_r desc");
    // The bounds are exclusive, hence the Sundays: on Wednesday 13 May 2026 this is 10 May, so
    // this week starts on the 11th, and last week lies between 3 and 11 May, that is the 4th to
    // the 10th.
    const double sunday = DateToDayNumber(LastSundayBefore(today));
    switch (o.TourId) {
    case kRecentMatchesList:
        return {QStringLiteral("(game.date_g>:1)") + narrow + byDate,
                {DateToDayNumber(today.addDays(-2))}};
    case kThisWeekList:
        return {QStringLiteral("(game.date_g>:1 or tour.date_t>:2)") + narrow + byDate,
                {sunday, sunday}};
    case kLastWeekList:
        // A match without a date is placed by its tournament's date instead. The outer brackets
        // keep the "or" from escaping the clauses added behind it.
        return {QStringLiteral("((game.date_g>:1 and game.date_g<:2) or (tour.date_t>:3 and "
                               "tour.date_t<:4 and game.date_g is null))") +
                    narrow + byDate,
                {sunday - 7, sunday + 1, sunday - 7, sunday + 1}};
    case kSeasonList:
        // The first percent sign is a wildcard and %1 is the year, so 2026 gives '%2026%'. The
        // year is matched as text, which needs no date parameters.
        return {QStringLiteral("(tour.date_t like '%%1%')").arg(o.Year) + narrow +
                    QStringLiteral(" order by tour.date_t, tour.id_t, rounds.id_r desc"),
                {}};
    default:
        // The interval list takes this branch; unlike the weeks above, both of its end dates are
        // included.
        return {QStringLiteral("((game.date_g>=:1 and game.date_g<=:2) or (tour.date_t>=:3 and "
                               "tour.date_t<=:4 and game.date_g is null))") +
                    narrow + byDate,
                {o.DateFrom, o.DateTo, o.DateFrom, o.DateTo}};
    }
}

TTourDrawButtons TourDrawButtons(int records, int finals, int lastQualifyingRound,
                                 bool periodList) {
    if (periodList)
        return {};
    return {records > 12 && finals == 1, lastQualifyingRound > 3};
}

TTourDrawButtons CountTourDrawButtons(TCustomADODataSet& matches, bool periodList) {
    // The cursor ends after the last record whether the rows are read or not.
    matches.Last();
    matches.Next();
    // A list of many tournaments has no draw: its rows are not read.
    if (periodList)
        return {};
    const TField* roundField = matches.FieldByName(QStringLiteral("id_r_g"));
    int finals = 0, lastQualifying = 0;
    // Rows are read by index, so the cursor stays where it was left. Each comparison adds 1 or 0:
    // round 12 is the final, round 3 the last qualifying round.
    for (int record = 0; record < matches.RecordCount(); ++record) {
        const int round = roundField->At(record).AsInteger();
        finals += round == 12;
        lastQualifying += round == 3;
    }
    return TourDrawButtons(matches.RecordCount(), finals, lastQualifying, periodList);
}

bool ToggleTourSingles(bool& singles, bool& doubles) {
    if (singles)
        return false;
    // Doubles changes here just while singles is off, and the other toggle mirrors this, so the
    // two flags cannot both become true; together their clauses would exclude each other.
    doubles = !doubles;
    return true;
}

bool ToggleTourDoubles(bool& singles, bool& doubles) {
    if (doubles)
        return false;
    singles = !singles;
    return true;
}

QString TourPeriodCaption(int tourId, const QString& entryText, double dateFrom, double dateTo) {
    if (tourId != kIntervalList || dateFrom <= 0 || dateTo <= 0)
        return entryText;
    return DateText(dateFrom) + QStringLiteral(" - ") + DateText(dateTo);
}
