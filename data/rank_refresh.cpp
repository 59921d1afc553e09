#include "data/rank_refresh.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"

#include <cmath>
#include <unordered_map>

namespace {

// Opens a query on the connection with the given parameter values.
void openQuery(TADODataSet& query, TADOConnection& db, const QString& sql,
               const QVariantList& values = {}) {
    query.Close();
    query.Connection = &db;
    query.SetCommandText(sql);
    for (int i = 0; i < values.size(); ++i)
        query.Parameters()[i].Value = values[i];
    query.Open();
}

// The place (from 1) each player held in the previous week's list, by id: a
// player is known by his id, never by a name that begins another name.
class PreviousWeek {
public:
    void add(int id, int position) { m_places.try_emplace(id, position); }

    // The player's first place in the list, or 0 when he was not in it.
    int positionOf(int id) const {
        const auto found = m_places.find(id);
        return found == m_places.end() ? 0 : found->second;
    }

private:
    std::unordered_map<int, int> m_places;
};

} // namespace

bool RefreshRanks(TADOConnection& db, const QString& tour) {
    // The tour names a column of version and a table family.
    if (tour != u"atp" && tour != u"wta")
        throw EDatabaseError(QStringLiteral("No ranking for the tour '%1'").arg(tour));

    // Only weeks of the plausible span count: a far date that an older program
    // stored makes neither the newest week nor a walk toward it. Two statements
    // of one aggregate each: SQLite answers a lone max() or min() from the date
    // index, but reads every ranking row for the pair.
    const QVariantList span = {FirstPlausibleDay(), PlausibleDaysEnd()};
    const QString inSpan = QStringLiteral(" where date_r>=:1 and date_r<:2");
    TADODataSet newest;
    openQuery(newest, db, QStringLiteral("select max(date_r) from ratings_") + tour + inSpan, span);
    if (newest.Fields(0)->IsNull())
        return false; // no ranking week at all
    const double newestWeek = newest.Fields(0)->AsDateTime();
    const QString stamp = DateText(newestWeek);

    // Nothing more is read when the ranks were made for that week already, as
    // at nearly every start.
    openQuery(newest, db, QStringLiteral("select ") + tour + QStringLiteral(" from version"));
    if (!newest.Eof() && newest.Fields(0)->AsString() == stamp)
        return false;
    openQuery(newest, db, QStringLiteral("select min(date_r) from ratings_") + tour + inSpan, span);
    const double oldestWeek = newest.Fields(0)->AsDateTime();

    // The previous week: the nearest earlier week with rows, a whole number of
    // weeks back, no further back than the oldest week of the span. The weeks
    // that hold rows are read newest first, each once.
    double previousWeek = 0;
    bool havePrevious = false;
    TADODataSet earlier;
    openQuery(earlier, db,
              QStringLiteral("select distinct date_r from ratings_") + tour +
                  QStringLiteral(" where date_r<:1 and date_r>=:2 order by date_r desc"),
              {newestWeek, oldestWeek});
    for (earlier.First(); !earlier.Eof() && !havePrevious; earlier.Next()) {
        previousWeek = earlier.Fields(0)->AsDateTime();
        havePrevious = std::fmod(newestWeek - previousWeek, 7.0) == 0;
    }

    openQuery(newest, db,
              QStringLiteral("select id_p, name_p, country_p, point_r from players_%1, ratings_%1 "
                             "where id_p=id_p_r and date_r=:1 order by pos_r")
                  .arg(tour),
              {newestWeek});
    PreviousWeek previous;
    if (havePrevious) {
        TADODataSet list;
        openQuery(list, db,
                  QStringLiteral("select id_p from players_%1, ratings_%1 "
                                 "where id_p=id_p_r and date_r=:1 order by pos_r")
                      .arg(tour),
                  {previousWeek});
        for (list.First(); !list.Eof(); list.Next())
            previous.add(list.Fields(0)->AsInteger(), list.RecNo());
    }

    // All fields are rewritten together, so a reader never sees half a ranking.
    RunInTransaction(db, [&] {
        db.Execute(QStringLiteral("update players_") + tour +
                   QStringLiteral(" set rank_p=NULL, progress_p=NULL, point_p=NULL"));
        const QString update = QStringLiteral("update players_") + tour +
                               QStringLiteral(" set rank_p=:1, progress_p=:2, point_p=:3 "
                                              "where id_p=:4");
        int n = 0;
        for (newest.First(); !newest.Eof(); newest.Next(), ++n) {
            const int rank = n + 1;
            const int before = previous.positionOf(newest.Fields(0)->AsInteger());
            const int progress = before > 0 ? before - rank : NewEntryProgress;
            qint64 points = newest.Fields(3)->AsLargeInt();
            if (tour == u"wta")
                points /= 100; // women's points are held multiplied by 100
            db.Execute(update, {rank, progress, points, newest.Fields(0)->AsInteger()});
        }
        db.Execute(QStringLiteral("update version set ") + tour + QStringLiteral("=:1"), {stamp});
    });
    return true;
}
