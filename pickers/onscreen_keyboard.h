#pragma once
// The player picker's on-screen keyboard: 28 keys in two rows of 14 ("A" to
// "Z", the space bar and "/"), their places on the filter panel and their key
// pictures, which are drawn here rather than loaded.

#include <QPixmap>
#include <QRect>
#include <QString>

inline constexpr int KeyboardKeyCount = 28;
inline constexpr int KeyboardKeySize = 22;
inline constexpr int KeyboardSpaceKey = 26;
inline constexpr int KeyboardSlashKey = 27;

// The letter drawn on key i: "A" to "Z", the blank sign on the space bar, "/".
QString KeyboardKeyLabel(int key);
// What key i types: "a" to "z", a blank, "/".
QString KeyboardKeyText(int key);
// The key's place on the filter panel; with large fonts the keyboard sits 60
// pixels further right and 72 lower.
QRect KeyboardKeyRect(int key, int largeFonts);
// The key's picture: a raised key face with its letter in bold, centred on
// x = 10 and with its top at y = 4 (2 higher with large fonts).
QPixmap KeyboardKeyPicture(int key, int largeFonts);
