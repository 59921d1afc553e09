#pragma once
// Turns a line of a point-by-point file round, for a file that the server holds
// for the pair in the other order.

#include <QString>

// A game-point line ("[40*-15]") gets its halves exchanged, the serving mark
// staying with its side at the outer end of its half: [40*-15] gives [15-40*],
// [15-30*] gives [*30-15]. A line beginning with "[" but holding no "-" is
// returned as it is.
// Any other line is a score text read as the score readers read it: each set is
// written second games "-" first games, the sets joined by one blank; tie-break
// points are dropped, and reading stops at the first token that begins with
// "r", "d", "w", "n" or "b", which is left out with everything after it
// (6-4 2-1 ret. gives 4-6 1-2). A set whose games are not integers raises
// EConvertError. Lines of any length are read.
QString ReverseScore(const QString& line);
