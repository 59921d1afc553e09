#pragma once
// Colour values as the settings and the windows' tables write them: 0x00BBGGRR
// (red in the low byte), or a system colour (0x80000000 + the system colour index).
// Every conversion to a QColor goes through here.

#include <QColor>

// The QColor of a colour value; a system colour maps to the application palette's
// colour of the same role.
QColor ColorFromTColor(int color);
// The colour value of red, green and blue components (0 to 255 each).
constexpr int TColorFromRgb(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
