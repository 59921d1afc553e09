#pragma once
// Player photos and tournament pictures kept in the program folder: "photo/atp/"
// for the men's tour, "photo/wta/" for the others, and "tours/" for tournaments.
// A picture is named by its id with five digits ("00123.jpg"); when that file
// doesn't load and the id is under 10000, the four-digit name ("0123.jpg") is
// tried. Windows show a neutral placeholder where a picture is missing.
// A file is read only when it is a regular file of bounded size and shows only
// when it holds a picture of plain pixels (platform/ui/pixel_picture.h): a pipe
// in a picture's place gives no picture at once, a drawing (SVG) none at all.

#include <QPixmap>
#include <QString>

// The folder of a tour's player photos under the program folder ("photo/atp/"
// when the tour suffix is "atp", else "photo/wta/"), ending with "/".
QString PlayerPhotoFolder(const QString& programDir, const QString& tourSuffix);
// The folder of the tournament pictures, ending with "/".
QString TourPictureFolder(const QString& programDir);

// The picture of an id in a folder; a null pixmap when neither name loads.
QPixmap LoadNumberedPicture(const QString& folder, int id);
QPixmap LoadPlayerPhoto(const QString& programDir, const QString& tourSuffix, int playerId);
QPixmap LoadTourPicture(const QString& programDir, int tourId);

// Neutral stand-ins of the given size: a head-and-shoulders outline for a player,
// a plain court for a tournament.
QPixmap PhotoPlaceholder(const QSize& size);
QPixmap TourPicturePlaceholder(const QSize& size);
