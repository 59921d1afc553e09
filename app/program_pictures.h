#pragma once
// The program's own pictures, drawn by code: the program picture of the splash
// window and the About box, the tray icon and the hint windows' left strips.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program picture at the given size.
QPixmap ProgramPicture(const QSize& size);
// The tray icon ("trayico").
QIcon TrayIconPicture();
// The picture at the left of a hint: "BIGHINT" (14 x 21), "HINT7" (14 x 19)
// or "HINT" (14 x 17); an unknown name gives "HINT".
QPixmap HintPicture(const QString& name);
