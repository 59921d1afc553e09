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

// The light button face (a colour value) that the program's own text colours
// (black headings, navy and maroon captions) are drawn on, whatever the palette.
inline constexpr int LightFaceColor = TColorFromRgb(0xF0, 0xF0, 0xF0);

// The contrast of two colours, from 1 (the same) to 21 (black and white), by
// their relative luminance as accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast at which a text or a single-colour picture reads on its
// background: what accessibility guidelines ask of bold and large text and of
// pictures (the program's red on its light face, 3.5, reads; navy on near-black,
// 1.3, does not).
inline constexpr double ReadableContrast = 3.0;
// The text colour that reads on the fill: black on a light fill, white on a
// dark one.
QColor ReadableTextColor(const QColor& fill);
// The preferred colour (the palette's text colour, a picture's ink) where it
// reads on the fill, otherwise the one of black and white that does.
QColor TextColorOn(const QColor& fill, const QColor& preferred);
