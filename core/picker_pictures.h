#pragma once
// The pickers' small pictures, drawn by code: the headings of the tournament
// picker's court, category and singles/doubles choices ("tourc", "tourt",
// "sindoub"), the pair picker's picture between its lists ("versus") and the
// face of the buttons that paste the clipboard text ("paste").

#include <QPixmap>
#include <QString>

// An unknown name gives an empty picture.
QPixmap PickerPicture(const QString& name);
