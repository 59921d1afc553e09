#pragma once
// The benchmarks' tennis database: the demo generator's full size (25 seasons,
// about 60,000 players and a million matches a tour, weekly rankings, statistics,
// odds), built once through the update scripts and the local import and kept in
// the build folder ("bench-data/", or $VANTERO_BENCH_DIR). The first build takes
// several minutes.

#include "tools/demo_generator.h"

#include <QString>

// Path of the database file, building it when it is missing.
QString BenchDatabase();

// The men's player with the longest career: about 1,500 to 2,000 matches.
inline constexpr int kBenchPlayer = DemoStarPlayer;

struct sqlite3;

// The benchmark database opened read-only through the SQLite C API, with the page
// settings the database layer uses.
sqlite3* OpenBenchDatabaseDirect();
// The player view's match query in its best hand-written SQLite form, run for one
// player with every column of every row read: the yardstick of the benchmarks.
// Returns the number of rows.
int RunDirectPlayerQuery(sqlite3* db, int player);
