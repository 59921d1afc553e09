#pragma once
// The cell pictures of the digit counters: a lit seven-segment character on black
// with the unlit segments in grey, 15 x 20 pixels. Names: "DIG0" .. "DIG9", "DIG-",
// "DIGA", "DIGD" and "SPACE" (the unlit segments only). The pictures are drawn once
// for each device pixel ratio they are asked for and kept for the run.

#include <QChar>
#include <QImage>
#include <QString>

inline constexpr int DigitCellWidth = 15;
inline constexpr int DigitCellHeight = 20;

// Whether a cell picture of this name exists.
bool HasDigitPicture(const QString& name);
// The picture of that name for a screen of the ratio; a name without a picture
// gives the "SPACE" picture.
const QImage& DigitPicture(const QString& name, qreal ratio = 1);
// The picture name a character is drawn with: "SPACE" for a blank, otherwise "DIG"
// followed by the character (which may name no picture).
QString DigitPictureName(QChar c);
