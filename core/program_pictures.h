#pragma once
// The program's own pictures, drawn by code: the program picture of the splash
// window and the About box, the tray icon, the hint windows' left strips, the
// zodiac signs and the replay's serve picture. (The on-screen keyboard draws its
// own keys: pickers/onscreen_keyboard.h.)

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

class QPainter;

// The program picture at the given size.
QPixmap ProgramPicture(const QSize& size);
// Draws the program picture at the given size with its top left at the
// painter's origin.
void DrawProgramPicture(QPainter& painter, const QSize& size);
// The program picture at the given size and pixel ratio as the splash shows it:
// drawn at a first start and kept between runs, read back at later ones.
QImage KeptProgramPicture(const QSize& size, qreal pixelRatio);
// The tray icon ("trayico").
QIcon TrayIconPicture();
// The picture at the left of a hint: "BIGHINT" (14 x 21), "HINT7" (14 x 19)
// or "HINT" (14 x 17); an unknown name gives "HINT".
QPixmap HintPicture(const QString& name);

// The picture of zodiac sign 0 (Aquarius) to 11 (Capricorn), 95 x 64 ("zodiak00"
// to "zodiak11"); any other index gives a plain "?" picture.
QPixmap ZodiacPicture(int sign);
// The replay's serve picture beside the name of the player who serves, 32 x 32.
QPixmap ServePicture();

// The pictures of the player card's three social-link buttons, 16 x 16: 0 the
// short-message page, 1 the friends' page, 2 the photo page; any other index
// gives a plain link picture.
QPixmap SocialLinkPicture(int kind);
