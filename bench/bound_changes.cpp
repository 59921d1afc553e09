/*
 * Replays a list of changes through one reusable SQLite statement per shape. The shape's number
 * picks both its SQL text and its slot in the statement list, and a change's values fill the
 * placeholders by position.
 */
#include "bench/bound_changes.h"

#include <iterator>

namespace {

// The statement of each shape, with its values bound.
const char* const kShapes[] = {
    "delete from games_atp where ((id1_g=?1 and id2_g=?2) or (id1_g=?2 and id2_g=?1)) and "
    "id_t_g=?3 and id_r_g=4",
    "insert into games_atp values (?1,?2,?3,4,?4,?5)",
    "update today_atp set result=?1 where id1=?2 and id2=?3 and round=4 and draw=?4 and tour=?5",
    "update today_atp set id1=?1 where round=5 and draw=?2 and tour=?3 and id1=3700",
    "update today_atp set id2=?1 where round=5 and draw=?2 and tour=?3 and id2=3700",
    "insert into odds_atp values (?1,?2,?3,4,1,?4,?5,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,"
    "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)",
    "update players_atp set rank_p=?1, point_p=?2, prize_p=?3 where id_p=?4",
    "insert into ratings_atp values (?1,?2,?3,?4)",
    "insert into stat_atp values (?1,?2,?3,4,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,"
    "?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,"
    "?40,?41,?42,?43,?44)",
    "update version set ver=?1",
};
// This checks the count only; the texts must also stand in the enum's order, or a change would run
// another shape's SQL.
static_assert(std::size(kShapes) == Version + 1);

} // namespace

void ApplyBoundChanges(sqlite3* db, const std::vector<BoundChange>& changes, std::string& error) {
    // Each shape is prepared at its first change, so a benchmark whose changes
    // never take a shape does not prepare it.
    std::vector<sqlite3_stmt*> statements(std::size(kShapes), nullptr);
    for (const BoundChange& change : changes) {
        // A reference, so the prepared handle stays in its slot for later changes of the shape.
        sqlite3_stmt*& stmt = statements[size_t(change.shape)];
        if (!stmt)
            sqlite3_prepare_v2(db, kShapes[change.shape], -1, &stmt, nullptr);
        for (size_t v = 0; v < change.values.size(); ++v) {
            // SQLite numbers parameters from 1: a DeleteGame's values[2], the tournament, goes to
            // ?3.
            const int n = int(v) + 1;
            if (const auto* number = std::get_if<long long>(&change.values[v]))
                sqlite3_bind_int64(stmt, n, *number);
            else if (const auto* real = std::get_if<double>(&change.values[v]))
                sqlite3_bind_double(stmt, n, *real);
            else
                sqlite3_bind_text(stmt, n, std::get<const char*>(change.values[v]), -1,
                                  SQLITE_STATIC);
        }
        // A failure does not end the loop; later changes still run.
        if (sqlite3_step(stmt) != SQLITE_DONE && error.empty())
            error = sqlite3_errmsg(db);
        // A stepped statement must be reset before it can be bound again; its old bindings survive
        // the reset.
        sqlite3_reset(stmt);
    }
    // Shapes never used are still null, which sqlite3_finalize ignores.
    for (sqlite3_stmt* stmt : statements)
        sqlite3_finalize(stmt);
}
