#pragma once
// The pickers' small pictures, drawn by code: the headings of the tournament
// picker's court, category and singles/doubles choices ("tourc", "tourt",
// "sindoub") and the pair picker's picture between its lists ("versus").

#include <QPixmap>
#include <QString>

// An unknown name gives an empty picture.
QPixmap PickerPicture(const QString& name);
