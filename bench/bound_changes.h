#pragma once
// The changes of an update file as the plain code makes them: one statement
// prepared for each shape of change, its values bound. The update-script and
// local-import benchmarks both apply their yardstick's changes through this.

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

// The shapes of the changes (men's tables), in the order of BoundShapeStatements.
enum Shape {
    DeleteGame,
    InsertGame,
    TodayResult,
    TodayFirst,
    TodaySecond,
    Odds,
    Player,
    Rating,
    Statistics,
    Version
};

// Texts are the lines' own constants; dates are day numbers bound as real
// numbers, as the database layer binds every date.
using Value = std::variant<long long, double, const char*>;
struct BoundChange {
    Shape shape;
    std::vector<Value> values;
};

// Prepares each shape once, binds and runs every change in order, inside
// whatever transaction the caller has begun. The first failure's message
// goes to `error` (left as it is when there is none).
void ApplyBoundChanges(sqlite3* db, const std::vector<BoundChange>& changes, std::string& error);
