#pragma once
// Colours a window fixes on a control, whatever the desktop's palette. A text
// and the background it is drawn on are a pair: where a window fixes one (a
// navy caption, a board's fill), the other is fixed with it, so that the text
// reads on a light palette and a dark one alike. Everything else follows the
// palette.

#include <QColor>
#include <QPalette>

class QWidget;

// The light face that the program's own text colours (navy, maroon, red, blue)
// were chosen to be read on.
QColor FixedTextFace();

// The widget's text (labels, buttons, edits, lists) in the colour, on the light
// face that colour reads on.
void SetFixedTextColor(QWidget* widget, const QColor& text);
// The widget's background filled with the colour, its text in black or white,
// whichever reads on it.
void SetFixedFill(QWidget* widget, const QColor& fill);
// Both colours of the pair given.
void SetFixedColors(QWidget* widget, const QColor& text, const QColor& fill);
// The widget filled with the palette's colour of the role, its texts in the
// palette's colours again: a panel that was marked with a fill of its own
// goes back to the desktop's look.
void SetPaletteFill(QWidget* widget, QPalette::ColorRole fill);
