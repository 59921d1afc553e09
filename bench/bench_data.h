#pragma once
// A generated tennis database of benchmark size, built once and kept in the build
// folder: 50,000 players, 60,000 tournaments and 1,000,000 matches of "atp", with
// seedings, odds and categories; player 1 has about 1,500 matches.

#include <QString>

// Path of the database file, building it when it is missing.
QString BenchDatabase();

inline constexpr int kBenchPlayer = 1;
