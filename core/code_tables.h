#pragma once
// Names and colours of the small integer codes the tennis database stores for
// rounds, surfaces and tournament categories. The names are fixed texts of the
// program; the colours are the user's settings. Codes outside a table (negative
// ones included) give "Error", an empty name or white.

#include "core/color_settings.h"

#include <QString>

// White, the colour of every code outside the surface and category tables.
inline constexpr int kCodeTableWhite = 0xFFFFFF;

// "Pre-q", "q-First" ... "Final", "Rubber 1" ... "Rubber 5" for 0 to 17.
QString RoundName(int code);
// "Hard", "Clay", "I.hard", "Carpet", "Grass", "Acrylic" for 1 to 6.
QString SurfaceName(int code);
// The round code 1 to `highest` whose name a text is, 0 for none; the surface
// code 1 to 6 of a text, 0 for none. Grid painters ask this for every cell.
int RoundCodeOfName(const QString& text, int highest = 17);
int SurfaceCodeOfName(const QString& text);
int SurfaceColor(int code, const TColorSettings& colors);
// The men's wording for the tour "atp", the women's for every other tour.
QString CategoryName(int code, const QString& tourSuffix);
int CategoryColor(int code, const TColorSettings& colors);
// The colour setting of round 1 to 12 (Q1Col ... FCol); white for any other code.
int RoundColor(int code, const TColorSettings& colors);

// What the tours add to their ids in keys shared across tours: 0 for "atp",
// 100000 for "wta", 300000 for "mxt".
int TourIdOffset(const QString& tourSuffix);
// The key of a tournament's note: id + 200000 + the tour's offset.
int TourNoteKey(int tourId, const QString& tourSuffix);
